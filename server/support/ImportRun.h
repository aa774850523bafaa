// What the processing of one imported asset asks of the engine, worked out without a database:
// the basis in whole dollars and the engine operation with its life (the method the engine runs
// is MapMethodForRun of server/support/AssetCodes.h and its operation RunKindOf of
// server/support/DeprRunPlan.h, which the program's save uses too).
// DeprSupport's processing of imported assets carries the plan out.
#pragma once

#include "server/support/DeprRunPlan.h"

#include <cstdint>
#include <string>

namespace qel::import {

// The basis in whole dollars (CostBasisDollars of server/support/AssetCodes.h, as the asset window
// computes it) as the engine takes it. Throws ServerError (number 6, kind Conversion) when it does
// not fit a 32-bit number.
std::int32_t netCost(double cost, double businessPercent, double otherDeductions, double section179,
                     double allowance);

struct RunPlan {
    // The engine operation (RunKindOf of server/support/DeprRunPlan.h); Clear runs nothing, as an
    // imported asset has no rows yet.
    RunKind kind = RunKind::Clear;
    // The life DoDepr takes: the stored life rounded half to even (27.5 -> 28, 31.5 -> 32).
    std::int16_t formulaLife = 0;
};

// `value` as a 16-bit number. Throws ServerError (number kErrOverflow, kind Conversion) "Overflow:
// <what> <value> does not fit a 16-bit number" when it does not fit.
std::int16_t toInt16(double value, const char* what);

// The engine run of an asset, as the asset window's save runs its Federal book: the actual method
// (MapMethodForRun's) decides the operation by RunKindOf, the save's own rule. A basis of 0 (an
// asset whose cost went to section 179 or the allowance) still runs, so that the asset has its
// row of each year, as a typed one has; a basis below 0, which the sheet check refuses, gets no
// run. Throws ServerError (number 6) when a formula life does not fit a 16-bit number.
RunPlan planRun(const std::string& actualMethod, std::int32_t netCost, double life);

} // namespace qel::import
