// The derived values of the asset form.
#include "app/assets/rules/AssetAmounts.h"

#include "common/Convert.h"
#include "common/Money.h"
#include "common/MoneyText.h"
#include "common/NumberCheck.h"
#include "server/support/AssetCodes.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <limits>

namespace qel::assets {
namespace {

// Empty text counts as not all digits. The unsigned char cast keeps isdigit defined for characters
// with the high bit set.
bool allDigits(std::string_view text) {
    if (text.empty())
        return false;
    for (const char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    return true;
}

// The text taken whole as a number.
std::optional<double> whole(std::string_view text) {
    // Text that isPlainNumber refuses gives nothing, rather than the number at its start.
    if (!isPlainNumber(text))
        return std::nullopt;
    return leadingNumber(text);
}

// The last n characters of a text (the whole text when it is shorter).
std::string_view lastChars(std::string_view text, std::size_t n) {
    // For example, "abcdef" with n 3 gives "def", and "ab" with n 3 gives "ab".
    return text.size() > n ? text.substr(text.size() - n) : text;
}

} // namespace

namespace {

// The month and year of a month box as typed: two digits for a month from 1 to 12, "/", four
// digits; the year is any.
std::optional<Date> typedMonth(std::string_view monthText) {
    // "03/2024" gives the first of March 2024. "3/2024" fails the length test, "13/2024" fails the
    // month range, and "ab/2024" fails the digit test. The day is always 1.
    if (monthText.size() != 7 || monthText[2] != '/')
        return std::nullopt;
    const std::string_view month = monthText.substr(0, 2);
    const std::string_view year = monthText.substr(3);
    if (!allDigits(month) || !allDigits(year))
        return std::nullopt;
    const int m = (month[0] - '0') * 10 + (month[1] - '0');
    if (m < 1 || m > 12)
        return std::nullopt;
    return Date(static_cast<int>(leadingNumber(year)), m, 1);
}

} // namespace

std::optional<Date> monthOf(std::string_view monthText) {
    const std::optional<Date> month = typedMonth(monthText);
    // Well-formed months whose year is below kYearRange.low are refused here. monthBefore1900 is
    // true for exactly those months, which tells them apart from text that is malformed.
    if (!month || month->year() < kYearRange.low)
        return std::nullopt;
    return month;
}

bool monthBefore1900(std::string_view monthText) {
    const std::optional<Date> month = typedMonth(monthText);
    return month && month->year() < kYearRange.low;
}

std::string proposedInService(const Date& today, int workingYear) {
    char month[8];
    // The month comes from today and the year from the working year. If today is in July and the
    // working year is 2023, the result is "07/2023". Eight bytes hold the two digits, the slash
    // and the terminator.
    std::snprintf(month, sizeof month, "%02d/", today.month());
    return month + std::to_string(workingYear);
}

Date DetermineSoldDate(std::string_view soldText) {
    // Blank, malformed or too-early text gives Date::noDate.
    return monthOf(soldText).value_or(Date::noDate());
}

std::optional<double> DetermineLife(std::string_view lifeText, std::string_view classText) {
    // A typed life wins over the class. With no class the life is 0. Otherwise the life is the
    // number before the first dash in the class's last 13 characters, so a class ending "7-Year"
    // gives 7. There is no life when the class has no dash or the part before the dash is not a
    // number.
    if (!lifeText.empty())
        return whole(lifeText);
    if (classText.empty())
        return 0.0;
    const std::string_view tail = lastChars(classText, 13);
    const std::size_t dash = tail.find('-');
    if (dash == std::string_view::npos)
        return std::nullopt;
    return whole(tail.substr(0, dash));
}

std::optional<double> DetermineAmortizeCode(std::string_view classText) {
    // The code is up to three characters after the first backslash in the class's last 17
    // characters, so a tail ending "\197" gives 197. There is no code when there is no backslash
    // or those characters are not a number.
    const std::string_view tail = lastChars(classText, 17);
    const std::size_t backslash = tail.find('\\');
    if (backslash == std::string_view::npos)
        return std::nullopt;
    return whole(tail.substr(backslash + 1, 3));
}

std::optional<std::int16_t> DetermineYear(std::string_view yearText, std::string_view inServiceText) {
    // An empty year falls back to the year of the in-service month. A typed year is rounded half
    // to even, and one outside the int16 range gives nothing.
    if (yearText.empty()) {
        const std::optional<Date> month = monthOf(inServiceText);
        if (!month)
            return std::nullopt;
        return static_cast<std::int16_t>(month->year());
    }
    const std::optional<double> year = whole(yearText);
    if (!year)
        return std::nullopt;
    const double rounded = roundHalfEven(*year);
    if (rounded < std::numeric_limits<std::int16_t>::min() ||
        rounded > std::numeric_limits<std::int16_t>::max())
        return std::nullopt;
    return static_cast<std::int16_t>(rounded);
}

double GetBuisnessPecent(std::string_view t) {
    // Text that starts with "." or has "." second is already a fraction, so ".5" gives 0.5 and
    // "1.0" gives 1. Empty text means the whole cost is for business, 1. Other text, such as "75"
    // or "41.1", is a percent.
    if ((!t.empty() && t[0] == '.') || (t.size() > 1 && t[1] == '.'))
        return leadingNumber(t);
    if (t.empty())
        return 1;
    // As the import reads a percent: 41.1 is the fraction nearest 0.411.
    return fractionOfPercent(leadingNumber(t));
}

double BonusRate(BonusBox box) {
    switch (box) {
    case BonusBox::None:
        break;
    case BonusBox::Bonus30:
        return 0.3;
    case BonusBox::Bonus50:
        return 0.5;
    case BonusBox::Bonus100:
        return 1.0;
    }
    // BonusBox::None and any value outside the four cases give a rate of 0.
    return 0;
}

double StoredCost(std::string_view costText) {
    return StoredDollars(amountOf(costText));
}

double CalculateBonusAllowance(const AssetSnapshot& a, double rate) {
    const double fraction = GetBuisnessPecent(a.businessPercent);
    const double section179 = amountOf(a.section179);
    const double other = amountOf(a.otherDeductions);
    const double cost = StoredCost(a.cost);
    // The business share of the cost, less the other deductions and the 179 amount, is taken at
    // the rate. With a stored cost of 10000, a fraction of 1, a 179 amount of 2000, no other
    // deductions and a rate of 0.5, this gives 4000. A negative result becomes 0.
    const double allowance = (cost * fraction - (other + section179)) * rate;
    return allowance < 0 ? 0 : allowance;
}

std::string allowanceCaption(double allowance) {
    return formatNumber(allowance);
}

std::string amountText(double amount) {
    // Stored amounts are whole cents; any other is taken to the cent by the one rule for cents.
    // The dollars are grouped as every money figure is (dollarsShown), the cents kept.
    const long long cents = std::llround(std::fabs(roundToCents(amount)) * 100);
    std::string text = dollarsShown(static_cast<double>(cents / 100));
    if (cents % 100 != 0) {
        char decimals[8];
        std::snprintf(decimals, sizeof decimals, ".%02lld", cents % 100);
        text += decimals;
    }
    return (amount < 0 && cents != 0 ? "-" : "") + text;
}

std::string AllowanceShown(const AssetSnapshot& a) {
    // An empty allowance shows nothing. Otherwise dollarFigures works the figures out again from
    // the stored allowance, and only its allowance is formatted.
    if (a.allowance.empty())
        return {};
    return formatNumber(dollarFigures(StoredCost(a.cost), GetBuisnessPecent(a.businessPercent),
                                      amountOf(a.section179), leadingNumber(a.allowance),
                                      amountOf(a.otherDeductions))
                            .allowance);
}

CostBasis CalculateCostBasis(const AssetSnapshot& a) {
    const double fraction = GetBuisnessPecent(a.businessPercent);
    const double allowance = leadingNumber(a.allowance);
    const double section179 = amountOf(a.section179);
    const double other = amountOf(a.otherDeductions);
    const double cost = StoredCost(a.cost);
    const double basis = CostBasisDollars(cost, fraction, section179, allowance, other);
    // The flag is true for a negative basis, which is what makes the form's label red.
    return {basis, formatNumber(basis), basis < 0};
}

std::string percentText(double fraction) {
    // The fraction is shown as a percent, so 0.75 is formatted as 75.
    return formatNumber(fraction * 100);
}

} // namespace qel::assets
