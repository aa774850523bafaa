// vehicle-use: the vehicle use report of a year lists every vehicle with a Federal row of the year,
// each with the miles entered for it; a year's business use of a vehicle is worked out from its
// miles, not read as stored.
#include "tests/days/checks/Checks.h"

#include "server/reporting/Auto.h"

#include <array>
#include <cmath>
#include <map>

namespace qel::days {
namespace {

// The report's rows as shown: each vehicle's business, commuting and personal miles (-1 none).
using UseRows = std::vector<std::pair<long long, std::array<long long, 3>>>;

// The vehicle use report of a year lists every vehicle with a Federal row of the year, each with
// the miles entered for it and the year.
void checkVehicleUseReport(Checker& c) {
    const int year = c.w.workingYear - 4 + c.w.checkBelow(6);
    const Recordset report = Auto().GetAutoUseReport(static_cast<std::int16_t>(year), c.w.company);
    std::map<long long, std::array<long long, 3>> shown;
    UseRows rows;
    for (const RecordsetRow r : report.rows()) {
        const auto miles = [&](const char* field) {
            const Variant& v = r.at(report.indexOf(field));
            return v.isNull() ? -1LL : v.toInt64();
        };
        rows.push_back({r.at(report.indexOf("Vehicle #")).toInt64(),
                        {miles("Business Miles"), miles("Commuting Miles"), miles("Personal Miles")}});
    }
    c.plant("vehicle use report", rows);
    for (const auto& [vehicle, miles] : rows)
        shown[vehicle] = miles;
    const Recordset vehicles = query(
        "SELECT DISTINCT a.vehicle_num, u.[Business Miles], u.[Commuting Miles], u.[Personal Miles]"
        " FROM tblAssets a JOIN tblDepr d ON d.asset_num = a.Asset_num AND d.BookId = 1 AND d.[year] = ?2"
        " LEFT JOIN tblAutoUse u ON u.Company_Id = a.Company_Id AND u.[Vehicle #] = a.vehicle_num"
        " AND u.[year] = ?2 WHERE a.Company_Id = ?1 AND a.vehicle_num > 0",
        {Variant(c.w.company), Variant(year)});
    for (const RecordsetRow v : vehicles.rows()) {
        const long long vehicle = v.at(0).toInt64();
        const auto it = shown.find(vehicle);
        const std::string who = "the vehicle use report of " + std::to_string(year) + " ";
        c.expect(it != shown.end(), "vehicle-use", who + "leaves out vehicle " + std::to_string(vehicle));
        if (it == shown.end())
            continue;
        const std::array<long long, 3> stored = {v.at(1).isNull() ? -1 : v.at(1).toInt64(),
                                                 v.at(2).isNull() ? -1 : v.at(2).toInt64(),
                                                 v.at(3).isNull() ? -1 : v.at(3).toInt64()};
        static const char* const kinds[] = {"business", "commuting", "personal"};
        for (int k = 0; k < 3; ++k)
            c.expect(it->second[k] == stored[k], "vehicle-use",
                     who + "shows vehicle " + std::to_string(vehicle) + " with " +
                         std::to_string(it->second[k]) + " " + kinds[k] + " miles, " +
                         std::to_string(stored[k]) + " entered (-1 none)");
    }
}

// A year's use of a vehicle as stored: its miles and the business fraction the engine weighs the
// year by.
struct StoredUse {
    long long business = 0;
    long long commuting = 0;
    long long personal = 0;
    double fraction = 0;
};

// The business fraction of a year's miles in hundredths: business miles over all of them, to two
// places, a half to the even hundredth; 0 without miles. Worked in whole numbers.
long long useHundredths(const StoredUse& u) {
    const long long total = u.business + u.commuting + u.personal;
    if (total <= 0)
        return 0;
    const long long whole = 100 * u.business / total;
    const long long twice = 2 * (100 * u.business % total);
    return twice > total || (twice == total && whole % 2 == 1) ? whole + 1 : whole;
}

// Each year's stored business use of a vehicle is its business miles over all its miles of the
// year, to two places.
void checkUseFraction(Checker& c) {
    const Recordset rows =
        query("SELECT [year], [Vehicle #], [Business Miles], [Commuting Miles], [Personal Miles], bpercent"
              " FROM tblAutoUse WHERE Company_Id = ? ORDER BY [year], [Vehicle #]",
              {Variant(c.w.company)});
    for (const RecordsetRow r : rows.rows()) {
        const auto miles = [&](std::size_t k) { return std::llround(number(r.at(k))); };
        StoredUse use{miles(2), miles(3), miles(4), number(r.at(5))};
        c.plant("vehicle use of a year", use);
        const long long expected = useHundredths(use);
        c.expect(cents(use.fraction) == expected, "vehicle-use",
                 "vehicle " + r.at(1).toString() + " in " + r.at(0).toString() + " holds a business use of " +
                     money(use.fraction * 100) + " %, its miles (" + std::to_string(use.business) +
                     " business, " + std::to_string(use.commuting) + " commuting, " +
                     std::to_string(use.personal) + " personal) give " + std::to_string(expected) + " %");
    }
}

} // namespace

Family vehicleUseFamily() {
    return {"vehicle-use",
            "the vehicle use report of a year lists every vehicle with a Federal row of the year with the "
            "miles entered for it; a year's business use is its business miles over all its miles",
            {checkVehicleUseReport, checkUseFraction},
            {faultAt<UseRows>("vehicle-miles-more", "the vehicle use report shows one business mile more",
                              "vehicle use report",
                              [](World&, UseRows& rows) {
                                  if (!rows.empty())
                                      rows.front().second[0] += 1;
                              }),
             faultAt<StoredUse>("use-commuting-business", "a year's commuting miles count as business miles",
                                "vehicle use of a year", [](World&, StoredUse& use) {
                                    const long long total = use.business + use.commuting + use.personal;
                                    if (total > 0)
                                        use.fraction = static_cast<double>(std::llround(
                                                           100.0 * (use.business + use.commuting) / total)) /
                                                       100;
                                })}};
}

} // namespace qel::days
