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

// Adds `textBytes` to `total`; past `limit`, refuses the sheet: "<what> <verb> more than 32 MB
// of text, more than the program reads from a sheet."
void countText(std::size_t& total, std::size_t textBytes, std::size_t limit, const char* whatAndVerb) {
    total += textBytes;
    if (total > limit)
        throw SheetTooLarge(std::string(whatAndVerb) + " more than " + megabytes(limit) +
                            " of text, more than the program reads from a sheet.");
}

} // namespace

void SheetBudget::cell(std::size_t textBytes) {
    countCell(cells_, maxCells_);
    countText(textBytes_, textBytes, kMaxSheetTextBytes, "its cells hold");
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
    countText(sharedBytes_, textBytes, kMaxSheetTextBytes, "its shared strings hold");
}

void XlsxSheetBudget::cell(std::size_t textBytes, int row) {
    countCell(cells_, kMaxXlsxSheetCells);
    rowBytes_ += textBytes;
    if (sharedBytes_ + handedOnBytes_ + rowBytes_ > kMaxSheetTextBytes)
        throw SheetTooLarge("its shared strings and the text of row " + std::to_string(row) +
                            " come to more than " + megabytes(kMaxSheetTextBytes) +
                            ", more than the program holds of a sheet at once.");
    countText(shownBytes_, textBytes, kMaxXlsxShownTextBytes, "its cells show");
}

void XlsxSheetBudget::endRow() {
    handedOnBytes_ = rowBytes_;
    rowBytes_ = 0;
}

} // namespace qel
