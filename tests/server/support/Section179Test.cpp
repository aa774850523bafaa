// The section 179 rule: which assets are section 179 property and which may take no section 179
// expense, by method, life, business use and amount.
#include "server/support/Section179.h"

#include <gtest/gtest.h>

#include <string>

namespace qel {
namespace {

using Bar = Section179Bar;

TEST(Section179, PropertyAndRefusalByMethodLifeUseAndAmount) {
    struct Case {
        const char* name;
        Section179Figures asset;
        bool property;
        Bar bar;
        bool refused;
    } cases[] = {
        // Declining-balance property above 50 % business use, with or without an amount.
        {"machine", {"MACRS", 7, 1, 0}, true, Bar::None, false},
        {"machine with 179", {"MACRS", 7, 1, 5000}, true, Bar::None, false},
        {"computer at 51 %", {"MACRS", 5, 0.51, 0}, true, Bar::None, false},
        {"paving (150 DB)", {"MACRS", 15, 1, 0}, true, Bar::None, false},
        {"MACRS 150", {"MACRS 150", 10, 1, 0}, true, Bar::None, false},
        {"car at 75 %", {"Listed", 5, 0.75, 0}, true, Bar::None, false},
        {"car at 50.5 % with 179", {"Listed", 5, 0.505, 1000}, true, Bar::None, false},
        // Property that is no declining-balance property is section 179 property only with an
        // amount.
        {"building", {"MACRS", 39, 1, 0}, false, Bar::None, false},
        {"building with 179 (qualified improvements)", {"MACRS", 39, 1, 50000}, true, Bar::None, false},
        {"pre-1994 building with 179", {"MACRS", 31.5, 1, 1000}, true, Bar::None, false},
        {"MACRS of 50 years", {"MACRS", 50, 1, 0}, false, Bar::None, false},
        {"MACRS of a life without a caption", {"MACRS", 4, 1, 0}, false, Bar::None, false},
        {"ADS", {"ADS", 10, 1, 0}, false, Bar::None, false},
        {"ADS with 179", {"ADS", 10, 1, 800}, true, Bar::None, false},
        {"straight line with 179", {"S/L", 10, 1, 800}, true, Bar::None, false},
        {"method with no name", {"", 7, 1, 0}, false, Bar::None, false},
        {"method in other capitals", {"macrs", 7, 1, 0}, false, Bar::None, false},
        {"negative amount", {"MACRS", 39, 1, -100}, false, Bar::None, false},
        // Property that may take no amount: flagged only when it takes one, and then refused.
        {"rental house", {"MACRS", 27.5, 1, 0}, false, Bar::ResidentialRental, false},
        {"rental house with 179", {"MACRS", 27.5, 1, 10000}, true, Bar::ResidentialRental, true},
        {"rental on straight line with 179", {"S/L", 27.5, 1, 10000}, true, Bar::ResidentialRental, true},
        {"machine at 50 %", {"MACRS", 7, 0.5, 0}, false, Bar::HalfBusinessUse, false},
        {"car at 40 % with 179", {"Listed", 5, 0.4, 3000}, true, Bar::HalfBusinessUse, true},
        {"MACRS 150 at 40 %", {"MACRS 150", 10, 0.4, 0}, false, Bar::HalfBusinessUse, false},
        {"patent", {"Amortize", 15, 1, 0}, false, Bar::Amortized, false},
        {"patent with 179", {"Amortize", 15, 1, 2000}, true, Bar::Amortized, true},
        {"patent at 40 % with 179", {"Amortize", 15, 0.4, 2000}, true, Bar::Amortized, true},
        {"land", {"Non-Depr", 0, 1, 0}, false, Bar::NotDepreciated, false},
        {"land with 179", {"Non-Depr", 0, 1, 1}, true, Bar::NotDepreciated, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Section179Verdict v = Section179Of(c.asset);
        EXPECT_EQ(v.property, c.property);
        EXPECT_EQ(v.bar, c.bar);
        EXPECT_EQ(v.refused, c.refused);
    }
}

} // namespace
} // namespace qel
