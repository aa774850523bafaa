// The one rule for money in whole dollars.
#include "common/Money.h"

#include "common/Convert.h"
#include "common/ServerError.h"

#include <algorithm>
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

DollarFigures dollarFigures(double cost, double businessFraction, double section179, double allowance,
                            double otherDeductions) {
    DollarFigures f;
    f.businessCost = wholeDollars(cost * businessFraction);
    f.section179 = wholeDollars(section179);
    f.otherDeductions = wholeDollars(otherDeductions);
    f.allowance = wholeDollars(allowance);
    // An allowance within what the figures with their cents leave, which rounding alone takes past
    // what their whole dollars leave, is held to the latter; one beyond it stays as it is, and its
    // basis below 0 is refused where it is entered.
    const double left = std::max(0.0, f.businessCost - (f.section179 + f.otherDeductions));
    const double centsLeft = cost * businessFraction - (section179 + otherDeductions);
    if (f.allowance > left && roundToCents(allowance) <= roundToCents(centsLeft))
        f.allowance = left;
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

} // namespace qel
