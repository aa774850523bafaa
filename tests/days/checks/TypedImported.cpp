// typed-imported: an imported asset has the yearly rows of the same asset typed anew, to the cent.
#include "tests/days/checks/Checks.h"

namespace qel::days {
namespace {

// For each imported asset with a nonzero twin, compares the asset's tblDepr rows with its twin's,
// and reports the first pair that differs.
void checkTypedAndImported(Checker& c) {
    for (const auto& [asset, a] : c.w.assets) {
        // Assets that are not imported, or have a twin of 0, have nothing to compare against and
        // are skipped.
        if (!a.imported || a.twin == 0)
            continue;
        // Each row becomes "book:year depr accum" with money-formatted amounts. Ordering by BookId
        // and year lines the two lists up row for row, so a row matches only when its book, year
        // and both amounts agree.
        const auto rowsOf = [](std::int32_t number) {
            const Recordset rs = query("SELECT BookId, [year], depr, accum_depr FROM tblDepr"
                                       " WHERE asset_num = ? ORDER BY BookId, [year]",
                                       {Variant(number)});
            std::vector<std::string> out;
            for (const RecordsetRow r : rs.rows())
                out.push_back(r.at(0).toString() + ":" + r.at(1).toString() + " " +
                              money(r.at(2).toDouble()) + " " + money(r.at(3).toDouble()));
            return out;
        };
        const std::vector<std::string> imported = rowsOf(asset);
        const std::vector<std::string> typed = rowsOf(a.twin);
        const auto first = firstDifference(imported, typed);
        // first is empty when the lists agree; otherwise its two parts quote the imported and
        // typed rows.
        c.expect(!first, "typed-imported",
                 "asset " + std::to_string(asset) + " imported and " + std::to_string(a.twin) +
                     " typed: rows differ" +
                     (first ? ", imported " + first->first + ", typed " + first->second : std::string()));
    }
}

} // namespace

Family typedImportedFamily() {
    return {"typed-imported",
            "an imported asset has the yearly rows of the same asset typed anew, to the cent",
            {checkTypedAndImported},
            {faultAfterStep(
                "twin-rows-cent", "an imported asset's last Federal row holds one cent more", [](World& w) {
                    // Adds one cent to depr and accum in book 1's latest year for each imported
                    // asset with a twin, so the twins' rows must differ.
                    for (const auto& [number, a] : w.assets)
                        if (a.imported && a.twin != 0)
                            requireConnection().execute(
                                "UPDATE tblDepr SET depr = depr + 0.01, accum_depr = accum_depr + "
                                "0.01 WHERE asset_num = ?1 AND BookId = 1 AND [year] = (SELECT "
                                "max([year]) FROM tblDepr WHERE asset_num = ?1 AND BookId = 1)",
                                {Variant(number)});
                })}};
}

} // namespace qel::days
