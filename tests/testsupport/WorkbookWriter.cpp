// Test .xlsx workbooks through libxlsxwriter, and file byte helpers.
#include "tests/testsupport/WorkbookWriter.h"

#include <xlsxwriter.h>
#include <zip.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string_view>

namespace qel::test {
namespace {

// Throws a runtime_error naming the libxlsxwriter call and the library's own text for any code
// other than LXW_NO_ERROR, so a failed write stops the test rather than leaving a half-made
// workbook.
void check(lxw_error rc, const char* what) {
    if (rc != LXW_NO_ERROR)
        throw std::runtime_error(std::string("libxlsxwriter: ") + what + ": " + lxw_strerror(rc));
}

void writeCell(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t col, const Variant& value,
               lxw_format* dateFormat, lxw_format* numberFormat = nullptr) {
    if (value.isNull())
        return;
    if (value.isText()) {
        check(worksheet_write_string(sheet, row, col, value.toString().c_str(), nullptr), "write_string");
    } else if (value.isBool()) {
        check(worksheet_write_boolean(sheet, row, col, value.toBool(), nullptr), "write_boolean");
    } else if (value.isDate()) {
        const Date d = value.toDate();
        // Only the day is kept: hours, minutes and seconds are 0, so the cell holds a whole serial
        // day shown through `dateFormat`.
        lxw_datetime dt{d.year(), d.month(), d.day(), 0, 0, 0};
        check(worksheet_write_datetime(sheet, row, col, &dt, dateFormat), "write_datetime");
    } else {
        check(worksheet_write_number(sheet, row, col, value.toDouble(), numberFormat), "write_number");
    }
}

// Hands libzip the bytes of a repeated part as it asks for them, in order from the start.
class RepeatedPartReader {
public:
    explicit RepeatedPartReader(const RepeatedPart& part) : part_(part) { zip_error_init(&error_); }
    ~RepeatedPartReader() { zip_error_fini(&error_); }
    RepeatedPartReader(const RepeatedPartReader&) = delete;
    RepeatedPartReader& operator=(const RepeatedPartReader&) = delete;

    // libzip's source callback; `state` is the reader given to zip_source_function. OPEN rewinds
    // to the head, so a source that is opened again reads the part from its start.
    static zip_int64_t callback(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command) {
        auto& reader = *static_cast<RepeatedPartReader*>(state);
        switch (command) {
        case ZIP_SOURCE_OPEN:
            reader.rewind();
            return 0;
        case ZIP_SOURCE_READ:
            return static_cast<zip_int64_t>(reader.read(static_cast<char*>(data), length));
        case ZIP_SOURCE_CLOSE:
        case ZIP_SOURCE_FREE:
            return 0;
        case ZIP_SOURCE_STAT: {
            // The size of a part of made pieces is left for libzip to count as it reads, rather
            // than made twice to measure it.
            auto* stat = static_cast<zip_stat_t*>(data);
            zip_stat_init(stat);
            // Without pieceAt the size is a multiplication, cheap to give; with it the size field
            // stays unset and marked invalid.
            if (!reader.part_.pieceAt) {
                stat->size = reader.part_.size();
                stat->valid |= ZIP_STAT_SIZE;
            }
            return sizeof(zip_stat_t);
        }
        case ZIP_SOURCE_ERROR:
            return zip_error_to_data(&reader.error_, data, length);
        // Lists the commands this switch answers; libzip sends no others, and any that reach the
        // default are refused with ZIP_ER_OPNOTSUPP.
        case ZIP_SOURCE_SUPPORTS:
            return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
                                                  ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
        default:
            zip_error_set(&reader.error_, ZIP_ER_OPNOTSUPP, 0);
            return -1;
        }
    }

private:
    // The part's pieces in order: the head (0), the copies (1 to `copies`), the tail.
    std::string_view segment(std::size_t index) {
        // Index 0 is the head, 1 to `copies` the copies and `copies + 1` the tail; anything past
        // that is an empty view, which ends `read`. With copies = 2: head, copy, copy, tail, then
        // empty at 4.
        if (index == 0)
            return part_.head;
        if (index <= part_.copies) {
            if (!part_.pieceAt)
                return part_.piece;
            // pieceAt appends, so `made_` is emptied first; the view returned points into `made_`,
            // and it stays valid because `read` asks for the next segment only once this one is
            // used up.
            made_.clear();
            part_.pieceAt(index - 1, made_);
            return made_;
        }
        return index == part_.copies + 1 ? std::string_view(part_.tail) : std::string_view();
    }

    void rewind() {
        index_ = 0;
        current_ = segment(0);
    }

    // Copies up to `length` bytes from the current position; how many.
    std::uint64_t read(char* out, std::uint64_t length) {
        // Moves to the next segment whenever the current one is empty, so an empty head, piece or
        // tail is skipped. Head "abc", piece "xy" with 3 copies and tail "z" give 10 bytes; a call
        // for 4 returns "abcx", the next continues at "y". Once past the tail it returns 0,
        // libzip's end of data.
        std::uint64_t done = 0;
        while (done < length && index_ <= part_.copies + 1) {
            if (current_.empty()) {
                current_ = segment(++index_);
                continue;
            }
            const std::uint64_t n = std::min<std::uint64_t>(current_.size(), length - done);
            std::copy_n(current_.data(), n, out + done);
            current_.remove_prefix(n);
            done += n;
        }
        return done;
    }

    // A reference: the RepeatedPart must outlive the reader, which libzip uses until the package
    // is closed.
    const RepeatedPart& part_;
    zip_error_t error_;
    std::size_t index_ = 0;    // of the segment being read
    std::string_view current_; // what is left of it
    std::string made_;         // the copy pieceAt made last
};

// The active sheet's filter and hidden rows and columns.
void filterAndHide(lxw_worksheet* sheet, const SheetData& rows, const XlsxOptions& options) {
    // Starts from the rows asked to be hidden and adds each row the filter leaves out.
    std::vector<std::size_t> hidden = options.hiddenRows;
    if (!options.filterShows.empty() && !rows.empty()) {
        // The filter covers A1 to the last row and the last column of the widest row, so short
        // rows do not narrow it.
        std::size_t columns = 0;
        for (const auto& row : rows)
            columns = std::max(columns, row.size());
        check(worksheet_autofilter(sheet, 0, 0, static_cast<lxw_row_t>(rows.size() - 1),
                                   static_cast<lxw_col_t>(columns - 1)),
              "autofilter");
        std::vector<char*> list;
        for (const std::string& value : options.filterShows)
            list.push_back(const_cast<char*>(value.c_str()));
        // libxlsxwriter takes the list as a NULL-terminated array; the pointers stay valid as long
        // as `options.filterShows` does, through this call.
        list.push_back(nullptr);
        check(worksheet_filter_list(sheet, static_cast<lxw_col_t>(options.filterColumn), list.data()),
              "filter_list");
        // Row 0 is the heading and is never hidden by the filter; a row too short to reach
        // `filterColumn` is compared as "".
        for (std::size_t r = 1; r < rows.size(); ++r) {
            const std::string value =
                options.filterColumn < rows[r].size() ? rows[r][options.filterColumn].toString() : "";
            if (std::find(options.filterShows.begin(), options.filterShows.end(), value) ==
                options.filterShows.end())
                hidden.push_back(r);
        }
    }
    // One options struct, with only `hidden` set, serves both the rows and the columns.
    lxw_row_col_options hide{};
    hide.hidden = LXW_TRUE;
    for (const std::size_t r : hidden)
        check(worksheet_set_row_opt(sheet, static_cast<lxw_row_t>(r), LXW_DEF_ROW_HEIGHT, nullptr, &hide),
              "set_row_opt");
    for (const std::size_t c : options.hiddenColumns)
        check(worksheet_set_column_opt(sheet, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c),
                                       LXW_DEF_COL_WIDTH, nullptr, &hide),
              "set_column_opt");
}

} // namespace

void writeXlsx(const std::filesystem::path& path, const SheetData& rows, const XlsxOptions& options) {
    // The one-sheet form is the several-sheets form with a single sheet, active.
    writeXlsx(path, std::vector<XlsxSheetData>{{"Sheet1", rows}}, 0, options);
}

void writeXlsx(const std::filesystem::path& path, const std::vector<XlsxSheetData>& sheets, int active,
               const XlsxOptions& options) {
    lxw_workbook_options opts{};
    opts.constant_memory = options.inlineStrings ? LXW_TRUE : LXW_FALSE;
    lxw_workbook* book = workbook_new_opt(path.c_str(), &opts);
    if (!book)
        throw std::runtime_error("libxlsxwriter: cannot create " + path.string());
    // One date format is added per workbook and shared by the date cells of every sheet.
    lxw_format* dateFormat = workbook_add_format(book);
    format_set_num_format(dateFormat, "mm/dd/yyyy");
    for (std::size_t s = 0; s < sheets.size(); ++s) {
        lxw_worksheet* sheet = workbook_add_worksheet(book, sheets[s].name.c_str());
        const auto& rows = sheets[s].rows;
        const bool isActive = static_cast<int>(s) == active;
        // Formulas, column formats and the filter belong to the active sheet only; on the others
        // no cell counts as a formula.
        const auto isFormula = [&](std::size_t r, std::size_t c) {
            return isActive &&
                   std::any_of(options.formulas.begin(), options.formulas.end(),
                               [&](const SheetFormula& f) { return f.row == r && f.column == c; });
        };
        std::vector<lxw_format*> numberFormats;
        for (const auto& [column, code] :
             isActive ? options.columnFormats : decltype(options.columnFormats){}) {
            // Formats are indexed by column, the gaps left nullptr: columnFormats {(2, "0%")}
            // gives a table of 3 whose columns 0 and 1 have none.
            numberFormats.resize(std::max(numberFormats.size(), column + 1), nullptr);
            numberFormats[column] = workbook_add_format(book);
            format_set_num_format(numberFormats[column], code.c_str());
        }
        // A cell that a formula takes the place of is skipped here and written below; row 0 never
        // gets a column's number format.
        for (std::size_t r = 0; r < rows.size(); ++r)
            for (std::size_t c = 0; c < rows[r].size(); ++c)
                if (!isFormula(r, c))
                    writeCell(sheet, static_cast<lxw_row_t>(r), static_cast<lxw_col_t>(c), rows[r][c],
                              dateFormat, r > 0 && c < numberFormats.size() ? numberFormats[c] : nullptr);
        for (const SheetFormula& f : isActive ? options.formulas : std::vector<SheetFormula>{}) {
            const auto row = static_cast<lxw_row_t>(f.row);
            const auto col = static_cast<lxw_col_t>(f.column);
            // Only text and number results can be stored through the .xlsx calls, so an error or
            // Yes/No result throws rather than being written as something else.
            if (!f.error.empty() || f.result.isBool())
                throw std::runtime_error("the .xlsx test writer stores only number and text results");
            if (f.result.isText())
                check(worksheet_write_formula_str(sheet, row, col, f.formula.c_str(), nullptr,
                                                  f.result.toString().c_str()),
                      "write_formula_str");
            else
                check(worksheet_write_formula_num(sheet, row, col, f.formula.c_str(), nullptr,
                                                  f.result.toDouble()),
                      "write_formula_num");
        }
        // The sheet is activated and filtered after its cells are written, with the rows that the
        // filter needs.
        if (isActive) {
            worksheet_activate(sheet);
            filterAndHide(sheet, rows, options);
        }
    }
    check(workbook_close(book), "close");
    // The package is only rewritten when the active sheet has formulas whose saved results should
    // stand; the first fullCalcOnLoad attribute of xl/workbook.xml is cut out and the whole
    // package is written again at the same path.
    if (options.formulas.empty() || !options.resultsCalculated)
        return;
    auto parts = readZip(path);
    for (auto& [name, content] : parts)
        if (name == "xl/workbook.xml")
            if (const auto at = content.find(" fullCalcOnLoad=\"1\""); at != std::string::npos)
                content.erase(at, std::string_view(" fullCalcOnLoad=\"1\"").size());
    writeZip(path, parts);
}

std::vector<std::pair<std::string, std::string>> readZip(const std::filesystem::path& path) {
    int code = 0;
    // Each entry is read whole into memory, in index order; a part that cannot be stated, opened
    // or read to its full size throws after the archive is discarded.
    zip_t* zip = zip_open(path.c_str(), ZIP_RDONLY, &code);
    if (!zip)
        throw std::runtime_error("libzip: cannot open " + path.string());
    std::vector<std::pair<std::string, std::string>> parts;
    const zip_int64_t count = zip_get_num_entries(zip, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        zip_file_t* file = zip_stat_index(zip, static_cast<zip_uint64_t>(i), 0, &stat) == 0
                               ? zip_fopen_index(zip, static_cast<zip_uint64_t>(i), 0)
                               : nullptr;
        // The string is sized from the entry's stated size, or 0 when it could not be opened, so
        // the read below must return exactly that many bytes.
        std::string content(static_cast<std::size_t>(file ? stat.size : 0), '\0');
        const bool read =
            file && zip_fread(file, content.data(), stat.size) == static_cast<zip_int64_t>(stat.size);
        if (file)
            zip_fclose(file);
        if (!read) {
            zip_discard(zip);
            throw std::runtime_error("libzip: cannot read part " + std::to_string(i) + " of " +
                                     path.string());
        }
        parts.emplace_back(stat.name, std::move(content));
    }
    zip_discard(zip);
    return parts;
}

std::uint64_t RepeatedPart::size() const {
    // Without pieceAt this is piece size times copies: head 10, piece 5 three times and tail 2
    // give 27. With pieceAt every copy is made once just to count its bytes.
    std::uint64_t pieces = piece.size() * std::uint64_t{copies};
    if (pieceAt) {
        pieces = 0;
        std::string made;
        for (std::size_t i = 0; i < copies; ++i) {
            made.clear();
            pieceAt(i, made);
            pieces += made.size();
        }
    }
    return head.size() + pieces + tail.size();
}

void writeZip(const std::filesystem::path& path,
              const std::vector<std::pair<std::string, std::string>>& parts) {
    std::vector<RepeatedPart> whole;
    // Each part becomes a RepeatedPart holding only its head, with no copies, so it is read out as
    // its bytes unchanged.
    for (const auto& [name, content] : parts)
        whole.push_back({.name = name, .head = content});
    writeRepeatedZip(path, whole);
}

void writeRepeatedZip(const std::filesystem::path& path, const std::vector<RepeatedPart>& parts) {
    // libzip reads each part when the package is closed; the readers live until then.
    std::vector<std::unique_ptr<RepeatedPartReader>> readers;
    int code = 0;
    zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!zip)
        throw std::runtime_error("libzip: cannot create " + path.string());
    for (const RepeatedPart& part : parts) {
        readers.push_back(std::make_unique<RepeatedPartReader>(part));
        zip_source_t* source = zip_source_function(zip, &RepeatedPartReader::callback, readers.back().get());
        const zip_int64_t index =
            source ? zip_file_add(zip, part.name.c_str(), source, ZIP_FL_OVERWRITE) : -1;
        if (index < 0) {
            // A source that zip_file_add did not accept still belongs to the caller, so it is
            // freed before the archive is discarded.
            zip_source_free(source);
            zip_discard(zip);
            throw std::runtime_error("libzip: cannot add " + part.name);
        }
        // A part made copy by copy is a sheet of many different rows: deflated at the fastest
        // level it is written in a fraction of the time and read the same way. The others keep
        // libzip's choice, which packs one piece repeated hundreds of megabytes over into a few
        // hundred kilobytes.
        if (part.pieceAt &&
            zip_set_file_compression(zip, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 1) < 0) {
            zip_discard(zip);
            throw std::runtime_error("libzip: cannot set the compression of " + part.name);
        }
    }
    // The parts are only read, and the file written, here; on failure the archive is discarded.
    if (zip_close(zip) < 0) {
        zip_discard(zip);
        throw std::runtime_error("libzip: cannot write " + path.string());
    }
}

std::string readBytes(const std::filesystem::path& path) {
    // The whole file is read in binary mode, so no line endings are changed.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path.string());
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void writeBytes(const std::filesystem::path& path, const std::string& bytes) {
    // The file is truncated first; the stream is checked after writing, so a failed open or a
    // failed write both throw.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

} // namespace qel::test
