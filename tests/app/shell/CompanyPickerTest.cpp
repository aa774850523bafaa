// The company picker: the type-ahead search, the choice of a company, the start-up switch and a
// company list that cannot be loaded.
#include "tests/app/shell/CompanyPickerTest.h"

#include "app/shell/CompanyPicker.h"
#include "app/shell/FrmCompany.h"
#include "app/shell/MdiMain.h"
#include "app/shell/Startup.h"
#include "app/shell/WindowPosition.h"
#include "server/data/Database.h"
#include "tests/app/shell/ShellFixture.h"
#include "tests/testsupport/EventWait.h"
#include "tests/testsupport/QtTestMain.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>

namespace qel::test {
namespace {

// Builds a two-column recordset, name then ID, with the rows in the order given; repeated names
// are kept, so a test can load two companies that share a name but differ in ID.
Recordset companies(const std::vector<std::pair<const char*, int>>& rows) {
    Recordset rs({{"Company Name", FieldType::Text, 50}, {"ID", FieldType::Integer, 4}});
    for (const auto& [name, id] : rows)
        rs.addRow({Variant(name), Variant(id)});
    return rs;
}

// The names the list view shows, top to bottom.
QStringList shownNames(const FrmCompany& picker) {
    // Reads the model column the view actually shows rather than column 0, so the names match what
    // a user sees even if the model holds more columns.
    const QAbstractItemModel* model = picker.lstPickClient->model();
    QStringList names;
    for (int row = 0; row < model->rowCount(); ++row)
        names << model->index(row, picker.lstPickClient->modelColumn()).data().toString();
    return names;
}

} // namespace

// The picker is loaded with Acme, alpha Co, Sample Company (ID 1), Sample Company (ID 5) and Zeta,
// in that order. The expected row is the first whose name starts with the typed text, ignoring
// case and leading blanks; -1 means no match. For example, "sAMP" matches rows 2 and 3 and yields
// 2, and "AL" skips Acme and yields 1.
void CompanyPickerTest::typeAheadFindsTheFirstNameWithThePrefix_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("found");
    QTest::newRow("prefix in other capitals") << "sAMP" << 2;
    QTest::newRow("blanks before the letters") << "  sam" << 2;
    QTest::newRow("whole name") << "Sample Company" << 2;
    QTest::newRow("first row") << "ACME" << 0;
    QTest::newRow("lower-case name") << "AL" << 1;
    QTest::newRow("no name begins so") << "xyz" << -1;
    QTest::newRow("inside a name is no prefix") << "Company" << -1;
}

void CompanyPickerTest::typeAheadFindsTheFirstNameWithThePrefix() {
    QFETCH(QString, typed);
    QFETCH(int, found);
    CompanyPicker picker;
    picker.load(
        companies({{"Acme", 4}, {"alpha Co", 9}, {"Sample Company", 1}, {"Sample Company", 5}, {"Zeta", 2}}));
    // The returned row and the remembered row must agree after a search that finds a name.
    QCOMPARE(picker.typeAhead(typed), found);
    QCOMPARE(picker.foundIndex(), found);
}

void CompanyPickerTest::anEmptyBoxLeavesTheLastSearch() {
    CompanyPicker picker;
    picker.load(companies({{"Acme", 4}, {"Zeta", 2}}));
    QCOMPARE(picker.foundIndex(), 0);
    picker.typeAhead("z");
    // An empty box returns -1 but leaves the remembered row at 1, where the earlier "z" search put
    // it.
    QCOMPARE(picker.typeAhead(""), -1);
    QCOMPARE(picker.foundIndex(), 1);
    // The caption shows the ID stored in the row, not the row number: row 1 is Zeta, whose ID is
    // 2.
    QCOMPARE(picker.companyIdCaption(1), QStringLiteral("Company Id 2"));
}

void CompanyPickerTest::theWindowListsTheCompaniesAndSelectsAsTyped() {
    ShellFixture f;
    f.fresh.exec("INSERT INTO tblCompany (id, [Company Name]) VALUES (7, 'Zeta Works')");
    f.fresh.exec("INSERT INTO tblCompany (id, [Company Name]) VALUES (8, 'acme')");
    MdiMain w;
    FrmCompany picker(&w);
    QVERIFY(picker.loaded());
    QCOMPARE(picker.windowTitle(), QStringLiteral("Select Company"));
    // The rows were inserted as Zeta Works and then acme, yet they are shown sorted without regard
    // to case, with the fixture's Sample Company between them.
    QCOMPARE(shownNames(picker), (QStringList{"acme", "Sample Company", "Zeta Works"}));
    QVERIFY(picker.chkShowOnStart->isChecked());
    // A screen reader reads the list as the companies, the New button by its word alone.
    const auto read = [](QWidget* w) {
        return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name);
    };
    QCOMPARE(read(picker.lstPickClient), QStringLiteral("Companies"));
    QCOMPARE(read(picker.cmdNew), QStringLiteral("New"));

    picker.txtClientList->setText("  sAm");
    QCOMPARE(picker.selectedRow(), 1);
    QCOMPARE(picker.lblCompanyId->text(), QStringLiteral("Company Id 1"));
    // "  sAmx" matches no name, so the selection and the ID label stay on the last match instead
    // of clearing.
    picker.txtClientList->setText("  sAmx");
    QCOMPARE(picker.selectedRow(), 1);
    QCOMPARE(picker.lblCompanyId->text(), QStringLiteral("Company Id 1"));
    picker.txtClientList->clear();
    QCOMPARE(picker.selectedRow(), 1);
    // "ZE" selects row 2, and the label shows the stored ID 7 rather than the row number.
    picker.txtClientList->setText("ZE");
    QCOMPARE(picker.lblCompanyId->text(), QStringLiteral("Company Id 7"));
    // Up and Down in the box move through the list; the box keeps the focus and its text.
    QTest::keyClick(picker.txtClientList, Qt::Key_Up);
    QCOMPARE(picker.selectedRow(), 1);
    QCOMPARE(picker.lblCompanyId->text(), QStringLiteral("Company Id 1"));
    // From row 1, the first Up reaches row 0 and the second stays there, so the movement stops at
    // the top rather than wrapping to the bottom.
    QTest::keyClick(picker.txtClientList, Qt::Key_Up);
    QTest::keyClick(picker.txtClientList, Qt::Key_Up);
    QCOMPARE(picker.selectedRow(), 0);
    QTest::keyClick(picker.txtClientList, Qt::Key_Down);
    QCOMPARE(picker.selectedRow(), 1);
    QCOMPARE(picker.txtClientList->text(), QStringLiteral("ZE"));
    // None of the searches or key presses opens a message box.
    QCOMPARE(f.ui.messages(), QStringList());
}

void CompanyPickerTest::theWindowOpensBesideTheMainWindow() {
    ShellFixture f;
    MdiMain w;
    FrmCompany picker(&w);
    // The positions are compared in twips, and the picker is expected 3000 twips right of and 800
    // twips below the main window's corner.
    const TwipsRect main = windowTwips(w);
    const TwipsRect at = windowTwips(picker);
    QCOMPARE(at.left, main.left + 3000);
    QCOMPARE(at.top, main.top + 800);
}

void CompanyPickerTest::okMakesTheSelectedRowCurrentByItsId() {
    ShellFixture f;
    // Two companies of the same name: the row, not the name, decides.
    f.fresh.exec("INSERT INTO tblCompany (id, [Company Name]) VALUES (7, 'Sample Company')");
    MdiMain w;
    int result = -1;
    // The hook runs when pickCompany shows the dialog modally, acting for the user; the result is
    // saved because the dialog is gone once pickCompany returns.
    f.ui.onModal("frmCompany", [&](QDialog& d) {
        auto& picker = static_cast<FrmCompany&>(d);
        picker.txtClientList->setText("sample");
        // Typing "sample" selects the first of the two same-named rows; selecting row 1 then picks
        // the company with ID 7.
        QCOMPARE(picker.selectedRow(), 0);
        picker.selectRow(1);
        picker.cmdOK->click();
        result = picker.result();
    });
    pickCompany();
    QCOMPARE(result, int(QDialog::Accepted));
    QCOMPARE(programState().CurrentCompanyId(), 7);
    QCOMPARE(programState().CurrentCompanyName(), QStringLiteral("Sample Company"));
    QCOMPARE(w.windowTitle(), QStringLiteral("Qel Corvane for - Sample Company"));
}

void CompanyPickerTest::okWithoutASelectionAsksForOne() {
    ShellFixture f;
    // With the company table empty the list has no rows. Company 3 is set beforehand so the test
    // can show that OK leaves it unchanged.
    f.fresh.exec("DELETE FROM tblCompany");
    SetCompanyId(3);
    MdiMain w;
    FrmCompany picker(&w);
    picker.show();
    QVERIFY(QTest::qWaitForWindowActive(&picker, kEventWaitMs));
    QCOMPARE(picker.lstPickClient->model()->rowCount(), 0);
    // Focus is put on OK first, so the final check proves that the refusal moves focus to the
    // list.
    picker.cmdOK->setFocus();
    picker.cmdOK->click();
    QCOMPARE(f.ui.messages(), QStringList{"Please select a company."});
    QVERIFY(picker.isVisible());
    QCOMPARE(programState().CurrentCompanyId(), 3);
    // The cursor goes to the list the message asks the user to choose in.
    QCOMPARE(QApplication::focusWidget(), picker.lstPickClient);
}

void CompanyPickerTest::cancelKeepsTheCompanyButStoresAChangedSwitch_data() {
    QTest::addColumn<bool>("untick");
    QTest::addColumn<bool>("stored");
    QTest::newRow("switch unchanged") << false << true;
    QTest::newRow("switch unticked") << true << false;
}

void CompanyPickerTest::cancelKeepsTheCompanyButStoresAChangedSwitch() {
    QFETCH(bool, untick);
    QFETCH(bool, stored);
    ShellFixture f;
    // The picker is marked as opened for a new choice, and the final checks show that Cancel
    // clears this mark whatever the switch did.
    setCurrentCompany(3, "Old Co");
    setNewFromCompanyPicker(true);
    MdiMain w;
    int result = -1;
    f.ui.onModal("frmCompany", [&](QDialog& d) {
        auto& picker = static_cast<FrmCompany&>(d);
        picker.txtClientList->setText("Sam");
        if (untick)
            picker.chkShowOnStart->setChecked(false);
        picker.cmdCancel->click();
        result = picker.result();
    });
    pickCompany();
    QCOMPARE(result, int(QDialog::Rejected));
    // Cancel still writes the start-up switch to tblDefaults.ShowCompany: it stays true when left
    // alone and becomes false when unticked.
    QCOMPARE(f.fresh.value("SELECT ShowCompany FROM tblDefaults").toBool(), stored);
    QCOMPARE(programState().CurrentCompanyId(), 3);
    QCOMPARE(programState().CurrentCompanyName(), QStringLiteral("Old Co"));
    QVERIFY(!programState().NewFromCompanyPicker());
    // The title carries no company name, because Cancel applies none.
    QCOMPARE(w.windowTitle(), QStringLiteral("Qel Corvane"));
}

void CompanyPickerTest::aListThatCannotBeLoadedClosesThePickerAndTheProgramGoesOn() {
    ShellFixture f;
    SetCompanyId(3);
    // Dropping the connection makes loading the list fail. The expected sequence is a loading
    // error, then a critical connection message, and no picker dialog at all.
    gConn().reset();
    MdiMain w;
    pickCompany();
    const std::vector<UiCall> boxes = f.ui.callsOf(UiCall::Message);
    QCOMPARE(boxes.size(), std::size_t(2));
    QVERIFY2(boxes[0].text.startsWith("Error in GetListData "), qPrintable(boxes[0].text));
    QCOMPARE(boxes[1].text, QStringLiteral("Can not connect to the database."));
    QCOMPARE(boxes[1].title, QStringLiteral("Get List Data"));
    QCOMPARE(boxes[1].icon, MsgIcon::Critical);
    QVERIFY(f.ui.callsOf(UiCall::Modal).empty());
    QCOMPARE(programState().CurrentCompanyId(), 3);
}

// Registers the class with the project's Qt test runner.
QEL_QTEST_REGISTER(CompanyPickerTest);

} // namespace qel::test
