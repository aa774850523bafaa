// The section 179 rule.
#include "server/support/Section179.h"

#include "server/support/AssetCodes.h"

namespace qel {
namespace {

// The recovery period of residential rental property (IRS Publication 946, Table 4-1).
constexpr double kResidentialRentalLife = 27.5;

Section179Bar barOf(const Section179Figures& a) {
    if (a.method == "Non-Depr")
        return Section179Bar::NotDepreciated;
    if (a.method == "Amortize")
        return Section179Bar::Amortized;
    if (a.life == kResidentialRentalLife)
        return Section179Bar::ResidentialRental;
    if (!MoreThanHalfBusinessUse(a.businessFraction))
        return Section179Bar::HalfBusinessUse;
    return Section179Bar::None;
}

} // namespace

Section179Verdict Section179Of(const Section179Figures& asset) {
    Section179Verdict v;
    v.bar = barOf(asset);
    const bool takesAmount = asset.amount > 0;
    v.refused = takesAmount && v.bar != Section179Bar::None;
    v.property = takesAmount || (v.bar == Section179Bar::None &&
                                 IsDecliningBalance(ShowMethodOfLife(asset.method, asset.life)));
    return v;
}

std::string_view Section179BarText(Section179Bar bar) {
    switch (bar) {
    case Section179Bar::None:
        break;
    case Section179Bar::NotDepreciated:
        return "property that is not depreciated";
    case Section179Bar::Amortized:
        return "amortized property";
    case Section179Bar::ResidentialRental:
        return "residential rental property (27.5 years)";
    case Section179Bar::HalfBusinessUse:
        return "property used 50 % or less for business";
    }
    return "";
}

bool IsDecliningBalance(std::string_view caption) {
    return caption == "200 DB" || caption == "150 DB";
}

} // namespace qel
