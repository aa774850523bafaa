// The figures of an alternative book (AMT, State, Other) of an asset, from the book's amounts as
// stored (in dollars with their cents): its allowance at a rate, its cost basis, and the allowance
// and basis its depreciation run takes, all in whole dollars by the one rule of common/Money.h.
// The asset window's save computes a book's figures with them, and so does the processing of
// imported assets for the books it copies from the Federal figures.
#pragma once

#include <cstdint>

namespace qel {

// The book's allowance at `rate` (allowanceRate of the bonus entry): (cost x fraction - (section
// 179 + salvage)) x rate in whole dollars, never more than the business cost leaves after the
// section 179 amount and the salvage (allowanceDollars of common/Money.h), 0 when that is
// negative. Throws ServerError (overflow) beyond 32 bits.
std::int32_t CalculateBooksAllowance(double rate, double businessFraction, double cost, double section179,
                                     double salvage);

// The business cost less (allowance + section 179 + salvage), each in whole dollars by the one
// rule (CostBasisDollars of server/support/AssetCodes.h). Throws ServerError (overflow) beyond 32
// bits.
std::int32_t CalBookCostBasis(double cost, double businessFraction, std::int32_t allowance, double section179,
                              double salvage);

// A book's amounts as stored in tblBookMethods: cost, section 179 and salvage as typed, the
// allowance and the basis in whole dollars.
struct BookAmounts {
    double cost = 0;
    double businessFraction = 1; // 1 = all business use
    double section179 = 0;
    double salvage = 0;
    std::int32_t bonusEntry = 0; // the allowance choice in tenths of the cost (3, 5, 10); 0 for none
    std::int32_t allowance = 0;
    std::int32_t costBasis = 0;
};

// The allowance and basis, whole dollars, a book's depreciation run takes: its allowance and cost
// basis as stored, but for a vehicle (`vehicle`) whose 30 % or 50 % allowance was lowered to the
// first-year limit of its own choice, the whole allowance of its rate and the basis after it
// (RunAllowance of server/support/VehicleLimit.h).
struct BookRun {
    std::int32_t allowance = 0;
    std::int32_t basis = 0;
};
BookRun BookRunAmounts(const BookAmounts& book, bool vehicle);

} // namespace qel
