// vehicle-rows: a vehicle's first year stays within its first-year limit with section 179 and the
// allowance, each later year within the recovery year's cap at the year's business use, and its
// Federal rows of the recovery period are the table percentage of the year's business basis.
#include "tests/days/checks/TaxBooks.h"

#include "common/Convert.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>
#include <optional>

namespace qel::days {
namespace {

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
void checkVehicleRows(Checker& c) {
    for (const TaxAsset& t : taxAssets(c)) {
        if (t.vehicleType.empty())
            continue;
        const auto caps = vehicleCaps(t.calendarYear, t.vehicleType);
        if (!caps)
            continue;
        const std::map<int, double> uses = enteredUse(c.w, t.asset);
        for (const TaxBook& b : t.books) {
            std::vector<TaxRow> stored = storedTaxRows(t.asset, b.book);
            c.plant("vehicle rows of a book", stored);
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

} // namespace

Family vehicleRowsFamily() {
    return {"vehicle-rows",
            "a vehicle's first year stays within its first-year limit with section 179 and the "
            "allowance; its yearly rows after the first stay within the recovery year's cap at the "
            "year's business use; its Federal rows of the recovery period are the table "
            "percentage of the year's business basis within that cap",
            {checkVehicleRows},
            {faultAt<std::vector<TaxRow>>("vehicle-over-cap",
                                          "a vehicle's last yearly row holds 20,000 dollars more",
                                          "vehicle rows of a book", [](World&, std::vector<TaxRow>& stored) {
                                              if (!stored.empty())
                                                  stored.back().depr += 2000000;
                                          })}};
}

} // namespace qel::days
