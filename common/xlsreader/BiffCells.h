// The cells of an Excel 97-2003 worksheet whose values the .xls library does not give, read
// from the workbook stream's own records: the stored results of formulas (a FORMULA record,
// followed by a STRING record when the result is a text) and the Yes/No and error values of
// BOOLERR records (which the library reports as the numbers 1 and 0, an error among them).
//
// The records come from a file of unknown origin: every record length and every offset is
// checked before it is read.
//
// They also tell which sheet was active when the workbook was saved (the workbook window's
// current tab) and which of its rows are hidden, which the library does not.
//
// The library misreads a shared string whose characters go on in a CONTINUE record (a text of
// more than about 8,000 characters): it loses the workbook's sheets, or converts bytes it never
// read. Such a workbook is read from its records alone (ownSheet): every value cell, the texts
// from the shared-string table read here. So is a workbook stream in the compound file's mini
// stream, which the library finds only where it stands first under the usual root entry.
#pragma once

#include "common/Workbook.h"
#include "common/WorkbookSource.h"

#include <optional>
#include <string_view>
#include <vector>

namespace qel::xls {

struct BiffCell {
    int row = 0;    // from 1
    int column = 0; // from 1
    Variant value;  // Null when `flaw` holds what the cell holds instead
    std::optional<CellFlaw> flaw;
    // The places of the percentage its cell format shows a number as; -1 for none.
    int percentPlaces = -1;
};

// A cell of a number or text record (NUMBER, RK, MULRK, LABELSST, LABEL, RSTRING): a cell that
// holds a value, which no reader may take for an empty one.
struct ValueCell {
    int row = 0;    // from 1
    int column = 0; // from 1
    // The places of the percentage its cell format shows a number as; -1 for none.
    int percentPlaces = -1;
};

// The sheet that was active when the workbook was saved: the current tab of the workbook's window
// (its WINDOW1 record), or the first sheet when the window names no sheet the workbook has.
struct ActiveSheet {
    std::size_t index = 0;  // its place among the workbook's sheets, from 0
    bool worksheet = false; // false for a chart, dialog or macro sheet
    std::size_t offset = 0; // where its records begin in the stream
};

// The active sheet of the workbook stream `stream`; nothing for a workbook encrypted with a
// password or that lists no sheet. Throws Malformed (CompoundFile.h) when the records it walks
// are damaged or hold a setting no workbook has (a date system other than 1900's and 1904's, a
// code page that is none).
std::optional<ActiveSheet> activeSheet(std::string_view stream);

// The cells above of the active sheet of the workbook stream `stream`, in row and column order
// (a cell listed twice counts once, as first listed). Nothing for a workbook encrypted with a
// password or whose active sheet is no worksheet. Throws Malformed, naming the record and where
// it begins in the stream, when the records it walks are damaged: a record that runs past the
// stream, a record of the sheet whose length does not fit its kind (an EOF record that holds
// bytes, a cell record longer or shorter than its kind, a FORMULA record or the STRING record of
// its text longer or shorter than what it holds, which would have the walk read the next records
// from the wrong bytes), a sheet whose records end before its EOF record or before a row its
// DIMENSIONS, INDEX or ROW records declare (the columns a ROW record gives are a hint: a row's
// cells decide where it ends); or when a cell lies beyond the last column or names a cell format or a shared
// string the workbook does not have (a blank cell's format is not weighed: it shows nothing).
std::vector<BiffCell> biffCells(std::string_view stream);

// The cells of the number and text records of the active sheet of `stream`, in row and column
// order, each with the percentage its format shows. Nothing as biffCells; throws as it does.
std::vector<ValueCell> valueCells(std::string_view stream);

// What the records of the active sheet say of its rows and columns.
struct RowMarks {
    std::vector<int> hidden; // the rows hidden in the sheet, ascending, from 1
    bool filtered = false;   // a filter applied to the sheet hides the rows it leaves out
    // The filter's range (the workbook's built-in name of the sheet's filter) and criteria (its
    // AUTOFILTER records), when the workbook records the range.
    std::optional<SheetFilter> filter;
    std::vector<ColumnRange> hiddenColumns; // in the order of their COLINFO records
};

// The rows of the active sheet of `stream` that are hidden. Nothing for a workbook encrypted
// with a password or whose active sheet is no worksheet. Throws Malformed.
RowMarks rowMarks(std::string_view stream);

// True when a text of the workbook's shared-string table, or its formatting runs or phonetic
// guides, go on in a CONTINUE record, which the library misreads. Throws Malformed, naming the
// record, when a record of the workbook's globals that it reads is damaged: a shared-string table
// whose records do not add up (bytes left after its last string, a record ending inside a
// character or inside a string's head, which the library would read past, a width or flag byte
// that cannot be), a record cut short. Such a workbook never reaches the library.
bool sharedStringContinued(std::string_view stream);

// True for a workbook that ownSheet reads: one of Excel 97's or Excel 95's version, not encrypted. Throws
// Malformed as sharedStringContinued does.
bool readableFromRecords(std::string_view stream);

// The active worksheet read from the records alone: its name, date system and every cell that
// holds a value (numbers, texts, Yes/No values, formula results) or a flaw, in row and column
// order.
struct OwnSheet {
    std::string name;
    bool date1904 = false;
    std::vector<BiffCell> cells;
};

// An Excel 95 workbook's texts are a byte a character in its code page: those of code page 1252
// (Windows' Western one, which its writers use) are read, another's only where they hold ASCII
// alone (a text of other characters is a flaw of its cell).
// Nothing for a workbook encrypted with a password, of a version before Excel 95, or whose
// active sheet is no worksheet. Throws Malformed when the records it walks are damaged, and
// SheetTooLarge (WorkbookSource.h) at the first cell past the limits of a sheet, counted before
// its text is built.
std::optional<OwnSheet> ownSheet(std::string_view stream);

} // namespace qel::xls
