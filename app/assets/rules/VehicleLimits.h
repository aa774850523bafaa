// The first-year vehicle limit a save checks a vehicle against: which bonus limit to ask the
// engine for (CalcDepr::GetAutoMaxRates), and what the limit it returned means for the section
// 179 amount and the special depreciation allowance on the form.
#pragma once

#include "app/assets/rules/AssetRecord.h"
#include "app/assets/rules/AssetSnapshot.h"
#include "app/assets/rules/BookSave.h"
#include "server/engine/DeprYear.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qel::assets {

// The bonus code of the ticked bonus boxes, the first ticked one deciding: 3 for the 30 % box,
// else 5 for the 50 % or the 100 % box, else 0.
std::int16_t BonusCode(bool bonus30, bool bonus50, bool bonus100);

// The first-year limit of the vehicle of `record` (its type and calendar in-service year) for the
// bonus box ticked on the form, as CalcDepr::GetAutoMaxRates gives it.
std::int32_t VehicleLimitOf(const AssetRecord& record, const AssetSnapshot& a);

// The first-year limit of the vehicle of `record` for the bonus choice of one of its books (the
// 30 % choice, else the 50 % or the 100 % one, else none), as CalcDepr::GetAutoMaxRates gives it.
std::int32_t BookVehicleLimitOf(const AssetRecord& record, const BookValues& book);

// The caps a run of one book of the vehicle of `record` is held to: those of its type and
// calendar in-service year for the book's own allowance choice `bonusChoice` (tenths of the cost:
// 3, 5, 10; 0 for none), as CalcDepr::GetVehicleCaps gives them. Every book's run takes its own,
// the Federal one those of the ticked box (AssetRecord::bonusChoice).
depr::AutoCaps VehicleCapsOf(const AssetRecord& record, std::int32_t bonusChoice);

// A vehicle book's own allowance held to its own first-year limit L (BookVehicleLimitOf): the
// allowance of the book's bonus choice computed afresh (not the Federal allowance its label may
// show, which was held to the Federal choice's limit), then HoldToFirstYearLimit. A book without
// a bonus choice is left as it is.
void HoldVehicleBookToItsLimit(BookValues& book, std::int32_t limit);

// A vehicle book's allowance held to the first-year limit L (BookVehicleLimitOf) as the Federal
// allowance is at save (CheckVehicleLimit): where the book's section 179 expense S and allowance
// A together pass the cap L x F (F the book's business fraction), A becomes the cap less S in
// whole dollars, half to even, and the cost basis follows. The engine runs the book on the whole
// allowance of its rate and recovers what the limit leaves of it after the recovery period
// (BookRunAmounts), so an allowance stored whole would be deducted twice. A limit of 0 or below
// (no limits, or none for the rate), a book without an allowance, and a section 179 expense alone
// above the cap leave the book as it is.
void HoldToFirstYearLimit(BookValues& book, std::int32_t limit);

// The books of a vehicle at save, each held to the first-year limit L of its own allowance
// choice (BookVehicleLimitOf) as the Federal book is held to its own (CheckVehicleLimit), so that
// no book deducts more than its business basis. A book whose section 179 expense S (whole
// dollars) alone is above its cap L x F (F its business fraction) is refused with the Federal
// book's message after the book's prefix: "State 179 amount needs to be less the (auto rate x
// Business %) of 20400"; every other book with an allowance choice takes its own allowance held
// to its limit (HoldVehicleBookToItsLimit). A book whose limit is not there (0 or below) is left
// as it is. The messages of all refused books, in the order given, run together as sentences;
// "" when the save may go on; `firstRefused`, when given, is set to the first refused book's id
// (its section 179 field takes the focus). Throws ServerError when a limit cannot be looked up.
std::string HoldBooksToVehicleLimits(std::vector<BookValues>& books, const AssetRecord& record,
                                     std::int16_t* firstRefused = nullptr);

// What the save does after the limit check.
struct VehicleLimitOutcome {
    enum Kind {
        Go,       // the save goes on
        Stop,     // the save stops; `message` goes to the status line in red
        AskBonus, // ask `message` (Yes/No, titled `title`): Yes goes on, No stops
        Lowered,  // the allowance becomes `allowance`; show `message` in an OK box and stop
    } kind = Go;
    std::string message;
    std::string title;
    std::string allowance; // Lowered: the allowance caption, L x F - S as plain decimal text
};

// The check of the limit result L (GetAutoMaxRates: 0 no limits, -3 or -5 a zero bonus limit, else
// the first-year limit in dollars) against the form: the cap is L x F (F the business fraction);
// a section 179 amount S (whole dollars) above the cap stops the save; S plus the allowance A
// above it lowers A to the cap less S. Both sides are compared as their plain decimal texts read
// them back (15 significant digits), so the allowance this check wrote passes the next save (the
// comparison the import's sheet check makes too: firstYearExcess of server/support/VehicleLimit.h). An
// amount exactly at the cap passes; other negative results go on.
VehicleLimitOutcome CheckVehicleLimit(std::int32_t limit, const AssetSnapshot& a);

} // namespace qel::assets
