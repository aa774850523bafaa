#include "app/exchange/rules/ImportValidation.h"

#include "app/exchange/rules/ImportSheetCheck.h"
#include "common/ServerError.h"
#include "common/Workbook.h"
#include "server/support/ImportSheet.h"

#include <array>

namespace qel::exchange {
namespace {

// "The import stopped at row 4, where column A is empty: 2 rows from there on hold data and were
// not read".
std::string rowsNotReadLine(const import::RowsNotRead& below) {
    const bool one = below.rows == 1;
    return "The import stopped at row " + std::to_string(below.endRow) +
           ", where column A is empty: " + std::to_string(below.rows) + (one ? " row" : " rows") +
           " from there on " + (one ? "holds data and was" : "hold data and were") + " not read";
}

// "Row 3 is hidden in the sheet; it was read as the others.": a row the user does not see, which
// a spreadsheet program reads all the same, and so does the import.
std::optional<std::string> unseenRowLine(const Workbook& book) {
    switch (book.rowView()) {
    case RowView::Shown:
        return std::nullopt;
    case RowView::Hidden:
        return "Row " + std::to_string(book.row()) + " is hidden in the sheet; it was read as the others.";
    case RowView::FilteredOut:
        return "Row " + std::to_string(book.row()) +
               " is filtered out in the sheet; it was read as the others.";
    }
    return std::nullopt;
}

// "Column N is hidden in the sheet; its cells were read as the others.": a column of the asset
// rows that the user does not see, named at the first row that holds something in it.
class HiddenColumns {
public:
    std::vector<std::string> newlySeen(const Workbook& book) {
        std::vector<std::string> lines;
        for (int column = import::kCompany; column <= import::kNotes; ++column) {
            const auto index = static_cast<std::size_t>(column);
            if (noted_[index] || !book.columnHidden(column) ||
                (!book.flaw(column) && import::isBlankCell(book.cell(column))))
                continue;
            noted_[index] = true;
            lines.push_back("Column " + columnName(column) +
                            " is hidden in the sheet; its cells were read as the others.");
        }
        return lines;
    }

private:
    std::array<bool, import::kNotes + 1> noted_{};
};

} // namespace

ImportValidation ValidateImportData(std::int32_t companyId, const std::string& workbookPath,
                                    const std::string& logFolder, const Moment& now,
                                    const RowProgress& progress) {
    ImportValidation result;
    std::optional<ImportLog> log;
    try {
        log.emplace(logFolder, now);
    } catch (const ServerError& e) {
        result.logFailure = e.description();
        return result;
    }
    result.logPath = log->path();

    // A workbook that cannot be read leaves the log with the date and time alone.
    std::optional<Workbook> opened;
    try {
        opened.emplace(workbookPath);
    } catch (const ServerError&) {
        log->writeLine(generalDateTime(now));
        throw;
    }
    Workbook& book = *opened;
    log->writeLine(firstLogLine(now, book.sheetName(), workbookPath));
    int rows = 0;
    bool failed = false;
    HiddenColumns hiddenColumns;
    while (import::nextAssetRow(book)) {
        ++rows;
        if (const auto unseen = unseenRowLine(book)) {
            log->writeLine(*unseen);
            result.noted = true;
        }
        for (const std::string& line : hiddenColumns.newlySeen(book)) {
            log->writeLine(line);
            result.noted = true;
        }
        const RowCheck check = checkImportRow(book, companyId);
        for (const std::string& line : check.failures) {
            log->writeLine(line);
            failed = true;
        }
        for (const std::string& line : check.notes) {
            log->writeLine(line);
            result.noted = true;
        }
        if (progress)
            progress(rows);
    }
    if (rows == 0)
        log->writeLine(kNoDataFound);
    // Rows below the end that hold something are easily data the user meant to import.
    if (const import::RowsNotRead below = import::rowsNotRead(book, rows); below.rows > 0) {
        log->writeLine(rowsNotReadLine(below));
        result.noted = true;
    }
    result.passed = rows > 0 && !failed;
    if (result.passed && !result.noted)
        log->remove();
    else
        log->close();
    return result;
}

} // namespace qel::exchange
