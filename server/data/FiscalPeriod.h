// A company's fiscal year and the years it names, fiscal period texts "YYYYMM" of the monthly
// book depreciation and the period dates they stand for, and the fiscal year of a stored fiscal
// date in SQL.
//
// A company's fiscal year ends in the calendar month of its "Year End Month" (1 to 12; 12 is the
// calendar year) and is named by the calendar year in which it ends: with a June year end, July
// 2024 to June 2025 is fiscal year 2025. Every reader of a company's year-end month goes through
// companyYearEnd, which refuses a company without one rather than take December.
//
// A period text is the fiscal year followed by the fiscal month number 01 to 12; its period date
// is the first day of that fiscal month written as a fiscal date (year = fiscal year, month =
// fiscal month number), the form in which the assets' fiscal dates are stored. The period after
// fiscal month 12 is month 01 of the next fiscal year, whatever the company's year-end month.
#pragma once

#include "common/Date.h"
#include "server/data/Connection.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qel {

// The calendar month in which a company's fiscal year ends, and the years that month names.
class FiscalYearEnd {
public:
    // Throws ServerError (kind InvalidArgument) unless `month` is 1 to 12.
    explicit FiscalYearEnd(int month);

    int month() const { return month_; }

    // The fiscal year of a calendar date: its calendar year, or the next one when its month comes
    // after the year-end month (June year end: 10/2024 is in 2025, 03/2025 in 2025, 06/2025 in
    // 2025, 07/2025 in 2026).
    int fiscalYearOf(const Date& calendar) const;

    // The calendar year of a stored fiscal date (year = fiscal year, month = fiscal month 1 to
    // 12): fiscal months 1 to 12 - month() lie in the calendar year before the fiscal year
    // (June year end: fiscal month 4 of 2025 is October 2024, fiscal month 9 March 2025).
    int calendarYearOf(const Date& fiscalDate) const;

    // The calendar year in which fiscal year `fiscalYear` begins: the fiscal year itself for a
    // December year end, else the year before. It is the tax year of the return, whose IRS form
    // edition and section 179 limits apply ("use the form for the tax year beginning in ...").
    int taxYearBegins(int fiscalYear) const;

private:
    int month_;
};

// The fiscal year-end month of company `company`, read from "Year End Month" of tblCompany on
// `conn`. Throws ServerError (kind InvalidArgument, source "FiscalYear") naming the company when
// it has no row or its month is empty or not 1 to 12, and passes on a failed read. Leaves no
// statement open.
FiscalYearEnd companyYearEnd(Connection& conn, std::int32_t company);

// The same on the calling thread's shared connection (requireConnection).
FiscalYearEnd companyYearEnd(std::int32_t company);

// The year whose section 179 limits and Form 4562 edition apply to fiscal year `fiscalYear` of
// company `company`: the calendar year it begins in (FiscalYearEnd::taxYearBegins), read on the
// shared connection. Throws as companyYearEnd.
std::int16_t section179Year(std::int32_t company, int fiscalYear);

// The first day of the fiscal month a period text names, whatever its year. Nothing unless the
// text is exactly six digits with a month from 01 to 12.
std::optional<Date> parsePeriod(std::string_view period);

// The period date of a period text to post. Nothing unless parsePeriod reads it and its year is
// after 1900 (1900-01-01 is the "no date" value, "190001" the "nothing posted" period).
std::optional<Date> periodDate(std::string_view period);

// The period text of a period date (its day is ignored); "190001" for the "no date" value.
std::string periodText(const Date& date);

// "CAST(strftime('%Y', <column>) AS INTEGER)": the fiscal year of a fiscal date column (fiscal
// dates carry the fiscal year as their year), for comparison with a year.
std::string fiscalYearOf(std::string_view column);

} // namespace qel
