// MoneyText: a money figure as the user reads it. Every whole-dollar figure that a window, a
// report list or printout, an export or Form 4562 shows is written by dollarsShown, so that what
// the user reads is the stored amount rounded once by the one rule of common/Money.h.
#pragma once

#include <string>

namespace qel {

// How a whole-dollar figure is written, named by the patterns that ask for it.
struct DollarsPattern {
    bool blankForZero = false; // "#,###": a figure of 0 shows nothing
    bool dollarSign = false;   // "$#,##0": "$1,234", the sign before the dollar sign ("-$1,234")
};

// The amount in whole dollars by the one rule (wholeDollars: read at 15 significant digits, a
// half to the even dollar), its digits grouped in threes with ",", "-" before a figure below 0:
// 18,250.50 shows "18,250", 3,829.50 "3,830", -1,234.50 "-1,234", -0.40 "0". An amount that is
// no finite number shows nothing.
std::string dollarsShown(double amount, DollarsPattern pattern = {});

} // namespace qel
