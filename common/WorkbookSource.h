// The interface between Workbook and the reader of each file format, and what the readers
// share. Internal to common/: callers use Workbook.h.
#pragma once

#include "common/Workbook.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace qel {

// Columns `first` to `last` (from 1).
struct ColumnRange {
    int first = 0;
    int last = 0;
};

// The reader of one sheet of one file format.
class SheetSource {
public:
    virtual ~SheetSource() = default;
    // Fills `row` with the next row that holds at least one cell, rows in ascending order;
    // false after the last row. Throws ServerError (kind Io) on malformed data.
    virtual bool next(SheetRow& row) = 0;
    virtual const std::string& sheetName() const = 0;
    virtual bool uses1904Dates() const = 0;
    // The columns the sheet hides, as ranges of columns (first and last, from 1), once the first
    // row has been read.
    virtual const std::vector<ColumnRange>& hiddenColumns() const = 0;
};

// Opens the active sheet of an Office Open XML workbook (.xlsx).
std::unique_ptr<SheetSource> openXlsxSheet(const std::string& path);
// Opens the active sheet of an Excel 97-2003 workbook (.xls).
std::unique_ptr<SheetSource> openXlsSheet(const std::string& path);

// The largest row and column numbers a worksheet can have; a reference beyond them marks a
// malformed file.
inline constexpr int kMaxSheetRow = 1048576;
inline constexpr int kMaxSheetColumn = 16384;
// The same for an Excel 97-2003 worksheet.
inline constexpr int kMaxXlsRow = 65536;
inline constexpr int kMaxXlsColumn = 256;
// The longest text a cell can hold, in UTF-16 code units (what spreadsheets count).
inline constexpr std::size_t kMaxCellText = 32767;
// The most the program holds of one sheet: the bytes of its texts (UTF-8), and its cells (values
// and flaws). They keep a file made to exhaust memory or time from doing so; a workbook beyond
// them is refused naming the limit it passed.
//
// An .xls sheet is read whole before its first row is used, so all its text is held at once: a
// full list of assets (65,535 rows of 19 columns, each text as long as its field allows) stays
// within both with room to spare.
inline constexpr std::size_t kMaxSheetTextBytes = std::size_t{32} << 20;
inline constexpr std::size_t kMaxSheetCells = std::size_t{2} << 20;
// An .xlsx sheet holds its shared strings whole and is read a row at a time (XlsxSheetBudget):
// the same text limit holds for what is held at once, and it may hold more cells, which are not
// held together. The widest export of 100,000 assets (the asset listing, 26 columns) holds 2.6
// million cells; this is three times that.
inline constexpr std::size_t kMaxXlsxSheetCells = std::size_t{8} << 20;
// The text an .xlsx sheet's cells may show in all, a shared string counted in every cell that
// shows it. Each cell takes a copy of its text, so this bounds the copying that one long shared
// string shown again and again would cost: as much as reading the largest part a package may
// hold (512 MB), where without it a file of a few megabytes could keep the reader copying for
// hours.
inline constexpr std::size_t kMaxXlsxShownTextBytes = std::size_t{512} << 20;

// A sheet that holds more than the program takes from one; what() is the cause in the user's
// words, naming the limit.
class SheetTooLarge : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What an .xls sheet holds so far, against the limits of a sheet: every cell is held until the
// reading ends. The .xls reader program counts the rows it writes and the program the cells it
// decodes.
class SheetBudget {
public:
    // A budget of `maxCells` cells and kMaxSheetTextBytes of text.
    explicit SheetBudget(std::size_t maxCells = kMaxSheetCells) : maxCells_(maxCells) {}

    // Counts one cell (a value or a flaw) holding `textBytes` bytes of text (a flaw's text
    // counts too). Throws SheetTooLarge past either limit.
    void cell(std::size_t textBytes = 0);
    // Counts every cell of the row.
    void row(const SheetRow& row);

private:
    std::size_t maxCells_;
    std::size_t cells_ = 0;
    std::size_t textBytes_ = 0;
};

// What an .xlsx sheet holds, against the limits of one. The sheet is read a row at a time: its
// shared strings are held for the whole reading, a row while it is read and then while the
// caller has it, until the next row takes its place. So the text held at once is the shared
// strings' (each counted once, however many cells show it), the row the caller has and the row
// being read; it stays within kMaxSheetTextBytes. Shared strings and cells together stay within
// kMaxXlsxSheetCells, and the text the cells show in all within kMaxXlsxShownTextBytes. Each
// count throws SheetTooLarge past a limit, naming it.
class XlsxSheetBudget {
public:
    // Counts a shared string of `textBytes` bytes, held to the end.
    void sharedString(std::size_t textBytes);
    // Counts a cell (a value or a flaw) of `row` showing `textBytes` bytes of text.
    void cell(std::size_t textBytes, int row);
    // The row being read is complete and goes to the caller, in place of the one before it.
    void endRow();

private:
    std::size_t cells_ = 0;
    std::size_t sharedBytes_ = 0;   // the shared strings' text
    std::size_t handedOnBytes_ = 0; // the text of the row the caller has
    std::size_t rowBytes_ = 0;      // the text of the row being read
    std::size_t shownBytes_ = 0;    // the text every cell read so far has shown
};

// A sheet's filter as the file records it: the rows of its range and what it asks of the cells
// of each column it filters. It tells a row the filter leaves out from one hidden by hand, which
// the files mark alike (a hidden row).
struct FilterCondition {
    enum class Op { Less, Equal, LessOrEqual, Greater, NotEqual, GreaterOrEqual };
    Op op = Op::Equal;
    std::variant<double, std::string> value;
};

struct FilterColumn {
    int column = 0; // 1 = A
    // The criteria are ones this reader does not weigh (the largest values, a colour, a date
    // range and the like): whether a hidden row fails them cannot be told.
    bool known = true;
    // A list of the values the filter shows (a cell passes when it shows one of them, or is empty
    // and `blanks` says so); or else one or two conditions, both to be met when `all`.
    bool byValues = false;
    std::vector<std::string> values;
    bool blanks = false;
    std::vector<FilterCondition> conditions;
    bool all = true;
};

struct SheetFilter {
    int first = 0; // the range's heading row
    int last = 0;
    std::vector<FilterColumn> columns;
};

// How the sheet shows `row`, which it hides: left out by `filter` when the row lies below the
// filter's heading within its range and fails a column's criteria, or has criteria that cannot be
// told; hidden by hand when it meets every criterion, lies outside the range or the sheet has no
// filter.
RowView hiddenRowView(const SheetRow& row, const std::optional<SheetFilter>& filter);

// The places after the decimal point of a number format that shows a percentage ("0.00%": 2);
// nothing for a format that shows none. The first of its sections (the one of positive numbers)
// counts; a percent sign within quotes or after a backslash is text.
std::optional<int> percentPlaces(std::string_view code);
// The places of the built-in number format `id` ("0%" is 9, "0.00%" 10), -1 for one that shows
// no percentage.
int builtInPercentPlaces(int id);
// A number as a percentage format of `places` places shows it: 0.008 with none "1%", 50 "5000%".
std::string percentShown(double number, int places);

// The number of UTF-16 code units of a UTF-8 text; nothing when the text is not valid UTF-8.
std::optional<std::size_t> utf16Length(std::string_view utf8);

// How the .xls reader program runs. Tests shorten the time or name another program.
struct XlsReaderSettings {
    // The program; empty for the one named by the environment variable QEL_XLSREADER or, when
    // that is not set, the "xlsreader" beside the library or program this code is linked into.
    std::string program;
    // Wall-clock time the reader may take before it is killed.
    std::chrono::milliseconds timeout{60'000};
    // Processor time it may use, in seconds.
    int cpuSeconds = 60;
    // Address space it may map, in bytes.
    std::uint64_t memoryBytes = std::uint64_t{1} << 30;
};
XlsReaderSettings& xlsReaderSettings();

// Days between the 1900 and the 1904 date systems' day zero.
inline constexpr long k1904Offset = 1462;
// The serial of 1900-03-01 in the 1900 date system: spreadsheets count a 29 February 1900 that
// never was, so their serials before it are one day ahead of the calendar.
inline constexpr long kFirstTrueSerial = 61;

// The serial number of `date` in a workbook's date system (1904 when `date1904`): what a number
// cell holding that date holds, and what Workbook::dateFromSerial turns back into `date`.
double serialInDateSystem(const Date& date, bool date1904);

// Raises the error of an unreadable workbook: ServerError kind Io, "The workbook '<path>'
// cannot be read: <cause>".
[[noreturn]] void throwWorkbookError(const std::string& path, const std::string& cause);

} // namespace qel
