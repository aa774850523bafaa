// vehicle-books: every book of a vehicle (listed property: a typed car or van, an imported car),
// the Federal book and the AMT, State and Other books alike, holds exactly the rows its limits, its
// allowance choice and its business use give, to the cent:
// - the run deducts section 179, the allowance and the basis in whole dollars; a typed vehicle's
//   30 % or 50 % allowance that its first-year limit lowered is deducted whole (an imported one
//   deducts the allowance of its row);
// - used more than half in business it takes the MACRS table of its convention, else ADS;
// - each year weighs the cost at full business use by the year's use (entered for the year, else
//   the asset's), within the business share of that recovery year's cap and what the basis has
//   left; the first year with section 179 and the allowance within the business share of the
//   first-year limit of the book's allowance choice;
// - after the table, each year recovers the business share of the fourth-year cap from what the
//   caps held back at full use (and what the first-year limit held back of the allowance), until it
//   is recovered or the asset is sold;
// - an alternative book whose basis is all expensed by section 179 has one row of 0.
#include "tests/days/checks/TaxBooks.h"

#include "common/Convert.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>

namespace qel::days {
namespace {

// The published caps of a calendar year and vehicle type as the database holds them: the caps of
// recovery years 1 to 4 and later (index 1 to 4), and the first year's with a 30 % allowance (5)
// and with a 50 % or 100 % one (6).
struct Caps {
    std::array<double, 7> amount{};
};

std::optional<Caps> capsOf(int year, const std::string& type) {
    const Recordset rs = query("SELECT [Max Year 1], [Max Year 2], [Max Year 3], [Max Year 4], [Yr 1 + 30%],"
                               " [Yr 1 + 50%] FROM tblMaxAuto WHERE [Year] = ? AND Type = ?",
                               {Variant(year), Variant(type)});
    if (rs.RecordCount() == 0)
        return std::nullopt;
    Caps caps;
    for (std::size_t k = 1; k <= 6; ++k)
        caps.amount[k] = number(rs.rows()[0].at(k - 1));
    return caps;
}

// The first-year limit of a book with an allowance deducted: that of its allowance choice (30 %, or
// 50 % and 100 %); without an allowance the first year's cap.
std::optional<double> firstYearLimit(const Caps& caps, int tenths, double allowance) {
    if (!(allowance > 0))
        return std::rint(caps.amount[1]);
    const double cap = tenths == 3 ? caps.amount[5] : tenths == 5 || tenths == 10 ? caps.amount[6] : 0;
    if (!(cap > 0))
        return std::nullopt;
    return std::rint(cap);
}

// A year's amount within the business share `use` of recovery year n's cap and, when no cap binds
// it, within what the basis has left; in the first year, with section 179 and the allowance, within
// the business share of the first-year limit.
double withinCaps(const Caps& caps, const std::optional<double>& limit, int n, double amount, double use,
                  double basis, double accumulated, double allowance, double section179) {
    const double cap = caps.amount[static_cast<std::size_t>(std::min(n, 4))];
    if (use * cap < amount)
        amount = use * cap;
    else if (basis - accumulated < amount)
        amount = std::max(0.0, basis - accumulated);
    if (n == 1 && section179 + allowance > 0 && limit && *limit * use < amount + allowance + section179)
        amount = std::max(0.0, *limit * use - (section179 + allowance));
    return amount;
}

// What a vehicle book's run works with, in dollars.
struct VehicleRun {
    double basis = 0;      // N: the business basis after section 179 and the allowance, whole dollars
    double section179 = 0; // s, whole dollars
    double allowance = 0;  // g, the allowance the run deducts, whole dollars
    double stored = 0;     // the allowance the book stores as deducted
    double business = 1;   // the asset's business fraction
    Caps caps;
    std::optional<double> limit; // the first-year limit of the book's choice
    int convention = 1;
    Date start;
    Date sold;
    std::int32_t company = 0;
    std::int32_t asset = 0;

    std::map<int, double> uses; // the business use entered for a fiscal year

    int soldYear() const { return sold.year() > 1900 ? sold.year() : 0; }
    // The business use of a fiscal year as the vehicle use holds it; 0 when none is entered.
    double useOf(int year) const {
        const auto it = uses.find(year);
        return it == uses.end() ? 0 : it->second;
    }
};

// The business use of each fiscal year a vehicle's use is entered for (the first row of a year).
std::map<int, double> enteredUses(std::int32_t company, std::int32_t asset) {
    std::map<int, double> out;
    const Recordset rs =
        query("SELECT [Year], bpercent FROM tblAutoUse WHERE Company_ID = ? AND Asset_Id = ?",
              {Variant(company), Variant(asset)});
    for (const RecordsetRow r : rs.rows())
        out.try_emplace(r.at(0).toInt32(), number(r.at(1)));
    return out;
}

struct Schedule {
    std::vector<TaxRow> rows;
    double accum = 0; // dollars, as the rows add up in cents
    int nextYear = 0;
    bool endedAtSale = false;
    double allowedAtFullUse = 0; // what the caps allowed at full use so far
};

double toCents(double dollars) {
    return static_cast<double>(centsHalfEven(dollars)) / 100;
}

void addRow(Schedule& s, int year, double amount) {
    s.accum = toCents(s.accum + amount);
    s.rows.push_back({year, centsHalfEven(amount), centsHalfEven(s.accum)});
}

// After the table, each year the business share of the fourth-year cap, from a balance at full use
// that shrinks by the cap (the last year by what is left), until the balance is recovered, the
// share rounds to nothing or the year after a sale.
void continueAfterTable(const VehicleRun& v, Schedule& s, double balance) {
    const double yearly = v.caps.amount[4];
    for (int year = s.nextYear; balance > 0; ++year) {
        if (v.soldYear() != 0 && v.soldYear() < year)
            break;
        double use = v.useOf(year);
        if (use == 0)
            use = v.business;
        if (std::rint(use * yearly) <= 0 || year > 9999)
            break;
        const double fullUse = std::min(yearly, balance);
        const double amount = toCents(use * fullUse);
        if (amount <= 0)
            break;
        balance -= fullUse;
        addRow(s, year, amount);
    }
}

// A book used more than half in business: the MACRS table of its convention and life.
Schedule tableSchedule(const VehicleRun& v, const std::vector<double>& rates, double life) {
    Schedule s;
    s.nextYear = v.start.year();
    if (v.soldYear() == v.start.year())
        return s;
    const double b = v.business;
    const double fullBasis = v.basis / b;
    const double fullAllowance = v.allowance / b;
    const double full179 = v.section179 / b;
    const double fullCost = fullBasis + fullAllowance + full179;
    // What the first-year limit held back of the allowance at full use, beyond what the book
    // stores as deducted: recovered after the table.
    double heldBack = 0;
    if (v.section179 + v.allowance > 0 && v.limit) {
        heldBack = std::max(0.0, std::min(fullAllowance, fullAllowance + full179 - *v.limit));
        heldBack = std::min(heldBack, std::max(0.0, v.allowance - v.stored) / b);
    }
    // A year of entered use weighs the cost at full use; what its amount may not pass is that cost
    // less the first-year deductions as they were taken.
    const double enteredBasis = fullCost - (v.section179 + v.allowance);
    for (std::size_t i = 0; i < rates.size(); ++i) {
        const int n = static_cast<int>(i) + 1;
        const int year = v.start.year() + n - 1;
        const double rate = rates[i];
        s.allowedAtFullUse += withinCaps(v.caps, v.limit, n, rate * fullBasis, 1, fullBasis,
                                         s.allowedAtFullUse, fullAllowance, full179);
        const double entered = v.useOf(year);
        double amount = entered > 0
                            ? std::max(0.0, rate * (entered * fullCost - (v.section179 + v.allowance)))
                            : rate * v.basis;
        amount = withinCaps(v.caps, v.limit, n, amount, entered > 0 ? entered : b,
                            entered > 0 ? enteredBasis : v.basis, s.accum, v.allowance, v.section179);
        if (year == v.soldYear())
            amount = saleYearAmount(amount, v.convention, v.sold.month());
        double stored = toCents(amount);
        s.accum = toCents(s.accum + stored);
        // The table's extra year brings the rows to the basis when only rounding keeps them from it.
        if (n == life + 1) {
            const double missing = v.basis - s.accum;
            if (missing != 0 && std::rint(std::fabs(missing)) < 5) {
                const double fromTable = stored;
                stored = toCents(stored + missing);
                s.accum = v.basis;
                s.allowedAtFullUse += (stored - fromTable) / b;
            }
            // A year of nothing ends the table without a row; one of cents is a row (0.19).
            if (stored == 0) {
                s.nextYear = year;
                break;
            }
        }
        s.rows.push_back({year, centsHalfEven(stored), centsHalfEven(s.accum)});
        s.nextYear = year + 1;
        if (year == v.soldYear()) {
            s.endedAtSale = true;
            return s;
        }
    }
    if (!s.endedAtSale && (v.soldYear() == 0 || v.soldYear() >= s.nextYear) &&
        fullBasis + heldBack > std::rint(s.accum))
        continueAfterTable(v, s, fullBasis + heldBack - s.allowedAtFullUse);
    return s;
}

// A book used half or less in business: ADS over its life from the month placed in service.
Schedule adsSchedule(const VehicleRun& v, int life) {
    Schedule s;
    s.nextYear = v.start.year();
    if (v.soldYear() == v.start.year())
        return s;
    const double fullBasis = v.basis / v.business;
    double amount = 0;
    for (int n = 1; n <= life + 1; ++n) {
        const int year = v.start.year() + n - 1;
        const FormulaYear rule = adsYear(n, life, v.start.month(), v.basis, v.convention);
        if (rule.amount)
            amount = *rule.amount;
        s.allowedAtFullUse += withinCaps(v.caps, v.limit, n, amount / v.basis * fullBasis, 1, fullBasis,
                                         s.allowedAtFullUse, 0, 0);
        const double entered = v.useOf(year);
        if (entered > 0)
            amount = amount / v.basis * (entered * fullBasis);
        amount = withinCaps(v.caps, v.limit, n, amount, entered > 0 ? entered : v.business,
                            entered > 0 ? fullBasis : v.basis, s.accum, 0, 0);
        if (year == v.soldYear())
            amount = saleYearAmount(amount, v.convention, v.sold.month());
        // A year that takes nothing has no row.
        if (amount > 0)
            addRow(s, year, toCents(amount));
        s.nextYear = year + 1;
        if (year == v.soldYear()) {
            s.endedAtSale = true;
            return s;
        }
    }
    if (!s.endedAtSale && (v.soldYear() == 0 || v.soldYear() >= s.nextYear) && fullBasis > std::rint(s.accum))
        continueAfterTable(v, s, fullBasis - s.allowedAtFullUse);
    return s;
}

void checkVehicleBooks(Checker& c) {
    for (const TaxAsset& t : taxAssets(c)) {
        if (t.vehicleType.empty())
            continue;
        const std::optional<Caps> caps = capsOf(t.calendarYear, t.vehicleType);
        if (!caps)
            continue;
        const std::map<int, double> uses = enteredUses(c.w.company, t.asset);
        for (const TaxBook& b : t.books) {
            if (b.method != "Listed" || !(b.business > 0) || b.life <= 0)
                continue;
            const DollarDeductions whole =
                dollarDeductions(b.cost, b.business, b.section179, runAllowance(t, b), b.deductions);
            VehicleRun v;
            v.basis = static_cast<double>(whole.basis);
            v.section179 = static_cast<double>(wholeDollarsHalfEven(b.section179));
            v.allowance = static_cast<double>(whole.allowance);
            v.stored = b.allowance;
            v.business = b.business;
            v.caps = *caps;
            v.limit = firstYearLimit(*caps, b.bonusTenths, v.allowance);
            v.convention = b.convention;
            v.start = t.start;
            v.sold = t.sold;
            v.company = c.w.company;
            v.asset = t.asset;
            v.uses = uses;
            const bool table = b.business > 0.5;
            std::string how = std::string(table ? "MACRS " : "ADS ") + formatNumber(b.life) + " " +
                              tableConvention(b.convention, t.start.month()) + ", basis " + money(v.basis) +
                              ", section 179 " + money(v.section179) + ", allowance " + money(v.allowance) +
                              " (choice " + std::to_string(b.bonusTenths * 10) + " %), business use " +
                              formatNumber(b.business * 100) + " %";
            std::vector<TaxRow> expected;
            if (b.book != 1 && !(v.basis > 0) && b.section179 > 0) {
                expected.push_back({t.start.year(), 0, 0});
                how += ", all expensed";
            } else if (table) {
                if (b.convention != 1 && b.convention != 2)
                    continue;
                const std::string convention = tableConvention(b.convention, t.start.month());
                expected =
                    tableSchedule(
                        v, macrsPercentages("tblMacrs" + convention, convention + formatNumber(b.life)),
                        b.life)
                        .rows;
            } else if (v.basis > 0) {
                if (b.convention < 1 || b.convention > 3)
                    continue;
                expected = adsSchedule(v, static_cast<int>(std::rint(b.life))).rows;
            } else if (b.book == 1) {
                continue; // the save refuses a vehicle without a basis to depreciate
            }
            std::vector<TaxRow> stored = storedTaxRows(t.asset, b.book);
            c.plant("vehicle book rows", stored);
            std::size_t i = 0;
            while (i < stored.size() && i < expected.size() && stored[i].year == expected[i].year &&
                   stored[i].depr == expected[i].depr && stored[i].accum == expected[i].accum)
                ++i;
            c.expect(i == stored.size() && i == expected.size(), "vehicle-books",
                     t.who(b) + " (" + how + "): row " + std::to_string(i + 1) + " holds " +
                         rowText(stored, i) + ", its limits and use give " + rowText(expected, i));
        }
    }
}

} // namespace

Family vehicleBooksFamily() {
    return {
        "vehicle-books",
        "every book of a vehicle holds exactly the rows its limits, its allowance choice and its business "
        "use give, to the cent, the years after the table included",
        {checkVehicleBooks},
        {faultAt<std::vector<TaxRow>>("vehicle-book-cent", "a vehicle book's last row holds one cent more",
                                      "vehicle book rows", [](World&, std::vector<TaxRow>& stored) {
                                          if (!stored.empty()) {
                                              stored.back().depr += 1;
                                              stored.back().accum += 1;
                                          }
                                      })}};
}

} // namespace qel::days
