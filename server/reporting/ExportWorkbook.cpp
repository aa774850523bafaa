// The one-sheet export workbook: libxlsxwriter in constant-memory mode (rows go to disk as they
// are written, so a sheet of 100,000 assets needs no more memory than one row), assembled in a
// temporary file beside the target and renamed into place.
#include "server/reporting/ExportWorkbook.h"

#include "common/ServerError.h"
#include "server/data/DatabaseFile.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/statvfs.h>
#include <unistd.h>

namespace qel::report {
namespace {

namespace fs = std::filesystem;

// The error numbers that name why a file could not be made or written.
bool namesACause(int error) {
    switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EROFS:
    case EACCES:
    case EPERM:
    case EIO:
    case EFBIG:
    case EMFILE:
    case ENFILE:
    case ENOMEM:
    case ENOTDIR:
    case ENAMETOOLONG:
        return true;
    default:
        return false;
    }
}

// Why a call of the workbook library failed, as the system tells it ("No space left on device"),
// or nothing. The library says so only on the standard error stream, which is the whole
// process's and is left alone; what it leaves is the error number of the call that failed,
// `error`, and, should that name no cause, the state of the folder it writes in.
std::string systemCause(int error, const fs::path& folder) {
    if (namesACause(error))
        return std::strerror(error);
    struct statvfs space {};
    if (::statvfs(folder.c_str(), &space) == 0) {
        if (space.f_flag & ST_RDONLY)
            return std::strerror(EROFS);
        if (space.f_bavail == 0)
            return std::strerror(ENOSPC);
    }
    if (::access(folder.c_str(), W_OK) != 0 && namesACause(errno))
        return std::strerror(errno);
    return {};
}

} // namespace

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
        // A database that another process works on is no file to replace, as it is none to
        // back up onto or restore over.
        refuseDatabaseInUse(target.file.string());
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
    errno = 0;
    workbook_.reset(workbook_new_opt(temp_->path().c_str(), &options));
    if (workbook_)
        sheet_ = workbook_add_worksheet(workbook_.get(), sheetName.c_str());
    const std::string cause = workbook_ && sheet_ ? std::string() : systemCause(errno, spoolFolder_);
    const std::string because = cause.empty() ? "." : " (" + cause + ").";
    if (!workbook_)
        fail("the workbook could not be started" + because);
    if (!sheet_)
        fail("the sheet '" + sheetName + "' could not be added" + because);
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
    // The rows spooled beside the workbook: a write the library made there and lost (a full
    // disk) would otherwise leave a workbook without them that it still calls complete.
    if (FILE* spool = sheet_->optimize_tmpfile) {
        errno = 0;
        if (std::fflush(spool) != 0 || std::ferror(spool))
            fail("its rows could not be written beside it (" +
                 std::string(errno != 0 ? std::strerror(errno) : "a write failed") + ").");
    }
    // Closing writes the file and frees the workbook, whatever the outcome.
    errno = 0;
    const lxw_error closed = workbook_close(workbook_.release());
    if (closed != LXW_NO_ERROR) {
        if (const std::string cause = systemCause(errno, spoolFolder_); !cause.empty())
            fail(cause + ".");
    }
    check(closed);
    try {
        // Another process may have taken the file up as its database meanwhile.
        refuseDatabaseInUse(temp_->target().file.string());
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
