// Report lists that reach the edges of the page, for the tests of list printing on the
// recording surface and on the printer: long descriptions, large amounts and indented subtotal
// labels.
#pragma once

#include "app/printing/rules/ListTiers.h"
#include "app/shell/ReportList.h"

#include <cstdint>
#include <string>

namespace qel::test {

// A list of a long left column `textWidth` twips wide, an amount column and a label column; every
// tenth row holds an amount of 18 characters and a subtotal label indented by blanks.
inline ReportList longTexts(std::int32_t textWidth, std::int32_t amountWidth, int rows) {
    ReportList list;
    list.addColumn({"Description", textWidth, CellAlign::Left, 202});
    list.addColumn({"Net Book Value", amountWidth, CellAlign::Right, 5});
    list.addColumn({"Account", 1000, CellAlign::Left, 202});
    for (int i = 1; i <= rows; ++i) {
        ReportRow row = list.appendRow();
        row.set(0, "Row " + std::to_string(i) + " " + std::string(200, 'x'));
        row.set(1, i % 10 == 0 ? "123,456,789,012.34" : "1,234,567.89");
        row.set(2, i % 10 == 0 ? "                             Subtotal" : "Office Equipment and Fixtures");
    }
    return list;
}

// The widest list of longTexts' columns (an amount column of 1400 twips) that prints in `tier`.
inline ReportList widestOfTier(int tier, int rows) {
    constexpr std::int32_t kAmountWidth = 1400;
    std::int32_t width = 20000;
    for (;; --width) {
        const std::int32_t widths[] = {width, kAmountWidth, 1000};
        const auto chosen = printing::chooseListTier(widths);
        if (chosen && chosen->number == tier)
            break;
    }
    return longTexts(width, kAmountWidth, rows);
}

} // namespace qel::test
