// Loading an asset and saving it without an edit leaves every stored row of it byte for byte as
// it was: the form shows exactly what was saved (the bonus box, the method, the section 179 flag,
// Adjust Depr, the notes) and the save derives nothing else from it.
#include "tests/app/assets/AssetReloadTest.h"

#include "tests/app/assets/AssetEntryData.h"
#include "tests/app/assets/AssetsFixture.h"
#include "tests/app/assets/UserTyping.h"
#include "tests/testsupport/EventWait.h"
#include "tests/testsupport/QtTestMain.h"

#include "server/engine/MonthlyDepr.h"

#include <QRegularExpression>

#include <functional>
#include <iterator>

namespace qel::test {
namespace {

// The tables that keep something of an asset, by the column that names it.
constexpr std::pair<const char*, const char*> kAssetTables[] = {
    {"tblAssets", "Asset_num"},     {"tblAssetDescription", "[Asset Id]"}, {"tblDepr", "asset_num"},
    {"tblPeriodDepr", "asset_num"}, {"tblBookMethods", "AssetId"},         {"tblAutoUse", "asset_id"},
};

// Every row of the asset in every table that keeps something of it: each value with its storage
// class and its exact text (a real to 20 significant digits, a text quoted as stored), the rows
// of a table in the order of their values. The row ids are left out: the description row is
// written anew by every save.
QStringList assetRows(const FreshDatabase& db, std::int32_t asset) {
    QStringList rows;
    for (const auto& [table, assetColumn] : kAssetTables) {
        const Recordset columns = db.conn().query(std::string("PRAGMA table_info(") + table + ")");
        std::string values;
        for (const RecordsetRow column : columns.rows()) {
            const std::string c = "[" + column.at(1).toString() + "]";
            values += std::string(values.empty() ? "" : " || '|' || ") + "typeof(" + c + ") || ':' || " +
                      "CASE typeof(" + c + ") WHEN 'real' THEN printf('%!.20e', " + c + ") ELSE quote(" + c +
                      ") END";
        }
        const Recordset rs = db.conn().query("SELECT " + values + " AS v FROM " + table + " WHERE " +
                                             assetColumn + " = " + std::to_string(asset) + " ORDER BY 1");
        for (const RecordsetRow row : rs.rows())
            rows << QString::fromStdString(std::string(table) + " " + row.at(0).toString());
    }
    return rows;
}

// Retrieves the asset, saves it without an edit, and compares its rows before and after.
void reloadAndSave(AssetsFixture& f, FrmAsset& form, std::int32_t asset) {
    const QStringList before = assetRows(f.shell.fresh, asset);
    QVERIFY(!before.isEmpty());
    retrieve(form, asset);
    QCOMPARE(form.lblAssetId->text(), QString::number(asset));
    f.shell.ui.clear();
    form.cmdSave->click();
    // The validation's questions of a stored asset may come (a prior year, a sale); no failure.
    QCOMPARE(f.shell.ui.messages().filter(QRegularExpression("^Error")), QStringList());
    QVERIFY2(form.lblAssetId->text().isEmpty(), qPrintable("not saved: " + f.status()));
    const QStringList after = assetRows(f.shell.fresh, asset);
    QCOMPARE(after, before);
}

// The asset last added to the picker.
std::int32_t lastAdded(const FrmAsset& form) {
    return itemData(*form.cboAssets, form.cboAssets->count() - 1);
}

// The company's classes of a listed car, a building and a purchased intangible.
struct Classes {
    std::int32_t car = 0;
    std::int32_t goodwill = 0;
};

std::int32_t addClassRow(const FreshDatabase& db, int method, const std::string& description,
                         const std::string& life, const std::string& vehicle, const std::string& amortize) {
    db.exec(
        "INSERT INTO tblDeprClass (Method_ID, Description, [Life], [If Auto - Type], [Amortize #], ID_acct) "
        "VALUES (" +
        std::to_string(method) + ", '" + description + "', '" + life + "', '" + vehicle + "', '" + amortize +
        "', 0)");
    return db.value("SELECT max(ID) FROM tblDeprClass").toInt32();
}

// The fields every crafted asset has: description, in-service month, cost, account and book.
void fillCommon(FrmAsset& f, const Arranged& a, const QString& name, const QString& cost) {
    f.txtDescription->setText(name);
    f.txtInService->setText("03/2025");
    f.txtCost->setText(cost);
    chooseData(*f.cboAccounts, a.account);
    f.txtBookCost->setText(cost);
    f.txtBookLife->setText("5");
}

using Enter = std::function<void(AssetsFixture&, FrmAsset&, const Arranged&, const Classes&)>;

// A listed car of 40,000 at 75 % business use with the 100 % bonus: its allowance of 30,000 is
// lowered to the 2025 limit of 20,200 x 0.75 = 15,150 by the first Save, the second stores it.
void enterCappedCar(AssetsFixture&, FrmAsset& f, const Arranged& a, const Classes& c) {
    fillCommon(f, a, "Capped car", "40000");
    chooseMethod(f, "Listed");
    chooseData(*f.cboClass, c.car);
    chooseText(*f.cboLife, "5");
    f.txtBusinessPercent->setText("75");
    chooseText(*f.cboConvention, "Half Year");
    f.lblAutoNum->setText("1");
    f.chk100Bonus->setChecked(true);
    f.cmdSave->click();
    QCOMPARE(f.lbl30Allowance->text(), QStringLiteral("15150"));
    f.cmdSave->click();
}

// An office building typed in tab order: method, no class, life, business percent, convention.
void enterBuildingInTabOrder(AssetsFixture&, FrmAsset& f, const Arranged& a, const Classes&) {
    type(f.txtDescription, "Office building");
    type(f.txtCost, "500000");
    choose(f.cboMethod, "MACRS");
    moveTo(f.cboClass);
    type(f.cboLife, "39");
    type(f.txtBusinessPercent, "100");
    moveTo(f.cboConvention);
    type(f.txtBookCost, "500000");
    type(f.txtBookLife, "39");
    chooseData(*f.cboAccounts, a.account);
    f.txtNotes->setText("Main street");
    f.cmdSave->click();
}

void enterMacrs150(AssetsFixture&, FrmAsset& f, const Arranged& a, const Classes&) {
    fillCommon(f, a, "Orchard", "80000");
    chooseMethod(f, "MACRS 150");
    chooseText(*f.cboLife, "20");
    chooseText(*f.cboConvention, "Half Year");
    f.chk179->setChecked(true);
    f.cmdSave_Click(); // set, not typed: nothing has switched Save on
}

void enterIntangible(AssetsFixture&, FrmAsset& f, const Arranged& a, const Classes& c) {
    fillCommon(f, a, "Customer list", "24000");
    chooseMethod(f, "Amortize");
    chooseData(*f.cboClass, c.goodwill);
    chooseText(*f.cboLife, "15");
    f.txtAmorizeCode->setText("197");
    chooseText(*f.cboConvention, "Half Year");
    f.cmdSave_Click(); // set, not typed: nothing has switched Save on
}

// The sold desk with every field filled and its three books.
void enterSoldDesk(AssetsFixture&, FrmAsset& f, const Arranged& a, const Classes&) {
    fillDesk(f, a);
    f.cmdCopy_Click();
    f.cmdSave->click();
}

} // namespace

void AssetReloadTest::everySampleAssetSavesBackUnchanged() {
    AssetsFixture f(storageWork(), std::filesystem::path(QEL_SAMPLE_DATABASE), 1);
    FrmAsset& form = f.open();
    const Recordset assets = f.shell.fresh.conn().query(
        "SELECT Asset_num, Asset_name FROM tblAssets WHERE Company_Id = 1 ORDER BY 1");
    QVERIFY(assets.RecordCount() >= 10);
    for (const RecordsetRow row : assets.rows()) {
        const std::string name = row.at(1).toString();
        reloadAndSave(f, form, row.at(0).toInt32());
        if (QTest::currentTestFailed())
            QFAIL(("the sample asset " + name).c_str());
    }
}

namespace {

struct Crafted {
    const char* name;
    Enter enter;
    bool books; // the company keeps the AMT, State and Other books
};

const Crafted kCrafted[] = {
    {"CappedCarWith100PercentBonus", enterCappedCar, false},
    {"BuildingTypedInTabOrder", enterBuildingInTabOrder, false},
    {"Macrs150At20Years", enterMacrs150, false},
    {"AmortizedIntangible", enterIntangible, false},
    {"SoldDeskWithItsBooks", enterSoldDesk, true},
};

} // namespace

void AssetReloadTest::craftedAssetsSaveBackUnchanged_data() {
    QTest::addColumn<int>("row");
    for (std::size_t i = 0; i < std::size(kCrafted); ++i)
        QTest::newRow(kCrafted[i].name) << static_cast<int>(i);
}

void AssetReloadTest::craftedAssetsSaveBackUnchanged() {
    QFETCH(int, row);
    const Crafted& crafted = kCrafted[row];
    AssetsFixture f(storageWork());
    const Arranged a = arrange(f.shell.fresh, crafted.books, crafted.books, crafted.books);
    Classes c;
    c.car = addClassRow(f.shell.fresh, kListed, "Car", "5", "Gas", "0");
    c.goodwill = addClassRow(f.shell.fresh, kAmortize, "Goodwill", "15", "N/A", "197");
    FrmAsset& form = f.open();
    QVERIFY(QTest::qWaitForWindowActive(f.main.get(), kEventWaitMs));
    const int rows = form.cboAssets->count();
    crafted.enter(f, form, a, c);
    QVERIFY2(form.cboAssets->count() == rows + 1,
             qPrintable("not added: " + f.status() + " " + f.shell.ui.messages().join(" / ")));
    reloadAndSave(f, form, lastAdded(form));
    if (QTest::currentTestFailed())
        return;
    // Twice: the first save of a reloaded asset is no special case.
    reloadAndSave(f, form, lastAdded(form));
}

void AssetReloadTest::aCappedCarShowsTheBonusBoxItWasSavedWith() {
    AssetsFixture f(storageWork());
    const Arranged a = arrange(f.shell.fresh, false, false, false);
    Classes c;
    c.car = addClassRow(f.shell.fresh, kListed, "Car", "5", "Gas", "0");
    FrmAsset& form = f.open();
    enterCappedCar(f, form, a, c);
    const std::int32_t car = lastAdded(form);
    QCOMPARE(
        f.shell.fresh.value("SELECT [Allowance 30 %] FROM tblAssets WHERE Asset_num = " + std::to_string(car))
            .toDouble(),
        15150.0);

    retrieve(form, car);
    QVERIFY(form.chk100Bonus->isChecked());
    QVERIFY(!form.chk50Bonus->isChecked());
    QVERIFY(!form.chkBonus->isChecked());
    QCOMPARE(form.lbl30Allowance->text(), QStringLiteral("15150"));
}

// A book life cut through the asset window after monthly periods were posted, so that it ends
// before them: the next period brings the asset to its book cost. 2,400 over two years from
// 01/2025 (100.00 a month), posted through 202509 (900.00); cut to a quarter of a year (its end
// month 202504), the 1,500.00 left come in 202510, and no period after it charges anything.
void AssetReloadTest::aBookLifeCutAfterPostingIsTakenUpByTheNextPeriod() {
    AssetsFixture f(storageWork());
    const Arranged a = arrange(f.shell.fresh, false, false, false);
    FrmAsset& form = f.open();
    fillCommon(form, a, "Kiln", "2400");
    form.txtInService->setText("01/2025");
    form.txtBookLife->setText("2");
    chooseMethod(form, "MACRS 150");
    chooseText(*form.cboLife, "20");
    chooseText(*form.cboConvention, "Half Year");
    form.cmdSave_Click();
    const std::int32_t kiln = lastAdded(form);
    QVERIFY2(kiln > 0, qPrintable(f.status()));

    MonthlyDepr monthly;
    const auto postThrough = [&](const std::string& last) {
        for (std::string p = monthly.GetNextFiscalPeriod(a.company); p <= last;
             p = monthly.GetNextFiscalPeriod(a.company))
            monthly.DoMonthlyDepr(p, a.company);
    };
    postThrough("202509");
    const auto row = [&](const char* period) {
        return f.shell.fresh.conn().query("SELECT depr, accum_depr FROM tblPeriodDepr WHERE asset_num = " +
                                          std::to_string(kiln) + " AND period = '" + period + "'");
    };
    QCOMPARE(row("202509")[1].toDouble(), 900.0);

    retrieve(form, kiln);
    form.txtBookLife->setText("0.25");
    form.cmdSave_Click();
    QVERIFY2(form.lblAssetId->text().isEmpty(), qPrintable("not saved: " + f.status()));
    QCOMPARE(
        f.shell.fresh.value("SELECT fiscal_end_date FROM tblAssets WHERE Asset_num = " + std::to_string(kiln))
            .toDate(),
        Date(2025, 4, 1));

    postThrough("202612");
    const Recordset next = row("202510");
    QCOMPARE(next.RecordCount(), std::size_t{1});
    QCOMPARE(next[0].toDouble(), 1500.0);
    QCOMPARE(next[1].toDouble(), 2400.0);
    QCOMPARE(
        count(f.shell.fresh, "tblPeriodDepr WHERE period > '202510' AND asset_num = " + std::to_string(kiln)),
        std::int64_t{0});
}

QEL_QTEST_REGISTER(AssetReloadTest);

} // namespace qel::test
