// Captions, column layouts and window sizes of the report windows.
#include "tests/app/reports/rules/ListFixture.h"

#include "app/reports/rules/ReportLayout.h"

namespace qel::reports {
namespace {

using namespace test;

// Each report has its own caption form. Disposed Assets has two spaces after the year. Books
// reports drop "Books" and append the book name, which is empty for book 2. Period reports end
// with "thru" and the period. The tax schedule names Federal for book 1 and Book otherwise, and
// the chart of accounts names no company.
TEST(ReportLayout, Captions) {
    struct Case {
        const char* report;
        std::int32_t value;
        const char* description;
        std::int32_t book;
        const char* caption;
    };
    const Case cases[] = {
        {"Depreciation WorkSheet", 2010, "", 0, "2010 - Depreciation WorkSheet for Sample Company"},
        {"Disposed Assets", 2010, "", 0, "2010  - Disposed Assets for Sample Company"},
        {"Books 179 WorkSheet", 2010, "", 3, "2010 - 179 WorkSheet for Sample Company, Book - AMT"},
        {"Books 50 Year Assets", 2010, "", 3, "2010 - 50 Year Assets for Sample Company, Book - AMT"},
        {"Books Disposed Assets", 2011, "", 2, "2011 - Disposed Assets for Sample Company, Book - "},
        {"Property Tax", 201012, "", 0, "Property Tax Data for Sample Company thru 201012"},
        {"Book Disposed Assets", 201006, "", 0, "Book Disposed Assets Data for Sample Company thru 201006"},
        {"Depr Journal Detail", 201006, "", 0, "201006 - Depr Journal Detail for Sample Company"},
        {"Tax Depreciation Schedule", 17, "Office copier", 1,
         "Federal Depr Schedule - Office copier for Sample Company"},
        {"Tax Depreciation Schedule", 17, "Office copier", 0,
         "Book Depr Schedule - Office copier for Sample Company"},
        {"Book Depreciation Schedule", 17, "Office copier", 0,
         "Book Depr Schedule - Office copier for Sample Company"},
        {"AMT Differences", 2010, "", 0, "2010 - AMT Differences for Sample Company"},
        // Every company's accounts, of no year.
        {"Chart of Accounts", 1900, "", 0, "Chart of Accounts"},
        {"Tag Nbr To Asset ID", 0, "", 0, "Tag Nbr To Asset ID for Sample Company"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        EXPECT_EQ(reportCaption(c.report, c.value, c.description, c.book, "Sample Company"), c.caption);
    }
}

// Only books 1, 3, 4 and 5 have names; 0 and 2 give empty text.
TEST(ReportLayout, BookNames) {
    EXPECT_EQ(bookName(1), "Federal");
    EXPECT_EQ(bookName(3), "AMT");
    EXPECT_EQ(bookName(4), "State");
    EXPECT_EQ(bookName(5), "Other");
    EXPECT_EQ(bookName(0), "");
    EXPECT_EQ(bookName(2), "");
}

// Makes columns F0, F1 and so on, each 1000 wide and left-aligned, so any change the layout makes
// shows against these defaults.
ReportList listOf(std::size_t columns) {
    ReportList list;
    for (std::size_t i = 0; i < columns; ++i) {
        std::string title = "F";
        title += std::to_string(i);
        list.addColumn({title, 1000, CellAlign::Left, 202});
    }
    return list;
}

std::vector<std::int32_t> widths(const ReportList& list) {
    std::vector<std::int32_t> out;
    for (const ReportColumn& c : list.columns())
        out.push_back(c.width);
    return out;
}

// applyColumnLayout sets per-report widths and returns a fixed window width, 0 for reports sized
// by their columns. Reports with no layout of their own keep every width at 1000.
TEST(ReportLayout, ColumnWidthsAndFixedWidthsPerReport) {
    struct Case {
        const char* report;
        std::size_t columns;
        std::vector<std::int32_t> widths;
        std::int32_t fixedWidth;
    };
    const Case cases[] = {
        {"Depreciation WorkSheet", 11, {800, 1000, 900, 1000, 1000, 750, 1200, 550, 500, 1100, 1200}, 0},
        {"Books New Assets WorkSheet", 11, {800, 1000, 900, 1000, 1000, 750, 1200, 550, 500, 1100, 1200}, 0},
        {"Current Year WorkSheet",
         13,
         {800, 1850, 900, 900, 1450, 750, 1480, 550, 500, 800, 800, 1200, 1300},
         0},
        {"New Assets", 10, {1000, 900, 1100, 1100, 600, 750, 1000, 1000, 1000, 1000}, 0},
        {"Property Tax", 5, {2550, 990, 950, 4000, 1540}, 10700},
        {"Depr Journal Summary", 3, {3800, 2000, 2000}, 8300},
        {"Depr Journal Detail", 5, {2000, 1500, 1500, 1000, 6000}, 12500},
        {"Book Asset Ledger", 9, {1800, 1700, 2700, 1000, 1000, 800, 1400, 1400, 1400}, 14000},
        {"Books New Assets", 10, std::vector<std::int32_t>(10, 1000), 0},
        {"Chart of Accounts", 6, std::vector<std::int32_t>(6, 1000), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.report);
        ReportList list = listOf(c.columns);
        EXPECT_EQ(applyColumnLayout(c.report, list), c.fixedWidth);
        EXPECT_EQ(widths(list), c.widths);
    }
}

// Columns 2, 9 and 10 get width 0, which hides them. Columns 1 and 6 are retitled while column 0
// keeps its title.
TEST(ReportLayout, TheVehicleUseReportRetitlesAndHidesColumns) {
    ReportList list = listOf(11);
    applyColumnLayout("Auto Use", list);
    EXPECT_EQ(widths(list),
              (std::vector<std::int32_t>{3300, 1200, 0, 1400, 1400, 1400, 1400, 1000, 1000, 0, 0}));
    EXPECT_EQ(list.columns()[1].title, "Vehicle Order");
    EXPECT_EQ(list.columns()[6].title, "Personal Use");
    EXPECT_EQ(list.columns()[0].title, "F0");
}

// Only the debit and credit columns (1 and 2) align right in both journal windows.
TEST(ReportLayout, TheJournalAmountsAlignRight) {
    for (const char* report : {"Depr Journal Summary", "Depr Journal Detail"}) {
        SCOPED_TRACE(report);
        ReportList list = listOf(5);
        applyColumnLayout(report, list);
        EXPECT_EQ(list.columns()[0].align, CellAlign::Left);
        EXPECT_EQ(list.columns()[1].align, CellAlign::Right);
        EXPECT_EQ(list.columns()[2].align, CellAlign::Right);
        EXPECT_EQ(list.columns()[3].align, CellAlign::Left);
    }
}

// Height is 1600 plus 200 a row below 10 rows and 210 a row from 10 rows on. So 9 rows give 3400,
// 10 give 3700 and 31 give 8110. 40 rows would give 10000 and are cut to 9700, 1300 under the main
// window. Width is the list's 6000 plus 400, or plus 600 past 30 rows.
TEST(ReportLayout, WindowSizeByRows) {
    struct Case {
        const char* name;
        std::int32_t rows;
        std::int64_t width;
        std::int64_t height;
    };
    // A list 6000 twips wide in a main window of 15000 by 11000.
    const Case cases[] = {
        {"1 row", 1, 6400, 1800},
        {"9 rows", 9, 6400, 3400},
        {"10 rows keep their own height", 10, 6400, 3700},
        {"30 rows", 30, 6400, 7900},
        {"31 rows are wider", 31, 6600, 8110},
        {"40 rows are cut to the main window", 40, 6600, 9700},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const WindowSize own = reportWindowSize(c.rows, 6000, 15000, 11000);
        const WindowSize size = laidOutSize(own, c.rows, 0, 15000);
        EXPECT_EQ(size.width, c.width);
        EXPECT_EQ(size.height, c.height);
    }
}

// The cap follows the main window: 7500 - 1300 = 6200. So 20 rows (5800) pass and 40 rows are cut.
TEST(ReportLayout, HeightIsCutToTheMainWindow) {
    EXPECT_EQ(reportWindowSize(20, 6000, 15000, 7500).height, 5800);
    EXPECT_EQ(reportWindowSize(40, 6000, 15000, 7500).height, 6200);
}

// A width of list plus 400 that fits is kept (11600 gives 12000). One that passes the main window
// falls to 300 under it (11700).
TEST(ReportLayout, WidthIsCutToTheMainWindow) {
    EXPECT_EQ(reportWindowSize(5, 11600, 12000, 9000).width, 12000);
    EXPECT_EQ(reportWindowSize(5, 11601, 12000, 9000).width, 11700);
    // A fixed width is cut as well: the ledger's 14000 in a main window 12000 wide.
    EXPECT_EQ(laidOutSize({9000, 5000}, 20, 14000, 12000).width, 11700);
    // A fixed width that fits replaces the window's own width. With no fixed width (0), the own
    // width stays.
    EXPECT_EQ(laidOutSize({9000, 5000}, 20, 10700, 12000).width, 10700);
    EXPECT_EQ(laidOutSize({11900, 5000}, 20, 0, 12000).width, 11900);
}

} // namespace
} // namespace qel::reports
