#include "tests/app/program/VehicleFiscalYearTest.h"

#include "app/vehicles/FrmAutoQst.h"
#include "app/vehicles/FrmAutoUse.h"
#include "common/DocumentsFolder.h"
#include "form4562/FormPdf.h"
#include "tests/app/program/SampleEntry.h"
#include "tests/testsupport/EventWait.h"
#include "tests/testsupport/QtTestMain.h"

#include <QPushButton>
#include <QRadioButton>

namespace qel::test {
namespace {

// A van placed in service in October 2024: with a June year end, month 4 of fiscal year 2025.
const Entry kVan{.name = "Delivery van",
                 .method = "MACRS",
                 .className = "Vans",
                 .life = "5",
                 .convention = "Half Year",
                 .cost = "30000",
                 .bookLife = "5",
                 .inService = "10/2024",
                 .vehicle = true};
constexpr std::int16_t kFiscalYear = 2025;

} // namespace

void VehicleFiscalYearTest::aVanLeadsToTheWindowsAndTheFormOfItsFiscalYear_data() {
    QTest::addColumn<int>("owner");      // the answer to "Is the vehicle used by a sole proprietor..."
    QTest::addColumn<QString>("window"); // the vehicle window the save opens
    QTest::addColumn<QString>("table");  // where what was entered in it is stored
    // Fields of its form, the 2024 edition (fiscal 2025 begins in July 2024): "<number> <value>".
    QTest::addColumn<QStringList>("form");
    // Line 30 (a) at 197, 33 (a) at 218; the answer of 34 (a) at 226, of 35 (a) at 239, of 36 (a)
    // at 252, each in two fields (its Yes and No boxes on the 2025 form).
    QTest::newRow("an owner's van: its use")
        << int(MsgResult::Yes) << "frmAutoUse"
        << "tblAutoUse" << QStringList{"197 9,000", "218 9,300", "226 Yes", "239 Yes", "253 No"};
    // The answers of lines 37 to 41 at 264, 266, 268, 270 and 272, each in two fields.
    QTest::newRow("an employee's van: the employer's answers")
        << int(MsgResult::No) << "frmAutoQst"
        << "tblAutoQuestions" << QStringList{"264 Yes", "267 No", "269 No", "271 No", "273 No"};
}

void VehicleFiscalYearTest::aVanLeadsToTheWindowsAndTheFormOfItsFiscalYear() {
    QFETCH(int, owner);
    QFETCH(QString, window);
    QFETCH(QString, table);
    QFETCH(QStringList, form);
    ProgramFixture f(false);
    QVERIFY(QTest::qWaitForWindowActive(&f.window, kEventWaitMs));
    const std::string company = std::to_string(f.company);
    f.fresh.exec("UPDATE tblCompany SET [Year End Month] = 6 WHERE id = " + company);
    addAccount(kSampleAccount, "1500", "1600", "6000");
    f.fresh.exec("INSERT INTO tblDeprClass (Method_ID, Description, [Life], [If Auto - Type], [Amortize #],"
                 " ID_acct) VALUES (1, 'Vans', '5', 'Truck/Van', '0', 0)");
    f.fresh.exec("INSERT INTO tblMisc4562Data (Company_Id, [Year]) VALUES (" + company + ", 2025)");

    std::int16_t useYear = 0;
    bool vanColumnOpen = false;
    f.ui.onModal("frmAutoUse", [&](QDialog& d) {
        auto& w = static_cast<FrmAutoUse&>(d);
        useYear = w.year();
        vanColumnOpen = w.vehicles()[0].vehicleNumber == 1 && w.txtBusiness[0]->isEnabled();
        QTest::keyClicks(w.txtBusiness[0], "9000");
        QTest::keyClicks(w.txtCommuting[0], "200");
        QTest::keyClicks(w.txtPersonal[0], "100");
        w.OptOffDuty[0][0]->click();
        w.Opt5Owner[0][0]->click();
        w.optAnother[0][1]->click();
        w.cmdSave->click();
        w.cmdCancel->click();
    });
    std::int16_t answersYear = 0;
    f.ui.onModal("frmAutoQst", [&](QDialog& d) {
        auto& w = static_cast<FrmAutoQst&>(d);
        answersYear = w.year();
        for (std::size_t q = 0; q < w.answerPairs.size(); ++q)
            w.answerPairs[q][q == 0 ? 0 : 1]->click();
        w.cmdSave->click();
        w.cmdCancel->click();
    });
    f.ui.answerMessage(MsgResult(owner));

    typeAndSave(assetWindow(f), kVan);

    QVERIFY2(status(f).startsWith(QLatin1String("Asset Added")), qPrintable(status(f)));
    QCOMPARE(f.ui.textsOf(UiCall::Modal), QStringList{window});
    if (window == QLatin1String("frmAutoUse")) {
        QCOMPARE(useYear, kFiscalYear);
        QVERIFY(vanColumnOpen);
    } else {
        QCOMPARE(answersYear, kFiscalYear);
    }
    QCOMPARE(f.fresh
                 .value("SELECT count(*) FROM " + table.toStdString() + " WHERE Company_Id = " + company +
                        " AND [year] = 2025")
                 .toInt64(),
             std::int64_t{1});

    f.ui.clear();
    f.choose("mnuForm4562_2", QString::number(kFiscalYear));

    QCOMPARE(f.ui.messages(), QStringList());
    const std::string output = userDocumentsFolder() + "/4562_25_" + company + ".pdf";
    const std::vector<std::string> fields = form4562::formFieldValues(output);
    for (const QString& expected : form) {
        const int number = expected.section(QLatin1Char(' '), 0, 0).toInt();
        QCOMPARE(QString::fromStdString(fields.at(number - 1)), expected.section(QLatin1Char(' '), 1));
    }
}

QEL_QTEST_REGISTER(VehicleFiscalYearTest);

} // namespace qel::test
