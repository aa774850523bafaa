// Saving, loading and deleting an asset as a user does it: the asset form opened from the main
// window's "Assets" item on a fixture database, its fields filled, Save, Retrieve, UnDo and Delete
// clicked, the dialogs scripted.
#include "tests/app/assets/AssetSaveTest.h"

#include "app/shell/ChildWindows.h"
#include "tests/app/assets/AssetEntryData.h"
#include "tests/app/assets/AssetsFixture.h"
#include "tests/app/assets/UserTyping.h"
#include "tests/testsupport/EventWait.h"
#include "tests/testsupport/QtTestMain.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QRegularExpression>

namespace qel::test {
namespace {

// The controls' states a blank form shows besides its values.
QStringList blankState(const FrmAsset& f) {
    QStringList s = shown(f);
    for (const QWidget* w : std::initializer_list<const QWidget*>{
             f.cboClass, f.cboLife, f.txt179Amt, f.txtAmorizeCode, f.chkBonus, f.chk50Bonus, f.chk100Bonus,
             f.cmdSave, f.cmdDelete, f.cmdDeprSchedule, f.cmdBookSchedule, f.cmdPrint, f.cboAccounts})
        s << w->objectName() + (w->isEnabled() ? " on" : " off");
    s << "focus " + (f.focusWidget() ? f.focusWidget()->objectName() : QString());
    return s;
}

} // namespace

void AssetSaveTest::saveThenLoadRoundTripsEveryField() {
    AssetsFixture f(storageWork());
    const Arranged a = arrange(f.shell.fresh, true, true, true);
    FrmAsset& form = f.open();
    fillDesk(form, a);
    form.cmdCopy_Click();
    const assets::BookControls& state = form.books().column(assets::kStateBook);
    state.cost->setText("8000");
    state.life->setText("5");
    const assets::BookControls& other = form.books().column(assets::kOtherBook);
    chooseData(*other.method, kStraightLine);
    other.life->setText("10");
    chooseText(*other.bonus, "None");
    form.CalculateCostBasis();
    const QStringList typed = shown(form);
    const int pickerRows = form.cboAssets->count();

    form.cmdSave_Click();
    QCOMPARE(f.shell.ui.messages().join("\n"), QString());
    // The form is ready for the next asset; the new one is in the picker.
    QCOMPARE(form.txtDescription->text(), QString());
    QCOMPARE(form.lblAssetId->text(), QString());
    QVERIFY(!form.flags.editMode);
    QCOMPARE(form.cboAssets->count(), pickerRows + 1);
    const std::int32_t asset = itemData(*form.cboAssets, pickerRows);
    // The result stays on the status line of the emptied form, with the number to find it by.
    QCOMPARE(f.status(), QStringLiteral("Asset Added. Asset ID: ") + QString::number(asset));
    QCOMPARE(statusColour(*f.main), QColor(0, 128, 0));
    QCOMPARE(form.cboAssets->itemText(pickerRows), QStringLiteral("Office desk"));
    const std::string n = std::to_string(asset);
    // Sold in its second year: two yearly rows.
    QCOMPARE(count(f.shell.fresh, "tblDepr WHERE asset_num = " + n + " AND BookId = 1"), 2);
    // At 75 % business use the basis is 3,000 (7,500 less 1,000, 3,000 and 500), of which 429 and
    // 367 were allowed: the business part's gain is 0.75 x 4,000 - 2,204 = 796 (the whole price
    // against the business basis once gave 1,796).
    QCOMPARE(f.shell.fresh.value("SELECT gain_loss FROM tblAssets WHERE Asset_num = " + n).toDouble(), 796.0);
    QCOMPARE(count(f.shell.fresh, "tblBookMethods WHERE AssetId = " + n), 3);

    retrieve(form, asset);
    QCOMPARE(form.lblAssetId->text(), QString::number(asset));
    QVERIFY(form.flags.editMode);
    QVERIFY(form.flags.sold);
    QVERIFY(form.cmdDelete->isEnabled());
    QVERIFY(form.cmdSave->isEnabled());
    // Every field as typed, the amounts with their thousands separators as a user types them.
    QStringList retrieved = typed;
    for (auto [plain, grouped] :
         {std::pair{"4000", "4,000"}, {"10000", "10,000"}, {"1000", "1,000"}, {"8000", "8,000"}})
        retrieved.replaceInStrings(QRegularExpression(QStringLiteral("(=|: |\\|)%1(\\||$)").arg(plain)),
                                   QStringLiteral("\\1%1\\2").arg(grouped));
    QCOMPARE(shown(form), retrieved);
    // The stored allowance and the books' computed figures come back as stored.
    QCOMPARE(form.books().column(assets::kAmtBook).bonusAmount->text(), QStringLiteral("3000"));
    QCOMPARE(form.books().column(assets::kStateBook).bonusAmount->text(), QStringLiteral("2250"));
    QCOMPARE(form.books().column(assets::kOtherBook).methodCaption->text(), QStringLiteral("S/L "));

    // Changed and saved again: the stored asset is updated, not added.
    form.txtCost->setText("12,000");
    showAllowance(form, 0.5);
    form.txtNotes->setText("Moved");
    form.txtTagNbr->setText("T-200");
    form.CalculateCostBasis();
    QStringList changed = shown(form);
    form.cmdSave_Click();
    QCOMPARE(form.cboAssets->count(), pickerRows + 1);
    // The AMT and Other books held the old cost and take the new one; the State book keeps its own.
    QCOMPARE(f.status(), QStringLiteral("Asset Updated. Asset ID: ") + QString::number(asset) +
                             QStringLiteral(". The State book kept its own cost."));
    QCOMPARE(count(f.shell.fresh, "tblAssets WHERE Asset_num = " + n + " AND Cost = 12000"), 1);
    QCOMPARE(count(f.shell.fresh,
                   "tblBookMethods WHERE AssetId = " + n + " AND Cost = 12000 AND BookId IN (3, 5)"),
             2);
    QCOMPARE(count(f.shell.fresh, "tblBookMethods WHERE AssetId = " + n + " AND Cost = 8000 AND BookId = 4"),
             1);
    retrieve(form, asset);
    // An updated asset keeps its notes as an added one does, so a load and a save change nothing
    // but the books' costs that followed.
    for (QString& line : changed) {
        if (!line.startsWith(QLatin1String("book 3:")) && !line.startsWith(QLatin1String("book 5:")))
            continue;
        QStringList figures = line.split(QLatin1Char('|'));
        figures[2] = QStringLiteral("12,000"); // the cost
        line = figures.join(QLatin1Char('|'));
    }
    QCOMPARE(shown(form), changed);
}

void AssetSaveTest::theFirstAssetAfterOpeningIsSavedAsAfterNew() {
    AssetsFixture f(storageWork());
    const Arranged a = arrange(f.shell.fresh, true, false, false);
    FrmAsset& form = f.open();
    QVERIFY(QTest::qWaitForWindowActive(f.main.get(), kEventWaitMs));
    // The first asset typed after opening, Adjust Depr left as the form shows it.
    form.txtDescription->setText("Shelf");
    form.txtInService->setText("03/2025");
    form.txtCost->setText("700");
    chooseMethod(form, "MACRS");
    chooseText(*form.cboLife, "7");
    chooseText(*form.cboConvention, "Half Year");
    chooseData(*form.cboAccounts, a.account);
    form.txtBookCost->setText("700");
    form.txtBookLife->setText("7");
    form.cmdCopy_Click();
    form.cmdSave_Click();
    QCOMPARE(f.shell.ui.messages().join("\n"), QString());
    QCOMPARE(count(f.shell.fresh, "tblAssets WHERE Asset_name = 'Shelf' AND Do_Depr_adj = 1"), 1);

    // Opened again, the form shows what New shows.
    QVERIFY(f.entry->unloadAsset());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!f.entry->form());
    FrmAsset& reopened = f.open();
    QVERIFY(QTest::qWaitForWindowActive(f.main.get(), kEventWaitMs));
    const QStringList opened = blankState(reopened);
    reopened.cmdNew->click();
    QCOMPARE(blankState(reopened), opened);
    QVERIFY(!reopened.flags.assetChanged);
}

void AssetSaveTest::eachKeptBookGetsItsRowAndABookNotKeptIsUntouched() {
    AssetsFixture f(storageWork());
    const Arranged a = arrange(f.shell.fresh, true, false, true);
    // A stored asset with a State book from the time the company kept it.
    const std::int32_t asset = addAsset(storedDesk(a));
    const std::string n = std::to_string(asset);
    f.shell.fresh.exec(
        "INSERT INTO tblBookMethods (ClientId, AssetId, BookId, DeprMethodId, Life, Cost,"
        " BusinessPercent, Section179, Allowance, ConventionId, Salvage, Actual_Method, CostBasis,"
        " BonusCboId) VALUES (" +
        std::to_string(a.company) + ", " + n + ", 4, 1, 5, 900, 1, 0, 0, 1, 0, '200 DB ', 900, 0)");
    addDepr(a.company, kState, asset, 2024, 180, 180);
    const QString stateRows = QString::fromStdString(
        f.shell.fresh
            .value("SELECT group_concat(BookId || ':' || [year] || ':' || depr) FROM tblDepr WHERE "
                   "asset_num = " +
                   n + " AND BookId = 4")
            .toString());

    FrmAsset& form = f.open();
    retrieve(form, asset);
    QVERIFY(form.flags.editMode);
    form.cmdCopy_Click();
    form.cmdSave_Click();
    QCOMPARE(f.shell.ui.messages(),
             QStringList{"This asset was placed in service in a prior year. Do you want to update it?"});
    QCOMPARE(f.status(), QStringLiteral("Asset Updated. Asset ID: ") + QString::fromStdString(n));
    QCOMPARE(count(f.shell.fresh, "tblBookMethods WHERE AssetId = " + n + " AND BookId IN (3, 5)"), 2);
    QCOMPARE(count(f.shell.fresh, "tblDepr WHERE asset_num = " + n + " AND BookId = 3"), 8);
    QCOMPARE(count(f.shell.fresh, "tblDepr WHERE asset_num = " + n + " AND BookId = 5"), 8);
    QCOMPARE(count(f.shell.fresh, "tblBookMethods WHERE AssetId = " + n + " AND BookId = 4 AND Cost = 900"),
             1);
    QCOMPARE(QString::fromStdString(
                 f.shell.fresh
                     .value("SELECT group_concat(BookId || ':' || [year] || ':' || depr) FROM tblDepr "
                            "WHERE asset_num = " +
                            n + " AND BookId = 4")
                     .toString()),
             stateRows);
}

void AssetSaveTest::aRefusedStatementKeepsTheForm_data() {
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<bool>("update");
    QTest::addColumn<QString>("status");
    QTest::newRow("NewAssetRow") << "INSERT ON tblAssets" << false << "An Error occured.";
    QTest::newRow("UpdatedAssetRow") << "UPDATE ON tblAssets" << true << "An Error occur writing asset data.";
    QTest::newRow("FederalSchedule") << "INSERT ON tblDepr WHEN NEW.BookId = 1" << false
                                     << "An Error calculating depreciation.";
    QTest::newRow("AmtRow") << "INSERT ON tblBookMethods WHEN NEW.BookId = 3" << true
                            << "An Error calculating depreciation.";
    QTest::newRow("OtherSchedule") << "INSERT ON tblDepr WHEN NEW.BookId = 5" << false
                                   << "An Error calculating depreciation.";
    QTest::newRow("DescriptionRow") << "UPDATE ON tblAssetDescription" << false
                                    << "An Error occur writing asset data.";
}

void AssetSaveTest::aRefusedStatementKeepsTheForm() {
    QFETCH(QString, trigger);
    QFETCH(bool, update);
    QFETCH(QString, status);
    AssetsFixture f(storageWork());
    const Arranged a = arrange(f.shell.fresh, true, false, true);
    FrmAsset& form = f.open();
    fillDesk(form, a);
    form.cmdCopy_Click();
    if (update) {
        form.cmdSave_Click();
        retrieve(form, itemData(*form.cboAssets, form.cboAssets->count() - 1));
        form.txtCost->setText("12000");
        showAllowance(form, 0.5);
    }
    form.CalculateCostBasis();
    const QStringList typed = shown(form);
    const QStringList stored = tables(f.shell.fresh);
    const int pickerRows = form.cboAssets->count();
    f.shell.fresh.exec("CREATE TRIGGER refuse BEFORE " + trigger.toStdString() +
                       " BEGIN SELECT RAISE(ABORT, 'refused by the fixture'); END");
    f.shell.ui.clear();

    form.cmdSave_Click();
    QCOMPARE(tables(f.shell.fresh), stored);
    QCOMPARE(shown(form), typed);
    QCOMPARE(form.flags.editMode, update);
    QCOMPARE(form.cboAssets->count(), pickerRows);
    QCOMPARE(f.status(), status);
    QCOMPARE(statusColour(*f.main), QColor(255, 0, 0));
    // The validation's questions of a stored asset come first.
    const QStringList boxes = f.shell.ui.messages().filter(QRegularExpression("^Error in "));
    QCOMPARE(boxes.join("\n"), boxes.value(0));
    QVERIFY2(boxes[0].startsWith(trigger.contains("tblAssetDescription") ? "Error in AddorUpdatePlus. "
                                                                         : "Error in AddorUpdate. "),
             qPrintable(boxes[0]));
    QVERIFY2(boxes[0].contains("refused by the fixture"), qPrintable(boxes[0]));

    // Once the database takes it, the same form saves.
    f.shell.fresh.exec("DROP TRIGGER refuse");
    f.shell.ui.clear();
    form.cmdSave_Click();
    QCOMPARE(f.shell.ui.messages().filter(QRegularExpression("^Error in ")), QStringList());
    QCOMPARE(form.txtDescription->text(), QString());
}

void AssetSaveTest::aBookThatFailsItsChecksStopsTheSave() {
    AssetsFixture f(storageWork());
    const Arranged a = arrange(f.shell.fresh, true, true, false);
    FrmAsset& form = f.open();
    fillDesk(form, a);
    form.books().column(assets::kStateBook).life->setText("5");
    const QStringList stored = tables(f.shell.fresh);
    form.cmdSave_Click();
    QCOMPARE(f.status(), QStringLiteral("AMT Cost Missing! AMT Method Missing! AMT Life Missing! State Cost "
                                        "Missing! State Method Missing! "));
    QCOMPARE(statusColour(*f.main), QColor(255, 0, 0));
    QCOMPARE(tables(f.shell.fresh), stored);
    QCOMPARE(form.txtDescription->text(), QStringLiteral("Office desk"));
}

void AssetSaveTest::deleteEmptiesTheAssetAndThePicker() {
    AssetsFixture f(storageWork());
    const Arranged a = arrange(f.shell.fresh, true, false, false);
    FrmAsset& form = f.open();
    fillDesk(form, a);
    form.cmdCopy_Click();
    form.cmdSave_Click();
    fillDesk(form, a);
    form.cmdCopy_Click();
    form.cmdSave_Click();
    const int rows = form.cboAssets->count();
    QVERIFY(rows >= 2);
    const std::int32_t gone = itemData(*form.cboAssets, rows - 2);
    const std::int32_t kept = itemData(*form.cboAssets, rows - 1);
    addPeriod(a.company, gone, "202403", 10, 10, a.account);
    const std::string g = std::to_string(gone);

    retrieve(form, gone);
    // Edited after loading: the picker still loses the right entry.
    form.txtDescription->setText("Something else");
    f.shell.ui.clear();
    form.cmdDelete->click();
    QCOMPARE(
        f.shell.ui.messages(),
        QStringList{"Delete asset " + QString::number(gone) +
                    " and all depreciation for this asset? To keep an audit trail for this asset use the "
                    "disposition option instead of deleting it."});
    for (const char* where : {"tblAssets WHERE Asset_num = ", "tblAssetDescription WHERE [Asset ID] = ",
                              "tblDepr WHERE asset_num = ", "tblPeriodDepr WHERE asset_num = ",
                              "tblBookMethods WHERE AssetId = "})
        QCOMPARE(count(f.shell.fresh, where + g), 0);
    QCOMPARE(count(f.shell.fresh, "tblAssets WHERE Asset_num = " + std::to_string(kept)), 1);
    QCOMPARE(count(f.shell.fresh, "tblBookMethods WHERE AssetId = " + std::to_string(kept)), 1);
    QCOMPARE(form.cboAssets->count(), rows - 1);
    QCOMPARE(itemData(*form.cboAssets, rows - 2), kept);
    QCOMPARE(form.txtDescription->text(), QString());
    QVERIFY(!form.flags.editMode);
    QVERIFY(!form.cmdDelete->isEnabled());
}

void AssetSaveTest::aFailedLoadLeavesAddMode() {
    AssetsFixture f(storageWork());
    const Arranged a = arrange(f.shell.fresh, false, false, false);
    const std::int32_t asset = addAsset(storedDesk(a));
    const std::int32_t elsewhere = addAsset({.name = "Elsewhere",
                                             .company = addCompany("Other"),
                                             .method = kMacrs,
                                             .cost = 1000,
                                             .placed = "2024-03-01"});
    FrmAsset& form = f.open();
    retrieve(form, asset);
    QVERIFY(form.flags.editMode);
    form.txtAssetID->setText(QString::number(elsewhere));
    form.cmdSearch->click();
    QCOMPARE(f.status(), QStringLiteral(" No data found. "));
    QVERIFY(!form.flags.editMode);
    QCOMPARE(form.lblAssetId->text(), QString());
    QCOMPARE(form.txtAssetID->text(), QString());
    // The picker's choice wins over a typed number.
    form.txtAssetID->setText(QString::number(elsewhere));
    retrieve(form, asset);
    QCOMPARE(form.lblAssetId->text(), QString::number(asset));
    QCOMPARE(form.txtAssetID->text(), QString());
    // A number beyond the range of asset numbers loads nothing.
    form.txtAssetID->setText("99999999999");
    f.shell.ui.clear();
    form.cmdSearch->click();
    QCOMPARE(f.shell.ui.messages().size(), 1);
    QVERIFY(f.shell.ui.messages()[0].startsWith("Error in Search. "));
    QCOMPARE(form.lblAssetId->text(), QString::number(asset));
}

void AssetSaveTest::aStoredAllowanceWithoutBaseTicksNoBonus() {
    AssetsFixture f(storageWork());
    const Arranged a = arrange(f.shell.fresh, false, false, false);
    const std::int32_t asset = addAsset({.name = "Press",
                                         .company = a.company,
                                         .method = kMacrs,
                                         .cost = 1000,
                                         .allowance = 50,
                                         .section179 = 1000,
                                         .business = 1,
                                         .type179 = true,
                                         .placed = "2024-03-01",
                                         .life = 7,
                                         .convention = kHalfYear});
    f.shell.fresh.exec("UPDATE tblAssets SET life_id = 2 WHERE Asset_num = " + std::to_string(asset));
    FrmAsset& form = f.open();
    retrieve(form, asset);
    QCOMPARE(f.shell.ui.messages().join("\n"), QString());
    for (const QCheckBox* box : {form.chkBonus, form.chk50Bonus, form.chk100Bonus}) {
        QVERIFY(!box->isChecked());
        QVERIFY(box->isEnabled());
    }
    QCOMPARE(form.lbl30Allowance->text(), QStringLiteral("50"));
    QCOMPARE(form.cboLife->currentText(), QStringLiteral("7"));
    QCOMPARE(form.lblCostBasis->text(), QStringLiteral("-50"));
}

void AssetSaveTest::yesToSaveChangesSavesThenDoesWhatWasAsked_data() {
    QTest::addColumn<QString>("asked");
    QTest::newRow("RetrieveAPickedAsset") << "picked";
    QTest::newRow("RetrieveATypedAssetId") << "typed";
    QTest::newRow("New") << "new";
    QTest::newRow("Close") << "close";
}

// With unsaved edits, Retrieve, New or closing asks "Save Changes?"; Yes stores the edits and then
// does what was asked, the save's result staying on the status line.
void AssetSaveTest::yesToSaveChangesSavesThenDoesWhatWasAsked() {
    QFETCH(QString, asked);
    AssetsFixture f(storageWork());
    const Arranged a = arrange(f.shell.fresh, false, false, false);
    AssetRow deskRow = storedDesk(a);
    deskRow.placed = "2025-02-01"; // this year's: the save asks nothing more
    const std::int32_t desk = addAsset(deskRow);
    AssetRow chairRow = deskRow;
    chairRow.name = "Chair";
    const std::int32_t chair = addAsset(chairRow);
    FrmAsset& form = f.open();
    QVERIFY(QTest::qWaitForWindowActive(f.main.get(), kEventWaitMs));
    retrieve(form, desk);
    form.txtNotes->setFocus();
    QTest::keyClicks(form.txtNotes, "Moved");
    QVERIFY(form.flags.assetChanged);

    f.shell.ui.answerMessage(MsgResult::Yes);
    if (asked == "picked") {
        chooseData(*form.cboAssets, chair);
        form.cmdSearch->click();
    } else if (asked == "typed") {
        form.txtAssetID->setText(QString::number(chair));
        form.cmdSearch->click();
    } else if (asked == "new") {
        form.cmdNew->click();
    } else {
        f.main->childWindows().find("frmAsset")->close();
    }
    QCOMPARE(f.shell.ui.messages(), QStringList{"Save Changes?"});
    QCOMPARE(
        QString::fromStdString(
            f.shell.fresh.value("SELECT trim(notes) FROM tblAssets WHERE Asset_num = " + std::to_string(desk))
                .toString()),
        QStringLiteral("Moved"));
    QCOMPARE(f.status(), QStringLiteral("Asset Updated. Asset ID: ") + QString::number(desk));
    if (asked == "close") {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!f.entry->form());
        return;
    }
    const bool retrieved = asked != "new";
    QCOMPARE(form.lblAssetId->text(), retrieved ? QString::number(chair) : QString());
    QCOMPARE(form.txtDescription->text(), retrieved ? QStringLiteral("Chair") : QString());
    QCOMPARE(form.flags.editMode, retrieved);
    QVERIFY(!form.flags.assetChanged);
    QCOMPARE(form.cmdSave->isEnabled(), retrieved);
}

void AssetSaveTest::undoDropsTheEdits() {
    AssetsFixture f(storageWork());
    const Arranged a = arrange(f.shell.fresh, true, false, false);
    const std::int32_t asset = addAsset(storedDesk(a));
    FrmAsset& form = f.open();
    // A new asset's edits go, the books' with them.
    fillDesk(form, a);
    form.cmdCopy_Click();
    form.cmdCancel_Click();
    QCOMPARE(form.txtDescription->text(), QString());
    QCOMPARE(form.books().column(assets::kAmtBook).cost->text(), QString());
    // A stored asset's edits give way to what is stored.
    retrieve(form, asset);
    form.txtDescription->setText("Edited");
    form.txtCost->setText("5");
    form.cmdCancel_Click();
    QCOMPARE(form.txtDescription->text(), QStringLiteral("Desk"));
    QCOMPARE(form.txtCost->text(), QStringLiteral("1,000"));
    QCOMPARE(form.lblAssetId->text(), QString::number(asset));
    QVERIFY(form.flags.editMode);
}

void AssetSaveTest::aNulTypedOrPastedNeverReachesTheSave_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("column"); // where the field is stored
    const struct {
        const char* field;
        const char* column;
    } fields[] = {
        {"txtDescription", "(SELECT Asset_name FROM tblAssets WHERE Asset_num = %1)"},
        {"txtNotes", "(SELECT notes FROM tblAssets WHERE Asset_num = %1)"},
        {"txtTagNbr", "(SELECT [Tag Number] FROM tblAssetDescription WHERE [Asset Id] = %1)"},
        {"txtSerialNbr", "(SELECT [Serial Number] FROM tblAssetDescription WHERE [Asset Id] = %1)"},
    };
    for (const auto& f : fields)
        for (const char* way : {"typed", "pasted"})
            QTest::addRow("%s, %s", f.field, way) << f.field << way << f.column;
}

// A NUL (with other control characters) typed or pasted into a text field is not taken: the
// field shows the text without it, a blank where the run parted two words, and the asset saves
// with that text, without an error.
void AssetSaveTest::aNulTypedOrPastedNeverReachesTheSave() {
    QFETCH(QString, field);
    QFETCH(QString, way);
    QFETCH(QString, column);
    AssetsFixture f(storageWork());
    const Arranged a = arrange(f.shell.fresh, false, false, false);
    FrmAsset& form = f.open();
    fillDesk(form, a);
    form.cmdCopy_Click();
    auto* box = form.findChild<QLineEdit*>(field);
    QVERIFY(box);
    box->setFocus();
    box->clear();
    const QString text = QStringLiteral("Desk") + QChar(0) + QStringLiteral("\t7");
    if (way == "typed") {
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(box, &commit);
    } else {
        QGuiApplication::clipboard()->setText(text);
        box->paste();
    }
    QCOMPARE(box->text(), QStringLiteral("Desk 7"));
    const int pickerRows = form.cboAssets->count();

    form.cmdSave_Click();

    QCOMPARE(f.shell.ui.messages().join("\n"), QString());
    QCOMPARE(form.cboAssets->count(), pickerRows + 1);
    const std::int32_t asset = itemData(*form.cboAssets, pickerRows);
    const Variant stored = f.shell.fresh.value("SELECT " + column.arg(asset).toStdString());
    QCOMPARE(QString::fromStdString(stored.toString()), QStringLiteral("Desk 7"));
    QCOMPARE(count(f.shell.fresh, "tblAssets WHERE instr(Asset_name || notes, char(0)) > 0"), 0);
}

QEL_QTEST_REGISTER(AssetSaveTest);

namespace {

// A June year-end company keeping the AMT and State books, in its fiscal year 2025 (July 2024 to
// June 2025), with a stored desk placed in service on `placed`.
struct JuneCompany {
    explicit JuneCompany(const FreshDatabase& db, const std::string& placed)
        : a(arrange(db, true, true, false)) {
        db.exec("UPDATE tblCompany SET [Year End Month] = 6 WHERE id = " + std::to_string(a.company));
        AssetRow desk = storedDesk(a);
        desk.placed = placed;
        asset = addAsset(desk);
    }
    Arranged a;
    std::int32_t asset = 0;
};

} // namespace

void AssetSaveTest::aRefusalStaysWhenTheKeysThatSavedAreReleased_data() {
    QTest::addColumn<QString>("amtCost");  // after Copy
    QTest::addColumn<QString>("bookCost"); // typed key by key
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("focus");
    // A book that fails its checks: the cursor goes to its field, out of Book Cost.
    QTest::newRow("AmtBookInvalid") << ""
                                    << "12000"
                                    << "AMT Cost Missing! "
                                    << "txtAmtCost";
    // The field at fault is the one typed in: the keys' release there echoes nothing either.
    QTest::newRow("BookCostInvalid") << "1000"
                                     << "0"
                                     << "Book Cost need to be greater then zero. "
                                     << "txtBookCost";
}

// Alt+S with the cursor in Book Cost on a stored asset of a prior fiscal year, "Prior year asset."
// answered with Enter: the releases of Enter and Alt reach the field the cursor is in, and the
// reason the save was refused stays on the status line.
void AssetSaveTest::aRefusalStaysWhenTheKeysThatSavedAreReleased() {
    QFETCH(QString, amtCost);
    QFETCH(QString, bookCost);
    QFETCH(QString, status);
    QFETCH(QString, focus);
    AssetsFixture f(storageWork());
    const JuneCompany june(f.shell.fresh, "2024-06-01");
    FrmAsset& form = f.open();
    QVERIFY(QTest::qWaitForWindowActive(f.main.get(), kEventWaitMs));
    retrieve(form, june.asset);
    form.cmdCopy_Click();
    form.books().column(assets::kAmtBook).cost->setText(amtCost);
    const QStringList before = tables(f.shell.fresh);

    form.txtBookCost->setFocus();
    form.txtBookCost->selectAll();
    QTest::keyClicks(form.txtBookCost, bookCost);
    QTest::keyPress(form.txtBookCost, Qt::Key_Alt, Qt::AltModifier);
    QTest::keyPress(form.txtBookCost, Qt::Key_S, Qt::AltModifier);
    QTRY_VERIFY_WITH_TIMEOUT(!f.shell.ui.messages().isEmpty(), kEventWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!form.cmdSave->isDown(), kEventWaitMs);
    QCOMPARE(f.shell.ui.messages(),
             QStringList{"This asset was placed in service in a prior year. Do you want to update it?"});
    QWidget* cursor = QApplication::focusWidget();
    QVERIFY(cursor);
    QCOMPARE(cursor->objectName(), focus);
    QTest::keyRelease(cursor, Qt::Key_S, Qt::AltModifier);
    QTest::keyRelease(cursor, Qt::Key_Return);
    QTest::keyRelease(cursor, Qt::Key_Alt);

    QCOMPARE(f.status(), status);
    QCOMPARE(statusColour(*f.main), QColor(255, 0, 0));
    QCOMPARE(tables(f.shell.fresh), before);
}

void AssetSaveTest::thePriorYearQuestionComparesFiscalYears_data() {
    QTest::addColumn<QString>("placed");
    QTest::addColumn<bool>("asked");
    QTest::newRow("September before, in fiscal 2025") << "2024-09-01" << false;
    QTest::newRow("January, in fiscal 2025") << "2025-01-01" << false;
    QTest::newRow("July before, first month of fiscal 2025") << "2024-07-01" << false;
    QTest::newRow("June before, last month of fiscal 2024") << "2024-06-01" << true;
}

// The working year 2025 of a June year-end company runs from July 2024 to June 2025.
void AssetSaveTest::thePriorYearQuestionComparesFiscalYears() {
    QFETCH(QString, placed);
    QFETCH(bool, asked);
    AssetsFixture f(storageWork());
    const JuneCompany june(f.shell.fresh, placed.toStdString());
    FrmAsset& form = f.open();
    retrieve(form, june.asset);
    form.cmdCopy_Click();

    form.cmdSave_Click();

    QCOMPARE(f.shell.ui.messages(),
             asked
                 ? QStringList{"This asset was placed in service in a prior year. Do you want to update it?"}
                 : QStringList{});
    QCOMPARE(f.status(), QStringLiteral("Asset Updated. Asset ID: ") + QString::number(june.asset));
}

void AssetSaveTest::aBlankFormShowsNoCostBasis_data() {
    QTest::addColumn<QString>("after");
    QTest::newRow("opened") << "opened";
    QTest::newRow("a save") << "save";
    QTest::newRow("New") << "new";
}

// A desk with a section 179 amount, a salvage and the 50 % allowance, saved or dropped with New:
// the blank form that follows shows neither an allowance nor a cost basis.
void AssetSaveTest::aBlankFormShowsNoCostBasis() {
    QFETCH(QString, after);
    AssetsFixture f(storageWork());
    const Arranged a = arrange(f.shell.fresh, false, false, false);
    FrmAsset& form = f.open();
    if (after != "opened") {
        fillDesk(form, a);
        form.CalculateCostBasis();
        QCOMPARE(form.lblCostBasis->text(), QStringLiteral("3000"));
        if (after == "save") {
            form.cmdSave_Click();
            QVERIFY(f.status().startsWith(QStringLiteral("Asset Added")));
        } else {
            form.flags.assetChanged = true;
            f.shell.ui.answerMessage(MsgResult::No);
            form.cmdNew->click();
        }
    }
    QCOMPARE(form.txtCost->text(), QString());
    QCOMPARE(form.lbl30Allowance->text(), QString());
    QCOMPARE(form.lblCostBasis->text(), QString());
}

void AssetSaveTest::aRefusedSaveSaysEachFaultOnceWithTheCursorOnTheFirst_data() {
    QTest::addColumn<QString>("inService");
    QTest::addColumn<QString>("life");
    QTest::addColumn<bool>("account");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("focus");
    // Month 13 is no month and outside 1 to 12: said once, and the cursor goes to In Service, not
    // to Accounts, the last field named.
    QTest::newRow("month 13 and no account")
        << "13/2025"
        << "7" << false << "In service date is invalid! Account Missing! "
        << "txtInService";
    // A fault without a field of its own before it: the cursor goes to the convention.
    QTest::newRow("a building at half year") << "03/2024"
                                             << "39" << true << " convention needs to be 'mid month' "
                                             << "cboConvention";
}

// Saved with the cursor in Cost, as a user who typed the cost last would.
void AssetSaveTest::aRefusedSaveSaysEachFaultOnceWithTheCursorOnTheFirst() {
    QFETCH(QString, inService);
    QFETCH(QString, life);
    QFETCH(bool, account);
    QFETCH(QString, status);
    QFETCH(QString, focus);
    AssetsFixture f(storageWork());
    const Arranged a = arrange(f.shell.fresh, true, false, false);
    FrmAsset& form = f.open();
    QVERIFY(QTest::qWaitForWindowActive(f.main.get(), kEventWaitMs));
    fillDesk(form, a);
    form.mskSold->clear();
    form.txtDispositionAmt->clear();
    form.txtInService->setText(inService);
    form.cboLife->setEditText(life);
    if (!account)
        form.cboAccounts->setCurrentIndex(-1);
    const QStringList before = tables(f.shell.fresh);
    form.txtCost->setFocus();
    QEL_TRY_VERIFY(form.txtCost->hasFocus());

    form.cmdSave_Click();
    QCOMPARE(f.status(), status);
    QCOMPARE(statusColour(*f.main), QColor(255, 0, 0));
    QVERIFY(QApplication::focusWidget());
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    QCOMPARE(tables(f.shell.fresh), before);
}

// Listed property used 40 % for business runs as ADS: the save warns of it, and the warning stays
// on the status line before "Asset Added" instead of being written over by it.
void AssetSaveTest::theSavesWarningStaysBeforeItsOutcome() {
    AssetsFixture f(storageWork());
    const Arranged a = arrange(f.shell.fresh, false, false, false);
    FrmAsset& form = f.open();
    fillDesk(form, a);
    form.mskSold->clear();
    form.txtDispositionAmt->clear();
    chooseMethod(form, "Listed");
    chooseText(*form.cboLife, "5");
    form.txtBusinessPercent->setText("40");
    form.chk179->setChecked(false);
    form.txt179Amt->clear();
    form.chk50Bonus->setChecked(false);
    form.lbl30Allowance->clear();
    form.lblShowMethod->setText("S/L");

    form.cmdSave_Click();
    QCOMPARE(f.shell.ui.messages(), QStringList());
    QCOMPARE(
        f.status(),
        QStringLiteral("Business Percent is 50% or less. ADS S/L will be used. Asset Added. Asset ID: ") +
            QString::number(f.shell.fresh.value("SELECT MAX(Asset_num) FROM tblAssets").toInt64()));
}

// A machine of 9,999.00 with a section 179 expense of 6,001.50 and a salvage of 3,997.50, typed
// field by field: nothing is left of its cost, to the cent (999,900 - 600,150 - 399,750 cents), so
// it is saved with a basis of 0, in every book. In whole dollars the expense is 6,002 and the
// salvage 3,998 (each a half to the even dollar), which once showed a basis of -1 in red and
// refused the save with "Basis needs to be greater then zero."
void AssetSaveTest::aBasisOfNoCentsLeftIsSaved() {
    AssetsFixture f(storageWork());
    arrange(f.shell.fresh, true, true, false);
    FrmAsset& form = f.open();
    QVERIFY(QTest::qWaitForWindowActive(f.main.get(), kEventWaitMs));
    typeDesk(form, "Press", "9,999.00", "6,001.50", "3,997.50");
    QCOMPARE(form.lblCostBasis->text(), QStringLiteral("0"));
    QCOMPARE(form.lblCostBasis->palette().color(QPalette::WindowText), QColor(0, 128, 0));
    form.cmdCopy->click();
    QCOMPARE(form.books().column(assets::kStateBook).costBasis->text(), QStringLiteral("0"));

    form.cmdSave->click();
    QCOMPARE(f.shell.ui.messages(), QStringList());
    QVERIFY2(f.status().startsWith(QLatin1String("Asset Added")), qPrintable(f.status()));
    const std::string asset = f.shell.fresh.value("SELECT max(Asset_num) FROM tblAssets").toString();
    const auto text = [&](const std::string& sql) {
        return QString::fromStdString(f.shell.fresh.value(sql).toString());
    };
    QCOMPARE(text("SELECT printf('%.2f %.2f %.2f', Cost, [179_deduction], other_deductions) FROM tblAssets"
                  " WHERE Asset_num = " +
                  asset),
             QStringLiteral("9999.00 6001.50 3997.50"));
    QCOMPARE(text("SELECT group_concat(BookId || ': ' || printf('%d', CostBasis), ', ') FROM tblBookMethods "
                  "WHERE AssetId = " +
                  asset),
             QStringLiteral("3: 0, 4: 0"));
    // Nothing is left to depreciate, in any book.
    QCOMPARE(f.shell.fresh.value("SELECT coalesce(sum(abs(depr)), 0) FROM tblDepr WHERE asset_num = " + asset)
                 .toDouble(),
             0.0);
}

// A sold machine typed with amounts of more than 9 characters: every one is stored as typed (a
// cost of 1,250,000.50 was once stored as 1,250,000 beside its book cost of 1,250,000.50).
void AssetSaveTest::amountsOfMoreThanNineCharactersAreStoredWhole() {
    AssetsFixture f(storageWork());
    const Arranged a = arrange(f.shell.fresh, false, true, false);
    FrmAsset& form = f.open();
    QVERIFY(QTest::qWaitForWindowActive(f.main.get(), kEventWaitMs));
    fillDesk(form, a);
    form.chk50Bonus->setChecked(false);
    form.lbl30Allowance->clear();
    type(form.txtCost, "12,345,678.90");
    type(form.txt179Amt, "1,250,000.50");
    type(form.txtOtherDeductions, "1,000,000.25");
    type(form.txtDispositionAmt, "11,111,111");
    type(form.txtBookCost, "12,345,678.90");
    form.cmdCopy->click();
    type(form.books().column(assets::kStateBook).salvage, "2,000,000.75");
    moveTo(form.txtCost);

    form.cmdSave->click();
    QVERIFY2(f.status().startsWith(QLatin1String("Asset Added")), qPrintable(f.status()));
    const auto text = [&](const std::string& sql) {
        return QString::fromStdString(f.shell.fresh.value(sql).toString());
    };
    QCOMPARE(
        text("SELECT printf('%.2f %.2f %.2f %.2f %.2f', Cost, [179_deduction], other_deductions, sold_amt,"
             " book_cost) FROM tblAssets"),
        QStringLiteral("12345678.90 1250000.50 1000000.25 11111111.00 12345678.90"));
    QCOMPARE(text("SELECT printf('%.2f %.2f %.2f', Cost, Section179, Salvage) FROM tblBookMethods"),
             QStringLiteral("12345678.90 1250000.50 2000000.75"));
}

} // namespace qel::test
