// ledger: the Book Asset Ledger of every posted period shows each asset's accumulated depreciation
// as its posted rows hold it.
#include "tests/days/checks/Checks.h"

#include "server/data/FiscalPeriod.h"
#include "server/support/DeprSupport.h"

#include <map>

namespace qel::days {
namespace {

// What a Book Asset Ledger shows: each row's asset and accumulated depreciation in cents, in the
// ledger's order; `earlier` when its period is not the last posted.
struct LedgerShown {
    bool earlier = false;
    std::vector<std::pair<std::int32_t, long long>> rows;
};

// The Book Asset Ledger of one period.
void checkLedgerOf(Checker& c, const std::string& period, bool earlier) {
    LedgerShown ledger{earlier, {}};
    const Recordset report = DeprSupport().GetBookAssetLedger(c.w.company, period);
    for (const RecordsetRow r : report.rows())
        ledger.rows.emplace_back(r.at(3).toInt32(), cents(number(r.at(7))));
    c.plant("book asset ledger", ledger);
    std::map<std::int32_t, long long> shown;
    for (const auto& [asset, accum] : ledger.rows)
        shown[asset] = accum;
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
        checkLedgerOf(c, period, i + 1 < periods.rows().size());
    }
}

} // namespace

Family ledgerFamily() {
    return {"ledger",
            "the Book Asset Ledger of every posted period shows each asset's accumulated depreciation as "
            "its posted rows hold it",
            {checkLedger},
            {faultAt<LedgerShown>("ledger-earlier-cent",
                                  "the Book Asset Ledger of an earlier period shows one cent more",
                                  "book asset ledger", [](World&, LedgerShown& ledger) {
                                      if (ledger.earlier && !ledger.rows.empty())
                                          ledger.rows.front().second += 1;
                                  })}};
}

} // namespace qel::days
