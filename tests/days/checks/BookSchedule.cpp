// book-schedule: the asset window's Book Schedule of an asset without posted rows holds, year by
// year, what its financial book depreciates by each fiscal year's end.
#include "tests/days/checks/Checks.h"

#include "app/assets/rules/AssetButtons.h"
#include "common/Convert.h"
#include "common/ServerError.h"
#include "server/data/FiscalPeriod.h"
#include "server/engine/CalcDepr.h"

namespace qel::days {
namespace {

// A year of the Book Schedule as shown: the year, its depreciation and the accumulated.
struct ScheduleYear {
    std::string year;
    double depr = 0;
    double accum = 0;
};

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
    std::vector<ScheduleYear> years;
    try {
        std::int16_t year = request.year;
        CalcDepr().CreateBookSchedule(c.w.company, asset, request.cost, request.life, year,
                                      request.inServiceMonth, request.soldYear, request.soldMonth);
        const Recordset rows = query("SELECT txtfield1, numField1, numField2 FROM txtMisc");
        for (const RecordsetRow r : rows.rows())
            years.push_back({r.at(0).toString(), r.at(1).toDouble(), r.at(2).toDouble()});
    } catch (const ServerError& e) {
        c.expect(false, "book-schedule",
                 "asset " + std::to_string(asset) + ": the book schedule failed: " + e.description());
        return;
    }
    c.plant("book schedule", years);
    std::vector<std::string> shown;
    for (const ScheduleYear& y : years)
        shown.push_back(y.year + " " + money(y.depr) + " " + money(y.accum));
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

Family bookScheduleFamily() {
    return {"book-schedule",
            "the asset window's book schedule of an asset without posted rows holds, year by year, what its "
            "financial book depreciates by each fiscal year's end",
            {checkBookSchedule},
            {faultAt<std::vector<ScheduleYear>>(
                "schedule-cent", "the book schedule's first year accumulates one cent more", "book schedule",
                [](World&, std::vector<ScheduleYear>& years) {
                    if (!years.empty())
                        years.front().accum += 0.01;
                })}};
}

} // namespace qel::days
