// The percentage pattern of asset entry's mid-quarter window. Its money figures are written by
// dollarsShown (common/MoneyText.h), as every money figure the program shows.
#pragma once

#include <string>

namespace qel::assets {

// "#0.0 %": a fraction as a percentage with one decimal, the percentage rounded by the rule of
// every figure the program shows, read at 15 significant digits, a half to the even tenth
// ("45.2 %", "40.0 %" for 40.05 %, "0.0 %", "100.0 %"); the decimal point is always ".", whatever
// the user's locale.
std::string percentOneDecimal(double fraction);

} // namespace qel::assets
