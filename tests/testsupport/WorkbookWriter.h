// Test workbooks written from rows of values: .xlsx through libxlsxwriter, and .xls through a
// small writer of BIFF8 records in a compound file (no .xls writer is at hand).
//
// Rows start at row 1 (index 0); a Null value leaves its cell empty; whole numbers and doubles
// become numbers, texts strings, dates numbers with a date format, Yes/No values booleans.
#pragma once

#include "common/Variant.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace qel::test {

using SheetData = std::vector<std::vector<Variant>>;

// A formula cell as a spreadsheet program saves it: the formula and its stored result. It takes
// the place of the value at its row and column in the sheet's rows.
struct SheetFormula {
    std::size_t row = 0;    // from 0
    std::size_t column = 0; // from 0
    std::string formula;    // as typed, such as "=C2" (.xlsx)
    // Its parsed tokens as an .xls workbook holds them; by default a reference to A1, which
    // tells nothing of the kind of its result.
    std::string tokens = std::string("\x24\x00\x00\x00\xC0", 5);
    Variant result;    // a number or a text (.xlsx); also a Yes/No (.xls)
    std::string error; // instead of `result`: an error such as "#DIV/0!" (.xls)
    // False for a text result saved as the number 0 without its text, as some writers do (.xls).
    bool textSaved = true;
};

struct XlsxSheetData {
    std::string name;
    SheetData rows;
};

// The tokens of ="a"&"b" in an .xls workbook: a formula that yields a text.
inline const std::string kJoinedTextsTokens("\x17\x01\x00"
                                            "a"
                                            "\x17\x01\x00"
                                            "b"
                                            "\x08",
                                            9);

struct XlsxOptions {
    // Strings written inline in the sheet (libxlsxwriter's constant-memory mode) instead of
    // in the shared string table.
    bool inlineStrings = false;
    std::vector<SheetFormula> formulas; // of the active sheet
    // True for a workbook whose formulas hold the results a spreadsheet program calculated and
    // saved: the flag by which libxlsxwriter asks every workbook it writes to be recalculated on
    // opening is taken out. False leaves the workbook as libxlsxwriter writes it.
    bool resultsCalculated = true;
    // Number formats (column from 0, format such as "0%") of the numbers of the active sheet's
    // columns, the first row's left as they are.
    std::vector<std::pair<std::size_t, std::string>> columnFormats;
    // Rows and columns (from 0) the active sheet hides.
    std::vector<std::size_t> hiddenRows;
    std::vector<std::size_t> hiddenColumns;
    // A filter over the active sheet's rows and columns, its heading row first, that shows the rows
    // whose cell in column `filterColumn` (from 0) holds one of `filterShows` (none: no filter). The
    // rows it leaves out are hidden as the filter would hide them: libxlsxwriter hides none itself.
    std::size_t filterColumn = 0;
    std::vector<std::string> filterShows;
};

// One sheet named "Sheet1".
void writeXlsx(const std::filesystem::path& path, const SheetData& rows, const XlsxOptions& options = {});
// Several sheets; `active` (from 0) is the sheet that is active when the workbook opens.
void writeXlsx(const std::filesystem::path& path, const std::vector<XlsxSheetData>& sheets, int active,
               const XlsxOptions& options = {});

struct XlsOptions {
    // Writes the record that marks a workbook protected by a password.
    bool passwordProtected = false;
    // The name of the compound file's one stream ("Workbook" for a workbook).
    std::string streamName = "Workbook";
    // Extra worksheets after the one written from the rows, each empty.
    std::vector<std::string> extraSheets;
    // The size the worksheet's DIMENSIONS record declares, when not 0; the size of the rows
    // written otherwise.
    std::uint32_t declaredRows = 0;
    std::uint16_t declaredColumns = 0;
    std::vector<SheetFormula> formulas;
    // The rows are written this many times, one copy below another: a large sheet from a few
    // rows held in memory (a text repeated in many cells takes one shared string).
    std::size_t copies = 1;
    // Number formats (column from 0, format such as "0%") of the numbers of the sheet's columns,
    // the first row's left as they are.
    std::vector<std::pair<std::size_t, std::string>> columnFormats;
    // Whole numbers (of at most 29 bits) written in RK records, as spreadsheet programs write
    // them, rather than NUMBER records.
    bool rkNumbers = false;
    // The values of the CODEPAGE and DATEMODE records (1 for the 1904 date system); others than
    // the ones a writer writes make a damaged workbook.
    std::uint16_t codePage = 1200;
    std::uint16_t dateMode = 0;
    // The last this many cell formats of `columnFormats` are left out of the workbook: the cells
    // of their columns name a format it does not have.
    std::size_t xfRecordsLeftOut = 0;
    // When not 0, each row of cells has a ROW record before its cells that says it holds cells in
    // its first this many columns, whichever it holds.
    std::uint16_t rowRecordColumns = 0;
    // The compound file as some writers lay it out (SheetJS among them): a workbook stream shorter
    // than 4,096 bytes is left in the mini stream rather than padded to that size, behind a small
    // stream of document properties of `smallStreamBefore` bytes (none for 0), under a root entry
    // named `rootName`.
    bool miniStream = false;
    std::size_t smallStreamBefore = 0;
    std::string rootName = "Root Entry";
    // Changes the workbook stream once it is written, before it goes into the compound file: for
    // damaging a record where a test wants it.
    std::function<void(std::string& stream)> editStream;
};

// A BIFF8 workbook with one worksheet "Sheet1" (plus any extra empty ones). Texts go to the
// shared string table, continued in CONTINUE records when it is long; a formula's text result
// goes to the STRING record after it, continued the same way. A sheet declared larger than its
// rows (declaredRows) ends in an empty ROW record of its last declared row, as a spreadsheet
// program writes a row formatted without cells.
void writeXls(const std::filesystem::path& path, const SheetData& rows, const XlsOptions& options = {});

// A zip package of the given parts (name, content), for hand-made .xlsx packages.
void writeZip(const std::filesystem::path& path,
              const std::vector<std::pair<std::string, std::string>>& parts);

// A part of a hand-made package made of `head`, `piece` repeated `copies` times, and `tail`: a
// part that unpacks to hundreds of megabytes is compressed as it is made, from the few bytes
// held here.
struct RepeatedPart {
    std::string name;
    std::string head;
    std::string piece{};
    std::size_t copies = 0;
    std::string tail{};
    // When set, copy i (from 0) is what pieceAt(i, made) appends to `made`, given empty, instead
    // of `piece`: a part of many different rows or strings, each made when it is written, in
    // room kept from one copy to the next.
    std::function<void(std::size_t, std::string& made)> pieceAt{};

    std::uint64_t size() const;
};
void writeRepeatedZip(const std::filesystem::path& path, const std::vector<RepeatedPart>& parts);

// The parts of a zip package (name, content), in the package's order.
std::vector<std::pair<std::string, std::string>> readZip(const std::filesystem::path& path);

// The bytes of a file; for truncating and damaging fixtures.
std::string readBytes(const std::filesystem::path& path);
void writeBytes(const std::filesystem::path& path, const std::string& bytes);

} // namespace qel::test
