// SaveAsset: the asset form's Save (AddorUpdate) from what the form shows to what it must show
// next. The form hands over a plain snapshot of its Federal fields and of the kept books'
// columns; the save recomputes the cost basis, validates the asset, lets the books follow a
// changed Federal cost, checks the books' typed figures and their rules, holds a vehicle to its
// first-year limits and stores everything in one transaction (AssetStore.h). It asks its questions
// and reports its failures through the callbacks it is given, and returns the status line's text
// and colour, the captions to mark red, the control to take the focus, the allowance a vehicle
// limit lowered, and the stored asset's number. The asset window and the bookkeeping days'
// harness both save through it, so both see the checks in the same order.
#pragma once

#include "app/assets/rules/AssetAmounts.h"
#include "app/assets/rules/AssetRecord.h"
#include "app/assets/rules/AssetSnapshot.h"
#include "app/assets/rules/BookRules.h"
#include "app/assets/rules/BookSave.h"
#include "common/Date.h"
#include "common/ServerError.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qel::assets {

// One kept book's column as the form shows it, with the text of its chosen method.
struct KeptBookColumn {
    std::int16_t bookId = 0;
    BookColumn column;
    std::string method;
};

// What the form shows and knows when Save is clicked.
struct SaveInput {
    AssetSnapshot form;                // the Federal fields; its cost basis is recomputed
    AssetEditFlags flags;              // editMode and sold are read
    std::vector<KeptBookColumn> books; // the books the company keeps, in the order AMT, State, Other
    std::int32_t company = 0;          // the current company
    int workingYear = 0;               // the working (fiscal) year
    Date today;                        // the present date
};

// A question of the save: OK/Cancel (the validation's) or Yes/No (a vehicle's zero bonus limit).
struct SaveQuestion {
    enum Buttons { OkCancel, YesNo } buttons = OkCancel;
    std::string title;
    std::string text;
};

// A step of the save that failed: the lead of its error box ("Error in AddorUpdate. ") and the
// failure (common/ServerError.h currentFailure).
struct SaveFailure {
    std::string lead;
    CaughtFailure failure;
};

// How the save reaches the user while it runs.
struct SaveAsking {
    // The question asked; true for OK or Yes.
    std::function<bool(const SaveQuestion&)> ask;
    // A failure, told at once (the window's error box, with the failure's source).
    std::function<void(const SaveFailure&)> failed;
};

// What the form shows once the save has ended.
struct SaveShown {
    bool stored = false; // the asset was stored; the form is cleared for the next one
    bool added = false;  // stored as a new asset
    std::int32_t asset = 0;
    AssetRecord record; // the stored asset's working values (a new vehicle's use documents need them)

    // The cost basis recomputed from the figures at the start of the save.
    CostBasis costBasis;
    // Each kept book's allowance and basis as it is stored, or as the next save stores it, once
    // the save has read the books' figures (step 5 on; held to a vehicle's limits from step 7, the
    // lowered Federal allowance included); empty before.
    std::vector<BookShown> books;
    // The status line: a refusal, the outcome of a save that went through (after what the
    // validation warned of), or that warning alone after a question answered No or a lowered
    // allowance stopped the save. Nothing leaves the status line as it was (a question answered
    // Cancel, a stop that says nothing).
    std::optional<std::string> status;
    std::string statusColour; // kStatusRed, or "" for the default green
    // The captions the validation marked red (its kValidatedCaptions were turned black first).
    std::vector<std::string> red;
    // The control at fault, which takes the focus; "" leaves it where it is.
    std::string focus;
    // A vehicle whose allowance passed its first-year limit: the lowered allowance caption (for the
    // Federal label and every book's label that shows one), the basis after it, and the note to
    // show in an OK box once the form shows them. The user saves again.
    std::optional<std::string> loweredAllowance;
    CostBasis loweredBasis;
    std::string loweredNote;
};

// Saves the asset as the Save button does, in this order, each stop ending the save with the form
// as it was typed:
//  1. the cost basis recomputed from the figures (CalculateCostBasis);
//  2. ValidateAsset (AssetValidation.h): its questions, red captions, focus and messages; a
//     stored asset's prior year is a fiscal year of the company (companyYearEnd of
//     server/data/FiscalPeriod.h); a warning that stops nothing is said with what follows;
//  3. for a stored asset, the kept books that held its stored Federal cost follow the new one
//     (FollowFederalCost), the others keep their own;
//  4. the kept books' typed figures (BookNumberFaults), in red with the focus on the first;
//  5. the kept books' values (BookValuesOf) and rules (ValidateBookMethods), in red with the
//     focus on the field of the first rule that failed (FirstBookFault); from here on the books
//     show their values (SaveShown::books);
//  6. the asset's record and description row (AssetRecordOf, AssetDescriptionOf);
//  7. a vehicle: the Federal first-year limit (CheckVehicleLimit): a stop in red (the focus on
//     the section 179 amount above it), a Yes/No question, or a lowered allowance (the books then
//     show what the next save stores, after it); then each book held to its own first-year limit
//     (HoldBooksToVehicleLimits), a refusal in red with the focus on the first refused book's
//     section 179 amount;
//  8. StoreAsset; a failure is told with the lead of its step and the status line names the part
//     that failed ("An Error occured.", "An Error occur writing asset data.", "An Error
//     calculating depreciation.");
//  9. stored: the validation's warning, if any, then "Asset Added. Asset ID: n" or "Asset Updated.
//     Asset ID: n" in green, followed by the books that kept their own cost (KeptOwnCostText).
// A failure of a step's lookups is told through `asking.failed` and stops the save, except the
// vehicle limit's lookup, which counts as no limits ("Use menu Maintenance\Auto Max Limits...").
SaveShown SaveAsset(const SaveInput& input, const SaveAsking& asking);

// "Asset Added" or "Asset Updated", then ". Asset ID: " and the asset's number.
std::string SavedMessage(bool added, std::int32_t asset);

} // namespace qel::assets
