// mid-quarter: the mid-quarter test of a fiscal year, as the asset window's Chk Convention shows
// it: the year's depreciable basis and the part of it placed in service in the last quarter
// (fiscal months 10 to 12), worked from the stored assets, and the verdict "Mid Qtr Convention is
// required." when that part is more than 40 % of the whole.
#include "tests/days/checks/Checks.h"

#include "app/assets/rules/CompanyChecks.h"
#include "server/support/DeprSupport.h"

#include <string>

namespace qel::days {
namespace {

// The two bases and the verdict as the window shows them.
struct MidQuarterShown {
    std::int32_t total = 0;
    std::int32_t lastQuarter = 0;
    bool required = false;
};

// The test counts the Federal book's MACRS property (MACRS, MACRS 150, ADS, and listed property,
// which runs one of them by its business use) placed in service in the fiscal year and not
// disposed of in it, other than real property (a MACRS or ADS life above 27 years). Each asset's
// depreciable basis is its business cost in whole dollars less its section 179 expense and other
// deductions in whole dollars, before any allowance.
void checkMidQuarter(Checker& c) {
    const int year = c.w.workingYear - 3 + c.w.checkBelow(5);
    const Recordset assets = query(
        "SELECT trim(m.Method), a.life, a.Cost, a.bussiness_percent, a.[179_deduction], a.other_deductions,"
        " CAST(strftime('%m', a.fiscal_start_date) AS INTEGER), a.Asset_num FROM tblAssets a"
        " JOIN tblDeprMethods m ON m.ID = a.depr_method WHERE a.Company_Id = ?1"
        " AND CAST(strftime('%Y', a.fiscal_start_date) AS INTEGER) = ?2"
        " AND CAST(strftime('%Y', a.fiscal_sold_date) AS INTEGER) <> ?2",
        {Variant(c.w.company), Variant(year)});
    long long total = 0;
    long long lastQuarter = 0;
    std::string counted;
    for (const RecordsetRow a : assets.rows()) {
        const std::string method = a.at(0).toString();
        const double life = number(a.at(1));
        const bool macrs =
            method == "MACRS" || method == "MACRS 150" || method == "ADS" || method == "Listed";
        const bool real = (method == "MACRS" || method == "ADS") && life > 27;
        if (!macrs || real)
            continue;
        const double business = a.at(3).isNull() ? 1 : number(a.at(3));
        const long long basis =
            dollarDeductions(number(a.at(2)), business, number(a.at(4)), 0, number(a.at(5))).basis;
        total += basis;
        const bool last = a.at(6).toInt32() >= 10;
        if (last)
            lastQuarter += basis;
        counted += (counted.empty() ? "" : ", ") + std::string("asset ") + std::to_string(a.at(7).toInt32()) +
                   " " + std::to_string(basis) + (last ? " in the last quarter" : "");
    }
    DeprSupport support;
    const auto y = static_cast<std::int16_t>(year);
    MidQuarterShown shown{support.GetTotalAssetCost(c.w.company, y), support.Get4QtrAssetCost(c.w.company, y),
                          false};
    shown.required = assets::MidQtrCheck(shown.total, shown.lastQuarter).required;
    c.plant("mid-quarter test", shown);
    const bool required = total > 0 && 10 * lastQuarter > 4 * total;
    const std::string figures = " (" + (counted.empty() ? std::string("no MACRS property") : counted) + ")";
    const std::string of = "the mid-quarter test of " + std::to_string(year);
    c.expect(shown.total == total, "mid-quarter",
             of + " shows a basis of " + std::to_string(shown.total) + " for the year, its property's is " +
                 std::to_string(total) + figures);
    c.expect(shown.lastQuarter == lastQuarter, "mid-quarter",
             of + " shows a basis of " + std::to_string(shown.lastQuarter) +
                 " for the last quarter, its property's is " + std::to_string(lastQuarter) + figures);
    c.expect(shown.required == required, "mid-quarter",
             of + (shown.required ? " requires" : " does not require") + " the mid-quarter convention for " +
                 std::to_string(lastQuarter) + " of " + std::to_string(total) + " in the last quarter" +
                 figures);
}

} // namespace

Family midQuarterFamily() {
    return {"mid-quarter",
            "the mid-quarter test of a year shows the basis of the year's MACRS property and of its last "
            "quarter, "
            "and requires the convention above 40 %",
            {checkMidQuarter},
            {faultAt<MidQuarterShown>("midqtr-total-dollar-more",
                                      "the mid-quarter test shows the year's basis a dollar more",
                                      "mid-quarter test",
                                      [](World&, MidQuarterShown& shown) {
                                          if (shown.total > 0)
                                              ++shown.total;
                                      }),
             faultAt<MidQuarterShown>("midqtr-verdict-turned",
                                      "the mid-quarter test gives the other verdict on property of the year",
                                      "mid-quarter test", [](World&, MidQuarterShown& shown) {
                                          if (shown.total > 0)
                                              shown.required = !shown.required;
                                      })}};
}

} // namespace qel::days
