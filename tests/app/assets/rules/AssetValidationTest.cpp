// The asset validation: messages in rule order, red captions, the focus, and the questions.
#include "app/assets/rules/AssetValidation.h"

#include "app/assets/rules/AssetRecord.h"
#include "server/support/AssetCodes.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace qel::assets {
namespace {

// A MACRS 7-year asset that passes every rule.
AssetSnapshot validAsset() {
    AssetSnapshot a;
    a.description = "Desk";
    a.inService = "07/2020";
    a.sold = kEmptyMonth;
    a.cost = "1000";
    a.method = "MACRS";
    a.life = "7";
    a.businessPercent = "100";
    // This asset is in service in July 2020, a year before the working year of 2025 given by
    // context.
    a.conventionId = 1; // Half Year
    a.costBasis = "1000";
    a.bookCost = "1000";
    a.bookLife = "7";
    a.account = "Furniture";
    return a;
}

ValidationContext context(AssetEditFlags flags = {}) {
    // The two values after the flags are the working year 2025 and the date 15 March 2025. The
    // prior-year and future-date questions are measured from these.
    return {flags, 2025, Date(2025, 3, 15)};
}

// Answers every question with OK and records them.
struct Questions {
    std::vector<std::string> titles;
    bool answer = true;
    AskOkCancel ask() {
        // The lambda captures this, so the Questions object must outlive the ValidateAsset call
        // that uses it, as each test's local q does.
        return [this](const std::string& title, const std::string&) {
            titles.push_back(title);
            return answer;
        };
    }
};

// Each fault is said once, in rule order, and the cursor goes to the first field named: an empty
// in-service month is missing, not also invalid.
TEST(AssetValidation, EmptyFormGivesEveryMessageInOrderAndTheFocusOnTheFirst) {
    AssetSnapshot empty;
    // Only the two months are set to the empty mask. Every other field keeps its default, so each
    // rule that checks for a blank field fails.
    empty.inService = kEmptyMonth;
    empty.sold = kEmptyMonth;
    Questions q;
    const ValidationResult r = ValidateAsset(empty, context(), q.ask());
    EXPECT_TRUE(r.invalid);
    EXPECT_FALSE(r.cancelled);
    // There are nine messages but seven red captions. The book cost and book life faults name no
    // caption.
    EXPECT_EQ(r.message, "Description Missing! Cost Missing! Method Missing! "
                         "In service date is missing! Life Missing! Business % Can't be blank! "
                         "Book Cost need to be greater then zero. Book Life need to be greater then zero. "
                         "Account Missing! ");
    EXPECT_EQ(r.red, (std::vector<std::string>{"lblDescription", "lblCost", "lblMethod", "lblInService",
                                               "lblLife", "lblAutoBusiness", "lblAccount"}));
    // The focus goes to the description box because the description is the first rule at fault.
    EXPECT_EQ(r.focus, "txtDescription");
    // Validation stops short of the questions on this form: none is asked.
    EXPECT_TRUE(q.titles.empty());
}

TEST(AssetValidation, Rules) {
    struct Case {
        const char* name;
        std::function<void(AssetSnapshot&)> edit;
        const char* message; // "" passes
        std::vector<std::string> red;
        const char* focus;
        // A case may carry a message yet stay valid, as the listed-property warnings do.
        bool invalid;
    } cases[] = {
        {"Valid", [](AssetSnapshot&) {}, "", {}, "", false},
        {"Month13InvalidOnce",
         [](AssetSnapshot& a) { a.inService = "13/2003"; },
         "In service date is invalid! ",
         {"lblInService"},
         "txtInService",
         true},
        // The cursor goes to the first field at fault, not the last one named.
        {"Month13AndNoAccount",
         [](AssetSnapshot& a) { a.inService = "13/2025", a.account.clear(); },
         "In service date is invalid! Account Missing! ",
         {"lblInService", "lblAccount"},
         "txtInService",
         true},
        {"NoLifeAndNoAccount",
         [](AssetSnapshot& a) { a.life.clear(), a.account.clear(); },
         "Life Missing! Account Missing! ",
         {"lblLife", "lblAccount"},
         "cboLife",
         true},
        {"HalfYearOnAMacrsBuilding",
         [](AssetSnapshot& a) { a.life = "39", a.account.clear(); },
         "Account Missing!  convention needs to be 'mid month' ",
         {"lblAccount"},
         "cboAccounts",
         true},
        {"Bonus30InSeptember2001",
         [](AssetSnapshot& a) { a.inService = "09/2001", a.bonus30 = true; },
         "",
         {},
         "",
         false},
        {"Bonus30InAugust2001",
         [](AssetSnapshot& a) { a.inService = "08/2001", a.bonus30 = true; },
         "In Service date needs to be greater then Sept 10 2001.",
         {"chkBonus"},
         "chkBonus",
         true},
        {"Bonus50InMay2003",
         [](AssetSnapshot& a) { a.inService = "05/2003", a.bonus50 = true; },
         "",
         {},
         "",
         false},
        {"Bonus50InApril2003",
         [](AssetSnapshot& a) { a.inService = "04/2003", a.bonus50 = true; },
         "In Service date needs to be greater then May 5 2003.",
         {"chk50Bonus"},
         "chk50Bonus",
         true},
        {"Bonus100HasNoDate",
         [](AssetSnapshot& a) { a.inService = "01/1995", a.bonus100 = true; },
         "",
         {},
         "",
         false},
        // At 50 % listed property runs as ADS too; at 50.5 % it is used more than 50 %.
        {"Listed50Warns",
         [](AssetSnapshot& a) { a.method = "Listed", a.life = "5", a.businessPercent = "50"; },
         "Business Percent is 50% or less. ADS S/L will be used",
         {},
         "",
         false},
        {"Listed50.5NoWarning",
         [](AssetSnapshot& a) { a.method = "Listed", a.life = "5", a.businessPercent = "50.5"; },
         "",
         {},
         "",
         false},
        // Property that is not listed keeps MACRS at any business use.
        {"Macrs40NoWarning", [](AssetSnapshot& a) { a.businessPercent = "40"; }, "", {}, "", false},
        {"Listed49Warns",
         [](AssetSnapshot& a) { a.method = "Listed", a.life = "5", a.businessPercent = "49"; },
         "Business Percent is 50% or less. ADS S/L will be used",
         {},
         "",
         false},
        {"Macrs101Refused",
         [](AssetSnapshot& a) { a.businessPercent = "101"; },
         "Invalid Business %! ",
         {"lblAutoBusiness"},
         "txtBusinessPercent",
         true},
        {"StraightLine150Refused",
         [](AssetSnapshot& a) { a.method = "S/L", a.businessPercent = "150"; },
         "Invalid Business %! ",
         {"lblAutoBusiness"},
         "txtBusinessPercent",
         true},
        {"NegativeFractionRefused",
         [](AssetSnapshot& a) { a.method = "ADS", a.businessPercent = "-.5"; },
         "Invalid Business %! ",
         {"lblAutoBusiness"},
         "txtBusinessPercent",
         true},
        {"Fraction55Refused",
         [](AssetSnapshot& a) { a.businessPercent = "5.5"; },
         "Invalid Business %! ",
         {"lblAutoBusiness"},
         "txtBusinessPercent",
         true},
        {"Macrs275HalfYear",
         [](AssetSnapshot& a) { a.life = "27.5"; },
         " convention needs to be 'mid month' ",
         {},
         "cboConvention",
         true},
        {"Macrs5MidMonth",
         [](AssetSnapshot& a) { a.conventionId = 3; },
         " convention needs to be 'Mid Qtr' or 'Half Year' ",
         {},
         "cboConvention",
         true},
        {"Macrs150None",
         [](AssetSnapshot& a) { a.method = "MACRS 150", a.conventionId = 4; },
         " convention needs to be 'Mid Qtr' or 'Half Year' ",
         {},
         "cboConvention",
         true},
        {"AdsNone",
         [](AssetSnapshot& a) { a.method = "ADS", a.conventionId = 4; },
         " convention can not be 'None' ",
         {},
         "cboConvention",
         true},
        {"MacrsLife12",
         [](AssetSnapshot& a) { a.life = "12"; },
         "Life must be 3,5,7,10,15,20,27.5,31.5,39,50! ",
         {"lblLife"},
         "cboLife",
         true},
        {"MacrsLifeNoNumber",
         [](AssetSnapshot& a) { a.life = "7abc"; },
         "Life must be 3,5,7,10,15,20,27.5,31.5,39,50! ",
         {"lblLife"},
         "cboLife",
         true},
        {"Macrs150Life25",
         [](AssetSnapshot& a) { a.method = "MACRS 150", a.life = "25"; },
         "Life must be 3,5,7,10,15,20! ",
         {"lblLife"},
         "cboLife",
         true},
        {"Macrs150Life20",
         [](AssetSnapshot& a) { a.method = "MACRS 150", a.life = "20"; },
         "",
         {},
         "",
         false},
        {"Life76",
         [](AssetSnapshot& a) { a.method = "S/L", a.life = "76"; },
         "Life Can't be greater than 75! ",
         {"lblLife"},
         "cboLife",
         true},
        {"AmortizeWithoutClassOrCode",
         [](AssetSnapshot& a) { a.method = "Amortize", a.life = "15"; },
         "Class can not be blank. Amortize code can not be blank.",
         {"lblClass", "lblAmortize"},
         "cboClass",
         true},
        {"SoldSameMonth",
         [](AssetSnapshot& a) { a.sold = "07/2020", a.dispositionAmt = "10"; },
         "",
         {},
         "",
         false},
        {"SoldBeforeInService",
         [](AssetSnapshot& a) { a.sold = "06/2020", a.dispositionAmt = "10"; },
         " Sold date needs to be greater then In Service Date. ",
         {"lblSoldDate"},
         "mskSold",
         true},
        {"SoldWithoutAmount",
         [](AssetSnapshot& a) { a.sold = "08/2021"; },
         " Sold amount is missing. ",
         {"lblDispositionAmt"},
         "txtDispositionAmt",
         true},
        {"SoldNoMonth",
         [](AssetSnapshot& a) { a.sold = "13/2021"; },
         " Sold date is invalid. ",
         {"lblSoldDate"},
         "mskSold",
         true},
        {"BasisZero", [](AssetSnapshot& a) { a.costBasis = "0"; }, "", {}, "", false},
        // The basis of a cost that cannot be read (taken as 0) is not told: the cost is.
        {"BasisOfACostThatIsNoAmount",
         [](AssetSnapshot& a) { a.cost = "2,80", a.section179 = "500", a.costBasis = "-500"; },
         "Cost '2,80' must be an amount such as 2800 or 2,800.50. ",
         {"lblCost"},
         "txtCost",
         true},
        {"BasisNegative",
         [](AssetSnapshot& a) { a.costBasis = "-1"; },
         "Basis needs to be greater then zero.",
         {},
         "",
         true},
        {"ExcludeSkipsTheBook",
         [](AssetSnapshot& a) { a.exclude = true, a.bookCost = "", a.account = ""; },
         "",
         {},
         "",
         false},
        {"NonDeprLivesZero",
         [](AssetSnapshot& a) { a.method = "Non-Depr", a.life = "0", a.bookLife = "0"; },
         "",
         {},
         "",
         false},
        {"CostOverflows",
         [](AssetSnapshot& a) { a.cost = "1e400"; },
         "Cost '1e400' must be at most 999,999,999.99. ",
         {"lblCost"},
         "txtCost",
         true},
        {"CostBeyondTheEngine",
         [](AssetSnapshot& a) { a.cost = "1" + std::string(16, '0'); },
         "Cost '10000000000000000' must be at most 999,999,999.99. ",
         {"lblCost"},
         "txtCost",
         true},
        // Every money field takes up to 999,999,999.99, its limit named in words, never a range of
        // the columns that keep it.
        {"CostPastTheMoneyLimit",
         [](AssetSnapshot& a) { a.cost = "12345678901234", a.bookCost = "1,000"; },
         "Cost '12345678901234' must be at most 999,999,999.99. ",
         {"lblCost"},
         "txtCost",
         true},
        {"BookCostACentPastTheMoneyLimit",
         [](AssetSnapshot& a) { a.bookCost = "1,000,000,000.00"; },
         "Book Cost '1,000,000,000.00' must be at most 999,999,999.99. ",
         {},
         "txtBookCost",
         true},
        {"CostAtTheMoneyLimit",
         [](AssetSnapshot& a) { a.cost = "999,999,999.99", a.bookCost = "999999999.99"; },
         "",
         {},
         "",
         false},
        {"BookCostOverflowsBelow",
         [](AssetSnapshot& a) { a.bookCost = "-1e400"; },
         "Book Cost need to be greater then zero. Book Cost '-1e400' must be at least -999,999,999.99. ",
         {},
         "txtBookCost",
         true},
        {"ExcludedBookCostIsNotRead",
         [](AssetSnapshot& a) { a.exclude = true, a.bookCost = "1e400"; },
         "",
         {},
         "",
         false},
        {"Section179BeyondAWholeNumber",
         [](AssetSnapshot& a) { a.section179 = "3000000000"; },
         "179 '3000000000' must be at most 999,999,999.99. ",
         {"txt179Amt"},
         "txt179Amt",
         true},
        {"DisposalAmountOverflows",
         [](AssetSnapshot& a) { a.sold = "08/2021", a.dispositionAmt = "9" + std::string(400, '9'); },
         " must be at most 999,999,999.99. ",
         {"lblDispositionAmt"},
         "txtDispositionAmt",
         true},
        {"BookLifeBeyondAnyDate",
         [](AssetSnapshot& a) { a.bookLife = "1e6"; },
         "Book Life '1e6' must be a number from 0 to 999. ",
         {},
         "txtBookLife",
         true},
        {"NonDeprLifeFive",
         [](AssetSnapshot& a) { a.method = "Non-Depr", a.life = "5", a.bookLife = "0"; },
         "Tax and Book Life must be zero. ",
         {},
         "cboLife",
         true},
        // 24. Section 179 on property that may take none; other real property may take it.
        {"Section179OnABuilding",
         [](AssetSnapshot& a) { a.life = "39", a.conventionId = kMidMonth, a.section179 = "50000"; },
         "",
         {},
         "",
         false},
        {"RentalHouseWithout179",
         [](AssetSnapshot& a) { a.life = "27.5", a.conventionId = kMidMonth; },
         "",
         {},
         "",
         false},
        {"Section179OnARentalHouse",
         [](AssetSnapshot& a) { a.life = "27.5", a.conventionId = kMidMonth, a.section179 = "10000"; },
         "179 is not allowed on residential rental property (27.5 years)! ",
         {"txt179Amt"},
         "txt179Amt",
         true},
        {"Section179OnACarAt40Percent",
         [](AssetSnapshot& a) {
             // The listed warning, followed here by ". ", and the 179 refusal both appear, but
             // only the 179 box is marked.
             a.method = "Listed", a.life = "5", a.businessPercent = "40", a.section179 = "3000";
         },
         "Business Percent is 50% or less. ADS S/L will be used. "
         "179 is not allowed on property used 50 % or less for business! ",
         {"txt179Amt"},
         "txt179Amt",
         true},
        // Listed property used 50 % or less takes no special allowance: refused by its box.
        {"Bonus50OnACarAt40Percent",
         [](AssetSnapshot& a) {
             // The 50 % box is checked with an allowance of 6000, and the refusal marks that box.
             a.method = "Listed", a.life = "5", a.businessPercent = "40", a.bonus50 = true,
             a.allowance = "6000";
         },
         "Business Percent is 50% or less. ADS S/L will be used. "
         "The 50 % allowance is not allowed on listed property used 50 % or less for business! ",
         {"chk50Bonus"},
         "chk50Bonus",
         true},
        {"Bonus100OnACarAt50Percent",
         [](AssetSnapshot& a) {
             a.method = "Listed", a.life = "5", a.businessPercent = "50", a.bonus100 = true,
             a.allowance = "5000";
         },
         "Business Percent is 50% or less. ADS S/L will be used. "
         "The 100 % allowance is not allowed on listed property used 50 % or less for business! ",
         {"chk100Bonus"},
         "chk100Bonus",
         true},
        {"AllowanceWithoutABoxOnACarAt40Percent",
         [](AssetSnapshot& a) {
             // No allowance box is checked, so nothing turns red and the cursor stays put, yet the
             // asset is refused.
             a.method = "Listed", a.life = "5", a.businessPercent = "40", a.allowance = "6000";
         },
         "Business Percent is 50% or less. ADS S/L will be used. "
         "The special allowance is not allowed on listed property used 50 % or less for business! ",
         {},
         "",
         true},
        {"Bonus30OnACarAt50.5Percent",
         [](AssetSnapshot& a) {
             // At 50.5 % business use, listed property may take the allowance.
             a.method = "Listed", a.life = "5", a.businessPercent = "50.5", a.bonus30 = true,
             a.allowance = "150";
         },
         "",
         {},
         "",
         false},
        {"Bonus50OnAMachineAt40Percent",
         [](AssetSnapshot& a) { a.businessPercent = "40", a.bonus50 = true, a.allowance = "200"; },
         "",
         {},
         "",
         false},
        {"Section179OnAPatent",
         [](AssetSnapshot& a) {
             // A class and amortize code are given, so the blank-class and blank-code messages of
             // AmortizeWithoutClassOrCode do not appear, and only the 179 refusal remains.
             a.method = "Amortize", a.life = "15", a.classChosen = true, a.amortizeCode = "197",
             a.section179 = "2000";
         },
         "179 is not allowed on amortized property! ",
         {"txt179Amt"},
         "txt179Amt",
         true},
        {"Section179OnLand",
         [](AssetSnapshot& a) { a.method = "Non-Depr", a.life = "0", a.bookLife = "0", a.section179 = "1"; },
         "179 is not allowed on property that is not depreciated! ",
         {"txt179Amt"},
         "txt179Amt",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AssetSnapshot a = validAsset();
        // Each case starts from the valid asset and applies only its own edit.
        c.edit(a);
        Questions q;
        const ValidationResult r = ValidateAsset(a, context(), q.ask());
        // A message of a typed text too long to repeat here is compared by its end.
        if (r.message.size() > 400)
            EXPECT_TRUE(r.message.ends_with(c.message)) << r.message;
        else
            EXPECT_EQ(r.message, c.message);
        EXPECT_EQ(r.red, c.red);
        EXPECT_EQ(r.focus, c.focus);
        EXPECT_EQ(r.invalid, c.invalid);
        // None of these cases asks a question: the asset is new, since no edit flags are set, and
        // none of them is in service far enough ahead of 15 March 2025.
        EXPECT_TRUE(q.titles.empty());
    }
}

// The typed texts every money field is tried with, and the amount each stands for by US
// convention ("," groups thousands, "." is the decimal point); nothing where the text is none.
struct TypedAmountCase {
    const char* typed;
    std::optional<double> amount;
};
// For example, "2.800" is 2.8, not 2800. "2,80", ",800" and "1,2,3" break the thousands grouping,
// and a space, a dollar sign or trailing letters make a text no amount.
const TypedAmountCase kTypedAmounts[] = {
    {"2,800", 2800},         {"12,500.50", 12500.5},   {"2.800", 2.8},           {"1e5", 100000},
    {"1,2,3", std::nullopt}, {" 2 800", std::nullopt}, {"$2,800", std::nullopt}, {"-", std::nullopt},
    {",800", std::nullopt},  {"2,80", std::nullopt},   {"12abc", std::nullopt},
};

// Every money field of the Federal column reads a typed amount by the one rule: the amount it
// stands for is stored, and a text that is none refuses the save, naming the field and quoting
// the text, never read as its leading digits.
TEST(AssetValidation, EveryMoneyFieldTakesItsAmountOrNamesItself) {
    struct Field {
        const char* name; // in the refusal
        // Member pointers let one loop type into each field and read back the record member that
        // keeps its amount.
        std::string AssetSnapshot::*text;
        double AssetRecord::*stored; // the record's amount; for the cost its dollars as stored
        const char* focus;
    } const fields[] = {
        {"Cost", &AssetSnapshot::cost, &AssetRecord::cost, "txtCost"},
        {"179", &AssetSnapshot::section179, &AssetRecord::section179, "txt179Amt"},
        {"Salvage", &AssetSnapshot::otherDeductions, &AssetRecord::otherDeductions, "txtOtherDeductions"},
        {"Disposed Amt", &AssetSnapshot::dispositionAmt, &AssetRecord::soldAmt, "txtDispositionAmt"},
        {"Book Cost", &AssetSnapshot::bookCost, &AssetRecord::bookCost, "txtBookCost"},
    };
    for (const Field& field : fields)
        for (const TypedAmountCase& c : kTypedAmounts) {
            SCOPED_TRACE(std::string(field.name) + " " + c.typed);
            AssetSnapshot a = validAsset();
            // Both costs start at 100,000, and a sale month with an amount is set, so that the
            // disposal amount is read when that field is tried.
            a.cost = a.bookCost = "100,000";
            a.sold = "08/2024";
            a.dispositionAmt = "500";
            // Only the field under test gets the typed text. When that field is the cost, the
            // 100,000 set above is replaced.
            a.*field.text = c.typed;
            Questions q;
            const ValidationResult r = ValidateAsset(a, context(), q.ask());
            const std::string refusal =
                std::string(field.name) + " '" + c.typed + "' must be an amount such as 2800 or 2,800.50. ";
            if (!c.amount) {
                EXPECT_TRUE(r.invalid);
                EXPECT_EQ(r.message, refusal);
                EXPECT_EQ(r.focus, field.focus);
                // A refused text has no stored amount to check.
                continue;
            }
            EXPECT_EQ(r.message, "");
            EXPECT_FALSE(r.invalid);
            // The stored amount is the one the text stands for. For example, "1e5" is stored as
            // 100000.
            EXPECT_DOUBLE_EQ(AssetRecordOf(a, 1, 12).*field.stored, *c.amount);
        }
}

// The book cost of an excluded asset is not checked, but it is stored as typed: one that is no
// amount is refused all the same.
TEST(AssetValidation, AnExcludedBookCostThatIsNoAmountIsRefused) {
    AssetSnapshot a = validAsset();
    a.exclude = true;
    // "2,80" is not an amount, so the exclude flag does not spare it from the refusal.
    a.bookCost = "2,80";
    Questions q;
    const ValidationResult r = ValidateAsset(a, context(), q.ask());
    EXPECT_TRUE(r.invalid);
    EXPECT_EQ(r.message, "Book Cost '2,80' must be an amount such as 2800 or 2,800.50. ");
    EXPECT_EQ(r.focus, "txtBookCost");
}

// A month before 1900 is one no date of this system holds: the in-service and the sale month
// are refused, each named.
TEST(AssetValidation, MonthsBefore1900AreRefused) {
    struct Case {
        const char* inService;
        const char* sold;
        const char* message;
        std::vector<std::string> red;
        const char* focus;
    } const cases[] = {
        {"08/1899", "__/____", "In service date is before 1900! ", {"lblInService"}, "txtInService"},
        {"01/1900", "__/____", "", {}, ""},
        {"12/0100", "__/____", "In service date is before 1900! ", {"lblInService"}, "txtInService"},
        {"07/2020", "12/1899", " Sold date is before 1900. ", {"lblSoldDate"}, "mskSold"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.inService + std::string(" ") + c.sold);
        AssetSnapshot a = validAsset();
        a.inService = c.inService;
        a.sold = c.sold;
        // A sale amount is given so that the sold cases fail only on their month.
        a.dispositionAmt = "5";
        Questions q;
        const ValidationResult r = ValidateAsset(a, context(), q.ask());
        EXPECT_EQ(r.message, c.message);
        // The asset is invalid exactly when a message is expected.
        EXPECT_EQ(r.invalid, *c.message != 0);
        EXPECT_EQ(r.red, c.red);
        EXPECT_EQ(r.focus, c.focus);
    }
}

TEST(AssetValidation, Questions) {
    struct Case {
        const char* name;
        std::function<void(AssetSnapshot&)> edit;
        AssetEditFlags flags;
        std::vector<std::string> asked; // every question answered OK
    } cases[] = {
        {"SoldAssetFirst",
         [](AssetSnapshot&) {},
         {.editMode = true, .sold = true},
         {"Sold Asset", "Prior year asset."}},
        {"PriorYearStored", [](AssetSnapshot&) {}, {.editMode = true}, {"Prior year asset."}},
        {"PriorYearNew", [](AssetSnapshot&) {}, {}, {}},
        {"Life315In1993",
         [](AssetSnapshot& a) { a.inService = "12/1993", a.life = "31.5", a.conventionId = 3; },
         {},
         {}},
        {"Life315In1994",
         [](AssetSnapshot& a) { a.inService = "01/1994", a.life = "31.5", a.conventionId = 3; },
         {},
         {"MACRS 31.5"}},
        {"OneMonthAhead", [](AssetSnapshot& a) { a.inService = "04/2025"; }, {}, {}},
        {"TwoMonthsAheadOnItsFirst", [](AssetSnapshot& a) { a.inService = "05/2025"; }, {}, {}},
        {"FourMonthsAhead", [](AssetSnapshot& a) { a.inService = "07/2025"; }, {}, {"Future Date."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AssetSnapshot a = validAsset();
        c.edit(a);
        Questions q;
        const ValidationResult r = ValidateAsset(a, context(c.flags), q.ask());
        EXPECT_EQ(q.titles, c.asked);
        // Answering every question with OK leaves the asset valid.
        EXPECT_FALSE(r.invalid);
    }
}

// A stored asset is asked about when its in-service month lies in a fiscal year before the
// working one. Working year 2025: with a June year end it runs from July 2024 to June 2025, with a
// December one it is the calendar year, with a January one it runs from February 2024.
TEST(AssetValidation, PriorYearIsTheFiscalYearBeforeTheWorkingOne) {
    const struct {
        const char* name;
        int yearEndMonth;
        const char* inService;
        bool asked;
    } cases[] = {
        {"JuneEndSeptemberBefore", 6, "09/2024", false},
        {"JuneEndJanuary", 6, "01/2025", false},
        {"JuneEndFirstMonth", 6, "07/2024", false},
        {"JuneEndLastMonthOfTheYearBefore", 6, "06/2024", true},
        {"JuneEndMay", 6, "05/2025", false},
        {"DecemberEndDecemberBefore", 12, "12/2024", true},
        {"DecemberEndJanuary", 12, "01/2025", false},
        {"JanuaryEndFebruaryBefore", 1, "02/2024", false},
        {"JanuaryEndJanuary", 1, "01/2024", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AssetSnapshot a = validAsset();
        a.inService = c.inService;
        // editMode marks the asset as stored. The PriorYearNew case shows that a new asset is not
        // asked.
        ValidationContext ctx = context({.editMode = true});
        ctx.yearEndMonth = c.yearEndMonth;
        Questions q;
        ValidateAsset(a, ctx, q.ask());
        EXPECT_EQ(q.titles,
                  c.asked ? std::vector<std::string>{"Prior year asset."} : std::vector<std::string>{});
    }
}

TEST(AssetValidation, CancelStopsAtOnceWithoutMessages) {
    AssetSnapshot a = validAsset();
    a.description = ""; // a failure before the question is not shown either
    a.inService = "07/2025";
    Questions q;
    // Cancel is the answer to the one question asked.
    q.answer = false;
    const ValidationResult r = ValidateAsset(a, context(), q.ask());
    EXPECT_EQ(q.titles, std::vector<std::string>{"Future Date."});
    EXPECT_TRUE(r.invalid);
    EXPECT_TRUE(r.cancelled);
    // Cancelling clears every message, including the missing-description one found first, but that
    // caption stays red.
    EXPECT_EQ(r.message, "");
    EXPECT_EQ(r.red, std::vector<std::string>{"lblDescription"});
}

} // namespace
} // namespace qel::assets
