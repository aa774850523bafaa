// A walk over the BIFF records of a workbook stream: the workbook globals, for the sheets' entries
// and the workbook window's current tab, then the records of the active sheet.
#include "common/xlsreader/BiffCells.h"

#include "common/WorkbookSource.h"
#include "common/xlsreader/CompoundFile.h"
#include "common/xlsreader/LittleEndian.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <utility>

namespace qel::xls {
namespace {

constexpr std::uint16_t kFormula = 0x0006;
constexpr std::uint16_t kEof = 0x000A;
constexpr std::uint16_t kDateMode = 0x0022;
constexpr std::uint16_t kFilePass = 0x002F;
constexpr std::uint16_t kContinue = 0x003C;
constexpr std::uint16_t kWindow1 = 0x003D;
constexpr std::uint16_t kBoundSheet = 0x0085;
constexpr std::uint16_t kName = 0x0018;
constexpr std::uint16_t kColInfo = 0x007D;
constexpr std::uint16_t kFilterMode = 0x009B;
constexpr std::uint16_t kAutoFilter = 0x009E;
constexpr std::uint16_t kMulRk = 0x00BD;
constexpr std::uint16_t kRString = 0x00D6;
constexpr std::uint16_t kSst = 0x00FC;
constexpr std::uint16_t kLabelSst = 0x00FD;
constexpr std::uint16_t kNumber = 0x0203;
constexpr std::uint16_t kLabel = 0x0204;
constexpr std::uint16_t kBoolErr = 0x0205;
constexpr std::uint16_t kString = 0x0207;
constexpr std::uint16_t kRow = 0x0208;
constexpr std::uint16_t kRk = 0x027E;
constexpr std::uint16_t kArray = 0x0221;
constexpr std::uint16_t kTable = 0x0236;
constexpr std::uint16_t kBof = 0x0809;
constexpr std::uint16_t kSharedFormula = 0x04BC;
constexpr std::uint16_t kBlank = 0x0201;
constexpr std::uint16_t kMulBlank = 0x00BE;
constexpr std::uint16_t kDimensions = 0x0200;
constexpr std::uint16_t kIndex = 0x020B;
constexpr std::uint16_t kFormat = 0x041E;
constexpr std::uint16_t kXf = 0x00E0;

constexpr std::uint16_t kBiff8 = 0x0600;
constexpr std::uint16_t kBiff5 = 0x0500;
constexpr std::uint16_t kGlobalsBof = 0x0005;
constexpr std::uint16_t kWorksheetBof = 0x0010;
constexpr std::uint8_t kWorksheetType = 0;

// The flag of a ROW record that hides the row (fDyZero).
constexpr std::uint16_t kRowHidden = 0x0020;

// The result kinds of a FORMULA record whose last two result bytes are 0xFFFF.
constexpr std::uint8_t kTextResult = 0;
constexpr std::uint8_t kYesNoResult = 1;
constexpr std::uint8_t kErrorResult = 2;
constexpr std::uint8_t kEmptyTextResult = 3;

struct Record {
    std::uint16_t type = 0;
    std::string_view body;
};

class Records {
public:
    Records(std::string_view stream, std::size_t at) : stream_(stream), at_(at) {
        if (at > stream.size())
            throw Malformed("a sheet lies beyond the workbook stream");
    }

    // The record at the cursor, without moving on; false at the end of the stream.
    bool peek(Record& r) const {
        if (at_ == stream_.size())
            return false;
        if (stream_.size() - at_ < 4)
            throw Malformed("a record header is cut short at byte " + std::to_string(at_));
        r.type = u16(stream_, at_);
        const std::size_t length = u16(stream_, at_ + 2);
        if (stream_.size() - at_ - 4 < length)
            throw Malformed("the record at byte " + std::to_string(at_) + " (of type " +
                            std::to_string(r.type) + ", " + std::to_string(length) +
                            " bytes long) runs past the end of the workbook stream");
        r.body = stream_.substr(at_ + 4, length);
        return true;
    }

    bool next(Record& r) {
        if (!peek(r))
            return false;
        at_ += 4 + r.body.size();
        return true;
    }

    // Where the record at the cursor begins in the stream.
    std::size_t at() const { return at_; }

private:
    std::string_view stream_;
    std::size_t at_;
};

std::string errorText(std::uint8_t code) {
    switch (code) {
    case 0x00:
        return "#NULL!";
    case 0x07:
        return "#DIV/0!";
    case 0x0F:
        return "#VALUE!";
    case 0x17:
        return "#REF!";
    case 0x1D:
        return "#NAME?";
    case 0x24:
        return "#NUM!";
    case 0x2A:
        return "#N/A";
    case 0x2B:
        return "#GETTING_DATA";
    default:
        return "#ERROR(" + std::to_string(code) + ")";
    }
}

// The tokens of a formula's parsed form (rgce), each by its base (an operand token comes in three
// classes, reference, value and array, over one base), in order. Nothing when a token is one this
// reader does not know how to step over, or runs past the tokens.
std::optional<std::vector<std::uint8_t>> tokenBases(std::string_view tokens) {
    std::vector<std::uint8_t> bases;
    std::size_t at = 0;
    while (at < tokens.size()) {
        const std::uint8_t token = static_cast<std::uint8_t>(tokens[at++]);
        const std::uint8_t base = token >= 0x20 ? static_cast<std::uint8_t>((token & 0x1F) | 0x20) : token;
        std::size_t size = 0;
        switch (base) {
        case 0x01: // tExp
        case 0x02: // tTbl
            size = 4;
            break;
        case 0x17: { // tStr: length, flags, characters
            if (tokens.size() - at < 2)
                return std::nullopt;
            const std::size_t length = static_cast<std::uint8_t>(tokens[at]);
            size = 2 + length * ((tokens[at + 1] & 0x01) ? 2 : 1);
            break;
        }
        case 0x19: { // tAttr: flags, data; a choice lists its jumps
            if (tokens.size() - at < 3)
                return std::nullopt;
            size = 3;
            if (tokens[at] & 0x04)
                size += 2 * (std::size_t{u16(tokens, at + 1)} + 1);
            break;
        }
        case 0x1C: // tErr
        case 0x1D: // tBool
            size = 1;
            break;
        case 0x1E: // tInt
            size = 2;
            break;
        case 0x1F: // tNum
            size = 8;
            break;
        case 0x20: // tArray
            size = 7;
            break;
        case 0x21: // tFunc
        case 0x29: // tMemFunc
            size = 2;
            break;
        case 0x22: // tFuncVar
            size = 3;
            break;
        case 0x23: // tName
        case 0x24: // tRef
        case 0x2A: // tRefErr
        case 0x2C: // tRefN
            size = 4;
            break;
        case 0x25: // tArea
        case 0x2B: // tAreaErr
        case 0x2D: // tAreaN
            size = 8;
            break;
        case 0x26: // tMemArea
        case 0x27: // tMemErr
        case 0x28: // tMemNoMem
        case 0x39: // tNameX
        case 0x3A: // tRef3d
        case 0x3C: // tRefErr3d
            size = 6;
            break;
        case 0x3B: // tArea3d
        case 0x3D: // tAreaErr3d
            size = 10;
            break;
        default:
            if (base >= 0x03 && base <= 0x16) // operators, parentheses, a missing argument
                break;
            return std::nullopt;
        }
        if (tokens.size() - at < size)
            return std::nullopt;
        at += size;
        bases.push_back(base);
    }
    return bases;
}

// What a formula yields, as far as its last operation tells.
enum class Yields { Unknown, Text, YesNo };

// The kind of result of a formula's parsed tokens (rgce): text when its last operation joins
// texts or it is one text constant, Yes/No when it compares or is one Yes/No constant. Unknown
// for every other formula and for tokens it does not know how to step over.
Yields yieldOf(std::string_view tokens) {
    const auto bases = tokenBases(tokens);
    if (!bases)
        return Yields::Unknown;
    std::uint8_t last = 0;
    for (const std::uint8_t base : *bases) {
        // Spaces and the like (tAttr) do not change what the operation before them yields.
        if (base != 0x19)
            last = base;
    }
    if (last == 0x08 || last == 0x17) // tConcat, tStr
        return Yields::Text;
    if ((last >= 0x09 && last <= 0x0E) || last == 0x1D) // comparisons, tBool
        return Yields::YesNo;
    return Yields::Unknown;
}

// The bytes an Excel 97 FORMULA record whose body is `body` holds by its own fields: the cell, its
// result, flags and cache (20 bytes), the length of its tokens, the tokens, and the data that some
// of them keep after the tokens (an array's values, a list of areas). Nothing when a token is one
// this reader does not know the size of. Throws Malformed when that data runs past the record.
std::optional<std::size_t> formulaBytes(std::string_view body) {
    const std::size_t tokenBytes = u16(body, 20);
    const auto bases = tokenBases(body.substr(22, tokenBytes));
    if (!bases)
        return std::nullopt;
    std::size_t at = 22 + tokenBytes;
    for (const std::uint8_t base : *bases) {
        if (base == 0x20) { // tArray: columns less one, rows less one, then each value
            const std::size_t values = (std::size_t{u8(body, at)} + 1) * (std::size_t{u16(body, at + 1)} + 1);
            at += 3;
            for (std::size_t i = 0; i < values; ++i) {
                const std::uint8_t kind = u8(body, at);
                if (kind == 0x02) // a text: its length, flags and characters
                    at += 4 + std::size_t{u16(body, at + 1)} * ((u8(body, at + 3) & 0x01) ? 2 : 1);
                else if (kind == 0x00 || kind == 0x01 || kind == 0x04 || kind == 0x10)
                    at += 9; // nothing, a number, a Yes/No or an error, in eight bytes
                else
                    return std::nullopt;
            }
        } else if (base == 0x26) { // tMemArea: the count of its areas, eight bytes each
            at += 2 + 8 * std::size_t{u16(body, at)};
        }
    }
    return at;
}

void appendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// UTF-16 to UTF-8; a surrogate without its partner becomes U+FFFD.
std::string utf8(const std::u16string& units) {
    std::string out;
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char32_t u = units[i];
        if (u >= 0xD800 && u < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] < 0xE000) {
            appendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (units[i + 1] - 0xDC00));
            ++i;
        } else if (u >= 0xD800 && u < 0xE000) {
            appendUtf8(out, 0xFFFD);
        } else {
            appendUtf8(out, u);
        }
    }
    return out;
}

// How a message names a record: "the SST record at byte 1234".
std::string recordNamed(const char* name, std::size_t at) {
    return std::string("the ") + name + " record at byte " + std::to_string(at);
}

// The name of a record of a worksheet that the walk knows, nothing for another.
const char* sheetRecordName(std::uint16_t type) {
    switch (type) {
    case kEof:
        return "EOF";
    case kBof:
        return "BOF";
    case kFormula:
        return "FORMULA";
    case kNumber:
        return "NUMBER";
    case kRk:
        return "RK";
    case kMulRk:
        return "MULRK";
    case kBlank:
        return "BLANK";
    case kMulBlank:
        return "MULBLANK";
    case kLabelSst:
        return "LABELSST";
    case kLabel:
        return "LABEL";
    case kRString:
        return "RSTRING";
    case kBoolErr:
        return "BOOLERR";
    case kString:
        return "STRING";
    case kRow:
        return "ROW";
    case kDimensions:
        return "DIMENSIONS";
    case kIndex:
        return "INDEX";
    case kColInfo:
        return "COLINFO";
    case kAutoFilter:
        return "AUTOFILTER";
    case kContinue:
        return "CONTINUE";
    default:
        return nullptr;
    }
}

// How a message names a record of a worksheet: "the NUMBER record at byte 1234", or "the record
// of type 0x1234 at byte 1234" for one the walk does not know.
std::string sheetRecordAt(std::uint16_t type, std::size_t at) {
    if (const char* name = sheetRecordName(type))
        return recordNamed(name, at);
    static const char hex[] = "0123456789ABCDEF";
    std::string code = "0x";
    for (int shift = 12; shift >= 0; shift -= 4)
        code += hex[(type >> shift) & 0x0F];
    return "the record of type " + code + " at byte " + std::to_string(at);
}

// Why the length of a worksheet's record does not fit its kind: "it holds 16 bytes, where a
// record of its kind holds 14". Nothing when it fits, or the walk does not weigh its kind. A cell
// record of another length would have the walk read the records after it from the wrong bytes.
std::optional<std::string> lengthFault(const Record& r, bool biff8) {
    const std::size_t size = r.body.size();
    const auto holds = [&](const std::string& what) {
        return "it holds " + std::to_string(size) + " bytes, where a record of its kind holds " + what;
    };
    const auto exactly = [&](std::size_t n) -> std::optional<std::string> {
        if (size == n)
            return std::nullopt;
        return holds(std::to_string(n));
    };
    switch (r.type) {
    case kEof:
        return exactly(0);
    case kNumber:
        return exactly(14);
    case kRk:
        return exactly(10);
    case kBlank:
        return exactly(6);
    case kBoolErr:
        // Some writers add a byte after the value and its kind.
        if (size < 8 || size > 9)
            return holds("8");
        return std::nullopt;
    case kLabelSst:
        return exactly(10);
    case kRow:
        return exactly(16);
    case kDimensions:
        // Rows of four bytes each in Excel 97's form, of two before; some writers use the older
        // form in either.
        if (size != 14 && size != 10)
            return holds(biff8 ? "14" : "10");
        return std::nullopt;
    case kMulRk:
    case kMulBlank: {
        // Row, first column, then a cell's bytes for each column, then the last column.
        const std::size_t each = r.type == kMulRk ? 6 : 2;
        if (size < 6 + each || (size - 6) % each != 0)
            return holds("6 and " + std::to_string(each) + " for each of its cells");
        const std::size_t count = (size - 6) / each;
        if (std::size_t{u16(r.body, size - 2)} != std::size_t{u16(r.body, 2)} + count - 1)
            return std::string("its last column is not the one its cells reach");
        return std::nullopt;
    }
    case kFormula: {
        // The cell, its result, flags, a cache, then the length of its tokens and the tokens.
        if (size < 22 || size - 22 < u16(r.body, 20))
            return holds("22 and the bytes of its formula");
        const auto bytes = biff8 ? formulaBytes(r.body) : std::nullopt;
        if (bytes && size != *bytes)
            return holds(std::to_string(*bytes) + " for its formula of " + std::to_string(u16(r.body, 20)) +
                         " bytes");
        return std::nullopt;
    }
    case kString: {
        // A text: its length, flags, then its characters, which may go on in CONTINUE records
        // (only a text with flags other than the width's is of another form, read no further).
        if (!biff8)
            return std::nullopt;
        if (size < 3)
            return holds("3 and its characters");
        const std::uint8_t flags = u8(r.body, 2);
        const std::size_t bytes = 3 + std::size_t{u16(r.body, 0)} * ((flags & 0x01) ? 2 : 1);
        if ((flags & ~0x01) == 0 && size > bytes)
            return holds(std::to_string(bytes) + " for a text of " + std::to_string(u16(r.body, 0)) +
                         " characters");
        return std::nullopt;
    }
    case kLabel: {
        if (size < (biff8 ? 9u : 8u))
            return holds(biff8 ? "9 and its characters" : "8 and its characters");
        const std::size_t length = u16(r.body, 6);
        const std::size_t bytes = biff8 ? 9 + length * ((u8(r.body, 8) & 0x01) ? 2 : 1) : 8 + length;
        if (size != bytes)
            return holds(std::to_string(bytes) + " for a text of " + std::to_string(length) + " characters");
        return std::nullopt;
    }
    case kRString: {
        if (size < (biff8 ? 9u : 8u))
            return holds(biff8 ? "9 and its characters" : "8 and its characters");
        const std::size_t length = u16(r.body, 6);
        const std::size_t bytes = biff8 ? 9 + length * ((u8(r.body, 8) & 0x01) ? 2 : 1) : 8 + length;
        if (size < bytes)
            return holds("at least " + std::to_string(bytes) + " for a text of " + std::to_string(length) +
                         " characters");
        return std::nullopt;
    }
    case kIndex: {
        // Then the places of its DBCELL records, four bytes each.
        const std::size_t head = biff8 ? 16 : 12;
        if (size < head || (size - head) % 4 != 0)
            return holds(std::to_string(head) + " and 4 for each block of rows");
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

// The cell records of a worksheet: each holds one cell or more of a row, its row first.
bool isCellRecord(std::uint16_t type) {
    switch (type) {
    case kFormula:
    case kNumber:
    case kRk:
    case kMulRk:
    case kBlank:
    case kMulBlank:
    case kLabelSst:
    case kLabel:
    case kRString:
    case kBoolErr:
        return true;
    default:
        return false;
    }
}

// The bytes of utf8(units), counted without building it.
std::size_t utf8Bytes(const std::u16string& units) {
    std::size_t bytes = 0;
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char32_t u = units[i];
        if (u >= 0xD800 && u < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] < 0xE000) {
            bytes += 4;
            ++i;
        } else {
            bytes += u < 0x80 ? 1 : u < 0x800 ? 2 : 3;
        }
    }
    return bytes;
}

// A record's body and the CONTINUE records that follow it, read as one. The characters of a text
// that go on in the next record start there with a byte of their own that gives their width, 0 for
// one byte a character or 1 for two. A character is never cut by the end of a record.
class Continued {
public:
    // `first` is the body of the record `name` at byte `at`; the cursor of `records` stands after it.
    Continued(Records& records, std::string_view first, const char* name, std::size_t at)
        : records_(records), body_(first), where_(recordNamed(name, at)) {}

    // True when the body and its CONTINUE records have been read to their end.
    bool atEnd() const {
        Record r;
        return at_ == body_.size() && !(records_.peek(r) && r.type == kContinue);
    }
    std::uint8_t byte() {
        ensure();
        return u8(body_, at_++);
    }
    std::uint16_t word() { return static_cast<std::uint16_t>(byte() | (byte() << 8)); }
    std::uint32_t dword() { return word() | (std::uint32_t{word()} << 16); }
    void skip(std::uint64_t n) {
        while (n > 0) {
            ensure();
            const std::size_t taken =
                static_cast<std::size_t>(std::min<std::uint64_t>(n, body_.size() - at_));
            at_ += taken;
            n -= taken;
        }
    }
    // `count` characters, one or two bytes each as `wide` says until a record ends among them.
    std::u16string characters(std::size_t count, bool wide) {
        std::u16string units;
        while (units.size() < count) {
            if (at_ == body_.size()) {
                next();
                const std::uint8_t width = body_.empty() ? 0xFF : u8(body_, 0);
                if (width > 0x01)
                    throw Malformed("a shared string goes on in " + where_ +
                                    ", whose first byte is no width of characters");
                wide = width == 0x01;
                at_ = 1;
                continued_ = true;
                continue;
            }
            if (wide) {
                if (body_.size() - at_ < 2)
                    throw Malformed("a character of a shared string is cut by the end of " + where_);
                units += static_cast<char16_t>(u16(body_, at_));
                at_ += 2;
            } else {
                units += static_cast<char16_t>(u8(body_, at_));
                at_ += 1;
            }
        }
        return units;
    }
    // True once the characters of a text, or what follows them, went on in a CONTINUE record.
    bool continued() const { return continued_; }
    void markContinued() { continued_ = true; }
    // The CONTINUE records read so far.
    std::size_t recordsRead() const { return recordsRead_; }
    // At the end of the record being read, moves to the CONTINUE record after it: a text that
    // begins there.
    void toNextRecordAtItsEnd() {
        Record r;
        if (at_ == body_.size() && records_.peek(r) && r.type == kContinue)
            next();
    }
    // The bytes left in the record being read and in the CONTINUE records after it.
    std::size_t bytesLeft() const {
        std::size_t left = body_.size() - at_;
        Records rest = records_;
        Record r;
        while (rest.next(r) && r.type == kContinue)
            left += r.body.size();
        return left;
    }
    // The record being read, as a message names it.
    const std::string& where() const { return where_; }

private:
    void ensure() {
        if (at_ == body_.size())
            next();
    }
    void next() {
        Record r;
        const std::size_t at = records_.at();
        if (!records_.peek(r) || r.type != kContinue)
            throw Malformed("a shared string runs past the records that hold it, after " + where_);
        records_.next(r);
        body_ = r.body;
        at_ = 0;
        where_ = recordNamed("CONTINUE", at);
        ++recordsRead_;
    }

    Records& records_;
    std::string_view body_;
    std::size_t at_ = 0;
    bool continued_ = false;
    std::size_t recordsRead_ = 0;
    std::string where_;
};

// The flags a shared string's head may hold: two bytes a character, phonetic guides, formatting runs.
constexpr std::uint8_t kStringFlags = 0x01 | 0x04 | 0x08;

// The number of the workbook's shared strings, which are kept in `kept` (in UTF-16 code units) when
// it is given: the SST record whose body is `body`, at byte `at`, and the CONTINUE records after it
// (the cursor of `records` stands after the SST record). A table that ends before the count it
// gives holds the strings it has; one whose records hold more than its strings, or a string whose
// flags or characters cannot be, is damaged (Malformed, naming the record).
std::size_t sharedStrings(Records& records, std::string_view body, std::size_t at, bool& continued,
                          std::vector<std::u16string>* kept) {
    Continued in(records, body, "SST", at);
    in.dword(); // the cells that use a shared string
    const std::uint32_t count = in.dword();
    std::uint32_t i = 0;
    for (; i < count && !in.atEnd(); ++i) {
        // A string's head (its length, flags and the sizes of what follows its characters) is
        // never cut by the end of a record: writers begin the string in the next one. Cut, the
        // library reads past the record.
        in.toNextRecordAtItsEnd();
        const std::size_t record = in.recordsRead();
        const std::string where = in.where();
        const std::uint16_t length = in.word();
        const std::uint8_t flags = in.byte();
        if ((flags & ~kStringFlags) != 0)
            throw Malformed("shared string " + std::to_string(i + 1) + " has flags no string has, in " +
                            in.where());
        const std::uint16_t runs = (flags & 0x08) ? in.word() : 0;
        const std::uint32_t phonetic = (flags & 0x04) ? in.dword() : 0;
        if (in.recordsRead() != record)
            throw Malformed("the head of shared string " + std::to_string(i + 1) + " is cut by the end of " +
                            where);
        std::u16string characters = in.characters(length, (flags & 0x01) != 0);
        if (kept)
            kept->push_back(std::move(characters));
        // Formatting runs or phonetic guides that go on in a CONTINUE record are misread by the
        // library as continued characters are: the table is read here.
        const std::size_t tail = in.recordsRead();
        in.skip(4 * std::uint64_t{runs});
        in.skip(phonetic);
        if (in.recordsRead() != tail)
            in.markContinued();
    }
    if (i == count && !in.atEnd())
        throw Malformed("the shared-string table holds " + std::to_string(in.bytesLeft()) +
                        " bytes after its last string, in " + in.where());
    continued = in.continued();
    return i;
}

// The number of an RK value: a 30-bit whole number or the high bits of a double, either
// hundredths when its lowest bit says so.
double rkNumber(std::uint32_t rk) {
    double d = 0;
    if (rk & 0x02) {
        d = static_cast<double>(static_cast<std::int32_t>(rk) >> 2);
    } else {
        const std::uint64_t bits = std::uint64_t{rk & 0xFFFFFFFCu} << 32;
        std::memcpy(&d, &bits, sizeof d);
    }
    return (rk & 0x01) ? d / 100 : d;
}

// The characters of an Excel 95 text, one byte each in the workbook's code page: ASCII in any,
// and the rest of Windows' Western code page (1252, which SheetJS and Gnumeric write). Nothing
// for a text of other characters in another code page, which is not read here.
std::optional<std::u16string> codePageText(std::string_view bytes, std::uint16_t codePage) {
    // 0x80 to 0x9F of code page 1252; the rest of its upper half is Latin-1.
    static constexpr char16_t kWindows1252[32] = {
        0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};
    std::u16string units;
    units.reserve(bytes.size());
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        if (b < 0x80)
            units += static_cast<char16_t>(b);
        else if (codePage != 1252)
            return std::nullopt;
        else
            units += b < 0xA0 ? kWindows1252[b - 0x80] : static_cast<char16_t>(b);
    }
    return units;
}

// What the globals of a workbook stream of Excel 97 (BIFF8) or Excel 95 (BIFF5) give the reading
// from records.
struct Globals {
    std::vector<ActiveSheet> sheets;
    std::vector<std::string> names; // of the sheets, in their order
    std::optional<std::size_t> currentTab;
    bool encrypted = false;
    bool date1904 = false;
    std::vector<std::u16string> strings; // when kept
    std::size_t stringCount = 0;
    bool stringContinued = false;
    std::uint16_t version = kBiff8;
    std::uint16_t codePage = 1252; // of Excel 95's texts
};

constexpr std::uint16_t kCodePage = 0x0042;

// The code pages a workbook's CODEPAGE record may name: ASCII, the DOS and Windows
// code pages, UTF-16, and the Macintosh ones.
bool knownCodePage(std::uint16_t page) {
    static constexpr std::uint16_t kPages[] = {
        367,  437,  720,  737,  775,  850,  852,   855,   857,   858,   860,   861,   862,   863,
        864,  865,  866,  869,  874,  932,  936,   949,   950,   1200,  1250,  1251,  1252,  1253,
        1254, 1255, 1256, 1257, 1258, 1361, 10000, 10006, 10007, 10029, 10079, 10081, 32768, 32769};
    return std::find(std::begin(kPages), std::end(kPages), page) != std::end(kPages);
}

// Why a record of the workbook's settings holds what no workbook does (a date system other than
// 1900's and 1904's, a code page that is none); nothing when it does not. Read on, the library
// takes every date four years out, or finds no sheet.
std::optional<std::string> settingFault(const Record& r) {
    if (r.type == kDateMode) {
        if (const std::uint16_t mode = u16(r.body, 0); mode > 1)
            return "a date system of " + std::to_string(mode) +
                   ", which is neither 0 (dates counted from 1900) nor 1 (from 1904)";
    } else if (r.type == kCodePage) {
        if (const std::uint16_t page = u16(r.body, 0); !knownCodePage(page))
            return "the code page " + std::to_string(page) + ", which no workbook is written in";
    }
    return std::nullopt;
}

// Takes what the globals record `r`, at byte `at`, gives the reading from records, the shared
// strings kept when `keepStrings`.
void globalsRecord(Globals& g, const Record& r, Records& records, std::size_t at, bool keepStrings) {
    if (const auto fault = settingFault(r))
        throw Malformed(*fault);
    if (r.type == kWindow1 && !g.currentTab) {
        g.currentTab = u16(r.body, 10);
    } else if (r.type == kDateMode) {
        g.date1904 = u16(r.body, 0) != 0;
    } else if (r.type == kCodePage) {
        g.codePage = u16(r.body, 0);
    } else if (r.type == kBoundSheet) {
        ActiveSheet sheet;
        sheet.index = g.sheets.size();
        sheet.offset = u32(r.body, 0);
        sheet.worksheet = u8(r.body, 5) == kWorksheetType;
        g.sheets.push_back(sheet);
        const std::size_t length = u8(r.body, 6);
        std::u16string name;
        if (g.version != kBiff8) {
            // Excel 95's name: its bytes in the code page, a character it cannot give as U+FFFD.
            for (std::size_t i = 0; i < length; ++i) {
                const char byte = static_cast<char>(u8(r.body, 7 + i));
                name += codePageText(std::string_view(&byte, 1), g.codePage).value_or(u"\uFFFD");
            }
        } else {
            const bool wide = (u8(r.body, 7) & 0x01) != 0;
            for (std::size_t i = 0; i < length; ++i)
                name += static_cast<char16_t>(wide ? u16(r.body, 8 + 2 * i) : u8(r.body, 8 + i));
        }
        g.names.push_back(utf8(name));
    } else if (r.type == kSst) {
        g.stringCount =
            sharedStrings(records, r.body, at, g.stringContinued, keepStrings ? &g.strings : nullptr);
    }
}

// The name of a globals record that readGlobals or activeSheet reads.
const char* globalsRecordName(std::uint16_t type) {
    switch (type) {
    case kWindow1:
        return "WINDOW1";
    case kDateMode:
        return "DATEMODE";
    case kCodePage:
        return "CODEPAGE";
    case kBoundSheet:
        return "BOUNDSHEET";
    default:
        return "SST";
    }
}

// Walks the globals, keeping the shared strings when `keepStrings` (counting them otherwise);
// nothing for a workbook of a version other than Excel 97's and Excel 95's. Throws Malformed,
// naming the record, when a record it reads is damaged or holds a setting no workbook has.
std::optional<Globals> readGlobals(std::string_view stream, bool keepStrings = true) {
    Records records(stream, 0);
    Record r;
    if (!records.next(r) || r.type != kBof)
        throw Malformed("the workbook stream does not begin with a workbook");
    const std::uint16_t version = u16(r.body, 0);
    if ((version != kBiff8 && version != kBiff5) || u16(r.body, 2) != kGlobalsBof)
        return std::nullopt;
    Globals g;
    g.version = version;
    std::size_t at = records.at();
    while (records.next(r) && r.type != kEof) {
        if (r.type == kFilePass) {
            g.encrypted = true;
            return g;
        }
        try {
            globalsRecord(g, r, records, at, keepStrings);
        } catch (const Malformed& e) {
            // The shared-string table names its own record, which may be a CONTINUE record.
            if (r.type == kSst)
                throw;
            throw Malformed(std::string(e.what()) + ", in " + recordNamed(globalsRecordName(r.type), at));
        }
        at = records.at();
    }
    return g;
}

// What the records of a worksheet say of its rows: the last row they declare (its DIMENSIONS and
// INDEX records, and the ROW records of rows that hold cells) and the last row they reach (its
// cell records, and the ROW records of rows that hold none). A sheet whose records end before the
// rows they declare has lost rows.
class SheetExtent {
public:
    void declared(std::size_t lastRow, std::string by) {
        if (lastRow > declared_) {
            declared_ = lastRow;
            declaredBy_ = std::move(by);
        }
    }
    void reached(std::size_t row) { reached_ = std::max(reached_, row); }

    // Throws Malformed when the sheet, whose EOF record is at byte `end`, ends before a row its
    // records declare.
    void check(std::size_t end) const {
        if (declared_ > reached_)
            throw Malformed("the sheet ends at byte " + std::to_string(end) + " (its EOF record) after row " +
                            std::to_string(reached_) + ", before row " + std::to_string(declared_) +
                            ", which " + declaredBy_);
    }

private:
    std::size_t declared_ = 0;
    std::size_t reached_ = 0;
    std::string declaredBy_;
};

class SheetWalk {
public:
    // With `strings`, the value cells are read too, each counted against `budget` before it is
    // built: a sheet past the limits of one ends the walk (SheetTooLarge) before it holds them.
    // With `percentByXf`, each number is marked with the places of the percentage its cell format
    // shows (percentPlacesOfXfs), and a cell that names a format the workbook does not have is
    // damage. A text cell that names a shared string past `stringCount` (the strings' own count
    // when `strings` is given) is damage too.
    SheetWalk(std::string_view stream, std::uint16_t version,
              const std::vector<std::u16string>* strings = nullptr, SheetBudget* budget = nullptr,
              const std::vector<int>* percentByXf = nullptr, std::optional<std::size_t> stringCount = {},
              std::uint16_t codePage = 1252)
        : stream_(stream), biff8_(version == kBiff8), strings_(strings), budget_(budget),
          percentByXf_(percentByXf), stringCount_(strings ? std::optional(strings->size()) : stringCount),
          codePage_(codePage) {}

    // The rows hidden in the sheet and whether a filter hides rows, once walk() has run.
    RowMarks marks;
    // The columns of the sheet's filter, from the range's first column (from 1), once walk() has run.
    std::vector<FilterColumn> filterColumns;
    // The cells of the sheet's number and text records, once walk() has run.
    std::vector<ValueCell> valueCells;

    std::vector<BiffCell> walk(std::size_t offset) {
        Records records(stream_, offset);
        Record r;
        if (!records.next(r) || r.type != kBof || u16(r.body, 2) != kWorksheetBof)
            throw Malformed("the active sheet does not begin where the workbook says");
        // Charts embedded in a sheet are sheets of their own within it, between BOF and EOF.
        int depth = 1;
        SheetExtent extent;
        std::size_t at = records.at();
        while (depth > 0) {
            at = records.at();
            if (!records.next(r))
                throw Malformed("the active sheet's records end at byte " + std::to_string(at) +
                                ", before its EOF record");
            try {
                if (r.type == kEof && !r.body.empty())
                    throw Malformed(*lengthFault(r, biff8_));
                if (r.type == kBof)
                    ++depth;
                else if (r.type == kEof)
                    --depth;
                else if (depth == 1)
                    sheetRecord(r, records, extent, at);
            } catch (const Malformed& e) {
                throw Malformed(sheetRecordAt(r.type, at) + ": " + e.what());
            }
        }
        extent.check(at);
        std::sort(marks.hidden.begin(), marks.hidden.end());
        marks.hidden.erase(std::unique(marks.hidden.begin(), marks.hidden.end()), marks.hidden.end());
        std::stable_sort(cells_.begin(), cells_.end(), [](const BiffCell& a, const BiffCell& b) {
            return a.row != b.row ? a.row < b.row : a.column < b.column;
        });
        cells_.erase(std::unique(cells_.begin(), cells_.end(),
                                 [](const BiffCell& a, const BiffCell& b) {
                                     return a.row == b.row && a.column == b.column;
                                 }),
                     cells_.end());
        std::stable_sort(valueCells.begin(), valueCells.end(), [](const ValueCell& a, const ValueCell& b) {
            return a.row != b.row ? a.row < b.row : a.column < b.column;
        });
        return std::move(cells_);
    }

private:
    // One record of the sheet itself (not of a chart within it), at byte `at`.
    void sheetRecord(const Record& r, Records& records, SheetExtent& extent, std::size_t at) {
        if (const auto fault = lengthFault(r, biff8_))
            throw Malformed(*fault);
        if (isCellRecord(r.type)) {
            checkCells(r);
            extent.reached(std::size_t{u16(r.body, 0)} + 1);
            valueCell(r);
        }
        if (r.type == kFormula) {
            formula(r.body, records);
        } else if (r.type == kBoolErr) {
            boolErr(r.body);
        } else if (r.type == kRow) {
            const std::size_t row = std::size_t{u16(r.body, 0)} + 1;
            // First and last column (plus one) of its cells: none when they are the same. The
            // columns are a hint (some writers give the sheet's last column in every row): the
            // row's cells decide where it ends.
            if (u16(r.body, 4) > u16(r.body, 2))
                extent.declared(row, "the ROW record at byte " + std::to_string(at) + " says holds cells");
            else
                extent.reached(row);
            if (u16(r.body, 12) & kRowHidden)
                marks.hidden.push_back(static_cast<int>(row));
        } else if (r.type == kDimensions || r.type == kIndex) {
            // The first row and the last row plus one (from 0), after the INDEX record's reserved bytes.
            const std::size_t from = r.type == kIndex ? 4 : 0;
            const bool wide = r.type == kIndex ? biff8_ : r.body.size() == 14;
            const std::size_t first = wide ? u32(r.body, from) : u16(r.body, from);
            const std::size_t end = wide ? u32(r.body, from + 4) : u16(r.body, from + 2);
            if (end > first)
                extent.declared(end, sheetRecordAt(r.type, at) + " declares");
        } else if (r.type == kColInfo) {
            // First and last column (from 0), width, format, then flags: bit 0 hides them.
            if (r.body.size() < 10)
                throw Malformed("a COLINFO record is cut short");
            const int first = u16(r.body, 0) + 1;
            const int last = std::min<int>(u16(r.body, 2) + 1, kMaxXlsColumn);
            if ((u16(r.body, 8) & 0x0001) && first <= last)
                marks.hiddenColumns.push_back({first, last});
        } else if (r.type == kFilterMode) {
            marks.filtered = true;
        } else if (r.type == kAutoFilter) {
            filterColumns.push_back(autoFilter(r.body));
        } else if (strings_) {
            value(r);
        }
    }

    // The last column (from 1) of the cells of the cell record `r`.
    static int lastColumnOf(const Record& r) {
        if (r.type == kMulRk || r.type == kMulBlank)
            return u16(r.body, r.body.size() - 2) + 1;
        return u16(r.body, 2) + 1;
    }

    // Throws Malformed for a cell record whose cells lie beyond the last column, name a cell
    // format the workbook does not have (a blank cell's format shows nothing: it stays empty
    // whatever its format), or a shared string its table does not hold.
    void checkCells(const Record& r) const {
        const int row = u16(r.body, 0) + 1;
        const int first = u16(r.body, 2) + 1;
        const int last = lastColumnOf(r);
        const auto cell = [&](int column) { return "cell " + columnName(column) + std::to_string(row); };
        if (last > kMaxXlsColumn)
            throw Malformed("it names a cell of row " + std::to_string(row) + " in column " +
                            std::to_string(last) + ", beyond the last column of a sheet (" +
                            columnName(kMaxXlsColumn) + ")");
        if (percentByXf_ && r.type != kBlank && r.type != kMulBlank) {
            const std::size_t each = r.type == kMulRk ? 6 : 0;
            for (int column = first; column <= last; ++column) {
                const std::uint16_t xf = u16(r.body, 4 + each * static_cast<std::size_t>(column - first));
                if (xf >= percentByXf_->size())
                    throw Malformed(cell(column) + " names the cell format " + std::to_string(xf) +
                                    ", which the workbook does not have (its XF records give " +
                                    std::to_string(percentByXf_->size()) + ")");
            }
        }
        if (r.type == kLabelSst && stringCount_ && u32(r.body, 6) >= *stringCount_)
            throw Malformed(cell(first) + " names shared string " +
                            std::to_string(u32(r.body, 6) + std::uint64_t{1}) +
                            ", where the workbook's table holds " + std::to_string(*stringCount_));
    }

    // The places of the percentage the cell format `xf` shows; -1 for one that shows none.
    int percentPlacesOf(std::uint16_t xf) const {
        return percentByXf_ && xf < percentByXf_->size() ? (*percentByXf_)[xf] : -1;
    }

    // Notes the cells of a number or text record (the library's cells there are never empty).
    void valueCell(const Record& r) {
        const int row = u16(r.body, 0) + 1;
        const int column = u16(r.body, 2) + 1;
        switch (r.type) {
        case kNumber:
        case kRk:
            valueCells.push_back({row, column, percentPlacesOf(u16(r.body, 4))});
            return;
        case kMulRk:
            for (std::size_t i = 0; i < (r.body.size() - 6) / 6; ++i)
                valueCells.push_back(
                    {row, column + static_cast<int>(i), percentPlacesOf(u16(r.body, 4 + 6 * i))});
            return;
        case kLabelSst:
        case kLabel:
        case kRString:
            valueCells.push_back({row, column, -1});
            return;
        default:
            return;
        }
    }

    BiffCell& add(std::string_view body) {
        BiffCell c;
        c.row = u16(body, 0) + 1;
        c.column = u16(body, 2) + 1;
        if (c.column > kMaxXlsColumn)
            throw Malformed("a cell lies beyond the last column");
        c.percentPlaces = percentPlacesOf(u16(body, 4));
        cells_.push_back(std::move(c));
        return cells_.back();
    }

    // The cells of value records, read when the sheet is read from its records alone.
    void value(const Record& r) {
        if (budget_ && (r.type == kNumber || r.type == kRk))
            budget_->cell();
        switch (r.type) {
        case kNumber: {
            if (r.body.size() < 14)
                throw Malformed("a number record is cut short");
            BiffCell& c = add(r.body);
            double d = 0;
            std::memcpy(&d, r.body.data() + 6, sizeof d);
            if (std::isfinite(d))
                c.value = d;
            else
                unreadable(c, "it holds a value that is not a number");
            return;
        }
        case kRk:
            if (r.body.size() < 10)
                throw Malformed("a number record is cut short");
            add(r.body).value = rkNumber(u32(r.body, 6));
            return;
        case kMulRk: {
            // Row, first column, then six bytes a cell, then the last column.
            if (r.body.size() < 6 || (r.body.size() - 6) % 6 != 0)
                throw Malformed("a record of numbers is cut short");
            const std::size_t count = (r.body.size() - 6) / 6;
            const int row = u16(r.body, 0) + 1;
            const int first = u16(r.body, 2) + 1;
            if (first + static_cast<int>(count) - 1 > kMaxXlsColumn)
                throw Malformed("a cell lies beyond the last column");
            for (std::size_t i = 0; i < count; ++i) {
                if (budget_)
                    budget_->cell();
                BiffCell c;
                c.row = row;
                c.column = first + static_cast<int>(i);
                c.value = rkNumber(u32(r.body, 4 + 6 * i + 2));
                c.percentPlaces = percentPlacesOf(u16(r.body, 4 + 6 * i));
                cells_.push_back(std::move(c));
            }
            return;
        }
        case kLabelSst: {
            if (r.body.size() < 10)
                throw Malformed("a text record is cut short");
            // checkCells has found the string in the table.
            textValue(add(r.body), (*strings_)[u32(r.body, 6)]);
            return;
        }
        case kLabel:
        case kRString: {
            BiffCell& c = add(r.body);
            const std::size_t length = u16(r.body, 6);
            if (!biff8_) {
                // Excel 95's form: the length, then a byte a character in the code page.
                if (r.body.size() - 8 < length)
                    return unreadable(c, "its text is cut short");
                const auto units = codePageText(r.body.substr(8, length), codePage_);
                if (!units)
                    return unreadable(c, "its text is in the code page " + std::to_string(codePage_) +
                                             ", which cannot be read");
                textValue(c, *units);
                return;
            }
            const bool wide = (u8(r.body, 8) & 0x01) != 0;
            if (r.body.size() - 9 < length * (wide ? 2 : 1))
                return unreadable(c, "its text is cut short");
            std::u16string units;
            for (std::size_t i = 0; i < length; ++i)
                units += static_cast<char16_t>(wide ? u16(r.body, 9 + 2 * i) : u8(r.body, 9 + i));
            textValue(c, units);
            return;
        }
        default:
            return;
        }
    }

    // A text cell, counted with its text before the text is built.
    void textValue(BiffCell& c, const std::u16string& units) {
        if (units.size() > kMaxCellText) {
            if (budget_)
                budget_->cell();
            return unreadable(c, "its text is longer than a cell holds");
        }
        if (budget_)
            budget_->cell(utf8Bytes(units));
        c.value = utf8(units);
    }

    // The criteria of one column of the sheet's filter: its column from the range's first (from 0),
    // how its one or two conditions join, and each condition (a DOPER structure), the texts of
    // those that compare with a text after them.
    static FilterColumn autoFilter(std::string_view body) {
        if (body.size() < 24)
            throw Malformed("an AUTOFILTER record is cut short");
        FilterColumn column;
        column.column = u16(body, 0) + 1;
        const std::uint16_t flags = u16(body, 2);
        column.all = (flags & 0x0003) == 0;
        column.known = (flags & 0x0010) == 0; // not the largest or smallest values
        std::size_t text = 24;
        for (const std::size_t at : {std::size_t{4}, std::size_t{14}}) {
            const std::uint8_t kind = u8(body, at);
            const std::uint8_t sign = u8(body, at + 1);
            FilterCondition c;
            if (sign >= 1 && sign <= 6)
                c.op = static_cast<FilterCondition::Op>(sign - 1);
            if (kind == 0x00) // no condition
                continue;
            if (kind == 0x02) {
                c.value = rkNumber(u32(body, at + 2));
            } else if (kind == 0x04) {
                double d = 0;
                std::memcpy(&d, body.substr(at + 2, 8).data(), sizeof d);
                c.value = d;
            } else if (kind == 0x06) {
                const std::size_t length = u8(body, at + 6);
                const bool wide = (u8(body, text) & 0x01) != 0;
                std::u16string units;
                for (std::size_t i = 0; i < length; ++i)
                    units +=
                        static_cast<char16_t>(wide ? u16(body, text + 1 + 2 * i) : u8(body, text + 1 + i));
                text += 1 + length * (wide ? 2 : 1);
                c.value = utf8(units);
            } else {
                // A Yes/No or error, all blanks, all that are not blank: not weighed here.
                column.known = false;
                continue;
            }
            if (sign < 1 || sign > 6)
                column.known = false;
            column.conditions.push_back(std::move(c));
        }
        return column;
    }

    static void unreadable(BiffCell& c, std::string why) {
        c.value = Variant();
        c.flaw = CellFlaw{c.column, CellFlaw::Kind::Unreadable, std::move(why)};
    }

    void formula(std::string_view body, Records& records) {
        if (body.size() < 20)
            throw Malformed("a formula record is cut short");
        BiffCell& c = add(body);
        const std::string_view result = body.substr(6, 8);
        if (u16(result, 6) != 0xFFFF) {
            double d = 0;
            std::memcpy(&d, result.data(), sizeof d);
            // Some writers save a formula that yields a text or a Yes/No with the number 0 in
            // place of its result; that number is no value the cell holds.
            const std::size_t tokenBytes = u16(body, 20);
            const Yields yields = yieldOf(body.substr(22, std::min(tokenBytes, body.size() - 22)));
            if (yields == Yields::Text)
                unreadable(c, "its formula's text result was not saved with the workbook");
            else if (yields == Yields::YesNo)
                unreadable(c, "its formula's Yes/No result was not saved with the workbook");
            else if (!std::isfinite(d))
                unreadable(c, "its formula result is not a number");
            else
                c.value = d;
            return;
        }
        switch (u8(result, 0)) {
        case kTextResult:
            text(c, records);
            return;
        case kYesNoResult:
            c.value = u8(result, 2) != 0;
            return;
        case kErrorResult:
            c.flaw = CellFlaw{c.column, CellFlaw::Kind::Error, errorText(u8(result, 2))};
            return;
        case kEmptyTextResult:
            c.value = std::string();
            return;
        default:
            unreadable(c, "its formula result is of an unknown kind");
        }
    }

    // The text result of a formula: the STRING record after it (shared-formula, array and
    // table records may come between), continued in CONTINUE records when it is long. A STRING
    // record whose length is not its characters' (more bytes, or fewer with no CONTINUE record
    // after it for the rest) would have the walk read the records after it from the wrong bytes:
    // Malformed, naming it, in a message that names the formula's own record.
    void text(BiffCell& c, Records& records) {
        Record r;
        while (records.peek(r) && (r.type == kSharedFormula || r.type == kArray || r.type == kTable))
            records.next(r);
        if (!records.peek(r) || r.type != kString)
            return unreadable(c, "its formula's text result is missing");
        std::string where = "the STRING record of its text result, at byte " + std::to_string(records.at());
        records.next(r);
        if (!biff8_) {
            // Excel 95's form: the length, then a byte a character in the code page.
            const std::size_t length = r.body.size() < 2 ? 0 : u16(r.body, 0);
            if (r.body.size() < 2 || r.body.size() != 2 + length)
                throw Malformed(where + ": it holds " + std::to_string(r.body.size()) +
                                " bytes, where a record of its kind holds 2 and its characters");
            const auto units = codePageText(r.body.substr(2), codePage_);
            if (!units)
                return unreadable(c, "its formula's text result is in the code page " +
                                         std::to_string(codePage_) + ", which cannot be read");
            c.value = utf8(*units);
            return;
        }
        if (const auto fault = lengthFault(r, biff8_))
            throw Malformed(where + ": " + *fault);
        std::string_view body = r.body;
        const std::size_t length = u16(body, 0);
        const std::uint8_t flags = u8(body, 2);
        if (length > kMaxCellText || (flags & ~0x01) != 0)
            return unreadable(c, "its formula's text result is in a form that cannot be read");
        bool wide = (flags & 0x01) != 0;
        std::size_t at = 3;
        std::u16string units;
        const auto cutShort = [&] {
            return Malformed(where + ": it ends after " + std::to_string(units.size()) + " of the " +
                             std::to_string(length) + " characters of the text, and no CONTINUE record " +
                             "follows with the rest");
        };
        while (units.size() < length) {
            if (at == body.size()) {
                // The characters go on in a CONTINUE record, which starts with its own flags. A
                // record too short for its text leaves the walk on bytes that are no record's
                // head, which may seem one that runs past the stream: the STRING record is named.
                bool continues = false;
                try {
                    continues = records.peek(r) && r.type == kContinue && !r.body.empty();
                } catch (const Malformed&) {
                }
                if (!continues)
                    throw cutShort();
                where = "the CONTINUE record of its text result, at byte " + std::to_string(records.at());
                records.next(r);
                body = r.body;
                wide = (u8(body, 0) & 0x01) != 0;
                at = 1;
                continue;
            }
            if (wide) {
                if (body.size() - at < 2)
                    throw Malformed(where + ": it ends within a character of the text");
                units += static_cast<char16_t>(u16(body, at));
                at += 2;
            } else {
                units += static_cast<char16_t>(u8(body, at));
                at += 1;
            }
        }
        c.value = utf8(units);
    }

    void boolErr(std::string_view body) {
        if (body.size() < 8)
            throw Malformed("a Yes/No record is cut short");
        BiffCell& c = add(body);
        const std::uint8_t value = u8(body, 6);
        if (u8(body, 7) != 0)
            c.flaw = CellFlaw{c.column, CellFlaw::Kind::Error, errorText(value)};
        else
            c.value = value != 0;
    }

    std::string_view stream_;
    bool biff8_;
    const std::vector<std::u16string>* strings_;
    SheetBudget* budget_;
    const std::vector<int>* percentByXf_;
    std::optional<std::size_t> stringCount_;
    std::uint16_t codePage_; // of Excel 95's texts
    std::vector<BiffCell> cells_;
};

// The places of the percentage each cell format of the workbook shows (its XF records, in their
// order, which is the index a cell names), -1 for a format that shows none: the built-in "0%" and
// "0.00%", and the workbook's own number formats (FORMAT records) that show one.
std::vector<int> percentPlacesOfXfs(std::string_view stream) {
    Records records(stream, 0);
    Record r;
    records.next(r); // the globals' BOF, which activeSheet has checked
    const bool biff8 = u16(r.body, 0) == kBiff8;
    std::map<int, int> formats;
    std::vector<int> places;
    std::size_t at = records.at();
    while (records.next(r) && r.type != kEof) {
        try {
            if (r.type == kFormat) {
                // Its number, then its code: a length and, in Excel 97's form, a width flag. Only
                // the signs that tell a percentage count; other characters stand as '?'. A code
                // longer than its record (continued) is weighed by what the record holds.
                const int id = u16(r.body, 0);
                const std::size_t length = biff8 ? u16(r.body, 2) : u8(r.body, 2);
                const bool wide = biff8 && (u8(r.body, 4) & 0x01) != 0;
                const std::size_t from = biff8 ? 5 : 3;
                std::string code;
                for (std::size_t i = 0; i < length; ++i) {
                    const std::size_t byte = from + i * (wide ? 2 : 1);
                    if (byte + (wide ? 2 : 1) > r.body.size())
                        break;
                    const unsigned c = wide ? u16(r.body, byte) : u8(r.body, byte);
                    code += c < 0x80 ? static_cast<char>(c) : '?';
                }
                if (const auto p = percentPlaces(code))
                    formats[id] = *p;
            } else if (r.type == kXf) {
                const int id = u16(r.body, 2);
                const auto own = formats.find(id);
                places.push_back(own != formats.end() ? own->second : builtInPercentPlaces(id));
            }
        } catch (const Malformed& e) {
            throw Malformed(std::string(e.what()) + ", in " +
                            recordNamed(r.type == kXf ? "XF" : "FORMAT", at));
        }
        at = records.at();
    }
    return places;
}

// The range of the filter of the sheet `index` (from 0): the rows and first column of the area
// its built-in name _FilterDatabase (code 0x0D) refers to. Nothing when the workbook names none.
std::optional<SheetFilter> filterRange(std::string_view stream, std::size_t index, int& firstColumn) {
    Records records(stream, 0);
    Record r;
    records.next(r); // the globals' BOF, which activeSheet has checked
    std::size_t at = records.at();
    while (records.next(r) && r.type != kEof) {
        const std::size_t here = std::exchange(at, records.at());
        if (r.type != kName || r.body.size() < 16)
            continue;
        try {
            const std::uint16_t flags = u16(r.body, 0);
            const std::size_t length = u8(r.body, 3);
            const std::size_t formulaBytes = u16(r.body, 4);
            const std::size_t sheet = u16(r.body, 8);
            // A built-in name of one character: its code.
            if (!(flags & 0x0020) || length != 1 || sheet != index + 1 || u8(r.body, 15) != 0x0D)
                continue;
            const std::size_t at = 14 + 1 + ((u8(r.body, 14) & 0x01) ? 2 : 1);
            if (formulaBytes < 1)
                continue;
            const auto token = static_cast<std::uint8_t>((u8(r.body, at) & 0x1F) | 0x20);
            std::size_t area = 0;
            if (token == 0x3B) // tArea3d: the sheet's index in the references, then the area
                area = at + 3;
            else if (token == 0x25) // tArea
                area = at + 1;
            else
                continue;
            SheetFilter filter;
            filter.first = u16(r.body, area) + 1;
            filter.last = u16(r.body, area + 2) + 1;
            firstColumn = (u16(r.body, area + 4) & 0x00FF) + 1;
            if (filter.last < filter.first)
                throw Malformed("the range of a sheet's filter ends before it begins");
            return filter;
        } catch (const Malformed& e) {
            throw Malformed(std::string(e.what()) + ", in " + recordNamed("NAME", here));
        }
    }
    return std::nullopt;
}

// The number of the shared strings of an Excel 97 workbook; nothing for one of an earlier version,
// which keeps its texts in its cells.
std::optional<std::size_t> sharedStringCount(std::string_view stream) {
    const std::optional<Globals> g = readGlobals(stream, false);
    return g && g->version == kBiff8 ? std::optional(g->stringCount) : std::nullopt;
}

} // namespace

std::optional<ActiveSheet> activeSheet(std::string_view stream) {
    Records records(stream, 0);
    Record r;
    if (!records.next(r) || r.type != kBof)
        throw Malformed("the workbook stream does not begin with a workbook");
    const std::uint16_t version = u16(r.body, 0);
    if ((version != kBiff8 && version != kBiff5) || u16(r.body, 2) != kGlobalsBof)
        throw Malformed("the workbook stream is of a version that cannot be read");
    std::vector<ActiveSheet> sheets;
    std::optional<std::size_t> currentTab;
    std::size_t at = records.at();
    while (records.next(r) && r.type != kEof) {
        if (r.type == kFilePass)
            return std::nullopt;
        try {
            if (const auto fault = settingFault(r))
                throw Malformed(*fault);
            if (r.type == kWindow1 && !currentTab) {
                currentTab = u16(r.body, 10);
            } else if (r.type == kBoundSheet) {
                ActiveSheet sheet;
                sheet.index = sheets.size();
                sheet.offset = u32(r.body, 0);
                sheet.worksheet = u8(r.body, 5) == kWorksheetType;
                sheets.push_back(sheet);
            }
        } catch (const Malformed& e) {
            throw Malformed(std::string(e.what()) + ", in " + recordNamed(globalsRecordName(r.type), at));
        }
        at = records.at();
    }
    if (sheets.empty())
        return std::nullopt;
    return currentTab && *currentTab < sheets.size() ? sheets[*currentTab] : sheets.front();
}

std::vector<BiffCell> biffCells(std::string_view stream) {
    const std::optional<ActiveSheet> sheet = activeSheet(stream);
    if (!sheet || !sheet->worksheet)
        return {};
    // The globals' first record gave the version; activeSheet has checked it.
    const std::vector<int> percent = percentPlacesOfXfs(stream);
    return SheetWalk(stream, u16(stream, 4), nullptr, nullptr, &percent, sharedStringCount(stream))
        .walk(sheet->offset);
}

std::vector<ValueCell> valueCells(std::string_view stream) {
    const std::optional<ActiveSheet> sheet = activeSheet(stream);
    if (!sheet || !sheet->worksheet)
        return {};
    const std::vector<int> percent = percentPlacesOfXfs(stream);
    SheetWalk walk(stream, u16(stream, 4), nullptr, nullptr, &percent, sharedStringCount(stream));
    walk.walk(sheet->offset);
    return std::move(walk.valueCells);
}

RowMarks rowMarks(std::string_view stream) {
    const std::optional<ActiveSheet> sheet = activeSheet(stream);
    if (!sheet || !sheet->worksheet)
        return {};
    SheetWalk walk(stream, u16(stream, 4));
    walk.walk(sheet->offset);
    RowMarks marks = std::move(walk.marks);
    int firstColumn = 1;
    marks.filter = filterRange(stream, sheet->index, firstColumn);
    if (marks.filter) {
        marks.filter->columns = std::move(walk.filterColumns);
        for (FilterColumn& column : marks.filter->columns)
            column.column += firstColumn - 1;
    }
    return marks;
}

bool sharedStringContinued(std::string_view stream) {
    const std::optional<Globals> g = readGlobals(stream, false);
    return g && !g->encrypted && g->stringContinued;
}

bool readableFromRecords(std::string_view stream) {
    const std::optional<Globals> g = readGlobals(stream, false);
    return g && !g->encrypted;
}

std::optional<OwnSheet> ownSheet(std::string_view stream) {
    const std::optional<Globals> g = readGlobals(stream);
    if (!g || g->encrypted || g->sheets.empty())
        return std::nullopt;
    const std::size_t active = g->currentTab && *g->currentTab < g->sheets.size() ? *g->currentTab : 0;
    if (!g->sheets[active].worksheet)
        return std::nullopt;
    OwnSheet sheet;
    sheet.name = g->names[active];
    sheet.date1904 = g->date1904;
    SheetBudget budget;
    const std::vector<int> percent = percentPlacesOfXfs(stream);
    sheet.cells = SheetWalk(stream, g->version, &g->strings, &budget, &percent, {}, g->codePage)
                      .walk(g->sheets[active].offset);
    return sheet;
}

} // namespace qel::xls
