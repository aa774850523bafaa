// The rules of the Excel export commands: the catalogue of the six exports, the test that a
// fiscal period was posted, and the tests of the workbook path.
#pragma once

#include "common/Date.h"
#include "server/reporting/ExportWorkbook.h"
#include "server/support/DeprSupport.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace qel::exchange {

// One export: the name its menu item passes (compared exactly, capitals counting), the sheet it
// writes and the data server operation that writes it.
struct ExportKind {
    const char* name;
    const char* sheet;
    bool (DeprSupport::*write)(const std::string& strPeriod, std::int32_t company, const std::string& path,
                               report::ExistingWorkbook existing);
};

// "Tax Worksheet", "Depr Journal Detail", "Depr Journal Summary", "Propery Tax Data" (so spelled),
// "Asset Listing" and "Book Asset Ledger".
std::span<const ExportKind> exportCatalogue();
// The export of that name; nullptr for a name outside the catalogue.
const ExportKind* findExport(std::string_view name);

// Status line texts of a refused period (shown in red); a period refused as invalid is quoted
// after it (withTypedAnswer of common/NumberCheck.h).
inline const std::string kInvalidPeriod =
    " Invalid Period. Please renter period in the following format. YYYYMM ";
inline const std::string kNotCalculated = " Depreciation has not been calculated for this period. ";

// A typed year is read by typedYear (common/NumberCheck.h): its digits alone, 1900 to 9999. A
// typed period is read by periodDate (server/data/FiscalPeriod.h): six digits, a month 01 to 12
// and a year after 1900. The export takes either as those digits.

// True when book depreciation has been posted for the period that starts on `period`: it lies
// before the company's next period to post ("YYYYMM"; an empty text means nothing can be
// exported) and not before its first posted period (`firstFiscalDate`, "YYYY-MM-DD"; an empty
// text sets no lower bound).
bool periodPosted(const Date& period, const std::string& nextPeriod, const std::string& firstFiscalDate);

// The extension of a path's last component without the dot ("xlsx"); empty when it has none.
std::string GetFileExtension(std::string_view path);

// The extension of every workbook the program writes.
inline constexpr const char* kWorkbookExtension = "xlsx";

} // namespace qel::exchange
