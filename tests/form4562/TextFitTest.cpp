// The size at which a field's value fits its box, from Helvetica's widths.
#include "form4562/TextFit.h"

#include <gtest/gtest.h>

namespace qel::form4562 {
namespace {

TEST(TextFitTest, HelveticaWidths) {
    const struct {
        const char* text;
        double em; // the width at 1 point
    } cases[] = {
        {"", 0},
        {"0123456789", 5.56}, // every figure 556
        {"1,234", 2.502},     // the comma 278
        {"Il", 0.5},          // 278 and 222
        {"W", 0.944},
        {"'`", 0.524},                // quotesingle 191 and grave 333, as WinAnsi has them
        {"\xc3\xa9t\xc3\xa9", 2.278}, // two characters outside ASCII, an em each, and t (278)
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_NEAR(helveticaWidth(c.text), c.em, 1e-9);
    }
}

TEST(TextFitTest, AValueWiderThanItsBoxIsSetAtTheSizeThatFits) {
    const struct {
        const char* name;
        const char* text;
        double points;
        double room;
        double fitting;
    } cases[] = {
        {"fits", "Sedan", 7, 70, 7},
        {"empty", "", 7, 0, 7},
        {"fits with room to spare", "0123456789", 7, 39, 7}, // 38.92 points wide
        {"a little too wide", "0123456789", 7, 38.9, 6.9},
        {"a long name", "Delivery vans, Ford Transit Connect", 7, 70, 4.3},
        {"never below the smallest size", "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW", 7, 70, kSmallestFieldPoints},
        {"no room", "1", 7, -2, kSmallestFieldPoints},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const double fitting = fittingPoints(c.text, c.points, c.room);
        EXPECT_DOUBLE_EQ(fitting, c.fitting);
        if (fitting > kSmallestFieldPoints) {
            EXPECT_LE(helveticaWidth(c.text) * fitting, c.room) << "the value fits";
        }
    }
}

} // namespace
} // namespace qel::form4562
