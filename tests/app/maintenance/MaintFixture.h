// The fixture of the maintenance window's tests: the shell's fixture (database copy, scripted
// dialogs), the maintenance subsystem registered as main() does, the sample company chosen, the
// real main window; with helpers that open a table from its menu item, type into the edit fields
// as a user does and read the list.
#pragma once

#include "app/maintenance/FrmMaint.h"
#include "app/maintenance/Maintenance.h"
#include "app/shell/ChildWindows.h"
#include "app/shell/ComboRoutines.h"
#include "app/shell/ProgramState.h"
#include "app/shell/RecordsetModel.h"
#include "tests/app/shell/ShellFixture.h"
#include "tests/testsupport/EventWait.h"
#include "tests/testsupport/ItemViews.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QAbstractProxyModel>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

#include <cstdint>
#include <memory>
#include <string>

namespace qel::test {

struct MaintFixture : ShellFixture {
    MaintFixture() {
        registerMaintenance(parts);
        setCurrentCompany(1, QStringLiteral("Sample Company"));
        // "User Maint" shows only with password protection on.
        setEnablePwd(QStringLiteral("Y"));
        window = std::make_unique<MdiMain>();
        window->show();
        // Keys reach the window's shortcuts (Esc, Enter) and focus only in the active window.
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get(), kEventWaitMs));
    }
    ~MaintFixture() { window.reset(); }

    // Chooses the menu item; the maintenance window it opened.
    FrmMaint* open(const char* item) {
        QAction* action = window->menuItem(item);
        if (!action || !action->isEnabled())
            return nullptr;
        action->trigger();
        return maint();
    }
    FrmMaint* maint() const { return window->findChild<FrmMaint*>(); }

    // Types into edit field i as a user does: selects what it holds and types over it.
    static void type(FrmMaint& w, int i, const QString& text) {
        QLineEdit* field = w.editControls().mskEdit.at(static_cast<std::size_t>(i));
        field->setFocus();
        field->selectAll();
        if (text.isEmpty())
            QTest::keyClick(field, Qt::Key_Delete);
        else
            QTest::keyClicks(field, text);
    }
    // Chooses an entry of pick list i as a user does.
    static void pick(FrmMaint& w, int i, const QString& text) {
        QComboBox* combo = w.editControls().cboEdit.at(i);
        QTest::mouseClick(combo, Qt::LeftButton); // opening the list marks the record changed
        combo->hidePopup();
        const int index = combo->findText(text);
        QVERIFY2(index >= 0, qPrintable(text));
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }
    // Clicks the list row whose first cell is `first`.
    static void clickRow(FrmMaint& w, const QString& first) {
        if (!test::clickRowShowing(w.lvMain(), 0, first))
            QFAIL(qPrintable("no row " + first));
    }
    // The cells of one column, top to bottom, as shown.
    static QStringList column(FrmMaint& w, int c) { return test::shownColumn(w.lvMain(), c); }
    // The list's records as the window holds them, shown fields and the key it keeps (its last
    // field, no column of the list).
    static const RecordsetModel& records(FrmMaint& w) {
        const auto& proxy = dynamic_cast<const QAbstractProxyModel&>(*w.lvMain().model());
        return dynamic_cast<const RecordsetModel&>(*proxy.sourceModel());
    }
    // The key of the row shown at `row`, and the name of the key's field.
    static QString keyOfRow(FrmMaint& w, int row) {
        const auto& proxy = dynamic_cast<const QAbstractProxyModel&>(*w.lvMain().model());
        const RecordsetModel& list = records(w);
        const int record = proxy.mapToSource(proxy.index(row, 0)).row();
        return QString::fromStdString(
            list.value(record, static_cast<int>(list.recordset().fieldCount()) - 1).toString());
    }
    static QStringList keys(FrmMaint& w) {
        QStringList out;
        for (int row = 0; row < w.lvMain().model()->rowCount(); ++row)
            out << keyOfRow(w, row);
        return out;
    }
    static std::string keyField(FrmMaint& w) { return records(w).recordset().fields().back().name; }
    static QStringList fieldTexts(FrmMaint& w) {
        QStringList out;
        for (int i = 0; i < static_cast<int>(w.editControls().mskEdit.size()); ++i)
            out << w.fieldText(i);
        return out;
    }
    static QColor colourOf(const QWidget& w) { return w.palette().color(QPalette::WindowText); }

    SubsystemParts parts;
    std::unique_ptr<MdiMain> window;
};

// The rows of `table` in the fixture's database.
inline std::int64_t count(MaintFixture& f, const std::string& table) {
    return f.fresh.value("SELECT count(*) FROM " + table).toInt64();
}

} // namespace qel::test
