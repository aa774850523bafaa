// The asset codes the program and the data server share: the method caption shown and stored
// with every asset and book (ShowMethod, StoredMethodCaption), the convention ids, the method the engine runs
// for a stored method (MapMethodForRun), and the rule that turns a calendar month into the company's fiscal
// month and fiscal year (InServiceToFiscalDate, with GetFiscalEndMth), and the end of an asset's financial
// book life (BookLifeEnd).
//
// Methods are named by their texts in tblDeprMethods and compared exactly (capitals counting,
// no trimming): "MACRS", "MACRS 150", "ADS", "Listed", "Amortize", "S/L", "Non-Depr".
#pragma once

#include "common/Date.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace qel {

// The method caption of a method and its life in whole years (the caller rounds the life half
// to even, so 27.5 arrives as 28): "MACRS" and "Listed" give "200 DB" for 3, 5, 7 and 10 years,
// "150 DB" for 15 and 20, "S/L" above 20 and "" for any other life; "ADS" and "S/L" give "S/L",
// "Amortize" "Amortize", "Non-Depr" "None", "MACRS 150" "150 DB" whatever the life; any other
// text, "" and differently capitalised names included, gives "Unknown".
std::string ShowMethod(std::string_view method, std::int16_t life);

// ShowMethod of a life in years as stored: rounded half to even to whole years, a life beyond the
// 16-bit range taken as the nearest year that fits (for "MACRS" a life above 20 years shows "S/L"
// however long it is).
std::string ShowMethodOfLife(std::string_view method, double lifeYears);

// The business-use fraction at or below which property is not used more than 50 % for business
// (MoreThanHalfBusinessUse).
inline constexpr double kHalfBusinessUse = 0.5;

// Whether property is used more than 50 % for business: a business-use fraction above 0.5 (50.5 %
// is, 50 % is not). The one test of the "more than 50 %" the IRS asks of qualified business use
// (Publication 946, chapter 5), which everything that depends on it reads: the method the engine
// runs for listed property (MapMethodForRun), the caption stored with it (StoredMethodCaption),
// the section 179 rule (Section179.h), the special allowance of listed property
// (ListedAtHalfUseOrLess) and the lines of Form 4562 Part V, whose queries compare with
// kHalfBusinessUse alike.
inline bool MoreThanHalfBusinessUse(double businessFraction) {
    return businessFraction > kHalfBusinessUse;
}

// Whether an asset is listed property ("Listed") not used more than 50 % for business. Such
// property takes no section 179 expense (Section179.h, for all property used so) and no special
// depreciation allowance, and is depreciated under ADS, straight line (IRS Publication 946,
// chapter 5, "What Is the Business-Use Requirement?"): the asset window and the import's sheet
// check refuse its allowance, and it runs as "ADS" with the caption "S/L".
bool ListedAtHalfUseOrLess(std::string_view method, double businessFraction);

// What such an asset is, to end a sentence such as "... is not allowed on ...".
inline constexpr std::string_view kListedAtHalfUseOrLessText =
    "listed property used 50 % or less for business";

// The method caption stored with an asset (actual_method), by whatever path it comes in (the
// asset window's save, the import): the caption of the method the engine runs, "S/L" for listed
// property used 50 % or less for business (ListedAtHalfUseOrLess), which runs as "ADS", else
// ShowMethodOfLife of the method and its life as stored ("MACRS" keeps its declining balance at
// any business use, as the engine runs it).
std::string StoredMethodCaption(std::string_view method, double lifeYears, double businessFraction);

// Whether a new asset is caught up at the first monthly posting of the financial book that sees
// it (Do_Depr_adj): the months of its book life already posted go into that posting. The asset
// window's "Adjust Depr" starts so for every new asset and the import stores its rows so, so
// that an asset gives the same book periods however it came in.
inline constexpr bool kNewAssetCatchesUp = true;

// A cost or book cost as an asset stores it, by whatever path it comes in (the asset window, the
// import): dollars rounded half to even to whole cents (1000.005 is stored as 1000, 1000.015 as
// 1000.02), so that every amount figured from it is whole cents where it is, as the monthly book
// periods that close the book life at the book cost.
double StoredDollars(double dollars);

// An asset's cost basis in whole dollars, by whatever path it comes in (the asset window, the
// import): the business cost (cost times the business fraction, 1 = all business use) less the
// section 179 expense, the other deductions (salvage) and the special allowance, each given in
// dollars with their cents and each rounded once by the one rule of common/Money.h
// (dollarFigures), so that the deductions and the basis add up to the business cost as shown.
double CostBasisDollars(double cost, double businessFraction, double section179, double allowance,
                        double otherDeductions);

// The life in years above which "MACRS" and "ADS" property is real property and takes the
// mid-month convention, as the asset window chooses the convention (and for "MACRS" insists on
// it): residential rental and nonresidential real property (27.5, 31.5 and 39 years, 30 and 40
// under ADS) and the 50-year railroad grading and tunnel bores (IRS Publication 946, chapter 4,
// "The mid-month convention").
inline constexpr double kRealPropertyAbove = 27;

// Whether an asset of the method (compared exactly) and life in years is real property: "MACRS"
// or "ADS" with a life above kRealPropertyAbove.
bool IsRealProperty(std::string_view method, double lifeYears);

// The ids of tblConvention.
enum ConventionId : std::int16_t {
    kHalfYear = 1,
    kMidQtr = 2,
    kMidMonth = 3,
    kNoConvention = 4,
};

// The id of a convention's description: "Half Year" 1, "Mid Qtr" 2, "Mid Month" 3, any other
// text ("None" and "" included) 4. The comparison is exact.
std::int16_t ConventionIdOf(std::string_view description);

// The method and life the depreciation engine runs for a stored method, its business fraction
// and its life in years.
struct RunMethod {
    std::string method;
    double life;
};

// The first rule that fits: "Listed" runs as "MACRS" when used more than 50 % for business
// (MoreThanHalfBusinessUse) and as "ADS" otherwise (the life unchanged, whatever it is); "MACRS"
// with a life of exactly 31.5 runs as "Macrs31" over 32 years, 27.5 as "Macrs27" over 28, 39 as
// "Macrs39" over 39, and a life above 39 as "ADS". Every other method runs as stored ("MACRS 150"
// is never mapped).
RunMethod MapMethodForRun(const std::string& method, double businessFraction, double life);

// A month of a company's fiscal year: month 1 is the month after the year-end month; a fiscal
// year is named by the calendar year in which it ends.
struct FiscalMonth {
    int month; // 1 to 12
    int year;
};

// The fiscal month of a calendar month (1 to 12) for a fiscal year that ends in yearEndMonth
// (1 to 12; 12 is the calendar year): with a June year end, July 2003 is month 1 of 2004 and
// June 2003 month 12 of 2003. Throws ServerError (kind InvalidArgument) when either month lies
// outside 1 to 12, so that a missing year end never shifts a year silently.
FiscalMonth ToFiscalMonth(int calendarMonth, int calendarYear, int yearEndMonth);

// The first day of the fiscal month of a calendar date, as the fiscal dates are stored (the
// fiscal year as its year). Throws as ToFiscalMonth.
Date FiscalMonthStart(const Date& calendar, int yearEndMonth);

// The period a period prompt offers: today's calendar month in the working year, as the fiscal
// period "YYYYMM" of a company whose fiscal year ends in yearEndMonth. Throws as ToFiscalMonth.
std::string defaultPeriod(int todayMonth, int workingYear, int yearEndMonth);

// The fiscal month of a typed month and year ("07/2003") or of a month/day/year date
// ("7/1/2004"), as the month without a leading zero, "/" and the four-digit fiscal year
// ("1/2004"): the month is the number before the first "/", the year the last four characters.
// Throws ServerError (number kTypeMismatch, kind Conversion) when the text has no "/" or its
// month or year is no number, and as ToFiscalMonth for a month outside 1 to 12.
std::string InServiceToFiscalDate(std::string_view calendarDate, int yearEndMonth);

// The same as a FiscalMonth.
FiscalMonth InServiceToFiscalMonth(std::string_view calendarDate, int yearEndMonth);

// The end of an asset's financial book life: its fiscal start moved on by the book life in
// months, the life times 12 rounded half to even (7.5 years end 90 months out, 5 years 60). Monthly
// book depreciation charges book_cost / (book_life * 12) a month (in cents) and closes the life in
// its end month, so an end in whole months of the same life is what brings the accumulated amount to the
// book cost and never above it (a fractional life rounded to whole years would run past the cost
// and then take it back in a negative last month). The asset form's save and the completion of
// imported assets both store it as fiscal_end_date. Throws ServerError (number kErrOverflow, kind
// Conversion) when the life is no number or its months do not fit a 16-bit number of years.
Date BookLifeEnd(const Date& fiscalStart, double bookLifeYears);

// The company's fiscal year-end month ("Year End Month" of tblCompany), 1 to 12, as
// companyYearEnd (server/data/FiscalPeriod.h) reads and refuses it.
std::int16_t GetFiscalEndMth(std::int32_t companyId);

} // namespace qel
