#include "tests/app/program/CalcWorkbookImportTest.h"

#include "tests/app/program/SampleEntry.h"
#include "tests/testsupport/ImportSheets.h"
#include "tests/testsupport/QtTestMain.h"
#include "tests/testsupport/WorkbookWriter.h"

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
std::vector<std::string> importWorkbook(ProgramFixture& f, const fs::path& path) {
    f.ui.answerFile(QString::fromStdString(path.string()));
    f.choose("mnuImportAssets");
    std::vector<std::string> lines;
    for (const auto& entry : fs::directory_iterator(userDocumentsFolder()))
        if (entry.path().filename().string().starts_with("ImportLog-")) {
            lines = fileLines(entry.path().string());
            fs::remove(entry.path());
        }
    return lines;
}

std::vector<std::string> importCalcWorkbook(ProgramFixture& f, const char* name, const QString& format) {
    const std::string file = std::string(name) + "." + format.toStdString();
    const fs::path copy = f.fresh.folder() / file;
    fs::copy_file(fs::path(QEL_TEST_DATA) / file, copy, fs::copy_options::overwrite_existing);
    return importWorkbook(f, copy);
}

// Desks of company 1 in rows 2 to `last`, each named "Desk in row <its row>".
std::vector<std::vector<Variant>> desksInRows(int last) {
    std::vector<std::vector<Variant>> rows;
    for (int row = 2; row <= last; ++row) {
        std::vector<Variant> desk = test::importRow(1);
        desk[test::B] = "Desk in row " + std::to_string(row);
        rows.push_back(desk);
    }
    return rows;
}

// True when each desk of rows 2 to `last` (desksInRows) was imported once.
bool desksImported(const ProgramFixture& f, int last) {
    for (int row = 2; row <= last; ++row)
        if (assetsNamed(f, ("Desk in row " + std::to_string(row)).c_str()).size() != 1)
            return false;
    return true;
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
                                         "Cost '12,000.00' must be numeric for row 2",
                                         "Cost '$12,000' must be numeric for row 3",
                                         "Cost holds the error #DIV/0! for row 4",
                                         "Cost '-12000' must be positive for row 5",
                                         "Basis needs to be greater then zero for row 5",
                                         "Cost is required for row 6",
                                         "In-Service date '3/15/24' is not a date for row 7",
                                         "In-Service date '15.03.2024' is not a date for row 8",
                                         "In-Service date 'March 2024' is not a date for row 9",
                                         "In-Service date '3/15/2024 10:30' is not a date for row 10",
                                         "In-Service date is required for row 11",
                                     }));
}

void CalcWorkbookImportTest::hiddenAndFilteredOutRowsAreNamed_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("workbook");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("desks");
    const QStringList hidden{"Row 3 is hidden in the sheet; it was read as the others.",
                             "Row 5 is hidden in the sheet; it was read as the others."};
    const QStringList filtered{"Row 3 is filtered out in the sheet; it was read as the others.",
                               "Row 5 is filtered out in the sheet; it was read as the others.",
                               "Row 6 is filtered out in the sheet; it was read as the others."};
    for (const QString format : {"xlsx", "xls"}) {
        QTest::newRow(qPrintable("hidden " + format)) << format << "hidden-rows" << hidden << 5;
        QTest::newRow(qPrintable("filtered " + format)) << format << "filtered-rows" << filtered << 6;
    }
}

// Rows 3 and 5 hidden, or an autofilter that shows rows 2, 4 and 7: every row is imported, as a
// spreadsheet program reads them, and the log names each row the user does not see.
void CalcWorkbookImportTest::hiddenAndFilteredOutRowsAreNamed() {
    QFETCH(QString, format);
    QFETCH(QString, workbook);
    QFETCH(QStringList, lines);
    QFETCH(int, desks);
    const auto f = sampleProgram();
    const std::vector<std::string> log = importCalcWorkbook(*f, qPrintable(workbook), format);
    QCOMPARE(status(*f), QStringLiteral("Data Imported. See Import Log."));
    std::vector<std::string> expected;
    for (const QString& line : lines)
        expected.push_back(line.toStdString());
    QCOMPARE(afterTheFirstLine(log), expected);
    QVERIFY(desksImported(*f, 1 + desks));
}

void CalcWorkbookImportTest::aRowHiddenByHandUnderAFilterIsNamedHidden_data() {
    addFormats();
}

// Desks in rows 2 to 7 under a filter of column S that shows "shown": rows 3, 5 and 6 are left out
// by it, and row 4, which it shows, is hidden by hand as well. The .xlsx is written by
// libxlsxwriter; the .xls is LibreOffice's workbook with the row's height-0 flag set on row 4 in
// its ROW record. The log names row 4 hidden and the others filtered out.
void CalcWorkbookImportTest::aRowHiddenByHandUnderAFilterIsNamedHidden() {
    QFETCH(QString, format);
    const auto f = sampleProgram();
    const fs::path path = f->fresh.folder() / ("hidden-under-a-filter." + format.toStdString());
    if (format == "xlsx") {
        std::vector<std::vector<Variant>> rows = desksInRows(7);
        for (int row : {2, 4, 7})
            rows[static_cast<std::size_t>(row - 2)][test::S] = "shown";
        for (int row : {3, 5, 6})
            rows[static_cast<std::size_t>(row - 2)][test::S] = "left out";
        test::XlsxOptions options;
        options.filterColumn = test::S;
        options.filterShows = {"shown"};
        options.hiddenRows = {3}; // row 4
        test::writeXlsx(path, test::importSheet(rows), options);
    } else {
        std::string bytes = test::readBytes(fs::path(QEL_TEST_DATA) / "filtered-rows.xls");
        // The ROW record of row 4 (index 3): type 0x0208, 16 bytes, its flags at byte 12 of the body.
        const std::string rowRecord("\x08\x02\x10\x00\x03\x00", 6);
        const std::size_t at = bytes.find(rowRecord);
        QVERIFY(at != std::string::npos && bytes.find(rowRecord, at + 1) == std::string::npos);
        QCOMPARE(int(bytes[at + 4 + 12]), 0);
        bytes[at + 4 + 12] = '\x20';
        test::writeBytes(path, bytes);
    }
    const std::vector<std::string> log = importWorkbook(*f, path);
    QCOMPARE(status(*f), QStringLiteral("Data Imported. See Import Log."));
    QCOMPARE(afterTheFirstLine(log), (std::vector<std::string>{
                                         "Row 3 is filtered out in the sheet; it was read as the others.",
                                         "Row 4 is hidden in the sheet; it was read as the others.",
                                         "Row 5 is filtered out in the sheet; it was read as the others.",
                                         "Row 6 is filtered out in the sheet; it was read as the others.",
                                     }));
    QVERIFY(desksImported(*f, 7));
}

void CalcWorkbookImportTest::aHiddenColumnThatHoldsDataIsNamedOnce_data() {
    addFormats();
}

// Desks in rows 2 to 6, rows 3 and 5 hidden, and the column of their costs (C) hidden too: the
// .xlsx written by libxlsxwriter, which also hides column O, empty; the .xls is LibreOffice's
// workbook with its one COLINFO record (every column, shown) made to hide column C alone. The
// log names column C once, at the first row, and not the empty column.
void CalcWorkbookImportTest::aHiddenColumnThatHoldsDataIsNamedOnce() {
    QFETCH(QString, format);
    const auto f = sampleProgram();
    const fs::path path = f->fresh.folder() / ("hidden-column." + format.toStdString());
    if (format == "xlsx") {
        const std::vector<std::vector<Variant>> rows = desksInRows(6);
        test::XlsxOptions options;
        options.hiddenRows = {2, 4};
        options.hiddenColumns = {test::C, test::O};
        test::writeXlsx(path, test::importSheet(rows), options);
    } else {
        // COLINFO: columns 0 to 256 of width 0x0B89 in format 15, flags 0; made column 2, hidden.
        const std::string every("\x7D\x00\x0C\x00\x00\x00\x00\x01\x89\x0B\x0F\x00\x00\x00", 14);
        const std::string columnC("\x7D\x00\x0C\x00\x02\x00\x02\x00\x89\x0B\x0F\x00\x01\x00", 14);
        std::string bytes = test::readBytes(fs::path(QEL_TEST_DATA) / "hidden-rows.xls");
        const std::size_t at = bytes.find(every);
        QVERIFY(at != std::string::npos && bytes.find(every, at + 1) == std::string::npos);
        bytes.replace(at, every.size(), columnC);
        test::writeBytes(path, bytes);
    }
    const std::vector<std::string> log = importWorkbook(*f, path);
    QCOMPARE(status(*f), QStringLiteral("Data Imported. See Import Log."));
    QCOMPARE(afterTheFirstLine(log),
             (std::vector<std::string>{
                 "Column C is hidden in the sheet; its cells were read as the others.",
                 "Row 3 is hidden in the sheet; it was read as the others.",
                 "Row 5 is hidden in the sheet; it was read as the others.",
             }));
    QVERIFY(desksImported(*f, 6));
}

void CalcWorkbookImportTest::longNotesAreCutAsInEitherFormat_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("workbook");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("kept"); // the notes each asset keeps: the first 75 characters
    const auto first75 = [](const char* words) { return QString(words).repeated(5).left(75).trimmed(); };
    for (const QString format : {"xlsx", "xls"}) {
        QTest::newRow(qPrintable("two of 14000 " + format))
            << format << "long-notes" << QStringList{"Desk with 14000 a", "Desk with 14000 b"}
            << QStringList{first75("Desk bought new. "), first75("Kept in the hall. ")};
        QTest::newRow(qPrintable("17000 " + format))
            << format << "long-note" << QStringList{"Desk with 17000"}
            << QStringList{first75("Desk bought new. ")};
        QTest::newRow(qPrintable("outside Latin-1 " + format))
            << format << "long-note-outside-latin1" << QStringList{"Desk with 14000 Cyrillic"}
            << QStringList{first75("Стол куплен новым — €. ")};
    }
    // Written by openpyxl: notes longer than a spreadsheet's cell holds.
    QTest::newRow("40000 xlsx") << QStringLiteral("xlsx") << "note-of-40000-characters"
                                << QStringList{"Desk with 40000"}
                                << QStringList{first75("Desk bought new. ")};
    QTest::newRow("3 MB xlsx") << QStringLiteral("xlsx") << "note-of-3-mb" << QStringList{"Desk with 3 MB"}
                               << QStringList{first75("Kept in the hall. ")};
}

// Notes of 14,000 and 17,000 characters, in Latin-1 or not: the .xls is read as its .xlsx twin,
// the notes cut to their first 75 characters with a note in the log; so are notes of 40,000
// characters and of 3 MB, longer than a spreadsheet's cell holds.
void CalcWorkbookImportTest::longNotesAreCutAsInEitherFormat() {
    QFETCH(QString, format);
    QFETCH(QString, workbook);
    QFETCH(QStringList, names);
    QFETCH(QStringList, kept);
    const auto f = sampleProgram();
    const std::vector<std::string> log = importCalcWorkbook(*f, qPrintable(workbook), format);
    QCOMPARE(status(*f), QStringLiteral("Data Imported. See Import Log."));
    std::vector<std::string> expected;
    for (int row = 2; row < 2 + names.size(); ++row)
        expected.push_back("Notes (S) is longer than 75 characters: its first 75 are stored for row " +
                           std::to_string(row));
    QCOMPARE(afterTheFirstLine(log), expected);
    for (qsizetype i = 0; i < names.size(); ++i) {
        const std::vector<std::int64_t> asset = assetsNamed(*f, qPrintable(names[i]));
        QVERIFY2(asset.size() == 1, qPrintable(names[i]));
        QCOMPARE(
            QString::fromStdString(text(*f, "SELECT notes FROM tblAssets WHERE Asset_num = ?", asset[0])),
            kept[i]);
    }
}

void CalcWorkbookImportTest::gnumericListsWhoseRowsEndEarlyAreImported_data() {
    QTest::addColumn<QString>("workbook");
    for (const char* version : {"97", "95", "95-and-97"})
        QTest::newRow(version) << QStringLiteral("gnumeric-rows-ending-early-%1").arg(version);
}

// Lists saved by Gnumeric as Excel 97, Excel 95 and both, whose rows leave their last cells empty
// while each ROW record gives the sheet's last column: every row is imported as its cells stand.
void CalcWorkbookImportTest::gnumericListsWhoseRowsEndEarlyAreImported() {
    QFETCH(QString, workbook);
    const auto f = sampleProgram();
    QCOMPARE(importCalcWorkbook(*f, qPrintable(workbook), QStringLiteral("xls")), std::vector<std::string>{});
    QCOMPARE(status(*f), QStringLiteral("Data Imported"));
    for (const char* name : {"Gnumeric desk with notes", "Gnumeric desk without notes", "Gnumeric chair"})
        QVERIFY2(assetsNamed(*f, name).size() == 1, name);
    const std::vector<std::int64_t> desk = assetsNamed(*f, "Gnumeric desk with notes");
    QCOMPARE(text(*f, "SELECT notes FROM tblAssets WHERE Asset_num = ?", desk.at(0)),
             std::string("bought new"));
    const std::vector<std::int64_t> chair = assetsNamed(*f, "Gnumeric chair");
    QCOMPARE(text(*f, "SELECT Cost FROM tblAssets WHERE Asset_num = ?", chair.at(0)), std::string("300"));
}

void CalcWorkbookImportTest::smallSheetJsWorkbooksAreImported_data() {
    QTest::addColumn<QString>("workbook");
    QTest::addColumn<QString>("chairNotes");
    // SheetJS writes a character outside ASCII as "_" in Excel 95.
    QTest::newRow("Excel 95") << QStringLiteral("sheetjs-biff5") << QStringLiteral("caf_");
    QTest::newRow("Excel 97") << QStringLiteral("sheetjs-biff8") << QStringLiteral("café");
}

// Small workbooks saved by SheetJS as Excel 95 and Excel 97, whose workbook stream lies in the
// mini stream under a root entry of SheetJS's own name: both are imported alike, the Excel 95
// notes' characters taken from its code page.
void CalcWorkbookImportTest::smallSheetJsWorkbooksAreImported() {
    QFETCH(QString, workbook);
    QFETCH(QString, chairNotes);
    const auto f = sampleProgram();
    QCOMPARE(importCalcWorkbook(*f, qPrintable(workbook), QStringLiteral("xls")), std::vector<std::string>{});
    QCOMPARE(status(*f), QStringLiteral("Data Imported"));
    const std::vector<std::int64_t> desk = assetsNamed(*f, "SheetJS desk");
    const std::vector<std::int64_t> chair = assetsNamed(*f, "SheetJS chair");
    QCOMPARE(desk.size(), std::size_t(1));
    QCOMPARE(chair.size(), std::size_t(1));
    QCOMPARE(text(*f, "SELECT notes || ' ' || In_Service_date FROM tblAssets WHERE Asset_num = ?", desk[0]),
             std::string("bought new 2025-03-01"));
    QCOMPARE(QString::fromStdString(text(*f, "SELECT notes FROM tblAssets WHERE Asset_num = ?", chair[0])),
             chairNotes);
}

// Written by openpyxl: a sale before the in-service date (a typo of the year), an in-service
// date in January 1900 and sales in 1900 refuse the workbook in the sheet check, naming each row
// and column, and nothing is imported (the processing rolled the import back, naming an asset
// number).
void CalcWorkbookImportTest::datesThatCannotStandAreRefusedNamingTheRow() {
    const auto f = sampleProgram();
    const std::vector<std::string> log =
        importCalcWorkbook(*f, "dates-that-cannot-stand", QStringLiteral("xlsx"));
    QCOMPARE(status(*f), QStringLiteral("Invalid Import data. See Import Log."));
    const std::string first = ", the first month of the program's dates, for row ";
    QCOMPARE(afterTheFirstLine(log),
             (std::vector<std::string>{
                 "Sold date (P) 06/30/2023 lies before the In-Service date (F) 03/15/2024 for row 3",
                 "In-Service date (F) 01/15/1900 lies before February 1900" + first + "4",
                 "Sold date (P) 05/10/1900 lies before the In-Service date (F) 03/15/2024 for row 5",
                 "Sold date (P) 01/20/1900 lies before February 1900" + first + "6",
             }));
    QVERIFY(assetsNamed(*f, "Desk of sound dates").empty());
    QVERIFY(assetsNamed(*f, "Desk sold before in service").empty());
}

// Written by openpyxl: sale amounts without a sale date (none, or 1/1/1900, the "no date") and
// amounts of fractions of a cent in D, H and R are imported with a note each, the amounts in
// cents as the cost's are.
void CalcWorkbookImportTest::salesWithoutDatesAndCentFractionsAreNoted() {
    const auto f = sampleProgram();
    const std::vector<std::string> log =
        importCalcWorkbook(*f, "sales-without-dates-and-cent-fractions", QStringLiteral("xlsx"));
    QCOMPARE(status(*f), QStringLiteral("Data Imported. See Import Log."));
    const std::string notSold = ": the asset is stored as not sold, with the amount, for row ";
    QCOMPARE(
        afterTheFirstLine(log),
        (std::vector<std::string>{
            "Sold Amount (Q) 500 has the Sold date (P) 01/01/1900, the program's \"no date\"" + notSold + "2",
            "Sold Amount (Q) 500 has no Sold date (P)" + notSold + "3",
            "Bonus Allowance (D) 300.125 is stored in cents: 300.12 for row 4",
            "179 deduction (H) 100.005 is stored in cents: 100 for row 4",
            "Salavge amount (R) 0.015 is stored in cents: 0.02 for row 4",
        }));
    for (const char* name : {"Desk sold on no date", "Desk sold without a date"}) {
        const std::vector<std::int64_t> desk = assetsNamed(*f, name);
        QVERIFY2(desk.size() == 1, name);
        QCOMPARE(text(*f, "SELECT sold_Date || printf(' %.2f', Sold_Amt) FROM tblAssets WHERE Asset_num = ?",
                      desk[0]),
                 std::string("1900-01-01 500.00"));
    }
    const std::vector<std::int64_t> desk = assetsNamed(*f, "Desk of cent fractions");
    QCOMPARE(desk.size(), std::size_t(1));
    QCOMPARE(text(*f,
                  "SELECT printf('%.6f %.6f %.6f', [Allowance 30 %], [179_deduction], other_deductions) FROM "
                  "tblAssets WHERE Asset_num = ?",
                  desk[0]),
             std::string("300.120000 100.000000 0.020000"));
}

void CalcWorkbookImportTest::blanksAndPercentTextAreReadAsTheyShow_data() {
    addFormats();
}

// A cost between no-break spaces is the cost it shows, a business use typed "80 %" or "80%" is
// read as a cell formatted 80 % is, 0.8, and the row below whose column A holds a blank ends the
// list as an empty cell does: the workbook imports without a log.
void CalcWorkbookImportTest::blanksAndPercentTextAreReadAsTheyShow() {
    QFETCH(QString, format);
    const auto f = sampleProgram();
    QCOMPARE(importCalcWorkbook(*f, "spaces-and-percent-text", format), std::vector<std::string>{});
    QCOMPARE(status(*f), QStringLiteral("Data Imported"));
    const auto field = [&](const char* name, const char* column) {
        const std::vector<std::int64_t> asset = assetsNamed(*f, name);
        return asset.size() == 1
                   ? text(*f, std::string("SELECT ") + column + " FROM tblAssets WHERE Asset_num = ?",
                          asset[0])
                   : std::string("no single asset ") + name;
    };
    QCOMPARE(field("Cost between no-break spaces", "Cost"), std::string("1234.5"));
    QCOMPARE(field("Business use 80 %", "bussiness_percent"), std::string("0.8"));
    QCOMPARE(field("Business use 80%", "bussiness_percent"), std::string("0.8"));
}

// Written by openpyxl, which saves a formula without computing it: each such cell is refused with
// its column and formula, and nothing is imported.
void CalcWorkbookImportTest::formulasWithoutResultsAreRefused() {
    const auto f = sampleProgram();
    const std::vector<std::string> log = importCalcWorkbook(*f, "formulas-without-results", "xlsx");
    QCOMPARE(status(*f), QStringLiteral("Invalid Import data. See Import Log."));
    const std::string advice = ": open the workbook in a spreadsheet program, save it and import it again";
    QCOMPARE(afterTheFirstLine(log),
             (std::vector<std::string>{
                 "Cost (C) holds the formula =6000*2 without a saved result for row 2" + advice,
                 "Business % (N) holds the formula =60/100 without a saved result for row 3" + advice,
                 "Sold date (P) holds the formula =DATE(2025,6,30) without a saved result for row 3" + advice,
                 "Sold Amount (Q) holds the formula =4000+500 without a saved result for row 3" + advice,
             }));
    QVERIFY(assetsNamed(*f, "Desk costing a formula").empty());
    QVERIFY(assetsNamed(*f, "Desk sold by formulas").empty());
}

// Written by libxlsxwriter, which saves every formula's result as 0 and asks the workbook to be
// recalculated when it is opened: a spreadsheet program shows 6000, 0.6, 7, 1 and "Serviced
// yearly", the import would store 0 and "0". Each formula cell is refused with its column and
// formula, as one without a saved result, and with that cause alone: no rule reads the 0 in its
// place (a life of 0 is no MACRS life, a convention of 0 none of 1 or 2, a cost of 0 no basis).
void CalcWorkbookImportTest::aWorkbookAskingToBeRecalculatedIsRefused() {
    const auto f = sampleProgram();
    std::vector<Variant> row = test::importRow(1);
    row[test::B] = "Desk of formulas";
    const auto formula = [](std::size_t column, const char* text) {
        test::SheetFormula s;
        s.row = 1;
        s.column = column;
        s.formula = text;
        return s;
    };
    test::XlsxOptions options;
    options.formulas = {formula(test::C, "=3000*2"), formula(test::I, "=2-1"), formula(test::J, "=3+4"),
                        formula(test::N, "=60/100"), formula(test::S, "=\"Serviced \"&\"yearly\"")};
    options.resultsCalculated = false;
    const fs::path path = f->fresh.folder() / "written-by-libxlsxwriter.xlsx";
    test::writeXlsx(path, test::importSheet({row}), options);

    const std::vector<std::string> log = importWorkbook(*f, path);
    QCOMPARE(status(*f), QStringLiteral("Invalid Import data. See Import Log."));
    const std::string advice = ": open the workbook in a spreadsheet program, save it and import it again";
    QCOMPARE(
        afterTheFirstLine(log),
        (std::vector<std::string>{
            "Cost (C) holds the formula =3000*2 without a saved result for row 2" + advice,
            "Convention (I) holds the formula =2-1 without a saved result for row 2" + advice,
            "Life (J) holds the formula =3+4 without a saved result for row 2" + advice,
            "Business % (N) holds the formula =60/100 without a saved result for row 2" + advice,
            "Notes (S) holds the formula =\"Serviced \"&\"yearly\" without a saved result for row 2" + advice,
        }));
    QVERIFY(assetsNamed(*f, "Desk of formulas").empty());
}

QEL_QTEST_REGISTER(CalcWorkbookImportTest);

} // namespace qel::test
