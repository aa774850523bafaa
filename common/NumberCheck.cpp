// The check of a typed number.
#include "common/NumberCheck.h"

#include "common/Convert.h"
#include "common/Text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace qel {

bool numberFits(std::string_view typed, NumberRange range) {
    if (typed.find_first_not_of(" \t\r\n") == std::string_view::npos)
        return true;
    const double value = leadingNumber(typed);
    return std::isfinite(value) && value >= range.low && value <= range.high;
}

std::string numberRefusal(std::string_view field, std::string_view typed, NumberRange range) {
    return std::string(field) + " '" + std::string(typed) + "' must be a number from " +
           formatNumber(range.low) + " to " + formatNumber(range.high) + ". ";
}

std::optional<std::string> numberFault(std::string_view field, std::string_view typed, NumberRange range) {
    if (numberFits(typed, range))
        return std::nullopt;
    return numberRefusal(field, typed, range);
}

std::optional<std::int16_t> typedYear(std::string_view typed) {
    const std::string_view digits = trimWhiteSpace(typed);
    if (digits.empty() || !std::ranges::all_of(digits, [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    long long year = 0;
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
    const char* message = digitsOnly            ? "Year must be between 1900 and 9999!"
                          : isPlainNumber(text) ? "Year must be a whole number!"
                                                : "Year must be numeric!";
    return withTypedAnswer(message, typed);
}

std::string withTypedAnswer(std::string_view message, std::string_view typed) {
    std::string shown(message);
    if (!shown.empty() && shown.back() != ' ')
        shown += ' ';
    return shown + "You typed '" + std::string(typed) + "'.";
}

} // namespace qel
