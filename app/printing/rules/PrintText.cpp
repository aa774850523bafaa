/*
 * Sets the texts of the printouts: fields padded or cut by character count, whole amounts through
 * dollarsShown with zero left blank, typed amounts read as numbers once their commas are gone, and
 * dates with two-digit months and days.
 */
#include "app/printing/rules/PrintText.h"

#include "common/Convert.h"
#include "common/MoneyText.h"
#include "common/Text.h"

#include <cstdio>

namespace qel::printing {
namespace {

// Pads to two digits: 3 gives "03", 12 stays "12".
std::string twoDigits(int n) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%02d", n);
    return buffer;
}

} // namespace

std::string leftSet(std::string_view text, std::size_t width) {
    // Counts characters, not bytes, so "é" takes one place in the field.
    const std::size_t n = characterCount(text);
    if (n >= width)
        return firstCharacters(text, width);
    return std::string(text) + std::string(width - n, ' ');
}

std::string rightSet(std::string_view text, std::size_t width) {
    const std::size_t n = characterCount(text);
    if (n >= width)
        return firstCharacters(text, width);
    return std::string(width - n, ' ') + std::string(text);
}

std::string wholeAmount(double value) {
    return dollarsShown(value, {.blankForZero = true});
}

std::string typedAmount(std::string_view typed) {
    const std::string_view t = trimWhiteSpace(typed);
    // A blank-only text gives "", as wholeAmount does for zero.
    if (t.empty())
        return {};
    // Thousands separators are part of a typed amount.
    std::string plain;
    for (char c : t)
        if (c != ',')
            plain += c;
    // A text that is not a plain number once its commas are gone comes back exactly as typed,
    // surrounding blanks included: " 12a" stays " 12a".
    if (!isPlainNumber(plain))
        return std::string(typed);
    return wholeAmount(leadingNumber(plain));
}

std::string monthDayYear(const Date& date) {
    return twoDigits(date.month()) + "/" + twoDigits(date.day()) + "/" + std::to_string(date.year());
}

std::string monthYear(const Date& date) {
    return twoDigits(date.month()) + "/" + std::to_string(date.year());
}

} // namespace qel::printing
