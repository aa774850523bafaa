// Which engine operation replaces an asset's yearly rows of a book, by whatever path the asset
// comes in: the asset window's save and the processing of imported assets both plan their runs
// here, so the methods each operation computes are listed once.
#pragma once

#include <string>
#include <string_view>

namespace qel {

// What replaces the book's yearly rows (tblDepr) of the asset.
enum class RunKind {
    Macrs,      // CalcDepr::DoMacrsDepr: "MACRS" and "MACRS 150", rates from the tables
    Formula,    // CalcDepr::DoDepr: "ADS", "Amortize", "S/L", "Macrs27", "Macrs31", "Macrs39"
    ZeroListed, // CalcDepr::DoZeroListed: listed property whose basis went to section 179
    Clear,      // nothing is computed: the book's old rows are deleted, so none stays stale
};

// The operation of a method as the engine runs it (MapMethodForRun's method, compared exactly):
// Macrs or Formula as listed above, Clear for any other ("Non-Depr", an unknown or empty text).
// Never ZeroListed, which depends on the basis (the alternative books choose it).
RunKind RunKindOf(std::string_view runMethod);

struct DeprRunPlan {
    RunKind kind = RunKind::Clear;
    std::string method; // the method the engine runs ("Macrs27" for "MACRS" 27.5)
    double life = 0;    // years the engine runs over (28 for "MACRS" 27.5)
};

// The run of a method as stored, its business fraction (1 = all business use) and its life in
// years: MapMethodForRun of server/support/AssetCodes.h ("Listed" used more than 50 % for business
// runs as "MACRS", otherwise as "ADS"; "MACRS" 27.5, 31.5, 39 and above 39 run by formula), and the
// operation RunKindOf gives the method it runs.
DeprRunPlan PlanDeprRun(const std::string& method, double businessFraction, double life);

// The run of an alternative book: as PlanDeprRun when its cost basis is above 0; at a basis of 0
// or below, listed property with a section 179 amount gets its one zero row, anything else clears
// the book, except a vehicle's book (`runsAtAnyBasis`, as StoreAndRunBooks gives it): that runs
// from the MACRS tables at any basis, as its Federal book does, since a year of higher business
// use than its first depreciates the share of the cost that the allowance of its first year's use
// did not take.
DeprRunPlan PlanBookRun(const std::string& method, double businessFraction, double life, double costBasis,
                        double section179, bool runsAtAnyBasis);

// Whether the run depreciates MACRS property: from the MACRS rate tables (RunKind::Macrs) or as
// "ADS", MACRS's alternative depreciation system. "S/L" and "Amortize" are no MACRS property;
// real property runs by its own formulas ("Macrs27", "Macrs31", "Macrs39") or, above 39 years, as
// ADS (IsRealProperty of server/support/AssetCodes.h tells it apart).
bool IsMacrsProperty(const DeprRunPlan& run);

} // namespace qel
