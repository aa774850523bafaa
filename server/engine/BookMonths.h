// The financial book's months: the one rule by which monthly book depreciation charges an asset
// and by which the book depreciation schedule forecasts those charges, given in C++ for the
// schedule and as SQL for the posting, so that a schedule shows what the posting stores.
//
// An asset charges its book cost over its book life's months, each month's amount in cents
// (roundToCents, half to even). Its months run from its fiscal start month to its end month, the
// start moved on by the life's months (bookLifeMonths), both included. A month's accumulated
// amount is the one before it plus the month's amount, in cents and held to the book cost (a month
// that would pass it is cut to it); the end month brings it to the book cost, taking up what the
// rounded months left over. No month is charged from the fiscal month of a sale on.
#pragma once

#include "server/engine/DeprRun.h"

#include <span>
#include <string>
#include <string_view>

namespace qel::depr {

// The months from an asset's fiscal start month to its end month: the book life times 12, rounded
// half to even (7.5 years are 90 months, 5.4 years 65).
double bookLifeMonths(double life);

// One month's amount: cost / (life * 12), computed as the database computes it, in cents.
double bookMonthAmount(double cost, double life);

// An accumulated amount held to the book cost: the cost when the amount would pass it (below it
// for a negative cost).
double heldToCost(double accum, double cost);

// The accumulated amount of a month that is not the asset's end month: `before` (the month
// before's) plus `charge`, in cents, held to the cost.
double bookMonthReached(double before, double charge, double cost);

// The same rules as SQL over the columns or expressions named, for the posting's statements.
// roundToCents is the connection's SQL function (Connection.h).
std::string bookMonthAmountSql(std::string_view cost, std::string_view life);
std::string heldToCostSql(std::string_view accum, std::string_view cost);

// The fiscal year of the end month of a schedule of `life` years from fiscal month `month` of
// fiscal year `year` (bookLifeMonths after its start month), as a double so that any life that is
// a number counts without overflow.
double bookEndYear(int year, int month, double life);

// Whether a sale in fiscal year `soldYear` ends the schedule of `life` years from fiscal month
// `month` of fiscal year `year`: the sale year is one the schedule reaches, from `year` to the
// year of its end month. A sale year it never reaches (0, one before `year` or after the end
// month's year) means not sold.
bool saleEndsSchedule(int year, int month, double life, int soldYear);

// A posted period of an asset: its fiscal year and month, and the depreciation and accumulated
// amount its row holds, in dollars.
struct PostedMonth {
    int year = 0;
    int month = 0; // fiscal month 1 to 12
    double depr = 0;
    double accum = 0;
};

// The financial book's schedule of `cost` over `life` years from fiscal month `month` of fiscal
// year `year`, one row per fiscal year whose amount is not 0: the year's amount and the
// accumulated amount at its end, in cents, each year's amount the growth of the accumulated amount
// over the year, so the yearly amounts add up to the accumulated ones.
//
// The years of `posted` (the asset's posted periods in period order; none for an asset not yet
// posted) hold what those periods hold: the accumulated amount of a year's last posted period, in
// cents. The months after the last posted period are forecast by the posting's rule, chained onto
// that period's accumulated amount; the months before the first posted period are forecast from
// the start, held to what that period counted as depreciated before it (its accumulated amount
// less its depreciation: nothing for an asset first posted without a catch-up). A sale in
// (`soldYear`, `soldMonth`) whose year the schedule reaches (saleEndsSchedule) charges no month
// from its fiscal month on, and ends the schedule; any other `soldYear` (0 among them) means not
// sold, whatever `soldMonth` says. `year` ends at the sale year when a sale ends the schedule
// before its end month, else at the year after its last row (unchanged without rows).
// checkBookSchedule (DeprRun.h) refuses what this cannot compute.
struct BookSchedule {
    std::vector<Row> rows;
    int year = 0;
};
BookSchedule bookSlSchedule(double cost, double life, int year, int month, int soldYear, int soldMonth,
                            std::span<const PostedMonth> posted = {});

} // namespace qel::depr
