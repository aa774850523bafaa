// Conversions and amount patterns of a Form 4562 run.
#include "form4562/FormText.h"

#include "common/Convert.h"
#include "common/Money.h"
#include "common/MoneyText.h"
#include "common/ServerError.h"

#include <cctype>
#include <cstdio>
#include <optional>

namespace qel::form4562 {
namespace {

constexpr const char* kSource = "Display4562";

bool isDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// The value of a text that is a number as a whole, commas allowed between digits; nothing for
// any other text.
std::optional<double> wholeNumber(std::string_view text) {
    // Blanks at both ends are trimmed first, so " 1,250 " is read as 1250.
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    std::string plain;
    std::size_t i = 0;
    // Only one leading sign is taken into `plain`; a second sign stops the loop below, and the
    // whole text is then rejected.
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        plain += text[i++];
    bool digits = false;
    for (; i < text.size(); ++i) {
        if (isDigit(text[i])) {
            plain += text[i];
            digits = true;
        } else if (text[i] == ',' && digits && i + 1 < text.size() && isDigit(text[i + 1])) {
            continue;
        } else {
            break;
        }
    }
    // Fraction digits count as digits too, so ".5" reads as 0.5, while "-" or "." alone give
    // nothing.
    if (i < text.size() && text[i] == '.') {
        plain += text[i++];
        for (; i < text.size() && isDigit(text[i]); ++i) {
            plain += text[i];
            digits = true;
        }
    }
    // Leftover text such as "12 apples" makes the whole text no number.
    if (!digits || i != text.size())
        return std::nullopt;
    // `plain` holds only a sign, digits and at most one point, so strtod reads all of it.
    return std::strtod(plain.c_str(), nullptr);
}

std::string formatAmount(const std::string& text, bool zeroAsZero) {
    const std::optional<double> number = wholeNumber(text);
    // A text that is no number, such as "Missing" or "", is returned unchanged.
    if (!number)
        return text;
    return dollarsShown(*number, {.blankForZero = !zeroAsZero});
}

} // namespace

std::string asText(const Variant& value, std::string_view what) {
    if (value.isNull())
        throw ServerError(kErrInvalidUseOfNull, kSource,
                          "Invalid use of Null: " + std::string(what) + " has no value",
                          ErrorKind::Conversion);
    // For example, a date of March 5, 2024 gives "03/05/2024"; 16 bytes hold the ten characters
    // and the terminator.
    if (value.isDate()) {
        const Date d = value.toDate();
        char buf[16];
        std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", d.month(), d.day(), d.year());
        return buf;
    }
    return value.toString();
}

std::string textOrEmpty(const Variant& value) {
    // The empty name is never shown, because a Null is handled before asText is called.
    return value.isNull() ? std::string() : asText(value, "");
}

std::string monthYear(const Variant& value, std::string_view what) {
    // A Null goes to asText only so that it raises ServerError naming `what`; the returned text is
    // not used.
    if (value.isNull())
        asText(value, what);
    const Date d = value.toDate();
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d-%04d", d.month(), d.year());
    return buf;
}

std::string answerText(const Variant& value) {
    // Null counts as "No"; the check keeps toBool from being applied to a Null.
    return !value.isNull() && value.toBool() ? "Yes" : "No";
}

double numberOf(std::string_view text) {
    return leadingNumber(text);
}

std::string plainNumber(double value) {
    return formatNumber(value);
}

std::int32_t wholeDollars(double value) {
    return wholeDollars32(value, "amount", kSource);
}

double shownDollars(const std::string& text) {
    const std::optional<double> number = wholeNumber(text);
    // An amount text is rounded the way the form prints it; any other text falls back to the
    // number it begins with.
    return number ? qel::wholeDollars(*number) : numberOf(text);
}

std::string amountOrBlank(const std::string& text) {
    return formatAmount(text, false);
}

std::string amountOrZero(const std::string& text) {
    return formatAmount(text, true);
}

// The whole-number overloads go through their decimal text, so 0 gives "" here and "0" in
// amountOrZero.
std::string amountOrBlank(std::int32_t value) {
    return formatAmount(std::to_string(value), false);
}

std::string amountOrZero(std::int32_t value) {
    return formatAmount(std::to_string(value), true);
}

} // namespace qel::form4562
