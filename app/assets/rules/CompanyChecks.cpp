// The section 179 and mid-quarter checks.
#include "app/assets/rules/CompanyChecks.h"

#include "common/Money.h"

#include <algorithm>

namespace qel::assets {
namespace {

// A figure of the summary in whole dollars, as the window shows it (common/Money.h).
double shown(double amount, const char* what) {
    return wholeDollars32(amount, what, "Depr");
}

// The share of the last quarter above which the mid-quarter convention applies (IRC 168(d)(3)).
constexpr double kMidQuarterShare = 0.4;

} // namespace

Section179Result Check179Totals(const Section179Figures& f) {
    Section179Result r;
    if (f.threshold == 0)
        return r;
    r.computed = true;
    // Each figure as the window shows it, so that what it derives adds up with what it shows.
    const double limit = shown(f.limit, "section 179 limit");
    const double threshold = shown(f.threshold, "threshold cost");
    const double businessCost = shown(f.businessCost, "cost of section 179 property");
    const double carryover = shown(f.carryover, "section 179 carryover");
    const double incomeLimit = shown(f.incomeLimit, "business income limit");
    const double elected = shown(f.elected, "section 179 elected");
    const double reduction = std::max(0.0, businessCost - threshold);
    const double dollarLimit = std::max(0.0, limit - reduction);
    double incomeLimitation = dollarLimit;
    if (incomeLimit != 0 && incomeLimit <= dollarLimit)
        incomeLimitation = std::max(0.0, incomeLimit);
    r.adjusted = std::min(dollarLimit + carryover, incomeLimitation);
    r.remaining = r.adjusted - elected;
    r.overLimit = r.remaining < 0 && elected != 0;
    return r;
}

MidQuarterTest MidQtrCheck(std::int32_t totalBasis, std::int32_t lastQuarterBasis) {
    if (totalBasis == 0)
        return {};
    const double share = static_cast<double>(lastQuarterBasis) / totalBasis;
    return {share, share > kMidQuarterShare};
}

} // namespace qel::assets
