// The one check of a number a user types: into an amount, a life, a percentage or a whole-number
// field of a window, or a year typed at a year prompt. An amount of money is read by one rule
// (typedAmount: "2,800" is 2800, "2,80" is no amount); other numbers are read as the leading
// number of their text (leadingNumber). This check refuses such a number when it overflows,
// is not finite, or lies outside the range its column (and what the program does with it) can
// hold, so that nothing typed is ever stored as something else, such as 0. A year prompt takes a
// whole year and nothing else, and every refusal quotes what was typed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qel {

// The values a field can hold, both ends included.
struct NumberRange {
    double low;
    double high;
};

// Dollars kept as REAL columns and handed to the depreciation engine, which takes amounts of at
// most 15 digits.
inline constexpr NumberRange kDollarRange{-1e15, 1e15};
// Amounts and counts kept or computed as 32-bit whole numbers (the section 179 amount and the
// disposal amount of a run, the alternative books' amounts, INTEGER columns, miles).
inline constexpr NumberRange kWholeRange{-2147483648.0, 2147483647.0};
// Years, typed or kept: four digits from 1900, the first year a date of this system can hold.
inline constexpr NumberRange kYearRange{1900, 9999};
// Lives in years: a life ends within the dates of this system, and its months fit the 16-bit
// counts the book life end is computed with.
inline constexpr NumberRange kLifeRange{0, 999};
// A business percentage typed as a percentage (0 to 100) or as a fraction.
inline constexpr NumberRange kPercentRange{0, 100};

// Whether the typed text holds a number the field can take: true for an empty or blank text (a
// required field says so itself) and for a text whose leading number is finite and within the
// range. A text without a leading number reads as 0, as the windows read it.
bool numberFits(std::string_view typed, NumberRange range);

// The refusal of a typed text as a number of the field, naming the field and quoting what was
// typed: "Cost '1e400' must be a number from -1000000000000000 to 1000000000000000. ".
std::string numberRefusal(std::string_view field, std::string_view typed, NumberRange range);

// The refusal of a typed number that does not fit (numberFits); nothing when it fits.
std::optional<std::string> numberFault(std::string_view field, std::string_view typed, NumberRange range);

// An amount of money as a user types it, by US convention: blanks at either end, an optional
// sign, then the whole part either as plain digits ("2800", "0800") or grouped in threes by ","
// ("2,800", "1,234,567": a first group of one to three digits that does not start with 0, then
// groups of exactly three), then an optional "." and decimals ("12,500.50", "2.800" is 2.8,
// ".5"), then an optional exponent, as every number field reads one ("1e5" is 100000). A blank
// text is 0: a required field says so itself. Nothing for any other text, so that no amount is
// ever read as its leading digits: "1,2,3", "2,80", ",800", "0,800", "2 800", "$2,800", "-", ".",
// "1e", "12.5.0". An amount past what a double holds reads as infinite, which no range takes.
std::optional<double> typedAmount(std::string_view typed);

// The value of an amount field for what a window works out while the user types: typedAmount of
// the text, 0 for a text that is no amount (amountFault refuses it before anything is stored).
double amountOf(std::string_view typed);

// The refusal of a typed amount, naming the field and quoting what was typed: a text that is no
// amount, "State Cost '2,80' must be an amount such as 2800 or 2,800.50. "; an amount outside the
// range, numberRefusal. Nothing for an amount that fits, a blank text included.
std::optional<std::string> amountFault(std::string_view field, std::string_view typed, NumberRange range);

// The most an amount of money typed into the asset window may be, either way of 0: what its money
// fields take, and its words.
inline constexpr double kMoneyLimit = 999'999'999.99;
inline constexpr const char* kMoneyLimitText = "999,999,999.99";

// The refusal of a typed amount of money, naming the field and quoting what was typed: a text
// that is no amount as amountFault refuses it; an amount past the limit, with the limit in words,
// "Cost '12345678901234' must be at most 999,999,999.99. " ("at least -999,999,999.99" below it).
// Nothing for an amount within it, a blank text included.
std::optional<std::string> moneyFault(std::string_view field, std::string_view typed);

// A year typed at a year prompt (or into a window's year box that is handed on as one): its
// digits alone, blanks at either end allowed, from 1900 to 9999 (kYearRange). Nothing for any
// other text: "2020abc", "2 020", "2020.5", "+2020" and "" are no year.
std::optional<std::int16_t> typedYear(std::string_view typed);

// Why a year prompt refuses the typed text, quoting it; nothing when typedYear takes it.
//   "Year must be numeric! You typed '2020abc'."            no number at all
//   "Year must be a whole number! You typed '2020.5'."      a number with a sign, point or exponent
//   "Year must be between 1900 and 9999! You typed '1899'." digits outside the years
std::optional<std::string> yearFault(std::string_view typed);

// A prompt's refusal followed by the answer it refuses: "<message> You typed '<typed>'."
std::string withTypedAnswer(std::string_view message, std::string_view typed);

} // namespace qel
