// disposals: every sale appears on the Federal and each kept book's disposed-assets reports of its
// year and on the Book Disposed Assets from its period on, with the accumulated depreciation its
// rows hold and the gain its sale less its basis not depreciated.
#include "tests/days/checks/Checks.h"

#include "server/data/FiscalPeriod.h"
#include "server/support/DeprSupport.h"

#include <cmath>
#include <cstdlib>
#include <map>

namespace qel::days {
namespace {

// The rows of a disposed-assets report by asset number: what each shows of its cost basis,
// accumulated depreciation, sale amount and gain, in cents.
struct DisposedRow {
    long long basis = 0;
    long long accum = 0;
    long long sold = 0;
    long long gain = 0;
};

// A disposed-assets report as shown, its rows in its order: a tax book's of a year, or (book 0)
// the financial book's Book Disposed Assets of a period.
struct DisposedReport {
    std::int16_t book = 0;
    std::vector<std::pair<std::int32_t, DisposedRow>> rows;
};

std::map<std::int32_t, DisposedRow> disposedRows(Checker& c, const Recordset& report, std::int16_t book) {
    DisposedReport shown{book, {}};
    for (const RecordsetRow r : report.rows())
        shown.rows.emplace_back(r.at(1).toInt32(),
                                DisposedRow{cents(number(r.at(4))), cents(number(r.at(5))),
                                            cents(number(r.at(6))), cents(number(r.at(7)))});
    c.plant("disposed assets", shown);
    std::map<std::int32_t, DisposedRow> out;
    for (const auto& [asset, row] : shown.rows)
        out[asset] = row;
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
        financial = disposedRows(c, DeprSupport().GetFinanicalDisposedAssets(c.w.company, period), 0);
    for (const RecordsetRow a : sold.rows()) {
        const std::int32_t asset = a.at(0).toInt32();
        const std::string who = "asset " + std::to_string(asset);
        const Date soldOn = a.at(1).toDate();
        const int year = soldOn.year();
        if (!federal.contains(year))
            federal[year] = disposedRows(
                c, DeprSupport().GetDisposedAssets(c.w.company, static_cast<std::int16_t>(year)), 1);
        const long long amount = cents(a.at(2).toDouble());
        const double business = a.at(4).isNull() ? 1 : a.at(4).toDouble();
        // The Federal book sets its business share of the sale price with its cents against its
        // cost basis, which is whole dollars (the business share of the cost less the first-year
        // deductions, each in whole dollars by the one rule), and writes the gain in whole
        // dollars, rounded once by the same rule.
        const double businessSale = a.at(2).toDouble() * business;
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
        const long long gain = 100 * saleGainOf(amount, business, basis, accum);
        if (shown != federal[year].end())
            c.expect(shown->second.gain == gain, "disposals",
                     who + " on the Disposed Assets of " + std::to_string(year) + ": gain " +
                         money(shown->second.gain / 100.0) + ", its sale's business share " +
                         money(businessSale) + " less its basis " + money(basis / 100.0) +
                         " not depreciated " + money(accum / 100.0) + " is " + money(gain / 100.0));
        for (const std::int16_t book : keptBooks(c.w)) {
            if (book == 1)
                continue;
            const Recordset has =
                query("SELECT count(*) FROM tblBookMethods WHERE AssetId = ? AND BookId = ?",
                      {Variant(asset), Variant(book)});
            if (has[0].toInt32() == 0)
                continue;
            const auto onBook = disposedRows(
                c, DeprSupport().GetBooksDisposedAssets(c.w.company, static_cast<std::int16_t>(year), book),
                book);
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

// Each book's disposed-assets report of a year shows a sold asset's depreciation accumulated by
// the end of that year, as the book's rows hold it, in whole dollars (a half to the even dollar);
// an alternative book's gain is the book's business share of the sale price with its cents less
// its basis (its cost's business share less its section 179 and allowance, with its salvage, in
// whole dollars) not depreciated by then, rounded once, as the Federal gain is.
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
                    disposedRows(c,
                                 book == 1 ? DeprSupport().GetDisposedAssets(c.w.company, y)
                                           : DeprSupport().GetBooksDisposedAssets(c.w.company, y, book),
                                 book);
            }
            const auto shown = reports[key].find(asset);
            if (shown == reports[key].end())
                continue; // the disposals family reports a missing sale
            const Recordset rows = query("SELECT accum_depr FROM tblDepr WHERE asset_num = ? AND BookId = ?"
                                         " AND [year] <= ? ORDER BY [year] DESC LIMIT 1",
                                         {Variant(asset), Variant(book), Variant(year)});
            const long long accum = rows.RecordCount() > 0 ? cents(rows[0].toDouble()) : 0;
            const long long shownAccum = shown->second.accum;
            const std::string who = "asset " + std::to_string(asset) + " on book " + std::to_string(book) +
                                    "'s disposed assets of " + std::to_string(year);
            const long long wholeAccum = wholeDollarsOf(accum);
            c.expect(shownAccum == 100 * wholeAccum, "disposals",
                     who + ": accumulated depreciation " + money(shownAccum / 100.0) +
                         ", the book's rows hold " + money(accum / 100.0) + " by the end of the year");
            if (book == 1)
                continue;
            const RecordsetRow f = figures.rows()[0];
            const double business = f.at(1).isNull() || f.at(1).toDouble() == 0 ? 1 : f.at(1).toDouble();
            // The book depreciates its basis after salvage in whole dollars (an even one at half);
            // the salvage lowers what is depreciated, not the basis the sale is set against. The
            // gain is the Federal one's rule: the business share of the sale price with its cents,
            // less that basis not depreciated by the book's rows, rounded once.
            const long long basis = dollarDeductions(f.at(0).toDouble(), business, f.at(2).toDouble(),
                                                     f.at(3).toDouble(), f.at(4).toDouble())
                                        .basis +
                                    wholeDollarsHalfEven(f.at(4).toDouble());
            const double share = a.at(2).toDouble() * business;
            const long long gain = saleGainOf(cents(a.at(2).toDouble()), business, 100 * basis, accum);
            c.expect(shown->second.gain == 100 * gain, "disposals",
                     who + ": gain " + money(shown->second.gain / 100.0) + ", its sale's business share " +
                         money(share) + " less its basis " + std::to_string(basis) + " not depreciated " +
                         money(accum / 100.0) + " is " + std::to_string(gain));
        }
    }
}

} // namespace

Family disposalsFamily() {
    return {
        "disposals",
        "every sale appears on the Federal and each kept book's disposed-assets reports of its year and on "
        "the Book Disposed Assets from its period on, with gain = sale - (basis - accumulated)",
        {checkDisposals, checkDisposedColumns},
        {faultAt<DisposedReport>("disposed-gain-more",
                                 "a gain on the Federal disposed-assets report shows two dollars more",
                                 "disposed assets",
                                 [](World&, DisposedReport& report) {
                                     if (report.book == 1 && !report.rows.empty())
                                         report.rows.front().second.gain += 200;
                                 }),
         faultAt<DisposedReport>("book-disposed-leaves-one", "the Book Disposed Assets leaves one sale out",
                                 "disposed assets",
                                 [](World&, DisposedReport& report) {
                                     if (report.book == 0 && !report.rows.empty())
                                         report.rows.erase(report.rows.begin());
                                 }),
         faultAt<DisposedReport>("disposed-accum-more",
                                 "a disposed-assets report shows one dollar more of accumulated depreciation",
                                 "disposed assets", [](World&, DisposedReport& report) {
                                     if (report.book != 0)
                                         for (auto& [asset, row] : report.rows)
                                             row.accum += 100;
                                 })}};
}

} // namespace qel::days
