// The plan of one imported asset's engine run.
#include "server/support/ImportRun.h"

#include "common/Convert.h"
#include "common/ServerError.h"
#include "server/support/AssetCodes.h"

#include <limits>

namespace qel::import {
namespace {

// Every failure is thrown as an overflow of kind Conversion, naming the quantity and its value.
[[noreturn]] void overflow(const std::string& what) {
    throw ServerError(kErrOverflow, "DeprSupport", "Overflow: " + what, ErrorKind::Conversion);
}

template <typename Whole> Whole fit(double value, const char* what) {
    // The negated test also refuses NaN, since any comparison with NaN is false; for a 16-bit
    // target 40000.0 is refused.
    if (!(value >= std::numeric_limits<Whole>::min() && value <= std::numeric_limits<Whole>::max()))
        overflow(std::string(what) + " " + formatNumber(value) + " does not fit a " +
                 std::to_string(sizeof(Whole) * 8) + "-bit number");
    // The cast truncates toward zero, so callers round first where rounding matters.
    return static_cast<Whole>(value);
}

} // namespace

std::int32_t netCost(double cost, double businessPercent, double otherDeductions, double section179,
                     double allowance) {
    return fit<std::int32_t>(CostBasisDollars(cost, businessPercent, section179, allowance, otherDeductions),
                             "the net cost");
}

std::int16_t toInt16(double value, const char* what) {
    return fit<std::int16_t>(value, what);
}

RunPlan planRun(const std::string& actual, std::int32_t basis, double life) {
    // A negative basis gets the default plan: Clear, life 0.
    if (basis < 0)
        return {};
    const RunKind kind = RunKindOf(actual);
    // Only a Formula run carries a life; 27.5 rounds half to even to 28 before the 16-bit check.
    if (kind == RunKind::Formula)
        return {kind, fit<std::int16_t>(roundHalfEven(life), "the life")};
    return {kind, 0};
}

} // namespace qel::import
