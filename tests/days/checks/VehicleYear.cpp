// vehicle-year: a vehicle is held to the limits of the calendar year it was placed in service, in
// its first fiscal year too, whatever month the company's year ends in. A listed vehicle used
// more than half in business depreciates its first year at the published 5-year rate of its
// convention (half year 20 %; mid-quarter 35, 25, 15 or 5 % by the fiscal quarter), and its first
// year's section 179 expense, allowance and depreciation together take no more than its business
// share of the first-year limit of its allowance choice: the limit of that calendar year, which
// binds exactly when the amount would pass it.
#include "tests/days/checks/Checks.h"

#include "common/Convert.h"
#include "common/Text.h"

#include "server/data/FiscalPeriod.h"

#include <algorithm>
#include <array>

namespace qel::days {
namespace {

// A vehicle's first Federal row, its business use, and whether its first-year limit binds it alone.
struct FirstYear {
    double depr = 0;
    double business = 1;
    bool capped = false;
};

void checkVehicleYear(Checker& c) {
    const Recordset vehicles =
        query("SELECT a.Asset_num, a.In_Service_date, a.fiscal_start_date, a.fiscal_sold_date, a.Cost,"
              " a.bussiness_percent, a.[179_deduction], a.[Allowance 30 %], a.other_deductions, "
              "ifnull(a.Bonus_Choice, 0),"
              " a.convention, a.life, c.[If Auto - Type],"
              " (SELECT d.depr FROM tblDepr d WHERE d.asset_num = a.Asset_num AND d.BookId = 1"
              " AND d.[year] = CAST(strftime('%Y', a.fiscal_start_date) AS INTEGER)),"
              " (SELECT max(u.bpercent) FROM tblAutoUse u WHERE u.Company_Id = a.Company_Id AND u.asset_id = "
              "a.Asset_num"
              " AND u.[year] = CAST(strftime('%Y', a.fiscal_start_date) AS INTEGER))"
              " FROM tblAssets a JOIN tblDeprMethods m ON m.ID = a.depr_method"
              " LEFT JOIN tblDeprClass c ON c.ID = a.depr_class_id"
              " WHERE a.Company_Id = ? AND a.vehicle_num > 0 AND trim(m.Method) = 'Listed'",
              {Variant(c.w.company)});
    for (const RecordsetRow r : vehicles.rows()) {
        const std::int32_t asset = r.at(0).toInt32();
        const Date placed = r.at(1).toDate();
        const Date start = r.at(2).toDate();
        const Date sold = r.at(3).isNull() ? Date::noDate() : r.at(3).toDate();
        const double business = r.at(5).isNull() ? 1 : r.at(5).toDouble();
        const int convention = r.at(10).isNull() ? 0 : r.at(10).toInt32();
        // The 200 % declining balance run over 5 years with a half-year or mid-quarter convention,
        // kept past its first fiscal year, with a first row.
        if (!(business > 0.5) || number(r.at(11)) != 5 || (convention != 1 && convention != 2) ||
            (sold.year() > 1900 && sold.year() <= start.year()) || r.at(13).isNull())
            continue;
        // A first year of another business use than the asset's weighs its basis apart.
        if (!r.at(14).isNull() && r.at(14).toDouble() > 0 && std::abs(r.at(14).toDouble() - business) > 1e-9)
            continue;
        const std::string typeText = textOf(r.at(12));
        const std::string type = typeText.empty() || typeText == "N/A" ? "Gas" : typeText;
        const Recordset caps = query("SELECT [Max Year 1], [Yr 1 + 30%], [Yr 1 + 50%] FROM tblMaxAuto"
                                     " WHERE [Year] = ? AND Type = ?",
                                     {Variant(placed.year()), Variant(type)});
        if (caps.RecordCount() == 0)
            continue;
        const double cost = number(r.at(4));
        const double section179 = number(r.at(6));
        const double stored = number(r.at(7));
        const double other = number(r.at(8));
        // An imported vehicle's choice is the one its allowance gives; it deducts that allowance.
        const auto day = c.w.assets.find(asset);
        const bool imported = day != c.w.assets.end() && day->second.imported && !day->second.savedInWindow;
        const int tenths = imported && r.at(9).toInt32() == 0
                               ? importedVehicleAllowanceTenths(cost, business, section179, other, stored,
                                                                placed.year(), type)
                               : r.at(9).toInt32();
        const double cap1 = number(caps.rows()[0].at(0));
        const double limit = tenths == 3   ? number(caps.rows()[0].at(1))
                             : tenths >= 5 ? number(caps.rows()[0].at(2))
                                           : cap1;
        if (!(limit > 0) || !(cap1 > 0))
            continue;
        // The allowance the run deducts: a typed 30 % or 50 % allowance lowered to the limit is
        // deducted whole, the limit holding back what it does not allow. The run takes the
        // section 179 expense, the allowance and the basis in whole dollars.
        const double choice = std::max(0.0, cost * business - (other + section179)) * tenths / 10.0;
        const double allowance =
            !imported && (tenths == 3 || tenths == 5) ? std::max(stored, choice) : stored;
        const DollarDeductions whole = dollarDeductions(cost, business, section179, allowance, other);
        const double basis = static_cast<double>(whole.basis);
        const double s179 = static_cast<double>(wholeDollarsHalfEven(section179));
        const double g = static_cast<double>(whole.allowance);
        static constexpr std::array<double, 4> kMidQuarter = {0.35, 0.25, 0.15, 0.05};
        const double rate =
            convention == 1 ? 0.20 : kMidQuarter[static_cast<std::size_t>((start.month() - 1) / 3)];
        double depr = std::min(rate * basis, business * cap1);
        // The first-year limit of the allowance choice binds the first year with the section 179
        // expense and the allowance; without an allowance deducted, the limit without one.
        if (s179 + g > 0)
            depr = std::min(depr, std::max(0.0, (g > 0 ? limit : cap1) * business - (s179 + g)));
        depr = std::max(0.0, depr);
        FirstYear first{number(r.at(13)), business,
                        tenths == 0 && section179 == 0 && rate * basis > business * cap1};
        c.plant("vehicle first year", first);
        const double shown = first.depr;
        c.expect(cents(shown) == centsHalfEven(depr), "vehicle-year",
                 "asset " + std::to_string(asset) + " placed in service " + periodText(placed) + " (fiscal " +
                     periodText(start) + "): its first row " + money(shown) + ", the limits of " +
                     std::to_string(placed.year()) + " (" + type + ", first year " + money(cap1) +
                     (tenths ? ", with its allowance " + money(limit) : std::string()) + ") at " +
                     formatNumber(business * 100) + " % give " + money(depr) + " (rate " +
                     formatNumber(rate * 100) + " % of " + money(basis) + ", section 179 " +
                     money(section179) + ", allowance " + money(stored) + ")");
    }
}

} // namespace

Family vehicleYearFamily() {
    return {
        "vehicle-year",
        "a vehicle's first year is held exactly to the first-year limit of the calendar year it was placed "
        "in "
        "service, at its business use",
        {checkVehicleYear},
        {faultAt<FirstYear>("vehicle-next-year",
                            "a vehicle's first year is held to a limit 200 dollars above its calendar year's",
                            "vehicle first year",
                            [](World&, FirstYear& f) {
                                if (f.capped)
                                    f.depr += 200 * f.business;
                            }),
         faultAt<FirstYear>("vehicle-first-year-cent", "a vehicle's first year holds one cent more",
                            "vehicle first year", [](World&, FirstYear& f) { f.depr += 0.01; })}};
}

} // namespace qel::days
