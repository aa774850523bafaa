#include "tests/app/program/SaveAndImportTest.h"

#include "common/Convert.h"
#include "form4562/FormAmounts.h"
#include "server/engine/MonthlyDepr.h"
#include "server/support/DeprSupport.h"
#include "tests/app/program/SampleEntry.h"
#include "tests/testsupport/QtTestMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>

namespace qel::test {
namespace {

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
    const Entry machine{.name = "Machine",
                        .method = "MACRS",
                        .life = "7",
                        .convention = "Half Year",
                        .box = true,
                        .bookLife = "7.5",
                        .columnG = true};
    typeAndSave(assetWindow(*f), machine);
    QVERIFY2(status(*f).startsWith(QLatin1String("Asset Added")), qPrintable(status(*f)));
    QVERIFY(importThroughTheMenu(*f, {sheetRow(*f, machine)}, "machine.xlsx").empty());
    QCOMPARE(status(*f), QStringLiteral("Data Imported"));
    const std::vector<std::int64_t> both = assetsNamed(*f, machine.name);
    QCOMPARE(both.size(), std::size_t(2));

    // Placed in service in March, first seen by the posting of December: both are caught up, by
    // the ten months since March at 133.33 each (a month's amount is posted in cents).
    MonthlyDepr monthly;
    for (const char* period : {"202512", "202601", "202602"})
        monthly.DoMonthlyDepr(period, kSample);
    const QStringList saved = periods(*f, both[0]);
    QCOMPARE(saved, (QStringList{"202512 1333.3 1333.3", "202601 133.33 1466.63", "202602 133.33 1599.96"}));
    QCOMPARE(periods(*f, both[1]), saved);
}

// A book cost of 1000.005 is stored as 1000, typed or imported (the import log notes it): every
// posted period, the last of the one-year book life included, is whole cents. The end month once
// held the accumulated amount 1000.005.
void SaveAndImportTest::aBookCostOfFractionsOfACentIsPostedInWholeCents() {
    const auto f = sampleProgram();
    const Entry machine{.name = "Machine booked at 1000.005",
                        .method = "MACRS",
                        .life = "7",
                        .convention = "Half Year",
                        .box = true,
                        .bookCost = "1000.005",
                        .bookLife = "1",
                        .columnG = true};
    typeAndSave(assetWindow(*f), machine);
    QVERIFY2(status(*f).startsWith(QLatin1String("Asset Added")), qPrintable(status(*f)));
    const std::vector<std::string> log = importThroughTheMenu(*f, {sheetRow(*f, machine)}, "cents.xlsx");
    QVERIFY(status(*f).startsWith(QLatin1String("Data Imported")));
    const std::vector<std::int64_t> both = assetsNamed(*f, machine.name);
    QCOMPARE(both.size(), std::size_t(2));

    MonthlyDepr monthly;
    for (const char* period : {"202512", "202601", "202602", "202603", "202604"})
        monthly.DoMonthlyDepr(period, kSample);
    for (const std::int64_t asset : both) {
        const Recordset rs = f->fresh.conn().query(
            "SELECT period, depr, accum_depr FROM tblPeriodDepr WHERE asset_num = ? ORDER BY period",
            {Variant(asset)});
        QVERIFY(rs.RecordCount() > 0);
        for (const RecordsetRow row : rs.rows())
            for (const std::size_t c : {1, 2}) {
                const double cents = row.at(c).toDouble() * 100;
                QVERIFY2(std::fabs(cents - std::round(cents)) < 1e-6,
                         (row.at(0).toString() + " " + row.at(c).toString()).c_str());
            }
        QCOMPARE(
            f->fresh
                .value("SELECT max(accum_depr) FROM tblPeriodDepr WHERE asset_num = " + std::to_string(asset))
                .toDouble(),
            1000.0);
        QCOMPARE(f->fresh.value("SELECT book_cost FROM tblAssets WHERE Asset_num = " + std::to_string(asset))
                     .toDouble(),
                 1000.0);
    }
    QVERIFY(contains(log, "Book Cost (M) 1000.005 is stored in cents: 1000 for row 2"));
    QCOMPARE(status(*f), QStringLiteral("Data Imported. See Import Log."));
}

void SaveAndImportTest::eachAssetGetsTheSameSection179FlagOrRefusalEitherWay() {
    const auto f = sampleProgram();
    struct Case {
        Entry asset;
        std::optional<bool> flag; // the Type_179 stored; nothing: refused
        const char* refusal;      // what it may not take section 179 as
    };
    const Case cases[] = {
        {{.name = "Building marked 179",
          .method = "MACRS",
          .life = "39",
          .convention = "Mid Month",
          .box = true,
          .cost = "500000",
          .bookLife = "39",
          .inService = "06/2025",
          .columnG = true},
         false,
         ""},
        {{.name = "Building with 179",
          .method = "MACRS",
          .life = "39",
          .convention = "Mid Month",
          .amount179 = "50000",
          .cost = "500000",
          .bookLife = "39",
          .inService = "06/2025"},
         true,
         ""},
        {{.name = "Rental house with 179",
          .method = "MACRS",
          .life = "27.5",
          .convention = "Mid Month",
          .amount179 = "10000",
          .cost = "200000",
          .bookLife = "27.5",
          .inService = "06/2025",
          .columnG = true},
         std::nullopt,
         "residential rental property (27.5 years)"},
        {{.name = "Machine with 179",
          .method = "MACRS",
          .life = "7",
          .convention = "Half Year",
          .amount179 = "5000",
          .inService = "06/2025",
          .columnG = true},
         true,
         ""},
        {{.name = "Machine without 179",
          .method = "MACRS",
          .life = "7",
          .convention = "Half Year",
          .inService = "06/2025"},
         true,
         ""},
        {{.name = "Car at 40 % with 179",
          .method = "Listed",
          .className = "Passenger automobile",
          .life = "5",
          .percent = "40",
          .convention = "Half Year",
          .amount179 = "3000",
          .cost = "30000",
          .bookLife = "5",
          .inService = "06/2025",
          .vehicle = true,
          .columnG = true},
         std::nullopt,
         "property used 50 % or less for business"},
        {{.name = "Patent with 179",
          .method = "Amortize",
          .className = "Section 197 intangibles",
          .life = "15",
          .amount179 = "2000",
          .cost = "15000",
          .bookLife = "15",
          .inService = "06/2025"},
         std::nullopt,
         "amortized property"},
        {{.name = "Land with 179",
          .method = "Non-Depr",
          .life = "0",
          .amount179 = "1000",
          .cost = "80000",
          .bookLife = "0",
          .inService = "06/2025",
          .columnG = true},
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
        (c.flag ? taken : refused).push_back(sheetRow(*f, c.asset));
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
    form4562::amortizationAndSection179(kSample, {kSampleYear, kSampleYear}, v, run);
    QCOMPARE(leadingNumber(v.line2), basis);
    // Lines 6 and 7 together claim what the limit check counts.
    QCOMPARE(leadingNumber(v.line6[0][2]) + leadingNumber(v.line6[1][2]) + v.line29, elected);
}

// Listed property used 50 % or less for business takes no special allowance: the asset window
// refuses the ticked box, naming it, and the sheet check the row's column D. The field rules
// untick the box when the business percent, the class or the life is left at such a use; it is
// still ticked when the save is reached from the keyboard with the business percent just typed
// (the field's rule runs only when the field is left). Such a car once stored the allowance of
// its box, which reduced its basis and appeared on no line of Form 4562.
void SaveAndImportTest::listedPropertyAtHalfUseTakesNoAllowanceEitherWay() {
    const auto f = sampleProgram();
    const Entry car{.name = "Car at 40 % with a 50 % bonus",
                    .method = "Listed",
                    .className = "Passenger automobile",
                    .life = "5",
                    .percent = "40",
                    .convention = "Half Year",
                    .bonus = "50",
                    .allowance = "6000",
                    .cost = "30000",
                    .bookLife = "5",
                    .inService = "06/2025",
                    .vehicle = true,
                    .columnG = true};
    assets::FrmAsset& form = assetWindow(*f);
    type(form.txtDescription, car.name);
    type(form.txtInService, car.inService);
    type(form.txtCost, car.cost);
    choose(form.cboMethod, car.method);
    choose(form.cboClass, car.className);
    choose(form.cboConvention, car.convention);
    form.chk50Bonus->click();
    QCOMPARE(form.lbl30Allowance->text(), QStringLiteral("15000"));
    type(form.txtBookCost, car.cost);
    type(form.txtBookLife, car.bookLife);
    choose(form.cboAccounts, kSampleAccount);
    type(form.txtBusinessPercent, car.percent);
    form.cmdSave->click();
    QVERIFY2(status(*f).endsWith(QStringLiteral(
                 "The 50 % allowance is not allowed on listed property used 50 % or less for business! ")),
             qPrintable(status(*f)));
    QVERIFY(assetsNamed(*f, car.name).empty());

    const std::vector<std::string> log = importThroughTheMenu(*f, {sheetRow(*f, car)}, "car.xlsx");
    QVERIFY(contains(log,
                     "Bonus Allowance (D) is not allowed on listed property used 50 % or less for business "
                     "for row 2"));
    QCOMPARE(status(*f), QStringLiteral("Invalid Import data. See Import Log."));
    QVERIFY(assetsNamed(*f, car.name).empty());
}

// Typed or imported, a machine at 40 % runs 200 % declining balance and is stored and printed on
// line 19b of Form 4562 so (it was stored "S/L", and the line showed "N/A" beside the sample's
// other 5-year property of the year); a car at 50.5 % is used more than 50 % for business: it runs
// MACRS (not ADS) and is printed on line 26 with its business use.
void SaveAndImportTest::propertyAroundHalfUseRunsAndShowsItsMethodEitherWay() {
    const auto f = sampleProgram();
    const Entry machine{.name = "Machine at 40 %",
                        .method = "MACRS",
                        .life = "5",
                        .percent = "40",
                        .convention = "Half Year",
                        .bookLife = "5"};
    const Entry car{.name = "Car at 50.5 %",
                    .method = "Listed",
                    .className = "Passenger automobile",
                    .life = "5",
                    .percent = "50.5",
                    .convention = "Half Year",
                    .cost = "30000",
                    .bookLife = "5",
                    .vehicle = true,
                    .columnG = true};
    assets::FrmAsset& form = assetWindow(*f);
    for (const Entry& e : {machine, car}) {
        typeAndSave(form, e);
        QVERIFY2(status(*f).startsWith(QLatin1String("Asset Added")), qPrintable(status(*f)));
    }
    QVERIFY(importThroughTheMenu(*f, {sheetRow(*f, machine), sheetRow(*f, car)}, "both.xlsx").empty());
    QCOMPARE(status(*f), QStringLiteral("Data Imported"));

    // 12,000 x 40 % x 20 %; 30,000 x 50.5 % x 20 % (ADS would take 10 %).
    const std::pair<const Entry*, const char*> firstYears[] = {{&machine, "960"}, {&car, "3030"}};
    for (const auto& [e, amount] : firstYears) {
        const std::vector<std::int64_t> both = assetsNamed(*f, e->name);
        QCOMPARE(both.size(), std::size_t(2));
        for (const std::int64_t asset : both) {
            const std::string id = std::to_string(asset);
            QCOMPARE(f->fresh.value("SELECT actual_method FROM tblAssets WHERE Asset_num = " + id).toString(),
                     std::string("200 DB"));
            QCOMPARE(
                f->fresh
                    .value("SELECT depr FROM tblDepr WHERE BookId = 1 AND [year] = 2025 AND asset_num = " +
                           id)
                    .toString(),
                std::string(amount));
        }
    }

    form4562::FormValues v;
    form4562::RunTotals run;
    form4562::listedPropertyAndVehicles(kSample, kSampleYear, v);
    form4562::depreciationAndSummary(kSample, {kSampleYear, kSampleYear}, v, run);
    QCOMPARE(v.line19[1].method, std::string("200 DB"));
    QStringList cars;
    for (const form4562::ListedRow& row : v.line26)
        if (row.property == car.name)
            cars << QString::fromStdString(row.businessUse + " " + row.method + " " + row.deduction);
    QCOMPARE(cars, (QStringList{"50.5 200 DB 3030", "50.5 200 DB 3030"}));
    for (const form4562::ListedRow& row : v.line27)
        QVERIFY2(row.property.empty(), row.property.c_str());
}

QEL_QTEST_REGISTER(SaveAndImportTest);

} // namespace qel::test
