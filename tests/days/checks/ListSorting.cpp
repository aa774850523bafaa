// list-sort: a report window sorted by a column, as a click on its title sorts it, shows the
// records of each run between its added rows (subtotals, totals, blank rows) in the order of that
// column's cells, ascending and then descending, the added rows in their places and no record
// lost: amounts by their value whatever their separators ("1,250.50", "(12)"), "mm/yyyy" dates
// by month, texts ignoring case; empty cells first (a column of answers, "Yes" and "No", has no
// order of its own). The kind of a column is worked out here from what its cells show, not from
// the type the program gives it. The window's column settings are applied as the window applies
// them (Reports.h).
#include "tests/days/checks/Reports.h"

#include "app/reports/ReportListModel.h"
#include "common/Text.h"

#include <QFont>
#include <QGuiApplication>

#include <algorithm>
#include <cctype>
#include <memory>

namespace qel::days {
namespace {

// What a column shows: amounts, months, texts, or only answers ("Yes", "No"), which have no order.
enum class CellKind { Amount, Month, Text, Answers };

// A cell's sort value as a user reads it.
struct CellValue {
    bool empty = true;
    double amount = 0;
    int month = 0; // year * 12 + month
    std::string text;
};

std::optional<int> monthOf(std::string_view text) {
    if (text.size() != 7 || text[2] != '/')
        return std::nullopt;
    for (const std::size_t i : {0u, 1u, 3u, 4u, 5u, 6u})
        if (!std::isdigit(static_cast<unsigned char>(text[i])))
            return std::nullopt;
    const int month = std::stoi(std::string(text.substr(0, 2)));
    return std::stoi(std::string(text.substr(3))) * 12 + month;
}

std::string folded(std::string_view text) {
    std::string out(text);
    for (char& ch : out)
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return out;
}

// The kind of a column: amounts when every cell that shows something reads as one, months when
// every one is a "mm/yyyy" date, text otherwise.
CellKind kindOf(const std::vector<std::string>& cells) {
    bool amounts = true;
    bool months = true;
    bool answers = true;
    for (const std::string& cell : cells) {
        if (cell.empty())
            continue;
        amounts = amounts && shownAmount(cell).has_value();
        months = months && monthOf(cell).has_value();
        answers = answers && (cell == "Yes" || cell == "No");
    }
    return answers   ? CellKind::Answers
           : months  ? CellKind::Month
           : amounts ? CellKind::Amount
                     : CellKind::Text;
}

CellValue valueOf(const std::string& cell, CellKind kind) {
    CellValue v;
    if (cell.empty())
        return v;
    v.empty = false;
    if (kind == CellKind::Amount)
        v.amount = shownAmount(cell).value_or(0);
    else if (kind == CellKind::Month)
        v.month = monthOf(cell).value_or(0);
    else
        v.text = folded(cell);
    return v;
}

bool before(const CellValue& a, const CellValue& b) {
    if (a.empty || b.empty)
        return a.empty && !b.empty;
    if (a.amount != b.amount)
        return a.amount < b.amount;
    if (a.month != b.month)
        return a.month < b.month;
    return a.text < b.text;
}

// A report window's rows as it shows them after a sort: each row's kind and cells.
struct SortedRows {
    std::string report;
    std::size_t column = 0;
    bool descending = false;
    std::vector<RowKind> kinds;
    std::vector<std::vector<std::string>> cells; // trimmed
};

std::vector<std::string> trimmedRow(const ShownList& shown, std::size_t r) {
    std::vector<std::string> row;
    for (std::size_t k = 0; k < shown.columnCount(); ++k)
        row.emplace_back(trimBlanks(shown.cell(r, k).text));
    return row;
}

// The offscreen platform's application that the report window's fonts need, made once. The
// platform is named on its command line, so that the days play on a machine without a display
// whatever QT_QPA_PLATFORM says or leaves unsaid.
void needGuiApplication() {
    if (QGuiApplication::instance())
        return;
    static int argc = 3;
    static char name[] = "bookkeeping_days";
    static char platform[] = "-platform";
    static char offscreen[] = "offscreen";
    static char* argv[] = {name, platform, offscreen, nullptr};
    static const auto app = std::make_unique<QGuiApplication>(argc, argv);
}

// The records a group's first row names the group in (its leading cells) show the group's name
// there only on the first row shown: such columns are not sorted by their records' own cells.
std::size_t groupColumns(const ReportList& list) {
    std::size_t columns = 0;
    for (std::size_t r = 0; r < list.rowCount(); ++r)
        columns = std::max<std::size_t>(columns, list.groupCells(r));
    return columns;
}

void checkSortedColumn(Checker& c, const ShownReport& report,
                       const std::vector<std::vector<std::string>>& rows, reports::ReportListModel& model,
                       std::size_t column, bool descending) {
    const ReportList& list = report.list;
    // The window shows only the list's columns of some width: its column that shows this one.
    int shownColumn = 0;
    while (model.listColumn(shownColumn) != column)
        ++shownColumn;
    model.sort(shownColumn, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
    const ShownList shown = model.shown();
    SortedRows sorted{report.name, column, descending, {}, {}};
    for (std::size_t r = 0; r < shown.rowCount(); ++r)
        sorted.cells.push_back(trimmedRow(shown, r));
    // A row's kind is read from the list: the added rows keep their places.
    for (std::size_t r = 0; r < list.rowCount(); ++r)
        sorted.kinds.push_back(list.kind(r));
    c.plant("sorted list", sorted);
    const std::string title = std::string(trimBlanks(list.columns()[column].title));
    const std::string what =
        report.title() + " sorted by '" + title + "' " + (descending ? "descending" : "ascending");
    // The same rows, the added ones in their places and every record in the run it was in.
    std::vector<std::string> runBefore;
    std::vector<std::string> runAfter;
    std::vector<std::string> columnCells;
    for (std::size_t r = 0; r < list.rowCount(); ++r)
        if (list.kind(r) == RowKind::Data)
            columnCells.push_back(rows[r][column]);
    const CellKind kind = kindOf(columnCells);
    const auto rowText = [](const std::vector<std::string>& cells, std::size_t from) {
        std::string out;
        for (std::size_t k = from; k < cells.size(); ++k)
            out += cells[k] + "|";
        return out;
    };
    const std::size_t grouped = groupColumns(list);
    bool holds = sorted.cells.size() == list.rowCount();
    std::string fault = holds ? std::string()
                              : "it shows " + std::to_string(sorted.cells.size()) + " rows of " +
                                    std::to_string(list.rowCount());
    const auto closeRun = [&] {
        std::sort(runBefore.begin(), runBefore.end());
        std::sort(runAfter.begin(), runAfter.end());
        if (runBefore != runAfter && fault.empty())
            fault = "a run of its records holds other rows than before the sort";
        runBefore.clear();
        runAfter.clear();
    };
    const CellValue none;
    CellValue last = none;
    bool first = true;
    for (std::size_t r = 0; holds && r < list.rowCount(); ++r) {
        const std::vector<std::string>& original = rows[r];
        // A run ends at an added row and at a group's first row.
        if (list.kind(r) != RowKind::Data || list.groupCells(r) > 0) {
            closeRun();
            first = true;
        }
        if (list.kind(r) != RowKind::Data) {
            if (sorted.cells[r] != original && fault.empty())
                fault = "its row " + std::to_string(r + 1) + " (" + rowText(original, 0) + ") moved";
            continue;
        }
        // A group's naming cells stay on the group's first row shown, so a record is told by its
        // other cells.
        runBefore.push_back(rowText(original, grouped));
        runAfter.push_back(rowText(sorted.cells[r], grouped));
        if (column < grouped || kind == CellKind::Answers)
            continue;
        const CellValue value = valueOf(sorted.cells[r][column], kind);
        const bool inOrder = first || (descending ? !before(last, value) : !before(value, last));
        if (!inOrder && fault.empty())
            fault = "its row " + std::to_string(r + 1) + " shows '" + sorted.cells[r][column] + "' after '" +
                    sorted.cells[r - 1][column] + "'";
        last = value;
        first = false;
    }
    closeRun();
    c.expect(fault.empty(), "list-sort",
             what + " (" +
                 (kind == CellKind::Amount  ? "amounts"
                  : kind == CellKind::Month ? "months"
                                            : "text") +
                 "): " + fault);
}

// The fault of a window that sorts a column of amounts as text: each run of records whose cells of
// the column are amounts ordered by the cells' texts.
void sortAmountsAsText(SortedRows& sorted) {
    const std::size_t k = sorted.column;
    std::size_t from = 0;
    for (std::size_t r = 0; r <= sorted.cells.size(); ++r) {
        if (r < sorted.cells.size() && sorted.kinds[r] == RowKind::Data)
            continue;
        const auto first = sorted.cells.begin() + static_cast<std::ptrdiff_t>(from);
        const auto last = sorted.cells.begin() + static_cast<std::ptrdiff_t>(r);
        const bool amounts = std::all_of(first, last, [&](const std::vector<std::string>& row) {
            return k < row.size() && shownAmount(row[k]).has_value();
        });
        if (amounts)
            std::stable_sort(first, last, [&](const auto& a, const auto& b) {
                return sorted.descending ? b[k] < a[k] : a[k] < b[k];
            });
        from = r + 1;
    }
}

// Every report of the round with two records or more, sorted by one of its columns drawn in the
// round, ascending then descending, as its window sorts it.
void checkListSorting(Checker& c) {
    needGuiApplication();
    const QFont font;
    for (const ShownReport& report : roundReports(c).reports) {
        const ReportList& list = report.list;
        // One draw a report whatever it holds, so that what a report holds moves no later draw.
        const int drawn = c.w.checkBelow(1 << 20);
        const std::size_t column =
            list.columnCount() == 0 ? 0 : static_cast<std::size_t>(drawn) % list.columnCount();
        if (report.failed)
            continue;
        std::size_t records = 0;
        for (std::size_t r = 0; r < list.rowCount(); ++r)
            records += list.kind(r) == RowKind::Data ? 1 : 0;
        // A hidden column (of no width) has no title to click.
        if (records < 2 || list.columns()[column].width <= 0)
            continue;
        const std::vector<std::vector<std::string>> rows = [&] {
            std::vector<std::vector<std::string>> out;
            for (std::size_t r = 0; r < list.rowCount(); ++r)
                out.push_back(trimmedRow(ShownList(list), r));
            return out;
        }();
        reports::ReportListModel model(list, font);
        for (const bool descending : {false, true})
            checkSortedColumn(c, report, rows, model, column, descending);
    }
}

} // namespace

Family listSortFamily() {
    return {
        "list-sort",
        "a report window sorted by a column shows each run of its records in the order of that column's "
        "cells (amounts by value, months by date, text ignoring case, empty first), ascending and "
        "descending, its added rows in place and no record lost",
        {checkListSorting},
        {faultAt<SortedRows>("sort-amount-as-text", "a column of amounts is sorted as text", "sorted list",
                             [](World&, SortedRows& sorted) { sortAmountsAsText(sorted); })}};
}

} // namespace qel::days
