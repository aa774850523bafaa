// The decisions of the asset form's buttons.
#include "app/assets/rules/AssetButtons.h"
#include "app/assets/rules/AssetRecord.h"

#include "common/Convert.h"
#include "common/NumberCheck.h"
#include "common/ServerError.h"
#include "common/StatusColours.h"
#include "server/support/AssetCodes.h"

#include <algorithm>
#include <cctype>

namespace qel::assets {
namespace {

// The text taken whole as a number of the named field; a ServerError otherwise.
double wholeNumber(const std::string& text, const char* field) {
    // Checked before leadingNumber, which alone would read "12abc" as 12. A text that is not a
    // plain number is refused with a Conversion error that quotes the field name and the text.
    if (!isPlainNumber(text))
        throw ServerError(kTypeMismatch, "frmAsset",
                          std::string("Type mismatch: the ") + field + " \"" + text + "\" is no number.",
                          ErrorKind::Conversion);
    return leadingNumber(text);
}

// True when the text has at least one digit. BookSchedule uses this to tell a typed disposal month
// from a box that holds only its mask.
bool holdsDigit(const std::string& text) {
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

} // namespace

UnsavedEdits AskSaveChanges(AssetEditFlags& flags, const std::function<SaveAnswer()>& ask,
                            const std::function<bool()>& save) {
    if (!flags.assetChanged && !flags.descriptionChanged)
        return UnsavedEdits::None;
    // No keeps Dropped. Yes replaces it with Saved only once save reports success.
    UnsavedEdits outcome = UnsavedEdits::Dropped;
    switch (ask()) {
    case SaveAnswer::Yes:
        // A failed save returns before the flags are cleared, so the edits still count as unsaved
        // and the next call asks again.
        if (!save())
            return UnsavedEdits::Kept;
        outcome = UnsavedEdits::Saved;
        break;
    case SaveAnswer::No:
        break;
    case SaveAnswer::Cancel:
        return UnsavedEdits::Kept;
    }
    // Reached only for No and for a successful Yes. Cancel and a failed save return earlier with
    // both flags still set.
    flags.assetChanged = false;
    flags.descriptionChanged = false;
    return outcome;
}

TaxScheduleRequest TaxSchedule(bool bookChosen, std::int32_t bookId, const std::string& costBasisCaption) {
    if (!bookChosen)
        return {{kChooseBook, std::string(kStatusRed)}, 0};
    // The caption's leading number decides: "0" or "" refuses in the default colour, while "-2000"
    // is not zero and the report opens.
    if (leadingNumber(costBasisCaption) == 0)
        return {{"There is no depreciation. The cost basis is zero.", ""}, 0};
    return {{}, static_cast<std::int16_t>(bookId)};
}

BookScheduleRequest BookSchedule(const AssetSnapshot& a, const std::function<int()>& yearEndMonth) {
    BookScheduleRequest r;
    // An empty result of typedAmount does not equal 0.0. A book cost that is no amount therefore
    // passes this check and throws at amountOrThrow below.
    if (typedAmount(a.bookCost) == 0.0) {
        r.refusal = {"There is no depreciation. The Book Cost is zero.", ""};
        return r;
    }
    // Tested after the zero cost, so a zero book cost reports the Book Cost message even under
    // "Non-Depr".
    if (a.method == "Non-Depr") {
        r.refusal = {"No data found.", ""};
        return r;
    }
    r.cost = amountOrThrow(a.bookCost, "book cost");
    r.life = wholeNumber(a.bookLife, "book life");
    // The schedule's years are fiscal years, so its first year's months are fiscal months too.
    const int yearEnd = yearEndMonth();
    // yearEndMonth is asked only after both refusals and both reads have passed. A refused or
    // failing schedule never calls it.
    const FiscalMonth inService = InServiceToFiscalMonth(a.inService, yearEnd);
    r.year = static_cast<std::int16_t>(inService.year);
    r.inServiceMonth = static_cast<std::int16_t>(inService.month);
    // Without a digit in the sold box, soldYear and soldMonth keep 0.
    if (holdsDigit(a.sold)) {
        const FiscalMonth sold = InServiceToFiscalMonth(a.sold, yearEnd);
        r.soldYear = static_cast<std::int16_t>(sold.year);
        r.soldMonth = static_cast<std::int16_t>(sold.month);
    }
    return r;
}

} // namespace qel::assets
