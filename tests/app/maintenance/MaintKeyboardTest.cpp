// The maintenance window as a keyboard user works it: whatever moves the list's current row (the
// arrow, Home, End and page keys, a letter typed) puts that row into the edit fields, asking
// "Save Changes?" first as a click does; Delete names and deletes that row; Tab leaves the list;
// a new record leaves no row current, so the first row a key lands on loads; Enter applies a
// changed record and Esc after Apply closes the window; Esc on a changed record asks "Save
// Changes?" before it closes the window; Esc in an open drop-down list closes the list alone; a key
// that changes no value leaves the record unchanged; another table chosen leaves the focus on its
// list, so the window's access keys answer at once (each read from its caption). A click on
// another row while the record is changed asks once, and a Cancel leaves the highlight on the
// record kept.
#include "tests/app/maintenance/MaintKeyboardTest.h"

#include "app/maintenance/rules/MaintCatalogue.h"
#include "tests/app/maintenance/MaintFixture.h"
#include "tests/testsupport/AccessKeys.h"
#include "tests/testsupport/EventWait.h"
#include "tests/testsupport/QtTestMain.h"
#include "tests/testsupport/TestData.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QPointer>

namespace qel::test {

QEL_QTEST_REGISTER(MaintKeyboardTest);

namespace {

using Keys = QList<int>;

// The cells of a row of the list, as shown.
QStringList rowCells(FrmMaint& w, int row) {
    QStringList out;
    const QAbstractItemModel& m = *w.lvMain().model();
    for (int c = 0; c < m.columnCount(); ++c)
        out << m.index(row, c).data().toString();
    return out;
}

int currentRow(FrmMaint& w) {
    return w.lvMain().currentIndex().row();
}

// What is wrong with the window's hold on the current row: the fields, the key the writers use
// and the highlight must all be the current row's. Empty when all is well. A cell of one blank
// loads as an empty field; `fields` limits the fields compared (a password's field holds what
// its masked cell hides).
QString currentRowMismatch(FrmMaint& w, int fields = -1) {
    const int row = currentRow(w);
    if (row < 0)
        return QStringLiteral("no current row");
    const QStringList cells = rowCells(w, row);
    QStringList expected;
    QStringList held = MaintFixture::fieldTexts(w).mid(0, fields < 0 ? -1 : fields);
    for (int i = 0; i < held.size(); ++i) {
        // A pick list shows its own entry for an empty cell.
        if (w.editControls().mskEdit.at(static_cast<std::size_t>(i))->isHidden() &&
            cells[i] == QLatin1String(" "))
            held[i] = QString();
        expected << (cells[i] == QLatin1String(" ") ? QString() : cells[i]);
    }
    if (held != expected)
        return QStringLiteral("fields %1, row %2 holds %3")
            .arg(held.join('|'))
            .arg(row)
            .arg(expected.join('|'));
    if (w.MaintKeyValue != MaintFixture::keyOfRow(w, row))
        return QStringLiteral("key %1, row %2 has %3")
            .arg(w.MaintKeyValue)
            .arg(row)
            .arg(MaintFixture::keyOfRow(w, row));
    const QModelIndexList selected = w.lvMain().selectionModel()->selectedRows();
    if (selected.size() != 1 || selected.front().row() != row)
        return QStringLiteral("the highlight is not on row %1 alone").arg(row);
    return {};
}

void press(QWidget& w, const Keys& keys) {
    for (const int key : keys)
        QTest::keyClick(&w, Qt::Key(key));
}

// The locations A "one" and B "two", opened from the menu with A in the fields.
FrmMaint* openLocations(MaintFixture& f) {
    f.fresh.exec(
        "INSERT INTO tblLocations ([Short Location], [Long Location]) VALUES ('A', 'one'), ('B', 'two')");
    return f.open("mnuLocation");
}

} // namespace

void MaintKeyboardTest::eachKeyLoadsTheRowItLandsOn_data() {
    QTest::addColumn<Keys>("keys");
    QTest::addColumn<int>("row"); // the row landed on: -1 the last, -2 any but the first
    QTest::newRow("down") << Keys{Qt::Key_Down} << 1;
    QTest::newRow("down three times") << Keys{Qt::Key_Down, Qt::Key_Down, Qt::Key_Down} << 3;
    QTest::newRow("end") << Keys{Qt::Key_End} << -1;
    QTest::newRow("end, then home") << Keys{Qt::Key_End, Qt::Key_Home} << 0;
    QTest::newRow("page down, then up") << Keys{Qt::Key_PageDown, Qt::Key_Up} << -2;
    // The first year of the 2000s.
    QTest::newRow("a digit typed") << Keys{Qt::Key_2} << 4;
}

// Automobile Maximum Limits (two rows a year from 1998), where a highlight on "2001 Gas" once left
// 1999 Gas in the fields.
void MaintKeyboardTest::eachKeyLoadsTheRowItLandsOn() {
    QFETCH(Keys, keys);
    QFETCH(int, row);
    MaintFixture f;
    FrmMaint* w = f.open("MnuAutoMax");
    QVERIFY(w);
    QCOMPARE(currentRowMismatch(*w), QString());
    w->lvMain().setFocus();
    for (const int key : keys) {
        press(w->lvMain(), {key});
        QCOMPARE(currentRowMismatch(*w), QString());
    }
    const int rows = w->lvMain().model()->rowCount();
    if (row == -2)
        QVERIFY(currentRow(*w) > 0);
    else
        QCOMPARE(currentRow(*w), row == -1 ? rows - 1 : row);
    QVERIFY(w->MaintEditExisting);
    QVERIFY(w->cmdDelete->isEnabled() && !w->cmdSave->isEnabled());
    QVERIFY(f.ui.messages().isEmpty());
}

void MaintKeyboardTest::everyTableLoadsTheRowTheArrowLandsOn_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("rows"); // statements that give the table a second row
    QTest::addColumn<int>("fields");   // the fields compared with the row's cells
    QTest::addColumn<int>("named");    // the column that names a record in the delete question
    const QString accounts = "INSERT INTO tblAccounts (Id_acct, [Account Descr], [Capital Account]) VALUES "
                             "(3, 'Furniture', '1500'), (5, 'Vehicles', '1510');";
    QTest::newRow("Misc4562Data") << "mnuMisc4562Data"
                                  << "INSERT INTO tblMisc4562Data (Company_Id, [Year], [179 Carryover]) "
                                     "VALUES (1, 2011, 5), (1, 2012, 6);"
                                  << -1 << 0;
    QTest::newRow("179Rates") << "mnu179"
                              << "" << -1 << 0;
    QTest::newRow("AutoRates") << "MnuAutoMax"
                               << "" << -1 << 0;
    QTest::newRow("Accounts") << "mnuAccounts" << accounts << -1 << 0;
    QTest::newRow("Users") << "mnuUsers"
                           << "INSERT INTO tblPasswords (UserId, [Password], UserLevel) VALUES ('Zed', 'z', "
                              "'User');"
                           << 1 << 0;
    QTest::newRow("Locations") << "mnuLocation"
                               << "INSERT INTO tblLocations ([Short Location], [Long Location]) VALUES ('A', "
                                  "'one'), ('B', 'two');"
                               << -1 << 0;
    QTest::newRow("AssetClasses")
        << "mnuClassMaint"
        << accounts +
               "INSERT INTO tblDeprClass (ID, Method_ID, Description, [Life], [If Auto - Type], "
               "[Amortize #], ID_acct) VALUES (8, 1, 'Chairs', '7', 'N/A', '0', 3), (9, 9, 'Cars', '5', "
               "'Gas', '0', 5);"
        << -1 << 1;
    // The second row is the one deleted: not the company the program works on, which stays.
    QTest::newRow("Companies")
        << "mnuCompanyMaint"
        << "INSERT INTO tblCompany ([Company Name], Owner) VALUES ('Zeta Co', 'Someone');" << -1 << 0;
}

// In every table Down and Up load the row they land on, and Delete (Alt+D) names that row and
// deletes it alone.
void MaintKeyboardTest::everyTableLoadsTheRowTheArrowLandsOn() {
    QFETCH(QString, item);
    QFETCH(QString, rows);
    QFETCH(int, fields);
    QFETCH(int, named);
    MaintFixture f;
    for (const QString& statement : rows.split(';', Qt::SkipEmptyParts))
        f.fresh.exec(statement.toStdString());
    FrmMaint* w = f.open(item.toLatin1().constData());
    QVERIFY(w);
    QVERIFY(w->lvMain().model()->rowCount() >= 2);
    w->lvMain().setFocus();
    press(w->lvMain(), {Qt::Key_Down});
    QCOMPARE(currentRow(*w), 1);
    QCOMPARE(currentRowMismatch(*w, fields), QString());
    press(w->lvMain(), {Qt::Key_Up});
    QCOMPARE(currentRow(*w), 0);
    QCOMPARE(currentRowMismatch(*w, fields), QString());
    press(w->lvMain(), {Qt::Key_Down});

    const std::string table = w->table()->tableName;
    const std::int64_t before = count(f, table);
    const QStringList doomed = rowCells(*w, 1);
    const QString key = MaintFixture::keyOfRow(*w, 1);
    const std::string keyColumn = MaintFixture::keyField(*w);
    f.ui.answerMessage(MsgResult::Ok);
    pressAccessKey(*w->cmdDelete);
    QEL_TRY_COMPARE(f.ui.messages(), QStringList{"Delete " + doomed.at(named).trimmed()});
    QCOMPARE(count(f, table), before - 1);
    QCOMPARE(
        f.fresh.value("SELECT count(*) FROM " + table + " WHERE [" + keyColumn + "] = " + key.toStdString()),
        Variant(0));
    QVERIFY(!MaintFixture::keys(*w).contains(key));
}

// Down through Automobile Maximum Limits, from a Gas row to a Truck/Van row and on: the Type
// pick list tells a screen reader each row's type, as its text, its value and its list's selected
// item, not only the window's eye.
void MaintKeyboardTest::aScreenReaderHearsTheTypeOfEachRowTheArrowLandsOn() {
    MaintFixture f;
    FrmMaint* w = f.open("MnuAutoMax");
    QVERIFY(w);
    QComboBox* type = w->editControls().cboEdit.at(1);
    QAccessibleInterface* reading = QAccessible::queryAccessibleInterface(type);
    QAccessibleTextInterface* text = reading->textInterface();
    QVERIFY(text);
    QAccessibleInterface* list = reading->child(0);
    QVERIFY(list);
    const auto selected = [list] {
        QStringList names;
        for (int i = 0; i < list->childCount(); ++i) {
            QAccessibleTableCellInterface* cell = list->child(i)->tableCellInterface();
            if (list->child(i)->state().selected && (!cell || cell->columnIndex() == 0))
                names << list->child(i)->text(QAccessible::Name);
        }
        return names;
    };
    w->lvMain().setFocus();
    press(w->lvMain(), {Qt::Key_Home});
    QStringList heard;
    QStringList shown;
    const int rows = w->lvMain().model()->rowCount();
    for (int row = 0; row < rows; ++row) {
        if (row > 0)
            press(w->lvMain(), {Qt::Key_Down});
        QCOMPARE(currentRow(*w), row);
        const QString cell = rowCells(*w, row).at(1);
        shown << cell;
        heard << text->text(0, text->characterCount());
        QCOMPARE(reading->text(QAccessible::Value), cell);
        QCOMPARE(selected(), QStringList{cell});
        QCOMPARE(reading->text(QAccessible::Name), QStringLiteral("Type"));
    }
    QCOMPARE(heard, shown);
    QVERIFY2(shown.contains("Gas") && shown.contains("Truck/Van"), qPrintable(shown.join('|')));
}

void MaintKeyboardTest::deleteNamesAndRemovesTheCurrentRowOnly() {
    MaintFixture f;
    FrmMaint* w = f.open("MnuAutoMax");
    QVERIFY(w);
    const auto ids = [&f] {
        return QString::fromStdString(f.fresh.value("SELECT group_concat(ID) FROM tblMaxAuto").toString())
            .split(',');
    };
    const QStringList before = ids();
    int target = 0;
    while (rowCells(*w, target).mid(0, 2) != QStringList{"2001", "Gas"})
        ++target;
    w->lvMain().setFocus();
    for (int r = 0; r < target; ++r)
        press(w->lvMain(), {Qt::Key_Down});
    QCOMPARE(MaintFixture::fieldTexts(*w).mid(0, 2), (QStringList{"2001", "Gas"}));
    const QString key = w->MaintKeyValue;
    f.ui.answerMessage(MsgResult::Ok);
    pressAccessKey(*w->cmdDelete);
    QEL_TRY_COMPARE(f.ui.messages(), QStringList{"Delete 2001"});
    QCOMPARE(w->lblStatusBar->text(), QStringLiteral("Record Deleted"));
    QStringList expected = before;
    expected.removeOne(key);
    QCOMPARE(ids(), expected);
    QCOMPARE(MaintFixture::column(*w, 0).count("2001"), 1); // Truck/Van's
    QCOMPARE(MaintFixture::column(*w, 0).size(), before.size() - 1);

    // Typed over, the question still names the row that goes, as the list shows it.
    press(w->lvMain(), {Qt::Key_Home});
    MaintFixture::type(*w, 0, "1897");
    f.ui.answerMessage(MsgResult::Cancel);
    pressAccessKey(*w->cmdDelete);
    QEL_TRY_COMPARE(f.ui.messages().size(), 2);
    QCOMPARE(f.ui.messages().last(), QStringLiteral("Delete 1998"));
    QCOMPARE(ids(), expected);
}

void MaintKeyboardTest::tabLeavesTheList() {
    MaintFixture f;
    FrmMaint* w = f.open("MnuAutoMax");
    QVERIFY(w);
    QAbstractItemView& list = w->lvMain();
    list.setFocus();
    press(list, {Qt::Key_Down});
    QTest::keyClick(&list, Qt::Key_Tab);
    QVERIFY(w->editControls().mskEdit.front()->hasFocus());
    QCOMPARE(currentRow(*w), 1);
    // Shift held for Shift+Tab types nothing: the record is not changed, and the next row loads
    // without a question.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
    QVERIFY(list.hasFocus());
    QVERIFY(!w->MaintRecordChanged);
    press(list, {Qt::Key_Down});
    QCOMPARE(currentRow(*w), 2);
    QTest::keyClick(&list, Qt::Key_Tab, Qt::ShiftModifier);
    QVERIFY(!list.hasFocus());
    QCOMPARE(currentRow(*w), 2);
    QCOMPARE(currentRowMismatch(*w), QString());
    QVERIFY(f.ui.messages().isEmpty());
}

void MaintKeyboardTest::aKeyOffAChangedRecordAsksFirst_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QString>("storedA");
    QTest::newRow("cancel keeps the record and the row")
        << int(MsgResult::Cancel) << QStringList{"A", "uno"} << "one";
    QTest::newRow("no drops the edits") << int(MsgResult::No) << QStringList{"B", "two"} << "one";
    QTest::newRow("yes stores them") << int(MsgResult::Yes) << QStringList{"B", "two"} << "uno";
}

void MaintKeyboardTest::aKeyOffAChangedRecordAsksFirst() {
    QFETCH(int, answer);
    QFETCH(QStringList, fields);
    QFETCH(QString, storedA);
    MaintFixture f;
    FrmMaint* w = openLocations(f);
    QVERIFY(w);
    MaintFixture::type(*w, 1, "uno");
    f.ui.answerMessage(MsgResult(answer));
    w->lvMain().setFocus();
    press(w->lvMain(), {Qt::Key_Down});
    QCOMPARE(f.ui.messages(), QStringList{"Save Changes?"});
    QCOMPARE(MaintFixture::fieldTexts(*w), fields);
    QCOMPARE(rowCells(*w, currentRow(*w)).first(), fields.first());
    QCOMPARE(w->lvMain().selectionModel()->selectedRows().size(), 1);
    QCOMPARE(w->lvMain().selectionModel()->selectedRows().front().row(), currentRow(*w));
    QCOMPARE(QString::fromStdString(
                 f.fresh.value("SELECT [Long Location] FROM tblLocations WHERE [Short Location] = 'A'")
                     .toString()),
             storedA);
    QCOMPARE(w->MaintRecordChanged, MsgResult(answer) == MsgResult::Cancel);
}

// A real click: the press asks, and the release does not ask again; a Cancel leaves the highlight
// on the record kept in the fields.
void MaintKeyboardTest::aClickOffAChangedRecordAsksOnce() {
    MaintFixture f;
    FrmMaint* w = openLocations(f);
    QVERIFY(w);
    MaintFixture::type(*w, 1, "uno");
    QAbstractItemView& list = w->lvMain();
    const QPoint rowB = list.visualRect(list.model()->index(1, 0)).center();
    f.ui.answerMessage(MsgResult::Cancel);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, rowB);
    QCOMPARE(f.ui.messages(), QStringList{"Save Changes?"});
    QCOMPARE(currentRow(*w), 0);
    QCOMPARE(list.selectionModel()->selectedRows().size(), 1);
    QCOMPARE(list.selectionModel()->selectedRows().front().row(), 0);
    QCOMPARE(MaintFixture::fieldTexts(*w), (QStringList{"A", "uno"}));

    f.ui.answerMessage(MsgResult::No);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, rowB);
    QCOMPARE(f.ui.messages(), (QStringList{"Save Changes?", "Save Changes?"}));
    QCOMPARE(currentRowMismatch(*w), QString());
    QCOMPARE(MaintFixture::fieldTexts(*w), (QStringList{"B", "two"}));
}

void MaintKeyboardTest::enterAppliesAChangedRecord() {
    MaintFixture f;
    FrmMaint* w = openLocations(f);
    QVERIFY(w);
    QLineEdit* longName = w->editControls().mskEdit.at(1);
    // Nothing changed: Enter has nothing to apply.
    QTest::keyClick(longName, Qt::Key_Return);
    QCOMPARE(w->lblStatusBar->text(), QStringLiteral("2 Items displayed."));
    MaintFixture::type(*w, 1, "uno");
    QTest::keyClick(longName, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(w->lblStatusBar->text(), QStringLiteral("Record Updated."));
    QCOMPARE(f.fresh.value("SELECT [Long Location] FROM tblLocations WHERE [Short Location] = 'A'"),
             Variant("uno"));
}

void MaintKeyboardTest::aNewRecordLeavesNoRowCurrent_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("row"); // the row loaded; -1 for the last
    QTest::newRow("space") << int(Qt::Key_Space) << 0;
    QTest::newRow("down") << int(Qt::Key_Down) << 0;
    // The row that was current before Apply: once it stayed highlighted and a key that landed on
    // it loaded nothing.
    QTest::newRow("home") << int(Qt::Key_Home) << 0;
    QTest::newRow("end") << int(Qt::Key_End) << -1;
}

// After Apply the fields wait for a new record and no row of the list is current or highlighted:
// whichever row a key then lands on is loaded. An access key that nothing answers (New is off)
// types nothing and changes nothing.
void MaintKeyboardTest::aNewRecordLeavesNoRowCurrent() {
    QFETCH(int, key);
    QFETCH(int, row);
    MaintFixture f;
    FrmMaint* w = openLocations(f);
    QVERIFY(w);
    MaintFixture::type(*w, 1, "uno");
    QTest::keyClick(w->editControls().mskEdit.at(1), Qt::Key_Return);
    QCOMPARE(w->lblStatusBar->text(), QStringLiteral("Record Updated."));
    QCOMPARE(MaintFixture::fieldTexts(*w), (QStringList{"", ""}));
    QCOMPARE(currentRow(*w), -1);
    QVERIFY(w->lvMain().selectionModel()->selectedRows().isEmpty());
    QVERIFY(!w->cmdNew->isEnabled() && !w->cmdDelete->isEnabled());
    pressAccessKey(*w->cmdNew);
    QVERIFY(!w->MaintRecordChanged);
    w->lvMain().setFocus();
    QTest::keyClick(&w->lvMain(), Qt::Key(key));
    const int rows = w->lvMain().model()->rowCount();
    QCOMPARE(currentRow(*w), row == -1 ? rows - 1 : row);
    QCOMPARE(currentRowMismatch(*w), QString());
    QVERIFY(w->MaintEditExisting);
    QVERIFY(f.ui.messages().isEmpty());
}

// A new record typed and then left by a key on the list asks first, as leaving a row does; No
// drops it and loads the row the key landed on.
void MaintKeyboardTest::aKeyOffATypedNewRecordAsksFirst() {
    MaintFixture f;
    FrmMaint* w = openLocations(f);
    QVERIFY(w);
    QTest::mouseClick(w->cmdNew, Qt::LeftButton);
    QCOMPARE(currentRow(*w), -1);
    MaintFixture::type(*w, 0, "Z");
    QVERIFY(w->MaintRecordChanged);
    f.ui.answerMessage(MsgResult::No);
    w->lvMain().setFocus();
    QTest::keyClick(&w->lvMain(), Qt::Key_Down);
    QCOMPARE(f.ui.messages(), QStringList{"Save Changes?"});
    QCOMPARE(currentRow(*w), 0);
    QCOMPARE(currentRowMismatch(*w), QString());
    QCOMPARE(f.fresh.value("SELECT count(*) FROM tblLocations WHERE [Short Location] = 'Z'"), Variant(0));
}

void MaintKeyboardTest::escAfterApplyClosesTheWindow_data() {
    QTest::addColumn<bool>("adding");
    QTest::newRow("after a record is added") << true;
    QTest::newRow("after a record is updated") << false;
}

void MaintKeyboardTest::escAfterApplyClosesTheWindow() {
    QFETCH(bool, adding);
    MaintFixture f;
    FrmMaint* w = openLocations(f);
    QVERIFY(w);
    if (adding) {
        pressAccessKey(*w->cmdNew);
        QEL_TRY_VERIFY(!w->cmdNew->isEnabled());
        MaintFixture::type(*w, 0, "C");
        MaintFixture::type(*w, 1, "three");
    } else {
        MaintFixture::type(*w, 1, "uno");
    }
    pressAccessKey(*w->cmdSave);
    QEL_TRY_COMPARE(w->lblStatusBar->text(),
                    adding ? QStringLiteral("Record Added.") : QStringLiteral("Record Updated."));
    QVERIFY(!w->cmdCancel->isEnabled()); // nothing to undo
    const QPointer<QMdiSubWindow> frame = f.window->childWindows().find("frmMaint");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QEL_TRY_VERIFY(frame.isNull());
    QVERIFY(f.ui.messages().isEmpty());
    QCOMPARE(count(f, "tblLocations"), adding ? 3 : 2);
}

void MaintKeyboardTest::aKeyThatChangesNothingLeavesTheRecord_data() {
    QTest::addColumn<int>("field"); // the field or pick list the keys go to
    QTest::addColumn<Keys>("keys");
    QTest::newRow("arrows in a field") << 2 << Keys{Qt::Key_Left, Qt::Key_Right, Qt::Key_Left};
    QTest::newRow("home and end in a field") << 2 << Keys{Qt::Key_Home, Qt::Key_End};
    QTest::newRow("delete at a field's end") << 0 << Keys{Qt::Key_End, Qt::Key_Delete};
    // Alt+Down opens the list, Enter takes the entry it opened on.
    QTest::newRow("a pick list's entry chosen again") << 1 << Keys{-1, Qt::Key_Return};
}

// Keys that change no value (in Automobile Maximum Limits: Year, the Type pick list, Max Year 1)
// leave the record unchanged, so Esc then closes the window without a question.
void MaintKeyboardTest::aKeyThatChangesNothingLeavesTheRecord() {
    QFETCH(int, field);
    QFETCH(Keys, keys);
    MaintFixture f;
    FrmMaint* w = f.open("MnuAutoMax");
    QVERIFY(w);
    const QStringList loaded = MaintFixture::fieldTexts(*w);
    const auto pick = w->editControls().cboEdit.find(field);
    QWidget* control = pick != w->editControls().cboEdit.end() && pick->second
                           ? static_cast<QWidget*>(pick->second)
                           : w->editControls().mskEdit.at(static_cast<std::size_t>(field));
    control->setFocus();
    for (const int key : keys) {
        if (key == -1) {
            QTest::keyClick(control, Qt::Key_Down, Qt::AltModifier);
            QEL_TRY_VERIFY(QApplication::activePopupWidget());
        } else {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        }
    }
    QEL_TRY_VERIFY(!QApplication::activePopupWidget());
    QCOMPARE(MaintFixture::fieldTexts(*w), loaded);
    QVERIFY(!w->MaintRecordChanged);
    QVERIFY(!w->cmdSave->isEnabled());
    const QPointer<QMdiSubWindow> frame = f.window->childWindows().find("frmMaint");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QEL_TRY_VERIFY(frame.isNull());
    QVERIFY(f.ui.messages().isEmpty());
}

void MaintKeyboardTest::escInAnOpenListClosesTheListAlone_data() {
    QTest::addColumn<bool>("changed");
    QTest::newRow("the record as loaded") << false; // Esc closed the window with the list
    QTest::newRow("a changed record") << true;      // Esc took the edits back
}

// Esc in an open drop-down list (Type of Automobile Maximum Limits, opened by Alt+Down) closes
// the list and nothing else: the window stays open with the edits. The next Esc is the window's
// again: it closes the window, a changed record asked about first (Cancel keeps it open).
void MaintKeyboardTest::escInAnOpenListClosesTheListAlone() {
    QFETCH(bool, changed);
    MaintFixture f;
    FrmMaint* w = f.open("MnuAutoMax");
    QVERIFY(w);
    const QStringList loaded = MaintFixture::fieldTexts(*w);
    if (changed)
        MaintFixture::type(*w, 2, "9999");
    const QStringList shown = MaintFixture::fieldTexts(*w);
    QComboBox* type = w->editControls().cboEdit.at(1);
    type->setFocus();
    QTest::keyClick(type, Qt::Key_Down, Qt::AltModifier);
    QEL_TRY_VERIFY(QApplication::activePopupWidget());
    const QPointer<QMdiSubWindow> frame = f.window->childWindows().find("frmMaint");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QEL_TRY_VERIFY(!QApplication::activePopupWidget());
    QVERIFY(frame && frame->isVisible());
    QCOMPARE(MaintFixture::fieldTexts(*w), shown);
    QCOMPARE(w->MaintRecordChanged, changed);
    QCOMPARE(QApplication::focusWidget(), type);

    QVERIFY(f.ui.messages().isEmpty());

    f.ui.answerMessage(MsgResult::Cancel);
    QTest::keyClick(type, Qt::Key_Escape);
    if (changed) {
        QCOMPARE(f.ui.messages(), QStringList{"Save Changes?"});
        QVERIFY(frame && frame->isVisible());
        QCOMPARE(MaintFixture::fieldTexts(*w), shown);
        QVERIFY(w->MaintRecordChanged);
    } else {
        QEL_TRY_VERIFY(frame.isNull());
        QVERIFY(f.ui.messages().isEmpty());
    }
}

void MaintKeyboardTest::escOnAChangedRecordAsksSaveChanges_data() {
    QTest::addColumn<bool>("adding");       // New pressed first
    QTest::addColumn<QStringList>("typed"); // into the short and the long name; null: untouched
    QTest::addColumn<int>("answer");        // to "Save Changes?"; 0: not asked
    QTest::addColumn<bool>("closed");
    QTest::addColumn<QStringList>("stored"); // the short names stored, in order
    const QStringList loaded{"A", "B"};
    QTest::newRow("a half-typed new location, Cancel")
        << true << QStringList{"Z", ""} << int(MsgResult::Cancel) << false << loaded;
    QTest::newRow("a half-typed new location, No")
        << true << QStringList{"Z", ""} << int(MsgResult::No) << true << loaded;
    QTest::newRow("a half-typed new location, Yes")
        << true << QStringList{"Z", ""} << int(MsgResult::Yes) << true << QStringList{"A", "B", "Z"};
    QTest::newRow("a changed location, No")
        << false << QStringList{"Y", "uno"} << int(MsgResult::No) << true << loaded;
    QTest::newRow("a changed location, Yes")
        << false << QStringList{"Y", "uno"} << int(MsgResult::Yes) << true << QStringList{"B", "Y"};
    QTest::newRow("an untouched new record") << true << QStringList() << 0 << true << loaded;
}

// Esc closes the maintenance window as its close box does: a changed record, a new one typed in
// part among them, is asked about first with the asset window's "Save Changes?"; an untouched
// record closes at once.
void MaintKeyboardTest::escOnAChangedRecordAsksSaveChanges() {
    QFETCH(bool, adding);
    QFETCH(QStringList, typed);
    QFETCH(int, answer);
    QFETCH(bool, closed);
    QFETCH(QStringList, stored);
    MaintFixture f;
    FrmMaint* w = openLocations(f);
    QVERIFY(w);
    if (adding) {
        pressAccessKey(*w->cmdNew);
        QEL_TRY_VERIFY(!w->cmdNew->isEnabled());
    }
    for (int i = 0; i < typed.size(); ++i)
        if (!typed[i].isEmpty() || adding)
            MaintFixture::type(*w, i, typed[i]);
    const QStringList shown = MaintFixture::fieldTexts(*w);
    if (answer != 0)
        f.ui.answerMessage(MsgResult(answer));
    const QPointer<QMdiSubWindow> frame = f.window->childWindows().find("frmMaint");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);

    if (answer == 0) {
        QVERIFY(f.ui.messages().isEmpty());
    } else {
        const std::vector<UiCall> asked = f.ui.callsOf(UiCall::Message);
        QVERIFY(!asked.empty());
        QCOMPARE(asked.front().text, QStringLiteral("Save Changes?"));
        QCOMPARE(asked.front().buttons, MsgButtons::YesNoCancel);
        // Enter saves, as in the asset window; only No drops the edits.
        QCOMPARE(asked.front().defaultAnswer, MsgResult::Yes);
    }
    if (closed) {
        QEL_TRY_VERIFY(frame.isNull());
    } else {
        QVERIFY(frame && frame->isVisible());
        QCOMPARE(MaintFixture::fieldTexts(*w), shown);
        QVERIFY(w->MaintRecordChanged);
    }
    const QString names = QString::fromStdString(
        f.fresh
            .value("SELECT group_concat([Short Location]) FROM (SELECT [Short Location] FROM tblLocations "
                   "ORDER BY [Short Location])")
            .toString());
    QCOMPARE(names.split(','), stored);
}

void MaintKeyboardTest::anotherTableLeavesTheFocusOnTheList_data() {
    QTest::addColumn<QString>("from"); // where the focus is when the table is chosen
    QTest::newRow("a field") << "field";
    QTest::newRow("the list") << "list";
    QTest::newRow("Delete") << "cmdDelete";
}

// Another table chosen from the Defaults menu while the window is open (Locations, then Company
// Maint.) puts the focus on the new table's list, wherever it was (a field of the table before is
// gone with it): the window's access keys answer at once, and Alt+N starts a new record.
void MaintKeyboardTest::anotherTableLeavesTheFocusOnTheList() {
    QFETCH(QString, from);
    MaintFixture f;
    FrmMaint* w = openLocations(f);
    QVERIFY(w);
    // The window opened has given the focus to its first control.
    QEL_TRY_VERIFY(w->isAncestorOf(QApplication::focusWidget()));
    QWidget* const before = from == QLatin1String("field")  ? w->editControls().mskEdit.front()
                            : from == QLatin1String("list") ? static_cast<QWidget*>(&w->lvMain())
                                                            : w->cmdDelete;
    before->setFocus();
    QCOMPARE(QApplication::focusWidget(), before);

    QCOMPARE(f.open("mnuCompanyMaint"), w);
    QCOMPARE(w->table()->key, std::string("Companies"));
    QCOMPARE(QApplication::focusWidget(), &w->lvMain());

    pressAccessKey(*w->cmdNew);
    QEL_TRY_VERIFY(!w->cmdNew->isEnabled());
    QCOMPARE(QApplication::focusWidget(), w->editControls().mskEdit.front());
    QVERIFY(f.ui.messages().isEmpty());
}

} // namespace qel::test
