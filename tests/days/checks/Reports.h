// The reports of a round of checks as the report windows build them: every report of the
// catalogue that lists a year's or a period's figures, built once in a round (the reports family
// builds them, the families after it read them).
#pragma once

#include "app/shell/ReportList.h"
#include "tests/days/checks/Checks.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qel::days {

// A report as its window lists it: its name, its book (0 for the Federal book or the financial
// book's period reports), the year or period it was asked for, what its run told (empty when
// nothing failed), and its list.
struct ShownReport {
    std::string name;
    std::int16_t book = 0;
    std::int32_t value = 0; // the year, or the period as a number (YYYYMM)
    bool byPeriod = false;
    bool failed = false;
    std::string failures;
    ReportList list;

    // "Depreciation WorkSheet of 2025", "Books New Assets book 4 of 2024".
    std::string title() const;
};

// The reports of the round: the year reports of one year drawn in the round (two years before the
// working year to the year after it), every kept alternative book's tax reports of that year, and
// the period reports of the last posted period.
struct RoundReports {
    int year = 0;
    std::string period; // "" when nothing is posted
    std::vector<ShownReport> reports;
};
RoundReports& roundReports(Checker& c);

// The column of a list whose trimmed title is `title`; the column count when it has none.
std::size_t columnTitled(const ReportList& list, std::string_view title);

} // namespace qel::days
