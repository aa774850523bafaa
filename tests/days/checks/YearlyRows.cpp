// yearly-rows: every depreciable asset has rows in every book the company keeps, and each book's
// yearly rows chain, stay at or above 0, end by the year of sale, and with section 179 and the
// allowance stay within the book's basis, reaching it when the asset is kept.
#include "tests/days/checks/Checks.h"

#include "common/Text.h"

#include <algorithm>
#include <cstdlib>

namespace qel::days {
namespace {

struct BookFigures {
    double cost = 0;
    double business = 1;
    double section179 = 0;
    double allowance = 0;
    double deductions = 0; // other deductions, or a book's salvage
};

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
            const double business = f.cost * std::max(f.business, highestUse) - f.deductions;
            const long long basis = cents(business);
            // What is left for the rows after section 179 and the allowance, taken off the basis
            // in dollars before it is rounded to cents, as the program adds them: an allowance and
            // a basis that both hold half a cent (5,565.085 and 5,993.085) leave none.
            // Any other asset's business cost, section 179 expense, salvage and allowance are
            // deducted in whole dollars, each rounded once: its rows recover no more than they leave
            // (45,503.78 less 5,460.50, 7,280.50 and 16,381.39 leaves 16,383, not 16,381.39).
            const DollarDeductions whole =
                dollarDeductions(f.cost, f.business, f.section179, f.allowance, f.deductions);
            long long left = 100 * whole.basis;
            slack = 0;
            // A vehicle's rows are each its year's business share in cents, a cent a row at most
            // past the basis, and a year of higher use than its own takes them to the basis of that
            // use: the business cost at its highest use in whole dollars less each deduction in
            // whole dollars (5,040 less 2,848 and 657 leaves 1,535), or less an allowance its
            // first-year limit lowered with the cents it was deducted with (114,180 less 16,321.60
            // leaves 97,858.40).
            if (vehicle) {
                const DollarDeductions atUse = dollarDeductions(f.cost, std::max(f.business, highestUse),
                                                                f.section179, f.allowance, f.deductions);
                left =
                    std::max(100 * atUse.basis, 100 * (atUse.basis + atUse.allowance) - cents(f.allowance));
                slack = static_cast<long long>(rows.RecordCount());
            }
            const std::string taken = "section 179 " + money(f.section179) + " + allowance " +
                                      money(f.allowance) + " + rows " + money(last / 100.0);
            c.expect(last <= left + slack || f.cost <= 0, "yearly-rows",
                     who + ": " + taken + " pass its basis " + money(basis / 100.0) + ", the rows " +
                         money(last / 100.0) + " what it leaves them " + money(left / 100.0) +
                         (vehicle ? " (a vehicle)" : ""));
            // A schedule runs to the end of the recovery period: an asset kept to its end has
            // recovered its whole basis (a vehicle's yearly use and caps aside).
            // Its rows, whole dollars, are what its business cost in whole dollars leaves after its
            // section 179 expense, salvage and allowance in whole dollars.
            if (!isSold && !vehicle && lastYear > 0 && basis > 0)
                c.expect(last == 100 * whole.basis, "yearly-rows",
                         who + ": its last row " + std::to_string(lastYear) + " reaches " + taken +
                             ", its basis after section 179 and the allowance in whole dollars is " +
                             money(static_cast<double>(whole.basis)) + " (the rows recover " +
                             money(last / 100.0) + ")");
            // An asset with a basis left to depreciate, held past the year it was placed in
            // service, has rows in the book.
            const bool soldInItsFirstYear = isSold && sold.year() <= placed;
            if (depreciable && left >= 100 && !soldInItsFirstYear &&
                std::find(kept.begin(), kept.end(), book) != kept.end())
                c.expect(lastYear > 0, "yearly-rows",
                         who + ": no yearly row, its basis after section 179 and the allowance is " +
                             money(left / 100.0));
        }
    }
}

} // namespace

Family yearlyRowsFamily() {
    return {
        "yearly-rows",
        "every depreciable asset has rows in every book the company keeps; each book's yearly rows chain "
        "from the first, stay at or above 0, end by the year of sale, and with section 179 and the "
        "allowance never pass the book's own basis (a vehicle's its business part), reaching it when kept",
        {checkYearlyRows},
        {faultAfterStep("federal-rows-gone", "the Federal book's yearly rows are never stored",
                        [](World& w) {
                            requireConnection().execute(
                                "DELETE FROM tblDepr WHERE client_num = ? AND BookId = 1",
                                {Variant(w.company)});
                        }),
         faultAfterStep("book-rows-gone", "an alternative book's yearly rows are never stored",
                        [](World& w) {
                            if (keptBooks(w).size() > 1)
                                requireConnection().execute(
                                    "DELETE FROM tblDepr WHERE client_num = ? AND BookId = ?",
                                    {Variant(w.company), Variant(keptBooks(w).back())});
                        }),
         faultAfterStep("first-year-cent", "each Federal schedule's first row accumulates one cent more",
                        [](World& w) {
                            requireConnection().execute(
                                "UPDATE tblDepr SET accum_depr = accum_depr + 0.01 WHERE client_num = ? AND "
                                "BookId = 1 AND NOT EXISTS (SELECT 1 FROM tblDepr e WHERE e.asset_num ="
                                " tblDepr.asset_num AND e.BookId = 1 AND e.[year] < tblDepr.[year])"
                                " AND accum_depr = depr",
                                {Variant(w.company)});
                        })}};
}

} // namespace qel::days
