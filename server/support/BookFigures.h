// The figures of an alternative book (AMT, State, Other) of an asset, from the book's whole-dollar
// amounts: its allowance at a rate, its cost basis, and the allowance and basis its depreciation
// run takes. The asset window's save computes a book's figures with them, and so does the
// processing of imported assets for the books it copies from the Federal figures.
#pragma once

#include <cstdint>

namespace qel {

// The book's allowance at `rate` (the bonus entry / 10): (cost x fraction - (section 179 +
// salvage)) x rate, rounded half to even, 0 when that is negative. Throws ServerError (overflow)
// beyond 32 bits.
std::int32_t CalculateBooksAllowance(double rate, double businessFraction, std::int32_t cost,
                                     std::int32_t section179, std::int32_t salvage);

// cost x fraction - (allowance + section 179 + salvage), rounded half to even. Throws ServerError
// (overflow) beyond 32 bits.
std::int32_t CalBookCostBasis(std::int32_t cost, double businessFraction, std::int32_t allowance,
                              std::int32_t section179, std::int32_t salvage);

// A book's whole-dollar amounts as stored in tblBookMethods.
struct BookAmounts {
    std::int32_t cost = 0;
    double businessFraction = 1; // 1 = all business use
    std::int32_t section179 = 0;
    std::int32_t salvage = 0;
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
