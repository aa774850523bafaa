// book-gains: a sale's gain is one figure whatever report shows it. Where an alternative book holds
// the Federal figures (the same cost, business use, section 179 and allowance, no salvage nor other
// deductions, the same depreciation by the end of the year of the sale), its Books Disposed Assets
// shows the gain the Federal Disposed Assets shows, and both are the rule's: the business share of
// the sale price with its cents, less the basis in whole dollars not depreciated by then (with its
// cents), rounded once to the dollar, a half to the even dollar.
#include "tests/days/checks/Checks.h"

#include "common/Convert.h"
#include "server/support/DeprSupport.h"

#include <cmath>
#include <cstdlib>
#include <map>

namespace qel::days {
namespace {

// Whole dollars of an amount in hundred-millionths of a dollar, a half to the even dollar.
long long dollarsOfHundredMillionths(long long amount) {
    constexpr long long kDollar = 100'000'000;
    const long long whole = std::llabs(amount) / kDollar;
    const long long rest = std::llabs(amount) % kDollar;
    const long long rounded =
        rest > kDollar / 2 || (rest == kDollar / 2 && whole % 2 == 1) ? whole + 1 : whole;
    return amount < 0 ? -rounded : rounded;
}

// The gains a disposed-assets report shows, by asset number, in cents: the Federal report (book 1)
// or an alternative book's Books Disposed Assets of a year.
struct ShownGains {
    std::int16_t book = 1;
    std::map<std::int32_t, long long> gains;
};

ShownGains shownGains(Checker& c, std::int16_t book, int year) {
    const auto y = static_cast<std::int16_t>(year);
    const Recordset report = book == 1 ? DeprSupport().GetDisposedAssets(c.w.company, y)
                                       : DeprSupport().GetBooksDisposedAssets(c.w.company, y, book);
    ShownGains shown{book, {}};
    for (const RecordsetRow r : report.rows())
        shown.gains[r.at(1).toInt32()] = cents(number(r.at(7)));
    c.plant("book gains", shown);
    return shown;
}

// A book's figures that its gain is worked from.
struct GainFigures {
    long long cost = 0;     // cents
    long long business = 0; // millionths
    long long section179 = 0;
    long long allowance = 0;
    long long other = 0; // the Federal other deductions, a book's salvage
    long long accum = 0; // cents, by the end of the year of the sale
    bool operator==(const GainFigures&) const = default;
};

long long accumulatedBy(std::int32_t asset, std::int16_t book, int year) {
    const Recordset rows = query("SELECT accum_depr FROM tblDepr WHERE asset_num = ? AND BookId = ?"
                                 " AND [year] <= ? ORDER BY [year] DESC LIMIT 1",
                                 {Variant(asset), Variant(book), Variant(year)});
    return rows.RecordCount() > 0 ? centsHalfEven(number(rows[0])) : 0;
}

void checkBookGains(Checker& c) {
    if (keptBooks(c.w).size() < 2)
        return;
    const Recordset sold = query("SELECT Asset_num, fiscal_sold_date, sold_amt, Cost, bussiness_percent,"
                                 " [179_deduction], [Allowance 30 %], other_deductions FROM tblAssets"
                                 " WHERE Company_Id = ? AND fiscal_sold_date > '1900-12-31'",
                                 {Variant(c.w.company)});
    std::map<std::pair<std::int16_t, int>, ShownGains> reports;
    const auto gainsOf = [&](std::int16_t book, int year) -> const ShownGains& {
        const auto key = std::make_pair(book, year);
        if (!reports.contains(key))
            reports[key] = shownGains(c, book, year);
        return reports[key];
    };
    for (const RecordsetRow a : sold.rows()) {
        const std::int32_t asset = a.at(0).toInt32();
        const int year = a.at(1).toDate().year();
        const double federalBusiness = a.at(4).isNull() ? 1 : a.at(4).toDouble();
        const GainFigures federal{centsHalfEven(number(a.at(3))), std::llround(federalBusiness * 1e6),
                                  centsHalfEven(number(a.at(5))), centsHalfEven(number(a.at(6))),
                                  centsHalfEven(number(a.at(7))), accumulatedBy(asset, 1, year)};
        if (federal.other != 0)
            continue;
        const long long price = centsHalfEven(number(a.at(2)));
        // The basis in whole dollars: the business cost less each deduction in whole dollars.
        const long long basis = dollarDeductions(number(a.at(3)), federalBusiness, number(a.at(5)),
                                                 number(a.at(6)), number(a.at(7)))
                                    .basis;
        // Worked exactly: cents times millionths are hundred-millionths of a dollar.
        const long long gain =
            dollarsOfHundredMillionths(price * federal.business - (basis * 100 - federal.accum) * 1'000'000);
        const auto federalShown = gainsOf(1, year).gains.find(asset);
        for (const std::int16_t book : keptBooks(c.w)) {
            if (book == 1)
                continue;
            const Recordset figures = query("SELECT Cost, BusinessPercent, Section179, Allowance, Salvage"
                                            " FROM tblBookMethods WHERE AssetId = ? AND BookId = ?",
                                            {Variant(asset), Variant(book)});
            if (figures.RecordCount() == 0)
                continue;
            const RecordsetRow f = figures.rows()[0];
            const double business = f.at(1).isNull() || f.at(1).toDouble() == 0 ? 1 : f.at(1).toDouble();
            const GainFigures own{centsHalfEven(number(f.at(0))), std::llround(business * 1e6),
                                  centsHalfEven(number(f.at(2))), centsHalfEven(number(f.at(3))),
                                  centsHalfEven(number(f.at(4))), accumulatedBy(asset, book, year)};
            if (own != federal)
                continue;
            const auto shown = gainsOf(book, year).gains.find(asset);
            if (shown == gainsOf(book, year).gains.end())
                continue; // the disposals family reports a missing sale
            const std::string who = "asset " + std::to_string(asset) + " sold for " + money(price / 100.0) +
                                    " at " + formatNumber(static_cast<double>(federal.business) / 10'000) +
                                    " % business use, a basis of " + std::to_string(basis) +
                                    " and depreciation of " + money(federal.accum / 100.0) + " by " +
                                    std::to_string(year) + ", book " + std::to_string(book) +
                                    " holding the Federal figures";
            c.expect(shown->second == 100 * gain, "book-gains",
                     who + ": its Books Disposed Assets shows a gain of " + money(shown->second / 100.0) +
                         ", the rule's is " + std::to_string(gain));
            if (federalShown != gainsOf(1, year).gains.end())
                c.expect(shown->second == federalShown->second, "book-gains",
                         who + ": its Books Disposed Assets shows a gain of " + money(shown->second / 100.0) +
                             ", the Federal Disposed Assets " + money(federalShown->second / 100.0));
        }
    }
}

} // namespace

Family bookGainsFamily() {
    return {"book-gains",
            "an alternative book holding the Federal figures shows the Federal gain of a sale: its business "
            "share of the price with its cents less the basis in whole dollars not depreciated, rounded once",
            {checkBookGains},
            {faultAt<ShownGains>("book-gain-rounded-apart",
                                 "a book's gain rounds its business share of the price apart, a dollar below "
                                 "the Federal gain",
                                 "book gains", [](World&, ShownGains& shown) {
                                     if (shown.book != 1)
                                         for (auto& [asset, gain] : shown.gains)
                                             gain -= 100;
                                 })}};
}

} // namespace qel::days
