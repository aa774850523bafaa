// The Form 4562 field tables and amount patterns: which text each field number of each
// template layout receives. The field numbers below are the layouts' published contract, written
// out here rather than taken from the template generator.
#include "form4562/FieldMaps.h"
#include "form4562/FormText.h"

#include "common/ServerError.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace qel::form4562 {
namespace {

// Every field from 3 to `last` as the fill loop sends it.
std::map<int, std::string> fill(int year, const FormValues& v, int last) {
    // One FieldFill serves every field, asked in ascending order from field 3 as the fill loop
    // asks it, so the tests see the texts that sequence of next calls produces.
    FieldFill fill(year, v);
    std::map<int, std::string> texts;
    // The loop runs past the layout's highest mapped field whenever last is larger; later tests
    // expect " " for those extra numbers (2012's field 300, 2018's 297 to 302).
    for (int i = 3; i <= last; ++i)
        texts[i] = fill.next(i);
    return texts;
}

// amountOrBlank and amountOrZero differ only when the amount rounds to zero ("0" and "0.4" give ""
// and "0"). Any text that is not a plain number, such as a word, a starred amount or an indented
// description, comes back unchanged.
TEST(AmountPatternTest, WholeDollarsGroupedByTheOneRule) {
    const struct {
        const char* name;
        std::string text;
        std::string blank; // "#,###"
        std::string zero;  // "#,##0"
    } cases[] = {
        {"plain", "1234567", "1,234,567", "1,234,567"},
        {"half to even", "1234.5", "1,234", "1,234"},
        {"odd half up", "1235.5", "1,236", "1,236"},
        {"below half", "1234.49", "1,234", "1,234"},
        {"negative half", "-2.5", "-2", "-2"},
        {"commas read as digit groups", "12,000", "12,000", "12,000"},
        {"blanks around", "  2500 ", "2,500", "2,500"},
        {"zero", "0", "", "0"},
        {"rounds to zero", "0.4", "", "0"},
        {"empty", "", "", ""},
        {"a word", "Missing", "Missing", "Missing"},
        {"50-year mark", "1,234 *", "1,234 *", "1,234 *"},
        {"description", "  Total 179 Assets", "  Total 179 Assets", "  Total 179 Assets"},
    };
    // Each case is checked against both patterns, and SCOPED_TRACE names the case in any failure.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(amountOrBlank(c.text), c.blank);
        EXPECT_EQ(amountOrZero(c.text), c.zero);
    }
    // The numeric overloads follow the same split: zero is blank under one pattern and "0" under
    // the other, and a negative amount keeps its sign and its grouping.
    EXPECT_EQ(amountOrBlank(0), "");
    EXPECT_EQ(amountOrZero(0), "0");
    EXPECT_EQ(amountOrZero(-1500), "-1,500");
}

// Halves round to the even dollar: 10.5 gives 10, 11.5 gives 12 and -2.5 gives -2.
TEST(WholeDollarsTest, HalfToEvenAndOverflow) {
    EXPECT_EQ(wholeDollars(10.5), 10);
    EXPECT_EQ(wholeDollars(11.5), 12);
    EXPECT_EQ(wholeDollars(-2.5), -2);
    // A value too large for the result must throw ServerError carrying kErrOverflow; if the call
    // returns, ADD_FAILURE records the missing throw.
    try {
        wholeDollars(3e9);
        ADD_FAILURE() << "no overflow";
    } catch (const ServerError& e) {
        EXPECT_EQ(e.number(), kErrOverflow);
    }
}

// layoutOf gives the latest layout year not after the given year (2017 gives 2012, 2024 gives
// 2018, 2030 gives 2025), while 2009, 2010 and 2011 each have their own layout. highestMappedField
// follows the layout, so years sharing a layout share its highest field.
TEST(LayoutTest, YearsShareTheLayoutsFrom2012On) {
    const struct {
        int year;
        int layout;
        int highest;
    } cases[] = {
        {2009, 2009, 203}, {2010, 2010, 265}, {2011, 2011, 265}, {2012, 2012, 290}, {2017, 2012, 290},
        {2018, 2018, 296}, {2024, 2018, 296}, {2025, 2025, 308}, {2030, 2025, 308},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.year);
        EXPECT_EQ(layoutOf(c.year), c.layout);
        EXPECT_EQ(highestMappedField(c.year), c.highest);
    }
}

// A record whose every item is distinct, so that a field's text names the item it came from.
FormValues distinctValues() {
    FormValues v;
    v.ownerName = "Owner";
    v.business = "Business";
    v.identifier = "12-3456789";
    v.line1 = "Missing";
    v.line2 = "900";
    v.line3 = "800";
    v.line4 = 100;
    v.line5 = 400;
    v.line6[0] = {"  Press", "600", "300"};
    v.line6[1] = {"  Lathe", "300", "150"};
    v.line8 = 450;
    v.line9 = 400;
    v.line10 = "10";
    v.line11 = "300";
    v.line12 = 300;
    v.line13 = 110;
    v.line14 = 1400;
    v.line15 = "1500";
    v.line16 = 1600;
    v.line17 = 1700;
    v.line18 = "/Yes";
    // Row r gets basis 1000*(r+1), period r+3 and deduction 10+r. Row c (r = 2) therefore shows
    // 3,000 in column (c) and 12 in column (g), as the table below expects.
    for (int r = 0; r < 7; ++r)
        v.line19[r] = {std::to_string(1000 * (r + 1)),
                       std::to_string(r + 3),
                       "HY",
                       "200 DB",
                       std::to_string(10 + r),
                       ""};
    v.line19[5].method = "150 DB"; // 20-year property
    v.line19h = {"27000", "", "", "", "270", "04-2012"};
    v.line19i = {"39000", "", "", "", "390", "07-2012"};
    v.line19FiftyYear = {"50000", "", "", "", "500", "05-2012"};
    v.line20a = {"6000", "6", "HY", "", "60", ""};
    v.line20b = {"12000", "", "MQ", "", "120", ""};
    v.line20ThirtyYear = {"30000", "", "", "", "300", "03-2012"};
    v.line20c = {"40000", "", "", "", "400", "09-2012"};
    v.line20FiftyYear = {"55000", "", "", "", "550", "N/A"};
    v.line22 = "9999";
    v.line23 = "2300";
    v.line24a = "Yes";
    v.line24b = "No";
    v.line25 = 2500;
    v.line26[0] = {"Car", "03-2012", "75", "20000", "15000", "5", "200 DB", "HY", "3000", "1000"};
    v.line27[0] = {"Van", "04-2012", "40", "10000", "4000", "5", "", "HY", "800", ""};
    v.line28 = 6300;
    v.line29 = 1000;
    v.vehicles[0] = {"8000", "1000", "500", "9500", "Yes", "No", "Yes"};
    v.vehicles[1] = {"6000", "200", "100", "6300", "No", "Yes", "No"};
    v.lines37to41 = {"Yes", "No", "Yes", "No", "Yes"};
    v.line42[0] = {"Patent", "05-2012", "7000", "197", "180", "700"};
    v.line43 = 4300;
    v.line44 = 5000;
    return v;
}

TEST(FieldTableTest, EachLayoutPutsItsItemsAtItsFieldNumbers) {
    const FormValues v = distinctValues();
    const struct {
        const char* item;
        int field[4]; // 2009, 2010, 2011, 2012 layouts; 0: the layout has none
        const char* text;
    } cases[] = {
        {"name", {3, 3, 3, 3}, "Owner"},
        {"business", {4, 4, 4, 4}, "Business"},
        {"identifying number", {5, 127, 5, 5}, "12-3456789"},
        {"line 1", {0, 5, 6, 6}, "Missing"},
        {"line 2", {6, 6, 7, 7}, "900"},
        {"line 3", {0, 7, 8, 8}, "800"},
        {"line 4", {7, 8, 9, 9}, "100"},
        {"line 5", {8, 9, 10, 10}, "400"},
        {"line 6 row 1 (a)", {9, 12, 13, 13}, "  Press"},
        {"line 6 row 2 (c)", {14, 18, 19, 19}, "150"},
        {"line 7", {15, 19, 20, 20}, "1,000"},
        {"line 8", {16, 20, 21, 21}, "450"},
        {"line 9", {17, 21, 22, 22}, "400"},
        {"line 11", {19, 23, 24, 24}, "300"},
        {"line 12", {20, 24, 25, 25}, "300"},
        {"line 13", {21, 25, 26, 26}, "110"},
        {"line 17", {25, 29, 30, 30}, "1,700"},
        {"line 19c (c)", {37, 45, 46, 46}, "3,000"},
        {"line 19c (g)", {41, 49, 50, 50}, "12"},
        {"line 19f (f)", {55, 66, 67, 67}, "150 DB"},
        {"line 19h (b)", {60, 74, 75, 75}, "04-2012"},
        {"line 19h (g)", {62, 81, 82, 82}, "270"},
        {"line 19i (b)", {66, 90, 91, 91}, "07-2012"},
        {"line 19i (c)", {67, 92, 93, 93}, "39,000"},
        {"line 20a (d)", {74, 107, 108, 108}, "6"},
        {"line 20b (e)", {78, 114, 115, 115}, "MQ"},
        {"line 20c (b)", {80, 118, 119, 119}, "09-2012"},
        {"line 20c (e)", {0, 121, 121, 121}, "MM"},
        {"line 20c (g)", {82, 123, 124, 124}, "400"},
        {"line 21", {83, 124, 125, 125}, "6,300"},
        {"line 22", {84, 125, 126, 126}, "9,999"},
        {"line 25", {87, 129, 129, 133}, "2,500"},
        {"line 26 row 1 (g)", {94, 138, 138, 142}, "200 DB - HY"},
        {"line 26 row 1 (i)", {96, 140, 140, 144}, "1,000"},
        {"line 27 row 1 (g)", {121, 169, 169, 173}, "HY"},
        {"line 29", {140, 190, 190, 194}, "1,000"},
        {"line 30 vehicle (b)", {142, 194, 194, 198}, "6,000"},
        {"line 33 vehicle (a)", {159, 214, 214, 218}, "9,500"},
        {"line 35 vehicle (b)", {202, 230, 230, 241}, "Yes"},
        {"line 39", {203, 263, 262, 268}, "Yes"},
        {"line 42 row 1 (f)", {170, 249, 249, 281}, "700"},
        {"line 44", {178, 258, 258, 290}, "5,000"},
    };
    // The index k selects both the year and the column of each case's field array, so the two must
    // stay in the same order.
    const int years[] = {2009, 2010, 2011, 2012};
    for (int k = 0; k < 4; ++k) {
        // Field 300 reaches past the highest field of all four layouts (290 at most), so every
        // number in the table is present in the map.
        const auto texts = fill(years[k], v, 300);
        for (const auto& c : cases) {
            if (c.field[k] == 0)
                continue;
            SCOPED_TRACE(std::string(c.item) + " in the " + std::to_string(years[k]) + " layout");
            EXPECT_EQ(texts.at(c.field[k]), c.text);
        }
    }
}

// Lines 1 and 3, the year's section 179 limits, are amounts as lines 2, 4 and 5 are: grouped in
// threes, and a word (no limits stored) as it stands.
TEST(FieldTableTest, LinesOneAndThreeAreGroupedAsTheOtherAmounts) {
    const struct {
        const char* line1;
        const char* line3;
        const char* shown1;
        const char* shown3;
    } cases[] = {
        {"2500000", "4000000", "2,500,000", "4,000,000"},
        {"1220000", "3050000", "1,220,000", "3,050,000"},
        {"500", "0", "500", "0"},
        {"Missing", "Missing", "Missing", "Missing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line1);
        FormValues v = distinctValues();
        v.line1 = c.line1;
        v.line3 = c.line3;
        for (int year : {2010, 2012, 2024, 2025}) {
            SCOPED_TRACE(year);
            const auto texts = fill(year, v, 10);
            const int line1 = year == 2010 ? 5 : 6; // the 2010 layout is one number lower
            EXPECT_EQ(texts.at(line1), c.shown1);
            EXPECT_EQ(texts.at(line1 + 2), c.shown3);
        }
    }
}

TEST(FieldTableTest, FixedTextsKeepsBlanksAndTheGroupElection) {
    const FormValues v = distinctValues();
    // In 2009, fields 63 and 69 get "" while the listed others get the single blank " ". FieldFill
    // thus returns both kinds of emptiness, and the counting test later tells them apart.
    const auto t2009 = fill(2009, v, 210);
    EXPECT_EQ(t2009.at(26), "/Yes") << "2009 shows line 18 with its slash";
    for (int empty : {63, 69})
        EXPECT_EQ(t2009.at(empty), "");
    for (int blank : {64, 65, 70, 71, 72, 86, 204, 210})
        EXPECT_EQ(t2009.at(blank), " ") << blank;

    const auto t2010 = fill(2010, v, 270);
    EXPECT_EQ(t2010.at(30), "Yes");
    EXPECT_EQ(t2010.at(10), "400") << "keeps line 5";
    EXPECT_EQ(t2010.at(11), "400");
    EXPECT_EQ(t2010.at(15), "300") << "keeps line 6 row 1 (c)";
    EXPECT_EQ(t2010.at(75), "04-2012") << "keeps line 19h (b)";
    EXPECT_EQ(t2010.at(77), "12,000") << "line 20b (c) again";
    EXPECT_EQ(t2010.at(120), "40yrs");
    EXPECT_EQ(t2010.at(121), "MM");
    EXPECT_EQ(t2010.at(122), "S/L");
    EXPECT_EQ(t2010.at(259), "Yes");
    EXPECT_EQ(t2010.at(260), "No");

    const auto t2011 = fill(2011, v, 270);
    EXPECT_EQ(t2011.at(11), "400");
    EXPECT_EQ(t2011.at(12), "400");
    EXPECT_EQ(t2011.at(16), "300");
    // In 2011 the repeated field is compared with its source rather than with a literal.
    EXPECT_EQ(t2011.at(78), t2011.at(113));
    EXPECT_EQ(t2011.at(121), "MM");
    EXPECT_EQ(t2011.at(122), "40yrs");
    EXPECT_EQ(t2011.at(259), "No") << "line 24b before the employer's answers";
    EXPECT_EQ(t2011.at(265), "Yes") << "line 24a after them";

    const auto t2012 = fill(2012, v, 300);
    // The fixed period, convention and method texts of the 2012 layout; they appear whatever the
    // record holds.
    for (const auto& [field, text] : std::map<int, std::string>{
             {79, "27.5"}, {80, "MM"}, {81, "S/L"}, {94, "39"}, {95, "MM"}, {114, "12yrs"}, {73, "S/L"}})
        EXPECT_EQ(t2012.at(field), text) << field;
    EXPECT_EQ(t2012.at(129), "Yes");
    EXPECT_EQ(t2012.at(130), "Yes") << "each yes/no answer fills two fields";
    EXPECT_EQ(t2012.at(264), "Yes");
    EXPECT_EQ(t2012.at(265), "Yes");
    EXPECT_EQ(t2012.at(228), "No") << "line 34 vehicle (b), first field";
    EXPECT_EQ(t2012.at(229), "No");
    // Fields 291 and 300 lie beyond 2012's highest field of 290 and get the same " " as the unused
    // fields inside the layout.
    for (int blank : {32, 33, 128, 134, 238, 274, 282, 291, 300})
        EXPECT_EQ(t2012.at(blank), " ") << blank;
}

// The layouts of 2018 and 2025 are 2012's with the fields of the rows their forms added after it:
// columns (b) to (g) of 30-year property, then of 50-year property under each system.
TEST(FieldTableTest, LaterLayoutsAddTheRowsOfTheirFormsAfter2012s) {
    const FormValues v = distinctValues();
    const auto t2012 = fill(2012, v, 320);
    const auto t2018 = fill(2018, v, 320);
    const auto t2025 = fill(2025, v, 320);
    // Fields 3 to 290 must be identical to 2012's in both later layouts, so the new rows only
    // append numbers.
    for (int field = 3; field <= 290; ++field) {
        EXPECT_EQ(t2018.at(field), t2012.at(field)) << field;
        EXPECT_EQ(t2025.at(field), t2012.at(field)) << field;
    }
    const std::vector<std::string> thirty = {"03-2012", "30,000", "30yrs", "MM", "S/L", "300"};
    const std::vector<std::string> fiftyGds = {"05-2012", "50,000", "50", "MM", "S/L", "500"};
    const std::vector<std::string> fiftyAds = {"N/A", "55,000", "50yrs", "MM", "S/L", "550"};
    // For k in 0..5, the 30-year row takes fields 291 to 296. The 2025 layout then uses 297 to 302
    // for the 50-year GDS row and 303 to 308 for the ADS row, while in 2018 fields 297 to 302 lie
    // past its last field and are " ".
    for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(t2018.at(291 + k), thirty[k]);
        EXPECT_EQ(t2025.at(291 + k), thirty[k]);
        EXPECT_EQ(t2018.at(297 + k), " ");
        EXPECT_EQ(t2025.at(297 + k), fiftyGds[k]);
        EXPECT_EQ(t2025.at(303 + k), fiftyAds[k]);
    }
    EXPECT_EQ(t2025.at(309), " ");
}

// Every field that a layout fills (keep fields included) receives something else than the
// blank of an unused field when every item has a value; the counts are the layouts' own.
TEST(FieldTableTest, EachLayoutFillsItsNumberOfFields) {
    FormValues v = distinctValues();
    // Each listed, vehicle and amortization row is copied from the first so that every row field a
    // layout maps gets a text.
    for (auto& row : v.line26)
        row = v.line26[0];
    for (auto& row : v.line27)
        row = v.line27[0];
    for (auto& column : v.vehicles)
        column = v.vehicles[0];
    v.line42[1] = v.line42[0];
    v.line19h.period = "x";
    const struct {
        int year;
        int filled;
        int highest;
    } cases[] = {{2009, 195, 203}, {2010, 215, 265}, {2011, 215, 265},
                 {2012, 240, 290}, {2018, 246, 296}, {2025, 258, 308}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.year);
        int filled = 0;
        // Only " " counts as unused. An "" text, such as 2009's fields 63 and 69, is counted as
        // filled.
        for (const auto& [field, text] : fill(c.year, v, c.highest + 5))
            if (text != " ")
                ++filled;
        EXPECT_EQ(filled, c.filled);
    }
}

} // namespace
} // namespace qel::form4562
