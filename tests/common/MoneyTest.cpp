// The one rule for whole dollars: an amount read at 15 significant digits, a half to the even
// dollar; an asset's basis is what its business cost in whole dollars leaves after its
// deductions in whole dollars.
#include "common/Money.h"

#include "common/ServerError.h"

#include <gtest/gtest.h>

namespace qel {
namespace {

TEST(Money, WholeDollarsReadTheAmountAsItStandsAndTakeAHalfToTheEvenDollar) {
    const struct {
        double amount;
        double dollars;
    } cases[] = {
        {5000.5, 5000},
        {5001.5, 5002},
        {5550 * 0.69, 3830}, // 3,829.4999999999995 in binary: the
                             // 3,829.50 it stands for
        {23185 * 0.7, 16230},
        {12500.49, 12500},
        {12500.51, 12501},
        {-2.5, -2},
        {-0.4, 0},
        {0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        EXPECT_EQ(wholeDollars(c.amount), c.dollars);
    }
    EXPECT_EQ(wholeDollars32(2147483647.4, "cost", "Test"), 2147483647);
    try {
        wholeDollars32(3e9, "cost", "Test");
        ADD_FAILURE() << "no overflow";
    } catch (const ServerError& e) {
        EXPECT_EQ(e.number(), kErrOverflow);
        EXPECT_EQ(e.description(), "Overflow: the cost 3000000000 is too large.");
    }
}

TEST(Money, TheBasisIsWhatTheRoundedDeductionsLeave) {
    const struct {
        const char* name;
        double cost, fraction, section179, allowance, other;
        double business, deducted179, deductedOther, deductedAllowance, basis;
    } cases[] = {
        {"a half allowance", 10001, 1, 0, 5000.5, 0, 10001, 0, 0, 5000, 5001},
        {"a half business cost all allowed", 5550, 0.69, 0, 5550 * 0.69, 0, 3830, 0, 0, 3830, 0},
        {"a half allowance after 179", 3830.5, 1, 1, 3829.5, 0, 3830, 1, 0, 3829, 0},
        {"cents everywhere", 12001.4, 0.6, 100.6, 3545.02, 10.2, 7201, 101, 10, 3545, 3545},
        {"an allowance past the cost stays", 1000, 0.5, 0, 600, 0, 500, 0, 0, 600, -100},
        {"179 past the cost", 1000, 1, 1100, 0, 0, 1000, 1100, 0, 0, -100},
        // 9,999.00 less 6,001.50 and 3,997.50 is 0.00: the salvage is held to the 3,997 that the
        // 179 expense of 6,002 leaves, where 3,998 took the basis to -1.
        {"a basis of 0 in cents", 9999, 1, 6001.5, 0, 3997.5, 9999, 6002, 3997, 0, 0},
        {"a basis of 0 in cents at a business use", 19998, 0.5, 6001.5, 0, 3997.5, 9999, 6002, 3997, 0, 0},
        // 10,002.50 is 10,002 and 4,001.50 is 4,002: a salvage of 6,001 is held to 6,000.
        {"a business cost rounded down", 10002.5, 1, 4001.5, 0, 6001, 10002, 4002, 6000, 0, 0},
        {"a salvage past what the 179 leaves stays", 1000, 1, 500, 0, 600, 1000, 500, 600, 0, -100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DollarFigures f = dollarFigures(c.cost, c.fraction, c.section179, c.allowance, c.other);
        EXPECT_EQ(f.businessCost, c.business);
        EXPECT_EQ(f.section179, c.deducted179);
        EXPECT_EQ(f.otherDeductions, c.deductedOther);
        EXPECT_EQ(f.allowance, c.deductedAllowance);
        EXPECT_EQ(f.basis, c.basis);
    }
}

TEST(Money, AnAllowanceAtARateIsTheOneItsFiguresDeduct) {
    EXPECT_EQ(allowanceDollars(0.5, 10001, 1, 0, 0), 5000);
    EXPECT_EQ(allowanceDollars(1, 5550, 0.69, 0, 0), 3830);
    EXPECT_EQ(allowanceDollars(1, 3830.5, 1, 1, 0), 3829); // 3,829.50 is held to the 3,829 left
    EXPECT_EQ(allowanceDollars(0.3, 26975, 1, 0, 0), 8092);
    EXPECT_EQ(allowanceDollars(0.5, 1000, 1, 1200, 0), 0);
    EXPECT_EQ(allowanceRate(3), 0.3);
    EXPECT_EQ(allowanceRate(5), 0.5);
    EXPECT_EQ(allowanceRate(10), 1.0);
    EXPECT_EQ(allowanceRate(0), 0.0);
    EXPECT_EQ(allowanceRateSql("Bonus_Choice"), "(Bonus_Choice / 10.0)");
}

} // namespace
} // namespace qel
