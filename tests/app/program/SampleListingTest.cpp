#include "tests/app/program/SampleListingTest.h"

#include "app/printing/FrmRichText.h"
#include "app/reports/FrmLocation.h"
#include "common/Workbook.h"
#include "tests/app/program/SampleEntry.h"
#include "tests/testsupport/QtTestMain.h"

#include <QPushButton>
#include <QTextEdit>

namespace qel::test {

void SampleListingTest::theListingAndItsExportHoldEveryAsset() {
    auto f = sampleProgram();
    QCOMPARE(f->fresh.value("SELECT count(*) FROM tblAssets WHERE Company_Id = 1").toInt64(), 13);
    const QStringList storedWithoutConvention = {"Land, 210 Harbor Road", "Customer list purchase"};
    for (const QString& name : storedWithoutConvention)
        QCOMPARE(
            f->fresh.value("SELECT convention FROM tblAssets WHERE Asset_name = '" + name.toStdString() + "'")
                .toInt64(),
            0);

    // Book, Asset Listing, of every location ("All", the choice offered first).
    f->ui.onModal(QStringLiteral("frmLocation"), [](QDialog& d) {
        auto& choice = dynamic_cast<reports::FrmLocation&>(d);
        QCOMPARE(choice.cboLocation->currentText(), QStringLiteral("All"));
        QTest::mouseClick(choice.cmdOK, Qt::LeftButton);
    });
    f->choose("mnuAssetListing");
    QMdiSubWindow* frame = f->window.childWindows().find(printing::FrmRichText::kKey);
    QVERIFY(frame);
    const QString listing = qobject_cast<printing::FrmRichText*>(frame->widget())->rtbReport->toPlainText();
    QCOMPARE(listing.count(QStringLiteral("Description:")), 13);
    for (const QString& name : storedWithoutConvention)
        QVERIFY2(listing.contains(name), qPrintable(name));

    // File, Export Asset Listing.
    const auto path = f->fresh.folder() / "listing.xlsx";
    f->ui.answerFile(QString::fromStdString(path.string()));
    f->choose("mnuExportAssetListing", QStringLiteral("202511"));
    QCOMPARE(f->ui.messages(), QStringList());
    Workbook sheet(path.string());
    QStringList exported;
    while (sheet.nextRow())
        if (sheet.row() > 1)
            exported << QString::fromStdString(sheet.cell(2).toString());
    QCOMPARE(exported.size(), 13);
    for (const QString& name : storedWithoutConvention)
        QVERIFY2(exported.contains(name), qPrintable(name));
}

QEL_QTEST_REGISTER(SampleListingTest);

} // namespace qel::test
