// The asset form's save, step by step.
#include "app/assets/rules/AssetSaving.h"

#include "app/assets/rules/AssetStore.h"
#include "app/assets/rules/AssetValidation.h"
#include "app/assets/rules/BookSave.h"
#include "app/assets/rules/DeprRunPlan.h"
#include "app/assets/rules/StoredAsset.h"
#include "app/assets/rules/VehicleLimits.h"
#include "common/Convert.h"
#include "common/NumberCheck.h"
#include "common/StatusColours.h"
#include "common/Text.h"
#include "server/data/FiscalPeriod.h"
#include "server/support/DeprSupport.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace qel::assets {
namespace {

const std::string kRed(kStatusRed);

// Runs one step of the save; a failure leaving it is told with the step's lead. True when the step
// ran to its end.
template <typename Step> bool attempt(const SaveAsking& asking, const char* lead, Step&& step) {
    try {
        std::forward<Step>(step)();
        return true;
    } catch (...) {
        asking.failed({lead, currentFailure()});
        return false;
    }
}

// The number of the stored asset a save in edit mode updates.
std::int32_t storedAssetNumber(const std::string& caption) {
    const std::int32_t number = whole32(leadingNumber(caption), "asset number");
    if (number < 1)
        throw ServerError::invalidArgument("Asset entry",
                                           "No stored asset is shown, so there is none to update.");
    return number;
}

// The kept books of a stored asset whose Federal cost changes (FollowFederalCost): those that held
// the stored Federal cost, which take the new one, and those that keep a cost of their own.
struct CostFollowers {
    std::vector<std::int16_t> following;
    std::vector<std::int16_t> keepingOwn;

    bool follows(std::int16_t bookId) const {
        return std::find(following.begin(), following.end(), bookId) != following.end();
    }
};

// The stored Federal cost of the asset shown, compared with each kept book's cost.
CostFollowers costFollowers(const SaveInput& in) {
    const std::int32_t asset = storedAssetNumber(in.form.assetId);
    const double stored = amountOf(StoredAssetOf(DeprSupport().GetAsset(asset, in.company)).cost);
    CostFollowers followers;
    for (const KeptBookColumn& b : in.books) {
        switch (FollowFederalCost(stored, in.form.cost, b.column.cost)) {
        case CostFollow::Follows:
            followers.following.push_back(b.bookId);
            break;
        case CostFollow::KeepsOwn:
            followers.keepingOwn.push_back(b.bookId);
            break;
        case CostFollow::Unchanged:
            break;
        }
    }
    return followers;
}

// The name of the control of a book's field ("txtAmtCost", "txtState179", "cboOtherMethod").
std::string fieldControl(std::int16_t bookId, BookFigure field) {
    const std::string book = bookId == kAmtBook ? "Amt" : bookId == kStateBook ? "State" : "Other";
    switch (field) {
    case BookFigure::Cost:
        return "txt" + book + "Cost";
    case BookFigure::Life:
        return "txt" + book + "Life";
    case BookFigure::BusinessPercent:
        return "txt" + book + "BusinessPercent";
    case BookFigure::Section179:
        return "txt" + book + "179";
    case BookFigure::Salvage:
        return "txt" + book + "Salvage";
    case BookFigure::Method:
        return "cbo" + book + "Method";
    case BookFigure::Convention:
        return "cbo" + book + "Convention";
    case BookFigure::Bonus:
        break;
    }
    return "cbo" + book + "Bonus";
}

// The values of the kept books; a book that follows the Federal cost is stored and depreciated on
// the new one. The form keeps what it shows, so that a save that stops leaves it as typed.
std::vector<BookValues> keptBooks(const SaveInput& in, const AssetSnapshot& a,
                                  const CostFollowers& followers) {
    std::vector<BookValues> books;
    for (const KeptBookColumn& b : in.books) {
        BookColumn column = b.column;
        if (followers.follows(b.bookId))
            column.cost = a.cost;
        books.push_back(BookValuesOf(b.bookId, column, b.method, a.allowance));
    }
    return books;
}

// What the kept books' columns show of their values.
std::vector<BookShown> shownBooks(const std::vector<BookValues>& books) {
    std::vector<BookShown> shown;
    for (const BookValues& b : books)
        shown.push_back(ShownBook(b));
    return shown;
}

// What a save after a vehicle's Federal allowance was lowered to `lowered` stores in the kept
// books, each held to its own first-year limit as that save holds it (a section 179 amount above
// a book's limit leaves the book to that save's refusal).
std::vector<BookShown> booksAfterLowering(const SaveInput& in, const AssetSnapshot& lowered,
                                          const CostFollowers& followers, const AssetRecord& record) {
    std::vector<BookValues> books = keptBooks(in, lowered, followers);
    HoldBooksToVehicleLimits(books, record);
    return shownBooks(books);
}

// What the status line says when a part of the store failed.
std::string failureMessage(SaveStep step, bool update) {
    switch (step) {
    case SaveStep::Asset:
    case SaveStep::Description:
        return update || step == SaveStep::Description ? "An Error occur writing asset data."
                                                       : "An Error occured.";
    case SaveStep::TaxDepreciation:
    case SaveStep::Books:
        break;
    }
    return "An Error calculating depreciation.";
}

void refuse(SaveShown& shown, std::string message) {
    shown.status = std::move(message);
    shown.statusColour = kRed;
}

} // namespace

std::string SavedMessage(bool added, std::int32_t asset) {
    return std::string(added ? "Asset Added" : "Asset Updated") + ". Asset ID: " + std::to_string(asset);
}

SaveShown SaveAsset(const SaveInput& in, const SaveAsking& asking) {
    SaveShown shown;
    // 1. The basis the checks and the run read is the one the figures give now.
    AssetSnapshot a = in.form;
    shown.costBasis = CalculateCostBasis(a);
    a.costBasis = shown.costBasis.caption;

    // The company's year-end month, read once, by the first step that needs it.
    std::optional<int> yearEnd;
    const auto yearEndMonth = [&] {
        if (!yearEnd)
            yearEnd = companyYearEnd(in.company).month();
        return *yearEnd;
    };

    // 2. A stored asset is asked about when it was placed in service before the working fiscal
    // year, which ends in the company's year-end month.
    ValidationContext context{in.flags, in.workingYear, in.today};
    if (in.flags.editMode &&
        !attempt(asking, "Error in AddorUpdate. ", [&] { context.yearEndMonth = yearEndMonth(); }))
        return shown;
    const ValidationResult check =
        ValidateAsset(a, context, [&](const std::string& title, const std::string& text) {
            return asking.ask({SaveQuestion::OkCancel, title, text});
        });
    shown.red = check.red;
    shown.focus = check.focus;
    if (check.invalid) {
        if (!check.cancelled)
            refuse(shown, check.message);
        return shown;
    }
    // What the validation warned of stays on the status line whatever follows: before the
    // outcome of a save that goes through, alone after one a question or a lowered allowance
    // stopped. A save that says nothing leaves the status line as it was.
    const std::string warning = check.message;
    const auto leaveWarning = [&] {
        if (!warning.empty())
            shown.status = warning;
    };

    // 3. The books that follow a changed Federal cost, as the book cost does, so that none is
    // depreciated on the old cost unnoticed.
    CostFollowers followers;
    if (in.flags.editMode &&
        !attempt(asking, "Error in AddorUpdate. ", [&] { followers = costFollowers(in); }))
        return shown;

    // 4.
    std::string figureFaults;
    std::string first;
    for (const KeptBookColumn& b : in.books)
        for (const BookNumberFault& fault : BookNumberFaults(bookPrefix(b.bookId), b.column)) {
            appendSentence(figureFaults, fault.message);
            if (first.empty())
                first = fieldControl(b.bookId, fault.figure);
        }
    if (!figureFaults.empty()) {
        shown.focus = first;
        refuse(shown, figureFaults);
        return shown;
    }

    // 5.
    AssetSave save;
    if (!attempt(asking, "Error in ValidateBookMethods. ", [&] { save.books = keptBooks(in, a, followers); }))
        return shown;
    shown.books = shownBooks(save.books);
    if (std::string messages = ValidateBookMethods(save.books); !messages.empty()) {
        if (const std::optional<BookFault> fault = FirstBookFault(save.books))
            shown.focus = fieldControl(fault->bookId, fault->field);
        refuse(shown, std::move(messages));
        return shown;
    }

    // 6.
    if (!attempt(asking, "Error in AddorUpdate. ", [&] {
            save.record = AssetRecordOf(a, in.company, yearEndMonth());
            save.description = AssetDescriptionOf(a);
            if (in.flags.editMode)
                save.storedAsset = storedAssetNumber(a.assetId);
        }))
        return shown;

    // 7. The vehicle's first-year limit, then each book of the vehicle held to its own first-year
    // limit, as the Federal book is to its: a book's section 179 amount above it is refused with
    // the book named, and an allowance choice takes its own allowance held to it. The Federal
    // limit comes first, so that a Federal amount a book copied is refused as the Federal one.
    if (save.record.vehicleType != "N") {
        // A failed lookup counts as no limits: the save stops and asks for them.
        std::int32_t limit = 0;
        attempt(asking, "Error in CheckMaxAutoRates. ", [&] { limit = VehicleLimitOf(save.record, a); });
        const VehicleLimitOutcome outcome = CheckVehicleLimit(limit, a);
        switch (outcome.kind) {
        case VehicleLimitOutcome::Go:
            break;
        case VehicleLimitOutcome::Stop:
            // A section 179 amount above the limit is the field at fault; missing limits are not
            // the form's.
            if (limit > 0)
                shown.focus = "txt179Amt";
            refuse(shown, outcome.message);
            return shown;
        case VehicleLimitOutcome::AskBonus:
            if (!asking.ask({SaveQuestion::YesNo, outcome.title, outcome.message})) {
                leaveWarning();
                return shown;
            }
            break;
        case VehicleLimitOutcome::Lowered: {
            // The lowered allowance stays on the form (and in every book that shows one) for the user
            // to review and save again.
            AssetSnapshot lowered = a;
            lowered.allowance = outcome.allowance;
            shown.loweredAllowance = outcome.allowance;
            shown.loweredBasis = CalculateCostBasis(lowered);
            shown.loweredNote = outcome.message;
            attempt(asking, "Error in CheckMaxAutoRates. ",
                    [&] { shown.books = booksAfterLowering(in, lowered, followers, save.record); });
            leaveWarning();
            return shown;
        }
        }
        std::string refused;
        std::int16_t firstRefused = 0;
        if (!attempt(asking, "Error in CheckMaxAutoRates. ",
                     [&] { refused = HoldBooksToVehicleLimits(save.books, save.record, &firstRefused); }))
            return shown;
        shown.books = shownBooks(save.books);
        if (!refused.empty()) {
            shown.focus = fieldControl(firstRefused, BookFigure::Section179);
            refuse(shown, std::move(refused));
            return shown;
        }
    }

    // 8. Nothing of a failed store was stored; the form keeps what the user typed.
    SaveStep step = SaveStep::Asset;
    std::int32_t asset = 0;
    try {
        asset = StoreAsset(save, step);
    } catch (...) {
        asking.failed(
            {step == SaveStep::Description ? "Error in AddorUpdatePlus. " : "Error in AddorUpdate. ",
             currentFailure()});
        refuse(shown, failureMessage(step, save.storedAsset > 0));
        return shown;
    }

    // 9.
    shown.stored = true;
    shown.added = save.storedAsset == 0;
    shown.asset = shown.added ? asset : save.storedAsset;
    shown.record = std::move(save.record);
    std::string saved = warning;
    appendSentence(saved, SavedMessage(shown.added, shown.asset));
    if (const std::string keptOwn = KeptOwnCostText(followers.keepingOwn); !keptOwn.empty())
        saved += ". " + keptOwn;
    shown.status = std::move(saved);
    shown.statusColour.clear();
    return shown;
}

} // namespace qel::assets
