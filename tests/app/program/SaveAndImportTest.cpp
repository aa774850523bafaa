#include "tests/app/program/SaveAndImportTest.h"

#include "app/assets/FrmAsset.h"
#include "common/Convert.h"
#include "common/DocumentsFolder.h"
#include "server/engine/MonthlyDepr.h"
#include "tests/app/assets/UserTyping.h"
#include "tests/app/program/ProgramFixture.h"
#include "tests/testsupport/FileLines.h"
#include "tests/testsupport/ImportSheets.h"
#include "tests/testsupport/QtTestMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <filesystem>
#include <memory>
#include <stdexcept>

namespace qel::test {
namespace {

// The sample company: calendar fiscal year, book periods posted through 202511.
constexpr std::int32_t kSample = 1;
constexpr std::int16_t kYear = 2025;
const char* const kEquipment = "Furniture and equipment";
constexpr std::int32_t kEquipmentAccount = 1;

std::unique_ptr<ProgramFixture> sampleProgram() {
    auto f = std::make_unique<ProgramFixture>(std::filesystem::path(QEL_SAMPLE_DATABASE), kSample,
                                              QStringLiteral("Sample Company"), kYear, QDate(2025, 12, 15));
    if (!QTest::qWaitForWindowActive(&f->window))
        throw std::logic_error("the main window never became active");
    return f;
}

QString status(const ProgramFixture& f) {
    return f.window.statusLabel()->text();
}

// Maintenance, Assets: the asset window it opens.
assets::FrmAsset& assetWindow(ProgramFixture& f) {
    f.choose("mnuAssetMaint");
    for (QMdiSubWindow* frame : f.window.childWindows().list())
        if (auto* form = dynamic_cast<assets::FrmAsset*>(frame->widget()))
            return *form;
    throw std::logic_error("Maintenance, Assets opened no asset window");
}

// An asset as the user types it into the asset window and as the import sheet holds it.
struct Asset {
    const char* name;
    const char* method;    // the method list's entry
    const char* className; // the class list's entry; "" for none
    const char* life;      // typed; "" when the class gives it
    const char* percent;   // business percent
    const char* amount;    // the section 179 amount; "" for none
    bool box;              // the 179 box ticked, by hand where the field rules left it off
    const char* cost;
    const char* bookLife;
    const char* inService; // mm/yyyy
    // The sheet's columns that the window takes from its lists.
    int methodId;
    double sheetLife;
    int convention;
    bool columnG;
};

// Types the asset into the window field by field in tab order, each rule running as the field
// is left, and clicks Save.
void typeAndSave(assets::FrmAsset& form, const Asset& a) {
    type(form.txtDescription, a.name);
    type(form.txtInService, a.inService);
    type(form.txtCost, a.cost);
    choose(form.cboMethod, a.method);
    if (*a.className)
        choose(form.cboClass, a.className);
    else
        moveTo(form.cboClass);
    if (*a.life)
        type(form.cboLife, a.life);
    type(form.txtBusinessPercent, a.percent);
    moveTo(form.cboConvention);
    if (a.box && !form.chk179->isChecked())
        form.chk179->click();
    if (*a.amount)
        type(form.txt179Amt, a.amount);
    type(form.txtBookCost, a.cost);
    type(form.txtBookLife, a.bookLife);
    choose(form.cboAccounts, kEquipment);
    form.cmdSave->click();
}

std::vector<Variant> sheetRow(const Asset& a) {
    std::vector<Variant> row = importRow(kSample);
    row[B] = a.name;
    row[C] = leadingNumber(a.cost);
    row[E] = a.methodId;
    const QDate month = QDate::fromString(QString::fromLatin1(a.inService), QStringLiteral("MM/yyyy"));
    row[F] = Date(month.year(), month.month(), 1);
    row[G] = a.columnG;
    row[H] = *a.amount ? Variant(leadingNumber(a.amount)) : Variant();
    row[I] = a.convention;
    row[J] = a.sheetLife;
    row[L] = leadingNumber(a.bookLife);
    row[M] = leadingNumber(a.cost);
    row[N] = leadingNumber(a.percent) / 100;
    row[O] = kEquipmentAccount;
    row[S] = Variant();
    return row;
}

// File, Import Assets with a workbook of these rows; the lines of the import log it leaves (none
// when it leaves none), and the log removed.
std::vector<std::string>
importThroughTheMenu(ProgramFixture& f, const std::vector<std::vector<Variant>>& rows, const char* name) {
    const auto path = f.fresh.folder() / name;
    writeXlsx(path, importSheet(rows));
    f.ui.answerFile(QString::fromStdString(path.string()));
    f.choose("mnuImportAssets");
    std::vector<std::string> lines;
    for (const auto& entry : std::filesystem::directory_iterator(userDocumentsFolder()))
        if (entry.path().filename().string().starts_with("ImportLog-")) {
            lines = fileLines(entry.path().string());
            std::filesystem::remove(entry.path());
        }
    return lines;
}

// An asset's book periods: period, depreciation and accumulated depreciation to the cent.
QStringList periods(const ProgramFixture& f, std::int64_t asset) {
    const Recordset rs = f.fresh.conn().query(
        "SELECT period, round(depr, 2), round(accum_depr, 2) FROM tblPeriodDepr WHERE asset_num = ?"
        " ORDER BY period",
        {Variant(asset)});
    QStringList out;
    for (const RecordsetRow row : rs.rows())
        out << QString::fromStdString(row.at(0).toString() + " " + row.at(1).toString() + " " +
                                      row.at(2).toString());
    return out;
}

// The numbers of the assets of that name, in the order they were stored.
std::vector<std::int64_t> assetsNamed(const ProgramFixture& f, const char* name) {
    const Recordset rs = f.fresh.conn().query(
        "SELECT Asset_num FROM tblAssets WHERE Asset_name = ? ORDER BY Asset_num", {Variant(name)});
    std::vector<std::int64_t> out;
    for (const RecordsetRow row : rs.rows())
        out.push_back(row.at(0).toInt64());
    return out;
}

} // namespace

void SaveAndImportTest::aSavedAndAnImportedMachineGetTheSamePeriods() {
    const auto f = sampleProgram();
    const Asset machine{"Machine", "MACRS", "",        "7", "100", "",        true,
                        "12000",   "7.5",   "03/2025", 1,   7.0,   kHalfYear, true};
    typeAndSave(assetWindow(*f), machine);
    QVERIFY2(status(*f).startsWith(QLatin1String("Asset Added")), qPrintable(status(*f)));
    QVERIFY(importThroughTheMenu(*f, {sheetRow(machine)}, "machine.xlsx").empty());
    QCOMPARE(status(*f), QStringLiteral("Data Imported"));
    const std::vector<std::int64_t> both = assetsNamed(*f, machine.name);
    QCOMPARE(both.size(), std::size_t(2));

    // Placed in service in March, first seen by the posting of December: both are caught up.
    MonthlyDepr monthly;
    for (const char* period : {"202512", "202601", "202602"})
        monthly.DoMonthlyDepr(period, kSample);
    const QStringList saved = periods(*f, both[0]);
    QCOMPARE(saved, (QStringList{"202512 1333.33 1333.33", "202601 133.33 1466.67", "202602 133.33 1600"}));
    QCOMPARE(periods(*f, both[1]), saved);
}

QEL_QTEST_REGISTER(SaveAndImportTest);

} // namespace qel::test
