// The alternative books of a save.
#include "app/assets/rules/BookSave.h"

#include "app/assets/rules/AssetAmounts.h"
#include "app/assets/rules/DeprRunPlan.h"
#include "common/Convert.h"
#include "common/Money.h"
#include "common/NumberCheck.h"
#include "common/ServerError.h"
#include "common/SqlLiteral.h"
#include "common/Text.h"
#include "server/support/AssetCodes.h"
#include "server/support/BookStore.h"
#include "server/support/VehicleLimit.h"

#include <algorithm>
#include <array>

namespace qel::assets {
namespace {

// The source that the 32-bit refusals of this file name.
const char* const kSource = "Asset entry";

// A book's amount as typed, in cents; refused when its whole dollars do not fit 32 bits.
double typedDollars(const std::string& text, std::string_view what) {
    // wholeDollars32 is called only for its refusal. The amount returned is still the cents value,
    // not the whole dollars.
    const double amount = StoredDollars(amountOf(text));
    wholeDollars32(amount, what, kSource);
    return amount;
}

// The comparison is exact, so a typed 27.5 matches 27.5, while 27.49 matches nothing.
bool isOneOf(double life, std::initializer_list<double> lives) {
    return std::find(lives.begin(), lives.end(), life) != lives.end();
}

} // namespace

std::vector<BookNumberFault> BookNumberFaults(std::string_view prefix, const BookColumn& c) {
    const std::string p(prefix);
    const struct {
        BookFigure figure;
        const char* name;
        const std::string& text;
        NumberRange range;
        bool amount;
    } figures[] = {
        {BookFigure::Cost, " Cost", c.cost, {}, true},
        {BookFigure::Life, " Life", c.life, kLifeRange, false},
        {BookFigure::BusinessPercent, " Business %", c.businessPercent, kPercentRange, false},
        {BookFigure::Section179, " 179", c.section179, {}, true},
        {BookFigure::Salvage, " Salvage", c.salvage, {}, true},
    };
    std::vector<BookNumberFault> faults;
    // Money figures go through moneyFault and the others through numberFault with their range.
    // Each figure adds at most one fault, and the book's prefix is joined to the name ("AMT" + "
    // Cost").
    for (const auto& f : figures)
        if (std::optional<std::string> fault =
                f.amount ? moneyFault(p + f.name, f.text) : numberFault(p + f.name, f.text, f.range))
            faults.push_back({f.figure, std::move(*fault)});
    return faults;
}

BookValues BookValuesOf(std::int16_t bookId, const BookColumn& c, std::string_view methodText,
                        std::string_view federalAllowanceCaption) {
    BookValues b;
    b.bookId = bookId;
    b.methodId = c.methodId;
    b.method = std::string(methodText);
    b.life = leadingNumber(c.life);
    b.cost = typedDollars(c.cost, "book cost");
    b.businessFraction = GetBuisnessPecent(c.businessPercent);
    b.section179 = typedDollars(c.section179, "book section 179 amount");
    b.salvage = typedDollars(c.salvage, "book salvage");
    b.conventionId = static_cast<std::int16_t>(c.conventionId);
    b.bonusEntry = c.bonusId;
    // Without a positive rate for the bonus choice, the allowance stays 0 and takes no part in the
    // basis.
    const double rate = allowanceRate(c.bonusId);
    if (rate > 0) {
        b.allowance = CalculateBooksAllowance(rate, b.businessFraction, b.cost, b.section179, b.salvage);
        // The override applies only to the AMT book, and only when its typed allowance caption
        // equals the Federal one exactly. The dollar figure from dollarFigures is clamped at 0, so
        // a lowered Federal allowance never turns negative here.
        if (bookId == kAmtBook && !c.allowance.empty() && c.allowance == federalAllowanceCaption)
            b.allowance = std::max<std::int32_t>(
                0, wholeDollars32(dollarFigures(b.cost, b.businessFraction, b.section179,
                                                leadingNumber(c.allowance), b.salvage)
                                      .allowance,
                                  "book allowance", kSource));
    }
    // The basis is worked out after the allowance so that any allowance, computed or taken from
    // the Federal caption, lowers it.
    b.costBasis = CalBookCostBasis(b.cost, b.businessFraction, b.allowance, b.section179, b.salvage);
    // A life beyond 16 bits is refused; the caption is the one of the method the book runs.
    whole16(b.life, "book life");
    b.methodCaption = StoredMethodCaption(b.method, b.life, b.businessFraction);
    return b;
}

BookShown ShownBook(const BookValues& b) {
    // The allowance text is shown only when a bonus is chosen. The basis carries its negative flag
    // so the column can mark it red.
    return {b.bookId, b.bonusEntry > kNoBonus ? formatNumber(b.allowance) : std::string(),
            CostBasis{static_cast<double>(b.costBasis), formatNumber(b.costBasis), b.costBasis < 0}};
}

std::optional<BookShown> ShownBookOf(std::int16_t bookId, const BookColumn& column,
                                     std::string_view methodText, std::string_view federalAllowanceCaption) {
    // Faults are checked before BookValuesOf runs, because BookValuesOf must only be given a
    // column whose figures can all be read.
    if (!BookNumberFaults(bookPrefix(bookId), column).empty())
        return std::nullopt;
    try {
        return ShownBook(BookValuesOf(bookId, column, methodText, federalAllowanceCaption));
    } catch (const ServerError& e) {
        // A figure past 32 bits, which the save refuses naming it.
        if (e.kind() != ErrorKind::Conversion)
            throw;
        return std::nullopt;
    }
}

BookRun BookRunAmounts(const BookValues& b, bool vehicle) {
    // The qualified name calls the server routine, not this overload, and passes it the same
    // amounts the stored row gets.
    return qel::BookRunAmounts(BookEntryOf(b).amounts, vehicle);
}

std::string bookPrefix(std::int16_t bookId) {
    // Any id other than AMT and State, an unknown one included, is named "Other".
    switch (bookId) {
    case kAmtBook:
        return "AMT";
    case kStateBook:
        return "State";
    default:
        return "Other";
    }
}

namespace {

// The rules of one book in order: each failure given to `fail` with its field and its text.
template <typename Fail> void checkBook(const BookValues& b, Fail&& fail) {
    const double life = b.life;
    const std::int16_t conv = b.conventionId;
    const bool halfYearOrMidQtr = conv == kHalfYear || conv == kMidQtr;
    if (b.cost == 0)
        fail(BookFigure::Cost, " Cost Missing! ");
    if (b.method.empty())
        fail(BookFigure::Method, " Method Missing! ");
    // Non-Depr is exempt from a missing life because the later rule requires its life to be zero.
    if (life == 0 && b.method != "Non-Depr")
        fail(BookFigure::Life, " Life Missing! ");
    if (life > 75)
        fail(BookFigure::Life, " Life Can't be greater than 75! ");
    // The life > 0 guard keeps a missing life from also being reported as a wrong one.
    if (b.method == "MACRS" && life > 0 && !isOneOf(life, {3, 5, 7, 10, 15, 20, 27.5, 31.5, 39, 50}))
        fail(BookFigure::Life, " Life must be 3,5,7,10,15,20,27.5,31.5,39,50! ");
    if (b.method == "MACRS 150" && life > 0 && !isOneOf(life, {3, 5, 7, 10, 15, 20}))
        fail(BookFigure::Life, " Life must be 3,5,7,10,15,20");
    if (b.businessFraction < 0 || b.businessFraction > 1)
        fail(BookFigure::BusinessPercent, " Invalid Business %! ");
    if (b.method == "MACRS" && life > kRealPropertyAbove && conv != kMidMonth)
        fail(BookFigure::Convention, " convention needs to be 'mid month' ");
    if (b.method == "MACRS" && life > 0 && life < kRealPropertyAbove && !halfYearOrMidQtr)
        fail(BookFigure::Convention, " convention needs to be 'Mid Qtr' or 'Half Year' ");
    if ((b.method == "MACRS 150" || b.method == "Listed") && !halfYearOrMidQtr)
        fail(BookFigure::Convention, " convention needs to be 'Mid Qtr' or 'Half Year' ");
    if (b.method == "ADS" && conv == kNoConvention)
        fail(BookFigure::Convention, " convention can not be 'None' ");
    if (b.costBasis < 0)
        fail(BookFigure::Cost, " Basis needs to be greater then zero.");
    if (b.method == "Non-Depr" && life != 0)
        fail(BookFigure::Life, " Life must be zero. ");
    if (b.bonusEntry > 0 && ListedAtHalfUseOrLess(b.method, b.businessFraction))
        fail(BookFigure::Bonus,
             " Allowance is not allowed on " + std::string(kListedAtHalfUseOrLessText) + "! ");
}

} // namespace

// Each rule's text is joined to the prefix: "AMT" + " Cost Missing! " gives "AMT Cost Missing! ".
std::string ValidateBook(std::string_view prefix, const BookValues& b) {
    std::string messages;
    checkBook(b, [&](BookFigure, const std::string& text) {
        appendSentence(messages, std::string(prefix) + text);
    });
    return messages;
}

std::string ValidateBookMethods(const std::vector<BookValues>& books) {
    std::string messages;
    for (const BookValues& b : books)
        appendSentence(messages, ValidateBook(bookPrefix(b.bookId), b));
    return messages;
}

// The search stops at the first book that fails. Within that book, the callback keeps only the
// first rule reported, so checkBook's rule order decides the field.
std::optional<BookFault> FirstBookFault(const std::vector<BookValues>& books) {
    for (const BookValues& b : books) {
        std::optional<BookFault> first;
        checkBook(b, [&](BookFigure field, const std::string&) {
            if (!first)
                first = BookFault{b.bookId, field};
        });
        if (first)
            return first;
    }
    return std::nullopt;
}

// Every amount is compared in cents. With a stored cost of 1000 and a new Federal cost of 1200, a
// book at 1000 Follows, a book at 900 KeepsOwn, and a book at 1200 is Unchanged.
CostFollow FollowFederalCost(double storedFederalCost, std::string_view federalCost,
                             std::string_view bookCost) {
    const double stored = StoredDollars(storedFederalCost);
    const double now = StoredDollars(amountOf(federalCost));
    const double book = StoredDollars(amountOf(bookCost));
    if (now == stored || book == now)
        return CostFollow::Unchanged;
    return book == stored ? CostFollow::Follows : CostFollow::KeepsOwn;
}

// For AMT, State and Other, the loop adds ", " before State, because i + 1 is 2 and not 3, then "
// and " before Other. The result is "The AMT, State and Other books kept their own costs."
std::string KeptOwnCostText(const std::vector<std::int16_t>& books) {
    if (books.empty())
        return {};
    std::string names;
    for (std::size_t i = 0; i < books.size(); ++i) {
        if (i > 0)
            names += i + 1 == books.size() ? " and " : ", ";
        names += bookPrefix(books[i]);
    }
    return books.size() == 1 ? "The " + names + " book kept its own cost."
                             : "The " + names + " books kept their own costs.";
}

// The same entry feeds both the insert statement and the run amounts, so the stored row and the
// depreciation run read identical figures.
BookEntry BookEntryOf(const BookValues& b) {
    return {b.bookId,
            b.methodId,
            b.method,
            b.life,
            b.conventionId,
            b.methodCaption,
            {b.cost, b.businessFraction, b.section179, b.salvage, b.bonusEntry, b.allowance, b.costBasis}};
}

std::string DeleteBookSql(std::int32_t companyId, std::int32_t assetNum, std::int16_t bookId) {
    return DeleteBookRowSql(companyId, assetNum, bookId);
}

// The row is built from BookEntryOf, so it should follow DeleteBookSql for the same book;
// otherwise the book has two rows.
std::string InsertBookSql(std::int32_t companyId, std::int32_t assetNum, const BookValues& b) {
    return InsertBookRowSql(companyId, assetNum, BookEntryOf(b));
}

} // namespace qel::assets
