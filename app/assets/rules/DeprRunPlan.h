// The depreciation runs of a save (their plans are PlanDeprRun and PlanBookRun of
// server/support/DeprRunPlan.h, as the import's): the convention a run takes and the checked
// whole numbers the engine and the stored rows take.
#pragma once

#include "common/Date.h"
#include "server/support/DeprRunPlan.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace qel::assets {

// The convention a run takes: the chosen one, and "None" (4) when none is chosen (0), so that a
// method the convention does not concern runs without one.
std::int16_t runConvention(std::int16_t conventionId);

// A number of dollars or years rounded to a whole number, half to even. Throws ServerError (number
// kErrOverflow, kind Conversion) naming `what` when the result does not fit 32 (16) bits.
std::int32_t whole32(double value, std::string_view what);
std::int16_t whole16(double value, std::string_view what);

// The statement that deletes the asset's yearly rows of one book.
std::string ClearDeprSql(std::int32_t companyId, std::int32_t assetNum, std::int16_t bookId);

} // namespace qel::assets
