// A minimal writer of Excel 97-2003 workbooks for tests: BIFF8 records (a workbook globals
// part and one worksheet per sheet) in the "Workbook" stream of a version 3 compound file.
//
// It writes what a reader needs and little else: the workbook BOF, code page, window, date
// system, one font, the cell formats (general and a date format), the normal style, the sheet
// list, the shared strings and the worksheets' dimensions, window, cells and formula cells.
#include "tests/testsupport/WorkbookWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <utility>

namespace qel::test {
namespace {

constexpr std::size_t kSector = 512;
constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr std::uint32_t kFatSector = 0xFFFFFFFD;
constexpr std::uint32_t kFree = 0xFFFFFFFF;
constexpr std::uint32_t kNoStream = 0xFFFFFFFF;
// Streams shorter than this live in the compound file's mini stream: the workbook stream is
// padded to it, as spreadsheet programs pad it, unless it is to lie there.
constexpr std::size_t kMiniStreamCutoff = 4096;
constexpr std::size_t kMaxRecord = 8224;

// Cell formats: index 15 is the default cell format, 16 shows a date; the column formats follow
// from 17, their number formats from 164 (the first of a workbook's own).
constexpr std::uint16_t kGeneralXf = 15;
constexpr std::uint16_t kDateXf = 16;
constexpr std::uint16_t kFirstColumnXf = 17;
constexpr std::uint16_t kFirstOwnFormat = 164;

void le16(std::string& out, std::uint16_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>(v >> 8);
}

void le32(std::string& out, std::uint32_t v) {
    le16(out, static_cast<std::uint16_t>(v & 0xFFFF));
    le16(out, static_cast<std::uint16_t>(v >> 16));
}

void put32(std::string& out, std::size_t at, std::uint32_t v) {
    std::string bytes;
    le32(bytes, v);
    out.replace(at, 4, bytes);
}

void record(std::string& out, std::uint16_t type, const std::string& body) {
    if (body.size() > kMaxRecord)
        throw std::runtime_error("BIFF record too long for the test writer");
    le16(out, type);
    le16(out, static_cast<std::uint16_t>(body.size()));
    out += body;
}

// UTF-8 to UTF-16 code units (the test data stays within the Basic Multilingual Plane).
std::u16string utf16(const std::string& text) {
    std::u16string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        char32_t code = c;
        int extra = 0;
        if (c >= 0xE0) {
            code = c & 0x0F;
            extra = 2;
        } else if (c >= 0xC0) {
            code = c & 0x1F;
            extra = 1;
        }
        ++i;
        for (int k = 0; k < extra && i < text.size(); ++k, ++i)
            code = (code << 6) | (static_cast<unsigned char>(text[i]) & 0x3F);
        out += static_cast<char16_t>(code);
    }
    return out;
}

// The characters of a BIFF8 string after its length: a flag byte, then one byte per character
// when every character fits, else UTF-16.
std::string stringBody(const std::u16string& text) {
    bool wide = false;
    for (char16_t c : text)
        wide = wide || c > 0xFF;
    std::string out;
    out += static_cast<char>(wide ? 1 : 0);
    for (char16_t c : text) {
        if (wide)
            le16(out, c);
        else
            out += static_cast<char>(c);
    }
    return out;
}

// The shared-string table: the SST record, and CONTINUE records when it does not fit one. A
// string's head stays in one record; its characters go on in the next with a flag byte of their
// own, as spreadsheet programs write them.
void sharedStrings(std::string& g, const std::vector<std::string>& sst) {
    std::string body;
    std::uint16_t type = 0x00FC; // SST
    le32(body, static_cast<std::uint32_t>(sst.size()));
    le32(body, static_cast<std::uint32_t>(sst.size()));
    const auto goOn = [&](const std::string& start) {
        record(g, type, body);
        type = 0x003C; // CONTINUE
        body = start;
    };
    for (const auto& text : sst) {
        const std::u16string units = utf16(text);
        const std::string chars = stringBody(units);
        const std::size_t width = chars[0] == '\x01' ? 2 : 1;
        if (body.size() + 3 + width > kMaxRecord)
            goOn({});
        le16(body, static_cast<std::uint16_t>(units.size()));
        body += chars[0];
        for (std::size_t at = 1; at < chars.size(); at += width) {
            if (body.size() + width > kMaxRecord)
                goOn(std::string(1, chars[0]));
            body += chars.substr(at, width);
        }
    }
    record(g, type, body);
}

std::string bof(std::uint16_t kind) {
    std::string b;
    le16(b, 0x0600); // BIFF8
    le16(b, kind);
    le16(b, 0x0DBB); // build
    le16(b, 0x07CC); // year
    le32(b, 0);
    le32(b, 0x06);
    return b;
}

std::string xf(std::uint16_t format, bool style) {
    std::string b;
    le16(b, 0);                                  // font
    le16(b, format);                             // number format
    le16(b, style ? 0xFFF5 : 0x0001);            // locked; a style has no parent
    b += static_cast<char>(0x20);                // bottom alignment
    b += static_cast<char>(0);                   // rotation
    b += static_cast<char>(0);                   // indent
    b += static_cast<char>(style ? 0x00 : 0xF8); // attributes of its own
    le32(b, 0);                                  // borders
    le32(b, 0);                                  // border colours
    le16(b, 0x20C0);                             // pattern colours
    return b;
}

std::string cellHead(std::size_t row, std::size_t col, std::uint16_t format) {
    std::string b;
    le16(b, static_cast<std::uint16_t>(row));
    le16(b, static_cast<std::uint16_t>(col));
    le16(b, format);
    return b;
}

// The code of an error as a BIFF8 record stores it.
std::uint8_t errorCode(const std::string& error) {
    static const std::pair<const char*, std::uint8_t> codes[] = {
        {"#NULL!", 0x00}, {"#DIV/0!", 0x07}, {"#VALUE!", 0x0F}, {"#REF!", 0x17},
        {"#NAME?", 0x1D}, {"#NUM!", 0x24},   {"#N/A", 0x2A},
    };
    for (const auto& [text, code] : codes)
        if (error == text)
            return code;
    throw std::runtime_error("unknown error " + error);
}

// A FORMULA record with its stored result, and a STRING record after it for a text result: its
// characters go on in CONTINUE records, each starting with its own flag byte, when they do not
// fit one record.
void formula(std::string& s, const SheetFormula& f) {
    std::string b = cellHead(f.row, f.column, kGeneralXf);
    std::string result(8, '\0');
    const bool text = f.error.empty() && f.result.isText() && f.textSaved;
    if (!f.error.empty() || f.result.isBool() || text) {
        result[0] = static_cast<char>(!f.error.empty() ? 2 : f.result.isBool() ? 1 : 0);
        if (!f.error.empty())
            result[2] = static_cast<char>(errorCode(f.error));
        else if (f.result.isBool())
            result[2] = static_cast<char>(f.result.toBool() ? 1 : 0);
        result[6] = result[7] = static_cast<char>(0xFF);
    } else if (f.result.isNumber()) {
        const double number = f.result.toDouble();
        std::memcpy(result.data(), &number, sizeof number);
    }
    b += result;
    le16(b, 0); // flags
    le32(b, 0); // cache
    le16(b, static_cast<std::uint16_t>(f.tokens.size()));
    b += f.tokens;
    record(s, 0x0006, b);
    if (!text)
        return;
    const std::u16string wide = utf16(f.result.toString());
    std::string body;
    le16(body, static_cast<std::uint16_t>(wide.size()));
    body += static_cast<char>(1); // two bytes a character
    std::uint16_t type = 0x0207;
    for (char16_t c : wide) {
        if (body.size() + 2 > kMaxRecord) {
            record(s, type, body);
            type = 0x003C; // CONTINUE
            body = std::string(1, '\x01');
        }
        le16(body, c);
    }
    record(s, type, body);
}

// A ROW record of the row `row` (from 0) that says it holds cells in its first `columns` columns.
void rowRecord(std::string& s, std::size_t row, std::uint16_t columns) {
    std::string b;
    le16(b, static_cast<std::uint16_t>(row));
    le16(b, 0);
    le16(b, columns); // the last column plus one
    le16(b, 0x00FF);  // height
    le32(b, 0);
    le16(b, 0x0100);
    le16(b, kGeneralXf);
    record(s, 0x0208, b);
}

// A worksheet's records; its texts are added to `sst`.
std::string worksheet(const SheetData& rows, std::vector<std::string>& sst, const XlsOptions& options) {
    std::size_t columns = 0, rowCount = rows.size() * options.copies;
    for (const auto& row : rows)
        columns = std::max(columns, row.size());
    for (const auto& f : options.formulas) {
        columns = std::max(columns, f.column + 1);
        rowCount = std::max(rowCount, f.row + 1);
    }
    const auto isFormula = [&](std::size_t r, std::size_t c) {
        return std::any_of(options.formulas.begin(), options.formulas.end(),
                           [&](const SheetFormula& f) { return f.row == r && f.column == c; });
    };
    std::string s;
    record(s, 0x0809, bof(0x0010));
    std::string dim;
    le32(dim, 0);
    le32(dim, options.declaredRows ? options.declaredRows : static_cast<std::uint32_t>(rowCount));
    le16(dim, 0);
    le16(dim, options.declaredColumns ? options.declaredColumns : static_cast<std::uint16_t>(columns));
    le16(dim, 0);
    record(s, 0x0200, dim); // DIMENSIONS
    std::string window;
    le16(window, 0x06B6);
    le16(window, 0);
    le16(window, 0);
    le32(window, 0x40);
    le16(window, 0);
    le16(window, 0);
    le32(window, 0);
    record(s, 0x023E, window); // WINDOW2
    for (std::size_t r = 0; r < rows.size() * options.copies; ++r) {
        const auto& cells = rows[r % rows.size()];
        if (options.rowRecordColumns > 0)
            rowRecord(s, r, options.rowRecordColumns);
        for (std::size_t c = 0; c < cells.size(); ++c) {
            const Variant& v = cells[c];
            if (v.isNull() || isFormula(r, c))
                continue;
            if (v.isText()) {
                std::string b = cellHead(r, c, kGeneralXf);
                const std::string text = v.toString();
                std::size_t index = 0;
                while (index < sst.size() && sst[index] != text)
                    ++index;
                if (index == sst.size())
                    sst.push_back(text);
                le32(b, static_cast<std::uint32_t>(index));
                record(s, 0x00FD, b); // LABELSST
            } else if (v.isBool()) {
                std::string b = cellHead(r, c, kGeneralXf);
                b += static_cast<char>(v.toBool() ? 1 : 0);
                b += static_cast<char>(0);
                record(s, 0x0205, b); // BOOLERR
            } else {
                const bool date = v.isDate();
                std::uint16_t format = date ? kDateXf : kGeneralXf;
                for (std::size_t i = 0; i < options.columnFormats.size(); ++i)
                    if (options.columnFormats[i].first == c && r % rows.size() != 0)
                        format = static_cast<std::uint16_t>(kFirstColumnXf + i);
                std::string b = cellHead(r, c, format);
                const double number = date ? static_cast<double>(v.toDate().serial()) : v.toDouble();
                if (options.rkNumbers && number == std::floor(number) && std::fabs(number) < (1 << 28)) {
                    le32(b, (static_cast<std::uint32_t>(static_cast<std::int32_t>(number)) << 2) | 0x02);
                    record(s, 0x027E, b); // RK
                    continue;
                }
                std::uint64_t bits = 0;
                std::memcpy(&bits, &number, sizeof bits);
                le32(b, static_cast<std::uint32_t>(bits & 0xFFFFFFFF));
                le32(b, static_cast<std::uint32_t>(bits >> 32));
                record(s, 0x0203, b); // NUMBER
            }
        }
    }
    for (const auto& f : options.formulas)
        formula(s, f);
    if (options.declaredRows > rowCount)
        rowRecord(s, options.declaredRows - 1, 0); // no cells
    record(s, 0x000A, {});                         // EOF
    return s;
}

std::string workbookStream(const SheetData& rows, const XlsOptions& options) {
    std::vector<std::string> sheetNames{"Sheet1"};
    sheetNames.insert(sheetNames.end(), options.extraSheets.begin(), options.extraSheets.end());

    std::vector<std::string> sst;
    std::vector<std::string> sheets;
    sheets.push_back(worksheet(rows, sst, options));
    for (std::size_t i = 1; i < sheetNames.size(); ++i)
        sheets.push_back(worksheet({}, sst, {}));

    std::string g;
    record(g, 0x0809, bof(0x0005));
    if (options.passwordProtected) {
        std::string b;
        le16(b, 0); // XOR obfuscation
        le16(b, 0x1234);
        le16(b, 0x5678);
        record(g, 0x002F, b); // FILEPASS
    }
    std::string codepage;
    le16(codepage, options.codePage);
    record(g, 0x0042, codepage);
    std::string window;
    for (std::uint16_t v : {0, 0, 0x3000, 0x2000, 0x38, 0, 0, 1, 600})
        le16(window, v);
    record(g, 0x003D, window); // WINDOW1
    std::string datemode;
    le16(datemode, options.dateMode);
    record(g, 0x0022, datemode);
    std::string font;
    for (std::uint16_t v : {200, 0, 0x7FFF, 400, 0})
        le16(font, v);
    font += std::string(4, '\0');
    font += static_cast<char>(5);
    font += stringBody(u"Arial");
    record(g, 0x0031, font);
    for (std::size_t i = 0; i < options.columnFormats.size(); ++i) {
        std::string format;
        le16(format, static_cast<std::uint16_t>(kFirstOwnFormat + i));
        const std::u16string code = utf16(options.columnFormats[i].second);
        le16(format, static_cast<std::uint16_t>(code.size()));
        format += stringBody(code);
        record(g, 0x041E, format); // FORMAT
    }
    for (int i = 0; i < 15; ++i)
        record(g, 0x00E0, xf(0, true));
    record(g, 0x00E0, xf(0, false));  // general
    record(g, 0x00E0, xf(14, false)); // m/d/yyyy
    for (std::size_t i = 0; i + options.xfRecordsLeftOut < options.columnFormats.size(); ++i)
        record(g, 0x00E0, xf(static_cast<std::uint16_t>(kFirstOwnFormat + i), false));
    std::string style;
    le16(style, 0x8000);
    style += static_cast<char>(0);
    style += static_cast<char>(0xFF);
    record(g, 0x0293, style); // STYLE: Normal
    std::vector<std::size_t> positions;
    for (const auto& name : sheetNames) {
        std::string b;
        positions.push_back(g.size() + 4);
        le32(b, 0);
        b += static_cast<char>(0);
        b += static_cast<char>(0);
        b += static_cast<char>(name.size());
        b += stringBody(utf16(name));
        record(g, 0x0085, b); // BOUNDSHEET
    }
    sharedStrings(g, sst);
    record(g, 0x000A, {}); // EOF

    std::string stream = g;
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        put32(stream, positions[i], static_cast<std::uint32_t>(stream.size()));
        stream += sheets[i];
    }
    if (stream.size() < kMiniStreamCutoff && !options.miniStream)
        stream.resize(kMiniStreamCutoff, '\0');
    return stream;
}

// A directory entry: its name, kind (5 the root, 2 a stream, 0 unused), its left and right
// siblings and first child (indexes of entries), its first sector and its size.
struct DirectoryEntry {
    std::u16string name;
    std::uint8_t type = 0;
    std::uint32_t left = kNoStream;
    std::uint32_t right = kNoStream;
    std::uint32_t child = kNoStream;
    std::uint32_t start = 0;
    std::uint32_t size = 0;
};

void directoryEntry(std::string& out, const DirectoryEntry& entry) {
    std::string e;
    for (char16_t c : entry.name)
        le16(e, c);
    e.resize(64, '\0');
    le16(e, static_cast<std::uint16_t>(entry.name.empty() ? 0 : (entry.name.size() + 1) * 2));
    e += static_cast<char>(entry.type);
    e += static_cast<char>(1); // black
    le32(e, entry.left);
    le32(e, entry.right);
    le32(e, entry.child);
    e.resize(116, '\0'); // class id, state bits, times
    le32(e, entry.start);
    le32(e, entry.size);
    le32(e, 0);
    out += e;
}

struct NamedStream {
    std::u16string name;
    std::string bytes;
};

// Sectors of `count` in a chain from `first` in the allocation table.
void chainOf(std::vector<std::uint32_t>& fat, std::size_t first, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)
        fat[first + i] = i + 1 < count ? static_cast<std::uint32_t>(first + i + 1) : kEndOfChain;
}

std::size_t sectorsOf(std::size_t bytes, std::size_t sector = kSector) {
    return (bytes + sector - 1) / sector;
}

// A version 3 compound file of the streams, in their order. A stream shorter than 4,096 bytes
// goes to the mini stream (64-byte sectors of its own, held in regular sectors through the root
// entry), one behind another; a longer one to regular sectors. The sectors lie in this order: the
// allocation table, the directory, the mini allocation table, the mini stream, then each longer
// stream. The root entry's child is the first stream, each stream's right sibling the next.
std::string compoundFile(const std::u16string& rootName, const std::vector<NamedStream>& streams) {
    std::string mini;
    std::vector<std::uint32_t> miniFat;
    std::vector<DirectoryEntry> entries{
        {rootName, 5, kNoStream, kNoStream, streams.empty() ? kNoStream : 1, kEndOfChain, 0}};
    std::size_t dataSectors = 0; // of the longer streams
    for (std::size_t i = 0; i < streams.size(); ++i) {
        const NamedStream& s = streams[i];
        DirectoryEntry e{s.name, 2};
        e.right = i + 1 < streams.size() ? static_cast<std::uint32_t>(i + 2) : kNoStream;
        e.size = static_cast<std::uint32_t>(s.bytes.size());
        if (s.bytes.size() < kMiniStreamCutoff) {
            e.start = static_cast<std::uint32_t>(miniFat.size());
            const std::size_t count = sectorsOf(s.bytes.size(), 64);
            for (std::size_t k = 0; k < count; ++k)
                miniFat.push_back(k + 1 < count ? static_cast<std::uint32_t>(miniFat.size() + 1)
                                                : kEndOfChain);
            mini += s.bytes;
            mini.resize(miniFat.size() * 64, '\0');
        } else {
            dataSectors += sectorsOf(s.bytes.size());
        }
        entries.push_back(e);
    }
    while (entries.size() % (kSector / 128) != 0)
        entries.push_back({});

    const std::size_t dirSectors = entries.size() * 128 / kSector;
    const std::size_t miniFatSectors = sectorsOf(miniFat.size() * 4);
    const std::size_t miniSectors = sectorsOf(mini.size());
    dataSectors += dirSectors + miniFatSectors + miniSectors;
    std::size_t fatSectors = 1;
    while (fatSectors * (kSector / 4) < fatSectors + dataSectors)
        ++fatSectors;
    if (fatSectors > 109)
        throw std::runtime_error("workbook too large for the test writer");

    std::vector<std::uint32_t> fat(fatSectors * (kSector / 4), kFree);
    for (std::size_t i = 0; i < fatSectors; ++i)
        fat[i] = kFatSector;
    std::size_t next = fatSectors;
    const std::size_t dirStart = next;
    chainOf(fat, next, dirSectors);
    next += dirSectors;
    const std::size_t miniFatStart = next;
    chainOf(fat, next, miniFatSectors);
    next += miniFatSectors;
    if (miniSectors > 0) {
        entries[0].start = static_cast<std::uint32_t>(next);
        entries[0].size = static_cast<std::uint32_t>(mini.size());
    }
    chainOf(fat, next, miniSectors);
    next += miniSectors;
    std::string body;
    for (std::size_t i = 0; i < streams.size(); ++i) {
        if (streams[i].bytes.size() < kMiniStreamCutoff)
            continue;
        const std::size_t count = sectorsOf(streams[i].bytes.size());
        entries[i + 1].start = static_cast<std::uint32_t>(next);
        chainOf(fat, next, count);
        next += count;
        std::string bytes = streams[i].bytes;
        bytes.resize(count * kSector, '\0');
        body += bytes;
    }

    std::string header;
    header += std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    header += std::string(16, '\0');
    for (std::uint16_t v : {0x003E, 0x0003, 0xFFFE, 0x0009, 0x0006})
        le16(header, v);
    header += std::string(6, '\0');
    le32(header, 0); // directory sectors (version 3)
    le32(header, static_cast<std::uint32_t>(fatSectors));
    le32(header, static_cast<std::uint32_t>(dirStart));
    le32(header, 0);
    le32(header, kMiniStreamCutoff);
    le32(header, miniFatSectors > 0 ? static_cast<std::uint32_t>(miniFatStart) : kEndOfChain);
    le32(header, static_cast<std::uint32_t>(miniFatSectors));
    le32(header, kEndOfChain); // DIFAT
    le32(header, 0);
    for (std::size_t i = 0; i < 109; ++i)
        le32(header, i < fatSectors ? static_cast<std::uint32_t>(i) : kFree);

    std::string out = header;
    for (std::uint32_t v : fat)
        le32(out, v);
    for (const DirectoryEntry& e : entries)
        directoryEntry(out, e);
    std::string miniTable;
    for (std::uint32_t v : miniFat)
        le32(miniTable, v);
    miniTable.resize(miniFatSectors * kSector, '\xFF');
    mini.resize(miniSectors * kSector, '\0');
    return out + miniTable + mini + body;
}

std::u16string wide(const std::string& ascii) {
    return std::u16string(ascii.begin(), ascii.end());
}

} // namespace

void writeXls(const std::filesystem::path& path, const SheetData& rows, const XlsOptions& options) {
    std::string stream = workbookStream(rows, options);
    if (options.editStream)
        options.editStream(stream);
    std::vector<NamedStream> streams;
    if (options.smallStreamBefore > 0)
        streams.push_back({u"\x0005SummaryInformation", std::string(options.smallStreamBefore, '\x01')});
    streams.push_back({wide(options.streamName), std::move(stream)});
    writeBytes(path, compoundFile(wide(options.rootName), streams));
}

} // namespace qel::test
