// report-columns: every report a round builds lists exactly the assets its rule takes (a year's
// worksheet the assets with a row of the year in its book, the Property Tax listing those held
// at the period's end, the period's month included, ...), and each money cell of each of its rows
// shows the figure worked here from the stored amounts by the one rule of money, in the unit its
// column must show: whole dollars on the tax reports (a half to the even dollar, read at 15
// digits), cents on the financial book's period reports and the journal; a basis the business
// cost in whole dollars less each deduction in whole dollars. The
// journal's detail shows each asset's depreciation of the period on one side of each of its two
// lines, its summary each account's sum.
#include "tests/days/checks/Reports.h"
#include "tests/days/checks/TaxBooks.h"

#include "common/Text.h"

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <tuple>

namespace qel::days {
namespace {

// A figure as a cell may show it: in cents, and in whole dollars. They differ where the rule
// makes the whole-dollar figure apart (an allowance held to what the rounded figures leave).
struct Figure {
    long long cents = 0;
    long long whole = 0;
};

Figure amount(double dollars) {
    return {centsHalfEven(dollars), wholeDollarsHalfEven(dollars)};
}

Figure wholeFigure(long long dollars) {
    return {100 * dollars, dollars};
}

Figure centsFigure(long long cents) {
    return {cents, wholeDollarsOf(cents)};
}

// A book's basis in whole dollars by the one rule, after the allowance as stored.
long long basisOf(const TaxBook& b) {
    return dollarDeductions(b.cost, b.business, b.section179, b.allowance, b.deductions).basis;
}

// A book's allowance as a cell shows it: as stored, or in whole dollars as the basis deducts it.
Figure shownAllowance(const TaxBook& b) {
    return {centsHalfEven(b.allowance),
            dollarDeductions(b.cost, b.business, b.section179, b.allowance, b.deductions).allowance};
}

// An asset with its books as stored, and what the reports show of it besides.
struct AssetOf {
    const TaxAsset* tax = nullptr;
    bool type179 = false;
    double soldAmt = 0;
    double gain = 0;
    double bookCost = 0;
    double bookLife = 0;

    std::int32_t number() const { return tax->asset; }
    const Date& start() const { return tax->start; }
    const Date& sold() const { return tax->sold; }
    bool isSold() const { return tax->isSold(); }
    const TaxBook& federal() const { return tax->books.front(); }
    // Book 1 (or 0) the Federal book; nothing for an alternative book the asset has not.
    const TaxBook* book(std::int16_t id) const {
        for (const TaxBook& b : tax->books)
            if (b.book == std::max<std::int16_t>(id, 1))
                return &b;
        return nullptr;
    }
    bool hasBook(std::int16_t id) const { return id > 1 && book(id) != nullptr; }
};

// A yearly row in cents.
struct YearRow {
    long long depr = 0;
    long long accum = 0;
};

// What the stored rows hold of the company, read once in a round.
struct Stored {
    std::map<std::int32_t, AssetOf> assets;
    std::map<std::tuple<std::int32_t, std::int16_t, int>, YearRow> rows; // asset, book, year
    std::map<std::int32_t, double> atPeriod;   // asset: accumulated at the round's period
    std::map<std::int32_t, double> lastPosted; // asset: accumulated at its last posted period
    // The round's period's rows as the journal entries take them: each asset's depreciation in
    // cents and the accounts it is debited and credited to.
    struct JournalRow {
        long long cents = 0;
        std::string expense;
        std::string accumulated;
    };
    std::map<std::int32_t, JournalRow> journal;

    const YearRow* row(std::int32_t asset, std::int16_t book, int year) const {
        const auto it = rows.find({asset, book, year});
        return it == rows.end() ? nullptr : &it->second;
    }
    // The book's accumulated depreciation at the end of a year: its last row by then, 0 without.
    long long accumBy(std::int32_t asset, std::int16_t book, int year) const {
        long long accum = 0;
        for (auto it = rows.lower_bound({asset, book, 0}); it != rows.end(); ++it) {
            const auto& [a, b, y] = it->first;
            if (a != asset || b != book || y > year)
                break;
            accum = it->second.accum;
        }
        return accum;
    }
};

Stored readStored(Checker& c, const std::string& period) {
    Stored s;
    const World& w = c.w;
    for (const TaxAsset& t : taxAssets(c))
        s.assets[t.asset].tax = &t;
    const Recordset assets = query("SELECT Asset_num, Type_179, sold_amt, gain_Loss, book_cost, book_life"
                                   " FROM tblAssets WHERE Company_Id = ?",
                                   {Variant(w.company)});
    for (const RecordsetRow r : assets.rows()) {
        const auto it = s.assets.find(r.at(0).toInt32());
        if (it == s.assets.end())
            continue;
        AssetOf& a = it->second;
        a.type179 = !r.at(1).isNull() && r.at(1).toBool();
        a.soldAmt = number(r.at(2));
        a.gain = number(r.at(3));
        a.bookCost = number(r.at(4));
        a.bookLife = number(r.at(5));
    }
    const Recordset rows = query("SELECT asset_num, BookId, [year], depr, accum_depr FROM tblDepr"
                                 " WHERE client_num = ?",
                                 {Variant(w.company)});
    for (const RecordsetRow r : rows.rows())
        s.rows[{r.at(0).toInt32(), static_cast<std::int16_t>(r.at(1).toInt32()), r.at(2).toInt32()}] = {
            cents(number(r.at(3))), cents(number(r.at(4)))};
    const Recordset atPeriod = query("SELECT asset_num, accum_depr FROM tblPeriodDepr"
                                     " WHERE client_num = ? AND period = ?",
                                     {Variant(w.company), Variant(period)});
    for (const RecordsetRow r : atPeriod.rows())
        s.atPeriod[r.at(0).toInt32()] = number(r.at(1));
    const Recordset last = query("SELECT d.asset_num, d.accum_depr FROM tblPeriodDepr d"
                                 " WHERE d.client_num = ?1 AND d.period = (SELECT max(e.period) FROM"
                                 " tblPeriodDepr e WHERE e.client_num = ?1 AND e.asset_num = d.asset_num)",
                                 {Variant(w.company)});
    for (const RecordsetRow r : last.rows())
        s.lastPosted[r.at(0).toInt32()] = number(r.at(1));
    const Recordset journal = query("SELECT d.asset_num, d.depr, t.[Depr Account], t.[Accum Acct]"
                                    " FROM tblPeriodDepr d LEFT JOIN tblAccounts t ON t.Id_acct = d.id_acct"
                                    " WHERE d.client_num = ? AND d.period = ?",
                                    {Variant(w.company), Variant(period)});
    for (const RecordsetRow r : journal.rows())
        s.journal[r.at(0).toInt32()] = {centsHalfEven(number(r.at(1))), textOf(r.at(2)), textOf(r.at(3))};
    return s;
}

// A report's rows as the family reads them: each record's asset and cells, by column.
struct ListedRow {
    std::int32_t asset = 0;
    std::vector<std::string> cells;
};
struct ListedRows {
    std::string report; // the report's name
    std::vector<std::string> titles;
    std::vector<ListedRow> rows;
};

// The column that names each record's asset.
std::optional<std::size_t> assetColumn(const ReportList& list) {
    for (const char* title : {"Asset #", "Asset ID", "Asset Id"}) {
        const std::size_t k = columnTitled(list, title);
        if (k < list.columnCount())
            return k;
    }
    return std::nullopt;
}

// What a report of a year, a book or a period is about.
struct Scope {
    const Stored& stored;
    std::int16_t book = 0; // 0 or 1 the Federal book (or the financial book's period reports)
    int year = 0;
    Date periodDate;    // the period's fiscal month
    std::string period; // "YYYYMM"
};

// Which assets a report lists, by its name; nothing for a report this family leaves to others.
std::optional<std::function<bool(const AssetOf&)>> membership(const std::string& name, const Scope& s) {
    if (name == "Depr Journal Detail")
        return std::function<bool(const AssetOf&)>(
            [&s](const AssetOf& a) { return s.stored.journal.contains(a.number()); });
    const auto hasRow = [&](const AssetOf& a, std::int16_t book) {
        return s.stored.row(a.number(), book, s.year) != nullptr;
    };
    const auto placedInYear = [&](const AssetOf& a) { return a.start().year() == s.year; };
    const auto keptPastYear = [&](const AssetOf& a) { return !a.isSold() || a.sold().year() > s.year; };
    const auto soldInYear = [&](const AssetOf& a) { return a.isSold() && a.sold().year() == s.year; };
    const auto fiftyYear = [](const TaxBook& b) {
        return (b.method == "ADS" || b.method == "MACRS") && b.life == 50;
    };
    const std::int16_t b = s.book;
    using F = std::function<bool(const AssetOf&)>;
    static const std::set<std::string> sameAsNew = {"New Assets WorkSheet", "Current Year WorkSheet"};
    if (name == "Depreciation WorkSheet")
        return F([=](const AssetOf& a) { return hasRow(a, 1); });
    if (sameAsNew.contains(name))
        return F([=](const AssetOf& a) { return hasRow(a, 1) && placedInYear(a); });
    if (name == "179 WorkSheet")
        return F([=](const AssetOf& a) { return a.type179 && placedInYear(a) && keptPastYear(a); });
    if (name == "New Assets")
        return F([=](const AssetOf& a) {
            return placedInYear(a) && !soldInYear(a) && a.federal().method != "Non-Depr";
        });
    if (name == "Disposed Assets")
        return F([=](const AssetOf& a) { return soldInYear(a); });
    if (name == "50 Year Assets")
        return F([=](const AssetOf& a) { return fiftyYear(a.federal()) && hasRow(a, 1) && placedInYear(a); });
    if (name == "AMT Differences")
        return F([=](const AssetOf& a) { return hasRow(a, 3) || (hasRow(a, 1) && a.hasBook(3)); });
    if (name == "Books Depreciation WorkSheet")
        return F([=](const AssetOf& a) { return a.hasBook(b) && hasRow(a, b); });
    if (name == "Books New Assets WorkSheet")
        return F([=](const AssetOf& a) { return a.hasBook(b) && hasRow(a, b) && placedInYear(a); });
    if (name == "Books 179 WorkSheet")
        return F([=](const AssetOf& a) {
            return a.hasBook(b) && a.type179 && placedInYear(a) && keptPastYear(a);
        });
    if (name == "Books New Assets")
        return F([=](const AssetOf& a) {
            return a.hasBook(b) && a.book(b)->method != "Non-Depr" && placedInYear(a) && !soldInYear(a);
        });
    if (name == "Books Disposed Assets")
        return F([=](const AssetOf& a) { return a.hasBook(b) && soldInYear(a); });
    if (name == "Books 50 Year Assets")
        return F([=](const AssetOf& a) {
            return a.hasBook(b) && fiftyYear(*a.book(b)) && hasRow(a, b) && placedInYear(a);
        });
    const Date d = s.periodDate;
    if (name == "Book Disposed Assets")
        return F([=](const AssetOf& a) { return a.isSold() && a.sold() <= d; });
    if (name == "Property Tax")
        return F([=](const AssetOf& a) { return a.start() <= d && (!a.isSold() || a.sold() > d); });
    if (name == "Book Asset Ledger")
        return F([=](const AssetOf& a) { return a.start() <= d && (!a.isSold() || a.sold() >= d); });
    return std::nullopt;
}

// The financial book's accumulated depreciation as the Book Asset Ledger of a period takes it: an
// asset sold by the period at its last posted row; else its row of the period; else its whole
// book cost when it has a book life (past it), nothing when it has none.
long long ledgerAccum(const AssetOf& a, const Scope& s) {
    const auto last = s.stored.lastPosted.find(a.number());
    if (a.isSold() && a.sold() <= s.periodDate && last != s.stored.lastPosted.end())
        return centsHalfEven(last->second);
    const auto row = s.stored.atPeriod.find(a.number());
    if (row != s.stored.atPeriod.end())
        return centsHalfEven(row->second);
    return a.bookLife > 0 ? centsHalfEven(a.bookCost) : 0;
}

// The figure a money cell of a report shows, by the report and the column's trimmed title;
// nothing for a cell that shows no money (or none this family works out).
std::optional<Figure> expectedFigure(const std::string& name, const std::string& title, const AssetOf& a,
                                     const Scope& s) {
    const bool period =
        name == "Book Disposed Assets" || name == "Property Tax" || name == "Book Asset Ledger";
    if (period) {
        if (name == "Property Tax")
            return title == "Asset Cost" ? std::optional(amount(a.federal().cost)) : std::nullopt;
        const long long bookCost = centsHalfEven(a.bookCost);
        if (name == "Book Asset Ledger") {
            const long long accum = ledgerAccum(a, s);
            if (title == "Cost")
                return centsFigure(bookCost);
            if (title == "Accum Depr")
                return centsFigure(accum);
            if (title == "NBV")
                return centsFigure(bookCost - accum);
            return std::nullopt;
        }
        const auto last = s.stored.lastPosted.find(a.number());
        const long long accum = last == s.stored.lastPosted.end() ? 0 : centsHalfEven(last->second);
        if (title == "Book Cost")
            return centsFigure(bookCost);
        if (title == "Accumlated Depr")
            return centsFigure(accum);
        if (title == "Sold Amount")
            return amount(a.soldAmt);
        if (title == "Gain/Loss")
            return centsFigure(centsHalfEven(a.soldAmt) - (bookCost - accum));
        return std::nullopt;
    }
    const std::int16_t bookId = s.book <= 1 ? 1 : s.book;
    const TaxBook* book = a.book(bookId);
    if (!book)
        return std::nullopt;
    const YearRow* row = s.stored.row(a.number(), bookId, s.year);
    const long long basis = basisOf(*book);
    if (name == "AMT Differences") {
        const YearRow* federal = s.stored.row(a.number(), 1, s.year);
        const YearRow* amt = s.stored.row(a.number(), 3, s.year);
        const long long f = federal ? federal->depr : 0;
        const long long m = amt ? amt->depr : 0;
        if (title == "Cost")
            return amount(a.federal().cost);
        if (title == "Federal Depr")
            return centsFigure(f);
        if (title == "AMT Depr")
            return centsFigure(m);
        if (title == "Difference")
            return Figure{f - m, wholeDollarsOf(f) - wholeDollarsOf(m)};
        return std::nullopt;
    }
    if (title == "Asset Cost" || title == "Cost")
        return amount(book->cost);
    if (title == "Cost Basis")
        return wholeFigure(basis);
    if (title == "Basis") // the section 179 worksheets: the cost at the asset's own business use
        return amount(book->cost * a.federal().business);
    if (title == "179" || title == "179 Ded" || title == "179 Deduction" || title == "Section179")
        return amount(book->section179);
    if (title == "Bonus" || title == "Allowances" || title == "Allowance")
        return shownAllowance(*book);
    if (title == "Other Ded" || title == "Salvage")
        return amount(book->deductions);
    if (title == "Sold Amount" || title == "Sold Amt")
        return amount(a.soldAmt);
    const bool disposed = name == "Disposed Assets" || name == "Books Disposed Assets";
    if (title == "Accum Depr" || title == "accum_depr")
        return centsFigure(disposed ? s.stored.accumBy(a.number(), bookId, s.year) : row ? row->accum : 0);
    if (title == "Depreciation")
        return centsFigure(row ? row->depr : 0);
    if (title == "Net Book Value") {
        const long long depr = row ? row->depr : 0;
        return Figure{100 * basis - depr, basis - wholeDollarsOf(depr)};
    }
    if (title == "Gain/Loss") {
        if (bookId == 1)
            return wholeFigure(std::llround(a.gain));
        // An alternative book sets its business share of the sale price with its cents against
        // its basis with its salvage (the salvage lowers what is depreciated, not the basis), in
        // whole dollars, less what it has depreciated by the year's end, and rounds the gain once,
        // as the Federal book does.
        const long long accum = s.stored.accumBy(a.number(), bookId, s.year);
        return wholeFigure(saleGainOf(cents(a.soldAmt), book->business > 0 ? book->business : 1,
                                      100 * (basis + wholeDollarsHalfEven(book->deductions)), accum));
    }
    return std::nullopt;
}

// The unit a report's money columns show: the financial book's period reports (the Book Asset
// Ledger, the Book Disposed Assets) and the journal show cents, as the book's monthly rows hold
// them; the tax reports whole dollars, as their books deduct them.
enum class Unit { Cents, WholeDollars };

Unit unitOf(const std::string& report) {
    return report == "Book Asset Ledger" || report == "Book Disposed Assets" ||
                   report == "Depr Journal Detail"
               ? Unit::Cents
               : Unit::WholeDollars;
}

// Whether a cell shows the figure in the unit its column must show: cents with two decimals, or
// whole dollars with none; a blank cell shows 0.
bool shows(std::string_view text, const Figure& f, Unit unit) {
    const std::string_view trimmed = trimBlanks(text);
    if (trimmed.empty())
        return f.cents == 0;
    const auto shown = shownAmount(trimmed);
    if (!shown)
        return false;
    const std::size_t point = trimmed.find('.');
    if (unit == Unit::Cents)
        return point != std::string_view::npos && trimmed.size() - point == 3 && cents(*shown) == f.cents;
    return point == std::string_view::npos && std::llround(*shown) == f.whole && cents(*shown) % 100 == 0;
}

std::string figureText(const Figure& f, Unit unit) {
    return unit == Unit::Cents ? money(static_cast<double>(f.cents) / 100) + " in cents"
                               : std::to_string(f.whole) + " in whole dollars (" +
                                     money(static_cast<double>(f.cents) / 100) + ")";
}

std::size_t titleIndex(const ListedRows& listed, std::string_view title) {
    const auto it = std::find(listed.titles.begin(), listed.titles.end(), title);
    return static_cast<std::size_t>(it - listed.titles.begin());
}

// A line of the journal's detail shows its asset's depreciation of the period on one side, debit
// or credit, and nothing on the other.
void checkJournalLine(Checker& c, const std::string& title, const ListedRows& listed, const ListedRow& row,
                      const Stored& stored) {
    const std::size_t debit = titleIndex(listed, "Debit");
    const std::size_t credit = titleIndex(listed, "Credit");
    if (debit >= row.cells.size() || credit >= row.cells.size())
        return;
    const auto line = stored.journal.find(row.asset);
    const long long amount = line == stored.journal.end() ? 0 : line->second.cents;
    const std::string_view d = trimBlanks(row.cells[debit]);
    const std::string_view k = trimBlanks(row.cells[credit]);
    const std::string_view side = d.empty() ? k : d;
    const bool oneSide = d.empty() != k.empty() || amount == 0;
    c.expect(oneSide && shows(side, centsFigure(amount), Unit::Cents), "report-columns",
             title + " shows a line of asset " + std::to_string(row.asset) + " with debit '" +
                 std::string(d) + "' and credit '" + std::string(k) + "', its row of the period holds " +
                 money(amount / 100.0));
}

// The journal's summary shows one debit line of each expense account and one credit line of each
// accumulated depreciation account of the period's rows, each the sum of its rows in cents.
void checkJournalSummary(Checker& c, const ShownReport& report, const Stored& stored) {
    std::map<std::string, long long> expected;
    for (const auto& [asset, line] : stored.journal) {
        expected["debit " + line.expense] += line.cents;
        expected["credit " + line.accumulated] += line.cents;
    }
    std::vector<std::string> want;
    for (const auto& [key, amount] : expected)
        want.push_back(key + " " + money(amount / 100.0));
    const ReportList& list = report.list;
    const std::size_t account = columnTitled(list, "Account");
    const std::size_t debit = columnTitled(list, "Debit");
    const std::size_t credit = columnTitled(list, "Credit");
    std::vector<std::string> shown;
    for (std::size_t r = 0; r < list.rowCount(); ++r) {
        if (list.kind(r) != RowKind::Data)
            continue;
        const std::string name(trimBlanks(list.text(r, account)));
        const std::string_view d = trimBlanks(list.text(r, debit));
        const std::string_view k = trimBlanks(list.text(r, credit));
        const auto amount = shownCents(d.empty() ? k : d);
        shown.push_back(std::string(d.empty() ? "credit " : "debit ") + name + " " +
                        (amount && (d.empty() != k.empty())
                             ? money(*amount / 100.0)
                             : "'" + std::string(d) + "'/'" + std::string(k) + "'"));
    }
    std::sort(want.begin(), want.end());
    std::sort(shown.begin(), shown.end());
    const auto first = firstDifference(shown, want);
    c.expect(!first, "report-columns",
             report.title() + " shows the line " + (first ? first->first : std::string()) +
                 " where the period's rows give " + (first ? first->second : std::string()));
}

void checkReportColumns(Checker& c) {
    RoundReports& round = roundReports(c);
    const Stored stored = readStored(c, round.period);
    for (const ShownReport& report : round.reports) {
        const ReportList& list = report.list;
        const auto numbers = assetColumn(list);
        Scope scope{stored, report.book, report.byPeriod ? 0 : report.value, Date::noDate(), {}};
        if (report.byPeriod) {
            scope.period = std::to_string(report.value);
            scope.periodDate = Date(report.value / 100, report.value % 100, 1);
        }
        if (report.name == "Depr Journal Summary" && !report.failed) {
            checkJournalSummary(c, report, stored);
            continue;
        }
        const auto member = membership(report.name, scope);
        if (!member || report.failed)
            continue;
        const std::string title = report.title();
        ListedRows listed{report.name, {}, {}};
        for (const ReportColumn& column : list.columns())
            listed.titles.emplace_back(trimBlanks(column.title));
        for (std::size_t r = 0; r < list.rowCount(); ++r) {
            if (list.kind(r) != RowKind::Data)
                continue;
            ListedRow row;
            const auto number = numbers ? shownAmount(list.text(r, *numbers)) : std::nullopt;
            row.asset = number ? static_cast<std::int32_t>(*number) : 0;
            for (std::size_t k = 0; k < list.columnCount(); ++k)
                row.cells.emplace_back(list.text(r, k));
            listed.rows.push_back(std::move(row));
        }
        c.plant("report rows", listed);
        std::map<std::int32_t, int> times;
        for (const ListedRow& row : listed.rows)
            ++times[row.asset];
        for (const auto& [number, a] : stored.assets) {
            // The journal's detail has two lines of an asset: its debit and its credit.
            const int expected = (*member)(a) ? (report.name == "Depr Journal Detail" ? 2 : 1) : 0;
            const int shown = times.contains(number) ? times[number] : 0;
            c.expect(shown == expected, "report-columns",
                     title + " lists asset " + std::to_string(number) + " " + std::to_string(shown) +
                         (shown == 1 ? " time" : " times") + ", its rule takes it " +
                         std::to_string(expected) + (expected == 1 ? " time" : " times") +
                         " (placed in service " + std::to_string(a.start().month()) + "/" +
                         std::to_string(a.start().year()) +
                         (a.isSold() ? ", sold " + std::to_string(a.sold().month()) + "/" +
                                           std::to_string(a.sold().year())
                                     : std::string()) +
                         ")");
        }
        for (const ListedRow& row : listed.rows) {
            const auto a = stored.assets.find(row.asset);
            c.expect(a != stored.assets.end(), "report-columns",
                     title + " lists a row of asset " + std::to_string(row.asset) +
                         ", which the company has not");
            if (a == stored.assets.end())
                continue;
            if (report.name == "Depr Journal Detail") {
                checkJournalLine(c, title, listed, row, stored);
                continue;
            }
            for (std::size_t k = 0; k < row.cells.size() && k < listed.titles.size(); ++k) {
                const auto figure = expectedFigure(report.name, listed.titles[k], a->second, scope);
                if (!figure)
                    continue;
                const Unit unit = unitOf(report.name);
                c.expect(shows(row.cells[k], *figure, unit), "report-columns",
                         title + " shows asset " + std::to_string(row.asset) + " with " + listed.titles[k] +
                             " '" + row.cells[k] + "', its stored figures give " + figureText(*figure, unit));
            }
        }
    }
}

} // namespace

Family reportColumnsFamily() {
    return {
        "report-columns",
        "every report lists exactly the assets its rule takes, and each money cell of each row shows the "
        "figure the stored amounts give by the one rule of money, in the unit its column must show (whole "
        "dollars "
        "on the tax reports, cents on the financial book's period reports)",
        {checkReportColumns},
        {faultAt<ListedRows>("accum-shows-year",
                             "the Depreciation WorkSheet's Accum Depr column shows the year's depreciation",
                             "report rows",
                             [](World&, ListedRows& listed) {
                                 if (listed.report != "Depreciation WorkSheet")
                                     return;
                                 std::size_t accum = listed.titles.size();
                                 std::size_t depr = listed.titles.size();
                                 for (std::size_t k = 0; k < listed.titles.size(); ++k) {
                                     if (listed.titles[k] == "Accum Depr")
                                         accum = k;
                                     if (listed.titles[k] == "Depreciation")
                                         depr = k;
                                 }
                                 for (ListedRow& row : listed.rows)
                                     if (accum < row.cells.size() && depr < row.cells.size())
                                         row.cells[accum] = row.cells[depr];
                             }),
         faultAt<ListedRows>("journal-line-cent", "a line of the journal's detail shows one cent more",
                             "report rows",
                             [](World&, ListedRows& listed) {
                                 if (listed.report != "Depr Journal Detail" || listed.rows.empty())
                                     return;
                                 for (std::string& cell : listed.rows.front().cells)
                                     if (cell.find('.') != std::string::npos)
                                         if (const auto amount = shownAmount(cell)) {
                                             cell = money(*amount + 0.01);
                                             return;
                                         }
                             }),
         faultAt<ListedRows>("ledger-whole-dollars",
                             "the Book Asset Ledger shows its amounts in whole dollars", "report rows",
                             [](World&, ListedRows& listed) {
                                 if (listed.report != "Book Asset Ledger")
                                     return;
                                 for (ListedRow& row : listed.rows)
                                     for (std::size_t k = 0; k < row.cells.size() && k < listed.titles.size();
                                          ++k)
                                         if (listed.titles[k] == "Cost" || listed.titles[k] == "Accum Depr" ||
                                             listed.titles[k] == "NBV")
                                             if (const auto amount = shownAmount(row.cells[k]))
                                                 row.cells[k] = std::to_string(std::llround(*amount));
                             }),
         faultAt<ListedRows>("property-tax-leaves-one", "the Property Tax listing leaves out its last asset",
                             "report rows", [](World&, ListedRows& listed) {
                                 if (listed.report == "Property Tax" && !listed.rows.empty())
                                     listed.rows.pop_back();
                             })}};
}

} // namespace qel::days
