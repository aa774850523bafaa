// The active worksheet of an .xls workbook through libfreexl, completed from the workbook's own
// records (which also say which sheet was active when the workbook was saved), written as a
// sheet stream.
//
// The library parses the whole file when it opens it; rows are then taken from it one at a
// time. It reports date cells as text, which is turned back into the serial numbers that an
// .xlsx workbook holds, so that both formats give the same values.
//
// The library misreads a text of the shared-string table whose characters go on in a CONTINUE
// record: with one byte a character it loses the workbook's sheets ("holds no worksheet"), with
// two it converts bytes of memory it never filled, so that the text, and whether the workbook
// reads at all, changes from one run to the next. It finds a workbook stream shorter than 4,096
// bytes, which lies in the compound file's mini stream, only where that stream stands first under
// a root entry named "Root Entry": behind another small stream it finds no sheet, under another
// name (SheetJS's "R") it fails, in Excel 97's format and in Excel 95's. Such workbooks never
// reach the library: their cells are read from their records (ownSheet of BiffCells.h), where a
// date is the serial number it holds.
#include "common/xlsreader/XlsRead.h"

#include "common/RegularFile.h"
#include "common/SheetStream.h"
#include "common/WorkbookSource.h"
#include "common/xlsreader/BiffCells.h"
#include "common/xlsreader/CompoundFile.h"

#include <freexl.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <new>
#include <optional>
#include <string_view>

namespace qel::xls {
namespace {

// How much stream is gathered before it is handed on.
constexpr std::size_t kChunk = 64 * 1024;

// The cause of a failed open, in the user's words.
std::string openFailure(int code) {
    switch (code) {
    case FREEXL_FILE_NOT_FOUND:
        return "the file cannot be opened.";
    case FREEXL_INSUFFICIENT_MEMORY:
        return "reading it needs more memory than allowed; the file may be damaged.";
    case FREEXL_BIFF_WORKBOOK_NOT_FOUND:
        return "it is not an Excel workbook (it holds no workbook stream).";
    case FREEXL_UNSUPPORTED_CHARSET:
    case FREEXL_INVALID_CHARACTER:
        return "its text is in a character set that cannot be read.";
    default:
        return "the file is damaged or truncated (error " + std::to_string(code) + " of the .xls reader).";
    }
}

std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw ReadFailure("the file cannot be opened.");
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// True when the compound file holds the stream of a workbook encrypted with a password (an
// .xlsx package saved with "Encrypt with Password" is such a file, not a zip package).
bool holdsEncryptedPackage(const std::string& path) {
    static const std::u16string_view name = u"EncryptedPackage";
    std::string pattern;
    for (char16_t c : name) {
        pattern += static_cast<char>(c & 0xFF);
        pattern += static_cast<char>(c >> 8);
    }
    return fileBytes(path).find(pattern) != std::string::npos;
}

bool parseField(std::string_view text, std::size_t from, std::size_t length, int& out) {
    if (from + length > text.size())
        return false;
    const char* first = text.data() + from;
    const auto [ptr, ec] = std::from_chars(first, first + length, out);
    return ec == std::errc() && ptr == first + length;
}

// "HH:MM:SS" at `from` as a fraction of a day; false when the text is not a time.
bool timeFraction(std::string_view text, std::size_t from, double& out) {
    int h = 0, m = 0, s = 0;
    if (!parseField(text, from, 2, h) || !parseField(text, from + 3, 2, m) ||
        !parseField(text, from + 6, 2, s))
        return false;
    out = (h * 3600.0 + m * 60.0 + s) / 86400.0;
    return true;
}

class FreexlSheet {
public:
    explicit FreexlSheet(const std::string& path) {
        const int rc = freexl_open(path.c_str(), &handle_);
        if (rc != FREEXL_OK) {
            close();
            if (rc == FREEXL_BIFF_WORKBOOK_NOT_FOUND && holdsEncryptedPackage(path))
                throw ReadFailure("it is protected by a password (encrypted).");
            throw ReadFailure(openFailure(rc));
        }
        unsigned info = 0;
        if (freexl_get_info(handle_, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK &&
            info == FREEXL_BIFF_OBFUSCATED)
            fail("it is protected by a password (encrypted).");
        if (freexl_get_info(handle_, FREEXL_BIFF_DATEMODE, &info) == FREEXL_OK)
            date1904_ = info == FREEXL_BIFF_DATEMODE_1904;
        if (freexl_get_info(handle_, FREEXL_BIFF_SHEET_COUNT, &sheets_) != FREEXL_OK || sheets_ == 0)
            fail("it holds no worksheet.");
    }
    ~FreexlSheet() { close(); }
    FreexlSheet(const FreexlSheet&) = delete;
    FreexlSheet& operator=(const FreexlSheet&) = delete;

    // Reads the sheet `sheet` (its place among the workbook's sheets, from 0), which is a
    // worksheet unless `worksheet` is false.
    void select(const ActiveSheet& sheet) {
        const auto index = static_cast<unsigned short>(sheet.index);
        if (sheet.index >= sheets_ || freexl_select_active_worksheet(handle_, index) != FREEXL_OK)
            fail("its active sheet cannot be read.");
        const char* name = nullptr;
        if (freexl_get_worksheet_name(handle_, index, &name) == FREEXL_OK && name)
            sheetName_ = name;
        if (!sheet.worksheet)
            fail("the active sheet '" + sheetName_ + "' is not a worksheet.");
        if (freexl_worksheet_dimensions(handle_, &rows_, &columns_) != FREEXL_OK)
            fail("the size of its active sheet cannot be read.");
        rows_ = std::min<unsigned>(rows_, kMaxXlsRow);
        columns_ = static_cast<unsigned short>(std::min<unsigned>(columns_, kMaxXlsColumn));
    }

    // The next row that holds at least one cell; false after the last.
    bool next(SheetRow& row) {
        while (nextRow_ < rows_) {
            const unsigned r = nextRow_++;
            row.number = static_cast<int>(r) + 1;
            row.cells.clear();
            row.flaws.clear();
            for (unsigned short c = 0; c < columns_; ++c) {
                Variant value = cellValue(r, c);
                if (!value.isNull()) {
                    row.cells.resize(static_cast<std::size_t>(c) + 1);
                    row.cells.back() = std::move(value);
                }
            }
            if (!row.cells.empty())
                return true;
        }
        return false;
    }

    const std::string& sheetName() const { return sheetName_; }
    bool uses1904Dates() const { return date1904_; }

private:
    void close() {
        if (handle_)
            freexl_close(handle_);
        handle_ = nullptr;
    }

    [[noreturn]] void fail(const std::string& cause) {
        close();
        throw ReadFailure(cause);
    }

    Variant cellValue(unsigned r, unsigned short c) {
        FreeXL_CellValue cell;
        const auto where = [&] { return columnName(c + 1) + std::to_string(r + 1); };
        if (freexl_get_cell_value(handle_, r, c, &cell) != FREEXL_OK)
            fail("cell " + where() + " cannot be read.");
        switch (cell.type) {
        case FREEXL_CELL_NULL:
            return {};
        case FREEXL_CELL_INT:
            return static_cast<double>(cell.value.int_value);
        case FREEXL_CELL_DOUBLE:
            if (!std::isfinite(cell.value.double_value))
                fail("cell " + where() + " holds a value that is not a number.");
            return cell.value.double_value;
        case FREEXL_CELL_TEXT:
        case FREEXL_CELL_SST_TEXT: {
            std::string text(cell.value.text_value ? cell.value.text_value : "");
            const auto units = utf16Length(text);
            if (!units || *units > kMaxCellText)
                fail("cell " + where() + " holds a text that cannot be read.");
            return text;
        }
        case FREEXL_CELL_DATE:
        case FREEXL_CELL_DATETIME: {
            const std::string_view text = cell.value.text_value ? cell.value.text_value : "";
            const auto date = Date::fromIso(text);
            double fraction = 0;
            if (!date || (cell.type == FREEXL_CELL_DATETIME && !timeFraction(text, 11, fraction)))
                fail("cell " + where() + " holds a date that cannot be read.");
            return serialInDateSystem(*date, date1904_) + fraction;
        }
        case FREEXL_CELL_TIME: {
            double fraction = 0;
            if (!timeFraction(cell.value.text_value ? cell.value.text_value : "", 0, fraction))
                fail("cell " + where() + " holds a time that cannot be read.");
            return fraction;
        }
        default:
            fail("cell " + where() + " has a type that cannot be read.");
        }
    }

    const void* handle_ = nullptr;
    std::string sheetName_;
    bool date1904_ = false;
    unsigned sheets_ = 0;
    unsigned rows_ = 0;
    unsigned short columns_ = 0;
    unsigned nextRow_ = 0;
};

// What the workbook's records give better than the library: the sheet that was active when it
// was saved, and the cells whose values the library does not give.
struct RecordSheet {
    ActiveSheet active;
    std::vector<BiffCell> cells;
    RowMarks marks;
    std::vector<ValueCell> values; // the cells the library must give a value for
};

// Nothing for a workbook that lists no sheet here, an encrypted one among them (the library
// says what is wrong with it).
std::optional<RecordSheet> recordSheet(std::string_view stream) {
    const std::optional<ActiveSheet> active = activeSheet(stream);
    if (!active)
        return std::nullopt;
    return RecordSheet{*active, biffCells(stream), rowMarks(stream), valueCells(stream)};
}

// The cause of a workbook whose records are damaged.
ReadFailure damaged(const Malformed& e) {
    return ReadFailure(std::string("its records are damaged: ") + e.what() + ".");
}

// Puts a cell read from the records in place of what the library gave for it.
void apply(SheetRow& row, const BiffCell& c) {
    const auto index = static_cast<std::size_t>(c.column) - 1;
    if (c.flaw) {
        if (index < row.cells.size())
            row.cells[index] = Variant();
        row.flaws.push_back(*c.flaw);
    } else if (!c.value.isNull()) {
        if (row.cells.size() <= index)
            row.cells.resize(index + 1);
        row.cells[index] = c.value;
        if (c.percentPlaces >= 0 && c.value.isNumber())
            row.shown.emplace_back(c.column, percentShown(c.value.toDouble(), c.percentPlaces));
    }
}

// Checks the library's value of a cell of a number or text record, which is never empty, and
// marks a number its format shows as a percentage. Throws ReadFailure for an empty one: the
// library lost it (it stopped short of the record, or could not read it).
void checkValue(SheetRow& row, const ValueCell& c) {
    const auto index = static_cast<std::size_t>(c.column) - 1;
    const bool flawed = std::any_of(row.flaws.begin(), row.flaws.end(),
                                    [&](const CellFlaw& f) { return f.column == c.column; });
    if (flawed)
        return;
    if (index >= row.cells.size() || row.cells[index].isNull())
        throw ReadFailure("cell " + columnName(c.column) + std::to_string(row.number) +
                          " cannot be read: its record holds a value, which the .xls reader gave as empty.");
    const Variant& v = row.cells[index];
    if (c.percentPlaces >= 0 && v.isNumber())
        row.shown.emplace_back(c.column, percentShown(v.toDouble(), c.percentPlaces));
}

bool holdsAnything(const SheetRow& row) {
    return !row.flaws.empty() ||
           std::any_of(row.cells.begin(), row.cells.end(), [](const Variant& v) { return !v.isNull(); });
}

// The rows of the sheet, from the library's rows (none when `fromLibrary` is empty) and the cells
// read from the records, each marked as the sheet shows it.
class RowMerge {
public:
    using LibraryRows = std::function<bool(SheetRow&)>;

    // `values`: the cells of the number and text records, whose values come from the library.
    RowMerge(LibraryRows fromLibrary, const std::vector<BiffCell>& known, const RowMarks& marks,
             const std::vector<ValueCell>* values = nullptr)
        : fromLibrary_(std::move(fromLibrary)), known_(known), marks_(marks),
          values_(values ? *values : kNoValues) {
        more_ = fromLibrary_ && fromLibrary_(library_);
    }

    // The next row that holds anything; false after the last.
    bool next(SheetRow& row) {
        while (more_ || k_ < known_.size() || v_ < values_.size()) {
            const int number = std::min({more_ ? library_.number : kMaxXlsRow + 1,
                                         k_ < known_.size() ? known_[k_].row : kMaxXlsRow + 1,
                                         v_ < values_.size() ? values_[v_].row : kMaxXlsRow + 1});
            row = SheetRow();
            if (more_ && library_.number == number) {
                row = std::move(library_);
                library_ = SheetRow();
                more_ = fromLibrary_(library_);
            } else {
                row.number = number;
            }
            for (; k_ < known_.size() && known_[k_].row == number; ++k_)
                apply(row, known_[k_]);
            for (; v_ < values_.size() && values_[v_].row == number; ++v_)
                checkValue(row, values_[v_]);
            std::stable_sort(row.shown.begin(), row.shown.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
            if (!holdsAnything(row))
                continue;
            // A hidden row is left out by the sheet's filter when it fails the filter's criteria;
            // with a filter on whose range the workbook does not name, every hidden row is taken
            // for one it leaves out.
            if (std::binary_search(marks_.hidden.begin(), marks_.hidden.end(), number))
                row.view = !marks_.filtered ? RowView::Hidden
                           : marks_.filter  ? hiddenRowView(row, marks_.filter)
                                            : RowView::FilteredOut;
            return true;
        }
        return false;
    }

private:
    LibraryRows fromLibrary_;
    const std::vector<BiffCell>& known_;
    const RowMarks& marks_;
    static inline const std::vector<ValueCell> kNoValues{};
    const std::vector<ValueCell>& values_;
    SheetRow library_;
    bool more_ = false;
    std::size_t k_ = 0;
    std::size_t v_ = 0;
};

// Writes the rows as they come, handing the stream on whenever it has grown past a chunk, and
// stops at the first row past the limits of a sheet.
void writeRows(RowMerge& rows, std::string& stream, SheetStreamWriter& out, const StreamSink& sink,
               bool& sent) {
    SheetBudget budget;
    SheetRow row;
    while (rows.next(row)) {
        try {
            budget.row(row);
        } catch (const SheetTooLarge& e) {
            throw ReadFailure(e.what());
        }
        out.row(row);
        if (sink && stream.size() >= kChunk) {
            sink(stream);
            stream.clear();
            sent = true;
        }
    }
    out.end();
}

// A workbook whose shared strings the library misreads, read from its records alone.
void writeOwnSheet(std::string_view workbook, std::string& stream, SheetStreamWriter& out,
                   const StreamSink& sink, bool& sent) {
    std::optional<OwnSheet> sheet;
    RowMarks marks;
    try {
        sheet = ownSheet(workbook);
        marks = rowMarks(workbook);
    } catch (const Malformed& e) {
        throw damaged(e);
    } catch (const SheetTooLarge& e) {
        throw ReadFailure(e.what());
    }
    if (!sheet)
        throw ReadFailure("its active sheet is not a worksheet.");
    out.header(sheet->name, sheet->date1904);
    out.hiddenColumns(marks.hiddenColumns);
    RowMerge rows({}, sheet->cells, marks);
    writeRows(rows, stream, out, sink, sent);
}

// Writes the sheet's rows as they are read.
void writeSheet(const std::string& path, std::string& stream, SheetStreamWriter& out, const StreamSink& sink,
                bool& sent) {
    if (const auto cause = notARegularFile(path))
        throw ReadFailure(*cause + ".");
    // The records are walked before the library reads a byte: a damaged record is refused here,
    // with the record named, and never reaches it.
    // A compound file without a workbook stream (an encrypted package among them) goes to the
    // library, which says what it is.
    std::optional<std::string> workbook;
    std::optional<RecordSheet> records;
    try {
        workbook = compoundStream(fileBytes(path), {"Workbook", "Book"});
    } catch (const Malformed& e) {
        throw ReadFailure(std::string("the file is damaged or truncated: ") + e.what() + ".");
    }
    try {
        // A workbook stream in the mini stream is read here wherever it lies (see above).
        if (workbook && readableFromRecords(*workbook) &&
            (workbook->size() < kMiniStreamCutoff || sharedStringContinued(*workbook)))
            return writeOwnSheet(*workbook, stream, out, sink, sent);
        if (workbook)
            records = recordSheet(*workbook);
    } catch (const Malformed& e) {
        throw damaged(e);
    }
    FreexlSheet sheet(path);
    if (!workbook)
        throw ReadFailure("it is not an Excel workbook (it holds no workbook stream).");
    if (!records)
        throw ReadFailure("it holds no worksheet.");
    sheet.select(records->active);
    out.header(sheet.sheetName(), sheet.uses1904Dates());
    out.hiddenColumns(records->marks.hiddenColumns);
    RowMerge rows([&sheet](SheetRow& row) { return sheet.next(row); }, records->cells, records->marks,
                  &records->values);
    writeRows(rows, stream, out, sink, sent);
}

} // namespace

void readXls(const std::string& path, std::string& out, const StreamSink& sink) {
    const std::size_t start = out.size();
    SheetStreamWriter writer(out);
    bool sent = false;
    // A failure takes the place of all that was not sent yet; what was sent stands before it.
    const auto failure = [&](const std::string& cause) {
        out.resize(sent ? 0 : start);
        writer.failure(cause);
    };
    try {
        writeSheet(path, out, writer, sink, sent);
    } catch (const ReadFailure& e) {
        failure(e.what());
    } catch (const std::bad_alloc&) {
        failure("reading it needs more memory than allowed; the file may be damaged.");
    }
}

} // namespace qel::xls
