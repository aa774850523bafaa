// The asset codes: method captions, convention ids, the engine's method and the fiscal months.
#include "server/support/AssetCodes.h"

#include "common/Convert.h"
#include "common/Money.h"
#include "common/ServerError.h"
#include "server/data/FiscalPeriod.h"
#include "server/engine/BookMonths.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace qel {
namespace {

// The source name every ServerError raised in this file carries.
constexpr const char* kSource = "AssetCodes";

// The whole text as a number of decimal digits only; false for anything else.
bool digitsOnly(std::string_view text, int& value) {
    // Nine digits at most keeps any accepted value within int, so from_chars never reports an
    // overflow for text that gets this far.
    if (text.empty() || text.size() > 9)
        return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end test refuses trailing characters such as "7a"; the sign test refuses "-7", which
    // from_chars accepts.
    return ec == std::errc() && end == text.data() + text.size() && value >= 0;
}

[[noreturn]] void notADate(std::string_view text) {
    throw ServerError(kTypeMismatch, kSource,
                      "Type mismatch: \"" + std::string(text) + "\" is no month and year (mm/yyyy).",
                      ErrorKind::Conversion);
}

} // namespace

std::string ShowMethod(std::string_view method, std::int16_t life) {
    if (method == "MACRS" || method == "Listed") {
        switch (life) {
        case 3:
        case 5:
        case 7:
        case 10:
            return "200 DB";
        case 15:
        case 20:
            return "150 DB";
        default:
            // A "MACRS" or "Listed" life between the listed ones falls here: 25 gives "S/L", while
            // 12, 0 or a negative life gives "".
            return life > 20 ? "S/L" : "";
        }
    }
    if (method == "ADS" || method == "S/L")
        return "S/L";
    if (method == "Amortize")
        return "Amortize";
    if (method == "Non-Depr")
        return "None";
    if (method == "MACRS 150")
        return "150 DB";
    return "Unknown";
}

std::string ShowMethodOfLife(std::string_view method, double lifeYears) {
    constexpr double kLow = std::numeric_limits<std::int16_t>::min();
    constexpr double kHigh = std::numeric_limits<std::int16_t>::max();
    // Half-even rounding sends 27.5 to 28, so "MACRS" 27.5 shows "S/L".
    const double life = roundHalfEven(lifeYears);
    // A life that is no number at all is taken as the lowest, which no method has.
    return ShowMethod(method, static_cast<std::int16_t>(!(life >= kLow) ? kLow : std::min(life, kHigh)));
}

bool ListedAtHalfUseOrLess(std::string_view method, double businessFraction) {
    return method == "Listed" && !MoreThanHalfBusinessUse(businessFraction);
}

std::string StoredMethodCaption(std::string_view method, double lifeYears, double businessFraction) {
    // "Listed" at a fraction of exactly 0.5 gives "S/L" whatever its life. At 0.6 with life 5 it
    // falls through and gives "200 DB".
    if (ListedAtHalfUseOrLess(method, businessFraction))
        return "S/L";
    return ShowMethodOfLife(method, lifeYears);
}

double StoredDollars(double dollars) {
    return roundToCents(dollars);
}

double CostBasisDollars(double cost, double businessFraction, double section179, double allowance,
                        double otherDeductions) {
    return dollarFigures(cost, businessFraction, section179, allowance, otherDeductions).basis;
}

bool IsRealProperty(std::string_view method, double lifeYears) {
    // The test is strict: 27 is not real property, 27.5 is.
    return (method == "MACRS" || method == "ADS") && lifeYears > kRealPropertyAbove;
}

std::int16_t ConventionIdOf(std::string_view description) {
    if (description == "Half Year")
        return kHalfYear;
    if (description == "Mid Qtr")
        return kMidQtr;
    if (description == "Mid Month")
        return kMidMonth;
    return kNoConvention;
}

RunMethod MapMethodForRun(const std::string& method, double businessFraction, double life) {
    // "Listed" is tested before "MACRS", so listed property never takes the Macrs27/31/39
    // mappings. At 0.5 with life 5 it gives {"ADS", 5}.
    if (method == "Listed")
        return {MoreThanHalfBusinessUse(businessFraction) ? "MACRS" : "ADS", life};
    if (method == "MACRS") {
        // Exact equality works here because 31.5, 27.5 and 39 are exactly representable doubles. A
        // life of 31.4 or 31.6 reaches the "above 39" test and otherwise runs unmapped.
        if (life == 31.5)
            return {"Macrs31", 32};
        if (life == 27.5)
            return {"Macrs27", 28};
        if (life == 39)
            return {"Macrs39", 39};
        if (life > 39)
            return {"ADS", life};
    }
    return {method, life};
}

FiscalMonth ToFiscalMonth(int calendarMonth, int calendarYear, int yearEndMonth) {
    const FiscalYearEnd end(yearEndMonth);
    if (calendarMonth < 1 || calendarMonth > 12)
        throw ServerError::invalidArgument(kSource, "The month " + std::to_string(calendarMonth) +
                                                        " is not a month from 1 to 12.");
    // June year end (6): July gives 7+12-6 = 13, then 1. June gives 12. With a December year end
    // every month keeps its number.
    const int month = calendarMonth + 12 - yearEndMonth;
    return {month > 12 ? month - 12 : month, end.fiscalYearOf(Date(calendarYear, calendarMonth, 1))};
}

Date FiscalMonthStart(const Date& calendar, int yearEndMonth) {
    const FiscalMonth f = ToFiscalMonth(calendar.month(), calendar.year(), yearEndMonth);
    // The fiscal year is stored as the date's year. July 2003 with a June year end becomes the
    // first of month 1, 2004.
    return Date(f.year, f.month, 1);
}

std::string defaultPeriod(int todayMonth, int workingYear, int yearEndMonth) {
    const FiscalMonth f = ToFiscalMonth(todayMonth, workingYear, yearEndMonth);
    return periodText(Date(f.year, f.month, 1));
}

FiscalMonth InServiceToFiscalMonth(std::string_view calendarDate, int yearEndMonth) {
    const std::size_t slash = calendarDate.find('/');
    int month = 0;
    int year = 0;
    // The size test comes before substr(size - 4), which would throw std::out_of_range on shorter
    // text. "7/1/2004" reads month "7" and year "2004". "/2004" fails on its empty month.
    // "13/2004" passes here and is refused by ToFiscalMonth.
    if (slash == std::string_view::npos || calendarDate.size() < 4 ||
        !digitsOnly(calendarDate.substr(0, slash), month) ||
        !digitsOnly(calendarDate.substr(calendarDate.size() - 4), year))
        notADate(calendarDate);
    return ToFiscalMonth(month, year, yearEndMonth);
}

std::string InServiceToFiscalDate(std::string_view calendarDate, int yearEndMonth) {
    const FiscalMonth f = InServiceToFiscalMonth(calendarDate, yearEndMonth);
    // std::to_string writes no leading zero, so "07/2003" with a June year end gives "1/2004".
    return std::to_string(f.month) + "/" + std::to_string(f.year);
}

Date BookLifeEnd(const Date& fiscalStart, double bookLifeYears) {
    const double months = depr::bookLifeMonths(bookLifeYears);
    constexpr double kMostMonths = 12.0 * std::numeric_limits<std::int16_t>::max();
    // The negated range test also catches NaN. The bound is 12 × 32767 = 393,204 months, which
    // keeps the int cast below in range.
    if (!(months >= -kMostMonths && months <= kMostMonths))
        throw ServerError(kErrOverflow, kSource,
                          std::isfinite(bookLifeYears)
                              ? "Overflow: the book life " + formatNumber(bookLifeYears) + " is too large."
                              : std::string("Overflow: the book life is no number."),
                          ErrorKind::Conversion);
    return fiscalStart.addMonths(static_cast<int>(months));
}

std::int16_t GetFiscalEndMth(std::int32_t companyId) {
    // The month of the company's year-end date, always 1 to 12, narrowed to 16 bits.
    return static_cast<std::int16_t>(companyYearEnd(companyId).month());
}

} // namespace qel
