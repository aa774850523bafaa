// The report choice windows through the main window's menus.
#include "tests/app/reports/ReportChoicesTest.h"

#include "app/reports/FrmLocation.h"
#include "app/reports/FrmTaxReports.h"
#include "app/shell/PrintingServices.h"
#include "app/shell/WindowPosition.h"
#include "tests/app/reports/ReportsFixture.h"
#include "tests/testsupport/CutOffTexts.h"
#include "tests/testsupport/QtTestMain.h"
#include "tests/testsupport/YearAnswers.h"

#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace qel::test {
namespace {

// Printing that records which listings it was asked for.
class ListingPrinter : public PrintingServices {
public:
    // The other printing calls do nothing; only location listings are recorded.
    void PrintListView(const ShownList&, const QString&) override {}
    void PrintAssetDetail(const AssetDetailPage&) override {}
    // Records each location id a listing is shown for.
    void ShowAssetLedger(std::int32_t locationId) override { listed << locationId; }
    void showRichText(const QString&, const QString&) override {}
    QList<std::int32_t> listed;
};

// The tax report window open now, or nullptr.
reports::FrmTaxReports* taxReports(const ReportsFixture& f) {
    // Looks up the child window by the object name frmTaxReports; it returns nullptr if no such
    // window exists or its widget is some other type.
    QMdiSubWindow* frame = f.window.childWindows().find(QStringLiteral("frmTaxReports"));
    return frame ? dynamic_cast<reports::FrmTaxReports*>(frame->widget()) : nullptr;
}

// Opens the tax report window through its menu item.
reports::FrmTaxReports& openTaxReports(ReportsFixture& f) {
    f.choose("mnuReportsTax");
    reports::FrmTaxReports* window = taxReports(f);
    // Throws so a test fails at once instead of dereferencing a null pointer.
    if (!window)
        throw std::runtime_error("Tax Reports opened no window");
    return *window;
}

// The tax books of two assets: the Desk in the AMT book, the Chair in the State book.
void addBookRows(const ReportsFixture& f) {
    // Copies each asset's own values from tblAssets into one row of the given book; only the book
    // and Section179 differ, with BusinessPercent 1, Allowance and Salvage 0, and CostBasis equal
    // to Cost.
    for (const auto& [asset, book, section179] :
         {std::tuple{"Desk", kAmt, 100}, std::tuple{"Chair", kState, 600}})
        f.fresh.exec(
            "INSERT INTO tblBookMethods (ClientId, AssetId, BookId, DeprMethodId, Life, Cost, "
            "BusinessPercent, "
            "Section179, Allowance, ConventionId, Salvage, Actual_Method, CostBasis) SELECT Company_Id, "
            "Asset_num, " +
            std::to_string(book) + ", depr_method, life, Cost, 1, " + std::to_string(section179) +
            ", 0, convention, 0, actual_method, Cost FROM tblAssets WHERE Asset_name = '" + asset + "'");
}

// Picks the entry of the combo box with that text.
void pick(QComboBox& cbo, const QString& text) {
    // findText returns -1 when no entry has that text, which fails the check below with the text
    // named.
    const int index = cbo.findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    cbo.setCurrentIndex(index);
}

} // namespace

void ReportChoicesTest::theTaxReportWindowOpensOnceWithTheAlternativeBooks() {
    ReportsFixture f;
    reports::FrmTaxReports& window = openTaxReports(f);
    QCOMPARE(window.windowTitle(), QStringLiteral("Select a Tax Report"));
    QStringList captions;
    // Every option starts unchecked, so a report must be chosen.
    for (const QRadioButton* option : window.optReports) {
        captions << option->text();
        QVERIFY(!option->isChecked());
    }
    QCOMPARE(captions, (QStringList{"Depreciation WorkSheet", "179 WorkSheet", "New Assets WorkSheet",
                                    "Disposed Assets", "New Assets", "50 Year Assets"}));
    QCOMPARE(comboEntries(*window.cboBook), (QStringList{"AMT", "Other", "State"}));
    // No book is selected at first, so one must be picked before OK.
    QCOMPARE(window.cboBook->currentIndex(), -1);
    QCOMPARE(window.txtYear->text(), QStringLiteral("2010"));
    // The label is the combo's buddy, so the label's mnemonic moves focus to the book list.
    QCOMPARE(window.lblBook->buddy(), window.cboBook);
    // No caption or text in the window may be cut off.
    QCOMPARE(cutOffTexts(window), QStringList());

    // Asked again, the same window comes forward with what it holds.
    window.txtYear->setText(QStringLiteral("2011"));
    f.choose("mnuReportsTax");
    QCOMPARE(f.window.childWindows().list().size(), 1);
    QCOMPARE(taxReports(f), &window);
    QCOMPARE(window.txtYear->text(), QStringLiteral("2011"));
}

void ReportChoicesTest::missingChoicesAreToldOnTheStatusLine_data() {
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("year");
    QTest::addColumn<QString>("book");
    QTest::addColumn<QString>("status");
    // The messages are joined in the order report, year, book, each with its own blanks, so the
    // row with all three missing has two spaces between them.
    QTest::newRow("nothing chosen, no year")
        << -1 << ""
        << ""
        << " Please select a report.  Year is required  Book is required ";
    QTest::newRow("no report") << -1 << "2010"
                               << "AMT"
                               << " Please select a report. ";
    QTest::newRow("no year") << 1 << ""
                             << "AMT"
                             << " Year is required ";
    QTest::newRow("no book") << 1 << "2010"
                             << ""
                             << " Book is required ";
}

void ReportChoicesTest::missingChoicesAreToldOnTheStatusLine() {
    QFETCH(int, option);
    QFETCH(QString, year);
    QFETCH(QString, book);
    QFETCH(QString, status);
    ReportsFixture f;
    reports::FrmTaxReports& window = openTaxReports(f);
    // -1 leaves every report option unchecked.
    if (option >= 0)
        window.optReports[static_cast<std::size_t>(option)]->setChecked(true);
    window.txtYear->setText(year);
    // An empty book leaves the combo at index -1.
    if (!book.isEmpty())
        pick(*window.cboBook, book);
    QTest::mouseClick(window.cndOk, Qt::LeftButton);
    QCOMPARE(f.window.statusLabel()->text(), status);
    // Written without a colour: the status line's green.
    QCOMPARE(statusColour(f.window), QColor(0, 128, 0));
    QVERIFY(f.reportWindows().isEmpty());
    // No dialog of any kind may be used.
    QCOMPARE(f.ui.calls().size(), 0u);
}

void ReportChoicesTest::okRunsTheBooksReportOfTheChosenBookAndStaysOpen() {
    ReportsFixture f;
    addBookRows(f);
    reports::FrmTaxReports& window = openTaxReports(f);
    // An earlier message is put on the status line so the check below shows that running the
    // report clears it.
    f.window.DisplayMsg(QStringLiteral("an earlier message"));
    // Index 1 is "179 WorkSheet".
    window.optReports[1]->setChecked(true);
    pick(*window.cboBook, QStringLiteral("AMT"));
    QTest::mouseClick(window.cndOk, Qt::LeftButton);
    // The year comes from txtYear, so no prompt is asked.
    QCOMPARE(f.ui.callsOf(UiCall::Input).size(), 0u);
    QCOMPARE(f.window.statusLabel()->text(), QString());
    QCOMPARE(f.reportWindows().size(), 1);
    const reports::FrmDocument* amt = f.reportWindows().at(0);
    QCOMPARE(amt->windowTitle(), QStringLiteral("2010 - 179 WorkSheet for Harbour Supply, Book - AMT"));
    // Only the Desk has an AMT book row, so it is the first row listed.
    QCOMPARE(shownColumn(*amt->lvListView, 0).first(), QStringLiteral("Desk"));

    // The window is still there for the next choice: the same report of the State book.
    QVERIFY(taxReports(f));
    pick(*window.cboBook, QStringLiteral("State"));
    QTest::mouseClick(window.cndOk, Qt::LeftButton);
    QCOMPARE(f.reportWindows().size(), 2);
    const reports::FrmDocument* state = f.reportWindows().at(1);
    QCOMPARE(state->windowTitle(), QStringLiteral("2010 - 179 WorkSheet for Harbour Supply, Book - State"));
    // Only the Chair has a State book row.
    QCOMPARE(shownColumn(*state->lvListView, 0).first(), QStringLiteral("Chair"));
    QCOMPARE(f.ui.messages(), QStringList());
}

void ReportChoicesTest::enterPressesOk_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("key");
    QTest::newRow("in the year") << "txtYear" << int(Qt::Key_Return);
    // The object name of the second report option.
    QTest::newRow("on the report chosen") << "optReports_1" << int(Qt::Key_Return);
    QTest::newRow("in the book list") << "cboBook" << int(Qt::Key_Return);
    // The keypad's Enter arrives with KeypadModifier, as sent below.
    QTest::newRow("the keypad's Enter") << "txtYear" << int(Qt::Key_Enter);
}

// Enter anywhere in the window presses OK, its default button.
void ReportChoicesTest::enterPressesOk() {
    QFETCH(QString, control);
    QFETCH(int, key);
    ReportsFixture f;
    addBookRows(f);
    reports::FrmTaxReports& window = openTaxReports(f);
    QVERIFY(window.cndOk->isDefault());
    window.optReports[1]->setChecked(true);
    pick(*window.cboBook, QStringLiteral("AMT"));
    QWidget* where = window.findChild<QWidget*>(control);
    QVERIFY(where);
    QTest::keyClick(where, Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    QCOMPARE(f.reportWindows().size(), 1);
    QCOMPARE(f.reportWindows().front()->windowTitle(),
             QStringLiteral("2010 - 179 WorkSheet for Harbour Supply, Book - AMT"));

    // With a choice missing, Enter tells what is missing, as OK does.
    window.txtYear->clear();
    QTest::keyClick(window.txtYear, Qt::Key_Return);
    QCOMPARE(f.window.statusLabel()->text(), QStringLiteral(" Year is required "));
    QCOMPARE(f.reportWindows().size(), 1);
}

void ReportChoicesTest::theTypedYearIsCheckedByTheReportPrompts_data() {
    // The shared refusal rows, plus a year before 1900.
    addRefusedYearRows();
    QTest::newRow("Before1900TooLongAgo") << "1850"
                                          << "Year must be between 1900 and 9999!";
}

void ReportChoicesTest::theTypedYearIsCheckedByTheReportPrompts() {
    QFETCH(QString, answer);
    QFETCH(QString, message);
    ReportsFixture f;
    reports::FrmTaxReports& window = openTaxReports(f);
    window.optReports[0]->setChecked(true);
    pick(*window.cboBook, QStringLiteral("AMT"));
    window.txtYear->setText(answer);
    QTest::mouseClick(window.cndOk, Qt::LeftButton);
    QCOMPARE(f.ui.callsOf(UiCall::Input).size(), 0u);
    // yearRefusal builds the full status text from the message and the typed answer.
    QCOMPARE(f.window.statusLabel()->text(), yearRefusal(message, answer));
    QCOMPARE(statusColour(f.window), QColor(255, 0, 0));
    QVERIFY(f.reportWindows().isEmpty());
}

void ReportChoicesTest::theLocationChoiceOffersEveryLocationAndAll() {
    ReportsFixture f;
    // The trailing blank in 'Warehouse ' is not expected to show: the list holds the names sorted,
    // with All last.
    f.fresh.exec("INSERT INTO tblLocations ([Short Location], [Long Location]) VALUES "
                 "('Warehouse ', 'The warehouse'), ('Office', 'The office')");
    QStringList shown;
    QString chosen;
    bool placed = false;
    ListingPrinter printer;
    // Registering printing enables the listing item; without it the item is disabled, as the last
    // test checks.
    registerServices(printer);
    // The handler runs when the dialog is shown modally, and inspects it there.
    f.ui.onModal(QStringLiteral("frmLocation"), [&](QDialog& d) {
        auto& choice = dynamic_cast<reports::FrmLocation&>(d);
        shown = comboEntries(*choice.cboLocation);
        chosen = choice.cboLocation->currentText();
        QCOMPARE(choice.windowTitle(), QStringLiteral("Chose a location"));
        QCOMPARE(choice.Label1->text(),
                 QStringLiteral("All returns every assets, or chose a location to limit the report."));
        // A screen reader calls the box by a name; the sentence above it describes it.
        QAccessibleInterface* box = QAccessible::queryAccessibleInterface(choice.cboLocation);
        QCOMPARE(box->text(QAccessible::Name), QStringLiteral("Location"));
        QCOMPARE(box->text(QAccessible::Description), choice.Label1->text());
        QVERIFY(choice.cmdOK->isDefault());
        QCOMPARE(cutOffTexts(choice), QStringList());
        // Centred across the main window, an eighth of the free height down.
        const TwipsRect over = windowTwips(f.window);
        const TwipsRect own = windowTwips(choice);
        // For example, a main window 12000 twips wide with a dialog 4000 wide puts the dialog's
        // left edge 4000 in; with heights 9000 and 3000, its top is 750 down.
        QCOMPARE(own.left, over.left + (over.width - own.width) / 2);
        QCOMPARE(own.top, over.top + (over.height - own.height) / 8);
        placed = true;
    });
    f.choose("mnuAssetListing");
    // This proves the handler ran; if it had not, none of the checks inside it would have run.
    QVERIFY(placed);
    QCOMPARE(shown, (QStringList{"Office", "Warehouse", "All"}));
    QCOMPARE(chosen, QStringLiteral("All"));
}

void ReportChoicesTest::okShowsTheListingOfTheChosenLocation_data() {
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QList<std::int32_t>>("listed");
    QTest::newRow("all at once") << "All"
                                 << "cmdOK" << QList<std::int32_t>{-13};
    QTest::newRow("one location") << "Office"
                                  << "cmdOK" << QList<std::int32_t>{2};
    QTest::newRow("cancelled") << "Office"
                               << "cmdCancel" << QList<std::int32_t>{};
}

void ReportChoicesTest::okShowsTheListingOfTheChosenLocation() {
    QFETCH(QString, location);
    QFETCH(QString, button);
    QFETCH(QList<std::int32_t>, listed);
    ReportsFixture f;
    f.fresh.exec("INSERT INTO tblLocations ([Short Location]) VALUES ('Warehouse'), ('Office')");
    ListingPrinter printer;
    registerServices(printer);
    f.ui.onModal(QStringLiteral("frmLocation"), [&](QDialog& d) {
        auto& choice = dynamic_cast<reports::FrmLocation&>(d);
        pick(*choice.cboLocation, location);
        QTest::mouseClick(choice.findChild<QPushButton*>(button), Qt::LeftButton);
        // Either button must close the dialog.
        QVERIFY(!choice.isVisible());
    });
    f.choose("mnuAssetListing");
    QCOMPARE(printer.listed, listed);
    QCOMPARE(f.ui.messages(), QStringList());
}

void ReportChoicesTest::withoutPrintingTheListingIsNotAvailable() {
    // The listing is shown by the printing subsystem: without it the item is disabled.
    ReportsFixture f;
    // No printing services are registered in this test, so the item must be disabled.
    QVERIFY(!f.window.menuItem(QStringLiteral("mnuAssetListing"))->isEnabled());
}

QEL_QTEST_REGISTER(ReportChoicesTest);

} // namespace qel::test
