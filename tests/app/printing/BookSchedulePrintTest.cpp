// The book depreciation schedule of assets whose months fall between cents, some of their months
// posted: the window the asset form's Book button opens and its printout show each year's amount
// and the accumulated amount in cents, the yearly column adds up to the accumulated column as
// printed, and each posted year shows what its periods hold.
#include "tests/app/printing/BookSchedulePrintTest.h"

#include "app/assets/Assets.h"
#include "app/assets/FrmAsset.h"
#include "app/printing/Printing.h"
#include "app/reports/rules/ReportFormat.h"
#include "server/engine/MonthlyDepr.h"
#include "server/support/AssetCodes.h"
#include "tests/app/assets/AssetEntryData.h"
#include "tests/app/reports/ReportFooting.h"
#include "tests/app/reports/ReportsFixture.h"
#include "tests/testsupport/PdfText.h"
#include "tests/testsupport/QtTestMain.h"

#include <QPushButton>

#include <cmath>
#include <map>

namespace qel::test {
namespace {

// The report company with asset entry and the real printing services.
struct ScheduleFixture : ReportsFixture {
    ScheduleFixture() : ReportsFixture(false) {
        registerAssets(parts);
        printing.today = [] { return Date(2021, 3, 7); };
        registerServices(static_cast<PrintingServices&>(printing));
    }
    // The asset form, once Maintenance, Assets has opened it.
    assets::FrmAsset* assetForm() const {
        for (QMdiSubWindow* w : window.childWindows().list())
            if (auto* form = dynamic_cast<assets::FrmAsset*>(w->widget()))
                return form;
        return nullptr;
    }
    printing::Printing printing;
};

// A schedule row as shown: the year and the two amounts' texts.
struct ShownRow {
    std::string year;
    std::string depr;
    std::string accum;
    bool operator==(const ShownRow&) const = default;
};

QString described(const std::vector<ShownRow>& rows) {
    QStringList out;
    for (const ShownRow& r : rows)
        out << QString::fromStdString(r.year + " " + r.depr + " " + r.accum);
    return out.join(QStringLiteral(", "));
}

// What a cell shows for an amount: two decimals.
std::string shown(double amount) {
    return reports::formatNumber(amount, reports::kTwoDecimals);
}

// The schedule's rows as the printout sets them: the lines of words that start with a year.
std::vector<ShownRow> printedRows(const std::string& pdf) {
    std::map<std::pair<std::size_t, long>, std::vector<std::string>> lines;
    for (const PdfWord& w : pdfLayout(pdf).words)
        lines[{w.page, std::lround(w.yMin)}].push_back(w.text);
    std::vector<ShownRow> rows;
    for (const auto& [at, words] : lines)
        if (words.size() == 3 && words[0].size() == 4 &&
            words[0].find_first_not_of("0123456789") == std::string::npos)
            rows.push_back({words[0], words[1], words[2]});
    return rows;
}

} // namespace

void BookSchedulePrintTest::theScheduleAddsUpAndHoldsThePostedYears_data() {
    QTest::addColumn<double>("cost");
    QTest::addColumn<double>("life");
    QTest::addColumn<QString>("inService"); // the form's month and year
    QTest::addColumn<int>("postedYear");    // posted through its last month; 0: nothing posted
    QTest::addColumn<int>("moreMonths");    // the months of the year after it posted too
    QTest::newRow("1,000 over 3 years") << 1000.0 << 3.0 << "01/2019" << 0 << 0;
    QTest::newRow("1,000 over 7 years from April") << 1000.0 << 7.0 << "04/2019" << 0 << 0;
    QTest::newRow("1,000 over 3 years, two posted") << 1000.0 << 3.0 << "01/2019" << 2020 << 0;
    QTest::newRow("10,000 over 5 years, posted in part") << 10000.0 << 5.0 << "02/2019" << 2020 << 6;
    QTest::newRow("3,003 over 2 years from July") << 3003.0 << 2.0 << "07/2019" << 2019 << 3;
    QTest::newRow("1,003 over 39 years from December") << 1003.0 << 39.0 << "12/2019" << 2020 << 11;
    QTest::newRow("9,000 over 7.5 years") << 9000.0 << 7.5 << "05/2019" << 2020 << 2;
}

void BookSchedulePrintTest::theScheduleAddsUpAndHoldsThePostedYears() {
    QFETCH(double, cost);
    QFETCH(double, life);
    QFETCH(QString, inService);
    QFETCH(int, postedYear);
    QFETCH(int, moreMonths);
    ScheduleFixture f;
    const std::int32_t account = addAccount("Office Equipment", "1500", "1600", "6100");
    const Date start(inService.right(4).toInt(), inService.left(2).toInt(), 1);
    const std::int32_t asset = addAsset({.name = "Desk",
                                         .company = f.company,
                                         .method = kStraightLine,
                                         .cost = cost,
                                         .business = 1.0,
                                         .placed = start.toIso(),
                                         .fiscalEnd = BookLifeEnd(start, life).toIso(),
                                         .life = 5.0,
                                         .convention = kHalfYear,
                                         .account = account,
                                         .bookLife = life,
                                         .bookCost = cost});
    MonthlyDepr monthly;
    if (postedYear != 0) {
        const std::string last =
            std::to_string(moreMonths == 0 ? postedYear * 100 + 12 : (postedYear + 1) * 100 + moreMonths);
        for (std::string p = monthly.GetNextFiscalPeriod(f.company); p <= last;
             p = monthly.GetNextFiscalPeriod(f.company))
            monthly.DoMonthlyDepr(p, f.company);
    }

    f.choose("mnuAssetMaint");
    assets::FrmAsset* form = f.assetForm();
    QVERIFY(form);
    retrieve(*form, asset);
    QCOMPARE(form->lblAssetId->text(), QString::number(asset));
    QCOMPARE(form->txtInService->text(), inService);
    form->cmdBookSchedule->click();
    QCOMPARE(f.ui.messages(), QStringList());
    QCOMPARE(f.reportWindows().size(), 1);
    reports::FrmDocument& doc = *f.reportWindows().front();
    const ReportList& list = doc.list();

    std::vector<ShownRow> rows;
    for (std::size_t r = 0; r < list.rowCount(); ++r)
        rows.push_back(
            {std::string(list.text(r, 0)), std::string(list.text(r, 1)), std::string(list.text(r, 2))});
    QVERIFY(rows.size() >= 2);
    // Each year's amount, added to the ones above it, is the accumulated amount shown beside it;
    // the last is the book cost.
    long long sum = 0;
    for (const ShownRow& r : rows) {
        QCOMPARE(decimalsShown(r.depr), 2);
        QCOMPARE(decimalsShown(r.accum), 2);
        QVERIFY2(shownThousandths(r.depr) > 0, r.depr.c_str());
        sum += *shownThousandths(r.depr);
        QCOMPARE(*shownThousandths(r.accum), sum);
    }
    QCOMPARE(QString::fromStdString(rows.back().accum), QString::fromStdString(shown(cost)));
    // A year posted to its end shows what its periods hold: their depreciation and the last
    // one's accumulated amount.
    const Recordset posted = f.fresh.conn().query(
        "SELECT substr(period, 1, 4), sum(depr), max(accum_depr) FROM tblPeriodDepr WHERE asset_num = ?"
        " AND substr(period, 1, 4) <= ? GROUP BY substr(period, 1, 4) ORDER BY 1",
        {Variant(asset), Variant(std::to_string(postedYear))});
    QCOMPARE(posted.RecordCount() > 0, postedYear != 0);
    for (const RecordsetRow year : posted.rows()) {
        const auto row = std::find_if(rows.begin(), rows.end(),
                                      [&](const ShownRow& r) { return r.year == year[0].toString(); });
        QVERIFY2(row != rows.end(), year[0].toString().c_str());
        QCOMPARE(QString::fromStdString(row->depr), QString::fromStdString(shown(year[1].toDouble())));
        QCOMPARE(QString::fromStdString(row->accum), QString::fromStdString(shown(year[2].toDouble())));
    }

    // The printout sets the same rows.
    const std::string pdf = (f.fresh.folder() / "schedule.pdf").string();
    f.ui.answerPrint(QString::fromStdString(pdf));
    doc.cmdPrint->click();
    QCOMPARE(f.ui.messages(), QStringList());
    const std::vector<ShownRow> printed = printedRows(pdf);
    QVERIFY2(printed == rows, qPrintable(described(printed) + QStringLiteral(" | ") + described(rows)));
}

QEL_QTEST_REGISTER(BookSchedulePrintTest);

} // namespace qel::test
