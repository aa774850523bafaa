// exports: an export of a report the round built, read back from its workbook, holds the rows its
// list shows: the same assets, and each amount as the list shows it (the tax worksheet and the
// property tax listing in whole dollars, the book asset ledger in cents). One export a few rounds,
// drawn in the round: the exports write whole workbooks.
#include "tests/days/checks/Reports.h"

#include "common/Convert.h"
#include "common/Text.h"
#include "common/Workbook.h"
#include "server/reporting/ExportWorkbook.h"
#include "server/support/DeprSupport.h"

#include <filesystem>
#include <map>
#include <unistd.h>

namespace qel::days {
namespace {

// A sheet as read back: its titles (row 1, trimmed) and its rows, 40 cells each.
struct ExportSheet {
    std::string report;
    std::vector<std::string> titles;
    std::vector<std::vector<Variant>> rows;
};

ExportSheet readBack(const std::string& report, const std::filesystem::path& path) {
    ExportSheet sheet{report, {}, {}};
    Workbook book(path.string());
    while (book.nextRow()) {
        std::vector<Variant> cells;
        for (int k = 1; k <= 40; ++k)
            cells.push_back(book.cell(k));
        if (book.row() == 1) {
            for (const Variant& v : cells)
                sheet.titles.emplace_back(v.isNull() ? std::string() : std::string(trimBlanks(v.toString())));
            continue;
        }
        sheet.rows.push_back(std::move(cells));
    }
    return sheet;
}

using ExportCall = bool (DeprSupport::*)(const std::string&, std::int32_t, const std::string&,
                                         report::ExistingWorkbook);

struct ExportOf {
    const char* report; // the list it follows
    bool byPeriod;
    ExportCall call;
};

std::size_t indexOf(const std::vector<std::string>& titles, std::string_view title) {
    for (std::size_t k = 0; k < titles.size(); ++k)
        if (titles[k] == title)
            return k;
    return titles.size();
}

void checkExports(Checker& c) {
    static const std::vector<ExportOf> exports = {
        {"Depreciation WorkSheet", false, &DeprSupport::ExportTaxWorksheet},
        {"Property Tax", true, &DeprSupport::ExportPropertyTax},
        {"Book Asset Ledger", true, &DeprSupport::ExportBookAssetLedger},
    };
    const int drawn = c.w.checkBelow(2 * static_cast<int>(exports.size()));
    if (drawn >= static_cast<int>(exports.size()))
        return;
    const ExportOf& e = exports[static_cast<std::size_t>(drawn)];
    RoundReports& round = roundReports(c);
    const ShownReport* shown = nullptr;
    for (const ShownReport& r : round.reports)
        if (r.name == e.report && r.byPeriod == e.byPeriod && r.book <= 1)
            shown = &r;
    if (!shown || shown->failed)
        return;
    const std::string value = e.byPeriod ? round.period : std::to_string(round.year);
    const std::string of = std::string("the export of the ") + e.report + " of " + value;
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("bookkeeping-days-" + std::to_string(::getpid()) + ".xlsx");
    ExportSheet sheet;
    try {
        (DeprSupport().*e.call)(value, c.w.company, path.string(), report::ExistingWorkbook::Replace);
        sheet = readBack(e.report, path);
    } catch (const std::exception& failure) {
        std::filesystem::remove(path);
        c.expect(false, "exports", of + " failed: " + failure.what());
        return;
    }
    std::filesystem::remove(path);
    c.plant("export sheet", sheet);
    // The list's rows by asset number, each cell by its trimmed title.
    const ReportList& list = shown->list;
    const std::size_t number = columnTitled(list, "Asset #");
    const std::size_t sheetNumber = indexOf(sheet.titles, "Asset #");
    std::map<std::int32_t, std::size_t> listed;
    for (std::size_t r = 0; r < list.rowCount() && number < list.columnCount(); ++r)
        if (list.kind(r) == RowKind::Data)
            if (const auto asset = shownAmount(list.text(r, number)))
                listed[static_cast<std::int32_t>(*asset)] = r;
    std::map<std::int32_t, const std::vector<Variant>*> exported;
    for (const std::vector<Variant>& row : sheet.rows)
        if (sheetNumber < row.size() && row[sheetNumber].isNumber())
            exported[static_cast<std::int32_t>(row[sheetNumber].toDouble())] = &row;
    const auto names = [](const auto& rows) {
        std::vector<std::string> out;
        for (const auto& [asset, row] : rows)
            out.push_back("asset " + std::to_string(asset));
        return out;
    };
    const auto differ = firstDifference(names(exported), names(listed));
    c.expect(!differ, "exports",
             of + " holds " + (differ ? differ->first : std::string()) + " where its list shows " +
                 (differ ? differ->second : std::string()));
    // Each amount of a row as its list shows it, column by column of the same title.
    for (const auto& [asset, r] : listed) {
        const auto row = exported.find(asset);
        if (row == exported.end())
            continue;
        for (std::size_t k = 0; k < list.columnCount(); ++k) {
            const std::string title(trimBlanks(list.columns()[k].title));
            const std::size_t j = indexOf(sheet.titles, title);
            const auto amount = shownAmount(list.text(r, k));
            // The money columns: not the asset's number, its life or its business use.
            const bool money = k != number && title.find("Life") == std::string::npos && title != "Percent";
            if (!money || j >= sheet.titles.size() || !amount || !(*row->second)[j].isNumber())
                continue;
            const double written = (*row->second)[j].toDouble();
            c.expect(centsHalfEven(written) == cents(*amount), "exports",
                     of + " writes asset " + std::to_string(asset) + "'s " + title + " as " +
                         formatNumber(written) + ", its list shows '" + std::string(list.text(r, k)) + "'");
        }
    }
}

} // namespace

Family exportsFamily() {
    return {"exports",
            "an export read back holds the rows of the list it follows, each amount as the list shows it",
            {checkExports},
            {faultAt<ExportSheet>("export-amount-dollar-more", "an export writes every amount a dollar more",
                                  "export sheet", [](World&, ExportSheet& sheet) {
                                      for (std::vector<Variant>& row : sheet.rows)
                                          for (std::size_t k = 0; k < row.size() && k < sheet.titles.size();
                                               ++k)
                                              if (row[k].isNumber() && sheet.titles[k] != "Asset #")
                                                  row[k] = Variant(row[k].toDouble() + 1);
                                  })}};
}

} // namespace qel::days
