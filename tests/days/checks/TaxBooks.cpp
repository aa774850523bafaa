// The books of an asset as the tax side stores them (TaxBooks.h).
#include "tests/days/checks/TaxBooks.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace qel::days {
namespace {

// Each asset of the company, in asset order, gets its Federal book from its own columns first. A
// second query per asset then adds its other books in BookId order, so `books.front()` is always
// book 1.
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
        // Only ids 1 to 4 are kept; null, 0 or any other id becomes 4.
        return id >= 1 && id <= 4 ? id : 4; // none chosen runs without one
    };
    for (const RecordsetRow a : assets.rows()) {
        TaxAsset t;
        t.asset = a.at(0).toInt32();
        t.start = a.at(10).toDate();
        t.sold = a.at(11).isNull() ? Date::noDate() : a.at(11).toDate();
        t.calendarYear = a.at(12).toDate().year();
        // A nonzero vehicle number makes a vehicle. A blank or "N/A" class type counts as "Gas".
        if (!a.at(13).isNull() && a.at(13).toInt64() != 0) {
            // A typed vehicle has its class's type; an imported one is a passenger car on gas.
            const std::string type = textOf(a.at(14));
            t.vehicleType = type.empty() || type == "N/A" ? "Gas" : type;
        }
        // A null business share counts as whole (1), and a null bonus choice as none (0).
        t.books.push_back({1, textOf(a.at(1)), number(a.at(2)), convention(a.at(3)), number(a.at(4)),
                           a.at(5).isNull() ? 1 : a.at(5).toDouble(), number(a.at(6)), number(a.at(7)),
                           number(a.at(8)), a.at(9).isNull() ? 0 : a.at(9).toInt32()});
        const auto day = w.assets.find(t.asset);
        // An asset the world's days do not list counts as not imported.
        t.imported = day != w.assets.end() && day->second.imported && !day->second.savedInWindow;
        TaxBook& federal = t.books.front();
        // Only a Federal book with no stored choice gets one worked back from its allowance.
        // Vehicles use the lookup that consults tblMaxAuto's limits.
        if (t.imported && federal.bonusTenths == 0)
            federal.bonusTenths =
                t.vehicleType.empty()
                    ? importedAllowanceTenths(federal.cost, federal.business, federal.section179,
                                              federal.deductions, federal.allowance, false)
                    : importedVehicleAllowanceTenths(federal.cost, federal.business, federal.section179,
                                                     federal.deductions, federal.allowance, t.calendarYear,
                                                     t.vehicleType);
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

} // namespace

// Stored under "tax assets" by `c.once`, so the queries run once and later calls in the round get
// the same vector.
const std::vector<TaxAsset>& taxAssets(Checker& c) {
    return c.once<std::vector<TaxAsset>>("tax assets", [&] { return taxAssetsOf(c.w); });
}

double choiceAllowance(const TaxBook& b) {
    // With a cost of 10,000, a business share of 1, no deductions and 5 tenths, the allowance is
    // 5,000; with 0 tenths it is 0.
    const double base = b.cost * b.business - (b.deductions + b.section179);
    const double allowance = std::max(0.0, base * b.bonusTenths / 10.0);
    // A book's allowance is whole dollars, no more than its business cost leaves in whole dollars
    // after section 179 and the other deductions (each rounded once).
    return b.book == 1
               ? allowance
               : static_cast<double>(
                     dollarDeductions(b.cost, b.business, b.section179, allowance, b.deductions).allowance);
}

double runAllowance(const TaxAsset& t, const TaxBook& b) {
    // An imported vehicle's Federal book deducts the allowance of its row; its books take the 100 %
    // choice, which does so too, but for a car held to the 30 % limit of 2001 to 2003, whose books
    // take the 30 % choice and deduct the whole 30 % as a typed car's do (README).
    if (t.vehicleType.empty() || (t.imported && b.book == 1) || (b.bonusTenths != 3 && b.bonusTenths != 5))
        return b.allowance;
    return std::max(b.allowance, choiceAllowance(b));
}

double taxBasis(const TaxAsset& t, const TaxBook& b) {
    return static_cast<double>(
        dollarDeductions(b.cost, b.business, b.section179, runAllowance(t, b), b.deductions).basis);
}

// Convention 1 halves the amount; 2 takes 1/8 to 7/8 by quarter; 3 counts to mid-month; any other
// counts whole months. For example, 1200 at mid-quarter sold in month 5 is quarter index 1, giving
// 450. A mid-quarter month outside 1 to 12 gives 0.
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

namespace {

double fourPlaces(double value) {
    // std::rint uses the current rounding mode, which by default sends a half to even.
    return std::rint(value * 10000) / 10000;
}

} // namespace

FormulaYear adsYear(int n, int life, int month, double basis, int convention) {
    FormulaYear y;
    // Years inside the life take an even share; n is 1-based.
    if (n >= 2 && n <= life) {
        y.amount = basis / life;
        return y;
    }
    // Any year beyond the life plus one leaves the amount empty, as does convention 4 in the first
    // and extra years below.
    if (n != 1 && n != life + 1)
        return y;
    const bool first = n == 1;
    if (convention == 3) {
        // For example, placed in month 4 at mid-month, the first year takes 8.5 / 12, which rounds
        // to 0.7083 of a year.
        const double months = first ? (12.5 - month) / 12.0 : (month - 0.5) / 12.0;
        y.amount = (basis / life) * fourPlaces(months);
    } else if (convention == 1) {
        y.amount = fourPlaces(0.5 / life) * basis;
    } else if (convention == 2) {
        static constexpr double kFirst[] = {0.875, 0.625, 0.375, 0.125};
        const int q = (month - 1) / 3;
        // The quarter placed in service picks the first year's share, and the mirror entry gives
        // the extra year the rest: quarter index 1 gives 0.625, then 0.375.
        y.amount = fourPlaces((first ? kFirst[q] : kFirst[3 - q]) / life) * basis;
    }
    y.last = !first;
    return y;
}

// The quarter is counted from the fiscal month, so month 5 gives "Mid2Qtr".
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

// Each table and column pair is queried once and kept in a static map. Empty results are kept too,
// and std::map keeps the returned references valid as entries are added.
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

// A row shows as, for example, "2024 1234.00 / 5678.00", with the year's depreciation before the
// slash and the accumulated amount after it.
std::string rowText(const std::vector<TaxRow>& rows, std::size_t i) {
    if (i >= rows.size())
        return "(none)";
    return std::to_string(rows[i].year) + " " + money(rows[i].depr / 100.0) + " / " +
           money(rows[i].accum / 100.0);
}

} // namespace qel::days
