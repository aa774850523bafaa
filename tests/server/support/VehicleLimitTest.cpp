// The first-year vehicle limit: the deductions against the cap, and the limits an imported
// vehicle takes from the shipped tables.
#include "server/support/VehicleLimit.h"

#include "SupportFixture.h"

namespace qel {
namespace {

TEST(VehicleLimit, DeductionsAgainstTheCap) {
    struct Case {
        const char* name;
        double cap, section179, allowance;
        FirstYearExcess excess;
    } cases[] = {
        {"WellBelow", 3160, 1000, 500, FirstYearExcess::None},
        {"ExactlyAtTheCap", 3160, 1000, 2160, FirstYearExcess::None},
        {"AllowanceACentOver", 3160, 1000, 2160.01, FirstYearExcess::Allowance},
        {"ExpenseAloneOver", 3160, 3161, 0, FirstYearExcess::Section179},
        {"ExpenseOverWithAllowance", 3160, 3161, 100, FirstYearExcess::Section179},
        // 310 x 0.58 is 179.79999999999998; an allowance lowered to it is written 179.8.
        {"AllowanceLoweredToABinaryCap", 310 * 0.58, 0, 179.8, FirstYearExcess::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(firstYearExcess(c.cap, c.section179, c.allowance), c.excess);
    }
}

// The allowance a run reduces the basis by: the whole allowance of the 30 % or 50 % rate where the
// first-year limit lowered a vehicle's, else the one deducted (the 100 % rate keeps the limited
// amount, the safe harbor of Rev. Proc. 2019-13).
TEST(VehicleLimit, AllowanceTheRunReducesTheBasisBy) {
    struct Case {
        const char* name;
        bool vehicle;
        std::int32_t tenths;
        double allowance, rateAllowance, runs;
    } cases[] = {
        {"CarAt50PercentLowered", true, 5, 12240, 14400, 14400},
        {"CarAt30PercentLowered", true, 3, 5000, 8640, 8640},
        {"CarAt100PercentLowered", true, 10, 12240, 28800, 12240},
        {"CarAt50PercentWithinTheLimit", true, 5, 9000, 9000, 9000},
        {"CarWhoseCaptionReadBackHasNoisyCents", true, 5, 1234.5, 1234.5000000001, 1234.5},
        {"CarWithoutABox", true, 0, 500, 0, 500},
        {"MachineAt50Percent", false, 5, 12240, 14400, 12240},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RunAllowance(c.vehicle, c.tenths, c.allowance, c.rateAllowance), c.runs);
    }
}

TEST(VehicleLimit, BonusCodeOfAnImportedAllowance) {
    struct Case {
        const char* name;
        double allowance, base;
        bool has30, has50;
        std::int16_t code;
    } cases[] = {
        {"NoAllowance", 0, 20000, true, true, 0},
        {"ThirtyPercentWhereBothRatesHaveLimits", 6000, 20000, true, true, 3},
        {"FiftyPercentWhereBothRatesHaveLimits", 10000, 20000, true, true, 5},
        {"FullAllowance", 20000, 20000, true, true, 5},
        {"ThirtyPercentWithoutItsLimit", 6000, 20000, false, true, 5},
        {"FiftyPercentWhereOnlyThirtyHasALimit", 10000, 20000, true, false, 3},
        {"LoweredToALimit", 11160, 40000, false, true, 5},
        {"NoBasis", 500, 0, true, true, 5},
        {"NeitherRateHasALimit", 6000, 20000, false, false, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(import::bonusCodeOf(c.allowance, c.base, c.has30, c.has50), c.code);
    }
}

class ImportedVehicleLimitTest : public test::SupportTest {};

TEST_F(ImportedVehicleLimitTest, LimitsOfThePassengerCarTables) {
    struct Case {
        const char* name;
        std::int16_t year;
        double allowance, base;
        std::int16_t code;
        std::int32_t firstYear;
        const char* missing;
        double business = 0;
        double section179 = 0;
    } cases[] = {
        {"NoAllowance", 2012, 0, 24000, 0, 3160, ""},
        {"FiftyPercent", 2012, 10000, 20000, 5, 11160, ""},
        {"ThirtyPercentIn2003", 2003, 6000, 20000, 3, 7660, ""},
        {"FiftyPercentIn2003", 2003, 10000, 20000, 5, 10710, ""},
        {"ThirtyPercentIn2015HasOnlyTheFiftyPercentLimit", 2015, 6000, 20000, 5, 11160, ""},
        {"FiftyPercentIn2002HasOnlyTheThirtyPercentLimit", 2002, 10000, 20000, 3, 7660, ""},
        {"AllowanceIn2005WithoutABonus", 2005, 10000, 20000, 5, -5,
         "no first-year vehicle limit with the 50 % allowance of 2005"},
        {"YearWithoutLimits", 1996, 0, 20000, 0, 0, "no vehicle limits of 1996"},
        // Held to a limit at 98 % business use, in 2003, whose limits differ: 7,660 x 0.98 is
        // 7,507, the 30 % choice's; 10,710 x 0.98 is 10,496, the 50 % choice's; in 2012 the one
        // limit there is.
        {"HeldToTheThirtyPercentLimitIn2003", 2003, 7507, 42982, 3, 7660, "", 0.98},
        {"HeldToTheFiftyPercentLimitIn2003", 2003, 10496, 42982, 5, 10710, "", 0.98},
        {"HeldToTheLimitIn2012", 2012, 10937, 42982, 5, 11160, "", 0.98},
        {"HeldToTheFiftyPercentLimitThatIsThirtyPercentOfItsBase", 2003, 10710, 35700, 5, 10710, "", 1},
        // With section 179: 1,250 and 6,410 are the 30 % limit of 7,660.
        {"HeldWithSection179ToTheThirtyPercentLimit", 2003, 6410, 32778, 3, 7660, "", 1, 1250},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const import::VehicleLimit limit =
            import::importedVehicleLimit(c.year, c.allowance, c.base, c.business, c.section179);
        EXPECT_EQ(limit.year, c.year);
        EXPECT_EQ(limit.bonusCode, c.code);
        EXPECT_EQ(limit.firstYear, c.firstYear);
        EXPECT_EQ(import::missingLimit(limit), c.missing);
        // The run is given the caps of that year and rate.
        EXPECT_EQ(limit.caps.year, c.firstYear == 0 ? 0 : c.year);
        EXPECT_EQ(limit.caps.bonusCode, c.code);
    }
}

} // namespace
} // namespace qel
