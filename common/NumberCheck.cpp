// The check of a typed number.
#include "common/NumberCheck.h"

#include "common/Convert.h"
#include "common/Text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace qel {

bool numberFits(std::string_view typed, NumberRange range) {
    // A text of blanks only, or none, fits any range: nothing typed counts as no number.
    if (typed.find_first_not_of(" \t\r\n") == std::string_view::npos)
        return true;
    // leadingNumber takes the leading number only, so "12abc" is checked as 12 and "abc" as 0.
    const double value = leadingNumber(typed);
    // An infinite value fails the isfinite test; NaN would fail the comparisons as well.
    return std::isfinite(value) && value >= range.low && value <= range.high;
}

std::string numberRefusal(std::string_view field, std::string_view typed, NumberRange range) {
    // For field "Life", typed "x" and range 1 to 50: "Life 'x' must be a number from 1 to 50. ",
    // its trailing space leaving room for a following message.
    return std::string(field) + " '" + std::string(typed) + "' must be a number from " +
           formatNumber(range.low) + " to " + formatNumber(range.high) + ". ";
}

std::optional<std::string> numberFault(std::string_view field, std::string_view typed, NumberRange range) {
    if (numberFits(typed, range))
        return std::nullopt;
    return numberRefusal(field, typed, range);
}

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The digits at the start of a text.
std::size_t digitCount(std::string_view text) {
    std::size_t n = 0;
    while (n < text.size() && isDigit(text[n]))
        ++n;
    return n;
}

} // namespace

// Unlike leadingNumber, the whole text must be one amount; anything left over gives no value.
std::optional<double> typedAmount(std::string_view typed) {
    std::string_view text = trimWhiteSpace(typed);
    // A blank amount reads as 0 and is not refused.
    if (text.empty())
        return 0.0;
    std::string plain; // the amount without its grouping, as strtod reads it
    // A '+' is dropped and a '-' kept for strtod.
    if (text.front() == '-' || text.front() == '+') {
        if (text.front() == '-')
            plain += '-';
        text.remove_prefix(1);
    }
    // The whole part: plain digits, or a first group of one to three digits and groups of three.
    std::size_t n = digitCount(text);
    const bool grouped = n < text.size() && text[n] == ',';
    // Grouping asks for a first group of one to three digits that does not begin with 0: "1,250"
    // passes, while ",250", "0,250" and "1234,567" are refused.
    if (grouped && (n == 0 || n > 3 || text.front() == '0'))
        return std::nullopt;
    plain += text.substr(0, n);
    bool wholeDigits = n > 0;
    text.remove_prefix(n);
    while (grouped && !text.empty() && text.front() == ',') {
        text.remove_prefix(1);
        // Every group after a comma holds exactly three digits, so "1,25" and "1,2500" are
        // refused.
        if (digitCount(text) != 3)
            return std::nullopt;
        plain += text.substr(0, 3);
        text.remove_prefix(3);
    }
    // The decimals.
    bool decimals = false;
    if (!text.empty() && text.front() == '.') {
        text.remove_prefix(1);
        n = digitCount(text);
        plain += '.';
        plain += text.substr(0, n);
        // A point with no digits after it still counts when whole digits stand before it, so "5."
        // reads 5 and ".5" reads 0.5.
        decimals = n > 0;
        text.remove_prefix(n);
    }
    // A sign or a point alone, with no digit anywhere, is no amount.
    if (!(wholeDigits || decimals))
        return std::nullopt;
    // An exponent, as every number field reads one ("1e5").
    if (!text.empty() && (text.front() == 'e' || text.front() == 'E')) {
        plain += 'e';
        text.remove_prefix(1);
        if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
            plain += text.front();
            text.remove_prefix(1);
        }
        // An exponent needs at least one digit: "1e" and "1e+" are refused.
        n = digitCount(text);
        if (n == 0)
            return std::nullopt;
        plain += text.substr(0, n);
        text.remove_prefix(n);
    }
    // Leftovers such as "abc" in "12abc" or "000" in "1 000" refuse the whole text.
    if (!text.empty())
        return std::nullopt;
    // The text is the plain decimal number strtod reads whole; beyond a double it gives the
    // infinite amount of its sign, below the least one 0.
    return std::strtod(plain.c_str(), nullptr);
}

double amountOf(std::string_view typed) {
    // Both an unreadable text and a blank one give 0.
    return typedAmount(typed).value_or(0);
}

std::optional<std::string> amountFault(std::string_view field, std::string_view typed, NumberRange range) {
    const std::optional<double> amount = typedAmount(typed);
    // An unreadable text gets the example message, whatever the range.
    if (!amount)
        return std::string(field) + " '" + std::string(typed) +
               "' must be an amount such as 2800 or 2,800.50. ";
    if (*amount >= range.low && *amount <= range.high)
        return std::nullopt;
    return numberRefusal(field, typed, range);
}

std::optional<std::string> moneyFault(std::string_view field, std::string_view typed) {
    const std::optional<double> amount = typedAmount(typed);
    // The range passed here never comes into play: the same text fails typedAmount again and gets
    // the amount message.
    if (!amount)
        return amountFault(field, typed, {0, 0});
    if (*amount >= -kMoneyLimit && *amount <= kMoneyLimit)
        return std::nullopt;
    // The side exceeded picks the words: an amount above the limit gets "at most", one below its
    // negative "at least -".
    return std::string(field) + " '" + std::string(typed) + "' must be " +
           (*amount > 0 ? std::string("at most ") : std::string("at least -")) + kMoneyLimitText + ". ";
}

std::optional<std::int16_t> typedYear(std::string_view typed) {
    const std::string_view digits = trimWhiteSpace(typed);
    // Only digits pass, so a sign, a point or an inner blank is refused before the number is read.
    if (digits.empty() || !std::ranges::all_of(digits, [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    long long year = 0;
    // from_chars refuses a digit string too long for long long, which then gives no year.
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), year);
    if (error != std::errc() || end != digits.data() + digits.size() || year < kYearRange.low ||
        year > kYearRange.high)
        return std::nullopt;
    return static_cast<std::int16_t>(year);
}

std::optional<std::string> yearFault(std::string_view typed) {
    if (typedYear(typed))
        return std::nullopt;
    const std::string_view text = trimWhiteSpace(typed);
    const bool digitsOnly =
        !text.empty() && std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
    // "12345" gets the range message, "1999.5" the whole-number one, and "19x9" the numeric one.
    const char* message = digitsOnly            ? "Year must be between 1900 and 9999!"
                          : isPlainNumber(text) ? "Year must be a whole number!"
                                                : "Year must be numeric!";
    return withTypedAnswer(message, typed);
}

std::string withTypedAnswer(std::string_view message, std::string_view typed) {
    std::string shown(message);
    // A space is put between message and answer unless the message already ends with one; an empty
    // message gives just "You typed 'x'.".
    if (!shown.empty() && shown.back() != ' ')
        shown += ' ';
    return shown + "You typed '" + std::string(typed) + "'.";
}

} // namespace qel
