// The section 179 summary's arithmetic and the mid-quarter test.
#include "app/assets/rules/CompanyChecks.h"

#include "common/ServerError.h"

#include <gtest/gtest.h>

namespace qel::assets {
namespace {

TEST(CompanyChecks, Section179) {
    struct Case {
        const char* name;
        Section179Figures figures;
        bool computed;
        double adjusted;
        double remaining;
        bool overLimit;
    } cases[] = {
        {"BusinessCostAboveTheThreshold", {250000, 800000, 820000, 0, 0, 200000}, true, 230000, 30000, false},
        {"IncomeLimitBelowTheDollarLimit",
         {250000, 800000, 820000, 0, 100000, 200000},
         true,
         100000,
         -100000,
         true},
        {"CarryoverHeldToTheDollarLimit",
         {250000, 800000, 820000, 50000, 0, 200000},
         true,
         230000,
         30000,
         false},
        {"IncomeLimitAboveTheDollarLimit",
         {250000, 800000, 820000, 50000, 300000, 200000},
         true,
         230000,
         30000,
         false},
        {"BusinessCostBelowTheThreshold", {250000, 800000, 100000, 0, 0, 0}, true, 250000, 250000, false},
        // No section 179 asset in the year: a negative remainder is not flagged.
        {"NothingElectedIsNeverOver", {250000, 800000, 0, -300000, 0, 0}, true, -50000, -50000, false},
        {"ThresholdZero", {250000, 0, 820000, 0, 0, 200000}, false, 0, 0, false},
        {"CostBeyondLimitAndThreshold", {250000, 800000, 2000000, 0, 0, 10}, true, 0, -10, true},
        // Every figure is read in whole dollars as the window shows it, a half to the even dollar,
        // and the window's figures add up: 820,000.50 is 820,000, an election of 5,000.50 is
        // 5,000, so 230,000 - 5,000 is left.
        {"HalvesAsShown", {250000, 800000, 820000.5, 0, 0, 5000.5}, true, 230000, 225000, false},
        // 230,001 less the 6,000 that 6,000.50 shows leaves 224,001, not 224,000.50 in whole dollars.
        {"AnOddLimitLessAHalf", {250001, 800000, 820000, 0, 0, 6000.5}, true, 230001, 224001, false},
        // 5,550 x 0.69 is 3,829.4999999999995 in binary, the 3,829.50 it stands for: 3,830, so
        // the reduction is 3,828 and the limit 6,172.
        {"ABusinessCostReadAtFifteenDigits", {10000, 2, 5550 * 0.69, 0, 0, 0}, true, 6172, 6172, false},
        {"AnIncomeLimitOfAHalf", {250000, 800000, 820000, 0, 100000.5, 0}, true, 100000, 100000, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Section179Result r = Check179Totals(c.figures);
        EXPECT_EQ(r.computed, c.computed);
        EXPECT_EQ(r.adjusted, c.adjusted);
        EXPECT_EQ(r.remaining, c.remaining);
        EXPECT_EQ(r.overLimit, c.overLimit);
    }
}

TEST(CompanyChecks, Section179Overflow) {
    try {
        Check179Totals({250000, 1, 5e12, 0, 0, 0});
        ADD_FAILURE() << "no overflow";
    } catch (const ServerError& e) {
        EXPECT_EQ(e.number(), kErrOverflow);
    }
}

TEST(CompanyChecks, MidQuarter) {
    struct Case {
        const char* name;
        std::int32_t total;
        std::int32_t lastQuarter;
        double share;
        bool required;
    } cases[] = {
        {"NothingPlaced", 0, 0, 0, false},
        {"FortyPercentIsNotAbove", 100000, 40000, 0.4, false},
        {"JustAbove", 100000, 40001, 0.40001, true},
        {"AllInTheLastQuarter", 5000, 5000, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const MidQuarterTest t = MidQtrCheck(c.total, c.lastQuarter);
        EXPECT_DOUBLE_EQ(t.share, c.share);
        EXPECT_EQ(t.required, c.required);
    }
}

} // namespace
} // namespace qel::assets
