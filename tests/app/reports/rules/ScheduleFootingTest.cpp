// The two schedules of an asset as their report lists show them. The book schedule, whose months
// fall between cents, shows cents: each year's amount, added to the ones above it, is the
// accumulated amount shown beside it. The tax schedule shows every figure in whole dollars by the
// one rule of money, from the amount as stored, as the worksheets show the same rows: a vehicle's
// years weighted by business use keep their cents, and each shows rounded once (2,344.60 is
// 2,345, the 7,716.20 accumulated by the next year 7,716).
#include "app/reports/rules/ReportCatalogue.h"
#include "common/Text.h"
#include "server/engine/CalcDepr.h"
#include "tests/app/reports/ReportFooting.h"
#include "tests/app/reports/rules/ListFixture.h"
#include "tests/testsupport/FreshDatabase.h"
#include "tests/testsupport/TestData.h"

#include <cmath>
#include <functional>

namespace qel::reports {
namespace {

TEST(ScheduleFooting, EachYearAddedUpIsTheAccumulatedAmountShown) {
    qel::test::FreshDatabase fresh;
    const std::int32_t company = qel::test::addCompany("Cents Co");
    const std::int32_t car = qel::test::addAsset({.name = "Car", .company = company});
    // A vehicle's rows keep the cents of its business share; shown in whole dollars, each of
    // these would round up while their sum rounds up only once.
    const double carYears[] = {2344.60, 5371.60, 3223.60, 1933.60, 1933.60, 966.40};
    double accum = 0;
    for (int i = 0; i < 6; ++i) {
        accum = std::round((accum + carYears[i]) * 100) / 100;
        qel::test::addDepr(company, 1, car, 2020 + i, carYears[i], accum);
    }
    const auto bookSchedule = [](double cost, double life, std::int16_t month) {
        return [=] {
            std::int16_t year = 2020;
            CalcDepr().CreateSLSchdeule(cost, life, year, month, 0, 0);
        };
    };
    const struct {
        const char* name;
        const char* report;
        std::function<void()> arrange;
        std::size_t years;
    } cases[] = {
        {"1,000 over 3 years", "Book Depreciation Schedule", bookSchedule(1000, 3, 1), 3},
        {"1,000 over 7 years from April", "Book Depreciation Schedule", bookSchedule(1000, 7, 4), 8},
        {"10,000 over 5 years", "Book Depreciation Schedule", bookSchedule(10000, 5, 1), 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        ServerReportQueries queries;
        test::Boxes boxes;
        const BuiltReport built = buildReport(c.report, company, car, 1, queries, boxes.sink);
        EXPECT_EQ(boxes.shown, std::vector<std::string>{});
        ASSERT_EQ(built.list.rowCount(), c.years);
        long long sum = 0;
        for (std::size_t r = 0; r < built.list.rowCount(); ++r) {
            SCOPED_TRACE(std::string(built.list.text(r, 0)));
            const auto depr = qel::test::shownThousandths(std::string(built.list.text(r, 1)));
            const auto accumulated = qel::test::shownThousandths(std::string(built.list.text(r, 2)));
            ASSERT_TRUE(depr && accumulated);
            sum += *depr;
            EXPECT_EQ(*accumulated, sum);
        }
    }

    ServerReportQueries queries;
    test::Boxes boxes;
    const BuiltReport tax = buildReport("Tax Depreciation Schedule", company, car, 1, queries, boxes.sink);
    EXPECT_EQ(boxes.shown, std::vector<std::string>{});
    const std::vector<std::vector<std::string>> shown = {
        {"2020", "2,345", "2,345"},  {"2021", "5,372", "7,716"},  {"2022", "3,224", "10,940"},
        {"2023", "1,934", "12,873"}, {"2024", "1,934", "14,807"}, {"2025", "966", "15,773"},
    };
    ASSERT_EQ(tax.list.rowCount(), shown.size());
    for (std::size_t r = 0; r < shown.size(); ++r)
        for (std::size_t c = 0; c < 3; ++c)
            EXPECT_EQ(trimBlanks(std::string(tax.list.text(r, c))), shown[r][c])
                << "row " << r << ", column " << c;
}

} // namespace
} // namespace qel::reports
