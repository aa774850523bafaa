// Tests of MonthlyDepr: posting, finding and deleting the financial book's fiscal periods.
//
// The company under test closes its fiscal year in June, so fiscal month 01 of fiscal year 2012
// is the calendar month July 2011; the assets carry fiscal dates, as the asset form stores them.
// A second company with a calendar year shows that one company's postings leave the other alone.
#include "server/engine/MonthlyDepr.h"

#include "common/SqlLiteral.h"
#include "server/data/FiscalPeriod.h"
#include "server/support/AssetCodes.h"
#include "tests/testsupport/FreshDatabase.h"
#include "tests/testsupport/TestData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qel {
namespace {

constexpr std::int32_t kHarbour = 2; // fiscal year ends in June
constexpr std::int32_t kOther = 3;   // fiscal year ends in December

// An asset's financial-book columns as a test arranges them.
struct BookAsset {
    Date start;                   // fiscal_start_date
    double life = 5;              // book_life, years
    double bookCost = 6000;       // 100 a month over five years
    bool catchUp = false;         // Do_Depr_adj
    Date sold = Date::noDate();   // fiscal_sold_date
    std::optional<Date> end = {}; // fiscal_end_date; by default start plus the whole book life
    double taxCost = 0;           // Cost
    std::int32_t company = kHarbour;
};

struct Amounts {
    double depr;
    double accum;
};

std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

class MonthlyDeprTest : public ::testing::Test {
protected:
    MonthlyDeprTest() {
        test::addCompany(kHarbour, "Harbour Ltd", 6);
        test::addCompany(kOther, "Other Co", 12);
    }

    std::int64_t add(const BookAsset& a) {
        const Date end = a.end ? *a.end : a.start.addMonths(12 * static_cast<int>(a.life));
        return test::addAsset({.name = "Asset",
                               .company = a.company,
                               .cost = a.taxCost,
                               .fiscalStart = a.start.toIso(),
                               .fiscalEnd = end.toIso(),
                               .sold = a.sold.toIso(),
                               .account = 7,
                               .bookLife = a.life,
                               .bookCost = a.bookCost,
                               .catchUp = a.catchUp});
    }

    // Posts every period from the company's next one through `last`.
    void postThrough(const std::string& last, std::int32_t company = kHarbour) {
        for (std::string p = monthly.GetNextFiscalPeriod(company); p <= last;
             p = monthly.GetNextFiscalPeriod(company)) {
            ASSERT_FALSE(p.empty());
            monthly.DoMonthlyDepr(p, company);
        }
    }

    std::optional<Amounts> row(std::int64_t asset, const std::string& period) const {
        const Recordset rs = fresh.conn().query(
            "SELECT depr, accum_depr FROM tblPeriodDepr WHERE asset_num = " + sqlNumber(asset) +
            " AND period = " + sqlText(period));
        if (rs.IsEOF())
            return std::nullopt;
        return Amounts{rs[0].toDouble(), rs[1].toDouble()};
    }

    // The asset's last row is of `period` and holds `total`, which its rows' amounts add up to.
    void expectLastRow(std::int64_t asset, const std::string& period, double total) const {
        const Recordset last = fresh.conn().query(
            "SELECT period, accum_depr, (SELECT sum(depr) FROM tblPeriodDepr WHERE asset_num = ?1) "
            "FROM tblPeriodDepr WHERE asset_num = ?1 ORDER BY period DESC LIMIT 1",
            {Variant(asset)});
        EXPECT_EQ(last[0].toString(), period);
        EXPECT_DOUBLE_EQ(last[1].toDouble(), total);
        EXPECT_NEAR(last[2].toDouble(), total, 1e-6);
    }

    std::int64_t rowCount(std::int64_t asset) const {
        return fresh.value("SELECT count(*) FROM tblPeriodDepr WHERE asset_num = " + sqlNumber(asset))
            .toInt64();
    }

    // The number of the company's rows in periods after `period`.
    std::int64_t rowsAfter(const std::string& period, std::int32_t company) const {
        return fresh
            .value("SELECT count(*) FROM tblPeriodDepr WHERE client_num = " + sqlNumber(company) +
                   " AND period > " + sqlText(period))
            .toInt64();
    }

    Date mark(const char* column, std::int32_t company = kHarbour) const {
        return fresh
            .value(std::string("SELECT ") + column + " FROM tblCompany WHERE id = " + sqlNumber(company))
            .toDate();
    }

    // Everything a posting or deletion writes, as text lines: the period rows (amounts to the
    // last bit), the companies' posting marks and the assets' processing marks.
    std::vector<std::string> snapshot() const {
        std::vector<std::string> lines;
        const Recordset rows =
            fresh.conn().query("SELECT client_num, asset_num, period, depr, accum_depr, id_acct "
                               "FROM tblPeriodDepr ORDER BY client_num, asset_num, period");
        for (const auto& r : rows.rows())
            lines.push_back(r[0].toString() + " " + r[1].toString() + " " + r[2].toString() + " " +
                            number(r[3].toDouble()) + " " + number(r[4].toDouble()) + " " + r[5].toString());
        const Recordset companies =
            fresh.conn().query("SELECT id, firstperiod, dtPeriod FROM tblCompany ORDER BY id");
        for (const auto& r : companies.rows())
            lines.push_back("company " + r[0].toString() + " " + r[1].toString() + " " + r[2].toString());
        const Recordset assets =
            fresh.conn().query("SELECT Asset_num, depr_adj FROM tblAssets ORDER BY Asset_num");
        for (const auto& r : assets.rows())
            lines.push_back("asset " + r[0].toString() + " " + r[1].toString());
        return lines;
    }

    test::FreshDatabase fresh;
    MonthlyDepr monthly;
};

// Runs body, which must fail as a MonthlyDepr operation fails, with the given kind of cause.
template <typename Body> void expectRefused(Body&& body, const char* operation, ErrorKind kind) {
    try {
        body();
        ADD_FAILURE() << operation << " did not fail";
    } catch (const ServerError& e) {
        EXPECT_EQ(e.number(), kPassedThrough);
        EXPECT_EQ(e.helpFile(), "MonthlyDepr");
        EXPECT_EQ(e.helpContext(), operation);
        EXPECT_EQ(e.kind(), kind) << e.description();
        EXPECT_FALSE(e.description().empty());
    }
}

TEST_F(MonthlyDeprTest, MonthRowsFollowServiceSaleAndBookLife) {
    const auto first = add({.start = Date(2012, 1, 1)});
    const auto placed = add({.start = Date(2012, 3, 1)});
    const auto sold = add({.start = Date(2012, 1, 1), .sold = Date(2012, 4, 1)});
    const auto noLife = add({.start = Date(2012, 1, 1), .life = 0, .catchUp = true, .end = Date::noDate()});
    const auto other = add({.start = Date(2012, 1, 1), .company = kOther});

    EXPECT_EQ(monthly.GetNextFiscalPeriod(kHarbour), "201201");
    postThrough("201204");

    const struct {
        const char* name;
        std::int64_t asset;
        const char* period;
        std::optional<Amounts> expected;
    } cases[] = {
        {"first month", first, "201201", Amounts{100, 100}},
        {"chained", first, "201204", Amounts{100, 400}},
        {"before service", placed, "201202", std::nullopt},
        {"placed in service in the period: one month", placed, "201203", Amounts{100, 100}},
        {"month before the sale", sold, "201203", Amounts{100, 300}},
        {"sale in the period: no row", sold, "201204", std::nullopt},
        {"book life 0", noLife, "201201", std::nullopt},
        {"other company untouched", other, "201201", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = row(c.asset, c.period);
        ASSERT_EQ(r.has_value(), c.expected.has_value());
        if (r) {
            EXPECT_DOUBLE_EQ(r->depr, c.expected->depr);
            EXPECT_DOUBLE_EQ(r->accum, c.expected->accum);
        }
    }
    EXPECT_EQ(rowCount(noLife), 0);
    EXPECT_EQ(mark("firstperiod"), Date(2012, 1, 1));
    EXPECT_EQ(mark("dtPeriod"), Date(2012, 4, 1));
    EXPECT_EQ(monthly.GetFirstFiscalDate(kHarbour), "2012-01-01");
    EXPECT_EQ(monthly.GetNextFiscalPeriod(kHarbour), "201205");
    EXPECT_EQ(mark("dtPeriod", kOther), Date::noDate());
    EXPECT_EQ(fresh
                  .value("SELECT count(*) FROM tblAssets WHERE depr_adj <> -1 AND Company_Id = " +
                         sqlNumber(kHarbour))
                  .toInt64(),
              0);
    EXPECT_EQ(fresh.value("SELECT depr_adj FROM tblAssets WHERE Asset_num = " + sqlNumber(other)).toInt64(),
              0);
}

TEST_F(MonthlyDeprTest, LastMonthBringsTheAccumulationToBookCostAcrossTheYearEnd) {
    // 1000 over twelve months charges 83.33 a month: 999.96 after twelve, and the end month
    // takes the 0.04 left.
    const auto oneYear = add({.start = Date(2012, 1, 1), .life = 1, .bookCost = 1000});
    const auto fiveYears = add({.start = Date(2012, 3, 1)});
    postThrough("201302");

    EXPECT_EQ(rowCount(oneYear), 13); // the start month to the end month, both included
    EXPECT_DOUBLE_EQ(row(oneYear, "201212")->accum, 999.96);
    const Amounts last = *row(oneYear, "201301");
    EXPECT_EQ(last.accum, 1000.0);
    EXPECT_DOUBLE_EQ(last.depr, 0.04);
    EXPECT_NEAR(
        fresh.value("SELECT sum(depr) FROM tblPeriodDepr WHERE asset_num = " + sqlNumber(oneYear)).toDouble(),
        1000, 1e-9);
    EXPECT_FALSE(row(oneYear, "201302"));

    // Month 01 of fiscal 2013 chains from month 12 of fiscal 2012.
    EXPECT_DOUBLE_EQ(row(fiveYears, "201212")->accum, 1000);
    EXPECT_DOUBLE_EQ(row(fiveYears, "201301")->accum, 1100);
    EXPECT_EQ(monthly.GetNextFiscalPeriod(kHarbour), "201303");
}

// A month charges the book cost over the book life's months in cents (half a cent to the even
// cent), so that a period's journal lines add up to its summary and to the growth of the
// accumulated amounts; the month that would take the accumulated amount past the book cost is
// cut to it, and the end month takes what the rounded months left. Every row is whole cents.
TEST_F(MonthlyDeprTest, MonthsAreChargedInCentsAndNeverPassTheBookCost) {
    const struct {
        const char* name;
        double life;
        double bookCost;
        double month;    // each month's amount before the last ones
        double cut;      // the month that reaches the book cost (the life's last)
        double endMonth; // the end month's amount
    } cases[] = {
        // 59 months of 166.67 reach 9,833.53, the 60th is cut to 166.47.
        {"166.666... rounded up to 166.67", 5, 10000, 166.67, 166.47, 0},
        // 24 months of 125.12 reach 3,002.88.
        {"125.125 rounded to the even 125.12", 2, 3003, 125.12, 125.12, 0.12},
        // 35 months of 27.78 reach 972.30, the 36th is cut to 27.70.
        {"27.777... rounded up to 27.78", 3, 1000, 27.78, 27.70, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Date start(2012, 1, 1);
        const std::int32_t company = test::addCompany(c.name, 6);
        const auto asset = add({.start = start, .life = c.life, .bookCost = c.bookCost, .company = company});
        postThrough(periodText(start.addMonths(12 * static_cast<int>(c.life))), company);

        const Recordset rs = fresh.conn().query(
            "SELECT depr, accum_depr FROM tblPeriodDepr WHERE asset_num = " + sqlNumber(asset) +
            " ORDER BY period");
        const auto rows = rs.rows();
        ASSERT_EQ(rs.RecordCount(), 12 * static_cast<std::size_t>(c.life) + 1);
        std::int64_t cents = 0;
        std::size_t n = 0;
        for (const auto& r : rows) {
            SCOPED_TRACE(n + 1);
            const double depr = r[0].toDouble();
            const double accum = r[1].toDouble();
            const double expected = n + 1 < rs.RecordCount() - 1    ? c.month
                                    : n + 1 == rs.RecordCount() - 1 ? c.cut
                                                                    : c.endMonth;
            EXPECT_DOUBLE_EQ(depr, expected);
            cents += std::llround(depr * 100);
            EXPECT_NEAR(accum * 100, static_cast<double>(cents), 1e-6);
            EXPECT_LE(accum, c.bookCost);
            ++n;
        }
        EXPECT_EQ(cents, std::llround(c.bookCost * 100));
    }
}

// A book life with a fraction of a year ends where its monthly amounts reach the book cost: the
// accumulated amount never passes it, and no month takes depreciation back.
TEST_F(MonthlyDeprTest, AFractionalBookLifeEndsAtItsBookCost) {
    const Date start(2012, 1, 1);
    const auto asset = add({.start = start, .life = 7.5, .bookCost = 9000, .end = BookLifeEnd(start, 7.5)});
    postThrough("202002");

    EXPECT_EQ(rowCount(asset), 91); // 90 months of 100, and the end month closing at the cost
    const Recordset rows = fresh.conn().query(
        "SELECT depr, accum_depr FROM tblPeriodDepr WHERE asset_num = " + sqlNumber(asset) +
        " ORDER BY period");
    for (const auto& r : rows.rows()) {
        EXPECT_GE(r[0].toDouble(), -1e-9);
        EXPECT_LE(r[1].toDouble(), 9000 + 1e-9);
    }
    EXPECT_EQ(row(asset, "201907")->accum, 9000.0);
}

TEST_F(MonthlyDeprTest, AssetsEnteredLateAreCaughtUpOnce) {
    add({.start = Date(2012, 1, 1)});
    postThrough("201206");
    const auto sameYear = add({.start = Date(2012, 3, 1), .bookCost = 12000, .catchUp = true});
    const auto priorYear = add({.start = Date(2011, 11, 1), .catchUp = true});
    const auto ended =
        add({.start = Date(2008, 1, 1), .life = 2, .bookCost = 5000, .catchUp = true, .taxCost = 7000});
    const auto unmarked = add({.start = Date(2012, 2, 1)});
    const auto soldEarlier = add({.start = Date(2012, 2, 1), .catchUp = true, .sold = Date(2012, 5, 1)});
    // Sold within its two-year book life, both before the posting first saw it: no row holds its
    // book cost, in this period nor in any later one.
    const auto soldWithinLife =
        add({.start = Date(2008, 1, 1), .life = 2, .catchUp = true, .sold = Date(2009, 3, 1)});
    postThrough("201207");

    const struct {
        const char* name;
        std::int64_t asset;
        Amounts expected;
    } cases[] = {
        // fiscal months 3 to 7, all charged to the period
        {"same fiscal year", sameYear, {1000, 1000}},
        // 2011-11 to 2012-07 in the accumulation, one month charged
        {"earlier fiscal year", priorYear, {100, 900}},
        // the book cost, not the tax cost
        {"book life over", ended, {0, 5000}},
        {"not marked for catch-up", unmarked, {100, 100}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = row(c.asset, "201207");
        ASSERT_TRUE(r);
        EXPECT_DOUBLE_EQ(r->depr, c.expected.depr);
        EXPECT_DOUBLE_EQ(r->accum, c.expected.accum);
    }
    EXPECT_EQ(rowCount(soldEarlier), 0);
    EXPECT_EQ(rowCount(soldWithinLife), 0);

    postThrough("201208");
    EXPECT_DOUBLE_EQ(row(sameYear, "201208")->depr, 200);
    EXPECT_DOUBLE_EQ(row(sameYear, "201208")->accum, 1200);
    EXPECT_DOUBLE_EQ(row(priorYear, "201208")->accum, 1000);
    EXPECT_EQ(rowCount(ended), 1);
    EXPECT_EQ(rowCount(soldWithinLife), 0);

    // Started in fiscal month 11 of 2012 and first posted in month 02 of 2013.
    postThrough("201301");
    const auto acrossYearEnd = add({.start = Date(2012, 11, 1), .catchUp = true});
    postThrough("201302");
    EXPECT_DOUBLE_EQ(row(acrossYearEnd, "201302")->depr, 100);
    EXPECT_DOUBLE_EQ(row(acrossYearEnd, "201302")->accum, 400);
}

// A correction saved after periods were posted is taken up by the next period, in one row that
// brings the accumulated amount to what the book says at that period (its months since the start
// month, cut to its book cost, none from its sale month on); the periods already posted stay as
// they were, and the rows add up to what the book depreciates, to the cent. Worked by hand, for a
// calendar fiscal year and for one that ends in September (calendar January is fiscal month 04).
TEST_F(MonthlyDeprTest, ACorrectionIsTakenUpByTheNextPeriod) {
    const std::int32_t september = test::addCompany("September Co", 9);
    const struct {
        const char* name;
        std::int32_t company;
        BookAsset asset;
        const char* postedThrough;
        std::string correction; // the asset's columns as the asset window saves them
        Amounts next;           // the row of the next period
        const char* lastRow;    // the asset's last row once posted through 202812
        double total;           // what its rows add up to
    } cases[] = {
        // 100.00 a month from 01/2025; the life cut to a quarter ends in 202504, and the 900.00
        // (600.00 from fiscal 202504) posted get the rest of the 2,400.00 in 202510.
        {"life cut, December",
         kOther,
         {.start = Date(2025, 1, 1), .life = 2, .bookCost = 2400},
         "202509",
         "book_life = 0.25, fiscal_end_date = '2025-04-01'",
         {1500, 2400},
         "202510",
         2400},
        {"life cut, September",
         september,
         {.start = Date(2025, 4, 1), .life = 2, .bookCost = 2400},
         "202509",
         "book_life = 0.25, fiscal_end_date = '2025-07-01'",
         {1800, 2400},
         "202510",
         2400},
        // 200.00 a month from 01/2025, sold in 02/2026 and posted through 202602: 2,600.00 (fiscal
        // 202504 to 202602: 2,200.00). The sale moved to 04/2025 (fiscal 202507) leaves three
        // months, 600.00.
        {"sale moved back, December",
         kOther,
         {.start = Date(2025, 1, 1), .life = 2, .bookCost = 4800, .sold = Date(2026, 2, 1)},
         "202602",
         "fiscal_sold_date = '2025-04-01'",
         {-2000, 600},
         "202603",
         600},
        {"sale moved back, September",
         september,
         {.start = Date(2025, 4, 1), .life = 2, .bookCost = 4800, .sold = Date(2026, 5, 1)},
         "202602",
         "fiscal_sold_date = '2025-07-01'",
         {-1600, 600},
         "202603",
         600},
        // 100.00 a month from 01/2025, posted through 202506 (600.00; fiscal 202504 to 202506:
        // 300.00), placed in service three months later: four months (one) by 202507.
        {"in service moved later, December",
         kOther,
         {.start = Date(2025, 1, 1), .life = 2, .bookCost = 2400},
         "202506",
         "fiscal_start_date = '2025-04-01', fiscal_end_date = '2027-04-01'",
         {-200, 400},
         "202704",
         2400},
        {"in service moved later, September",
         september,
         {.start = Date(2025, 4, 1), .life = 2, .bookCost = 2400},
         "202506",
         "fiscal_start_date = '2025-07-01', fiscal_end_date = '2027-07-01'",
         {-200, 100},
         "202707",
         2400},
    };
    for (const bool catchUp : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (catchUp ? ", caught up" : ""));
            BookAsset a = c.asset;
            a.company = c.company;
            a.catchUp = catchUp;
            const auto asset = add(a);
            postThrough(c.postedThrough, c.company);
            const auto posted = snapshot();
            fresh.exec("UPDATE tblAssets SET " + c.correction + " WHERE Asset_num = " + sqlNumber(asset));
            postThrough(periodText(periodDate(c.postedThrough)->addMonths(1)), c.company);
            const auto next = row(asset, periodText(periodDate(c.postedThrough)->addMonths(1)));
            ASSERT_TRUE(next);
            EXPECT_DOUBLE_EQ(next->depr, c.next.depr);
            EXPECT_DOUBLE_EQ(next->accum, c.next.accum);
            // The periods already posted are as they were.
            const auto now = snapshot();
            for (const auto& line : posted) {
                if (line.rfind("company", 0) != 0 && line.rfind("asset", 0) != 0) {
                    EXPECT_NE(std::find(now.begin(), now.end(), line), now.end()) << line;
                }
            }

            postThrough("202812", c.company);
            expectLastRow(asset, c.lastRow, c.total);
            fresh.exec("DELETE FROM tblPeriodDepr WHERE client_num = " + sqlNumber(c.company));
            fresh.exec("DELETE FROM tblAssets WHERE Company_Id = " + sqlNumber(c.company));
            fresh.exec(
                "UPDATE tblCompany SET firstperiod = '1900-01-01', dtPeriod = '1900-01-01' WHERE id = " +
                sqlNumber(c.company));
        }
    }
}

// Corrections that leave the asset short of its end or sale, or ahead of what it may still
// charge, are taken up the same way; what was posted stays, and the asset's rows add up to what
// its book depreciates over its life or to its sale, to the cent. 100.00 a month from 01/2025,
// posted through 202509 (900.00).
TEST_F(MonthlyDeprTest, EveryCorrectionEndsAtWhatTheBookDepreciates) {
    const struct {
        const char* name;
        std::string correction;
        bool catchUp;
        std::optional<Amounts> next; // the row of 202510
        double total;                // the last row's accumulated amount, and the rows' sum
        const char* lastRow;
    } cases[] = {
        // 75.00 a month: 750.00 by 202510.
        {"book cost lowered", "book_cost = 1800", false, Amounts{-150, 750}, 1800, "202701"},
        // 50.00 a month to 202901: 500.00 by 202510.
        {"life lengthened", "book_life = 4, fiscal_end_date = '2029-01-01'", false, Amounts{-400, 500}, 2400,
         "202812"},
        // 133.33 a month to 202607: caught up to 1,333.30 by 202510, or left to its end month.
        {"life shortened, caught up", "book_life = 1.5, fiscal_end_date = '2026-07-01'", true,
         Amounts{433.30, 1333.30}, 2400, "202607"},
        {"life shortened, not caught up", "book_life = 1.5, fiscal_end_date = '2026-07-01'", false,
         Amounts{133.33, 1033.33}, 2400, "202607"},
        // Sold in 07/2026: eighteen months, 1,800.00.
        {"sale added ahead", "fiscal_sold_date = '2026-07-01'", false, Amounts{100, 1000}, 1800, "202606"},
        // No book life: nothing depreciated, the 900.00 taken back.
        {"book life taken away", "book_life = 0", false, Amounts{-900, 0}, 0, "202510"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::int32_t company = test::addCompany(c.name, 12);
        const auto asset = add({.start = Date(2025, 1, 1),
                                .life = 2,
                                .bookCost = 2400,
                                .catchUp = c.catchUp,
                                .company = company});
        postThrough("202509", company);
        fresh.exec("UPDATE tblAssets SET " + c.correction + " WHERE Asset_num = " + sqlNumber(asset));
        postThrough("202812", company);
        EXPECT_DOUBLE_EQ(row(asset, "202509")->accum, 900);
        const auto next = row(asset, "202510");
        ASSERT_EQ(next.has_value(), c.next.has_value());
        if (next) {
            EXPECT_DOUBLE_EQ(next->depr, c.next->depr);
            EXPECT_DOUBLE_EQ(next->accum, c.next->accum);
        }
        expectLastRow(asset, c.lastRow, c.total);
    }
}

// An asset sold before a posting first saw it has no row; its sale removed afterwards, the next
// period catches it up as it does an asset new to posting: started in fiscal month 01 of 2011 at
// 100 a month, its 17 months to fiscal month 05 of 2012 are 1,700, one month of it charged to the
// period and the months of fiscal 2011 going into the accumulated amount.
TEST_F(MonthlyDeprTest, AnAssetWhoseSaleIsRemovedIsCaughtUpByTheNextPeriod) {
    add({.start = Date(2012, 1, 1)});
    postThrough("201203");
    const auto asset = add({.start = Date(2011, 1, 1), .catchUp = true, .sold = Date(2011, 6, 1)});
    postThrough("201204");
    EXPECT_EQ(rowCount(asset), 0);
    fresh.exec("UPDATE tblAssets SET fiscal_sold_date = " + sqlDate(Date::noDate()) +
               " WHERE Asset_num = " + sqlNumber(asset));
    postThrough("201205");
    const auto r = row(asset, "201205");
    ASSERT_TRUE(r);
    EXPECT_DOUBLE_EQ(r->accum, 1700);
    EXPECT_DOUBLE_EQ(r->depr, 100);
}

// Assets marked for catch-up whose history left them without a row while a posting saw them
// (sold then, or not yet in service), corrected afterwards: the next period brings each to what
// its book says at that period, whatever became of its life meanwhile, and the periods after it
// keep it there. Calendar fiscal year, postings from 202501; 100.00 a month unless said. An
// asset whose book life ended before its first row gets the one row of its book cost, nothing of
// it charged to the period, as an asset new to posting does.
TEST_F(MonthlyDeprTest, EveryAssetWithoutARowIsBroughtToItsBook) {
    const struct {
        const char* name;
        BookAsset asset;
        std::string correction;      // after the first posting that saw it
        std::optional<Amounts> next; // the row of the period after the correction
        double last;                 // its last row's accumulated amount after 202612
    } cases[] = {
        // Three years from 02/2020, ended 02/2023.
        {"sale removed after its life ended",
         {.start = Date(2020, 2, 1), .life = 3, .bookCost = 3600, .sold = Date(2021, 6, 1)},
         "fiscal_sold_date = '1900-01-01'",
         Amounts{0, 3600},
         3600},
        // Three months from 10/2024 (300.00 a month), ended 01/2025.
        {"sale removed after a life of three months ended",
         {.start = Date(2024, 10, 1),
          .life = 0.25,
          .bookCost = 900,
          .sold = Date(2024, 11, 1),
          .end = Date(2025, 1, 1)},
         "fiscal_sold_date = '1900-01-01'",
         Amounts{0, 900},
         900},
        {"sale moved past the period after its life ended",
         {.start = Date(2020, 2, 1), .life = 3, .bookCost = 3600, .sold = Date(2021, 6, 1)},
         "fiscal_sold_date = '2026-06-01'",
         Amounts{0, 3600},
         3600},
        // Entered to start in 09/2025, then placed in service in 01/2020: ended 01/2023.
        {"start moved back before its life's end",
         {.start = Date(2025, 9, 1), .life = 3, .bookCost = 3600},
         "fiscal_start_date = '2020-01-01', fiscal_end_date = '2023-01-01'",
         Amounts{0, 3600},
         3600},
        // From 01/2024: sixteen months to 04/2025, one charged to the period; 36 by 12/2026.
        {"start moved back within its life",
         {.start = Date(2025, 9, 1), .life = 3, .bookCost = 3600},
         "fiscal_start_date = '2024-01-01', fiscal_end_date = '2027-01-01'",
         Amounts{100, 1600},
         3600},
        // From 01/2025, sold in 02/2025 and so never given a row: four months of the fiscal year
        // charged to 202504, and 24 by 12/2026.
        {"sale removed within its life",
         {.start = Date(2025, 1, 1), .life = 3, .bookCost = 3600, .sold = Date(2025, 2, 1)},
         "fiscal_sold_date = '1900-01-01'",
         Amounts{400, 400},
         2400},
        // Without a book life: nothing to depreciate.
        {"sale removed, no book life",
         {.start = Date(2020, 2, 1), .life = 0, .bookCost = 3600, .sold = Date(2021, 6, 1)},
         "fiscal_sold_date = '1900-01-01'",
         std::nullopt,
         0},
        // Still sold: never in the posted book.
        {"still sold",
         {.start = Date(2020, 2, 1), .life = 3, .bookCost = 3600, .sold = Date(2021, 6, 1)},
         "book_cost = 3000",
         std::nullopt,
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::int32_t company = test::addCompany(c.name, 12);
        add({.start = Date(2025, 1, 1), .company = company});
        postThrough("202502", company);
        BookAsset a = c.asset;
        a.catchUp = true;
        a.company = company;
        const auto asset = add(a);
        postThrough("202503", company);
        EXPECT_EQ(rowCount(asset), 0);
        fresh.exec("UPDATE tblAssets SET " + c.correction + " WHERE Asset_num = " + sqlNumber(asset));
        postThrough("202504", company);
        const auto next = row(asset, "202504");
        EXPECT_EQ(next.has_value(), c.next.has_value());
        if (next && c.next) {
            EXPECT_DOUBLE_EQ(next->depr, c.next->depr);
            EXPECT_DOUBLE_EQ(next->accum, c.next->accum);
        }
        postThrough("202612", company);
        const Recordset last = fresh.conn().query(
            "SELECT accum_depr FROM tblPeriodDepr WHERE asset_num = ? ORDER BY period DESC LIMIT 1",
            {Variant(asset)});
        EXPECT_DOUBLE_EQ(last.IsEOF() ? 0 : last[0].toDouble(), c.last);
    }
}

TEST_F(MonthlyDeprTest, PostDeleteAndRepostGivesTheSameRows) {
    add({.start = Date(2012, 1, 1), .life = 1, .bookCost = 1000});
    add({.start = Date(2012, 1, 1), .company = kOther});
    postThrough("201201");
    // Seen by 201202 without a row (sold before it), so never caught up, although its book life is
    // over by 201206.
    add({.start = Date(2010, 4, 1), .life = 2, .catchUp = true, .sold = Date(2011, 6, 1)});
    postThrough("201205");
    // Caught up in 201206, the first period after they were entered.
    add({.start = Date(2012, 2, 1), .catchUp = true});
    add({.start = Date(2011, 10, 1), .catchUp = true});
    add({.start = Date(2009, 1, 1), .life = 2, .catchUp = true});
    postThrough("201301");
    postThrough("201301", kOther);
    const auto posted = snapshot();

    // Back to the last period before the catch-up, and forward again.
    for (int i = 0; i < 8; ++i)
        ASSERT_TRUE(monthly.DeletePeriodDepr(kHarbour));
    EXPECT_EQ(mark("dtPeriod"), Date(2012, 5, 1));
    EXPECT_EQ(monthly.GetNextFiscalPeriod(kHarbour), "201206");
    EXPECT_EQ(rowsAfter("201205", kHarbour), 0);
    EXPECT_EQ(rowsAfter("201205", kOther), 8);
    postThrough("201301");
    EXPECT_EQ(snapshot(), posted);
}

TEST_F(MonthlyDeprTest, DeletingEveryPeriodLeavesNothingPosted) {
    const auto asset = add({.start = Date(2012, 1, 1), .catchUp = true});
    EXPECT_FALSE(monthly.DeletePeriodDepr(kHarbour));
    const auto nothingPosted = snapshot();

    EXPECT_EQ(monthly.GetLastFiscalPeriod(kHarbour), "");

    postThrough("201202");
    EXPECT_EQ(monthly.GetLastFiscalPeriod(kHarbour), "201202");
    EXPECT_TRUE(monthly.DeletePeriodDepr(kHarbour));
    EXPECT_EQ(monthly.GetLastFiscalPeriod(kHarbour), "201201");
    EXPECT_EQ(mark("dtPeriod"), Date(2012, 1, 1));
    EXPECT_EQ(mark("firstperiod"), Date(2012, 1, 1));
    EXPECT_EQ(rowCount(asset), 1);
    EXPECT_TRUE(monthly.DeletePeriodDepr(kHarbour));
    EXPECT_EQ(snapshot(), nothingPosted);
    EXPECT_EQ(monthly.GetFirstFiscalDate(kHarbour), "1900-01-01");
    EXPECT_EQ(monthly.GetNextFiscalPeriod(kHarbour), "201201");
    EXPECT_EQ(monthly.GetLastFiscalPeriod(kHarbour), "");
    EXPECT_FALSE(monthly.DeletePeriodDepr(kHarbour));
    EXPECT_EQ(snapshot(), nothingPosted);
}

TEST_F(MonthlyDeprTest, OnlyTheNextPeriodCanBePosted) {
    add({.start = Date(2012, 1, 1)});
    const struct {
        const char* name;
        const char* period;
        ErrorKind kind;
    } before[] = {
        {"first period must be the earliest start", "201202", ErrorKind::InvalidArgument},
        {"before the earliest start", "201112", ErrorKind::InvalidArgument},
        {"month 13", "201213", ErrorKind::Conversion},
        {"year 1900", "190012", ErrorKind::Conversion},
        {"five characters", "20121", ErrorKind::Conversion},
        {"blanks around", " 201201 ", ErrorKind::Conversion},
    };
    const auto nothingPosted = snapshot();
    for (const auto& c : before) {
        SCOPED_TRACE(c.name);
        expectRefused([&] { monthly.DoMonthlyDepr(c.period, kHarbour); }, "DoMonthlyDepr", c.kind);
        EXPECT_EQ(snapshot(), nothingPosted);
    }

    postThrough("201203");
    const auto posted = snapshot();
    for (const char* period : {"201203", "201201", "201205", "201301"}) {
        SCOPED_TRACE(period);
        expectRefused([&] { monthly.DoMonthlyDepr(period, kHarbour); }, "DoMonthlyDepr",
                      ErrorKind::InvalidArgument);
        EXPECT_EQ(snapshot(), posted);
    }
    expectRefused([&] { monthly.DoMonthlyDepr("201204", 99); }, "DoMonthlyDepr", ErrorKind::InvalidArgument);
    EXPECT_EQ(snapshot(), posted);
}

TEST_F(MonthlyDeprTest, AFailingStatementUndoesTheWholeOperation) {
    add({.start = Date(2012, 1, 1), .catchUp = true});
    postThrough("201201");
    add({.start = Date(2011, 6, 1), .catchUp = true});
    const auto before = snapshot();
    // The company's marks are written last in both operations.
    fresh.exec("CREATE TRIGGER failMarks BEFORE UPDATE OF dtPeriod ON tblCompany "
               "BEGIN SELECT RAISE(ABORT, 'disk full'); END");

    const struct {
        const char* operation;
        std::function<void()> run;
    } cases[] = {
        {"DoMonthlyDepr", [&] { monthly.DoMonthlyDepr("201202", kHarbour); }},
        {"DeletePeriodDepr", [&] { monthly.DeletePeriodDepr(kHarbour); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.operation);
        expectRefused(c.run, c.operation, ErrorKind::Constraint);
        EXPECT_EQ(snapshot(), before);
    }
}

TEST_F(MonthlyDeprTest, NextPeriodComesFromTheLastPostingOrTheEarliestAsset) {
    EXPECT_EQ(monthly.GetNextFiscalPeriod(kHarbour), "");
    EXPECT_EQ(monthly.GetFirstFiscalDate(kHarbour), "1900-01-01");
    EXPECT_EQ(monthly.GetFirstFiscalDate(99), "");
    expectRefused([&] { monthly.GetNextFiscalPeriod(99); }, "GetNextFiscalPeriod",
                  ErrorKind::InvalidArgument);
    expectRefused([&] { monthly.DeletePeriodDepr(99); }, "DeletePeriodDepr", ErrorKind::InvalidArgument);
    expectRefused([&] { monthly.GetLastFiscalPeriod(99); }, "GetLastFiscalPeriod",
                  ErrorKind::InvalidArgument);

    // Sold assets and assets without a book life count as well.
    add({.start = Date(2012, 5, 1)});
    add({.start = Date(2011, 9, 1), .sold = Date(2011, 10, 1)});
    add({.start = Date(2011, 8, 1), .life = 0});
    EXPECT_EQ(monthly.GetNextFiscalPeriod(kHarbour), "201108");

    fresh.exec("UPDATE tblCompany SET firstperiod = " + sqlDate(Date(2012, 1, 1)) +
               ", dtPeriod = " + sqlDate(Date(2012, 12, 1)) + " WHERE id = " + sqlNumber(kHarbour));
    EXPECT_EQ(monthly.GetNextFiscalPeriod(kHarbour), "201301");
}

TEST_F(MonthlyDeprTest, ACompanyWithoutAssetsStartsAtAnyPeriod) {
    monthly.DoMonthlyDepr("201203", kOther);
    EXPECT_EQ(monthly.GetFirstFiscalDate(kOther), "2012-03-01");
    EXPECT_EQ(monthly.GetNextFiscalPeriod(kOther), "201204");
    const auto asset = add({.start = Date(2012, 1, 1), .catchUp = true, .company = kOther});
    monthly.DoMonthlyDepr("201204", kOther);
    EXPECT_DOUBLE_EQ(row(asset, "201204")->accum, 400);
}

} // namespace
} // namespace qel
