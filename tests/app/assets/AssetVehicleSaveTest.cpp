// The vehicle limit at save, the vehicle documents of a new vehicle and the next vehicle number,
// through the real asset form on a fixture database.
#include "tests/app/assets/AssetVehicleSaveTest.h"

#include "app/shell/MdiMain.h"
#include "app/shell/Subsystems.h"
#include "app/shell/VehicleServices.h"
#include "tests/app/assets/AssetEntryData.h"
#include "tests/app/assets/AssetsFixture.h"
#include "tests/testsupport/EventWait.h"
#include "tests/testsupport/QtTestMain.h"

#include <QApplication>
#include <QLabel>

namespace qel::test {
namespace {

struct FakeVehicles : VehicleServices {
    bool VehicleDocsOk(std::int16_t intYear, std::int16_t intVehicleNum) override {
        calls.push_back({intYear, intVehicleNum});
        if (MdiMain* main = MdiMain::instance())
            statusWhenAsked = main->statusLabel()->text();
        return true;
    }
    // The vehicle windows themselves are not asked for by the save.
    bool VehicleUseOk(std::int16_t) override { return true; }
    bool DoAutoUseForm(std::int16_t, std::int16_t) override { return true; }
    bool DoAutoQstForm(std::int16_t) override { return false; }
    std::vector<std::pair<int, int>> calls;
    QString statusWhenAsked; // the status line under the vehicle's questions
};

// The car unsold, placed in service in `inService` at `cost`, at full use, without a section 179
// expense or other deductions.
void fillUnsoldCar(FrmAsset& form, const Arranged& a, const char* inService, const char* cost) {
    fillCar(form, a);
    form.txtInService->setText(inService);
    form.mskSold->clear();
    form.txtDispositionAmt->clear();
    form.txtCost->setText(cost);
    form.txtBusinessPercent->setText("100");
    form.chk179->setChecked(false);
    form.txt179Amt->clear();
    form.txtOtherDeductions->clear();
}

} // namespace

void AssetVehicleSaveTest::vehicleLimitsAtSave_data() {
    QTest::addColumn<QString>("section179");
    QTest::addColumn<bool>("limitsRow");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("allowance");
    QTest::addColumn<QString>("focus"); // the field at fault; "" leaves the cursor in Cost
    // A lowered allowance says its note in a box and leaves the status line as it was.
    QTest::newRow("AllowanceLowered")
        << "0" << true << "A notice before the save"
        << "The Special Depr Allowance was adjusted to be equal to the (auto rate x Business %) of 300 "
           "Allowances "
           "for other book values may need to be adjusting. You will have to click the save button when done."
        << "300"
        << "";
    QTest::newRow("Section179AboveTheLimit")
        << "301" << true << "179 amount needs to be less the (auto rate x Business %) of 300"
        << ""
        << "500"
        << "txt179Amt";
    QTest::newRow("NoLimitsForTheYear") << "0" << false
                                        << "Use menu Maintenance\\Auto Max Limits to enter the maximun "
                                           "vehicle deprication amount for this year."
                                        << ""
                                        << "500"
                                        << "";
}

void AssetVehicleSaveTest::vehicleLimitsAtSave() {
    QFETCH(QString, section179);
    QFETCH(bool, limitsRow);
    QFETCH(QString, status);
    QFETCH(QString, box);
    QFETCH(QString, allowance);
    QFETCH(QString, focus);
    AssetsFixture f(storageWork());
    const Arranged a = arrange(f.shell.fresh, true, false, false);
    f.shell.fresh.exec("DELETE FROM tblMaxAuto WHERE [Year] = 2024");
    if (limitsRow)
        f.shell.fresh.exec("INSERT INTO tblMaxAuto ([Year], Type, [Yr 1 + 30%], [Yr 1 + 50%], [Max Year 1],"
                           " [Max Year 2], [Max Year 3], [Max Year 4]) VALUES (2024, 'Gas', 0, 300, 250, 500,"
                           " 400, 300)");
    FrmAsset& form = f.open();
    fillCar(form, a);
    form.txtBusinessPercent->setText("100");
    form.txt179Amt->setText(section179);
    form.txtOtherDeductions->clear();
    form.showAllowance("500");
    form.cmdCopy_Click();
    const QStringList stored = tables(f.shell.fresh);
    QVERIFY(QTest::qWaitForWindowActive(f.main.get(), kEventWaitMs));
    form.txtCost->setFocus();
    QEL_TRY_VERIFY(form.txtCost->hasFocus());
    DisplayMsg(QStringLiteral("A notice before the save"));

    form.cmdSave_Click();
    QCOMPARE(tables(f.shell.fresh), stored);
    QCOMPARE(f.status(), status);
    QCOMPARE(QApplication::focusWidget()->objectName(), focus.isEmpty() ? QStringLiteral("txtCost") : focus);
    QCOMPARE(f.shell.ui.messages(), box.isEmpty() ? QStringList() : QStringList{box});
    QCOMPARE(form.lbl30Allowance->text(), allowance);
    // The lowered allowance reaches the cost basis and every book label that shows one.
    if (allowance == "300") {
        QCOMPARE(form.lblCostBasis->text(), QStringLiteral("9700"));
        QCOMPARE(form.books().column(assets::kAmtBook).bonusAmount->text(), QStringLiteral("300"));
    }
    QCOMPARE(form.txtDescription->text(), QStringLiteral("Office desk"));
}

void AssetVehicleSaveTest::aLoweredAllowancePassesTheSecondSave() {
    AssetsFixture f(storageWork());
    const Arranged a = arrange(f.shell.fresh, false, false, false);
    f.shell.fresh.exec("UPDATE tblMaxAuto SET [Yr 1 + 50%] = 310 WHERE [Year] = 2024 AND Type = 'Gas'");
    FrmAsset& form = f.open();
    fillCar(form, a);
    form.txtBusinessPercent->setText("58");
    form.chk179->setChecked(false);
    form.txt179Amt->clear();
    showAllowance(form, 0.5);

    form.cmdSave_Click();
    // The lowered allowance is kept with its cents and shown in whole dollars, as the basis
    // deducts it.
    QCOMPARE(form.allowanceAmount(), QStringLiteral("179.8"));
    QCOMPARE(form.lbl30Allowance->text(), QStringLiteral("180"));
    QCOMPARE(f.shell.ui.messages().size(), 1);
    QVERIFY(f.shell.ui.messages()[0].contains("(auto rate x Business %) of 179.8 Allowances"));
    QCOMPARE(count(f.shell.fresh, "tblAssets"), 0);

    f.shell.ui.clear();
    form.cmdSave_Click();
    QCOMPARE(f.shell.ui.messages().filter(QRegularExpression("^Error in ")), QStringList());
    QCOMPARE(form.txtDescription->text(), QString());
    QCOMPARE(f.shell.fresh.value("SELECT [Allowance 30 %] FROM tblAssets").toDouble(), 179.8);
}

// A 2024 car whose allowance the save lowers to the first-year limit with bonus, 20,400 times the
// business use. With the 50 % box the allowance reduces the basis in full: the 48,000 car at 60 %
// runs MACRS on 28,800 - 14,400, and what the limit left of the allowance (2,160) is recovered
// with the rest after the recovery period, at the 7,160 limit of the later years (4,296 at 60 %);
// the basis the form shows is what the rows recover. Run on 16,560 after the lowered allowance, it
// once took 5,299.20 in 2025. With the 100 % box the basis is reduced by the lowered allowance
// (the safe harbor of Rev. Proc. 2019-13): the 60,000 car at full use runs on 39,600, and the
// 7,920 left after 2029 is taken at 7,160, then 760 (the fourth year's table amount, 4,561.92,
// once held 2030 to it and left 3,358.08 for 2031). The AMT, State and Other books, copied from
// the Federal column, store the lowered allowance and take the same rows: a book that stored the
// whole allowance once deducted what the limit left of it twice, 30,960 on a basis of 28,800
// (the allowance of 14,400, rows of 14,400, and the 2,160 again after the recovery period).
void AssetVehicleSaveTest::aCarAfterItsRecoveryPeriodTakesTheLaterYearsLimit_data() {
    QTest::addColumn<QString>("cost");
    QTest::addColumn<QString>("percent");
    QTest::addColumn<double>("rate");
    QTest::addColumn<QString>("allowance");
    QTest::addColumn<QString>("basis");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("FiftyPercentBox") << "48000"
                                     << "60" << 0.5 << "12240"
                                     << "16560" << QStringList{"2024 0 0",
                                                               "2025 4608 4608",
                                                               "2026 2764.8 7372.8",
                                                               "2027 1658.88 9031.68",
                                                               "2028 1658.88 10690.56",
                                                               "2029 829.44 11520",
                                                               "2030 4296 15816",
                                                               "2031 744 16560"};
    QTest::newRow("HundredPercentBox") << "60000"
                                       << "100" << 1.0 << "20400"
                                       << "39600"
                                       << QStringList{"2024 0 0",
                                                      "2025 12672 12672",
                                                      "2026 7603.2 20275.2",
                                                      "2027 4561.92 24837.12",
                                                      "2028 4561.92 29399.04",
                                                      "2029 2280.96 31680",
                                                      "2030 7160 38840",
                                                      "2031 760 39600"};
}

void AssetVehicleSaveTest::aCarAfterItsRecoveryPeriodTakesTheLaterYearsLimit() {
    QFETCH(QString, cost);
    QFETCH(QString, percent);
    QFETCH(double, rate);
    QFETCH(QString, allowance);
    QFETCH(QString, basis);
    QFETCH(QStringList, rows);
    AssetsFixture f(storageWork());
    const Arranged a = arrange(f.shell.fresh, true, true, true);
    FrmAsset& form = f.open();
    fillCar(form, a);
    form.txtInService->setText("04/2024");
    form.mskSold->clear();
    form.txtDispositionAmt->clear();
    form.txtCost->setText(cost);
    form.txtBusinessPercent->setText(percent);
    form.chk179->setChecked(false);
    form.txt179Amt->clear();
    form.txtOtherDeductions->clear();
    (rate == 1.0 ? form.chk100Bonus : form.chk50Bonus)->setChecked(true);
    showAllowance(form, rate);
    form.cmdCopy_Click();

    form.cmdSave_Click();
    QCOMPARE(form.lbl30Allowance->text(), allowance);
    QCOMPARE(form.lblCostBasis->text(), basis);
    f.shell.ui.clear();
    form.cmdSave_Click();
    QCOMPARE(f.shell.ui.messages().filter(QRegularExpression("^Error in ")), QStringList());
    QCOMPARE(f.shell.fresh.value("SELECT [Allowance 30 %] FROM tblAssets").toString(),
             allowance.toStdString());

    const Recordset books = f.shell.fresh.conn().query("SELECT Allowance, CostBasis FROM tblBookMethods");
    QCOMPARE(books.RecordCount(), 3);
    for (const auto& b : books.rows()) {
        QCOMPARE(QString::fromStdString(b[0].toString()), allowance);
        QCOMPARE(QString::fromStdString(b[1].toString()), basis);
    }
    for (const int book : {1, 3, 4, 5}) {
        // Each row names its book, so that a failure says which.
        QStringList stored;
        QStringList expected;
        const Recordset rs = f.shell.fresh.conn().query(
            "SELECT [year], depr, accum_depr FROM tblDepr WHERE BookId = ? ORDER BY [year]", {Variant(book)});
        for (const auto& r : rs.rows())
            stored << QString::number(book) + ": " +
                          QString::fromStdString(r[0].toString() + " " + r[1].toString() + " " +
                                                 r[2].toString());
        for (const QString& row : rows)
            expected << QString::number(book) + ": " + row;
        QCOMPARE(stored, expected);
    }
}

// A June year-end company's cars of its fiscal year 2025 (July 2024 to June 2025), at full
// business use with the 100 % box: each takes the limits of the calendar year it was placed in
// service, whatever the fiscal year. October 2024 (fiscal month 4): the 2024 allowance limit of
// 20,400, so MACRS runs on 60,000 - 20,400 = 39,600 (year 2 at 32 %: 12,672), and the 7,920 left
// after the recovery period goes at the 2024 later-years limit of 7,160, then 760. March 2025
// (fiscal month 9): the 2025 limit of 20,200, MACRS on 39,800 (12,736 in year 2), and the 7,960
// left at 2025's 7,060, then 900. Both first years are fiscal 2025, whose limit the allowance
// takes whole.
void AssetVehicleSaveTest::aJuneCompanysCarTakesTheLimitsOfItsCalendarYear_data() {
    QTest::addColumn<QString>("inService");
    QTest::addColumn<QString>("allowance");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("October 2024") << "10/2024"
                                  << "20400"
                                  << QStringList{"2025 0 0",
                                                 "2026 12672 12672",
                                                 "2027 7603.2 20275.2",
                                                 "2028 4561.92 24837.12",
                                                 "2029 4561.92 29399.04",
                                                 "2030 2280.96 31680",
                                                 "2031 7160 38840",
                                                 "2032 760 39600"};
    QTest::newRow("March 2025") << "03/2025"
                                << "20200"
                                << QStringList{"2025 0 0",
                                               "2026 12736 12736",
                                               "2027 7641.6 20377.6",
                                               "2028 4584.96 24962.56",
                                               "2029 4584.96 29547.52",
                                               "2030 2292.48 31840",
                                               "2031 7060 38900",
                                               "2032 900 39800"};
}

void AssetVehicleSaveTest::aJuneCompanysCarTakesTheLimitsOfItsCalendarYear() {
    QFETCH(QString, inService);
    QFETCH(QString, allowance);
    QFETCH(QStringList, rows);
    AssetsFixture f(storageWork());
    const Arranged a = arrange(f.shell.fresh, false, false, false);
    f.shell.fresh.exec("UPDATE tblCompany SET [Year End Month] = 6 WHERE id = " + std::to_string(a.company));
    FrmAsset& form = f.open();
    fillCar(form, a);
    form.txtInService->setText(inService);
    form.mskSold->clear();
    form.txtDispositionAmt->clear();
    form.txtCost->setText("60000");
    form.txtBusinessPercent->setText("100");
    form.chk179->setChecked(false);
    form.txt179Amt->clear();
    form.txtOtherDeductions->clear();
    form.chk100Bonus->setChecked(true);
    showAllowance(form, 1.0);

    form.cmdSave_Click(); // lowers the allowance to the limit and stops
    QCOMPARE(form.lbl30Allowance->text(), allowance);
    f.shell.ui.clear();
    form.cmdSave_Click();
    QCOMPARE(f.shell.ui.messages(), QStringList());
    QVERIFY2(f.status().startsWith(QLatin1String("Asset Added")), qPrintable(f.status()));

    QStringList stored;
    const Recordset rs = f.shell.fresh.conn().query(
        "SELECT [year], depr, accum_depr FROM tblDepr WHERE BookId = 1 ORDER BY [year]");
    for (const auto& r : rs.rows())
        stored << QString::fromStdString(r[0].toString() + " " + r[1].toString() + " " + r[2].toString());
    QCOMPARE(stored, rows);
}

// A 2003 car of 30,000 at full use (caps after May 5, 2003: 7,660 with the 30 % allowance,
// 10,710 with 50 %; then 4,900 / 2,950 / 1,775), the Federal 30 % box copied to the books and the
// AMT book then given the 50 % choice. The first save lowers the Federal 9,000 to 7,660 and shows
// each book at its own limit, as the second stores it. Federal, State and
// Other (30 %): 7,660 fills the first year; 21,000 x 20, 32, 19.2, 11.52, 11.52, 5.76 % capped:
// 0 / 4,900 / 2,950 / 1,775 / 1,775 / 1,209.60, then the 9,730.40 left at 1,775 a year, the last
// 855.40. AMT (50 %): its own 15,000 held to 10,710, which fills the first year; 15,000 x the
// rates, under the caps: 0 / 4,800 / 2,880 / 1,728 / 1,728 / 864, then the 7,290 left: four
// years of 1,775 and 190. Each book's allowance and rows come to 30,000. The AMT book once took
// the Federal 7,660 from its label, or ran on the Federal book's caps (0 in 2003 beside its
// 10,710 allowance, its rows 17,840 on 17,000 in the cheaper car).
void AssetVehicleSaveTest::eachBookTakesTheLimitsOfItsOwnChoice() {
    AssetsFixture f(storageWork());
    const Arranged a = arrange(f.shell.fresh, true, true, true);
    FrmAsset& form = f.open();
    fillUnsoldCar(form, a, "07/2003", "30000");
    form.chkBonus->setChecked(true);
    showAllowance(form, 0.3);
    form.cmdCopy_Click();
    chooseData(*form.books().column(assets::kAmtBook).bonus, assets::kBonus50);

    form.cmdSave_Click();
    QCOMPARE(form.lbl30Allowance->text(), QStringLiteral("7660"));
    // Each book shows the allowance and basis it stores: the AMT book its own 10,710.
    const std::pair<std::int16_t, QString> shownBooks[] = {{assets::kAmtBook, "10710 | 19290"},
                                                           {assets::kStateBook, "7660 | 22340"},
                                                           {assets::kOtherBook, "7660 | 22340"}};
    for (const auto& [book, figures] : shownBooks) {
        const assets::BookControls& c = form.books().column(book);
        QCOMPARE(c.bonusAmount->text() + " | " + c.costBasis->text(), figures);
    }
    f.shell.ui.clear();
    form.cmdSave_Click();
    QCOMPARE(f.shell.ui.messages().filter(QRegularExpression("^Error in ")), QStringList());

    const QStringList thirtyPercent = {"0",    "4900", "2950", "1775", "1775", "1209.6",
                                       "1775", "1775", "1775", "1775", "1775", "855.4"};
    const QStringList fiftyPercent = {"0",    "4800", "2880", "1728", "1728", "864",
                                      "1775", "1775", "1775", "1775", "190"};
    const struct {
        int book;
        const char* allowance;
        QStringList rows;
    } books[] = {{1, "7660", thirtyPercent},
                 {3, "10710", fiftyPercent},
                 {4, "7660", thirtyPercent},
                 {5, "7660", thirtyPercent}};
    for (const auto& b : books) {
        const std::string allowance =
            b.book == 1
                ? f.shell.fresh.value("SELECT [Allowance 30 %] FROM tblAssets").toString()
                : f.shell.fresh
                      .value("SELECT Allowance FROM tblBookMethods WHERE BookId = " + std::to_string(b.book))
                      .toString();
        QCOMPARE(QString::number(b.book) + ": " + QString::fromStdString(allowance),
                 QString::number(b.book) + ": " + b.allowance);
        QStringList stored;
        QStringList expected;
        const Recordset rs = f.shell.fresh.conn().query(
            "SELECT [year], depr FROM tblDepr WHERE BookId = ? ORDER BY [year]", {Variant(b.book)});
        for (const auto& r : rs.rows())
            stored << QString::number(b.book) + ": " +
                          QString::fromStdString(r[0].toString() + " " + r[1].toString());
        for (int i = 0; i < b.rows.size(); ++i)
            expected << QString::number(b.book) + ": " + QString::number(2003 + i) + " " + b.rows[i];
        QCOMPARE(stored, expected);
    }
}

// A 2024 car of 52,000 at 80 % with the 50 % box, copied to the AMT and State books: the first save
// lowers its allowance of 20,800 to the limit of 20,400 x 0.8 = 16,320 and stops, and each book
// shows what it stores, 16,320 and a basis of 41,600 - 16,320 = 25,280, as the Federal column does;
// once the books showed 16,320 beside the 20,800 of the allowance it replaced.
void AssetVehicleSaveTest::theBooksShowTheirBasisAfterTheAllowanceIsLowered() {
    AssetsFixture f(storageWork());
    const Arranged a = arrange(f.shell.fresh, true, true, false);
    FrmAsset& form = f.open();
    fillUnsoldCar(form, a, "05/2024", "52000");
    form.txtBusinessPercent->setText("80");
    showAllowance(form, 0.5);
    form.CalculateCostBasis();
    form.cmdCopy_Click();
    QCOMPARE(form.books().column(assets::kStateBook).costBasis->text(), QStringLiteral("20800"));

    form.cmdSave_Click();
    QCOMPARE(form.lbl30Allowance->text() + " | " + form.lblCostBasis->text(),
             QStringLiteral("16320 | 25280"));
    for (const std::int16_t book : {assets::kAmtBook, assets::kStateBook}) {
        const assets::BookControls& c = form.books().column(book);
        QCOMPARE(QString::number(book) + ": " + c.bonusAmount->text() + " | " + c.costBasis->text(),
                 QString::number(book) + QStringLiteral(": 16320 | 25280"));
    }
    f.shell.ui.clear();
    form.cmdSave_Click();
    QVERIFY2(f.status().startsWith(QLatin1String("Asset Added")), qPrintable(f.status()));
    QCOMPARE(
        QString::fromStdString(
            f.shell.fresh
                .value("SELECT group_concat(BookId || ': ' || printf('%d | %d', Allowance, CostBasis), ', ')"
                       " FROM tblBookMethods")
                .toString()),
        QStringLiteral("3: 16320 | 25280, 4: 16320 | 25280"));
}

// A 2024 car of 40,000 at full use, its Federal figures copied to the AMT and State books, the
// State book then given the 50 % choice and a section 179 expense of 22,000, above its first-year
// limit of 20,400: the save is refused with the State book named, as the Federal book's is, and
// nothing is stored. At 20,400 it is saved, the State allowance held to what the limit leaves of
// it (nothing). Once its 9,000 was stored beside the 22,000 and recovered again after the
// recovery period: 49,000 deducted on 40,000.
void AssetVehicleSaveTest::aBookWhoseSection179PassesItsLimitIsRefused() {
    AssetsFixture f(storageWork());
    const Arranged a = arrange(f.shell.fresh, true, true, false);
    FrmAsset& form = f.open();
    fillUnsoldCar(form, a, "05/2024", "40000");
    form.chk50Bonus->setChecked(false);
    form.lbl30Allowance->clear();
    form.cmdCopy_Click();
    const assets::BookControls& state = form.books().column(assets::kStateBook);
    chooseData(*state.bonus, assets::kBonus50);
    state.s179->setText("22000");
    const QStringList stored = tables(f.shell.fresh);
    FakeVehicles vehicles;
    subsystems().vehicles = &vehicles;
    // Saved from the book's allowance, the last field the user was in.
    QVERIFY(QTest::qWaitForWindowActive(f.main.get(), kEventWaitMs));
    state.bonus->setFocus();
    QEL_TRY_VERIFY(state.bonus->hasFocus());

    form.cmdSave_Click();
    QCOMPARE(tables(f.shell.fresh), stored);
    QCOMPARE(f.status(),
             QStringLiteral("State 179 amount needs to be less the (auto rate x Business %) of 20400"));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(state.s179));

    // Mended, the save goes through: its outcome replaces the refusal before the vehicle's
    // documents are asked for.
    state.s179->setText("20400");
    form.cmdSave_Click();
    QCOMPARE(vehicles.calls.size(), std::size_t(1));
    QVERIFY2(vehicles.statusWhenAsked.startsWith(QLatin1String("Asset Added")),
             qPrintable(vehicles.statusWhenAsked));
    QVERIFY2(f.status().startsWith(QLatin1String("Asset Added")), qPrintable(f.status()));
    QCOMPARE(f.shell.fresh.value("SELECT Allowance FROM tblBookMethods WHERE BookId = 4").toInt64(), 0);
}

void AssetVehicleSaveTest::aNewVehicleAsksForItsDocuments_data() {
    QTest::addColumn<int>("yearEndMonth");
    QTest::addColumn<QString>("inService");
    QTest::addColumn<int>("year"); // the tax year the vehicle's use is asked for
    QTest::newRow("calendar year") << 12 << "03/2024" << 2024;
    // The use of a year is entered, and Form 4562 reads it, by the fiscal year.
    QTest::newRow("June year end, its last month") << 6 << "06/2024" << 2024;
    QTest::newRow("June year end, the month after") << 6 << "07/2024" << 2025;
}

void AssetVehicleSaveTest::aNewVehicleAsksForItsDocuments() {
    QFETCH(int, yearEndMonth);
    QFETCH(QString, inService);
    QFETCH(int, year);
    AssetsFixture f(storageWork());
    const Arranged a = arrange(f.shell.fresh, false, false, false);
    f.shell.fresh.exec("UPDATE tblCompany SET [Year End Month] = " + std::to_string(yearEndMonth) +
                       " WHERE id = " + std::to_string(a.company));
    FakeVehicles vehicles;
    subsystems().vehicles = &vehicles;
    FrmAsset& form = f.open();
    fillNewVehicle(form, a);
    form.txtInService->setText(inService);
    form.cmdSave_Click();
    QCOMPARE(f.shell.ui.messages().join("\n"), QString());
    QCOMPARE(vehicles.calls, (std::vector<std::pair<int, int>>{{year, 3}}));

    // Saved again as the stored asset it now is: no question.
    retrieve(form, itemData(*form.cboAssets, form.cboAssets->count() - 1));
    QCOMPARE(form.lblAutoNum->text(), QStringLiteral("3"));
    form.cmdSave_Click();
    QCOMPARE(vehicles.calls.size(), std::size_t(1));
}

void AssetVehicleSaveTest::nextVehicleNumber() {
    AssetsFixture f(storageWork());
    const Arranged a = arrange(f.shell.fresh, false, false, false);
    for (const int vehicle : {1, 2, 5})
        addAsset({.name = "Car",
                  .company = a.company,
                  .method = kMacrs,
                  .placed = "2024-03-01",
                  .vehicle = vehicle});
    addAsset({.name = "Car",
              .company = addCompany("Other"),
              .method = kMacrs,
              .placed = "2024-03-01",
              .vehicle = 9});
    FrmAsset& form = f.open();
    QCOMPARE(assets::GetNextVehicleNum(form), QStringLiteral("6"));
}

QEL_QTEST_REGISTER(AssetVehicleSaveTest);

} // namespace qel::test
