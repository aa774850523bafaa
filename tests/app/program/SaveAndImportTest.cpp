#include "tests/app/program/SaveAndImportTest.h"

#include "common/Convert.h"
#include "form4562/FormAmounts.h"
#include "server/engine/MonthlyDepr.h"
#include "server/support/DeprSupport.h"
#include "tests/app/assets/UserTyping.h"
#include "tests/app/program/SampleEntry.h"
#include "tests/testsupport/QtTestMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <optional>
#include <set>

namespace qel::test {
namespace {

const char* const kEquipment = "Furniture and equipment";
constexpr std::int32_t kEquipmentAccount = 1;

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

bool contains(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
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

void SaveAndImportTest::eachAssetGetsTheSameSection179FlagOrRefusalEitherWay() {
    const auto f = sampleProgram();
    struct Case {
        Asset asset;
        std::optional<bool> flag; // the Type_179 stored; nothing: refused
        const char* refusal;      // what it may not take section 179 as
    };
    const Case cases[] = {
        {{"Building marked 179", "MACRS", "", "39", "100", "", true, "500000", "39", "06/2025", 1, 39,
          kMidMonth, true},
         false,
         ""},
        {{"Building with 179", "MACRS", "", "39", "100", "50000", true, "500000", "39", "06/2025", 1, 39,
          kMidMonth, false},
         true,
         ""},
        {{"Rental house with 179", "MACRS", "", "27.5", "100", "10000", true, "200000", "27.5", "06/2025", 1,
          27.5, kMidMonth, true},
         std::nullopt,
         "residential rental property (27.5 years)"},
        {{"Machine with 179", "MACRS", "", "7", "100", "5000", true, "12000", "7", "06/2025", 1, 7, kHalfYear,
          true},
         true,
         ""},
        {{"Machine without 179", "MACRS", "", "7", "100", "", false, "12000", "7", "06/2025", 1, 7, kHalfYear,
          false},
         true,
         ""},
        {{"Car at 40 % with 179", "Listed", "Passenger automobile", "", "40", "3000", true, "30000", "5",
          "06/2025", 9, 5, kHalfYear, true},
         std::nullopt,
         "property used 50 % or less for business"},
        {{"Patent with 179", "Amortize", "Section 197 intangibles", "", "100", "2000", true, "15000", "15",
          "06/2025", 3, 15, kHalfYear, false},
         std::nullopt,
         "amortized property"},
        {{"Land with 179", "Non-Depr", "", "0", "100", "1000", true, "80000", "0", "06/2025", 10, 0,
          kHalfYear, true},
         std::nullopt,
         "property that is not depreciated"},
    };

    // Through the asset window: saved, or refused with the field named.
    assets::FrmAsset& form = assetWindow(*f);
    for (const Case& c : cases) {
        typeAndSave(form, c.asset);
        if (c.flag) {
            QVERIFY2(status(*f).startsWith(QLatin1String("Asset Added")), qPrintable(status(*f)));
            continue;
        }
        const QString refusal = QStringLiteral("179 is not allowed on ") + c.refusal + QStringLiteral("! ");
        QVERIFY2(status(*f).endsWith(refusal), qPrintable(status(*f)));
        f->ui.answerMessage(MsgResult::No); // "Save Changes?"
        form.cmdNew->click();
        QVERIFY2(form.txtDescription->text().isEmpty(), c.asset.name);
    }

    // Through the import: the refused rows refuse their workbook, naming row and column; the
    // others are imported, a column G that the rule overrides noted.
    std::vector<std::vector<Variant>> taken, refused;
    for (const Case& c : cases)
        (c.flag ? taken : refused).push_back(sheetRow(c.asset));
    const std::vector<std::string> refusals = importThroughTheMenu(*f, refused, "refused.xlsx");
    QCOMPARE(status(*f), QStringLiteral("Invalid Import data. See Import Log."));
    int row = 2;
    for (const Case& c : cases)
        if (!c.flag)
            QVERIFY2(contains(refusals, std::string("179 deduction (H) is not allowed on ") + c.refusal +
                                            " for row " + std::to_string(row++)),
                     c.asset.name);
    const std::vector<std::string> notes = importThroughTheMenu(*f, taken, "taken.xlsx");
    QCOMPARE(status(*f), QStringLiteral("Data Imported. See Import Log."));
    row = 2;
    for (const Case& c : cases) {
        if (!c.flag)
            continue;
        const std::string noted = "Type_179 (G) is " + std::string(c.asset.columnG ? "TRUE" : "FALSE");
        const bool hasNote = std::any_of(notes.begin(), notes.end(), [&](const std::string& line) {
            return line.starts_with(noted) && line.ends_with(" for row " + std::to_string(row));
        });
        QCOMPARE(hasNote, c.asset.columnG != *c.flag);
        ++row;
    }

    // The same flag either way; nothing of a refused asset stored.
    std::set<std::int64_t> flagged;
    for (const Case& c : cases) {
        const std::vector<std::int64_t> stored = assetsNamed(*f, c.asset.name);
        QCOMPARE(stored.size(), std::size_t(c.flag ? 2 : 0));
        for (const std::int64_t asset : stored) {
            const bool type179 =
                f->fresh.value("SELECT Type_179 FROM tblAssets WHERE Asset_num = " + std::to_string(asset))
                    .toBool();
            QVERIFY2(type179 == *c.flag, c.asset.name);
            if (type179)
                flagged.insert(asset);
        }
    }

    // The limit check, the 179 worksheet and Form 4562 Part I count the same assets: those the
    // worksheet lists, every one flagged above among them.
    DeprSupport support;
    const Recordset sheet = support.Get179WrkSheet(kSample, kSampleYear);
    std::set<std::int64_t> listed;
    double basis = 0, elected = 0;
    for (const RecordsetRow r : sheet.rows()) {
        listed.insert(r.at(1).toInt64());
        basis += r.at(2).toDouble();
        elected += r.at(3).toDouble();
    }
    QVERIFY(std::includes(listed.begin(), listed.end(), flagged.begin(), flagged.end()));
    const Recordset totals = support.Get179andCostTotal(kSample, kSampleYear);
    QCOMPARE(totals[0].toDouble(), basis);
    QCOMPARE(totals[1].toDouble(), elected);
    form4562::FormValues v;
    form4562::RunTotals run;
    form4562::listedPropertyAndVehicles(kSample, kSampleYear, v);
    form4562::amortizationAndSection179(kSample, kSampleYear, v, run);
    QCOMPARE(leadingNumber(v.line2), basis);
    // Lines 6 and 7 together claim what the limit check counts.
    QCOMPARE(leadingNumber(v.line6[0][2]) + leadingNumber(v.line6[1][2]) + v.line29, elected);
}

QEL_QTEST_REGISTER(SaveAndImportTest);

} // namespace qel::test
