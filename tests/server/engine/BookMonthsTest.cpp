// The financial book's months: the month rule and a posted month, the book depreciation schedule
// it forecasts (alone and over posted periods), and the agreement of that schedule with what
// monthly book depreciation then stores, year by year, to the cent.
#include "server/engine/BookMonths.h"

#include "server/engine/CalcDepr.h"
#include "server/engine/MonthlyDepr.h"
#include "server/support/AssetCodes.h"
#include "tests/testsupport/FreshDatabase.h"
#include "tests/testsupport/TestData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace qel::depr {
namespace {

std::int64_t cents(double amount) {
    return std::llround(amount * 100);
}

// A schedule's rows as whole cents: the year, its amount and the accumulated amount.
struct CentRow {
    int year;
    std::int64_t depr;
    std::int64_t accum;
    bool operator==(const CentRow&) const = default;
};

void PrintTo(const CentRow& r, std::ostream* os) {
    *os << r.year << ": " << r.depr << " / " << r.accum;
}

std::vector<CentRow> centRows(const std::vector<Row>& rows) {
    std::vector<CentRow> out;
    for (const Row& r : rows) {
        // Every amount is whole cents.
        EXPECT_NEAR(r.depr * 100, static_cast<double>(cents(r.depr)), 1e-6) << r.year;
        EXPECT_NEAR(r.accum * 100, static_cast<double>(cents(r.accum)), 1e-6) << r.year;
        out.push_back({r.year, cents(r.depr), cents(r.accum)});
    }
    return out;
}

// The yearly amounts in cents, and a check that they add up to the accumulated column.
std::vector<std::int64_t> amountsAddingUp(const std::vector<Row>& rows) {
    std::vector<std::int64_t> out;
    std::int64_t sum = 0;
    for (const CentRow& r : centRows(rows)) {
        sum += r.depr;
        EXPECT_EQ(r.accum, sum) << r.year;
        out.push_back(r.depr);
    }
    return out;
}

TEST(BookMonths, AMonthIsTheCostOverTheLifesMonthsInCents) {
    const struct {
        double cost;
        double life;
        double month;
    } cases[] = {
        {10000, 5, 166.67}, // 166.666...
        {3003, 2, 125.12},  // 125.125, half to even
        {1000, 3, 27.78},   // 27.777...
        {1000, 7, 11.90},   // 11.904...
        {9000, 7.5, 100},   {-1200, 5, -20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.cost) + " over " + std::to_string(c.life));
        EXPECT_DOUBLE_EQ(bookMonthAmount(c.cost, c.life), c.month);
    }
    EXPECT_EQ(bookLifeMonths(5), 60.0);
    EXPECT_EQ(bookLifeMonths(7.5), 90.0);
    EXPECT_EQ(bookLifeMonths(5.4), 65.0);
    EXPECT_DOUBLE_EQ(bookMonthReached(972.30, 27.78, 1000), 1000);
    EXPECT_DOUBLE_EQ(bookMonthReached(944.52, 27.78, 1000), 972.30);
    EXPECT_DOUBLE_EQ(bookMonthReached(-1190, -20, -1200), -1200);
}

// A posted month, 1,000 over 3 years (27.78 a month), worked by hand: the depreciation is what
// the accumulated amount grew by.
TEST(BookMonths, APostedMonthChainsCatchesUpAndEnds) {
    const struct {
        const char* name;
        PostingMonth month;
        double depr;
        double accum;
    } cases[] = {
        {"chained", {.cost = 1000, .life = 3, .before = 944.52}, 27.78, 972.30},
        {"cut to the cost", {.cost = 1000, .life = 3, .before = 972.30}, 27.70, 1000},
        {"end month takes what is left",
         {.cost = 1000, .life = 3, .lastMonth = true, .before = 944.52},
         55.48,
         1000},
        {"first month", {.cost = 1000, .life = 3, .before = {}}, 27.78, 27.78},
        {"catch-up in the year, 4 months",
         {.cost = 1000, .life = 3, .catchUp = 1, .months = 4, .before = {}},
         111.12,
         111.12},
        {"catch-up over earlier years, 14 months",
         {.cost = 1000, .life = 3, .catchUp = 2, .months = 14, .before = {}},
         27.78,
         388.92},
        {"life ended before it was seen",
         {.cost = 1000, .life = 3, .ended = true, .catchUp = 2, .months = 50, .before = {}},
         0,
         1000},
        {"negative cost", {.cost = -1200, .life = 5, .before = -1190}, -10, -1200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PostedAmounts posted = postMonth(c.month);
        EXPECT_DOUBLE_EQ(posted.depr, c.depr);
        EXPECT_DOUBLE_EQ(posted.accum, c.accum);
    }
}

TEST(BookMonths, AScheduleForecastsTheMonthsInCents) {
    const struct {
        const char* name;
        double cost;
        double life;
        int month;
        int soldYear;
        int soldMonth;
        std::vector<std::int64_t> expected; // cents, from 2010
        int yearAfter;
    } cases[] = {
        {"1,200 over 5 from month 4", 1200, 5, 4, 0, 0, {18000, 24000, 24000, 24000, 24000, 6000}, 2016},
        {"1,200 over 5 from month 1", 1200, 5, 1, 0, 0, {24000, 24000, 24000, 24000, 24000}, 2015},
        // No month from the sale's on: January to May of 2012.
        {"sold in 2012, month 6", 1200, 5, 4, 2012, 6, {18000, 24000, 10000}, 2012},
        {"sold in its first month", 1200, 5, 4, 2010, 4, {}, 2010},
        // 27.78 a month: 35 months reach 972.30 and the 36th is cut to the cost.
        {"1,000 over 3", 1000, 3, 1, 0, 0, {33336, 33336, 33328}, 2013},
        // 11.90 a month: 84 months reach 999.60, the end month takes the 0.40 left.
        {"1,000 over 7 from month 4",
         1000,
         7,
         4,
         0,
         0,
         {10710, 14280, 14280, 14280, 14280, 14280, 14280, 3610},
         2018},
        // 166.67 a month: 59 months reach 9,833.53 and the 60th is cut to 166.47.
        {"10,000 over 5", 10000, 5, 1, 0, 0, {200004, 200004, 200004, 200004, 199984}, 2015},
        {"a cost of 1", 1, 5, 4, 0, 0, {18, 24, 24, 24, 10}, 2015},
        {"life 5.4", 5400, 5.4, 1, 0, 0, {99996, 99996, 99996, 99996, 99996, 40020}, 2016},
        {"life 4.5 from month 7", 4500, 4.5, 7, 0, 0, {49998, 99996, 99996, 99996, 99996, 18}, 2016},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const BookSchedule s = bookSlSchedule(c.cost, c.life, 2010, c.month, c.soldYear, c.soldMonth);
        EXPECT_EQ(amountsAddingUp(s.rows), c.expected);
        for (std::size_t i = 0; i < s.rows.size(); ++i)
            EXPECT_EQ(s.rows[i].year, 2010 + static_cast<int>(i));
        if (c.soldYear == 0) {
            EXPECT_EQ(cents(s.rows.back().accum), cents(c.cost));
        }
        EXPECT_EQ(s.year, c.yearAfter);
    }
}

// Posted periods give their years what they hold; the months after them are forecast onto the
// last one, the months before the first held to what it counted before it.
TEST(BookMonths, PostedYearsHoldWhatThePeriodsHold) {
    // Months of 100 from fiscal month 11 of 2020, posted from month 2 of 2021 through month 6.
    const auto from2021 = [](double firstAccum) {
        std::vector<PostedMonth> posted;
        for (int m = 2; m <= 6; ++m)
            posted.push_back({2021, m, 100, firstAccum + 100 * (m - 2)});
        return posted;
    };
    // The rows of a posting that kept fractions of a cent: 1,000 over 3 years, 2010.
    std::vector<PostedMonth> unrounded;
    double accum = 0;
    for (int m = 1; m <= 12; ++m) {
        accum += 1000 / (3 * 12.0);
        unrounded.push_back({2010, m, 1000 / (3 * 12.0), accum});
    }
    const struct {
        const char* name;
        double cost;
        double life;
        int year;
        int month;
        std::vector<PostedMonth> posted;
        std::vector<CentRow> expected;
    } cases[] = {
        // Caught up from an earlier fiscal year: the first period counts 2020's two months and
        // January's before its own.
        {"caught up", 1200, 1, 2020, 11, from2021(400), {{2020, 20000, 20000}, {2021, 100000, 120000}}},
        // Not caught up: the months before the first period are never charged, and the end month
        // takes what they left.
        {"not caught up", 1200, 1, 2020, 11, from2021(100), {{2021, 120000, 120000}}},
        // The year posted in fractions shows its accumulated amount in cents; the later months
        // chain onto what it holds, as the posting chains them.
        {"posted before cents",
         1000,
         3,
         2010,
         1,
         unrounded,
         {{2010, 33333, 33333}, {2011, 33336, 66669}, {2012, 33331, 100000}}},
        // Caught up after its book life ended: one period holding the book cost.
        {"life over at its first posting", 1200, 1, 2019, 1, {{2021, 3, 0, 1200}}, {{2019, 120000, 120000}}},
        // Posted periods that hold more than the typed cost gives stay as they are.
        {"cost lowered after posting",
         600,
         1,
         2021,
         1,
         {{2021, 1, 100, 100}, {2021, 2, 100, 200}},
         {{2021, 60000, 60000}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const BookSchedule s = bookSlSchedule(c.cost, c.life, c.year, c.month, 0, 0, c.posted);
        EXPECT_EQ(centRows(s.rows), c.expected);
        amountsAddingUp(s.rows);
    }
}

// A company whose assets' months fall between cents, posted month by month through their whole
// book lives: a schedule made before any posting, and one made halfway, hold in each fiscal year
// exactly the depreciation the posting then stored for it, and at its end the accumulated amount.
class BookScheduleAgreement : public ::testing::Test {
protected:
    BookScheduleAgreement() : company_(test::addCompany("Cents Co")) {}

    struct Asset {
        double cost;
        double life;
        Date start;
        Date sold = Date::noDate();
    };
    // An asset added, and its schedule before any posting.
    struct Added {
        Asset a;
        std::int32_t id;
        std::vector<Row> forecast;
    };

    std::int32_t add(const Asset& a) {
        return test::addAsset({.name = "Asset",
                               .company = company_,
                               .fiscalStart = a.start.toIso(),
                               .fiscalEnd = BookLifeEnd(a.start, a.life).toIso(),
                               .sold = a.sold.toIso(),
                               .account = 7,
                               .bookLife = a.life,
                               .bookCost = a.cost});
    }

    std::vector<Row> schedule(const Asset& a, std::int32_t id) {
        std::int16_t year = static_cast<std::int16_t>(a.start.year());
        const std::int16_t soldYear = a.sold.isNoDate() ? 0 : static_cast<std::int16_t>(a.sold.year());
        const std::int16_t soldMonth = a.sold.isNoDate() ? 0 : static_cast<std::int16_t>(a.sold.month());
        EXPECT_TRUE(CalcDepr().CreateBookSchedule(company_, id, a.cost, a.life, year,
                                                  static_cast<std::int16_t>(a.start.month()), soldYear,
                                                  soldMonth));
        std::vector<Row> rows;
        const Recordset rs =
            fresh_.conn().query("SELECT txtfield1, numField1, numField2 FROM txtMisc ORDER BY rowid");
        for (const auto& r : rs.rows())
            rows.push_back({std::stoi(r[0].toString()), r[1].toDouble(), r[2].toDouble()});
        return rows;
    }

    // What the posting stored for the asset, by fiscal year: the sum of the year's depreciation
    // and the accumulated amount of its last period.
    std::vector<CentRow> stored(std::int32_t id) {
        std::map<int, CentRow> years;
        const Recordset rs = fresh_.conn().query("SELECT substr(period, 1, 4), depr, accum_depr FROM "
                                                 "tblPeriodDepr WHERE asset_num = ? ORDER BY period",
                                                 {Variant(id)});
        for (const auto& r : rs.rows()) {
            const int year = std::stoi(r[0].toString());
            CentRow& y = years.try_emplace(year, CentRow{year, 0, 0}).first->second;
            y.depr += cents(r[1].toDouble());
            y.accum = cents(r[2].toDouble());
        }
        std::vector<CentRow> out;
        for (const auto& [year, row] : years)
            if (row.depr != 0)
                out.push_back(row);
        return out;
    }

    void postThrough(const std::string& last) {
        for (std::string p = monthly_.GetNextFiscalPeriod(company_); p <= last;
             p = monthly_.GetNextFiscalPeriod(company_))
            monthly_.DoMonthlyDepr(p, company_);
    }

    test::FreshDatabase fresh_;
    std::int32_t company_;
    MonthlyDepr monthly_;
};

TEST_F(BookScheduleAgreement, TheScheduleHoldsWhatThePostingStores) {
    const Asset assets[] = {
        {1000, 3, Date(2020, 1, 1)},
        {1000, 7, Date(2020, 4, 1)},
        {10000, 5, Date(2020, 2, 1)},
        {3003, 2, Date(2020, 7, 1)},
        {1003, 39, Date(2020, 12, 1)},
        {9000, 7.5, Date(2020, 5, 1)},
        {5400, 5.4, Date(2020, 1, 1)},
        {4500, 4.5, Date(2020, 7, 1)},
        {1234.56, 1, Date(2020, 11, 1)},
        {1000, 3, Date(2020, 3, 1), Date(2022, 6, 1)},
        {7777.77, 5, Date(2021, 1, 1), Date(2021, 1, 1)},
    };
    std::vector<Added> added;
    for (const Asset& a : assets) {
        const std::int32_t id = add(a);
        added.push_back({a, id, schedule(a, id)});
    }
    postThrough("202406");
    for (const Added& x : added) {
        SCOPED_TRACE(std::to_string(x.a.cost) + " over " + std::to_string(x.a.life));
        EXPECT_EQ(centRows(schedule(x.a, x.id)), centRows(x.forecast));
    }
    postThrough("206101");
    for (const Added& x : added) {
        SCOPED_TRACE(std::to_string(x.a.cost) + " over " + std::to_string(x.a.life));
        EXPECT_EQ(centRows(x.forecast), stored(x.id));
        EXPECT_EQ(centRows(schedule(x.a, x.id)), stored(x.id));
    }
}

// An asset corrected after periods were posted: the schedule made after the correction forecasts
// what the next periods then post, the correction taken up in the first of them, year by year.
TEST_F(BookScheduleAgreement, AfterACorrectionTheScheduleHoldsWhatThePostingStores) {
    const struct {
        const char* name;
        Asset before;
        Asset after;
        bool catchUp;
    } cases[] = {
        {"life cut before the posted months",
         {2400, 2, Date(2020, 1, 1)},
         {2400, 1, Date(2020, 1, 1)},
         false},
        {"sale moved back",
         {4800, 2, Date(2020, 1, 1), Date(2021, 2, 1)},
         {4800, 2, Date(2020, 1, 1), Date(2020, 4, 1)},
         false},
        {"in service moved later", {2400, 2, Date(2020, 1, 1)}, {2400, 2, Date(2020, 4, 1)}, true},
        {"life shortened, caught up", {1000, 3, Date(2020, 1, 1)}, {1000, 2, Date(2020, 1, 1)}, true},
        {"life shortened, not caught up", {1000, 3, Date(2020, 1, 1)}, {1000, 2, Date(2020, 1, 1)}, false},
        {"book cost lowered", {1000, 3, Date(2020, 1, 1)}, {700, 3, Date(2020, 1, 1)}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::int32_t id = add(c.before);
        fresh_.exec("UPDATE tblAssets SET Do_Depr_adj = " + std::to_string(c.catchUp ? 1 : 0) +
                    " WHERE Asset_num = " + std::to_string(id));
        postThrough("202109");
        fresh_.exec("UPDATE tblAssets SET book_cost = " + std::to_string(c.after.cost) +
                    ", book_life = " + std::to_string(c.after.life) + ", fiscal_start_date = '" +
                    c.after.start.toIso() + "', fiscal_end_date = '" +
                    BookLifeEnd(c.after.start, c.after.life).toIso() + "', fiscal_sold_date = '" +
                    c.after.sold.toIso() + "' WHERE Asset_num = " + std::to_string(id));
        const std::vector<Row> forecast = schedule(c.after, id);
        postThrough("202512");
        EXPECT_EQ(centRows(forecast), stored(id));
        fresh_.exec("DELETE FROM tblPeriodDepr");
        fresh_.exec("DELETE FROM tblAssets WHERE Asset_num = " + std::to_string(id));
        fresh_.exec("UPDATE tblCompany SET firstperiod = '1900-01-01', dtPeriod = '1900-01-01' WHERE id = " +
                    std::to_string(company_));
    }
}

} // namespace
} // namespace qel::depr
