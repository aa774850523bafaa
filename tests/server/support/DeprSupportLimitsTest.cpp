// DeprSupport: yearly limits, the company's Form 4562 data, Save179 and the section 179 and
// mid-quarter sums over a fiscal year.
#include "server/support/DeprSupport.h"

#include "SupportFixture.h"

#include "common/Date.h"
#include "common/SqlLiteral.h"
#include "server/support/AssetCodes.h"

namespace qel {
namespace {

using test::AssetRow;
using test::kListed;
using test::kMacrs150;

// Each test writes rows through fresh_, the base fixture's database handle, then reads them back
// through a new DeprSupport, so every expectation checks what the shown calls store and return.
class DeprSupportLimitsTest : public test::SupportTest {
protected:
    // Inserts one tblMisc4562Data row for a company and year; only the carryover and income limit
    // vary, while Listed Claim is always 'Yes' and Other Depr 77, and the remaining columns take
    // the table's defaults. Numbers enter the SQL text through sqlNumber.
    void addMisc4562(std::int32_t company, int year, double carryover, double incomeLimit) {
        fresh_.exec("INSERT INTO tblMisc4562Data (Company_Id, [Year], [179 Carryover], [179 Income Limit], "
                    "[Listed Claim], [Other Depr]) VALUES (" +
                    sqlNumber(company) + ", " + sqlNumber(year) + ", " + sqlNumber(carryover) + ", " +
                    sqlNumber(incomeLimit) + ", 'Yes', 77)");
    }
};

TEST_F(DeprSupportLimitsTest, RecordsetsCarryTheirFieldNamesInOrder) {
    DeprSupport ds;
    // Each case pairs a recordset with its expected field names in order; the year field's name
    // keeps its two trailing blanks, so a query that trims it would fail here.
    const test::FieldNamesCase cases[] = {
        {"Get179forMaint", ds.Get179forMaint(), {"Year  ", "Maximum Amount", "Threshold Cost", "ID"}},
        {"MaxAutoMaint",
         ds.MaxAutoMaint(),
         {"Year  ", "Type", "Yr 1 + 30%", "Yr 1 + 50%", "Max Year 1", "Max Year 2", "Max Year 3",
          "Max Year 4", "ID"}},
        {"GetMisc4562DataForMaint",
         ds.GetMisc4562DataForMaint(1),
         {"Year  ", "179 Carryover", "179 Income Limit", "Listed Claim", "Listed Evidence", "Group Assets",
          "168 Property", "Other Depr", "263A Cost", "Exclude 179", "ID"}},
        {"Get179Limits", ds.Get179Limits(2010), {"Maximum Amount", "Threshold Cost"}},
    };
    test::expectFieldNames(cases);
    // For the section 179 totals only the field count and the first name, "cost", are fixed; later
    // tests read both fields by position.
    const Recordset totals = ds.Get179andCostTotal(1, 2010);
    ASSERT_EQ(totals.fieldCount(), 2u);
    EXPECT_EQ(totals.field(0).name, "cost");
}

TEST_F(DeprSupportLimitsTest, LimitListsComeByYear) {
    DeprSupport ds;
    const Recordset limits = ds.Get179forMaint();
    // Years must rise strictly from row to row, which also rules out two rows for one year.
    ASSERT_GT(limits.RecordCount(), 1u);
    for (std::size_t i = 1; i < limits.RecordCount(); ++i)
        EXPECT_LT(limits.rows()[i - 1][0].toInt32(), limits.rows()[i][0].toInt32());

    const Recordset year = ds.Get179Limits(2010);
    ASSERT_EQ(year.RecordCount(), 1u);
    // 2010 has one limits row, with a 500,000 maximum and a 2,000,000 threshold; a year without a
    // row, such as 1900, gives an empty recordset rather than an error.
    EXPECT_EQ(year["Maximum Amount"].toInt32(), 500000);
    EXPECT_EQ(year["Threshold Cost"].toInt32(), 2000000);
    EXPECT_EQ(ds.Get179Limits(1900).RecordCount(), 0u);
}

TEST_F(DeprSupportLimitsTest, Misc4562DataForOneYearOrAllYears) {
    const std::int32_t other = test::addCompany("Other");
    // Years go in as 2012, 2010, 2011, and another company gets a 2010 row of 99, so both the
    // ordering and the company filter are tested.
    addMisc4562(1, 2012, 10, 0);
    addMisc4562(1, 2010, 30, 0);
    addMisc4562(1, 2011, 20, 0);
    addMisc4562(other, 2010, 99, 0);
    DeprSupport ds;
    EXPECT_EQ(test::column(ds.GetMisc4562DataForMaint(1), 0),
              (std::vector<std::string>{"2010", "2011", "2012"}));
    // A year of 0 means every year, in year order: carryovers 30, 20, 10 line up with 2010, 2011,
    // 2012; 2011 alone gives 20, and 2013 gives no rows.
    EXPECT_EQ(test::column(ds.GetMisc4562DataForMaint(1, 0), 1),
              (std::vector<std::string>{"30", "20", "10"}));
    EXPECT_EQ(test::column(ds.GetMisc4562DataForMaint(1, 2011), 1), (std::vector<std::string>{"20"}));
    EXPECT_EQ(ds.GetMisc4562DataForMaint(1, 2013).RecordCount(), 0u);
}

TEST_F(DeprSupportLimitsTest, SingleValuesAndCounts) {
    addMisc4562(1, 2010, 1234.5, 80000);
    DeprSupport ds;
    EXPECT_EQ(ds.Get179CarryOver(1, 2010), 1234); // half to even
    EXPECT_EQ(ds.Get179IncomeLimit(1, 2010), 80000);
    // A year or a company with no row gives 0 from either getter instead of failing.
    EXPECT_EQ(ds.Get179CarryOver(1, 2011), 0);
    EXPECT_EQ(ds.Get179IncomeLimit(2, 2010), 0);
    // CheckForMisc4562 takes the year first and the company second, the reverse of Get179CarryOver
    // and Get179IncomeLimit.
    EXPECT_EQ(ds.CheckForMisc4562(2010, 1), 1);
    EXPECT_EQ(ds.CheckForMisc4562(2010, 2), 0);
    EXPECT_EQ(ds.CheckFor179Limits(2010), 1);
    EXPECT_EQ(ds.CheckFor179Limits(1900), 0);
    EXPECT_EQ(ds.CheckForAutoLimits(1900), 0);
    // The auto limits count must equal the table's own count of rows for the year, and the next
    // check requires that count to be more than one.
    EXPECT_EQ(ds.CheckForAutoLimits(2010),
              fresh_.value("SELECT count(*) FROM tblMaxAuto WHERE [Year] = 2010").toInt32());
    EXPECT_GT(ds.CheckForAutoLimits(2010), 1); // every vehicle type of the year
}

TEST_F(DeprSupportLimitsTest, Save179InsertsThenUpdatesOnlyTheCarryover) {
    DeprSupport ds;
    const std::string row = " FROM tblMisc4562Data WHERE Company_Id = 1 AND [Year] = 2011";
    // Save179 takes carryover, year and company in that order; no 2011 row exists yet, so this
    // call inserts one with a carryover of 5000 and an income limit of 0.
    EXPECT_TRUE(ds.Save179(5000, 2011, 1));
    EXPECT_EQ(count(row), 1);
    EXPECT_EQ(fresh_.value("SELECT [179 Carryover]" + row).toInt32(), 5000);
    EXPECT_EQ(fresh_.value("SELECT [179 Income Limit]" + row).toInt32(), 0);

    // The row's income limit and listed claim are changed directly between the two calls; the
    // UPDATE filters only on the year, which here matches the single row.
    fresh_.exec(
        "UPDATE tblMisc4562Data SET [179 Income Limit] = 70000, [Listed Claim] = 'Yes' WHERE [Year] = 2011");
    // A second call on the same company and year must update rather than insert: the carryover
    // becomes 7000 while 70000 and 'Yes' stay, and the whole table still holds exactly one row.
    EXPECT_TRUE(ds.Save179(7000, 2011, 1));
    EXPECT_EQ(count(row), 1);
    EXPECT_EQ(fresh_.value("SELECT [179 Carryover]" + row).toInt32(), 7000);
    EXPECT_EQ(fresh_.value("SELECT [179 Income Limit]" + row).toInt32(), 70000);
    EXPECT_EQ(fresh_.value("SELECT [Listed Claim]" + row).toString(), "Yes");
    EXPECT_EQ(count("FROM tblMisc4562Data"), 1);
}

TEST_F(DeprSupportLimitsTest, Section179TotalsCoverTheFiscalYearAndLeaveOutSameYearSales) {
    const std::int32_t other = test::addCompany("Other");
    // Every asset added through this lambda is marked type179 with 100 of section 179 expense; the
    // last asset bypasses it and still carries 100, which shows that the mark, not the expense,
    // decides inclusion.
    const auto add = [&](AssetRow a) {
        a.type179 = true;
        a.section179 = 100;
        addAsset(a);
    };
    add({.cost = 1000, .fiscalStart = "2010-01-01"});                           // first day
    add({.cost = 2000, .business = 0.5, .fiscalStart = "2010-12-31"});          // last day
    add({.cost = 4000, .fiscalStart = "2010-05-01", .sold = "2011-02-01"});     // sold later
    add({.cost = 8000, .fiscalStart = "2010-05-01", .sold = "2010-09-01"});     // sold the same year
    add({.cost = 16000, .fiscalStart = "2009-12-31"});                          // year before
    add({.cost = 32000, .fiscalStart = "2011-01-01"});                          // year after
    add({.company = other, .cost = 64000, .fiscalStart = "2010-05-01"});        // other company
    addAsset({.cost = 128000, .section179 = 100, .fiscalStart = "2010-05-01"}); // no section 179

    DeprSupport ds;
    const Recordset totals = ds.Get179andCostTotal(1, 2010);
    ASSERT_EQ(totals.RecordCount(), 1u);
    // Worked: the cost sums to 1000 (first day) + 1000 (2000 at 50 % business) + 4000 (sold the
    // next year) = 6000; the same-year sale, the years on either side, the other company and the
    // unmarked asset drop out. The 300 is three counted assets at 100 each, so business use halves
    // the cost but not the expense.
    EXPECT_EQ(totals[0].toDouble(), 1000 + 1000 + 4000);
    EXPECT_EQ(totals[1].toDouble(), 300);

    // A year with no qualifying assets still yields one row, holding two nulls rather than zeros.
    const Recordset none = ds.Get179andCostTotal(1, 2005);
    ASSERT_EQ(none.RecordCount(), 1u);
    EXPECT_TRUE(none[0].isNull());
    EXPECT_TRUE(none[1].isNull());
}

TEST_F(DeprSupportLimitsTest, YearAndLastQuarterBasisForTheMidQuarterTest) {
    addAsset({.cost = 1000, .fiscalStart = "2010-01-01"});                        // in year
    addAsset({.cost = 2000, .fiscalStart = "2010-10-01"});                        // 4th quarter
    addAsset({.cost = 4000, .fiscalStart = "2010-12-31"});                        // 4th quarter
    addAsset({.cost = 8000, .fiscalStart = "2010-09-30"});                        // 3rd quarter
    addAsset({.cost = 16000, .fiscalStart = "2010-11-01", .sold = "2010-12-01"}); // sold in year
    addAsset({.cost = 32000, .fiscalStart = "2010-11-01", .sold = "2012-01-01"}); // sold later
    addAsset({.cost = 64000, .fiscalStart = "2009-12-01"});                       // year before
    addAsset({.cost = 128000, .fiscalStart = "2011-01-01"});                      // next year
    const std::int32_t other = test::addCompany("Other");
    addAsset({.company = other, .cost = 256000, .fiscalStart = "2010-11-01"});

    DeprSupport ds;
    // Worked: 1000 + 2000 + 4000 + 8000 + 32000 = 47000 for the year; the 16000 asset sold within
    // 2010 is left out, while the 32000 one sold in 2012 is kept.
    EXPECT_EQ(ds.GetTotalAssetCost(1, 2010), 1000 + 2000 + 4000 + 8000 + 32000);
    // The last quarter runs from October 1 to December 31 here: 2000 + 4000 + 32000 = 38000, while
    // the 8000 asset of September 30 falls in the third quarter.
    EXPECT_EQ(ds.Get4QtrAssetCost(1, 2010), 2000 + 4000 + 32000);
    // Unlike the section 179 totals, these sums give 0 for an empty year; the other company's
    // 256000 counts only under its own id.
    EXPECT_EQ(ds.GetTotalAssetCost(1, 2005), 0);
    EXPECT_EQ(ds.Get4QtrAssetCost(other, 2010), 256000);
}

// Which property the mid-quarter test counts, and at what basis: all MACRS property, GDS or ADS,
// but not the real property that takes the mid-month convention; each at its cost times its
// business use less its section 179 expense and other deductions (the special allowance does not
// lower it). Each asset alone in the last quarter of a year of its own company.
TEST_F(DeprSupportLimitsTest, MidQuarterBasisOfEachKindOfProperty) {
    const struct {
        const char* name;
        AssetRow asset;
        std::int32_t basis;
    } cases[] = {
        {"Macrs7", {.method = test::kMacrs, .life = 7}, 10000},
        {"Macrs20", {.method = test::kMacrs, .life = 20}, 10000},
        {"Macrs150", {.method = kMacrs150, .life = 7}, 10000},
        {"Ads", {.method = test::kAds, .life = 10}, 10000},
        {"Ads25", {.method = test::kAds, .life = 25}, 10000},
        {"ListedMostlyBusiness", {.method = kListed, .business = 0.8, .life = 5}, 8000},
        {"ListedHalfBusinessRunsAsAds", {.method = kListed, .business = 0.5, .life = 5}, 5000},
        {"Section179Lowers", {.method = test::kMacrs, .section179 = 2500, .life = 5}, 7500},
        {"OtherDeductionsLowerTheAllowanceDoesNot",
         {.method = test::kMacrs, .allowance = 3000, .section179 = 1000, .other = 500, .life = 5},
         8500},
        {"ResidentialRental", {.method = test::kMacrs, .life = 27.5, .convention = test::kMidMonth}, 0},
        {"Nonresidential315", {.method = test::kMacrs, .life = 31.5, .convention = test::kMidMonth}, 0},
        {"Nonresidential39", {.method = test::kMacrs, .life = 39, .convention = test::kMidMonth}, 0},
        {"Macrs50", {.method = test::kMacrs, .life = 50, .convention = test::kMidMonth}, 0},
        {"AdsRealProperty40", {.method = test::kAds, .life = 40, .convention = test::kMidMonth}, 0},
        {"StraightLine", {.method = test::kStraightLine, .life = 10}, 0},
        {"Amortize", {.method = test::kAmortize, .life = 15}, 0},
        {"NotDepreciated", {.method = test::kNonDepr, .life = 0}, 0},
    };
    // Each case gets a company of its own, so no case's asset enters another case's sums; cost and
    // fiscal start are overwritten and the case's other fields are kept. Placed on 2010-11-01,
    // each asset lies both in the year and in its last quarter, so the two sums must agree.
    DeprSupport ds;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AssetRow a = c.asset;
        a.company = test::addCompany(c.name);
        a.cost = 10000;
        a.fiscalStart = "2010-11-01";
        addAsset(a);
        EXPECT_EQ(ds.GetTotalAssetCost(*a.company, 2010), c.basis);
        EXPECT_EQ(ds.Get4QtrAssetCost(*a.company, 2010), c.basis);
    }
}

// Each asset's basis counts in whole dollars, as the reports show it, and the sums are the sums
// of those: its business cost in whole dollars less its section 179 expense and other deductions,
// each in whole dollars, a half to the even dollar. Two machines of 10,000.50 (10,000 each) and
// one of 3,001.50 at 60 % with 100.50 of salvage (1,801 less 100) make 21,701 in the last quarter;
// the sum of their cents (21,701.40) once gave 21,701 too, but two of 10,000.50 alone 20,001.
TEST_F(DeprSupportLimitsTest, MidQuarterSumsAddTheBasesAsShown) {
    const std::int32_t twoHalves = test::addCompany("Two halves");
    const std::int32_t three = test::addCompany("Three");
    // Both companies get the same two 10,000.50 machines; only company three gets the third,
    // partly business, asset in December.
    for (const std::int32_t company : {twoHalves, three})
        for (int i = 0; i < 2; ++i)
            addAsset({.company = company, .cost = 10000.5, .fiscalStart = "2010-11-01"});
    addAsset(
        {.company = three, .cost = 3001.5, .other = 100.5, .business = 0.6, .fiscalStart = "2010-12-01"});
    DeprSupport ds;
    EXPECT_EQ(ds.GetTotalAssetCost(twoHalves, 2010), 20000);
    EXPECT_EQ(ds.Get4QtrAssetCost(twoHalves, 2010), 20000);
    EXPECT_EQ(ds.GetTotalAssetCost(three, 2010), 21701);
}

// A year's property placed in service in its first and last quarters, with a December and a
// June year end: the last quarter is fiscal months 10 to 12 (October to December, April to
// June).
TEST_F(DeprSupportLimitsTest, MidQuarterSumsOverAYearsMacrsProperty) {
    // Placed holds a method, a cost and the calendar month an asset was placed in service; each
    // case fixes a year end month, a fiscal year and the expected sums for the year and its last
    // quarter.
    struct Placed {
        int method;
        double cost;
        int calendarYear;
        int calendarMonth;
    };
    // Worked for the December cases: 40000 + 52000 + 30000 = 122000 for the year, and 52000 +
    // 30000 = 82000 for November and December. The June cases place the same fiscal months in
    // August 2024, May 2025 and June 2025. The ADS cases give 60000 + 50000 = 110000, with 50000
    // in the last quarter.
    const struct {
        const char* name;
        int yearEndMonth;
        int fiscalYear;
        std::vector<Placed> assets;
        std::int32_t total;
        std::int32_t lastQuarter;
    } cases[] = {
        {"Macrs150InTheLastQuarterDecember",
         12,
         2024,
         {{test::kMacrs, 40000, 2024, 2}, {test::kMacrs, 52000, 2024, 11}, {kMacrs150, 30000, 2024, 12}},
         122000,
         82000},
        {"Macrs150InTheLastQuarterJune",
         6,
         2025,
         {{test::kMacrs, 40000, 2024, 8}, {test::kMacrs, 52000, 2025, 5}, {kMacrs150, 30000, 2025, 6}},
         122000,
         82000},
        {"AdsInTheLastQuarterDecember",
         12,
         2024,
         {{test::kMacrs, 60000, 2024, 1}, {test::kAds, 50000, 2024, 10}},
         110000,
         50000},
        {"AdsInTheLastQuarterJune",
         6,
         2025,
         {{test::kMacrs, 60000, 2024, 7}, {test::kAds, 50000, 2025, 4}},
         110000,
         50000},
    };
    DeprSupport ds;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The company is created with the case's year end month, which the fiscal start below also
        // uses.
        const std::int32_t company = test::addCompany(c.name, c.yearEndMonth);
        for (const Placed& p : c.assets) {
            // The asset keeps its calendar placed date, while its fiscal start is computed by
            // FiscalMonthStart from the first of that month under the company's year end month.
            const Date fiscalStart =
                FiscalMonthStart(Date(p.calendarYear, p.calendarMonth, 1), c.yearEndMonth);
            addAsset({.company = company,
                      .method = p.method,
                      .cost = p.cost,
                      .placed = Date(p.calendarYear, p.calendarMonth, 1).toIso(),
                      .fiscalStart = fiscalStart.toIso(),
                      .life = 7});
        }
        // The fiscal year is passed as std::int16_t.
        EXPECT_EQ(ds.GetTotalAssetCost(company, static_cast<std::int16_t>(c.fiscalYear)), c.total);
        EXPECT_EQ(ds.Get4QtrAssetCost(company, static_cast<std::int16_t>(c.fiscalYear)), c.lastQuarter);
    }
}

TEST_F(DeprSupportLimitsTest, BasisSumRoundsHalfToEven) {
    // Worked: 1001 at 50 % is 500.5, exactly halfway, and rounds to the even 500.
    addAsset({.cost = 1001, .business = 0.5, .fiscalStart = "2010-11-01"}); // 500.5
    DeprSupport ds;
    EXPECT_EQ(ds.GetTotalAssetCost(1, 2010), 500);
    // 500 and 1, each basis as shown (the sum of their cents, 501.5, once gave 502).
    addAsset({.cost = 2, .business = 0.5, .fiscalStart = "2010-11-01"});
    EXPECT_EQ(ds.Get4QtrAssetCost(1, 2010), 501);
}

TEST_F(DeprSupportLimitsTest, FailuresArePassedOnWithTheMemberName) {
    DeprSupport ds;
    // With the shared connection reset before the calls, Save179 and GetTotalAssetCost fail, and
    // each failure must carry the class name and its own member name.
    gConn().reset();
    test::expectPassedOn([&] { ds.Save179(1, 2010, 1); }, "DeprSupport", "Save179");
    test::expectPassedOn([&] { ds.GetTotalAssetCost(1, 2010); }, "DeprSupport", "GetTotalAssetCost");
}

} // namespace
} // namespace qel
