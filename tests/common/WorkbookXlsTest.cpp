// The .xls reader in its own process: files that make the .xls library crash or over-read, cut
// and damaged copies of a small workbook, a reader that crashes, hangs, runs out of memory or
// writes anything but a complete sheet stream. Each is an I/O error that names the file, and the
// test program goes on. A file that names far more text than a sheet holds is refused with the
// program's memory bounded.
#include "common/SheetStream.h"
#include "common/Workbook.h"
#include "common/WorkbookSource.h"
#include "tests/common/peakmemory/PeakReading.h"
#include "tests/testsupport/EnvironmentValue.h"
#include "tests/testsupport/FreshDatabase.h"
#include "tests/testsupport/WorkbookReadError.h"
#include "tests/testsupport/WorkbookWriter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace qel {
namespace {

namespace fs = std::filesystem;

const test::SheetData kXlsRows{
    {"Company", "Name", "Cost"},
    {1, "Desk", 1250.0, true, Date(2010, 7, 1)},
    {1, "Chair", 80.5, false, Date(2011, 1, 1)},
};

// Puts the reader's settings back as they were after each test.
class XlsReaderTest : public ::testing::Test {
protected:
    ~XlsReaderTest() override { xlsReaderSettings() = saved_; }

    // A stand-in for the reader program: a shell script of the given body.
    std::string script(const std::string& body) {
        const fs::path path = folder_.path() / ("reader" + std::to_string(++scripts_) + ".sh");
        test::writeBytes(path, "#!/bin/sh\n" + body + "\n");
        fs::permissions(path, fs::perms::owner_all);
        return path.string();
    }

    fs::path workbook() {
        const fs::path path = folder_.path() / "book.xls";
        test::writeXls(path, kXlsRows);
        return path;
    }

    test::TempFolder folder_;

private:
    XlsReaderSettings saved_ = xlsReaderSettings();
    int scripts_ = 0;
};

TEST_F(XlsReaderTest, ReadsAWorkbook) {
    Workbook book(workbook().string());
    EXPECT_EQ(book.sheetName(), "Sheet1");
    ASSERT_TRUE(book.nextRow());
    ASSERT_TRUE(book.nextRow());
    EXPECT_EQ(book.row(), 2);
    EXPECT_EQ(book.cell(2), Variant("Desk"));
    EXPECT_EQ(book.cell(3), Variant(1250.0));
}

TEST_F(XlsReaderTest, FilesThatMakeTheLibraryFailAreErrors) {
    for (const char* name : {"xls-out-of-bounds-read.xls", "xls-charset-over-read.xls"}) {
        SCOPED_TRACE(name);
        EXPECT_NE(test::workbookReadError(fs::path(QEL_TEST_DATA) / name), "");
    }
}

// Every row of a workbook: its number, how the sheet shows it, its cells and flaws.
std::vector<SheetRow> allRows(const fs::path& path) {
    Workbook book(path.string());
    std::vector<SheetRow> rows;
    while (book.nextRow()) {
        SheetRow r;
        r.number = book.row();
        r.view = book.rowView();
        for (int column = 1; column <= 19; ++column) {
            r.cells.push_back(book.cell(column));
            if (const CellFlaw* f = book.flaw(column))
                r.flaws.push_back(*f);
        }
        rows.push_back(std::move(r));
    }
    return rows;
}

// Workbooks saved by LibreOffice Calc as .xls and .xlsx from the same cells: texts of 14,000 and
// 17,000 characters, in Latin-1 or not, whose characters go on in CONTINUE records the library
// misreads; rows hidden or filtered out; blanks and percent signs. The .xls gives what the .xlsx
// gives.
TEST(XlsWorkbook, IsReadAsItsXlsxTwin) {
    for (const char* name : {"long-notes", "long-note", "long-note-outside-latin1", "hidden-rows",
                             "filtered-rows", "spaces-and-percent-text", "typed-amounts-and-dates"}) {
        SCOPED_TRACE(name);
        const std::vector<SheetRow> xls = allRows(fs::path(QEL_TEST_DATA) / (std::string(name) + ".xls"));
        const std::vector<SheetRow> xlsx = allRows(fs::path(QEL_TEST_DATA) / (std::string(name) + ".xlsx"));
        ASSERT_EQ(xls.size(), xlsx.size());
        for (std::size_t i = 0; i < xls.size(); ++i) {
            SCOPED_TRACE(xls[i].number);
            EXPECT_EQ(xls[i].number, xlsx[i].number);
            EXPECT_EQ(xls[i].view, xlsx[i].view);
            EXPECT_EQ(xls[i].cells, xlsx[i].cells);
            EXPECT_EQ(xls[i].flaws, xlsx[i].flaws);
        }
    }
}

// A workbook stream shorter than 4,096 bytes lies in the compound file's mini stream, where some
// writers leave it (SheetJS names its root entry "R" and puts a small stream of document
// properties before it); others pad it to 4,096 bytes. The .xls library finds it only where it
// stands first under a root entry named "Root Entry". Each layout is read alike: 2010-07-01 is
// the serial 40360.
TEST(XlsWorkbook, IsReadWhereverItsStreamLies) {
    const struct {
        const char* name;
        bool miniStream;
        std::size_t before;
        const char* root;
    } layouts[] = {
        {"padded", false, 0, "Root Entry"},
        {"padded, under a root named R", false, 0, "R"},
        {"in the mini stream", true, 0, "Root Entry"},
        {"in the mini stream behind another stream", true, 300, "Root Entry"},
        {"in the mini stream under a root named R", true, 0, "R"},
        {"in the mini stream behind another stream, under a root named R", true, 300, "R"},
    };
    for (const auto& layout : layouts) {
        SCOPED_TRACE(layout.name);
        test::TempFolder folder;
        const fs::path path = folder.path() / "small.xls";
        test::XlsOptions options;
        options.miniStream = layout.miniStream;
        options.smallStreamBefore = layout.before;
        options.rootName = layout.root;
        test::writeXls(path, kXlsRows, options);
        ASSERT_EQ(fs::file_size(path) < 4096, layout.miniStream);

        const std::vector<SheetRow> rows = allRows(path);
        ASSERT_EQ(rows.size(), 3u);
        EXPECT_EQ(rows[0].cells[0], Variant("Company"));
        EXPECT_EQ(rows[1].cells[0], Variant(1.0));
        EXPECT_EQ(rows[1].cells[1], Variant("Desk"));
        EXPECT_EQ(rows[1].cells[2], Variant(1250.0));
        EXPECT_EQ(rows[1].cells[3], Variant(true));
        EXPECT_EQ(rows[1].cells[4], Variant(40360.0));
        EXPECT_EQ(rows[2].cells[1], Variant("Chair"));
        EXPECT_EQ(rows[2].cells[3], Variant(false));
    }
}

// What no workbook holds, refused with the cause, naming the record or the cell, whether the
// workbook stream is read by the .xls library (padded) or from its records alone (in the mini
// stream): a date system other than 1900's (0) and 1904's (1), which the library reads as 1904's,
// every date four years late; a code page that is none, with which the library finds no sheet;
// a cell that names a cell format the workbook does not have, whose number the library may read
// in another format; a cell beyond the last column or a shared string past the table, with which
// the library finds no sheet; a row whose ROW record says it holds cells further than its cells
// go. The writer's CODEPAGE record is at byte 20 of the stream, its DATEMODE record at byte 48.
TEST(XlsWorkbook, SettingsAndCellsNoWorkbookHoldsAreRefusedWithTheirCause) {
    const struct {
        const char* name;
        std::function<void(test::XlsOptions&)> damage;
        std::string cause;
    } cases[] = {
        {"a date system of 2", [](auto& o) { o.dateMode = 2; },
         "a date system of 2, which is neither 0 (dates counted from 1900) nor 1 (from 1904), in the "
         "DATEMODE record at byte 48."},
        {"a date system of 65535", [](auto& o) { o.dateMode = 0xFFFF; },
         "a date system of 65535, which is neither 0 (dates counted from 1900) nor 1 (from 1904), in the "
         "DATEMODE record at byte 48."},
        {"a code page that is none", [](auto& o) { o.codePage = 0xFFFF; },
         "the code page 65535, which no workbook is written in, in the CODEPAGE record at byte 20."},
        {"a cell format left out",
         [](auto& o) {
             o.columnFormats = {{2, "0%"}};
             o.xfRecordsLeftOut = 1;
         },
         ": cell C2 names the cell format 17, which the workbook does not have (its XF records give 17)."},
        // The NUMBER record of the desk's cost (its type, length, row and column), filled with 0xFF.
        {"a cell record filled with 0xFF",
         [](auto& o) {
             o.editStream = [](std::string& stream) {
                 const std::size_t at = stream.find(std::string("\x03\x02\x0E\x00\x01\x00\x02\x00", 8));
                 stream.replace(at + 4, 14, std::string(14, '\xFF'));
             };
         },
         ": it names a cell of row 65536 in column 65536, beyond the last column of a sheet (IV)."},
        // The LABELSST record of the desk's name, naming shared string 100 of the five.
        {"a shared string past the table",
         [](auto& o) {
             o.editStream = [](std::string& stream) {
                 const std::size_t at = stream.find(std::string("\xFD\x00\x0A\x00\x01\x00\x01\x00", 8));
                 stream[at + 10] = 99;
             };
         },
         ": cell B2 names shared string 100, where the workbook's table holds 5."},
    };
    for (const bool miniStream : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (miniStream ? ", in the mini stream" : ", padded"));
            test::TempFolder folder;
            const fs::path path = folder.path() / "damaged.xls";
            test::XlsOptions options;
            options.miniStream = miniStream;
            c.damage(options);
            test::writeXls(path, kXlsRows, options);
            const std::string error = test::workbookReadError(path);
            EXPECT_NE(error.find("cannot be read: its records are damaged: "), std::string::npos) << error;
            EXPECT_NE(error.find(c.cause), std::string::npos) << error;
        }
    }
    // Their sound twins are read.
    test::TempFolder folder;
    const fs::path path = folder.path() / "sound.xls";
    test::XlsOptions options;
    options.dateMode = 1;
    options.codePage = 1252;
    options.columnFormats = {{2, "0%"}};
    // A ROW record's columns are a hint: rows that end before the column it gives are read.
    options.rowRecordColumns = 5;
    test::writeXls(path, {{"Company", "Name", "Cost"}, {1, "Desk", 0.4}}, options);
    EXPECT_EQ(test::workbookReadError(path), "");
}

TEST_F(XlsReaderTest, AWorkbookThatNeedsMoreMemoryThanAllowedIsAnError) {
    // The library allocates every cell the sheet declares: 65,536 rows of 256 columns take a
    // quarter of a gigabyte, more than the reader is allowed here.
    test::XlsOptions huge;
    huge.declaredRows = kMaxXlsRow;
    huge.declaredColumns = kMaxXlsColumn;
    const fs::path path = folder_.path() / "huge.xls";
    test::writeXls(path, kXlsRows, huge);
    ASSERT_EQ(test::workbookReadError(path), "");
    // Under a smaller limit the allocation fails and the library drops the sheet.
    xlsReaderSettings().memoryBytes = std::uint64_t{64} << 20;
    EXPECT_NE(test::workbookReadError(path), "");
}

struct ReaderCase {
    const char* name;
    const char* body;   // the stand-in reader's script; %STREAM% is a file holding `stream`
    std::string stream; // a sheet stream for the script to write
    const char* cause;  // part of the error's description
    // How long the reader may take; zero for the usual limit, which no stand-in but a hanging
    // one comes near however busy the machine.
    std::chrono::milliseconds timeout{0};
};

std::string stream(const std::function<void(SheetStreamWriter&)>& write) {
    std::string out;
    SheetStreamWriter w(out);
    write(w);
    return out;
}

class ReaderFailures : public XlsReaderTest, public ::testing::WithParamInterface<ReaderCase> {};

TEST_P(ReaderFailures, AreErrorsThatNameTheFile) {
    const ReaderCase& c = GetParam();
    const fs::path streamFile = folder_.path() / "stream";
    test::writeBytes(streamFile, c.stream);
    std::string body = c.body;
    if (const auto at = body.find("%STREAM%"); at != std::string::npos)
        body.replace(at, 8, streamFile.string());
    xlsReaderSettings().program = script(body);
    if (c.timeout.count() > 0)
        xlsReaderSettings().timeout = c.timeout;

    const std::string error = test::workbookReadError(workbook());
    EXPECT_NE(error.find(c.cause), std::string::npos) << error;
}

SheetRow rowOf(int number, std::vector<Variant> cells) {
    SheetRow row;
    row.number = number;
    row.cells = std::move(cells);
    return row;
}

INSTANTIATE_TEST_SUITE_P(
    All, ReaderFailures,
    ::testing::Values(
        ReaderCase{"Crash", "kill -SEGV $$", "", "the .xls reader stopped (Segmentation fault)"},
        ReaderCase{"Hang", "exec sleep 30", "", "reading it took longer than",
                   std::chrono::milliseconds(300)},
        ReaderCase{"ExitCode", "exit 3", "", "ended with code 3"},
        ReaderCase{"NoOutput", "exit 0", "", "ends before its end record"},
        ReaderCase{"Garbage", "printf 'garbage'", "", "the .xls reader gave a malformed result"},
        ReaderCase{"CutShort", "head -c 20 %STREAM%", stream([](SheetStreamWriter& w) {
                       w.header("Sheet1", false);
                       w.row(rowOf(1, {Variant("a long enough text")}));
                       w.end();
                   }),
                   "malformed result (a record runs past its record)"},
        ReaderCase{"RowBeyondTheSheet", "cat %STREAM%", stream([](SheetStreamWriter& w) {
                       w.header("Sheet1", false);
                       w.row(rowOf(kMaxXlsRow + 1, {Variant(1.0)}));
                       w.end();
                   }),
                   "row 65537 is out of order or out of range"},
        ReaderCase{"ReaderRefusesTheFile", "cat %STREAM%", stream([](SheetStreamWriter& w) {
                       w.failure("it is protected by a password (encrypted).");
                   }),
                   "cannot be read: it is protected by a password (encrypted)."}),
    [](const auto& info) { return std::string(info.param.name); });

// A small .xls file can name one long shared string from tens of thousands of cells: 60,000
// cells of 8,000 characters come to 480 MB of text from a file of under a megabyte. The reading
// stops at the limit of a sheet's text, while the program holds a fraction of what the file
// names; a real workbook is read in full.
TEST_F(XlsReaderTest, AFileThatNamesMoreTextThanASheetHoldsIsRefusedInBoundedMemory) {
    const std::string longText(8000, 'x');
    const struct {
        const char* name;
        test::SheetData rows;
        std::size_t copies;
        const char* outcome;
    } cases[] = {
        {"a real workbook", kXlsRows, 1, "read 3"},
        {"60,000 cells of 8,000 characters",
         {std::vector<Variant>(60, Variant(longText))},
         1000,
         "refused The workbook '%1' cannot be read: its cells hold more than 32 MB of text, more than the "
         "program reads from a sheet."},
    };
    constexpr long kMostKb = 200 * 1024;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path path = folder_.path() / "crafted.xls";
        test::XlsOptions options;
        options.copies = c.copies;
        test::writeXls(path, c.rows, options);
        ASSERT_LT(fs::file_size(path), std::uintmax_t{1} << 20);

        test::expectReadingWithin(path, c.outcome, kMostKb, c.name);
    }
}

// 20,000 cells of a 400 KB file name one shared string of 32,767 characters, continued in
// CONTINUE records (so the reader reads the sheet from its records alone): 655 MB of text. The
// reader counts each cell's text before it builds it and stops at the limit of a sheet's text,
// within the 128 MB it is allowed here, where building them all would pass it many times over.
TEST_F(XlsReaderTest, ATextNamedByManyCellsIsCountedBeforeItIsBuilt) {
    const fs::path path = folder_.path() / "one-long-text.xls";
    test::XlsOptions options;
    options.copies = 1000;
    test::writeXls(path, {std::vector<Variant>(20, Variant(std::string(kMaxCellText, 'x')))}, options);
    ASSERT_LT(fs::file_size(path), std::uintmax_t{500} << 10);
    xlsReaderSettings().memoryBytes = std::uint64_t{128} << 20;

    const std::string error = test::workbookReadError(path);
    EXPECT_NE(
        error.find("cannot be read: its cells hold more than 32 MB of text, more than the program reads "
                   "from a sheet."),
        std::string::npos)
        << error;
}

TEST_F(XlsReaderTest, AMissingReaderProgramIsAnError) {
    xlsReaderSettings().program = (folder_.path() / "no-such-reader").string();
    EXPECT_NE(test::workbookReadError(workbook()).find("cannot be run (" + xlsReaderSettings().program),
              std::string::npos);
}

// Runs the reader program on each copy of the workbook `bytes` cut to one of `lengths` or with
// the byte at one of `damagedAt` damaged, four readers at a time; each copy is either read or
// refused with an I/O error, and none ends the test program. Returns how many cut copies were
// refused.
std::size_t cutsRefused(const fs::path& folder, const std::string& bytes,
                        const std::set<std::size_t>& lengths, const std::set<std::size_t>& damagedAt) {
    std::vector<std::string> files;
    for (const std::size_t length : lengths)
        files.push_back(bytes.substr(0, length));
    for (const std::size_t at : damagedAt) {
        std::string damaged = bytes;
        damaged[at] = static_cast<char>(damaged[at] ^ 0x5A);
        files.push_back(std::move(damaged));
    }
    // So many readers skip the leak check at their exit, which under the sanitizers takes as long
    // as the rest of their run; the other tests of the reader keep it.
    const char* inherited = std::getenv("ASAN_OPTIONS");
    const std::string options = std::string(inherited ? inherited : "") + ":detect_leaks=0";
    const test::EnvironmentValue noLeakCheck("ASAN_OPTIONS", options.c_str());
    std::atomic<std::size_t> next{0}, refused{0};
    const auto work = [&](int worker) {
        const fs::path target = folder / ("damaged" + std::to_string(worker) + ".xls");
        for (std::size_t i = next++; i < files.size(); i = next++) {
            test::writeBytes(target, files[i]);
            if (!test::workbookReadError(target).empty() && i < lengths.size())
                ++refused;
        }
    };
    std::vector<std::thread> workers;
    for (int w = 0; w < 4; ++w)
        workers.emplace_back(work, w);
    for (auto& t : workers)
        t.join();
    return refused.load();
}

// A workbook cut short, or with a byte damaged, is read or refused; a cut one is refused, as the
// reader walks the compound file's sectors itself and so sees even a cut the .xls library reads
// past (in the padding after the last record). Every cut of the file is refused by the sector walk
// alone (the compound file's own tests); the reader program is tried here on about 150 copies: the
// cuts where the walk changes course (around the header's signature and fixed fields, around each
// sector boundary, one byte short), and cuts and damaged bytes spread along the file at strides
// prime to the sector size, so that they fall at ever other places within a sector.
TEST_F(XlsReaderTest, CutAndDamagedWorkbooksAreReadOrRefused) {
    const std::string bytes = test::readBytes(workbook());
    constexpr std::size_t kSector = 512, kSignature = 8, kHeaderFields = 76;
    std::set<std::size_t> lengths{0,
                                  1,
                                  kSignature - 1,
                                  kSignature,
                                  kSignature + 1,
                                  kHeaderFields - 1,
                                  kHeaderFields,
                                  kHeaderFields + 1,
                                  bytes.size() - 1};
    for (std::size_t boundary = kSector; boundary < bytes.size(); boundary += kSector)
        lengths.insert({boundary - 1, boundary, boundary + 1});
    for (std::size_t length = 0; length < bytes.size(); length += 211)
        lengths.insert(length);
    lengths.erase(lengths.lower_bound(bytes.size()), lengths.end());
    std::set<std::size_t> damagedAt;
    for (std::size_t at = 0; at < bytes.size(); at += 67)
        damagedAt.insert(at);

    EXPECT_EQ(cutsRefused(folder_.path(), bytes, lengths, damagedAt), lengths.size());
}

// The same through every cut of the file and every fifth byte damaged: thousands of readers,
// minutes under the sanitizers. Run on demand, after a change to the reader program or its
// limits:
//   common_tests --gtest_also_run_disabled_tests --gtest_filter='*EveryPrefix*'
TEST_F(XlsReaderTest, DISABLED_EveryPrefixAndDamagedByteIsReadOrRefused) {
    const std::string bytes = test::readBytes(workbook());
    std::set<std::size_t> lengths, damagedAt;
    for (std::size_t length = 0; length < bytes.size(); ++length)
        lengths.insert(length);
    for (std::size_t at = 0; at < bytes.size(); at += 5)
        damagedAt.insert(at);

    EXPECT_EQ(cutsRefused(folder_.path(), bytes, lengths, damagedAt), lengths.size());
}

} // namespace
} // namespace qel
