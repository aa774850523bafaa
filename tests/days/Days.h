// Bookkeeping days: seeded random days of a bookkeeper's work, played through the rules and the
// data server the program runs (the asset form's rules and save, the maintenance rules, the sheet
// check and import, the monthly posting, the report catalogue and its fillers, the Form 4562
// amounts), with the books' invariants checked after every step.
//
// A day works on its own copy of the shipped database: one company with a year-end month and
// alternative books drawn at random, a few accounts and classes entered as the maintenance window
// enters them, then steps drawn at random. Any seed plays the same day again.
#pragma once

#include "app/assets/rules/AssetSnapshot.h"
#include "app/assets/rules/BookRules.h"
#include "common/Date.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace qel::days {

// An asset as a user types it: what the form's boxes and lists are given, in tab order. The form
// itself (AssetSnapshot) is made from it by the field rules (typedForm).
struct TypedAsset {
    std::string description;
    std::string inService; // "mm/yyyy"
    std::string cost;
    std::string method;
    std::string className; // "" for none: the life is chosen or typed
    std::string life;
    std::string businessPercent = "100";
    std::string section179;      // "" for none
    int bonus = 0;               // the box ticked: 30, 50, 100; 0 none
    std::string otherDeductions; // "" for none
    bool midQuarter = false;     // "Mid Qtr" chosen where the form proposes "Half Year"
    std::string sold;            // "mm/yyyy"; "" not sold
    std::string soldAmt;
    bool exclude = false; // no financial book
    std::string bookCost;
    std::string bookLife;
    std::string account;
    bool catchUp = true; // Adjust Depr: the posting catches up the months before it first saw the asset
    // Each kept alternative book's own choices, over what Copy gives it from the Federal column.
    struct Book {
        std::int16_t bookId = 0;
        std::optional<std::int32_t> bonusId; // another bonus choice than the Federal one
        std::string cost;                    // "" keeps the copied cost
        std::string salvage;                 // "" keeps the copied salvage
    };
    std::vector<Book> books;
};

// A stored asset of the day: what was typed for it when last saved, how it came in, its vehicle number.
struct DayAsset {
    TypedAsset typed;
    bool imported = false;
    // An imported asset saved again in the asset window: its figures are the window's now.
    bool savedInWindow = false;
    std::int32_t twin = 0; // for an imported asset, the same asset typed anew (0 none)
    std::string vehicleNum;
    // The last posted period when it was last saved (year * 12 + month - 1; -1 none): the rows
    // posted after it follow what is stored now, those before it what was stored then.
    int savedAt = -1;
};

// A violation of an invariant.
struct Violation {
    std::string invariant;
    std::string what;
};

// A company of the day that the steps are not working on now: what the day knows of it.
struct CompanyDay {
    std::int32_t company = 0;
    int yearEndMonth = 12;
    assets::BookSwitches books;
    std::vector<std::string> accounts;
    std::map<std::int32_t, DayAsset> assets;
};

// What a day knows besides the database. A day holds one, two or three companies; the steps work
// on one of them at a time (its fields below), the others wait in `parked`.
struct World {
    std::uint64_t seed = 0;
    std::mt19937_64 random; // the steps' draws
    std::mt19937_64
        checkRandom; // the checks' own draws, so that a seed plays the same steps whatever they check
    // The draws of what users type that the steps' draws seldom reach (amounts on or next to a half
    // dollar, allowance and section 179 columns of import rows, property past the section 179
    // phase-out), in a stream of their own so that the steps' draws stay as they were.
    std::mt19937_64 typing;
    // The draws that reach what the others seldom do (books whose yearly amounts round to nothing,
    // a vehicle's years of a few cents, a deduction held to what the others leave, vehicles of every
    // year the limits table holds, sale prices with cents), a stream of their own again.
    std::mt19937_64 reaching;
    // The draws of sales that the others seldom reach (a vehicle whose books keep cents sold at a
    // price with cents, a sale whose gain is a half dollar), a stream of their own again.
    std::mt19937_64 selling;
    std::string plant; // the fault planted for the harness's own test ("" none; checks/Checks.h)
    std::int32_t company = 0;
    int yearEndMonth = 12;
    assets::BookSwitches books;
    int workingYear = 2025;
    Date today;
    std::vector<std::string> accounts;
    std::map<std::int32_t, DayAsset> assets;
    std::vector<CompanyDay> parked;   // the day's other companies
    int serial = 0;                   // names new assets
    bool posted = false;              // the last step posted a period
    std::vector<Violation> stepFound; // what a step itself saw break, told with the checks after it

    int below(int n) { return n <= 0 ? 0 : static_cast<int>(random() % static_cast<std::uint64_t>(n)); }
    bool chance(int percent) { return below(100) < percent; }
    template <typename T> const T& pick(const std::vector<T>& from) { return from[below(int(from.size()))]; }
    int typingBelow(int n) { return n <= 0 ? 0 : static_cast<int>(typing() % static_cast<std::uint64_t>(n)); }
    bool typingChance(int percent) { return typingBelow(100) < percent; }
    int reachBelow(int n) {
        return n <= 0 ? 0 : static_cast<int>(reaching() % static_cast<std::uint64_t>(n));
    }
    bool reachChance(int percent) { return reachBelow(100) < percent; }
    int sellBelow(int n) { return n <= 0 ? 0 : static_cast<int>(selling() % static_cast<std::uint64_t>(n)); }
    bool sellChance(int percent) { return sellBelow(100) < percent; }
    int checkBelow(int n) {
        return n <= 0 ? 0 : static_cast<int>(checkRandom() % static_cast<std::uint64_t>(n));
    }
};

// Starts a day's world on its seed: the steps' stream and the checks' own stream.
void seedWorld(World& w, std::uint64_t seed);

// What a step did: a line for the violation messages.
struct StepDone {
    std::string what;
};

// The company's last posted period as year * 12 + month - 1; -1 when none is posted.
int lastPostedMonth(const World& w);

// The day's companies (one, two or three) and their lists, entered as the maintenance window
// enters them; the steps start on the first.
void setUpCompany(World& w);

// The steps go on with another of the day's companies (`parked` index); the one they leave is parked.
void switchCompany(World& w, std::size_t parkedIndex);

// One random step; the line that says what it did (and whether the program refused it).
std::string playStep(World& w);

// Entering assets (Entry.cpp): the form the field rules make of what is typed, and the save as the Save
// button runs it. The save returns the asset's number, or the refusal's text.
struct SaveOutcome {
    std::int32_t asset = 0;
    std::string refused;
    std::string vehicleNum; // the vehicle number the form showed
};
// A choice the form does not offer (typedForm).
struct EntryRefused : std::runtime_error {
    using std::runtime_error::runtime_error;
};
assets::AssetSnapshot typedForm(World& w, const TypedAsset& typed);
// With `booksAsStored` a stored asset's books show what the window loads for it (their stored
// columns, each book's own bonus choice as typed over it) instead of a Copy of the form.
SaveOutcome saveTyped(World& w, const TypedAsset& typed, std::int32_t storedAsset,
                      bool booksAsStored = false);

// A random asset as a user would type it, of any method.
TypedAsset randomAsset(World& w);

// Maintenance, Miscellanous 4562 Data: a year's row as the window enters it; false when the
// window refuses it (a year that has its row already).
bool enterForm4562Data(World& w, int year, const std::string& income, const std::string& carryover);

// Form 4562 of a year as the menu runs it, up to the template (which a day does not hold): the
// run writes the next year's section 179 carryover. What it wrote is checked against line 13.
std::string runForm4562(World& w);

} // namespace qel::days
