// vehicle-use: the vehicle use report of a year lists every vehicle with a Federal row of the year,
// each with the miles entered for it.
#include "tests/days/checks/Checks.h"

#include "server/reporting/Auto.h"

#include <array>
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

} // namespace

Family vehicleUseFamily() {
    return {"vehicle-use",
            "the vehicle use report of a year lists every vehicle with a Federal row of the year with the "
            "miles entered for it",
            {checkVehicleUseReport},
            {faultAt<UseRows>("vehicle-miles-more", "the vehicle use report shows one business mile more",
                              "vehicle use report", [](World&, UseRows& rows) {
                                  if (!rows.empty())
                                      rows.front().second[0] += 1;
                              })}};
}

} // namespace qel::days
