// The check of a typed number: what fits a field's range, and the refusal that quotes the text.
#include "common/NumberCheck.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include <string>

namespace qel {
namespace {

TEST(NumberCheck, WhatFitsItsRange) {
    struct Case {
        std::string typed;
        NumberRange range;
        bool fits;
    } const cases[] = {
        {"", kDollarRange, true},
        {"  ", kDollarRange, true},
        {"1500", kDollarRange, true},
        {"12.5", kDollarRange, true},
        {"1e3", kDollarRange, true},
        {"abc", kDollarRange, true}, // no leading number: read as 0, as the windows read it
        {"1e15", kDollarRange, true},
        {"1.5e15", kDollarRange, false},
        {"1e400", kDollarRange, false},
        {"-1e400", kDollarRange, false},
        {"1" + std::string(400, '0'), kDollarRange, false}, // digits only, past any double
        {"2147483647", kWholeRange, true},
        {"2147483648", kWholeRange, false},
        {"-2147483648", kWholeRange, true},
        {"1900", kYearRange, true},
        {"9999", kYearRange, true},
        {"1899", kYearRange, false},
        {"3000000000", kYearRange, false},
        {"0", kYearRange, false},
        {"75", kLifeRange, true},
        {"1000", kLifeRange, false},
        {"100", kPercentRange, true},
        {".75", kPercentRange, true},
        {"101", kPercentRange, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(numberFits(c.typed, c.range), c.fits);
        EXPECT_EQ(numberFault("Field", c.typed, c.range).has_value(), !c.fits);
    }
}

TEST(NumberCheck, TheRefusalNamesTheFieldAndQuotesTheText) {
    EXPECT_EQ(numberFault("Cost", "1e400", kDollarRange),
              "Cost '1e400' must be a number from -1000000000000000 to 1000000000000000. ");
    EXPECT_EQ(numberFault("Year", "3000000000", kYearRange),
              "Year '3000000000' must be a number from 1900 to 9999. ");
    EXPECT_EQ(numberFault("Year", "2025", kYearRange), std::nullopt);
}

// An amount is read by US convention: "," only between groups of three digits of the whole
// dollars, "." the decimal point. Anything else is no amount, never its leading digits.
TEST(NumberCheck, AnAmountIsReadAsTypedOrNotAtAll) {
    struct Case {
        const char* typed;
        std::optional<double> amount;
    } const cases[] = {
        {"2800", 2800},
        {"2,800", 2800},
        {"12,500", 12500},
        {"12,500.50", 12500.5},
        {"2,560,000", 2560000},
        {"999,999,999", 999999999},
        {"2.800", 2.8},
        {"0800", 800},
        {".5", 0.5},
        {"2800.", 2800},
        {"2,800.", 2800},
        {"-2,800", -2800},
        {"+2,800", 2800},
        {"  2,800\t", 2800},
        {"", 0},
        {"   ", 0},
        {"1,2,3", std::nullopt},
        {"2,80", std::nullopt},
        {"2,8000", std::nullopt},
        {"2800,000", std::nullopt},
        {",800", std::nullopt},
        {"0,800", std::nullopt},
        {"2,800,", std::nullopt},
        {"2,,800", std::nullopt},
        {"2,800.5,0", std::nullopt},
        {"12.5.0", std::nullopt},
        {" 2 800", std::nullopt},
        {"$2,800", std::nullopt},
        {"2,800$", std::nullopt},
        {"(2,800)", std::nullopt},
        {"-", std::nullopt},
        {".", std::nullopt},
        {",", std::nullopt},
        {"- 5", std::nullopt},
        {"1e5", 100000},
        {"1.5E-2", 0.015},
        {"1e", std::nullopt},
        {"1e+", std::nullopt},
        {"1e5x", std::nullopt},
        {"12abc", std::nullopt},
        {"abc", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(typedAmount(c.typed), c.amount);
        EXPECT_EQ(amountOf(c.typed), c.amount.value_or(0));
    }
    // Past any double: an amount no range takes.
    EXPECT_EQ(typedAmount("1" + std::string(400, '0')), HUGE_VAL);
    EXPECT_EQ(typedAmount("-1e400"), -HUGE_VAL);
    EXPECT_EQ(typedAmount("1e-400"), 0.0);
}

TEST(NumberCheck, TheRefusalOfAnAmountNamesTheFieldAndQuotesTheText) {
    struct Case {
        std::string typed;
        NumberRange range;
        std::optional<std::string> fault;
    } const cases[] = {
        {"2,800", kWholeRange, std::nullopt},
        {"", kWholeRange, std::nullopt},
        {"2147483647", kWholeRange, std::nullopt},
        {"2,80", kWholeRange, "State Cost '2,80' must be an amount such as 2800 or 2,800.50. "},
        {"1e5", kWholeRange, std::nullopt},
        {"12abc", kWholeRange, "State Cost '12abc' must be an amount such as 2800 or 2,800.50. "},
        {"1e400", kWholeRange, "State Cost '1e400' must be a number from -2147483648 to 2147483647. "},
        {"2,147,483,648", kWholeRange,
         "State Cost '2,147,483,648' must be a number from -2147483648 to 2147483647. "},
        {"1" + std::string(20, '0'), kDollarRange,
         "State Cost '100000000000000000000' must be a number from -1000000000000000 to "
         "1000000000000000. "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(amountFault("State Cost", c.typed, c.range), c.fault);
    }
}

// A year prompt takes a whole year typed as its digits and nothing else, and its refusal quotes
// what was typed.
TEST(NumberCheck, AYearPromptTakesAWholeYearOnly) {
    struct Case {
        std::string typed;
        std::optional<std::int16_t> year;
        std::string refusal; // "" when taken
    } const cases[] = {
        {"2020", 2020, ""},
        {" 2020 ", 2020, ""},
        {"1900", 1900, ""},
        {"9999", 9999, ""},
        {"02020", 2020, ""},
        {"2020abc", std::nullopt, "Year must be numeric! You typed '2020abc'."},
        {"2 020", std::nullopt, "Year must be numeric! You typed '2 020'."},
        {"2,020", std::nullopt, "Year must be numeric! You typed '2,020'."},
        {"abc", std::nullopt, "Year must be numeric! You typed 'abc'."},
        {"2020.5", std::nullopt, "Year must be a whole number! You typed '2020.5'."},
        {"2020.0", std::nullopt, "Year must be a whole number! You typed '2020.0'."},
        {"+2020", std::nullopt, "Year must be a whole number! You typed '+2020'."},
        {"2e3", std::nullopt, "Year must be a whole number! You typed '2e3'."},
        {"-2020", std::nullopt, "Year must be a whole number! You typed '-2020'."},
        {"1899", std::nullopt, "Year must be between 1900 and 9999! You typed '1899'."},
        {"10000", std::nullopt, "Year must be between 1900 and 9999! You typed '10000'."},
        {std::string(30, '9'), std::nullopt,
         "Year must be between 1900 and 9999! You typed '" + std::string(30, '9') + "'."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(typedYear(c.typed), c.year);
        EXPECT_EQ(yearFault(c.typed).value_or(""), c.refusal);
    }
}

TEST(NumberCheck, ARefusedAnswerFollowsItsMessage) {
    EXPECT_EQ(withTypedAnswer(" Invalid Period. ", "2020abc"), " Invalid Period. You typed '2020abc'.");
    EXPECT_EQ(withTypedAnswer("Invalid Period.", "2020abc"), "Invalid Period. You typed '2020abc'.");
}

} // namespace
} // namespace qel
