// The financial book's months: the posting's rule, and the book depreciation schedule that
// forecasts it.
#include "server/engine/BookMonths.h"

#include "common/Convert.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace qel::depr {
namespace {

// Fiscal months counted from year 0, so that months of different years compare and subtract.
int monthIndex(int year, int month) {
    return year * 12 + month - 1;
}

int yearOfIndex(int index) {
    return index / 12;
}

} // namespace

double bookLifeMonths(double life) {
    return roundHalfEven(life * 12);
}

double bookMonthAmount(double cost, double life) {
    return roundToCents(cost / (life * 12));
}

double heldToCost(double accum, double cost) {
    return cost >= 0 ? std::min(accum, cost) : std::max(accum, cost);
}

double bookMonthReached(double before, double charge, double cost) {
    return heldToCost(roundToCents(before + charge), cost);
}

double bookEndYear(int year, int month, double life) {
    return year + std::floor((month - 1 + bookLifeMonths(life)) / 12);
}

bool saleEndsSchedule(int year, int month, double life, int soldYear) {
    return soldYear >= year && soldYear <= bookEndYear(year, month, life);
}

PostedAmounts postMonth(const PostingMonth& month) {
    const double monthly = bookMonthAmount(month.cost, month.life);
    const double caughtUp = month.months * monthly;
    // What the period charges before the book cost limits it, and the accumulated amount the
    // charge reaches: onto the previous row's, else the catch-up's months, else this month's
    // amount; the book cost for an asset whose book life ended before it was first posted.
    const double charge = month.ended ? 0 : month.catchUp == 1 ? caughtUp : monthly;
    const double reached = month.before         ? *month.before + charge
                           : month.ended        ? month.cost
                           : month.catchUp != 0 ? caughtUp
                                                : monthly;
    PostedAmounts out;
    out.accum = month.lastMonth ? month.cost : heldToCost(roundToCents(reached), month.cost);
    // The accumulated amount the months before the period had reached: the previous row's, or a
    // catch-up's earlier months.
    const double earlier = heldToCost(roundToCents(reached - charge), month.cost);
    out.depr = roundToCents(out.accum - earlier);
    return out;
}

double bookAccumulated(const BookMonth& month) {
    if (!(month.life > 0))
        return 0;
    if (month.endReached)
        return month.cost;
    if (month.months <= 0)
        return 0;
    return heldToCost(roundToCents(month.months * bookMonthAmount(month.cost, month.life)), month.cost);
}

std::optional<PostedAmounts> followBook(const FollowingMonth& month) {
    const double cost = month.book.cost;
    // Of two accumulated amounts, the one that has depreciated less.
    const auto lesser = [cost](double a, double b) { return cost >= 0 ? std::min(a, b) : std::max(a, b); };
    double accum = bookAccumulated(month.book);
    if (!month.catchesUp) {
        if (month.inService && !month.book.endReached)
            accum =
                lesser(accum, bookMonthReached(month.before, bookMonthAmount(cost, month.book.life), cost));
        else if (!month.inService && month.book.months > 0 && !month.book.endReached)
            accum = lesser(accum, month.beforeSale);
    }
    const double before = roundToCents(month.before);
    if (!month.inService && accum == before)
        return std::nullopt;
    return PostedAmounts{roundToCents(accum - month.before), accum};
}

BookSchedule bookSlSchedule(double cost, double life, int year, int month, int soldYear, int soldMonth,
                            std::span<const PostedMonth> posted, bool catchesUp) {
    const int start = monthIndex(year, month);
    const int end = start + static_cast<int>(bookLifeMonths(life));
    const bool sold = saleEndsSchedule(year, month, life, soldYear);
    const int saleMonth = sold ? monthIndex(soldYear, soldMonth) : end + 1;
    // The first month not charged: the sale's, or the one after the end month.
    const int stop = std::min(saleMonth, end + 1);
    const double charge = bookMonthAmount(cost, life);

    // The accumulated amount at the end of each fiscal year that has a month.
    std::map<int, double> yearEnd;
    // Charges the months from `from` (not before the start) to `to` (not from `stop` on) onto
    // `accum`, recording each as held to `limit`.
    const auto walk = [&](int from, int to, double accum, double limit) {
        for (int i = std::max(from, start); i < std::min(to, stop); ++i) {
            accum = i == end ? cost : bookMonthReached(accum, charge, cost);
            yearEnd[yearOfIndex(i)] = heldToCost(accum, limit);
        }
    };
    if (posted.empty()) {
        walk(start, stop, 0, cost);
    } else {
        const PostedMonth& first = posted.front();
        const PostedMonth& last = posted.back();
        // The months before the first posted period: a catch-up counted them into its accumulated
        // amount, a first posting without one did not.
        walk(start, monthIndex(first.year, first.month), 0, roundToCents(first.accum - first.depr));
        for (const PostedMonth& p : posted)
            yearEnd[p.year] = roundToCents(p.accum);
        // The months after the last posted period, as the posting will post them: the first of
        // them brings the asset to what its book says (followBook), where a correction left its
        // rows short of it or beyond it, even when its months are over; the others follow on.
        const int after = monthIndex(last.year, last.month) + 1;
        // What the rows had reached before the sale month.
        double beforeSale = 0;
        for (const PostedMonth& p : posted)
            if (monthIndex(p.year, p.month) < saleMonth)
                beforeSale = p.accum;
        double accum = last.accum;
        for (int i = after; i <= std::max(after, stop - 1); ++i) {
            FollowingMonth following;
            const bool soldBy = sold && i >= saleMonth;
            const int at = soldBy ? saleMonth - 1 : i;
            following.book = {cost, life, static_cast<double>(at - start + 1), at >= end};
            following.inService = i >= start && i < stop;
            following.catchesUp = catchesUp;
            following.before = accum;
            following.beforeSale = beforeSale;
            if (const std::optional<PostedAmounts> amounts = followBook(following)) {
                accum = amounts->accum;
                yearEnd[yearOfIndex(i)] = accum;
            }
        }
    }

    BookSchedule out;
    out.year = year;
    double before = 0;
    for (const auto& [y, accum] : yearEnd) {
        const double reached = roundToCents(accum);
        const double amount = roundToCents(reached - before);
        if (amount != 0) {
            out.rows.push_back({y, amount, reached});
            out.year = y + 1;
        }
        before = reached;
    }
    if (sold && saleMonth <= end)
        out.year = soldYear;
    return out;
}

} // namespace qel::depr
