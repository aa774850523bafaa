// The vehicle limit check of a save.
#include "app/assets/rules/VehicleLimits.h"

#include "app/assets/rules/AssetAmounts.h"
#include "app/assets/rules/DeprRunPlan.h"
#include "common/Convert.h"
#include "common/Money.h"
#include "common/NumberCheck.h"
#include "common/Text.h"
#include "server/engine/CalcDepr.h"
#include "server/support/VehicleLimit.h"

namespace qel::assets {
namespace {

VehicleLimitOutcome askBonus(const char* percent, const char* limitWord) {
    return {VehicleLimitOutcome::AskBonus,
            std::string(percent) + "% Bonus depreciation was taken for this vehicle, but the max bonus " +
                limitWord +
                " is zero. Use menu Maintenance\\Auto Max Limits to change values. Do you want to continue?",
            "Zero Vehicle Bonus Max Limit.",
            {}};
}

// The first-year limit of the vehicle of `record` for bonus code `code` (BonusCode).
std::int32_t limitOf(const AssetRecord& record, std::int16_t code) {
    return CalcDepr().GetAutoMaxRates(record.vehicleType, whole16(record.inService.year(), "year"), code);
}

// The Federal book's message of a section 179 expense above the cap.
std::string section179AboveCap(double cap) {
    return "179 amount needs to be less the (auto rate x Business %) of " + formatNumber(cap);
}

} // namespace

std::int16_t BonusCode(bool bonus30, bool bonus50, bool bonus100) {
    if (bonus30)
        return 3;
    if (bonus50 || bonus100)
        return 5;
    return 0;
}

std::int32_t VehicleLimitOf(const AssetRecord& record, const AssetSnapshot& a) {
    return limitOf(record, BonusCode(a.bonus30, a.bonus50, a.bonus100));
}

std::int32_t BookVehicleLimitOf(const AssetRecord& record, const BookValues& book) {
    return limitOf(record, depr::bonusCodeOfChoice(book.bonusEntry));
}

depr::AutoCaps VehicleCapsOf(const AssetRecord& record, std::int32_t bonusChoice) {
    return CalcDepr().GetVehicleCaps(record.vehicleType, whole16(record.inService.year(), "year"),
                                     depr::bonusCodeOfChoice(bonusChoice));
}

void HoldVehicleBookToItsLimit(BookValues& book, std::int32_t limit) {
    if (book.bonusEntry <= kNoBonus)
        return;
    book.allowance = CalculateBooksAllowance(allowanceRate(book.bonusEntry), book.businessFraction, book.cost,
                                             book.section179, book.salvage);
    book.costBasis =
        CalBookCostBasis(book.cost, book.businessFraction, book.allowance, book.section179, book.salvage);
    HoldToFirstYearLimit(book, limit);
}

void HoldToFirstYearLimit(BookValues& book, std::int32_t limit) {
    if (limit <= 0 || book.allowance <= 0)
        return;
    // The section 179 expense in whole dollars, as the book deducts it and as the Federal limit
    // check takes it: 20,200 x 70.5 % less 1,000.50 leaves 13,241, the Federal allowance of the
    // same figures, where 13,240.50 with its cents gave the book a dollar less.
    const double cap = limit * book.businessFraction;
    const double section179 = wholeDollars(book.section179);
    if (firstYearExcess(cap, section179, book.allowance) != FirstYearExcess::Allowance)
        return;
    book.allowance = wholeDollars32(cap - section179, "book allowance", "Asset entry");
    book.costBasis =
        CalBookCostBasis(book.cost, book.businessFraction, book.allowance, book.section179, book.salvage);
}

std::string HoldBooksToVehicleLimits(std::vector<BookValues>& books, const AssetRecord& record,
                                     std::int16_t* firstRefused) {
    std::string messages;
    for (BookValues& b : books) {
        const std::int32_t limit = BookVehicleLimitOf(record, b);
        if (limit <= 0)
            continue;
        const double cap = limit * b.businessFraction;
        if (firstYearExcess(cap, wholeDollars(b.section179), 0) == FirstYearExcess::Section179) {
            if (firstRefused && messages.empty())
                *firstRefused = b.bookId;
            appendSentence(messages, bookPrefix(b.bookId) + " " + section179AboveCap(cap));
        } else
            HoldVehicleBookToItsLimit(b, limit);
    }
    return messages;
}

VehicleLimitOutcome CheckVehicleLimit(std::int32_t limit, const AssetSnapshot& a) {
    if (limit == 0)
        return {
            VehicleLimitOutcome::Stop,
            "Use menu Maintenance\\Auto Max Limits to enter the maximun vehicle deprication amount for this "
            "year.",
            {},
            {}};
    if (limit == -3)
        return askBonus("30", "limit");
    if (limit == -5)
        return askBonus("50", "rate");
    if (limit < 0)
        return {};
    const double section179 = wholeDollars(amountOf(a.section179));
    const double allowance = leadingNumber(a.allowance);
    const double rawCap = limit * GetBuisnessPecent(a.businessPercent);
    switch (firstYearExcess(rawCap, section179, allowance)) {
    case FirstYearExcess::None:
        return {};
    case FirstYearExcess::Section179:
        return {VehicleLimitOutcome::Stop, section179AboveCap(rawCap), {}, {}};
    case FirstYearExcess::Allowance:
        return {VehicleLimitOutcome::Lowered,
                "The Special Depr Allowance was adjusted to be equal to the (auto rate x Business %) of " +
                    formatNumber(rawCap) +
                    " Allowances for other book values may need to be adjusting. You will have to click the "
                    "save button when done.",
                {},
                formatNumber(rawCap - section179)};
    }
    return {};
}

} // namespace qel::assets
