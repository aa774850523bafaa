// The asset picker: typing the start of a description completes it from the list and Enter picks
// that asset, without adding an entry; the asset its box shows is the one its text describes,
// completed or typed, Enter pressed or not; a list the data server cannot give leaves the picker
// as it was, after the error box.
#include "tests/app/assets/AssetPickerTest.h"

#include "app/assets/AssetPicker.h"
#include "app/shell/ComboRoutines.h"
#include "server/data/Db.h"
#include "tests/app/assets/AssetsFixture.h"
#include "tests/testsupport/EventWait.h"
#include "tests/testsupport/QtTestMain.h"
#include "tests/testsupport/TestData.h"

#include <QComboBox>
#include <QLineEdit>

#include <map>

namespace qel::test {

void AssetPickerTest::typingCompletesAndPicksAnAsset() {
    AssetsFixture f;
    addAsset({.name = "Office desk", .company = 1, .method = kMacrs});
    const std::int32_t truck = addAsset({.name = "Truck", .company = 1, .method = kMacrs});
    addAsset({.name = "Trailer", .company = 1, .method = kMacrs});
    assets::FrmAsset& form = f.open();
    QCOMPARE(form.cboAssets->count(), 3);
    QVERIFY(QTest::qWaitForWindowActive(f.main.get(), kEventWaitMs));
    form.cboAssets->setFocus();
    QTest::keyClicks(form.cboAssets, "tru");
    QCOMPARE(form.cboAssets->currentText().toLower(), QStringLiteral("truck"));
    QTest::keyClick(form.cboAssets, Qt::Key_Return);
    QCOMPARE(form.picker().shownAsset(), std::optional<std::int32_t>(truck));
    QCOMPARE(form.cboAssets->count(), 3);
}

void AssetPickerTest::theBoxShowsTheAssetOfItsText_data() {
    QTest::addColumn<QString>("chosen"); // the asset whose entry is chosen first; "" none
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown"); // the asset found; "" none
    // The assets: Truck, Trailer, and Desk 1 and Desk 2, both described as "Desk".
    QTest::newRow("a start, completed") << ""
                                        << "tru"
                                        << "Truck";
    QTest::newRow("the whole description in small letters") << ""
                                                            << "trailer"
                                                            << "Trailer";
    QTest::newRow("blanks after the description") << ""
                                                  << "Truck  "
                                                  << "Truck";
    QTest::newRow("typed over the entry chosen") << "Truck"
                                                 << "tra"
                                                 << "Trailer";
    QTest::newRow("no entry's description") << "Truck"
                                            << "Van"
                                            << "";
    QTest::newRow("nothing typed") << ""
                                   << ""
                                   << "";
    // Of two assets of one description the one chosen is taken, whichever comes first.
    QTest::newRow("the one chosen of two alike, Desk 1") << "Desk 1"
                                                         << ""
                                                         << "Desk 1";
    QTest::newRow("the one chosen of two alike, Desk 2") << "Desk 2"
                                                         << ""
                                                         << "Desk 2";
}

void AssetPickerTest::theBoxShowsTheAssetOfItsText() {
    QFETCH(QString, chosen);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    AssetsFixture f;
    std::map<QString, std::int32_t> assets;
    for (const char* name : {"Truck", "Desk 1", "Desk 2", "Trailer"}) {
        const QString asset = QString::fromLatin1(name);
        assets[asset] =
            addAsset({.name = asset.section(' ', 0, 0).toStdString(), .company = 1, .method = kMacrs});
    }
    assets::FrmAsset& form = f.open();
    QVERIFY(QTest::qWaitForWindowActive(f.main.get(), kEventWaitMs));
    if (!chosen.isEmpty())
        form.cboAssets->setCurrentIndex(form.cboAssets->findData(assets.at(chosen), kItemDataRole));
    form.cboAssets->setFocus();
    if (!typed.isEmpty()) {
        form.cboAssets->lineEdit()->selectAll();
        QTest::keyClicks(form.cboAssets, typed);
    }
    QCOMPARE(form.picker().shownAsset(),
             shown.isEmpty() ? std::nullopt : std::optional<std::int32_t>(assets.at(shown)));
}

void AssetPickerTest::aFailedListKeepsThePicker() {
    AssetsFixture f;
    addAsset({.name = "Office desk", .company = 1, .method = kMacrs});
    assets::FrmAsset& form = f.open();
    db().Disconnect(); // every list now fails with "not connected"
    form.GetAssetList();
    QCOMPARE(form.cboAssets->count(), 1);
    QCOMPARE(f.shell.ui.messages().size(), 1);
    QVERIFY2(f.shell.ui.messages()[0].startsWith("Error in GetAssetList "),
             qPrintable(f.shell.ui.messages()[0]));
}

QEL_QTEST_REGISTER(AssetPickerTest);

} // namespace qel::test
