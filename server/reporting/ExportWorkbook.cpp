// The one-sheet export workbook: libxlsxwriter in constant-memory mode (rows go to disk as they
// are written, so a sheet of 100,000 assets needs no more memory than one row), assembled in a
// temporary file beside the target and renamed into place.
#include "server/reporting/ExportWorkbook.h"

#include "common/ServerError.h"

#include <xlsxwriter.h>

namespace qel::report {

void ExportWorkbook::FreeWorkbook::operator()(lxw_workbook* workbook) const {
    lxw_workbook_free(workbook);
}

ExportWorkbook::ExportWorkbook(const std::string& path, const std::string& sheetName,
                               ExistingWorkbook existing)
    : path_(path), existing_(existing) {
    if (path.empty())
        throw ServerError(kErrDatabase, "ExportWorkbook", "No path was given for the workbook.",
                          ErrorKind::Io);
    try {
        const WriteTarget target = writeTarget(path);
        if (target.exists && existing == ExistingWorkbook::Refuse)
            fail("a file already stands at that path, and an export writes a new workbook.");
        temp_.emplace(target);
    } catch (const FileWriteError& e) {
        fail(std::string(e.what()) + ".");
    }

    // The worksheet's rows are spooled beside the target too: the system's temporary folder may
    // be small or held in memory.
    spoolFolder_ = temp_->path().parent_path().empty() ? "." : temp_->path().parent_path().string();
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    options.tmpdir = spoolFolder_.data();
    workbook_.reset(workbook_new_opt(temp_->path().c_str(), &options));
    if (!workbook_)
        fail("the workbook could not be started.");
    sheet_ = workbook_add_worksheet(workbook_.get(), sheetName.c_str());
    if (!sheet_)
        fail("the sheet '" + sheetName + "' could not be added.");
    dateFormat_ = workbook_add_format(workbook_.get());
    if (!dateFormat_)
        fail("the date format could not be added.");
    format_set_num_format(dateFormat_, kExportDateFormat);
}

void ExportWorkbook::fail(const std::string& cause) const {
    throw ServerError(kErrDatabase, "ExportWorkbook",
                      "The workbook '" + path_.string() + "' cannot be " +
                          (existing_ == ExistingWorkbook::Replace ? "replaced: " : "written: ") + cause,
                      ErrorKind::Io);
}

void ExportWorkbook::check(int error) const {
    switch (error) {
    case LXW_NO_ERROR:
        return;
    case LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE:
        fail("the data set has more rows than a sheet can hold (1,048,576).");
    case LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED:
        fail("a text is longer than a cell can hold (32,767 characters).");
    default:
        fail(std::string(lxw_strerror(static_cast<lxw_error>(error))) + ".");
    }
}

void ExportWorkbook::addCell(int column, const Variant& value) {
    const auto col = static_cast<lxw_col_t>(column);
    if (value.isNull())
        return;
    if (value.isInteger() || value.isDouble()) {
        check(worksheet_write_number(sheet_, row_, col, value.toDouble(), nullptr));
    } else if (value.isBool()) {
        check(worksheet_write_boolean(sheet_, row_, col, value.toBool() ? 1 : 0, nullptr));
    } else if (value.isDate()) {
        const Date d = value.toDate();
        // A workbook holds no date before 1900 or after 9999; such a date keeps its text.
        if (d.year() < 1900 || d.year() > 9999) {
            check(worksheet_write_string(sheet_, row_, col, d.toIso().c_str(), nullptr));
            return;
        }
        lxw_datetime when{d.year(), d.month(), d.day(), 0, 0, 0.0};
        check(worksheet_write_datetime(sheet_, row_, col, &when, dateFormat_));
    } else {
        check(worksheet_write_string(sheet_, row_, col, value.toString().c_str(), nullptr));
    }
}

void ExportWorkbook::addTitles(const std::vector<std::string>& titles) {
    std::vector<Variant> cells(titles.begin(), titles.end());
    addRow(cells);
}

void ExportWorkbook::addRow(std::span<const Variant> cells) {
    if (row_ >= LXW_ROW_MAX)
        check(LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE);
    for (std::size_t i = 0; i < cells.size(); ++i)
        addCell(static_cast<int>(i), cells[i]);
    ++row_;
}

void ExportWorkbook::commit() {
    // Closing writes the file and frees the workbook, whatever the outcome.
    check(workbook_close(workbook_.release()));
    try {
        temp_->commit();
    } catch (const FileWriteError& e) {
        fail(std::string(e.what()) + ".");
    }
}

std::vector<std::string> titlesOf(const Recordset& rs) {
    std::vector<std::string> titles;
    titles.reserve(rs.fieldCount());
    for (const Field& f : rs.fields())
        titles.push_back(f.name);
    return titles;
}

void addRecordset(ExportWorkbook& book, const Recordset& rs) {
    addRecordset(book, rs, titlesOf(rs));
}

void addRecordset(ExportWorkbook& book, const Recordset& rs, const std::vector<std::string>& titles) {
    book.addTitles(titles);
    std::vector<Variant> cells;
    for (const RecordsetRow row : rs.rows()) {
        cells.assign(row.begin(), row.end());
        book.addRow(cells);
    }
}

} // namespace qel::report
