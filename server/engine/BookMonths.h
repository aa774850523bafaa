// The financial book's months: the one rule by which monthly book depreciation charges an asset
// and by which the book depreciation schedule forecasts those charges; the posting calls it
// from its SQL (MonthlyDepr), so that a schedule shows what the posting stores.
//
// An asset charges its book cost over its book life's months, each month's amount in cents
// (roundToCents, half to even). Its months run from its fiscal start month to its end month, the
// start moved on by the life's months (bookLifeMonths), both included. A month's accumulated
// amount is the one before it plus the month's amount, in cents and held to the book cost (a month
// that would pass it is cut to it); the end month brings it to the book cost, taking up what the
// rounded months left over. No month is charged from the fiscal month of a sale on.
#pragma once

#include "server/engine/DeprRun.h"

#include <optional>
#include <span>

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

// What the monthly posting knows of an asset's month: the asset's book cost and life; whether
// the period is its end month (lastMonth), or comes after it (ended: an asset no posting has seen,
// caught up with a single row holding its book cost); its catch-up (catchUp 0 none; 1 its months
// of the period's fiscal year so far all go into the period's depreciation; 2 its months of
// earlier fiscal years go into the accumulated amount only, the period keeping one month's
// depreciation) over `months`, the months from its start month to the period's, both included;
// and the accumulated amount of its row in the previous period (before), if it has one.
struct PostingMonth {
    double cost = 0;
    double life = 0;
    bool lastMonth = false;
    bool ended = false;
    int catchUp = 0;
    double months = 0;
    std::optional<double> before;
};

// The period's row of a posted month: its accumulated amount, and its depreciation, what the
// accumulated amount grew by over the one the months before it had reached.
struct PostedAmounts {
    double depr = 0;
    double accum = 0;
};

// The amounts of a month as the posting stores them: the month's charge (bookMonthAmount, a
// catch-up's months of the year, nothing for an asset whose life ended) chained onto the
// previous row's accumulated amount, or else the catch-up's months or the one month counted from
// nothing; in cents and held to the book cost, and the book cost itself in the end month.
PostedAmounts postMonth(const PostingMonth& month);

// An asset's book at a month: what it depreciates by then (bookAccumulated).
struct BookMonth {
    double cost = 0;
    double life = 0;         // years; 0 or less: no book life, nothing depreciated
    double months = 0;       // the months from the start month through this one, both included;
                             // 0 or less for a month before the start month
    bool endReached = false; // this month is the end month or comes after it
};

// The accumulated amount an asset's book says it has at a month: its months so far each charged
// the month's amount (bookMonthAmount), in cents and held to the book cost; the book cost from
// its end month on; nothing before its start month or without a book life.
double bookAccumulated(const BookMonth& month);

// What the monthly posting knows of an asset that has posted rows, at the period it posts: the
// book at the period (at the month before the sale for an asset sold by the period), whether the
// period is one of the asset's months (from its start month to its end month, not sold by it,
// with a book life: it gets its row whatever it holds), whether it is caught up to its book
// (Do_Depr_adj), and the accumulated amount of its last posted row (before). For an asset not
// caught up, sold by the period: the accumulated amount its rows had reached before the sale
// month (0 when none was posted before it).
struct FollowingMonth {
    BookMonth book;
    bool inService = false;
    bool catchesUp = false;
    double before = 0;
    double beforeSale = 0;
};

// The period's row of an asset with posted rows, or none. The accumulated amount becomes what its
// book says at the period (bookAccumulated), in one row whose depreciation is the difference from
// the last posted row, negative where the months posted were too many: so that a correction of
// its book cost, life, start or sale month is taken up by the next period, and its rows add up to
// what its book depreciates, to the cent. An asset not caught up (its months before its first
// posting were never the posting's) keeps to its own chain of months (before plus the month's
// amount, held to the cost) while that stays below its book; its end month brings it to the book
// cost, and a sale back to what its rows had reached before the sale month, if that is below
// the book. A row is given in the asset's months, and outside them only when the amount changes.
std::optional<PostedAmounts> followBook(const FollowingMonth& month);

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
// cents. The months after the last posted period are forecast by the posting's rule for an asset
// with posted rows (followBook), from that period's accumulated amount, caught up to its book or
// not as `catchesUp` says (the asset's Do_Depr_adj): the first of them takes up what a correction
// left between the rows and the book, even past the end month or the sale, in the year of that
// first month; the months before the first posted period are forecast from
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
                            std::span<const PostedMonth> posted = {}, bool catchesUp = false);

} // namespace qel::depr
