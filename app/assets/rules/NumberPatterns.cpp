// Asset entry's percentage pattern.
#include "app/assets/rules/NumberPatterns.h"

#include "common/Convert.h"

#include <cmath>
#include <cstdio>

namespace qel::assets {

std::string percentOneDecimal(double fraction) {
    const double tenths = std::isfinite(fraction) ? roundHalfEven(fraction * 100, 1) : 0;
    char text[64];
    // +0 turns -0 into 0, which shows no sign.
    std::snprintf(text, sizeof text, "%.1f %%", tenths + 0.0);
    return text;
}

} // namespace qel::assets
