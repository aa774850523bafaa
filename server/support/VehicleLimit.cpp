// The first-year vehicle limit of the save and of the import.
#include "server/support/VehicleLimit.h"

#include "common/Convert.h"
#include "common/Money.h"
#include "server/engine/CalcDepr.h"

namespace qel {
namespace {

// An amount as its plain decimal text gives it back.
double printed(double amount) {
    return leadingNumber(formatNumber(amount));
}

} // namespace

FirstYearExcess firstYearExcess(double cap, double section179, double allowance) {
    const double shownCap = printed(cap);
    if (shownCap < printed(section179))
        return FirstYearExcess::Section179;
    if (shownCap < printed(section179 + allowance))
        return FirstYearExcess::Allowance;
    return FirstYearExcess::None;
}

double RunAllowance(bool vehicle, std::int32_t bonusTenths, double allowance, double rateAllowance) {
    const bool rateOfTheWholeAllowance = bonusTenths == 3 || bonusTenths == 5;
    // Compared in cents: the allowance shown was read back from its caption.
    const bool lowered = roundToCents(rateAllowance) > roundToCents(allowance);
    return vehicle && rateOfTheWholeAllowance && lowered ? rateAllowance : allowance;
}

namespace import {

std::int16_t bonusCodeOf(double allowance, double allowanceBase, bool has30Limit, bool has50Limit) {
    if (!(allowance > 0))
        return 0;
    const bool thirtyPercent = allowanceBase > 0 && roundHalfEven(allowance / allowanceBase, 1) == 0.3;
    if (thirtyPercent && has30Limit)
        return 3;
    if (has50Limit)
        return 5;
    return has30Limit ? 3 : 5;
}

double allowanceBaseOf(double cost, double businessFraction, double otherDeductions, double section179) {
    return cost * businessFraction - (otherDeductions + wholeDollars(section179));
}

VehicleLimit importedVehicleLimit(std::int16_t year, double allowance, double allowanceBase,
                                  double businessFraction, double section179) {
    CalcDepr engine;
    VehicleLimit limit;
    limit.year = year;
    if (allowance > 0) {
        // Both bonus limits of the year, to choose between them.
        const std::int32_t limit30 = engine.GetAutoMaxRates(kVehicleType, year, 3);
        const std::int32_t limit50 = engine.GetAutoMaxRates(kVehicleType, year, 5);
        limit.bonusCode = bonusCodeOf(allowance, allowanceBase, limit30 > 0, limit50 > 0);
        // An allowance held to one of two limits that differ is that limit's choice, whatever share
        // of its base it is.
        if (limit30 > 0 && limit50 > 0 && limit30 != limit50 && businessFraction > 0) {
            const double firstYear = wholeDollars(allowance) + wholeDollars(section179);
            if (firstYear == wholeDollars(limit30 * businessFraction))
                limit.bonusCode = 3;
            else if (firstYear == wholeDollars(limit50 * businessFraction))
                limit.bonusCode = 5;
        }
    }
    limit.firstYear = engine.GetAutoMaxRates(kVehicleType, year, limit.bonusCode);
    limit.caps = engine.GetVehicleCaps(kVehicleType, year, limit.bonusCode);
    return limit;
}

std::string missingLimit(const VehicleLimit& limit) {
    const std::string year = std::to_string(limit.year);
    if (limit.firstYear == 0)
        return "no vehicle limits of " + year;
    if (limit.firstYear < 0)
        return std::string("no first-year vehicle limit with the ") + (limit.bonusCode == 3 ? "30" : "50") +
               " % allowance of " + year;
    return {};
}

} // namespace import
} // namespace qel
