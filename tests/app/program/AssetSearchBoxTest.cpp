#include "tests/app/program/AssetSearchBoxTest.h"

#include "common/NumberCheck.h"
#include "tests/app/program/SampleEntry.h"
#include "tests/testsupport/AccessKeys.h"
#include "tests/testsupport/EventWait.h"
#include "tests/testsupport/QtTestMain.h"

#include <QAbstractButton>
#include <QSignalSpy>

namespace qel::test {
namespace {

const char* const kDockName = "Dock warehouse";
const char* const kCopierName = "Office copier Canon IR-2625";

// Two assets of the sample company besides its own, stored whole, so that Save takes them as they
// are loaded.
const AssetRow kDock{.name = kDockName,
                     .method = kMacrs,
                     .cost = 250000,
                     .life = 39,
                     .convention = kMidMonth,
                     .caption = "S/L",
                     .bookLife = 39,
                     .bookCost = 250000};
const AssetRow kCopier{.name = kCopierName,
                       .method = kMacrs,
                       .cost = 4200,
                       .life = 5,
                       .convention = kHalfYear,
                       .caption = "200 DB",
                       .bookLife = 5,
                       .bookCost = 4200};
const AssetRow kSampleAsset{
    .company = kSample, .business = 1, .placed = "2025-03-01", .account = kSampleAccountId, .catchUp = true};

// Presses the button's access key where the focus is, as the user reaches the button by it, and
// waits until the button has been clicked (it shows itself pressed first).
void clickByAccessKey(QAbstractButton& button) {
    QSignalSpy clicked(&button, &QAbstractButton::clicked);
    pressAccessKey(button);
    QEL_TRY_COMPARE(clicked.count(), 1);
}

// Types into the Description box of the search band, its text selected first, as the user does
// after moving into it.
void typeDescription(assets::FrmAsset& form, const QString& text) {
    form.cboAssets->setFocus();
    form.cboAssets->lineEdit()->selectAll();
    QTest::keyClicks(form.cboAssets, text);
}

} // namespace

void AssetSearchBoxTest::retrieveLoadsTheAssetTheSearchBandShows_data() {
    QTest::addColumn<bool>("dockFirst"); // the Dock warehouse is retrieved first by its description
    QTest::addColumn<int>("answer");    // to "Save Changes?" after the Dock's notes are edited; 0: not edited
    QTest::addColumn<QString>("box");   // where the text is typed: "description" or "id"
    QTest::addColumn<QString>("typed"); // "#copier": the copier's asset number
    QTest::addColumn<QString>("shown"); // the asset the window shows after Retrieve; "" none
    QTest::addColumn<QString>("said");  // on the status line; "#dock": the Dock's asset number

    const int unedited = 0;
    const QString none;
    const QString noMatch = QStringLiteral(" No asset in the list is described as \"Zebra\". ");
    // The box completes "Office c" to the copier's description, which Retrieve takes, in whichever
    // case the start was typed.
    QTest::newRow("completed, on a fresh window") << false << unedited << "description"
                                                  << "Office c" << kCopierName << none;
    QTest::newRow("completed, another asset shown") << true << unedited << "description"
                                                    << "Office c" << kCopierName << none;
    QTest::newRow("completed from small letters") << true << unedited << "description"
                                                  << "warehouse s"
                                                  << "Warehouse shelving" << none;
    // Edits of the asset shown are asked about first; what was typed is taken either way.
    QTest::newRow("completed, the edits dropped") << true << int(MsgResult::No) << "description"
                                                  << "Office c" << kCopierName << none;
    QTest::newRow("completed, the edits saved")
        << true << int(MsgResult::Yes) << "description"
        << "Office c" << kCopierName << "Asset Updated. Asset ID: #dock";
    QTest::newRow("an asset ID, another asset shown") << true << unedited << "id"
                                                      << "#copier" << kCopierName << none;
    // A text no asset of the list has loads nothing: the window keeps what it showed.
    QTest::newRow("no such description, on a fresh window") << false << unedited << "description"
                                                            << "Zebra" << none << noMatch;
    QTest::newRow("no such description, another asset shown") << true << unedited << "description"
                                                              << "Zebra" << kDockName << noMatch;
    QTest::newRow("no such description, the edits saved")
        << true << int(MsgResult::Yes) << "description"
        << "Zebra" << none << "Asset Updated. Asset ID: #dock" + noMatch;
    QTest::newRow("no such asset ID") << true << unedited << "id"
                                      << "99999" << none << " No data found. ";
}

void AssetSearchBoxTest::retrieveLoadsTheAssetTheSearchBandShows() {
    QFETCH(bool, dockFirst);
    QFETCH(int, answer);
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, said);
    const auto f = sampleProgram();
    for (const AssetRow& asset : {kDock, kCopier})
        addAsset(asset, kSampleAsset);
    assets::FrmAsset& form = assetWindow(*f);
    const auto number = [&](const char* name) {
        const std::vector<std::int64_t> found = assetsNamed(*f, name);
        return found.empty() ? QString() : QString::number(found.front());
    };
    const QString dock = number(kDockName);
    const QString copier = number(kCopierName);
    QVERIFY(!dock.isEmpty() && !copier.isEmpty());
    typed.replace(QLatin1String("#copier"), copier);
    said.replace(QLatin1String("#dock"), dock);

    if (dockFirst) {
        typeDescription(form, QStringLiteral("Dock"));
        QTest::keyClick(form.cboAssets, Qt::Key_Return);
        clickByAccessKey(*form.cmdSearch);

        QCOMPARE(form.lblAssetId->text(), dock);
    }
    if (answer != 0) {
        type(form.txtNotes, QStringLiteral("Loading bay"));
        f->ui.answerMessage(MsgResult(answer));
    }
    f->ui.clear();
    if (box == QLatin1String("id"))
        type(form.txtAssetID, typed);
    else
        typeDescription(form, typed);

    clickByAccessKey(*form.cmdSearch);

    QCOMPARE(f->ui.messages(), answer != 0 ? QStringList{QStringLiteral("Save Changes?")} : QStringList());
    QCOMPARE(form.txtDescription->text(), shown);
    QCOMPARE(form.lblAssetId->text(), shown.isEmpty() ? QString() : number(shown.toUtf8().constData()));
    QCOMPARE(status(*f), said);
    const QString notes = QString::fromStdString(
        f->fresh.value("SELECT notes FROM tblAssets WHERE Asset_num = " + dock.toStdString()).toString());
    QCOMPARE(notes, answer == int(MsgResult::Yes) ? QStringLiteral("Loading bay") : QString());
}

void AssetSearchBoxTest::retrieveAfterANewAssetShowsExactlyTheRetrievedAsset_data() {
    QTest::addColumn<QString>("typed"); // the new asset: "desk", "car", or "limited car"
    QTest::addColumn<QString>("box");   // where the land is named: "description" or "id"
    QTest::newRow("a desk, the land's number typed") << "desk"
                                                     << "id";
    QTest::newRow("a car, the land's number typed") << "car"
                                                    << "id";
    QTest::newRow("a desk, the land chosen by its description") << "desk"
                                                                << "description";
    QTest::newRow("a car, the land chosen by its description") << "car"
                                                               << "description";
    // The save lowers the car's allowance to its first-year limit and stops for it to be reviewed.
    QTest::newRow("a car at its first-year limit, the land's number typed") << "limited car"
                                                                            << "id";
}

// A new asset typed and not saved, then Retrieve of the sample's land (asset 4): "Save Changes?"
// answered Yes adds the new asset, and the window then shows the land exactly, with its number, in
// edit mode; a Save then says it updated the land and changes nothing of it. A save that stops
// (a car's allowance lowered to its limit, to be reviewed) keeps the car as typed, new, and loads
// nothing: the next Save adds the car and never speaks of the land, whose number was typed.
void AssetSearchBoxTest::retrieveAfterANewAssetShowsExactlyTheRetrievedAsset() {
    QFETCH(QString, typed);
    QFETCH(QString, box);
    const auto f = sampleProgram();
    const char* const land = "Land, 210 Harbor Road";
    const std::string landRow =
        "SELECT Asset_name || '|' || Cost || '|' || depr_method || '|' || life || '|' || notes || '|' || "
        "bussiness_percent || '|' || book_cost || '|' || Id_acct || '|' || In_Service_date || '|' || "
        "vehicle_num FROM tblAssets WHERE Asset_num = 4";
    const std::string landBefore = f->fresh.value(landRow).toString();
    QCOMPARE(QString::fromStdString(landBefore).section('|', 0, 0), QString::fromLatin1(land));
    const Entry desk{.name = "Standing desk",
                     .method = "MACRS",
                     .className = "Office furniture",
                     .convention = "Half Year",
                     .cost = "1200",
                     .inService = "04/2025"};
    const Entry car{.name = "Sales car",
                    .method = "Listed",
                    .className = "Passenger automobile",
                    .life = "5",
                    .percent = "80",
                    .convention = "Half Year",
                    .cost = "30000",
                    .bookLife = "5",
                    .inService = "06/2025",
                    .vehicle = true};
    Entry limitedCar = car;
    limitedCar.percent = "100";
    limitedCar.bonus = "100";
    const bool stopped = typed == QLatin1String("limited car");
    const Entry& entry = typed == QLatin1String("desk") ? desk : stopped ? limitedCar : car;
    assets::FrmAsset& form = assetWindow(*f);
    typeAsset(form, entry);
    if (box == QLatin1String("id"))
        type(form.txtAssetID, QStringLiteral("4"));
    else
        typeDescription(form, QString::fromLatin1(land));
    f->ui.answerMessage(MsgResult::Yes); // "Save Changes?"
    if (entry.vehicle && !stopped)
        f->ui.answerMessage(MsgResult::Yes); // the car is used by its owner: its use is asked
    f->ui.clear();

    clickByAccessKey(*form.cmdSearch);

    QCOMPARE(f->ui.messages().value(0), QStringLiteral("Save Changes?"));
    if (stopped) {
        QVERIFY(assetsNamed(*f, entry.name).empty());
        QCOMPARE(form.lblAssetId->text(), QString());
        QCOMPARE(form.txtDescription->text(), QString::fromLatin1(entry.name));
        QVERIFY(!form.flags.editMode);
        f->ui.answerMessage(MsgResult::Yes); // the car's use is asked
        form.cmdSave->click();
        const std::vector<std::int64_t> cars = assetsNamed(*f, entry.name);
        QCOMPARE(cars.size(), 1u);
        QCOMPARE(status(*f), QStringLiteral("Asset Added. Asset ID: %1").arg(cars.front()));
        QCOMPARE(f->fresh.value(landRow).toString(), landBefore);
        return;
    }
    QCOMPARE(assetsNamed(*f, entry.name).size(), 1u);
    QCOMPARE(form.lblAssetId->text(), QStringLiteral("4"));
    QVERIFY(form.flags.editMode);
    QCOMPARE(form.txtDescription->text(), QString::fromLatin1(land));
    QCOMPARE(form.cboMethod->currentText(), QStringLiteral("Non-Depr"));
    QCOMPARE(form.cboClass->currentIndex(), -1);
    QCOMPARE(form.lblAutoNum->text(), QString());
    QCOMPARE(form.txtBusinessPercent->text(), QStringLiteral("100"));
    QCOMPARE(form.txtInService->displayText(), QStringLiteral("07/2020"));
    QCOMPARE(amountOf(form.txtCost->text().toStdString()), 95000.0);
    QCOMPARE(form.lbl30Allowance->text(), QString());

    f->ui.clear();
    form.cmdSave->click();
    QCOMPARE(status(*f), QStringLiteral("Asset Updated. Asset ID: 4"));
    QCOMPARE(f->fresh.value(landRow).toString(), landBefore);
    QCOMPARE(assetsNamed(*f, entry.name).size(), 1u);
}

QEL_QTEST_REGISTER(AssetSearchBoxTest);

} // namespace qel::test
