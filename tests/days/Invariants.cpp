// What must always hold of a company's books, whatever was typed, corrected, imported or posted.
#include "tests/days/Days.h"

#include "app/assets/rules/AssetButtons.h"
#include "app/reports/rules/ReportCatalogue.h"
#include "app/reports/rules/ReportChoices.h"
#include "common/Convert.h"
#include "common/Text.h"
#include "form4562/Display4562.h"
#include "form4562/FormAmounts.h"
#include "form4562/FormText.h"
#include "server/data/Connection.h"
#include "server/data/FiscalPeriod.h"
#include "server/engine/CalcDepr.h"
#include "server/reporting/Auto.h"
#include "server/support/DeprSupport.h"
#include "tests/testsupport/OpenReads.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>

namespace qel::days {
namespace {

constexpr double kCent = 0.005;

std::string money(double amount) {
    std::ostringstream out;
    out.setf(std::ios::fixed);
    out.precision(2);
    out << amount;
    return out.str();
}

Recordset query(const std::string& sql, const std::vector<Variant>& params = {}) {
    return requireConnection().query(sql, params);
}

// A period text's months since year 0: fiscal year * 12 + fiscal month - 1.
int monthIndex(const std::string& period) {
    return std::stoi(period.substr(0, 4)) * 12 + std::stoi(period.substr(4, 2)) - 1;
}
int monthIndex(const Date& fiscal) {
    return fiscal.year() * 12 + fiscal.month() - 1;
}

struct Checker {
    World& w;
    int& checks;
    std::vector<Violation> found;

    void expect(bool holds, const char* invariant, const std::string& what) {
        ++checks;
        if (!holds)
            found.push_back({invariant, what});
    }
};

// ---- yearly-rows, typed-imported ------------------------------------------------------------

struct BookFigures {
    double cost = 0;
    double business = 1;
    double section179 = 0;
    double allowance = 0;
    double deductions = 0; // other deductions, or a book's salvage
};

// Whole cents of an amount the database holds in dollars.
long long cents(double amount) {
    return std::llround(amount * 100);
}

// Whole dollars of an amount in dollars, a half to the even dollar, as the program shows a cost
// basis. The amount is read as its decimals to 15 significant digits, so that a product of
// typed figures that is a half in decimals (23,185 x 0.7) is one, and nothing else is.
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

// An asset's or a book's allowance and basis in whole dollars, each figure rounded once from the
// amount as stored (a half to the even dollar): the basis is what the business cost in whole dollars
// leaves after the section 179 expense, the other deductions (salvage) and the allowance, each in
// whole dollars, so that they and the rows add up to the business cost as the form shows it. An
// allowance within what the figures with their cents leave takes no more than their dollars leave.
struct DollarDeductions {
    long long allowance;
    long long basis;
};
DollarDeductions dollarDeductions(double cost, double business, double section179, double allowance,
                                  double other) {
    const long long businessCost = wholeDollarsHalfEven(cost * business);
    const long long s179 = wholeDollarsHalfEven(section179);
    const long long deductions = wholeDollarsHalfEven(other);
    long long whole = wholeDollarsHalfEven(allowance);
    const long long left = std::max(0LL, businessCost - s179 - deductions);
    if (whole > left && cents(allowance) <= cents(cost * business - (section179 + other)))
        whole = left;
    return {whole, businessCost - s179 - deductions - whole};
}

// The books the company keeps: the Federal book and its alternative books.
std::vector<std::int16_t> keptBooks(const World& w) {
    std::vector<std::int16_t> kept = {1};
    for (const std::int16_t b : assets::kAlternativeBooks)
        if (w.books.on(b))
            kept.push_back(b);
    return kept;
}

void checkYearlyRows(Checker& c) {
    const Recordset assets =
        query("SELECT a.Asset_num, a.Cost, a.[179_deduction], a.[Allowance 30 %], a.other_deductions,"
              " a.bussiness_percent, a.vehicle_num, a.fiscal_sold_date, a.life, m.Method, a.fiscal_start_date"
              " FROM tblAssets a LEFT JOIN tblDeprMethods m ON m.ID = a.depr_method WHERE a.Company_Id = ?",
              {Variant(c.w.company)});
    const std::vector<std::int16_t> kept = keptBooks(c.w);
    for (const RecordsetRow a : assets.rows()) {
        const std::int32_t asset = a.at(0).toInt32();
        const bool vehicle = a.at(6).toInt64() != 0;
        const Date sold = a.at(7).isNull() ? Date::noDate() : a.at(7).toDate();
        const bool isSold = sold.year() > 1900;
        const std::string method(trimBlanks(a.at(9).isNull() ? std::string() : a.at(9).toString()));
        const int placed = a.at(10).toDate().year();
        std::map<std::int16_t, BookFigures> books;
        books[1] = {a.at(1).toDouble(), a.at(5).isNull() ? 1 : a.at(5).toDouble(), a.at(2).toDouble(),
                    a.at(3).toDouble(), a.at(4).toDouble()};
        const Recordset other = query("SELECT BookId, Cost, BusinessPercent, Section179, Salvage, Allowance"
                                      " FROM tblBookMethods WHERE AssetId = ?",
                                      {Variant(asset)});
        for (const RecordsetRow b : other.rows())
            books[static_cast<std::int16_t>(b.at(0).toInt32())] = {b.at(1).toDouble(), b.at(2).toDouble(),
                                                                   b.at(3).toDouble(), b.at(5).toDouble(),
                                                                   b.at(4).toDouble()};
        const bool depreciable = method != "Non-Depr" && a.at(8).toDouble() > 0;
        double highestUse = 0;
        if (vehicle) {
            const Recordset use =
                query("SELECT max(bpercent) FROM tblAutoUse WHERE asset_id = ?", {Variant(asset)});
            highestUse = use[0].isNull() ? 0 : use[0].toDouble();
        }
        for (const std::int16_t book : kept)
            if (depreciable && !books.contains(book))
                c.expect(false, "yearly-rows",
                         "asset " + std::to_string(asset) + " has no book " + std::to_string(book) +
                             " though the company keeps it");
        for (const auto& [book, f] : books) {
            const Recordset rows =
                query("SELECT [year], depr, accum_depr FROM tblDepr WHERE asset_num = ? AND BookId = ?"
                      " ORDER BY [year]",
                      {Variant(asset), Variant(book)});
            const std::string who = "asset " + std::to_string(asset) + " book " + std::to_string(book);
            long long before = 0;
            long long last = 0;
            int lastYear = 0;
            // A schedule or an allowance of whole dollars recovers its basis to the dollar.
            long long slack = (f.allowance != 0 && cents(f.allowance) % 100 == 0) ? 50 : 0;
            for (const RecordsetRow r : rows.rows()) {
                const int year = r.at(0).toInt32();
                lastYear = year;
                const long long depr = cents(r.at(1).toDouble());
                const long long accum = cents(r.at(2).toDouble());
                if (depr % 100 == 0 || (accum % 100 == 0 && accum != 0))
                    slack = 50;
                // The first row too: what it accumulates is its own year's amount.
                c.expect(accum == before + depr, "yearly-rows",
                         who + " year " + std::to_string(year) + ": accumulated " + money(accum / 100.0) +
                             " is not " + money(before / 100.0) + " + " + money(depr / 100.0));
                c.expect(accum >= 0, "yearly-rows",
                         who + " year " + std::to_string(year) + ": accumulated " + money(accum / 100.0) +
                             " below 0");
                if (isSold)
                    c.expect(year <= sold.year(), "yearly-rows",
                             who + ": a row in " + std::to_string(year) +
                                 " after the fiscal year of its sale " + std::to_string(sold.year()));
                before = accum;
                last = accum;
            }
            // A vehicle's basis is its business part, in every book, as any other asset's: at the
            // highest business use of its years.
            const long long basis = cents(f.cost * std::max(f.business, highestUse) - f.deductions);
            // A vehicle's run depreciates its basis less the allowance rounded to whole dollars,
            // and each row is its year's business share of that in cents: beside an allowance in
            // cents its rows may recover up to half a dollar, and a cent a row, more than that.
            if (vehicle)
                slack = 50 + static_cast<long long>(rows.RecordCount());
            // Its section 179 expense and allowance are deducted in whole dollars, each rounded
            // once: up to a dollar more than their cents together.
            else
                slack += 100;
            const long long taken = cents(f.section179) + cents(f.allowance) + last;
            c.expect(taken <= basis + slack || f.cost <= 0, "yearly-rows",
                     who + ": section 179 " + money(f.section179) + " + allowance " + money(f.allowance) +
                         " + rows " + money(last / 100.0) + " = " + money(taken / 100.0) +
                         " pass its basis " + money(basis / 100.0) + (vehicle ? " (a vehicle)" : ""));
            // A schedule runs to the end of the recovery period: an asset kept to its end has
            // recovered its whole basis (a vehicle's yearly use and caps aside).
            // Its rows, whole dollars, are what its business cost in whole dollars leaves after its
            // section 179 expense, salvage and allowance in whole dollars.
            const DollarDeductions whole =
                dollarDeductions(f.cost, f.business, f.section179, f.allowance, f.deductions);
            if (!isSold && !vehicle && lastYear > 0 && basis > 0)
                c.expect(last == 100 * whole.basis, "yearly-rows",
                         who + ": its last row " + std::to_string(lastYear) + " reaches " +
                             money(last / 100.0) +
                             ", its basis after section 179 and the allowance in whole dollars is " +
                             money(static_cast<double>(whole.basis)));
            // An asset with a basis left to depreciate, held past the year it was placed in
            // service, has rows in the book.
            const bool soldInItsFirstYear = isSold && sold.year() <= placed;
            if (depreciable && basis - cents(f.section179) - cents(f.allowance) >= 100 &&
                !soldInItsFirstYear && std::find(kept.begin(), kept.end(), book) != kept.end())
                c.expect(lastYear > 0, "yearly-rows",
                         who + ": no yearly row, its basis after section 179 and the allowance is " +
                             money((basis - cents(f.section179) - cents(f.allowance)) / 100.0));
        }
    }
}

// The first line at which two lists of rows as text differ, each side "(none)" past its end;
// nullopt when they are the same.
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

void checkTypedAndImported(Checker& c) {
    for (const auto& [asset, a] : c.w.assets) {
        if (!a.imported || a.twin == 0)
            continue;
        const auto rowsOf = [](std::int32_t number) {
            const Recordset rs = query("SELECT BookId, [year], depr, accum_depr FROM tblDepr"
                                       " WHERE asset_num = ? ORDER BY BookId, [year]",
                                       {Variant(number)});
            std::vector<std::string> out;
            for (const RecordsetRow r : rs.rows())
                out.push_back(r.at(0).toString() + ":" + r.at(1).toString() + " " +
                              money(r.at(2).toDouble()) + " " + money(r.at(3).toDouble()));
            return out;
        };
        const std::vector<std::string> imported = rowsOf(asset);
        const std::vector<std::string> typed = rowsOf(a.twin);
        const auto first = firstDifference(imported, typed);
        c.expect(!first, "typed-imported",
                 "asset " + std::to_string(asset) + " imported and " + std::to_string(a.twin) +
                     " typed: rows differ" +
                     (first ? ", imported " + first->first + ", typed " + first->second : std::string()));
    }
}

// ---- allowances, tax-rows, vehicle-rows -----------------------------------------------------

// One book of an asset as stored (the Federal book from the asset's own figures), for working its
// allowance and its yearly rows again from the tax rules.
struct TaxBook {
    std::int16_t book = 1;
    std::string method; // the method as stored: "MACRS", "MACRS 150", "ADS", "S/L", "Amortize", ...
    double life = 0;
    int convention = 4; // 1 half year, 2 mid-quarter, 3 mid-month, 4 none
    double cost = 0;
    double business = 1;
    double section179 = 0;
    double allowance = 0;
    double deductions = 0; // other deductions, or the book's salvage
    int bonusTenths = 0;   // the allowance choice: 3, 5, 10; 0 none
};

struct TaxAsset {
    std::int32_t asset = 0;
    Date start;              // the fiscal month placed in service
    Date sold;               // the fiscal month of its sale; no date when kept
    int calendarYear = 0;    // the calendar year placed in service, whose vehicle limits apply
    std::string vehicleType; // "" for no vehicle, else the type of tblMaxAuto ("Gas", "Truck/Van")
    std::vector<TaxBook> books;

    bool isSold() const { return sold.year() > 1900; }
    std::string who(const TaxBook& b) const {
        return "asset " + std::to_string(asset) + " book " + std::to_string(b.book);
    }
};

std::string textOf(const Variant& v) {
    return std::string(trimBlanks(v.isNull() ? std::string() : v.toString()));
}

std::vector<TaxAsset> taxAssetsOf(const World& w) {
    std::vector<TaxAsset> out;
    const Recordset assets = query(
        "SELECT a.Asset_num, m.Method, a.life, a.convention, a.Cost, a.bussiness_percent, a.[179_deduction],"
        " a.[Allowance 30 %], a.other_deductions, a.Bonus_Choice, a.fiscal_start_date, a.fiscal_sold_date,"
        " a.In_Service_date, a.vehicle_num, c.[If Auto - Type] FROM tblAssets a"
        " LEFT JOIN tblDeprMethods m ON m.ID = a.depr_method LEFT JOIN tblDeprClass c ON c.ID = "
        "a.depr_class_id"
        " WHERE a.Company_Id = ? ORDER BY a.Asset_num",
        {Variant(w.company)});
    const auto number = [](const Variant& v) { return v.isNull() ? 0.0 : v.toDouble(); };
    const auto convention = [](const Variant& v) {
        const int id = v.isNull() ? 0 : v.toInt32();
        return id >= 1 && id <= 4 ? id : 4; // none chosen runs without one
    };
    for (const RecordsetRow a : assets.rows()) {
        TaxAsset t;
        t.asset = a.at(0).toInt32();
        t.start = a.at(10).toDate();
        t.sold = a.at(11).isNull() ? Date::noDate() : a.at(11).toDate();
        t.calendarYear = a.at(12).toDate().year();
        if (!a.at(13).isNull() && a.at(13).toInt64() != 0) {
            // A typed vehicle has its class's type; an imported one is a passenger car on gas.
            const std::string type = textOf(a.at(14));
            t.vehicleType = type.empty() || type == "N/A" ? "Gas" : type;
        }
        t.books.push_back({1, textOf(a.at(1)), number(a.at(2)), convention(a.at(3)), number(a.at(4)),
                           a.at(5).isNull() ? 1 : a.at(5).toDouble(), number(a.at(6)), number(a.at(7)),
                           number(a.at(8)), a.at(9).isNull() ? 0 : a.at(9).toInt32()});
        const Recordset books = query(
            "SELECT b.BookId, m.Method, b.Life, b.ConventionId, b.Cost, b.BusinessPercent, b.Section179,"
            " b.Allowance, b.Salvage, b.BonusCboId FROM tblBookMethods b"
            " LEFT JOIN tblDeprMethods m ON m.ID = b.DeprMethodId WHERE b.AssetId = ? ORDER BY b.BookId",
            {Variant(t.asset)});
        for (const RecordsetRow b : books.rows())
            t.books.push_back({static_cast<std::int16_t>(b.at(0).toInt32()), textOf(b.at(1)), number(b.at(2)),
                               convention(b.at(3)), number(b.at(4)),
                               b.at(5).isNull() ? 1 : b.at(5).toDouble(), number(b.at(6)), number(b.at(7)),
                               number(b.at(8)), b.at(9).isNull() ? 0 : b.at(9).toInt32()});
        out.push_back(std::move(t));
    }
    return out;
}

// The allowance of a choice: its rate of the business share of the cost less the other
// deductions (a book's salvage) and the section 179 expense, never below 0. The Federal book keeps
// its cents; a book's is whole dollars.
double choiceAllowance(const TaxBook& b) {
    const double base = b.cost * b.business - (b.deductions + b.section179);
    const double allowance = std::max(0.0, base * b.bonusTenths / 10.0);
    return b.book == 1 ? allowance : static_cast<double>(wholeDollarsHalfEven(allowance));
}

// The allowance a book's run deducts: the stored one; a vehicle's allowance of 30 % or 50 % that its
// first-year limit lowered is deducted whole, the limit holding back what it does not allow.
double runAllowance(const TaxAsset& t, const TaxBook& b) {
    if (t.vehicleType.empty() || (b.bonusTenths != 3 && b.bonusTenths != 5))
        return b.allowance;
    return std::max(b.allowance, choiceAllowance(b));
}

// The depreciable basis in whole dollars (a half to the even dollar): the business share of the
// cost less the section 179 expense, the allowance and the other deductions (a book's salvage).
double taxBasis(const TaxAsset& t, const TaxBook& b) {
    return static_cast<double>(
        dollarDeductions(b.cost, b.business, b.section179, runAllowance(t, b), b.deductions).basis);
}

bool isListedAtHalfUseOrLess(const TaxBook& b) {
    return b.method == "Listed" && !(b.business > 0.5);
}

void checkAllowances(Checker& c, const std::vector<TaxAsset>& assets) {
    for (const TaxAsset& t : assets) {
        const double federal = t.books.front().allowance;
        for (TaxBook b : t.books) {
            if (c.w.planted("allowance-dollar") && b.bonusTenths > 0)
                b.allowance += 1;
            const std::string who = t.who(b);
            if (b.bonusTenths <= 0 || isListedAtHalfUseOrLess(b)) {
                c.expect(cents(b.allowance) == 0, "allowances",
                         who + ": an allowance of " + money(b.allowance) + " without an allowance choice");
                continue;
            }
            const double expected = choiceAllowance(b);
            const std::string figures = " (" + std::to_string(b.bonusTenths * 10) + " % of the cost " +
                                        money(b.cost) + " at " + formatNumber(b.business * 100) +
                                        " % business use less " + money(b.deductions) + " and section 179 " +
                                        money(b.section179) + ")";
            // A vehicle's allowance may be lowered to its first-year limit; the AMT book may take
            // the Federal allowance as the form shows it.
            const bool asChosen = std::fabs(b.allowance - expected) < 0.0051;
            const bool lowered = !t.vehicleType.empty() && b.allowance < expected + 0.0051;
            const bool federalOnAmt =
                b.book == assets::kAmtBook &&
                cents(b.allowance) == 100 * std::max(0LL, wholeDollarsHalfEven(federal));
            c.expect(asChosen || lowered || federalOnAmt, "allowances",
                     who + ": allowance " + money(b.allowance) + ", its choice gives " + money(expected) +
                         figures);
        }
    }
}

// ---- The yearly rows of a book from the tax rules.

struct TaxRow {
    int year = 0;
    long long depr = 0; // cents
    long long accum = 0;
};

// The share of the year of sale a convention leaves: half a year; the quarters up to the middle
// of the quarter of sale; the months up to the middle of the month of sale; the months up to its
// end without a convention. `month` is the fiscal month of sale.
double saleYearAmount(double amount, int convention, int month) {
    switch (convention) {
    case 1:
        return amount / 2;
    case 2: {
        if (month < 1 || month > 12)
            return 0;
        static constexpr double kShares[] = {0.125, 0.375, 0.625, 0.875};
        return amount * kShares[(month - 1) / 3];
    }
    case 3:
        return amount * (month - 0.5) / 12;
    default:
        return amount * month / 12;
    }
}

// The convention's part of a MACRS table's name: "Half", "Mid1Qtr" to "Mid4Qtr" by the fiscal
// quarter placed in service, "MidMth", "None".
std::string tableConvention(int convention, int month) {
    switch (convention) {
    case 1:
        return "Half";
    case 2:
        return "Mid" + std::to_string((month - 1) / 3 + 1) + "Qtr";
    case 3:
        return "MidMth";
    default:
        return "None";
    }
}

// The published percentages of a MACRS table (Publication 946, Appendix A), as the database holds
// them: the column of a convention and recovery period, year by year.
const std::vector<double>& macrsPercentages(const std::string& table, const std::string& column) {
    // Every day's database holds the shipped tables: each column is read once.
    static std::map<std::string, std::vector<double>> read;
    const auto known = read.find(table + "." + column);
    if (known != read.end())
        return known->second;
    std::vector<double>& out = read[table + "." + column];
    const Recordset rs =
        query("SELECT " + column + " FROM " + table + " WHERE " + column + " > 0 ORDER BY [year]");
    for (const RecordsetRow r : rs.rows())
        out.push_back(r.at(0).toDouble());
    return out;
}

// Tables A-6, A-7 and A-7a of Publication 946 (residential rental 27.5 years, nonresidential 31.5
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

double fourPlaces(double value) {
    return std::rint(value * 10000) / 10000;
}

// A year of a formula schedule: its amount (none keeps the year before's) and whether it is the
// schedule's last, which takes what is left of the basis; `ends`: the schedule ended before it.
struct FormulaYear {
    std::optional<double> amount;
    bool last = false;
    bool ends = false;
};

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

// ADS: straight line over the life with the convention's share of a year in the first year and
// the rest of it in the year after the life (the share over the life to four places).
FormulaYear adsYear(int n, int life, int month, double basis, int convention) {
    FormulaYear y;
    if (n >= 2 && n <= life) {
        y.amount = basis / life;
        return y;
    }
    if (n != 1 && n != life + 1)
        return y;
    const bool first = n == 1;
    if (convention == 3) {
        const double months = first ? (12.5 - month) / 12.0 : (month - 0.5) / 12.0;
        y.amount = (basis / life) * fourPlaces(months);
    } else if (convention == 1) {
        y.amount = fourPlaces(0.5 / life) * basis;
    } else if (convention == 2) {
        static constexpr double kFirst[] = {0.875, 0.625, 0.375, 0.125};
        const int q = (month - 1) / 3;
        y.amount = fourPlaces((first ? kFirst[q] : kFirst[3 - q]) / life) * basis;
    }
    y.last = !first;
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
            double d = std::rint(amount);
            accum += d;
            // The table's extra year brings the schedule to its basis.
            if (n == b.life + 1) {
                if (accum != basis) {
                    d = std::rint(d + basis - accum);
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
        double d = std::rint(amount);
        const double before = accum;
        accum += d;
        if (last || accum > basis) {
            if (accum != basis) {
                d += basis - accum;
                accum = basis;
            }
            if (d == 0)
                break;
        }
        if (amount > 0)
            push(year, d, accum);
        else
            accum = before;
        if (year == soldYear)
            break;
        ++year;
    }
    return rows;
}

std::vector<TaxRow> storedTaxRows(std::int32_t asset, std::int16_t book) {
    std::vector<TaxRow> out;
    const Recordset rs =
        query("SELECT [year], depr, accum_depr FROM tblDepr WHERE asset_num = ? AND BookId = ?"
              " ORDER BY [year]",
              {Variant(asset), Variant(book)});
    for (const RecordsetRow r : rs.rows())
        out.push_back({r.at(0).toInt32(), cents(r.at(1).toDouble()), cents(r.at(2).toDouble())});
    return out;
}

std::string rowText(const std::vector<TaxRow>& rows, std::size_t i) {
    if (i >= rows.size())
        return "(none)";
    return std::to_string(rows[i].year) + " " + money(rows[i].depr / 100.0) + " / " +
           money(rows[i].accum / 100.0);
}

void checkTaxRows(Checker& c, const std::vector<TaxAsset>& assets) {
    for (const TaxAsset& t : assets) {
        if (!t.vehicleType.empty())
            continue;
        for (const TaxBook& b : t.books) {
            std::string how;
            const std::optional<std::vector<TaxRow>> expected = expectedTaxRows(t, b, how);
            if (!expected)
                continue;
            std::vector<TaxRow> stored = storedTaxRows(t.asset, b.book);
            if (c.w.planted("tax-year-dollar") && stored.size() > 1) {
                stored[1].depr += 100;
                for (std::size_t i = 1; i < stored.size(); ++i)
                    stored[i].accum += 100;
            }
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

// ---- A vehicle's rows within its limits.

// The vehicle limits of a calendar year and type, as the database holds the published figures:
// the caps of recovery years 1 to 4 and later (index 1 to 4), and the first year's with a 30 %
// allowance (5) and with a 50 % or 100 % one (6).
std::optional<std::array<double, 7>> vehicleCaps(int year, const std::string& type) {
    const Recordset rs = query("SELECT [Max Year 1], [Max Year 2], [Max Year 3], [Max Year 4], [Yr 1 + 30%],"
                               " [Yr 1 + 50%] FROM tblMaxAuto WHERE [Year] = ? AND Type = ?",
                               {Variant(year), Variant(type)});
    if (rs.RecordCount() == 0)
        return std::nullopt;
    std::array<double, 7> caps{};
    for (int k = 1; k <= 6; ++k)
        caps[static_cast<std::size_t>(k)] = rs[k - 1].isNull() ? 0 : rs[k - 1].toDouble();
    return caps;
}

// A vehicle's business use of each fiscal year it was entered for.
std::map<int, double> enteredUse(const World& w, std::int32_t asset) {
    std::map<int, double> out;
    const Recordset rs =
        query("SELECT [year], bpercent FROM tblAutoUse WHERE Company_ID = ? AND asset_id = ?",
              {Variant(w.company), Variant(asset)});
    for (const RecordsetRow r : rs.rows())
        if (!r.at(1).isNull() && r.at(1).toDouble() > 0)
            out[r.at(0).toInt32()] = r.at(1).toDouble();
    return out;
}

// Each year of a vehicle after its first stays within that recovery year's cap at the year's
// business use (the fourth year's for every later year). In the Federal book a year of the
// recovery period other than the first, the last and the year of sale is its table percentage of
// the year's business basis (the cost at the year's use less the first-year deductions), or the
// cap at that use when that is less, unless the basis left is less.
void checkVehicleRows(Checker& c, const std::vector<TaxAsset>& assets) {
    for (const TaxAsset& t : assets) {
        if (t.vehicleType.empty())
            continue;
        const auto caps = vehicleCaps(t.calendarYear, t.vehicleType);
        if (!caps)
            continue;
        const std::map<int, double> uses = enteredUse(c.w, t.asset);
        for (const TaxBook& b : t.books) {
            std::vector<TaxRow> stored = storedTaxRows(t.asset, b.book);
            if (c.w.planted("vehicle-over-cap") && !stored.empty())
                stored.back().depr += 2000000;
            const bool macrs = b.method == "Listed" && b.business > 0.5;
            // The run's first-year deductions and basis in whole dollars, as it deducts them.
            const DollarDeductions whole =
                dollarDeductions(b.cost, b.business, b.section179, runAllowance(t, b), b.deductions);
            const double basis = static_cast<double>(whole.basis);
            const double firstYear =
                static_cast<double>(wholeDollarsHalfEven(b.section179) + whole.allowance);
            const double fullUse = (firstYear + basis) / b.business;
            const std::string convention = tableConvention(b.convention, t.start.month());
            const std::vector<double> rates =
                macrs && (b.convention == 1 || b.convention == 2)
                    ? macrsPercentages("tblMacrs" + convention, convention + formatNumber(b.life))
                    : std::vector<double>();
            long long before = 0;
            for (const TaxRow& r : stored) {
                const int n = r.year - t.start.year() + 1;
                const auto found = uses.find(r.year);
                const std::optional<double> entered =
                    found == uses.end() ? std::nullopt : std::optional<double>(found->second);
                const double use = entered.value_or(b.business);
                const double cap = (*caps)[static_cast<std::size_t>(std::min(n, 4))];
                const std::string who = t.who(b) + " year " + std::to_string(r.year) + " (recovery year " +
                                        std::to_string(n) + ", business use " + formatNumber(use * 100) +
                                        " %)";
                if (n == 1) {
                    // The first year's section 179 expense, allowance and depreciation together stay
                    // within the first-year limit of the book's allowance choice at its business use
                    // (the allowance rounded to whole dollars: a dollar's slack).
                    const double limit = (*caps)[b.bonusTenths == 3 ? 5u : b.bonusTenths >= 5 ? 6u : 1u];
                    const double share = std::max(use, b.business);
                    const long long taken = cents(b.section179) + cents(b.allowance) + r.depr;
                    if (limit > 0)
                        c.expect(taken <= cents(share * limit) + 100, "vehicle-rows",
                                 who + ": section 179 " + money(b.section179) + " + allowance " +
                                     money(b.allowance) + " + " + money(r.depr / 100.0) +
                                     " pass its first-year limit " + money(limit) + " at its business use, " +
                                     money(share * limit));
                }
                if (n >= 2)
                    c.expect(r.depr <= cents(use * cap) + 1, "vehicle-rows",
                             who + ": " + money(r.depr / 100.0) + " passes its cap " + money(cap) +
                                 " at its business use, " + money(use * cap));
                const bool middle =
                    n >= 2 && n <= static_cast<int>(b.life) && (!t.isSold() || r.year < t.sold.year());
                if (b.book == 1 && middle &&
                    (macrs ? static_cast<std::size_t>(n) <= rates.size() : b.life > 0)) {
                    // The year's basis: at the year's own use when one is entered, else the asset's.
                    const double yearBasis = entered ? use * fullUse - firstYear : basis;
                    double amount =
                        macrs ? rates[static_cast<std::size_t>(n - 1)] * yearBasis : yearBasis / b.life;
                    amount = std::max(0.0, std::min(amount, use * cap));
                    const double left = (entered ? fullUse - firstYear : basis) - before / 100.0;
                    if (amount <= left)
                        c.expect(std::llabs(r.depr - cents(amount)) <= 1, "vehicle-rows",
                                 who + ": " + money(r.depr / 100.0) + ", the year's " +
                                     (macrs ? "table percentage" : "straight-line share") + " of its basis " +
                                     money(yearBasis) + " within its cap " + money(cap) + " is " +
                                     money(amount));
                }
                before = r.accum;
            }
        }
    }
}

void checkTaxSide(Checker& c) {
    const std::vector<TaxAsset> assets = taxAssetsOf(c.w);
    checkAllowances(c, assets);
    checkTaxRows(c, assets);
    checkVehicleRows(c, assets);
}

// ---- monthly-rows ---------------------------------------------------------------------------

// The financial book of an asset, from its stored book cost and life alone: a month's amount is
// the book cost spread evenly over the months of its book life, to the nearest cent (a half to
// the even cent); the months run from its fiscal start month, and the month its book life ends
// (its start month that many months on) takes the book cost whole; no month from the fiscal
// month of its sale on. Worked in whole cents.
struct FinancialBook {
    long long cost = 0; // cents
    long long months = 0;
    int first = 0; // month index of its first month and of the month its book life ends
    int end = 0;
    int sold = -1; // month index of its sale; -1 not sold

    FinancialBook(double bookCost, double life, const Date& start, const Date& soldOn)
        : cost(cents(bookCost)), months(std::llround(life * 12)), first(monthIndex(start)),
          end(first + static_cast<int>(months)), sold(soldOn.year() > 1900 ? monthIndex(soldOn) : -1) {}

    bool depreciates() const { return months > 0 && cost != 0; }

    long long monthAmount() const {
        if (months <= 0)
            return 0;
        const long long whole = std::llabs(cost) / months;
        const long long rest = std::llabs(cost) % months;
        const long long twice = 2 * rest;
        const long long rounded = twice > months || (twice == months && whole % 2 == 1) ? whole + 1 : whole;
        return cost < 0 ? -rounded : rounded;
    }

    // What it has depreciated by the end of the month `period`.
    long long depreciatedBy(int period) const {
        const int last = sold >= 0 ? std::min(period, sold - 1) : period;
        if (!depreciates() || last < first)
            return 0;
        if (last >= end)
            return cost;
        const long long reached = (last - first + 1) * monthAmount();
        return cost >= 0 ? std::min(reached, cost) : std::max(reached, cost);
    }
};

void checkMonthlyRows(Checker& c) {
    const Recordset posted =
        query("SELECT dtPeriod, firstperiod FROM tblCompany WHERE id = ?", {Variant(c.w.company)});
    const Date last = posted[0].isNull() ? Date::noDate() : posted[0].toDate();
    // The company's posted periods hold every row posted: none before its first period or after
    // its last, and none when nothing is posted.
    const Recordset held =
        query("SELECT min(period), max(period), count(*) FROM tblPeriodDepr WHERE client_num = ?",
              {Variant(c.w.company)});
    if (held[2].toInt64() > 0) {
        const Date first = posted[1].isNull() ? Date::noDate() : posted[1].toDate();
        const bool nothingPosted = last.year() <= 1900;
        c.expect(!nothingPosted && monthIndex(held[0].toString()) >= monthIndex(first) &&
                     monthIndex(held[1].toString()) <= monthIndex(last),
                 "monthly-rows",
                 "rows of the periods " + held[0].toString() + " to " + held[1].toString() + " stand, but " +
                     (nothingPosted
                          ? std::string("nothing is posted")
                          : "the posted periods run from " + periodText(first) + " to " + periodText(last)));
    }
    if (last.year() <= 1900)
        return;
    const int period = monthIndex(last);
    const Recordset assets =
        query("SELECT Asset_num, book_cost, book_life, fiscal_start_date, fiscal_sold_date, Do_Depr_adj"
              " FROM tblAssets WHERE Company_Id = ?",
              {Variant(c.w.company)});
    for (const RecordsetRow a : assets.rows()) {
        const std::int32_t asset = a.at(0).toInt32();
        const double life = a.at(2).toDouble();
        const Date start = a.at(3).toDate();
        const Date sold = a.at(4).toDate();
        const bool catchUp = a.at(5).toBool();
        const FinancialBook book(a.at(1).toDouble(), life, start, sold);
        const Recordset rows = query("SELECT period, depr, accum_depr FROM tblPeriodDepr WHERE asset_num = ?"
                                     " ORDER BY period",
                                     {Variant(asset)});
        const std::string who = "asset " + std::to_string(asset);
        const std::string figures = "cost " + money(book.cost / 100.0) + ", life " + formatNumber(life) +
                                    ", a month " + money(book.monthAmount() / 100.0) + ", from " +
                                    periodText(start) +
                                    (sold.year() > 1900 ? ", sold " + periodText(sold) : std::string()) +
                                    (catchUp ? "" : ", Adjust Depr off");
        // The rows posted since the asset was last saved follow what is stored now; a correction
        // leaves the rows before as they were, and the first row after it takes them up.
        const auto day = c.w.assets.find(asset);
        const int savedAt = day == c.w.assets.end() ? -1 : day->second.savedAt;
        long long before = 0;
        bool first = true;
        bool takeUp = true; // the next row is the first posted since the asset was last saved
        int afterSale = 0;
        for (const RecordsetRow r : rows.rows()) {
            const std::string p = r.at(0).toString();
            const int at = monthIndex(p);
            const long long depr = cents(r.at(1).toDouble());
            const long long accum = cents(r.at(2).toDouble());
            const bool followsNow = at > savedAt;
            // A row chains from the one before; an asset's first row holds its month, or, for an
            // asset the posting catches up, the months its book has depreciated by then.
            if (!first || (!catchUp && followsNow))
                c.expect(accum == before + depr, "monthly-rows",
                         who + " period " + p + ": accumulated " + money(accum / 100.0) + " is not " +
                             money(before / 100.0) + " + " + money(depr / 100.0));
            else if (followsNow && book.depreciates())
                c.expect(accum == book.depreciatedBy(at), "monthly-rows",
                         who + " period " + p + ": its first row holds " + money(accum / 100.0) +
                             ", its book has depreciated " + money(book.depreciatedBy(at) / 100.0) + " (" +
                             figures + ")");
            if (followsNow) {
                const long long limit = book.depreciatedBy(at);
                c.expect(book.cost < 0 || accum <= limit, "monthly-rows",
                         who + " period " + p + ": accumulated " + money(accum / 100.0) +
                             " above what its book has depreciated " + money(limit / 100.0) + " (" + figures +
                             ")");
                c.expect(at >= book.first || accum == 0, "monthly-rows",
                         who + ": a row in " + p + " before its first month " + periodText(start) +
                             " holds " + money(accum / 100.0));
                // Without Adjust Depr a month is charged one month's amount at most; only the last
                // month of its book life takes up what is left, or the first row after a correction
                // that ended its book life, or put its sale, before that row (never past what the
                // book depreciated by then, as every row).
                const bool soldBefore = book.sold >= 0 && at >= book.sold;
                const bool endsTheLife = at == book.end || (takeUp && (at > book.end || soldBefore));
                takeUp = false;
                if (!catchUp && book.cost > 0 && !endsTheLife)
                    c.expect(depr <= book.monthAmount(), "monthly-rows",
                             who + " period " + p + ": charged " + money(depr / 100.0) +
                                 ", more than a month (" + figures + ")");
                if (sold.year() > 1900 && at >= monthIndex(sold))
                    ++afterSale;
            }
            before = accum;
            first = false;
        }
        c.expect(afterSale <= 1, "monthly-rows",
                 who + ": " + std::to_string(afterSale) + " rows from its sale month " + periodText(sold) +
                     " on");
        // What the book depreciates is reached by the posting: corrections after it wait for the next.
        if (!c.w.posted || !book.depreciates() || !catchUp)
            continue;
        // An asset sold before any posting saw it was never in the posted book.
        if (first && book.sold >= 0 && book.sold <= period)
            continue;
        const long long expected = book.depreciatedBy(period);
        c.expect(before == expected, "monthly-rows",
                 who + " at " + periodText(last) + ": posted " + money(before / 100.0) +
                     ", its book depreciates " + money(expected / 100.0) + " (" + figures + ")");
    }
}

// ---- journal --------------------------------------------------------------------------------

double number(const Variant& v) {
    if (v.isNull())
        return 0;
    const std::string text(trimBlanks(v.toString()));
    return text.empty() ? 0 : std::strtod(text.c_str(), nullptr);
}

// Each posted period's journal: its summary and its detail agree account by account, and their
// debits and credits are the period's rows, added here in cents.
void checkJournal(Checker& c) {
    const Recordset posted = query("SELECT DISTINCT period FROM tblPeriodDepr WHERE client_num = ?"
                                   " ORDER BY period DESC LIMIT 2",
                                   {Variant(c.w.company)});
    for (const RecordsetRow p : posted.rows()) {
        const std::string period = p.at(0).toString();
        DeprSupport support;
        const Recordset summary = support.DeprJvSummary(c.w.company, period);
        const Recordset detail = support.DeprJvDetail(c.w.company, period);
        std::map<std::string, long long> bySummary;
        std::map<std::string, long long> byDetail;
        std::size_t row = 0;
        for (const RecordsetRow r : summary.rows()) {
            const long long plant = c.w.planted("journal-summary-cent") && row++ == 0 ? 1 : 0;
            bySummary[r.at(0).toString() + " debit"] += cents(number(r.at(1))) + plant;
            bySummary[r.at(0).toString() + " credit"] += cents(number(r.at(2)));
        }
        row = 0;
        for (const RecordsetRow r : detail.rows()) {
            if (c.w.planted("journal-detail-row") && row++ == 0)
                continue;
            byDetail[r.at(0).toString() + " debit"] += cents(number(r.at(1)));
            byDetail[r.at(0).toString() + " credit"] += cents(number(r.at(2)));
        }
        for (const auto& [key, amount] : byDetail)
            bySummary.try_emplace(key, 0);
        for (const auto& [key, amount] : bySummary)
            c.expect(amount == byDetail[key], "journal",
                     "period " + period + " " + key + ": summary " + money(amount / 100.0) + ", detail " +
                         money(byDetail[key] / 100.0));
        long long debits = 0;
        long long credits = 0;
        for (const auto& [key, amount] : bySummary)
            (key.ends_with(" debit") ? debits : credits) += amount;
        long long rows = 0;
        const Recordset periodRows =
            query("SELECT depr FROM tblPeriodDepr WHERE client_num = ? AND period = ?",
                  {Variant(c.w.company), Variant(period)});
        for (const RecordsetRow r : periodRows.rows())
            rows += cents(r.at(0).toDouble());
        c.expect(debits == rows && credits == rows, "journal",
                 "period " + period + ": debits " + money(debits / 100.0) + " and credits " +
                     money(credits / 100.0) + ", the period's rows " + money(rows / 100.0));
    }
}

// The Book Asset Ledger of one period.
void checkLedgerOf(Checker& c, const std::string& period, bool plant) {
    const Recordset ledger = DeprSupport().GetBookAssetLedger(c.w.company, period);
    std::map<std::int32_t, long long> shown;
    for (const RecordsetRow r : ledger.rows())
        shown[r.at(3).toInt32()] = cents(number(r.at(7))) + (plant && shown.empty() ? 1 : 0);
    const Recordset rows = query(
        "SELECT a.Asset_num, (SELECT accum_depr FROM tblPeriodDepr d WHERE d.asset_num = a.Asset_num"
        " AND d.period <= ?1 ORDER BY d.period DESC LIMIT 1), (SELECT count(*) FROM tblPeriodDepr d"
        " WHERE d.asset_num = a.Asset_num AND d.period = ?1), a.fiscal_sold_date, a.fiscal_start_date,"
        " (SELECT accum_depr FROM tblPeriodDepr d WHERE d.asset_num = a.Asset_num ORDER BY d.period DESC"
        " LIMIT 1) FROM tblAssets a WHERE a.Company_Id = ?2",
        {Variant(period), Variant(c.w.company)});
    const Date at = *parsePeriod(period);
    for (const RecordsetRow r : rows.rows()) {
        if (r.at(1).isNull())
            continue;
        const Date sold = r.at(3).toDate();
        const bool soldBy = sold.year() > 1900 && monthIndex(sold) <= monthIndex(at);
        if (r.at(2).toInt32() == 0 && !soldBy)
            continue;
        const std::int32_t asset = r.at(0).toInt32();
        const auto it = shown.find(asset);
        // An asset sold before the period is no longer held and may be left out (a row of the
        // period then only takes back what was posted after its sale); one the ledger shows is
        // shown right.
        const bool soldBefore = sold.year() > 1900 && monthIndex(sold) < monthIndex(at);
        const bool notYetInService = monthIndex(r.at(4).toDate()) > monthIndex(at);
        if (it == shown.end() && (r.at(2).toInt32() == 0 || soldBefore || notYetInService))
            continue;
        // An asset sold by the period shows at its last posted row, whenever that was posted.
        const double held = soldBy ? r.at(5).toDouble() : r.at(1).toDouble();
        c.expect(it != shown.end() && it->second == cents(held), "ledger",
                 "the Book Asset Ledger of " + period + " shows asset " + std::to_string(asset) + " at " +
                     (it == shown.end() ? std::string("(missing)") : money(it->second / 100.0)) +
                     ", its rows hold " + money(held) +
                     (soldBy ? " (sold " + periodText(sold) + ")" : std::string()));
    }
}

// The Book Asset Ledger of every posted period shows each asset's accumulated depreciation as
// its rows hold it: the period's row, or for an asset sold by then its last posted row.
void checkLedger(Checker& c) {
    const Recordset periods = query("SELECT DISTINCT period FROM tblPeriodDepr WHERE client_num = ?"
                                    " ORDER BY period",
                                    {Variant(c.w.company)});
    for (std::size_t i = 0; i < periods.rows().size(); ++i) {
        const std::string period = periods.rows()[i].at(0).toString();
        checkLedgerOf(c, period, c.w.planted("ledger-earlier-cent") && i + 1 < periods.rows().size());
    }
}

// ---- reports --------------------------------------------------------------------------------

// A cell's amount as shown ("1,234.56", "-12", "(12.00)"); nothing for a cell that shows none.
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

// A shown amount's whole cents.
std::optional<long long> shownCents(std::string_view text) {
    const auto amount = shownAmount(text);
    return amount ? std::optional<long long>(cents(*amount)) : std::nullopt;
}

// An amount as a report shows it with two decimals, one cent more: the fault the footing must see.
std::string centMore(std::string_view text) {
    const auto amount = shownAmount(text);
    return amount && text.find('.') != std::string_view::npos ? money(*amount + 0.01) : std::string(text);
}

// Plants a fault in what a report shows, before it is footed: one cent more on the first
// two-decimal cell of the first row of a kind, or that cell blank.
void plantInReport(World& w, ReportList& list) {
    const RowKind kind = w.planted("subtotal-cent") ? RowKind::Subtotal : RowKind::Total;
    if (!w.planted("report-total-cent") && !w.planted("subtotal-cent") && !w.planted("total-blank"))
        return;
    for (std::size_t r = 0; r < list.rowCount(); ++r) {
        if (list.kind(r) != kind)
            continue;
        for (std::size_t k = 1; k < list.columnCount(); ++k) {
            const std::string text(list.text(r, k));
            if (!shownAmount(text) || text.find('.') == std::string::npos)
                continue;
            list.setCell(r, k, w.planted("total-blank") ? std::string() : centMore(text));
            return;
        }
    }
}

// Every total row equals the sum of the records' cells above it, and every subtotal the sum of
// its own records, column by column, to the cent, as the cells show them. A subtotal closes the
// records since the subtotal before it; one that follows another subtotal with no record between
// them is a level up (a category's total after its years' totals) and closes the records since
// the last subtotal of its level. A total or subtotal cell is blank only where its records show
// no amount or add up to nothing.
void checkFooting(Checker& c, const std::string& report, const ReportList& list) {
    struct Sums {
        std::vector<long long> amount;
        std::vector<int> shown; // cells that show an amount
    };
    const std::size_t columns = list.columnCount();
    const auto fresh = [&] { return Sums{std::vector<long long>(columns, 0), std::vector<int>(columns, 0)}; };
    Sums all = fresh();
    // The records each level of subtotal has not closed yet; the levels a report may nest.
    std::vector<Sums> levels(8, fresh());
    std::vector<bool> summed(columns, false);
    for (std::size_t r = 0; r < list.rowCount(); ++r)
        if (list.kind(r) == RowKind::Subtotal || list.kind(r) == RowKind::Total)
            for (std::size_t k = 1; k < columns; ++k)
                summed[k] = summed[k] || shownAmount(list.text(r, k)).has_value();
    std::size_t level = 0; // the level of the next subtotal: 0 after a record
    for (std::size_t r = 0; r < list.rowCount(); ++r) {
        const RowKind kind = list.kind(r);
        if (kind == RowKind::Data) {
            level = 0;
            for (std::size_t k = 0; k < columns; ++k)
                if (const auto v = shownCents(list.text(r, k))) {
                    all.amount[k] += *v;
                    ++all.shown[k];
                    for (Sums& l : levels) {
                        l.amount[k] += *v;
                        ++l.shown[k];
                    }
                }
            continue;
        }
        if (kind != RowKind::Subtotal && kind != RowKind::Total)
            continue;
        level = std::min(level, levels.size() - 1);
        const Sums& own = kind == RowKind::Total ? all : levels[level];
        for (std::size_t k = 1; k < columns; ++k) {
            if (!summed[k])
                continue;
            const auto shown = shownCents(list.text(r, k));
            const bool foots = shown ? *shown == own.amount[k] : own.shown[k] == 0 || own.amount[k] == 0;
            c.expect(foots, "reports",
                     report + ": the " + (kind == RowKind::Total ? "total" : "subtotal") + " of column '" +
                         std::string(trimBlanks(list.columns()[k].title)) + "' shows '" +
                         std::string(list.text(r, k)) + "', its rows add up to " +
                         money(own.amount[k] / 100.0));
        }
        if (kind == RowKind::Subtotal) {
            for (std::size_t l = 0; l <= level; ++l)
                levels[l] = fresh();
            ++level;
        }
    }
}

void checkReports(Checker& c) {
    const std::string period = [&] {
        const Recordset p =
            query("SELECT max(period) FROM tblPeriodDepr WHERE client_num = ?", {Variant(c.w.company)});
        return p[0].isNull() ? std::string() : p[0].toString();
    }();
    const int year = c.w.workingYear - 2 + c.w.checkBelow(4);
    reports::ServerReportQueries queries;
    std::string failures;
    const auto sink = [&](const std::string& text) { failures += text + " "; };
    for (const reports::ReportDef& def : reports::reportCatalogue()) {
        if (!def.query || def.entry == reports::ReportEntry::AssetForm)
            continue;
        if (def.prompt == reports::ReportPrompt::Period && period.empty())
            continue;
        const std::int32_t value = def.prompt == reports::ReportPrompt::Period ? std::stoi(period)
                                   : def.givenYear                             ? std::stoi(def.givenYear)
                                                                               : year;
        std::vector<std::int16_t> books = {0};
        if (def.entry == reports::ReportEntry::TaxReportWindow) {
            books.clear();
            for (std::int16_t b : assets::kAlternativeBooks)
                if (c.w.books.on(b))
                    books.push_back(b);
        }
        for (const std::int16_t book : books) {
            failures.clear();
            reports::BuiltReport built =
                reports::buildReport(def.name, c.w.company, value, book, queries, sink);
            const std::string name = std::string(def.name) + (book ? " book " + std::to_string(book) : "") +
                                     " of " + std::to_string(value);
            c.expect(!built.failed && failures.empty(), "reports", name + " failed: " + failures);
            plantInReport(c.w, built.list);
            checkFooting(c, name, built.list);
        }
    }

    // Each book's depreciation worksheet of the year totals the book's stored rows of the year.
    for (const std::int16_t book : keptBooks(c.w)) {
        const Recordset sheet =
            book == 1
                ? DeprSupport().GetAssetWrkSheet(c.w.company, static_cast<std::int16_t>(year))
                : DeprSupport().GetBooksAssetWrkSheet(c.w.company, static_cast<std::int16_t>(year), book);
        long long shown = c.w.planted("worksheet-cent") && book != 1 ? 1 : 0;
        for (const RecordsetRow r : sheet.rows())
            shown += cents(number(r.at(sheet.fieldCount() - 1)));
        long long stored = 0;
        const Recordset bookRows = query("SELECT depr FROM tblDepr WHERE client_num = ? AND BookId = ?"
                                         " AND [year] = ?",
                                         {Variant(c.w.company), Variant(book), Variant(year)});
        for (const RecordsetRow r : bookRows.rows())
            stored += cents(r.at(0).toDouble());
        c.expect(shown == stored, "reports",
                 "the depreciation worksheet of book " + std::to_string(book) + " of " +
                     std::to_string(year) + " totals " + money(shown / 100.0) +
                     ", the book's rows of the year " + money(stored / 100.0));
    }

    // The asset listing of every location holds every asset of the company.
    const Recordset listing = DeprSupport().GetAssetLedger(c.w.company, reports::kAllLocations);
    std::set<std::int32_t> listed;
    const std::size_t numberField = [&] {
        for (std::size_t i = 0; i < listing.fieldCount(); ++i)
            if (trimBlanks(listing.field(i).name) == "Asset_num" ||
                trimBlanks(listing.field(i).name) == "Asset #")
                return i;
        return std::size_t(0);
    }();
    for (const RecordsetRow r : listing.rows())
        listed.insert(r.at(numberField).toInt32());
    if (c.w.planted("listing-leaves-one") && !listed.empty())
        listed.erase(listed.begin());
    const Recordset stored =
        query("SELECT Asset_num FROM tblAssets WHERE Company_Id = ?", {Variant(c.w.company)});
    for (const RecordsetRow r : stored.rows())
        c.expect(listed.contains(r.at(0).toInt32()), "reports",
                 "the asset listing of every location leaves out asset " + r.at(0).toString());
}

// ---- disposals ------------------------------------------------------------------------------

// The rows of a disposed-assets report by asset number: what each shows of its cost basis,
// accumulated depreciation, sale amount and gain, in cents.
struct DisposedRow {
    long long basis = 0;
    long long accum = 0;
    long long sold = 0;
    long long gain = 0;
};

std::map<std::int32_t, DisposedRow> disposedRows(const Recordset& report, bool dropFirst, bool gainMore) {
    std::map<std::int32_t, DisposedRow> out;
    for (const RecordsetRow r : report.rows()) {
        if (dropFirst) {
            dropFirst = false;
            continue;
        }
        out[r.at(1).toInt32()] = {cents(number(r.at(4))), cents(number(r.at(5))), cents(number(r.at(6))),
                                  cents(number(r.at(7))) + (gainMore ? 200 : 0)};
        gainMore = false;
    }
    return out;
}

// Every sale appears on the Federal disposed-assets report of its fiscal year, with the gain its
// sale less its basis not depreciated by the end of that year; on each kept book's report of the
// year; and on the Book Disposed Assets of every posted period from its sale on, with the gain its
// sale less its book cost not depreciated by its last posted row.
void checkDisposals(Checker& c) {
    const Recordset sold = query("SELECT Asset_num, fiscal_sold_date, sold_amt, Cost, bussiness_percent,"
                                 " [179_deduction], [Allowance 30 %], other_deductions, book_cost, book_life,"
                                 " (SELECT accum_depr FROM tblPeriodDepr d WHERE d.asset_num = a.Asset_num"
                                 " ORDER BY d.period DESC LIMIT 1) FROM tblAssets a"
                                 " WHERE Company_Id = ? AND fiscal_sold_date > '1900-12-31'",
                                 {Variant(c.w.company)});
    if (sold.RecordCount() == 0)
        return;
    const std::string period = [&] {
        const Recordset p =
            query("SELECT max(period) FROM tblPeriodDepr WHERE client_num = ?", {Variant(c.w.company)});
        return p[0].isNull() ? std::string() : p[0].toString();
    }();
    std::map<int, std::map<std::int32_t, DisposedRow>> federal;
    std::map<std::int32_t, DisposedRow> financial;
    if (!period.empty())
        financial = disposedRows(DeprSupport().GetFinanicalDisposedAssets(c.w.company, period),
                                 c.w.planted("book-disposed-leaves-one"), false);
    for (const RecordsetRow a : sold.rows()) {
        const std::int32_t asset = a.at(0).toInt32();
        const std::string who = "asset " + std::to_string(asset);
        const Date soldOn = a.at(1).toDate();
        const int year = soldOn.year();
        if (!federal.contains(year))
            federal[year] =
                disposedRows(DeprSupport().GetDisposedAssets(c.w.company, static_cast<std::int16_t>(year)),
                             false, c.w.planted("disposed-gain-more"));
        const long long amount = cents(a.at(2).toDouble());
        const double business = a.at(4).isNull() ? 1 : a.at(4).toDouble();
        // The Federal book sets its business share of the sale against its cost basis, which is
        // whole dollars (the business share of the cost less the first-year deductions, to the
        // nearest dollar, an even one at half), and writes the gain to the dollar: half a dollar
        // from the exact figure at most.
        const long long businessSale = cents(a.at(2).toDouble() * business);
        const long long basis = 100 * dollarDeductions(a.at(3).toDouble(), business, a.at(5).toDouble(),
                                                       a.at(6).toDouble(), a.at(7).toDouble())
                                          .basis;
        const Recordset rows = query("SELECT accum_depr FROM tblDepr WHERE asset_num = ? AND BookId = 1"
                                     " AND [year] <= ? ORDER BY [year] DESC LIMIT 1",
                                     {Variant(asset), Variant(year)});
        const long long accum = rows.RecordCount() > 0 ? cents(rows[0].toDouble()) : 0;
        const auto shown = federal[year].find(asset);
        c.expect(shown != federal[year].end(), "disposals",
                 who + " sold " + periodText(soldOn) + " is missing from the Disposed Assets of " +
                     std::to_string(year));
        if (shown != federal[year].end())
            c.expect(std::llabs(shown->second.gain - (businessSale - (basis - accum))) <= 50, "disposals",
                     who + " on the Disposed Assets of " + std::to_string(year) + ": gain " +
                         money(shown->second.gain / 100.0) + ", its sale's business share " +
                         money(businessSale / 100.0) + " less its basis " + money(basis / 100.0) +
                         " not depreciated " + money(accum / 100.0) + " is " +
                         money((businessSale - (basis - accum)) / 100.0));
        for (const std::int16_t book : keptBooks(c.w)) {
            if (book == 1)
                continue;
            const Recordset has =
                query("SELECT count(*) FROM tblBookMethods WHERE AssetId = ? AND BookId = ?",
                      {Variant(asset), Variant(book)});
            if (has[0].toInt32() == 0)
                continue;
            const auto onBook = disposedRows(
                DeprSupport().GetBooksDisposedAssets(c.w.company, static_cast<std::int16_t>(year), book),
                false, false);
            c.expect(onBook.contains(asset), "disposals",
                     who + " sold " + periodText(soldOn) + " is missing from book " + std::to_string(book) +
                         "'s Disposed Assets of " + std::to_string(year));
        }
        // The financial book: an asset it keeps (one with a book cost), sold by the last posted period.
        if (period.empty() || a.at(8).toDouble() == 0 || monthIndex(soldOn) > monthIndex(period))
            continue;
        const auto onBook = financial.find(asset);
        c.expect(onBook != financial.end(), "disposals",
                 who + " sold " + periodText(soldOn) + " is missing from the Book Disposed Assets of " +
                     period);
        if (onBook == financial.end())
            continue;
        const long long bookCost = cents(a.at(8).toDouble());
        const long long posted = a.at(10).isNull() ? 0 : cents(a.at(10).toDouble());
        c.expect(onBook->second.gain == amount - (bookCost - posted), "disposals",
                 who + " on the Book Disposed Assets of " + period + ": gain " +
                     money(onBook->second.gain / 100.0) + ", its sale " + money(amount / 100.0) +
                     " less its book cost " + money(bookCost / 100.0) + " not depreciated " +
                     money(posted / 100.0) + " is " + money((amount - (bookCost - posted)) / 100.0));
    }
}

// ---- Form 4562 ------------------------------------------------------------------------------

// A sum of the Federal book's stored rows of a fiscal year, in whole dollars as the form shows
// it (a half to the even dollar), for the company's assets a filter keeps.
struct FederalRow {
    std::string method;
    int placed = 0; // fiscal year placed in service
    long long depr = 0;
};

std::vector<FederalRow> federalRowsOf(const World& w, int year) {
    std::vector<FederalRow> out;
    const Recordset rows = query("SELECT m.Method, a.fiscal_start_date, d.depr FROM tblDepr d"
                                 " JOIN tblAssets a ON a.Asset_num = d.asset_num"
                                 " LEFT JOIN tblDeprMethods m ON m.ID = a.depr_method"
                                 " WHERE a.Company_Id = ? AND d.BookId = 1 AND d.[year] = ?",
                                 {Variant(w.company), Variant(year)});
    for (const RecordsetRow r : rows.rows())
        out.push_back({std::string(trimBlanks(r.at(0).isNull() ? std::string() : r.at(0).toString())),
                       r.at(1).toDate().year(), cents(r.at(2).toDouble())});
    return out;
}

long long wholeDollarsOf(long long cents) {
    const long long whole = std::llabs(cents) / 100;
    const long long rest = std::llabs(cents) % 100;
    const long long rounded = rest > 50 || (rest == 50 && whole % 2 == 1) ? whole + 1 : whole;
    return cents < 0 ? -rounded : rounded;
}

bool isMacrs(const std::string& method) {
    return method == "MACRS" || method == "MACRS 150";
}

// Form 4562 of a year: line 17 is the year's Federal rows of the MACRS and ADS assets placed in
// service before it, line 16 those of the straight-line assets with the year's other
// depreciation, line 14 the special allowance of the year's MACRS assets kept to its end; and
// line 22 totals lines 12, 14 to 17, 19 and 20 in column (g), and 21 (line 28), as the form
// shows them.
void checkForm4562(Checker& c) {
    const auto year = static_cast<std::int16_t>(c.w.workingYear - 1 + c.w.checkBelow(2));
    form4562::FormValues v;
    form4562::RunTotals totals;
    try {
        form4562::listedPropertyAndVehicles(c.w.company, year, v);
        const form4562::FormYear form{year, Display4562::Edition(year, c.w.company)};
        form4562::amortizationAndSection179(c.w.company, form, v, totals);
        form4562::depreciationAndSummary(c.w.company, form, v, totals);
    } catch (const ServerError& e) {
        c.expect(false, "form4562", "the amounts of " + std::to_string(year) + " failed: " + e.description());
        return;
    }
    if (c.w.planted("line17-zero"))
        v.line17 = 0;
    if (c.w.planted("line16-more"))
        v.line16 += 1;
    if (c.w.planted("line22-more"))
        v.line22 = std::to_string(static_cast<long long>(form4562::shownDollars(v.line22)) + 1);
    const std::string of = " of " + std::to_string(year);

    long long priorMacrs = 0;
    long long straightLine = 0;
    for (const FederalRow& r : federalRowsOf(c.w, year)) {
        if ((isMacrs(r.method) || r.method == "ADS") && r.placed < year)
            priorMacrs += r.depr;
        if (r.method == "S/L")
            straightLine += r.depr;
    }
    c.expect(v.line17 == wholeDollarsOf(priorMacrs), "form4562",
             "line 17" + of + " shows " + std::to_string(v.line17) +
                 ", the Federal rows of the year of its " +
                 "MACRS and ADS assets placed in service before it are " + money(priorMacrs / 100.0));
    const Recordset data =
        query("SELECT [Other Depr] FROM tblMisc4562Data WHERE company_Id = ? AND [Year] = ?",
              {Variant(c.w.company), Variant(year)});
    const long long otherDepr = data.RecordCount() > 0 && !data[0].isNull() ? cents(data[0].toDouble()) : 0;
    c.expect(v.line16 == wholeDollarsOf(straightLine) + wholeDollarsOf(otherDepr), "form4562",
             "line 16" + of + " shows " + std::to_string(v.line16) +
                 ", the Federal rows of its straight-line " + "assets are " + money(straightLine / 100.0) +
                 " and its other depreciation " + money(otherDepr / 100.0));
    // Line 14 is the special allowance of the year's MACRS assets kept to its end (their other
    // deductions are salvage, no deduction of the year), each asset's in whole dollars as its basis
    // deducts it (dollarDeductions).
    double allowance = 0;
    const Recordset placed =
        query("SELECT a.[Allowance 30 %], a.fiscal_sold_date, m.Method, a.fiscal_start_date, a.Cost,"
              " ifnull(a.bussiness_percent, 1), a.[179_deduction], a.other_deductions FROM tblAssets a"
              " LEFT JOIN tblDeprMethods m ON m.ID = a.depr_method WHERE a.Company_Id = ?",
              {Variant(c.w.company)});
    for (const RecordsetRow r : placed.rows()) {
        if (r.at(3).toDate().year() != year)
            continue;
        const Date sold = r.at(1).isNull() ? Date::noDate() : r.at(1).toDate();
        const std::string method(trimBlanks(r.at(2).isNull() ? std::string() : r.at(2).toString()));
        if (isMacrs(method) && (sold.year() <= 1900 || sold.year() > year))
            allowance += static_cast<double>(dollarDeductions(r.at(4).toDouble(), r.at(5).toDouble(),
                                                              r.at(6).toDouble(), r.at(0).toDouble(),
                                                              r.at(7).toDouble())
                                                 .allowance);
    }
    c.expect(v.line14 == wholeDollarsHalfEven(allowance), "form4562",
             "line 14" + of + " shows " + std::to_string(v.line14) + ", the allowance of its MACRS assets " +
                 "placed in service in the year and kept to its end is " + formatNumber(allowance));

    double lines = v.line14 + form4562::shownDollars(v.line15) + v.line16 + v.line17 + v.line28 +
                   totals.macrs50Year + totals.ads50Year;
    for (const form4562::RecoveryRow& row : v.line19)
        lines += form4562::shownDollars(row.deduction);
    for (const form4562::RecoveryRow* row : {&v.line19h, &v.line19i, &v.line19FiftyYear, &v.line20a,
                                             &v.line20b, &v.line20ThirtyYear, &v.line20c, &v.line20FiftyYear})
        lines += form4562::shownDollars(row->deduction);
    if (!totals.exclude179)
        lines += v.line12;
    // A total that holds 50-year property the year's form has no line for is marked " *".
    std::string line22 = v.line22;
    if (line22.ends_with(" *"))
        line22.resize(line22.size() - 2);
    c.expect(std::abs(form4562::shownDollars(line22) - lines) < 0.5, "form4562",
             "line 22" + of + " shows " + v.line22 + ", its lines add up to " + money(lines));
}

void checkConnection(Checker& c) {
    // The planted fault: a read left open, as a caller that drops its statement part-way would.
    std::unique_ptr<Statement> leftOpen;
    if (c.w.planted("read-left-open")) {
        leftOpen.reset(
            new Statement(requireConnection().prepare("SELECT Asset_num FROM tblAssets UNION ALL SELECT 0")));
        leftOpen->step();
    }
    const std::string open = test::openReads();
    c.expect(open.empty(), "connection", "statements left active: " + open);
}

// ---- the catch-up's charge ------------------------------------------------------------------

// An asset the posting catches up charges its first row with the months of the period's fiscal
// year when it started in that year (the row's depreciation is all it accumulates), and with one
// month's amount when it started in an earlier fiscal year (those years' months are not charged
// to the period): a row's depreciation is what it accumulates less what the book had depreciated
// by the month before.
void checkCatchUpCharge(Checker& c) {
    const Recordset assets =
        query("SELECT a.Asset_num, a.book_cost, a.book_life, a.fiscal_start_date, a.fiscal_sold_date,"
              " d.period, d.depr, d.accum_depr FROM tblAssets a JOIN tblPeriodDepr d ON d.asset_num ="
              " a.Asset_num AND d.period = (SELECT min(e.period) FROM tblPeriodDepr e WHERE e.asset_num ="
              " a.Asset_num) WHERE a.Company_Id = ? AND a.Do_Depr_adj <> 0",
              {Variant(c.w.company)});
    for (const RecordsetRow a : assets.rows()) {
        const std::int32_t asset = a.at(0).toInt32();
        const FinancialBook book(a.at(1).toDouble(), a.at(2).toDouble(), a.at(3).toDate(), a.at(4).toDate());
        const std::string period = a.at(5).toString();
        const int at = monthIndex(period);
        const auto day = c.w.assets.find(asset);
        const int savedAt = day == c.w.assets.end() ? -1 : day->second.savedAt;
        // A row posted before the asset was last saved followed what was stored then; a row of
        // its last month or after its book life ended takes up the book cost.
        if (at <= savedAt || !book.depreciates() || at <= book.first || at >= book.end || a.at(6).isNull())
            continue;
        const long long depr = cents(a.at(6).toDouble()) + (c.w.planted("catch-up-charge") ? 1 : 0);
        const long long accum = cents(a.at(7).toDouble());
        const bool sameYear = book.first / 12 == at / 12;
        const long long expected = sameYear ? accum : accum - book.depreciatedBy(at - 1);
        c.expect(depr == expected, "monthly-rows",
                 "asset " + std::to_string(asset) + " caught up in " + period + " from " +
                     periodText(a.at(3).toDate()) + ": its first row charges " + money(depr / 100.0) +
                     " of " + money(accum / 100.0) + ", " +
                     (sameYear ? "the months of the period's fiscal year"
                               : "one month (its earlier fiscal years are not charged to the period)") +
                     " are " + money(expected / 100.0));
    }
}

// ---- the disposed-assets reports' columns ---------------------------------------------------

// Each book's disposed-assets report of a year shows a sold asset's depreciation accumulated by
// the end of that year, as the book's rows hold it; an alternative book's gain is the book's
// business share of the sale less its basis (its cost's business share less its section 179
// and allowance; whole dollars after its salvage) not depreciated by then.
void checkDisposedColumns(Checker& c) {
    const Recordset sold = query("SELECT Asset_num, fiscal_sold_date, sold_amt FROM tblAssets"
                                 " WHERE Company_Id = ? AND fiscal_sold_date > '1900-12-31'",
                                 {Variant(c.w.company)});
    std::map<std::pair<int, std::int16_t>, std::map<std::int32_t, DisposedRow>> reports;
    for (const RecordsetRow a : sold.rows()) {
        const std::int32_t asset = a.at(0).toInt32();
        const int year = a.at(1).toDate().year();
        for (const std::int16_t book : keptBooks(c.w)) {
            const Recordset figures =
                query("SELECT Cost, BusinessPercent, Section179, Allowance, Salvage FROM tblBookMethods"
                      " WHERE AssetId = ? AND BookId = ?",
                      {Variant(asset), Variant(book)});
            if (book != 1 && figures.RecordCount() == 0)
                continue;
            const auto key = std::make_pair(year, book);
            if (!reports.contains(key)) {
                const auto y = static_cast<std::int16_t>(year);
                reports[key] =
                    disposedRows(book == 1 ? DeprSupport().GetDisposedAssets(c.w.company, y)
                                           : DeprSupport().GetBooksDisposedAssets(c.w.company, y, book),
                                 false, false);
            }
            const auto shown = reports[key].find(asset);
            if (shown == reports[key].end())
                continue; // the disposals family reports a missing sale
            const Recordset rows = query("SELECT accum_depr FROM tblDepr WHERE asset_num = ? AND BookId = ?"
                                         " AND [year] <= ? ORDER BY [year] DESC LIMIT 1",
                                         {Variant(asset), Variant(book), Variant(year)});
            const long long accum = rows.RecordCount() > 0 ? cents(rows[0].toDouble()) : 0;
            const long long shownAccum = shown->second.accum + (c.w.planted("disposed-accum-more") ? 100 : 0);
            const std::string who = "asset " + std::to_string(asset) + " on book " + std::to_string(book) +
                                    "'s disposed assets of " + std::to_string(year);
            c.expect(shownAccum == accum, "disposals",
                     who + ": accumulated depreciation " + money(shownAccum / 100.0) +
                         ", the book's rows hold " + money(accum / 100.0) + " by the end of the year");
            if (book == 1)
                continue;
            const RecordsetRow f = figures.rows()[0];
            const double business = f.at(1).isNull() || f.at(1).toDouble() == 0 ? 1 : f.at(1).toDouble();
            // The book depreciates its basis after salvage in whole dollars (an even one at half);
            // the salvage lowers what is depreciated, not the basis the sale is set against.
            const double basis =
                static_cast<double>(dollarDeductions(f.at(0).toDouble(), business, f.at(2).toDouble(),
                                                     f.at(3).toDouble(), f.at(4).toDouble())
                                        .basis) +
                f.at(4).toDouble();
            const double gain = a.at(2).toDouble() * business - (basis - accum / 100.0);
            c.expect(std::abs(shown->second.gain - gain * 100) <= 0.5 + 1e-6, "disposals",
                     who + ": gain " + money(shown->second.gain / 100.0) + ", its sale's business share " +
                         money(a.at(2).toDouble() * business) + " less its basis " + money(basis) +
                         " not depreciated " + money(accum / 100.0) + " is " + money(gain));
        }
    }
}

// ---- vehicle-use ----------------------------------------------------------------------------

// The vehicle use report of a year lists every vehicle with a Federal row of the year, each with
// the miles entered for it and the year.
void checkVehicleUseReport(Checker& c) {
    const int year = c.w.workingYear - 4 + c.w.checkBelow(6);
    const Recordset report = Auto().GetAutoUseReport(static_cast<std::int16_t>(year), c.w.company);
    std::map<long long, std::array<long long, 3>> shown;
    for (const RecordsetRow r : report.rows()) {
        const auto miles = [&](const char* field) {
            const Variant& v = r.at(report.indexOf(field));
            return v.isNull() ? -1LL : v.toInt64();
        };
        const long long plant = c.w.planted("vehicle-miles-more") && shown.empty() ? 1 : 0;
        shown[r.at(report.indexOf("Vehicle #")).toInt64()] = {
            miles("Business Miles") + plant, miles("Commuting Miles"), miles("Personal Miles")};
    }
    const Recordset vehicles = query(
        "SELECT DISTINCT a.vehicle_num, u.[Business Miles], u.[Commuting Miles], u.[Personal Miles]"
        " FROM tblAssets a JOIN tblDepr d ON d.asset_num = a.Asset_num AND d.BookId = 1 AND d.[year] = ?2"
        " LEFT JOIN tblAutoUse u ON u.Company_Id = a.Company_Id AND u.[Vehicle #] = a.vehicle_num"
        " AND u.[year] = ?2 WHERE a.Company_Id = ?1 AND a.vehicle_num > 0",
        {Variant(c.w.company), Variant(year)});
    for (const RecordsetRow v : vehicles.rows()) {
        const long long vehicle = v.at(0).toInt64();
        const auto it = shown.find(vehicle);
        const std::string who = "the vehicle use report of " + std::to_string(year) + " ";
        c.expect(it != shown.end(), "vehicle-use", who + "leaves out vehicle " + std::to_string(vehicle));
        if (it == shown.end())
            continue;
        const std::array<long long, 3> stored = {v.at(1).isNull() ? -1 : v.at(1).toInt64(),
                                                 v.at(2).isNull() ? -1 : v.at(2).toInt64(),
                                                 v.at(3).isNull() ? -1 : v.at(3).toInt64()};
        static const char* const kinds[] = {"business", "commuting", "personal"};
        for (int k = 0; k < 3; ++k)
            c.expect(it->second[k] == stored[k], "vehicle-use",
                     who + "shows vehicle " + std::to_string(vehicle) + " with " +
                         std::to_string(it->second[k]) + " " + kinds[k] + " miles, " +
                         std::to_string(stored[k]) + " entered (-1 none)");
    }
}

// ---- Form 4562 by its rows ------------------------------------------------------------------

// An amount in cents as the form shows it: whole dollars by the one rule, a half to the even dollar.
long long shownWhole(long long cents) {
    return wholeDollarsOf(cents);
}

// A line's amount worked from the rows: cents, and the assets it counts.
struct LineSum {
    long long depr = 0; // cents
    double basis = 0;   // dollars, as the stored figures multiply
    int assets = 0;
};

// The row of lines 19 and 20 that a recovery period of the year's MACRS (ads false) or ADS
// property goes to on the form of an edition: "19a" to "19i", "19-50" and "20a" to "20-50"; ""
// for property the form has no row for (its deduction still reaches line 22 when it is 50-year).
std::string recoveryLine(bool ads, double life, int edition) {
    if (!ads) {
        static const std::pair<double, const char*> rows[] = {{3, "19a"},  {5, "19b"},    {7, "19c"},
                                                              {10, "19d"}, {15, "19e"},   {20, "19f"},
                                                              {25, "19g"}, {27.5, "19h"}, {39, "19i"}};
        for (const auto& [years, line] : rows)
            if (life == years)
                return line;
        return life == 50 ? (edition >= 2025 ? "19-50" : "50") : "";
    }
    if (life == 12)
        return "20b";
    if (life == 40)
        return "20c";
    if (life == 30 && edition >= 2018)
        return "20-30";
    if (life == 50)
        return edition >= 2025 ? "20-50" : "50";
    return "20a";
}

const form4562::RecoveryRow* recoveryRow(const form4562::FormValues& v, const std::string& line) {
    static const char* const nineteen[] = {"19a", "19b", "19c", "19d", "19e", "19f", "19g"};
    for (std::size_t i = 0; i < 7; ++i)
        if (line == nineteen[i])
            return &v.line19[i];
    const std::map<std::string, const form4562::RecoveryRow*> others = {
        {"19h", &v.line19h}, {"19i", &v.line19i},          {"19-50", &v.line19FiftyYear},
        {"20a", &v.line20a}, {"20b", &v.line20b},          {"20-30", &v.line20ThirtyYear},
        {"20c", &v.line20c}, {"20-50", &v.line20FiftyYear}};
    const auto it = others.find(line);
    return it == others.end() ? nullptr : it->second;
}

// Form 4562 of a year from the stored rows and the company's Form 4562 data, each line by its own
// query: lines 19 and 20 are the Federal rows of the year of the MACRS and ADS property placed in
// service in it, by recovery period, with the basis of each (its cost's business share less its
// section 179, allowance and other deductions); line 25 the special allowance of the year's
// listed property used more than half in business, kept to the year's end; line 28 (and 21)
// that and the Federal rows of the year of all listed property placed in service by then; the
// section 179 part from the year's section 179 property (lines 2, 6, 7, 8, 9, 12); and line 22
// their sum with lines 14 to 17, as each of those is worked from the rows.
void checkForm4562Rows(Checker& c) {
    const auto year = static_cast<std::int16_t>(c.w.workingYear - 4 + c.w.checkBelow(5));
    const int edition = Display4562::Edition(year, c.w.company);
    form4562::FormValues v;
    form4562::RunTotals totals;
    try {
        form4562::listedPropertyAndVehicles(c.w.company, year, v);
        const form4562::FormYear form{year, static_cast<std::int16_t>(edition)};
        form4562::amortizationAndSection179(c.w.company, form, v, totals);
        form4562::depreciationAndSummary(c.w.company, form, v, totals);
    } catch (const ServerError& e) {
        c.expect(false, "form4562", "the amounts of " + std::to_string(year) + " failed: " + e.description());
        return;
    }
    if (c.w.planted("line19-more"))
        for (form4562::RecoveryRow& row : v.line19)
            if (!row.deduction.empty()) {
                row.deduction = formatNumber(form4562::shownDollars(row.deduction) + 1);
                break;
            }
    if (c.w.planted("line28-more"))
        v.line28 += 1;
    const std::string of = " of " + std::to_string(year);

    // Every Federal row of the year of the company's assets, with what the lines need of them.
    const Recordset rows = query(
        "SELECT trim(m.Method), a.life, d.depr, a.Cost * ifnull(a.bussiness_percent, 1) - (a.[Allowance 30 %]"
        " + a.other_deductions + a.[179_deduction]), CAST(strftime('%Y', a.fiscal_start_date) AS INTEGER),"
        " ifnull((SELECT u.bpercent FROM tblAutoUse u WHERE u.Company_Id = a.Company_Id AND u.asset_id ="
        " a.Asset_num AND u.[year] = ?2 AND u.bpercent > 0), a.bussiness_percent),"
        " a.Cost, ifnull(a.bussiness_percent, 1), a.[179_deduction], a.[Allowance 30 %], a.other_deductions"
        " FROM tblDepr d JOIN tblAssets a ON a.Asset_num = d.asset_num"
        " LEFT JOIN tblDeprMethods m ON m.ID = a.depr_method"
        " WHERE a.Company_Id = ?1 AND d.BookId = 1 AND d.[year] = ?2",
        {Variant(c.w.company), Variant(year)});
    std::map<std::string, LineSum> lines;
    // Lines 26 and 27: the listed property used more than half in business in the year, and the rest.
    std::vector<long long> above;
    std::vector<long long> atMostHalf;
    long long priorMacrs = 0;
    long long straightLine = 0;
    for (const RecordsetRow r : rows.rows()) {
        const std::string method = r.at(0).isNull() ? std::string() : r.at(0).toString();
        const int placed = r.at(4).toInt32();
        const long long depr = cents(r.at(2).toDouble());
        if (method == "Listed" && placed <= year)
            (r.at(5).toDouble() > 0.5 ? above : atMostHalf).push_back(depr);
        if ((isMacrs(method) || method == "ADS") && placed < year)
            priorMacrs += depr;
        if (method == "S/L")
            straightLine += depr;
        if (!(isMacrs(method) || method == "ADS") || placed != year)
            continue;
        LineSum& sum = lines[recoveryLine(method == "ADS", r.at(1).toDouble(), edition)];
        sum.depr += depr;
        // Each asset's basis in whole dollars, as its run depreciates it.
        sum.basis +=
            static_cast<double>(dollarDeductions(r.at(6).toDouble(), r.at(7).toDouble(), r.at(8).toDouble(),
                                                 r.at(9).toDouble(), r.at(10).toDouble())
                                    .basis);
        ++sum.assets;
    }
    long long rowsOfLines = 0; // lines 19 and 20 and the 50-year property as the form shows them, cents
    for (const std::string line : {"19a", "19b", "19c", "19d", "19e", "19f", "19g", "19h", "19i", "19-50",
                                   "20a", "20b", "20-30", "20c", "20-50"}) {
        const form4562::RecoveryRow* row = recoveryRow(v, line);
        const LineSum sum = lines.contains(line) ? lines[line] : LineSum{};
        const long long shown = shownCents(row->deduction).value_or(0);
        rowsOfLines += 100 * shownWhole(sum.depr);
        c.expect(shown == sum.depr, "form4562",
                 "line " + line + of + " column (g) shows '" + row->deduction +
                     "', the Federal rows of the " + std::to_string(sum.assets) + " assets it counts are " +
                     money(sum.depr / 100.0));
        const double basis = shownAmount(row->basis).value_or(0);
        c.expect(std::abs(basis - sum.basis) < 0.005, "form4562",
                 "line " + line + of + " column (c) shows '" + row->basis + "', the basis of its " +
                     std::to_string(sum.assets) + " assets is " + formatNumber(sum.basis));
    }
    const long long fifty = lines.contains("50") ? lines["50"].depr : 0;
    rowsOfLines += 100 * wholeDollarsOf(fifty);
    c.expect(100LL * (totals.macrs50Year + totals.ads50Year) == 100 * wholeDollarsOf(fifty), "form4562",
             "the 50-year property" + of + " without a row of its own counts " +
                 std::to_string(totals.macrs50Year + totals.ads50Year) + ", its Federal rows are " +
                 money(fifty / 100.0));

    // Line 25: the special allowance of the year's listed property used more than half in business.
    const Recordset allowance =
        query("SELECT a.[Allowance 30 %], a.Cost, ifnull(a.bussiness_percent, 1), a.[179_deduction],"
              " a.other_deductions FROM tblAssets a JOIN tblDeprMethods m ON m.ID = a.depr_method"
              " WHERE a.Company_Id = ?1 AND trim(m.Method) = 'Listed' AND a.bussiness_percent > 0.5"
              " AND CAST(strftime('%Y', a.fiscal_start_date) AS INTEGER) = ?2"
              " AND (a.fiscal_sold_date <= '1900-12-31' OR CAST(strftime('%Y', a.fiscal_sold_date) AS "
              "INTEGER) > ?2)",
              {Variant(c.w.company), Variant(year)});
    // Each allowance in whole dollars as its basis deducts it.
    long long line25 = 0;
    for (const RecordsetRow r : allowance.rows())
        line25 += dollarDeductions(r.at(1).toDouble(), r.at(2).toDouble(), r.at(3).toDouble(),
                                   r.at(0).toDouble(), r.at(4).toDouble())
                      .allowance;
    c.expect(v.line25 == line25, "form4562",
             "line 25" + of + " shows " + std::to_string(v.line25) +
                 ", the allowance of the year's listed property used more than half in business is " +
                 std::to_string(line25));
    // Lines 26 and 27 show each asset's deduction, or when a line has more than three assets their
    // total, in whole dollars; line 28 adds line 25 and them as shown.
    long long listed = 0;
    for (const std::vector<long long>* line : {&above, &atMostHalf}) {
        long long total = 0;
        for (const long long depr : *line) {
            total += depr;
            if (line->size() <= 3)
                listed += shownWhole(depr);
        }
        if (line->size() > 3)
            listed += shownWhole(total);
    }
    const long long line28 = line25 + listed;
    c.expect(v.line28 == line28, "form4562",
             "line 28 (and 21)" + of + " shows " + std::to_string(v.line28) + ", line 25 " +
                 std::to_string(line25) + " and lines 26 and 27 of the Federal rows of its " +
                 std::to_string(above.size()) + " and " + std::to_string(atMostHalf.size()) +
                 " listed assets as shown are " + std::to_string(line28));

    // The section 179 part: line 6 is the section 179 of the year's property other than listed
    // property, line 7 (line 29) that of the year's listed property used more than half in
    // business in the year, line 8 their sum, line 9 it up to line 5; line 12 that with the
    // carryover up to the business income.
    const Recordset elected = query(
        "SELECT trim(m.Method), a.[179_deduction], a.Cost * ifnull(a.bussiness_percent, 1), a.Type_179 <> 0,"
        " ifnull((SELECT u.bpercent FROM tblAutoUse u WHERE u.Company_Id = a.Company_Id AND u.asset_id ="
        " a.Asset_num AND u.[year] = ?2 AND u.bpercent > 0), a.bussiness_percent),"
        " EXISTS (SELECT 1 FROM tblDepr d WHERE d.asset_num = a.Asset_num AND d.BookId = 1 AND d.[year] = "
        "?2),"
        " a.fiscal_sold_date <= '1900-12-31' OR CAST(strftime('%Y', a.fiscal_sold_date) AS INTEGER) > ?2"
        " FROM tblAssets a LEFT JOIN tblDeprMethods m ON m.ID = a.depr_method"
        " WHERE a.Company_Id = ?1 AND CAST(strftime('%Y', a.fiscal_start_date) AS INTEGER) = ?2",
        {Variant(c.w.company), Variant(year)});
    long long line6 = 0;
    long long line7 = 0;
    double line2 = 0;
    for (const RecordsetRow r : elected.rows()) {
        const bool section179 = r.at(3).toInt32() != 0;
        const bool kept = r.at(6).toInt32() != 0;
        if (section179 && kept)
            line2 += r.at(2).toDouble();
        if (r.at(0).toString() != "Listed") {
            if (section179 && kept)
                line6 += std::max(0LL, cents(r.at(1).toDouble()));
        } else if (r.at(4).toDouble() > 0.5 && r.at(5).toInt32() != 0) {
            line7 += cents(r.at(1).toDouble());
        }
    }
    const long long line8 = wholeDollarsOf(line6 + 100 * wholeDollarsOf(line7));
    c.expect(v.line8 == line8, "form4562",
             "line 8" + of + " shows " + std::to_string(v.line8) +
                 ", the section 179 of the year's property " + money(line6 / 100.0) +
                 " and of its listed property " + money(line7 / 100.0) + " are " + std::to_string(line8));
    const Recordset limits = query(
        "SELECT [Maximum Amount], [Threshold Cost] FROM tblMax179 WHERE [Year] = ?", {Variant(edition)});
    const long long line4 = limits.RecordCount() == 0
                                ? 0
                                : std::max(0LL, std::llround(line2 - limits.rows()[0].at(1).toDouble()));
    const long long line5 = limits.RecordCount() == 0
                                ? 0
                                : std::max(0LL, std::llround(limits.rows()[0].at(0).toDouble()) - line4);
    const Recordset data = query("SELECT [179 Carryover], [179 Income Limit], [168 Property], [Exclude 179]"
                                 " FROM tblMisc4562Data WHERE Company_Id = ? AND [Year] = ?",
                                 {Variant(c.w.company), Variant(year)});
    const bool hasData = data.RecordCount() > 0;
    const double carryover = hasData && !data.rows()[0].at(0).isNull() ? data.rows()[0].at(0).toDouble() : 0;
    const double income = hasData && !data.rows()[0].at(1).isNull() ? data.rows()[0].at(1).toDouble() : 0;
    const long long line9 = std::min(line8, line5);
    const double limit = std::min(std::max(income, 0.0), static_cast<double>(line5));
    const long long line12 = std::llround(std::min(static_cast<double>(line9) + carryover, limit));
    c.expect(v.line12 == line12, "form4562",
             "line 12" + of + " shows " + std::to_string(v.line12) + ", line 9 " + std::to_string(line9) +
                 " (line 8 " + std::to_string(line8) + ", line 5 " + std::to_string(line5) +
                 ") with the carryover " + formatNumber(carryover) + " up to the business income " +
                 formatNumber(income) + " is " + std::to_string(line12));

    // Line 22 from the lines as the rows give them.
    long long allowance14 = 0;
    const Recordset placed =
        query("SELECT a.[Allowance 30 %], a.Cost, ifnull(a.bussiness_percent, 1), a.[179_deduction],"
              " a.other_deductions FROM tblAssets a JOIN tblDeprMethods m ON m.ID = a.depr_method"
              " WHERE a.Company_Id = ?1 AND trim(m.Method) IN ('MACRS', 'MACRS 150')"
              " AND CAST(strftime('%Y', a.fiscal_start_date) AS INTEGER) = ?2"
              " AND (a.fiscal_sold_date <= '1900-12-31' OR CAST(strftime('%Y', a.fiscal_sold_date) AS "
              "INTEGER) > ?2)",
              {Variant(c.w.company), Variant(year)});
    // Each allowance in whole dollars as its basis deducts it, as line 14.
    for (const RecordsetRow r : placed.rows())
        allowance14 += 100 * dollarDeductions(r.at(1).toDouble(), r.at(2).toDouble(), r.at(3).toDouble(),
                                              r.at(0).toDouble(), r.at(4).toDouble())
                                 .allowance;
    const Recordset other =
        query("SELECT [Other Depr] FROM tblMisc4562Data WHERE Company_Id = ? AND [Year] = ?",
              {Variant(c.w.company), Variant(year)});
    const long long otherDepr =
        other.RecordCount() > 0 && !other[0].isNull() ? cents(other[0].toDouble()) : 0;
    const bool exclude179 =
        hasData && !data.rows()[0].at(3).isNull() && data.rows()[0].at(3).toString() == "Yes";
    const long long line15 =
        hasData && !data.rows()[0].at(2).isNull() ? cents(data.rows()[0].at(2).toDouble()) : 0;
    const long long line22 =
        100 * (wholeDollarsOf(allowance14) + wholeDollarsOf(straightLine) + wholeDollarsOf(otherDepr) +
               wholeDollarsOf(priorMacrs) + line28 + (exclude179 ? 0 : line12)) +
        line15 + rowsOfLines;
    std::string shown22 = v.line22;
    if (shown22.ends_with(" *"))
        shown22.resize(shown22.size() - 2);
    const long long shown = 100 * static_cast<long long>(form4562::shownDollars(shown22));
    c.expect(std::llabs(shown - line22) <= 50, "form4562",
             "line 22" + of + " shows " + v.line22 +
                 ", lines 12, 14 to 17, 19, 20 and 21 worked from the rows add up to " +
                 money(line22 / 100.0));
}

// ---- book-schedule --------------------------------------------------------------------------

// The asset window's Book Schedule of an asset no posting has given rows yet: each fiscal year's
// row holds what the financial book has depreciated by the year's end (FinancialBook, from the
// stored book cost, life, start and sale) and the year's part of it; a year that adds nothing has
// no row.
void checkBookSchedule(Checker& c) {
    std::vector<std::int32_t> unposted;
    const Recordset without =
        query("SELECT Asset_num FROM tblAssets a WHERE Company_Id = ? AND NOT EXISTS (SELECT 1 FROM"
              " tblPeriodDepr d WHERE d.asset_num = a.Asset_num) ORDER BY Asset_num",
              {Variant(c.w.company)});
    for (const RecordsetRow r : without.rows())
        if (c.w.assets.contains(r.at(0).toInt32()))
            unposted.push_back(r.at(0).toInt32());
    if (unposted.empty())
        return;
    const std::int32_t asset = unposted[static_cast<std::size_t>(c.w.checkBelow(int(unposted.size())))];
    const Recordset stored = query("SELECT book_cost, book_life, fiscal_start_date, fiscal_sold_date"
                                   " FROM tblAssets WHERE Asset_num = ?",
                                   {Variant(asset)});
    const FinancialBook book(stored[0].toDouble(), stored.rows()[0].at(1).toDouble(),
                             stored.rows()[0].at(2).toDate(), stored.rows()[0].at(3).toDate());
    if (!book.depreciates() || (book.sold >= 0 && book.sold < book.first))
        return;
    assets::BookScheduleRequest request;
    try {
        request = assets::BookSchedule(typedForm(c.w, c.w.assets.at(asset).typed),
                                       [&] { return c.w.yearEndMonth; });
    } catch (const EntryRefused&) {
        return;
    }
    if (!request.refusal.text.empty())
        return;
    std::vector<std::string> shown;
    try {
        std::int16_t year = request.year;
        CalcDepr().CreateBookSchedule(c.w.company, asset, request.cost, request.life, year,
                                      request.inServiceMonth, request.soldYear, request.soldMonth);
        const Recordset rows = query("SELECT txtfield1, numField1, numField2 FROM txtMisc");
        for (const RecordsetRow r : rows.rows())
            shown.push_back(
                r.at(0).toString() + " " + money(r.at(1).toDouble()) + " " +
                money(r.at(2).toDouble() + (c.w.planted("schedule-cent") && shown.empty() ? 0.01 : 0)));
    } catch (const ServerError& e) {
        c.expect(false, "book-schedule",
                 "asset " + std::to_string(asset) + ": the book schedule failed: " + e.description());
        return;
    }
    std::vector<std::string> expected;
    long long before = 0;
    for (int year = book.first / 12; year <= book.end / 12; ++year) {
        const long long accum = book.depreciatedBy(year * 12 + 11);
        if (accum != before)
            expected.push_back(std::to_string(year) + " " + money((accum - before) / 100.0) + " " +
                               money(accum / 100.0));
        before = accum;
    }
    const auto difference = firstDifference(shown, expected);
    const std::string first =
        difference ? "shows " + difference->first + ", its book depreciates " + difference->second
                   : std::string();
    c.expect(!difference, "book-schedule",
             "asset " + std::to_string(asset) + "'s book schedule (book cost " + money(book.cost / 100.0) +
                 ", life " + formatNumber(stored.rows()[0].at(1).toDouble()) + ", from " +
                 periodText(stored.rows()[0].at(2).toDate()) + ", sold " +
                 periodText(stored.rows()[0].at(3).toDate()) + "): " + first);
}

} // namespace

const std::vector<PlantedFault>& plantedFaults() {
    static const std::vector<PlantedFault> faults = {
        {"month-cent", "monthly-rows", "every posted month charges one cent more"},
        {"catch-up-cent", "monthly-rows", "a caught-up asset's first row holds one cent more"},
        {"federal-rows-gone", "yearly-rows", "the Federal book's yearly rows are never stored"},
        {"book-rows-gone", "yearly-rows", "an alternative book's yearly rows are never stored"},
        {"first-year-cent", "yearly-rows", "each Federal schedule's first row accumulates one cent more"},
        {"twin-rows-cent", "typed-imported", "an imported asset's last Federal row holds one cent more"},
        {"journal-detail-row", "journal", "the journal detail leaves out its first row"},
        {"journal-summary-cent", "journal", "the journal summary's first debit shows one cent more"},
        {"disposed-gain-more", "disposals",
         "a gain on the Federal disposed-assets report shows two dollars more"},
        {"book-disposed-leaves-one", "disposals", "the Book Disposed Assets leaves one sale out"},
        {"ledger-earlier-cent", "ledger", "the Book Asset Ledger of an earlier period shows one cent more"},
        {"report-total-cent", "reports", "a report total of two decimals shows one cent more"},
        {"subtotal-cent", "reports", "a report subtotal of two decimals shows one cent more"},
        {"total-blank", "reports", "a report total is left blank"},
        {"worksheet-cent", "reports", "an alternative book's depreciation worksheet totals one cent more"},
        {"listing-leaves-one", "reports", "the asset listing leaves one asset out"},
        {"line17-zero", "form4562", "Form 4562 line 17 is 0"},
        {"line16-more", "form4562", "Form 4562 line 16 shows one dollar more"},
        {"line22-more", "form4562", "Form 4562 line 22 shows one dollar more"},
        {"book-cost-stays", "book-costs",
         "a book whose cost was the Federal cost keeps it when that is corrected"},
        {"read-left-open", "connection", "a read of the program's connection is left open"},
        {"allowance-dollar", "allowances", "a book's allowance of a choice holds one dollar more"},
        {"tax-year-dollar", "tax-rows", "each schedule's second yearly row holds one dollar more"},
        {"vehicle-over-cap", "vehicle-rows", "a vehicle's last yearly row holds 20,000 dollars more"},
        {"catch-up-charge", "monthly-rows", "a caught-up asset's first row charges one cent more"},
        {"disposed-accum-more", "disposals",
         "a disposed-assets report shows one dollar more of accumulated depreciation"},
        {"vehicle-miles-more", "vehicle-use", "the vehicle use report shows one business mile more"},
        {"line19-more", "form4562", "a Form 4562 line 19 row shows one dollar more"},
        {"line28-more", "form4562", "Form 4562 line 28 shows one dollar more"},
        {"schedule-cent", "book-schedule", "the book schedule's first year accumulates one cent more"},
    };
    return faults;
}

void plantStoredFault(World& w) {
    Connection& db = requireConnection();
    const Variant company(w.company);
    if (w.planted("month-cent") && w.posted)
        db.execute("UPDATE tblPeriodDepr SET depr = depr + 0.01, accum_depr = accum_depr + 0.01"
                   " WHERE client_num = ?1 AND period = (SELECT max(period) FROM tblPeriodDepr WHERE "
                   "client_num = ?1)",
                   {company});
    if (w.planted("catch-up-cent") && w.posted)
        db.execute(
            "UPDATE tblPeriodDepr SET depr = depr + 0.01, accum_depr = accum_depr + 0.01"
            " WHERE client_num = ?1 AND period = (SELECT max(period) FROM tblPeriodDepr WHERE client_num = "
            "?1)"
            " AND NOT EXISTS (SELECT 1 FROM tblPeriodDepr e WHERE e.asset_num = tblPeriodDepr.asset_num"
            " AND e.period < tblPeriodDepr.period)"
            " AND asset_num IN (SELECT Asset_num FROM tblAssets WHERE Do_Depr_adj <> 0)",
            {company});
    if (w.planted("federal-rows-gone"))
        db.execute("DELETE FROM tblDepr WHERE client_num = ? AND BookId = 1", {company});
    if (w.planted("book-rows-gone") && keptBooks(w).size() > 1)
        db.execute("DELETE FROM tblDepr WHERE client_num = ? AND BookId = ?",
                   {company, Variant(keptBooks(w).back())});
    if (w.planted("first-year-cent"))
        db.execute("UPDATE tblDepr SET accum_depr = accum_depr + 0.01 WHERE client_num = ? AND BookId = 1"
                   " AND NOT EXISTS (SELECT 1 FROM tblDepr e WHERE e.asset_num = tblDepr.asset_num"
                   " AND e.BookId = 1 AND e.[year] < tblDepr.[year])"
                   " AND accum_depr = depr",
                   {company});
    if (w.planted("twin-rows-cent"))
        for (const auto& [number, a] : w.assets)
            if (a.imported && a.twin != 0)
                db.execute(
                    "UPDATE tblDepr SET depr = depr + 0.01, accum_depr = accum_depr + 0.01"
                    " WHERE asset_num = ?1 AND BookId = 1 AND [year] = (SELECT max([year]) FROM tblDepr"
                    " WHERE asset_num = ?1 AND BookId = 1)",
                    {Variant(number)});
}

const std::vector<std::pair<std::string, std::string>>& invariantNames() {
    static const std::vector<std::pair<std::string, std::string>> names = {
        {"yearly-rows",
         "every depreciable asset has rows in every book the company keeps; each book's yearly rows chain "
         "from the first, stay at or above 0, end by the year of sale, and with section 179 and the "
         "allowance never pass the book's own basis (a vehicle's its business part), reaching it when kept"},
        {"typed-imported", "an imported asset has the yearly rows of the same asset typed anew, to the cent"},
        {"monthly-rows",
         "posted months chain, start at the asset's first month, never pass what the book has depreciated "
         "(a month's amount from the book cost and life, in cents), charge one month at most without "
         "Adjust Depr outside the last month, hold at most one row from the sale month on, and reach "
         "what the book depreciates"},
        {"journal", "each period's journal summary equals its detail and the period's rows, to the cent"},
        {"ledger", "the Book Asset Ledger of every posted period shows each asset's accumulated "
                   "depreciation as its posted rows hold it"},
        {"reports", "every report's subtotals and totals foot to the cent, none blank over amounts; each "
                    "book's worksheet totals its rows of the year; the asset listing holds every asset"},
        {"form4562",
         "Form 4562 lines 14, 16 and 17 are the year's stored allowances and Federal rows, and "
         "line 22 is the sum of the lines the instructions add; lines 19, 20, 25, 28, 8 and 12 are "
         "worked from the year's rows and Form 4562 data, and line 22 from them"},
        {"disposals", "every sale appears on the Federal and each kept book's disposed-assets reports of its "
                      "year and on the Book Disposed Assets from its period on, with gain = sale - (basis - "
                      "accumulated)"},
        {"book-costs",
         "a book given a cost of its own keeps it; a book whose cost was the Federal cost follows a "
         "correction of the Federal cost"},
        {"connection", "no statement of the program's connection is left active after a step"},
        {"allowances",
         "each book's special allowance is its choice's rate of the business share of its cost less "
         "the other deductions (salvage) and section 179; none without a choice (a vehicle's may be "
         "lowered to its first-year limit)"},
        {"tax-rows",
         "each book of an asset that is no vehicle holds the yearly rows the tax rules give from its "
         "figures: the published MACRS percentages of its convention and life, the real-property "
         "tables, straight line, ADS and amortization from the month placed in service, the year "
         "of sale at its convention's share, the last year what is left of the basis"},
        {"vehicle-rows",
         "a vehicle's first year stays within its first-year limit with section 179 and the "
         "allowance; its yearly rows after the first stay within the recovery year's cap at the "
         "year's business use; its Federal rows of the recovery period are the table "
         "percentage of the year's business basis within that cap"},
        {"vehicle-use", "the vehicle use report of a year lists every vehicle with a Federal row of the year "
                        "with the miles entered for it"},
        {"book-schedule", "the asset window's book schedule of an asset without posted rows holds, year by "
                          "year, what its financial book depreciates by each fiscal year's end"},
    };
    return names;
}

std::vector<Violation> checkInvariants(World& w, int& checks) {
    Checker c{w, checks, {}};
    for (Violation& v : w.stepFound)
        c.expect(false, v.invariant.c_str(), v.what);
    w.stepFound.clear();
    checkConnection(c);
    checkYearlyRows(c);
    checkTypedAndImported(c);
    checkTaxSide(c);
    checkMonthlyRows(c);
    checkJournal(c);
    checkLedger(c);
    checkReports(c);
    checkDisposals(c);
    checkForm4562(c);
    checkCatchUpCharge(c);
    checkDisposedColumns(c);
    checkVehicleUseReport(c);
    checkForm4562Rows(c);
    checkBookSchedule(c);
    checkConnection(c);
    return std::move(c.found);
}

} // namespace qel::days
