// The one rule for money in whole dollars.
#include "common/Money.h"

#include "common/Convert.h"
#include "common/ServerError.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qel {

double wholeDollars(double amount) {
    // roundHalfEven to 0 places reads the amount at 15 significant digits when it lies at or next
    // to a half; +0 turns -0 into 0.
    return roundHalfEven(amount, 0) + 0.0;
}

std::int32_t wholeDollars32(double amount, std::string_view what, const char* source) {
    const double whole = wholeDollars(amount);
    if (!(whole >= std::numeric_limits<std::int32_t>::min() &&
          whole <= std::numeric_limits<std::int32_t>::max()))
        throw ServerError(kErrOverflow, source,
                          "Overflow: the " + std::string(what) + " " + formatNumber(amount) +
                              " is too large.",
                          ErrorKind::Conversion);
    return static_cast<std::int32_t>(whole);
}

double allowanceRate(std::int64_t tenths) {
    // Divided, not multiplied by 0.1: 3 x 0.1 lies above 0.3.
    return static_cast<double>(tenths) / 10.0;
}

std::string allowanceRateSql(std::string_view tenths) {
    return "(" + std::string(tenths) + " / 10.0)";
}

namespace {

// A deduction in whole dollars held to what the deductions before it leave of the business cost
// (`dollarsLeft`, in whole dollars; `centsLeft`, with their cents), when rounding alone takes it
// past them: the deduction with its cents is within what they leave with theirs. One beyond it
// stays as it is, and its basis below 0 is refused where it is entered.
double heldToWhatIsLeft(double dollars, double amount, double dollarsLeft, double centsLeft) {
    const double left = std::max(0.0, dollarsLeft);
    if (dollars > left && roundToCents(amount) <= roundToCents(centsLeft))
        return left;
    return dollars;
}

} // namespace

DollarFigures dollarFigures(double cost, double businessFraction, double section179, double allowance,
                            double otherDeductions) {
    DollarFigures f;
    const double business = cost * businessFraction;
    f.businessCost = wholeDollars(business);
    f.section179 = wholeDollars(section179);
    // The section 179 expense stands as it is: rounding, which keeps the order of two amounts,
    // never takes it past the business cost it is within. The other deductions come next, the
    // allowance last (it is figured from what the others leave), so that a basis of 0 or more in
    // cents is never below 0 in whole dollars.
    f.otherDeductions = heldToWhatIsLeft(wholeDollars(otherDeductions), otherDeductions,
                                         f.businessCost - f.section179, business - section179);
    f.allowance = heldToWhatIsLeft(wholeDollars(allowance), allowance,
                                   f.businessCost - (f.section179 + f.otherDeductions),
                                   business - (section179 + otherDeductions));
    f.basis = f.businessCost - (f.section179 + f.otherDeductions + f.allowance);
    return f;
}

double allowanceDollars(double rate, double cost, double businessFraction, double section179,
                        double otherDeductions) {
    // The allowance as the asset window figures it with its cents, then held in whole dollars as
    // the basis takes it, so that a book's allowance is the Federal one of the same figures.
    const double amount = std::max(0.0, (cost * businessFraction - (section179 + otherDeductions)) * rate);
    return dollarFigures(cost, businessFraction, section179, amount, otherDeductions).allowance;
}

double saleGainDollars(double price, double businessFraction, double accumulated, double basis) {
    const std::int64_t millionths = std::llround(businessFraction * price * 1e6) +
                                    (std::llround(accumulated * 100) - std::llround(basis * 100)) * 10'000;
    return wholeDollars(static_cast<double>(millionths) / 1e6);
}

} // namespace qel
