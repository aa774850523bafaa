// tax-rows: each book of an asset that is no vehicle holds the yearly rows the tax rules give from
// its figures: the published MACRS percentages, the real-property tables, straight line, ADS and
// amortization from the month placed in service, the year of sale at its convention's share.
#include "tests/days/checks/TaxBooks.h"

#include "common/Convert.h"
#include "server/data/FiscalPeriod.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace qel::days {
namespace {

// Tables and A-7a of Publication 946 (residential rental 27.5 years, nonresidential 31.5
// and 39 years, mid-month): year n's percentage in thousandths of a percent for the fiscal month
// placed in service, and whether it is the table's last year; 0 for no figure.
std::pair<int, bool> realPropertyCell(double life, int n, int month) {
    const bool firstHalf = month <= 6;
    const auto at = [&](std::initializer_list<int> cells, int index) { return *(cells.begin() + index); };
    if (life == 27.5) {
        if (n == 1)
            return {at({3485, 3182, 2879, 2576, 2273, 1970, 1667, 1364, 1061, 758, 455, 152}, month - 1),
                    false};
        if (n <= 9)
            return {3636, false};
        if (n <= 27) // even years 3.637 for months 1 to 6, odd years for months 7 to 12
            return {(n % 2 == 0) == firstHalf ? 3637 : 3636, false};
        if (n == 28)
            return firstHalf ? std::pair{at({1970, 2273, 2576, 2879, 3182, 3485}, month - 1), true}
                             : std::pair{3636, false};
        if (n == 29)
            return {firstHalf ? 0 : at({152, 455, 758, 1061, 1364, 1667}, month - 7), true};
        return {0, false};
    }
    if (life == 31.5) {
        // Years 8 to 31 alternate 3.174 and 3.175 from month to month: 3.174 where the year and the
        // month add up to an even number (year 11 starts with 3.174 in January).
        const int alternating = (n + month) % 2 == 0 ? 3174 : 3175;
        if (n == 1)
            return {at({3042, 2778, 2513, 2249, 1984, 1720, 1455, 1190, 926, 661, 397, 132}, month - 1),
                    false};
        if (n <= 7)
            return {3175, false};
        if (n == 8)
            return {firstHalf ? alternating : 3175, false};
        if (n <= 31)
            return {alternating, false};
        if (n == 32)
            return firstHalf ? std::pair{at({1720, 1984, 2249, 2513, 2778, 3042}, month - 1), true}
                             : std::pair{alternating, false};
        if (n == 33)
            return {firstHalf ? 0 : at({132, 397, 661, 926, 1190, 1455}, month - 7), true};
        return {0, false};
    }
    if (n == 1)
        return {at({2461, 2247, 2033, 1819, 1605, 1391, 1177, 963, 749, 535, 321, 107}, month - 1), false};
    if (n <= 39)
        return {2564, false};
    if (n == 40)
        return {at({107, 321, 535, 749, 963, 1177, 1391, 1605, 1819, 2033, 2247, 2461}, month - 1), true};
    return {0, false};
}

// A year's amount in whole dollars as the run stores it: read at 15 digits, a half to the even
// dollar (20,980 x 17.5 % is 3,671.5 and gives 3,672).
double wholeDollars(double amount) {
    return static_cast<double>(wholeDollarsHalfEven(amount));
}

// Straight line and amortization: the basis over the life from the fiscal month placed in service
// (the first year its months from it, the year after the life the months before it).
FormulaYear straightLine(int n, int life, int month, double basis) {
    FormulaYear y;
    if (n == 1)
        y.amount = ((13 - month) / 12.0 * basis) / life;
    else if (n <= life)
        y.amount = basis / life;
    else if (n == life + 1 && month == 1)
        y.ends = true;
    else if (n == life + 1) {
        y.amount = std::rint(((month - 1) / 12.0 * basis) / life);
        y.last = true;
    }
    y.last = y.last || (month == 1 && n == life);
    return y;
}

// What a book that is no vehicle must hold, from its figures, the published tables and the
// conventions: each year's amount in whole dollars (a half to the even dollar), the year of sale
// its convention's share, nothing when sold in its first year, the last year what is left of the
// basis. Empty when it depreciates nothing; nullopt when the days have no rule for it.
std::optional<std::vector<TaxRow>> expectedTaxRows(const TaxAsset& t, const TaxBook& b, std::string& how) {
    std::vector<TaxRow> rows;
    const double basis = taxBasis(t, b);
    if (b.method == "Non-Depr" || b.life <= 0) {
        how = "no depreciation";
        return rows;
    }
    if (basis <= 0)
        return std::nullopt;
    const int startYear = t.start.year();
    const int month = t.start.month();
    const int soldYear = t.isSold() ? t.sold.year() : 0;
    const int soldMonth = t.isSold() ? t.sold.month() : 0;
    how = b.method + " " + formatNumber(b.life) + ", " + tableConvention(b.convention, month) + " from " +
          periodText(t.start) + (t.isSold() ? ", sold " + periodText(t.sold) : std::string()) + ", basis " +
          money(basis);
    if (t.isSold() && soldYear == startYear)
        return rows;
    const auto push = [&](int year, double d, double accum) {
        rows.push_back({year, cents(d), cents(accum)});
    };
    const bool table = (b.method == "MACRS" && b.life <= 20) || b.method == "MACRS 150";
    if (table) {
        if (b.convention != 1 && b.convention != 2)
            return std::nullopt;
        const std::string convention = tableConvention(b.convention, month);
        const std::vector<double>& rates =
            macrsPercentages("tblMacrs" + convention + (b.method == "MACRS 150" ? "150" : ""),
                             convention + formatNumber(b.life));
        double accum = 0;
        int year = startYear;
        for (std::size_t i = 0; i < rates.size(); ++i) {
            const int n = static_cast<int>(i) + 1;
            double amount = rates[i] * basis;
            if (year == soldYear)
                amount = saleYearAmount(amount, b.convention, soldMonth);
            double d = wholeDollars(amount);
            accum += d;
            // The table's extra year brings the schedule to its basis.
            if (n == b.life + 1) {
                if (accum != basis) {
                    d = wholeDollars(d + basis - accum);
                    accum = basis;
                }
                if (d == 0)
                    break;
            }
            push(year, d, accum);
            if (year == soldYear)
                break;
            ++year;
        }
        return rows;
    }
    enum class Kind { StraightLine, Amortize, Ads, RealProperty } kind;
    int life = static_cast<int>(std::rint(b.life));
    if (b.method == "MACRS" && (b.life == 27.5 || b.life == 31.5 || b.life == 39)) {
        kind = Kind::RealProperty;
        life = b.life == 27.5 ? 28 : b.life == 31.5 ? 32 : 39;
    } else if (b.method == "ADS" || (b.method == "MACRS" && b.life > 39)) {
        kind = Kind::Ads;
    } else if (b.method == "S/L") {
        kind = Kind::StraightLine;
    } else if (b.method == "Amortize") {
        kind = Kind::Amortize;
    } else {
        return std::nullopt;
    }
    // Amortization stops at the end of the month before the sale.
    const int saleMonth = kind == Kind::Amortize ? soldMonth - 1 : soldMonth;
    double amount = 0;
    double accum = 0;
    bool last = false;
    int year = startYear;
    for (int n = 1; n <= life + 1; ++n) {
        FormulaYear y;
        if (kind == Kind::Ads) {
            y = adsYear(n, life, month, basis, b.convention);
        } else if (kind == Kind::RealProperty) {
            const auto [thousandths, final] = realPropertyCell(b.life, n, month);
            if (thousandths > 0)
                y.amount = thousandths / 100000.0 * basis;
            y.last = final;
        } else {
            y = straightLine(n, life, month, basis);
        }
        if (y.ends)
            break;
        if (y.amount)
            amount = *y.amount;
        last = last || y.last;
        if (year == soldYear)
            amount = saleYearAmount(amount, b.convention, saleMonth);
        double d = wholeDollars(amount);
        const double before = accum;
        accum += d;
        // The last year takes what is left of the basis, which is part of its amount.
        double filledUp = 0;
        if (last || accum > basis) {
            if (accum != basis) {
                filledUp = basis - accum;
                d += filledUp;
                accum = basis;
            }
            if (d == 0)
                break;
        }
        if (amount + filledUp > 0)
            push(year, d, accum);
        else
            accum = before;
        if (year == soldYear)
            break;
        ++year;
    }
    return rows;
}

void checkTaxRows(Checker& c) {
    for (const TaxAsset& t : taxAssets(c)) {
        if (!t.vehicleType.empty())
            continue;
        for (const TaxBook& b : t.books) {
            std::string how;
            const std::optional<std::vector<TaxRow>> expected = expectedTaxRows(t, b, how);
            if (!expected)
                continue;
            std::vector<TaxRow> stored = storedTaxRows(t.asset, b.book);
            c.plant("tax rows of a book", stored);
            std::size_t i = 0;
            while (i < std::max(stored.size(), expected->size()) && i < stored.size() &&
                   i < expected->size() && stored[i].year == (*expected)[i].year &&
                   stored[i].depr == (*expected)[i].depr && stored[i].accum == (*expected)[i].accum)
                ++i;
            c.expect(i == stored.size() && i == expected->size(), "tax-rows",
                     t.who(b) + " (" + how + "): row " + std::to_string(i + 1) + " holds " +
                         rowText(stored, i) + ", the tax rules give " + rowText(*expected, i));
        }
    }
}

} // namespace

Family taxRowsFamily() {
    return {"tax-rows",
            "each book of an asset that is no vehicle holds the yearly rows the tax rules give from its "
            "figures: the published MACRS percentages of its convention and life, the real-property "
            "tables, straight line, ADS and amortization from the month placed in service, the year "
            "of sale at its convention's share, the last year what is left of the basis",
            {checkTaxRows},
            {faultAt<std::vector<TaxRow>>("tax-year-dollar",
                                          "each schedule's second yearly row holds one dollar more",
                                          "tax rows of a book", [](World&, std::vector<TaxRow>& stored) {
                                              if (stored.size() < 2)
                                                  return;
                                              stored[1].depr += 100;
                                              for (std::size_t i = 1; i < stored.size(); ++i)
                                                  stored[i].accum += 100;
                                          })}};
}

} // namespace qel::days
