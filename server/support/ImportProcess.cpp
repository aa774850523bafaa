// DeprSupport: the processing of imported assets. The program completes each marked row
// (fiscal dates, method caption, vehicle number) from GetImportedAssetsToUpdate; then
// ProcessImportedAssets runs the engine for the tax book of every marked row, gives it the
// alternative books the company keeps (the Federal figures copied, as the asset window's Copy
// gives them, with their runs), and clears the marks.
//
// An asset the completion numbered as a vehicle runs as one, held within the first-year and
// later limits of its calendar in-service year (server/support/VehicleLimit.h chooses the limits
// of an imported vehicle, which the sheet check has already checked its deductions against).
//
// A run is one transaction, in which the engine's runs share it as a DeprBatch. An asset whose
// engine run is refused keeps its mark (so the next run takes it again) and is reported with the
// others that failed once the run is stored; the assets that succeeded keep their schedules and
// lose their marks. A failure that leaves an asset part-written ends the whole run.
#include "server/support/DeprSupport.h"

#include "common/Convert.h"
#include "common/Money.h"
#include "common/ServerError.h"
#include "common/SqlLiteral.h"
#include "server/data/FiscalPeriod.h"
#include "server/engine/CalcDepr.h"
#include "server/engine/DeprStore.h"
#include "server/support/AssetCodes.h"
#include "server/support/BookFigures.h"
#include "server/support/BookStore.h"
#include "server/support/ImportRun.h"
#include "server/support/VehicleLimit.h"

#include <sqlite3.h>

#include <algorithm>
#include <vector>

namespace qel {
namespace {

// The Federal (tax) book, whose figures every other book of an imported asset copies, and the
// AMT book, which takes the Federal allowance as the asset window's label shows it.
constexpr std::int16_t kTaxBook = 1;
constexpr std::int16_t kAmtBook = 3;

// The alternative books the company keeps, in the order AMT (3), State (4), Other (5).
std::vector<std::int16_t> keptBooks(const Recordset& settings) {
    if (settings.IsBOF() && settings.IsEOF())
        return {};
    std::vector<std::int16_t> books;
    if (settings["Amt Book"].toBool())
        books.push_back(3);
    if (settings["State Book"].toBool())
        books.push_back(4);
    if (settings["Other Book"].toBool())
        books.push_back(5);
    return books;
}

// The allowance choice (tenths of the cost: 3, 5, 10) of an imported asset, as the asset window
// ticks the bonus box of a stored asset saved without one and Copy gives it to the books: the
// first rate whose allowance on the Federal figures (the business share of the cost less the
// other deductions and the section 179 expense, times the rate) is the stored allowance in cents,
// for a method that takes an allowance ("MACRS", "MACRS 150", listed property used more than
// 50 % for business) with a life below 21 years; 0 for none.
std::int32_t allowanceChoiceOf(const std::string& method, double life, double cost, double businessFraction,
                               double otherDeductions, double section179, double allowance) {
    const bool takesOne = method == "MACRS" || method == "MACRS 150" ||
                          (method == "Listed" && !ListedAtHalfUseOrLess(method, businessFraction));
    if (!takesOne || !(life < 21) || !(allowance > 0))
        return 0;
    // Compared in cents, as the import stores an allowance: 30 % of 4,285.75 is 1,285.725, stored
    // as 1,285.72.
    const double base = cost * businessFraction - (otherDeductions + section179);
    for (const std::int32_t tenths : {3, 5, 10})
        if (roundToCents(std::max(0.0, base * allowanceRate(tenths))) == roundToCents(allowance))
            return tenths;
    return 0;
}

// The allowance choice of the books of an imported vehicle whose allowance no choice gives (`held`:
// the allowance the sheet gives, within its first-year limit, is below what any rate gives): its
// Federal run deducts that allowance alone from the basis, as the window runs a car typed with the
// 100 % box whose allowance the limit lowered, within the first-year limit of `federalCaps`. The
// 100 % choice runs a book so (a 30 % or 50 % one deducts the whole allowance of its rate, Rev.
// Proc. 2019-13 being for the 100 % rate alone) with the limit of the 50 % and 100 % allowance,
// which is the Federal run's unless it was held to a 30 % limit that differs (2001 to 2003), when
// the books keep that limit with the 30 % choice. 0 for an allowance that is not held.
std::int32_t heldVehicleChoice(bool held, const depr::AutoCaps& federalCaps) {
    if (!held)
        return 0;
    const bool thirtyPercentLimit =
        federalCaps.bonusCode == 3 && federalCaps.amount[5] != federalCaps.amount[6];
    return thirtyPercentLimit ? 3 : 10;
}

// The current row's value of a field the run needs; a Null is refused.
Variant required(const Recordset& rs, const char* field) {
    Variant v = rs[field];
    if (v.isNull())
        throw ServerError(kErrInvalidUseOfNull, "DeprSupport",
                          std::string("Invalid use of Null: the field ") + field + " is empty.",
                          ErrorKind::Conversion);
    return v;
}

// The statement of both row sets: the company's marked rows whose method is known.
std::string markedRows(const std::string& selectList, std::int32_t company) {
    return selectList +
           " FROM tblAssets INNER JOIN tblDeprMethods ON tblAssets.depr_method = tblDeprMethods.ID" +
           " Where DoImportDepr = " + sqlBool(true) + " and company_Id = " + sqlNumber(company);
}

// The vehicle letter of a row: the imported vehicles' type for a row the completion numbered as
// a vehicle (or that still waits for its number, -1), "N" for any other.
std::string vehicleLetter(const Variant& vehicleNum) {
    return !vehicleNum.isNull() && vehicleNum.toInt64() != 0 ? import::kVehicleType : "N";
}

// The caps of an imported vehicle's run: those of the calendar year of its fiscal in-service date
// for its allowance. Refuses a vehicle whose year has no limits for its allowance, which the
// engine would otherwise run without a first-year limit.
depr::AutoCaps importedVehicleCaps(std::int32_t company, const Date& fiscalStart, std::int32_t allowance,
                                   double allowanceBase, double businessFraction, double section179) {
    const int year = companyYearEnd(company).calendarYearOf(fiscalStart);
    const import::VehicleLimit limit = import::importedVehicleLimit(
        import::toInt16(year, "the in-service year"), allowance, allowanceBase, businessFraction, section179);
    if (limit.firstYear <= 0)
        throw ServerError::invalidArgument("DeprSupport",
                                           "The imported vehicle has " + import::missingLimit(limit) +
                                               "; enter them under Maintenance\\Auto Max Limits.");
    return limit.caps;
}

struct Failure {
    std::int32_t asset;
    std::string cause;
    std::int32_t number;
    ErrorKind kind;
};

// The most asset numbers a failure report lists; the rest are counted.
constexpr std::size_t kListedFailures = 10;

// The report of the assets whose run failed: how many, the first ten of them, and the first
// cause. A run of thousands of assets that all fail gives a report of one line, not one that
// lists every asset.
ServerError failureReport(const std::vector<Failure>& failures, std::size_t processed) {
    std::string assets;
    for (std::size_t i = 0; i < failures.size() && i < kListedFailures; ++i)
        assets += (assets.empty() ? "" : ", ") + std::to_string(failures[i].asset);
    if (failures.size() > kListedFailures)
        assets += " and " + std::to_string(failures.size() - kListedFailures) + " more";
    const auto& first = failures.front();
    return ServerError(first.number, "DeprSupport",
                       std::to_string(failures.size()) + " of " + std::to_string(processed) +
                           " imported assets could not be depreciated and stay marked for the next run: " +
                           assets + ". Asset " + std::to_string(first.asset) + ": " + first.cause,
                       first.kind);
}

} // namespace

Recordset DeprSupport::GetImportedAssetsToUpdate(std::int32_t lngCompanyId) {
    return passOn("DeprSupport", "GetImportedAssetsToUpdate", [&] {
        return ExecuteQueryReturnRS(
            markedRows("SELECT Company_Id, Asset_num, sold_date, Method, Life AS Life,"
                       " in_service_date AS in_service_date, book_life, vehicle_num",
                       lngCompanyId));
    });
}

Recordset DeprSupport::GetImportedAssets(std::int32_t lngCompanyId) {
    return passOn("DeprSupport", "GetImportedAssets", [&] {
        return ExecuteQueryReturnRS(
            markedRows("SELECT Company_Id, Asset_num, Cost, [Allowance 30 %],"
                       " bussiness_percent, [179_deduction],  convention,  fiscal_sold_date,"
                       " Method,  sold_amt, other_deductions,  life, vehicle_num,"
                       " fiscal_start_date",
                       lngCompanyId));
    });
}

bool DeprSupport::ResetDoImportDepr(std::int32_t lngCompanyId) {
    return passOn("DeprSupport", "ResetDoImportDepr", [&] {
        return ExecuteQuery("Update tblAssets set DoImportDepr = " + sqlBool(false) +
                            " Where company_Id = " + sqlNumber(lngCompanyId));
    });
}

std::string DeprSupport::GetActualMethod(const std::string& strMethod, double dblBusPercent, double dblLife) {
    return MapMethodForRun(strMethod, dblBusPercent, dblLife).method;
}

bool DeprSupport::DoDeprForImportedAssets(std::int32_t lngCompanyId, std::int32_t lngAssetId, double dblCost,
                                          double dblBusPercent, double dblAllowance, double dbl179,
                                          double dblOtherDeductions, std::int32_t lngSalesAmt, double dblLife,
                                          std::int16_t intConvention, const Date& dtInService,
                                          const Date& dtDateSold, const std::string& strActualMethod,
                                          const std::string& strAuto, const std::string& strMethod,
                                          const std::vector<std::int16_t>& books) {
    return DoDeprForImportedAssets(lngCompanyId, lngAssetId, dblCost, dblBusPercent, dblAllowance, dbl179,
                                   dblOtherDeductions, SalePrice{static_cast<double>(lngSalesAmt)}, dblLife,
                                   intConvention, dtInService, dtDateSold, strActualMethod, strAuto,
                                   strMethod, books);
}

bool DeprSupport::DoDeprForImportedAssets(std::int32_t lngCompanyId, std::int32_t lngAssetId, double dblCost,
                                          double dblBusPercent, double dblAllowance, double dbl179,
                                          double dblOtherDeductions, SalePrice salesPrice, double dblLife,
                                          std::int16_t intConvention, const Date& dtInService,
                                          const Date& dtDateSold, const std::string& strActualMethod,
                                          const std::string& strAuto, const std::string& strMethod,
                                          const std::vector<std::int16_t>& books) {
    return passOn("DeprSupport", " DoDeprForImportedAssets", [&] {
        // The basis and the engine's amounts as the asset window's save gives them: the basis
        // rounded once from the amounts as stored, the allowance with its cents, the section 179
        // expense in whole dollars.
        const std::int32_t basis =
            import::netCost(dblCost, dblBusPercent, dblOtherDeductions, dbl179, dblAllowance);
        const std::int32_t whole179 = wholeDollars32(dbl179, "section 179 amount", "DeprSupport");
        // The run follows the actual method alone, as in the asset window's save.
        const import::RunPlan plan = import::planRun(strActualMethod, basis, dblLife);
        depr::AutoCaps caps;
        if (strAuto != "N" && (plan.kind == RunKind::Macrs || plan.kind == RunKind::Formula))
            caps = importedVehicleCaps(
                lngCompanyId, dtInService, wholeDollars32(dblAllowance, "special allowance", "DeprSupport"),
                import::allowanceBaseOf(dblCost, dblBusPercent, dblOtherDeductions, dbl179), dblBusPercent,
                dbl179);
        CalcDepr engine;
        const auto run = [&](std::int16_t book) {
            switch (plan.kind) {
            case RunKind::Macrs:
                return engine.DoMacrsDepr(
                    basis, dblLife,
                    dollarFigures(dblCost, dblBusPercent, dbl179, dblAllowance, dblOtherDeductions).allowance,
                    lngCompanyId, lngAssetId, intConvention, dtInService, dtDateSold, strAuto, whole179,
                    salesPrice, dblBusPercent, strActualMethod, book, caps);
            case RunKind::Formula:
                return engine.DoDepr(basis, plan.formulaLife, intConvention, lngCompanyId, lngAssetId,
                                     dtInService, dtDateSold, strActualMethod, salesPrice, strAuto,
                                     dblBusPercent, book, caps);
            case RunKind::ZeroListed:
            case RunKind::Clear:
                break;
            }
            // A run sets the gain or loss of a sale; a Federal book that no run depreciates has
            // it set here.
            if (book == kTaxBook && !dtDateSold.isNoDate())
                return engine.DoSaleGainLoss(lngAssetId, basis, salesPrice, dblBusPercent);
            return true;
        };
        if (!run(kTaxBook))
            return false;
        if (books.empty())
            return true;
        // Each book the company keeps takes what the asset window's Copy and Save give it: the
        // Federal figures as stored (the amounts with their cents), the allowance of the choice
        // the window finds for the stored allowance (the AMT book the Federal allowance itself, as
        // its label shows it), or, when no choice gives it (a vehicle's allowance held to its
        // first-year limit), the Federal allowance as stored, with the choice that runs it as the
        // Federal book runs (heldVehicleChoice); and each book runs as the save runs a book.
        BookEntry entry;
        entry.method = strMethod;
        entry.life = dblLife;
        entry.conventionId = intConvention;
        {
            CachedStatement row =
                requireConnection().cached("SELECT depr_method, coalesce(actual_method, '') FROM tblAssets "
                                           "WHERE Company_Id = ? AND Asset_num = ?");
            row.bindAll({Variant(lngCompanyId), Variant(lngAssetId)});
            if (!row.step())
                throw ServerError::invalidArgument("DeprSupport", "The asset " + std::to_string(lngAssetId) +
                                                                      " is not stored.");
            entry.methodId = row.column(0).isNull() ? 0 : row.column(0).toInt32();
            entry.methodCaption = row.column(1).toString();
        }
        BookAmounts& book = entry.amounts;
        book.cost = StoredDollars(dblCost);
        book.businessFraction = dblBusPercent;
        book.section179 = StoredDollars(dbl179);
        book.salvage = StoredDollars(dblOtherDeductions);
        const std::int32_t choice = allowanceChoiceOf(strMethod, dblLife, dblCost, dblBusPercent,
                                                      dblOtherDeductions, dbl179, dblAllowance);
        const std::int32_t federalAllowance = std::max(
            0, wholeDollars32(
                   dollarFigures(dblCost, dblBusPercent, dbl179, dblAllowance, dblOtherDeductions).allowance,
                   "special allowance", "DeprSupport"));
        book.bonusEntry =
            choice > 0 ? choice : heldVehicleChoice(strAuto != "N" && federalAllowance > 0, caps);
        std::vector<BookEntry> entries;
        for (const std::int16_t bookId : books) {
            entry.bookId = bookId;
            book.allowance = 0;
            if (choice > 0)
                book.allowance = bookId == kAmtBook
                                     ? federalAllowance
                                     : CalculateBooksAllowance(allowanceRate(choice), book.businessFraction,
                                                               book.cost, book.section179, book.salvage);
            else
                book.allowance = federalAllowance;
            book.costBasis = CalBookCostBasis(book.cost, book.businessFraction, book.allowance,
                                              book.section179, book.salvage);
            entries.push_back(entry);
        }
        // The books are written all or none, after the Federal book: inside the processing's batch a
        // failure among them leaves the asset part-written, which ends the whole processing.
        StoreAndRunBooks({lngCompanyId, lngAssetId, dtInService, dtDateSold,
                          wholeDollars32(salesPrice.dollars, "disposal amount", "DeprSupport"), strAuto,
                          companyYearEnd(lngCompanyId).calendarYearOf(dtInService)},
                         entries);
        return true;
    });
}

bool DeprSupport::ProcessImportedAssets(std::int32_t lngCompanyId) {
    return passOn("DeprSupport", " ProcessImportedAssets", [&] {
        Connection& conn = requireConnection();
        // The rows are read under the write lock, so that no row marked meanwhile loses its
        // mark to the reset below without having been run.
        Transaction tx(conn);
        DeprBatch batch(conn);
        const std::vector<std::int16_t> books = keptBooks(GetBooksSettings(lngCompanyId));
        Recordset rs = GetImportedAssets(lngCompanyId);
        std::vector<Failure> failures;
        for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) {
            const std::int32_t asset = required(rs, "asset_num").toInt32();
            try {
                const std::string strAuto = vehicleLetter(rs["vehicle_num"]);
                const std::string method = required(rs, "Method").toString();
                const double businessPercent = required(rs, "bussiness_percent").toDouble();
                const double life = required(rs, "Life").toDouble();
                const std::string actualMethod = GetActualMethod(method, businessPercent, life);
                const Date fiscalStart = required(rs, "fiscal_start_date").toDate();
                // The program fills the fiscal dates between the import and this run; without
                // them the engine would date the schedule from 1900.
                if (fiscalStart.isNoDate())
                    throw ServerError::invalidArgument("DeprSupport", "its fiscal start date is not set.");
                const bool done = DoDeprForImportedAssets(
                    required(rs, "Company_id").toInt32(), asset, required(rs, "Cost").toDouble(),
                    businessPercent, required(rs, "allowance 30 %").toDouble(),
                    required(rs, "179_deduction").toDouble(), required(rs, "other_deductions").toDouble(),
                    SalePrice{required(rs, "sold_amt").toDouble()}, life,
                    import::toInt16(required(rs, "Convention").toInt32(), "the convention"), fiscalStart,
                    required(rs, "fiscal_sold_date").toDate(), actualMethod, strAuto, method, books);
                if (!done)
                    failures.push_back(
                        {asset, "the depreciation run stored no schedule.", kErrDatabase, ErrorKind::Sql});
            } catch (const ServerError& e) {
                // A failure that made the database undo the whole transaction, or left an asset
                // part-written, ends the run: nothing may be reported as done.
                if (sqlite3_get_autocommit(conn.handle()) || batch.broken())
                    throw;
                failures.push_back({asset, e.description(), e.number(), e.kind()});
            }
        }
        ResetDoImportDepr(lngCompanyId);
        if (!failures.empty()) {
            Statement keep =
                conn.prepare("Update tblAssets set DoImportDepr = " + sqlBool(true) + " Where Asset_num = ?");
            for (const auto& f : failures) {
                keep.bind(1, Variant(f.asset));
                keep.run();
                keep.reset();
            }
        }
        tx.commit();
        if (!failures.empty())
            throw failureReport(failures, rs.RecordCount());
        return true;
    });
}

} // namespace qel
