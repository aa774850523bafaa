// Tests of a company's fiscal year, the fiscal period texts "YYYYMM" and their period dates.
#include "server/data/FiscalPeriod.h"

#include "common/ServerError.h"
#include "tests/testsupport/FreshDatabase.h"
#include "tests/testsupport/TestData.h"

#include <gtest/gtest.h>

namespace qel {
namespace {

TEST(FiscalPeriodTest, PeriodTextGivesTheFirstDayOfItsFiscalMonth) {
    struct Case {
        const char* text;
        std::optional<Date> date;
    };
    const Case cases[] = {
        {"201207", Date(2012, 7, 1)}, {"201201", Date(2012, 1, 1)}, {"201212", Date(2012, 12, 1)},
        {"190101", Date(1901, 1, 1)}, {"201213", std::nullopt}, // month 13
        {"201200", std::nullopt},                               // month 0
        {"190012", std::nullopt},                               // 1900 is the year of the "no date" value
        {"190001", std::nullopt},                               // the "nothing posted" period
        {"20123", std::nullopt},      {"2012073", std::nullopt},    {"2012-7", std::nullopt},
        {" 201207", std::nullopt},    {"2012a7", std::nullopt},     {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(periodDate(c.text), c.date);
    }
}

TEST(FiscalPeriodTest, PeriodDateGivesItsPeriodText) {
    EXPECT_EQ(periodText(Date(2012, 7, 1)), "201207");
    EXPECT_EQ(periodText(Date(2012, 12, 1)), "201212");
    EXPECT_EQ(periodText(Date(2013, 1, 15)), "201301");
    EXPECT_EQ(periodText(Date::noDate()), "190001");
}

// A December, a June and a March company: the fiscal year of a calendar month, the calendar
// year of a stored fiscal date, and the year their fiscal years 2025 and 2026 begin in (the
// edition of their Form 4562 and the year of its section 179 limits).
TEST(FiscalYearEndTest, YearsOfDecemberJuneAndMarchCompanies) {
    struct Case {
        const char* name;
        int yearEnd;
        Date calendar;   // a calendar month ...
        int fiscalYear;  // ... the fiscal year it is in
        Date fiscalDate; // ... and its stored fiscal date
        int begins2025;  // the calendar year fiscal 2025 begins in
        int begins2026;
    } cases[] = {
        {"December, October 2024", 12, Date(2024, 10, 1), 2024, Date(2024, 10, 1), 2025, 2026},
        {"December, March 2025", 12, Date(2025, 3, 1), 2025, Date(2025, 3, 1), 2025, 2026},
        {"June, October 2024", 6, Date(2024, 10, 1), 2025, Date(2025, 4, 1), 2024, 2025},
        {"June, March 2025", 6, Date(2025, 3, 1), 2025, Date(2025, 9, 1), 2024, 2025},
        {"June, June 2025 ends fiscal 2025", 6, Date(2025, 6, 1), 2025, Date(2025, 12, 1), 2024, 2025},
        {"June, July 2025 begins fiscal 2026", 6, Date(2025, 7, 1), 2026, Date(2026, 1, 1), 2024, 2025},
        {"March, March 2025 ends fiscal 2025", 3, Date(2025, 3, 1), 2025, Date(2025, 12, 1), 2024, 2025},
        {"March, April 2025 begins fiscal 2026", 3, Date(2025, 4, 1), 2026, Date(2026, 1, 1), 2024, 2025},
        {"March, January 2026", 3, Date(2026, 1, 1), 2026, Date(2026, 10, 1), 2024, 2025},
        {"January, February 2025", 1, Date(2025, 2, 1), 2026, Date(2026, 1, 1), 2024, 2025},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FiscalYearEnd end(c.yearEnd);
        EXPECT_EQ(end.fiscalYearOf(c.calendar), c.fiscalYear);
        EXPECT_EQ(end.calendarYearOf(c.fiscalDate), c.calendar.year());
        EXPECT_EQ(end.taxYearBegins(2025), c.begins2025);
        EXPECT_EQ(end.taxYearBegins(2026), c.begins2026);
    }
}

TEST(FiscalYearEndTest, AMonthOutsideOneToTwelveIsRefused) {
    for (int month : {0, 13, -1}) {
        SCOPED_TRACE(month);
        EXPECT_THROW(FiscalYearEnd{month}, ServerError);
    }
}

// Every reader of a company's year-end month goes through companyYearEnd: a company without a
// month of 1 to 12 is refused with a message that names it, never taken as December.
TEST(FiscalYearEndTest, ACompanysYearEndMonthIsReadOrRefused) {
    test::FreshDatabase fresh;
    struct Case {
        const char* name;
        const char* stored; // SQL value of "Year End Month"; nullptr: no company row
        int month;          // 0: refused
        const char* message;
    } cases[] = {
        {"December", "12", 12, nullptr},
        {"June", "6", 6, nullptr},
        {"March", "3", 3, nullptr},
        {"missing", "NULL", 0, "has no fiscal year-end month."},
        {"zero", "0", 0, "has the fiscal year-end month 0, which is no month."},
        {"thirteen", "13", 0, "has the fiscal year-end month 13, which is no month."},
        {"no company", nullptr, 0, "is not in the company list"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::int32_t company = 99999;
        if (c.stored) {
            company = test::addCompany(c.name);
            fresh.exec("UPDATE tblCompany SET [Year End Month] = " + std::string(c.stored) +
                       " WHERE id = " + std::to_string(company));
        }
        if (c.month != 0) {
            EXPECT_EQ(companyYearEnd(company).month(), c.month);
            continue;
        }
        try {
            companyYearEnd(company);
            ADD_FAILURE() << "not refused";
        } catch (const ServerError& e) {
            EXPECT_EQ(e.kind(), ErrorKind::InvalidArgument);
            const std::string named = "The company " + std::to_string(company) + " ";
            EXPECT_EQ(e.description().rfind(named, 0), 0u) << e.description();
            EXPECT_NE(e.description().find(c.message), std::string::npos) << e.description();
            EXPECT_NE(e.description().find("under Company Maint."), std::string::npos) << e.description();
        }
    }
}

} // namespace
} // namespace qel
