// The number patterns and dates of the report lists.
#include "tests/app/reports/rules/ListFixture.h"

namespace qel::reports {
namespace {

struct PatternCase {
    const char* name;
    double value;
    NumberPattern pattern;
    const char* shown;
};

// Halves round to the even last digit (2.5 to 2, 0.125 to 0.12, 27.25 to 27.2), judged on the
// value as typed, so 2.675 and 5550 * 0.69, whose doubles are not exact halves, still round as
// halves. A negative that rounds to zero shows 0. The NoZero patterns show a whole zero as empty
// and drop the leading zero before decimals.
TEST(ReportFormat, NumbersShowInTheirPattern) {
    const PatternCase cases[] = {
        {"whole rounds a fraction", 1234.56, kWhole, "1,235"},
        {"whole rounds a half to the even dollar", 2.5, kWhole, "2"},
        {"whole rounds a half up to the even dollar", 18251.5, kWhole, "18,252"},
        {"negative half to the even dollar", -1234.5, kWhole, "-1,234"},
        {"a half read as it was typed", 5550 * 0.69, kWhole, "3,830"},
        {"a half under #,###", 14000.5, kWholeNoZero, "14,000"},
        {"a half of a cent to the even cent", 0.125, kTwoDecimals, "0.12"},
        {"a half of a tenth to the even tenth", 27.25, kOneDecimal, "27.2"},
        {"small negative shows no minus zero", -0.4, kWhole, "0"},
        {"millions grouped", 1234567.891, kTwoDecimals, "1,234,567.89"},
        {"two decimals pad", 1234.5, kTwoDecimals, "1,234.50"},
        {"a stored 2.675 shows as typed", 2.675, kTwoDecimals, "2.68"},
        {"carry through nines", 999.995, kTwoDecimals, "1,000.00"},
        {"one decimal", 27.5, kOneDecimal, "27.5"},
        {"whole 51.0", 51.0, kWhole, "51"},
        {"zero whole", 0, kWhole, "0"},
        {"zero under #,### shows nothing", 0, kWholeNoZero, ""},
        {"#,### groups", 12345, kWholeNoZero, "12,345"},
        {"#,###.#0 of a half", 0.5, kTwoDecimalsNoZero, ".50"},
        {"#,###.#0 of zero", 0, kTwoDecimalsNoZero, ".00"},
        {"#,###.#0 of an amount", 2010, kTwoDecimalsNoZero, "2,010.00"},
        {"large amount", 98765432.1, kWhole, "98,765,432"},
    };
    for (const PatternCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(formatNumber(c.value, c.pattern), c.shown);
    }
}

// monthYear pads the month to two digits, and yearOf of a null gives empty text.
TEST(ReportFormat, DatesShowMonthAndYear) {
    EXPECT_EQ(monthYear(Date(2012, 3, 15)), "03/2012");
    EXPECT_EQ(monthYear(Date(2010, 12, 1)), "12/2010");
    EXPECT_EQ(yearOf(Variant(Date(2009, 7, 1))), "2009");
    EXPECT_EQ(yearOf(Variant()), "");
}

} // namespace
} // namespace qel::reports
