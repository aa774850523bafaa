#include "tests/app/program/TypedAndImportedAssetTest.h"

#include "common/Convert.h"
#include "common/Text.h"
#include "server/engine/MonthlyDepr.h"
#include "server/support/AssetCodes.h"
#include "server/support/ImportSheet.h"
#include "tests/app/program/SampleEntry.h"
#include "tests/testsupport/QtTestMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <map>
#include <set>

namespace qel::test {
namespace {

// The differences the workbook cannot express, as the comparison names them.
// - The workbook gives the special allowance in dollars (column D), not the bonus box that gave
//   it: an imported asset's box is left Null, and the asset window finds it again from the
//   amount when it opens the asset (bonusShown below).
const char* const kBonusBox = "tblAssets.Bonus_Choice";
// - It has no column for the asset class, nor for the amortization code (the code section of
//   Form 4562 Part VI) the class gives an amortized asset.
const char* const kClass = "tblAssets.depr_class_id";
const char* const kAmortizeCode = "tblAssets.amortize_code";
// - A vehicle gets the company's next vehicle number either way, so the one typed first and the
//   one imported after it are numbered apart.
const char* const kVehicleNumber = "tblAssets.vehicle_num";
// - Column I must name a convention (1 to 4) where the asset window may leave none chosen (0)
//   for a method that takes none; "None" (4) runs the same.
const char* const kConventionLeftOut = "tblAssets.convention";
// It has no columns for the AMT, State and Other books: an imported asset takes every book the
// company keeps as the asset window's Copy gives it, the Federal figures copied, which is what a
// typed asset stores when Copy is pressed before Save.

std::string shown(const Variant& v) {
    return v.isNull() ? "Null" : v.toString();
}

// Everything stored of one asset, field by field: "table.column" (with the book of a book's
// row) to the value as text. The asset's own number is left out; the rows of a table that holds
// several per asset are one field each, in their order.
std::map<std::string, std::string> storedAsset(const ProgramFixture& f, std::int64_t asset) {
    std::map<std::string, std::string> out;
    const Variant id(asset);
    auto columns = [&](const std::string& prefix, const Recordset& rs, std::string_view key) {
        for (const RecordsetRow row : rs.rows())
            for (std::size_t c = 0; c < rs.fieldCount(); ++c)
                if (rs.field(c).name != key)
                    out[prefix + rs.field(c).name] = shown(row.at(c));
        if (rs.RecordCount() == 0)
            out[prefix.substr(0, prefix.size() - 1)] = "no row";
    };
    columns("tblAssets.", f.fresh.conn().query("SELECT * FROM tblAssets WHERE Asset_num = ?", {id}),
            "Asset_num");
    columns("tblAssetDescription.",
            f.fresh.conn().query("SELECT * FROM tblAssetDescription WHERE [Asset ID] = ?", {id}), "Asset ID");
    auto rows = [&](const std::string& name, const Recordset& rs) {
        std::string text;
        for (const RecordsetRow row : rs.rows()) {
            for (std::size_t c = 0; c < rs.fieldCount(); ++c)
                text += (c ? " " : "") + shown(row.at(c));
            text += "; ";
        }
        out[name] = text.empty() ? "none" : text;
    };
    for (const int book : {3, 4, 5})
        rows("tblBookMethods book " + std::to_string(book),
             f.fresh.conn().query("SELECT ClientId, DeprMethodId, Life, Cost, BusinessPercent, Section179,"
                                  " Allowance, ConventionId, Salvage, Actual_Method, CostBasis, BonusCboId"
                                  " FROM tblBookMethods WHERE AssetId = ? AND BookId = ?",
                                  {id, Variant(book)}));
    for (const int book : {1, 3, 4, 5})
        rows("tblDepr book " + std::to_string(book),
             f.fresh.conn().query("SELECT client_num, [year], depr, accum_depr FROM tblDepr"
                                  " WHERE asset_num = ? AND BookId = ? ORDER BY [year]",
                                  {id, Variant(book)}));
    rows("tblPeriodDepr", f.fresh.conn().query("SELECT client_num, period, depr, accum_depr, id_acct"
                                               " FROM tblPeriodDepr WHERE asset_num = ? ORDER BY period",
                                               {id}));
    return out;
}

// The fields in which the two assets differ, each with both values: "field: typed ..., imported
// ...".
std::map<std::string, std::string> differences(const std::map<std::string, std::string>& typed,
                                               const std::map<std::string, std::string>& imported) {
    std::map<std::string, std::string> out;
    std::set<std::string> fields;
    for (const auto& [field, value] : typed)
        fields.insert(field);
    for (const auto& [field, value] : imported)
        fields.insert(field);
    for (const std::string& field : fields) {
        const auto t = typed.find(field);
        const auto i = imported.find(field);
        const std::string a = t == typed.end() ? "absent" : t->second;
        const std::string b = i == imported.end() ? "absent" : i->second;
        if (a != b)
            out[field] = "typed " + a + ", imported " + b;
    }
    return out;
}

// What the asset window shows of the bonus once it opens the asset (Retrieve by its number): the
// boxes ticked and the allowance.
QString bonusShown(assets::FrmAsset& form, std::int64_t asset) {
    form.txtAssetID->setText(QString::number(asset));
    form.cmdSearch->click();
    return QStringLiteral("30 %1, 50 %2, 100 %3, allowance %4")
        .arg(form.chkBonus->isChecked())
        .arg(form.chk50Bonus->isChecked())
        .arg(form.chk100Bonus->isChecked())
        .arg(form.lbl30Allowance->text());
}

// Enters every asset both ways on the sample company (typed first, all of them, then one
// import), posts the financial book through February 2026 and compares each pair.
void enterAndCompare(ProgramFixture& f, const std::vector<Entry>& entries, bool copyToBooks = false) {
    assets::FrmAsset& form = assetWindow(f);
    for (const Entry& e : entries) {
        typeAndSave(form, e, copyToBooks);
        // A warning of the save may stand before its outcome.
        QVERIFY2(status(f).contains(QLatin1String("Asset Added. Asset ID: ")),
                 qPrintable(e.name + (": " + status(f))));
    }
    std::vector<std::vector<Variant>> sheet;
    for (const Entry& e : entries)
        sheet.push_back(sheetRow(f, e));
    const std::vector<std::string> log = importThroughTheMenu(f, sheet, "entries.xlsx");
    std::string lines;
    for (const std::string& line : log)
        lines += line + "\n";
    QVERIFY2(status(f).startsWith(QLatin1String("Data Imported")),
             qPrintable(status(f) + "\n" + lines.c_str()));

    MonthlyDepr monthly;
    for (const char* period : {"202512", "202601", "202602"})
        monthly.DoMonthlyDepr(period, kSample);

    // Every asset is compared before the test fails, so that its message lists every one that
    // differs otherwise than expected.
    QString unexpected;
    for (const Entry& e : entries) {
        // A name is kept as far as the description box holds it.
        const std::vector<std::int64_t> both =
            assetsNamed(f, firstCharacters(e.name, import::kNameCharacters).c_str());
        QVERIFY2(both.size() == 2, e.name);
        std::set<std::string> expected{kBonusBox};
        expected.insert(e.differs.begin(), e.differs.end());
        QString detail;
        std::set<std::string> found;
        for (const auto& [field, values] : differences(storedAsset(f, both[0]), storedAsset(f, both[1]))) {
            found.insert(field);
            detail += QString::fromStdString("\n    " + field + ": " + values);
        }
        if (found != expected) {
            QString wanted;
            for (const std::string& field : expected)
                wanted += QString::fromStdString(" " + field);
            unexpected +=
                QStringLiteral("\n%1 differs in:%2\n  where expected:%3").arg(e.name, detail, wanted);
        }
        const QString typed = bonusShown(form, both[0]);
        if (const QString imported = bonusShown(form, both[1]); imported != typed)
            unexpected += QStringLiteral("\n%1 opens with the bonus %2 typed, %3 imported")
                              .arg(e.name, typed, imported);
    }
    // The test's own message is cut short; the whole list goes to the log.
    if (!unexpected.isEmpty())
        qWarning().noquote() << unexpected;
    QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected));
}

// An asset of each method and kind.
std::vector<Entry> eachMethodAndKind() {
    return {
        {.name = "MACRS 3 years",
         .method = "MACRS",
         .life = "3",
         .convention = "Half Year",
         .cost = "3000",
         .bookLife = "3"},
        {.name = "MACRS 5 years",
         .method = "MACRS",
         .life = "5",
         .convention = "Half Year",
         .cost = "5000",
         .bookLife = "5"},
        {.name = "MACRS 7 years with 179",
         .method = "MACRS",
         .life = "7",
         .convention = "Half Year",
         .amount179 = "2000"},
        {.name = "MACRS 10 years, 30 % bonus",
         .method = "MACRS",
         .life = "10",
         .convention = "Half Year",
         .bonus = "30",
         .allowance = "3600",
         .bookLife = "10"},
        {.name = "MACRS 15 years, 50 % bonus",
         .method = "MACRS",
         .life = "15",
         .convention = "Half Year",
         .bonus = "50",
         .allowance = "6000",
         .bookLife = "15"},
        {.name = "MACRS 20 years, 100 % bonus",
         .method = "MACRS",
         .life = "20",
         .convention = "Half Year",
         .bonus = "100",
         .allowance = "12000",
         .bookLife = "20"},
        {.name = "Rental house",
         .method = "MACRS",
         .life = "27.5",
         .convention = "Mid Month",
         .cost = "200000",
         .bookLife = "30",
         .inService = "06/2025"},
        {.name = "Office building",
         .method = "MACRS",
         .life = "39",
         .convention = "Mid Month",
         .cost = "500000",
         .bookLife = "40",
         .inService = "06/2025"},
        {.name = "ADS 10 years", .method = "ADS", .life = "10", .convention = "Half Year", .bookLife = "10"},
        {.name = "Straight line 10 years",
         .method = "S/L",
         .life = "10",
         .bookLife = "10",
         .differs = {kConventionLeftOut}},
        {.name = "MACRS 150 7 years", .method = "MACRS 150", .life = "7", .convention = "Half Year"},
        {.name = "Patent",
         .method = "Amortize",
         .className = "Section 197 intangibles",
         .life = "15",
         .cost = "15000",
         .bookLife = "15",
         .differs = {kClass, kAmortizeCode, kConventionLeftOut}},
        {.name = "Land",
         .method = "Non-Depr",
         .life = "0",
         .cost = "80000",
         .bookLife = "0",
         .differs = {kConventionLeftOut}},
        {.name = "Car at 75 %",
         .method = "Listed",
         .className = "Passenger automobile",
         .life = "5",
         .percent = "75",
         .convention = "Half Year",
         .cost = "30000",
         .bookLife = "5",
         .vehicle = true,
         .differs = {kClass, kVehicleNumber}},
        {.name = "Car at 80 % with 179",
         .method = "Listed",
         .className = "Passenger automobile",
         .life = "5",
         .percent = "80",
         .convention = "Half Year",
         .amount179 = "5000",
         .cost = "30000",
         .bookLife = "5",
         .vehicle = true,
         .differs = {kClass, kVehicleNumber}},
        {.name = "Car with a 50 % bonus",
         .method = "Listed",
         .className = "Passenger automobile",
         .life = "5",
         .convention = "Half Year",
         .bonus = "50",
         .allowance = "15000",
         .cost = "30000",
         .bookLife = "5",
         .vehicle = true,
         .differs = {kClass, kVehicleNumber}},
        {.name = "Car at 50 %",
         .method = "Listed",
         .className = "Passenger automobile",
         .life = "5",
         .percent = "50",
         .convention = "Half Year",
         .cost = "30000",
         .bookLife = "5",
         .vehicle = true,
         .differs = {kClass, kVehicleNumber}},
        {.name = "Machine at 40 %",
         .method = "MACRS",
         .life = "5",
         .percent = "40",
         .convention = "Half Year",
         .bookLife = "5"},
        {.name = "Mid-quarter machine",
         .method = "MACRS",
         .life = "5",
         .convention = "Mid Qtr",
         .bookLife = "5",
         .inService = "11/2025"},
        {.name = "Machine sold",
         .method = "MACRS",
         .life = "7",
         .convention = "Half Year",
         .inService = "01/2025",
         .sold = "10/2025",
         .soldAmt = "9000"},
        {.name = "Machine without a book",
         .method = "MACRS",
         .life = "7",
         .convention = "Half Year",
         .noBook = true},
        {.name = "Car expensed by 179",
         .method = "Listed",
         .className = "Passenger automobile",
         .life = "5",
         .convention = "Half Year",
         .amount179 = "10000",
         .cost = "10000",
         .bookLife = "5",
         .vehicle = true,
         .differs = {kClass, kVehicleNumber}},
        {.name = "Conference room chairs, twelve, in oak",
         .method = "MACRS",
         .life = "7",
         .convention = "Half Year",
         .notes = "  Delivered in March  "},
        {.name = "Machine with cents at 50 %",
         .method = "MACRS",
         .life = "5",
         .percent = "50",
         .convention = "Half Year",
         .cost = "12001.4",
         .bookLife = "5"},
        {.name = "Machine with cents and a bonus",
         .method = "MACRS",
         .life = "5",
         .percent = "60",
         .convention = "Half Year",
         .amount179 = "100.6",
         .bonus = "50",
         .allowance = "3545.02",
         .salvage = "10.2",
         .cost = "12001.4",
         .bookLife = "5"},
        {.name = "Machine with its own book",
         .method = "MACRS",
         .life = "7",
         .convention = "Half Year",
         .salvage = "1000",
         .bookCost = "11000",
         .bookLife = "10",
         .notes = "Book life of ten years"},
    };
}

} // namespace

void TypedAndImportedAssetTest::eachMethodAndKindIsStoredAlikeEitherWay() {
    const auto f = sampleProgram();
    enterAndCompare(*f, eachMethodAndKind());
}

// A company that keeps the AMT, State and Other books: the asset window stores each book with the
// Federal figures copied into it (Copy), and so does the import; every book is stored alike,
// with its figures, its allowance choice and its rows. Before, an imported asset had no book but
// the Federal one, so that the books' reports left it out.
void TypedAndImportedAssetTest::theAlternativeBooksAreCopiedEitherWay() {
    const auto f = sampleProgram();
    f->fresh.conn().execute(
        "UPDATE tblCompany SET [AMT Book] = 1, [State Book] = 1, [Other Book] = 1 WHERE id = 1");
    std::vector<Entry> entries = {
        {.name = "Machine in every book", .method = "MACRS", .life = "7", .convention = "Half Year"},
        {.name = "Rental house in every book",
         .method = "MACRS",
         .life = "27.5",
         .convention = "Mid Month",
         .cost = "200000",
         .bookLife = "30",
         .inService = "06/2025"}};
    // Those of each kind whose books take a section 179 expense, an allowance or a vehicle's
    // limits.
    for (const Entry& e : eachMethodAndKind())
        for (const char* name :
             {"MACRS 7 years with 179", "MACRS 15 years, 50 % bonus", "Machine with cents and a bonus",
              "Car with a 50 % bonus", "Car at 50 %", "Car expensed by 179"})
            if (e.name == std::string(name))
                entries.push_back(e);
    QCOMPARE(entries.size(), std::size_t{8});
    enterAndCompare(*f, entries, true);
}

QEL_QTEST_REGISTER(TypedAndImportedAssetTest);

} // namespace qel::test
