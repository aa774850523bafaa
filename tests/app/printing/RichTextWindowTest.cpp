/*
 * Exercises the rich-text window as reached from the main window: the Import Log item loading a
 * chosen file, the asset listing that ShowAssetLedger shows, printing both to PDF, and the
 * window's size and layout. PrintingFixture registers fake report and data-exchange services and
 * real printing services with a fixed date, adds and selects ACME Corp, and shows the main window.
 * Tests write logs into the fixture's folder, give the fake that path, trigger the item, then read
 * the window found under FrmRichText::kKey. Print tests answer the dialog with a PDF path through
 * the shell's UI and read that PDF's text or ink.
 */
#include "tests/app/printing/RichTextWindowTest.h"

#include "app/printing/FrmRichText.h"
#include "app/printing/Printing.h"
#include "app/printing/rules/ShownFile.h"
#include "app/shell/ChildWindows.h"
#include "app/shell/WindowPosition.h"
#include "tests/app/shell/FakeSubsystems.h"
#include "tests/app/shell/ShellFixture.h"
#include "tests/testsupport/EventWait.h"
#include "tests/testsupport/PdfInk.h"
#include "tests/testsupport/PdfText.h"
#include "tests/testsupport/QtTestMain.h"
#include "tests/testsupport/TestData.h"

#include <QAction>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTextCursor>
#include <QTextEdit>

#include <fstream>

namespace qel::test {
namespace {

// The main window with the real printing services; the reports' folder check and the import
// log's choice come from fakes.
struct PrintingFixture {
    PrintingFixture() {
        // A fixed date; the print test expects it in the printout as 03/07/2012.
        printing.today = [] { return Date(2012, 3, 7); };
        registerServices(static_cast<ReportServices&>(fake));
        registerServices(static_cast<DataExchangeServices&>(fake));
        registerServices(static_cast<PrintingServices&>(printing));
        company = addCompany("ACME Corp");
        setCurrentCompany(company, "ACME Corp");
        window = std::make_unique<MdiMain>();
        window->show();
    }

    // Writes the text to a file of that name in the fixture's folder and returns its full path.
    std::string writeLog(const std::string& name, const std::string& text) const {
        const auto path = (shell.fresh.folder() / name).string();
        std::ofstream(path) << text;
        return path;
    }

    // The fake hands back this path as the chosen file when the Import Log item is triggered.
    void chooseLog(const std::string& path) {
        fake.logPath = QString::fromStdString(path);
        window->menuItem("mnuImportLog")->trigger();
    }

    // Null when no rich-text window is open, for example after its Cancel button closed it.
    printing::FrmRichText* form() const {
        QMdiSubWindow* sub = window->childWindows().find(printing::FrmRichText::kKey);
        return sub ? qobject_cast<printing::FrmRichText*>(sub->widget()) : nullptr;
    }

    // Unlike form(), this does not check for a missing window, so the window must already be open.
    QString caption() const {
        return window->childWindows().find(printing::FrmRichText::kKey)->windowTitle();
    }

    // A desk of the company at the location, with its description row.
    std::int32_t addDesk(const std::string& name, std::int32_t location, std::int32_t account) const {
        // Every desk costs 1000 and is MACRS over 7 years with the half-year convention; its tag
        // and serial are built from its name.
        const std::int32_t asset = addAsset({.name = name,
                                             .company = company,
                                             .method = kMacrs,
                                             .cost = 1000,
                                             .placed = "2010-03-01",
                                             .life = 7,
                                             .convention = kHalfYear,
                                             .account = account});
        addDescription(asset, "T-" + name, "S-" + name, location, "");
        return asset;
    }

    ShellFixture shell;
    FakeSubsystems fake;
    printing::Printing printing;
    std::int32_t company = 0;
    // Members are destroyed in reverse order, so the main window goes before the printing
    // services, the fakes and the shell.
    std::unique_ptr<MdiMain> window;
};

} // namespace

void RichTextWindowTest::theImportLogItemShowsTheChosenLog() {
    PrintingFixture f;
    // The name follows the import log's date-and-time pattern; the body holds a timestamp, an
    // error line and rich-text control words.
    const std::string log =
        f.writeLog("ImportLog-3-7-2012-14-5-9.txt",
                   "3/7/2012 2:05:09 PM\nCost is required for row 7\n{\\rtf1 \\b bold}\n");
    f.chooseLog(log);
    QVERIFY(f.form());
    QCOMPARE(f.caption(), QStringLiteral("Import log"));
    // Plain text: rich-text control words show as they stand.
    QCOMPARE(f.form()->rtbReport->toPlainText(),
             QStringLiteral("3/7/2012 2:05:09 PM\nCost is required for row 7\n{\\rtf1 \\b bold}\n"));
    QVERIFY(f.form()->rtbReport->isReadOnly());
    // The box is read-only and shows the log in Courier New.
    QCOMPARE(f.form()->rtbReport->font().family(), QStringLiteral("Courier New"));
}

void RichTextWindowTest::aSecondLogReplacesTheFirst() {
    PrintingFixture f;
    f.chooseLog(f.writeLog("first.txt", "first log\n"));
    f.chooseLog(f.writeLog("second.txt", "second log\n"));
    // Still one child window: the second log is shown in the window the first one opened.
    QCOMPARE(f.window->childWindows().list().size(), 1);
    QCOMPARE(f.form()->rtbReport->toPlainText(), QStringLiteral("second log\n"));
}

void RichTextWindowTest::aLogThatCannotBeReadIsReported() {
    PrintingFixture f;
    // No file of this name is written, so reading fails and one message names both the menu item
    // and the path.
    f.chooseLog((f.shell.fresh.folder() / "gone.txt").string());
    QCOMPARE(f.shell.ui.messages().size(), 1);
    QVERIFY(f.shell.ui.messages()[0].startsWith("Error in mnuImportLog. "));
    QVERIFY(f.shell.ui.messages()[0].contains("gone.txt"));
}

// A log of a sheet of many failed rows is shown by its end, under a line that says the start
// was left out.
void RichTextWindowTest::aLogLongerThanTheBoundShowsItsEnd() {
    PrintingFixture f;
    std::string log = "3/7/2012 2:05:09 PM\n";
    // Numbered error lines are added until the log is longer than kMostShownFileBytes, so the
    // window must leave out its start.
    for (int row = 2; log.size() <= printing::kMostShownFileBytes; ++row)
        log += "Cost is required for row " + std::to_string(row) + "\n";
    f.chooseLog(f.writeLog("ImportLog-3-7-2012-14-5-9.txt", log));
    QVERIFY(f.shell.ui.messages().isEmpty());
    const QString shown = f.form()->rtbReport->toPlainText();
    const QString note = QStringLiteral("[The start of this file is left out: its first ");
    QVERIFY2(shown.startsWith(note), qPrintable(shown.left(200)));
    // The first line's timestamp lies in the part left out.
    QVERIFY(!shown.contains(QStringLiteral("2:05:09 PM")));
    // The log's last 1000 bytes must show unchanged at the end of the box.
    const QString lastLines = QString::fromStdString(log.substr(log.size() - 1000));
    QVERIFY(shown.endsWith(lastLines));
    // The shown text may exceed the limit by no more than the note and 100 characters.
    QVERIFY(shown.size() <= qsizetype(printing::kMostShownFileBytes) + note.size() + 100);
}

void RichTextWindowTest::theListingShowsTheCompanysAssets() {
    PrintingFixture f;
    const auto account = addAccount("Furniture", "1500", "1510", "6100");
    const auto main = addLocation("Main");
    const auto yard = addLocation("Yard");
    f.addDesk("Desk A", main, account);
    f.addDesk("Desk B", yard, account);
    f.addDesk("Desk C", main, account);

    // Only Desk A and Desk C are at Main, so Desk B must not appear.
    f.printing.ShowAssetLedger(main);
    QVERIFY(f.form());
    QCOMPARE(f.caption(), QStringLiteral("Asset Listing for ACME Corp"));
    const QString text = f.form()->rtbReport->toPlainText();
    QVERIFY(text.contains("Desk A"));
    QVERIFY(!text.contains("Desk B"));
    QVERIFY(text.contains("Desk C"));
    QCOMPARE(text.count("Asset Listing"), 1);
    // The first title is selected, which brings the top into view.
    QCOMPARE(f.form()->rtbReport->textCursor().selectedText(), QStringLiteral("Asset Listing"));

    // With -13 as the location every desk appears, Yard's Desk B included.
    f.printing.ShowAssetLedger(-13);
    const QString all = f.form()->rtbReport->toPlainText();
    QVERIFY(all.contains("Desk A") && all.contains("Desk B") && all.contains("Desk C"));
    // Three assets: headers for pages 1 and 2; the second listing replaced the first.
    QCOMPARE(all.count("Asset Listing"), 2);
    QVERIFY(all.contains("Page 2"));
    QCOMPARE(f.window->childWindows().list().size(), 1);
}

void RichTextWindowTest::aListingReplacesTheLogAndItsCaption() {
    PrintingFixture f;
    f.addDesk("Desk A", addLocation("Main"), addAccount("Furniture", "1500", "1510", "6100"));
    f.chooseLog(f.writeLog("log.txt", "a log line\n"));
    // A listing after a log replaces both the text and the caption.
    f.printing.ShowAssetLedger(-13);
    QCOMPARE(f.caption(), QStringLiteral("Asset Listing for ACME Corp"));
    QVERIFY(!f.form()->rtbReport->toPlainText().contains("a log line"));
}

// The listing leaves the box at its last run's format (the bold title it selects): a log loaded
// after it shows, and prints, in the box's own regular face all the same.
void RichTextWindowTest::aLogAfterAListingShowsInTheBoxsOwnFont() {
    PrintingFixture f;
    f.addDesk("Desk A", addLocation("Main"), addAccount("Furniture", "1500", "1510", "6100"));
    f.printing.ShowAssetLedger(-13);
    f.chooseLog(f.writeLog("log.txt", "a log line\n"));
    // Moving one character forward puts the cursor after the first character, so charFormat gives
    // that character's format.
    QTextCursor cursor(f.form()->rtbReport->document());
    cursor.movePosition(QTextCursor::NextCharacter);
    const QFont shown = cursor.charFormat().font();
    QVERIFY(!shown.bold());
    QCOMPARE(shown.family(), QStringLiteral("Courier New"));
    // The box's own regular face is Courier New at 8.25 points.
    QCOMPARE(shown.pointSizeF(), 8.25);
}

void RichTextWindowTest::aLocationWithoutAssetsShowsNoDataFound() {
    PrintingFixture f;
    // No desks, so no window opens; the status label reports it in green (0, 128, 0) instead.
    f.printing.ShowAssetLedger(-13);
    QVERIFY(!f.form());
    QCOMPARE(f.window->statusLabel()->text(), QStringLiteral(" No data found. "));
    QCOMPARE(statusColour(*f.window), QColor(0, 128, 0));
}

void RichTextWindowTest::printPrintsTheWholeTextInPages() {
    PrintingFixture f;
    const auto account = addAccount("Furniture", "1500", "1510", "6100");
    const auto main = addLocation("Main");
    // Five desks make the listing run to at least three printed pages, each with its header.
    for (int i = 1; i <= 5; ++i)
        f.addDesk("Desk " + std::to_string(i), main, account);
    f.printing.ShowAssetLedger(-13);
    const std::string pdf = (f.shell.fresh.folder() / "listing.pdf").string();
    f.shell.ui.answerPrint(QString::fromStdString(pdf));
    f.form()->cmdPrint->click();
    const std::string text = pdfText(pdf);
    QVERIFY(pdfPageCount(pdf) >= 3);
    // Company, date, page numbers, title, first and last desk, and the detail labels must all
    // reach the PDF.
    for (const char* expected : {"ACME Corp", "03/07/2012", "Page 1", "Page 3", "Asset Listing", "Desk 1",
                                 "Desk 5", "Tax Method:", "MACRS", "Disposition:"})
        QVERIFY2(text.find(expected) != std::string::npos, expected);
}

// The asset listing and an import log printed through the window's Print button: the ink of
// every page, rendered, keeps a quarter inch from each edge of the sheet, and the window's own
// margins where they are wider (0.75 inch left, 1 inch top and right, 0.35 inch bottom).
void RichTextWindowTest::printKeepsItsMarginsFromTheSheetsEdges_data() {
    QTest::addColumn<bool>("listing");
    QTest::newRow("asset listing") << true;
    QTest::newRow("import log") << false;
}

void RichTextWindowTest::printKeepsItsMarginsFromTheSheetsEdges() {
    QFETCH(bool, listing);
    PrintingFixture f;
    if (listing) {
        // Long names widen the listing: a 50-character account, a 20-character location and
        // 46-character desks.
        const auto account = addAccount(std::string(50, 'A'), "1500", "1510", "6100");
        const auto main = addLocation(std::string(20, 'L'));
        for (int i = 1; i <= 5; ++i)
            f.addDesk(std::string(45, 'D') + std::to_string(i), main, account);
        f.printing.ShowAssetLedger(-13);
    } else {
        std::string log;
        // Rows 2 to 199: 198 log lines, each carrying 150 x's.
        for (int row = 2; row < 200; ++row)
            log += "Row " + std::to_string(row) + ": " + std::string(150, 'x') + " is not a valid cost\n";
        f.chooseLog(f.writeLog("ImportLog.txt", log));
    }
    const std::string pdf = (f.shell.fresh.folder() / "printed.pdf").string();
    f.shell.ui.answerPrint(QString::fromStdString(pdf));
    f.form()->cmdPrint->click();
    QVERIFY(f.shell.ui.messages().isEmpty());
    const std::vector<PageInk> pages = pdfInk(pdf);
    QVERIFY(pages.size() > 1);
    const SheetMargin least = narrowestMargin(pages);
    QVERIFY2(least.points >= kQuarterInchOfInk, least.described().c_str());
    for (const PageInk& page : pages) {
        // The window's margins in points, each with half a point of slack: 54 is 0.75 inch, 72 is
        // 1 inch, and 25.2 is 0.35 inch.
        QVERIFY(page.leftMargin() >= 54 - 0.5);
        QVERIFY(page.topMargin() >= 72 - 0.5);
        QVERIFY(page.rightMargin() >= 72 - 0.5);
        QVERIFY(page.bottomMargin() >= 25.2 - 0.5);
    }
}

void RichTextWindowTest::cancelInThePrintDialogPrintsNothing() {
    PrintingFixture f;
    f.chooseLog(f.writeLog("log.txt", "a log line\n"));
    f.form()->cmdPrint->click();
    // One print call is recorded; no answer was queued through answerPrint, and no message
    // follows.
    QCOMPARE(f.shell.ui.callsOf(UiCall::Print).size(), std::size_t(1));
    QVERIFY(f.shell.ui.messages().isEmpty());
}

void RichTextWindowTest::cancelClosesTheWindow() {
    PrintingFixture f;
    f.chooseLog(f.writeLog("log.txt", "a log line\n"));
    f.form()->cmdExit->click();
    QEL_TRY_VERIFY(!f.form());
    // The main window stays.
    QVERIFY(f.window->isVisible());
    // A new log opens a new, empty window.
    f.chooseLog(f.writeLog("next.txt", "next\n"));
    QCOMPARE(f.form()->rtbReport->toPlainText(), QStringLiteral("next\n"));
}

void RichTextWindowTest::theWindowOpensAtItsDesignedSize() {
    PrintingFixture f;
    // A main window of 20000 by 12000 twips has room for the designed size: 11500 twips wide and
    // 5280 high, within a pixel.
    f.window->resize(twipsToPixelsX(*f.window, 20000), twipsToPixelsY(*f.window, 12000));
    f.chooseLog(f.writeLog("log.txt", "a log line\n"));
    QMdiSubWindow* window = f.window->childWindows().find(printing::FrmRichText::kKey);
    QVERIFY(qAbs(window->width() - twipsToPixelsX(*window, 11500)) <= 1);
    QVERIFY(qAbs(f.form()->height() - twipsToPixelsY(*window, 5280)) <= 1);
    QVERIFY(f.form()->rtbReport->height() > twipsToPixelsY(*window, 4000));
    f.window->childWindows().closeAll();

    // Never wider than the main window less 300 twips.
    f.window->resize(twipsToPixelsX(*f.window, 9000), twipsToPixelsY(*f.window, 9000));
    f.chooseLog(f.writeLog("log.txt", "a log line\n"));
    window = f.window->childWindows().find(printing::FrmRichText::kKey);
    // At 9000 twips the main window caps the rich-text window at 9000 - 300 = 8700 twips, with two
    // pixels of slack.
    QVERIFY(qAbs(window->width() - twipsToPixelsX(*window, 9000 - 300)) <= 2);
}

void RichTextWindowTest::theBoxAndButtonsFollowTheWindowsSize() {
    PrintingFixture f;
    f.chooseLog(f.writeLog("log.txt", "a log line\n"));
    printing::FrmRichText& form = *f.form();
    // The box sits 100 twips from the left and top and is 230 twips narrower and 750 shorter than
    // the form. At 8000 by 4000 that makes it 7770 by 3250 twips.
    form.resize(twipsToPixelsX(form, 8000), twipsToPixelsY(form, 4000));
    const QRect box = form.rtbReport->geometry();
    QCOMPARE(box.left(), twipsToPixelsX(form, 100));
    QCOMPARE(box.top(), twipsToPixelsY(form, 100));
    QVERIFY(qAbs(box.width() - twipsToPixelsX(form, 8000 - 230)) <= 1);
    QVERIFY(qAbs(box.height() - twipsToPixelsY(form, 4000 - 750)) <= 1);
    // Both buttons stand under the box's right end, inside the window.
    QVERIFY(form.cmdExit->geometry().top() > box.bottom());
    QVERIFY(form.cmdExit->geometry().right() <= box.right() + 1);
    QVERIFY(form.cmdPrint->geometry().right() < form.cmdExit->geometry().left());
    QVERIFY(form.cmdExit->geometry().bottom() < form.height());
}

QEL_QTEST_REGISTER(RichTextWindowTest);

} // namespace qel::test
