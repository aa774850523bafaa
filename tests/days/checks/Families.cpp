// The families of the days' checks, in the order they run after every step, and the harness's
// own test drawn from their planted faults. A new family is one file under tests/days/checks and
// one line here (see Checks.h).
#include "tests/days/checks/Checks.h"

namespace qel::days {

Family connectionFamily();
Family yearlyRowsFamily();
Family typedImportedFamily();
Family allowancesFamily();
Family taxRowsFamily();
Family vehicleRowsFamily();
Family monthlyRowsFamily();
Family journalFamily();
Family ledgerFamily();
Family reportsFamily();
Family disposalsFamily();
Family form4562Family();
Family vehicleUseFamily();
Family bookScheduleFamily();
Family bookCostsFamily();
Family refusalsFamily();
Family companiesFamily();
Family form4562Section179Family();
Family form4562EditionFamily();
Family form4562ListedFamily();
Family form4562AmortizationFamily();
Family journalSidesFamily();
Family amtDifferencesFamily();
Family qualifiesFamily();
Family vehicleYearFamily();
Family reportColumnsFamily();
Family assetListingFamily();
Family listSortFamily();
Family vehicleBooksFamily();
Family midQuarterFamily();
Family amountEchoFamily();
Family exportsFamily();
Family bookGainsFamily();

const std::vector<Family>& families() {
    // The order the checks run in: a family that draws from the checks' stream draws after those
    // above it, so a new family goes at the end.
    // One family to a line.
    // clang-format off
    static const std::vector<Family> table = {
        connectionFamily(),
        yearlyRowsFamily(),
        typedImportedFamily(),
        allowancesFamily(),
        taxRowsFamily(),
        vehicleRowsFamily(),
        monthlyRowsFamily(),
        journalFamily(),
        ledgerFamily(),
        reportsFamily(),
        disposalsFamily(),
        form4562Family(),
        vehicleUseFamily(),
        bookScheduleFamily(),
        bookCostsFamily(),
        refusalsFamily(),
        companiesFamily(),
        form4562Section179Family(),
        form4562EditionFamily(),
        form4562ListedFamily(),
        form4562AmortizationFamily(),
        journalSidesFamily(),
        amtDifferencesFamily(),
        qualifiesFamily(),
        vehicleYearFamily(),
        reportColumnsFamily(),
        assetListingFamily(),
        listSortFamily(),
        vehicleBooksFamily(),
        midQuarterFamily(),
        amountEchoFamily(),
        exportsFamily(),
        bookGainsFamily(),
    };
    // clang-format on
    return table;
}

const std::vector<PlantedFault>& plantedFaults() {
    static const std::vector<PlantedFault> faults = [] {
        std::vector<PlantedFault> out;
        for (const Family& family : families())
            for (PlantedFault fault : family.faults) {
                fault.invariant = family.name;
                out.push_back(std::move(fault));
            }
        return out;
    }();
    return faults;
}

void plantStoredFault(World& w) {
    for (const PlantedFault& fault : plantedFaults())
        if (fault.name == w.plant && fault.afterStep)
            fault.afterStep(w);
}

const std::vector<std::pair<std::string, std::string>>& invariantNames() {
    static const std::vector<std::pair<std::string, std::string>> names = [] {
        std::vector<std::pair<std::string, std::string>> out;
        for (const Family& family : families())
            out.emplace_back(family.name, family.description);
        return out;
    }();
    return names;
}

std::vector<Violation> checkInvariants(World& w, int& checks) {
    Checker c{w, checks, {}, {}};
    for (Violation& v : w.stepFound)
        c.expect(false, v.invariant.c_str(), v.what);
    w.stepFound.clear();
    for (const Family& family : families())
        for (const auto check : family.checks)
            check(c);
    // Last the connection again: a read the checks themselves left open.
    for (const Family& family : families())
        if (std::string_view(family.name) == "connection")
            for (const auto check : family.checks)
                check(c);
    return std::move(c.found);
}

} // namespace qel::days
