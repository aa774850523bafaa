// The days' checks: what must always hold of a company's books after every step, one family of
// checks to a file under tests/days/checks, each family with the faults that test it beside it.
//
// To add a family:
//   1. Write tests/days/checks/<Family>.cpp. It defines its checks, each a `void (Checker&)` that
//      calls `c.expect(holds, "<family>", what)` for every expectation, worked from the stored
//      rows and the published rules (never from the program's own helpers), and one function
//      `Family <family>Family()` that returns the family's name, what it holds, its checks in the
//      order they run, and its planted faults (below).
//   2. Declare that function in Families.cpp and add it to the table there. The families run in
//      the table's order; a check that draws (a year, an asset) draws through `c.w.checkBelow`,
//      so a family added at the end leaves the draws of those before it as they were.
//   3. Add the file to tests/days/CMakeLists.txt.
//
// The harness's own test (`bookkeeping_days --plant`): each family lists faults that it must
// report within 20 days. A fault is planted either in the stored rows after each step
// (`PlantedFault::afterStep`), or in what the program showed, where a check reads it: the check
// passes what it read through `c.plant("<seam>", value)`, a seam that does nothing unless a fault
// planted there is being tested, and the family's fault row says what to change at that seam
// (`faultAt`). A check thus holds no branch of its own for a fault.
#pragma once

#include "tests/days/Days.h"

#include "common/Date.h"
#include "common/Recordset.h"
#include "server/data/Connection.h"
#include "server/data/Database.h"

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

namespace qel::days {

// A fault the harness plants to see its own checks fail: in the stored rows after every step, or
// at a named seam where a check reads what the program showed. The family that declares it must
// report it.
struct PlantedFault {
    std::string name;
    std::string what;
    std::function<void(World&)> afterStep; // planted in the stored rows after every step
    std::string seam;                      // or planted at this seam, on a value of seamType
    std::type_index seamType = typeid(void);
    std::function<void(World&, void*)> atSeam;
    std::string invariant; // the family that must report it (filled in by the family table)
};

// A fault of the stored rows, planted after every step.
inline PlantedFault faultAfterStep(std::string name, std::string what, std::function<void(World&)> plant) {
    return {std::move(name), std::move(what), std::move(plant), {}, typeid(void), {}, {}};
}

// A fault of what the program showed, planted where a check passes it through `seam`.
template <typename T>
PlantedFault faultAt(std::string name, std::string what, std::string seam,
                     std::function<void(World&, T&)> plant) {
    return {std::move(name),
            std::move(what),
            {},
            std::move(seam),
            typeid(T),
            [plant = std::move(plant)](World& w, void* value) { plant(w, *static_cast<T*>(value)); },
            {}};
}

// The fault planted at `seam` in this day, if any (the family table's faults, by the world's
// `plant`); throws when the seam's value is of another type than the fault's.
const PlantedFault* faultAtSeam(const World& w, std::string_view seam, std::type_index type);

// Passes what a check (or a step) read through a seam: the fault planted there changes it.
template <typename T> void plantAt(World& w, std::string_view seam, T& value) {
    if (w.plant.empty())
        return;
    if (const PlantedFault* fault = faultAtSeam(w, seam, typeid(T)))
        fault->atSeam(w, &value);
}

// What a round of checks after a step gathers: the violations found and the number of checks.
struct Checker {
    World& w;
    int& checks;
    std::vector<Violation> found;
    std::map<std::string, std::any> read; // what families of one round share (`once`)

    void expect(bool holds, const char* invariant, const std::string& what) {
        ++checks;
        if (!holds)
            found.push_back({invariant, what});
    }
    template <typename T> void plant(std::string_view seam, T& value) { plantAt(w, seam, value); }
    // What `load` gives, read once in a round of checks and shared by the families that ask for it.
    template <typename T> const T& once(const std::string& key, const std::function<T()>& load) {
        auto it = read.find(key);
        if (it == read.end())
            it = read.emplace(key, load()).first;
        return std::any_cast<const T&>(it->second);
    }
};

// A family of checks: its name (the violations' invariant), what it holds, its checks in the
// order they run, and the faults it must report.
struct Family {
    const char* name;
    const char* description;
    std::vector<void (*)(Checker&)> checks;
    std::vector<PlantedFault> faults;
};

// The families, in the order they run (Families.cpp).
const std::vector<Family>& families();

// ---- What the checks share ------------------------------------------------------------------

// An amount with two decimals ("1234.50", "-0.01").
std::string money(double amount);
// A query on the program's connection.
Recordset query(const std::string& sql, const std::vector<Variant>& params = {});
// A period text's months since year 0: fiscal year * 12 + fiscal month - 1.
int monthIndex(const std::string& period);
int monthIndex(const Date& fiscal);
// Whole cents of an amount the database holds in dollars.
long long cents(double amount);
// Whole dollars of an amount in dollars, a half to the even dollar, as the program shows a cost
// basis. The amount is read as its decimals to 15 significant digits, so that a product of
// typed figures that is a half in decimals (23,185 x 0.7) is one, and nothing else is.
long long wholeDollarsHalfEven(double amount);
// Whole dollars of an amount in cents, a half to the even dollar.
long long wholeDollarsOf(long long cents);
// The gain of a sale in whole dollars, worked exactly: the business share of the sale price with
// its cents (`saleCents` x the fraction, stored to six decimals at most), less the basis
// (`basisCents`) not depreciated (`accumCents`), rounded once, a half to the even dollar. Taken in
// doubles the share's binary image (27,350 x 0.29, a hair below 7,931.50) shows in the fifteenth
// digit once the basis is taken off it (-186.500000000001), and a half rounds the wrong way.
long long saleGainOf(long long saleCents, double business, long long basisCents, long long accumCents);
// Cents of an amount in dollars, read as its decimals to 15 significant digits, a half to the even
// cent (5,101.005 is 510,100 cents), as an amount with fractions of a cent is stored.
long long centsHalfEven(double amount);
// An asset's or a book's allowance and basis in whole dollars, each figure rounded once from the
// amount as stored (a half to the even dollar): the basis is what the business cost in whole dollars
// leaves after the section 179 expense, the other deductions (salvage) and the allowance, each in
// whole dollars, so that they and the rows add up to the business cost as the form shows it. The
// salvage within what the business cost and section 179 with their cents leave, and then the
// allowance within what all of them leave, take no more than their dollars leave.
struct DollarDeductions {
    long long allowance;
    long long basis;
};
DollarDeductions dollarDeductions(double cost, double business, double section179, double allowance,
                                  double other);
// The allowance choice (tenths of the cost: 3, 5, 10) of an imported asset, which its workbook row
// does not say: the first whose allowance on its figures (the business share of the cost less the
// other deductions and section 179, times the rate) is the allowance of its column D, to the cent;
// for a vehicle whose allowance no choice gives (held to its first-year limit), the first whose
// allowance in whole dollars reaches it among those its year offers (a first-year limit of its own
// in the limits table: 2008 to 2017 hold none for 30 %); 0 for none.
int importedAllowanceTenths(double cost, double business, double section179, double other, double allowance,
                            bool vehicle);
int importedVehicleAllowanceTenths(double cost, double business, double section179, double other,
                                   double allowance, int calendarYear, const std::string& type);

// The books the company keeps: the Federal book and its alternative books.
std::vector<std::int16_t> keptBooks(const World& w);
// A stored text without its padding; "" for null.
std::string textOf(const Variant& v);
// A stored number that may be held as text; 0 for null or blank.
double number(const Variant& v);
// A cell's amount as shown ("1,234.56", "-12", "(12.00)"); nothing for a cell that shows none.
std::optional<double> shownAmount(std::string_view text);
std::optional<long long> shownCents(std::string_view text);
// The first line at which two lists of rows as text differ, each side "(none)" past its end;
// nullopt when they are the same.
std::optional<std::pair<std::string, std::string>> firstDifference(const std::vector<std::string>& a,
                                                                   const std::vector<std::string>& b);

// The financial book of an asset, from its stored book cost and life alone: a month's amount is
// the book cost spread evenly over the months of its book life, to the nearest cent (a half to
// the even cent); the months run from its fiscal start month, and the month its book life ends
// (its start month that many months on) takes the book cost whole; no month from the fiscal
// month of its sale on. Worked in whole cents.
struct FinancialBook {
    long long cost = 0; // cents
    long long months = 0;
    int first = 0; // month index of its first month and of the month its book life ends
    int end = 0;
    int sold = -1; // month index of its sale; -1 not sold

    FinancialBook(double bookCost, double life, const Date& start, const Date& soldOn);
    bool depreciates() const { return months > 0 && cost != 0; }
    long long monthAmount() const;
    // What it has depreciated by the end of the month `period`.
    long long depreciatedBy(int period) const;
};

// ---- Checks the steps run as they go (a step's own findings go to World::stepFound) -----------

// A book given a cost of its own is stored with that cost, not the Federal one.
void checkBooksOwnCost(World& w, std::int32_t asset, const TypedAsset& typed);
// A book whose cost was the Federal cost `was` follows a correction of it to `cost`.
void checkBooksFollowed(World& w, std::int32_t asset, const std::vector<std::int16_t>& books, double was,
                        double cost);

// The status line's echo of each amount `typed` into a money field of the asset window (amount-echo).
void checkAmountEchoes(World& w, const TypedAsset& typed);
// A save of `typed` stored or refused with `refused`: refused only with what the rules give
// (refusals); `what` names the step.
void judgeSave(World& w, const std::string& what, const TypedAsset& typed, bool stored,
               const std::string& refused);
// A posting, a deletion or an entry the days make only where the program's rules let them,
// refused all the same with `refusal`.
void judgeRefused(World& w, const std::string& what, const std::string& refusal);
// An import of `rows` that the sheet check's rules accept, and what it ended with ("" imported).
void judgeImport(World& w, const std::string& rows, std::string outcome);

// The rows of the companies a day is not working on now, to compare after a step (companies).
struct OtherCompanies {
    std::string ids; // a JSON array of their ids; "" when the day holds one company
    std::vector<std::vector<std::string>> rows;
};
OtherCompanies otherCompaniesRows(const World& w);
void compareOtherCompanies(World& w, const OtherCompanies& before, const std::string& step);

// ---- The harness as main.cpp runs it --------------------------------------------------------

// Every family's faults, each with the family that must report it, in the families' order.
const std::vector<PlantedFault>& plantedFaults();
// Plants the day's fault of the stored rows, if it has one (after each step).
void plantStoredFault(World& w);
// The families' names and what each holds.
const std::vector<std::pair<std::string, std::string>>& invariantNames();
// Every family's checks after a step, with what the step itself saw break.
std::vector<Violation> checkInvariants(World& w, int& checks);

} // namespace qel::days
