// The walk over a workbook stream's records for formula results and Yes/No and error cells, on
// record sequences built here: texts continued or missing, records between a formula and its
// text, embedded charts, encrypted workbooks, and damaged records.
#include "common/xlsreader/BiffCells.h"

#include "common/xlsreader/CompoundFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <vector>

namespace qel::xls {
namespace {

using Kind = CellFlaw::Kind;

std::string le(std::uint64_t value, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
    return out;
}

std::string rec(std::uint16_t type, const std::string& body) {
    return le(type, 2) + le(static_cast<std::uint32_t>(body.size()), 2) + body;
}

std::string bof(std::uint16_t kind, std::uint16_t version = 0x0600) {
    return rec(0x0809, le(version, 2) + le(kind, 2) + std::string(12, '\0'));
}

const std::string kEof = rec(0x000A, "");

// The cell formats of a workbook's globals: the 16 XF records every workbook has (15 for styles,
// one for cells), the cells' format 15 among them.
const std::string kCellFormats = [] {
    std::string formats;
    for (int i = 0; i < 16; ++i)
        formats += rec(0x00E0, std::string(20, '\0'));
    return formats;
}();

// A FORMULA record of row and column (from 0) whose result bytes are `result`.
// A one-character sheet name: length, flags, the character.
const std::string kSheetName("\x01\x00S", 3);
// The tokens of =1.
const std::string kOne("\x1E\x01\x00", 3);

std::string formula(int row, int col, const std::string& result, const std::string& tokens = kOne) {
    return rec(0x0006, le(static_cast<std::uint32_t>(row), 2) + le(static_cast<std::uint32_t>(col), 2) +
                           le(15, 2) + result + le(0, 2) + le(0, 4) +
                           le(static_cast<std::uint32_t>(tokens.size()), 2) + tokens);
}

std::string numberResult(double d) {
    std::string out(8, '\0');
    std::memcpy(out.data(), &d, sizeof d);
    return out;
}

// The result bytes of a text (the text follows in a STRING record), Yes/No or error result.
std::string specialResult(std::uint8_t kind, std::uint8_t value = 0) {
    std::string out(8, '\0');
    out[0] = static_cast<char>(kind);
    out[2] = static_cast<char>(value);
    out[6] = out[7] = static_cast<char>(0xFF);
    return out;
}

std::string stringRecord(std::uint16_t length, bool wide, const std::string& characters) {
    return rec(0x0207, le(length, 2) + std::string(1, wide ? '\x01' : '\x00') + characters);
}

std::string boolErr(int row, int col, std::uint8_t value, bool error) {
    return rec(0x0205, le(static_cast<std::uint32_t>(row), 2) + le(static_cast<std::uint32_t>(col), 2) +
                           le(15, 2) + std::string(1, static_cast<char>(value)) +
                           std::string(1, error ? '\x01' : '\x00'));
}

// A workbook stream: globals with one sheet entry of type `sheetType`, then the sheet's records.
std::string workbook(const std::string& sheetRecords, std::uint8_t sheetType = 0,
                     std::uint16_t version = 0x0600, const std::string& globalsExtra = "") {
    const std::string beforeSheet = bof(0x0005, version) + kCellFormats + globalsExtra;
    const std::size_t sheetEntrySize = 4 + 8 + 1; // header, offset and flags, one-character name
    const std::size_t sheetOffset = beforeSheet.size() + sheetEntrySize + kEof.size();
    const std::string entry =
        rec(0x0085, le(static_cast<std::uint32_t>(sheetOffset), 4) + std::string(1, '\0') +
                        std::string(1, static_cast<char>(sheetType)) + kSheetName);
    return beforeSheet + entry.substr(0, sheetEntrySize) + kEof + bof(0x0010, version) + sheetRecords + kEof;
}

// A workbook stream of two sheets whose records are `first` and `second` (the second of type
// `secondType`), its window's current tab `currentTab` when given.
std::string twoSheets(const std::string& first, const std::string& second, std::optional<int> currentTab,
                      std::uint8_t secondType = 0) {
    std::string globals = bof(0x0005) + kCellFormats;
    if (currentTab)
        globals += rec(0x003D, std::string(10, '\0') + le(static_cast<std::uint32_t>(*currentTab), 2) +
                                   std::string(6, '\0'));
    const std::size_t entrySize = 4 + 8 + 1;
    const std::size_t firstOffset = globals.size() + 2 * entrySize + kEof.size();
    const std::string firstSheet = bof(0x0010) + first + kEof;
    const auto entry = [&](std::size_t offset, std::uint8_t type) {
        return rec(0x0085, le(static_cast<std::uint32_t>(offset), 4) + std::string(1, '\0') +
                               std::string(1, static_cast<char>(type)) + kSheetName)
            .substr(0, entrySize);
    };
    return globals + entry(firstOffset, 0) + entry(firstOffset + firstSheet.size(), secondType) + kEof +
           firstSheet + bof(0x0010) + second + kEof;
}

// The sheet read is the window's current tab, as a spreadsheet program opens the workbook; the
// first when the window names none the workbook has.
TEST(BiffCells, TheActiveSheetIsTheWindowsCurrentTab) {
    struct Case {
        const char* name;
        std::optional<int> currentTab;
        std::uint8_t secondType;
        std::size_t index;
        bool worksheet;
        double value; // of the cell read, 0 for none
    } const cases[] = {
        {"no window", std::nullopt, 0, 0, true, 1}, {"the first tab", 0, 0, 0, true, 1},
        {"the second tab", 1, 0, 1, true, 2},       {"a tab the workbook has not", 5, 0, 0, true, 1},
        {"a chart sheet", 1, 2, 1, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string stream = twoSheets(formula(0, 0, numberResult(1)), formula(0, 0, numberResult(2)),
                                             c.currentTab, c.secondType);
        const auto active = activeSheet(stream);
        ASSERT_TRUE(active);
        EXPECT_EQ(active->index, c.index);
        EXPECT_EQ(active->worksheet, c.worksheet);
        const auto cells = biffCells(stream);
        if (c.value == 0) {
            EXPECT_TRUE(cells.empty());
            continue;
        }
        ASSERT_EQ(cells.size(), 1u);
        EXPECT_EQ(cells[0].value, Variant(c.value));
    }
    // A window record cut short is damage.
    EXPECT_THROW(activeSheet(bof(0x0005) + rec(0x003D, std::string(8, '\0')) + kEof), Malformed);
}

TEST(BiffCells, ReadsResultsAndYesNoAndErrorCells) {
    const auto cells = biffCells(workbook(
        formula(2, 1, numberResult(12.5)) + formula(0, 0, specialResult(0)) + rec(0x04BC, "shared formula") +
        stringRecord(3, false, "abc") + formula(1, 3, specialResult(1, 1)) +
        formula(1, 4, specialResult(2, 0x2A)) + formula(1, 5, specialResult(3)) + boolErr(3, 0, 0, false) +
        boolErr(3, 1, 0x07, true) + boolErr(3, 2, 0x63, true)));
    ASSERT_EQ(cells.size(), 8u);
    EXPECT_EQ(cells[0].row, 1);
    EXPECT_EQ(cells[0].column, 1);
    EXPECT_EQ(cells[0].value, Variant("abc"));
    EXPECT_EQ(cells[1].value, Variant(true));
    EXPECT_EQ(cells[2].flaw, (CellFlaw{5, Kind::Error, "#N/A"}));
    EXPECT_EQ(cells[3].value, Variant(""));
    EXPECT_EQ(cells[4].value, Variant(12.5));
    EXPECT_EQ(cells[5].value, Variant(false));
    EXPECT_EQ(cells[6].flaw, (CellFlaw{2, Kind::Error, "#DIV/0!"}));
    EXPECT_EQ(cells[7].flaw, (CellFlaw{3, Kind::Error, "#ERROR(99)"}));
}

TEST(BiffCells, ATextGoesOnInContinueRecordsThatChangeItsWidth) {
    // "ab" in one byte a character, then "é€" in two.
    const auto cells = biffCells(workbook(formula(0, 0, specialResult(0)) + stringRecord(4, false, "ab") +
                                          rec(0x003C, "\x01" + le(0xE9, 2) + le(0x20AC, 2))));
    ASSERT_EQ(cells.size(), 1u);
    EXPECT_EQ(cells[0].value, Variant("abé€"));
}

// A cell record: row, column (from 0), format index 15, then `rest`.
std::string cellRecord(std::uint16_t type, int row, int col, const std::string& rest) {
    return rec(type, le(static_cast<std::uint32_t>(row), 2) + le(static_cast<std::uint32_t>(col), 2) +
                         le(15, 2) + rest);
}

// A shared-string table of `strings` (one byte a character) whose record is cut after `cut`
// bytes, the rest going on in a CONTINUE record that begins with `continueHead`.
std::string sst(const std::vector<std::string>& strings, std::size_t cut, const std::string& continueHead) {
    std::string body = le(strings.size(), 4) + le(strings.size(), 4);
    for (const std::string& s : strings)
        body += le(s.size(), 2) + std::string(1, '\0') + s;
    if (cut >= body.size())
        return rec(0x00FC, body);
    return rec(0x00FC, body.substr(0, cut)) + rec(0x003C, continueHead + body.substr(cut));
}

// A workbook stream whose globals hold `globals` and whose one sheet holds `sheet`, read from its
// records alone.
OwnSheet ownRead(const std::string& globals, const std::string& sheet) {
    const auto own = ownSheet(workbook(sheet, 0, 0x0600, globals));
    EXPECT_TRUE(own);
    return own ? *own : OwnSheet();
}

// A text whose characters go on in a CONTINUE record is one the library misreads; the table is
// read here, the continued characters in the width their record gives ("abc" then "é€" in two
// bytes each), and the cells of the sheet with it.
TEST(BiffCells, ASheetIsReadFromItsRecordsWithSharedStringsThatGoOn) {
    // The table's second string "abcé€" is cut after "abc": 8 bytes of counts, "x" (4 bytes), and
    // 3 + 3 bytes of the second.
    std::string table = rec(0x00FC, le(2, 4) + le(2, 4) + le(1, 2) + std::string(1, '\0') + "x" + le(5, 2) +
                                        std::string(1, '\0') + "abc") +
                        rec(0x003C, "\x01" + le(0xE9, 2) + le(0x20AC, 2));
    EXPECT_TRUE(sharedStringContinued(workbook("", 0, 0x0600, table)));
    EXPECT_FALSE(sharedStringContinued(workbook("", 0, 0x0600, sst({"x", "abc"}, 100, ""))));
    // Cut between two strings, the next begins the CONTINUE record with no byte of its own.
    EXPECT_FALSE(sharedStringContinued(workbook("", 0, 0x0600, sst({"x", "abc"}, 12, ""))));

    // RK values: 12 whole (12 << 2 | 2), 1.25 as hundredths of 125, and the double 2.5.
    const auto rk = [](double d) {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &d, sizeof d);
        return static_cast<std::uint32_t>(bits >> 32);
    };
    const OwnSheet own =
        ownRead(table + rec(0x0022, le(1, 2)),
                cellRecord(0x00FD, 0, 0, le(1, 4)) + cellRecord(0x0203, 0, 1, numberResult(-7.5)) +
                    cellRecord(0x027E, 1, 0, le((12u << 2) | 2u, 4)) +
                    rec(0x00BD, le(1, 2) + le(1, 2) + le(15, 2) + le((125u << 2) | 3u, 4) + le(15, 2) +
                                    le(rk(2.5), 4) + le(2, 2)) +
                    cellRecord(0x0204, 2, 0, le(2, 2) + std::string(1, '\0') + "hi") +
                    formula(2, 1, specialResult(0)) + boolErr(2, 2, 1, false));
    EXPECT_EQ(own.name, "S");
    EXPECT_TRUE(own.date1904);
    ASSERT_EQ(own.cells.size(), 8u);
    EXPECT_EQ(own.cells[0].value, Variant("abcé€"));
    EXPECT_EQ(own.cells[1].value, Variant(-7.5));
    EXPECT_EQ(own.cells[2].value, Variant(12.0));
    EXPECT_EQ(own.cells[3].value, Variant(1.25));
    EXPECT_EQ(own.cells[4].value, Variant(2.5));
    EXPECT_EQ(own.cells[5].value, Variant("hi"));
    ASSERT_TRUE(own.cells[6].flaw); // its text result is missing
    EXPECT_EQ(own.cells[6].flaw->kind, Kind::Unreadable);
    EXPECT_EQ(own.cells[7].value, Variant(true));

    // A table that runs past its records is damage.
    EXPECT_THROW(
        ownSheet(workbook("", 0, 0x0600,
                          rec(0x00FC, le(1, 4) + le(1, 4) + le(9, 2) + std::string(1, '\0') + "abc"))),
        Malformed);
}

// A string's head is never cut by the end of a record (writers begin the string in the next
// one): a table whose CONTINUE record splits a head, which the library reads past, is damage,
// named before the library reads a byte. Formatting runs that go on in a CONTINUE record, which
// it misreads as it does continued characters, have the table read here.
TEST(BiffCells, AStringsHeadCutByTheEndOfARecordIsDamage) {
    // The counts take 8 bytes; "x" takes 4 from byte 8, "abc" 6 from byte 12.
    for (const std::size_t cut : {13u, 14u}) {
        SCOPED_TRACE(cut);
        try {
            sharedStringContinued(workbook("", 0, 0x0600, sst({"x", "abc"}, cut, "")));
            ADD_FAILURE() << "the cut head went unnoticed";
        } catch (const Malformed& e) {
            EXPECT_EQ(std::string(e.what()),
                      "the head of shared string 2 is cut by the end of the SST record at byte 404");
        }
    }
    // "ab" with one formatting run (its first character, font 1), cut within the run.
    const std::string ab = le(1, 4) + le(1, 4) + le(2, 2) + std::string(1, '\x08') + le(1, 2) + "ab";
    const std::string table = rec(0x00FC, ab + le(0, 2)) + rec(0x003C, le(1, 2));
    EXPECT_TRUE(sharedStringContinued(workbook("", 0, 0x0600, table)));
    EXPECT_FALSE(sharedStringContinued(workbook("", 0, 0x0600, rec(0x00FC, ab + le(0, 2) + le(1, 2)))));
    const OwnSheet own = ownRead(table, cellRecord(0x00FD, 0, 0, le(0, 4)));
    ASSERT_EQ(own.cells.size(), 1u);
    EXPECT_EQ(own.cells[0].value, Variant("ab"));
}

// A STRING record of a formula's text "Desk" one to six bytes longer or shorter than its text is
// refused naming it, whatever its last bytes make of what follows (shorter, they would be read as
// the head of a record that runs past the stream).
TEST(BiffCells, AStringRecordOfTheWrongLengthIsNamed) {
    const std::string textFormula = formula(1, 1, specialResult(0), "\x17\x01\x00x");
    const std::string after = formula(1, 2, numberResult(1000)) + formula(2, 1, numberResult(5));
    for (int by = -6; by <= 6; ++by) {
        if (by == 0)
            continue;
        SCOPED_TRACE(by);
        std::string sheet = textFormula + stringRecord(4, false, "Desk") + after;
        sheet[textFormula.size() + 2] = static_cast<char>(7 + by);
        try {
            biffCells(workbook(sheet));
            ADD_FAILURE() << "the damage went unnoticed";
        } catch (const Malformed& e) {
            EXPECT_TRUE(std::string(e.what()).starts_with(
                "the FORMULA record at byte 441: the STRING record of its text result, at byte 469: "))
                << e.what();
        }
    }
}

// An Excel 95 workbook is read from its records alike: its texts (a LABEL cell, a formula's text
// result in its STRING record, the sheet's name) are a byte a character in its code page, 1252's
// read whole ("café €"), another's only where it holds ASCII alone.
TEST(BiffCells, AnExcel95SheetIsReadFromItsRecords) {
    const auto excel95 = [](std::uint16_t codePage, const std::string& text) {
        const std::string sheet = rec(0x0204, le(0, 2) + le(0, 2) + le(15, 2) + le(text.size(), 2) + text) +
                                  formula(0, 1, specialResult(0), "\x17\x01\x00x") +
                                  rec(0x0207, le(text.size(), 2) + text);
        return ownSheet(workbook(sheet, 0, 0x0500, rec(0x0042, le(codePage, 2))));
    };
    const std::string cafe("caf\xE9 \x80", 6);
    const auto read = excel95(1252, cafe);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->cells.size(), 2u);
    EXPECT_EQ(read->cells[0].value, Variant("café €"));
    EXPECT_EQ(read->cells[1].value, Variant("café €"));
    const auto other = excel95(1251, cafe);
    ASSERT_TRUE(other);
    ASSERT_EQ(other->cells.size(), 2u);
    ASSERT_TRUE(other->cells[0].flaw);
    EXPECT_EQ(other->cells[0].flaw->text, "its text is in the code page 1251, which cannot be read");
    EXPECT_EQ(excel95(1251, "desk")->cells[1].value, Variant("desk"));
}

// Rows hidden in the sheet (ROW records of height 0), and whether a filter applied to the sheet
// hides them.
TEST(BiffCells, TheRowsHiddenInTheSheetAreKnown) {
    const auto row = [](int number, std::uint16_t flags) {
        return rec(0x0208, le(static_cast<std::uint32_t>(number), 2) + std::string(10, '\0') + le(flags, 2) +
                               le(15, 2));
    };
    const std::string rows = row(0, 0x0100) + row(4, 0x0120) + row(2, 0x0020);
    RowMarks marks = rowMarks(workbook(rows));
    EXPECT_EQ(marks.hidden, (std::vector<int>{3, 5}));
    EXPECT_FALSE(marks.filtered);
    marks = rowMarks(workbook(rec(0x009B, "") + rows));
    EXPECT_EQ(marks.hidden, (std::vector<int>{3, 5}));
    EXPECT_TRUE(marks.filtered);
}

struct UnreadableCase {
    const char* name;
    std::string records;
    std::uint16_t version;
    const char* why;
};

class UnreadableTexts : public ::testing::TestWithParam<UnreadableCase> {};

TEST_P(UnreadableTexts, AreFlawsOfTheirCell) {
    const auto& c = GetParam();
    const auto cells = biffCells(workbook(c.records, 0, c.version));
    ASSERT_EQ(cells.size(), 1u);
    EXPECT_TRUE(cells[0].value.isNull());
    ASSERT_TRUE(cells[0].flaw);
    EXPECT_EQ(cells[0].flaw->kind, Kind::Unreadable);
    EXPECT_NE(cells[0].flaw->text.find(c.why), std::string::npos) << cells[0].flaw->text;
}

INSTANTIATE_TEST_SUITE_P(
    All, UnreadableTexts,
    ::testing::Values(
        UnreadableCase{"StringMissing", formula(0, 0, specialResult(0)) + cellRecord(0x0201, 1, 0, ""),
                       0x0600, "text result is missing"},
        UnreadableCase{"StringWithRichText",
                       formula(0, 0, specialResult(0)) + rec(0x0207, le(1, 2) + "\x08" + le(0, 2) + "a"),
                       0x0600, "in a form that cannot be read"},
        UnreadableCase{"UnknownResultKind", formula(0, 0, specialResult(9)), 0x0600, "unknown kind"},
        UnreadableCase{"NotANumber", formula(0, 0, std::string("\x01\x00\x00\x00\x00\x00\xF0\x7F", 8)),
                       0x0600, "not a number"}),
    [](const auto& info) { return std::string(info.param.name); });

// A sheet whose records reach the rows they declare is read: its last row a cell's, a blank cell's
// or a row's that holds no cell (formatted only).
TEST(BiffCells, ASheetThatReachesItsDeclaredRowsIsRead) {
    const std::string dimensions = rec(0x0200, le(0, 4) + le(3, 4) + le(0, 2) + le(1, 2) + le(0, 2));
    for (const std::string& last :
         {formula(2, 0, numberResult(1)), rec(0x0201, le(2, 2) + le(0, 2) + le(15, 2)),
          rec(0x0208, le(2, 2) + le(0, 2) + le(0, 2) + std::string(10, '\0'))}) {
        EXPECT_NO_THROW(biffCells(workbook(dimensions + formula(0, 0, numberResult(1)) + last)));
    }
}

// A ROW record's columns are a hint, which some writers give as the sheet's last column in every
// row (Gnumeric): the row's cells decide, a row whose cells end before that column or that holds
// none is read as it is.
TEST(BiffCells, ARowIsItsCellsWhateverColumnsItsRowRecordGives) {
    const std::string rowThroughC = rec(0x0208, le(0, 2) + le(0, 2) + le(3, 2) + std::string(10, '\0'));
    const auto cells =
        biffCells(workbook(rowThroughC + cellRecord(0x0203, 0, 0, numberResult(1)) +
                           cellRecord(0x0203, 0, 1, numberResult(2)) + formula(1, 0, numberResult(3))));
    ASSERT_EQ(cells.size(), 1u);
    EXPECT_EQ(cells[0].row, 2);
    EXPECT_EQ(cells[0].value, Variant(3.0));
    EXPECT_NO_THROW(biffCells(workbook(rowThroughC + cellRecord(0x0203, 1, 0, numberResult(1)))));
}

TEST(BiffCells, IgnoresChartsInTheSheetAndDuplicates) {
    const auto cells = biffCells(workbook(bof(0x0020) + formula(5, 5, numberResult(1)) + kEof +
                                          formula(0, 0, numberResult(2)) + formula(0, 0, numberResult(3))));
    ASSERT_EQ(cells.size(), 1u);
    EXPECT_EQ(cells[0].value, Variant(2.0));
}

TEST(BiffCells, FindsNothingInAnEncryptedWorkbookOrWhenTheFirstSheetIsNoWorksheet) {
    EXPECT_TRUE(
        biffCells(workbook(formula(0, 0, numberResult(1)), 0, 0x0600, rec(0x002F, le(0, 6)))).empty());
    EXPECT_TRUE(biffCells(workbook(formula(0, 0, numberResult(1)), 2)).empty());
}

struct DamagedCase {
    const char* name;
    std::string stream;
    const char* why;
};

class DamagedRecords : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedRecords, AreMalformed) {
    const auto& c = GetParam();
    try {
        biffCells(c.stream);
        FAIL() << "the damage went unnoticed";
    } catch (const Malformed& e) {
        EXPECT_NE(std::string(e.what()).find(c.why), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    All, DamagedRecords,
    ::testing::Values(
        DamagedCase{"Empty", "", "does not begin with a workbook"},
        DamagedCase{"OtherVersion", bof(0x0005, 0x0400) + kEof, "version that cannot be read"},
        DamagedCase{"RecordPastTheEnd", bof(0x0005) + le(0x0006, 2) + le(100, 2), "runs past the end"},
        DamagedCase{"HeaderCutShort", bof(0x0005) + "\x85", "record header is cut short"},
        DamagedCase{"SheetBeyondTheStream",
                    bof(0x0005) + rec(0x0085, le(99999, 4) + std::string(2, '\0') + kSheetName) + kEof,
                    "lies beyond the workbook stream"},
        DamagedCase{"SheetNotWhereItIsSaid",
                    bof(0x0005) + rec(0x0085, le(0, 4) + std::string(2, '\0') + kSheetName) + kEof,
                    "does not begin where the workbook says"},
        DamagedCase{"FormulaCutShort", workbook(rec(0x0006, std::string(10, '\0'))),
                    "the FORMULA record at byte 441: it holds 10 bytes, where a record of its kind holds 22"},
        DamagedCase{"CellBeyondTheLastColumn", workbook(formula(0, 256, numberResult(1))),
                    "beyond the last column"},
        DamagedCase{"BoolErrCutShort", workbook(rec(0x0205, std::string(4, '\0'))),
                    "the BOOLERR record at byte 441: it holds 4 bytes, where a record of its kind holds 8"},
        // The sheet's first record is at byte 441: after the globals' BOF (20 bytes), the cell
        // formats (16 of 24), one sheet entry (13) and their EOF (4), and the sheet's own BOF (20).
        DamagedCase{"EndOfSheetWithALength", workbook(rec(0x000A, le(5, 2))),
                    "the EOF record at byte 441: it holds 2 bytes, where a record of its kind holds 0"},
        DamagedCase{"NumberTwoBytesTooLong", workbook(rec(0x0203, std::string(16, '\0'))),
                    "the NUMBER record at byte 441: it holds 16 bytes, where a record of its kind holds 14"},
        DamagedCase{"NumberTooShort", workbook(rec(0x0203, std::string(12, '\0'))),
                    "the NUMBER record at byte 441: it holds 12 bytes"},
        DamagedCase{"WholeNumberTooLong", workbook(rec(0x027E, std::string(12, '\0'))),
                    "the RK record at byte 441: it holds 12 bytes, where a record of its kind holds 10"},
        DamagedCase{"TextTooLong", workbook(rec(0x00FD, std::string(12, '\0'))),
                    "the LABELSST record at byte 441: it holds 12 bytes"},
        DamagedCase{"BlankTooLong", workbook(rec(0x0201, std::string(8, '\0'))),
                    "the BLANK record at byte 441: it holds 8 bytes"},
        DamagedCase{"NumbersWhoseLastColumnIsNotTheirs",
                    workbook(rec(0x00BD, le(0, 2) + le(0, 2) + std::string(12, '\0') + le(5, 2))),
                    "the MULRK record at byte 441: its last column is not the one its cells reach"},
        DamagedCase{
            "TextLongerThanItsCharacters",
            workbook(rec(0x0204, le(0, 2) + le(0, 2) + le(15, 2) + le(2, 2) + std::string(1, '\0') + "abcd")),
            "the LABEL record at byte 441: it holds 13 bytes, where a record of its kind holds 11"},
        DamagedCase{
            "FormulaShorterThanItsTokens",
            workbook(rec(0x0006, le(0, 2) + le(0, 2) + le(15, 2) + numberResult(1) + le(0, 2) + le(0, 4) +
                                     le(10, 2) + kOne)),
            "the FORMULA record at byte 441: it holds 25 bytes, where a record of its kind holds 22 and the "
            "bytes of its formula"},
        DamagedCase{"SheetEndingBeforeItsDeclaredRows",
                    workbook(rec(0x0200, le(0, 4) + le(3, 4) + le(0, 2) + le(1, 2) + le(0, 2)) +
                             rec(0x0203, le(0, 2) + le(0, 2) + le(15, 2) + numberResult(1))),
                    "the sheet ends at byte 477 (its EOF record) after row 1, before row 3, which the "
                    "DIMENSIONS record at byte 441 declares"},
        DamagedCase{"SheetEndingBeforeARowThatHoldsCells",
                    workbook(rec(0x0208, le(4, 2) + le(0, 2) + le(2, 2) + std::string(10, '\0'))),
                    "before row 5, which the ROW record at byte 441 says holds cells"},
        DamagedCase{"SheetWithoutItsEnd", workbook("").substr(0, 441),
                    "end at byte 441, before its EOF record"},
        // A record two bytes longer than what it holds says: its last two bytes would be read as
        // the next record's type, and the walk would go on from the wrong bytes.
        DamagedCase{
            "FormulaLongerThanItsFormula",
            workbook(rec(0x0006, formula(0, 0, numberResult(1)).substr(4) + "xy")),
            "the FORMULA record at byte 441: it holds 27 bytes, where a record of its kind holds 25 for "
            "its formula of 3 bytes"},
        // Its text result's STRING record, after the formula's 29 bytes.
        DamagedCase{
            "TextResultLongerThanItsText",
            workbook(formula(0, 0, specialResult(0)) +
                     rec(0x0207, le(3, 2) + std::string(1, '\0') + "abcxy")),
            "the FORMULA record at byte 441: the STRING record of its text result, at byte 470: it holds 8 "
            "bytes, where a record of its kind holds 6 for a text of 3 characters"},
        DamagedCase{
            "TextResultShorterThanItsText",
            workbook(formula(0, 0, specialResult(0)) + stringRecord(10, false, "abc")),
            "the FORMULA record at byte 441: the STRING record of its text result, at byte 470: it ends "
            "after 3 of the 10 characters of the text, and no CONTINUE record follows with the rest"},
        DamagedCase{
            "TextResultCutWithinACharacter",
            workbook(formula(0, 0, specialResult(0)) + stringRecord(2, true, "a")),
            "the STRING record of its text result, at byte 470: it ends within a character of the text"},
        DamagedCase{
            "CellRecordFilledWithFF", workbook(rec(0x0203, std::string(14, '\xFF'))),
            "the NUMBER record at byte 441: it names a cell of row 65536 in column 65536, beyond the last "
            "column of a sheet (IV)"},
        DamagedCase{
            "CellOfAFormatTheWorkbookHasNot",
            workbook(cellRecord(0x0203, 0, 0, numberResult(1)) +
                     rec(0x00BD,
                         le(1, 2) + le(0, 2) + le(15, 2) + le(2, 4) + le(16, 2) + le(2, 4) + le(1, 2))),
            "the MULRK record at byte 459: cell B2 names the cell format 16, which the workbook does not "
            "have (its XF records give 16)"},
        DamagedCase{
            "TextPastTheSharedStrings", workbook(cellRecord(0x00FD, 0, 0, le(0, 4))),
            "the LABELSST record at byte 441: cell A1 names shared string 1, where the workbook's table "
            "holds 0"},
        // The globals' settings, after their BOF and cell formats (404 bytes).
        DamagedCase{
            "DateSystemOfNeither1900Nor1904", workbook("", 0, 0x0600, rec(0x0022, le(2, 2))),
            "a date system of 2, which is neither 0 (dates counted from 1900) nor 1 (from 1904), in the "
            "DATEMODE record at byte 404"},
        DamagedCase{"DateSystemOfAllOnes", workbook("", 0, 0x0600, rec(0x0022, le(0xFFFF, 2))),
                    "a date system of 65535, which is neither 0"},
        DamagedCase{
            "CodePageOfNoWorkbook", workbook("", 0, 0x0600, rec(0x0042, le(0xFFFF, 2))),
            "the code page 65535, which no workbook is written in, in the CODEPAGE record at byte 404"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace qel::xls
