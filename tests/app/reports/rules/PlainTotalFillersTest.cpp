// The fillers without groups: the generic one, the vehicle use report's and the two total-row
// fillers.
#include "tests/app/reports/rules/ListFixture.h"

#include "app/reports/rules/ReportCatalogue.h"
#include "app/reports/rules/ReportFillers.h"

namespace qel::reports {
namespace {

using namespace test;
using Texts = std::vector<std::string>;

// A double column shows whole numbers (1234.56 as 1,235), a currency column two decimals, a date
// its month and year, a yes/no Yes or No, and text without its outer spaces. A null shows an empty
// cell, and a false yes/no still shows No. PopulateLV returns the count of rows it added.
TEST(PlainFiller, CellsShowByTheirColumnsAlignmentAndType) {
    const Recordset rs = records({integer("Year"), dbl("Depreciation"), currency("Amount"),
                                  date("In Service"), yesNo("Sold"), text("Notes")},
                                 {{2012, 1234.56, 1234.5, Date(2012, 3, 1), true, "  kept  "},
                                  {2013, Variant(), Variant(), Variant(), false, Variant()}});
    ReportList list = columnsOf(rs);
    Boxes boxes;
    EXPECT_EQ(PopulateLV(list, rs, boxes.sink), 2);
    EXPECT_EQ(texts(list, 0), (Texts{"2012", "1,235", "1,234.50", "03/2012", "Yes", "kept"}));
    EXPECT_EQ(texts(list, 1), (Texts{"2013", "", "", "", "No", ""}));
    EXPECT_TRUE(boxes.shown.empty());
}

// The word in the Cost column leaves that cell empty and raises one message that starts with the
// filler's name. The next record still fills, so the count stays 2.
TEST(PlainFiller, AWordInANumberColumnIsReportedAndTheFillGoesOn) {
    const Recordset rs = records({text("Name"), dbl("Cost"), date("Placed")},
                                 {{"a", "abc", Date(2010, 1, 1)}, {"b", 5.0, Date(2010, 2, 1)}});
    ReportList list = columnsOf(rs);
    Boxes boxes;
    EXPECT_EQ(PopulateLV(list, rs, boxes.sink), 2);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].rfind("Error in PopulateLV. ", 0), 0u);
    EXPECT_EQ(texts(list, 0), (Texts{"a", "", "01/2010"}));
    EXPECT_EQ(texts(list, 1), (Texts{"b", "5", "02/2010"}));
}

// Two records that fail alike give two messages, the second being kCannotComplete, and the filler
// then returns 0 rows.
TEST(PlainFiller, TheSameFailureTwiceEndsTheFillWithNoRows) {
    const Recordset rs = records({text("Name"), dbl("Cost")}, {{"a", "abc"}, {"b", "def"}});
    ReportList list = columnsOf(rs);
    Boxes boxes;
    EXPECT_EQ(PopulateLV(list, rs, boxes.sink), 0);
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[1], kCannotComplete);
}

// The Vehicle # column shows the row's place (1, 2, 3), not the stored 7, 3 and 9. Miles of 0 or
// -5 show a single space. The Van, whose Display_Data is false, also shows spaces for both yes/no
// answers, while the Car's answers show.
TEST(AutoUseFiller, BlanksForNothingAndForAnswersNotEntered) {
    const Recordset rs = records(
        {text("Description"), integer("Vehicle #"), integer("Company_Id"), integer("Business Miles"),
         yesNo("Available Personal"), yesNo("Display_Data")},
        {{"Truck", 7, 2, 987, true, true}, {"Van", 3, 2, 0, true, false}, {"Car", 9, 2, -5, false, true}});
    ReportList list = columnsOf(rs);
    Boxes boxes;
    EXPECT_EQ(PopulateLVAutoUseRpt(list, rs, boxes.sink), 3);
    EXPECT_EQ(texts(list, 0), (Texts{"Truck", "1", "2", "987", "Yes", "Yes"}));
    EXPECT_EQ(texts(list, 1), (Texts{"Van", "2", "2", " ", " ", " "}));
    EXPECT_EQ(texts(list, 2), (Texts{"Car", "3", "2", " ", "No", "Yes"}));
}

// Builds records of six columns for the total-row tests. The two life columns differ only by
// trailing spaces, yet the cases below show 7.5 as 7.5 under the first and 8 under the second, so
// the title alone picks the pattern.
Recordset totalled(std::vector<std::vector<Variant>> rows) {
    return records(
        {text("Description"), text("Ref"), dbl("Life"), dbl("Life  "), dbl("Cost"), currency("Amount")},
        std::move(rows));
}

// With a single record, PopLVTotalLastField adds neither a blank row nor a total row and returns
// 1.
TEST(TotalRowFiller, OneRecordGetsNoTotalRow) {
    const Recordset rs = totalled({{"Desk", "x", 7.5, 7.5, 10.6, 1.25}});
    ReportList list = columnsOf(rs);
    Boxes boxes;
    EXPECT_EQ(PopLVTotalLastField(list, rs, 2, boxes.sink), 1);
    EXPECT_EQ(texts(list, 0), (Texts{"Desk", "x", "7.5", "8", "11", "1.25"}));
}

// The totals add the cells as shown: 10.6 shows 11, and 11 + 11 totals 22 (the stored values
// would give 21); 0.50 + 0.50 totals 1 (rounding after each addition would give 0).
TEST(TotalRowFiller, TwoRecordsGetABlankAndABoldTotalOfTheCellsShown) {
    // An empty Ref shows a single space while a null Ref shows nothing. The count of 4 is two
    // records, a blank row and the total row.
    const Recordset rs =
        totalled({{"Desk", "", 7.0, 7.0, 10.6, 0.5}, {"Chair", Variant(), 5.0, 5.0, 10.6, 0.5}});
    ReportList list = columnsOf(rs);
    Boxes boxes;
    EXPECT_EQ(PopLVTotalLastField(list, rs, 2, boxes.sink), 4);
    EXPECT_EQ(texts(list, 0), (Texts{"Desk", " ", "7.0", "7", "11", "0.50"}));
    EXPECT_EQ(texts(list, 1), (Texts{"Chair", "", "5.0", "5", "11", "0.50"}));
    EXPECT_EQ(texts(list, 2), (Texts{" ", " ", " ", " ", " ", " "}));
    // Only the Cost and Amount columns are totalled. The label is pushed right by leading spaces
    // in the first cell, the other cells hold a space, and only the label and the two totals are
    // bold.
    EXPECT_EQ(texts(list, 3), (Texts{"                               Total", " ", " ", " ", "22", "1"}));
    EXPECT_EQ(boldCells(list, 3), (std::vector<std::size_t>{0, 4, 5}));
    EXPECT_EQ(kinds(list),
              (std::vector<RowKind>{RowKind::Data, RowKind::Data, RowKind::Blank, RowKind::Total}));
}

// A null Cost in the first record leaves its cell empty, so the total is 3 from the second record
// alone. A null Amount does the same, giving 2.
TEST(TotalRowFiller, ANullAddsNothingAndShowsNothing) {
    const Recordset rs =
        totalled({{"Desk", "", 7.0, 7.0, Variant(), 2.0}, {"Chair", "", 5.0, 5.0, 3.0, Variant()}});
    ReportList list = columnsOf(rs);
    Boxes boxes;
    EXPECT_EQ(PopLVTotalLastField(list, rs, 2, boxes.sink), 4);
    EXPECT_EQ(list.text(0, 4), "");
    EXPECT_EQ(list.text(1, 5), "");
    EXPECT_EQ(texts(list, 3)[4], "3");
    EXPECT_EQ(texts(list, 3)[5], "2");
    EXPECT_TRUE(boxes.shown.empty());
}

// The AMT differences: the Difference is the Federal less the AMT depreciation as the row shows
// them (10,081 - 8,032, 8,032.50 to the even dollar; not 2,048.50 rounded), so its total is that of
// the two columns too.
TEST(TotalRowFiller, TheAmtDifferenceIsFederalLessAmtAsShown) {
    // The filler is looked up through the catalogue, so the test checks the one wired to this
    // report name.
    const ReportDef* amt = findReport("AMT Differences");
    ASSERT_NE(amt, nullptr);
    const Recordset rs = records(
        {text("Asset Description"), integer("Asset #"), dbl("Life  "), date("In Service"), dbl("Percent"),
         text("Method "), dbl("Cost         "), dbl("Federal Depr"), dbl("AMT Depr    "), dbl("Difference")},
        {{"Car", 1, 5.0, Date(2025, 1, 1), 100.0, "200 DB", 50400.0, 10081.0, 8032.5, 2048.5},
         {"Van", 2, 5.0, Date(2025, 1, 1), 100.0, "200 DB", 2500.0, 500.5, 200.0, 300.5}});
    ReportList list = columnsOf(rs);
    Boxes boxes;
    EXPECT_EQ(amt->filler(list, rs, boxes.sink), 4);
    const auto lastThree = [&](std::size_t row) {
        return Texts{std::string(list.text(row, 7)), std::string(list.text(row, 8)),
                     std::string(list.text(row, 9))};
    };
    // In row one, 8032.5 shows 8,032 at the even dollar, and the Difference shows 10,081 - 8,032 =
    // 2,049, though the stored 2048.5 would show 2,048. In row two, 500.5 shows 500, so 500 - 200
    // = 300. The totals add the shown cells: 10,581, 8,232 and 2,349.
    EXPECT_EQ(lastThree(0), (Texts{"10,081", "8,032", "2,049"}));
    EXPECT_EQ(lastThree(1), (Texts{"500", "200", "300"}));
    EXPECT_EQ(lastThree(3), (Texts{"10,581", "8,232", "2,349"}));
    EXPECT_TRUE(boxes.shown.empty());
}

// The journal summary joins sums with empty texts in text columns.
TEST(DecimalTotalRowFiller, TextAmountsShowTwoDecimalsAndTotalExactly) {
    // Two records of 10.5 and one of 21 sit in text columns. The count of 5 is three records, the
    // blank row and the total row, and an empty text shows a space.
    const Recordset rs = records({text("Account"), text("Debit", 20), text("Credit", 20)},
                                 {{"6100", "10.5", ""}, {"6100", "10.5", ""}, {"1700", "", "21"}});
    ReportList list = columnsOf(rs);
    Boxes boxes;
    EXPECT_EQ(PopLVTotalLastFieldDec(list, rs, 2, boxes.sink), 5);
    EXPECT_EQ(texts(list, 0), (Texts{"6100", "10.50", " "}));
    EXPECT_EQ(texts(list, 2), (Texts{"1700", " ", "21.00"}));
    EXPECT_EQ(texts(list, 4), (Texts{"                               Total", "21.00", "21.00"}));
}

TEST(DecimalTotalRowFiller, RightAlignedCellsUseTheTwinsPatterns) {
    const Recordset rs =
        totalled({{"Desk", "7.5", 7.5, 7.5, 10.25, 0.5}, {"Chair", "x", 5.0, 5.0, 10.25, 0.25}});
    ReportList list = columnsOf(rs);
    Boxes boxes;
    EXPECT_EQ(PopLVTotalLastFieldDec(list, rs, 2, boxes.sink), 4);
    // A numeric text such as 7.5 shows 7.50 and a word stays as it is. The double Life shows 7.50
    // here while its spaced twin still shows a whole 8, and the Amount drops its leading zero.
    EXPECT_EQ(texts(list, 0), (Texts{"Desk", "7.50", "7.50", "8", "10", ".50"}));
    EXPECT_EQ(texts(list, 1), (Texts{"Chair", "x", "5.00", "5", "10", ".25"}));
    // 10.25 shows 10 in a whole column: the two-decimal total adds the 10s shown.
    EXPECT_EQ(texts(list, 3)[4], "20.00");
    EXPECT_EQ(texts(list, 3)[5], ".75");
}

} // namespace
} // namespace qel::reports
