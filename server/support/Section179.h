// Section 179 property: the one rule that says whether an asset is section 179 property (stored
// as Type_179) and whether it may take a section 179 expense at all. Every writer of the flag
// follows it (the asset window's save, the import and its sheet check), so that every reader of
// the flag (the asset window's section 179 totals, the 179 worksheets, Form 4562 Part I) counts
// the same assets.
//
// As the IRS instructions for Form 4562 (Part I) describe section 179 property, and as far as an
// asset's method, life and business use tell it, an asset is section 179 property when
// - it takes a section 179 expense, so that the limits see every amount Part I claims; or
// - it is declining-balance property (the method caption "200 DB" or "150 DB": MACRS of 3 to 20
//   years, MACRS 150, listed property) used more than 50 % for business.
// An asset may not take a section 179 expense at all when it is residential rental property (a
// life of 27.5 years), used 50 % or less for business, amortized ("Amortize") or not depreciated
// ("Non-Depr", such as land). Other real property (31.5 and 39 years) may, for the qualified
// improvements the IRS names, and is section 179 property when it does; it never is otherwise.
//
// Methods are compared exactly, as every asset rule compares them (server/support/AssetCodes.h).
#pragma once

#include <string>
#include <string_view>

namespace qel {

// Why an asset may not take a section 179 expense.
enum class Section179Bar {
    None,              // it may take one
    NotDepreciated,    // "Non-Depr"
    Amortized,         // "Amortize"
    ResidentialRental, // a life of 27.5 years
    HalfBusinessUse,   // a business-use fraction of 0.5 or less
};

// What the rule reads of an asset.
struct Section179Figures {
    std::string_view method;     // tblDeprMethods.Method ("MACRS", "Listed", ...)
    double life = 0;             // years, as stored (27.5 stays 27.5)
    double businessFraction = 1; // 1 = all business use
    double amount = 0;           // the section 179 expense, dollars
};

struct Section179Verdict {
    bool property = false; // section 179 property: the Type_179 to store
    // Why the asset may not take a section 179 expense; the first that applies in the order of
    // the enumeration. None when it may.
    Section179Bar bar = Section179Bar::None;
    // The asset takes an amount (above 0) it may not take: the asset window and the import's
    // sheet check refuse it. Such an asset is still section 179 property, so that a stored one is
    // counted wherever its amount is.
    bool refused = false;
};

Section179Verdict Section179Of(const Section179Figures& asset);

// What the bar names, to end a sentence such as "179 is not allowed on ...":
// "property that is not depreciated", "amortized property", "residential rental property (27.5
// years)", "property used 50 % or less for business"; "" for None.
std::string_view Section179BarText(Section179Bar bar);

// Whether a method caption is a declining-balance one ("200 DB", "150 DB").
bool IsDecliningBalance(std::string_view caption);

} // namespace qel
