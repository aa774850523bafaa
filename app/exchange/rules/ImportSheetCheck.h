// The sheet check of the asset import: every asset row of the workbook is tested column by
// column and against the method rules before anything is stored, and each failed test gives one
// line of the import log: the test's text followed directly by the row number.
//
// The tests run in the order A, B, C, D, E, F, G, I, J, H, L, M, N, O, P, Q, R, then the method
// rules, then the section 179 rule (a 179 deduction on property that may take none,
// server/support/Section179.h), then a special allowance (D) on listed property used 50 % or less
// for business (ListedAtHalfUseOrLess of server/support/AssetCodes.h), then for a vehicle (K) its
// first-year limit; every test of every row runs, whatever failed before. K, the vehicle mark,
// must be Yes or No (or blank) as G must be TRUE or FALSE (trueOrFalse of
// server/support/ImportSheet.h), tested after R. A cell is read as the data server's import reads
// it (server/support/ImportSheet.h), so a sheet that passes can be stored.
//
// Each failed test names the cause it found in the cell: a cell holding an error result names
// the error ("Cost holds the error #DIV/0! for row "), a formula saved without its result (by a
// program that writes workbooks without calculating them) its column and formula ("Business %
// (N) holds the formula =60/100 without a saved result for row 2: open the workbook in a
// spreadsheet program, save it and import it again"), any other cell whose value cannot be read
// why, in every column, S included (and the rules that compare it with other cells, which would
// read it as 0, wait for its value: it gets that one cause); a formula of a workbook that asks to
// be recalculated on opening is one without its result. An amount (C, D, H, M, Q, R) typed as a
// text that is no number "must be numeric", one below 0 (a cost also of 0) "must be positive";
// every test that refuses a cell that is not blank quotes what it holds as the sheet shows it (a
// number formatted as a percentage with its sign: '8000%') after the column's caption, as a date
// (F, P) that is none does ("In-Service date '3/15/24' is not a date for row ", "Cost '1,250'
// must be numeric for row "); the system's "... is required" stays for the cells that are empty.
// Blanks a person cannot see around a number or a date (no-break and other Unicode spaces) do
// not count, and a business use (N) may be typed as a percentage ("80 %", "80%": 0.8), as
// server/support/ImportSheet.h reads them; a business use below .1 is refused, as its text says.
//
// As the asset window takes them, property that is not depreciated (the method "Non-Depr", such
// as land) has a life (J) and a book life (L) of 0 or none: the method rules end with "Tax and
// Book Life must be zero for row " for any other; every other method needs a life above 0, and a
// book life, when given, above 0. A basis below 0 (the business share of the cost less the
// salvage, the section 179 expense and the allowance, in whole dollars as the processing takes
// them) is refused with "Basis needs to be greater then zero for row ", as the window refuses it.
//
// The dates a row's processing could not take are refused last, naming the column and the date:
// an in-service (F) or sale date (P) of a month before February 1900 (January 1900 holds the
// program's "no date", 1900-01-01), and a sale in a month before the in-service month ("Sold date
// (P) 06/30/2023 lies before the In-Service date (F) 03/15/2024 for row 3"). A sale date of
// 1900-01-01 is that "no date": the asset is not sold.
//
// A row that passes may still get a note, which refuses nothing: when its name (B) or notes (S)
// hold control characters, which the import drops as a text field of the program would
// (server/support/ImportSheet.h), or are then longer than the import stores (the asset window's
// boxes), when an amount of cost (C), allowance (D), section 179 deduction (H), book cost (M) or
// other deductions (R) has fractions of a cent, which the import stores in cents (StoredDollars of
// server/support/AssetCodes.h), when its column G says other than the section 179 rule, which
// the import stores instead, and when it has a sale amount (Q) but no sale date, which the import
// stores with an asset that is not sold; in the order B, C, D, G, H, M, Q, R, S.
#pragma once

#include "common/Workbook.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qel::exchange {

// What the check says of one row, each a line of the import log ending in the row number.
struct RowCheck {
    std::vector<std::string> failures; // the failed tests, which refuse the workbook
    std::vector<std::string> notes;    // only for a row without failures
};

// The check of the workbook's current row for the company being imported into. A vehicle's
// limits and the method's name are looked up on the calling thread's connection
// (server/support/VehicleLimit.h, ImportSheet.h); throws ServerError when that fails.
RowCheck checkImportRow(const Workbook& book, std::int32_t companyId);

// The lives a method takes, as the sheet check lists them: "3,5,7,10,15,20,27.5,31.5,39,50" for
// MACRS and so on. True when the life, written in its shortest decimal form, is one of the
// list's entries (blanks around an entry do not count).
bool lifeInList(double life, const std::string& list);

} // namespace qel::exchange
