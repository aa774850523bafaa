#include "tests/app/program/VehicleUseRefusalTest.h"

#include "app/vehicles/FrmAutoUse.h"
#include "tests/app/program/SampleEntry.h"
#include "tests/testsupport/QtTestMain.h"

#include <QPushButton>
#include <QRadioButton>

namespace qel::test {

QEL_QTEST_REGISTER(VehicleUseRefusalTest);

void VehicleUseRefusalTest::theVehicleUseWindowRefusesMissingAnswersFirst() {
    const auto f = sampleProgram();
    QStringList refusal;
    QStringList red;
    QStringList afterSave;
    std::int64_t storedBeforeAnswers = -1;
    f->ui.onModal("frmAutoUse", [&](QDialog& d) {
        auto& w = static_cast<FrmAutoUse&>(d);
        // The car's use of 2026, its answers not given.
        QTest::keyClicks(w.txtBusiness[0], "11000");
        QTest::keyClicks(w.txtCommuting[0], "1500");
        QTest::keyClicks(w.txtPersonal[0], "500");
        w.txtAutoNum->setFocus();
        w.cmdSave->click();
        refusal = f->ui.messages();
        refusal << status(*f);
        for (QLabel* label : {w.lblOffDuty, w.lbl5Owner, w.lblAnother, w.lblVehicle[0]})
            if (label->palette().color(QPalette::WindowText) == QColor(255, 0, 0))
                red << label->objectName();
        storedBeforeAnswers =
            f->fresh.value("SELECT count(*) FROM tblAutoUse WHERE Company_Id = 1 AND [year] = 2026")
                .toInt64();

        w.OptOffDuty[0][1]->click();
        w.Opt5Owner[0][0]->click();
        w.optAnother[0][1]->click();
        w.cmdSave->click();
        afterSave = f->ui.messages();
        w.cmdCancel->click();
    });
    const QStringList before = f->ui.messages();
    f->choose("mnuAutoUse", QStringLiteral("2026"));

    QCOMPARE(f->ui.textsOf(UiCall::Modal), QStringList{"frmAutoUse"});
    // Refused at once, before any notice: what is missing, in red.
    QCOMPARE(refusal,
             before + QStringList{QStringLiteral(
                          " Off duty answer is missing!  5% Owner answer is missing!  Another Vehicle "
                          "answer is missing! ")});
    QCOMPARE(red, (QStringList{"lblOffDuty", "lbl5Owner", "lblAnother", "lblVehicle1"}));
    QCOMPARE(storedBeforeAnswers, 0);
    // Answered and stored: the notice, naming the button the asset window has.
    QCOMPARE(afterSave,
             before +
                 QStringList{QStringLiteral(
                     "Please, recalculate the deprecation for the updated autos by retrieving the asset(s) "
                     "in The Asset Maintenance form and click the Save button. This will apply the actual "
                     "business percent for the year.")});
    QCOMPARE(
        f->fresh.value("SELECT count(*) FROM tblAutoUse WHERE Company_Id = 1 AND [year] = 2026").toInt64(),
        1);
    QCOMPARE(assetWindow(*f).cmdSave->text(), QStringLiteral("&Save"));
}

} // namespace qel::test
