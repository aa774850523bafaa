// The section 179 summary frm179data and the mid-quarter test frmMidQtr as the user opens them:
// the asset form's Chk 179 and Chk Convention buttons, the fiscal year typed into the input box,
// the windows shown modally over a fixture company's assets and Form 4562 data.
#include "tests/app/assets/CheckWindowsTest.h"

#include "app/assets/Frm179Data.h"
#include "app/assets/FrmMidQtr.h"
#include "app/shell/ChildWindows.h"
#include "server/support/AssetCodes.h"
#include "tests/app/assets/AssetsFixture.h"
#include "tests/testsupport/QtTestMain.h"
#include "tests/testsupport/TestData.h"
#include "tests/testsupport/YearAnswers.h"

#include <QGroupBox>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>

#include <vector>

namespace qel::test {
namespace {

// An asset of the company's, all business use, placed in service in the calendar month of
// `placed` (its first day), which a fiscal year ending in yearEndMonth makes its fiscal month.
void addPlaced(std::int32_t company, int yearEndMonth, int method, double cost, const Date& placed,
               double life = 7) {
    // The in-service date is stored as given, while the fiscal start comes from FiscalMonthStart
    // with the company's year-end month, so the same calendar month can fall in a different fiscal
    // quarter for another year-end. The life is 7 unless a caller passes another, as
    // midQuarterVerdict does with 39 for a building.
    addAsset({.name = "Machine",
              .company = company,
              .method = method,
              .cost = cost,
              .business = 1,
              .placed = placed.toIso(),
              .fiscalStart = FiscalMonthStart(placed, yearEndMonth).toIso(),
              .life = life});
}

// What frm179data showed, label by label.
struct Shown179 {
    // Each field keeps a label's text exactly as the window showed it, with the dollar sign and
    // thousands commas, so the tests compare whole strings. A field stays empty when no window
    // opened to fill it.
    QString frame, limit, threshold, assets, carryover, income, adjusted, elected, remaining;
    // Compared with kRed or kGreen from the test colours, the colour showing whether the remaining
    // amount went over the limit.
    QColor remainingColour;
};

} // namespace

// The rows' expected texts fit this arithmetic: the 250,000 maximum is cut by the 20,000 by which
// 820,000 of assets passes an 800,000 threshold, giving 230,000, less the 200,000 elected, 30,000.
// An income limit of 100,000 caps the adjusted amount at 100,000, and 100,000 − 200,000 leaves
// −100,000 in red.
void CheckWindowsTest::section179Summary_data() {
    QTest::addColumn<double>("threshold");
    QTest::addColumn<double>("incomeLimit");
    QTest::addColumn<bool>("withAssets");
    QTest::addColumn<QString>("adjusted");
    QTest::addColumn<QString>("remaining");
    QTest::addColumn<bool>("over");
    QTest::newRow("WithinTheLimit") << 800000.0 << 0.0 << true << "$230,000"
                                    << "$30,000" << false;
    QTest::newRow("OverTheIncomeLimit") << 800000.0 << 100000.0 << true << "$100,000"
                                        << "-$100,000" << true;
    QTest::newRow("NoSection179Assets") << 800000.0 << 0.0 << false << "$250,000"
                                        << "$250,000" << false;
    // With a threshold of 0, the adjusted and remaining labels stay blank, while the threshold
    // label still shows $0.
    QTest::newRow("ThresholdZero") << 0.0 << 0.0 << true << ""
                                   << "" << false;
}

// The limits and the company's Form 4562 row are written for 2030, the year later typed into the
// input box. The modal handler and the input answer are both scripted before the click, because
// the click opens the input box and the modal window, and both are served by the shell fixture.
void CheckWindowsTest::section179Summary() {
    QFETCH(double, threshold);
    QFETCH(double, incomeLimit);
    QFETCH(bool, withAssets);
    QFETCH(QString, adjusted);
    QFETCH(QString, remaining);
    QFETCH(bool, over);
    AssetsFixture f(assets::assetFormWork());
    // std::to_string of a double writes six decimals, such as 800000.000000, which SQL reads as a
    // number.
    f.shell.fresh.exec(
        "INSERT INTO tblMax179 ([Year], [Maximum Amount], [Threshold Cost]) VALUES (2030, 250000, " +
        std::to_string(threshold) + ")");
    // Company 1 is the fixture's current company; its carryover of 0 is what the carryover label
    // shows in every row.
    f.shell.fresh.exec(
        "INSERT INTO tblMisc4562Data (Company_Id, [Year], [179 Carryover], [179 Income Limit]) "
        "VALUES (1, 2030, 0, " +
        std::to_string(incomeLimit) + ")");
    if (withAssets) {
        // Only this asset's 200,000 counts as elected. Its cost of 820,000 is the asset total
        // shown, the same total that passes the threshold in the arithmetic above.
        addAsset({.name = "Press",
                  .company = 1,
                  .method = kMacrs,
                  .cost = 820000,
                  .section179 = 200000,
                  .business = 1,
                  .type179 = true,
                  .fiscalStart = "2030-05-01"});
        // Sold in the year: not counted.
        addAsset({.name = "Lathe",
                  .company = 1,
                  .method = kMacrs,
                  .cost = 5000,
                  .section179 = 5000,
                  .type179 = true,
                  .fiscalStart = "2030-02-01",
                  .sold = "2030-09-01"});
    }
    assets::FrmAsset& form = f.open();
    Shown179 shown;
    // The handler runs while the modal window is open and copies its labels into `shown` by
    // reference. The static_cast holds only because the window named frm179data is a Frm179Data.
    f.shell.ui.onModal("frm179data", [&](QDialog& d) {
        const auto& w = static_cast<const assets::Frm179Data&>(d);
        shown = {w.fra179->title(),
                 w.lbl179Limit->text(),
                 w.lbl179ThresholdCost->text(),
                 w.lbltotalAssetValue->text(),
                 w.lbl179Carryover->text(),
                 w.lblIncomeLimit->text(),
                 w.lblAdjusted179->text(),
                 w.lbl179Total->text(),
                 w.lblRemaining179->text(),
                 textColour(*w.lblRemaining179)};
        QCOMPARE(w.windowTitle(), QStringLiteral("Section179 Data"));
    });
    // Queued before the click: cmd179 asks for the fiscal year through the scripted input box
    // before it opens any window.
    f.shell.ui.answerInput("2030");

    form.cmd179->click();
    // Exactly one modal window opens: the summary, and no other.
    QCOMPARE(f.shell.ui.textsOf(UiCall::Modal), QStringList{"frm179data"});
    QCOMPARE(shown.frame, QStringLiteral("179 Deduction for 2030"));
    QCOMPARE(shown.limit, QStringLiteral("$250,000"));
    QCOMPARE(shown.threshold, threshold == 0 ? QStringLiteral("$0") : QStringLiteral("$800,000"));
    QCOMPARE(shown.assets, withAssets ? QStringLiteral("$820,000") : QStringLiteral("$0"));
    QCOMPARE(shown.carryover, QStringLiteral("$0"));
    QCOMPARE(shown.income, incomeLimit == 0 ? QStringLiteral("$0") : QStringLiteral("$100,000"));
    QCOMPARE(shown.elected, withAssets ? QStringLiteral("$200,000") : QStringLiteral("$0"));
    QCOMPARE(shown.adjusted, adjusted);
    QCOMPARE(shown.remaining, remaining);
    QCOMPARE(shown.remainingColour, over ? kRed : kGreen);
    // The status line is written only when the net total is over the limit; otherwise it stays
    // empty.
    QCOMPARE(f.status(), over ? QStringLiteral("The Net 179 total is over the limit.") : QString());
    if (over)
        QCOMPARE(statusColour(*f.main), kRed);
    // Neither outcome raises a message box: going over the limit is reported on the status line
    // and in the window's red label.
    QVERIFY(f.shell.ui.messages().isEmpty());
}

// A press of 10,000.50 with a section 179 expense of 5,000.50: the window shows them as Form 4562
// shows its line 2, by the one rule, 10,000 and 5,000 (a half to the even dollar; once $10,001 and
// $5,001, a half away from zero), and what is left of the 250,001 that may be elected is 245,001.
void CheckWindowsTest::section179AtHalfDollars() {
    AssetsFixture f(assets::assetFormWork());
    f.shell.fresh.exec(
        "INSERT INTO tblMax179 ([Year], [Maximum Amount], [Threshold Cost]) VALUES (2030, 250001, "
        "800000)");
    addAsset({.name = "Press",
              .company = 1,
              .method = kMacrs,
              .cost = 10000.5,
              .section179 = 5000.5,
              .business = 1,
              .type179 = true,
              .fiscalStart = "2030-05-01"});
    assets::FrmAsset& form = f.open();
    Shown179 shown;
    f.shell.ui.onModal("frm179data", [&](QDialog& d) {
        const auto& w = static_cast<const assets::Frm179Data&>(d);
        shown.assets = w.lbltotalAssetValue->text();
        shown.elected = w.lbl179Total->text();
        shown.adjusted = w.lblAdjusted179->text();
        shown.remaining = w.lblRemaining179->text();
    });
    f.shell.ui.answerInput("2030");
    form.cmd179->click();
    QCOMPARE(shown.assets, QStringLiteral("$10,000"));
    QCOMPARE(shown.elected, QStringLiteral("$5,000"));
    // The press's 10,000 is far below the 800,000 threshold, and there is no income-limit row, so
    // the adjusted amount stays the full 250,001.
    QCOMPARE(shown.adjusted, QStringLiteral("$250,001"));
    // This matches subtracting the shown 5,000, not the stored 5,000.50: 250,001 − 5,000 =
    // 245,001.
    QCOMPARE(shown.remaining, QStringLiteral("$245,001"));
}

// The fresh database holds no tblMax179 row for 2031, so the button stops at a message box and
// opens no window.
void CheckWindowsTest::section179WithoutLimitsOpensNothing() {
    AssetsFixture f(assets::assetFormWork());
    assets::FrmAsset& form = f.open();
    f.shell.ui.answerInput("2031");
    form.cmd179->click();
    QCOMPARE(f.shell.ui.messages(),
             QStringList{"179 rates missing for year 2031. Please input the data before continuing."});
    QVERIFY(f.shell.ui.callsOf(UiCall::Modal).empty());
}

void CheckWindowsTest::section179ForTheFormsYear() {
    AssetsFixture f(assets::assetFormWork());
    assets::FrmAsset& form = f.open();
    QString frame, limit;
    f.shell.ui.onModal("frm179data", [&](QDialog& d) {
        const auto& w = static_cast<const assets::Frm179Data&>(d);
        frame = w.fra179->title();
        limit = w.lbl179Limit->text();
    });
    // Year 0 is the form's tax year: the year of its in-service month, 03/2025.
    f.shell.ui.answerInput("0");
    form.cmd179->click();
    // The frame repeats the typed 0, while the limit of $2,500,000 is 2025's, the same limit the
    // December 2025 row of section179OfAFiscalYear shows.
    QCOMPARE(frame, QStringLiteral("179 Deduction for 0"));
    QCOMPARE(limit, QStringLiteral("$2,500,000"));
}

// The limits are those of the calendar year in which the fiscal year begins, as on its Form 4562
// (2024: 1,220,000 and 3,050,000; 2025: 2,500,000 and 4,000,000); the assets are the fiscal
// year's. A company without a year-end month of 1 to 12 is refused with a box, and no window.
void CheckWindowsTest::section179OfAFiscalYear_data() {
    // The text is spliced into the UPDATE unquoted, so "NULL" stores a null year-end month rather
    // than a string.
    QTest::addColumn<QString>("yearEnd"); // "Year End Month" as SQL
    QTest::addColumn<QString>("fiscal");
    QTest::addColumn<QString>("limit"); // empty: no window
    QTest::addColumn<QString>("threshold");
    QTest::addColumn<QString>("message");
    QTest::newRow("December 2025") << "12"
                                   << "2025"
                                   << "$2,500,000"
                                   << "$4,000,000"
                                   << "";
    // A December year-end for 2026 needs 2026's limits, which the database lacks, so the message
    // is the missing-rates one.
    QTest::newRow("December 2026")
        << "12"
        << "2026"
        << ""
        << ""
        << "179 rates missing for year 2026. Please input the data before continuing.";
    // A June year-end's fiscal 2025 begins in calendar 2024, so it takes 2024's limits; fiscal
    // 2026 begins in 2025 and takes 2025's. The March rows follow the same rule.
    QTest::newRow("June 2025") << "6"
                               << "2025"
                               << "$1,220,000"
                               << "$3,050,000"
                               << "";
    QTest::newRow("June 2026") << "6"
                               << "2026"
                               << "$2,500,000"
                               << "$4,000,000"
                               << "";
    QTest::newRow("March 2025") << "3"
                                << "2025"
                                << "$1,220,000"
                                << "$3,050,000"
                                << "";
    QTest::newRow("March 2026") << "3"
                                << "2026"
                                << "$2,500,000"
                                << "$4,000,000"
                                << "";
    // The error message is matched only by its opening words, the same for the three bad months.
    for (const char* month : {"NULL", "0", "13"})
        QTest::newRow(month) << month << "2025"
                             << ""
                             << ""
                             << "Error in Do179Deduction. The company 1 ";
}

void CheckWindowsTest::section179OfAFiscalYear() {
    QFETCH(QString, yearEnd);
    QFETCH(QString, fiscal);
    QFETCH(QString, limit);
    QFETCH(QString, threshold);
    QFETCH(QString, message);
    AssetsFixture f(assets::assetFormWork());
    f.shell.fresh.exec("UPDATE tblCompany SET [Year End Month] = " + yearEnd.toStdString() + " WHERE id = 1");
    addAsset({.name = "Press",
              .company = 1,
              .method = kMacrs,
              .cost = 820000,
              .section179 = 200000,
              .business = 1,
              .type179 = true,
              .fiscalStart = fiscal.toStdString() + "-05-01"});
    assets::FrmAsset& form = f.open();
    Shown179 shown;
    f.shell.ui.onModal("frm179data", [&](QDialog& d) {
        const auto& w = static_cast<const assets::Frm179Data&>(d);
        shown.frame = w.fra179->title();
        shown.limit = w.lbl179Limit->text();
        shown.threshold = w.lbl179ThresholdCost->text();
        shown.assets = w.lbltotalAssetValue->text();
    });
    f.shell.ui.answerInput(fiscal);

    form.cmd179->click();
    // A row that expects a message must raise exactly one box, which is checked by its prefix;
    // every other row must raise none.
    if (message.isEmpty()) {
        QCOMPARE(f.shell.ui.messages(), QStringList());
    } else {
        QCOMPARE(f.shell.ui.messages().size(), 1);
        QVERIFY2(f.shell.ui.messages()[0].startsWith(message), qPrintable(f.shell.ui.messages()[0]));
    }
    // With no window, `shown` keeps its empty defaults, so the label checks would be meaningless
    // and the row ends here.
    if (limit.isEmpty()) {
        QVERIFY(f.shell.ui.callsOf(UiCall::Modal).empty());
        return;
    }
    QCOMPARE(shown.frame, QStringLiteral("179 Deduction for ") + fiscal);
    QCOMPARE(shown.limit, limit);
    QCOMPARE(shown.threshold, threshold);
    QCOMPARE(shown.assets, QStringLiteral("$820,000"));
}

void CheckWindowsTest::aYearOutsideItsRangeIsRefused_data() {
    addRefusedYearRows();
    // 0 on its own is accepted as the form's own year, so a fraction that rounds to 0 must still
    // be refused as not whole.
    QTest::newRow("NearlyNothing") << "0.4"
                                   << "Year must be a whole number!"; // 0 alone is the form's year
}

void CheckWindowsTest::aYearOutsideItsRangeIsRefused() {
    QFETCH(QString, answer);
    QFETCH(QString, message);
    AssetsFixture f(assets::assetFormWork());
    assets::FrmAsset& form = f.open();
    // Both buttons ask for the year through the same input box and refuse it in the same way. One
    // answer is queued per click, since each click uses one.
    for (QPushButton* check : {form.cmd179, form.cmdMidConvention}) {
        f.shell.ui.answerInput(answer);
        check->click();
        QCOMPARE(f.status(), yearRefusal(message, answer));
        QCOMPARE(statusColour(*f.main), kRed);
    }
    // A refusal appears only on the red status line: no window and no message box.
    QVERIFY(f.shell.ui.callsOf(UiCall::Modal).empty());
    QVERIFY(f.shell.ui.messages().isEmpty());
}

void CheckWindowsTest::midQuarterVerdict_data() {
    // MACRS property of the fiscal year 2030 placed in service in its first and its last quarter,
    // and one more asset of another method in the last quarter.
    QTest::addColumn<int>("yearEndMonth");
    QTest::addColumn<double>("firstQuarters");
    QTest::addColumn<double>("lastQuarter");
    QTest::addColumn<int>("otherMethod");
    QTest::addColumn<double>("otherCost");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("fourth");
    QTest::addColumn<QString>("percent");
    QTest::addColumn<bool>("required");
    QTest::newRow("NothingPlaced") << 12 << 0.0 << 0.0 << kMacrs << 0.0 << "$0"
                                   << "$0"
                                   << "0.0 %" << false;
    // 40,000 of 100,000 is exactly 40.0 %, which is not above 40, so the convention is not needed.
    // JustAbove's 40,001 also shows 40.0 %, yet it is required: the verdict follows the unrounded
    // share.
    QTest::newRow("FortyPercentIsNotAbove") << 12 << 60000.0 << 40000.0 << kMacrs << 0.0 << "$100,000"
                                            << "$40,000"
                                            << "40.0 %" << false;
    QTest::newRow("JustAbove") << 12 << 59999.0 << 40001.0 << kMacrs << 0.0 << "$100,000"
                               << "$40,001"
                               << "40.0 %" << true;
    // The 150 % MACRS asset counts in both sums: (52,000 + 30,000) / (40,000 + 52,000 + 30,000) =
    // 82,000 / 122,000 = 67.2 %.
    QTest::newRow("Macrs150Counts") << 12 << 40000.0 << 52000.0 << kMacrs150 << 30000.0 << "$122,000"
                                    << "$82,000"
                                    << "67.2 %" << true;
    // An ADS asset also counts: 50,000 / 110,000 = 45.45 %, shown as 45.5 %. The June row gives
    // the same result for a company with a different fiscal year.
    QTest::newRow("AdsCounts") << 12 << 60000.0 << 0.0 << kAds << 50000.0 << "$110,000"
                               << "$50,000"
                               << "45.5 %" << true;
    QTest::newRow("AdsCountsJuneYearEnd") << 6 << 60000.0 << 0.0 << kAds << 50000.0 << "$110,000"
                                          << "$50,000"
                                          << "45.5 %" << true;
    // A straight-line asset counts in neither sum: the total is only the 60,000 of MACRS, and the
    // fourth quarter is empty.
    QTest::newRow("StraightLineDoesNot") << 12 << 60000.0 << 0.0 << kStraightLine << 50000.0 << "$60,000"
                                         << "$0"
                                         << "0.0 %" << false;
}

void CheckWindowsTest::midQuarterVerdict() {
    QFETCH(int, yearEndMonth);
    QFETCH(double, firstQuarters);
    QFETCH(double, lastQuarter);
    QFETCH(int, otherMethod);
    QFETCH(double, otherCost);
    QFETCH(QString, total);
    QFETCH(QString, fourth);
    QFETCH(QString, percent);
    QFETCH(bool, required);
    AssetsFixture f(assets::assetFormWork());
    std::int32_t company = 1;
    // Rows with a December year-end use the fixture's company 1; any other year-end month gets a
    // new company with that month, which then becomes current.
    if (yearEndMonth != 12) {
        company = addCompany("Fiscal Co", yearEndMonth);
        setCurrentCompany(company, QStringLiteral("Fiscal Co"));
    }
    // Months of the fiscal year 2030: its second and its last.
    const Date first = Date(2030, yearEndMonth, 1).addMonths(-10);
    const Date last = Date(2030, yearEndMonth, 1);
    if (firstQuarters > 0)
        addPlaced(company, yearEndMonth, kMacrs, firstQuarters, first);
    if (lastQuarter > 0)
        addPlaced(company, yearEndMonth, kMacrs, lastQuarter, last);
    if (otherCost > 0)
        addPlaced(company, yearEndMonth, otherMethod, otherCost, last.addMonths(-1));
    // A building of 39 years counts in neither sum.
    addPlaced(company, yearEndMonth, kMacrs, 500000, last, 39);
    assets::FrmAsset& form = f.open();
    QString title, shownTotal, shownFourth, shownPercent, verdict;
    QColor verdictColour, percentColour;
    f.shell.ui.onModal("frmMidQtr", [&](QDialog& d) {
        const auto& w = static_cast<const assets::FrmMidQtr&>(d);
        title = w.windowTitle();
        shownTotal = w.lblTotalCost->text();
        shownFourth = w.lbl4thQtrCost->text();
        shownPercent = w.lbl4thQtrPercent->text();
        verdict = w.lblWarning->text();
        verdictColour = textColour(*w.lblWarning);
        percentColour = textColour(*w.lbl4thQtrPercent);
    });
    f.shell.ui.answerInput("2030");

    form.cmdMidConvention->click();
    // Exactly one modal window opens, the mid-quarter check; the summary window does not.
    QCOMPARE(f.shell.ui.textsOf(UiCall::Modal), QStringList{"frmMidQtr"});
    QCOMPARE(title, QStringLiteral("Mid Qtr Convention Check for 2030"));
    QCOMPARE(shownTotal, total);
    QCOMPARE(shownFourth, fourth);
    QCOMPARE(shownPercent, percent);
    QCOMPARE(verdict, required ? QStringLiteral("Mid Qtr Convention is required.")
                               : QStringLiteral("Mid Qtr Convention is not needed."));
    QCOMPARE(verdictColour, required ? kRed : kGreen);
    // The percent label takes the same colour as the verdict, red when the convention is required.
    QCOMPARE(percentColour, verdictColour);
    QVERIFY(f.shell.ui.messages().isEmpty());
}

// Two machines of 10,000.50 placed in service in the first quarter and one of 6,668 in the last:
// each basis in whole dollars as the reports show it (10,000, a half to the even dollar), the
// total their sum, 26,668 (the sum of their cents, 26,669.00, once showed 26,669), and the share
// 6,668 / 26,668 = 25.004 %, 25.0 %. A last quarter of 40,050 in 100,000 is 40.05 %, 40.0 % at one
// decimal by the same rule, a half to the even tenth (once 40.1 %, a half away from zero), and more
// than 40 %: the convention is required.
void CheckWindowsTest::midQuarterAtHalfDollars() {
    const struct {
        std::vector<double> firstQuarter;
        double lastQuarter;
        const char* total;
        const char* fourth;
        const char* percent;
        bool required;
    } cases[] = {
        {{10000.5, 10000.5}, 6668, "$26,668", "$6,668", "25.0 %", false},
        {{59950}, 40050, "$100,000", "$40,050", "40.0 %", true},
    };
    // Each case gets a fresh fixture and database, so the first case's machines are not counted in
    // the second case.
    for (const auto& c : cases) {
        AssetsFixture f(assets::assetFormWork());
        for (const double cost : c.firstQuarter)
            addPlaced(1, 12, kMacrs, cost, Date(2030, 2, 1));
        addPlaced(1, 12, kMacrs, c.lastQuarter, Date(2030, 12, 1));
        assets::FrmAsset& form = f.open();
        QString total, fourth, percent, verdict;
        f.shell.ui.onModal("frmMidQtr", [&](QDialog& d) {
            const auto& w = static_cast<const assets::FrmMidQtr&>(d);
            total = w.lblTotalCost->text();
            fourth = w.lbl4thQtrCost->text();
            percent = w.lbl4thQtrPercent->text();
            verdict = w.lblWarning->text();
        });
        f.shell.ui.answerInput("2030");
        form.cmdMidConvention->click();
        QCOMPARE(total, QString::fromLatin1(c.total));
        QCOMPARE(fourth, QString::fromLatin1(c.fourth));
        QCOMPARE(percent, QString::fromLatin1(c.percent));
        QCOMPARE(verdict, c.required ? QStringLiteral("Mid Qtr Convention is required.")
                                     : QStringLiteral("Mid Qtr Convention is not needed."));
    }
}

// Unlike AssetsFixture, this test registers asset entry through registerAssets, as the program
// does, with no fixed date. It then checks that the form the program builds has both check buttons
// enabled.
void CheckWindowsTest::theProgramGivesTheFormItsChecks() {
    ShellFixture shell;
    SubsystemParts parts;
    registerAssets(parts);
    setCurrentCompany(1, QStringLiteral("Sample Company"));
    MdiMain main;
    main.show();
    main.menuItem("mnuAssetMaint")->trigger();
    const QMdiSubWindow* window = main.childWindows().find("frmAsset");
    QVERIFY(window);
    const auto* form = qobject_cast<const assets::FrmAsset*>(window->widget());
    QVERIFY(form->cmd179->isEnabled());
    QVERIFY(form->cmdMidConvention->isEnabled());
}

QEL_QTEST_REGISTER(CheckWindowsTest);

} // namespace qel::test
