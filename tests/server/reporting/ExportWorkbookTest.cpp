// The one-sheet export workbook: typed cells read back through the workbook reader, the date
// format, that nothing stands at the target until the workbook is complete, and that what an
// export killed part-way left is removed.
#include "server/reporting/ExportWorkbook.h"

#include "common/ServerError.h"
#include "common/TempBeside.h"
#include "server/data/Connection.h"
#include "tests/server/reporting/ExportSheetReader.h"
#include "tests/testsupport/Files.h"
#include "tests/testsupport/FreshDatabase.h"
#include "tests/testsupport/GuardedCall.h"
#include "tests/testsupport/OtherProcess.h"
#include "tests/testsupport/SmallFileSystem.h"
#include "tests/testsupport/WorkbookWriter.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <unistd.h>

namespace qel::exporttest {
namespace {

namespace fs = std::filesystem;

// Lists the names directly inside the folder in the order the directory iterator gives them, which
// is unspecified. Callers that compare more than one name sort the list first.
std::vector<std::string> folderEntries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

// Each test gets its own temporary folder, and the export target is Book.xlsx inside it.
class ExportWorkbookTest : public ::testing::Test {
protected:
    test::TempFolder folder_;
    // This member is initialised after folder_ because it is declared after it. Swapping the two
    // declarations would call path() on a folder that has not been built yet.
    fs::path path_ = folder_.path() / "Book.xlsx";
};

TEST_F(ExportWorkbookTest, CellsKeepTheirTypes) {
    {
        // The inner scope destroys the book before the file is read back, so the reader only ever
        // sees a committed workbook.
        report::ExportWorkbook book(path_.string(), "Typed");
        book.addTitles({"Text", "Whole", "Fraction", "Date", "Flag", "Empty", "Last"});
        // The first row has one cell of each kind: text, integer, fraction, date, flag, null and
        // text.
        const std::vector<Variant> first{Variant("abc"), Variant(7), Variant(2.5),  Variant(Date(2010, 3, 1)),
                                         Variant(true),  Variant(),  Variant("end")};
        // The second row covers edge values: surrounding blanks, a negative 64-bit integer, zero,
        // the no-date value, false, null and a date before 1900-01-01.
        const std::vector<Variant> second{Variant("  blanks kept  "),
                                          Variant(std::int64_t{-4}),
                                          Variant(0.0),
                                          Variant(Date::noDate()),
                                          Variant(false),
                                          Variant(),
                                          Variant(Date(1899, 12, 31))};
        book.addRow(first);
        book.addRow(second);
        book.commit();
    }
    const Sheet sheet = readSheet(path_);
    EXPECT_EQ(sheet.name, "Typed");
    EXPECT_EQ(titles(sheet),
              (std::vector<std::string>{"Text", "Whole", "Fraction", "Date", "Flag", "Empty", "Last"}));
    // Three rows come back: row 0 holds the titles and rows 1 and 2 hold the two data rows.
    ASSERT_EQ(sheet.rows.size(), 3u);

    const auto& first = sheet.rows[1];
    EXPECT_EQ(first[0], Variant("abc"));
    // An integer comes back as a double, so Variant(7) is compared with Variant(7.0).
    EXPECT_EQ(first[1], Variant(7.0));
    EXPECT_EQ(first[2], Variant(2.5));
    ASSERT_TRUE(first[3].isDouble());
    // The reader is used only to turn a date cell's serial number back into a Date.
    Workbook reader(path_.string());
    EXPECT_EQ(reader.dateFromSerial(first[3].toDouble()), Date(2010, 3, 1));
    EXPECT_EQ(first[4], Variant(true));
    EXPECT_TRUE(first[5].isNull());
    EXPECT_EQ(first[6], Variant("end"));

    const auto& second = sheet.rows[2];
    EXPECT_EQ(second[0], Variant("  blanks kept  "));
    EXPECT_EQ(second[1], Variant(-4.0));
    EXPECT_EQ(second[2], Variant(0.0));
    // The "no date" value is a date like any other; a date no workbook can hold keeps its text.
    ASSERT_TRUE(second[3].isDouble());
    EXPECT_EQ(reader.dateFromSerial(second[3].toDouble()), Date::noDate());
    EXPECT_EQ(second[4], Variant(false));
    EXPECT_EQ(second[6], Variant("1899-12-31"));

    // In A1 terms, column D is the Date column, and rows 2 and 3 are the two data rows. Only the
    // date cells carry the export date format, while the integer and fraction cells stay General.
    EXPECT_EQ(numberFormatOf(path_, "D2"), report::kExportDateFormat);
    EXPECT_EQ(numberFormatOf(path_, "D3"), report::kExportDateFormat);
    EXPECT_EQ(numberFormatOf(path_, "B2"), "General");
    EXPECT_EQ(numberFormatOf(path_, "C2"), "General");
}

// The target must not exist while the book is open. After commit, the folder holds the target and
// no temporary file beside it.
TEST_F(ExportWorkbookTest, NothingStandsAtThePathUntilCommit) {
    {
        report::ExportWorkbook book(path_.string(), "Sheet");
        book.addTitles({"A"});
        EXPECT_FALSE(fs::exists(path_));
        book.commit();
    }
    EXPECT_EQ(folderEntries(folder_.path()), std::vector<std::string>{"Book.xlsx"});
    // Only the title row was added, so the sheet reads back one row.
    EXPECT_EQ(readSheet(path_).rows.size(), 1u);
}

TEST_F(ExportWorkbookTest, ADroppedWorkbookLeavesNothing) {
    {
        report::ExportWorkbook book(path_.string(), "Sheet");
        book.addTitles({"A"});
        EXPECT_EQ(folderEntries(folder_.path()).size(), 1u); // its temporary file
    }
    // Destroying the book without a commit removes its temporary file and never creates the
    // target, so the folder ends up empty.
    EXPECT_TRUE(folderEntries(folder_.path()).empty());
}

TEST_F(ExportWorkbookTest, TheNextExportRemovesTheFileOfAnExportThatWasKilled) {
    // What an export killed part-way leaves beside its path: its unlocked temporary file.
    const auto killed = test::runGuarded([&] {
        // TempBeside creates the temporary file beside path_ that an export would write into.
        TempBeside half(path_);
        half.append("half a workbook");
        ::_exit(0);
        return 1;
    });
    // describe() explains how the guarded call ended when it did not return as expected.
    ASSERT_TRUE(killed.returned) << killed.describe();
    ASSERT_EQ(folderEntries(folder_.path()).size(), 1u);
    // The one entry left behind is the temporary file of the killed export.
    const fs::path stale = folder_.path() / folderEntries(folder_.path())[0];
    {
        report::ExportWorkbook book(path_.string(), "Sheet");
        // The constructor alone clears the stale file, before any title or row is added.
        EXPECT_FALSE(fs::exists(stale));
        book.addTitles({"A"});
        book.commit();
    }
    EXPECT_EQ(folderEntries(folder_.path()), std::vector<std::string>{"Book.xlsx"});
}

// 40000 characters is more than a spreadsheet cell can hold.
TEST_F(ExportWorkbookTest, ACellTheSheetCannotHoldFailsTheWorkbook) {
    try {
        report::ExportWorkbook book(path_.string(), "Sheet");
        book.addTitles({"Notes"});
        const std::vector<Variant> row{Variant(std::string(40000, 'x'))};
        book.addRow(row);
        // Reached only if addRow accepted the oversized cell.
        ADD_FAILURE() << "no error";
    } catch (const ServerError& e) {
        // The book is destroyed during unwinding, before this handler runs, so the folder check
        // that follows sees what its destructor left.
        EXPECT_EQ(e.kind(), ErrorKind::Io);
        // The error names the target path so the user knows which export failed.
        EXPECT_NE(e.description().find("Book.xlsx"), std::string::npos) << e.description();
    }
    EXPECT_TRUE(folderEntries(folder_.path()).empty());
}

// Every path here is refused by the constructor, before any title is added.
TEST_F(ExportWorkbookTest, RefusesPathsItCannotWriteANewWorkbookTo) {
    // The file that must survive every refused export.
    test::writeBytes(path_, "keep me");
    fs::create_directory(folder_.path() / "Folder.xlsx");
    test::writeBytes(folder_.path() / "plain", "a file, not a folder");
    fs::create_symlink("Book.xlsx", folder_.path() / "Link.xlsx");
    fs::create_symlink("Gone.xlsx", folder_.path() / "Dangling.xlsx");
    fs::create_symlink("Folder.xlsx", folder_.path() / "ToFolder.xlsx");
    // Each case has a name for the trace, the path to try, and a piece of text its error
    // description must contain.
    struct Case {
        const char* name;
        std::string path;
        const char* cause;
    };
    // A dangling link is refused even though nothing stands where it points. A missing parent and
    // a parent that is a file report the system's own wording.
    const Case cases[] = {
        {"an existing file", path_.string(), "a file already stands at that path"},
        {"a link to an existing file", (folder_.path() / "Link.xlsx").string(),
         "a file already stands at that path"},
        {"a link that leads nowhere", (folder_.path() / "Dangling.xlsx").string(), "', where no file is."},
        {"an existing folder", (folder_.path() / "Folder.xlsx").string(), "it is a folder, not a file."},
        {"a link to a folder", (folder_.path() / "ToFolder.xlsx").string(), "which is a folder, not a file."},
        {"a missing folder", (folder_.path() / "missing" / "Book.xlsx").string(),
         "No such file or directory"},
        {"a file as the folder", (folder_.path() / "plain" / "Book.xlsx").string(), "Not a directory"},
        {"no path", "", "No path was given"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            // Construction alone must throw.
            report::ExportWorkbook book(c.path, "Sheet");
            ADD_FAILURE() << "no error";
        } catch (const ServerError& e) {
            EXPECT_EQ(e.kind(), ErrorKind::Io);
            EXPECT_NE(e.description().find(c.cause), std::string::npos) << e.description();
        }
    }
    // The existing file keeps its bytes.
    EXPECT_EQ(test::readBytes(path_), "keep me");
    auto names = folderEntries(folder_.path());
    std::sort(names.begin(), names.end());
    // No temporary file is left, and no link or folder was removed or replaced.
    EXPECT_EQ(names, (std::vector<std::string>{"Book.xlsx", "Dangling.xlsx", "Folder.xlsx", "Link.xlsx",
                                               "ToFolder.xlsx", "plain"}));
}

// A workbook that its folder cannot take fails with the system's cause, with nothing left in the
// folder and nothing of the workbook library's own on the terminal.
TEST_F(ExportWorkbookTest, AFullOrReadOnlyFileSystemIsNamedAsTheCause) {
    const struct {
        const char* name;
        bool readOnly;
        const char* cause;
    } cases[] = {
        {"a full file system", false, "No space left on device"},
        {"a read-only file system", true, "Read-only file system"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The same folder is reused by both cases; create_directories does not fail when the
        // folder already exists.
        const fs::path folder = folder_.path() / "small";
        fs::create_directories(folder);
        // When the mount is not allowed, result.mounted is false and the test is skipped.
        // Otherwise the second lambda's string comes back in result.text.
        const auto result = test::onSmallFileSystem(
            folder, 16, c.readOnly, [] {},
            [&] {
                std::string said;
                try {
                    report::ExportWorkbook book((folder / "Book.xlsx").string(), "Sheet");
                    book.addTitles({"Asset", "Notes"});
                    // 2000 rows of 40-character text are more than the small file system can take
                    // in the full case.
                    for (int i = 0; i < 2000; ++i) {
                        const std::vector<Variant> row{
                            Variant(std::int64_t(i)),
                            Variant(std::string(40, static_cast<char>('a' + i % 26)))};
                        book.addRow(row);
                    }
                    book.commit();
                    // Reached only if the whole workbook fit, which neither case expects.
                    said = "written";
                } catch (const ServerError& e) {
                    said = e.description();
                }
                // What stands in the folder once the workbook is dropped.
                std::string names;
                for (const auto& entry : fs::directory_iterator(folder))
                    names += " " + entry.path().filename().string();
                // The error description and the folder listing are joined with '|' so a single
                // string carries both back.
                return said + "|" + names;
            });
        if (!result.mounted)
            GTEST_SKIP() << "no right to mount a file system of its own";
        ASSERT_TRUE(result.returned) << result.text;
        // The split is at the first '|', so everything after it is the listing.
        const auto bar = result.text.find('|');
        const std::string said = result.text.substr(0, bar);
        EXPECT_NE(said.find("The workbook '" + (folder / "Book.xlsx").string() + "' cannot be written: "),
                  std::string::npos)
            << said;
        EXPECT_NE(said.find(c.cause), std::string::npos) << said;
        // The message must not mention "Zip", so none of the library's own wording leaks into the
        // description.
        EXPECT_EQ(said.find("Zip"), std::string::npos) << said;
        // An empty listing means neither the target nor a temporary file was left behind.
        EXPECT_EQ(result.text.substr(bar + 1), "");
    }
}

// A name as long as the folder takes is written: the temporary file's name is cut to fit.
TEST_F(ExportWorkbookTest, TheLongestNameTheFolderTakesIsWritten) {
    // 250 characters plus ".xlsx" makes 255, the usual longest file name on common Linux file
    // systems. Adding a suffix to that name unshortened would exceed it.
    const fs::path path = folder_.path() / (std::string(250, 'w') + ".xlsx");
    {
        report::ExportWorkbook book(path.string(), "Sheet");
        book.addTitles({"A"});
        book.commit();
    }
    // Only the full-length target remains, so the temporary file was removed as well.
    EXPECT_EQ(folderEntries(folder_.path()), std::vector<std::string>{path.filename().string()});
    EXPECT_EQ(readSheet(path).rows.size(), 1u);
}

// A workbook is never put in the place of a database that another process works on: the export
// is refused with the words of the backup and the restore, and the database, its log and the
// other process's rows stay.
TEST_F(ExportWorkbookTest, ADatabaseAnotherProcessWorksOnIsNoTarget) {
    // The database is copied into the test folder so the export target sits beside nothing but its
    // own files.
    test::FreshDatabase fresh(false);
    const fs::path database = folder_.path() / "VOSSMERE.MDB";
    fs::copy_file(fresh.path(), database);
    // The other process opens the copy read-write, switches it to WAL and inserts a row. It never
    // closes the connection, so the -wal and -shm files stay beside the database.
    test::OtherProcess working([&] {
        sqlite3* db = nullptr;
        return sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
               sqlite3_exec(db,
                            "PRAGMA journal_mode=WAL; INSERT INTO tblCompany ([Company Name]) "
                            "VALUES ('Written Elsewhere')",
                            nullptr, nullptr, nullptr) == SQLITE_OK;
    });
    ASSERT_TRUE(working.holding());
    // The main file's bytes are captured here to show that the refused exports never touched them.
    const std::string before = test::bytesOf(database);
    // Both modes are refused, even Replace, which is allowed to take an existing file's place.
    for (const auto existing : {report::ExistingWorkbook::Replace, report::ExistingWorkbook::Refuse}) {
        SCOPED_TRACE(existing == report::ExistingWorkbook::Replace ? "replace" : "refuse");
        try {
            report::ExportWorkbook book(database.string(), "Sheet", existing);
            book.addTitles({"A"});
            book.commit();
            ADD_FAILURE() << "the workbook took the database's place";
        } catch (const ServerError& e) {
            EXPECT_EQ(e.kind(), ErrorKind::Io);
            // The refusal names the database and its -wal file as the reason.
            EXPECT_EQ(e.description(), "The database '" + database.string() + "' is in use: '" +
                                           database.string() + "-wal' exists.");
        }
    }
    // In WAL mode the inserted row sits in the -wal file until a checkpoint, so the main file's
    // bytes stay as captured.
    EXPECT_EQ(test::bytesOf(database), before);
    // A reader still sees the other process's row through the write-ahead log.
    EXPECT_EQ(Connection::openToRead(database.string())
                  ->query("SELECT count(*) FROM tblCompany WHERE [Company Name] = 'Written Elsewhere'")[0]
                  .toInt64(),
              1);
    auto names = folderEntries(folder_.path());
    std::sort(names.begin(), names.end());
    // Only the database and its two companion files remain, with no temporary file from the
    // refused exports.
    EXPECT_EQ(names, (std::vector<std::string>{"VOSSMERE.MDB", "VOSSMERE.MDB-shm", "VOSSMERE.MDB-wal"}));
}

// What the workbook library says while an export runs goes to the process's standard error stream
// as it stands: the export takes the stream from no one, so nothing another thread writes there
// meanwhile is lost or held back.
TEST_F(ExportWorkbookTest, TheLibrarysMessagesReachTheProcesssOwnStream) {
    const fs::path said = folder_.path() / "stderr.txt";
    // Flushing first keeps output buffered earlier from landing in the capture file.
    std::fflush(stderr);
    // The original descriptor 2 is duplicated so it can be restored afterwards.
    const int saved = ::dup(STDERR_FILENO);
    FILE* stream = std::fopen(said.c_str(), "w");
    ASSERT_NE(stream, nullptr);
    ::dup2(::fileno(stream), STDERR_FILENO);
    std::string failure;
    try {
        // A sheet name a workbook cannot hold: the library refuses it with a warning of its own.
        report::ExportWorkbook book(path_.string(), "Not[Allowed]");
    } catch (const ServerError& e) {
        failure = e.description();
    }
    // This flush pushes anything still buffered into the capture file before descriptor 2 is
    // restored.
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    std::fclose(stream);

    // Square brackets are not allowed in a spreadsheet sheet name, so the constructor throws.
    EXPECT_NE(failure.find("the sheet 'Not[Allowed]' could not be added"), std::string::npos) << failure;
    // The library's own warning reached descriptor 2, which shows the export wrote through the
    // process's stream as it stood.
    EXPECT_NE(test::bytesOf(said).find("Not[Allowed]"), std::string::npos) << test::bytesOf(said);
}

} // namespace
} // namespace qel::exporttest
