// ExportWorkbook: a new .xlsx workbook with one sheet, written row by row and put at its path
// only once it is complete.
//
// The workbook is assembled in a temporary file beside the target (FileReplacement) and renamed
// into place by commit(); a workbook dropped without commit() leaves nothing behind, so a failed
// export never leaves a partial file at the path the user chose, nor changes the workbook it was
// to replace, and the next export to the same path removes the temporary file of an export that
// was killed part-way. Cells keep their type: numbers are numbers, dates are date serials with a
// date format, texts are texts, Yes/No values are booleans and a Null leaves the cell empty.
#pragma once

#include "common/FileReplacement.h"
#include "common/Recordset.h"
#include "common/Variant.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

namespace qel::report {

// The number format of every date cell of an export.
inline constexpr const char* kExportDateFormat = "mm/dd/yyyy";

// What an export does with a file that already stands at its path.
enum class ExistingWorkbook {
    Refuse,  // an export writes a new workbook: the file stays and the export fails
    Replace, // the new workbook takes its place once complete, with its permission bits
};

class ExportWorkbook {
public:
    // Starts the workbook for `path` with one sheet named `sheetName`. Throws ServerError (kind
    // Io) "The workbook '<path>' cannot be written: <cause>" ("cannot be replaced" when
    // `existing` is Replace) when the path is empty, when a file already stands at it and
    // `existing` is Refuse, when FileReplacement refuses it (a folder, a named pipe or a device, a
    // symbolic link that leads nowhere, a file of more than one name, the database in use by any
    // name), or when the temporary file cannot be made in its folder (a missing, unwritable or
    // read-only folder). A path that is a database in use by any process (its journal or
    // write-ahead log lies beside it) is refused with refuseDatabaseInUse's error.
    ExportWorkbook(const std::string& path, const std::string& sheetName,
                   ExistingWorkbook existing = ExistingWorkbook::Refuse);
    // Discards the workbook unless commit() ran: the temporary file is removed.
    ~ExportWorkbook() = default;
    ExportWorkbook(const ExportWorkbook&) = delete;
    ExportWorkbook& operator=(const ExportWorkbook&) = delete;

    // Appends one row of texts (the title row).
    void addTitles(const std::vector<std::string>& titles);
    // Appends one row, the values in column order from column A. Throws ServerError (kind Io)
    // when the sheet cannot take it (more rows than a sheet holds, a text longer than a cell
    // holds).
    void addRow(std::span<const Variant> cells);

    // Writes the workbook and renames it to its path. Throws ServerError (kind Io) when it cannot
    // be written or moved, with the system's cause ("No space left on device", "Read-only file
    // system"), and as the constructor when the path has become a database in use meanwhile;
    // the temporary file is then removed and nothing stands at the path.
    void commit();

private:
    // Frees a workbook that was never written.
    struct FreeWorkbook {
        void operator()(lxw_workbook* workbook) const;
    };

    [[noreturn]] void fail(const std::string& cause) const;
    void check(int error) const;
    void addCell(int column, const Variant& value);

    std::filesystem::path path_;
    ExistingWorkbook existing_;
    std::string spoolFolder_;
    // Declared before the workbook so that a failing constructor frees the workbook first and
    // then removes its file.
    std::optional<FileReplacement> temp_;
    std::unique_ptr<lxw_workbook, FreeWorkbook> workbook_;
    lxw_worksheet* sheet_ = nullptr;
    lxw_format* dateFormat_ = nullptr;
    unsigned row_ = 0;
};

// The field names of a recordset, trailing blanks kept: the title row of its sheet.
std::vector<std::string> titlesOf(const Recordset& rs);

// Appends the recordset's title row and every row in the recordset's order.
void addRecordset(ExportWorkbook& book, const Recordset& rs);
// The same under titles of the caller's.
void addRecordset(ExportWorkbook& book, const Recordset& rs, const std::vector<std::string>& titles);

} // namespace qel::report
