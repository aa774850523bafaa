#include "server/support/ImportSheet.h"

#include "common/Convert.h"
#include "common/Text.h"
#include "server/data/Database.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace qel::import {
namespace {

// The code point of the UTF-8 sequence of `length` bytes that `text` begins with; length 0 when
// it begins with no valid sequence.
char32_t leadingCodePoint(std::string_view text, std::size_t& length) {
    length = 0;
    if (text.empty())
        return 0;
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t n = lead < 0x80 ? 1 : lead >= 0xC2 && lead < 0xE0 ? 2 : lead >= 0xE0 && lead < 0xF0 ? 3 : 0;
    if (n == 0 || text.size() < n)
        return 0;
    char32_t code = n == 1 ? lead : n == 2 ? (lead & 0x1F) : (lead & 0x0F);
    for (std::size_t i = 1; i < n; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (next & 0x3F);
    }
    length = n;
    return code;
}

// The blanks that trimSpaces takes off: white space, the Unicode space separators, and the
// zero-width space and no-break space that show nothing.
bool isSpace(char32_t c) {
    return (c < 0x80 && std::isspace(static_cast<unsigned char>(c))) || c == 0x85 || c == 0xA0 ||
           c == 0x1680 || (c >= 0x2000 && c <= 0x200B) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000 || c == 0xFEFF;
}

// The length of the blank that ends `text`, 0 when it ends in none.
std::size_t trailingSpace(std::string_view text) {
    for (std::size_t n = 1; n <= 3 && n <= text.size(); ++n) {
        std::size_t length = 0;
        const char32_t c = leadingCodePoint(text.substr(text.size() - n), length);
        if (length == n)
            return isSpace(c) ? n : 0;
    }
    return 0;
}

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
        return book.row() == expected && (!isBlankCell(book.cell(kCompany)) || book.flaw(kCompany));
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
    return v.isNull() || (v.isText() && trimSpaces(v.toString()).empty());
}

std::string_view trimSpaces(std::string_view text) {
    while (!text.empty()) {
        std::size_t length = 0;
        const char32_t c = leadingCodePoint(text, length);
        if (length == 0 || !isSpace(c))
            break;
        text.remove_prefix(length);
    }
    while (const std::size_t length = trailingSpace(text))
        text.remove_suffix(length);
    return text;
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

std::string formulaWithoutResult(const CellFlaw& flaw) {
    constexpr std::size_t kShown = 40;
    if (flaw.text.size() <= 1)
        return "a formula without a saved result";
    const std::string shown = firstCharacters(flaw.text, kShown);
    return "the formula " + shown + (shown.size() < flaw.text.size() ? "..." : "") +
           " without a saved result";
}

std::string trimmedLower(std::string_view text) {
    std::string out(trimSpaces(text));
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::optional<Date> parseDateText(std::string_view text) {
    text = trimSpaces(text);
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
    if (!v.isText())
        return std::nullopt;
    const std::string text = v.toString();
    const std::string_view number = trimSpaces(text);
    if (number.empty() || !isPlainNumber(number))
        return std::nullopt;
    return leadingNumber(number);
}

std::optional<double> cellFraction(const Variant& v) {
    if (const auto n = cellNumber(v))
        return n;
    if (!v.isText())
        return std::nullopt;
    const std::string text = v.toString();
    std::string_view t = trimSpaces(text);
    if (!t.ends_with('%'))
        return std::nullopt;
    t.remove_suffix(1);
    const std::string_view number = trimSpaces(t);
    if (number.empty() || !isPlainNumber(number))
        return std::nullopt;
    // The fraction the percent stands for, as the asset window reads it: "41.1 %" is 0.411.
    return fractionOfPercent(leadingNumber(number));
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
