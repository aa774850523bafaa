// What the days' checks share: reading amounts as stored and shown, the books kept, the financial
// book's months, and the seams where the harness plants its own faults.
#include "tests/days/checks/Checks.h"

#include "app/assets/rules/BookRules.h"
#include "common/Text.h"
#include "server/data/Connection.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <sstream>
#include <stdexcept>

namespace qel::days {

// Fixed notation with two decimals, so 3671.5 prints as "3671.50" and a negative amount keeps its
// minus sign.
std::string money(double amount) {
    std::ostringstream out;
    out.setf(std::ios::fixed);
    out.precision(2);
    out << amount;
    return out.str();
}

// Each `?` in the statement takes the next entry of `params`, in order, on the connection that
// requireConnection gives.
Recordset query(const std::string& sql, const std::vector<Variant>& params) {
    return requireConnection().query(sql, params);
}

// Counts months from year 0, so consecutive months differ by one even across a new year: "202403"
// gives 2024 * 12 + 2 = 24290. The text must start with six digits; std::stoi throws when it
// cannot read a number.
int monthIndex(const std::string& period) {
    return std::stoi(period.substr(0, 4)) * 12 + std::stoi(period.substr(4, 2)) - 1;
}

// Counts a date the same way as a period's text, so the two kinds of index can be compared.
int monthIndex(const Date& fiscal) {
    return fiscal.year() * 12 + fiscal.month() - 1;
}

// std::llround takes a half away from zero, unlike the half-even helpers below.
long long cents(double amount) {
    return std::llround(amount * 100);
}

// Printing at 15 significant digits and reading the text back turns a binary value such as
// 3671.4999999999995 into 3671.5 before rounding. A half then goes to the even dollar: 2.5 gives
// 2, and -2.5 gives -2, since floor is -3, which is odd.
long long wholeDollarsHalfEven(double amount) {
    char text[64];
    std::snprintf(text, sizeof text, "%.15g", amount);
    const double read = std::strtod(text, nullptr);
    const double down = std::floor(read);
    const double rest = read - down;
    const auto whole = static_cast<long long>(down);
    if (rest > 0.5 || (rest == 0.5 && whole % 2 != 0))
        return whole + 1;
    return whole;
}

// %.14e gives 15 significant digits as "d.dddddddddddddde+XX", and `last` is the power of ten of
// the last digit counted in cents. For 0.125 that text is "1.25000000000000e-01", so last = -1 -
// 14 + 2 = -13. Dividing by 10^13 gives 12 with a remainder of exactly half, and 12 is even, so
// the result is 12 cents.
long long centsHalfEven(double amount) {
    // The 15 significant digits as a whole number and the power of ten of its last digit.
    char text[64];
    std::snprintf(text, sizeof text, "%.14e", std::fabs(amount));
    long long digits = text[0] - '0';
    for (const char* d = text + 2; *d >= '0' && *d <= '9'; ++d)
        digits = 10 * digits + (*d - '0');
    const int last = std::atoi(std::strchr(text, 'e') + 1) - 14 + 2; // of the last digit, in cents
    long long out = digits;
    // A non-negative power means the amount is whole cents followed by zeros, so only multiplying
    // is needed.
    if (last >= 0) {
        for (int i = 0; i < last; ++i)
            out *= 10;
    } else if (last < -17) {
        out = 0;
    } else {
        long long scale = 1;
        for (int i = 0; i < -last; ++i)
            scale *= 10;
        out = digits / scale;
        const long long twice = 2 * (digits % scale);
        if (twice > scale || (twice == scale && out % 2 == 1))
            ++out;
    }
    // The magnitude is rounded before the sign is put back, so halves go to the even cent on both
    // sides of zero.
    return amount < 0 ? -out : out;
}

DollarDeductions dollarDeductions(double cost, double business, double section179, double allowance,
                                  double other) {
    const long long businessCost = wholeDollarsHalfEven(cost * business);
    const long long s179 = wholeDollarsHalfEven(section179);
    long long deductions = wholeDollarsHalfEven(other);
    // The salvage within what the business cost leaves after section 179, in cents, takes no more
    // than the whole dollars leave.
    const long long afterSection179 = std::max(0LL, businessCost - s179);
    if (deductions > afterSection179 && cents(other) <= cents(cost * business - section179))
        deductions = afterSection179;
    long long whole = wholeDollarsHalfEven(allowance);
    const long long left = std::max(0LL, businessCost - s179 - deductions);
    if (whole > left && cents(allowance) <= cents(cost * business - (section179 + other)))
        whole = left;
    return {whole, businessCost - s179 - deductions - whole};
}

namespace {

// A NaN or non-positive allowance gives 0. Otherwise the first rate of 3, 5 and 10 tenths whose
// share of the base matches the stored allowance to the cent is the choice: with a base of 10,000
// and an allowance of 5,000 it is 5.
int allowanceTenths(double cost, double business, double section179, double other, double allowance,
                    bool vehicle, const std::function<bool(int)>& offered) {
    if (!(allowance > 0))
        return 0;
    const double base = cost * business - (other + section179);
    for (const int tenths : {3, 5, 10})
        if (centsHalfEven(std::max(0.0, base * tenths / 10.0)) == centsHalfEven(allowance))
            return tenths;
    // A vehicle's allowance may have been lowered by a limit. So the first offered rate whose
    // whole-dollar allowance reaches the stored one wins, and the order means the smallest such
    // rate is taken.
    if (vehicle)
        for (const int tenths : {3, 5, 10})
            if ((!offered || offered(tenths)) &&
                dollarDeductions(cost, business, section179, std::max(0.0, base * tenths / 10.0), other)
                        .allowance >= wholeDollarsHalfEven(allowance))
                return tenths;
    return 0;
}

} // namespace

int importedAllowanceTenths(double cost, double business, double section179, double other, double allowance,
                            bool vehicle) {
    // An empty `offered` counts every rate as offered.
    return allowanceTenths(cost, business, section179, other, allowance, vehicle, {});
}

int importedVehicleAllowanceTenths(double cost, double business, double section179, double other,
                                   double allowance, int calendarYear, const std::string& type) {
    const Recordset limits =
        query("SELECT [Yr 1 + 30%], [Yr 1 + 50%] FROM tblMaxAuto WHERE [Year] = ? AND Type = ?",
              {Variant(calendarYear), Variant(type)});
    // With no limits row, every rate is offered. The 30 % rate needs a positive first column, and
    // any other rate reads the second.
    const auto offered = [&](int tenths) {
        if (limits.RecordCount() == 0)
            return true;
        return number(limits.rows()[0].at(tenths == 3 ? 0 : 1)) > 0;
    };
    // An allowance held to one of two limits that differ (2003: 7,660 with the 30 % allowance,
    // 10,710 with the 50 %), with the section 179 expense in whole dollars at the business use, is
    // that limit's choice.
    if (limits.RecordCount() > 0) {
        const double limit30 = number(limits.rows()[0].at(0));
        const double limit50 = number(limits.rows()[0].at(1));
        // An allowance plus section 179 expense equal to one limit at the business share marks
        // that limit's rate. For example, 7,660 at 80 % gives 6,128, which means 3.
        const long long held = wholeDollarsHalfEven(allowance) + wholeDollarsHalfEven(section179);
        if (limit30 > 0 && limit50 > 0 && limit30 != limit50) {
            if (held == wholeDollarsHalfEven(limit30 * business))
                return 3;
            if (held == wholeDollarsHalfEven(limit50 * business))
                return 5;
        }
    }
    return allowanceTenths(cost, business, section179, other, allowance, true, offered);
}

// Whole dollars from cents, half to even on the magnitude: 250 gives 2, 350 gives 4 and -150 gives
// -2.
long long wholeDollarsOf(long long cents) {
    const long long whole = std::llabs(cents) / 100;
    const long long rest = std::llabs(cents) % 100;
    const long long rounded = rest > 50 || (rest == 50 && whole % 2 == 1) ? whole + 1 : whole;
    return cents < 0 ? -rounded : rounded;
}

// The sale's business share less the adjusted basis is kept exact in units of a hundred-millionth
// of a dollar, then rounded to whole dollars half to even. For example, a sale of 100000 cents at
// 0.5 gives 5e10 units; a basis of 60000 with 20000 accumulated takes away 4e10, leaving 100
// dollars.
long long saleGainOf(long long saleCents, double business, long long basisCents, long long accumCents) {
    // In hundred-millionths of a dollar: cents x millionths of the fraction.
    const long long units = saleCents * std::llround(business * 1e6) - (basisCents - accumCents) * 1'000'000;
    const long long whole = std::llabs(units) / 100'000'000;
    const long long rest = std::llabs(units) % 100'000'000;
    const long long rounded = rest > 50'000'000 || (rest == 50'000'000 && whole % 2 == 1) ? whole + 1 : whole;
    return units < 0 ? -rounded : rounded;
}

// Book 1 comes first, then each alternative book the world has on, in the order of
// kAlternativeBooks.
std::vector<std::int16_t> keptBooks(const World& w) {
    std::vector<std::int16_t> kept = {1};
    for (const std::int16_t b : assets::kAlternativeBooks)
        if (w.books.on(b))
            kept.push_back(b);
    return kept;
}

// A null value is read as empty text.
std::string textOf(const Variant& v) {
    return std::string(trimBlanks(v.isNull() ? std::string() : v.toString()));
}

// Null or blank gives 0, and so does text strtod cannot start reading. Trailing text after a
// number is ignored.
double number(const Variant& v) {
    if (v.isNull())
        return 0;
    const std::string text(trimBlanks(v.toString()));
    return text.empty() ? 0 : std::strtod(text.c_str(), nullptr);
}

// Commas, spaces and dollar signs are dropped, and a parenthesis of either kind marks the amount
// negative: "(1,234.50)" gives -1234.5. Empty text, or characters strtod leaves unread, give
// nullopt.
std::optional<double> shownAmount(std::string_view text) {
    std::string digits;
    bool negative = false;
    for (const char ch : text) {
        if (ch == ',' || ch == ' ' || ch == '$')
            continue;
        if (ch == '(' || ch == ')') {
            negative = true;
            continue;
        }
        digits += ch;
    }
    if (digits.empty())
        return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(digits.c_str(), &end);
    if (*end != '\0')
        return std::nullopt;
    return negative ? -value : value;
}

std::optional<long long> shownCents(std::string_view text) {
    const auto amount = shownAmount(text);
    return amount ? std::optional<long long>(cents(*amount)) : std::nullopt;
}

// The shorter list reads as "(none)" past its end. The result is the first unequal pair, or
// nullopt when the lists match.
std::optional<std::pair<std::string, std::string>> firstDifference(const std::vector<std::string>& a,
                                                                   const std::vector<std::string>& b) {
    for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        const std::string x = i < a.size() ? a[i] : "(none)";
        const std::string y = i < b.size() ? b[i] : "(none)";
        if (x != y)
            return std::pair{x, y};
    }
    return std::nullopt;
}

// Cost is held in cents and the life in whole months. `end` is the first month index after the
// life, and a sale date with a year of 1900 or earlier counts as no sale (-1).
FinancialBook::FinancialBook(double bookCost, double life, const Date& start, const Date& soldOn)
    : cost(cents(bookCost)), months(std::llround(life * 12)), first(monthIndex(start)),
      end(first + static_cast<int>(months)), sold(soldOn.year() > 1900 ? monthIndex(soldOn) : -1) {}

// Cost over the months in cents, half to even: 100000 cents over 36 months is 2777 with 28 over,
// and 56 > 36 gives 2778.
long long FinancialBook::monthAmount() const {
    if (months <= 0)
        return 0;
    const long long whole = std::llabs(cost) / months;
    const long long rest = std::llabs(cost) % months;
    const long long twice = 2 * rest;
    const long long rounded = twice > months || (twice == months && whole % 2 == 1) ? whole + 1 : whole;
    return cost < 0 ? -rounded : rounded;
}

long long FinancialBook::depreciatedBy(int period) const {
    // A sale stops depreciation at the month before it.
    const int last = sold >= 0 ? std::min(period, sold - 1) : period;
    if (!depreciates() || last < first)
        return 0;
    if (last >= end)
        return cost;
    const long long reached = (last - first + 1) * monthAmount();
    // The monthly amount is rounded, so the months can pass the cost (36 x 2778 = 100008), which
    // is held to 100000.
    return cost >= 0 ? std::min(reached, cost) : std::max(reached, cost);
}

// Returns the first fault named for this world's plant at this seam, or nullptr when there is
// none. A fault whose seam type differs from `type` throws std::logic_error.
const PlantedFault* faultAtSeam(const World& w, std::string_view seam, std::type_index type) {
    for (const PlantedFault& fault : plantedFaults()) {
        if (fault.name != w.plant || fault.seam != seam)
            continue;
        if (fault.seamType != type)
            throw std::logic_error("the fault " + fault.name + " is planted at the seam " + fault.seam +
                                   " on a value of another type");
        return &fault;
    }
    return nullptr;
}

} // namespace qel::days
