// Number, date and text display of the report lists.
#include "app/reports/rules/ReportFormat.h"

#include "common/Convert.h"
#include "common/MoneyText.h"
#include "common/Text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace qel::reports {
namespace {

// Puts a comma before each digit that has a multiple of three digits from it to the end, never
// before the first: "1234567" (7 digits) gets commas before its 2nd and 5th digits and reads
// "1,234,567". An empty string stays empty.
std::string grouped(const std::string& whole) {
    std::string out;
    const std::size_t n = whole.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += ',';
        out += whole[i];
    }
    return out;
}

std::string twoDigits(int n) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", n);
    return buf;
}

std::string fourDigits(int n) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d", n);
    return buf;
}

} // namespace

// A non-finite value shows nothing. Whole patterns are written by dollarsShown, blank for zero
// under a pattern without a leading zero. Other patterns round, print the absolute value, then
// rebuild the text as sign, grouped whole part and fraction. For example, -1234.5 under
// kTwoDecimals prints "1234.50" and becomes "-1,234.50".
std::string formatNumber(double value, NumberPattern pattern) {
    if (!std::isfinite(value))
        return {};
    // A whole figure is a money figure as shown (common/MoneyText.h).
    if (pattern.decimals == 0)
        return dollarsShown(value, {.blankForZero = !pattern.leadingZero});
    // The nearest double to the amount at the pattern's places prints those places exactly.
    const double rounded = roundHalfEven(value, pattern.decimals);
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.*f", pattern.decimals, std::fabs(rounded));
    const std::string digits(buffer);
    const std::size_t point = digits.find('.');
    std::string whole = digits.substr(0, point);
    // Under a pattern without a leading zero, 0.5 prints "0.50", loses its "0" and shows ".50".
    if (whole == "0" && !pattern.leadingZero)
        whole.clear();
    // The sign is taken from the rounded value, so a value that rounds to zero (even -0.0, which
    // is not below 0) shows no minus.
    std::string out = rounded < 0 ? "-" : "";
    out += grouped(whole);
    out += digits.substr(point);
    return out;
}

std::string monthYear(const Date& date) {
    return twoDigits(date.month()) + "/" + fourDigits(date.year());
}

std::string yearOf(const Variant& value) {
    if (value.isNull())
        return {};
    return fourDigits(value.toDate().year());
}

// A date is written as "mm/dd/yyyy" rather than through toString. Any other value is converted to
// text and trimmed.
std::string trimmedText(const Variant& value) {
    if (value.isDate()) {
        const Date d = std::get<Date>(value.storage());
        return twoDigits(d.month()) + "/" + twoDigits(d.day()) + "/" + fourDigits(d.year());
    }
    return std::string(trimBlanks(value.toString()));
}

} // namespace qel::reports
