// Workbook: picks the reader of a file by its first bytes and walks the sheet's rows.
#include "common/Workbook.h"

#include "common/RegularFile.h"
#include "common/ServerError.h"
#include "common/WorkbookSource.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>

namespace qel {
namespace {

// The first bytes of a zip package and of a compound file.
constexpr unsigned char kZipSignature[] = {'P', 'K', 0x03, 0x04};
constexpr unsigned char kCompoundSignature[] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};

// The serial numbers of 1900-01-01 and 9999-12-31 in the 1900 date system.
constexpr double kFirstSerial = 1;
constexpr double kLastSerial = 2958465;

// The format of a workbook of Excel 2.1, 3.0 or 4.0, which is a bare stream of records that
// begins with its BOF record (of the type and length of its version); nothing for another file.
const char* earlyExcelFormat(const unsigned char* head, std::size_t got) {
    // A BIFF record header is two little-endian 16-bit words, the record type and then its length,
    // so fewer than four bytes cannot hold one.
    if (got < 4)
        return nullptr;
    const unsigned type = head[0] | (head[1] << 8);
    const unsigned length = head[2] | (head[3] << 8);
    if (type == 0x0009 && length == 4)
        return "Excel 2.1 (BIFF2)";
    if (type == 0x0209 && length == 6)
        return "Excel 3.0 (BIFF3)";
    if (type == 0x0409 && length == 6)
        return "Excel 4.0 (BIFF4)";
    return nullptr;
}

// A static Null, so that cell() can return a reference for a column the row lacks without keeping
// one per row.
const Variant& nullValue() {
    static const Variant null;
    return null;
}

} // namespace

void throwWorkbookError(const std::string& path, const std::string& cause) {
    throw ServerError(kErrDatabase, "Workbook", "The workbook '" + path + "' cannot be read: " + cause,
                      ErrorKind::Io);
}

Workbook::Workbook(const std::string& path) : path_(path) {
    // Told before the file is opened: opening a named pipe would wait for a writer.
    if (const auto cause = notARegularFile(path))
        throwWorkbookError(path, *cause + ".");
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throwWorkbookError(path, std::strerror(errno) + std::string("."));
    // Zeroed, so a file shorter than eight bytes leaves known zeros past what was read; `got`
    // keeps the count actually read.
    unsigned char head[8] = {};
    in.read(reinterpret_cast<char*>(head), sizeof head);
    const auto got = static_cast<std::size_t>(in.gcount());
    // The stream is only for the signature: the reader chosen opens the file again by its path.
    in.close();
    // Each signature is compared only when that many bytes were read, so an empty file matches
    // none and gets the not-a-workbook error.
    if (got >= sizeof kZipSignature && std::memcmp(head, kZipSignature, sizeof kZipSignature) == 0)
        source_ = openXlsxSheet(path);
    else if (got >= sizeof kCompoundSignature &&
             std::memcmp(head, kCompoundSignature, sizeof kCompoundSignature) == 0)
        source_ = openXlsSheet(path);
    else if (const char* format = earlyExcelFormat(head, got))
        throwWorkbookError(path,
                           std::string("it is a workbook of ") + format +
                               ", a format the program does not read: save it in a spreadsheet program as "
                               "an Excel workbook (.xlsx) and import it again.");
    else
        throwWorkbookError(path, "it is not an Excel workbook (.xlsx or .xls).");
}

Workbook::~Workbook() = default;
Workbook::Workbook(Workbook&&) noexcept = default;
Workbook& Workbook::operator=(Workbook&&) noexcept = default;

const std::string& Workbook::sheetName() const {
    return source_->sheetName();
}

bool Workbook::nextRow() {
    if (source_->next(row_))
        return true;
    // The source fills row_ in place. At the end, the row's cells, flaws and shown texts are
    // cleared so that cell(), flaw() and shown() report nothing, while row() keeps the last row's
    // number.
    row_.cells.clear();
    row_.flaws.clear();
    row_.shown.clear();
    row_.view = RowView::Shown;
    return false;
}

const Variant& Workbook::cell(int column) const {
    // Column 0, negatives and columns past the last cell held (trailing empty cells may be absent)
    // all read as Null.
    if (column < 1 || static_cast<std::size_t>(column) > row_.cells.size())
        return nullValue();
    return row_.cells[static_cast<std::size_t>(column) - 1];
}

const CellFlaw* Workbook::flaw(int column) const {
    for (const CellFlaw& f : row_.flaws)
        if (f.column == column)
            return &f;
    return nullptr;
}

const std::string* Workbook::shown(int column) const {
    for (const auto& [at, text] : row_.shown)
        if (at == column)
            return &text;
    return nullptr;
}

bool Workbook::columnHidden(int column) const {
    // hiddenColumns() is a list of ranges, inclusive at both ends; a column in any of them is
    // hidden.
    for (const ColumnRange& hidden : source_->hiddenColumns())
        if (column >= hidden.first && column <= hidden.last)
            return true;
    return false;
}

bool Workbook::uses1904Dates() const {
    return source_->uses1904Dates();
}

std::optional<Date> Workbook::dateFromSerial(double serial) const {
    // A 1904 serial is moved into the 1900 system first, so that one range check and one
    // conversion serve both.
    if (uses1904Dates())
        serial += k1904Offset;
    // Written negated so that NaN, which fails every comparison, is refused too; the upper bound
    // admits any time of day on the last day.
    if (!(serial >= kFirstSerial && serial < kLastSerial + 1))
        return std::nullopt;
    const long days = static_cast<long>(std::floor(serial));
    // Serials below kFirstTrueSerial are moved up one day; serialInDateSystem moves serials of
    // that range back down one.
    return Date::fromSerial(days < kFirstTrueSerial ? days + 1 : days);
}

double serialInDateSystem(const Date& date, bool date1904) {
    long serial = date.serial();
    if (serial < kFirstTrueSerial)
        serial -= 1;
    return static_cast<double>(date1904 ? serial - k1904Offset : serial);
}

// Counts the UTF-16 code units of valid UTF-8, or gives nothing for malformed input. A four-byte
// character takes a surrogate pair, so a two-byte, a three-byte and a four-byte character give 1 +
// 1 + 2 = 4.
std::optional<std::size_t> utf16Length(std::string_view utf8) {
    std::size_t units = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        std::size_t length = 0;
        char32_t code = 0;
        if (lead < 0x80) {
            length = 1;
            code = lead;
        } else if (lead >= 0xC2 && lead < 0xE0) {
            length = 2;
            code = lead & 0x1F;
        } else if (lead >= 0xE0 && lead < 0xF0) {
            length = 3;
            code = lead & 0x0F;
        } else if (lead >= 0xF0 && lead < 0xF5) {
            length = 4;
            code = lead & 0x07;
        } else {
            return std::nullopt;
        }
        // A sequence cut short by the end of the text is malformed.
        if (utf8.size() - i < length)
            return std::nullopt;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + k]);
            if ((next & 0xC0) != 0x80)
                return std::nullopt;
            code = (code << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and code points beyond Unicode are no UTF-8.
        if ((length == 3 && code < 0x800) || (length == 4 && (code < 0x10000 || code > 0x10FFFF)) ||
            (code >= 0xD800 && code <= 0xDFFF))
            return std::nullopt;
        units += length == 4 ? 2 : 1;
        i += length;
    }
    return units;
}

// Bijective base 26 with no zero digit: 28 gives digit 1 ('B'), then 27 / 26 = 1 gives digit 0
// ('A'), so "AB". A column of 0 or less gives an empty name.
std::string columnName(int column) {
    std::string name;
    while (column > 0) {
        const int digit = (column - 1) % 26;
        name.insert(name.begin(), static_cast<char>('A' + digit));
        column = (column - 1) / 26;
    }
    return name;
}

} // namespace qel
