// What must always hold of a company's books, whatever was typed, corrected, imported or posted.
#include "tests/days/Days.h"

#include "app/reports/rules/ReportCatalogue.h"
#include "app/reports/rules/ReportChoices.h"
#include "common/Convert.h"
#include "common/Text.h"
#include "form4562/Display4562.h"
#include "form4562/FormAmounts.h"
#include "form4562/FormText.h"
#include "server/data/FiscalPeriod.h"
#include "server/engine/BookMonths.h"
#include "server/support/DeprSupport.h"
#include "tests/testsupport/OpenReads.h"

#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>

namespace qel::days {
namespace {

constexpr double kCent = 0.005;

std::string money(double amount) {
    std::ostringstream out;
    out.setf(std::ios::fixed);
    out.precision(2);
    out << amount;
    return out.str();
}

Recordset query(const std::string& sql, const std::vector<Variant>& params = {}) {
    return requireConnection().query(sql, params);
}

// A period text's months since year 0: fiscal year * 12 + fiscal month - 1.
int monthIndex(const std::string& period) {
    return std::stoi(period.substr(0, 4)) * 12 + std::stoi(period.substr(4, 2)) - 1;
}
int monthIndex(const Date& fiscal) {
    return fiscal.year() * 12 + fiscal.month() - 1;
}

struct Checker {
    World& w;
    int& checks;
    std::vector<Violation> found;

    void expect(bool holds, const char* invariant, const std::string& what) {
        ++checks;
        if (!holds)
            found.push_back({invariant, what});
    }
};

// ---- yearly-rows, typed-imported ------------------------------------------------------------

struct BookFigures {
    double cost = 0;
    double business = 1;
    double section179 = 0;
    double allowance = 0;
    double deductions = 0; // other deductions, or a book's salvage
};

void checkYearlyRows(Checker& c) {
    const Recordset assets = query(
        "SELECT Asset_num, Cost, [179_deduction], [Allowance 30 %], other_deductions, bussiness_percent,"
        " depr_method, vehicle_num, fiscal_sold_date, life FROM tblAssets WHERE Company_Id = ?",
        {Variant(c.w.company)});
    for (const RecordsetRow a : assets.rows()) {
        const std::int32_t asset = a.at(0).toInt32();
        const bool vehicle = a.at(7).toInt64() != 0;
        const Date sold = a.at(8).isNull() ? Date::noDate() : a.at(8).toDate();
        const bool isSold = sold.year() > 1900;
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
        for (const auto& [book, f] : books) {
            const Recordset rows =
                query("SELECT [year], depr, accum_depr FROM tblDepr WHERE asset_num = ? AND BookId = ?"
                      " ORDER BY [year]",
                      {Variant(asset), Variant(book)});
            const std::string who = "asset " + std::to_string(asset) + " book " + std::to_string(book);
            double before = 0;
            bool first = true;
            double last = 0;
            int lastYear = 0;
            for (const RecordsetRow r : rows.rows()) {
                const int year = r.at(0).toInt32();
                lastYear = year;
                const double depr = r.at(1).toDouble();
                const double accum = r.at(2).toDouble();
                if (!first)
                    c.expect(std::abs(accum - (before + depr)) < 0.51, "yearly-rows",
                             who + " year " + std::to_string(year) + ": accumulated " + money(accum) +
                                 " is not " + money(before) + " + " + money(depr));
                c.expect(accum > -0.51, "yearly-rows",
                         who + " year " + std::to_string(year) + ": accumulated " + money(accum) +
                             " below 0");
                if (isSold)
                    c.expect(year <= sold.year(), "yearly-rows",
                             who + ": a row in " + std::to_string(year) +
                                 " after the fiscal year of its sale " + std::to_string(sold.year()));
                before = accum;
                last = accum;
                first = false;
            }
            const double business = vehicle ? std::max(f.business, 1.0) : f.business;
            const double basis = f.cost * business - f.deductions;
            const double taken = f.section179 + f.allowance + last;
            c.expect(taken <= basis + 1.01 || f.cost <= 0, "yearly-rows",
                     who + ": section 179 " + money(f.section179) + " + allowance " + money(f.allowance) +
                         " + rows " + money(last) + " = " + money(taken) + " pass its basis " + money(basis));
            // A schedule runs to the end of the recovery period: an asset kept to its end has
            // recovered its whole basis (a vehicle's yearly use and caps aside).
            if (!isSold && !vehicle && lastYear > 0 && basis > 0)
                c.expect(std::abs(taken - basis) < 1.01, "yearly-rows",
                         who + ": its last row " + std::to_string(lastYear) + " reaches " + money(taken) +
                             " with section 179 and the allowance, its basis is " + money(basis));
        }
    }
}

void checkTypedAndImported(Checker& c) {
    for (const auto& [asset, a] : c.w.assets) {
        if (!a.imported || a.twin == 0)
            continue;
        const auto rowsOf = [](std::int32_t number) {
            const Recordset rs = query("SELECT BookId, [year], round(depr), round(accum_depr) FROM tblDepr"
                                       " WHERE asset_num = ? ORDER BY BookId, [year]",
                                       {Variant(number)});
            std::vector<std::string> out;
            for (const RecordsetRow r : rs.rows())
                out.push_back(r.at(0).toString() + ":" + r.at(1).toString() + " " + r.at(2).toString() + " " +
                              r.at(3).toString());
            return out;
        };
        const std::vector<std::string> imported = rowsOf(asset);
        const std::vector<std::string> typed = rowsOf(a.twin);
        std::string first;
        for (std::size_t i = 0; i < std::max(imported.size(), typed.size()) && first.empty(); ++i) {
            const std::string x = i < imported.size() ? imported[i] : "(none)";
            const std::string y = i < typed.size() ? typed[i] : "(none)";
            if (x != y)
                first = "imported " + x + ", typed " + y;
        }
        c.expect(first.empty(), "typed-imported",
                 "asset " + std::to_string(asset) + " imported and " + std::to_string(a.twin) +
                     " typed: rows differ, " + first);
    }
}

// ---- monthly-rows ---------------------------------------------------------------------------

// What the financial book has depreciated of an asset by the end of `period`: its months from its
// fiscal start month, each a month's amount in cents, held to its book cost, the whole cost from its
// end month on; no month from the fiscal month of its sale on.
double bookDepreciated(double cost, double life, const Date& start, const Date& end, const Date& sold,
                       int period) {
    int last = period;
    if (sold.year() > 1900)
        last = std::min(last, monthIndex(sold) - 1);
    if (last < monthIndex(start))
        return 0;
    if (last >= monthIndex(end))
        return cost;
    const double months = last - monthIndex(start) + 1;
    return depr::heldToCost(roundToCents(months * depr::bookMonthAmount(cost, life)), cost);
}

void checkMonthlyRows(Checker& c) {
    const Recordset posted = query("SELECT dtPeriod FROM tblCompany WHERE id = ?", {Variant(c.w.company)});
    const Date last = posted[0].isNull() ? Date::noDate() : posted[0].toDate();
    if (last.year() <= 1900)
        return;
    const int period = monthIndex(last);
    const Recordset assets =
        query("SELECT Asset_num, book_cost, book_life, fiscal_start_date, fiscal_end_date, fiscal_sold_date,"
              " Do_Depr_adj FROM tblAssets WHERE Company_Id = ?",
              {Variant(c.w.company)});
    for (const RecordsetRow a : assets.rows()) {
        const std::int32_t asset = a.at(0).toInt32();
        const double cost = a.at(1).toDouble();
        const double life = a.at(2).toDouble();
        const Date start = a.at(3).toDate();
        const Date end = a.at(4).toDate();
        const Date sold = a.at(5).toDate();
        const Recordset rows = query("SELECT period, depr, accum_depr FROM tblPeriodDepr WHERE asset_num = ?"
                                     " ORDER BY period",
                                     {Variant(asset)});
        const std::string who = "asset " + std::to_string(asset);
        // The rows posted since the asset was last saved follow what is stored now; a correction
        // leaves the rows before as they were, and the first row after it takes them up.
        const auto day = c.w.assets.find(asset);
        const int savedAt = day == c.w.assets.end() ? -1 : day->second.savedAt;
        double before = 0;
        bool first = true;
        int afterSale = 0;
        for (const RecordsetRow r : rows.rows()) {
            const std::string p = r.at(0).toString();
            const double depr = r.at(1).toDouble();
            const double accum = r.at(2).toDouble();
            if (!first)
                c.expect(std::abs(accum - (before + depr)) < kCent, "monthly-rows",
                         who + " period " + p + ": accumulated " + money(accum) + " is not " + money(before) +
                             " + " + money(depr));
            if (monthIndex(p) > savedAt) {
                c.expect(cost < 0 || accum <= cost + kCent, "monthly-rows",
                         who + " period " + p + ": accumulated " + money(accum) + " above its book cost " +
                             money(cost));
                c.expect(monthIndex(p) >= monthIndex(start) || std::abs(accum) < kCent, "monthly-rows",
                         who + ": a row in " + p + " before its first month " + periodText(start) +
                             " holds " + money(accum));
                if (sold.year() > 1900 && monthIndex(p) >= monthIndex(sold))
                    ++afterSale;
            }
            before = accum;
            first = false;
        }
        c.expect(afterSale <= 1, "monthly-rows",
                 who + ": " + std::to_string(afterSale) + " rows from its sale month " + periodText(sold) +
                     " on");
        // What the book depreciates is reached by the posting: corrections after it wait for the next.
        if (!c.w.posted || life <= 0 || cost == 0 || !a.at(6).toBool())
            continue;
        // An asset sold before any posting saw it was never in the posted book.
        if (first && sold.year() > 1900 && monthIndex(sold) <= period)
            continue;
        const double expected = bookDepreciated(cost, life, start, end, sold, period);
        c.expect(std::abs(before - expected) < kCent, "monthly-rows",
                 who + " at " + periodText(last) + ": posted " + money(before) + ", its book depreciates " +
                     money(expected) + " (cost " + money(cost) + ", life " + formatNumber(life) + ", from " +
                     periodText(start) + (sold.year() > 1900 ? ", sold " + periodText(sold) : std::string()) +
                     ")");
    }
}

// ---- journal --------------------------------------------------------------------------------

double number(const Variant& v) {
    if (v.isNull())
        return 0;
    const std::string text(trimBlanks(v.toString()));
    return text.empty() ? 0 : std::strtod(text.c_str(), nullptr);
}

void checkJournal(Checker& c) {
    const Recordset posted = query("SELECT DISTINCT period FROM tblPeriodDepr WHERE client_num = ?"
                                   " ORDER BY period DESC LIMIT 2",
                                   {Variant(c.w.company)});
    for (const RecordsetRow p : posted.rows()) {
        const std::string period = p.at(0).toString();
        DeprSupport support;
        const Recordset summary = support.DeprJvSummary(c.w.company, period);
        const Recordset detail = support.DeprJvDetail(c.w.company, period);
        std::map<std::string, double> bySummary;
        std::map<std::string, double> byDetail;
        for (const RecordsetRow r : summary.rows()) {
            bySummary[r.at(0).toString() + " debit"] += number(r.at(1));
            bySummary[r.at(0).toString() + " credit"] += number(r.at(2));
        }
        for (const RecordsetRow r : detail.rows()) {
            byDetail[r.at(0).toString() + " debit"] += number(r.at(1));
            byDetail[r.at(0).toString() + " credit"] += number(r.at(2));
        }
        for (const auto& [key, amount] : bySummary)
            c.expect(std::abs(amount - byDetail[key]) < kCent, "journal",
                     "period " + period + " " + key + ": summary " + money(amount) + ", detail " +
                         money(byDetail[key]));
        double debits = 0;
        double credits = 0;
        for (const auto& [key, amount] : bySummary)
            (key.ends_with(" debit") ? debits : credits) += amount;
        const double rows = query("SELECT coalesce(sum(roundToCents(depr)), 0) FROM tblPeriodDepr WHERE "
                                  "client_num = ? AND period = ?",
                                  {Variant(c.w.company), Variant(period)})[0]
                                .toDouble();
        c.expect(std::abs(debits - rows) < kCent && std::abs(credits - rows) < kCent, "journal",
                 "period " + period + ": debits " + money(debits) + " and credits " + money(credits) +
                     ", the period's rows " + money(rows));
    }
}

// The Book Asset Ledger of the last posted period shows each asset's accumulated depreciation as
// its rows hold it: the period's row, or for an asset sold by then its last row.
void checkLedger(Checker& c) {
    const Recordset p =
        query("SELECT max(period) FROM tblPeriodDepr WHERE client_num = ?", {Variant(c.w.company)});
    if (p[0].isNull())
        return;
    const std::string period = p[0].toString();
    const Recordset ledger = DeprSupport().GetBookAssetLedger(c.w.company, period);
    std::map<std::int32_t, double> shown;
    for (const RecordsetRow r : ledger.rows())
        shown[r.at(3).toInt32()] = number(r.at(7));
    const Recordset rows =
        query("SELECT a.Asset_num, (SELECT accum_depr FROM tblPeriodDepr d WHERE d.asset_num = a.Asset_num"
              " AND d.period <= ?1 ORDER BY d.period DESC LIMIT 1), (SELECT count(*) FROM tblPeriodDepr d"
              " WHERE d.asset_num = a.Asset_num AND d.period = ?1), a.fiscal_sold_date, a.fiscal_start_date"
              " FROM tblAssets a WHERE a.Company_Id = ?2",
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
        c.expect(it != shown.end() && std::abs(it->second - r.at(1).toDouble()) < kCent, "ledger",
                 "the Book Asset Ledger of " + period + " shows asset " + std::to_string(asset) + " at " +
                     (it == shown.end() ? std::string("(missing)") : money(it->second)) + ", its rows hold " +
                     money(r.at(1).toDouble()) +
                     (soldBy ? " (sold " + periodText(sold) + ")" : std::string()));
    }
}

// ---- reports --------------------------------------------------------------------------------

// A cell's amount as shown ("1,234.56", "-12", "(12.00)"); nothing for a cell that shows none.
std::optional<double> shownAmount(std::string_view text) {
    std::string digits;
    bool negative = false;
    for (const char ch : text) {
        if (ch == ',' || ch == ' ' || ch == '$')
            continue;
        if (ch == '(' || ch == ')') {
            negative = true;
            continue;
        }
        digits += ch;
    }
    if (digits.empty())
        return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(digits.c_str(), &end);
    if (*end != '\0')
        return std::nullopt;
    return negative ? -value : value;
}

// Every total row equals the sum of the records' cells above it, every subtotal the sum of those
// of its group, column by column, as the cells show them.
void checkFooting(Checker& c, const std::string& report, const ReportList& list) {
    const std::size_t columns = list.columnCount();
    std::vector<double> all(columns, 0);
    std::vector<double> sinceSubtotal(columns, 0);
    std::vector<double> group(columns, 0);
    for (std::size_t r = 0; r < list.rowCount(); ++r) {
        const RowKind kind = list.kind(r);
        if (kind == RowKind::Data) {
            if (list.groupCells(r) > 0)
                std::fill(group.begin(), group.end(), 0);
            for (std::size_t k = 0; k < columns; ++k)
                if (const auto v = shownAmount(list.text(r, k))) {
                    all[k] += *v;
                    sinceSubtotal[k] += *v;
                    group[k] += *v;
                }
            continue;
        }
        if (kind != RowKind::Subtotal && kind != RowKind::Total)
            continue;
        for (std::size_t k = 1; k < columns; ++k) {
            const auto shown = shownAmount(list.text(r, k));
            if (!shown)
                continue;
            const bool foots = kind == RowKind::Total ? std::abs(*shown - all[k]) < 0.011
                                                      : std::abs(*shown - sinceSubtotal[k]) < 0.011 ||
                                                            std::abs(*shown - group[k]) < 0.011;
            c.expect(foots, "reports",
                     report + ": the " + (kind == RowKind::Total ? "total" : "subtotal") + " of column '" +
                         std::string(trimBlanks(list.columns()[k].title)) + "' shows " +
                         std::string(list.text(r, k)) + ", its rows add up to " +
                         money(kind == RowKind::Total ? all[k] : sinceSubtotal[k]));
        }
        if (kind == RowKind::Subtotal)
            std::fill(sinceSubtotal.begin(), sinceSubtotal.end(), 0);
    }
}

void checkReports(Checker& c) {
    const std::string period = [&] {
        const Recordset p =
            query("SELECT max(period) FROM tblPeriodDepr WHERE client_num = ?", {Variant(c.w.company)});
        return p[0].isNull() ? std::string() : p[0].toString();
    }();
    const int year = c.w.workingYear - 2 + c.w.below(4);
    reports::ServerReportQueries queries;
    std::string failures;
    const auto sink = [&](const std::string& text) { failures += text + " "; };
    for (const reports::ReportDef& def : reports::reportCatalogue()) {
        if (!def.query || def.entry == reports::ReportEntry::AssetForm)
            continue;
        if (def.prompt == reports::ReportPrompt::Period && period.empty())
            continue;
        const std::int32_t value = def.prompt == reports::ReportPrompt::Period ? std::stoi(period)
                                   : def.givenYear                             ? std::stoi(def.givenYear)
                                                                               : year;
        std::vector<std::int16_t> books = {0};
        if (def.entry == reports::ReportEntry::TaxReportWindow) {
            books.clear();
            for (std::int16_t b : assets::kAlternativeBooks)
                if (c.w.books.on(b))
                    books.push_back(b);
        }
        for (const std::int16_t book : books) {
            failures.clear();
            const reports::BuiltReport built =
                reports::buildReport(def.name, c.w.company, value, book, queries, sink);
            const std::string name = std::string(def.name) + (book ? " book " + std::to_string(book) : "") +
                                     " of " + std::to_string(value);
            c.expect(!built.failed && failures.empty(), "reports", name + " failed: " + failures);
            checkFooting(c, name, built.list);
        }
    }

    // Each book's depreciation worksheet of the year totals the book's stored rows of the year.
    std::vector<std::int16_t> kept = {1};
    for (const std::int16_t b : assets::kAlternativeBooks)
        if (c.w.books.on(b))
            kept.push_back(b);
    for (const std::int16_t book : kept) {
        const Recordset sheet =
            book == 1
                ? DeprSupport().GetAssetWrkSheet(c.w.company, static_cast<std::int16_t>(year))
                : DeprSupport().GetBooksAssetWrkSheet(c.w.company, static_cast<std::int16_t>(year), book);
        double shown = 0;
        for (const RecordsetRow r : sheet.rows())
            shown += number(r.at(sheet.fieldCount() - 1));
        const double stored =
            query("SELECT coalesce(sum(depr), 0) FROM tblDepr WHERE client_num = ? AND BookId = ?"
                  " AND [year] = ?",
                  {Variant(c.w.company), Variant(book), Variant(year)})[0]
                .toDouble();
        c.expect(std::abs(shown - stored) < 0.01, "reports",
                 "the depreciation worksheet of book " + std::to_string(book) + " of " +
                     std::to_string(year) + " totals " + money(shown) + ", the book's rows of the year " +
                     money(stored));
    }

    // The asset listing of every location holds every asset of the company.
    const Recordset listing = DeprSupport().GetAssetLedger(c.w.company, reports::kAllLocations);
    std::set<std::int32_t> listed;
    const std::size_t numberField = [&] {
        for (std::size_t i = 0; i < listing.fieldCount(); ++i)
            if (trimBlanks(listing.field(i).name) == "Asset_num" ||
                trimBlanks(listing.field(i).name) == "Asset #")
                return i;
        return std::size_t(0);
    }();
    for (const RecordsetRow r : listing.rows())
        listed.insert(r.at(numberField).toInt32());
    const Recordset stored =
        query("SELECT Asset_num FROM tblAssets WHERE Company_Id = ?", {Variant(c.w.company)});
    for (const RecordsetRow r : stored.rows())
        c.expect(listed.contains(r.at(0).toInt32()), "reports",
                 "the asset listing of every location leaves out asset " + r.at(0).toString());
}

// ---- Form 4562 ------------------------------------------------------------------------------

// Line 22 totals lines 12, 14 to 17, 19 and 20 in column (g), and 21 (line 28), as the form shows
// them; the depreciation of the year's lines 14, 17, 19, 20 and 28 is the Federal book's stored
// rows and allowances of the year.
void checkForm4562(Checker& c) {
    const auto year = static_cast<std::int16_t>(c.w.workingYear - 1 + c.w.below(2));
    form4562::FormValues v;
    form4562::RunTotals totals;
    try {
        form4562::listedPropertyAndVehicles(c.w.company, year, v);
        const form4562::FormYear form{year, Display4562::Edition(year, c.w.company)};
        form4562::amortizationAndSection179(c.w.company, form, v, totals);
        form4562::depreciationAndSummary(c.w.company, form, v, totals);
    } catch (const ServerError& e) {
        c.expect(false, "form4562", "the amounts of " + std::to_string(year) + " failed: " + e.description());
        return;
    }
    double lines = v.line14 + form4562::shownDollars(v.line15) + v.line16 + v.line17 + v.line28 +
                   totals.macrs50Year + totals.ads50Year;
    for (const form4562::RecoveryRow& row : v.line19)
        lines += form4562::shownDollars(row.deduction);
    for (const form4562::RecoveryRow* row : {&v.line19h, &v.line19i, &v.line19FiftyYear, &v.line20a,
                                             &v.line20b, &v.line20ThirtyYear, &v.line20c, &v.line20FiftyYear})
        lines += form4562::shownDollars(row->deduction);
    if (!totals.exclude179)
        lines += v.line12;
    // A total that holds 50-year property the year's form has no line for is marked " *".
    std::string line22 = v.line22;
    if (line22.ends_with(" *"))
        line22.resize(line22.size() - 2);
    c.expect(std::abs(form4562::shownDollars(line22) - lines) < 0.5, "form4562",
             "line 22 of " + std::to_string(year) + " shows " + v.line22 + ", its lines add up to " +
                 money(lines));
}

void checkConnection(Checker& c) {
    const std::string open = test::openReads();
    c.expect(open.empty(), "connection", "statements left active: " + open);
}

} // namespace

const std::vector<std::pair<std::string, std::string>>& invariantNames() {
    static const std::vector<std::pair<std::string, std::string>> names = {
        {"yearly-rows",
         "each book's yearly rows chain, stay at or above 0, end by the year of sale, and with "
         "section 179 and the allowance never pass the book's basis"},
        {"typed-imported", "an imported asset has the yearly rows of the same asset typed anew"},
        {"monthly-rows", "posted months chain, start at the asset's first month, never pass the book cost, "
                         "hold at most one row from the sale month on, and reach what the book depreciates"},
        {"journal", "each period's journal summary equals its detail and the period's rows"},
        {"ledger",
         "the Book Asset Ledger shows each asset's accumulated depreciation as its posted rows hold it"},
        {"reports", "every report's subtotals and totals foot, and the asset listing holds every asset"},
        {"form4562", "Form 4562 line 22 is the sum of the lines the instructions add"},
        {"connection", "no statement of the program's connection is left active after a step"},
    };
    return names;
}

std::vector<Violation> checkInvariants(World& w, int& checks) {
    Checker c{w, checks, {}};
    checkConnection(c);
    checkYearlyRows(c);
    checkTypedAndImported(c);
    checkMonthlyRows(c);
    checkJournal(c);
    checkLedger(c);
    checkReports(c);
    checkForm4562(c);
    checkConnection(c);
    return std::move(c.found);
}

} // namespace qel::days
