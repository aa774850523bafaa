/*
 * Drives the asset form's Print button in the running program and reads the result back from a PDF
 * file. The fixture adds the real printing services, with today fixed so the printed date is
 * known. Each test fills the form, gives the shell's ui a PDF path before clicking Print, then
 * checks that no message appeared before reading the file's text or ink.
 */
#include "tests/app/printing/AssetPrintTest.h"

#include "app/printing/Printing.h"
#include "tests/app/assets/AssetsFixture.h"
#include "tests/testsupport/PdfInk.h"
#include "tests/testsupport/PdfText.h"
#include "tests/testsupport/QtTestMain.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace qel::test {
namespace {

struct AssetPrintFixture : AssetsFixture {
    AssetPrintFixture() {
        // A fixed date keeps the header stable: 15 March 2025 prints as "03/15/2025", which the
        // second test expects.
        printing.today = [] { return Date(2025, 3, 15); };
        registerServices(static_cast<PrintingServices&>(printing));
    }
    printing::Printing printing;
};

} // namespace

void AssetPrintTest::printWaitsForAStoredAsset() {
    AssetPrintFixture f;
    assets::FrmAsset& form = f.open();
    QVERIFY(!form.cmdPrint->isEnabled());
    form.setAssetId("17");
    QVERIFY(form.cmdPrint->isEnabled());
    // An empty id turns Print off again, so the button follows the current id, not whether one was
    // ever set.
    form.setAssetId(QString());
    QVERIFY(!form.cmdPrint->isEnabled());
}

void AssetPrintTest::printPrintsTheFormAsItStands() {
    AssetPrintFixture f;
    assets::FrmAsset& form = f.open();
    form.setAssetId("17");
    form.txtDescription->setText("Office desk");
    form.txtCost->setText("999.5");
    form.txtNotes->setText("Keep dry");
    form.txtTagNbr->setText("T-1");
    form.cboConvention->setCurrentIndex(form.cboConvention->findText("Mid Qtr"));
    const std::string pdf = (f.shell.fresh.folder() / "detail.pdf").string();
    f.shell.ui.answerPrint(QString::fromStdString(pdf));
    form.cmdPrint->click();
    QVERIFY(f.shell.ui.messages().isEmpty());
    const std::string text = pdfText(pdf);
    QCOMPARE(pdfPageCount(pdf), 1);
    // A cost of 999.5 is expected as "1,000", so the amount is rounded to whole units with a
    // separator; "Mid Qtr" is expected as "MQ".
    for (const char* expected : {"Company", "03/15/2025", "Asset Detail", "Office desk", "Asset ID:", "17",
                                 "1,000", "MQ", "Notes:", "Keep dry", "Long Descr:", "T-1"})
        QVERIFY2(text.find(expected) != std::string::npos, expected);
    // No disposal month is entered.
    QVERIFY(text.find("Disposition Data:") == std::string::npos);
}

// The page with every field as long as the form takes it, a note that wraps and a disposal: its
// ink, rendered, keeps a quarter inch from each edge of the sheet.
void AssetPrintTest::printKeepsAQuarterInchFromTheSheetsEdges() {
    AssetPrintFixture f;
    assets::FrmAsset& form = f.open();
    // Each field is filled to the length the form takes, and the note wraps; the sold month makes
    // the disposal block print too.
    form.setAssetId("99999");
    form.txtDescription->setText(QString(50, 'D'));
    form.txtCost->setText("123456789012");
    form.txt179Amt->setText("123456789012");
    form.txtOtherDeductions->setText("123456789012");
    form.txtAmorizeCode->setText(QString(10, 'A'));
    form.txtBusinessPercent->setText("100");
    form.txtNotes->setText(QString("Bought at the spring auction with its stand and cover ").repeated(6));
    form.txtTagNbr->setText(QString(30, 'T'));
    form.txtSerialNbr->setText(QString(30, 'S'));
    form.mskSold->setText("06/2012");
    form.txtDispositionAmt->setText("123456789012");
    const std::string pdf = (f.shell.fresh.folder() / "detail.pdf").string();
    f.shell.ui.answerPrint(QString::fromStdString(pdf));
    form.cmdPrint->click();
    QVERIFY(f.shell.ui.messages().isEmpty());
    const std::vector<PageInk> pages = pdfInk(pdf);
    QCOMPARE(pages.size(), std::size_t(1));
    const SheetMargin least = narrowestMargin(pages);
    // The narrowest edge over the page must still keep a quarter inch clear; on failure the
    // message describes that edge.
    QVERIFY2(least.points >= kQuarterInchOfInk, least.described().c_str());
}

QEL_QTEST_REGISTER(AssetPrintTest);

} // namespace qel::test
