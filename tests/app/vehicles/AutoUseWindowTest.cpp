// The vehicle use window on a database copy with the sample company's vehicles.
#include "tests/app/vehicles/AutoUseWindowTest.h"

#include "app/vehicles/FrmAutoUse.h"
#include "tests/app/vehicles/VehicleFixture.h"
#include "tests/testsupport/CutOffTexts.h"
#include "tests/testsupport/EventWait.h"
#include "tests/testsupport/QtTestMain.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

namespace qel::test {
namespace {

// The asset numbers of the three vehicles of columns 1 to 3: Van (vehicle 3), Car (5), Truck (6).
struct Fleet {
    // Each field holds the asset number returned by addVehicle for that vehicle.
    std::int64_t van, car, truck;
};

Fleet addFleet() {
    // Van, car and truck are vehicles 3, 5 and 6, and they fill columns 1 to 3 in that order.
    return {addVehicle("Van", 3, 0.9), addVehicle("Car", 5, 0.8), addVehicle("Truck", 6, 0.7)};
}

// A window of the fixture's year, shown.
struct OpenWindow {
    explicit OpenWindow(VehicleFixture& f) : w(kVehicleYear, &f.main) { w.show(); }
    FrmAutoUse w;
};

// Fills a column's three mileages and its three answers as the user does.
void fill(FrmAutoUse& w, int column, const QString& business, const QString& commuting,
          const QString& personal, std::optional<bool> offDuty = true, bool owner = false,
          bool another = true) {
    // Columns are numbered from 1 as on screen, while the widget arrays start at 0.
    const int i = column - 1;
    type(w.txtBusiness[i], business);
    type(w.txtCommuting[i], commuting);
    type(w.txtPersonal[i], personal);
    // Without an off-duty value the off-duty pair is left unanswered. For all three pairs the
    // first button is Yes and the second is No.
    if (offDuty)
        w.OptOffDuty[i][*offDuty ? 0 : 1]->click();
    w.Opt5Owner[i][owner ? 0 : 1]->click();
    w.optAnother[i][another ? 0 : 1]->click();
}

// The names come out in the order of the given list, so a test compares both which labels are red
// and their order.
QStringList redNames(const QList<QLabel*>& labels) {
    QStringList out;
    for (const QLabel* l : labels)
        if (textColour(l) == kRed)
            out << l->objectName();
    return out;
}

QList<QLabel*> captionsAndHeadings(const FrmAutoUse& w) {
    // The eight row captions come first and the six vehicle headings after them, so in a red list
    // the captions always come before the headings.
    QList<QLabel*> out = {w.lblBusiness1, w.lblBusiness2, w.lblBusiness3, w.lblCommute,
                          w.lblPersonal,  w.lblOffDuty,   w.lbl5Owner,    w.lblAnother};
    for (QLabel* heading : w.lblVehicle)
        out << heading;
    return out;
}

} // namespace

void AutoUseWindowTest::sevenVehiclesFillSixColumns() {
    VehicleFixture f;
    // The least business use comes last, after the six others by their numbers.
    std::vector<std::int64_t> assets;
    for (int v = 1; v <= 7; ++v)
        assets.push_back(addVehicle("Car " + std::to_string(v), v, v == 1 ? 0.1 : 0.5));
    // Vehicle 1's stored "111" is not shown anywhere. Vehicle 2's "222" shows in column 1, because
    // vehicle 2 now holds the first column.
    f.fresh.exec(useRowSql(1, assets[0], "111"));
    f.fresh.exec(useRowSql(2, assets[1], "222"));
    OpenWindow open(f);
    FrmAutoUse& w = open.w;

    QCOMPARE(w.lblTitle->text(), QStringLiteral("Data for Sample Company for year 2010"));
    QList<int> numbers;
    for (const VehicleColumn& c : w.vehicles())
        numbers << c.vehicleNumber;
    QCOMPARE(numbers, (QList<int>{2, 3, 4, 5, 6, 7}));
    for (int i = 0; i < 6; ++i) {
        QVERIFY(w.txtBusiness[i]->isEnabled());
        QCOMPARE(w.lblVehicle[i]->text(), QStringLiteral("Vehicle %1").arg(i + 1));
    }
    QCOMPARE(w.txtBusiness[0]->text(), QStringLiteral("222"));
    for (int i = 1; i < 6; ++i)
        QCOMPARE(w.txtBusiness[i]->text(), QString());
    QVERIFY(!w.FormDirty());
}

void AutoUseWindowTest::aYearWithoutVehiclesDisablesEveryColumn() {
    VehicleFixture f;
    // The only vehicle belongs to another company, so the sample company has none for the year.
    addVehicle("Other company's van", 1, 0.9, addCompany("Other"));
    OpenWindow open(f);
    FrmAutoUse& w = open.w;

    QCOMPARE(w.lblTitle->text(), QStringLiteral("Data for Sample Company for year 2010"));
    for (int i = 0; i < 6; ++i) {
        for (const QLineEdit* box : {w.txtBusiness[i], w.txtCommuting[i], w.txtPersonal[i]}) {
            QVERIFY(!box->isEnabled());
            // Disabled boxes keep a grey base so that an empty column looks empty.
            QCOMPARE(box->palette().color(QPalette::Disabled, QPalette::Base), QColor(0xE0, 0xE0, 0xE0));
        }
        for (const AnswerPair* pair : {&w.OptOffDuty[i], &w.Opt5Owner[i], &w.optAnother[i]})
            QVERIFY(!(*pair)[0]->isEnabled() && !(*pair)[1]->isEnabled());
    }
}

void AutoUseWindowTest::aVehicleWithoutDescriptionHasItsColumnDisabled() {
    VehicleFixture f;
    addFleet();
    // Without a name, the car (vehicle 5) still keeps column 2, but the column is disabled and
    // shows "N/A". The truck stays in column 3.
    f.fresh.exec("UPDATE tblAssets SET Asset_name = NULL WHERE vehicle_num = 5");
    OpenWindow open(f);
    FrmAutoUse& w = open.w;

    QVERIFY(w.txtBusiness[0]->isEnabled());
    QVERIFY(!w.txtBusiness[1]->isEnabled());
    QVERIFY(!w.OptOffDuty[1][0]->isEnabled());
    QVERIFY(w.txtBusiness[2]->isEnabled());
    QCOMPARE(w.vehicles()[1].description, std::string("N/A"));
    QCOMPARE(w.vehicles()[2].vehicleNumber, 6);
}

void AutoUseWindowTest::openingFocusesTheVehiclesColumn_data() {
    QTest::addColumn<int>("vehicle");
    // The column whose business miles take the focus; without a column to focus, the window's
    // first box has it, as in any window.
    QTest::addColumn<int>("column");
    // Vehicles 6 and 5 hold columns 3 and 2. Vehicles 0 and -3, and vehicle 4, which no column
    // holds, fall back to column 1.
    QTest::newRow("the vehicle of column 3") << 6 << 3;
    QTest::newRow("the vehicle of column 2") << 5 << 2;
    QTest::newRow("vehicle 0") << 0 << 1;
    QTest::newRow("a negative number") << -3 << 1;
    QTest::newRow("a number no column holds") << 4 << 1;
}

void AutoUseWindowTest::openingFocusesTheVehiclesColumn() {
    QFETCH(int, vehicle);
    QFETCH(int, column);
    VehicleFixture f;
    addFleet();
    QWidget* focused = nullptr;
    QWidget* expected = nullptr;
    QString description;
    f.whenOpen<FrmAutoUse>("frmAutoUse", [&](FrmAutoUse& w) {
        w.activateWindow();
        // Focus is read only once the window is active, because an inactive window reports no
        // focused widget in the usual way.
        QVERIFY(QTest::qWaitForWindowActive(&w, kEventWaitMs));
        focused = w.focusWidget();
        expected = w.txtBusiness[column - 1];
        description = w.lblAutoDesc->text() + "|" + w.lblDescription->text();
    });

    // The window is opened modally through the same call the application uses, and the callback
    // above records what it showed before it closes.
    DoAutoUseForm(kVehicleYear, static_cast<std::int16_t>(vehicle));

    QCOMPARE(f.ui.textsOf(UiCall::Modal), QStringList{"frmAutoUse"});
    QCOMPARE(focused, expected);
    // The empty first entry lets names be indexed by the column number, which starts at 1.
    const QStringList names = {"", "Van", "Car", "Truck"};
    QCOMPARE(description, QStringLiteral("Vehicle %1 Description|%2").arg(column).arg(names[column]));
}

void AutoUseWindowTest::leavingABoxTotalsTheColumn_data() {
    QTest::addColumn<QString>("before"); // the total shown before
    QTest::addColumn<QStringList>("miles");
    QTest::addColumn<QString>("total");
    // An empty box counts as 0, so 100 plus 50 plus nothing gives 150.
    QTest::newRow("an empty box counts 0") << "" << QStringList{"100", "50", ""} << "150";
    QTest::newRow("three zeros show nothing") << "" << QStringList{"0", "0", "0"} << "";
    // When the total comes to zero the label keeps whatever it showed before, here 40.
    QTest::newRow("three zeros keep the earlier total") << "40" << QStringList{"0", "0", "0"} << "40";
    QTest::newRow("below one keeps the label") << "" << QStringList{"0.4", "0", "0"} << "";
    // Totals are rounded half to even: 1.5 plus 1 is 2.5 and becomes 2, while 1.5 plus 2 is 3.5
    // and becomes 4.
    QTest::newRow("a half goes to the even 2") << "" << QStringList{"1.5", "1", "0"} << "2";
    QTest::newRow("a half goes to the even 4") << "" << QStringList{"1.5", "2", "0"} << "4";
}

void AutoUseWindowTest::leavingABoxTotalsTheColumn() {
    QFETCH(QString, before);
    QFETCH(QStringList, miles);
    QFETCH(QString, total);
    VehicleFixture f;
    addFleet();
    OpenWindow open(f);
    FrmAutoUse& w = open.w;
    // The earlier total is set directly, so the test can show that a zero total leaves it in
    // place.
    w.lblTotal[1]->setText(before);
    type(w.txtBusiness[1], miles[0]);
    type(w.txtCommuting[1], miles[1]);
    type(w.txtPersonal[1], miles[2]);
    // Typing alone totals nothing.
    QCOMPARE(w.lblTotal[1]->text(), before);

    // Leaving any of the column's boxes totals that column only, so column 1's label stays empty.
    leave(w.txtCommuting[1]);

    QCOMPARE(w.lblTotal[1]->text(), total);
    QCOMPARE(w.lblTotal[0]->text(), QString());
}

void AutoUseWindowTest::theKeyFilterKeepsDigitsAndThePoint() {
    VehicleFixture f;
    addFleet();
    OpenWindow open(f);
    FrmAutoUse& w = open.w;

    type(w.txtBusiness[0], "1a-2,.5 x");
    type(w.txtAutoNum, "x3-");

    QCOMPARE(w.txtBusiness[0]->text(), QStringLiteral("12.5"));
    QCOMPARE(w.txtAutoNum->text(), QStringLiteral("3"));
    // Each refused character beeps: a, -, the comma, the blank and x, then x and -.
    QCOMPARE(f.ui.beeps(), std::size_t(7));
    QVERIFY(w.VehicleChanged(1));
    QVERIFY(!w.VehicleChanged(2));
    QVERIFY(w.FormDirty());
    // Eight digits are typed, but the box keeps only the first seven.
    type(w.txtPersonal[2], "12345678");
    QCOMPARE(w.txtPersonal[2]->text(), QStringLiteral("1234567"));
}

void AutoUseWindowTest::everyEditMarksTheColumn() {
    VehicleFixture f;
    const Fleet fleet = addFleet();
    f.fresh.exec(useRowSql(3, fleet.van, "1200"));
    OpenWindow open(f);
    FrmAutoUse& w = open.w;
    QVERIFY(!w.VehicleChanged(1) && !w.FormDirty());

    // A deletion counts as an edit, so that it is saved like a typed digit.
    w.txtBusiness[0]->end(false);
    QTest::keyClick(w.txtBusiness[0], Qt::Key_Backspace);
    QCOMPARE(w.txtBusiness[0]->text(), QStringLiteral("120"));
    QVERIFY(w.VehicleChanged(1));
    QVERIFY(w.FormDirty());

    // So does pasted text.
    QApplication::clipboard()->setText(QStringLiteral("77"));
    QTest::keyClick(w.txtBusiness[1], Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(w.txtBusiness[1]->text(), QStringLiteral("77"));
    QVERIFY(w.VehicleChanged(2));

    // Only the user's own edits and answers count.
    QVERIFY(!w.VehicleChanged(3));
    // Column 3 has not been edited yet. Clicking No for its other-car question is enough to mark
    // it as changed.
    w.optAnother[2][1]->click();
    QVERIFY(w.VehicleChanged(3));
}

void AutoUseWindowTest::releasingAKeyEchoesTheBox_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("echo");
    // Each key release shows the box's value on the status line, in groups of thousands.
    QTest::newRow("seven digits") << "1234567"
                                  << "1,234,567";
    QTest::newRow("zero clears the line") << "0"
                                          << "";
    QTest::newRow("a point alone shows as it is") << "."
                                                  << ".";
}

void AutoUseWindowTest::releasingAKeyEchoesTheBox() {
    QFETCH(QString, keys);
    QFETCH(QString, echo);
    VehicleFixture f;
    addFleet();
    OpenWindow open(f);
    // The status is set first so that the "0" row shows a release can empty it.
    DisplayMsg(QStringLiteral("before"));

    type(open.w.txtCommuting[2], keys);

    QCOMPARE(f.status(), echo);
    if (!echo.isEmpty())
        QCOMPARE(f.statusColour(), QColor(0, 0, 255));
}

void AutoUseWindowTest::storedUseLoadsWithItsAnswers() {
    VehicleFixture f;
    const Fleet fleet = addFleet();
    // Vehicle 5 is the car, so the stored row loads into column 2. Its miles add up to 1200 plus
    // 200 plus 100, which is 1500.
    f.fresh.exec(useRowSql(5, fleet.car, "1200"));
    // A NULL other-car answer loads as No, and loading does not mark the column as changed.
    f.fresh.exec("UPDATE tblAutoUse SET [Another Car Available] = NULL");
    OpenWindow open(f);
    FrmAutoUse& w = open.w;

    QCOMPARE(w.txtBusiness[1]->text(), QStringLiteral("1200"));
    QCOMPARE(w.txtCommuting[1]->text(), QStringLiteral("200"));
    QCOMPARE(w.txtPersonal[1]->text(), QStringLiteral("100"));
    QCOMPARE(w.lblTotal[1]->text(), QStringLiteral("1500"));
    QVERIFY(w.OptOffDuty[1][0]->isChecked());
    QVERIFY(w.Opt5Owner[1][1]->isChecked());
    QVERIFY(w.optAnother[1][1]->isChecked());
    // Column 1 has no stored row, so neither of its off-duty buttons is checked.
    QVERIFY(!w.OptOffDuty[0][0]->isChecked() && !w.OptOffDuty[0][1]->isChecked());
    QVERIFY(!w.VehicleChanged(2));
    QVERIFY(!w.FormDirty());

    // Nothing to save: Cancel closes without a question.
    w.cmdCancel->click();
    QVERIFY(!w.isVisible());
    QVERIFY(f.ui.messages().isEmpty());
    QVERIFY(w.cancelled());
}

void AutoUseWindowTest::saveChecksTheChangedColumnsInOrder() {
    VehicleFixture f;
    addFleet();
    // The bus, vehicle 7, takes column 4, so the second failing column is not next to the first.
    addVehicle("Bus", 7, 0.6);
    OpenWindow open(f);
    FrmAutoUse& w = open.w;
    fill(w, 1, "", "200", "100");
    fill(w, 4, "", "10", "10");

    w.cmdSave->click();

    // Refused before any notice.
    QCOMPARE(f.ui.messages(), QStringList());
    // The business miles check fails in columns 1 and 4, and each failure adds the same text to
    // the status.
    QCOMPARE(f.status(), QStringLiteral(" Business miles missing!  Business miles missing! "));
    QCOMPARE(f.statusColour(), kRed);
    // A failed business miles check turns all three lines of the business caption red, together
    // with each failing column's heading.
    QCOMPARE(redNames(captionsAndHeadings(w)),
             (QStringList{"lblBusiness1", "lblBusiness2", "lblBusiness3", "lblVehicle1", "lblVehicle4"}));
    // Focus goes to the business box of the last failing column, here column 4.
    QCOMPARE(w.focusWidget(), w.txtBusiness[3]);
    QCOMPARE(f.count("SELECT count(*) FROM tblAutoUse"), 0);
    QVERIFY(w.FormDirty());

    // The next check starts from black labels.
    type(w.txtBusiness[0], "5");
    type(w.txtBusiness[3], "5");
    w.cmdSave->click();
    QCOMPARE(redNames(captionsAndHeadings(w)), QStringList());
    // Two rows are stored, one for each changed column: the van and the bus.
    QCOMPARE(f.count("SELECT count(*) FROM tblAutoUse"), 2);
    // Once stored, the notice names the asset window's own button.
    QCOMPARE(f.ui.messages(), QStringList{QString::fromStdString(kRecalculateNotice)});
    QCOMPARE(f.ui.calls().front().title, QStringLiteral("Recalculate Auto Depreciation"));
}

void AutoUseWindowTest::aMissingAnswerIsNamedAndMovesNoFocus() {
    VehicleFixture f;
    addFleet();
    OpenWindow open(f);
    FrmAutoUse& w = open.w;
    fill(w, 2, "10", "20", "30", std::nullopt);
    w.txtAutoNum->setFocus();

    w.cmdSave->click();

    // A missing answer, unlike missing miles, leaves the focus where it was, in the vehicle number
    // box.
    QCOMPARE(f.status(), QStringLiteral(" Off duty answer is missing! "));
    QCOMPARE(redNames(captionsAndHeadings(w)), (QStringList{"lblOffDuty", "lblVehicle2"}));
    QCOMPARE(w.focusWidget(), w.txtAutoNum);
}

void AutoUseWindowTest::saveStoresEachChangedColumn() {
    VehicleFixture f;
    const Fleet fleet = addFleet();
    OpenWindow open(f);
    FrmAutoUse& w = open.w;
    fill(w, 1, "900", "200", "100", true, false, true);
    fill(w, 2, "1", "2", "0", false, true, false);

    w.cmdSave->click();

    QCOMPARE(f.ui.messages().size(), 1);
    QCOMPARE(f.status(), QStringLiteral(" Vehicle Data has been updated. "));
    QCOMPARE(f.statusColour(), kGreen);
    QCOMPARE(f.count("SELECT count(*) FROM tblAutoUse"), 2);
    // For column 1, bpercent is the business share of the column's miles, 900 out of 1200, which
    // is 0.75. The answers Yes, No, Yes read "101".
    QCOMPARE(
        f.text("SELECT bpercent || ' ' || asset_id || ' ' || [Available Personal Use off Hours] || "
               "[Driver 5 percent Owner] || [Another Car Available] FROM tblAutoUse WHERE [Vehicle #] = 3"),
        QStringLiteral("0.75 %1 101").arg(fleet.van));
    // For column 2, 1 out of 1 plus 2 plus 0 gives 0.33 at two places, and No, Yes, No read "010".
    QCOMPARE(
        f.text("SELECT bpercent || ' ' || asset_id || ' ' || [Available Personal Use off Hours] || "
               "[Driver 5 percent Owner] || [Another Car Available] FROM tblAutoUse WHERE [Vehicle #] = 5"),
        QStringLiteral("0.33 %1 010").arg(fleet.car));
    QVERIFY(!w.FormDirty());
    QVERIFY(!w.VehicleChanged(1) && !w.VehicleChanged(2));

    // After a successful save no column is marked as changed, so a second save stores nothing and
    // the window stays open.
    w.cmdSave->click();
    QCOMPARE(f.status(), QStringLiteral("There is nothing to save."));
    QCOMPARE(f.statusColour(), kGreen);
    QVERIFY(w.isVisible());
}

// Save by Alt+S, the notice box that follows answered with Enter: the releases of Enter and Alt
// reach the mileage box the cursor is in, and the notice stays on the status line.
void AutoUseWindowTest::theNoticeStaysWhenTheKeyThatClosedTheBoxIsReleased() {
    VehicleFixture f;
    addFleet();
    QString status;
    f.whenOpen<FrmAutoUse>("frmAutoUse", [&](FrmAutoUse& w) {
        fill(w, 1, "900", "200", "100");
        QLineEdit* cursor = w.txtPersonal[0];
        // Alt is held down on the personal miles box while the save runs. The releases of Enter
        // and Alt then reach that box, as they would after the notice box is answered from the
        // keyboard.
        QTest::keyPress(cursor, Qt::Key_Alt, Qt::AltModifier);
        w.cmdSave->click();
        QTest::keyRelease(cursor, Qt::Key_Return);
        QTest::keyRelease(cursor, Qt::Key_Alt);
        status = f.status();
        w.cmdCancel->click();
    });

    // The window is opened from the menu for 2010, and the callback runs while it is open.
    f.choose("mnuAutoUse", QStringLiteral("2010"));

    QCOMPARE(f.ui.textsOf(UiCall::Modal), QStringList{"frmAutoUse"});
    QCOMPARE(f.ui.messages(), QStringList{QString::fromStdString(kRecalculateNotice)});
    QCOMPARE(status, QStringLiteral(" Vehicle Data has been updated. "));
}

void AutoUseWindowTest::aRefusedSaveStoresNothingAndKeepsTheEdits() {
    VehicleFixture f;
    addFleet();
    // Only the insert for vehicle 5, the car in column 2, is refused.
    f.fresh.exec("CREATE TRIGGER refuse BEFORE INSERT ON tblAutoUse WHEN NEW.[Vehicle #] = 5"
                 " BEGIN SELECT RAISE(ABORT, 'vehicle 5 refused'); END");
    OpenWindow open(f);
    FrmAutoUse& w = open.w;
    fill(w, 1, "900", "200", "100");
    fill(w, 2, "1", "2", "0");

    w.cmdSave->click();

    // The save failed: no notice follows the error box.
    QCOMPARE(f.ui.messages().size(), 1);
    const QString error = f.ui.messages().value(0);
    QVERIFY2(error.startsWith("Error in AddAutoUse. ") && error.contains("vehicle 5 refused") &&
                 error.endsWith(" -2147352571"),
             qPrintable(error));
    // Column 1's row is not kept either, so a failed save stores none of the changed columns.
    QCOMPARE(f.count("SELECT count(*) FROM tblAutoUse"), 0);
    QVERIFY(w.FormDirty());
    QVERIFY(w.VehicleChanged(1) && w.VehicleChanged(2));
    QVERIFY(w.isVisible());
}

void AutoUseWindowTest::closingWithUnsavedEditsAsks_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("complete");
    QTest::addColumn<int>("answer"); // MsgResult
    QTest::addColumn<bool>("closed");
    QTest::addColumn<int>("stored");
    QTest::addColumn<bool>("cancelled");
    const int yes = int(MsgResult::Yes), no = int(MsgResult::No), cancel = int(MsgResult::Cancel);
    // Each row gives how the window is closed, whether column 1 passes the checks, the answer to
    // "Save Changes?", and then the expected outcome: closed or not, rows stored, and cancelled or
    // not.
    QTest::newRow("Cancel button, Cancel keeps the edits")
        << "button" << true << cancel << false << 0 << false;
    QTest::newRow("Cancel button, No drops them") << "button" << true << no << true << 0 << true;
    QTest::newRow("Cancel button, Yes saves them") << "button" << true << yes << true << 1 << true;
    // With personal miles empty, the Yes runs a check that fails, so nothing is stored and the
    // window stays open.
    QTest::newRow("Cancel button, Yes with a failed check stays")
        << "button" << false << yes << false << 0 << false;
    QTest::newRow("Esc, Cancel") << "esc" << true << cancel << false << 0 << false;
    QTest::newRow("Esc, No") << "esc" << true << no << true << 0 << true;
    QTest::newRow("title bar, Cancel") << "title" << true << cancel << false << 0 << false;
    // Closing by the title bar is never counted as cancelled, even when the window closes.
    QTest::newRow("title bar, No") << "title" << true << no << true << 0 << false;
    QTest::newRow("title bar, Yes") << "title" << true << yes << true << 1 << false;
}

void AutoUseWindowTest::closingWithUnsavedEditsAsks() {
    QFETCH(QString, how);
    QFETCH(bool, complete);
    QFETCH(int, answer);
    QFETCH(bool, closed);
    QFETCH(int, stored);
    QFETCH(bool, cancelled);
    VehicleFixture f;
    addFleet();
    OpenWindow open(f);
    FrmAutoUse& w = open.w;
    fill(w, 1, "900", "200", complete ? "100" : "");
    f.ui.answerMessage(MsgResult(answer));

    closeBy(w, w.cmdCancel, how);

    QCOMPARE(f.ui.callsOf(UiCall::Message).front().text, QStringLiteral("Save Changes?"));
    QCOMPARE(f.ui.callsOf(UiCall::Message).front().buttons, MsgButtons::YesNoCancel);
    QCOMPARE(!w.isVisible(), closed);
    QCOMPARE(f.count("SELECT count(*) FROM tblAutoUse"), stored);
    QCOMPARE(w.cancelled(), cancelled);
    if (!closed)
        QCOMPARE(w.txtBusiness[0]->text(), QStringLiteral("900"));
}

void AutoUseWindowTest::deleteRemovesTheColumnsUseAndLoadsAfresh() {
    VehicleFixture f;
    const Fleet fleet = addFleet();
    f.fresh.exec(useRowSql(3, fleet.van, "1200"));
    f.fresh.exec(useRowSql(5, fleet.car, "800"));
    OpenWindow open(f);
    FrmAutoUse& w = open.w;
    // Column 2 holds vehicle 5, the car, so only the car's row is deleted.
    type(w.txtAutoNum, "2");

    w.cmdDelete->click();

    const UiCall question = f.ui.callsOf(UiCall::Message).front();
    QCOMPARE(question.text, QStringLiteral("Do you want to delete Vehicle 2 Use?"));
    QCOMPARE(question.title, QStringLiteral("Delete Vehicle Use"));
    QCOMPARE(question.buttons, MsgButtons::YesNo);
    QCOMPARE(question.defaultAnswer, MsgResult::No); // Enter keeps the use
    QCOMPARE(f.count("SELECT count(*) FROM tblAutoUse WHERE [Vehicle #] = 5"), 0);
    QCOMPARE(f.count("SELECT count(*) FROM tblAutoUse WHERE [Vehicle #] = 3"), 1);
    QVERIFY(w.isVisible());
    // The window loads again from what is stored: column 1 keeps its 1200, column 2 is emptied
    // along with its total and answers, and the number box is cleared.
    QCOMPARE(w.txtBusiness[0]->text(), QStringLiteral("1200"));
    QCOMPARE(w.txtBusiness[1]->text(), QString());
    QCOMPARE(w.lblTotal[1]->text(), QString());
    QVERIFY(!w.OptOffDuty[1][0]->isChecked());
    QCOMPARE(w.txtAutoNum->text(), QString());
}

void AutoUseWindowTest::deleteOfANumberWithoutColumnIsRefusedAfterTheQuestion_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("question");
    QTest::newRow("nine") << "9"
                          << "Do you want to delete Vehicle 9 Use?";
    QTest::newRow("empty") << ""
                           << "Do you want to delete Vehicle 0 Use?";
    // The typed number is rounded half to even, so 0.5 becomes 0, and an empty box also asks about
    // vehicle 0.
    QTest::newRow("a half to the even 0") << "0.5"
                                          << "Do you want to delete Vehicle 0 Use?";
}

void AutoUseWindowTest::deleteOfANumberWithoutColumnIsRefusedAfterTheQuestion() {
    QFETCH(QString, typed);
    QFETCH(QString, question);
    VehicleFixture f;
    const Fleet fleet = addFleet();
    f.fresh.exec(useRowSql(3, fleet.van, "1200"));
    OpenWindow open(f);
    FrmAutoUse& w = open.w;
    type(w.txtAutoNum, typed);

    w.cmdDelete->click();

    QCOMPARE(f.ui.messages(), QStringList{question});
    // The question is asked first, and only the Yes to it finds that no column has that number.
    QCOMPARE(f.status(), QStringLiteral("Invalid Vehicle Id."));
    QCOMPARE(f.statusColour(), kRed);
    QCOMPARE(textColour(w.lblRemove), kRed);
    QCOMPARE(w.focusWidget(), w.txtAutoNum);
    QCOMPARE(f.count("SELECT count(*) FROM tblAutoUse"), 1);

    // No to the question changes nothing.
    DisplayMsg(QString());
    f.ui.answerMessage(MsgResult::No);
    w.cmdDelete->click();
    QCOMPARE(f.status(), QString());
}

void AutoUseWindowTest::deleteAsksToSaveTheOtherEditsFirst() {
    VehicleFixture f;
    const Fleet fleet = addFleet();
    f.fresh.exec(useRowSql(5, fleet.car, "800"));
    OpenWindow open(f);
    FrmAutoUse& w = open.w;
    fill(w, 3, "40", "30", "30");
    type(w.txtAutoNum, "2");

    // Cancel to "Save Changes?" stops the delete and keeps the edits.
    f.ui.answerMessage(MsgResult::Yes);
    f.ui.answerMessage(MsgResult::Cancel);
    w.cmdDelete->click();
    QCOMPARE(f.ui.messages(), (QStringList{"Do you want to delete Vehicle 2 Use?", "Save Changes?"}));
    QCOMPARE(f.count("SELECT count(*) FROM tblAutoUse"), 1);
    QCOMPARE(w.txtBusiness[2]->text(), QStringLiteral("40"));
    QVERIFY(w.FormDirty());

    // Yes saves them, then the delete goes on and the window shows what is stored.
    f.ui.clear();
    w.cmdDelete->click();
    QCOMPARE(f.ui.messages(), (QStringList{"Do you want to delete Vehicle 2 Use?", "Save Changes?"}));
    QCOMPARE(f.count("SELECT count(*) FROM tblAutoUse WHERE [Vehicle #] = 5"), 0);
    // Column 3 is the truck, vehicle 6, and its share is 40 out of 100, which is 0.4.
    QCOMPARE(f.text("SELECT bpercent FROM tblAutoUse WHERE [Vehicle #] = 6"), QStringLiteral("0.4"));
    QCOMPARE(w.txtBusiness[2]->text(), QStringLiteral("40"));
    QVERIFY(!w.FormDirty());
}

void AutoUseWindowTest::editsDroppedAtCloseAreForgottenAtTheNextOpening() {
    VehicleFixture f;
    addFleet();
    {
        // The window is dropped at the end of this block, so the next window is built fresh on the
        // same fixture.
        OpenWindow open(f);
        type(open.w.txtBusiness[0], "5");
        f.ui.answerMessage(MsgResult::No);
        open.w.cmdCancel->click();
        QVERIFY(!open.w.isVisible());
    }
    OpenWindow again(f);

    // The edit dropped with No is neither stored nor remembered as a change.
    QVERIFY(!again.w.VehicleChanged(1));
    again.w.cmdSave->click();
    QCOMPARE(f.status(), QStringLiteral("There is nothing to save."));
}

void AutoUseWindowTest::everyTextFits() {
    VehicleFixture f;
    addFleet();
    OpenWindow open(f);
    // Focus is placed in a box first, so the texts are checked as they look while a box is being
    // edited.
    open.w.txtBusiness[0]->setFocus();
    const QStringList cutOff = cutOffTexts(open.w);
    QVERIFY2(cutOff.isEmpty(), qPrintable(cutOff.join(", ")));
}

// Every column's boxes are named by their vehicle and what they hold, the first column's as the
// others' ("Vehicle 1: business/investment miles"), so that a screen reader tells the columns apart;
// the row's whole label, of three lines for the business miles, describes the first column's box.
// The window is opened as the user opens it, through Reports, Vehicle Use.
void AutoUseWindowTest::eachBoxIsNamedByItsWholeLabel() {
    VehicleFixture f;
    addFleet();
    // The lambda reads the given accessible text of a widget through Qt's accessibility interface.
    const auto read = [](QWidget* box, QAccessible::Text text) {
        return QAccessible::queryAccessibleInterface(box)->text(text);
    };
    // What a screen reader reads, gathered while the window is open and compared once it is shut.
    QStringList names, expected, descriptions;
    f.whenOpen<FrmAutoUse>("frmAutoUse", [&](FrmAutoUse& w) {
        // Every column is checked, the first included, so each box's name carries its own vehicle
        // number.
        for (int n = 1; n <= kVehicleColumns; ++n) {
            const QString vehicle = QStringLiteral("Vehicle %1: ").arg(n);
            names << read(w.txtBusiness[n - 1], QAccessible::Name)
                  << read(w.txtCommuting[n - 1], QAccessible::Name)
                  << read(w.txtPersonal[n - 1], QAccessible::Name);
            expected << vehicle + "business/investment miles" << vehicle + "commuting miles"
                     << vehicle + "other personal miles";
        }
        descriptions << read(w.txtBusiness[0], QAccessible::Description)
                     << read(w.txtCommuting[0], QAccessible::Description)
                     << read(w.txtPersonal[0], QAccessible::Description);
        w.cmdCancel->click();
    });
    // The window is opened from the menu for 2010. It closes from inside the callback, which is
    // why the texts were gathered there.
    f.choose("mnuAutoUse", QStringLiteral("2010"));
    QCOMPARE(names, expected);
    QCOMPARE(descriptions,
             (QStringList{"Total business/investment miles driven during the year(do not include "
                          "commuting miles---- see the instructions)",
                          "Total commuting miles driven during the year.",
                          "Total other personal (noncommuting miles driven)."}));
}

QEL_QTEST_REGISTER(AutoUseWindowTest);

} // namespace qel::test
