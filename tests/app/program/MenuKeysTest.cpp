// Alt+D, Up, Enter, the way to Defaults, Company Maint., with the asset window of a retrieved
// asset or a maintenance window of each table active, its Delete enabled: the Defaults menu opens
// and its last item runs, no question is asked and nothing is deleted or written, whatever a
// question would have been answered.
#include "tests/app/program/MenuKeysTest.h"

#include "app/maintenance/FrmMaint.h"
#include "app/maintenance/rules/MaintCatalogue.h"
#include "app/shell/MenuTable.h"
#include "tests/app/program/SampleEntry.h"
#include "tests/testsupport/AccessKeys.h"
#include "tests/testsupport/EventWait.h"
#include "tests/testsupport/QtTestMain.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QMenu>

namespace qel::test {

QEL_QTEST_REGISTER(MenuKeysTest);

namespace {

std::int64_t rows(const ProgramFixture& f, const std::string& table) {
    return f.fresh.value("SELECT count(*) FROM " + table).toInt64();
}

// The child window the item opens, with the focus in it and its Delete enabled: the asset window
// with the company's first asset retrieved, the maintenance window on its first row.
QWidget* openWithDeleteEnabled(ProgramFixture& f, const QString& item) {
    if (item == QLatin1String("mnuAssetMaint")) {
        assets::FrmAsset& form = assetWindow(f);
        form.txtAssetID->setText(QString::fromStdString(
            f.fresh
                .value("SELECT min(Asset_num) FROM tblAssets WHERE Company_Id = " + std::to_string(kSample))
                .toString()));
        form.cmdSearch->click();
        form.txtTagNbr->setFocus();
        return form.cmdDelete->isEnabled() ? &form : nullptr;
    }
    f.choose(item.toLatin1().constData());
    FrmMaint* w = f.window.findChild<FrmMaint*>();
    if (!w)
        return nullptr;
    w->lvMain().setFocus();
    return w->cmdDelete->isEnabled() ? w : nullptr;
}

} // namespace

void MenuKeysTest::altDOpensDefaultsAndDeletesNothing_data() {
    QTest::addColumn<QString>("item"); // the menu item that opens the window
    QTest::newRow("asset window") << "mnuAssetMaint";
    for (const MenuDef& menu : menuTable())
        for (const MenuItemDef& def : menu.items)
            if (def.action == MenuAction::Table)
                QTest::newRow(def.argument) << QString::fromUtf8(def.name);
}

void MenuKeysTest::altDOpensDefaultsAndDeletesNothing() {
    QFETCH(QString, item);
    const auto f = sampleProgram();
    // "User Maint" shows with password protection on; the Form 4562 data, of which the sample
    // company has none, get a year to delete.
    setEnablePwd(QStringLiteral("Y"));
    f->fresh.exec("INSERT INTO tblMisc4562Data (Company_Id, [Year], [179 Carryover]) VALUES (1, 2025, 500)");
    QWidget* window = openWithDeleteEnabled(*f, item);
    QVERIFY2(window, "no window with Delete enabled");
    QVERIFY(window->isAncestorOf(QApplication::focusWidget()));
    const FrmMaint* maint = qobject_cast<FrmMaint*>(window);
    const std::string table = maint ? maint->table()->tableName : std::string("tblAssets");
    const std::int64_t before = rows(*f, table);
    const std::int64_t assetsBefore = rows(*f, "tblAssets");
    const std::int64_t written = writes(*f);
    f->ui.clear();

    QMenu* defaults = f->window.menuItem(QStringLiteral("mnuDefaults"))->menu();
    test::pressAltKey(Qt::Key_D);
    // A button the key pressed would ask its question once it has shown itself pressed.
    QEL_TRY_VERIFY(defaults->isVisible() || !f->ui.messages().isEmpty());
    QCOMPARE(f->ui.messages(), QStringList());
    QVERIFY(defaults->isVisible());
    QTest::keyClick(defaults, Qt::Key_Up);
    QTest::keyClick(defaults, Qt::Key_Return);

    QEL_TRY_VERIFY(!defaults->isVisible());
    const FrmMaint* companies = f->window.findChild<FrmMaint*>();
    QVERIFY(companies && companies->table());
    QCOMPARE(companies->table()->key, std::string("Companies"));
    QCOMPARE(f->ui.messages(), QStringList());
    QCOMPARE(rows(*f, table), before);
    QCOMPARE(rows(*f, "tblAssets"), assetsBefore);
    QCOMPARE(writes(*f), written);
}

} // namespace qel::test
