// The decisions of a save: which run the engine makes of an alternative book, the vehicle limit
// check, and the alternative books' values, checks and row.
#include "app/assets/rules/BookSave.h"
#include "app/assets/rules/DeprRunPlan.h"
#include "app/assets/rules/VehicleLimits.h"
#include "common/ServerError.h"

#include <gtest/gtest.h>

namespace qel::assets {
namespace {

TEST(DeprRunPlan, BooksWithoutBasis) {
    EXPECT_EQ(PlanBookRun("MACRS", 1, 5, 175, 0, false).kind, RunKind::Macrs);
    EXPECT_EQ(PlanBookRun("MACRS", 1, 5, 0, 0, false).kind, RunKind::Clear);
    EXPECT_EQ(PlanBookRun("Listed", 0.8, 5, 0, 100, false).kind, RunKind::ZeroListed);
    EXPECT_EQ(PlanBookRun("Listed", 0.8, 5, -3, 0, false).kind, RunKind::Clear);
    EXPECT_EQ(PlanBookRun("Non-Depr", 1, 0, 500, 0, false).kind, RunKind::Clear);
    // A vehicle's book runs from the tables at any basis, as its Federal book; one used for
    // business half the time or less runs by formula, which needs a basis.
    EXPECT_EQ(PlanBookRun("Listed", 0.8, 5, 0, 0, true).kind, RunKind::Macrs);
    EXPECT_EQ(PlanBookRun("Listed", 0.8, 5, 0, 100, true).kind, RunKind::ZeroListed);
    EXPECT_EQ(PlanBookRun("Listed", 0.4, 5, 0, 0, true).kind, RunKind::Clear);
    EXPECT_EQ(runConvention(0), 4);
    EXPECT_EQ(runConvention(3), 3);
    EXPECT_THROW(whole32(3e9, "cost"), ServerError);
    EXPECT_EQ(whole16(2.5, "life"), 2);
}

TEST(VehicleLimits, BonusCodeOfTheTickedBoxes) {
    EXPECT_EQ(BonusCode(true, true, false), 3);
    EXPECT_EQ(BonusCode(false, false, true), 5);
    EXPECT_EQ(BonusCode(false, true, false), 5);
    EXPECT_EQ(BonusCode(false, false, false), 0);
}

TEST(VehicleLimits, FirstYearLimit) {
    struct Case {
        const char* name;
        std::int32_t limit;
        const char* percent;
        const char* section179;
        const char* allowance;
        VehicleLimitOutcome::Kind kind;
        const char* message; // the start of the message
        const char* lowered; // the lowered allowance
    } cases[] = {
        {"AllowanceLowered", 300, "100", "0", "500", VehicleLimitOutcome::Lowered,
         "The Special Depr Allowance was adjusted to be equal to the (auto rate x Business %) of 300 "
         "Allowances",
         "300"},
        {"Section179AboveTheCap", 300, "100", "301", "0", VehicleLimitOutcome::Stop,
         "179 amount needs to be less the (auto rate x Business %) of 300", ""},
        {"CapWithBusinessUse", 310, "58", "0", "500", VehicleLimitOutcome::Lowered,
         "The Special Depr Allowance was adjusted to be equal to the (auto rate x Business %) of 179.8 ",
         "179.8"},
        {"LoweredAllowancePassesTheNextSave", 310, "58", "0", "179.8", VehicleLimitOutcome::Go, "", ""},
        {"LoweredBesideSection179", 310, "58", "100", "500", VehicleLimitOutcome::Lowered, "", "79.8"},
        {"ThenPasses", 310, "58", "100", "79.8", VehicleLimitOutcome::Go, "", ""},
        {"ExactlyAtTheCap", 300, "100", "100", "200", VehicleLimitOutcome::Go, "", ""},
        {"NoLimits", 0, "100", "0", "0", VehicleLimitOutcome::Stop,
         "Use menu Maintenance\\Auto Max Limits to enter the maximun vehicle deprication amount for this "
         "year.",
         ""},
        {"ZeroThirtyPercentLimit", -3, "100", "0", "0", VehicleLimitOutcome::AskBonus,
         "30% Bonus depreciation was taken for this vehicle, but the max bonus limit is zero.", ""},
        {"ZeroFiftyPercentLimit", -5, "100", "0", "0", VehicleLimitOutcome::AskBonus,
         "50% Bonus depreciation was taken for this vehicle, but the max bonus rate is zero.", ""},
        {"OtherNegative", -7, "100", "9999", "0", VehicleLimitOutcome::Go, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AssetSnapshot a;
        a.businessPercent = c.percent;
        a.section179 = c.section179;
        a.allowance = c.allowance;
        const VehicleLimitOutcome o = CheckVehicleLimit(c.limit, a);
        EXPECT_EQ(o.kind, c.kind);
        EXPECT_EQ(o.message.substr(0, std::string(c.message).size()), c.message);
        EXPECT_EQ(o.allowance, c.lowered);
    }
}

// A vehicle book's allowance against the cap, the limit times the book's business fraction: the
// 48,000 car at 60 % (28,800 of business cost) with the 50 % choice (14,400) and the 2024 first-year
// limit with the allowance of 20,400 (Publication 946, chapter 5) is capped at 20,400 x 0.6 =
// 12,240, its basis 28,800 - 12,240 = 16,560. With 1,000 of section 179 the allowance of 50 % x
// (28,800 - 1,000) = 13,900 takes the cap less it, 11,240, and the basis stays 28,800 - 1,000 -
// 11,240 = 16,560; 13,000 of section 179 alone passes the cap, so the allowance of 50 % x (28,800 -
// 13,000) = 7,900 is left as it is (28,800 - 13,000 - 7,900 = 7,900). An allowance of 5,000 is
// below the cap (basis 28,800 - 5,000 = 23,800); without a limit the 14,400 stays (basis 28,800 -
// 14,400 = 14,400); without an allowance the basis is 28,800.
TEST(BookSave, AVehicleBooksAllowanceIsHeldToItsFirstYearLimit) {
    const struct {
        const char* name;
        std::int32_t limit;
        std::int32_t section179;
        std::int32_t allowance;
        std::int32_t heldAllowance;
        std::int32_t heldBasis;
    } cases[] = {
        {"AboveTheCap", 20400, 0, 14400, 12240, 16560},
        {"WithSection179", 20400, 1000, 13900, 11240, 16560},
        {"AtTheCap", 20400, 0, 12240, 12240, 16560},
        {"BelowTheCap", 20400, 0, 5000, 5000, 23800},
        {"Section179AloneAboveTheCap", 20400, 13000, 7900, 7900, 7900},
        {"NoLimitsForTheYear", 0, 0, 14400, 14400, 14400},
        {"NoLimitForTheRate", -5, 0, 14400, 14400, 14400},
        {"NoAllowance", 20400, 0, 0, 0, 28800},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BookValues b;
        b.cost = 48000;
        b.businessFraction = 0.6;
        b.section179 = c.section179;
        b.allowance = c.allowance;
        b.costBasis = CalBookCostBasis(b.cost, b.businessFraction, b.allowance, b.section179, b.salvage);
        HoldToFirstYearLimit(b, c.limit);
        EXPECT_EQ(b.allowance, c.heldAllowance);
        EXPECT_EQ(b.costBasis, c.heldBasis);
    }
}

// The example of the stored book row: cost 800, 50 %, section 179 100, salvage 50, 30 % bonus.
BookColumn amtColumn() {
    BookColumn c;
    c.cost = "800";
    c.businessPercent = "50";
    c.section179 = "100";
    c.salvage = "50";
    c.life = "5";
    c.bonusId = kBonus30;
    c.conventionId = 1;
    c.methodId = 1;
    return c;
}

TEST(BookSave, ValuesOfABookColumn) {
    const BookValues b = BookValuesOf(kAmtBook, amtColumn(), "MACRS", "");
    EXPECT_EQ(b.allowance, 75); // (400 - 150) x 0.3
    EXPECT_EQ(b.costBasis, 175);
    EXPECT_EQ(b.methodCaption, "200 DB");
    EXPECT_EQ(
        InsertBookSql(1, 57, b),
        "Insert into tblBookMethods (ClientId, AssetId, BookId, DeprMethodId, Life, Cost, BusinessPercent, "
        "Section179, Allowance, ConventionId, Salvage, Actual_Method, CostBasis, BonusCboId )  values(1, "
        "57, 3, 1, 5, 800, 0.5, 100, 75, 1, 50, '200 DB ', 175,3)");
    EXPECT_EQ(DeleteBookSql(1, 57, 3),
              "Delete from tblBookMethods where ClientId = 1 and AssetId = 57 and BookId = 3");

    struct Case {
        const char* name;
        void (*change)(BookColumn&);
        double fraction;
        std::int32_t allowance;
        std::int32_t basis;
    } cases[] = {
        {"Percent80", [](BookColumn& c) { c.businessPercent = "80"; }, 0.8, 147, 343},
        {"PointEight", [](BookColumn& c) { c.businessPercent = ".8"; }, 0.8, 147, 343},
        {"FivePointFive", [](BookColumn& c) { c.businessPercent = "5.5"; }, 5.5, 1275, 2975},
        {"EmptyPercentIsAll", [](BookColumn& c) { c.businessPercent = ""; }, 1, 195, 455},
        {"HundredPercentBonus", [](BookColumn& c) { c.bonusId = kBonus100; }, 0.5, 250, 0},
        {"NoBonus", [](BookColumn& c) { c.bonusId = kNoBonus; }, 0.5, 0, 250},
        {"AllowanceNeverBelowZero", [](BookColumn& c) { c.section179 = "900"; }, 0.5, 0, -550},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BookColumn column = amtColumn();
        c.change(column);
        const BookValues v = BookValuesOf(kStateBook, column, "MACRS", "");
        EXPECT_DOUBLE_EQ(v.businessFraction, c.fraction);
        EXPECT_EQ(v.allowance, c.allowance);
        EXPECT_EQ(v.costBasis, c.basis);
    }
}

// What a column shows once a figure changed is what the save stores of it; a column whose figure
// cannot be read, or does not fit, keeps what it shows (the save names the figure).
TEST(BookSave, AColumnShowsWhatItStores) {
    const struct {
        const char* name;
        void (*change)(BookColumn&);
        std::optional<std::string> shown; // "allowance | basis"
    } cases[] = {
        {"ThirtyPercent", [](BookColumn&) {}, "75 | 175"},
        {"NoBonusShowsNoAllowance", [](BookColumn& c) { c.bonusId = kNoBonus; }, " | 250"},
        {"BelowZero", [](BookColumn& c) { c.section179 = "900"; }, "0 | -550 red"},
        {"NoAmount", [](BookColumn& c) { c.salvage = "5,0"; }, std::nullopt},
        {"PastThirtyTwoBits",
         [](BookColumn& c) {
             c.businessPercent = "5.5";
             c.cost = "2,000,000,000";
         },
         std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BookColumn column = amtColumn();
        c.change(column);
        const std::optional<BookShown> shown = ShownBookOf(kStateBook, column, "MACRS", "");
        std::optional<std::string> text;
        if (shown)
            text = shown->allowance + " | " + shown->basis.caption + (shown->basis.negative ? " red" : "");
        EXPECT_EQ(text, c.shown);
    }
}

// Every money field of every book reads a typed amount by the one rule: the whole dollars of the
// amount it stands for ("," groups thousands, "." is the decimal point, halves to even), or a
// refusal that names the book's field and quotes the text, never its leading digits.
TEST(BookSave, EveryMoneyFieldOfABookTakesItsAmountOrNamesItself) {
    struct Typed {
        const char* text;
        std::optional<double> dollars; // kept as typed, in cents
    } const typed[] = {
        {"2,800", 2800},         {"12,500.50", 12500.5},   {"12,501.50", 12501.5},
        {"2.800", 2.8},          {"1e5", 100000},          {"", 0},
        {"1,2,3", std::nullopt}, {" 2 800", std::nullopt}, {"$2,800", std::nullopt},
        {"-", std::nullopt},     {",800", std::nullopt},   {"2,80", std::nullopt},
    };
    struct Figure {
        const char* name;
        std::string BookColumn::*text;
        double BookValues::*value;
        BookFigure figure;
    } const figures[] = {
        {"Cost", &BookColumn::cost, &BookValues::cost, BookFigure::Cost},
        {"179", &BookColumn::section179, &BookValues::section179, BookFigure::Section179},
        {"Salvage", &BookColumn::salvage, &BookValues::salvage, BookFigure::Salvage},
    };
    for (const std::int16_t book : {kAmtBook, kStateBook, kOtherBook})
        for (const Figure& figure : figures)
            for (const Typed& t : typed) {
                const std::string name = bookPrefix(book) + " " + figure.name;
                SCOPED_TRACE(name + " " + t.text);
                BookColumn column = amtColumn();
                column.*figure.text = t.text;
                const std::vector<BookNumberFault> faults = BookNumberFaults(bookPrefix(book), column);
                if (!t.dollars) {
                    ASSERT_EQ(faults.size(), 1u);
                    EXPECT_EQ(faults[0].figure, figure.figure);
                    EXPECT_EQ(faults[0].message,
                              name + " '" + t.text + "' must be an amount such as 2800 or 2,800.50. ");
                    continue;
                }
                EXPECT_TRUE(faults.empty());
                EXPECT_EQ(BookValuesOf(book, column, "MACRS", "").*figure.value, *t.dollars);
            }
}

// A book's allowance is its choice's rate of its base in whole dollars, a half to the even dollar:
// 30 % of 26,975 is 8,092.50, which is 8,092 (and 30 % of 50,095 is 15,028.50, 15,028), the same in
// the save's column, in a vehicle's book held to its limit and in the run's amounts.
TEST(BookSave, AnAllowanceOfHalfADollarRoundsToTheEvenDollar) {
    struct Case {
        const char* cost;
        std::int32_t allowance;
    };
    for (const Case& c : {Case{"26975", 8092}, Case{"50095", 15028}, Case{"26965", 8090}}) {
        SCOPED_TRACE(c.cost);
        BookColumn column = amtColumn();
        column.cost = c.cost;
        column.businessPercent = "100";
        column.section179 = "0";
        column.salvage = "0";
        BookValues b = BookValuesOf(kStateBook, column, "MACRS", "");
        EXPECT_EQ(b.allowance, c.allowance);
        EXPECT_EQ(BookRunAmounts(b, true).allowance, c.allowance);
        HoldVehicleBookToItsLimit(b, 0);
        EXPECT_EQ(b.allowance, c.allowance);
    }
}

TEST(BookSave, AmtTakesTheLoweredFederalAllowance) {
    BookColumn c = amtColumn();
    c.allowance = "60";
    // Its label shows the Federal caption: that amount is taken.
    EXPECT_EQ(BookValuesOf(kAmtBook, c, "MACRS", "60").allowance, 60);
    // Another caption: its own.
    EXPECT_EQ(BookValuesOf(kAmtBook, c, "MACRS", "75.5").allowance, 75);
    // The State and Other books always compute their own.
    EXPECT_EQ(BookValuesOf(kStateBook, c, "MACRS", "60").allowance, 75);
    EXPECT_EQ(BookValuesOf(kOtherBook, c, "MACRS", "60").allowance, 75);
    // Without a bonus choice no allowance whatever the label shows.
    c.bonusId = kNoBonus;
    EXPECT_EQ(BookValuesOf(kAmtBook, c, "MACRS", "60").allowance, 0);
    c.cost = "99999999999";
    EXPECT_THROW(BookValuesOf(kAmtBook, c, "MACRS", ""), ServerError);
}

// A book stores the caption of the method it runs, at its own business use: listed property used
// 50 % or less runs as ADS ("S/L"); any other keeps its declining balance. Listed property at
// 50 % was once stored as "200 DB".
TEST(BookSave, ABooksCaptionIsThatOfTheMethodItRuns) {
    const struct {
        const char* method;
        const char* percent;
        const char* caption;
    } cases[] = {
        {"Listed", "50", "S/L"},    {"Listed", "40", "S/L"},   {"Listed", "50.5", "200 DB"},
        {"Listed", "75", "200 DB"}, {"MACRS", "40", "200 DB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.method) + " " + c.percent);
        BookColumn column = amtColumn();
        column.businessPercent = c.percent;
        EXPECT_EQ(BookValuesOf(kAmtBook, column, c.method, "").methodCaption, c.caption);
    }
}

// A vehicle's book whose 30 % or 50 % allowance was lowered to the first-year limit (the AMT book
// takes the Federal one) runs on the basis after the whole allowance of its rate; any other book
// runs on its allowance and basis as stored.
TEST(BookSave, TheRunOfACarsBookTakesTheWholeAllowanceOfItsRate) {
    struct Case {
        const char* name;
        std::int32_t bonus;
        const char* label; // the book's allowance label, the Federal caption
        bool vehicle;
        std::int32_t allowance, runAllowance, runBasis;
    } cases[] = {
        {"car, 50 %, lowered", kBonus50, "12240", true, 12240, 14400, 14400},
        {"car, 100 %, lowered", kBonus100, "12240", true, 12240, 12240, 16560},
        {"car, 50 %, within the limit", kBonus50, "", true, 14400, 14400, 14400},
        {"machine, 50 %", kBonus50, "12240", false, 12240, 12240, 16560},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BookColumn column = amtColumn();
        column.cost = "48000";
        column.businessPercent = "60";
        column.section179 = "";
        column.salvage = "";
        column.bonusId = c.bonus;
        column.allowance = c.label;
        const BookValues b = BookValuesOf(kAmtBook, column, "MACRS", c.label);
        EXPECT_EQ(b.allowance, c.allowance);
        const BookRun run = BookRunAmounts(b, c.vehicle);
        EXPECT_EQ(run.allowance, c.runAllowance);
        EXPECT_EQ(run.basis, c.runBasis);
    }
}

TEST(BookSave, ChecksOfOneBook) {
    struct Case {
        const char* name;
        const char* method;
        const char* life;
        const char* percent;
        std::int32_t convention;
        const char* cost;
        const char* messages;
        std::optional<BookFigure> focus; // the field of the first failed rule
    } cases[] = {
        {"Passes", "MACRS", "5", "100", 1, "800", "", std::nullopt},
        {"Empty", "", "", "", 0, "", "AMT Cost Missing! AMT Method Missing! AMT Life Missing! ",
         BookFigure::Cost},
        {"PercentAbove100", "MACRS", "5", "150", 1, "800", "AMT Invalid Business %! ",
         BookFigure::BusinessPercent},
        {"Percent55", "MACRS", "5", "5.5", 1, "800", "AMT Invalid Business %! ", BookFigure::BusinessPercent},
        {"Macrs39MidMonth", "MACRS", "39", "100", 3, "800", "", std::nullopt},
        {"Macrs39HalfYear", "MACRS", "39", "100", 1, "800", "AMT convention needs to be 'mid month' ",
         BookFigure::Convention},
        {"Macrs150Life25", "MACRS 150", "25", "100", 3, "800",
         "AMT Life must be 3,5,7,10,15,20. AMT convention needs to be 'Mid Qtr' or 'Half Year' ",
         BookFigure::Life},
        {"Macrs27", "MACRS", "27", "100", 1, "800", "AMT Life must be 3,5,7,10,15,20,27.5,31.5,39,50! ",
         BookFigure::Life},
        {"LifeAbove75", "S/L", "80", "100", 1, "800", "AMT Life Can't be greater than 75! ",
         BookFigure::Life},
        {"AdsNone", "ADS", "5", "100", 4, "800", "AMT convention can not be 'None' ", BookFigure::Convention},
        {"NonDeprWithLife", "Non-Depr", "5", "100", 0, "800", "AMT Life must be zero. ", BookFigure::Life},
        {"NonDeprWithoutLife", "Non-Depr", "0", "100", 0, "800", "", std::nullopt},
        {"NegativeBasis", "MACRS", "5", "100", 1, "100", "AMT Basis needs to be greater then zero.",
         BookFigure::Cost},
        // The bonus choice of the column (30 %) on listed property used 50 % or less.
        {"ListedAt40WithBonus", "Listed", "5", "40", 1, "800",
         "AMT Allowance is not allowed on listed property used 50 % or less for business! ",
         BookFigure::Bonus},
        {"ListedAt50.5WithBonus", "Listed", "5", "50.5", 1, "800", "", std::nullopt},
        {"MacrsAt40WithBonus", "MACRS", "5", "40", 1, "800", "", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BookColumn column;
        column.life = c.life;
        column.businessPercent = c.percent;
        column.conventionId = c.convention;
        column.cost = c.cost;
        if (std::string(c.name) == "NegativeBasis")
            column.salvage = "150";
        if (std::string(c.name).ends_with("WithBonus"))
            column.bonusId = kBonus30;
        const BookValues book = BookValuesOf(kAmtBook, column, c.method, "");
        EXPECT_EQ(ValidateBook("AMT", book), c.messages);
        const std::optional<BookFault> fault = FirstBookFault({book});
        EXPECT_EQ(fault.has_value(), c.focus.has_value());
        if (fault && c.focus) {
            EXPECT_EQ(fault->bookId, kAmtBook);
            EXPECT_EQ(fault->field, *c.focus);
        }
    }
}

TEST(BookSave, MessagesOfEveryBookInOrder) {
    BookColumn empty;
    empty.life = "5";
    BookColumn good = amtColumn();
    EXPECT_EQ(ValidateBookMethods({BookValuesOf(kAmtBook, empty, "S/L", ""),
                                   BookValuesOf(kStateBook, good, "MACRS", ""),
                                   BookValuesOf(kOtherBook, empty, "S/L", "")}),
              "AMT Cost Missing! Other Cost Missing! ");
    EXPECT_EQ(ValidateBookMethods({}), "");
    // The focus goes to the first book that fails.
    const std::optional<BookFault> fault = FirstBookFault(
        {BookValuesOf(kAmtBook, good, "MACRS", ""), BookValuesOf(kStateBook, empty, "S/L", "")});
    ASSERT_TRUE(fault.has_value());
    EXPECT_EQ(fault->bookId, kStateBook);
    EXPECT_EQ(fault->field, BookFigure::Cost);
    EXPECT_FALSE(FirstBookFault({BookValuesOf(kAmtBook, good, "MACRS", "")}).has_value());
}

// A stored asset's cost corrected from 8,500 to 8,750: what each book's cost does.
TEST(BookSave, ABookThatHeldTheFederalCostFollowsIt) {
    const struct {
        double stored;
        const char* federal;
        const char* book;
        CostFollow follow;
    } cases[] = {
        {8500, "8750", "8500", CostFollow::Follows},
        {8500, "8750", "8000", CostFollow::KeepsOwn},
        {8500, "8750", "", CostFollow::KeepsOwn},
        {8500, "8750", "8750", CostFollow::Unchanged}, // typed over already
        {8500, "8500", "8000", CostFollow::Unchanged}, // the Federal cost as stored
        // In cents, as a book holds them: 8,500.40 stored is the book's 8,500.40, not 8,500.
        {8500.40, "8750", "8500.40", CostFollow::Follows},
        {8500.40, "8750", "8500", CostFollow::KeepsOwn},
        {8500, "8500.20", "8000", CostFollow::KeepsOwn},
        // Amounts as typed: 8,500 is the stored 8500, not 8.
        {8500, "8,750", "8,500", CostFollow::Follows},
        {8500, "8,750", "8,750", CostFollow::Unchanged},
        {8500, "8,500", "8", CostFollow::Unchanged},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.federal) + " / " + c.book);
        EXPECT_EQ(FollowFederalCost(c.stored, c.federal, c.book), c.follow);
    }
}

TEST(BookSave, TheNoteNamesTheBooksThatKeptTheirOwnCost) {
    EXPECT_EQ(KeptOwnCostText({}), "");
    EXPECT_EQ(KeptOwnCostText({kStateBook}), "The State book kept its own cost.");
    EXPECT_EQ(KeptOwnCostText({kAmtBook, kStateBook}), "The AMT and State books kept their own costs.");
    EXPECT_EQ(KeptOwnCostText({kAmtBook, kStateBook, kOtherBook}),
              "The AMT, State and Other books kept their own costs.");
}

} // namespace
} // namespace qel::assets
