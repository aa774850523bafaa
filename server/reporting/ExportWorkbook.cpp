// The one-sheet export workbook: libxlsxwriter in constant-memory mode (rows go to disk as they
// are written, so a sheet of 100,000 assets needs no more memory than one row), assembled in a
// temporary file beside the target and renamed into place.
#include "server/reporting/ExportWorkbook.h"

#include "common/ServerError.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <sys/mman.h>
#include <unistd.h>

namespace qel::report {
namespace {

// What libxlsxwriter writes to the standard error stream while it lives ("[ERROR] workbook_close():
// ... System error = No space left on device"): kept from the terminal, where a desktop program's
// user never looks, and read for the system's cause of a failure, which the library reports only
// there. The stream is the process's, so one capture runs at a time; lines of anyone else's
// that it catches meanwhile are passed on when it ends.
class LibraryMessages {
public:
    LibraryMessages() : lock_(mutex()) {
        std::fflush(stderr);
        capture_ = ::memfd_create("xlsxwriter-messages", MFD_CLOEXEC);
        saved_ = capture_ < 0 ? -1 : ::dup(STDERR_FILENO);
        if (saved_ < 0 || ::dup2(capture_, STDERR_FILENO) < 0)
            release();
    }
    ~LibraryMessages() { end(); }
    LibraryMessages(const LibraryMessages&) = delete;
    LibraryMessages& operator=(const LibraryMessages&) = delete;

    // Puts the stream back and returns the library's text: the system's cause of its last
    // failure ("No space left on device"), or nothing.
    std::string end() {
        if (saved_ < 0)
            return {};
        std::fflush(stderr);
        ::dup2(saved_, STDERR_FILENO);
        std::string text;
        char buffer[4096];
        ssize_t got = 0;
        ::lseek(capture_, 0, SEEK_SET);
        while ((got = ::read(capture_, buffer, sizeof buffer)) > 0)
            text.append(buffer, static_cast<std::size_t>(got));
        release();
        std::string cause;
        std::size_t from = 0;
        while (from < text.size()) {
            const std::size_t end = std::min(text.find('\n', from), text.size());
            const std::string line = text.substr(from, end - from);
            from = end + 1;
            if (!line.starts_with("[")) {
                std::fprintf(stderr, "%s\n", line.c_str());
                continue;
            }
            const std::string marker = "System error = ";
            if (const auto at = line.find(marker); at != std::string::npos)
                cause = line.substr(at + marker.size());
        }
        return cause;
    }

private:
    static std::mutex& mutex() {
        static std::mutex m;
        return m;
    }
    void release() {
        if (saved_ >= 0)
            ::close(saved_);
        if (capture_ >= 0)
            ::close(capture_);
        saved_ = capture_ = -1;
    }

    std::lock_guard<std::mutex> lock_;
    int capture_ = -1; // where the stream goes meanwhile
    int saved_ = -1;   // the stream as it was
};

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
    std::string cause;
    {
        LibraryMessages messages;
        workbook_.reset(workbook_new_opt(temp_->path().c_str(), &options));
        if (workbook_)
            sheet_ = workbook_add_worksheet(workbook_.get(), sheetName.c_str());
        cause = messages.end();
    }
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
    LibraryMessages messages;
    const lxw_error closed = workbook_close(workbook_.release());
    const std::string cause = messages.end();
    if (closed != LXW_NO_ERROR && !cause.empty())
        fail(cause + ".");
    check(closed);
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
