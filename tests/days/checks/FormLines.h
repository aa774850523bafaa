// Form 4562 of a day's company and fiscal year: the amounts as the program's run works them out,
// and what the days expect of the lines of section 179 and listed property, worked from the stored
// assets, rows, limits and yearly data by the form's instructions.
#pragma once

#include "form4562/FormValues.h"
#include "tests/days/checks/Checks.h"

#include <optional>
#include <string>
#include <vector>

namespace qel::days {

// The amounts of a fiscal year as Display4562 works them out, on the edition it chooses; the
// failure's text when a step raised.
struct FormRun {
    form4562::FormValues v;
    form4562::RunTotals totals;
    int edition = 0;
    std::string failure;
};
FormRun formAsRun(const World& w, int year);
// The same, worked out once in a round of checks.
const FormRun& formOf(Checker& c, int year);
// The fiscal year whose form the families of a round of checks look at, drawn once in the round:
// one of the five years before the working year to the year after it.
int formYear(Checker& c);

// The company's fiscal year-end month as stored, and the calendar year in which its fiscal year
// `year` begins: the form of that year is filled, with that year's section 179 limits.
int storedYearEndMonth(const World& w);
int editionOf(int yearEndMonth, int year);

// One row of line 26 or 27 as the days expect it: columns (a) to (e), (f), (h) and (i).
struct ListedLineRow {
    std::string property;
    std::string placed; // "mm-yyyy"
    double businessUse = 0;
    double cost = 0;
    double basis = 0;
    double period = 0;
    double deduction = 0;
    double section179 = 0;
    bool total = false; // the "Total Listed" row
};

// Lines 26 and 27 (each the rows it shows), 29, and the assets behind them.
struct ListedLines {
    std::vector<ListedLineRow> above; // line 26: more than half business use in the year
    std::vector<ListedLineRow> atMostHalf;
    long long line29 = 0; // whole dollars
};
ListedLines expectedListed(const World& w, int year);

// Line 6 column (c) as the form adds it, in whole dollars: each asset's section 179 expense in
// whole dollars, as its rows deduct it, whether the form lists the assets or one total row.
long long shownLine6(const std::vector<double>& elected);

// Part I of the fiscal year from the stored figures.
struct Section179Lines {
    bool hasLimits = false;
    double maximum = 0;   // line 1
    double threshold = 0; // line 3
    double line2 = 0;
    long long line4 = 0;
    long long line5 = 0;
    long long line8 = 0;
    long long line9 = 0;
    bool hasData = false; // the year has its yearly Form 4562 data
    double carryover = 0; // line 10 as stored
    std::string line11;   // as the form shows it: "" without data
    long long line12 = 0;
    long long line13 = 0;
    std::string how; // the figures, for a violation's text
};
Section179Lines expectedSection179(const World& w, int year);

} // namespace qel::days
