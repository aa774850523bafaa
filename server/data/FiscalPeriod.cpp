// A company's fiscal year, fiscal period texts, period dates and the fiscal year of a date column.
#include "server/data/FiscalPeriod.h"

#include "common/ServerError.h"
#include "server/data/Database.h"

#include <cstdio>

namespace qel {
namespace {

constexpr const char* kSource = "FiscalYear";
const std::string kYearEndMonth = "SELECT [Year End Month] FROM tblCompany WHERE id = ?";

// Builds the company's message from `what`, for example "The company 7 has no fiscal year-end
// month. Enter its fiscal year-end month, 1 to 12, under Company Maint.".
[[noreturn]] void refuse(std::int32_t company, const std::string& what) {
    throw ServerError::invalidArgument(kSource, "The company " + std::to_string(company) + " " + what +
                                                    " Enter its fiscal year-end month, 1 to 12, under "
                                                    "Company Maint.");
}

} // namespace

FiscalYearEnd::FiscalYearEnd(int month) : month_(month) {
    if (month < 1 || month > 12)
        throw ServerError::invalidArgument(kSource, "The fiscal year-end month " + std::to_string(month) +
                                                        " is not a month from 1 to 12.");
}

int FiscalYearEnd::fiscalYearOf(const Date& calendar) const {
    // June year end (6): 10/2024 has month 10 > 6, so fiscal 2025; 06/2025 is not past 6, so 2025.
    return calendar.month() > month_ ? calendar.year() + 1 : calendar.year();
}

int FiscalYearEnd::calendarYearOf(const Date& fiscalDate) const {
    // With a December year end 12 - 12 = 0, so no fiscal month lies in the year before and the
    // calendar year is the fiscal year.
    return fiscalDate.month() <= 12 - month_ ? fiscalDate.year() - 1 : fiscalDate.year();
}

int FiscalYearEnd::taxYearBegins(int fiscalYear) const {
    // June year end: fiscal year 2025 runs July 2024 to June 2025, so it begins in 2024.
    return month_ == 12 ? fiscalYear : fiscalYear - 1;
}

FiscalYearEnd companyYearEnd(Connection& conn, std::int32_t company) {
    CachedStatement statement = conn.cached(kYearEndMonth);
    statement.bind(1, company);
    // No row for the company refuses it; a row whose month is NULL is refused below.
    if (!statement.step())
        refuse(company, "is not in the company list, so its fiscal year-end month is not known.");
    const Variant month = statement.column(0);
    if (month.isNull())
        refuse(company, "has no fiscal year-end month.");
    // The month is read as a 64-bit number before its range is checked, so a stored 0 or 13 is
    // named in the refusal as it stands.
    const std::int64_t m = month.toInt64();
    if (m < 1 || m > 12)
        refuse(company, "has the fiscal year-end month " + std::to_string(m) + ", which is no month.");
    return FiscalYearEnd(static_cast<int>(m));
}

FiscalYearEnd companyYearEnd(std::int32_t company) {
    return companyYearEnd(requireConnection(), company);
}

std::int16_t section179Year(std::int32_t company, int fiscalYear) {
    return static_cast<std::int16_t>(companyYearEnd(company).taxYearBegins(fiscalYear));
}

std::optional<Date> parsePeriod(std::string_view period) {
    if (period.size() != 6)
        return std::nullopt;
    int digits[6];
    for (std::size_t i = 0; i < 6; ++i) {
        if (period[i] < '0' || period[i] > '9')
            return std::nullopt;
        digits[i] = period[i] - '0';
    }
    // "202504" gives year 2025 and month 4, so Date(2025, 4, 1); "202513" fails the month check,
    // and any four digits, "0000" included, are taken as the year.
    const int year = digits[0] * 1000 + digits[1] * 100 + digits[2] * 10 + digits[3];
    const int month = digits[4] * 10 + digits[5];
    if (month < 1 || month > 12)
        return std::nullopt;
    return Date(year, month, 1);
}

std::optional<Date> periodDate(std::string_view period) {
    const std::optional<Date> date = parsePeriod(period);
    // "190001" parses to 1900-01-01, whose year is not after 1900, so it names no period to post.
    if (!date || date->year() <= 1900)
        return std::nullopt;
    return date;
}

std::string periodText(const Date& date) {
    char text[16];
    // The day is dropped: Date(2025, 4, 17) gives "202504"; %04d keeps a short year four digits
    // long.
    std::snprintf(text, sizeof text, "%04d%02d", date.year(), date.month());
    return text;
}

std::string fiscalYearOf(std::string_view column) {
    // The column's text goes into the SQL as given; its calendar year is the fiscal year, as
    // fiscal dates store it, so no year-end month is needed.
    return "CAST(strftime('%Y', " + std::string(column) + ") AS INTEGER)";
}

} // namespace qel
