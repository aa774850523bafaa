// The amounts steps of a Form 4562 run on a fresh database copy: MACRS and ADS by recovery
// period, the total of line 22, listed property, vehicles and the employer's answers.
#include "form4562/FormAmounts.h"
#include "form4562/FormText.h"

#include "tests/testsupport/FreshDatabase.h"
#include "tests/testsupport/TestData.h"

#include <gtest/gtest.h>

#include <string>

namespace qel::form4562 {
namespace {

constexpr std::int16_t kYear = 2012;
// The "Mid Qtr" convention of the shipped tblConvention (abbreviation MQ).
constexpr int kMidQuarter = 2;

class FormAmountsTest : public ::testing::Test {
protected:
    // An asset placed in service in the year with its tax row of the year.
    std::int32_t asset(test::AssetRow row, double depr) {
        const std::int32_t number = test::addAsset(row, {.name = "Asset",
                                                         .company = company_,
                                                         .method = test::kMacrs,
                                                         .cost = 1000,
                                                         .business = 1,
                                                         .placed = "2012-02-01",
                                                         .life = 5,
                                                         .convention = test::kHalfYear,
                                                         .caption = "200 DB"});
        test::addDepr(company_, test::kFederal, number, kYear, depr, depr);
        return number;
    }

    void runAll() {
        listedPropertyAndVehicles(company_, kYear, values_);
        amortizationAndSection179(company_, {kYear, kYear}, values_, totals_);
        depreciationAndSummary(company_, {kYear, kYear}, values_, totals_);
    }

    test::FreshDatabase fresh_;
    std::int32_t company_ = test::addCompany("Amounts Co");
    FormValues values_;
    RunTotals totals_;
};

TEST_F(FormAmountsTest, RecoveryLinesJoinTheirRowsAndLine22CountsEveryRow) {
    asset({.cost = 1000, .convention = test::kHalfYear}, 200);
    asset({.cost = 2000, .convention = kMidQuarter}, 300);
    asset({.cost = 27500, .life = 27.5, .convention = test::kMidMonth, .caption = "S/L"}, 900);
    asset({.cost = 10000, .life = 27.5, .convention = test::kHalfYear, .caption = "S/L"}, 100);
    asset({.cost = 39000, .life = 39, .convention = test::kMidMonth, .caption = "S/L"}, 800);
    asset({.cost = 39000, .life = 39, .convention = test::kHalfYear, .caption = "S/L"}, 80);
    asset({.method = test::kAds, .cost = 600, .life = 6, .caption = "S/L"}, 60);
    asset({.method = test::kAds, .cost = 900, .life = 9, .caption = "S/L"}, 90);
    asset({.method = test::kAds, .cost = 4000, .life = 40, .convention = test::kMidMonth, .caption = "S/L"},
          50);
    asset({.method = test::kAds, .cost = 4000, .life = 40, .convention = test::kHalfYear, .caption = "S/L"},
          40);

    runAll();

    const RecoveryRow& fiveYear = values_.line19[1];
    EXPECT_EQ(fiveYear.basis, "3000");
    EXPECT_EQ(fiveYear.period, "5");
    EXPECT_EQ(fiveYear.convention, "N/A") << "two conventions";
    EXPECT_EQ(fiveYear.method, "200 DB") << "one method";
    EXPECT_EQ(fiveYear.deduction, "500");
    EXPECT_EQ(values_.line19h.basis, "37500") << "both 27.5-year rows";
    EXPECT_EQ(values_.line19h.deduction, "1000");
    EXPECT_EQ(values_.line19i.deduction, "880");
    EXPECT_EQ(values_.line20a.period, "N/A") << "class lives 6 and 9";
    EXPECT_EQ(values_.line20a.convention, "N/A");
    EXPECT_EQ(values_.line20a.deduction, "150");
    EXPECT_EQ(values_.line20c.basis, "8000") << "both 40-year rows";
    EXPECT_EQ(values_.line20c.deduction, "90");
    EXPECT_EQ(values_.line22, "2,620");
    EXPECT_EQ(totals_.macrs50Year, 0);
}

TEST_F(FormAmountsTest, ListedPropertyVehiclesAndAnswers) {
    const std::int32_t car = asset({.name = "Car",
                                    .method = test::kListed,
                                    .cost = 20000,
                                    .section179 = 1000,
                                    .business = 0.75,
                                    .vehicle = 1},
                                   3000);
    asset({.name = "Van", .method = test::kListed, .cost = 10000, .business = 0.4, .vehicle = 2}, 800);
    fresh_.exec(
        "INSERT INTO tblAutoUse (Company_Id, [year], [Vehicle #], [Business Miles], [Commuting Miles],"
        " [Personal Miles], [Available Personal Use off Hours], [Driver 5 percent Owner],"
        " [Another Car Available], bpercent, asset_id) VALUES (" +
        std::to_string(company_) + ", 2012, 2, '4000', '', '6000', 1, NULL, 0, 0.4, 0), (" +
        std::to_string(company_) + ", 2012, 1, '7500', '1500', '1000', 0, 1, 0, 0.75, " +
        std::to_string(car) + ")");
    fresh_.exec("INSERT INTO tblAutoQuestions (Company_Id, [year], [No Personal Use], [Commuting Allowed],"
                " [All Personal Use], [More 5 Cars & keep Track], [Meet Requirements]) VALUES (" +
                std::to_string(company_) + ", 2012, 1, 0, NULL, 1, 0)");

    runAll();

    const ListedRow& car26 = values_.line26[0];
    EXPECT_EQ(car26.property, "Car");
    EXPECT_EQ(car26.placed, "02-2012");
    EXPECT_EQ(car26.businessUse, "75");
    EXPECT_EQ(car26.basis, "14000") << "cost times business use, less section 179";
    EXPECT_EQ(car26.method, "200 DB") << "as the IRS writes it";
    EXPECT_EQ(car26.convention, "HY");
    EXPECT_EQ(car26.section179, "1000");
    EXPECT_EQ(values_.line27[0].property, "Van");
    EXPECT_EQ(values_.line27[0].method, "") << "line 27 shows the convention alone";
    EXPECT_EQ(values_.line28, 3800);
    EXPECT_EQ(values_.line29, 1000);
    EXPECT_EQ(values_.line8, 1000) << "line 7 is line 29";

    const VehicleColumn& a = values_.vehicles[0];
    EXPECT_EQ(a.businessMiles, "7500");
    EXPECT_EQ(a.totalMiles, "10000");
    EXPECT_EQ(a.offHoursUse, "No");
    EXPECT_EQ(a.ownerDriver, "Yes");
    const VehicleColumn& b = values_.vehicles[1];
    EXPECT_EQ(b.commutingMiles, "");
    EXPECT_EQ(b.totalMiles, "10000");
    EXPECT_EQ(b.ownerDriver, "No") << "a Null answer";
    EXPECT_EQ(values_.vehicles[2].totalMiles, "") << "no third vehicle";
    EXPECT_EQ(values_.lines37to41, (std::array<std::string, 5>{"Yes", "No", "No", "Yes", "No"}));
}

// Lines 14 and 25 are the special depreciation allowance of the year alone: the other deductions
// (salvage) only lower the basis the deduction of line 19 or 26 is computed on, and listed
// property used 50 % or less has no allowance on line 25.
TEST_F(FormAmountsTest, Lines14And25AreTheSpecialAllowanceAlone) {
    asset({.cost = 10000, .allowance = 5000, .other = 1000}, 800);
    asset({.name = "Car",
           .method = test::kListed,
           .cost = 20000,
           .allowance = 2000,
           .other = 500,
           .business = 0.75,
           .vehicle = 1},
          3000);
    asset({.name = "Van",
           .method = test::kListed,
           .cost = 10000,
           .allowance = 400,
           .business = 0.4,
           .vehicle = 2},
          700);

    runAll();

    EXPECT_EQ(values_.line14, 5000);
    EXPECT_EQ(values_.line19[1].basis, "4000") << "cost less allowance and other deductions";
    EXPECT_EQ(values_.line25, 2000);
    EXPECT_EQ(values_.line28, 2000 + 3000 + 700);
    // Line 22 adds lines 14, 19 (g) and 21 (line 28): the deductions of the year, no salvage.
    EXPECT_EQ(values_.line22, "11,500");
}

TEST_F(FormAmountsTest, FourListedAssetsGiveOneTotalRowEvenWithoutAPlacementOfTheYear) {
    for (int k = 1; k <= 4; ++k)
        asset({.name = "Car " + std::to_string(k),
               .method = test::kListed,
               .cost = 1000,
               .business = 0.9,
               .placed = "2010-05-01",
               .vehicle = k},
              100);

    runAll();

    const ListedRow& total = values_.line26[0];
    EXPECT_EQ(total.property, "Total Listed");
    EXPECT_EQ(total.cost, "4000");
    EXPECT_EQ(total.deduction, "400");
    EXPECT_EQ(total.section179, "") << "no asset of the year";
    EXPECT_EQ(values_.line28, 400);
}

// Lines 26 to 29 count and list the same listed assets. A car wholly taken by the 100 % allowance
// (cost less allowance 0) was once left out of the count but not of the rows: three counted gave
// three asset rows of four listed, and the camera's section 179 expense and deduction dropped out
// of lines 28 and 29. Four assets give the total row, which holds them all.
TEST_F(FormAmountsTest, LinesTwentySixToTwentyNineCountAndListTheSameAssets) {
    asset({.name = "Car 1", .method = test::kListed, .cost = 40000, .business = 0.9, .vehicle = 1}, 3000);
    asset({.name = "Car 2", .method = test::kListed, .cost = 30000, .business = 0.9, .vehicle = 2}, 2500);
    asset({.name = "Car 3", .method = test::kListed, .cost = 15000, .allowance = 15000, .vehicle = 3}, 0);
    asset({.name = "Camera", .method = test::kListed, .cost = 2000, .section179 = 500}, 100);

    runAll();

    const ListedRow& total = values_.line26[0];
    EXPECT_EQ(total.property, "Total Listed");
    EXPECT_EQ(total.cost, "87000");
    EXPECT_EQ(total.deduction, "5600");
    EXPECT_EQ(total.section179, "500");
    EXPECT_EQ(values_.line26[1].property, "");
    EXPECT_EQ(values_.line25, 15000);
    EXPECT_EQ(values_.line28, 15000 + 5600);
    EXPECT_EQ(values_.line29, 500);
}

// Each listed asset is printed on the line of the business use it shows: a car whose use record of
// the year says 30 % on line 27, whatever its own 80 % (it was printed on line 26, "used more than
// 50 %", with 30 in column (c)); a van at 40 % whose year says 60 % on line 26. Each keeps the
// deduction stored for it.
TEST_F(FormAmountsTest, AListedAssetIsPrintedOnTheLineOfTheUseItShows) {
    const std::int32_t car =
        asset({.name = "Car", .method = test::kListed, .cost = 20000, .business = 0.8, .vehicle = 1}, 3200);
    const std::int32_t van =
        asset({.name = "Van", .method = test::kListed, .cost = 10000, .business = 0.4, .vehicle = 2}, 400);
    fresh_.exec(
        "INSERT INTO tblAutoUse (Company_Id, [year], [Vehicle #], [Business Miles], [Commuting Miles],"
        " [Personal Miles], bpercent, asset_id) VALUES (" +
        std::to_string(company_) + ", 2012, 1, '3000', '', '7000', 0.3, " + std::to_string(car) + "), (" +
        std::to_string(company_) + ", 2012, 2, '6000', '', '4000', 0.6, " + std::to_string(van) + ")");

    runAll();

    const ListedRow& van26 = values_.line26[0];
    EXPECT_EQ(van26.property, "Van");
    EXPECT_EQ(van26.businessUse, "60");
    EXPECT_EQ(van26.deduction, "400");
    EXPECT_EQ(values_.line26[1].property, "");
    const ListedRow& car27 = values_.line27[0];
    EXPECT_EQ(car27.property, "Car");
    EXPECT_EQ(car27.businessUse, "30");
    EXPECT_EQ(car27.deduction, "3200");
    EXPECT_EQ(values_.line27[1].property, "");
    EXPECT_EQ(values_.line28, 3600);
}

// Column (e) of line 26 is the basis the MACRS deductions of column (h) are figured on: a car of
// 48,000 at 60 % whose 50 % allowance the first-year limit lowered to 12,240 is depreciated on
// 28,800 less the whole allowance of 14,400 (its later years take 32 % of 14,400), which it printed
// as 16,560. At 30 % the whole allowance is 30 % of 28,800 = 8,640, leaving 20,160. A car whose
// allowance the limit left whole keeps the basis after it (28,800 - 14,400 = 14,400); one without
// a bonus choice saved (an imported one) keeps the basis after its stored allowance (28,800 -
// 12,240 = 16,560), as does the 100 % choice (Rev. Proc. 2019-13 reduces the basis by the
// allowance deducted).
TEST_F(FormAmountsTest, AListedCarsBasisIsAfterTheWholeAllowanceOfItsRate) {
    const struct {
        const char* name;
        double allowance;
        const char* bonusChoice;
        const char* basis;
    } cases[] = {
        {"LoweredFiftyPercent", 12240, "5", "14400"}, {"LoweredThirtyPercent", 8000, "3", "20160"},
        {"WholeFiftyPercent", 14400, "5", "14400"},   {"NoChoiceSaved", 12240, "NULL", "16560"},
        {"HundredPercent", 12240, "10", "16560"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fresh_.exec("DELETE FROM tblDepr");
        fresh_.exec("DELETE FROM tblAssets");
        const std::int32_t car = asset({.name = "Car",
                                        .method = test::kListed,
                                        .cost = 48000,
                                        .allowance = c.allowance,
                                        .business = 0.6,
                                        .vehicle = 1},
                                       0);
        fresh_.exec("UPDATE tblAssets SET Bonus_Choice = " + std::string(c.bonusChoice) +
                    " WHERE Asset_num = " + std::to_string(car));
        values_ = {};
        totals_ = {};
        runAll();
        EXPECT_EQ(values_.line26[0].property, "Car");
        EXPECT_EQ(values_.line26[0].basis, c.basis);
        EXPECT_EQ(values_.line25, c.allowance);
    }
}

// Column (d) of line 42 is the code section stored with the asset, blank when none is known: an
// imported amortized asset has none (0), which was printed "0".
TEST_F(FormAmountsTest, AnUnknownCodeSectionIsBlank) {
    asset({.name = "Customer list", .method = test::kAmortize, .life = 15, .amortizeCode = 197}, 400);
    asset({.name = "Imported list", .method = test::kAmortize, .life = 15, .amortizeCode = 0}, 300);

    runAll();

    EXPECT_EQ(values_.line42[0].codeSection, "197");
    EXPECT_EQ(values_.line42[1].description, "Imported list");
    EXPECT_EQ(values_.line42[1].codeSection, "");
    EXPECT_EQ(values_.line42[1].deduction, "300");
}

// A vehicle's deduction keeps the cents of its business share, and the form shows each row in
// whole dollars: the lines that total rows add them as shown (three rows of 100.60 show 101 each
// and total 303, not 302).
TEST_F(FormAmountsTest, TotalLinesAddTheirRowsAsShown) {
    for (int k = 1; k <= 3; ++k)
        asset({.name = "Car " + std::to_string(k),
               .method = test::kListed,
               .cost = 20000,
               .business = 0.75,
               .vehicle = k},
              100.6);
    asset({.name = "Van", .life = 5}, 200.6);
    asset({.name = "Truck", .life = 7}, 300.6);

    runAll();

    EXPECT_EQ(amountOrBlank(values_.line26[0].deduction), "101");
    EXPECT_EQ(values_.line28, 303);
    EXPECT_EQ(amountOrBlank(values_.line19[1].deduction), "201");
    EXPECT_EQ(amountOrBlank(values_.line19[2].deduction), "301");
    EXPECT_EQ(values_.line22, "805");
}

// Line 6 (b), the cost of business use of a section 179 asset: 99,999.99 at 50.1 % shows 50,100,
// the business cost that line 2 counts, not the full cost of 100,000.
TEST_F(FormAmountsTest, Line6ShowsTheCostOfBusinessUse) {
    asset({.name = "Press", .cost = 99999.99, .section179 = 10000.5, .business = 0.501, .type179 = true}, 0);

    runAll();

    EXPECT_EQ(values_.line6[0][0], "  Press");
    EXPECT_EQ(amountOrBlank(values_.line6[0][1]), "50,100");
    EXPECT_EQ(amountOrBlank(values_.line6[0][2]), "10,000");
    EXPECT_EQ(amountOrBlank(values_.line2), "50,100");
}

TEST_F(FormAmountsTest, NoSection179LimitsAndNoYearlyData) {
    fresh_.exec("DELETE FROM tblMax179 WHERE [Year] = 2012");

    runAll();

    EXPECT_EQ(values_.line1, "Missing");
    EXPECT_EQ(values_.line3, "Missing");
    EXPECT_EQ(values_.line5, 0);
    EXPECT_EQ(values_.line10, "");
    EXPECT_EQ(values_.line18, "");
    EXPECT_FALSE(totals_.exclude179);
    EXPECT_EQ(values_.line22, "");
}

} // namespace
} // namespace qel::form4562
