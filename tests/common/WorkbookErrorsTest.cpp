// The workbook reader on files it cannot read: each is refused as an I/O error that names the
// file and the cause, and no truncated or damaged file crashes it. What no real .xlsx workbook
// holds (a text longer than a cell, more shared strings than cells, more text than the limits of
// a sheet, a part of more than 512 MB) is refused the same way, naming the limit; a real sheet of
// many shared strings is read whole.
#include "common/ServerError.h"
#include "common/Workbook.h"
#include "common/WorkbookSource.h"
#include "common/XlsxPackage.h"
#include "tests/common/peakmemory/PeakReading.h"
#include "tests/testsupport/FreshDatabase.h"
#include "tests/testsupport/WorkbookWriter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace qel {
namespace {

using test::SheetData;

const SheetData kRows{
    {"Company", "Name", "Cost"},
    {1, "Desk", 1250.0, true, Date(2010, 7, 1)},
    {1, "Chair", 80.5, false, Date(2011, 1, 1)},
};

test::XlsOptions passwordProtected() {
    test::XlsOptions o;
    o.passwordProtected = true;
    return o;
}

test::XlsOptions streamNamed(const char* name) {
    test::XlsOptions o;
    o.streamName = name;
    return o;
}

// Opens the workbook and reads every row; the error, or "" when it was read.
std::string readError(const std::filesystem::path& path) {
    try {
        Workbook book(path.string());
        while (book.nextRow()) {
            for (int c = 1; c <= 8; ++c)
                (void)book.cell(c);
        }
        return "";
    } catch (const ServerError& e) {
        EXPECT_EQ(e.kind(), ErrorKind::Io) << e.description();
        EXPECT_NE(e.description().find(path.string()), std::string::npos) << e.description();
        return e.description();
    }
}

struct BadFile {
    const char* name;
    std::function<void(const std::filesystem::path&)> make; // empty: the file does not exist
    const char* cause;                                      // part of the error's description
};

class WorkbookErrors : public ::testing::TestWithParam<BadFile> {};

TEST_P(WorkbookErrors, AreClearIoErrors) {
    const auto& c = GetParam();
    test::TempFolder folder;
    const auto path = folder.path() / "book.xlsx";
    if (c.make)
        c.make(path);
    const std::string error = readError(path);
    EXPECT_NE(error.find(c.cause), std::string::npos) << error;
}

const std::string kSheetHead =
    "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>";
const std::string kSheetTail = "</sheetData></worksheet>";

// A package with a workbook part, a sheet part of `sheetRow` repeated `rows` times, and shared
// strings of `sharedString` repeated `strings` times.
void writeRepeatedPackage(const std::filesystem::path& path, const std::string& sheetRow, std::size_t rows,
                          const std::string& sharedString, std::size_t strings,
                          const std::string& sheetType = "worksheet") {
    const std::string rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
    test::writeRepeatedZip(
        path, {{.name = "xl/workbook.xml",
                .head = R"(<workbook xmlns:r="x"><sheets><sheet name="S" r:id="rId1"/></sheets></workbook>)"},
               {.name = "xl/_rels/workbook.xml.rels",
                .head = "<Relationships><Relationship Id=\"rId1\" Type=\"" + rel + sheetType +
                        "\" Target=\"worksheets/sheet1.xml\"/><Relationship Id=\"rId2\" Type=\"" + rel +
                        "sharedStrings\" Target=\"sharedStrings.xml\"/></Relationships>"},
               {.name = "xl/sharedStrings.xml",
                .head = "<sst>",
                .piece = sharedString,
                .copies = strings,
                .tail = "</sst>"},
               {.name = "xl/worksheets/sheet1.xml",
                .head = kSheetHead,
                .piece = sheetRow,
                .copies = rows,
                .tail = kSheetTail}});
}

// A package whose sheet part (or shared strings, when `inSharedStrings`) holds `open`, `piece`
// repeated `copies` times, then `close`: a piece of markup or a text of hundreds of megabytes
// from a file of a few hundred kilobytes.
void writeLongPiece(const std::filesystem::path& path, const std::string& open, const std::string& piece,
                    std::size_t copies, const std::string& close, bool inSharedStrings = false) {
    const std::string rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
    const std::string row = "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>";
    test::RepeatedPart sheet{
        .name = "xl/worksheets/sheet1.xml", .head = kSheetHead + row, .tail = kSheetTail};
    test::RepeatedPart strings{
        .name = "xl/sharedStrings.xml", .head = "<sst><si><t>only</t></si>", .tail = "</sst>"};
    test::RepeatedPart& long_ = inSharedStrings ? strings : sheet;
    long_.head += open;
    long_.piece = piece;
    long_.copies = copies;
    long_.tail = close + long_.tail;
    test::writeRepeatedZip(
        path, {{.name = "xl/workbook.xml",
                .head = R"(<workbook xmlns:r="x"><sheets><sheet name="S" r:id="rId1"/></sheets></workbook>)"},
               {.name = "xl/_rels/workbook.xml.rels",
                .head = "<Relationships><Relationship Id=\"rId1\" Type=\"" + rel +
                        "worksheet\" Target=\"worksheets/sheet1.xml\"/><Relationship Id=\"rId2\" Type=\"" +
                        rel + "sharedStrings\" Target=\"sharedStrings.xml\"/></Relationships>"},
               strings,
               sheet});
}

// A package with a workbook part, a sheet part of the given content and shared strings.
void writeSheetPackage(const std::filesystem::path& path, const std::string& sheetXml,
                       const std::string& sheetType = "worksheet",
                       const std::string& sharedStrings = "<si><t>only</t></si>") {
    writeRepeatedPackage(path, sheetXml, 1, sharedStrings, 1, sheetType);
}

// A sheet that uses the first shared string, and the shared strings given.
void writeSharedStrings(const std::filesystem::path& path, const std::string& sharedStrings) {
    writeSheetPackage(path, "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>", "worksheet",
                      sharedStrings);
}

// Sets the size the zip's central directory declares for `part` unpacked.
void declareSize(const std::filesystem::path& path, const std::string& part, std::uint32_t size) {
    std::string bytes = test::readBytes(path);
    const std::string entry = "PK\x01\x02";
    for (std::size_t at = bytes.find(entry); at != std::string::npos; at = bytes.find(entry, at + 1)) {
        const auto nameLength =
            static_cast<unsigned char>(bytes[at + 28]) | static_cast<unsigned char>(bytes[at + 29]) << 8;
        if (bytes.compare(at + 46, static_cast<std::size_t>(nameLength), part) != 0)
            continue;
        for (int i = 0; i < 4; ++i)
            bytes[at + 24 + static_cast<std::size_t>(i)] = static_cast<char>((size >> (8 * i)) & 0xFF);
    }
    test::writeBytes(path, bytes);
}

// A shared string nearly as long as a cell holds, and the cells that show it each once.
const std::string kLongSharedString = "<si><t>" + std::string(30000, 'x') + "</t></si>";
const std::string kCellShowingIt = "<c t=\"s\"><v>0</v></c>";
const std::string kRowShowingIt = "<row>" + kCellShowingIt + "</row>";
// So many copies of the text come to more than the text of a sheet, and to more than its cells
// may show in all.
constexpr std::size_t kPastTheText = kMaxSheetTextBytes / 30000 + 1;
constexpr std::size_t kPastTheShownText = kMaxXlsxShownTextBytes / 30000 + 1;

// A row of cells that each show the first shared string.
std::string rowShowingIt(std::size_t cells) {
    std::string row = "<row>";
    for (std::size_t i = 0; i < cells; ++i)
        row += kCellShowingIt;
    return row + "</row>";
}

INSTANTIATE_TEST_SUITE_P(
    All, WorkbookErrors,
    ::testing::Values(
        BadFile{"Missing", nullptr, "No such file"},
        BadFile{"Empty", [](const auto& p) { test::writeBytes(p, ""); }, "not an Excel workbook"},
        BadFile{"PlainText", [](const auto& p) { test::writeBytes(p, "Company,Name\n1,Desk\n"); },
                "not an Excel workbook"},
        // Workbooks of Excel's formats before Excel 5.0: a bare stream of records after a BOF
        // record of their version (the version, the kind of sheet, then a NUMBER of A1 and EOF).
        BadFile{"Biff2",
                [](const auto& p) {
                    test::writeBytes(p, std::string("\x09\x00\x04\x00\x02\x00\x10\x00", 8) +
                                            std::string("\x0A\x00\x00\x00", 4));
                },
                "it is a workbook of Excel 2.1 (BIFF2), a format the program does not read: save it in a "
                "spreadsheet program as an Excel workbook (.xlsx) and import it again."},
        BadFile{"Biff3",
                [](const auto& p) {
                    test::writeBytes(p, std::string("\x09\x02\x06\x00\x00\x00\x10\x00\x00\x00", 10) +
                                            std::string("\x0A\x00\x00\x00", 4));
                },
                "it is a workbook of Excel 3.0 (BIFF3)"},
        BadFile{"Biff4",
                [](const auto& p) {
                    test::writeBytes(p, std::string("\x09\x04\x06\x00\x00\x00\x10\x00\x00\x00", 10) +
                                            std::string("\x0A\x00\x00\x00", 4));
                },
                "it is a workbook of Excel 4.0 (BIFF4)"},
        BadFile{"ZipWithoutWorkbook",
                [](const auto& p) {
                    test::writeZip(p, {{"readme.txt", "hello"}});
                },
                "it has no workbook part"},
        BadFile{"TruncatedXlsx",
                [](const auto& p) {
                    test::writeXlsx(p, kRows);
                    const auto bytes = test::readBytes(p);
                    test::writeBytes(p, bytes.substr(0, bytes.size() / 2));
                },
                "not a valid .xlsx package"},
        BadFile{"TruncatedXls",
                [](const auto& p) {
                    test::writeXls(p, kRows);
                    test::writeBytes(p, test::readBytes(p).substr(0, 1000));
                },
                "damaged or truncated"},
        BadFile{"PasswordProtectedXls", [](const auto& p) { test::writeXls(p, kRows, passwordProtected()); },
                "protected by a password"},
        BadFile{"EncryptedXlsx",
                [](const auto& p) { test::writeXls(p, {}, streamNamed("EncryptedPackage")); },
                "protected by a password"},
        BadFile{"CompoundFileWithoutWorkbook",
                [](const auto& p) { test::writeXls(p, {}, streamNamed("Other")); },
                "holds no workbook stream"},
        BadFile{"MalformedXml",
                [](const auto& p) { writeSheetPackage(p, "<row r=\"1\"><c r=\"A1\"><v>1</v></row>"); },
                "is malformed (mismatched tag"},
        BadFile{"UnknownSharedString",
                [](const auto& p) {
                    writeSheetPackage(p, "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>7</v></c></row>");
                },
                "names a shared string that does not exist"},
        BadFile{"RowsOutOfOrder",
                [](const auto& p) {
                    writeSheetPackage(p, "<row r=\"2\"><c r=\"A2\"><v>1</v></c></row><row r=\"1\"/>");
                },
                "out of order"},
        BadFile{"CellBeyondTheLastColumn",
                [](const auto& p) { writeSheetPackage(p, "<row r=\"1\"><c r=\"XFE1\"><v>1</v></c></row>"); },
                "cell reference 'XFE1' is not valid"},
        BadFile{"HugeRowNumber",
                [](const auto& p) { writeSheetPackage(p, "<row r=\"99999999999\"><c><v>1</v></c></row>"); },
                "is not a number"},
        BadFile{"ChartAsActiveSheet", [](const auto& p) { writeSheetPackage(p, "", "chartsheet"); },
                "is not a worksheet"},
        // What no real workbook holds, refused before it takes much memory.
        BadFile{"HugeCellText",
                [](const auto& p) {
                    writeSheetPackage(p, "<row r=\"1\"><c r=\"A1\"><v>" + std::string(4'000'000, '1') +
                                             "</v></c></row>");
                },
                "cell A1 holds a value longer than 32767 characters, longer than any cell's"},
        BadFile{"MoreSharedStringsThanCells",
                [](const auto& p) {
                    std::string strings;
                    for (int i = 0; i < 100000; ++i)
                        strings += "<si/>";
                    writeSharedStrings(p, strings);
                },
                "more shared strings than its sheets have room to use"},
        // One string shown again and again is copied again each time: into one row, past what
        // is held at once, and row after row, past what the cells may show in all.
        BadFile{"ARowShowingASharedStringPastTheTextOfASheet",
                [](const auto& p) {
                    writeRepeatedPackage(p, rowShowingIt(kPastTheText), 1, kLongSharedString, 1);
                },
                "cannot be read: its shared strings and the text of row 1 come to more than 32 MB, more than "
                "the program holds of a sheet at once."},
        BadFile{"CellsShowingASharedStringPastTheTextTheyMayShow",
                [](const auto& p) {
                    writeRepeatedPackage(p, kRowShowingIt, kPastTheShownText, kLongSharedString, 1);
                },
                "cannot be read: its cells show more than 512 MB of text, more than the program reads from a "
                "sheet."},
        BadFile{"PartLargerThanAnyWorkbook",
                [](const auto& p) {
                    writeSheetPackage(p, "<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>");
                    declareSize(p, "xl/worksheets/sheet1.xml", 0x7FFFFFFF);
                },
                "the part xl/worksheets/sheet1.xml unpacks to more than 512 MB"},
        // A tag, an attribute or a comment is held whole until its end: one far longer than any
        // workbook holds is refused as it grows past the limit, naming the part.
        BadFile{"AnAttributeLongerThanAnyTag",
                [](const auto& p) { writeLongPiece(p, "<row r=\"2\" spans=\"", "1:19 ", 2'000'000, "\"/>"); },
                "cannot be read: the part xl/worksheets/sheet1.xml holds a piece of markup (a tag with its "
                "attributes, a comment or the like) longer than 4 MB, more than any workbook holds."},
        BadFile{"ACommentLongerThanAnyTag",
                [](const auto& p) { writeLongPiece(p, "<!--", "note ", 2'000'000, "-->", true); },
                "cannot be read: the part xl/sharedStrings.xml holds a piece of markup"},
        BadFile{"TooManyRelationships",
                [](const auto& p) {
                    std::string rels = "<Relationships>";
                    for (int i = 0; i <= 65536; ++i)
                        rels += "<Relationship Id=\"r" + std::to_string(i) + "\" Type=\"t\" Target=\"x\"/>";
                    test::writeZip(p, {{"_rels/.rels", rels + "</Relationships>"}});
                },
                "it lists more than 65536 relationships"}),
    [](const auto& info) { return std::string(info.param.name); });

// A crafted workbook: how it is made, and what reading it in a process of its own tells ("read
// <rows>" or "refused <description>", %1 standing for its path).
struct CraftedCase {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
    const char* outcome;
};

// Makes each workbook, which must come to less than a megabyte, and reads it in a process of its
// own within `mostKb` of memory.
void expectEachReadingWithin(const std::vector<CraftedCase>& cases, long mostKb) {
    test::TempFolder folder;
    for (const CraftedCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto path = folder.path() / "crafted.xlsx";
        c.make(path);
        ASSERT_LT(std::filesystem::file_size(path), std::uintmax_t{1} << 20);
        test::expectReadingWithin(path, c.outcome, mostKb, c.name);
    }
}

// A package of a few hundred kilobytes can unpack to 300 MB of shared strings, which are held
// while the sheet is read. The reading stops at the limit of a sheet's text, while the program
// holds a fraction of what the file names; a real workbook is read in full, and so is one whose
// rows show one long shared string more often than the text limit would allow if each copy were
// held, since each is let go with its row.
TEST(WorkbookLimits, SharedStringsPastTheTextOfASheetAreRefusedInBoundedMemory) {
    expectEachReadingWithin(
        {
            {"a real workbook", [](const auto& p) { test::writeXlsx(p, kRows); }, "read 3"},
            {"300 MB of shared strings",
             [](const auto& p) { writeRepeatedPackage(p, kRowShowingIt, 10000, kLongSharedString, 10000); },
             "refused The workbook '%1' cannot be read: its shared strings hold more than 32 MB of text, "
             "more than the program reads from a sheet."},
            {"a shared string shown in rows past 32 MB",
             [](const auto& p) {
                 writeRepeatedPackage(p, kRowShowingIt, kPastTheText, kLongSharedString, 1);
             },
             "read 1119"},
        },
        200 * 1024);
}

// Texts longer than a spreadsheet's cell holds, as programs that write workbooks save them (a
// note of 40,000 characters, of 3 MB), are read whole, in a shared string or in the cell; one
// longer than the text a sheet may hold at once is refused as it is read, in memory near that.
TEST(WorkbookLimits, TextsLongerThanACellAreReadWithinTheTextOfASheet) {
    const std::string inCell = "<row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t>";
    const std::string afterCell = "</t></is></c></row>";
    const std::string refused = "refused The workbook '%1' cannot be read: ";
    const std::string past =
        " holds more than 32 MB of text, more than the program holds of a sheet at once.";
    expectEachReadingWithin(
        {
            {"a shared string of 40,000 characters",
             [](const auto& p) { writeSharedStrings(p, "<si><t>" + std::string(40000, 'x') + "</t></si>"); },
             "read 1"},
            {"a cell's text of 40,000 characters",
             [&](const auto& p) { writeLongPiece(p, inCell, "x", 40000, afterCell); }, "read 2"},
            {"a shared string of 3 MB",
             [](const auto& p) {
                 writeLongPiece(p, "<si><t>", "Kept in the hall. ", 180000, "</t></si>", true);
             },
             "read 1"},
            {"a cell's text of 3 MB",
             [&](const auto& p) { writeLongPiece(p, inCell, "Kept in the hall. ", 180000, afterCell); },
             "read 2"},
            {"a shared string past 32 MB",
             [](const auto& p) { writeLongPiece(p, "<si><t>", "xxxxxxxx", 4'500'000, "</t></si>", true); },
             "refused The workbook '%1' cannot be read: shared string 2 holds more than 32 MB of text, more "
             "than the program holds of a sheet at once."},
            {"a cell's text past 32 MB",
             [&](const auto& p) { writeLongPiece(p, inCell, "xxxxxxxx", 4'500'000, afterCell); },
             "refused The workbook '%1' cannot be read: cell A2 holds more than 32 MB of text, more than the "
             "program holds of a sheet at once."},
        },
        200 * 1024);
}

// One attribute of 500 MB in a package of about 500 KB: the parser would hold it whole, and scan
// it again with every chunk it is given. The reading stops once it holds more than the longest
// piece of markup a workbook has, in memory near that limit. A text between the tags is read as
// it comes, however long: a sheet with 64 MB of blanks between its rows, and tags with attributes
// of up to 4 MB, is read whole; a tag of a byte more, or of 7 MB, is refused.
TEST(WorkbookLimits, MarkupLongerThanAnyWorkbookHoldsIsRefusedInBoundedMemory) {
    expectEachReadingWithin(
        {
            {"an attribute of 500 MB",
             [](const auto& p) { writeLongPiece(p, "<row r=\"2\" spans=\"", "1:19 ", 100'000'000, "\"/>"); },
             "refused The workbook '%1' cannot be read: the part xl/worksheets/sheet1.xml holds a piece of "
             "markup (a tag with its attributes, a comment or the like) longer than 4 MB, more than any "
             "workbook holds."},
            {"64 MB of blanks between rows",
             [](const auto& p) {
                 writeLongPiece(p, "", "        ", 8'000'000, "<row r=\"2\"><c><v>2</v></c></row>");
             },
             "read 2"},
            // The longest piece read is 4 MB to the byte (the tag of row 3 here), however the
            // chunks it is read in fall.
            {"a tag of 4 MB",
             [](const auto& p) {
                 writeLongPiece(p, "", "", 0,
                                "<row r=\"3\" x=\"" + std::string(kMaxMarkupBytes - 16, ' ') +
                                    "\"><c><v>3</v></c></row>");
             },
             "read 2"},
            {"a tag of 4 MB and one byte",
             [](const auto& p) {
                 writeLongPiece(p, "", "", 0,
                                "<row r=\"3\" x=\"" + std::string(kMaxMarkupBytes - 15, ' ') +
                                    "\"><c><v>3</v></c></row>");
             },
             "refused The workbook '%1' cannot be read: the part xl/worksheets/sheet1.xml holds a piece of "
             "markup (a tag with its attributes, a comment or the like) longer than 4 MB, more than any "
             "workbook holds."},
            {"a tag of 7 MB",
             [](const auto& p) {
                 writeLongPiece(p, "", "", 0,
                                "<row r=\"3\" x=\"" + std::string(7'000'000, ' ') +
                                    "\"><c><v>3</v></c></row>");
             },
             "refused The workbook '%1' cannot be read: the part xl/worksheets/sheet1.xml holds a piece of "
             "markup (a tag with its attributes, a comment or the like) longer than 4 MB, more than any "
             "workbook holds."},
            {"tags of nearly 4 MB",
             [](const auto& p) {
                 writeLongPiece(p, "<row r=\"2\" spans=\"", std::string(4000, ' '), 1000,
                                "\"><c><v>2</v></c></row><row r=\"3\" x=\"" + std::string(4'000'000, ' ') +
                                    "\"><c><v>3</v></c></row>");
             },
             "read 3"},
        },
        100 * 1024);
}

// A sheet as a spreadsheet program that keeps its texts as shared strings saves it (LibreOffice
// does so whenever it saves an .xlsx): 100,000 rows of 20 cells, each a text of its own, 21 MB of
// shared strings in all. Each string is held once, however many cells show it, so the sheet
// reads whole within the limit of a sheet's text, in memory near the text it holds.
TEST(WorkbookLimits, ASheetOf20MBOfSharedStringsIsReadWhole) {
    constexpr std::size_t kSheetRows = 100000;
    constexpr std::size_t kColumns = 20;
    constexpr std::size_t kStrings = kSheetRows * kColumns;
    const auto text = [](std::size_t i) {
        char t[16];
        std::snprintf(t, sizeof t, "c%010zu", i);
        return std::string(t);
    };
    std::vector<std::string> columnNames;
    for (std::size_t c = 0; c < kColumns; ++c)
        columnNames.push_back(columnName(static_cast<int>(c) + 1));
    const std::string ns = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
    const std::string rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
    test::TempFolder folder;
    const auto path = folder.path() / "resaved.xlsx";
    test::writeRepeatedZip(
        path, {{.name = "xl/workbook.xml",
                .head = "<workbook xmlns=\"" + ns + "\" xmlns:r=\"" + rel +
                        "\"><sheets><sheet name=\"Sheet1\" sheetId=\"1\" state=\"visible\" r:id=\"rId2\"/>"
                        "</sheets></workbook>"},
               {.name = "xl/_rels/workbook.xml.rels",
                .head = "<Relationships><Relationship Id=\"rId2\" Type=\"" + rel +
                        "worksheet\" Target=\"worksheets/sheet1.xml\"/><Relationship Id=\"rId4\" Type=\"" +
                        rel + "sharedStrings\" Target=\"sharedStrings.xml\"/></Relationships>"},
               {.name = "xl/sharedStrings.xml",
                .head = "<sst xmlns=\"" + ns + "\" count=\"" + std::to_string(kStrings) +
                        "\" uniqueCount=\"" + std::to_string(kStrings) + "\">",
                .copies = kStrings,
                .tail = "</sst>",
                .pieceAt =
                    [&](std::size_t i, std::string& si) {
                        si += "<si><t xml:space=\"preserve\">";
                        si += text(i);
                        si += "</t></si>";
                    }},
               {.name = "xl/worksheets/sheet1.xml",
                .head = "<worksheet xmlns=\"" + ns + "\"><sheetData>",
                .copies = kSheetRows,
                .tail = "</sheetData></worksheet>",
                .pieceAt = [&](std::size_t r, std::string& xml) {
                    // Two million cells are made here: each is appended in place, without the
                    // temporaries of a chain of +.
                    const std::string row = std::to_string(r + 1);
                    xml += "<row r=\"";
                    xml += row;
                    xml += "\" customFormat=\"false\" ht=\"12.8\" hidden=\"false\" customHeight=\"false\" "
                           "outlineLevel=\"0\" collapsed=\"false\">";
                    for (std::size_t c = 0; c < kColumns; ++c) {
                        xml += "<c r=\"";
                        xml += columnNames[c];
                        xml += row;
                        xml += "\" s=\"0\" t=\"s\"><v>";
                        xml += std::to_string(r * kColumns + c);
                        xml += "</v></c>";
                    }
                    xml += "</row>";
                }}});

    // More text than a sheet holds if every cell held its own copy beside the table.
    ASSERT_GT(kStrings * text(0).size() * 2, kMaxSheetTextBytes);
    test::expectReadingWithin(path, "read 100000", 200 * 1024, "20 MB of shared strings");
}

// Prefixes of a small workbook, and the workbook with bytes damaged along its length, are
// either read or refused with an I/O error; none crashes the reader (run under the sanitizers).
// The .xls reader has its own tests of cut and damaged workbooks (WorkbookXlsTest.cpp, and
// CompoundFileTest.cpp for every cut).
TEST(WorkbookDamage, TruncatedAndDamagedFilesNeverCrash) {
    test::TempFolder folder;
    const auto sourceXlsx = folder.path() / "source.xlsx";
    test::writeXlsx(sourceXlsx, kRows);
    const auto target = folder.path() / "damaged";
    for (const auto& source : {sourceXlsx}) {
        SCOPED_TRACE(source.filename().string());
        const std::string bytes = test::readBytes(source);
        for (std::size_t length = 0; length < bytes.size(); length += 7) {
            test::writeBytes(target, bytes.substr(0, length));
            readError(target);
        }
        for (std::size_t at = 0; at < bytes.size(); at += 5) {
            std::string damaged = bytes;
            damaged[at] = static_cast<char>(damaged[at] ^ 0x5A);
            test::writeBytes(target, damaged);
            readError(target);
        }
    }
}

} // namespace
} // namespace qel
