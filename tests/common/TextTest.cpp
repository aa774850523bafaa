// UTF-8 characters, and blanks or white space at either end, as the fields count them.
#include "common/Text.h"

#include <gtest/gtest.h>

namespace qel {
namespace {

TEST(Text, CharactersNotBytes) {
    // "é" is two bytes and one character.
    EXPECT_EQ(characterCount("caf\xC3\xA9"), 4u);
    // firstCharacters counts UTF-8 characters, so the first two of "été" are "é" and "t", three
    // bytes in all.
    EXPECT_EQ(firstCharacters("\xC3\xA9t\xC3\xA9", 2), "\xC3\xA9t");
    // A count past the length gives the whole text, and a count of zero gives an empty one.
    EXPECT_EQ(firstCharacters("abc", 5), "abc");
    EXPECT_EQ(firstCharacters("abc", 0), "");
}

TEST(Text, TrimWhiteSpace) {
    // trimWhiteSpace strips tabs and line breaks at either end as well as blanks, and the blank
    // inside stays.
    EXPECT_EQ(trimWhiteSpace("  a b \t\n"), "a b");
    EXPECT_EQ(trimWhiteSpace("   "), "");
    EXPECT_EQ(trimWhiteSpace(""), "");
}

TEST(Text, TrimBlanksOnlyAtEitherEnd) {
    EXPECT_EQ(trimBlanks("  Year  "), "Year");
    EXPECT_EQ(trimBlanks("Zip Code "), "Zip Code");
    // trimBlanks strips only the blank character, so tabs at either end stay.
    EXPECT_EQ(trimBlanks("\tTab\t"), "\tTab\t");
    EXPECT_EQ(trimBlanks("   "), "");
    EXPECT_EQ(trimBlanks(""), "");
}

// The control characters no text field holds: C0, DEL and C1 (U+0080 to U+009F, two bytes in
// UTF-8), each counted once; a run of them between two words becomes one blank, a run at either
// end or beside a blank goes; every other character, and the bytes of a malformed sequence, stay.
TEST(Text, ControlCharactersAreTakenOutAndCounted) {
    // Each case gives the text kept, how many control characters were dropped, and how many runs
    // were turned into a blank.
    struct Case {
        const char* name;
        std::string text;
        std::string kept;
        std::size_t dropped;
        std::size_t blanks;
    } const cases[] = {
        {"plain", "Office desk", "Office desk", 0, 0},
        {"NUL inside", std::string("Desk\0top", 8), "Desk top", 1, 1},
        {"lines of notes", "sold at year end\r\nkeys returned", "sold at year end keys returned", 2, 1},
        {"tab and line break at the end", "Desk\ttop\r\n", "Desk top", 3, 1},
        {"at the start", "\n\tDesk", "Desk", 2, 0},
        {"beside a blank", "year end \nkeys \x1B returned", "year end keys  returned", 2, 0},
        {"escape, DEL and a C1 control", "A\x1B B\x7F C\xC2\x85", "A B C", 3, 0},
        {"a C1 control between words",
         "a\xC2\x85"
         "b",
         "a b", 1, 1},
        {"the last C1 control", "a\xC2\x9F", "a", 1, 0},
        {"no-break space stays",
         "a\xC2\xA0"
         "b",
         "a\xC2\xA0"
         "b",
         0, 0},
        {"letters beyond ASCII", "B\xC3\xBCrostuhl \xE2\x82\xAC", "B\xC3\xBCrostuhl \xE2\x82\xAC", 0, 0},
        {"between letters beyond ASCII", "B\xC3\xBCro\nstuhl", "B\xC3\xBCro stuhl", 1, 1},
        {"a stray continuation byte stays",
         "a\x85"
         "b",
         "a\x85"
         "b",
         0, 0},
        {"a lead byte before a C0 control", "a\xC2\x05", "a\xC2", 1, 0},
        {"nothing but controls", std::string("\0\n", 2), "", 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Worked: "Desk\ttop\r\n" drops three controls. The tab between words becomes the one
        // blank and the line break at the end goes, leaving "Desk top". In "keys \x1B returned"
        // the escape beside blanks is dropped without adding a blank, so both existing blanks
        // stay.
        const ControlsDropped out = withoutControlCharacters(c.text);
        // A malformed byte is kept as it is: in "a\xC2\x05" the lead byte stays and only the C0
        // control goes.
        EXPECT_EQ(out.text, c.kept);
        EXPECT_EQ(out.dropped, c.dropped);
        EXPECT_EQ(out.blanks, c.blanks);
    }
}

// A cursor in the text (a byte offset) lands after the same character; one just after a run that
// became a blank lands after the blank.
TEST(Text, AMarkFollowsTheTextItIsIn) {
    // Each case gives a byte offset into the text and the offset it should have in the kept text.
    struct Case {
        const char* name;
        std::string text;
        std::size_t mark;
        std::size_t landed;
    } const cases[] = {
        {"at the start", "a\nb", 0, 0},
        {"before the run", "a\nb", 1, 1},
        {"after the run", "a\nb", 2, 2},
        {"at the end", "a\nb", 3, 3},
        {"past the end", "a\nb", 9, 3},
        {"after a run dropped at the end", "ab\r\n", 4, 2},
        {"after a run dropped at the start", "\r\nab", 2, 0},
        {"within a run", "a\r\nb", 2, 1},
        {"after a C1 control",
         "a\xC2\x85"
         "b",
         3, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Worked: in "a\r\nb" an offset of 2, inside the run, lands at 1, before the blank. After
        // "a\xC2\x85" (offset 3) it lands at 2, after the blank. An offset of 9, past the end, is
        // held to the kept length of 3.
        EXPECT_EQ(withoutControlCharacters(c.text, c.mark).mark, c.landed);
    }
}

// appendSentence adds a period to text with no sentence end, turning a trailing blank into ". ".
// It adds a blank only when none ends the text, and it drops the message's own leading blank.
TEST(Text, MessagesRunTogetherAsSentences) {
    struct Case {
        const char* name;
        const char* text;
        const char* message;
        const char* joined;
    } cases[] = {
        {"first message", "", "Cost Missing! ", "Cost Missing! "},
        {"each ends its sentence", "Cost Missing! ", "Method Missing! ", "Cost Missing! Method Missing! "},
        {"no blank between them", "Class can not be blank.", "Amortize code can not be blank.",
         "Class can not be blank. Amortize code can not be blank."},
        {"no sentence end", "Business Percent is 50% or less. ADS S/L will be used", "Book Cost missing. ",
         "Business Percent is 50% or less. ADS S/L will be used. Book Cost missing. "},
        {"blank but no sentence end", " convention needs to be 'mid month' ", "179 is not allowed! ",
         " convention needs to be 'mid month'. 179 is not allowed! "},
        {"message begins with a blank", "Basis needs to be greater then zero.", " Sold amount is missing. ",
         "Basis needs to be greater then zero. Sold amount is missing. "},
        {"question", "Why?", "Because.", "Why? Because."},
        {"nothing to append", "Cost Missing", "", "Cost Missing"},
        {"blanks so far", "  ", "Cost Missing! ", "  Cost Missing! "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = c.text;
        // An empty message leaves the text as it is, with no period added, and a text that is
        // empty or holds only blanks takes the message with nothing added.
        appendSentence(text, c.message);
        EXPECT_EQ(text, c.joined);
    }
}

TEST(Text, ALongPathIsShortenedInTheMiddle) {
    std::string euros; // 300 characters of three bytes each
    for (int i = 0; i < 300; ++i)
        euros += "\xE2\x82\xAC";
    // Worked: a path of 4,095 characters keeps its first 38 and last 59 with "..." between them,
    // so 1+37+3+46+13 = 100 characters. The euro path is cut at the same character counts, though
    // each euro is three bytes.
    const struct {
        std::string path;
        std::string shown;
    } paths[] = {
        {"/data/VOSSMERE.MDB", "/data/VOSSMERE.MDB"},
        {std::string(100, 'a'), std::string(100, 'a')},
        {"/" + std::string(4081, 'f') + "/VOSSMERE.MDB",
         "/" + std::string(37, 'f') + "..." + std::string(46, 'f') + "/VOSSMERE.MDB"},
        {"/" + euros + "/VOSSMERE.MDB",
         "/" + euros.substr(0, 37 * 3) + "..." + euros.substr(0, 46 * 3) + "/VOSSMERE.MDB"},
    };
    for (const auto& p : paths) {
        EXPECT_EQ(shortenedPath(p.path), p.shown);
        // A path of exactly 100 characters is shown whole, and no shortened path is longer than
        // 100 characters.
        EXPECT_LE(characterCount(shortenedPath(p.path)), 100u);
    }
}

} // namespace
} // namespace qel
