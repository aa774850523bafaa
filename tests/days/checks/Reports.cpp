// reports: every report's subtotals and totals foot to the cent; each book's depreciation worksheet
// totals its rows of the year; the asset listing holds every asset.
#include "tests/days/checks/Checks.h"

#include "app/reports/rules/ReportCatalogue.h"
#include "app/reports/rules/ReportChoices.h"
#include "common/Text.h"
#include "server/support/DeprSupport.h"

#include <map>
#include <set>

namespace qel::days {
namespace {

// A depreciation worksheet's total as shown, in cents, and its book.
struct WorksheetTotal {
    std::int16_t book = 1;
    long long shown = 0;
};

// A report's first row of a kind with a two-decimal amount: that cell a cent more, or blank.
void plantInReport(ReportList& list, RowKind kind, bool blank) {
    for (std::size_t r = 0; r < list.rowCount(); ++r) {
        if (list.kind(r) != kind)
            continue;
        for (std::size_t k = 1; k < list.columnCount(); ++k) {
            const std::string text(list.text(r, k));
            const auto amount = shownAmount(text);
            if (!amount || text.find('.') == std::string::npos)
                continue;
            list.setCell(r, k, blank ? std::string() : money(*amount + 0.01));
            return;
        }
    }
}
// The last column a total or subtotal row shows an amount in, left blank in every such row.
void blankLastTotalledColumn(ReportList& list) {
    const auto isTotal = [&](std::size_t r) {
        return list.kind(r) == RowKind::Total || list.kind(r) == RowKind::Subtotal;
    };
    std::size_t lastColumn = 0;
    for (std::size_t r = 0; r < list.rowCount(); ++r)
        for (std::size_t k = 1; k < list.columnCount(); ++k)
            if (isTotal(r) && shownAmount(list.text(r, k)) && k > lastColumn)
                lastColumn = k;
    if (lastColumn == 0)
        return;
    for (std::size_t r = 0; r < list.rowCount(); ++r)
        if (isTotal(r))
            list.setCell(r, lastColumn, " ");
}

// Every total row equals the sum of the records' cells above it, and every subtotal the sum of
// its own records, column by column, to the cent, as the cells show them. A subtotal closes the
// records since the subtotal before it; one that follows another subtotal with no record between
// them is a level up (a category's total after its years' totals) and closes the records since
// the last subtotal of its level. A total or subtotal cell is blank only where its records show
// no amount or add up to nothing.
// The columns a report's total and subtotal rows foot, as its filler is described, by the
// report's name: the last n columns of a report closed by one total row, the summed columns of
// the worksheets, the debit and credit of the journal detail, the amounts of the ledger and of
// the property tax. A column of another report is footed where one of its totals shows an amount.
std::vector<std::size_t> totalledColumns(std::string_view report, std::size_t columns) {
    const auto last = [&](std::size_t n) {
        std::vector<std::size_t> out;
        for (std::size_t k = columns > n ? columns - n : 1; k < columns; ++k)
            out.push_back(k);
        return out;
    };
    static const std::map<std::string_view, std::size_t> lastColumns = {
        {"50 Year Assets", 2},       {"Books 50 Year Assets", 2}, {"179 WorkSheet", 2},
        {"Books 179 WorkSheet", 2},  {"New Assets", 4},           {"Books New Assets", 4},
        {"AMT Differences", 4},      {"Disposed Assets", 3},      {"Books Disposed Assets", 3},
        {"Depr Journal Summary", 2}, {"Property Tax", 1}};
    if (const auto it = lastColumns.find(report); it != lastColumns.end())
        return last(it->second);
    if (report == "Depreciation WorkSheet" || report == "Books Depreciation WorkSheet" ||
        report == "New Assets WorkSheet" || report == "Books New Assets WorkSheet")
        return {4, 6, 9, 10};
    if (report == "Current Year WorkSheet")
        return {4, 6, 9, 10, 11, 12};
    if (report == "Depr Journal Detail")
        return {1, 2};
    if (report == "Book Asset Ledger")
        return {6, 7, 8};
    return {};
}

void checkFooting(Checker& c, const std::string& report, const ReportList& list,
                  const std::vector<std::size_t>& totalled) {
    struct Sums {
        std::vector<long long> amount;
        std::vector<int> shown; // cells that show an amount
    };
    const std::size_t columns = list.columnCount();
    const auto fresh = [&] { return Sums{std::vector<long long>(columns, 0), std::vector<int>(columns, 0)}; };
    Sums all = fresh();
    // The records each level of subtotal has not closed yet; the levels a report may nest.
    std::vector<Sums> levels(8, fresh());
    std::vector<bool> summed(columns, false);
    for (const std::size_t k : totalled)
        if (k < columns)
            summed[k] = true;
    for (std::size_t r = 0; r < list.rowCount(); ++r)
        if (list.kind(r) == RowKind::Subtotal || list.kind(r) == RowKind::Total)
            for (std::size_t k = 1; k < columns; ++k)
                summed[k] = summed[k] || shownAmount(list.text(r, k)).has_value();
    std::size_t level = 0; // the level of the next subtotal: 0 after a record
    for (std::size_t r = 0; r < list.rowCount(); ++r) {
        const RowKind kind = list.kind(r);
        if (kind == RowKind::Data) {
            level = 0;
            for (std::size_t k = 0; k < columns; ++k)
                if (const auto v = shownCents(list.text(r, k))) {
                    all.amount[k] += *v;
                    ++all.shown[k];
                    for (Sums& l : levels) {
                        l.amount[k] += *v;
                        ++l.shown[k];
                    }
                }
            continue;
        }
        if (kind != RowKind::Subtotal && kind != RowKind::Total)
            continue;
        level = std::min(level, levels.size() - 1);
        const Sums& own = kind == RowKind::Total ? all : levels[level];
        for (std::size_t k = 1; k < columns; ++k) {
            if (!summed[k])
                continue;
            const auto shown = shownCents(list.text(r, k));
            const bool foots = shown ? *shown == own.amount[k] : own.shown[k] == 0 || own.amount[k] == 0;
            c.expect(foots, "reports",
                     report + ": the " + (kind == RowKind::Total ? "total" : "subtotal") + " of column '" +
                         std::string(trimBlanks(list.columns()[k].title)) + "' shows '" +
                         std::string(list.text(r, k)) + "', its rows add up to " +
                         money(own.amount[k] / 100.0));
        }
        if (kind == RowKind::Subtotal) {
            for (std::size_t l = 0; l <= level; ++l)
                levels[l] = fresh();
            ++level;
        }
    }
}

void checkReports(Checker& c) {
    const std::string period = [&] {
        const Recordset p =
            query("SELECT max(period) FROM tblPeriodDepr WHERE client_num = ?", {Variant(c.w.company)});
        return p[0].isNull() ? std::string() : p[0].toString();
    }();
    const int year = c.w.workingYear - 2 + c.w.checkBelow(4);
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
            reports::BuiltReport built =
                reports::buildReport(def.name, c.w.company, value, book, queries, sink);
            const std::string name = std::string(def.name) + (book ? " book " + std::to_string(book) : "") +
                                     " of " + std::to_string(value);
            c.expect(!built.failed && failures.empty(), "reports", name + " failed: " + failures);
            c.plant("report", built.list);
            checkFooting(c, name, built.list, totalledColumns(def.name, built.list.columnCount()));
        }
    }

    // Each book's depreciation worksheet of the year totals the book's stored rows of the year, each
    // in whole dollars (a half to the even dollar) as the worksheet shows it: a vehicle's rows keep
    // their cents.
    for (const std::int16_t book : keptBooks(c.w)) {
        const Recordset sheet =
            book == 1
                ? DeprSupport().GetAssetWrkSheet(c.w.company, static_cast<std::int16_t>(year))
                : DeprSupport().GetBooksAssetWrkSheet(c.w.company, static_cast<std::int16_t>(year), book);
        WorksheetTotal total{book, 0};
        for (const RecordsetRow r : sheet.rows())
            total.shown += cents(number(r.at(sheet.fieldCount() - 1)));
        c.plant("worksheet total", total);
        const long long shown = total.shown;
        long long stored = 0;
        const Recordset bookRows = query("SELECT depr FROM tblDepr WHERE client_num = ? AND BookId = ?"
                                         " AND [year] = ?",
                                         {Variant(c.w.company), Variant(book), Variant(year)});
        for (const RecordsetRow r : bookRows.rows())
            stored += 100 * wholeDollarsOf(cents(r.at(0).toDouble()));
        c.expect(shown == stored, "reports",
                 "the depreciation worksheet of book " + std::to_string(book) + " of " +
                     std::to_string(year) + " totals " + money(shown / 100.0) +
                     ", the book's rows of the year " + money(stored / 100.0));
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
    c.plant("asset listing", listed);
    const Recordset stored =
        query("SELECT Asset_num FROM tblAssets WHERE Company_Id = ?", {Variant(c.w.company)});
    for (const RecordsetRow r : stored.rows())
        c.expect(listed.contains(r.at(0).toInt32()), "reports",
                 "the asset listing of every location leaves out asset " + r.at(0).toString());
}

} // namespace

Family reportsFamily() {
    return {"reports",
            "every report's subtotals and totals foot to the cent, none blank over amounts; each book's "
            "worksheet totals its rows of the year; the asset listing holds every asset",
            {checkReports},
            {faultAt<ReportList>(
                 "report-total-cent", "a report total of two decimals shows one cent more", "report",
                 [](World&, ReportList& list) { plantInReport(list, RowKind::Total, false); }),
             faultAt<ReportList>(
                 "subtotal-cent", "a report subtotal of two decimals shows one cent more", "report",
                 [](World&, ReportList& list) { plantInReport(list, RowKind::Subtotal, false); }),
             faultAt<ReportList>("total-blank", "a report total is left blank", "report",
                                 [](World&, ReportList& list) { plantInReport(list, RowKind::Total, true); }),
             faultAt<ReportList>("last-total-column-blank",
                                 "a report's last totalled column is left blank in every total and subtotal",
                                 "report", [](World&, ReportList& list) { blankLastTotalledColumn(list); }),
             faultAt<WorksheetTotal>("worksheet-cent",
                                     "an alternative book's depreciation worksheet totals one cent more",
                                     "worksheet total",
                                     [](World&, WorksheetTotal& total) {
                                         if (total.book != 1)
                                             total.shown += 1;
                                     }),
             faultAt<std::set<std::int32_t>>("listing-leaves-one", "the asset listing leaves one asset out",
                                             "asset listing", [](World&, std::set<std::int32_t>& listed) {
                                                 if (!listed.empty())
                                                     listed.erase(listed.begin());
                                             })}};
}

} // namespace qel::days
