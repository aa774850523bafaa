// The asset import sheet as both its readers see it, the data server's import and the
// program's sheet check: one asset per row from row 2 until the first row whose column A is
// empty, columns A to S, and how a cell is read as a number or a date. Sharing these rules
// keeps a sheet the check passes one that the import can store.
#pragma once

#include "common/Date.h"
#include "common/Text.h"
#include "common/Variant.h"
#include "common/Workbook.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace qel::import {

// The sheet's columns (A = 1).
enum SheetColumn : int {
    kCompany = 1,     // A
    kName,            // B
    kCost,            // C
    kAllowance,       // D
    kMethod,          // E
    kInService,       // F
    kType179,         // G
    kDeduction179,    // H
    kConvention,      // I
    kLife,            // J
    kVehicle,         // K
    kBookLife,        // L
    kBookCost,        // M
    kBusinessPercent, // N
    kAccount,         // O
    kSoldDate,        // P
    kSoldAmount,      // Q
    kOtherDeductions, // R
    kNotes,           // S
};

inline constexpr int kFirstAssetRow = 2;

// The most characters of the asset's name (B) and notes (S) the import stores: what the asset
// window's description and notes boxes hold, so that an imported asset opened there shows, and is
// saved back with, all of both.
inline constexpr std::size_t kNameCharacters = 35;
inline constexpr std::size_t kNotesCharacters = 75;

// Moves the workbook to the next asset row: true while there is one. Row 1 holds the headings;
// the assets end at the first row whose column A is empty or holds only blanks, which a person
// sees as empty (a cell holding an error is not), and a row missing from the sheet is such a row.
bool nextAssetRow(Workbook& book);

// The rows the import does not read: from the row whose empty column A ended the asset rows to the
// end of the sheet, those that hold something in columns A to S (a value other than blanks, or a
// cell the reader cannot make out).
struct RowsNotRead {
    int endRow = 0; // the row whose column A ended the asset rows
    int rows = 0;   // the rows from there on that hold something
};

// Reads the rest of the sheet once nextAssetRow has returned false after `assetRows` asset rows.
RowsNotRead rowsNotRead(Workbook& book, int assetRows);

// An empty cell, or one holding the empty text.
bool isEmptyCell(const Variant& v);
// An empty cell, or a text of nothing but blanks (trimSpaces).
bool isBlankCell(const Variant& v);

// The text without the blanks a person cannot see at either end: white space, and the no-break
// and other Unicode spaces that a text pasted from a web page or a document brings (U+00A0,
// U+2000 to U+200B, U+202F, U+3000 and the like).
std::string_view trimSpaces(std::string_view text);

// A text column's value as the import stores it (the name in B, the notes in S): the cell's
// value as text without its control characters, as the program's text fields take a text
// (withoutControlCharacters of common/Text.h: a blank where they parted two words), with what was
// taken out.
ControlsDropped importedText(const Variant& v);

// A Yes/No column (G, the section 179 type, and K, the vehicle mark) as a workbook holds it or a
// person types it: a Yes/No cell, the numbers 1 and 0 (an .xls workbook's TRUE and FALSE among
// them), or the texts "true" and "false", "yes" and "no", "y" and "n" in any mix of capitals with
// blanks around them. Nothing for anything else, an empty cell included.
std::optional<bool> trueOrFalse(const Variant& v);

// Column K's mark of a vehicle: Yes or No by the rule of trueOrFalse, a blank cell No. Nothing
// for anything else, which the sheet check and the import refuse.
std::optional<bool> vehicleMark(const Variant& v);

// A formula saved without its result, as the refusals of its cell name it: "the formula =60/100
// without a saved result" (the formula cut after its first 40 characters), or "a formula without
// a saved result" when the cell does not give it.
std::string formulaWithoutResult(const CellFlaw& flaw);

// The text without blanks at either end, in lower case (ASCII letters only).
std::string trimmedLower(std::string_view text);

// A date typed as text: the short-date form "m/d/yyyy", or "yyyy-mm-dd".
std::optional<Date> parseDateText(std::string_view text);

// A cell read as a number: a number cell's value (to the 15 significant digits it shows), or a
// text that is a plain number between blanks (trimSpaces: "12.5", " -3 "). Nothing for anything else, blank
// cells, Yes/No values and texts such as "1,250", "12.5%" or "12abc" included.
std::optional<double> cellNumber(const Variant& v);

// Column N's business use read as a number: a number (a cell formatted as a percentage holds its
// fraction, 0.8 for 80 %), or a text that is a plain number or one followed by a percent sign, with
// or without a blank before it ("80%", "80 %"), which is read as that cell would be: 0.8. Nothing
// for anything else.
std::optional<double> cellFraction(const Variant& v);

// A cell read as a date: a number cell as a date serial of the workbook, or a date text.
// Nothing when it is none.
std::optional<Date> cellDate(const Workbook& book, const Variant& v);

// The name of method `methodId` (tblDeprMethods.Method), "" when there is none; looked up on the
// calling thread's connection.
std::string methodNameOf(double methodId);

// The name of the method of the current row's column E, "" when it has none (a cell that is no
// number looks up 0).
std::string methodOfRow(const Workbook& book);

// Column N's business fraction as the import stores it: none (a blank cell, read as 0) or 0 is all
// business use, 1.
double sheetBusinessFraction(double columnN);

} // namespace qel::import
