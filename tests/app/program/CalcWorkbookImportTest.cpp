#include "tests/app/program/CalcWorkbookImportTest.h"

#include "tests/app/program/SampleEntry.h"
#include "tests/testsupport/QtTestMain.h"

#include <QTest>

#include <filesystem>
#include <string>
#include <vector>

namespace qel::test {
namespace {

namespace fs = std::filesystem;

void addFormats() {
    QTest::addColumn<QString>("format");
    QTest::newRow("xlsx") << QStringLiteral("xlsx");
    QTest::newRow("xls") << QStringLiteral("xls");
}

// File, Import Assets with the Calc workbook `name` in `format`, chosen in the dialog from a copy
// in the test's folder; the lines of the import log it leaves (none when it leaves none), and the
// log removed.
std::vector<std::string> importCalcWorkbook(ProgramFixture& f, const char* name, const QString& format) {
    const std::string file = std::string(name) + "." + format.toStdString();
    const fs::path copy = f.fresh.folder() / file;
    fs::copy_file(fs::path(QEL_TEST_DATA) / file, copy, fs::copy_options::overwrite_existing);
    f.ui.answerFile(QString::fromStdString(copy.string()));
    f.choose("mnuImportAssets");
    std::vector<std::string> lines;
    for (const auto& entry : fs::directory_iterator(userDocumentsFolder()))
        if (entry.path().filename().string().starts_with("ImportLog-")) {
            lines = fileLines(entry.path().string());
            fs::remove(entry.path());
        }
    return lines;
}

std::vector<std::string> afterTheFirstLine(const std::vector<std::string>& lines) {
    return lines.empty() ? lines : std::vector<std::string>(lines.begin() + 1, lines.end());
}

std::string text(const ProgramFixture& f, const std::string& sql, std::int64_t asset) {
    return f.fresh.conn().query(sql, {Variant(asset)})[0].toString();
}

} // namespace

void CalcWorkbookImportTest::theActiveSheetIsImportedAndNamedInTheLog_data() {
    addFormats();
}

// The first sheet holds last year's assets, the second, active when the workbook was saved, this
// year's one, whose notes take two lines: the second is imported, the log names it and notes the
// line break, which leaves a blank between the words. The dialog opened on the documents folder
// with no workbook proposed.
void CalcWorkbookImportTest::theActiveSheetIsImportedAndNamedInTheLog() {
    QFETCH(QString, format);
    const auto f = sampleProgram();
    const std::vector<std::string> log = importCalcWorkbook(*f, "second-sheet-active", format);

    const UiCall dialog = f->ui.callsOf(UiCall::OpenFile).at(0);
    QCOMPARE(dialog.text, QStringLiteral("Select Import Path"));
    QCOMPARE(dialog.folder, QString::fromStdString(userDocumentsFolder()));
    QCOMPARE(dialog.proposed, QString());

    QCOMPARE(status(*f), QStringLiteral("Data Imported. See Import Log."));
    QVERIFY(!log.empty());
    const std::string sheet = ", sheet \"2025\" of second-sheet-active." + format.toStdString();
    QVERIFY2(log[0].ends_with(sheet), log[0].c_str());
    QCOMPARE(
        afterTheFirstLine(log),
        std::vector<std::string>{"Notes (S): 1 control character (tab, line break or the like) taken out "
                                 "and 1 blank put between the words they parted for row 2"});
    QVERIFY(assetsNamed(*f, "Desk of 2024").empty());
    QVERIFY(assetsNamed(*f, "Chair of 2024").empty());
    const std::vector<std::int64_t> shelf = assetsNamed(*f, "Shelf of 2025");
    QCOMPARE(shelf.size(), std::size_t(1));
    QCOMPARE(text(*f, "SELECT notes FROM tblAssets WHERE Asset_num = ?", shelf[0]),
             std::string("bought new keys in the safe"));
}

void CalcWorkbookImportTest::aVehicleMarkedTrueOrYKeepsItsLimits_data() {
    addFormats();
}

// Two listed cars of 90,000 placed in service in 2024, column K TRUE and Y: both are vehicles,
// numbered, and depreciated within the limits of a car of 2024 (12,400, then 19,800), not at
// their 20 % and 32 % (18,000 and 28,800).
void CalcWorkbookImportTest::aVehicleMarkedTrueOrYKeepsItsLimits() {
    QFETCH(QString, format);
    const auto f = sampleProgram();
    QCOMPARE(importCalcWorkbook(*f, "vehicles-marked-true-and-y", format), std::vector<std::string>{});
    QCOMPARE(status(*f), QStringLiteral("Data Imported"));
    for (const char* name : {"Car marked TRUE", "Car marked Y"}) {
        const std::vector<std::int64_t> car = assetsNamed(*f, name);
        QVERIFY2(car.size() == 1, name);
        QVERIFY2(f->fresh.conn()
                         .query("SELECT vehicle_num FROM tblAssets WHERE Asset_num = ?", {Variant(car[0])})[0]
                         .toInt64() > 0,
                 name);
        const std::string depr =
            "SELECT round(depr, 2) FROM tblDepr WHERE BookId = 1 AND asset_num = ? AND year = ";
        QCOMPARE(text(*f, depr + "2024", car[0]), std::string("12400"));
        QCOMPARE(text(*f, depr + "2025", car[0]), std::string("19800"));
    }
}

void CalcWorkbookImportTest::rowsBelowAnEmptyRowAreReported_data() {
    addFormats();
}

// Rows 2 and 3 are imported as before; the log says where the import stopped and that two rows
// below it were not read, and the status line points to it.
void CalcWorkbookImportTest::rowsBelowAnEmptyRowAreReported() {
    QFETCH(QString, format);
    const auto f = sampleProgram();
    const std::vector<std::string> log = importCalcWorkbook(*f, "rows-below-an-empty-row", format);
    QCOMPARE(status(*f), QStringLiteral("Data Imported. See Import Log."));
    QCOMPARE(afterTheFirstLine(log),
             std::vector<std::string>{"The import stopped at row 4, where column A is "
                                      "empty: 2 rows from there on hold data and were "
                                      "not read"});
    for (const char* name : {"Desk in row 2", "Desk in row 3"})
        QVERIFY2(assetsNamed(*f, name).size() == 1, name);
    for (const char* name : {"Desk in row 5", "Desk in row 6"})
        QVERIFY2(assetsNamed(*f, name).empty(), name);
}

void CalcWorkbookImportTest::eachRefusalNamesItsCause_data() {
    addFormats();
}

// A cost typed with grouping or a dollar sign, one that is an error or negative, and dates typed
// in forms the import does not read each get their cause; an empty cell is still "required".
void CalcWorkbookImportTest::eachRefusalNamesItsCause() {
    QFETCH(QString, format);
    const auto f = sampleProgram();
    const std::vector<std::string> log = importCalcWorkbook(*f, "typed-amounts-and-dates", format);
    QCOMPARE(status(*f), QStringLiteral("Invalid Import data. See Import Log."));
    QCOMPARE(afterTheFirstLine(log), (std::vector<std::string>{
                                         "Cost must be numeric for row 2",
                                         "Cost must be numeric for row 3",
                                         "Cost holds the error #DIV/0! for row 4",
                                         "Cost must be positive for row 5",
                                         "Basis needs to be greater then zero for row 5",
                                         "Cost is required for row 6",
                                         "In-Service date '3/15/24' is not a date for row 7",
                                         "In-Service date '15.03.2024' is not a date for row 8",
                                         "In-Service date 'March 2024' is not a date for row 9",
                                         "In-Service date '3/15/2024 10:30' is not a date for row 10",
                                         "In-Service date is required for row 11",
                                     }));
}

QEL_QTEST_REGISTER(CalcWorkbookImportTest);

} // namespace qel::test
