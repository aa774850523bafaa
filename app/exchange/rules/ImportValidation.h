// ValidateImportData: the sheet check of an import workbook written to its import log.
#pragma once

#include "app/exchange/rules/ImportLog.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace qel::exchange {

struct ImportValidation {
    // At least one row was read and every row passed; the log is then deleted, unless it holds
    // notes.
    bool passed = false;
    // The log holds notes of rows that passed (RowCheck::notes); it stays for the user.
    bool noted = false;
    // The log's path (deleted when the check passed without notes).
    std::string logPath;
    // Set when the log could not be created: the cause, which the command shows in an OK box;
    // no workbook was opened.
    std::optional<std::string> logFailure;
};

// Reports the number of asset rows read so far.
using RowProgress = std::function<void(int rowsRead)>;

// Creates the log in `logFolder`, names the sheet read on its first line, checks every asset row
// of the workbook at `workbookPath` for the company and writes a line per failed test and per note
// (what the import changes in a row that passes: a text's control characters dropped or its end
// cut, column G's flag; a row hidden in the sheet or left out by its filter, which is read as the
// others: "Row 3 is hidden in the sheet; it was read as the others." or "Row 3 is filtered out in
// the sheet; ...", before the row's other lines; a hidden column of A to S that holds something,
// once, at the first such row: "Column N is hidden in the sheet; its cells were read as the
// others."), row by row, or "No data found." when there was no row. When rows below
// the end of the asset rows (the first row whose column A is empty) hold data, a last note names
// the row where the import stopped and how many such rows it does not read.
// Throws ServerError when the workbook cannot be opened or read; the log then keeps its date
// line (and whatever it had written) and stays.
ImportValidation ValidateImportData(std::int32_t companyId, const std::string& workbookPath,
                                    const std::string& logFolder, const Moment& now,
                                    const RowProgress& progress = {});

} // namespace qel::exchange
