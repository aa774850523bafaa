// The figures of an alternative book.
#include "server/support/BookFigures.h"

#include "common/Money.h"
#include "server/support/AssetCodes.h"
#include "server/support/VehicleLimit.h"

namespace qel {
namespace {

constexpr const char* kSource = "Asset entry";

} // namespace

// Takes the business fraction before the cost, while allowanceDollars receives the cost first. The
// figure keeps its cents until wholeDollars32 rounds it, and wholeDollars32 throws the overflow
// error if the result does not fit in 32 bits.
std::int32_t CalculateBooksAllowance(double rate, double businessFraction, double cost, double section179,
                                     double salvage) {
    return wholeDollars32(allowanceDollars(rate, cost, businessFraction, section179, salvage),
                          "book allowance", kSource);
}

std::int32_t CalBookCostBasis(double cost, double businessFraction, std::int32_t allowance, double section179,
                              double salvage) {
    // The allowance is passed after the section 179 amount here, which is the reverse of this
    // function's own parameter order.
    return wholeDollars32(CostBasisDollars(cost, businessFraction, section179, allowance, salvage),
                          "book cost basis", kSource);
}

BookRun BookRunAmounts(const BookAmounts& b, bool vehicle) {
    // Only an allowance choice above 0 has a rate, and for example bonusEntry 5 goes through
    // allowanceRate(5). A choice of 0, meaning none, gives 0 without calling allowanceRate.
    const std::int32_t rateAllowance =
        b.bonusEntry > 0 ? CalculateBooksAllowance(allowanceRate(b.bonusEntry), b.businessFraction, b.cost,
                                                   b.section179, b.salvage)
                         : 0;
    // RunAllowance returns a double, which is compared exactly with the stored whole-dollar
    // allowance on the next line.
    const double allowance = RunAllowance(vehicle, b.bonusEntry, b.allowance, rateAllowance);
    // When the run keeps the stored allowance, the stored basis is kept with it and is not
    // recomputed.
    if (allowance == b.allowance)
        return {b.allowance, b.costBasis};
    // Otherwise the basis is recomputed from the new whole-dollar allowance, so the run's
    // allowance and basis always agree.
    const std::int32_t whole = wholeDollars32(allowance, "book allowance", kSource);
    return {whole, CalBookCostBasis(b.cost, b.businessFraction, whole, b.section179, b.salvage)};
}

} // namespace qel
