// The fillers with groups: the worksheets, property tax, the journal entry detail and the book
// asset ledger.
#include "tests/app/reports/rules/ListFixture.h"

#include "app/reports/rules/ReportFillers.h"

namespace qel::reports {
namespace {

using namespace test;
using Texts = std::vector<std::string>;
using Kinds = std::vector<RowKind>;
// Single-letter row kinds keep each expected sequence of rows on one line, as in {D, B, S, B, T}.
constexpr RowKind D = RowKind::Data;
constexpr RowKind B = RowKind::Blank;
constexpr RowKind S = RowKind::Subtotal;
constexpr RowKind T = RowKind::Total;

// The depreciation worksheet's fields; the last one is a currency so that its cells show cents.
Recordset worksheet(std::vector<std::vector<Variant>> rows) {
    // Eleven fields; the tests reach them by index: 4 is the asset cost, 6 the cost basis, 9 the
    // accumulated depreciation and 10 the depreciation. The trailing spaces in some field names
    // stay as they are.
    return records({text("Method"), text("Description"), integer("Asset #  "), date("In Service"),
                    dbl("Asset Cost "), dbl("Percent"), dbl("Cost Basis"), text("Conv"), dbl("Life"),
                    dbl("Accum Depr"), currency("Depreciation")},
                   std::move(rows));
}

// Every row has asset number 1, percent 100, a basis equal to its cost and accumulated
// depreciation 51, so five rows total 255 in that column. The depreciation is 10.50 unless another
// value, or a null Variant, is given.
std::vector<Variant> asset(const char* method, const char* name, double cost, Variant depr = 10.50) {
    return {method, name, 1, Date(2010, 3, 1), cost, 100.0, cost, "HY", 27.5, 51.0, std::move(depr)};
}

// One record gives its data row, a blank, the subtotal, a blank and the grand total, which makes 5
// rows.
TEST(WorksheetFiller, OneRecordGivesFiveRows) {
    const Recordset rs = worksheet({asset("MACRS", "Desk", 1000)});
    ReportList list = columnsOf(rs);
    Boxes boxes;
    EXPECT_EQ(PopulateDeprWrkSheet(list, rs, boxes.sink), 5);
    EXPECT_EQ(kinds(list), (Kinds{D, B, S, B, T}));
    // The in-service date shows as month and year, costs get a thousands separator, and only the
    // currency field keeps its cents.
    EXPECT_EQ(texts(list, 0),
              (Texts{"MACRS", "Desk", "1", "03/2010", "1,000", "100", "1,000", "HY", "27.5", "51", "10.50"}));
    EXPECT_EQ(list.groupCells(0), 1);
    // A blank row holds a single space in each of its eleven cells.
    EXPECT_EQ(texts(list, 1), Texts(11, " "));
    // The subtotal of 10.50 in whole dollars: 10, a half to the even dollar.
    EXPECT_EQ(texts(list, 2), (Texts{" ", "                             Subtotal", " ", " ", "1,000", " ",
                                     "1,000", " ", " ", "51", "10"}));
    // The grand total's label sits in the same cell as the subtotal's but has less leading
    // padding.
    EXPECT_EQ(texts(list, 4)[1], "                        Grand Total");
    // On the subtotal, the label and the four summed columns (cost, basis, accumulated,
    // depreciation) are bold. A data row has no bold cells.
    EXPECT_EQ(boldCells(list, 2), (std::vector<std::size_t>{1, 4, 6, 9, 10}));
    EXPECT_EQ(boldCells(list, 0), (std::vector<std::size_t>{}));
}

// Groups of 3 and 2 records: the method on each group's first row only, a subtotal after each,
// the grand total the sum of the subtotals. 10.50 and 10.50 total 21 (rounding after each
// addition gave 20); the five 10.50 total 52.50, 52 in whole dollars (a half to the even dollar).
TEST(WorksheetFiller, GroupsOfThreeAndTwoGiveTwelveRows) {
    const Recordset rs = worksheet({asset("ADS", "a", 100), asset("ADS", "b", 200), asset("ADS", "c", 300),
                                    asset("MACRS", "d", 1000, 10.50), asset("MACRS", "e", 2000, 10.50)});
    ReportList list = columnsOf(rs);
    Boxes boxes;
    EXPECT_EQ(PopulateDeprWrkSheet(list, rs, boxes.sink), 12);
    // Three ADS rows plus blank, subtotal and blank make 6 rows, the two MACRS rows plus the same
    // three make 5, and one grand total makes 12.
    EXPECT_EQ(kinds(list), (Kinds{D, D, D, B, S, B, D, D, B, S, B, T}));
    EXPECT_EQ(columnTexts(list, 0),
              (Texts{"ADS", " ", " ", " ", " ", " ", "MACRS", " ", " ", " ", " ", " "}));
    // The first group's cost subtotal is 100 + 200 + 300 = 600, on row 4.
    EXPECT_EQ(list.text(4, 4), "600");
    EXPECT_EQ(list.text(9, 4), "3,000");
    // The grand total of 3,600 is the 600 plus the 3,000 of the second group.
    EXPECT_EQ(list.text(11, 4), "3,600");
    EXPECT_EQ(list.text(9, 10), "21");
    EXPECT_EQ(list.text(11, 10), "52");
    // Five rows at 51 each give 255.
    EXPECT_EQ(list.text(11, 9), "255");
    // A run with no faults shows no message box.
    EXPECT_TRUE(boxes.shown.empty());
}

// "MACRS", "Macrs" and "S/L" are compared with case, so they form three groups of 1 + 3 rows each,
// plus the grand total: 13.
TEST(WorksheetFiller, MethodsDifferingInLetterCaseAreTwoGroups) {
    const Recordset rs = worksheet({asset("MACRS", "a", 1), asset("Macrs", "b", 1), asset("S/L", "c", 1)});
    ReportList list = columnsOf(rs);
    Boxes boxes;
    EXPECT_EQ(PopulateDeprWrkSheet(list, rs, boxes.sink), 13);
}

// The null amount leaves its own cell empty. The subtotal on row 3 shows only the other row's 4,
// and the rows count 2 + 3 + 1 = 6.
TEST(WorksheetFiller, ANullAmountShowsNothingAddsNothingAndIsNoError) {
    const Recordset rs = worksheet({asset("ADS", "a", 100, Variant()), asset("ADS", "b", 100, 4.0)});
    ReportList list = columnsOf(rs);
    Boxes boxes;
    EXPECT_EQ(PopulateDeprWrkSheet(list, rs, boxes.sink), 6);
    EXPECT_EQ(list.text(0, 10), "");
    EXPECT_EQ(list.text(3, 10), "4");
    EXPECT_TRUE(boxes.shown.empty());
}

// The current-year worksheet's fields.
Recordset currentWorksheet(std::vector<std::vector<Variant>> rows) {
    // Thirteen fields. The summed columns are 4 (cost), 6 (basis), 9, 10, 11 and 12 (net book
    // value).
    return records({text("Method"), text("Description"), integer("Asset #  "), date("In Service"),
                    dbl("Asset Cost "), dbl("Percent"), dbl("Cost Basis"), text("Conv"), dbl("Life"),
                    dbl("Bonus"), dbl("179"), dbl("Depreciation"), dbl("Net Book Value")},
                   std::move(rows));
}

TEST(WorksheetFiller, TheCurrentYearWorksheetSumsSixColumns) {
    const Recordset rs = currentWorksheet(
        {{"MACRS", "a", 1, Date(2010, 1, 1), 100.0, 100.0, 100.0, "HY", 5.0, 1.0, 2.0, 3.0, 97.0},
         {"MACRS", "b", 2, Date(2010, 1, 1), 100.0, 100.0, 100.0, "HY", 5.0, 1.0, 2.0, 3.0, 97.0}});
    ReportList list = columnsOf(rs);
    Boxes boxes;
    // Two rows of one method give 2 data rows, blank, subtotal, blank, blank and grand total: 6.
    EXPECT_EQ(PopulateCurrentWrkSheet(list, rs, boxes.sink), 6);
    // Each pair sums: 100 + 100 = 200, 1 + 1 = 2, 2 + 2 = 4, 3 + 3 = 6, 97 + 97 = 194.
    EXPECT_EQ(texts(list, 3), (Texts{" ", "              Subtotal", " ", " ", "200", " ", "200", " ", " ",
                                     "2", "4", "6", "194"}));
    // This grand total label is padded differently from the depreciation worksheet's.
    EXPECT_EQ(list.text(5, 1), "         Grand Total");
}

// The net book value is the cost basis less the depreciation as the row shows them: 800 - 100
// (800.50 to the even dollar), not 700.1 rounded; its subtotal and grand total are those of the
// two columns.
TEST(WorksheetFiller, TheNetBookValueIsTheBasisLessTheDepreciationAsShown) {
    const Recordset rs = currentWorksheet(
        {{"MACRS", "a", 1, Date(2010, 1, 1), 1000.0, 80.05, 800.5, "HY", 5.0, 0.0, 0.0, 100.4, 700.1},
         {"MACRS", "b", 2, Date(2010, 1, 1), 1000.0, 100.0, 1000.5, "HY", 5.0, 0.0, 0.0, 0.5, 1000.0},
         {"S/L", "c", 3, Date(2010, 1, 1), 1000.0, 100.0, Variant(), "HY", 5.0, 0.0, 0.0, 7.0, Variant()}});
    ReportList list = columnsOf(rs);
    Boxes boxes;
    // The MACRS group gives 2 + 3 rows, the S/L group 1 + 3 rows, and the grand total 1 row: 10.
    EXPECT_EQ(PopulateCurrentWrkSheet(list, rs, boxes.sink), 10);
    // The cost basis, depreciation and net book value columns, in that order.
    const std::vector<std::size_t> basisDeprValue = {6, 11, 12};
    const auto shown = [&](std::size_t row) {
        Texts out;
        for (const std::size_t c : basisDeprValue)
            out.emplace_back(list.text(row, c));
        return out;
    };
    EXPECT_EQ(shown(0), (Texts{"800", "100", "700"}));
    // A basis of 1000.5 shows 1,000 and a depreciation of 0.5 shows 0, both rounded half to the
    // even dollar, so the net book value is 1,000 - 0.
    EXPECT_EQ(shown(1), (Texts{"1,000", "0", "1,000"}));
    // The subtotal adds the values as shown: the basis is 800 + 1,000 = 1,800, not 1801 rounded,
    // and the depreciation is 100 + 0 = 100, not 100.9 rounded to 101.
    EXPECT_EQ(shown(3), (Texts{"1,800", "100", "1,700"}));
    // Without a basis there is no net book value.
    EXPECT_EQ(shown(5), (Texts{"", "7", ""}));
    // The null basis of the S/L row adds nothing to the basis and the net book value. Its 7 joins
    // the depreciation, so the grand total shows 107.
    EXPECT_EQ(shown(9), (Texts{"1,800", "107", "1,700"}));
    EXPECT_TRUE(boxes.shown.empty());
}

// The padded field names stay as they are. The tests read column 3 for the labels and column 4 for
// the cost.
Recordset propertyTax(std::vector<std::vector<Variant>> rows) {
    return records({text("Asset Class"), date("In Service  "), integer("Asset ID  "),
                    text("Description                          "), dbl("Asset Cost")},
                   std::move(rows));
}

// Two years in a class, the second holding an asset of cost zero.
TEST(PropertyTaxFiller, TwoYearsInAClassAndAZeroCostAsset) {
    const Recordset rs = propertyTax({{"Furniture", Date(2009, 5, 1), 1, "Desk", 100.0},
                                      {"Furniture", Date(2010, 2, 1), 2, "Chair", 200.0},
                                      {"Furniture", Date(2010, 8, 1), 3, "Gift", 0.0}});
    ReportList list = columnsOf(rs);
    Boxes boxes;
    // 2009 gives row 0 with blank, total and blank. 2010 gives rows 4 and 5 with blank, total and
    // blank. Then come the category total and blank on rows 9 and 10, and the grand total on row
    // 11.
    EXPECT_EQ(PopLVPropertyTax(list, rs, 1, boxes.sink), 12);
    EXPECT_EQ(kinds(list), (Kinds{D, B, S, B, D, D, B, S, B, S, B, T}));
    EXPECT_EQ(columnTexts(list, 0),
              (Texts{"Furniture", " ", " ", " ", " ", " ", " ", " ", " ", " ", " ", " "}));
    // The class name appears only on the class's first data row, and there it is bold.
    EXPECT_EQ(boldCells(list, 0), (std::vector<std::size_t>{0}));
    EXPECT_EQ(texts(list, 0), (Texts{"Furniture", "05/2009", "1", "Desk", "100"}));
    EXPECT_EQ(texts(list, 2), (Texts{" ", " ", " ", "                 Total for 2009", "100"}));
    // An asset of cost zero still gets its row and shows 0; the 2010 total is 200 + 0.
    EXPECT_EQ(texts(list, 5), (Texts{" ", "08/2010", "3", "Gift", "0"}));
    EXPECT_EQ(texts(list, 7), (Texts{" ", " ", " ", "                 Total for 2010", "200"}));
    EXPECT_EQ(texts(list, 9), (Texts{" ", " ", " ", "                 Category Total", "300"}));
    EXPECT_EQ(texts(list, 11), (Texts{" ", " ", " ", "                 Grand Total", "300"}));
    // On the grand total row only the label and the cost are bold.
    EXPECT_EQ(boldCells(list, 11), (std::vector<std::size_t>{3, 4}));
}

TEST(PropertyTaxFiller, RowCountsOfSmallListings) {
    struct Case {
        const char* name;
        std::vector<std::vector<Variant>> rows;
        std::int32_t count;
    };
    // One asset of a named class gives data, blank, year total, blank, category total, blank and
    // grand total: 7 rows. Zero-cost listings give far fewer rows.
    const Case cases[] = {
        {"one asset of a named class", {{"Furniture", Date(2010, 1, 1), 1, "Desk", 500.0}}, 7},
        {"one asset of cost zero", {{"Furniture", Date(2010, 1, 1), 1, "Desk", 0.0}}, 1},
        {"two assets of cost zero",
         {{"A", Date(2010, 1, 1), 1, "x", 0.0}, {"A", Date(2010, 1, 1), 2, "y", 0.0}},
         4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Recordset rs = propertyTax(c.rows);
        ReportList list = columnsOf(rs);
        Boxes boxes;
        EXPECT_EQ(PopLVPropertyTax(list, rs, 1, boxes.sink), c.count);
        // The count the filler returns must match the rows it actually put in the list.
        EXPECT_EQ(static_cast<std::int32_t>(list.rowCount()), c.count);
    }
}

TEST(PropertyTaxFiller, AssetsWithoutAClassComeFirstWithoutAHeading) {
    const Recordset rs = propertyTax(
        {{Variant(), Date(2010, 1, 1), 1, "Loose", 50.0}, {"Furniture", Date(2010, 1, 1), 2, "Desk", 70.0}});
    ReportList list = columnsOf(rs);
    Boxes boxes;
    PopLVPropertyTax(list, rs, 1, boxes.sink);
    // The unnamed class gives rows 0 to 5, then one more blank row comes before Furniture's first
    // row on row 7. The grand total is on row 13.
    EXPECT_EQ(columnTexts(list, 3),
              (Texts{"Loose", " ", "                 Total for 2010", " ", "                 Category Total",
                     " ", " ", "Desk", " ", "                 Total for 2010", " ",
                     "                 Category Total", " ", "                 Grand Total"}));
    // A null class leaves the class cell as a single space, with no heading.
    EXPECT_EQ(list.text(0, 0), " ");
    EXPECT_EQ(list.text(4, 4), "50");
    EXPECT_EQ(list.text(7, 0), "Furniture");
    // The grand total adds both classes: 50 + 70 = 120.
    EXPECT_EQ(list.text(13, 4), "120");
}

// A group that totals zero or less writes no total and starts the next group from zero.
TEST(PropertyTaxFiller, ANegativeGroupTotalIsNotCarriedIntoTheNext) {
    const Recordset rs =
        propertyTax({{"A", Date(2010, 1, 1), 1, "credit", -50.0}, {"B", Date(2010, 1, 1), 2, "Desk", 100.0}});
    ReportList list = columnsOf(rs);
    Boxes boxes;
    PopLVPropertyTax(list, rs, 1, boxes.sink);
    // Class A writes no year or category total, and class B's totals show 100 rather than 50. The
    // grand total on row 7 still includes the credit: -50 + 100 = 50.
    EXPECT_EQ(columnTexts(list, 4), (Texts{"-50", "100", " ", "100", " ", "100", " ", "50"}));
    EXPECT_EQ(list.text(3, 3), "                 Total for 2010");
}

Recordset journal(std::vector<std::vector<Variant>> rows) {
    // The debit and credit are text fields of width 20. Rows put a number in one of them and a
    // space in the other.
    return records(
        {text("Account"), text("Debit", 20), text("Credit", 20), integer("Asset Id"), text("Description")},
        std::move(rows));
}

TEST(JournalDetailFiller, OneAccountWithTwoDebitLinesGivesSevenRows) {
    const Recordset rs = journal({{"6100", 10.25, " ", 1, "Desk"}, {"6100", 20.5, " ", 2, "2010"}});
    ReportList list = columnsOf(rs);
    Boxes boxes;
    EXPECT_EQ(PopulateJvDepr(list, rs, boxes.sink), 7);
    // Two lines give 2 data rows, blank, subtotal, two blanks and the grand total: 7.
    EXPECT_EQ(kinds(list), (Kinds{D, D, B, S, B, B, T}));
    EXPECT_EQ(texts(list, 0), (Texts{"6100", "10.25", " ", "1", "Desk"}));
    // A description that reads as a number stays as it is.
    EXPECT_EQ(texts(list, 1), (Texts{" ", "20.50", " ", "2", "2010"}));
    // The blank after an account's lines holds two spaces in its first cell when that account is
    // the last one, as on row 12 of the next test.
    EXPECT_EQ(texts(list, 2), (Texts{"  ", " ", " ", " ", " "}));
    // The debit subtotal is 10.25 + 20.50 = 30.75, shown with two decimals.
    EXPECT_EQ(texts(list, 3), (Texts{"             Subtotal", "30.75", " ", " ", " "}));
    EXPECT_EQ(boldCells(list, 3), (std::vector<std::size_t>{1}));
    // With no credit lines, the credit grand total shows ".00".
    EXPECT_EQ(texts(list, 6), (Texts{"          Grand Total", "30.75", ".00", " ", " "}));
    EXPECT_EQ(boldCells(list, 6), (std::vector<std::size_t>{1, 2}));
}

TEST(JournalDetailFiller, EachAccountGetsItsSubtotalAndTheGrandTotalSumsThem) {
    const Recordset rs = journal({{"1700", " ", 12.5, 1, "Desk"},
                                  {"1700", " ", 7.5, 2, "Chair"},
                                  {"6100", 12.5, " ", 1, "Desk"},
                                  {"6100", 7.5, " ", 2, "Chair"},
                                  {"6200", 5.0, " ", 3, "Van"},
                                  {"6200", -5.0, " ", 4, "Van refund"}});
    ReportList list = columnsOf(rs);
    Boxes boxes;
    // Accounts 1700 and 6100 give 2 + 3 rows each, and 6200 gives 2 + 3 rows. Two more rows come
    // before the grand total, which ends on row 16.
    EXPECT_EQ(PopulateJvDepr(list, rs, boxes.sink), 6 + 3 + 3 + 2 + 3);
    EXPECT_EQ(columnTexts(list, 0), (Texts{"1700", " ", " ", "             Subtotal", " ", "6100", " ", " ",
                                           "             Subtotal", " ", "6200", " ", "  ",
                                           "             Subtotal", " ", " ", "          Grand Total"}));
    EXPECT_EQ(texts(list, 3)[1], " ");
    // Account 1700 has only credits, so its subtotal has no debit and its credit is 12.5 + 7.5 =
    // 20.00.
    EXPECT_EQ(texts(list, 3)[2], "20.00");
    EXPECT_EQ(texts(list, 8)[1], "20.00");
    // Lines that come to nothing show no amount in the subtotal.
    EXPECT_EQ(texts(list, 13)[1], " ");
    // The debit grand total is 12.5 + 7.5 + 5 - 5 = 20.00, and the credit grand total is 1700's
    // 20.00.
    EXPECT_EQ(texts(list, 16)[1], "20.00");
    EXPECT_EQ(texts(list, 16)[2], "20.00");
}

TEST(JournalDetailFiller, AccountsDifferingInCaseAreTwoGroupsAndAMissingAccountJoinsTheCurrent) {
    const Recordset rs =
        journal({{"Acc", 1.0, " ", 1, "a"}, {Variant(), 1.0, " ", 2, "b"}, {"acc", 1.0, " ", 3, "c"}});
    ReportList list = columnsOf(rs);
    Boxes boxes;
    // "Acc" and the line with no account make 2 + 3 rows. "acc" makes 1 + 3 rows, and two more
    // rows follow: 11.
    EXPECT_EQ(PopulateJvDepr(list, rs, boxes.sink), 3 + 3 + 5);
    // The "Acc" subtotal includes the line with no account: 1 + 1 = 2.00.
    EXPECT_EQ(list.text(3, 1), "2.00");
    EXPECT_EQ(list.text(5, 0), "acc");
}

Recordset ledger(std::vector<std::vector<Variant>> rows) {
    // Nine fields. The capital account is text of width 20, and the cost, accumulated and net book
    // value are at indexes 6, 7 and 8.
    return records({text("Account"), text("Capital Account", 20), text("Description"), integer("Asset #"),
                    date("In Service"), dbl("Life"), dbl("Cost"), dbl("Accum Depr"), dbl("NBV")},
                   std::move(rows));
}

std::vector<Variant> ledgerRow(const char* account, const char* capital, const char* name, double cost) {
    // Each row has accumulated depreciation 100 and a net book value of its cost less 100.
    return {account, capital, name, 1, Date(2010, 6, 1), 7.0, cost, 100.0, cost - 100};
}

TEST(BookLedgerFiller, OneAssetGivesFiveRowsAndTheSubtotalEqualsTheGrandTotal) {
    const Recordset rs = ledger({ledgerRow("Office", "1500", "Desk", 1234.567)});
    ReportList list = columnsOf(rs);
    Boxes boxes;
    EXPECT_EQ(PopulateBookAssetLedger(list, rs, boxes.sink), 5);
    EXPECT_EQ(kinds(list), (Kinds{D, B, S, B, T}));
    // Amounts show two decimals, so 1234.567 becomes 1,234.57, and the life shows one decimal.
    EXPECT_EQ(texts(list, 0),
              (Texts{"Office", "1500", "Desk", "1", "06/2010", "7.0", "1,234.57", "100.00", "1,134.57"}));
    EXPECT_EQ(texts(list, 2),
              (Texts{" ", "       Subtotal", " ", " ", " ", " ", "1,234.57", "100.00", "1,134.57"}));
    EXPECT_EQ(texts(list, 4),
              (Texts{" ", "       Grand Total", " ", " ", " ", " ", "1,234.57", "100.00", "1,134.57"}));
    // On the grand total, the label in column 1 and the three amount columns are bold.
    EXPECT_EQ(boldCells(list, 4), (std::vector<std::size_t>{1, 6, 7, 8}));
    EXPECT_EQ(list.groupCells(0), 2);
}

TEST(BookLedgerFiller, ThreeAccountsOfTwoOneAndThreeAssetsGiveSixteenRows) {
    const Recordset rs = ledger({ledgerRow("A", "1500", "a1", 100), ledgerRow("A", "1500", "a2", 200),
                                 ledgerRow("B", "", "b1", 300), ledgerRow("C", "1700", "c1", 400),
                                 ledgerRow("C", "1700", "c2", 500), ledgerRow("C", "1700", "c3", 600)});
    ReportList list = columnsOf(rs);
    Boxes boxes;
    // Accounts of 2, 1 and 3 assets give 5, 4 and 6 rows, and the grand total makes 16.
    EXPECT_EQ(PopulateBookAssetLedger(list, rs, boxes.sink), 16);
    EXPECT_EQ(columnTexts(list, 1),
              (Texts{"1500", " ", " ", "       Subtotal", " ", "", " ", "       Subtotal", " ", "1700", " ",
                     " ", " ", "       Subtotal", " ", "       Grand Total"}));
    EXPECT_EQ(list.text(3, 6), "300.00");
    // The costs 100 through 600 sum to 2,100, and the net book value is 2,100 - 6 × 100 = 1,500.
    EXPECT_EQ(list.text(15, 6), "2,100.00");
    EXPECT_EQ(list.text(15, 8), "1,500.00");
}

} // namespace
} // namespace qel::reports
