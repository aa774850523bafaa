// CalcDepr's vehicle operations: looking up the caps of a year, type and allowance choice, a
// year's business fraction, and the two continuations after the table years.
#include "server/engine/CalcDepr.h"

#include "common/Convert.h"
#include "common/Money.h"
#include "server/engine/DeprRun.h"
#include "server/engine/DeprStore.h"

#include <cmath>

namespace qel {
namespace {

// Class name that passOn attaches to each failure of these operations.
const char* const kClass = "CalcDepr";

std::int32_t limitDollars(double amount) {
    return wholeDollars32(amount, "vehicle limit", kClass);
}

} // namespace

std::int32_t CalcDepr::GetAutoMaxRates(const std::string& strAuto, std::int16_t intYear,
                                       std::int16_t intBonus) {
    return passOn(kClass, "GetAutoMaxRates", [&] {
        const depr::AutoCaps caps = DeprStore(requireConnection()).vehicleCaps(strAuto, intYear, intBonus);
        if (caps.year == 0)
            return std::int32_t{0};
        // Allowance code 3 reads amount[5] and code 5 reads amount[6]; a 0 there gives -3 or -5,
        // so a caller can tell a missing allowance cap apart from a missing row (0).
        if (intBonus == 3)
            return caps.amount[5] == 0 ? std::int32_t{-3} : limitDollars(caps.amount[5]);
        if (intBonus == 5)
            return caps.amount[6] == 0 ? std::int32_t{-5} : limitDollars(caps.amount[6]);
        // Any other code takes amount[1], the plain first-year cap.
        return limitDollars(caps.amount[1]);
    });
}

depr::AutoCaps CalcDepr::GetVehicleCaps(const std::string& strAuto, std::int16_t intYear,
                                        std::int16_t intBonus) {
    return passOn(kClass, "GetVehicleCaps",
                  [&] { return DeprStore(requireConnection()).vehicleCaps(strAuto, intYear, intBonus); });
}

double CalcDepr::GetBusinessPercent(std::int16_t intYear, std::int32_t lngCompanyId,
                                    std::int32_t lngAssetId) {
    return passOn(kClass, "GetBusinessPercent", [&] {
        return DeprStore(requireConnection()).businessPercent(intYear, lngCompanyId, lngAssetId);
    });
}

void CalcDepr::FinishAutoDepr(double dblNetCost, double dblAccumDepr, double dbldepr,
                              std::int16_t intInServiceYear, std::int32_t lngCompanyId,
                              std::int32_t lngAssetId) {
    passOn(kClass, "FinishAutoDepr", [&] {
        // The rows are computed before the connection is touched, so input that fails here writes
        // nothing.
        const auto rows = depr::olderAutoContinuation(dblNetCost, dblAccumDepr, dbldepr, intInServiceYear);
        Connection& conn = requireConnection();
        // writeRun does the insert inside a savepoint, or straight into an active DeprBatch's
        // transaction; rows already stored for these years are not removed.
        writeRun(conn, [&] { DeprStore(conn).insertRowsWithoutBook(lngCompanyId, lngAssetId, rows); });
    });
}

void CalcDepr::FinishAutoDepr_P(double /*dblNetCost*/, double dblAccumDepr, double dbldepr,
                                std::int16_t intInServiceYear, std::int32_t lngCompanyId,
                                std::int32_t lngAssetId, std::int64_t /*lng179*/, double dblBusPercent,
                                std::int16_t intSoldYear, double dblUnRecoveredBalance, std::int16_t bookId) {
    passOn(kClass, "FinishAutoDepr_P", [&] {
        // An unknown book is refused before any read or write.
        checkBook(bookId);
        Connection& conn = requireConnection();
        DeprStore store(conn);
        std::vector<depr::Row> rows;
        // A year whose business fraction is 0 takes dblBusPercent. With dbldepr 5760, balance 8000
        // and use 0.8, the first year writes 4608 and leaves 2240, and the second writes 1792 and
        // ends the rows.
        depr::autoContinuation(
            dbldepr, intInServiceYear, dblAccumDepr, dblBusPercent, intSoldYear, dblUnRecoveredBalance,
            [&](int year) { return store.businessPercent(year, lngCompanyId, lngAssetId); }, rows);
        // The insert runs only after the whole continuation has been computed.
        writeRun(conn, [&] { store.insertRows(lngCompanyId, bookId, lngAssetId, rows); });
    });
}

} // namespace qel
