// The Depr4562 class: the Form 4562 amounts — listed property, amortization, section 179, the
// allowances, the whole-dollar sums and the MACRS/ADS summary.
#include "server/reporting/Depr4562.h"

#include "tests/server/reporting/AutoDepr4562Fixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace qel {
namespace {

using test::AssetRow;
using test::fieldNames;

// The form's tax year: assets placed in service in it count as the year's new property, and
// earlier placements go to the prior-years rows and sums.
constexpr std::int16_t kFormYear = 2010;

// Collects one column of every record as strings. It moves to the first record before reading, so
// the cursor's starting position does not change the result. An empty recordset gives an empty
// vector.
std::vector<std::string> texts(Recordset rs, const char* name) {
    std::vector<std::string> values;
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext())
        values.push_back(rs[name].toString());
    return values;
}

// The base fixture for every test here: the helpers from test::AssetFixture (addAsset,
// addAssetWithDepr, addDepr, fresh_) fill the tables, and form_ is the object whose queries are
// checked.
class Depr4562Test : public test::AssetFixture {
protected:
    Depr4562 form_;
};

// ---- Listed property ------------------------------------------------------------------------

class ListedTest : public Depr4562Test {
protected:
    // Three listed assets above half business use; C and A share a fraction, so the vehicle
    // number orders them, and C (an earlier placement) comes first.
    void SetUp() override {
        // addAssetWithDepr takes the asset row, a year and that year's depreciation amount. At 90
        // % use, A's basis on the listed rows is 1000 x 0.9 = 900.
        addAssetWithDepr({.name = "A",
                          .method = test::kListed,
                          .cost = 1000,
                          .section179 = 100,
                          .business = 0.9,
                          .placed = "2010-04-01",
                          .vehicle = 2},
                         kFormYear, 200);
        // B was placed in 2008, so its section 179 of 50 belongs to an earlier year and shows as 0
        // on the detail row.
        addAssetWithDepr({.name = "B",
                          .method = test::kListed,
                          .cost = 2000,
                          .section179 = 50,
                          .business = 0.8,
                          .placed = "2008-06-01",
                          .vehicle = 3},
                         kFormYear, 300);
        addAssetWithDepr({.name = "C",
                          .method = test::kListed,
                          .cost = 3000,
                          .business = 0.9,
                          .placed = "2009-01-01",
                          .vehicle = 1},
                         kFormYear, 400);
        // Exactly 50 % use is not above half, so this asset only answers the "<=" comparison.
        addAssetWithDepr({.name = "Half use",
                          .method = test::kListed,
                          .cost = 400,
                          .business = 0.5,
                          .placed = "2010-02-01",
                          .vehicle = 4},
                         kFormYear, 40);
        // Not listed property, so none of the listed-property queries return it, whatever its use.
        addAssetWithDepr({.name = "Machine", .method = test::kMacrs, .cost = 9000, .business = 1}, kFormYear,
                         900);
    }
};

TEST_F(ListedTest, ThreeCountedAssetsGiveDetailRowsInBusinessUseOrder) {
    // The arguments are the company, the year and the comparison against half business use; ">"
    // asks for the rows used more than 50 %.
    Recordset rs = form_.GetListedDepr(1, kFormYear, ">");

    EXPECT_EQ(fieldNames(rs),
              (std::vector<std::string>{"Asset_name", "In_Service_date", "Bpercent", "Cost", "Basis", "life",
                                        "depr", "179_deduction", "Method", "abbreviation", "Company_Id",
                                        "year", "vehicle_num", "bussiness_percent"}));
    // Ordered by business use, highest first: C and A at 90 % (vehicle 1 before 2), then B at 80
    // %.
    EXPECT_EQ(texts(rs, "Asset_name"), (std::vector<std::string>{"C", "A", "B"}));
    rs.MoveNext(); // A, placed in service this year
    EXPECT_EQ(rs["In_Service_date"], Variant(Date(2010, 4, 1)));
    EXPECT_EQ(rs["Bpercent"].toString(), "90");
    // GetListedDepr's basis is cost times business use, 1000 x 90 % = 900, with the section 179
    // not taken off; the at-year-use query below does subtract it.
    EXPECT_EQ(rs["Basis"].toString(), "900");
    EXPECT_EQ(rs["depr"].toString(), "200");
    EXPECT_EQ(rs["179_deduction"].toString(), "100");
    // The method text comes back as stored, trailing space included. GetListedDeprAtYearUse writes
    // it as "200 DB".
    EXPECT_EQ(rs["Method"].toString(), "200DB ");
    EXPECT_EQ(rs["abbreviation"].toString(), "HY");
    rs.MoveNext(); // B, placed earlier: its section 179 belongs to an earlier year
    EXPECT_EQ(rs["179_deduction"].toString(), "0");

    // Only the half-use asset sits on the "<=" side; the MACRS machine never shows.
    EXPECT_EQ(texts(form_.GetListedDepr(1, kFormYear, "<="), "Asset_name"),
              std::vector<std::string>{"Half use"});
    // Company 2 has no assets, so the result is empty rather than an error.
    EXPECT_TRUE(form_.GetListedDepr(2, kFormYear, ">").IsEOF());
}

// The assets counted are the ones listed: a fourth whose cost went to its allowance and other
// deductions was once left out of the count, so that four detail rows came back of which the form
// shows three.
TEST_F(ListedTest, AFourthAssetTurnsTheDetailIntoTwoTotalRows) {
    // Each case adds a fourth listed asset E. The expected rows are two total rows, one for this
    // year's placements and one for earlier ones.
    struct Case {
        const char* name;
        double allowance;
        double other;
        std::size_t rows;
        bool totals;
    } cases[] = {
        {"with a basis", 0, 0, 2, true},
        {"basis used up by allowance and other deductions", 300, 200, 2, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // E is deleted again at the end of each pass, so every case starts from the same three
        // counted assets.
        const std::int64_t fourth = addAssetWithDepr({.name = "E",
                                                      .method = test::kListed,
                                                      .cost = 500,
                                                      .allowance = c.allowance,
                                                      .section179 = 20,
                                                      .other = c.other,
                                                      .business = 0.7,
                                                      .placed = "2010-07-01",
                                                      .vehicle = 5},
                                                     kFormYear, 50);
        Recordset rs = form_.GetListedDepr(1, kFormYear, ">");
        EXPECT_EQ(rs.RecordCount(), c.rows);
        if (c.totals) {
            EXPECT_EQ(fieldNames(rs),
                      (std::vector<std::string>{"Asset_name", "Cost", "Basis", "Depr", "179_deduction"}));
            EXPECT_EQ(texts(rs, "Asset_name"), (std::vector<std::string>{"Total Listed", "Total Listed"}));
            // Cost per group: placed this year A 1000 + E 500 = 1500; earlier C 3000 + B 2000 =
            // 5000.
            EXPECT_EQ(texts(rs, "Cost"), (std::vector<std::string>{"1500", "5000"}));
            // The year's group is A 900 + E 500 x 70 % = 1250, and the earlier group is C 2700 + B
            // 1600 = 4300. The second case expects the same sums, so E's allowance and other
            // deductions do not change these totals.
            EXPECT_EQ(texts(rs, "Basis"), (std::vector<std::string>{"1250", "4300"}));
            // Depreciation sums: A 200 + E 50 = 250, and C 400 + B 300 = 700.
            EXPECT_EQ(texts(rs, "Depr"), (std::vector<std::string>{"250", "700"}));
            // Section 179 of the year's group is A 100 + E 20. The earlier group gives 0, because
            // B's 50 belongs to an earlier year.
            EXPECT_EQ(texts(rs, "179_deduction"), (std::vector<std::string>{"120", "0"}));
        }
        // Raw SQL through fresh_ takes out only the asset this pass added.
        fresh_.exec("DELETE FROM tblAssets WHERE Asset_num = " + std::to_string(fourth));
    }
}

TEST_F(ListedTest, TotalRowsAreBothThereWhenOneGroupIsEmpty) {
    // Four more assets at 30 % use, all placed this year, join the half-use asset on the "<="
    // side. That makes five, enough for total rows.
    for (int i = 0; i < 4; ++i)
        addAssetWithDepr({.name = "Low " + std::to_string(i),
                          .method = test::kListed,
                          .cost = 100,
                          .business = 0.3,
                          .placed = "2010-01-01",
                          .vehicle = 10 + i},
                         kFormYear, 10);

    const Recordset rs = form_.GetListedDepr(1, kFormYear, "<=");

    // The year's row adds 4 x 100 + 400 = 800. The earlier-years row is still returned, with empty
    // fields, because no asset of that group exists.
    EXPECT_EQ(texts(rs, "Cost"), (std::vector<std::string>{"800", ""}));
    EXPECT_EQ(texts(rs, "179_deduction"), (std::vector<std::string>{"0", ""}));
}

// At the year's use: A's use record says 60 %, C's says 0 (so its own 90 % stands), B has none.
class ListedAtYearUseTest : public ListedTest {
protected:
    // Runs the listed setup first: the use records below look the assets up by name, so the assets
    // must already exist.
    void SetUp() override {
        ListedTest::SetUp();
        addUse(2, 0.6, "A");
        addUse(1, 0, "C");
    }
    // The vehicle's use record of the year for the asset of that name.
    void addUse(int vehicle, double fraction, const std::string& asset) {
        // Inserts the use record by selecting the asset number of the named asset. std::to_string
        // writes the fraction with six decimals, for example 0.600000.
        fresh_.exec("INSERT INTO tblAutoUse (Company_Id, [year], [Vehicle #], bpercent, asset_id)"
                    " SELECT 1, " +
                    std::to_string(kFormYear) + ", " + std::to_string(vehicle) + ", " +
                    std::to_string(fraction) + ", Asset_num FROM tblAssets WHERE Asset_name = '" + asset +
                    "'");
    }
};

TEST_F(ListedAtYearUseTest, EachAssetShowsTheUseItsYearWasComputedWithAndTheBasisFromIt) {
    // Same comparison argument as GetListedDepr, but the use tested and shown is the year's use
    // record where it has a nonzero fraction.
    Recordset rs = form_.GetListedDeprAtYearUse(1, kFormYear, ">");

    // Both queries return the same columns in the same order, so either can feed the same report
    // rows.
    EXPECT_EQ(fieldNames(rs), fieldNames(form_.GetListedDepr(1, kFormYear, ">")));
    // The year's use decides the order: C at 90 %, B at 80 %, and A at its record of 60 %, which
    // moves A from second place to last.
    EXPECT_EQ(texts(rs, "Asset_name"), (std::vector<std::string>{"C", "B", "A"}));
    EXPECT_EQ(texts(rs, "Bpercent"), (std::vector<std::string>{"90", "80", "60"}));
    // Cost times that use, less section 179: 3000 x 90 %, 2000 x 80 % - 50, 1000 x 60 % - 100.
    EXPECT_EQ(texts(rs, "Basis"), (std::vector<std::string>{"2700", "1550", "500"}));
    // Only A was placed this year, so only its section 179 of 100 shows.
    EXPECT_EQ(texts(rs, "179_deduction"), (std::vector<std::string>{"0", "0", "100"}));
    EXPECT_EQ(rs["In_Service_date"], Variant(Date(2009, 1, 1))) << "read as a date, as GetListedDepr's";
    EXPECT_EQ(texts(rs, "Method"), (std::vector<std::string>{"200 DB", "200 DB", "200 DB"}))
        << "as the IRS writes it";
}

TEST_F(ListedAtYearUseTest, VehiclesComeFirst) {
    // A camera (no vehicle) at 50 %, and the half-use vehicle at 30 % this year: the vehicle
    // still comes first.
    addAssetWithDepr({.name = "Camera",
                      .method = test::kListed,
                      .cost = 800,
                      .allowance = 100,
                      .other = 60,
                      .business = 0.5,
                      .placed = "2010-01-01",
                      .vehicle = 0},
                     kFormYear, 30);
    // Puts the half-use vehicle at 30 % this year, below the camera's 50 %, so the ordering test
    // cannot be passed by use alone.
    addUse(4, 0.3, "Half use");

    Recordset rs = form_.GetListedDeprAtYearUse(1, kFormYear, "<=");

    // The vehicle is listed before the camera, whose vehicle number is 0, even though the camera
    // has the higher use.
    EXPECT_EQ(texts(rs, "Asset_name"), (std::vector<std::string>{"Half use", "Camera"}));
    EXPECT_EQ(texts(rs, "Bpercent"), (std::vector<std::string>{"30", "50"}));
    // 800 x 50 % less allowance and other deductions.
    EXPECT_EQ(texts(rs, "Basis"), (std::vector<std::string>{"120", "240"}));
    // Both assets have a stored fraction of 0.5 here, so GetListedDepr orders them by vehicle
    // number, 0 before 4.
    EXPECT_EQ(texts(form_.GetListedDepr(1, kFormYear, "<="), "Asset_name"),
              (std::vector<std::string>{"Camera", "Half use"}))
        << "the stored order of GetListedDepr stays";
}

TEST_F(ListedAtYearUseTest, TotalRowsAddTheBasesAtTheYearsUse) {
    addAssetWithDepr({.name = "E",
                      .method = test::kListed,
                      .cost = 500,
                      .section179 = 20,
                      .business = 0.7,
                      .placed = "2010-07-01",
                      .vehicle = 5},
                     kFormYear, 50);
    // E's record of 55 % replaces its own 70 % in the basis.
    addUse(5, 0.55, "E");

    const Recordset rs = form_.GetListedDeprAtYearUse(1, kFormYear, ">");

    // E makes four assets above half use, so the result again turns into the two total rows.
    EXPECT_EQ(texts(rs, "Asset_name"), (std::vector<std::string>{"Total Listed", "Total Listed"}));
    // Placed in the year: A 500 and E 500 x 55 % - 20; earlier: C 2700 and B 1550.
    EXPECT_EQ(texts(rs, "Basis"), (std::vector<std::string>{"755", "4250"}));
    // Cost totals use full cost, not cost times use, so they match GetListedDepr's totals: 1000 +
    // 500 and 3000 + 2000.
    EXPECT_EQ(texts(rs, "Cost"), (std::vector<std::string>{"1500", "5000"}));
}

// The use the form prints decides the line: more than 50 % this year (line 26) or not (line
// 27), whatever the asset's own fraction; each is counted on its line alone. A's record of 60 %
// keeps it on line 26; at 30 % it goes to line 27, and at 60 % the half-use asset to line 26. The
// split once followed the asset's own fraction, so a 30 % year was printed as used more than 50 %.
TEST_F(ListedAtYearUseTest, TheUseShownDecidesTheLine) {
    // Rewrites A's use record (vehicle 2) to 30 %, which moves A off the ">" side.
    fresh_.exec("UPDATE tblAutoUse SET bpercent = 0.3 WHERE [Vehicle #] = 2");
    // Gives the half-use asset a year's record of 60 %, which moves it onto the ">" side.
    addUse(4, 0.6, "Half use");

    // C, B and Half use are above half at 90, 80 and 60 %, in that order.
    EXPECT_EQ(texts(form_.GetListedDeprAtYearUse(1, kFormYear, ">"), "Asset_name"),
              (std::vector<std::string>{"C", "B", "Half use"}));
    EXPECT_EQ(texts(form_.GetListedDeprAtYearUse(1, kFormYear, ">"), "Bpercent"),
              (std::vector<std::string>{"90", "80", "60"}));
    EXPECT_EQ(texts(form_.GetListedDeprAtYearUse(1, kFormYear, "<="), "Asset_name"),
              std::vector<std::string>{"A"});
    EXPECT_EQ(texts(form_.GetListedDeprAtYearUse(1, kFormYear, "<="), "Bpercent"),
              std::vector<std::string>{"30"});
}

TEST_F(ListedTest, AComparisonOtherThanTheTwoOfTheFormIsRefused) {
    // Every string except the exact ">" and "<=" must be refused, including an empty string, a
    // leading space and a text that would widen an SQL condition.
    for (const char* use : {"=", ">=", "<", "", " >", "> 0 OR 1=1 --"}) {
        SCOPED_TRACE(use);
        // Any other exception type is not caught here and fails the test; only ServerError is
        // expected.
        try {
            form_.GetListedDepr(1, kFormYear, use);
            ADD_FAILURE() << "accepted";
        } catch (const ServerError& e) {
            // The error must carry the fields checked below: passed-through number,
            // invalid-argument kind, class name as help file, and method name as help context.
            EXPECT_EQ(e.number(), kPassedThrough);
            EXPECT_EQ(e.kind(), ErrorKind::InvalidArgument);
            EXPECT_EQ(e.helpFile(), "Depr4562");
            EXPECT_EQ(e.helpContext(), "GetListedDepr");
        }
    }
}

// ---- Amortization ---------------------------------------------------------------------------

TEST_F(Depr4562Test, AmortizationOfTheYearTurnsIntoATotalRowFromThreeCountedAssets) {
    // Full use, so the detail basis is the cost of 1500; the amortization code comes back as
    // stored.
    addAssetWithDepr({.name = "Patent",
                      .method = test::kAmortize,
                      .cost = 1500,
                      .business = 1,
                      .placed = "2010-01-01",
                      .life = 15,
                      .amortizeCode = 197},
                     kFormYear, 100);
    // The basis is halved by business use: 600 x 50 % = 300.
    addAssetWithDepr({.name = "Startup",
                      .method = test::kAmortize,
                      .cost = 600,
                      .business = 0.5,
                      .placed = "2010-07-01",
                      .life = 15,
                      .amortizeCode = 195},
                     kFormYear, 20);
    // Placed in 2007, so it is left out of the year's rows. Its 60 of depreciation is what
    // GetPriorYearAmortization returns at the end.
    addAssetWithDepr(
        {.name = "Old license", .method = test::kAmortize, .cost = 900, .placed = "2007-01-01", .life = 15},
        kFormYear, 60);

    // Two assets of the year give the detail columns, one row each.
    Recordset detail = form_.GetAmortized(1, kFormYear);
    EXPECT_EQ(fieldNames(detail), (std::vector<std::string>{"Asset_name", "In_Service_date", "Basis",
                                                            "amortize_code", "periods", "depr"}));
    EXPECT_EQ(texts(detail, "Asset_name"), (std::vector<std::string>{"Patent", "Startup"}));
    EXPECT_EQ(texts(detail, "Basis"), (std::vector<std::string>{"1500", "300"}));
    // Periods are the life in months: 15 x 12 = 180.
    EXPECT_EQ(texts(detail, "periods"), (std::vector<std::string>{"180", "180"}));
    EXPECT_EQ(texts(detail, "amortize_code"), (std::vector<std::string>{"197", "195"}));

    struct Case {
        const char* name;
        double allowance;
        std::string sold;
        std::size_t rows;
    } cases[] = {
        {"sold in the year, counted", 0, "2010-11-01", 1},
        {"sold in a later year, held at the year's end and counted", 0, "2012-03-01", 1},
        {"basis used up, not counted", 400, "1900-01-01", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Goodwill, placed this year, is the third asset. Each case changes only its allowance and
        // sale date, and it is deleted at the end of each pass.
        const std::int64_t third = addAssetWithDepr({.name = "Goodwill",
                                                     .method = test::kAmortize,
                                                     .cost = 400,
                                                     .allowance = c.allowance,
                                                     .placed = "2010-05-01",
                                                     .sold = c.sold,
                                                     .life = 15},
                                                    kFormYear, 10);
        Recordset rs = form_.GetAmortized(1, kFormYear);
        // When Goodwill counts, three assets give one total row. When its whole 400 cost is taken
        // by the allowance, only two count, and three rows come back instead.
        EXPECT_EQ(rs.RecordCount(), c.rows);
        if (c.rows == 1) {
            EXPECT_EQ(fieldNames(rs), (std::vector<std::string>{"Asset_name", "Basis", "Depr"}));
            EXPECT_EQ(rs["Asset_name"].toString(), "Total Amortized");
            // The total basis is Patent 1500 + Startup 300 + Goodwill 400 = 2200, and Old license
            // is not in it.
            EXPECT_EQ(rs["Basis"].toString(), "2200");
            // The total depreciation is 100 + 20 + 10 = 130.
            EXPECT_EQ(rs["Depr"].toString(), "130");
        }
        fresh_.exec("DELETE FROM tblAssets WHERE Asset_num = " + std::to_string(third));
    }

    EXPECT_EQ(form_.GetPriorYearAmortization(1, kFormYear), 60);
}

// ---- Section 179 ----------------------------------------------------------------------------

TEST_F(Depr4562Test, Section179PropertyTurnsIntoATotalRowFromThreeAssets) {
    // The template row: section 179 elected, MACRS, placed this year. Each variant below differs
    // from it in one field.
    const AssetRow elected{
        .method = test::kMacrs, .cost = 5000, .section179 = 1000, .type179 = true, .placed = "2010-02-01"};
    AssetRow first = elected, second = elected;
    first.name = "Press";
    second.name = "Lathe";
    second.cost = 3000;
    second.section179 = 500;
    // A sale after the form year does not remove the asset from that year's section 179.
    second.sold = "2011-03-01"; // sold after the year: still counts
    addAsset(first);
    addAsset(second);

    AssetRow listed = elected, notElected = elected, soldInYear = elected, earlier = elected,
             nothing = elected;
    // Each of these five is left out of the rows: listed method, no election, sold within the
    // year, placed in 2009, or zero section 179.
    listed.method = test::kListed;
    notElected.type179 = false;
    soldInYear.sold = "2010-09-01";
    earlier.placed = "2009-12-01";
    nothing.section179 = 0;
    for (const AssetRow& a : {listed, notElected, soldInYear, earlier, nothing})
        addAsset(a);

    // With only Press and Lathe counted, detail rows come back, in the order they were added.
    Recordset detail = form_.Get179MacrsDeduction(1, kFormYear);
    EXPECT_EQ(fieldNames(detail), (std::vector<std::string>{"Asset_name", "Cost", "179_deduction"}));
    EXPECT_EQ(texts(detail, "Asset_name"), (std::vector<std::string>{"Press", "Lathe"}));
    EXPECT_EQ(texts(detail, "Cost"), (std::vector<std::string>{"5000", "3000"}));

    AssetRow third = elected;
    third.name = "Drill";
    // A MACRS 150 asset counts too, which brings the count to three and turns the detail into a
    // total.
    third.method = test::kMacrs150;
    third.section179 = 250;
    addAsset(third);

    const Recordset total = form_.Get179MacrsDeduction(1, kFormYear);
    EXPECT_EQ(fieldNames(total), (std::vector<std::string>{"Asset_name", "179_deduction"}));
    ASSERT_EQ(total.RecordCount(), 1u);
    EXPECT_EQ(total["Asset_name"].toString(), "Total 179 Assets");
    // Total section 179: 1000 + 500 + 250 = 1750.
    EXPECT_EQ(total["179_deduction"].toString(), "1750");
}

// Line 6 (b) asks for the cost of business use only: the cost times the business fraction, in
// whole dollars by the one rule (99,999.99 x 50.1 % = 50,099.99499, 50,100; 10,000.50 at full use,
// 10,000, a half to the even dollar), as line 2 counts it. The total row of three or more assets
// adds each one's section 179 expense in whole dollars, as its depreciation rows deduct it: three of
// 1,000.50 elect 3,000, not the 3,001.50 of their cents rounded once.
TEST_F(Depr4562Test, Line6ShowsTheCostOfBusinessUseAndTotalsTheExpenseAsDeducted) {
    const AssetRow elected{.method = test::kMacrs, .type179 = true, .placed = "2010-02-01"};
    AssetRow press = elected, lathe = elected;
    press.name = "Press";
    press.cost = 99999.99;
    press.business = 0.501;
    press.section179 = 1000.5;
    lathe.name = "Lathe";
    lathe.cost = 10000.5;
    lathe.section179 = 1000.5;
    addAsset(press);
    addAsset(lathe);

    const Recordset detail = form_.Get179MacrsDeduction(1, kYear);
    EXPECT_EQ(texts(detail, "Asset_name"), (std::vector<std::string>{"Press", "Lathe"}));
    EXPECT_EQ(texts(detail, "Cost"), (std::vector<std::string>{"50100", "10000"}));
    // The detail rows keep the expense unrounded, cents included.
    EXPECT_EQ(texts(detail, "179_deduction"), (std::vector<std::string>{"1000.5", "1000.5"}));

    AssetRow drill = lathe;
    drill.name = "Drill";
    // A copy of Lathe makes three assets, so the total row takes the place of the detail.
    addAsset(drill);
    const Recordset total = form_.Get179MacrsDeduction(1, kYear);
    ASSERT_EQ(total.RecordCount(), 1u);
    EXPECT_EQ(total["179_deduction"].toString(), "3000");
}

// ---- Allowances and whole-dollar sums --------------------------------------------------------

// GetAllowances adds the other deductions to the allowance; GetSpecialAllowance is the allowance
// alone (other deductions only reduce the basis), of listed property only above half business use.
TEST_F(Depr4562Test, AllowancesOfTheYearsNewAssetsByMethod) {
    // Sums for "MACRS": this asset 110, Macrs 150 220, the half-use asset 40 in full, and the one
    // sold in 2011 4000, for 4370. The one sold in 2010 and the 2009 placement are left out.
    addAsset({.method = test::kMacrs, .allowance = 100, .other = 10});
    addAsset({.method = test::kMacrs150, .allowance = 200, .other = 20});
    // The listed asset at 60 % is the only one in the listed special allowance (50). Both listed
    // assets add allowance plus other deductions, 55 + 33 = 88.
    addAsset({.method = test::kListed, .allowance = 50, .other = 5, .business = 0.6});
    addAsset({.method = test::kListed, .allowance = 30, .other = 3, .business = 0.5});
    addAsset({.method = test::kMacrs, .allowance = 40, .business = 0.5});
    addAsset({.method = test::kAds, .allowance = 7});
    addAsset({.method = test::kMacrs, .allowance = 1000, .sold = "2010-12-01"});
    addAsset({.method = test::kMacrs, .allowance = 3000, .placed = "2009-01-01"});
    addAsset({.method = test::kMacrs, .allowance = 4000, .sold = "2011-01-01"});

    const struct {
        const char* type;
        std::int32_t allowances;
        std::int32_t special;
    } cases[] = {
        {"MACRS", 4370, 4340},   {"Listed", 88, 50}, {"macrs", 4150, 4140}, // "macrs": MACRS alone
        {"Macrs 150", 220, 200}, {"ADS", 7, 7},      {"Amortize", 0, 0},    {"x' OR '1'='1", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(form_.GetAllowances(1, kFormYear, c.type), c.allowances);
        EXPECT_EQ(form_.GetSpecialAllowance(1, kFormYear, c.type), c.special);
    }
    // None of the assets was placed in 2012, so both sums are 0.
    EXPECT_EQ(form_.GetAllowances(1, 2012, "MACRS"), 0);
    EXPECT_EQ(form_.GetSpecialAllowance(1, 2012, "MACRS"), 0);
}

TEST_F(Depr4562Test, SumsAreWholeDollarsWithHalvesToEven) {
    const struct {
        const char* name;
        std::vector<double> depr;
        std::int32_t expected;
    } cases[] = {
        {"10.5", {10.5}, 10}, {"11.5", {11.5}, 12},
        {"-2.5", {-2.5}, -2}, {"5.5 summed with binary noise", {0.1, 4.1, 1.3}, 6},
        {"none", {}, 0},
    };
    // Each case uses a new company number, starting at 11, so its depreciation rows are not mixed
    // with another case's.
    int company = 10;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ++company;
        for (double d : c.depr) {
            // The straight-line row holds the amount summed. The extra test::kAmt row of 1000 for
            // the same asset and year does not enter any expected sum.
            const std::int64_t asset = addAssetWithDepr(
                {.company = company, .method = test::kStraightLine, .placed = "2008-01-01"}, kFormYear, d);
            addDepr(asset, kFormYear, 1000, test::kAmt, company);
        }
        // Halves go to the even dollar: 10.5 gives 10, 11.5 gives 12, -2.5 gives -2. The sum 0.1 +
        // 4.1 + 1.3 is 5.5 in decimal and gives 6. No rows give 0.
        EXPECT_EQ(form_.GetOtherDepr(kFormYear, company), c.expected);
    }
}

TEST_F(Depr4562Test, PriorYearsDepreciationOfMacrsAndAdsFromTheTaxBook) {
    addAssetWithDepr({.method = test::kMacrs, .placed = "2008-01-01"}, kFormYear, 100);
    addAssetWithDepr({.method = test::kMacrs150, .placed = "2009-12-01"}, kFormYear, 200);
    const std::int64_t ads = addAssetWithDepr({.method = test::kAds, .placed = "2009-01-01"}, kFormYear, 40);
    addDepr(ads, kFormYear, 5000, test::kAmt);
    addAssetWithDepr({.method = test::kMacrs, .placed = "2010-01-01"}, kFormYear, 1000);
    addAssetWithDepr({.method = test::kStraightLine, .placed = "2008-01-01"}, kFormYear, 7);
    addAssetWithDepr({.method = test::kAmortize, .placed = "2008-01-01"}, 2009, 9);

    // Assets placed before the year: MACRS 100 + Macrs 150 200 + ADS 40 from the tax book = 340.
    // ADS's 5000 test::kAmt row, the 2010 MACRS placement and the straight-line asset are not
    // included.
    EXPECT_EQ(form_.GetMacrsPriorYears(1, kFormYear), 340);
    // Only the straight-line asset counts here, at 7.
    EXPECT_EQ(form_.GetOtherDepr(kFormYear, 1), 7);
    // The amortized asset's 9 is booked in 2009, not in the form year, so nothing counts.
    EXPECT_EQ(form_.GetPriorYearAmortization(1, kFormYear), 0);
    EXPECT_EQ(form_.GetMacrsPriorYears(2, kFormYear), 0);
}

// ---- Summary by recovery period -------------------------------------------------------------

TEST_F(Depr4562Test, SummaryGroupsTheYearsNewAssetsByLifeConventionAndCaption) {
    // In the 5-year line, this asset's basis is 1000 less the 100 allowance = 900, and the next
    // one's is 2000 x 50 % less 100 section 179 = 900. Together they give 1800 and a depreciation
    // of 180 + 90 = 270.
    addAssetWithDepr({.method = test::kMacrs, .cost = 1000, .allowance = 100, .life = 5}, kFormYear, 180);
    addAssetWithDepr({.method = test::kMacrs, .cost = 2000, .section179 = 100, .business = 0.5, .life = 5},
                     kFormYear, 90);
    addAssetWithDepr({.method = test::kMacrs150, .cost = 500, .life = 15, .caption = "150 DB"}, kFormYear,
                     25);
    // Convention 2 comes back as "MQ" and makes a line of its own.
    addAssetWithDepr({.method = test::kMacrs, .cost = 700, .life = 7, .convention = 2}, kFormYear, 70);
    addAssetWithDepr({.method = test::kAds, .cost = 1200, .life = 12, .caption = "S/L"}, kFormYear, 50);
    // Placed in 2009, so it is not one of the year's new assets and stays out of the summary.
    addAssetWithDepr({.method = test::kMacrs, .cost = 9000, .placed = "2009-01-01", .life = 5}, kFormYear,
                     900);

    const Recordset macrs = form_.GetDeprSummary(1, kFormYear, Variant("MACRS"));
    EXPECT_EQ(fieldNames(macrs), (std::vector<std::string>{"Basis", "life", "Depr", "Convention", "method"}));
    // Lines are ordered by recovery period, shortest first.
    EXPECT_EQ(texts(macrs, "life"), (std::vector<std::string>{"5", "7", "15"}));
    EXPECT_EQ(texts(macrs, "Basis"), (std::vector<std::string>{"1800", "700", "500"}));
    EXPECT_EQ(texts(macrs, "Depr"), (std::vector<std::string>{"270", "70", "25"}));
    EXPECT_EQ(texts(macrs, "Convention"), (std::vector<std::string>{"HY", "MQ", "HY"}));
    EXPECT_EQ(texts(macrs, "method"), (std::vector<std::string>{"200 DB", "200 DB", "150 DB"}));

    // The ADS summary takes only the ADS asset, with its cost of 1200 as the basis.
    const Recordset adsRows = form_.GetDeprSummary(1, kFormYear, Variant("ADS"));
    EXPECT_EQ(texts(adsRows, "life"), std::vector<std::string>{"12"});
    EXPECT_EQ(texts(adsRows, "Basis"), std::vector<std::string>{"1200"});
}

// The convention only names a line: an asset whose convention has no row still counts, on a line
// of its own without a convention, and its placement still dates its life.
TEST_F(Depr4562Test, SummaryCountsAnAssetWhoseConventionHasNoRow) {
    addAssetWithDepr({.method = test::kMacrs, .cost = 1000, .placed = "2010-02-01", .life = 5}, kFormYear,
                     200);
    addAssetWithDepr({.method = test::kMacrs,
                      .cost = 3000,
                      .placed = "2010-08-01",
                      .life = 5,
                      .convention = test::kNoSuchConvention},
                     kFormYear, 600);

    const Recordset macrs = form_.GetDeprSummary(1, kFormYear, Variant("MACRS"));
    // The asset with the unknown convention gets its own line with an empty convention, listed
    // before the "HY" line of the same 5-year life.
    EXPECT_EQ(texts(macrs, "Convention"), (std::vector<std::string>{"", "HY"}));
    EXPECT_EQ(texts(macrs, "Basis"), (std::vector<std::string>{"3000", "1000"}));
    EXPECT_EQ(texts(macrs, "Depr"), (std::vector<std::string>{"600", "200"}));
    const Recordset placed = form_.GetPlacedInService(1, kFormYear, Variant("MACRS"));
    // The latest placement of the 5-year life comes from the asset with the unknown convention.
    EXPECT_EQ(placed["Last"], Variant(Date(2010, 8, 1)));
}

TEST_F(Depr4562Test, PlacedInServiceGivesTheFirstAndLastDateOfEachLife) {
    // Two 27.5-year placements, in April and September, give that life's first and last dates.
    addAssetWithDepr({.method = test::kMacrs, .cost = 1000, .placed = "2010-04-01", .life = 27.5}, kFormYear,
                     10);
    addAssetWithDepr({.method = test::kMacrs, .cost = 1000, .placed = "2010-09-01", .life = 27.5}, kFormYear,
                     10);
    addAssetWithDepr({.method = test::kMacrs, .cost = 1000, .placed = "2010-07-01", .life = 39}, kFormYear,
                     10);
    // A 2009 placement is outside the year and does not move the 39-year dates.
    addAssetWithDepr({.method = test::kMacrs, .cost = 1000, .placed = "2009-07-01", .life = 39}, kFormYear,
                     10);
    addAssetWithDepr({.method = test::kAds, .cost = 1000, .placed = "2010-03-01", .life = 30}, kFormYear, 10);
    // This asset has no depreciation row for the year, so its 1 January placement does not become
    // the 39-year First.
    addAsset({.method = test::kMacrs, .cost = 1000, .placed = "2010-01-01", .life = 39}); // no tax row

    Recordset macrs = form_.GetPlacedInService(1, kFormYear, Variant("MACRS"));
    EXPECT_EQ(fieldNames(macrs), (std::vector<std::string>{"life", "First", "Last"}));
    EXPECT_EQ(texts(macrs, "life"), (std::vector<std::string>{"27.5", "39"}));
    EXPECT_EQ(macrs["First"], Variant(Date(2010, 4, 1))) << "a date";
    EXPECT_EQ(macrs["Last"], Variant(Date(2010, 9, 1)));
    // Field 1 is "First", and its type must be a date, not text.
    EXPECT_EQ(macrs.fields()[1].type, FieldType::Date);
    macrs.MoveNext();
    EXPECT_EQ(macrs["First"], Variant(Date(2010, 7, 1))) << "placements of the year with a tax row";
    EXPECT_EQ(macrs["Last"], Variant(Date(2010, 7, 1)));
    // ADS lives are queried apart from MACRS, so the 30-year ADS asset is absent from the MACRS
    // rows.
    const Recordset ads = form_.GetPlacedInService(1, kFormYear, Variant("ADS"));
    EXPECT_EQ(texts(ads, "life"), std::vector<std::string>{"30"});
    EXPECT_EQ(ads["First"], Variant(Date(2010, 3, 1)));
}

// ---- Company heading ------------------------------------------------------------------------

TEST_F(Depr4562Test, CompanyDataOfAKnownAndAnUnknownCompany) {
    // Company 1 is the sample company of the fixture; its heading fields are read under names that
    // contain spaces.
    const Recordset known = form_.GetCompanyData(1);
    ASSERT_EQ(known.RecordCount(), 1u);
    EXPECT_EQ(known["Company Name"].toString(), "Sample Company");
    EXPECT_EQ(known["owner"].toString(), "Sample Owner");
    EXPECT_EQ(known["tax id"].toString(), "00-0000000");

    // An unknown company id gives an empty recordset, not an error.
    EXPECT_TRUE(form_.GetCompanyData(99).IsEOF());
}

} // namespace
} // namespace qel
