// The asset form as a user reaches it: from the main window's "Assets" item on a fixture
// database, with its lists, captions, tab order and help ids, New, "Save Changes?" on closing,
// and the validation as the form shows it.
#include "tests/app/assets/AssetFormTest.h"

#include "app/assets/AssetForm.h"
#include "app/assets/AssetPicker.h"
#include "app/shell/ChildWindows.h"
#include "app/shell/ComboRoutines.h"
#include "app/shell/MenuTable.h"
#include "app/shell/UserSettings.h"
#include "app/shell/WindowPosition.h"
#include "tests/app/assets/AssetEntryData.h"
#include "tests/app/assets/AssetsFixture.h"
#include "tests/app/assets/UserTyping.h"
#include "tests/testsupport/AccessKeys.h"
#include "tests/testsupport/CutOffTexts.h"
#include "tests/testsupport/EventWait.h"
#include "tests/testsupport/QtTestMain.h"
#include "tests/testsupport/TestData.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QPushButton>

#include <optional>

namespace qel::test {
namespace {

// Collects every item text in index order, so a whole list can be compared at once; an empty combo
// gives an empty list.
QStringList entries(const QComboBox& cbo) {
    QStringList out;
    for (int i = 0; i < cbo.count(); ++i)
        out << cbo.itemText(i);
    return out;
}

// Each named control of the form with whether it is usable ("txtNotes on"), by name.
QStringList enabledStates(const QWidget& form) {
    QStringList out;
    for (const QWidget* w : form.findChildren<QWidget*>())
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")))
            out << w->objectName() + (w->isEnabled() ? QStringLiteral(" on") : QStringLiteral(" off"));
    // Sorted so that two snapshots compare equal no matter which order findChildren returns the
    // controls in; unnamed widgets and Qt's internal "qt_" children are left out above.
    out.sort();
    return out;
}

} // namespace

// Two assets of company 1 and one of a second company, so the picker must show only the open
// company's assets and keep the stored leading and trailing blanks out of the desk's entry.
void AssetFormTest::opensFromTheMenuWithItsListsFilled() {
    AssetsFixture f;
    const std::int32_t desk =
        addAsset({.name = "  Office desk ", .company = 1, .method = kMacrs, .fiscalStart = "2024-03-01"});
    const std::int32_t truck =
        addAsset({.name = "Truck", .company = 1, .method = kMacrs, .fiscalStart = "2023-06-01"});
    const std::int32_t other = addCompany("Other");
    addAsset({.name = "Elsewhere", .company = other, .method = kMacrs, .fiscalStart = "2024-01-01"});

    // The fixture opens the form through the menu; it must be the only MDI child and the active
    // one.
    assets::FrmAsset& form = f.open();
    QCOMPARE(form.windowTitle(), QStringLiteral("Asset Maintenance"));
    QCOMPARE(f.main->mdiArea()->subWindowList().size(), 1);
    QCOMPARE(f.main->mdiArea()->activeSubWindow()->widget(), &form);

    // The method texts in display order; cboOtherMethod must repeat this list entry for entry,
    // which later tests rely on when they pick MACRS as index 3.
    QCOMPARE(entries(*form.cboMethod),
             (QStringList{"ADS", "Amortize", "Listed", "MACRS", "MACRS 150", "Non-Depr", "S/L"}));
    QCOMPARE(entries(*form.cboConvention), (QStringList{"Half Year", "Mid Month", "Mid Qtr", "None"}));
    // Item data need not equal the index: "Mid Month" sits at index 1 but carries 3, so code that
    // reads the convention must take the data, not the position.
    QCOMPARE(itemData(*form.cboConvention, 1), 3);
    QCOMPARE(entries(*form.cboBooks), (QStringList{"AMT", "Federal", "Other", "State"}));
    QCOMPARE(entries(*form.findChild<QComboBox*>("cboStateBonus")),
             (QStringList{"30 Percent", "50 Percent", "None", "100 Percent"}));
    QCOMPARE(entries(*form.findChild<QComboBox*>("cboOtherMethod")), entries(*form.cboMethod));
    // The last account entry is blank with data 0, which lets the user choose no account at all.
    QCOMPARE(form.cboAccounts->itemText(form.cboAccounts->count() - 1), QString());
    QCOMPARE(itemData(*form.cboAccounts, form.cboAccounts->count() - 1), 0);
    // Every list starts without a choice; the life and class lists wait for a method.
    for (const QComboBox* list : {form.cboMethod, form.cboConvention, form.cboBooks, form.cboAccounts,
                                  form.cboLocations, form.cboAssets})
        QCOMPARE(list->currentIndex(), -1);
    QCOMPARE(form.cboLife->count(), 0);
    QCOMPARE(form.cboClass->count(), 0);

    // The picker: the company's assets by description, trimmed, numbered.
    QCOMPARE(entries(*form.cboAssets), (QStringList{"Office desk", "Truck"}));
    // Each picker entry carries the asset's id as data, in the same order as the descriptions.
    QCOMPARE(itemData(*form.cboAssets, 0), desk);
    QCOMPARE(itemData(*form.cboAssets, 1), truck);
    // The year box narrows the picker once GetAssetList runs: with 2024, only the desk, whose
    // fiscal start is in 2024, stays, and the truck, which starts in 2023, drops out.
    form.txtYear->setText("2024");
    form.GetAssetList();
    QCOMPARE(entries(*form.cboAssets), QStringList{"Office desk"});

    // A blank form proposes 03/2025 as the in-service month on the fixture, with a business
    // percent of 100.
    QCOMPARE(form.txtInService->displayText(), QStringLiteral("03/2025"));
    QCOMPARE(form.txtBusinessPercent->text(), QStringLiteral("100"));
    // No asset is loaded yet, so Save, the schedules, Print and Delete all stay off, and the form
    // is not in edit mode.
    for (const QPushButton* b :
         {form.cmdSave, form.cmdDeprSchedule, form.cmdBookSchedule, form.cmdPrint, form.cmdDelete})
        QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));
    QVERIFY(!form.flags.editMode);
}

void AssetFormTest::theMainWindowMakesRoomForTheAssetWindow_data() {
    QTest::addColumn<QRect>("screen");    // the screen's available area
    QTest::addColumn<bool>("stored");     // a position of the main window is stored
    QTest::addColumn<bool>("wholeShown"); // the asset window shows whole, Save, New and Delete too
    // A 1600 by 1000 area holds the whole asset window. A 640 by 480 area cannot.
    QTest::newRow("FirstStartOnALargeScreen") << QRect(0, 0, 1600, 1000) << false << true;
    QTest::newRow("FirstStartOnASmallScreen") << QRect(0, 0, 640, 480) << false << false;
    // 9,000 by 6,000 twips, where the user left it: too small, yet the user's choice.
    QTest::newRow("StoredPositionWins") << QRect(0, 0, 1600, 1000) << true << false;
}

void AssetFormTest::theMainWindowMakesRoomForTheAssetWindow() {
    QFETCH(QRect, screen);
    QFETCH(bool, stored);
    QFETCH(bool, wholeShown);
    // Each row builds its own main window, so what one row stores or resizes cannot carry over to
    // the next.
    AssetsFixture f;
    // The program's main window as it opens: on the fixture's screen first, then as the
    // constructor would on this one.
    f.main.reset();
    if (stored) {
        // The four position values go to the "mdiMain" section under "Settings", in twips, giving
        // 9000 by 6000.
        for (const auto& [key, value] : {std::pair{"MainLeft", "300"},
                                         {"MainTop", "300"},
                                         {"MainWidth", "9000"},
                                         {"MainHeight", "6000"}})
            SaveSetting(QStringLiteral("mdiMain"), QStringLiteral("Settings"), QString::fromLatin1(key),
                        QString::fromLatin1(value));
    }
    f.main = std::make_unique<MdiMain>();
    // The room-making step runs only without a stored position, because a position the user left
    // must win even when it is too small.
    if (!stored)
        f.main->makeRoomForChild(f.entry->assetWindowSize(), screen);
    f.main->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.main.get()));
    const QRect frame = f.main->frameGeometry();
    if (stored) {
        // With a stored position, the window keeps exactly the stored 9000 by 6000 twips and is
        // not enlarged.
        QCOMPARE(windowTwips(*f.main).width, 9000.0);
        QCOMPARE(windowTwips(*f.main).height, 6000.0);
    } else {
        // Without a stored position, the resized frame must lie inside the available area; on
        // failure the message prints its position and size.
        QVERIFY2(screen.contains(QRect(frame.topLeft(), f.main->size())),
                 qPrintable(QStringLiteral("%1,%2 %3x%4")
                                .arg(frame.x())
                                .arg(frame.y())
                                .arg(f.main->width())
                                .arg(f.main->height())));
    }

    const assets::FrmAsset& form = f.open();
    const QMdiSubWindow* window = f.main->mdiArea()->activeSubWindow();
    const QWidget* viewport = f.main->mdiArea()->viewport();
    // QTRY retries until the subwindow's geometry settles; the window lies wholly inside the MDI
    // viewport exactly when wholeShown is set, so on a small screen or a stored small window it
    // must not fit.
    QTRY_VERIFY2(viewport->rect().contains(window->geometry()) == wholeShown,
                 qPrintable(QStringLiteral("area %1x%2, window at %3,%4 %5x%6")
                                .arg(viewport->width())
                                .arg(viewport->height())
                                .arg(window->x())
                                .arg(window->y())
                                .arg(window->width())
                                .arg(window->height())));
    const QRect area = viewport->rect();
    // Save, New and Delete are mapped into viewport coordinates and must lie inside it, so a user
    // can reach them without scrolling.
    if (wholeShown) {
        for (const QWidget* button :
             std::initializer_list<const QWidget*>{form.cmdSave, form.cmdNew, form.cmdDelete})
            QVERIFY(area.contains(
                QRect(button->mapTo(f.main->mdiArea()->viewport(), QPoint(0, 0)), button->size())));
    }
}

void AssetFormTest::opensOnceAndClosesWithItsWindow() {
    AssetsFixture f;
    assets::FrmAsset& form = f.open();
    // A second open returns the same form and adds no second subwindow.
    QCOMPARE(&f.open(), &form);
    QCOMPARE(f.main->mdiArea()->subWindowList().size(), 1);
    f.main->DisplayMsg("Left over");
    // With nothing changed, unloading succeeds without a question and also clears the status line
    // written just before.
    QVERIFY(f.entry->unloadAsset());
    QVERIFY(f.shell.ui.messages().isEmpty());
    QCOMPARE(f.status(), QString());
}

// The sample company's accounts and locations, the longest a new user sees first, a short
// location of the 25 characters it may have and an account as long, show whole in the lists, closed
// and dropped down, as does everything else of the window.
void AssetFormTest::theSampleCompanysListsShowWhole() {
    AssetsFixture f;
    // Switching on the AMT, State and Other books makes their fields visible, so they are measured
    // too.
    f.shell.fresh.exec(
        "UPDATE tblCompany SET [AMT Book] = 1, [State Book] = 1, [Other Book] = 1 WHERE id = 1");
    for (const char* account : {"Buildings and land", "Furniture and equipment", "Intangible assets",
                                "Vehicles", "Computers and peripherals"})
        addAccount(account, "1500-00", "1505-00", "6100-00");
    for (const char* location : {"Elm Court", "Main office", "Warehouse", "Springfield Warehouse No9"})
        addLocation(location);
    addAsset({.name = "Conference room chairs and tables", .company = 1, .method = kMacrs});
    assets::FrmAsset& form = f.open();
    // The main window must be active, so the form is shown when its texts and list entries are
    // measured; both checks expect no control whose text is cut off.
    QVERIFY(QTest::qWaitForWindowActive(f.main.get(), kEventWaitMs));
    QVERIFY(entries(*form.cboAccounts).contains(QStringLiteral("Furniture and equipment")));
    QVERIFY(entries(*form.cboLocations).contains(QStringLiteral("Springfield Warehouse No9")));
    QCOMPARE(cutOffTexts(form), QStringList());
    QCOMPARE(cutOffListEntries(form), QStringList());
}

void AssetFormTest::everyControlHasItsCaptionAndState() {
    AssetsFixture f;
    assets::FrmAsset& form = f.open();
    const std::pair<const char*, const char*> captions[] = {
        {"fraSearch", "Search"},
        {"pnl3dDepr", "Asset"},
        {"Frame4", "Books"},
        {"Label14", "Year:"},
        {"Label1", "Description:"},
        {"Label4", "or"},
        {"Label9", "Asset ID:"},
        {"cmdSearch", "R&etrieve"},
        {"lblDescription", "Description:"},
        {"Label8", "Asset ID:"},
        {"lblInService", "In Service:"},
        {"lblTagNbr", "Tag Nbr:"},
        {"lblSoldDate", "Disposed Date:"},
        {"lblDispositionAmt", "Disposed Amt:"},
        {"lblLocation", "Location:"},
        {"lblAccount", "Accounts:"},
        {"LblSerialNbr", "Serial Nbr:"},
        {"Label21", "Notes:"},
        {"lblAmortize", "Amortize #:"},
        {"lblVehicleNum", "Vehicle #:"},
        {"lblCost", "Cost:"},
        {"lblMethod", "Method:"},
        {"Label2", "or"},
        {"lblClass", "Class:"},
        {"lblLife", "Life:"},
        {"lblAutoBusiness", "Business %:"},
        {"Label19", "Convention:"},
        {"chk179", "179:"},
        {"Label6", "Allowance:"},
        {"chkBonus", "30 "},
        {"chk50Bonus", "50"},
        {"chk100Bonus", "100%"},
        {"Label20", "Salvage:"},
        {"Label11", "Cost Basis:"},
        {"Label15", "Method:"},
        {"Label5", "Federal"},
        {"Label7", "AMT"},
        {"Label10", "State"},
        {"lblBookOther", "Other"},
        {"Label3", "Book"},
        {"Label12", "S/L"},
        {"chkExclude", "Exclude"},
        {"chkAdjDepr", "Adjust Depr"},
        {"cmdDeprSchedule", "&Tax"},
        {"cmdBookSchedule", "Boo&k"},
        {"cmdPrint", "&Print"},
        {"cmd179", "Chk &179"},
        {"cmdMidConvention", "Chk Con&vention"},
        {"cmdDelete", "De&lete"},
        {"cmdCopy", "&Copy"},
        {"cmdNew", "&New"},
        {"cmdSave", "&Save"},
        {"cmdCancel", "&UnDo"},
    };
    // The expected text is read from the matching widget type. A widget that is no label, button
    // or group box yields an empty string, so its caption would have to be empty.
    for (const auto& [name, caption] : captions) {
        const QWidget* w = form.findChild<QWidget*>(name);
        // Fails with the control's name when findChild finds nothing, instead of dereferencing
        // null below.
        QVERIFY2(w, name);
        QString text;
        if (auto* label = qobject_cast<const QLabel*>(w))
            text = label->text();
        else if (auto* button = qobject_cast<const QAbstractButton*>(w))
            text = button->text();
        else if (auto* box = qobject_cast<const QGroupBox*>(w))
            text = box->title();
        QCOMPARE(text, QString::fromUtf8(caption));
    }
    // The hidden gain label is declared with its stored caption, which the form opened blank (as
    // New leaves it) does not carry: a printout of a new asset shows no gain.
    const auto& controls = assets::assetFormDef().controls;
    // The form's declared control table is searched by name; the declared caption differs from the
    // blank text the live label shows after opening.
    const auto gain = std::find_if(controls.begin(), controls.end(), [](const ControlDef& c) {
        return std::string_view(c.name) == "lblGainLoss";
    });
    QVERIFY(gain != controls.end());
    QCOMPARE(QString::fromUtf8(gain->caption), QStringLiteral("Invisbile"));
    QCOMPARE(form.lblGainLoss->text(), QString());
    const std::pair<QWidget*, const char*> tips[] = {
        {form.txtYear, "Enter year to limit Description list by Year."},
        {form.cmdSearch, "Retrieve the selected asset."},
        {form.txtInService, "Calendar date"},
        {form.cmdDeprSchedule, "Display a tax depreciation schedule for the current asset."},
        {form.cmdBookSchedule, "Display a book depreciation schedule for the current asset."},
        {form.cmdPrint, "Print Federal details for the current asset."},
        {form.cmd179, "Check if 179 limit has been meet."},
        {form.cmdMidConvention, "Check if mid quarter convention is required."},
        // Copy says what it does, not what Save does.
        {form.cmdCopy, "Copy the Federal figures into the books."},
        {form.cmdNew, "Clear fields to add a new asset."},
        {form.cmdSave, "Save changes to the asset."},
        {form.cmdCancel, "Cancel current changes."},
    };
    // Tooltips are compared exactly, text for text, with the table above.
    for (const auto& [w, tip] : tips)
        QCOMPARE(w->toolTip(), QString::fromUtf8(tip));
    // 32767 is QLineEdit's default maxLength, so those fields carry no length limit of their own.
    const std::pair<QLineEdit*, int> lengths[] = {
        {form.txtYear, 4},
        {form.txtAssetID, 10},
        {form.txtDescription, 35},
        {form.txtTagNbr, 25},
        // A money field has no length of its own, which would cut a stored amount: what a user
        // types is held to 14 characters by the field rules (AssetFieldRulesTest).
        {form.txtDispositionAmt, 32767},
        {form.txtSerialNbr, 25},
        {form.txtNotes, 75},
        {form.txtCost, 32767},
        {form.txtBusinessPercent, 4},
        {form.txt179Amt, 32767},
        {form.txtOtherDeductions, 32767},
        {form.findChild<QLineEdit*>("txtStateSalvage"), 32767},
        {form.findChild<QLineEdit*>("txtAmtBusinessPercent"), 4},
    };
    for (const auto& [box, length] : lengths)
        QCOMPARE(box->maxLength(), length);
    // The picker and the life list accept typed text; the method list only accepts a choice.
    QVERIFY(form.cboAssets->isEditable());
    QVERIFY(form.cboLife->isEditable());
    QVERIFY(!form.cboMethod->isEditable());
    QVERIFY(!form.cmdCancel->isVisible());
    QVERIFY(form.cmdCopy->isVisible());
    QVERIFY(!form.lblGainLoss->isVisible());
    // The mask takes two digits, a slash and four digits, with '_' standing for an empty position,
    // which is why the empty sold date shows as "__/____".
    QCOMPARE(form.txtInService->inputMask(), QStringLiteral("99/9999;_"));
    QCOMPARE(form.mskSold->displayText(), QStringLiteral("__/____"));
    // A fixed window: minimize, no maximize.
    const QMdiSubWindow* window = f.main->childWindows().find("frmAsset");
    QVERIFY(window->windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(!(window->windowFlags() & Qt::WindowMaximizeButtonHint));
    // Equal minimum and maximum sizes keep the form from being resized, to match the subwindow
    // having no maximize button.
    QCOMPARE(form.minimumSize(), form.maximumSize());
}

void AssetFormTest::tabOrderFollowsTheEntryOfAnAsset() {
    AssetsFixture f;
    assets::FrmAsset& form = f.open();
    const QStringList expected = {
        "txtYear", "cboAssets", "txtAssetID", "cmdSearch", "txtDescription", "txtInService", "txtTagNbr",
        "mskSold", "txtDispositionAmt", "cboLocations", "cboAccounts", "txtSerialNbr", "txtNotes",
        "txtAmorizeCode", "txtCost", "cboMethod", "cboClass", "cboLife", "txtBusinessPercent",
        "cboConvention", "chk179", "txt179Amt", "chkBonus", "chk50Bonus", "chk100Bonus", "txtOtherDeductions",
        // AMT, State (its business percent comes last but one), Other.
        "txtAmtCost", "cboAmtMethod", "txtAmtLife", "txtAmtBusinessPercent", "cboAmtConvention", "txtAmt179",
        "cboAmtBonus", "txtAmtSalvage", "txtStateCost", "cboStateMethod", "txtStateLife",
        "cboStateConvention", "txtState179", "cboStateBonus", "txtStateSalvage", "txtOtherCost",
        "cboOtherMethod", "txtOtherLife", "txtOtherBusinessPercent", "cboOtherConvention", "txtOther179",
        "cboOtherBonus", "txtOtherSalvage", "txtBookCost", "txtBookLife", "chkExclude", "chkAdjDepr",
        "cmdSave", "cmdCancel", "cmdNew", "cmdCopy", "cmdDelete", "cmdMidConvention", "cmd179", "cmdPrint",
        "cmdBookSchedule", "cmdDeprSchedule", "txtStateBusinessPercent", "cboBooks"};
    // The focus chain is walked once around from txtYear. Only names in the expected list are
    // recorded, and only their first visit, so internal children such as a combo's editor and
    // repeated visits do not disturb the order.
    QStringList order;
    QWidget* w = form.txtYear;
    do {
        if (expected.contains(w->objectName()) && !order.contains(w->objectName()))
            order << w->objectName();
        w = w->nextInFocusChain();
    } while (w != form.txtYear);
    QCOMPARE(order, expected);
}

void AssetFormTest::helpIdsOfTheControls_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("helpId");
    const std::pair<const char*, int> ids[] = {
        {"frmAsset", 8},
        {"txtYear", 8},
        {"cboAssets", 8},
        {"txtAssetID", 8},
        {"txtDescription", 8},
        {"txtInService", 8},
        {"txtTagNbr", 8},
        {"cboAccounts", 8},
        {"txtSerialNbr", 8},
        {"txtNotes", 8},
        {"txtCost", 8},
        {"cboLife", 8},
        {"txtOtherDeductions", 8},
        {"txtBookCost", 8},
        {"txtBookLife", 8},
        {"chkExclude", 8},
        {"chkAdjDepr", 8},
        {"txtAmtSalvage", 8},
        {"txtStateSalvage", 8},
        {"txtOtherSalvage", 8},
        {"cboClass", 7},
        {"txtBusinessPercent", 14},
        {"cboMethod", 20},
        {"txtDispositionAmt", 21},
        {"mskSold", 21},
        {"cboLocations", 29},
        {"txt179Amt", 32},
        {"chkBonus", 33},
        {"chk50Bonus", 33},
        {"chk100Bonus", 33},
        {"txtAmorizeCode", 560},
        {"pnl3dDepr", 560},
        {"cmdSave", 0},
        {"txtAmtCost", 0},
    };
    for (const auto& [name, id] : ids)
        QTest::newRow(name) << QString::fromLatin1(name) << id;
}

// Each row looks up one control, or the form itself when the name is the form's own, and reads its
// HelpContextID property.
void AssetFormTest::helpIdsOfTheControls() {
    QFETCH(QString, control);
    QFETCH(int, helpId);
    AssetsFixture f;
    assets::FrmAsset& form = f.open();
    const QWidget* w = control == form.objectName() ? &form : form.findChild<QWidget*>(control);
    QVERIFY(w);
    // A missing property gives an invalid QVariant, whose toInt is 0, so the rows expecting 0 also
    // pass for controls that carry no help id.
    QCOMPARE(w->property("HelpContextID").toInt(), helpId);
}

void AssetFormTest::newBlanksTheFormForANewAsset() {
    AssetsFixture f;
    assets::FrmAsset& form = f.open();
    QVERIFY(QTest::qWaitForWindowActive(f.main.get(), kEventWaitMs));
    // Every kind of field is filled first (text, method "MACRS" at index 3, convention "Half Year"
    // at index 0, masks, ticks, id, flags), so New is seen to reset each one.
    form.txtDescription->setText("Desk");
    form.txtCost->setText("1000");
    form.txtBusinessPercent->setText("80");
    form.cboMethod->setCurrentIndex(3);
    form.cboConvention->setCurrentIndex(0);
    form.mskSold->setText("05/2024");
    form.txtInService->setText("01/2020");
    form.setAssetId("17");
    form.cmdDelete->setEnabled(true);
    form.chkAdjDepr->setChecked(false);
    form.chkExclude->setChecked(true);
    form.chk179->setChecked(true);
    form.txtBookCost->setText("900");
    form.lblCostBasis->setText("800");
    form.flags.sold = true;
    form.flags.editMode = true;
    // Both colour roles of the description label and the bonus box are set to red, so textColour
    // must read black from them after New.
    for (QWidget* caption :
         {static_cast<QWidget*>(form.lblDescription), static_cast<QWidget*>(form.chkBonus)}) {
        QPalette p = caption->palette();
        p.setColor(QPalette::WindowText, kRed);
        p.setColor(QPalette::ButtonText, kRed);
        caption->setPalette(p);
    }
    f.main->DisplayMsg("Asset Updated");
    // The boxes ticked above ran their click rules, which mark the asset changed; as after a
    // load, nothing is unsaved.
    form.flags.assetChanged = false;

    // With nothing marked changed, New asks no question, blanks the fields, restores the defaults
    // (100 percent, 03/2025, adjust-depreciation ticked), turns the flags and Delete off, and puts
    // the focus on the description.
    form.cmdNew->click();
    QVERIFY(f.shell.ui.messages().isEmpty()); // nothing was marked changed
    QCOMPARE(form.txtDescription->text(), QString());
    QCOMPARE(form.txtCost->text(), QString());
    QCOMPARE(form.txtBusinessPercent->text(), QStringLiteral("100"));
    QCOMPARE(form.cboMethod->currentIndex(), -1);
    QCOMPARE(form.cboConvention->currentIndex(), -1);
    QCOMPARE(form.mskSold->displayText(), QStringLiteral("__/____"));
    QCOMPARE(form.txtInService->displayText(), QStringLiteral("03/2025"));
    QCOMPARE(form.lblAssetId->text(), QString());
    // Unticking the 179 box runs its click rule, but a blank form shows no basis.
    QCOMPARE(form.lblCostBasis->text(), QString());
    QCOMPARE(form.txtBookCost->text(), QString());
    QVERIFY(form.chkAdjDepr->isChecked());
    QVERIFY(!form.chkExclude->isChecked());
    QVERIFY(!form.chk179->isChecked());
    QVERIFY(!form.cmdDelete->isEnabled());
    QVERIFY(!form.cmdDeprSchedule->isEnabled());
    QVERIFY(!form.flags.sold);
    QVERIFY(!form.flags.editMode);
    QCOMPARE(textColour(*form.lblDescription), kBlack);
    QCOMPARE(textColour(*form.chkBonus), kBlack);
    QCOMPARE(form.focusWidget(), form.txtDescription);
    // New also clears the "Asset Updated" line shown before.
    QCOMPARE(f.status(), QString());
}

void AssetFormTest::saveChangesWhenClosing_data() {
    QTest::addColumn<bool>("assetChanged");
    QTest::addColumn<bool>("descriptionChanged");
    QTest::addColumn<int>("answer"); // MsgResult; -1: none queued
    QTest::addColumn<bool>("saveSucceeds");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<int>("saves");
    QTest::addColumn<bool>("closed");
    const int yes = static_cast<int>(MsgResult::Yes), no = static_cast<int>(MsgResult::No),
              cancel = static_cast<int>(MsgResult::Cancel);
    // Only when something is marked changed does closing ask. A description change alone also
    // asks, and answering No then closes without a save.
    QTest::newRow("NothingToSave") << false << false << -1 << true << false << 0 << true;
    QTest::newRow("CancelKeepsItOpen") << true << false << cancel << true << true << 0 << false;
    QTest::newRow("NoClosesWithoutSaving") << true << false << no << true << true << 0 << true;
    QTest::newRow("YesSavesThenCloses") << true << false << yes << true << true << 1 << true;
    // When the answer is Yes but the save fails, the save is tried once and the window stays open.
    QTest::newRow("YesWithAFailedSaveStays") << true << false << yes << false << true << 1 << false;
    QTest::newRow("OnlyTheDescriptionRowEdited") << false << true << no << true << true << 0 << true;
}

void AssetFormTest::saveChangesWhenClosing() {
    QFETCH(bool, assetChanged);
    QFETCH(bool, descriptionChanged);
    QFETCH(int, answer);
    QFETCH(bool, saveSucceeds);
    QFETCH(bool, asked);
    QFETCH(int, saves);
    QFETCH(bool, closed);
    int saved = 0;
    // Replacing AddorUpdate counts the save attempts and returns the row's outcome, so no save
    // reaches the database.
    assets::AssetFormWork work;
    work.AddorUpdate = [&](assets::FrmAsset&) {
        ++saved;
        return saveSucceeds;
    };
    AssetsFixture f(work);
    assets::FrmAsset& form = f.open();
    form.flags.assetChanged = assetChanged;
    form.flags.descriptionChanged = descriptionChanged;
    // An answer is queued only for the rows where a question is expected.
    if (answer >= 0)
        f.shell.ui.answerMessage(static_cast<MsgResult>(answer));

    // close() on the subwindow returns whether it really closed, which must match the row.
    QCOMPARE(f.main->childWindows().find("frmAsset")->close(), closed);
    QCOMPARE(f.shell.ui.messages(), asked ? QStringList{"Save Changes?"} : QStringList{});
    if (asked)
        QCOMPARE(f.shell.ui.callsOf(UiCall::Message)[0].buttons, MsgButtons::YesNoCancel);
    QCOMPARE(saved, saves);
    // A window that stayed open still has a change flag set, so a later close asks again.
    if (!closed)
        QVERIFY(form.flags.assetChanged || form.flags.descriptionChanged);
}

// Esc on a window whose asset nobody has changed closes it at once, from whichever field the focus
// is in: a key that changes nothing is no edit to ask about.
void AssetFormTest::escClosesAnUntouchedWindowFromEveryField() {
    AssetsFixture f;
    f.shell.fresh.exec(
        "UPDATE tblCompany SET [AMT Book] = 1, [State Book] = 1, [Other Book] = 1 WHERE id = 1");
    addLocation("Main office");
    addAsset({.name = "Desk", .company = 1, .method = kMacrs});
    // Every control Tab reaches on the window just opened.
    QStringList fields;
    {
        // The fields are gathered on a window of their own, which is then unloaded and deleted, so
        // every field below starts on a fresh window.
        assets::FrmAsset& form = f.open();
        // A field counts when it belongs to the form, is enabled and visible, takes Tab focus and
        // has a name, and each name is kept once.
        for (QWidget* w = form.nextInFocusChain(); w != &form; w = w->nextInFocusChain())
            if (form.isAncestorOf(w) && w->isEnabled() && w->isVisibleTo(&form) &&
                (w->focusPolicy() & Qt::TabFocus) && !w->objectName().isEmpty() &&
                !fields.contains(w->objectName()))
                fields << w->objectName();
        QVERIFY(f.entry->unloadAsset());
        // Forces pending deleteLater calls to run now, so the closed form is really gone before
        // the next open.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // These checks guard against an empty or partial list, which would make the loop below pass
    // trivially; txtAmtCost is there because the extra books are on.
    QVERIFY(fields.contains(QStringLiteral("txtNotes")));
    QVERIFY(fields.contains(QStringLiteral("txtTagNbr")));
    QVERIFY(fields.contains(QStringLiteral("txtAmtCost")));
    QStringList asked;
    for (const QString& name : fields) {
        assets::FrmAsset& form = f.open();
        QVERIFY(QTest::qWaitForWindowActive(f.main.get(), kEventWaitMs));
        QWidget* field = form.findChild<QWidget*>(name);
        field->setFocus();
        QCOMPARE(QApplication::focusWidget(), field);
        // A QPointer turns null when the subwindow is deleted, so a window that closed and was
        // destroyed is not touched afterwards.
        const QPointer<QMdiSubWindow> frame = f.main->childWindows().find("frmAsset");
        QTest::keyClick(field, Qt::Key_Escape);
        // A field counts as asking when Esc brought up any message or left the window visible.
        if (!f.shell.ui.messages().isEmpty() || (frame && frame->isVisible()))
            asked << name;
        f.shell.ui.clear();
        // A window still open after Esc is closed with No queued, so a question it raises cannot
        // keep the next round waiting.
        if (frame && frame->isVisible()) {
            f.shell.ui.answerMessage(MsgResult::No);
            frame->close();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // No form may remain after the round, so the next open builds a new one.
        QVERIFY(!f.entry->form());
    }
    QCOMPARE(asked, QStringList());
}

void AssetFormTest::theEnabledStateFollowsTheValuesOnly() {
    AssetsFixture f(storageWork());
    const Arranged a = arrange(f.shell.fresh, true, false, false);
    // A class with method id 3, life 15 and amortization code 197, which the amortized asset below
    // is entered by.
    f.shell.fresh.exec(
        "INSERT INTO tblDeprClass (Method_ID, Description, [Life], [If Auto - Type], [Amortize #], ID_acct)"
        " VALUES (3, 'Goodwill', '15', 'N/A', '197', 0)");
    assets::FrmAsset& form = f.open();
    QVERIFY(QTest::qWaitForWindowActive(f.main.get(), kEventWaitMs));
    const QStringList opened = enabledStates(form);
    QVERIFY(opened.contains(QStringLiteral("txtAmorizeCode off")));
    QVERIFY(opened.contains(QStringLiteral("cmdSave off")));

    // An amortized asset, typed and saved: its method switches the amortization code on.
    enterByClass(form, "Goodwill", "15000", "Amortize", "Goodwill");
    // Choosing the amortizing class switches the amortization code field on and fills it from the
    // class row's code, 197.
    QVERIFY(form.txtAmorizeCode->isEnabled());
    QCOMPARE(form.txtAmorizeCode->text(), QStringLiteral("197"));
    form.cmdCopy->click();
    type(form.txtBookCost, "15000");
    type(form.txtBookLife, "15");
    chooseData(*form.cboAccounts, a.account);
    form.cmdSave->click();
    // Only the first 11 characters are compared, so the check holds whatever follows "Asset
    // Added".
    QCOMPARE(f.status().left(11), QStringLiteral("Asset Added"));
    // The blank form after the save is the one first opened: the same fields for Tab to reach.
    QCOMPARE(enabledStates(form), opened);
    form.cmdNew->click();
    QCOMPARE(enabledStates(form), opened);
}

void AssetFormTest::setCompanyLeavesAFormThatStaysOpenAlone() {
    AssetsFixture f;
    assets::FrmAsset& form = f.open();
    form.flags.assetChanged = true;
    // Cancel is queued for the "Save Changes?" question raised by choosing a company while the
    // asset is marked changed.
    f.shell.ui.answerMessage(MsgResult::Cancel);
    f.main->menuItem("mnuSelectCompany")->trigger();
    QCOMPARE(f.shell.ui.messages(), QStringList{"Save Changes?"});
    QVERIFY(f.shell.ui.callsOf(UiCall::Modal).empty()); // no company picker under an open asset
    // After Cancel, the form remains open and still belongs to the entry.
    QCOMPARE(f.entry->form(), &form);

    // Answering No lets the company choice go ahead, and the company form opens modally.
    f.shell.ui.answerMessage(MsgResult::No);
    f.main->menuItem("mnuSelectCompany")->trigger();
    QCOMPARE(f.shell.ui.textsOf(UiCall::Modal), QStringList{"frmCompany"});
}

void AssetFormTest::emptyFormShowsItsMessagesAndFocusesTheFirst() {
    AssetsFixture f(storageWork());
    assets::FrmAsset& form = f.open();
    QVERIFY(QTest::qWaitForWindowActive(f.main.get(), kEventWaitMs));
    // In-service and business percent are emptied as well, so their "missing" messages join the
    // others.
    form.txtInService->clear();
    form.txtBusinessPercent->clear();
    form.cmdSave_Click();
    // Every failed check appends its message followed by a space, in this order, to one status
    // line shown in red.
    QCOMPARE(f.status(),
             QStringLiteral("Description Missing! Cost Missing! Method Missing! In service date is "
                            "missing! Life Missing! Business % Can't be blank! Book Cost need to be "
                            "greater then zero. Book Life need to be greater then zero. Account Missing! "));
    QCOMPARE(statusColour(*f.main), QColor(255, 0, 0));
    // The focus goes to the first field named missing, the description, and each failing caption
    // turns red; class is not required, so its caption stays black.
    QCOMPARE(form.focusWidget(), form.txtDescription);
    for (const QWidget* caption : {form.lblInService, form.lblDescription, form.lblCost, form.lblMethod,
                                   form.lblLife, form.lblAutoBusiness, form.lblAccount})
        QCOMPARE(textColour(*caption), kRed);
    QCOMPARE(textColour(*form.lblClass), kBlack);

    // The next check starts from black captions.
    form.txtDescription->setText("Desk");
    form.cmdSave_Click();
    QCOMPARE(textColour(*form.lblDescription), kBlack);
}

void AssetFormTest::buttonsWithoutTheirWorkStayDisabled() {
    {
        AssetsFixture f;
        assets::FrmAsset& form = f.open();
        for (const QPushButton* b : {form.cmdSearch, form.cmd179, form.cmdMidConvention})
            QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));
    }
    QStringList done;
    assets::AssetFormWork work;
    work.Search = [&](assets::FrmAsset& form) {
        done << "Search";
        // Setting edit mode in the Search hook is what enables Save afterwards.
        form.SetAssetEditMode(true); // as a stored asset's load does
    };
    work.Do179Deduction = [&](assets::FrmAsset&, std::int16_t year) { done << QString("179 %1").arg(year); };
    work.ShowMidQtrCheck = [&](assets::FrmAsset&, std::int16_t year) {
        done << QString("MidQtr %1").arg(year);
    };
    work.DeleteAsset = [&](assets::FrmAsset&, std::int32_t asset, std::int32_t company) {
        done << QString("Delete %1 of %2").arg(asset).arg(company);
    };
    AssetsFixture f(work);
    assets::FrmAsset& form = f.open();
    QVERIFY(form.cmdSearch->isEnabled());
    form.cmdSearch->click();
    QVERIFY(form.cmdSave->isEnabled()); // the stored asset retrieved may be saved

    // Each answer is queued before its click. "2004" reaches the 179 hook as 2004, the empty
    // answer cancels the convention check so its hook does not run, and "2003" reaches it as 2003.
    f.shell.ui.answerInput("2004");
    form.cmd179->click();
    f.shell.ui.answerInput(""); // cancelled: nothing is checked
    form.cmdMidConvention->click();
    f.shell.ui.answerInput("2003");
    form.cmdMidConvention->click();
    const std::vector<UiCall> inputs = f.shell.ui.callsOf(UiCall::Input);
    QCOMPARE(inputs.size(), std::size_t(3));
    QCOMPARE(inputs[0].text, QStringLiteral("Enter Fiscal Year"));
    QCOMPARE(inputs[0].title, QStringLiteral("Check 179"));
    // All three prompts propose 2025 as the fiscal year.
    QCOMPARE(inputs[0].proposed, QStringLiteral("2025"));
    QCOMPARE(inputs[1].title, QStringLiteral("Check Convention"));

    form.setAssetId("17");
    form.cmdDelete->setEnabled(true);
    // Only one answer is queued: the first Delete is cancelled, and the second, with no answer
    // queued, leads to the DeleteAsset hook with asset 17 of company 1.
    f.shell.ui.answerMessage(MsgResult::Cancel);
    form.cmdDelete->click();
    form.cmdDelete->click();
    const std::vector<UiCall> questions = f.shell.ui.callsOf(UiCall::Message);
    QCOMPARE(questions.size(), std::size_t(2));
    QCOMPARE(questions[0].text,
             QStringLiteral("Delete asset 17 and all depreciation for this asset? To keep an "
                            "audit trail for this asset use the disposition option instead of "
                            "deleting it."));
    QCOMPARE(questions[0].title, QStringLiteral("Delete Asset."));
    QCOMPARE(questions[0].buttons, MsgButtons::OkCancel);
    // The default answer is Cancel, so a plain Enter keeps the asset.
    QCOMPARE(questions[0].defaultAnswer, MsgResult::Cancel); // Enter keeps the asset
    QCOMPARE(done, (QStringList{"Search", "179 2004", "MidQtr 2003", "Delete 17 of 1"}));
}

void AssetFormTest::theMenuBarKeepsItsKeysInTheAssetWindow_data() {
    QTest::addColumn<int>("key");          // 0: the key Retrieve's caption marks
    QTest::addColumn<QString>("pressed");  // the button the key pressed; empty: none
    QTest::addColumn<QString>("menuOpen"); // the menu the key opened; empty: none
    // Key 0 stands for the letter Retrieve's own caption marks, which is looked up during the
    // test.
    QTest::newRow("Retrieve's own key") << 0 << "cmdSearch"
                                        << "";
    // Each menu title whose letter a button of the window once marked, the button enabled.
    QTest::newRow("Federal Reports, not Retrieve") << int(Qt::Key_R) << ""
                                                   << "mnuReports";
    QTest::newRow("Defaults, not Delete") << int(Qt::Key_D) << ""
                                          << "mnuDefaults";
    QTest::newRow("Book, not the Book schedule") << int(Qt::Key_B) << ""
                                                 << "mnuBook";
    QTest::newRow("File") << int(Qt::Key_F) << ""
                          << "mnuFile";
    // No control and no menu marks Q: nothing happens, and the field types no "q" either.
    QTest::newRow("a key nobody marks types nothing") << int(Qt::Key_Q) << ""
                                                      << "";
}

// The asset window of an asset that is shown (Delete and the schedules enabled) leaves every menu
// title its key: Alt and a title's letter opens that menu and presses no button.
void AssetFormTest::theMenuBarKeepsItsKeysInTheAssetWindow() {
    QFETCH(int, key);
    QFETCH(QString, pressed);
    QFETCH(QString, menuOpen);
    assets::AssetFormWork work;
    // An empty Search hook lets Retrieve be pressed without loading anything, while the clicked
    // connections below still record the press.
    work.Search = [](assets::FrmAsset&) {};
    AssetsFixture f(work);
    assets::FrmAsset& form = f.open();
    QVERIFY(QTest::qWaitForWindowActive(f.main.get()));
    // These buttons are enabled as they would be for a shown asset, so their marked letters could
    // compete with the menu titles.
    for (QPushButton* b : {form.cmdDelete, form.cmdBookSchedule, form.cmdDeprSchedule})
        b->setEnabled(true);
    QStringList clicked;
    for (QAbstractButton* b : form.findChildren<QAbstractButton*>())
        connect(b, &QAbstractButton::clicked, &form, [&clicked, b] { clicked << b->objectName(); });
    if (key == 0)
        key = test::accessKeyOf(form.cmdSearch->text())[0].key();

    // From a field whose rules take no key of their own.
    form.txtTagNbr->setFocus();
    test::pressAltKey(Qt::Key(key), form.txtTagNbr);
    if (!pressed.isEmpty())
        QEL_TRY_COMPARE(clicked, QStringList{pressed});
    // Every menu title must keep its caption, only the expected menu may be open, and each menu is
    // closed, so the remaining checks start from closed menus.
    for (const MenuDef& def : menuTable()) {
        QAction* title = f.main->menuItem(QString::fromUtf8(def.name));
        QCOMPARE(title->text(), QString::fromUtf8(def.caption));
        QMenu* menu = title->menu();
        if (!menu)
            continue;
        if (menuOpen == QLatin1String(def.name))
            QEL_TRY_VERIFY(menu->isVisible());
        else
            QVERIFY2(!menu->isVisible(), def.name);
        menu->close();
    }
    // The only button pressed is the expected one, or none at all, and no message appears.
    QCOMPARE(clicked, pressed.isEmpty() ? QStringList() : QStringList{pressed});
    QCOMPARE(form.txtTagNbr->text(), QString());
    QVERIFY(f.shell.ui.messages().isEmpty());
}

void AssetFormTest::aScreenReaderNamesEveryField() {
    AssetsFixture f;
    assets::FrmAsset& form = f.open();
    // A field without a name of its own would be read by the title of its frame.
    QStringList frames;
    for (const QGroupBox* frame : form.findChildren<QGroupBox*>())
        frames << frame->title();
    QStringList unnamed;
    QStringList names;
    for (QWidget* field : form.findChildren<QWidget*>()) {
        // Inputs are combos, check boxes and line edits that are not a combo's own editor, since
        // that editor is named through its combo.
        const bool input =
            qobject_cast<QComboBox*>(field) || qobject_cast<QCheckBox*>(field) ||
            (qobject_cast<QLineEdit*>(field) && !qobject_cast<QComboBox*>(field->parentWidget()));
        if (!input || !field->isVisibleTo(&form))
            continue;
        const QString name = QAccessible::queryAccessibleInterface(field)->text(QAccessible::Name);
        // A field whose accessible name is empty, or only repeats a frame title, is listed with
        // the name it got.
        if (name.isEmpty() || frames.contains(name))
            unnamed << field->objectName() + QStringLiteral("=") + name;
        names << name;
    }
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(", ")));
    // A spot check that a few fields carry their specific names, including the book fields and the
    // bonus boxes.
    for (const char* name :
         {"AMT Cost", "State Life", "Other Salvage", "Book Cost", "179 amount", "Class", "30%", "50%"})
        QVERIFY2(names.contains(QString::fromLatin1(name)), name);
}

QEL_QTEST_REGISTER(AssetFormTest);

} // namespace qel::test
