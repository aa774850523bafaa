// The limits of a sheet, counted as its cells are read.
#include "common/WorkbookSource.h"

#include <string>
#include <variant>

namespace qel {
namespace {

// 2097152 -> "2,097,152".
std::string grouped(std::size_t number) {
    std::string digits = std::to_string(number);
    for (std::size_t at = digits.size(); at > 3; at -= 3)
        digits.insert(at - 3, 1, ',');
    return digits;
}

// 33554432 -> "32 MB".
std::string megabytes(std::size_t bytes) {
    return std::to_string(bytes >> 20) + " MB";
}

void countCell(std::size_t& cells, std::size_t maxCells) {
    if (++cells > maxCells)
        throw SheetTooLarge("it holds more than " + grouped(maxCells) +
                            " cells, more than the program reads from a sheet.");
}

} // namespace

void SheetBudget::cell(std::size_t textBytes) {
    countCell(cells_, maxCells_);
    textBytes_ += textBytes;
    if (textBytes_ > kMaxSheetTextBytes)
        throw SheetTooLarge("its cells hold more than " + megabytes(kMaxSheetTextBytes) +
                            " of text, more than the program reads from a sheet.");
}

void SheetBudget::row(const SheetRow& row) {
    for (const Variant& v : row.cells)
        if (!v.isNull())
            cell(v.isText() ? std::get<std::string>(v.storage()).size() : 0);
    for (const CellFlaw& flaw : row.flaws)
        cell(flaw.text.size());
}

void XlsxSheetBudget::sharedString(std::size_t textBytes) {
    countCell(cells_, kMaxXlsxSheetCells);
    sharedBytes_ += textBytes;
    if (sharedBytes_ > kMaxSheetTextBytes)
        throw SheetTooLarge("its shared strings hold more than " + megabytes(kMaxSheetTextBytes) +
                            " of text, more than the program reads from a sheet.");
}

void XlsxSheetBudget::cell(std::size_t textBytes, int row) {
    countCell(cells_, kMaxXlsxSheetCells);
    rowBytes_ += textBytes;
    if (sharedBytes_ + handedOnBytes_ + rowBytes_ > kMaxSheetTextBytes)
        throw SheetTooLarge("its shared strings and the text of row " + std::to_string(row) +
                            " come to more than " + megabytes(kMaxSheetTextBytes) +
                            ", more than the program holds of a sheet at once.");
    shownBytes_ += textBytes;
    if (shownBytes_ > kMaxXlsxShownTextBytes)
        throw SheetTooLarge("its cells show more than " + megabytes(kMaxXlsxShownTextBytes) +
                            " of text, more than the program reads from a sheet.");
}

void XlsxSheetBudget::endRow() {
    handedOnBytes_ = rowBytes_;
    rowBytes_ = 0;
}

} // namespace qel
