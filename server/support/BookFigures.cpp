// The figures of an alternative book.
#include "server/support/BookFigures.h"

#include "common/Convert.h"
#include "common/ServerError.h"
#include "server/support/VehicleLimit.h"

#include <limits>
#include <string>

namespace qel {
namespace {

// Read at 15 significant digits, so that a product of typed amounts that is a half in decimals
// (23,185 x 0.7 = 16,229.5, a hair below it in binary) rounds as a half.
std::int32_t wholeDollars(double value, const char* what) {
    const double n = roundHalfEven(value, 0);
    if (!(n >= std::numeric_limits<std::int32_t>::min() && n <= std::numeric_limits<std::int32_t>::max()))
        throw ServerError(kErrOverflow, "Asset entry",
                          "Overflow: the " + std::string(what) + " " + formatNumber(value) + " is too large.",
                          ErrorKind::Conversion);
    return static_cast<std::int32_t>(n);
}

} // namespace

std::int32_t CalculateBooksAllowance(double rate, double businessFraction, std::int32_t cost,
                                     std::int32_t section179, std::int32_t salvage) {
    const double base = cost * businessFraction - (static_cast<double>(section179) + salvage);
    const std::int32_t allowance = wholeDollars(base * rate, "book allowance");
    return allowance < 0 ? 0 : allowance;
}

std::int32_t CalBookCostBasis(std::int32_t cost, double businessFraction, std::int32_t allowance,
                              std::int32_t section179, std::int32_t salvage) {
    return wholeDollars(cost * businessFraction -
                            (static_cast<double>(allowance) + static_cast<double>(section179) + salvage),
                        "book cost basis");
}

BookRun BookRunAmounts(const BookAmounts& b, bool vehicle) {
    const std::int32_t rateAllowance = b.bonusEntry > 0
                                           ? CalculateBooksAllowance(b.bonusEntry / 10.0, b.businessFraction,
                                                                     b.cost, b.section179, b.salvage)
                                           : 0;
    const double allowance = RunAllowance(vehicle, b.bonusEntry, b.allowance, rateAllowance);
    if (allowance == b.allowance)
        return {b.allowance, b.costBasis};
    const std::int32_t whole = wholeDollars(allowance, "book allowance");
    return {whole, CalBookCostBasis(b.cost, b.businessFraction, whole, b.section179, b.salvage)};
}

} // namespace qel
