// Passenger cars and partly business-use sales a tax preparer checks against IRS Publication 946,
// run through CalcDepr against the shipped limits: every yearly row of each car, that no schedule
// passes its depreciable basis (and one at a steady business use ends there), and the gain or loss
// of the business part of an asset sold while it was partly in personal use.
//
// After the recovery period a car takes, each year, its business share of the lesser of the
// balance left (at full business use) and the cap of the fourth and later years (chapter 5,
// "Deductions after the recovery period"), until the balance is used up.
#include "server/engine/CalcDepr.h"
#include "server/engine/DeprStore.h"
#include "tests/testsupport/FreshDatabase.h"
#include "tests/testsupport/TestData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <vector>

namespace qel {
namespace {

constexpr std::int32_t kAsset = 7;

// One car: what the asset form knows of it and the rows the run must store.
struct CarCase {
    const char* name;
    double cost = 0;                // dollars
    double business = 1;            // the asset's business-use fraction
    Date inService = {};            // fiscal in-service month
    int capYear = 0;                // calendar in-service year: the limits it takes
    std::int16_t bonusCode = 0;     // as the asset form loads the limits: 5 for the 50 % to 100 % allowance
    double bonus = 0;               // special allowance taken, dollars
    std::int64_t sec179 = 0;        // section 179 expense, dollars
    std::int16_t convention = 1;    // half year
    Date sold = Date::noDate();     // fiscal sale month
    std::map<int, double> use = {}; // business use recorded by fiscal year; none: the asset's own
    bool juneYearEnd = false;       // the company's fiscal year ends in June
    const char* method = "MACRS";   // "ADS" runs as a formula
    std::vector<double> expected = {}; // each year's amount from the in-service year, dollars
    // The part of the allowance the first-year limit lets the first year deduct, dollars; below 0:
    // all of it.
    double bonusDeducted = -1;
};

// The depreciable basis the asset form passes: the business share of the cost less the section
// 179 expense and the allowance.
double basisOf(const CarCase& c) {
    return c.cost * c.business - static_cast<double>(c.sec179) - c.bonus;
}

// What the rows recover: the business share of the cost less the section 179 expense and the
// allowance the first year deducted. An allowance beyond the first-year limit reduces the basis
// the MACRS rates apply to, but what the limit leaves of it is recovered after the recovery
// period (IRS Publication 946, chapter 5).
double recoveredOf(const CarCase& c) {
    return c.cost * c.business - static_cast<double>(c.sec179) -
           (c.bonusDeducted < 0 ? c.bonus : c.bonusDeducted);
}

class CalcDeprPublicationCases : public ::testing::Test {
protected:
    struct Stored {
        int year;
        double depr;
        double accum;
    };
    std::vector<Stored> stored() const {
        const Recordset rs = fresh_.conn().query(
            "SELECT [year], depr, accum_depr FROM tblDepr WHERE asset_num = ? AND BookId = 1 ORDER BY [year]",
            {kAsset});
        std::vector<Stored> out;
        for (const auto& r : rs.rows())
            out.push_back({static_cast<int>(r[0].toInt64()), r[1].toDouble(), r[2].toDouble()});
        return out;
    }
    double gainLoss() const {
        return fresh_.value("SELECT gain_loss FROM tblAssets WHERE Asset_num = " + std::to_string(kAsset))
            .toDouble();
    }

    // Runs the car as the asset form saves it: its tax book held to the caps of its year for its
    // own allowance choice.
    void runCar(const CarCase& c, std::int64_t sale = 0) {
        const std::int32_t company = c.juneYearEnd ? test::addCompany("June Co", 6) : 1;
        fresh_.exec("DELETE FROM tblAssets WHERE Asset_num = 7");
        fresh_.exec("DELETE FROM tblAutoUse WHERE asset_id = 7");
        fresh_.exec("INSERT INTO tblAssets (Asset_num, Company_Id, Asset_name) VALUES (7, " +
                    std::to_string(company) + ", 'Car')");
        for (const auto& [year, fraction] : c.use)
            fresh_.conn().execute(
                "INSERT INTO tblAutoUse (Company_Id, [year], [Vehicle #], bpercent, asset_id)"
                " VALUES (?, ?, 1, ?, ?)",
                {company, year, fraction, kAsset});
        const auto year = static_cast<std::int16_t>(c.capYear);
        ASSERT_GT(engine_.GetAutoMaxRates("G", year, c.bonusCode), 0);
        const depr::AutoCaps caps = engine_.GetVehicleCaps("G", year, c.bonusCode);
        const double basis = basisOf(c);
        if (std::string(c.method) == "ADS")
            ASSERT_TRUE(engine_.DoDepr(basis, 5, c.convention, company, kAsset, c.inService, c.sold, "ADS",
                                       sale, "G", c.business, 1, caps));
        else
            ASSERT_TRUE(engine_.DoMacrsDepr(basis, 5, c.bonus, company, kAsset, c.convention, c.inService,
                                            c.sold, "G", c.sec179, sale, c.business, c.method, 1, caps));
    }

    test::FreshDatabase fresh_;
    CalcDepr engine_;
};

const std::vector<CarCase> kCars = {
    {.name = "2018 car 60,000, 100 %, no allowance",
     .cost = 60000,
     .inService = Date(2018, 6, 1),
     .capYear = 2018,
     .expected = {10000, 16000, 9600, 5760, 5760, 3456, 5760, 3664}},
    {.name = "2018 car 30,000, 100 %, under the caps",
     .cost = 30000,
     .inService = Date(2018, 6, 1),
     .capYear = 2018,
     .expected = {6000, 9600, 5760, 3456, 3456, 1728}},
    {.name = "2023 car 70,000, 75 %",
     .cost = 70000,
     .business = 0.75,
     .inService = Date(2023, 6, 1),
     .capYear = 2023,
     .expected = {9150, 14625, 8775, 5220, 5220, 3024, 5220, 1266}},
    {.name = "2024 car 55,000, 60 %",
     .cost = 55000,
     .business = 0.6,
     .inService = Date(2024, 6, 1),
     .capYear = 2024,
     .expected = {6600, 10560, 6336, 3801.60, 3801.60, 1900.80}},
    // The publication's 1,875 and 165 after the table (the fourth year's table amount, 1,267.20,
    // once held the later years to it: 1,267.20 and 772.80).
    {.name = "2016 car 22,000, 100 %, 50 % allowance",
     .cost = 22000,
     .inService = Date(2016, 6, 1),
     .capYear = 2016,
     .bonusCode = 5,
     .bonus = 11000,
     .expected = {160, 3520, 2112, 1267.20, 1267.20, 633.60, 1875, 165}},
    {.name = "2016 car 20,000, 100 %, 50 % allowance",
     .cost = 20000,
     .inService = Date(2016, 6, 1),
     .capYear = 2016,
     .bonusCode = 5,
     .bonus = 10000,
     .expected = {1160, 3200, 1920, 1152, 1152, 576, 840}},
    // The publication's 1,640 in 2022 (once 1,612.80 and 27.20).
    {.name = "2016 car 16,000, 100 %, section 179 2,000",
     .cost = 16000,
     .inService = Date(2016, 6, 1),
     .capYear = 2016,
     .sec179 = 2000,
     .expected = {1160, 4480, 2688, 1612.80, 1612.80, 806.40, 1640}},
    // The allowance reduces the basis in full, to 10,000, but the first year deducts 20,200 of
    // it: the 19,800 the limit leaves and the 2,000 left after the table, 21,800, are taken at the
    // 6,960 cap (once only the 2,000 was, and the 19,800 was lost).
    {.name = "2023 car 50,000, 100 %, 80 % allowance",
     .cost = 50000,
     .inService = Date(2023, 6, 1),
     .capYear = 2023,
     .bonusCode = 5,
     .bonus = 40000,
     .expected = {0, 3200, 1920, 1152, 1152, 576, 6960, 6960, 6960, 920},
     .bonusDeducted = 20200},
    // The allowance fills the first-year limit with bonus, 20,400, so the first MACRS row is 0;
    // 52,080 is allowed by 2029, and of the 7,920 left 2030 takes the cap of 7,160 and 2031 the
    // last 760 (the fourth year's table amount once gave 4,561.92 and 3,358.08).
    {.name = "2024 car 60,000, 100 %, allowance 20,400",
     .cost = 60000,
     .inService = Date(2024, 6, 1),
     .capYear = 2024,
     .bonusCode = 5,
     .bonus = 20400,
     .expected = {0, 12672, 7603.20, 4561.92, 4561.92, 2280.96, 7160, 760}},
    {.name = "2023 car 24,000, 100 %, 80 % allowance",
     .cost = 24000,
     .inService = Date(2023, 6, 1),
     .capYear = 2023,
     .bonusCode = 5,
     .bonus = 19200,
     .expected = {960, 1536, 921.60, 552.96, 552.96, 276.48}},
    // At full use the allowance would have been 32,000, of which the first year deducts 20,200,
    // and the basis after it 8,000, of which the table years allowed 6,400: the 11,800 the limit
    // left and the 1,600 left after the table are taken at the 6,960 cap, 80 % of it. The
    // balance was once taken from the full-use cost less the business allowance (14,400),
    // which went past the basis, and later without the 11,800.
    {.name = "2023 car 40,000, 80 %, 80 % allowance",
     .cost = 40000,
     .business = 0.8,
     .inService = Date(2023, 6, 1),
     .capYear = 2023,
     .bonusCode = 5,
     .bonus = 25600,
     .expected = {0, 2048, 1228.80, 737.28, 737.28, 368.64, 5568, 5152},
     .bonusDeducted = 16160},
    // The 50 % allowance reduces the business basis of 28,800 by 14,400, whatever the first-year
    // limit lets the first year deduct (20,400 x 60 % = 12,240): the MACRS rows are figured on
    // 14,400, and the 2,160 the limit left is recovered with the rest after 2029, at the 7,160
    // cap of the later years (4,296 at 60 %). Run once on 16,560, after the lowered allowance,
    // the rows were 5,299.20, 3,179.52, 1,907.71, 1,907.71 and 953.86.
    {.name = "2024 car 48,000, 60 %, 50 % allowance held to the limit",
     .cost = 48000,
     .business = 0.6,
     .inService = Date(2024, 4, 1),
     .capYear = 2024,
     .bonusCode = 5,
     .bonus = 14400,
     .expected = {0, 4608, 2764.80, 1658.88, 1658.88, 829.44, 4296, 744},
     .bonusDeducted = 12240},
    {.name = "2018 car 60,000, use 90/70/80/60/100 %, then 75 %",
     .cost = 60000,
     .business = 0.9,
     .inService = Date(2018, 6, 1),
     .capYear = 2018,
     .use = {{2018, 0.9},
             {2019, 0.7},
             {2020, 0.8},
             {2021, 0.6},
             {2022, 1},
             {2023, 0.75},
             {2024, 0.75},
             {2025, 0.75},
             {2026, 0.75}},
     .expected = {9000, 11200, 7680, 3456, 5760, 2592, 4320, 2748}},
    // At full use the allowance would have been 10,000 and the first year 11,160 in all: the
    // table years allow 9,160 of the 10,000 basis, so 840 is left, 672 at 80 %. The balance was
    // once taken from the full-use cost less the business allowance, leaving nothing.
    {.name = "2016 car 20,000, 80 %, 50 % allowance",
     .cost = 20000,
     .business = 0.8,
     .inService = Date(2016, 6, 1),
     .capYear = 2016,
     .bonusCode = 5,
     .bonus = 8000,
     .expected = {928, 2560, 1536, 921.60, 921.60, 460.80, 672}},
    // At full use the expense would have been 1,333.33 and the table basis 28,666.67 (sixth
    // year 1,651.20, not 1,670.40): 13,288.80 is left after the table, 122.85 in its last year
    // at 75 %. It once ended at 21,485.60 (108.45), short of the basis.
    {.name = "2016 car 30,000, 75 %, section 179 1,000",
     .cost = 30000,
     .business = 0.75,
     .inService = Date(2016, 6, 1),
     .capYear = 2016,
     .sec179 = 1000,
     .expected = {1370, 3825, 2287.50, 1406.25, 1406.25, 1238.40, 1406.25, 1406.25, 1406.25, 1406.25, 1406.25,
                  1406.25, 1406.25, 122.85}},
    {.name = "2016 car 30,000, 100 %, section 179 1,000",
     .cost = 30000,
     .inService = Date(2016, 6, 1),
     .capYear = 2016,
     .sec179 = 1000,
     .expected = {2160, 5100, 3050, 1875, 1875, 1670.40, 1875, 1875, 1875, 1875, 1875, 1875, 1875, 144.60}},
    {.name = "2024 car 30,000, 60 %, 60 % allowance",
     .cost = 30000,
     .business = 0.6,
     .inService = Date(2024, 6, 1),
     .capYear = 2024,
     .bonusCode = 5,
     .bonus = 10800,
     .expected = {1440, 2304, 1382.40, 829.44, 829.44, 414.72}},
    {.name = "2018 car 60,000, 100 %, mid-quarter from November",
     .cost = 60000,
     .inService = Date(2018, 11, 1),
     .capYear = 2018,
     .convention = 2,
     .expected = {3000, 16000, 9600, 5760, 5760, 5748, 5760, 5760, 2612}},
    {.name = "2018 car 60,000, 100 %, sold in September of its third year",
     .cost = 60000,
     .inService = Date(2018, 6, 1),
     .capYear = 2018,
     .sold = Date(2020, 9, 1),
     .expected = {10000, 16000, 4800}},
    // August 2018 is fiscal month 2 of fiscal 2019 of a June year end.
    {.name = "2018 car 60,000, 100 %, fiscal year ending in June",
     .cost = 60000,
     .inService = Date(2019, 2, 1),
     .capYear = 2018,
     .juneYearEnd = true,
     .expected = {10000, 16000, 9600, 5760, 5760, 3456, 5760, 3664}},
    {.name = "2018 car 50,000, 40 %, ADS",
     .cost = 50000,
     .business = 0.4,
     .inService = Date(2018, 6, 1),
     .capYear = 2018,
     .method = "ADS",
     .expected = {2000, 4000, 3840, 2304, 2304, 2000, 2304, 1248}},
    {.name = "2018 car 30,000, 60 %, sold in September of its fourth year",
     .cost = 30000,
     .business = 0.6,
     .inService = Date(2018, 6, 1),
     .capYear = 2018,
     .sold = Date(2021, 9, 1),
     .expected = {3600, 5760, 3456, 1036.80}},
};

TEST_F(CalcDeprPublicationCases, CarsStoreThePublishedRowsAndNeverPassTheirBasis) {
    for (const CarCase& c : kCars) {
        SCOPED_TRACE(c.name);
        runCar(c);
        const auto rows = stored();
        ASSERT_EQ(rows.size(), c.expected.size());
        const double basis = recoveredOf(c);
        std::int64_t cents = 0;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            SCOPED_TRACE(rows[i].year);
            EXPECT_EQ(rows[i].year, c.inService.year() + static_cast<int>(i));
            EXPECT_NEAR(rows[i].depr, c.expected[i], 0.005);
            cents += std::llround(rows[i].depr * 100);
            EXPECT_EQ(std::llround(rows[i].accum * 100), cents);
            EXPECT_LE(std::llround(rows[i].accum * 100), std::llround(basis * 100));
        }
        // At a steady business use an unsold car recovers its whole basis.
        if (c.use.empty() && c.sold.isNoDate()) {
            EXPECT_EQ(cents, std::llround(basis * 100));
        }
    }
}

TEST_F(CalcDeprPublicationCases, GainOrLossIsThatOfTheBusinessPart) {
    struct Case {
        const char* name;
        std::function<void()> run;
        double gain;
    } cases[] = {
        // Sold for 20,000 after 13,852.80 of its 18,000 basis: 0.6 x 20,000 - 4,147.20 =
        // 7,852.80. The whole price against the business basis once gave 15,853.
        {"2018 car 30,000 at 60 %, sold in its fourth year for 20,000", [&] { runCar(kCars.back(), 20000); },
         7853},
        // The 48,000 car at 60 % sold in September 2026 for 20,000: 12,240 and 5,990.40 deducted
        // of 28,800, so 0.6 x 20,000 - 10,569.60 = 1,430.40. Against the basis after the whole
        // allowance, 14,400, the gain would be 2,160 too high.
        {"2024 car 48,000 at 60 %, 50 % allowance, sold in its third year for 20,000",
         [&] {
             CarCase car = *std::find_if(kCars.begin(), kCars.end(), [](const CarCase& k) {
                 return std::string(k.name).starts_with("2024 car 48,000");
             });
             car.sold = Date(2026, 9, 1);
             runCar(car, 20000);
             EXPECT_EQ(stored().back().accum, 5990.40);
         },
         1430},
        // 7-year half year of 35,000 (50,000 at 70 %): 16,635 allowed by the sale in the third
        // year; 0.7 x 30,000 - 18,365 = 2,635, once 11,635.
        {"equipment 50,000 at 70 %, sold in its third year for 30,000",
         [&] {
             ASSERT_TRUE(engine_.DoMacrsDepr(35000, 7, 0, 1, kAsset, 1, Date(2018, 6, 1), Date(2020, 9, 1),
                                             "N", 0, 30000, 0.7, "MACRS", 1));
         },
         2635},
        // At full business use the whole price counts: 7,145 + 12,245 + 4,372 allowed.
        {"the same equipment at 100 %",
         [&] {
             ASSERT_TRUE(engine_.DoMacrsDepr(50000, 7, 0, 1, kAsset, 1, Date(2018, 6, 1), Date(2020, 9, 1),
                                             "N", 0, 30000, 1, "MACRS", 1));
         },
         30000 + 23762 - 50000},
        // Sold in its in-service year: no rows, 0.7 x 30,000 - 35,000.
        {"equipment at 70 % sold in its in-service year",
         [&] {
             ASSERT_TRUE(engine_.DoMacrsDepr(35000, 7, 0, 1, kAsset, 1, Date(2018, 6, 1), Date(2018, 9, 1),
                                             "N", 0, 30000, 0.7, "MACRS", 1));
         },
         -14000},
        // A formula run: straight line over 5 years from fiscal month 1, 4,000 of 8,000 (10,000
        // at 80 %) allowed by the sale in month 6 of 2012; 0.8 x 6,000 - 4,000 = 800, once 2,000.
        {"straight line at 80 %, sold in its third year",
         [&] {
             ASSERT_TRUE(engine_.DoDepr(8000, 5, 4, 1, kAsset, Date(2010, 1, 1), Date(2012, 6, 1), "S/L",
                                        6000, "N", 0.8, 1));
         },
         800},
    };
    fresh_.exec("INSERT INTO tblAssets (Asset_num, Company_Id, Asset_name) VALUES (7, 1, 'Asset')");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.run();
        EXPECT_EQ(gainLoss(), c.gain);
    }
}

// A car whose allowance passes its first-year limit holds back part of its basis; the gain sets
// the business share of the price and what the rows deducted against the basis the form shows:
// the business cost less the allowance the first year deducted, each in whole dollars, rounded
// once. A car at 57.3 % (13,752, half its business basis of 27,504, past 20,400 x 57.3 % =
// 11,689.20) sold for 20,001: 11,460.57 + the rows - (27,504 - 11,689). Against 13,752 + 2,062.80
// in cents it was a dollar above the gain the asset window's save sets for the same car. A 2023
// car at 67.3 % of 43,000 (28,939) with the 13,594.60 its limit leaves (20,200 x 67.3 %) typed as
// its allowance and sold for 8,665: 5,831.545 + the rows - (28,939 - 13,595).
TEST_F(CalcDeprPublicationCases, TheGainIsSetAgainstTheBasisInWholeDollars) {
    fresh_.exec("INSERT INTO tblAssets (Asset_num, Company_Id, Asset_name) VALUES (7, 1, 'Asset')");
    const struct {
        CarCase car;
        std::int64_t sale;
        double businessCost; // whole dollars
        double deducted;     // the allowance the first year deducted, whole dollars
    } cases[] = {
        {{.name = "2024 car 48,000 at 57.3 %",
          .cost = 48000,
          .business = 0.573,
          .inService = Date(2024, 4, 1),
          .capYear = 2024,
          .bonusCode = 5,
          .bonus = 13752,
          .sold = Date(2026, 9, 1)},
         20001,
         27504,
         11689},
        {{.name = "2023 car 43,000 at 67.3 %, its allowance the limit's 13,594.60",
          .cost = 43000,
          .business = 0.673,
          .inService = Date(2023, 4, 1),
          .capYear = 2023,
          .bonusCode = 5,
          .bonus = 13595,
          .sold = Date(2024, 3, 1)},
         8665,
         28939,
         13595},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.car.name);
        runCar(c.car, c.sale);
        const auto rows = stored();
        const double accum = rows.empty() ? 0 : rows.back().accum;
        // In whole cents: the business share of the price, plus the rows, less the basis.
        const auto share = static_cast<double>(std::llround(c.car.business * 1000) * c.sale) / 1000;
        const double exact = share + accum - (c.businessCost - c.deducted);
        SCOPED_TRACE("deducted " + std::to_string(accum) + ", exact gain " + std::to_string(exact));
        EXPECT_EQ(gainLoss(), std::nearbyint(exact));
    }
}

} // namespace
} // namespace qel
