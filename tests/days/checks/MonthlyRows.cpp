// monthly-rows: the posted months of the financial book chain, start at the asset's first month,
// never pass what the book has depreciated, charge without Adjust Depr a month's amount, and
// reach what the book depreciates; a caught-up asset's first row charges what the catch-up does.
#include "tests/days/checks/Checks.h"

#include "common/Convert.h"
#include "server/data/FiscalPeriod.h"

#include <algorithm>

namespace qel::days {
namespace {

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
                // Each month of its book life, not sold by it, is charged exactly: the end month
                // brings it to the book cost; caught up, a month brings it to what the book has
                // depreciated by then; without Adjust Depr its first row is one month's amount and
                // every later month adds one month's amount to the month before, never past what
                // the book has depreciated (a correction since the rows were posted is taken up so).
                const bool inItsMonths = book.depreciates() && book.cost > 0 && at >= book.first &&
                                         at <= book.end && (book.sold < 0 || at < book.sold);
                if (inItsMonths && (!first || !catchUp)) {
                    const long long month = book.monthAmount();
                    const long long expected =
                        at == book.end ? book.cost
                        : catchUp      ? book.depreciatedBy(at)
                        : first        ? std::min(month, book.cost)
                                       : std::min({book.depreciatedBy(at), before + month, book.cost});
                    c.expect(accum == expected, "monthly-rows",
                             who + " period " + p + ": accumulated " + money(accum / 100.0) + " (charged " +
                                 money(depr / 100.0) + "), its month " +
                                 (at == book.end ? std::string("ends its book life at its cost ")
                                  : catchUp      ? std::string("brings it to what its book has depreciated, ")
                                  : first        ? std::string("is its first, one month's amount ")
                                          : "adds a month's amount to " + money(before / 100.0) + ": ") +
                                 money(expected / 100.0) + " (" + figures + ")");
                }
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
        long long depr = cents(a.at(6).toDouble());
        c.plant("catch-up first charge", depr);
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

// The last posted period's rows of the company, a cent more in the depreciation and accumulated
// depreciation of those a filter picks.
void centMoreInLastPeriod(World& w, const std::string& filter) {
    if (w.posted)
        requireConnection().execute(
            "UPDATE tblPeriodDepr SET depr = depr + 0.01, accum_depr = accum_depr + 0.01 WHERE client_num = "
            "?1"
            " AND period = (SELECT max(period) FROM tblPeriodDepr WHERE client_num = ?1)" +
                filter,
            {Variant(w.company)});
}

} // namespace

Family monthlyRowsFamily() {
    return {
        "monthly-rows",
        "posted months chain, start at the asset's first month, never pass what the book has "
        "depreciated (a month's amount from the book cost and life, in cents), charge one month at "
        "most without Adjust Depr outside the last month, hold at most one row from the sale month "
        "on, and reach what the book depreciates",
        {checkMonthlyRows, checkCatchUpCharge},
        {faultAfterStep("month-cent", "every posted month charges one cent more",
                        [](World& w) { centMoreInLastPeriod(w, ""); }),
         faultAfterStep("catch-up-cent", "a caught-up asset's first row holds one cent more",
                        [](World& w) {
                            centMoreInLastPeriod(
                                w, " AND NOT EXISTS (SELECT 1 FROM tblPeriodDepr e WHERE e.asset_num ="
                                   " tblPeriodDepr.asset_num AND e.period < tblPeriodDepr.period)"
                                   " AND asset_num IN (SELECT Asset_num FROM tblAssets WHERE "
                                   "Do_Depr_adj <> 0)");
                        }),
         faultAfterStep("adjust-off-month-nothing",
                        "an asset without Adjust Depr charges nothing in a month after its first",
                        [](World& w) {
                            if (!w.posted)
                                return;
                            requireConnection().execute(
                                "UPDATE tblPeriodDepr SET accum_depr = accum_depr - depr, depr = 0"
                                " WHERE client_num = ?1 AND period = (SELECT max(period) FROM tblPeriodDepr"
                                " WHERE client_num = ?1) AND EXISTS (SELECT 1 FROM tblPeriodDepr e WHERE"
                                " e.asset_num = tblPeriodDepr.asset_num AND e.period < tblPeriodDepr.period)"
                                " AND asset_num IN (SELECT Asset_num FROM tblAssets WHERE Do_Depr_adj = 0"
                                " AND fiscal_end_date > (SELECT dtPeriod FROM tblCompany WHERE id = ?1))",
                                {Variant(w.company)});
                        }),
         faultAt<long long>("catch-up-charge", "a caught-up asset's first row charges one cent more",
                            "catch-up first charge", [](World&, long long& depr) { depr += 1; })}};
}

} // namespace qel::days
