// The asset form's derived values: months, life, amortization code, year, business fraction,
// bonus allowance and cost basis.
#include "app/assets/rules/AssetAmounts.h"

#include <gtest/gtest.h>

namespace qel::assets {
namespace {

TEST(AssetAmounts, AllowanceAndBasis) {
    struct Case {
        const char* name;
        const char* cost;
        const char* percent;
        const char* section179;
        const char* other;
        double rate;
        const char* allowance;
        const char* basis;
        bool negative;
    } cases[] = {
        {"FiftyPercent", "10000", "75", "1000", "500", 0.5, "3000", "3000", false},
        {"ThirtyPercent", "10000", "75", "1000", "500", 0.3, "1800", "4200", false},
        {"AllOfIt", "10000", "75", "1000", "500", 1.0, "6000", "0", false},
        {"Section179BeyondTheCost", "10000", "75", "9000", "500", 0.5, "0", "-2000", true},
        // The basis is what is left after the allowance in whole dollars: 1001 - 500 (500.5, half to
        // even), so that the allowance and the rows deduct the whole 1001.
        {"Cents", "1001", "100", "", "", 0.5, "500.5", "501", false},
        {"EmptyPercentIsAll", "1000", "", "", "", 0.3, "300", "700", false},
        {"TextBeforeTheNumber", "abc", "100", "", "", 0.5, "0", "0", false},
        // The cost as it is stored, in cents: 1001.495 is 1001.50, whose half is 500.75 (once
        // 500.7475), and whose basis is 1002 whole dollars (once 1001).
        {"CostOfFractionsOfACent", "1001.495", "100", "", "", 0.5, "500.75", "501", false},
        {"CostOfFractionsOfACentWithoutABonus", "1001.495", "100", "", "", 0, "0", "1002", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AssetSnapshot a;
        a.cost = c.cost;
        a.businessPercent = c.percent;
        a.section179 = c.section179;
        a.otherDeductions = c.other;
        a.allowance = allowanceCaption(CalculateBonusAllowance(a, c.rate));
        EXPECT_EQ(a.allowance, c.allowance);
        const CostBasis basis = CalculateCostBasis(a);
        EXPECT_EQ(basis.caption, c.basis);
        EXPECT_EQ(basis.negative, c.negative);
    }
}

// The allowance label shows the allowance in whole dollars as the basis deducts it: rounded once,
// a half to the even dollar, and held to what the business cost leaves after the section 179 and
// other deductions; the amount with its cents is what the rules and the save read.
TEST(AssetAmounts, AllowanceShownInWholeDollars) {
    const struct {
        const char* name;
        const char* cost;
        const char* percent;
        const char* section179;
        const char* allowance;
        const char* shown;
    } cases[] = {
        {"AHalfToTheEvenDollar", "10001", "100", "", "5000.5", "5000"},
        {"AHalfUp", "7001", "100", "", "3500.5", "3500"},
        {"OddHalf", "12345", "100", "", "6172.5", "6172"},
        {"AHalfToTheEvenDollarUp", "3001", "100", "", "1500.5", "1500"},
        {"AboveAHalf", "100", "100", "", "12.75", "13"},
        {"Whole", "10000", "75", "1000", "3250", "3250"},
        // 9,999 less 6,001.50 (6,002) leaves 3,997: an allowance of 3,997.50 within the cents left
        // shows what the whole dollars leave.
        {"HeldToWhatIsLeft", "9999", "100", "6001.50", "3997.5", "3997"},
        {"None", "10000", "100", "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AssetSnapshot a;
        a.cost = c.cost;
        a.businessPercent = c.percent;
        a.section179 = c.section179;
        a.allowance = c.allowance;
        EXPECT_EQ(AllowanceShown(a), c.shown);
    }
}

// A stored amount shows as a user types one: grouped in threes, with its cents when it has any.
TEST(AssetAmounts, AmountText) {
    const struct {
        double amount;
        const char* text;
    } cases[] = {
        {61500, "61,500"},
        {48250.5, "48,250.50"},
        {0, "0"},
        {999, "999"},
        {1000, "1,000"},
        {2500.25, "2,500.25"},
        {0.5, "0.50"},
        {-1234.5, "-1,234.50"},
        {999999999.99, "999,999,999.99"},
        {1234567890123.45, "1,234,567,890,123.45"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(amountText(c.amount), c.text);
    }
}

TEST(AssetAmounts, BusinessFraction) {
    const std::pair<const char*, double> cases[] = {
        {"", 1},      {".5", 0.5},     {"0.5", 0.5}, {"50", 0.5},
        {"5.5", 5.5}, {"75.5", 0.755}, {"100", 1},   {"abc", 0},
    };
    for (const auto& [text, fraction] : cases) {
        SCOPED_TRACE(text);
        EXPECT_DOUBLE_EQ(GetBuisnessPecent(text), fraction);
    }
}

// A typed percentage is the fraction nearest it, so that a basis of half a dollar rounds to the
// even dollar: 70 % of 33,455 is 23,418.50, a basis of 23,418 (not 23,419 from 70 x 0.01).
TEST(AssetAmounts, BusinessFractionIsTheNearestFraction) {
    for (int percent = 1; percent <= 100; ++percent) {
        SCOPED_TRACE(percent);
        EXPECT_EQ(GetBuisnessPecent(std::to_string(percent)), percent / 100.0);
    }
    // A percent with a decimal too (from 10.0: "5.5" is read as a fraction already) is the
    // fraction nearest it, as 0.411 typed or imported is: 41.1 is 0.411, not 41.1 x 0.01.
    for (int tenths = 100; tenths <= 1000; ++tenths) {
        const std::string text = std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
        SCOPED_TRACE(text);
        EXPECT_EQ(GetBuisnessPecent(text), tenths / 1000.0);
    }
    AssetSnapshot a;
    a.cost = "33455";
    a.businessPercent = std::to_string(70);
    EXPECT_EQ(CalculateCostBasis(a).caption, "23418");
}

TEST(AssetAmounts, LifeFromTheLifeTextOrTheClass) {
    const std::string blanks(50, ' ');
    struct Case {
        const char* name;
        std::string life;
        std::string classText;
        std::optional<double> years;
    } cases[] = {
        {"Typed", "27.5", "", 27.5},
        {"FromTheClass", "", "Office furniture" + blanks + "7-N\\0", 7.0},
        {"ClassWithBlanksAtTheEnd", "", "Truck  " + blanks + "5-T\\0", 5.0},
        {"TypedWinsOverTheClass", "5", "Desk" + blanks + "7-N\\0", 5.0},
        {"Neither", "", "", 0.0},
        {"TypedNoNumber", "abc", "", std::nullopt},
        {"ClassWithoutDash", "", "Oddity" + blanks + "7N\\0", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DetermineLife(c.life, c.classText), c.years);
    }
}

TEST(AssetAmounts, AmortizationCodeFromTheClass) {
    const std::string blanks(50, ' ');
    EXPECT_EQ(DetermineAmortizeCode("Goodwill" + blanks + "15-N\\197"), 197.0);
    EXPECT_EQ(DetermineAmortizeCode("Desk" + blanks + "5-N\\0"), 0.0);
    EXPECT_EQ(DetermineAmortizeCode("Desk" + blanks + "5-N\\"), std::nullopt);
    EXPECT_EQ(DetermineAmortizeCode("Desk" + blanks + "5-N"), std::nullopt);
}

TEST(AssetAmounts, MonthsAndYears) {
    EXPECT_EQ(monthOf("07/2003"), Date(2003, 7, 1));
    EXPECT_EQ(monthOf("13/2003"), std::nullopt);
    EXPECT_EQ(monthOf("00/2003"), std::nullopt);
    EXPECT_EQ(monthOf(kEmptyMonth), std::nullopt);
    EXPECT_EQ(monthOf("1_/2003"), std::nullopt);
    // The first year a date of this system holds is 1900.
    EXPECT_EQ(monthOf("01/1900"), Date(1900, 1, 1));
    EXPECT_EQ(monthOf("12/1899"), std::nullopt);
    EXPECT_EQ(monthOf("12/0100"), std::nullopt);
    EXPECT_TRUE(monthBefore1900("12/1899"));
    EXPECT_FALSE(monthBefore1900("01/1900"));
    EXPECT_FALSE(monthBefore1900("13/1899"));
    EXPECT_FALSE(monthBefore1900(kEmptyMonth));
    EXPECT_EQ(DetermineYear("", "08/1899"), std::nullopt);
    EXPECT_EQ(DetermineSoldDate(kEmptyMonth), Date::noDate());
    EXPECT_EQ(DetermineSoldDate("13/2005"), Date::noDate());
    EXPECT_EQ(DetermineSoldDate("02/2006"), Date(2006, 2, 1));
    EXPECT_EQ(DetermineYear("2004", "07/2003"), std::optional<std::int16_t>(2004));
    EXPECT_EQ(DetermineYear("", "07/2003"), std::optional<std::int16_t>(2003));
    EXPECT_EQ(DetermineYear("", kEmptyMonth), std::nullopt);
    EXPECT_EQ(DetermineYear("20x4", "07/2003"), std::nullopt);
    EXPECT_EQ(DetermineYear("99999", "07/2003"), std::nullopt);
    EXPECT_EQ(proposedInService(Date(2025, 3, 9), 2004), "03/2004");
    EXPECT_EQ(proposedInService(Date(2025, 12, 31), 2025), "12/2025");
    EXPECT_EQ(percentText(0.5), "50");
    EXPECT_EQ(percentText(1), "100");
    EXPECT_EQ(percentText(0.58), "58");
}

} // namespace
} // namespace qel::assets
