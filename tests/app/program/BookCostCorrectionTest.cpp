#include "tests/app/program/BookCostCorrectionTest.h"

#include "app/assets/BooksPanel.h"
#include "tests/app/program/SampleEntry.h"
#include "tests/testsupport/QtTestMain.h"

namespace qel::test {

QEL_QTEST_REGISTER(BookCostCorrectionTest);

namespace {

// Laptops of the sample's computer class, MACRS 5 years, half year: Copy puts the same figures
// into the AMT and State books.
const Entry kLaptops{.name = "Laptops for the sales team",
                     .method = "MACRS",
                     .className = "Computers and peripherals",
                     .convention = "Half Year",
                     .cost = "8500",
                     .bookLife = "5",
                     .inService = "04/2025"};

double stored(const ProgramFixture& f, const std::string& sql) {
    return f.fresh.value(sql).toDouble();
}

// Retrieve by the asset's number.
void retrieve(assets::FrmAsset& form, std::int64_t asset) {
    form.txtAssetID->setText(QString::number(asset));
    form.cmdSearch->click();
}

} // namespace

void BookCostCorrectionTest::aCorrectedCostReachesTheBooksThatHeldTheOldOne() {
    const auto f = sampleProgram();
    f->fresh.exec("UPDATE tblCompany SET [AMT Book] = 1, [State Book] = 1 WHERE id = 1");
    assets::FrmAsset& form = assetWindow(*f);
    typeAndSave(form, kLaptops, true);
    QVERIFY2(status(*f).startsWith(QLatin1String("Asset Added")), qPrintable(status(*f)));
    const std::vector<std::int64_t> numbers = assetsNamed(*f, kLaptops.name);
    QCOMPARE(numbers.size(), 1u);
    const std::int64_t asset = numbers.front();
    const std::string books =
        "SELECT Cost FROM tblBookMethods WHERE AssetId = " + std::to_string(asset) + " AND BookId = ";
    const std::string depreciation = "SELECT depr FROM tblDepr WHERE asset_num = " + std::to_string(asset) +
                                     " AND [year] = 2025 AND BookId = ";

    // The State book's cost set apart.
    retrieve(form, asset);
    QLineEdit* const stateCost = form.books().column(assets::kStateBook).cost;
    QCOMPARE(stateCost->text(), QStringLiteral("8,500")); // as a user types it
    type(stateCost, "8000");
    form.cmdSave->click();
    QCOMPARE(status(*f), QStringLiteral("Asset Updated. Asset ID: %1").arg(asset));
    QCOMPARE(stored(*f, books + "4"), 8000.0);

    // The invoice said 8,750.
    retrieve(form, asset);
    type(form.txtCost, "8750");
    moveTo(form.cboMethod);
    form.cmdSave->click();

    QCOMPARE(status(*f),
             QStringLiteral("Asset Updated. Asset ID: %1. The State book kept its own cost.").arg(asset));
    QCOMPARE(stored(*f, "SELECT Cost FROM tblAssets WHERE Asset_num = " + std::to_string(asset)), 8750.0);
    QCOMPARE(stored(*f, "SELECT book_cost FROM tblAssets WHERE Asset_num = " + std::to_string(asset)),
             8750.0);
    QCOMPARE(stored(*f, books + "3"), 8750.0);
    QCOMPARE(stored(*f, books + "4"), 8000.0);
    // The AMT book runs the Federal method on the Federal cost: the same first year, 20 % of 8,750
    // under the half-year convention.
    QCOMPARE(stored(*f, depreciation + "1"), 1750.0);
    QCOMPARE(stored(*f, depreciation + "3"), 1750.0);
    QCOMPARE(stored(*f, depreciation + "4"), 1600.0);
}

} // namespace qel::test
