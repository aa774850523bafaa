// A money figure as the user reads it.
#include "common/MoneyText.h"

#include "common/Money.h"

#include <cmath>
#include <cstdio>

namespace qel {

std::string dollarsShown(double amount, DollarsPattern pattern) {
    if (!std::isfinite(amount))
        return {};
    const double whole = wholeDollars(amount);
    if (whole == 0 && pattern.blankForZero)
        return {};
    // A whole number below 2^53 prints exactly; one beyond has no cents to lose.
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.0f", std::fabs(whole));
    const std::string digits(buffer);
    std::string text(whole < 0 ? "-" : "");
    if (pattern.dollarSign)
        text += '$';
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            text += ',';
        text += digits[i];
    }
    return text;
}

} // namespace qel
