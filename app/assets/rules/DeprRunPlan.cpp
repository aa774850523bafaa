// The depreciation runs of a save.
#include "app/assets/rules/DeprRunPlan.h"

#include "common/Convert.h"
#include "common/ServerError.h"
#include "common/SqlLiteral.h"
#include "server/support/AssetCodes.h"

#include <limits>

namespace qel::assets {
namespace {

// Rounds half to even before the range check, so for 32 bits 2147483647.4 becomes 2147483647 and
// passes, while 2147483647.5 becomes 2147483648 and throws.
template <typename Int> Int wholeNumber(double value, std::string_view what) {
    const double n = roundHalfEven(value);
    // The negated form also rejects NaN, since every comparison with NaN is false.
    if (!(n >= std::numeric_limits<Int>::min() && n <= std::numeric_limits<Int>::max()))
        throw ServerError(kErrOverflow, "Asset entry",
                          "Overflow: the " + std::string(what) + " " + formatNumber(value) + " is too large.",
                          ErrorKind::Conversion);
    return static_cast<Int>(n);
}

} // namespace

std::int16_t runConvention(std::int16_t conventionId) {
    // An id of 0 means no convention was chosen and becomes kNoConvention.
    return conventionId == 0 ? static_cast<std::int16_t>(kNoConvention) : conventionId;
}

std::int32_t whole32(double value, std::string_view what) {
    return wholeNumber<std::int32_t>(value, what);
}

std::int16_t whole16(double value, std::string_view what) {
    return wholeNumber<std::int16_t>(value, what);
}

std::string ClearDeprSql(std::int32_t companyId, std::int32_t assetNum, std::int16_t bookId) {
    // Matches asset, company and book together, so the same asset's rows in other books stay.
    return "Delete from tblDepr where asset_num = " + sqlNumber(assetNum) +
           " and client_num = " + sqlNumber(companyId) + " and BookId = " + sqlNumber(bookId);
}

} // namespace qel::assets
