// ValidateImportData and its log: the log's name and lines, a passing sheet that leaves no log
// (or one of its notes), an empty sheet, a workbook that cannot be read and a log that cannot be
// made.
#include "app/exchange/rules/ImportValidation.h"

#include "common/ServerError.h"
#include "tests/testsupport/FileLines.h"
#include "tests/testsupport/FreshDatabase.h"
#include "tests/testsupport/ImportSheets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace qel::exchange {
namespace {

using test::fileLines;

// Every test validates at this one moment, so the log gets the name logPath() expects and the
// first line kFirstLine; 14:05:09 becomes "2:05:09 PM" on the line and "14-5-9" in the name.
const Moment kNow{Date(2012, 3, 7), 14, 5, 9};
// The log's first line: the moment, the sheet read and its workbook (written by writeSheet).
const std::string kFirstLine = "3/7/2012 2:05:09 PM, sheet \"Sheet1\" of ImportAssets.xlsx";

// The name keeps the 24-hour clock and drops leading zeros (14, 5, 9 gives 14-5-9). The date line
// uses a 12-hour clock with AM or PM and two-digit minutes and seconds: hour 0 shows as 12 AM and
// hour 12 as 12 PM.
TEST(ImportLog, NameAndDateLine) {
    struct Case {
        Moment when;
        const char* name;
        const char* dateLine;
    };
    for (const Case& c :
         {Case{kNow, "ImportLog-3-7-2012-14-5-9.txt", "3/7/2012 2:05:09 PM"},
          Case{{Date(2011, 12, 31), 0, 0, 0}, "ImportLog-12-31-2011-0-0-0.txt", "12/31/2011 12:00:00 AM"},
          Case{{Date(2011, 1, 2), 12, 30, 59}, "ImportLog-1-2-2011-12-30-59.txt", "1/2/2011 12:30:59 PM"}}) {
        // One loop checks all three cases, so the trace names the case that failed.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(importLogName(c.when), c.name);
        EXPECT_EQ(generalDateTime(c.when), c.dateLine);
    }
}

// gtest builds a new fixture for each test, so each test starts with its own FreshDatabase, and
// the workbook and the log are both written into its folder.
class ImportValidationTest : public ::testing::Test {
protected:
    // The rows given become the sheet's rows from row 2 on, as the row numbers in the expected
    // logs show. Each call writes the same file name, so a later call in one test replaces the
    // earlier workbook.
    std::string writeSheet(const std::vector<std::vector<Variant>>& rows) {
        const auto path = (fresh_.folder() / "ImportAssets.xlsx").string();
        test::writeXlsx(path, test::importSheet(rows));
        return path;
    }
    // Validations here pass kNow and this folder as the log folder, so each run's log lands at
    // this path, and a second run in one test writes the same file again.
    std::string logPath() const { return (fresh_.folder() / "ImportLog-3-7-2012-14-5-9.txt").string(); }

    // The check looks each row's method up in the database.
    test::FreshDatabase fresh_;
};

TEST_F(ImportValidationTest, PassingSheetLeavesNoLog) {
    int reported = 0;
    // The callback is told how many rows were read: two here.
    const ImportValidation v =
        ValidateImportData(1, writeSheet({test::importRow(), test::importRow()}), fresh_.folder().string(),
                           kNow, [&](int rows) { reported = rows; });
    EXPECT_TRUE(v.passed);
    EXPECT_FALSE(v.noted);
    // The result still names the log's path, though after a clean pass nothing is left at it.
    EXPECT_EQ(v.logPath, logPath());
    EXPECT_FALSE(std::filesystem::exists(logPath()));
    EXPECT_EQ(reported, 2);
}

TEST_F(ImportValidationTest, NotesOfAPassingSheetKeepTheLog) {
    // Row 3 (building) and row 4 (machine) get values that the expected log notes column G for.
    // The sheet still passes, and its notes keep the log.
    auto building = test::importRow();
    building[test::J] = 39;
    building[test::I] = 3;
    auto machine = test::importRow();
    machine[test::G] = false;
    const ImportValidation v = ValidateImportData(1, writeSheet({test::importRow(), building, machine}),
                                                  fresh_.folder().string(), kNow);
    EXPECT_TRUE(v.passed);
    EXPECT_TRUE(v.noted);
    EXPECT_EQ(
        fileLines(logPath()),
        (std::vector<std::string>{
            kFirstLine,
            "Type_179 (G) is TRUE, but the asset takes no 179 deduction (H) and is not declining-balance "
            "property used more than 50 % for business: FALSE is stored for row 3",
            "Type_179 (G) is FALSE, but the asset is declining-balance property used more than 50 % for "
            "business: TRUE is stored for row 4"}));
}

TEST_F(ImportValidationTest, FailuresAreLoggedRowByRow) {
    // Row 3 breaks two rules and gets three lines, in the order shown, with convention 5 giving
    // two of them. The id 2 passed to importRow shows as the wrong Company Id for row 4, since the
    // sheet is validated for company 1.
    auto bad = test::importRow();
    bad[test::C] = 0;
    bad[test::I] = 5;
    auto other = test::importRow(2);
    const ImportValidation v =
        ValidateImportData(1, writeSheet({test::importRow(), bad, other}), fresh_.folder().string(), kNow);
    // A failed sheet keeps its log, and every failing row is listed, not only the first.
    EXPECT_FALSE(v.passed);
    EXPECT_EQ(fileLines(logPath()),
              (std::vector<std::string>{kFirstLine, "Cost '0' must be positive for row 3",
                                        "Convention '5' needs to be between 1 & 4 for row 3",
                                        "Convention needs to be 1 or 2 for row 3",
                                        "Company Id '2' is wrong for row 4"}));
}

// The rows end at the first row whose column A is empty: what lies below is not read (a row that
// would fail is not checked), but rows there that hold anything are noted, with the row where
// the import stopped, and the log kept.
TEST_F(ImportValidationTest, RowsBelowTheEndAreNoted) {
    auto bad = test::importRow();
    bad[test::C] = 0;
    auto noCompany = test::importRow();
    noCompany[test::A] = Variant();
    // A row of single blanks in every column through S, with A empty, counts as holding nothing:
    // its case expects no note.
    std::vector<Variant> blanks(test::S + 1, Variant(" "));
    blanks[test::A] = Variant();
    const std::vector<Variant> empty;
    // In "an empty row, then two", row 4 is empty and rows 5 and 6 hold data. In "a row without
    // its company", row 4 itself holds data and so does row 5: the count starts at the stopping
    // row. Row 5 of the first case would fail, yet the sheet passes.
    const std::string twoBelow4 =
        "The import stopped at row 4, where column A is empty: 2 rows from there on "
        "hold data and were not read";
    struct Case {
        const char* name;
        std::vector<std::vector<Variant>> rows; // from row 2
        std::vector<std::string> notes;         // after the first line
    };
    const Case cases[] = {
        {"nothing below", {test::importRow(), test::importRow()}, {}},
        {"an empty row, then two",
         {test::importRow(), test::importRow(), empty, bad, test::importRow()},
         {twoBelow4}},
        {"a row without its company, then one",
         {test::importRow(), test::importRow(), noCompany, test::importRow()},
         {twoBelow4}},
        {"rows of blanks below", {test::importRow(), blanks, blanks}, {}},
        {"one row far below",
         {test::importRow(), empty, empty, empty, test::importRow()},
         {"The import stopped at row 3, where column A is empty: 1 row from there on holds data and was not "
          "read"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ImportValidation v = ValidateImportData(1, writeSheet(c.rows), fresh_.folder().string(), kNow);
        EXPECT_TRUE(v.passed);
        EXPECT_EQ(v.noted, !c.notes.empty());
        std::vector<std::string> lines;
        if (!c.notes.empty()) {
            lines.push_back(kFirstLine);
            lines.insert(lines.end(), c.notes.begin(), c.notes.end());
        }
        EXPECT_EQ(fileLines(logPath()), lines);
        // All cases share kNow and so one log path. Removing the log keeps a kept log out of the
        // next case, which expects a missing log to read as no lines.
        std::filesystem::remove(logPath());
    }
}

// A text the import takes without its control characters passes, and the log that says so
// stays for the user; a row that fails gets its failure alone, as nothing is imported.
TEST_F(ImportValidationTest, ControlCharactersDroppedFromATextAreNotedAndTheLogKept) {
    auto tabbed = test::importRow();
    // The tab in B is one control character, and the CR LF pair in S counts as two, yet each gap
    // gets a single blank.
    tabbed[test::B] = "Desk\tchair";
    tabbed[test::S] = "first line\r\nsecond line";
    // The failing row keeps B's tab but has a clean S and cost 0. Because the sheet fails, the tab
    // is not noted and noted stays false.
    auto failing = tabbed;
    failing[test::C] = 0;
    failing[test::S] = "clean";
    const ImportValidation passing =
        ValidateImportData(1, writeSheet({test::importRow(), tabbed}), fresh_.folder().string(), kNow);
    EXPECT_TRUE(passing.passed);
    EXPECT_TRUE(passing.noted);
    EXPECT_EQ(
        fileLines(logPath()),
        (std::vector<std::string>{kFirstLine,
                                  "Asset Name (B): 1 control character (tab, line break or the like) taken "
                                  "out and 1 blank put between the words they parted for row 3",
                                  "Notes (S): 2 control characters (tab, line break or the like) taken out "
                                  "and 1 blank put between the words they parted for row 3"}));

    // This run writes the same workbook and log path again, and the log holds only this run's
    // lines; its single row is row 2.
    const ImportValidation failed =
        ValidateImportData(1, writeSheet({failing}), fresh_.folder().string(), kNow);
    EXPECT_FALSE(failed.passed);
    EXPECT_FALSE(failed.noted);
    EXPECT_EQ(fileLines(logPath()),
              (std::vector<std::string>{kFirstLine, "Cost '0' must be positive for row 2"}));
}

TEST_F(ImportValidationTest, EmptySheetSaysNoDataFound) {
    // Row 2 has every column but A, so the rows end before any is read. The sheet fails with "No
    // data found.", and row 2 itself counts among the rows not read.
    auto end = test::importRow();
    end[test::A] = Variant();
    const ImportValidation v = ValidateImportData(1, writeSheet({end}), fresh_.folder().string(), kNow);
    EXPECT_FALSE(v.passed);
    EXPECT_EQ(fileLines(logPath()),
              (std::vector<std::string>{kFirstLine, "No data found.",
                                        // Its row 2 holds all but column A.
                                        "The import stopped at row 2, where column A is empty: 1 row from "
                                        "there on holds data and was not read"}));
}

TEST_F(ImportValidationTest, UnreadableWorkbookKeepsTheDateLine) {
    const auto path = (fresh_.folder() / "ImportAssets.xlsx").string();
    // A plain text file under the workbook's name makes the read throw ServerError.
    std::ofstream(path) << "not a workbook";
    EXPECT_THROW(ValidateImportData(1, path, fresh_.folder().string(), kNow), ServerError);
    // The date line is written before the workbook is opened, so it stays alone in the log,
    // without the sheet part of kFirstLine.
    EXPECT_EQ(fileLines(logPath()), std::vector<std::string>{"3/7/2012 2:05:09 PM"});
}

TEST_F(ImportValidationTest, AMissingLogFolderIsMade) {
    // Both folder levels are missing, and the run makes them.
    const std::string logs = (fresh_.folder() / "Documents" / "Qel-Mgr").string();
    const ImportValidation v = ValidateImportData(1, writeSheet({test::importRow()}), logs, kNow);
    EXPECT_TRUE(v.passed);
    EXPECT_TRUE(std::filesystem::is_directory(logs));
}

TEST_F(ImportValidationTest, LogThatCannotBeMadeOpensNoWorkbook) {
    // A file stands where the folder would be.
    const std::string blocked = (fresh_.folder() / "blocked").string();
    // A plain file named blocked means blocked/logs cannot be made as a folder.
    std::ofstream(blocked) << "a file";
    // The workbook path names no file. The result reports logFailure instead of throwing, since
    // the log is made first and its failure ends the run before the workbook is opened.
    const ImportValidation v =
        ValidateImportData(1, (fresh_.folder() / "missing.xlsx").string(), blocked + "/logs", kNow);
    EXPECT_FALSE(v.passed);
    ASSERT_TRUE(v.logFailure.has_value());
    EXPECT_NE(v.logFailure->find("cannot be created"), std::string::npos);
}

} // namespace
} // namespace qel::exchange
