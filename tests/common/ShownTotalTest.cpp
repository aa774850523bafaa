/*
 * Checks that ShownTotal sums amounts as a report shows them. Each text is read for the number it
 * shows and then added or subtracted, or whole totals are added to one another, and value()
 * returns the result as a double. As a result, 0.10 through 0.40 come to 1.0 and columns of cents
 * come to the cents they show. An amount beyond the total's range throws a ServerError numbered
 * kErrOverflow, and the total keeps the value it had.
 */
#include "common/ShownTotal.h"

#include "common/ServerError.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qel {
namespace {

// The total of the texts as a report shows them.
double totalOf(const std::vector<std::string>& shown) {
    ShownTotal total;
    for (const std::string& s : shown)
        total.add(s);
    return total.value();
}

TEST(ShownTotal, AddsWhatEachTextShows) {
    struct Case {
        const char* name;
        std::vector<std::string> shown;
        double total;
    };
    // Worked: "2,x" reads as 2 and ",5" as 0, because a comma with no digits after it ends the
    // number, so 1+2+0 = 3. "-1,200" plus "1,234.50" is 34.5.
    const Case cases[] = {
        // Three cents columns whose stored values add up to 94,300.00 show 94,299.99.
        {"cents as shown", {"57,222.22", "5,344.44", "31,733.33"}, 94299.99},
        {"whole dollars as shown", {"11", "11"}, 22},
        {"a total of tenths of cents stays exact", {"0.10", "0.20", "0.30", "0.40"}, 1.0},
        {"decimals without a whole part", {".50", ".25"}, 0.75},
        {"a minus sign", {"-1,200", "1,234.50"}, 34.5},
        {"a plus sign and blanks before it", {"  +12", " 3"}, 15},
        {"more decimals in one amount", {"1.5", "2.25", "3"}, 6.75},
        {"decimals past the sixth are rounded", {"0.0000004", "0.0000005"}, 0.000001},
        {"empty, blank and wordy texts add nothing", {"", " ", "abc", "-", "."}, 0},
        {"a text starting with a number adds that number", {"12abc", "3"}, 15},
        {"a comma that groups no digits ends the number", {"1,", "2,x", ",5"}, 3},
        {"a number held as text", {"125.25"}, 125.25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // EXPECT_DOUBLE_EQ allows a few units in the last place, so these cases check the decimal
        // sum rather than its exact bits.
        EXPECT_DOUBLE_EQ(totalOf(c.shown), c.total);
    }
}

// A difference of two amounts as they show: 10,080 less 8,033 (8,032.50 shown whole) is 2,047.
TEST(ShownTotal, SubtractsWhatATextShows) {
    struct Case {
        const char* name;
        const char* minuend;
        const char* subtrahend;
        double difference;
    };
    const Case cases[] = {
        {"whole dollars as shown", "10,080", "8,033", 2047},
        {"cents as shown", "0.30", "0.10", 0.2},
        {"a negative subtrahend", "5", "-1,000.5", 1005.5},
        {"an empty subtrahend takes nothing", "12", "", 12},
        {"below zero", "100", "250", -150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShownTotal total;
        total.add(c.minuend);
        // subtract reads its text as add does: "-1,000.5" taken from 5 gives 1005.5, and an empty
        // text takes nothing.
        total.subtract(c.subtrahend);
        EXPECT_DOUBLE_EQ(total.value(), c.difference);
    }
}

// The grand total is the sum of the subtotals, whatever places each holds.
TEST(ShownTotal, AddsOtherTotals) {
    ShownTotal a;
    a.add("10.5");
    ShownTotal b;
    b.add("0.125");
    ShownTotal grand;
    grand.add(a);
    grand.add(b);
    // 10.5 holds one decimal and 0.125 holds three, and the grand total keeps all three places:
    // 10.625.
    EXPECT_DOUBLE_EQ(grand.value(), 10.625);
    // clear brings the total back to zero, and isZero and value both report it.
    a.clear();
    EXPECT_TRUE(a.isZero());
    EXPECT_DOUBLE_EQ(a.value(), 0);
}

TEST(ShownTotal, AnAmountBeyondItsRangeFailsAndTheTotalKeepsItsValue) {
    struct Case {
        const char* name;
        const char* first;
        const char* failing;
    };
    const Case cases[] = {
        {"too many digits", "1.25", "99999999999999999999"},
        {"a sum beyond the range", "5,000,000,000,000,000,000", "5,000,000,000,000,000,000"},
        {"a total too large for more decimals", "5,000,000,000,000,000,000", "0.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShownTotal total;
        total.add(c.first);
        // The value is read before the failing add so it can be compared afterwards, since a
        // failed add must leave the total as it was.
        const double before = total.value();
        try {
            total.add(c.failing);
            ADD_FAILURE() << "added";
        } catch (const ServerError& e) {
            EXPECT_EQ(e.number(), kErrOverflow);
        }
        EXPECT_EQ(total.value(), before);
    }
}

} // namespace
} // namespace qel
