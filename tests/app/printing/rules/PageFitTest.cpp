// Texts fitted to their rooms, measured on the recording surface at 10 points, where every
// character takes 120 twips.
#include "app/printing/rules/PageFit.h"
#include "app/printing/rules/RecordingSurface.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qel::printing {
namespace {

// The width of one character in twips at 10 points, so each room below reads as a count of
// characters: 3 * kChar holds exactly three.
constexpr double kChar = 120;

// Each test measures on its own const surface set to 10 points, so every width in its cases
// follows from kChar.
RecordingSurface tenPoints() {
    RecordingSurface s;
    s.setFontSize(10);
    return s;
}

TEST(PageFit, TheBeginningThatFits) {
    struct Case {
        const char* text;
        double room;
        const char* fitted;
    };
    const RecordingSurface s = tenPoints();
    // A room of kChar - 1 is one twip short of a single character, so nothing fits and the result
    // is empty; "Müller" in two characters keeps "Mü", so the two-byte ü counts as one character
    // and its bytes stay together.
    for (const Case& c : {Case{"abcdef", 3 * kChar, "abc"}, Case{"abcdef", 6 * kChar, "abcdef"},
                          Case{"abcdef", kChar - 1, ""}, Case{"M\xC3\xBCller", 2 * kChar, "M\xC3\xBC"}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(fitWidth(s, c.text, c.room), c.fitted);
    }
}

// One case type serves both fitting calls: end and keep are read only when right is false, least
// only when it is true.
struct PlaceCase {
    const char* name;
    bool right;
    const char* text;
    double x, end, pageEnd;
    std::size_t keep;
    double placedX;
    const char* placed;
    double least = 0; // an amount moves left no further
};

TEST(PageFit, CellsInTheirRooms) {
    const RecordingSurface s = tenPoints();
    // For example, the label of 17 characters in a room of 11 keeps 3 of its 9 leading blanks: 3 +
    // 8 = 11. The amount past the edge drops its blanks, and its 5 characters (600 twips) end at
    // pageEnd, so x is 1000 + 720 - 600 = 1000 + kChar.
    const PlaceCase cases[] = {
        {"a text that fits keeps its trailing blanks", false, "   Desk   ", 0, 8 * kChar, 20 * kChar, 3, 0,
         "   Desk   "},
        {"trailing blanks stop at the page's edge", false, "   Desk   ", 0, 8 * kChar, 8 * kChar, 3, 0,
         "   Desk "},
        {"a label loses its indent before its word", false, "         Subtotal", 0, 11 * kChar, 20 * kChar, 3,
         0, "   Subtotal"},
        {"a long text is cut at its room's end", false, "   Conference table", kChar, 9 * kChar, 20 * kChar,
         3, kChar, "   Confe"},
        {"an amount that fits stays as it is", true, "     1,234    ", 0, 10 * kChar, 20 * kChar, 0, 0,
         "     1,234    "},
        {"an amount stays where its field puts it, past its room", true, "     1,234    ", 1000,
         1000 + 6 * kChar, 30 * kChar, 0, 1000, "     1,234    "},
        {"an amount past the page's edge moves left to end there", true, "     1,234    ", 1000, 0,
         1000 + 6 * kChar, 0, 1000 + kChar, "1,234"},
        {"a long amount moves left whole", true, "1,234,567.89  ", 1000, 0, 1000 + 6 * kChar, 0,
         1000 - 6 * kChar, "1,234,567.89"},
        {"an amount wider than the page is cut at its edge", true, "123456789012", 0, 0, 5 * kChar, 0, 0,
         "12345"},
        {"a long amount moves left as far as it may", true, "-123,456", 1000, 0, 1000 + 6 * kChar, 0,
         1000 - 2 * kChar, "-123,456", 1000 - 2 * kChar},
        {"one that may not move far enough is cut at its end", true, "-123,456", 1000, 0, 1000 + 6 * kChar, 0,
         1000 - kChar / 2, "-123,4", 1000 - kChar / 2},
    };
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        // fitRight gets no end or keep, so an amount's own room never cuts it; only the page's
        // edge and least do.
        const Placed p = c.right ? fitRight(s, c.text, c.x, c.pageEnd, c.least)
                                 : fitLeft(s, c.text, c.x, c.end, c.pageEnd, c.keep);
        EXPECT_EQ(p.x, c.placedX);
        EXPECT_EQ(p.text, c.placed);
    }
}

TEST(PageFit, AWholeTextMovesLeftToStayOnThePage) {
    struct Case {
        const char* text;
        double x, pageEnd;
        double placedX;
        const char* placed;
    };
    const RecordingSurface s = tenPoints();
    // In the second case the 9 characters (1080 twips) from 11000 would end at 12080, past 11840,
    // so x becomes 11840 - 1080. In the third, 10 characters can't fit in a page of 5, so the text
    // starts at 0 and is cut.
    for (const Case& c : {Case{"Page   12", 10000, 11840, 10000, "Page   12"},
                          Case{"Page   12", 11000, 11840, 11840 - 9 * kChar, "Page   12"},
                          Case{"abcdefghij", 50, 5 * kChar, 0, "abcde"}}) {
        SCOPED_TRACE(c.text);
        const Placed p = keepOnPage(s, c.text, c.x, c.pageEnd);
        EXPECT_EQ(p.x, c.placedX);
        EXPECT_EQ(p.text, c.placed);
    }
}

// The texts of a line keep two blanks (240 twips) between their printed parts, and an amount
// keeps them inside its own room.
TEST(PageFit, NeighbouringTextsOfALine) {
    struct Case {
        const char* name;
        std::vector<LineText> texts;
        std::vector<std::pair<double, std::string>> placed;
    };
    const RecordingSurface s = tenPoints();
    // In the third case, "39.0" is 4 characters placed at 5 * kChar and ends at 9 * kChar, two
    // blanks before the next text at 11 * kChar. In the fourth, "Of" ends at 2 * kChar, two blanks
    // before the amount, which moves to 4 * kChar.
    const Case cases[] = {
        {"texts that keep their distance stand as they are",
         {{"   Desk", 0, 10 * kChar}, {"     1,234    ", 10 * kChar, 24 * kChar, true}},
         {{0, "   Desk"}, {10 * kChar, "     1,234  "}}},
        {"a left-set text ends two blanks before an amount that fills its field",
         {{"   Conference", 0, 12 * kChar, false, 3}, {"12,345,678.90", 12 * kChar, 30 * kChar, true}},
         {{0, "   Confere"}, {12 * kChar, "12,345,678.90"}}},
        {"an amount that would end one blank before the next moves left",
         {{"      39.0    ", 0, 11 * kChar, true}, {"500,000.00    ", 11 * kChar, 25 * kChar, true}},
         {{5 * kChar, "39.0"}, {11 * kChar, "500,000.00  "}}},
        {"an amount wider than its room moves left, cutting the text before it",
         {{"Office", 0, 10 * kChar}, {"1,234,567,890.12", 10 * kChar, 22 * kChar, true}},
         {{0, "Of"}, {4 * kChar, "1,234,567,890.12"}}},
        {"a text of blanks takes no room",
         {{"   Desk", 0, 8 * kChar, false, 3},
          {"   ", 8 * kChar, 12 * kChar, false, 3},
          {"1,234,567,890.12", 12 * kChar, 24 * kChar, true}},
         {{0, "   D"}, {8 * kChar, ""}, {6 * kChar, "1,234,567,890.12"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::pair<double, std::string>> placed;
        // The page ends at 40 * kChar, past every room here. Each result is turned into a pair so
        // that a mismatch shows a text's position and its content together.
        for (const Placed& p : placeLine(s, c.texts, 40 * kChar))
            placed.emplace_back(p.x, p.text);
        EXPECT_EQ(placed, c.placed);
    }
}

TEST(PageFit, WrappedLines) {
    struct Case {
        const char* name;
        const char* text;
        std::size_t maxLines;
        std::vector<std::string> lines;
    };
    const RecordingSurface s = tenPoints();
    // With a room of 10 characters, "Keep away" (9) can't take " from". A word longer than the
    // room is split at 10 characters, and an empty text still gives one empty line.
    const Case cases[] = {
        {"a short text", "Keep dry", 5, {"Keep dry"}},
        {"broken after words", "Keep away from water and heat", 5, {"Keep away", "from water", "and heat"}},
        {"the last line allowed is cut", "Keep away from water and heat", 2, {"Keep away", "from water"}},
        {"a word longer than the room", "Supercalifragilistic", 5, {"Supercalif", "ragilistic"}},
        {"nothing", "", 5, {""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // maxLines caps the number of lines; words that don't fit within it are dropped, as the
        // third case shows.
        EXPECT_EQ(wrapWithin(s, c.text, 10 * kChar, c.maxLines), c.lines);
    }
}

} // namespace
} // namespace qel::printing
