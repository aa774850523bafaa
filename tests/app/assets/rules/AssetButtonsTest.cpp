// The decisions of the asset form's buttons ("Save Changes?", Tax and Book schedules) and the
// book switches and copied bonus choice of the books panel.
#include "app/assets/rules/AssetButtons.h"
#include "app/assets/rules/BookRules.h"
#include "common/ServerError.h"

#include <gtest/gtest.h>

#include <optional>

namespace qel::assets {
namespace {

// Each case gives the edit flags, the answer the ask callback returns (nullopt means no question
// may be asked), what the save callback reports, and the expected outcome and whether a change
// flag is still set afterwards. The last case shows that a change to the description row alone is
// enough to prompt.
TEST(AssetButtons, AskSaveChanges) {
    struct Case {
        const char* name;
        AssetEditFlags flags;
        std::optional<SaveAnswer> answer; // nothing: not asked
        bool saves;
        UnsavedEdits outcome;
        bool changedAfter;
    } cases[] = {
        {"NothingToSave", {}, std::nullopt, false, UnsavedEdits::None, false},
        {"YesSaved", {.assetChanged = true}, SaveAnswer::Yes, true, UnsavedEdits::Saved, false},
        {"YesSaveFailed", {.assetChanged = true}, SaveAnswer::Yes, false, UnsavedEdits::Kept, true},
        {"No", {.assetChanged = true}, SaveAnswer::No, false, UnsavedEdits::Dropped, false},
        {"Cancel", {.assetChanged = true}, SaveAnswer::Cancel, false, UnsavedEdits::Kept, true},
        {"OnlyTheDescriptionRow",
         {.descriptionChanged = true},
         SaveAnswer::No,
         false,
         UnsavedEdits::Dropped,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AssetEditFlags flags = c.flags;
        bool asked = false;
        int saves = 0;
        // The ask callback records that it ran and falls back to Cancel when the case expects no
        // question. The save callback counts its calls and returns the case's result. flags is a
        // local copy because AskSaveChanges clears it in place, and the test reads it afterwards.
        const UnsavedEdits outcome = AskSaveChanges(
            flags,
            [&] {
                asked = true;
                return c.answer.value_or(SaveAnswer::Cancel);
            },
            [&] {
                ++saves;
                return c.saves;
            });
        // Whether a question was asked must match whether the case has an answer: with no flag
        // set, the function returns None without asking.
        EXPECT_EQ(asked, c.answer.has_value());
        // The save runs once for Yes, even when it fails, and never for No or Cancel.
        EXPECT_EQ(saves, c.answer == SaveAnswer::Yes ? 1 : 0);
        EXPECT_EQ(outcome, c.outcome);
        // Saved and Dropped clear both flags. Kept, from Cancel or from a failed save, leaves the
        // edits marked as unsaved.
        EXPECT_EQ(flags.assetChanged || flags.descriptionChanged, c.changedAfter);
    }
}

// TaxSchedule takes whether a book is chosen, the book number and the cost basis caption as text.
// The no-book refusal carries the colour "255" and the zero-basis refusal an empty colour. An
// accepted request has empty refusal text and passes the book number through.
TEST(AssetButtons, TaxSchedule) {
    const TaxScheduleRequest noBook = TaxSchedule(false, 0, "1000");
    EXPECT_EQ(noBook.refusal.text, "Please choose a book.");
    EXPECT_EQ(noBook.refusal.colour, "255");
    const TaxScheduleRequest noBasis = TaxSchedule(true, 3, "0");
    EXPECT_EQ(noBasis.refusal.text, "There is no depreciation. The cost basis is zero.");
    EXPECT_EQ(noBasis.refusal.colour, "");
    const TaxScheduleRequest amt = TaxSchedule(true, 3, "1000");
    EXPECT_EQ(amt.refusal.text, "");
    EXPECT_EQ(amt.book, 3);
}

// Months are "MM/YYYY" texts, with "__/____" meaning none, and the callback supplies the fiscal
// year end month. A sale in June 2006 with a June year end is month 12 of fiscal 2006. A sale in
// October 2006 on a calendar year is month 10.
TEST(AssetButtons, BookSchedule) {
    struct Case {
        const char* name;
        const char* bookCost;
        const char* method;
        const char* inService;
        const char* sold;
        int yearEnd;
        const char* refusal;
        std::int16_t year, month, soldYear, soldMonth;
    } cases[] = {
        {"NoBookCost", "", "Non-Depr", "07/2003", "__/____", 12,
         "There is no depreciation. The Book Cost is zero.", 0, 0, 0, 0},
        {"NonDepr", "1000", "Non-Depr", "07/2003", "__/____", 12, "No data found.", 0, 0, 0, 0},
        {"CalendarYear", "1000", "MACRS", "07/2003", "__/____", 12, "", 2003, 7, 0, 0},
        // A fiscal year ending in June: September 2003 is the third month of fiscal 2004.
        {"FiscalInServiceMonth", "1000", "MACRS", "09/2003", "__/____", 6, "", 2004, 3, 0, 0},
        {"SoldInFiscalMonth12", "1000", "MACRS", "09/2003", "06/2006", 6, "", 2004, 3, 2006, 12},
        {"SoldInFiscalMonth10", "1000", "S/L", "01/2003", "10/2006", 12, "", 2003, 1, 2006, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AssetSnapshot a;
        a.bookCost = c.bookCost;
        // The book life is fixed at "5" so that every accepted case can check a cost of 1000 and a
        // life of 5.
        a.bookLife = "5";
        a.method = c.method;
        a.inService = c.inService;
        a.sold = c.sold;
        const BookScheduleRequest r = BookSchedule(a, [&] { return c.yearEnd; });
        EXPECT_EQ(r.refusal.text, c.refusal);
        EXPECT_EQ(r.year, c.year);
        EXPECT_EQ(r.inServiceMonth, c.month);
        EXPECT_EQ(r.soldYear, c.soldYear);
        EXPECT_EQ(r.soldMonth, c.soldMonth);
        // Only accepted requests are checked for cost and life. Refusals expect zero in every
        // numeric field of the table.
        if (*c.refusal == '\0') {
            EXPECT_EQ(r.cost, 1000);
            EXPECT_EQ(r.life, 5);
        }
    }
}

// These inputs throw ServerError instead of returning a refusal: a book life with text after the
// number, an in-service month left empty, and a fiscal year end of 0.
TEST(AssetButtons, BookScheduleRefusesWhatIsNoNumberOrMonth) {
    AssetSnapshot a;
    a.method = "MACRS";
    a.bookCost = "1000";
    a.bookLife = "5 years";
    a.inService = "07/2003";
    a.sold = "__/____";
    const auto december = [] { return 12; };
    EXPECT_THROW(BookSchedule(a, december), ServerError);
    a.bookLife = "5";
    a.inService = "__/____";
    EXPECT_THROW(BookSchedule(a, december), ServerError);
    a.inService = "07/2003";
    EXPECT_THROW(BookSchedule(a, [] { return 0; }), ServerError); // no fiscal year end
    // A refusal needs no fiscal year end.
    a.method = "Non-Depr";
    // The year-end callback throws here, so the Non-Depr refusal must come back without
    // BookSchedule calling it.
    EXPECT_EQ(BookSchedule(a, []() -> int { throw ServerError::invalidArgument("test", "no company"); })
                  .refusal.text,
              "No data found.");
}

// The helper builds a recordset with the three Boolean book columns, holding one row or, given
// nullopt, none. BookSwitchesOf reads the switches from it.
TEST(BookRules, SwitchesFromTheCompanySettings) {
    auto settings = [](std::optional<std::array<Variant, 3>> row) {
        Recordset rs({{"Amt Book", FieldType::Boolean},
                      {"State Book", FieldType::Boolean},
                      {"Other Book", FieldType::Boolean}});
        if (row)
            rs.addRow({(*row)[0], (*row)[1], (*row)[2]});
        return rs;
    };
    const BookSwitches onlyState = BookSwitchesOf(settings(std::array<Variant, 3>{false, true, false}));
    EXPECT_FALSE(onlyState.on(kAmtBook));
    EXPECT_TRUE(onlyState.on(kStateBook));
    EXPECT_FALSE(onlyState.on(kOtherBook));
    // The federal book has no column among the three and reads as off here.
    EXPECT_FALSE(onlyState.on(kFederalBook));
    // Yes/No values as the database gives them: non-zero numbers are true, Null is false.
    const BookSwitches numbers = BookSwitchesOf(settings(std::array<Variant, 3>{1, Variant(), -1}));
    EXPECT_TRUE(numbers.amt);
    EXPECT_FALSE(numbers.state);
    EXPECT_TRUE(numbers.other);
    // A settings table without a row turns every switch off.
    const BookSwitches noRow = BookSwitchesOf(settings(std::nullopt));
    EXPECT_FALSE(noRow.amt || noRow.state || noRow.other);
}

// With more than one box ticked the 100 % box wins over both others, and the 30 % box wins over
// the 50 % box.
TEST(BookRules, CopiedBonusChoice) {
    struct Case {
        bool b30, b50, b100;
        std::int32_t choice;
    } cases[] = {
        {false, false, false, kNoBonus}, {true, false, false, kBonus30}, {false, true, false, kBonus50},
        {false, false, true, kBonus100}, {true, true, false, kBonus30},  {true, false, true, kBonus100},
        {false, true, true, kBonus100},
    };
    for (const auto& c : cases) {
        // The trace label is the three boxes as digits, e.g. "101" for the 30 % and 100 % boxes.
        SCOPED_TRACE(std::to_string(c.b30) + std::to_string(c.b50) + std::to_string(c.b100));
        EXPECT_EQ(BonusChoiceOf(c.b30, c.b50, c.b100), c.choice);
    }
}

} // namespace
} // namespace qel::assets
