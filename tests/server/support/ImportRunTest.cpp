// The plan of an imported asset's engine run: the basis in whole dollars and the operation with
// its life (the method the engine runs is tested with the asset codes).
#include "server/support/ImportRun.h"
#include "common/Money.h"
#include "common/ServerError.h"

#include <gtest/gtest.h>

#include <functional>

namespace qel::import {
namespace {

TEST(ImportRun, NetCostRoundsOnceHalfToEven) {
    EXPECT_EQ(netCost(1001, 0.5, 0, 0, 0), 500);
    EXPECT_EQ(netCost(1003, 0.5, 0, 0, 0), 502);
    EXPECT_EQ(netCost(1000, 1, 0, 1000, 0), 0);
    EXPECT_EQ(netCost(5000, 1, 250, 500, 1000), 3250);
    EXPECT_EQ(netCost(1000, 0.5, 0, 0, 600), -100);
    // Amounts with cents round once, as the asset window's cost basis: 6000.70, not 12001 x 0.5.
    EXPECT_EQ(netCost(12001.4, 0.5, 0, 0, 0), 6001);
    EXPECT_EQ(netCost(12001.4, 0.6, 10.2, 100.6, 3545.02), 3545);
    EXPECT_EQ(netCost(100.5, 1, 0, 0, 0), 100);
}

TEST(ImportRun, AmountsThatDoNotFitAreAnError) {
    const std::function<void()> overflowing[] = {
        [] { netCost(2147483647, 2.0, 0, 0, 0); },                        // the basis
        [] { netCost(0, 1, 2147483647, 2147483647, 0); },                 // the basis below the range
        [] { wholeDollars32(3e9, "section 179 amount", "DeprSupport"); }, // an amount
    };
    for (const auto& call : overflowing) {
        try {
            call();
            ADD_FAILURE() << "no overflow";
        } catch (const ServerError& e) {
            EXPECT_EQ(e.number(), 6);
            EXPECT_EQ(e.kind(), ErrorKind::Conversion);
        }
    }
    EXPECT_EQ(wholeDollars32(2500.5, "section 179 amount", "DeprSupport"), 2500);
    EXPECT_EQ(wholeDollars32(2501.5, "section 179 amount", "DeprSupport"), 2502);
}

TEST(ImportRun, Plan) {
    struct Case {
        const char* name;
        const char* actual;
        std::int32_t basis;
        double life;
        RunKind kind;
        std::int16_t formulaLife;
    } cases[] = {
        {"Macrs27WithLife28", "Macrs27", 1000, 27.5, RunKind::Formula, 28},
        {"Macrs31WithLife32", "Macrs31", 1000, 31.5, RunKind::Formula, 32},
        {"Macrs39", "Macrs39", 1000, 39, RunKind::Formula, 39},
        {"MacrsBeyond39AsAds", "ADS", 1000, 40, RunKind::Formula, 40},
        {"ListedHalfAsAds", "ADS", 500, 5, RunKind::Formula, 5},
        {"StraightLine", "S/L", 1000, 10, RunKind::Formula, 10},
        {"Amortize", "Amortize", 1000, 15, RunKind::Formula, 15},
        {"Macrs", "MACRS", 1000, 7, RunKind::Macrs, 0},
        {"Macrs150", "MACRS 150", 1000, 7, RunKind::Macrs, 0},
        {"ListedOverHalfAsMacrs", "MACRS", 510, 5, RunKind::Macrs, 0},
        {"NonDepr", "Non-Depr", 1000, 7, RunKind::Clear, 0},
        // A basis used up by section 179 or the allowance runs as the asset window runs it.
        {"ExpensedListed", "MACRS", 0, 5, RunKind::Macrs, 0},
        {"ExpensedStraightLine", "S/L", 0, 10, RunKind::Formula, 10},
        {"NegativeBasis", "ADS", -100, 5, RunKind::Clear, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const RunPlan plan = planRun(c.actual, c.basis, c.life);
        EXPECT_EQ(plan.kind, c.kind);
        EXPECT_EQ(plan.formulaLife, c.formulaLife);
    }
}

} // namespace
} // namespace qel::import
