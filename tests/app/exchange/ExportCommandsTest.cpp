/*
 * Tests the six export menu commands on ExchangeFixture's company, which has periods 201201 to
 * 201203 posted and its clock set to 2012-03-07. Each test queues answers on the fake ui (an
 * input, file paths, message answers), triggers a menu item, then checks the recorded prompts, the
 * status text and colour, the message boxes and the workbook on disk, read back with sheetOf.
 * Queued answers are taken in order. When no answer is left, the prompt counts as cancelled and
 * the file dialog returns nothing.
 */
#include "tests/app/exchange/ExportCommandsTest.h"

#include "common/Workbook.h"
#include "tests/app/exchange/ExchangeFixture.h"
#include "tests/testsupport/QtTestMain.h"
#include "tests/testsupport/WorkbookWriter.h"
#include "tests/testsupport/YearAnswers.h"

#include <QFileInfo>

#include <filesystem>

namespace qel::test {
namespace {

// The sheet name and the number of data rows (below the title row) of a workbook.
std::pair<QString, int> sheetOf(const std::string& path) {
    // Reads every row and counts those numbered above 1, so a title in row 1 and data in rows 2
    // and 3 give 2; the name returned is that of the sheet read.
    Workbook book(path);
    int rows = 0;
    while (book.nextRow())
        rows += book.row() > 1 ? 1 : 0;
    return {QString::fromStdString(book.sheetName()), rows};
}

// The extension box's text, trailing space included, since it is compared exactly.
const QString kExtension = QStringLiteral("The file extension must be '.Xlsx' ");

} // namespace

// Each row names a menu item, its prompt, the answer typed, and the sheet name and data row count
// the written workbook must have (the 2012 tax worksheet of this fixture has none).
void ExportCommandsTest::eachExportWritesItsWorkbook_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("prompt");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<int>("rows");
    const QString year = QStringLiteral("Enter Fiscal Year");
    const QString period = QStringLiteral("Enter fiscal period - YYYYMM");
    QTest::newRow("tax worksheet") << "mnuExportTaxWorkSheet" << year << "2012"
                                   << "TaxDepr" << 0;
    QTest::newRow("journal detail") << "MnuExportJvDetail" << period << "201203"
                                    << "BookDetailDeprJV" << 2;
    QTest::newRow("journal summary") << "mnuExportJVSummary" << period << "201203"
                                     << "BookSummaryDeprJV" << 2;
    QTest::newRow("property tax") << "mnuExportPropertyTaxData" << period << "201203"
                                  << "PropertyTax" << 1;
    QTest::newRow("asset listing") << "mnuExportAssetListing" << period << "201203"
                                   << "AssetListing" << 1;
    QTest::newRow("book asset ledger") << "mnuExportBookAssetLedger" << period << "201203"
                                       << "AssetLedger" << 1;
}

// One input answer and one file are queued before the item runs; the item name is turned into
// Latin-1 because menuItem takes a const char*.
void ExportCommandsTest::eachExportWritesItsWorkbook() {
    QFETCH(QString, item);
    QFETCH(QString, prompt);
    QFETCH(QString, answer);
    QFETCH(QString, sheet);
    QFETCH(int, rows);
    ExchangeFixture f;
    const std::string path = f.file("export.xlsx");
    f.shell.ui.answerInput(answer);
    f.shell.ui.answerFile(QString::fromStdString(path));
    f.run(item.toLatin1().constData());

    const UiCall input = f.shell.ui.callsOf(UiCall::Input).at(0);
    QCOMPARE(input.text, prompt);
    // The proposed answer matches the fixture: its working year 2012 for the year prompt, its last
    // posted period 201203 for the period prompts.
    QCOMPARE(input.proposed,
             prompt == "Enter Fiscal Year" ? QStringLiteral("2012") : QStringLiteral("201203"));
    QCOMPARE(f.shell.ui.callsOf(UiCall::SaveFile).at(0).text, QStringLiteral("Select Export Path"));
    QCOMPARE(f.status(), QStringLiteral("Data Exported"));
    QCOMPARE(statusColour(*f.window), kGreen);
    QVERIFY(f.shell.ui.messages().isEmpty());
    // The workbook is read back, so the check covers what was written, not just the status.
    const auto [name, count] = sheetOf(path);
    QCOMPARE(name, sheet);
    QCOMPARE(count, rows);
}

void ExportCommandsTest::aYearOutsideItsRangeIsRefused_data() {
    addRefusedYearRows();
}

void ExportCommandsTest::aYearOutsideItsRangeIsRefused() {
    QFETCH(QString, answer);
    QFETCH(QString, message);
    ExchangeFixture f;
    f.shell.ui.answerInput(answer);
    f.run("mnuExportTaxWorkSheet");
    // yearRefusal builds the expected status from the cause and the typed answer; a refused year
    // opens no save dialog and no box.
    QCOMPARE(f.status(), yearRefusal(message, answer));
    QCOMPARE(statusColour(*f.window), QColor(255, 0, 0));
    QVERIFY(f.shell.ui.callsOf(UiCall::SaveFile).empty());
    QVERIFY(f.shell.ui.messages().isEmpty());
}

// No input is queued, so both prompts are cancelled: two input calls, no save dialog, no box and
// an empty status.
void ExportCommandsTest::cancelledPromptsOpenNoDialog() {
    ExchangeFixture f;
    f.run("mnuExportTaxWorkSheet");
    f.run("MnuExportJvDetail");
    QCOMPARE(f.shell.ui.callsOf(UiCall::Input).size(), std::size_t(2));
    QVERIFY(f.shell.ui.callsOf(UiCall::SaveFile).empty());
    QVERIFY(f.shell.ui.messages().isEmpty());
    QCOMPARE(f.status(), QString());
}

// Malformed answers, 189912 among them, are quoted back in the status. Well-formed periods that
// are not posted get the not-calculated cause without the answer: 201204 is the next to post,
// 201112 is before the first posted, 201201.
void ExportCommandsTest::refusedPeriods_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("message");
    const QString invalid =
        QStringLiteral(" Invalid Period. Please renter period in the following format. YYYYMM ");
    const QString notCalculated = QStringLiteral(" Depreciation has not been calculated for this period. ");
    const auto quoted = [&](const char* answer) { return invalid + "You typed '" + answer + "'."; };
    QTest::newRow("not a date") << "2012-3" << quoted("2012-3");
    QTest::newRow("month 13") << "201213" << quoted("201213");
    QTest::newRow("five characters") << "20123" << quoted("20123");
    QTest::newRow("letters after it") << "201203abc" << quoted("201203abc");
    QTest::newRow("a year and letters") << "2020abc" << quoted("2020abc");
    QTest::newRow("year 1899") << "189912" << quoted("189912");
    QTest::newRow("the next period to post") << "201204" << notCalculated;
    QTest::newRow("after it") << "201301" << notCalculated;
    QTest::newRow("before the first posted") << "201112" << notCalculated;
}

// Each of these answers stops the command before the save dialog, with the cause shown in red.
void ExportCommandsTest::refusedPeriods() {
    QFETCH(QString, answer);
    QFETCH(QString, message);
    ExchangeFixture f;
    f.shell.ui.answerInput(answer);
    f.run("mnuExportAssetListing");
    QCOMPARE(f.status(), message);
    QCOMPARE(statusColour(*f.window), kRed);
    QVERIFY(f.shell.ui.callsOf(UiCall::SaveFile).empty());
}

// tax.csv is refused with one exclamation box and the dialog is asked again. tax.XLSX then passes,
// so the extension check ignores case; only the accepted name is written.
void ExportCommandsTest::aWrongExtensionAsksAgain() {
    ExchangeFixture f;
    f.shell.ui.answerInput(QStringLiteral("2012"));
    f.shell.ui.answerFile(QString::fromStdString(f.file("tax.csv")));
    f.shell.ui.answerFile(QString::fromStdString(f.file("tax.XLSX")));
    f.run("mnuExportTaxWorkSheet");
    QCOMPARE(f.shell.ui.messages(), QStringList{kExtension});
    const UiCall box = f.shell.ui.callsOf(UiCall::Message).at(0);
    QCOMPARE(box.title, QStringLiteral("Please change file extension..."));
    QCOMPARE(box.icon, MsgIcon::Exclamation);
    QCOMPARE(f.shell.ui.callsOf(UiCall::SaveFile).size(), std::size_t(2));
    QVERIFY(QFileInfo::exists(QString::fromStdString(f.file("tax.XLSX"))));
    QVERIFY(!QFileInfo::exists(QString::fromStdString(f.file("tax.csv"))));
}

// After two wrong extensions the command ends. A third dialog would find no answer queued and add
// the blank-path box, so the exact list of two boxes shows it stopped.
void ExportCommandsTest::aSecondWrongExtensionEnds() {
    ExchangeFixture f;
    f.shell.ui.answerInput(QStringLiteral("2012"));
    f.shell.ui.answerFile(QString::fromStdString(f.file("tax.csv")));
    f.shell.ui.answerFile(QString::fromStdString(f.file("tax.xls")));
    f.run("mnuExportTaxWorkSheet");
    QCOMPARE(f.shell.ui.messages(), (QStringList{kExtension, kExtension}));
    QCOMPARE(f.status(), QString());
}

// No file is queued, so the save dialog returns nothing and the blank-path box is the only
// message.
void ExportCommandsTest::aCancelledDialogIsBlank() {
    ExchangeFixture f;
    f.shell.ui.answerInput(QStringLiteral("2012"));
    f.run("mnuExportTaxWorkSheet");
    QCOMPARE(f.shell.ui.messages(), QStringList{QStringLiteral("Export can not be blank.")});
}

void ExportCommandsTest::anExistingWorkbookIsReplacedOnlyWhenTheNewOneIsComplete() {
    ExchangeFixture f;
    const std::string path = f.file("listing.xlsx");
    // writeXlsx leaves a workbook whose sheet is Sheet1, which sheetOf tells apart from an
    // export's TaxDepr.
    writeXlsx(path, SheetData{{"old"}});
    // The worksheet cannot be read: the export fails, the old workbook stays as it was.
    f.shell.fresh.exec("ALTER TABLE tblAssets RENAME TO tblAssetsAway");
    f.shell.ui.answerInput(QStringLiteral("2012"));
    f.shell.ui.answerFile(QString::fromStdString(path));
    f.shell.ui.answerMessage(MsgResult::Yes);
    f.run("mnuExportTaxWorkSheet");
    const QStringList messages = f.shell.ui.messages();
    // Two boxes: the replace question, then the export's error.
    QCOMPARE(messages.size(), 2);
    QCOMPARE(messages[0], QStringLiteral("The file [") + QString::fromStdString(path) +
                              QStringLiteral("] alway exist... Do you want to replace it?"));
    QCOMPARE(f.shell.ui.callsOf(UiCall::Message).at(0).title, QStringLiteral("Please change file path..."));
    QCOMPARE(f.shell.ui.callsOf(UiCall::Message).at(0).buttons, MsgButtons::YesNo);
    QCOMPARE(f.shell.ui.callsOf(UiCall::Message).at(0).defaultAnswer, MsgResult::No); // Enter keeps the file
    QVERIFY(messages[1].startsWith("Error in DoExport. "));
    // The old workbook is still the one writeXlsx made, although Yes was answered.
    QCOMPARE(sheetOf(path).first, QStringLiteral("Sheet1"));
    // Nothing of the failed workbook is left beside the old one.
    for (const auto& entry : std::filesystem::directory_iterator(f.shell.fresh.folder()))
        QVERIFY2(!entry.path().filename().string().starts_with("listing.xlsx."), entry.path().c_str());

    // A complete export replaces it.
    f.shell.fresh.exec("ALTER TABLE tblAssetsAway RENAME TO tblAssets");
    // With the table back and the recorded calls cleared, the same answers give a complete export,
    // and that export replaces the old workbook.
    f.shell.ui.clear();
    f.shell.ui.answerInput(QStringLiteral("2012"));
    f.shell.ui.answerFile(QString::fromStdString(path));
    f.shell.ui.answerMessage(MsgResult::Yes);
    f.run("mnuExportTaxWorkSheet");
    QCOMPARE(f.status(), QStringLiteral("Data Exported"));
    QCOMPARE(sheetOf(path).first, QStringLiteral("TaxDepr"));
}

// Answering No asks for another path, which then goes through the same checks: listing.csv gets
// the extension box as the second message.
void ExportCommandsTest::noToReplaceAsksForAnotherPathAndTestsItAgain() {
    ExchangeFixture f;
    const std::string existing = f.file("listing.xlsx");
    writeXlsx(existing, SheetData{{"old"}});
    f.shell.ui.answerInput(QStringLiteral("2012"));
    f.shell.ui.answerFile(QString::fromStdString(existing));
    f.shell.ui.answerMessage(MsgResult::No);
    f.shell.ui.answerFile(QString::fromStdString(f.file("listing.csv")));
    f.run("mnuExportTaxWorkSheet");
    QCOMPARE(f.shell.ui.messages().size(), 2);
    QCOMPARE(f.shell.ui.messages()[1], kExtension);
    QCOMPARE(sheetOf(existing).first, QStringLiteral("Sheet1"));

    // In the second round the new path other.xlsx is written, and the existing workbook is left as
    // it was both times.
    f.shell.ui.clear();
    f.shell.ui.answerInput(QStringLiteral("2012"));
    f.shell.ui.answerFile(QString::fromStdString(existing));
    f.shell.ui.answerMessage(MsgResult::No);
    f.shell.ui.answerFile(QString::fromStdString(f.file("other.xlsx")));
    f.run("mnuExportTaxWorkSheet");
    QCOMPARE(f.status(), QStringLiteral("Data Exported"));
    QCOMPARE(sheetOf(f.file("other.xlsx")).first, QStringLiteral("TaxDepr"));
    QCOMPARE(sheetOf(existing).first, QStringLiteral("Sheet1"));
}

void ExportCommandsTest::aReplacedWorkbookIsTheFileTheUserNamed_data() {
    QTest::addColumn<bool>("symbolic"); // the chosen path is a symbolic link, else a second name
    QTest::addColumn<QString>("error"); // what the error box says; empty: the export replaces
    QTest::newRow("a symbolic link") << true << QString();
    QTest::newRow("a file of two names")
        << false
        << "cannot be replaced: it has 2 names (hard links), and a new version would leave the other name "
           "with the old content.";
}

// A workbook chosen through a symbolic link is replaced where the link leads, and the link stays;
// one of two names is refused, since a new workbook would reach only that name.
void ExportCommandsTest::aReplacedWorkbookIsTheFileTheUserNamed() {
    QFETCH(bool, symbolic);
    QFETCH(QString, error);
    ExchangeFixture f;
    std::filesystem::create_directory(f.file("saved"));
    const std::string real = f.file("saved/listing.xlsx");
    const std::string chosen = f.file("listing.xlsx");
    writeXlsx(real, SheetData{{"old"}});
    // The chosen name sits beside the saved folder and reaches the real workbook, either as a link
    // or as a second name of the same file.
    if (symbolic)
        std::filesystem::create_symlink(real, chosen);
    else
        std::filesystem::create_hard_link(real, chosen);
    f.shell.ui.answerInput(QStringLiteral("2012"));
    f.shell.ui.answerFile(QString::fromStdString(chosen));
    f.shell.ui.answerMessage(MsgResult::Yes);

    f.run("mnuExportTaxWorkSheet");

    const QStringList messages = f.shell.ui.messages();
    QCOMPARE(messages.size(), error.isEmpty() ? 1 : 2);
    // Through the link, only the replace question is asked; the link stays a link and the file it
    // leads to becomes TaxDepr.
    if (error.isEmpty()) {
        QCOMPARE(f.status(), QStringLiteral("Data Exported"));
        QVERIFY(std::filesystem::is_symlink(chosen));
        QCOMPARE(sheetOf(real).first, QStringLiteral("TaxDepr"));
    } else {
        // With two names, the error quotes the chosen path, and the file keeps its old sheet and
        // both its names.
        QVERIFY2(messages[1].startsWith("Error in DoExport. The workbook '" + QString::fromStdString(chosen) +
                                        "' " + error),
                 qPrintable(messages[1]));
        QCOMPARE(f.status(), QString());
        QCOMPARE(sheetOf(real).first, QStringLiteral("Sheet1"));
        QCOMPARE(std::filesystem::hard_link_count(real), std::uintmax_t(2));
    }
    // Either way the saved folder holds only the one workbook, so nothing was written beside the
    // real file.
    QCOMPARE(std::distance(std::filesystem::directory_iterator(f.file("saved")),
                           std::filesystem::directory_iterator()),
             std::ptrdiff_t(1));
}

// The chosen folder does not exist, so there is no replace question; the failed write gives one
// error box carrying an error number, and leaves the status empty.
void ExportCommandsTest::aFailingExportShowsItsErrorAndNoDataExported() {
    ExchangeFixture f;
    f.shell.ui.answerInput(QStringLiteral("2012"));
    f.shell.ui.answerFile(QString::fromStdString(f.file("no such folder/tax.xlsx")));
    f.run("mnuExportTaxWorkSheet");
    QCOMPARE(f.shell.ui.messages().size(), 1);
    QVERIFY(f.shell.ui.messages()[0].startsWith("Error in DoExport. "));
    QVERIFY(f.shell.ui.messages()[0].contains(" Error Number: "));
    QCOMPARE(f.status(), QString());
}

QEL_QTEST_REGISTER(ExportCommandsTest);

} // namespace qel::test
