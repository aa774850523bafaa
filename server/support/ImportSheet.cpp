#include "server/support/ImportSheet.h"

#include "common/Convert.h"
#include "common/Text.h"
#include "server/data/Database.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace qel::import {
namespace {

bool parseWhole(std::string_view text, int& out) {
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size() && !text.empty();
}

} // namespace

bool nextAssetRow(Workbook& book) {
    const int expected = std::max(book.row() + 1, kFirstAssetRow);
    while (book.nextRow()) {
        if (book.row() < expected)
            continue;
        // A flawed cell (an error result) is never taken for an empty one.
        return book.row() == expected && (!isEmptyCell(book.cell(kCompany)) || book.flaw(kCompany));
    }
    return false;
}

RowsNotRead rowsNotRead(Workbook& book, int assetRows) {
    RowsNotRead out{kFirstAssetRow + assetRows, 0};
    const auto holdsSomething = [&book] {
        for (int column = kCompany; column <= kNotes; ++column)
            if (book.flaw(column) || !isBlankCell(book.cell(column)))
                return true;
        return false;
    };
    // The row nextAssetRow stopped on, when it is the end row or a row below it, was read already.
    if (book.row() >= out.endRow && holdsSomething())
        ++out.rows;
    while (book.nextRow())
        if (book.row() >= out.endRow && holdsSomething())
            ++out.rows;
    return out;
}

bool isEmptyCell(const Variant& v) {
    return v.isNull() || (v.isText() && v.toString().empty());
}

bool isBlankCell(const Variant& v) {
    return v.isNull() || (v.isText() && trimWhiteSpace(v.toString()).empty());
}

ControlsDropped importedText(const Variant& v) {
    return withoutControlCharacters(v.toString());
}

std::optional<bool> trueOrFalse(const Variant& v) {
    if (v.isBool())
        return v.toBool();
    if (v.isNumber()) {
        if (v.toDouble() == 0 || v.toDouble() == 1)
            return v.toDouble() == 1;
        return std::nullopt;
    }
    if (!v.isText())
        return std::nullopt;
    const std::string t = trimmedLower(v.toString());
    if (t == "true" || t == "yes" || t == "y")
        return true;
    if (t == "false" || t == "no" || t == "n")
        return false;
    return std::nullopt;
}

std::optional<bool> vehicleMark(const Variant& v) {
    if (isBlankCell(v))
        return false;
    return trueOrFalse(v);
}

std::string trimmedLower(std::string_view text) {
    std::string out(trimWhiteSpace(text));
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::optional<Date> parseDateText(std::string_view text) {
    text = trimWhiteSpace(text);
    if (auto iso = Date::fromIso(text); iso && text.size() == 10)
        return iso;
    const auto slash1 = text.find('/');
    const auto slash2 = slash1 == std::string_view::npos ? slash1 : text.find('/', slash1 + 1);
    if (slash2 == std::string_view::npos)
        return std::nullopt;
    int month = 0, day = 0, year = 0;
    if (!parseWhole(text.substr(0, slash1), month) ||
        !parseWhole(text.substr(slash1 + 1, slash2 - slash1 - 1), day) || text.size() - slash2 - 1 != 4 ||
        !parseWhole(text.substr(slash2 + 1), year) || !Date::isValid(year, month, day))
        return std::nullopt;
    return Date(year, month, day);
}

std::optional<double> cellNumber(const Variant& v) {
    if (v.isNumber())
        return leadingNumber(v.toString());
    if (v.isText() && isPlainNumber(v.toString()))
        return leadingNumber(v.toString());
    return std::nullopt;
}

std::optional<Date> cellDate(const Workbook& book, const Variant& v) {
    if (v.isNumber())
        return book.dateFromSerial(v.toDouble());
    if (v.isText())
        return parseDateText(v.toString());
    return std::nullopt;
}

std::string methodNameOf(double methodId) {
    CachedStatement method = requireConnection().cached("SELECT Method FROM tblDeprMethods WHERE ID = ?");
    method.bind(1, Variant(methodId));
    const std::string name = method.step() ? method.column(0).toString() : std::string();
    method.reset();
    return name;
}

std::string methodOfRow(const Workbook& book) {
    return methodNameOf(cellNumber(book.cell(kMethod)).value_or(0));
}

double sheetBusinessFraction(double columnN) {
    return columnN == 0 ? 1 : columnN;
}

} // namespace qel::import
