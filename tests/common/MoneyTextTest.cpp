// A money figure as shown: the amount in whole dollars by the one rule, then grouped text.
#include "common/MoneyText.h"

#include <gtest/gtest.h>

#include <limits>

namespace qel {
namespace {

TEST(MoneyText, AFigureShowsTheAmountRoundedOnceAHalfToTheEvenDollar) {
    const struct {
        const char* name;
        double amount;
        DollarsPattern pattern;
        const char* shown;
    } cases[] = {
        {"a half to the even dollar below", 18250.5, {}, "18,250"},
        {"a half to the even dollar above", 14001.5, {}, "14,002"},
        {"a half read as it was typed", 5550 * 0.69, {}, "3,830"}, // 3,829.4999999999995 in binary
        {"cents below a half", 10000.49, {}, "10,000"},
        {"cents above a half", 99999.99, {}, "100,000"},
        {"no grouping below a thousand", 999.5, {}, "1,000"},
        {"a loss", -1234.5, {}, "-1,234"},
        {"a loss that rounds to nothing has no sign", -0.4, {}, "0"},
        {"zero", 0, {}, "0"},
        {"the largest typed amount", 999999999.99, {}, "1,000,000,000"},
        {"1,250,000.50", 1250000.5, {}, "1,250,000"},
        {"zero under #,###", 0.4, {.blankForZero = true}, ""},
        {"a figure under #,###", 1.5, {.blankForZero = true}, "2"},
        {"dollars", 10000.5, {.dollarSign = true}, "$10,000"},
        {"dollars of a loss", -100000, {.dollarSign = true}, "-$100,000"},
        {"no dollars", 0, {.dollarSign = true}, "$0"},
        {"no number", std::numeric_limits<double>::quiet_NaN(), {}, ""},
        {"an infinite amount", std::numeric_limits<double>::infinity(), {}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(dollarsShown(c.amount, c.pattern), c.shown);
    }
}

} // namespace
} // namespace qel
