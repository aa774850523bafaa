// UTF-8 characters, and blanks or white space at either end, as the fields count them.
#include "common/Text.h"

#include <gtest/gtest.h>

namespace qel {
namespace {

TEST(Text, CharactersNotBytes) {
    // "é" is two bytes and one character.
    EXPECT_EQ(characterCount("caf\xC3\xA9"), 4u);
    EXPECT_EQ(firstCharacters("\xC3\xA9t\xC3\xA9", 2), "\xC3\xA9t");
    EXPECT_EQ(firstCharacters("abc", 5), "abc");
    EXPECT_EQ(firstCharacters("abc", 0), "");
}

TEST(Text, TrimWhiteSpace) {
    EXPECT_EQ(trimWhiteSpace("  a b \t\n"), "a b");
    EXPECT_EQ(trimWhiteSpace("   "), "");
    EXPECT_EQ(trimWhiteSpace(""), "");
}

TEST(Text, TrimBlanksOnlyAtEitherEnd) {
    EXPECT_EQ(trimBlanks("  Year  "), "Year");
    EXPECT_EQ(trimBlanks("Zip Code "), "Zip Code");
    EXPECT_EQ(trimBlanks("\tTab\t"), "\tTab\t");
    EXPECT_EQ(trimBlanks("   "), "");
    EXPECT_EQ(trimBlanks(""), "");
}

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
        appendSentence(text, c.message);
        EXPECT_EQ(text, c.joined);
    }
}

} // namespace
} // namespace qel
