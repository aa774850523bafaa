// A report list printed on the recording surface: the heading block, the rows and their fields,
// page breaks with "Page   2" and no page of a heading alone, weights by tier, hidden columns, a
// printer that fails, and every tier's printout within the page in the tier's orientation.
#include "app/printing/rules/ListPrinting.h"
#include "app/printing/rules/RecordingSurface.h"
#include "tests/app/printing/rules/WideLists.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

namespace qel::printing {
namespace {

const Date kListDate(2012, 3, 7);

// A list of a left column "Name" and a right column "Amount", with `rows` rows.
ReportList twoColumns(int rows, std::int32_t nameWidth = 2000, std::int32_t amountWidth = 1200) {
    ReportList list;
    list.addColumn({"Name", nameWidth, CellAlign::Left, 202});
    list.addColumn({"Amount", amountWidth, CellAlign::Right, 5});
    for (int i = 1; i <= rows; ++i) {
        ReportRow row = list.appendRow();
        row.set(0, "Asset " + std::to_string(i));
        row.set(1, std::to_string(i * 100));
    }
    return list;
}

struct Printed {
    RecordingSurface surface;
    std::vector<std::string> messages;
};

void print(Printed& p, const ReportList& list, const std::string& title = "2012 - Depreciation WorkSheet") {
    const auto tier = chooseListTier(columnWidths(list));
    ASSERT_TRUE(tier.has_value());
    printList(p.surface, list, *tier, title, kListDate,
              [&](const std::string& m) { p.messages.push_back(m); });
}

// The narrowest tier's rule of 112 underscores at 9 points ends at the page's right edge: 105 fit
// from X 160 on the 11,520 twips of a portrait Letter page.
const std::string kPortraitRule(105, '_');

TEST(ListPrinting, TheHeadingAndTheRows) {
    Printed p;
    print(p, twoColumns(2));
    const std::string& rule = kPortraitRule;
    EXPECT_EQ(p.surface.pageLines(1), (std::vector<std::string>{
                                          "03/07/2012Page   1",
                                          "2012 - Depreciation WorkSheet",
                                          "",
                                          rule,
                                          "",
                                          "  NameAmount",
                                          rule,
                                          "",
                                          "Asset 1       100",
                                          "Asset 2       200",
                                      }));
    EXPECT_EQ(p.surface.jobsEnded(), 1);
    EXPECT_TRUE(p.messages.empty());
}

TEST(ListPrinting, PlacesOfTheHeadingAndTheCells) {
    Printed p;
    print(p, twoColumns(1));
    auto find = [&](const std::string& text) {
        const std::optional<PrintedText> t = p.surface.find(1, text);
        EXPECT_TRUE(t.has_value()) << "not printed: " << text;
        return t.value_or(PrintedText{});
    };
    const ListTier tier = *chooseListTier(columnWidths(twoColumns(1)));
    EXPECT_EQ(find("03/07/2012").x, 360);
    EXPECT_EQ(find("03/07/2012").y, 500);
    EXPECT_EQ(find("03/07/2012").points, 8);
    EXPECT_EQ(find("Page   1").x, 10140);
    // (12200 - 145 x 29) / 2.
    EXPECT_EQ(find("2012 - Depreciation WorkSheet").x, 3998);
    EXPECT_EQ(find("2012 - Depreciation WorkSheet").points, 10);
    EXPECT_EQ(find(kPortraitRule).x, 160);
    EXPECT_EQ(find("  Name").x, tier.tableLeft);
    EXPECT_EQ(find("Asset 1").x, tier.tableLeft);
    // 2000 x 1.1 + 75 further on, in a room of 1200 x 1.1 + 75: the caption's field of 14
    // characters would end past the room less two blanks, so the caption ends there.
    EXPECT_EQ(find("Amount").x, tier.tableLeft + 2275 + 1395 - 2 * 108 - 6 * 108);
    EXPECT_EQ(find("       100").x, tier.tableLeft + 2275);
    EXPECT_EQ(find("Asset 1").points, 9);
}

// On US Legal paper (8.5 x 14 inches), whose area holds more rows than the tier's, a page takes
// the tier's 64.
TEST(ListPrinting, PagesHoldTheirTierRowsAndNoHeadingAlone) {
    struct Case {
        int rows;
        int pages;
    };
    for (const Case c : {Case{0, 1}, Case{1, 1}, Case{64, 1}, Case{65, 2}, Case{128, 2}, Case{129, 3}}) {
        SCOPED_TRACE(c.rows);
        Printed p;
        p.surface.setPortraitArea({12240 - 720, 20160 - 720});
        print(p, twoColumns(c.rows));
        EXPECT_EQ(p.surface.pages(), c.pages);
        if (c.pages >= 2) {
            EXPECT_EQ(p.surface.pageLines(2).front(), "03/07/2012Page   2");
            EXPECT_EQ(p.surface.pageLines(2)[8], "Asset 65      6500");
        }
        // Every page but the last is full; the last holds the rest.
        // The heading takes 7 lines, and the first row's line end leaves an empty one under it.
        const auto rowsOn = [&](int page) {
            return std::max(0, static_cast<int>(p.surface.pageLines(page).size()) - 8);
        };
        for (int page = 1; page < c.pages; ++page)
            EXPECT_EQ(rowsOn(page), 64);
        EXPECT_EQ(rowsOn(c.pages), c.rows - 64 * (c.pages - 1));
    }
}

TEST(ListPrinting, OnlyTheFirstHeadingOfTheNarrowestTierIsBold) {
    Printed narrow;
    print(narrow, twoColumns(65));
    EXPECT_TRUE(narrow.surface.pageTexts(1).front().bold);
    EXPECT_FALSE(narrow.surface.pageTexts(1).back().bold);
    EXPECT_FALSE(narrow.surface.pageTexts(2).front().bold);

    // Tier 3 (landscape): everything bold, at 8 points, 51 rows a page.
    Printed wide;
    print(wide, twoColumns(52, 10000, 1200));
    EXPECT_EQ(wide.surface.pageOrientations(),
              (std::vector<Orientation>{Orientation::Landscape, Orientation::Landscape}));
    EXPECT_TRUE(wide.surface.pageTexts(2).front().bold);
    EXPECT_TRUE(wide.surface.pageTexts(2).back().bold);
    EXPECT_EQ(wide.surface.pageTexts(1).back().points, 8);
    EXPECT_EQ(wide.surface.pageTexts(2).front().y, 300);
    EXPECT_EQ(static_cast<int>(wide.surface.pageLines(2).size()) - 8, 1);
}

TEST(ListPrinting, Fields) {
    struct Case {
        const char* text;
        CellAlign align;
        std::int32_t width;
        const char* cell;
        const char* caption;
    };
    for (const Case& c : {
             Case{"1,234", CellAlign::Right, 1200, "     1,234    ", "       1,234  "},
             Case{"1,234", CellAlign::Right, 799, "1,234    ", " 1,234   "},
             Case{"12345678901", CellAlign::Right, 1200, "12345678901   ", " 12345678901  "},
             // An amount longer than its field is not cut; a caption is.
             Case{"12345678901", CellAlign::Right, 799, "12345678901", "123456789"},
             Case{"Desk", CellAlign::Left, 1200, "   Desk", "  Desk"},
         }) {
        SCOPED_TRACE(c.text);
        const ReportColumn column{c.text, c.width, c.align, 202};
        EXPECT_EQ(cellField(c.text, column), c.cell);
        EXPECT_EQ(captionField(column), c.caption);
    }
}

TEST(ListPrinting, HiddenColumns) {
    ReportList list;
    list.addColumn({"Id", 0, CellAlign::Left, 3});
    list.addColumn({"Name", 1000, CellAlign::Left, 202});
    list.addColumn({"Key", 0, CellAlign::Left, 3});
    list.addColumn({"Cost", 1000, CellAlign::Right, 5});
    ReportRow row = list.appendRow();
    for (const auto& [column, text] : {std::pair{0, "7"}, {1, "Desk"}, {2, "k"}, {3, "500"}})
        row.set(column, text);
    Printed p;
    print(p, list);
    const ListTier tier = *chooseListTier(columnWidths(list));
    std::vector<std::pair<int, std::string>> placed;
    for (const PrintedText& t : p.surface.pageTexts(1))
        if (t.text.find("Desk") != std::string::npos || t.text.find("500") != std::string::npos ||
            t.text == "  Name" || t.text.find("Cost") != std::string::npos)
            placed.emplace_back(t.x, t.text);
    // The captions start at the table's left; the hidden first column moves the cells one gap on.
    // The fields are wider than their column (1175 twips): they move left to end two blanks
    // before its end.
    EXPECT_EQ(placed, (std::vector<std::pair<int, std::string>>{
                          {tier.tableLeft, "  Name"},
                          {tier.tableLeft + 2 * 1175 - 2 * 108 - 4 * 108, "Cost"},
                          {tier.tableLeft + 75, "   Desk"},
                          {tier.tableLeft + 75 + 2 * 1175 - 2 * 108 - 3 * 108, "500"}}));
}

TEST(ListPrinting, AFailingPrinterShowsItsErrorsThenStops) {
    Printed p;
    p.surface.failFromPrint(1);
    print(p, twoColumns(3));
    EXPECT_EQ(p.messages, (std::vector<std::string>{"Error in PrintHeadings. Printer error Error Number: 482",
                                                    "Can not complete operation. Exiting operation.",
                                                    "Error in PrintListView. Printer error Error Number: 482",
                                                    "Can not complete operation. Exiting operation."}));
}

// Each tier's list of long texts and amounts, and the widest list the tier takes, lie within the
// page with two blanks between neighbouring columns and every amount whole.
TEST(ListPrinting, EveryTierKeepsItsPrintoutWithinThePage) {
    struct Case {
        int tier;
        std::int32_t textWidth;
        std::int32_t amountWidth;
        Orientation orientation;
    };
    const Case cases[] = {
        {1, 2000, 1200, Orientation::Portrait},   {2, 6000, 3575, Orientation::Portrait},
        {3, 10000, 1200, Orientation::Landscape}, {4, 12000, 1075, Orientation::Landscape},
        {5, 13000, 1075, Orientation::Landscape},
    };
    const std::string title = "2012 - Depreciation WorkSheet for " + std::string(150, 'C');
    for (const Case& c : cases) {
        for (const ReportList& list :
             {test::longTexts(c.textWidth, c.amountWidth, 130), test::widestOfTier(c.tier, 130)}) {
            SCOPED_TRACE("tier " + std::to_string(c.tier) + ", " +
                         std::to_string(list.columns().front().width) + " twips of text");
            const auto tier = chooseListTier(columnWidths(list));
            ASSERT_TRUE(tier.has_value());
            ASSERT_EQ(tier->number, c.tier);
            Printed p;
            print(p, list, title);
            EXPECT_EQ(p.surface.textsBeyondPage(), std::vector<std::string>{});
            EXPECT_EQ(p.surface.textsCloserThan(2), std::vector<std::string>{});
            EXPECT_EQ(p.surface.pageOrientations(),
                      std::vector<Orientation>(p.surface.pages(), c.orientation));
            // Every row is printed, with its amount whole.
            int rows = 0;
            int amounts = 0;
            for (const PrintedText& t : p.surface.texts()) {
                rows += t.text.starts_with("Row ") ? 1 : 0;
                amounts += t.text.find("1,234,567.89") != std::string::npos ||
                                   t.text.find("123,456,789,012.34") != std::string::npos
                               ? 1
                               : 0;
            }
            EXPECT_EQ(rows, 130);
            EXPECT_EQ(amounts, 130);
            EXPECT_TRUE(p.messages.empty());
        }
    }
}

// The Book Asset Ledger's columns (tier 4, 7 points): a life of "39.0" right-set in its column of
// 800 twips ended one blank before a cost that fills its field of 14 characters, and read as one
// text ("39.0 500,000.00"). Neighbouring texts keep two blanks apart, a long amount moving left
// and a left-set text before it cut shorter.
TEST(ListPrinting, NeighbouringColumnsNeverTouch) {
    ReportList list;
    for (const auto& [title, width, align] : {std::tuple{"Account", 1800, CellAlign::Left},
                                              {"Capital Account", 1700, CellAlign::Left},
                                              {"Description", 2700, CellAlign::Left},
                                              {"Asset #", 1000, CellAlign::Right},
                                              {"In Service", 1130, CellAlign::Right},
                                              {"Life", 800, CellAlign::Right},
                                              {"Cost", 1400, CellAlign::Right},
                                              {"Accum Depr", 1400, CellAlign::Right},
                                              {"NBV", 1400, CellAlign::Right}})
        list.addColumn({title, width, align, 5});
    const std::vector<std::vector<std::string>> rows = {
        {"Buildings", "1510", "Warehouse", "9", "01/2010", "39.0", "500,000.00", "12,820.51", "487,179.49"},
        {std::string(50, 'A'), std::string(18, 'C'), std::string(50, 'D'), "123456", "01/2010", "39.0",
         "1,234,567,890.12", "1,234,567,890.12", "-1,234,567,890.12"},
    };
    for (const auto& cells : rows) {
        ReportRow row = list.appendRow();
        for (std::size_t k = 0; k < cells.size(); ++k)
            row.set(k, cells[k]);
    }
    ASSERT_EQ(chooseListTier(columnWidths(list))->number, 4);
    Printed p;
    print(p, list, "201006 - Book Asset Ledger for Harbour Supply");
    EXPECT_EQ(p.surface.textsCloserThan(2), std::vector<std::string>{});
    EXPECT_EQ(p.surface.textsBeyondPage(), std::vector<std::string>{});
    // Every amount is printed whole.
    const std::vector<std::string> last = p.surface.pageLines(1);
    for (const char* amount : {"1,234,567,890.12", "-1,234,567,890.12"})
        EXPECT_NE(last.back().find(amount), std::string::npos) << amount;
}

// A page whose printable area is shorter than the tier's rows need breaks earlier: on US Letter
// a quarter inch in from each edge 63 rows of 9 points fit under the heading, with half an inch
// 60, not 64.
TEST(ListPrinting, AShorterPageHoldsFewerRows) {
    struct Case {
        const char* name;
        PageArea area;
        int rows;
    };
    for (const Case& c :
         {Case{"quarter inch", kLetterPrintable, 63}, Case{"half inch", {10800, 14400}, 60}}) {
        SCOPED_TRACE(c.name);
        Printed p;
        p.surface.setPortraitArea(c.area);
        print(p, twoColumns(70));
        EXPECT_EQ(p.surface.pages(), 2);
        EXPECT_EQ(static_cast<int>(p.surface.pageLines(1).size()) - 8, c.rows);
        EXPECT_EQ(p.surface.pageLines(2)[8],
                  "Asset " + std::to_string(c.rows + 1) + "      " + std::to_string((c.rows + 1) * 100));
        EXPECT_EQ(p.surface.textsBeyondPage(), std::vector<std::string>{});
    }
}

// The printer keeps its orientation from one job to the next: each list sets its own.
TEST(ListPrinting, EachJobSetsItsOrientation) {
    Printed p;
    print(p, twoColumns(3, 10000, 1200));
    EXPECT_EQ(p.surface.pageOrientations(), std::vector<Orientation>{Orientation::Landscape});
    print(p, twoColumns(3));
    EXPECT_EQ(p.surface.pageOrientations(), std::vector<Orientation>{Orientation::Portrait});
    EXPECT_EQ(p.surface.jobsEnded(), 2);
}

} // namespace
} // namespace qel::printing
