// The alternative books (AMT, State, Other) of a save: the values of one book's column as they are
// checked, stored in tblBookMethods and depreciated; the checks of every kept book, gathered into
// one message; and the two statements that replace a book's row.
#pragma once

#include "app/assets/rules/AssetAmounts.h"
#include "app/assets/rules/BookRules.h"
#include "server/support/BookFigures.h"
#include "server/support/BookStore.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qel::assets {

// One book of the asset as the save stores and runs it.
struct BookValues {
    std::int16_t bookId = 0;
    std::int32_t methodId = 0;   // item data of the method choice
    std::string method;          // the method's text, as chosen ("MACRS", "Listed", ...)
    double life = 0;             // years, as typed (27.5 stays 27.5)
    double cost = 0;             // dollars in cents, as typed (StoredDollars)
    double businessFraction = 1; // 1 = all business use (GetBuisnessPecent of the percent box)
    double section179 = 0;       // dollars in cents, as typed (StoredDollars)
    double salvage = 0;          // dollars in cents, as typed (StoredDollars)
    std::int16_t conventionId = 0;
    std::int32_t bonusEntry = kNoBonus; // item data of the bonus choice: tenths of the cost
    std::int32_t allowance = 0;         // special depreciation allowance, whole dollars, never below 0
    std::int32_t costBasis = 0;         // whole dollars (CalBookCostBasis)
    std::string methodCaption;          // StoredMethodCaption of the method, life and business use
};

// The fields of a book's column: the figures a user types, then the three choices.
enum class BookFigure { Cost, Life, BusinessPercent, Section179, Salvage, Method, Convention, Bonus };

// A typed figure of a book's column that does not fit what keeps it (common/NumberCheck.h): the
// amounts (cost, 179, salvage) are amounts as typedAmount reads them ("2,800") up to
// 999,999,999.99 either way of 0 (moneyFault), the life a number of years of kLifeRange, the
// business percent 0 to 100 (or a fraction). The message names the figure with the book's prefix
// and quotes the text: "AMT Cost '3000000000' must be at most 999,999,999.99. ", "State Cost
// '2,80' must be an amount such as 2800 or 2,800.50. ".
struct BookNumberFault {
    BookFigure figure;
    std::string message;
};
// The faults of one column, in the order cost, life, business percent, 179, salvage; none when
// every figure fits. BookValuesOf may be given the column only then.
std::vector<BookNumberFault> BookNumberFaults(std::string_view prefix, const BookColumn& column);

// The values of one book's column. Amounts are read by the amount rule (amountOf of
// common/NumberCheck.h: "2,800" is 2800) and kept as typed, in cents (StoredDollars of
// server/support/AssetCodes.h); the allowance and the basis are whole dollars by the one rule of
// common/Money.h. With a bonus choice the
// allowance is computed; the AMT book takes instead the amount its allowance label shows when
// that is exactly the Federal allowance caption (not empty), which is how a Federal allowance
// lowered to the vehicle limit reaches it (a vehicle's save then gives every book its own
// allowance held to its own limit: HoldVehicleBookToItsLimit of VehicleLimits.h). Throws
// ServerError when an amount does not fit 32 bits.
BookValues BookValuesOf(std::int16_t bookId, const BookColumn& column, std::string_view methodText,
                        std::string_view federalAllowanceCaption);

// What a book's column shows of its computed figures: the allowance label's caption and the cost
// basis (negative shows red), as the save stores them.
struct BookShown {
    std::int16_t bookId = 0;
    std::string allowance; // whole dollars as plain text ("5637"); "" without a bonus choice
    CostBasis basis;
};

// What the column shows of the book's values.
BookShown ShownBook(const BookValues& book);

// What a column shows once one of its figures changed: ShownBook of its values (BookValuesOf).
// Nothing when a figure cannot be read (BookNumberFaults) or its values do not fit 32 bits: the
// save refuses the column naming the figure, and the column keeps what it shows until then.
std::optional<BookShown> ShownBookOf(std::int16_t bookId, const BookColumn& column,
                                     std::string_view methodText, std::string_view federalAllowanceCaption);

// The allowance and basis a book's depreciation run takes (BookRunAmounts of
// server/support/BookFigures.h for the book's amounts).
BookRun BookRunAmounts(const BookValues& book, bool vehicle);

// The prefix of a book's messages: "AMT", "State", "Other".
std::string bookPrefix(std::int16_t bookId);

// The failed rules of one book, each as the prefix and its text, in rule order and each a
// sentence of its own (appendSentence of common/Text.h); "" when it passes:
// cost, method, life missing, life above 75, MACRS and MACRS 150 lives, the business fraction,
// the conventions of MACRS, MACRS 150, Listed and ADS, a negative basis, Non-Depr with a life, a
// bonus choice on listed property used 50 % or less for business (ListedAtHalfUseOrLess of
// server/support/AssetCodes.h).
std::string ValidateBook(std::string_view prefix, const BookValues& book);

// The messages of every book given (the kept ones, in the order AMT, State, Other) run together
// as sentences; "" when all pass.
std::string ValidateBookMethods(const std::vector<BookValues>& books);

// The field of the first rule of ValidateBookMethods that fails, with its book: where the focus
// goes. A missing cost and a negative basis are the cost's; a missing, too long or wrong life and
// Non-Depr with a life the life's; a convention rule the convention's; a bonus choice on listed
// property the bonus choice's. Nothing when every book passes.
struct BookFault {
    std::int16_t bookId = 0;
    BookFigure field = BookFigure::Cost;
};
std::optional<BookFault> FirstBookFault(const std::vector<BookValues>& books);

// What a book does when a stored asset's Federal cost changes on a save: the book cost follows
// the Federal cost (a field rule), and so does every alternative book whose cost was the stored
// Federal cost; a book whose cost was set apart keeps it. Amounts (amountOf) compare in cents,
// as a book holds them.
enum class CostFollow {
    Unchanged, // the Federal cost is the stored one, or the book already holds the new cost
    Follows,   // the book held the stored Federal cost: it takes the new one
    KeepsOwn,  // the book holds a cost of its own
};
CostFollow FollowFederalCost(double storedFederalCost, std::string_view federalCost,
                             std::string_view bookCost);

// The status line's note of the books (ids, in the order AMT, State, Other) that kept a cost of
// their own: "The State book kept its own cost.", "The AMT and State books kept their own
// costs."; "" for none.
std::string KeptOwnCostText(const std::vector<std::int16_t>& books);

// The book as the one store-and-run of books takes it (server/support/BookStore.h).
BookEntry BookEntryOf(const BookValues& book);

// The statements that replace the book's row of the asset: delete, then insert.
std::string DeleteBookSql(std::int32_t companyId, std::int32_t assetNum, std::int16_t bookId);
std::string InsertBookSql(std::int32_t companyId, std::int32_t assetNum, const BookValues& book);

} // namespace qel::assets
