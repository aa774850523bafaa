// Schedules a tax preparer checks against IRS Publication 946: vehicles after their recovery
// period, vehicles whose first year the bonus cap limited, the real-property tables as printed,
// and stored yearly amounts that add up to the accumulated amount; first as pure schedules, then
// as CalcDepr runs against the shipped limits, with the refusal of a vehicle without its caps.
#include "server/engine/CalcDepr.h"
#include "server/engine/DeprRun.h"
#include "server/engine/DeprStore.h"
#include "tests/testsupport/FreshDatabase.h"
#include "tests/testsupport/TestData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace qel {
namespace {

using depr::AutoCaps;
using depr::BusinessUse;
using depr::Formula;
using depr::Row;
using depr::RunAsset;

// Table A-1, 5 and 20 years, as fractions.
const std::vector<double> kHalf5 = {0.2, 0.32, 0.192, 0.1152, 0.1152, 0.0576};
const std::vector<double> kHalf20 = {0.0375,  0.07219, 0.06677, 0.06177, 0.05713, 0.05285, 0.04888,
                                     0.04522, 0.04462, 0.04461, 0.04462, 0.04461, 0.04462, 0.04461,
                                     0.04462, 0.04461, 0.04462, 0.04461, 0.04462, 0.04461, 0.02231};

const BusinessUse kNoUse = [](int) { return 0.0; };

// The shipped passenger-car caps of a year: first to fourth year, 30 % and 50 % first year.
AutoCaps carCaps(int year, double y1, double y2, double y3, double y4, double bonus50,
                 std::int16_t code = 0) {
    AutoCaps caps;
    caps.year = year;
    caps.type = "Gas";
    caps.amount = {0, y1, y2, y3, y4, 0, bonus50, 0};
    caps.bonusCode = code;
    return caps;
}

RunAsset asset(double netCost, Date inService, int convention = depr::kHalfYear) {
    RunAsset a;
    a.netCost = netCost;
    a.inService = inService;
    a.convention = convention;
    return a;
}

RunAsset car(double netCost, Date inService, double busPercent, double bonus = 0) {
    RunAsset a = asset(netCost, inService);
    a.vehicle = true;
    a.busPercent = busPercent;
    a.bonus = bonus;
    return a;
}

// Rows as "year depr accum", amounts to the cent.
std::vector<std::string> lines(const std::vector<Row>& rows) {
    std::vector<std::string> out;
    char text[80];
    for (const Row& r : rows) {
        std::snprintf(text, sizeof text, "%d %.2f %.2f", r.year, r.depr, r.accum);
        out.emplace_back(text);
    }
    return out;
}

struct ScheduleCase {
    const char* name;
    std::function<std::vector<Row>()> run;
    std::vector<std::string> expected; // every row
};

TEST(CalcDeprWorkedCases, VehiclesAfterTheRecoveryPeriod) {
    // Placed in service in 2018 at 60,000, 60 % business use: the business basis is 36,000.
    const AutoCaps caps2018 = carCaps(2018, 10000, 16000, 9600, 5760, 18000);
    const BusinessUse sixtyPercent = [](int) { return 0.6; };
    const std::vector<std::string> car2018 = {
        "2018 6000.00 6000.00", "2019 9600.00 15600.00", "2020 5760.00 21360.00", "2021 3456.00 24816.00",
        "2022 3456.00 28272.00", "2023 2073.60 30345.60",
        // After the recovery period the full-use balance 60,000 - 50,576 = 9,424 shrinks by the
        // capped full-use amount: 5,760, then the 3,664 left; each row is 60 % of it.
        "2024 3456.00 33801.60", "2025 2198.40 36000.00"};
    // Placed in service in 2016 at 20,000 with the 50 % allowance of 10,000: the first year is
    // held to 11,160 - 10,000 = 1,160, so 840 of the basis is left after the table years.
    const AutoCaps caps2016 = carCaps(2016, 3160, 5100, 3050, 1875, 11160, 5);
    const std::vector<std::string> car2016 = {
        "2016 1160.00 1160.00", "2017 3200.00 4360.00", "2018 1920.00 6280.00", "2019 1152.00 7432.00",
        "2020 1152.00 8584.00", "2021 576.00 9160.00",  "2022 840.00 10000.00"};
    // Placed in service in 2024 at 24,450 with a section 179 expense of 13,936, above the first-year
    // limit of 12,400 (a book may carry one): the first year takes nothing more, and the rows
    // recover the basis 10,514 and no more, so the expense and the rows make the cost.
    const AutoCaps caps2024 = carCaps(2024, 12400, 19800, 11900, 7160, 20400);
    RunAsset car2024 = car(10514, Date(2024, 4, 1), 1);
    car2024.sec179 = 13936;
    const std::vector<std::string> car2024Rows = {
        "2024 0.00 0.00",       "2025 3364.48 3364.48", "2026 2018.69 5383.17", "2027 1211.21 6594.38",
        "2028 1211.21 7805.59", "2029 605.61 8411.20",  "2030 2102.80 10514.00"};
    // The same year's car of 40,000 whose book takes a section 179 expense of 22,000, above the
    // limit of 20,400, and stores its whole 50 % allowance of 9,000 as deducted: the rows recover
    // the basis 9,000 left after both and nothing more, 22,000 + 9,000 + 9,000 = 40,000 (not the
    // allowance a second time after the recovery period). 9,000 x 32, 19.2, 11.52, 11.52, 5.76 %,
    // then the 1,800 the first year held back.
    AutoCaps caps2024Bonus = caps2024;
    caps2024Bonus.bonusCode = 5;
    RunAsset stateBook2024 = car(9000, Date(2024, 5, 1), 1, 9000);
    stateBook2024.sec179 = 22000;
    stateBook2024.bonusTaken = 9000;
    const std::vector<std::string> stateBook2024Rows = {
        "2024 0.00 0.00",       "2025 2880.00 2880.00", "2026 1728.00 4608.00", "2027 1036.80 5644.80",
        "2028 1036.80 6681.60", "2029 518.40 7200.00",  "2030 1800.00 9000.00"};
    const ScheduleCase cases[] = {
        {"2024 car whose book stores its whole allowance beside a section 179 expense above the limit",
         [&] { return depr::macrsSchedule(stateBook2024, 5, kHalf5, caps2024Bonus, kNoUse); },
         stateBook2024Rows},
        {"2024 car with a section 179 expense above the first-year limit",
         [&] { return depr::macrsSchedule(car2024, 5, kHalf5, caps2024, kNoUse); }, car2024Rows},
        {"2018 car, 60 % use from the use records",
         [&] {
             return depr::macrsSchedule(car(36000, Date(2018, 6, 1), 0.6), 5, kHalf5, caps2018, sixtyPercent);
         },
         car2018},
        {"2018 car, 60 % use from the asset",
         [&] { return depr::macrsSchedule(car(36000, Date(2018, 6, 1), 0.6), 5, kHalf5, caps2018, kNoUse); },
         car2018},
        {"2016 car with the 50 % allowance",
         [&] {
             return depr::macrsSchedule(car(10000, Date(2016, 4, 1), 1, 10000), 5, kHalf5, caps2016, kNoUse);
         },
         car2016},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(lines(c.run()), c.expected);
    }
}

TEST(CalcDeprWorkedCases, RealPropertyFollowsThePrintedTables) {
    const auto building = [](Formula f, int life, double basis, int month) {
        return depr::formulaSchedule(asset(basis, Date(2010, month, 1), depr::kMidMonth), f, life, {},
                                     kNoUse);
    };
    struct Case {
        const char* name;
        std::vector<Row> rows;
        std::size_t count;
        std::vector<std::pair<std::size_t, double>> amounts; // recovery year, stored amount
    } cases[] = {
        // Table A-6, March: year 10 is 3.637 % (10,001.75), year 11 3.636 %; the rounded years
        // reach 275,002, so the last year gives back 2.
        {"27.5 years from March",
         building(Formula::Macrs27, 28, 275000, 3),
         28,
         {{1, 7917}, {2, 9999}, {9, 9999}, {10, 10002}, {11, 9999}, {26, 10002}, {27, 9999}, {28, 7082}}},
        // September: 3.637 % in the odd years; year 29 (2,084.50, rounded to 2,084) gives back 2.
        {"27.5 years from September",
         building(Formula::Macrs27, 28, 275000, 9),
         29,
         {{1, 2918}, {10, 9999}, {11, 10002}, {28, 9999}, {29, 2082}}},
        // Table A-7, August: 3.175 % to year 9, then 3.174 % in the even years.
        {"31.5 years from August",
         building(Formula::Macrs31, 32, 200000, 8),
         33,
         {{1, 2380}, {8, 6350}, {9, 6350}, {10, 6348}, {11, 6350}, {32, 6348}, {33, 794}}},
        // Table A-7a, July: the printed first year 1.177 %, not the exact mid-month share.
        {"39 years from July",
         building(Formula::Macrs39, 39, 100000, 7),
         40,
         {{1, 1177}, {20, 2564}, {40, 1391}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(c.rows.size(), c.count);
        for (const auto& [n, amount] : c.amounts)
            EXPECT_EQ(c.rows[n - 1].depr, amount) << "year " << n;
    }
}

// The yearly column adds up to the accumulated amount, row by row: whole dollars for an asset
// that is no vehicle (ending at its basis rounded to whole dollars), cents for a vehicle.
TEST(CalcDeprWorkedCases, StoredYearlyAmountsAddUpToTheAccumulatedAmount) {
    const AutoCaps caps2018 = carCaps(2018, 10000, 16000, 9600, 5760, 18000);
    struct Case {
        const char* name;
        std::vector<Row> rows;
        double end;
        bool cents;
    } cases[] = {
        // The stored fractions once added up to 10,002.
        {"20 years half year", depr::macrsSchedule(asset(10000, Date(2010, 5, 1)), 20, kHalf20, {}, kNoUse),
         10000, false},
        {"20 years, basis with cents",
         depr::macrsSchedule(asset(12345.67, Date(2010, 5, 1)), 20, kHalf20, {}, kNoUse), 12346, false},
        // The stored fractions once added up to 274,992.89.
        {"27.5 years from March",
         depr::formulaSchedule(asset(275000, Date(2010, 3, 1), depr::kMidMonth), Formula::Macrs27, 28, {},
                               kNoUse),
         275000, false},
        {"ADS half year over 3",
         depr::formulaSchedule(asset(3001, Date(2010, 3, 1)), Formula::Ads, 3, {}, kNoUse), 3001, false},
        {"straight line from month 5",
         depr::formulaSchedule(asset(777.77, Date(2010, 5, 1)), Formula::StraightLine, 7, {}, kNoUse), 778,
         false},
        {"vehicle at 60 % use",
         depr::macrsSchedule(car(36000, Date(2018, 6, 1), 0.6), 5, kHalf5, caps2018, kNoUse), 36000, true},
        {"vehicle at 73 % use",
         depr::macrsSchedule(car(41001.01, Date(2018, 6, 1), 0.73), 5, kHalf5, caps2018, kNoUse), 41001.01,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.rows.empty());
        std::int64_t cents = 0;
        for (const Row& r : c.rows) {
            SCOPED_TRACE(r.year);
            const double unit = c.cents ? 0.01 : 1;
            EXPECT_DOUBLE_EQ(std::round(r.depr / unit) * unit, r.depr);
            cents += std::llround(r.depr * 100);
            EXPECT_EQ(std::llround(r.accum * 100), cents);
        }
        EXPECT_DOUBLE_EQ(c.rows.back().accum, c.end);
    }
}

// ---- Against the shipped database ----------------------------------------------------------

class CalcDeprWorkedRuns : public ::testing::Test {
protected:
    void SetUp() override {
        fresh_.exec("INSERT INTO tblAssets (Asset_num, Company_Id, Asset_name) VALUES (7, 1, 'Car')");
    }

    std::vector<std::string> stored() const {
        const Recordset rs = fresh_.conn().query("SELECT [year], depr, accum_depr FROM tblDepr WHERE "
                                                 "asset_num = 7 AND BookId = 1 ORDER BY [year]");
        std::vector<Row> rows;
        for (const auto& r : rs.rows())
            rows.push_back({static_cast<int>(r[0].toInt64()), r[1].toDouble(), r[2].toDouble()});
        return lines(rows);
    }

    // A five-year half-year vehicle run of the type letter in the company, held to `caps`.
    bool carRun(const char* code, double netCost, Date inService, double busPercent, const AutoCaps& caps,
                double bonus = 0, std::int32_t company = 1) {
        return engine_.DoMacrsDepr(netCost, 5, bonus, company, 7, 1, inService, Date::noDate(), code, 0, 0,
                                   busPercent, "MACRS", 1, caps);
    }

    test::FreshDatabase fresh_;
    CalcDepr engine_;
};

TEST_F(CalcDeprWorkedRuns, VehiclesTakeTheShippedCapsOfTheirYear) {
    ASSERT_TRUE(carRun("G", 36000, Date(2018, 6, 1), 0.6, engine_.GetVehicleCaps("G", 2018, 0)));
    const auto rows2018 = stored();
    ASSERT_EQ(rows2018.size(), 8u);
    EXPECT_EQ(rows2018[5], "2023 2073.60 30345.60");
    EXPECT_EQ(rows2018.back(), "2025 2198.40 36000.00");

    ASSERT_TRUE(carRun("G", 10000, Date(2016, 4, 1), 1, engine_.GetVehicleCaps("G", 2016, 5), 10000));
    EXPECT_EQ(stored(), (std::vector<std::string>{"2016 1160.00 1160.00", "2017 3200.00 4360.00",
                                                  "2018 1920.00 6280.00", "2019 1152.00 7432.00",
                                                  "2020 1152.00 8584.00", "2021 576.00 9160.00",
                                                  "2022 840.00 10000.00"}));
}

// A 2024 car of 40,000 at full use with a section 179 expense of 22,000 (above the first-year
// limit of 20,400) and the 50 % allowance of 9,000 stored whole as deducted, in the Federal book
// and in the State book: the rows recover the 9,000 left, and the expense, the allowance and the
// rows come to the business basis of 40,000, not 49,000. The 2025 car of 60,000 (limit 20,200,
// allowance 19,000 of the 38,000 left) likewise to 60,000, not 79,000.
TEST_F(CalcDeprWorkedRuns, AStoredAllowanceIsNotRecoveredAgainAfterTheRecoveryPeriod) {
    fresh_.exec("UPDATE tblAssets SET [Allowance 30 %] = 9000, Bonus_Choice = 5 WHERE Asset_num = 7");
    fresh_.exec("INSERT INTO tblBookMethods (ClientId, AssetId, BookId, Allowance, BonusCboId)"
                " VALUES (1, 7, 4, 19000, 5)");
    const struct {
        const char* name;
        std::int16_t book;
        int year;
        double basis;
        double allowance;
        double total; // of the rows: the business basis less the expense and the allowance
    } cases[] = {
        {"Federal book, 2024", 1, 2024, 9000, 9000, 9000},
        {"State book, 2025", 4, 2025, 19000, 19000, 19000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(engine_.DoMacrsDepr(c.basis, 5, c.allowance, 1, 7, 1, Date(c.year, 5, 1), Date::noDate(),
                                        "G", 22000, 0, 1, "MACRS", c.book,
                                        engine_.GetVehicleCaps("G", static_cast<std::int16_t>(c.year), 5)));
        EXPECT_NEAR(fresh_
                        .value("SELECT sum(depr) FROM tblDepr WHERE asset_num = 7 AND BookId = " +
                               std::to_string(c.book))
                        .toDouble(),
                    c.total, 0.005);
    }
}

TEST_F(CalcDeprWorkedRuns, ShippedLimitsHold1999) {
    EXPECT_EQ(engine_.GetAutoMaxRates("G", 1999, 0), 3060);
    EXPECT_DOUBLE_EQ(engine_.GetVehicleCaps("G", 1999, 0).amount[2], 5000);
    EXPECT_EQ(engine_.GetAutoMaxRates("T", 1999, 0), 3060);
    EXPECT_EQ(engine_.GetAutoMaxRates("T", 1999, 3), -3);
}

TEST_F(CalcDeprWorkedRuns, VehicleWithoutTheCapsOfItsYearAndTypeIsRefused) {
    const std::int32_t juneYearEnd = test::addCompany("June Co", 6);
    // A company whose year-end month is no month is refused, never read as December.
    const auto noMonth = [&](const char* month) {
        const std::int32_t company = test::addCompany("No Month Co");
        fresh_.exec("UPDATE tblCompany SET [Year End Month] = " + std::string(month) +
                    " WHERE id = " + std::to_string(company));
        return company;
    };
    const std::int32_t emptyMonth = noMonth("NULL");
    const std::int32_t month0 = noMonth("0");
    const std::int32_t month13 = noMonth("13");
    const auto refusal = [](std::int32_t company, const std::string& what) {
        return "The company " + std::to_string(company) + " " + what +
               " Enter its fiscal year-end month, 1 to 12, under Company Maint.";
    };
    ASSERT_TRUE(
        engine_.DoMacrsDepr(5000, 5, 0, 1, 7, 1, Date(2015, 3, 1), Date::noDate(), "N", 0, 0, 1, "MACRS", 1));
    const auto before = stored();
    const AutoCaps gas2018 = engine_.GetVehicleCaps("G", 2018, 0);
    struct Case {
        const char* name;
        std::function<bool()> run;
        std::string message;
    } cases[] = {
        {"no caps", [&] { return carRun("G", 36000, Date(2018, 6, 1), 0.6, AutoCaps{}); },
         "no vehicle limits for 2018 Gas: add them under the auto rates"},
        {"a year without a limits row",
         [&] { return carRun("G", 20000, Date(1996, 6, 1), 1, engine_.GetVehicleCaps("G", 1996, 0)); },
         "no vehicle limits for 1996 Gas: add them under the auto rates"},
        {"caps of another year", [&] { return carRun("G", 20000, Date(1996, 6, 1), 1, gas2018); },
         "no vehicle limits for 1996 Gas: add them under the auto rates"},
        {"caps of another type", [&] { return carRun("T", 20000, Date(2018, 6, 1), 1, gas2018); },
         "no vehicle limits for 2018 Truck/Van: add them under the auto rates"},
        {"a formula run",
         [&] {
             return engine_.DoDepr(20000, 5, 1, 1, 7, Date(2018, 6, 1), Date::noDate(), "S/L", 0, "G", 1, 1,
                                   engine_.GetVehicleCaps("G", 2017, 0));
         },
         "no vehicle limits for 2018 Gas: add them under the auto rates"},
        {"a vehicle code without a type", [&] { return carRun("X", 20000, Date(2018, 6, 1), 1, gas2018); },
         "no vehicle limits for 2018 of this vehicle type: add them under the auto rates"},
        // Fiscal month 2 of fiscal 2019 of a June year end is August 2018: the calendar year
        // decides, as the asset form looks the caps up by the calendar in-service year.
        {"fiscal 2019 of a June year end is calendar 2018",
         [&] {
             return carRun("G", 20000, Date(2019, 2, 1), 1, engine_.GetVehicleCaps("G", 2019, 0), 0,
                           juneYearEnd);
         },
         "no vehicle limits for 2018 Gas: add them under the auto rates"},
        {"an empty year-end month",
         [&] {
             return carRun("G", 20000, Date(2019, 2, 1), 1, engine_.GetVehicleCaps("G", 2019, 0), 0,
                           emptyMonth);
         },
         refusal(emptyMonth, "has no fiscal year-end month.")},
        {"year-end month 0",
         [&] {
             return carRun("G", 20000, Date(2019, 2, 1), 1, engine_.GetVehicleCaps("G", 2019, 0), 0, month0);
         },
         refusal(month0, "has the fiscal year-end month 0, which is no month.")},
        {"year-end month 13",
         [&] {
             return carRun("G", 20000, Date(2019, 2, 1), 1, engine_.GetVehicleCaps("G", 2019, 0), 0, month13);
         },
         refusal(month13, "has the fiscal year-end month 13, which is no month.")},
        // The first-year limit of an allowance is that of its own choice; it is never guessed
        // from the allowance's share of the basis.
        {"an allowance without its choice",
         [&] { return carRun("G", 10000, Date(2018, 6, 1), 1, gas2018, 10000); },
         "The vehicle's special allowance has no allowance choice (30 %, 50 % or 100 %) to take its "
         "first-year limit from."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.run();
            ADD_FAILURE() << "accepted";
        } catch (const ServerError& e) {
            EXPECT_EQ(e.number(), kPassedThrough);
            EXPECT_EQ(e.kind(), ErrorKind::InvalidArgument);
            EXPECT_EQ(e.description(), c.message);
        }
        EXPECT_EQ(stored(), before);
    }

    // With the caps of the calendar year the same run goes through.
    EXPECT_TRUE(carRun("G", 20000, Date(2019, 2, 1), 1, gas2018, 0, juneYearEnd));
    EXPECT_EQ(stored().front(), "2019 4000.00 4000.00");
}

} // namespace
} // namespace qel
