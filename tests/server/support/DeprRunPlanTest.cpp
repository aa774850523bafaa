// Which engine operation runs a method, as the asset window's save and the processing of imported
// assets both plan it.
#include "server/support/DeprRunPlan.h"

#include <gtest/gtest.h>

namespace qel {
namespace {

TEST(DeprRunPlan, MethodsAsTheEngineRunsThem) {
    struct Case {
        const char* name;
        const char* method;
        double fraction;
        double life;
        RunKind kind;
        const char* runs;
        double runLife;
    } cases[] = {
        {"ListedAt051", "Listed", 0.51, 5, RunKind::Macrs, "MACRS", 5},
        {"ListedAt05099", "Listed", 0.5099, 5, RunKind::Macrs, "MACRS", 5},
        {"ListedAt0505", "Listed", 0.505, 5, RunKind::Macrs, "MACRS", 5},
        {"ListedAt05", "Listed", 0.5, 5, RunKind::Formula, "ADS", 5},
        {"ListedLife39StaysMacrs", "Listed", 0.8, 39, RunKind::Macrs, "MACRS", 39},
        {"Macrs275", "MACRS", 1, 27.5, RunKind::Formula, "Macrs27", 28},
        {"Macrs315", "MACRS", 1, 31.5, RunKind::Formula, "Macrs31", 32},
        {"Macrs39", "MACRS", 1, 39, RunKind::Formula, "Macrs39", 39},
        {"Macrs40", "MACRS", 1, 40, RunKind::Formula, "ADS", 40},
        {"Macrs50", "MACRS", 1, 50, RunKind::Formula, "ADS", 50},
        {"Macrs20", "MACRS", 1, 20, RunKind::Macrs, "MACRS", 20},
        {"Macrs150", "MACRS 150", 1, 15, RunKind::Macrs, "MACRS 150", 15},
        {"StraightLine", "S/L", 1, 10, RunKind::Formula, "S/L", 10},
        {"Amortize", "Amortize", 1, 15, RunKind::Formula, "Amortize", 15},
        {"NonDepr", "Non-Depr", 1, 0, RunKind::Clear, "Non-Depr", 0},
        {"NoMethod", "", 1, 5, RunKind::Clear, "", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DeprRunPlan plan = PlanDeprRun(c.method, c.fraction, c.life);
        EXPECT_EQ(plan.kind, c.kind);
        EXPECT_EQ(plan.method, c.runs);
        EXPECT_EQ(plan.life, c.runLife);
    }
}

} // namespace
} // namespace qel
