// CalcDepr's runs and lookups: the rate-table and formula runs, zero-basis listed property, the
// gain or loss, the one-value query and the financial book's schedule. The vehicle operations
// are in CalcDeprVehicle.cpp.
#include "server/engine/CalcDepr.h"

#include "common/Convert.h"
#include "common/Money.h"
#include "server/data/FiscalPeriod.h"
#include "server/engine/BookMonths.h"
#include "server/engine/DeprRun.h"
#include "server/engine/DeprStore.h"

#include <algorithm>

namespace qel {
namespace {

const char* const kClass = "CalcDepr";

depr::RunAsset runAsset(double netCost, std::int16_t convention, const Date& inService, const Date& sold,
                        const std::string& strAuto, double busPercent) {
    depr::RunAsset asset;
    asset.netCost = netCost;
    asset.convention = convention;
    asset.inService = inService;
    asset.sold = sold;
    asset.vehicle = strAuto != "N";
    asset.busPercent = busPercent;
    return asset;
}

// The calendar in-service year of a run's vehicle: the calendar year of its fiscal date, which
// the company's year-end month tells (a company without one is refused).
int vehicleYear(Connection& conn, const depr::RunAsset& run, std::int32_t company) {
    return companyYearEnd(conn, company).calendarYearOf(run.inService);
}

// Refuses a vehicle run whose caps are not those of its calendar in-service year and type, or
// that has an allowance but caps without an allowance choice.
void requireVehicleCaps(Connection& conn, const depr::RunAsset& run, std::int32_t company,
                        const std::string& strAuto, const depr::AutoCaps& caps) {
    if (run.vehicle)
        depr::checkVehicleCaps(caps, vehicleYear(conn, run, company), depr::maxAutoType(strAuto), run.bonus);
}

// The caps of a run that was given none: for a vehicle, those of its calendar in-service year
// and type for the allowance choice stored for the book; none for any other asset.
depr::AutoCaps storedChoiceCaps(const depr::RunAsset& run, std::int32_t company, std::int32_t asset,
                                std::int16_t book, const std::string& strAuto) {
    checkBook(book);
    if (!run.vehicle)
        return {};
    Connection& conn = requireConnection();
    DeprStore store(conn);
    const std::int16_t code = depr::bonusCodeOfChoice(store.allowanceChoice(company, asset, book));
    return store.vehicleCaps(strAuto, vehicleYear(conn, run, company), code);
}

// Replaces the asset's rows of the book by `rows` as one write and, for the Federal book of a
// sold asset, writes the gain or loss from the rows just written (they are all of the asset's
// Federal rows). A sale after the last row written (the schedule was used up before it) sets the
// gain or loss as well. The basis is the business share of the cost (the run's business
// fraction made it), so the gain sets the same share of the sale price against it; `undeducted`
// is what of it the first year's deductions left (a vehicle's allowance beyond its first-year
// limit), which the run's basis does not hold but the sale still counts.
void replaceRows(Connection& conn, std::int32_t company, std::int16_t book, std::int32_t asset,
                 const std::vector<depr::Row>& rows, const depr::RunAsset& run, SalePrice salesAmt,
                 double undeducted = 0) {
    DeprStore store(conn);
    writeRun(conn, [&] {
        store.replaceRows(company, book, asset, rows);
        if (book == kFederalBook && run.isSold()) {
            double highest = 0;
            for (const depr::Row& row : rows)
                highest = std::max(highest, row.accum);
            // The basis the sale is set against is the one the form shows: the business cost less
            // the allowance the first year deducted, in whole dollars (11,689.20 is 11,689), as
            // the asset window's save sets it when it lowers the allowance to that part.
            const double basis =
                undeducted > 0 ? run.netCost + run.bonus - wholeDollars(run.bonus - undeducted) : run.netCost;
            store.writeGainLoss(asset, basis, salesAmt.dollars, run.busPercent, highest);
        }
    });
}

// The asset's posted periods in period order; an empty amount reads as 0.
std::vector<depr::PostedMonth> postedMonths(Connection& conn, std::int32_t company, std::int32_t asset) {
    const Recordset rs = conn.query("SELECT period, depr, accum_depr FROM tblPeriodDepr WHERE client_num = ?"
                                    " AND asset_num = ? ORDER BY period",
                                    {Variant(company), Variant(asset)});
    std::vector<depr::PostedMonth> out;
    out.reserve(rs.RecordCount());
    for (const RecordsetRow row : rs.rows()) {
        const std::string period = row[0].toString();
        const std::optional<Date> date = parsePeriod(period);
        if (!date)
            throw ServerError(kErrDatabase, kClass,
                              "The posted period '" + period + "' of asset " + std::to_string(asset) +
                                  " is no fiscal period YYYYMM.",
                              ErrorKind::Conversion);
        out.push_back({date->year(), date->month(), row[1].toDouble(), row[2].toDouble()});
    }
    return out;
}

// Replaces txtMisc by the schedule's rows, as one write, and gives the caller's year its end.
void writeBookSchedule(Connection& conn, const depr::BookSchedule& schedule, std::int16_t& year) {
    Transaction tx(conn);
    conn.cached("Delete from txtMisc ").run();
    CachedStatement insert =
        conn.cached("Insert into txtMisc (txtfield1, numField1, numField2) Values(?, ?, ?)");
    for (const depr::Row& row : schedule.rows) {
        insert.bind(1, std::to_string(row.year)).bind(2, row.depr).bind(3, row.accum);
        insert.run();
        insert.reset();
    }
    tx.commit();
    year = static_cast<std::int16_t>(schedule.year);
}

} // namespace

bool CalcDepr::DoZeroListed(std::int32_t lngCompanyId, std::int32_t lngAssetId, const Date& dtInService,
                            std::int16_t bookId) {
    return passOn(kClass, "DoZeroListed", [&] {
        checkBook(bookId);
        if (dtInService.isNoDate())
            throw ServerError::invalidArgument(kClass, "The asset has no in-service date.");
        Connection& conn = requireConnection();
        DeprStore store(conn);
        writeRun(conn, [&] {
            store.deleteRows(lngAssetId, bookId);
            store.insertRows(lngCompanyId, bookId, lngAssetId, {{dtInService.year(), 0, 0}});
        });
        return true;
    });
}

bool CalcDepr::DoMacrsDepr(double dblNetCost, double dblLife, double dblBonus, std::int32_t lngCompanyId,
                           std::int32_t lngAssetId, std::int16_t intConvention, const Date& dtInService,
                           const Date& dtDateSold, const std::string& strAuto, std::int64_t lng179,
                           std::int64_t lngSalesAmt, double dblBusPercent, const std::string& strMethod,
                           std::int16_t bookId) {
    const depr::AutoCaps caps = passOn(kClass, "DoMacrsDepr", [&] {
        return storedChoiceCaps(runAsset(dblNetCost, intConvention, dtInService, dtDateSold, strAuto, 1),
                                lngCompanyId, lngAssetId, bookId, strAuto);
    });
    return DoMacrsDepr(dblNetCost, dblLife, dblBonus, lngCompanyId, lngAssetId, intConvention, dtInService,
                       dtDateSold, strAuto, lng179, lngSalesAmt, dblBusPercent, strMethod, bookId, caps);
}

bool CalcDepr::DoMacrsDepr(double dblNetCost, double dblLife, double dblBonus, std::int32_t lngCompanyId,
                           std::int32_t lngAssetId, std::int16_t intConvention, const Date& dtInService,
                           const Date& dtDateSold, const std::string& strAuto, std::int64_t lng179,
                           std::int64_t lngSalesAmt, double dblBusPercent, const std::string& strMethod,
                           std::int16_t bookId, const depr::AutoCaps& vehicleCaps) {
    return DoMacrsDepr(dblNetCost, dblLife, dblBonus, lngCompanyId, lngAssetId, intConvention, dtInService,
                       dtDateSold, strAuto, lng179, SalePrice{static_cast<double>(lngSalesAmt)},
                       dblBusPercent, strMethod, bookId, vehicleCaps);
}

bool CalcDepr::DoMacrsDepr(double dblNetCost, double dblLife, double dblBonus, std::int32_t lngCompanyId,
                           std::int32_t lngAssetId, std::int16_t intConvention, const Date& dtInService,
                           const Date& dtDateSold, const std::string& strAuto, std::int64_t lng179,
                           SalePrice salesPrice, double dblBusPercent, const std::string& strMethod,
                           std::int16_t bookId, const depr::AutoCaps& vehicleCaps) {
    return passOn(kClass, "DoMacrsDepr", [&] {
        depr::RunAsset asset =
            runAsset(dblNetCost, intConvention, dtInService, dtDateSold, strAuto, dblBusPercent);
        asset.bonus = dblBonus;
        asset.sec179 = static_cast<double>(lng179);
        depr::checkMacrsRun(asset, dblLife);
        checkBook(bookId);

        Connection& conn = requireConnection();
        DeprStore store(conn);
        requireVehicleCaps(conn, asset, lngCompanyId, strAuto, vehicleCaps);
        if (asset.vehicle)
            asset.bonusTaken = store.storedAllowance(lngCompanyId, lngAssetId, bookId);
        const std::string convention = depr::conventionName(intConvention, dtInService.month());
        const std::string table = "tblMacrs" + convention + (strMethod == "MACRS 150" ? "150" : "");
        const std::vector<double> rates = store.readRates(table, convention + formatNumber(dblLife));
        const auto rows = depr::macrsSchedule(asset, dblLife, rates, vehicleCaps, [&](int year) {
            return store.businessPercent(year, lngCompanyId, lngAssetId);
        });
        replaceRows(conn, lngCompanyId, bookId, lngAssetId, rows, asset, salesPrice,
                    depr::undeductedFirstYear(asset, vehicleCaps));
        return true;
    });
}

bool CalcDepr::DoDepr(double NetCost, std::int16_t Life, std::int16_t intConvention,
                      std::int32_t lngCompanyId, std::int32_t lngAssetId, const Date& dtInService,
                      const Date& dtDateSold, const std::string& strMethod, std::int64_t lngSalesAmt,
                      const std::string& strAuto, double dblBusPercent, std::int16_t bookId) {
    const depr::AutoCaps caps = passOn(kClass, "DoDepr", [&] {
        return storedChoiceCaps(runAsset(NetCost, intConvention, dtInService, dtDateSold, strAuto, 1),
                                lngCompanyId, lngAssetId, bookId, strAuto);
    });
    return DoDepr(NetCost, Life, intConvention, lngCompanyId, lngAssetId, dtInService, dtDateSold, strMethod,
                  lngSalesAmt, strAuto, dblBusPercent, bookId, caps);
}

bool CalcDepr::DoDepr(double NetCost, std::int16_t Life, std::int16_t intConvention,
                      std::int32_t lngCompanyId, std::int32_t lngAssetId, const Date& dtInService,
                      const Date& dtDateSold, const std::string& strMethod, std::int64_t lngSalesAmt,
                      const std::string& strAuto, double dblBusPercent, std::int16_t bookId,
                      const depr::AutoCaps& vehicleCaps) {
    return DoDepr(NetCost, Life, intConvention, lngCompanyId, lngAssetId, dtInService, dtDateSold, strMethod,
                  SalePrice{static_cast<double>(lngSalesAmt)}, strAuto, dblBusPercent, bookId, vehicleCaps);
}

bool CalcDepr::DoDepr(double NetCost, std::int16_t Life, std::int16_t intConvention,
                      std::int32_t lngCompanyId, std::int32_t lngAssetId, const Date& dtInService,
                      const Date& dtDateSold, const std::string& strMethod, SalePrice salesPrice,
                      const std::string& strAuto, double dblBusPercent, std::int16_t bookId,
                      const depr::AutoCaps& vehicleCaps) {
    return passOn(kClass, "DoDepr", [&] {
        const depr::RunAsset asset =
            runAsset(NetCost, intConvention, dtInService, dtDateSold, strAuto, dblBusPercent);
        depr::checkFormulaRun(asset, strMethod, Life);
        checkBook(bookId);

        Connection& conn = requireConnection();
        DeprStore store(conn);
        requireVehicleCaps(conn, asset, lngCompanyId, strAuto, vehicleCaps);
        const auto rows =
            depr::formulaSchedule(asset, *depr::formulaFromText(strMethod), Life, vehicleCaps, [&](int year) {
                return store.businessPercent(year, lngCompanyId, lngAssetId);
            });
        replaceRows(conn, lngCompanyId, bookId, lngAssetId, rows, asset, salesPrice);
        return true;
    });
}

bool CalcDepr::DoGainLoss(std::int32_t lngAssetId, std::int64_t lngBasis, std::int64_t lngsalesPrice) {
    return passOn(kClass, "DoGainLoss", [&] {
        DeprStore(requireConnection()).setGainLoss(lngAssetId, lngBasis, lngsalesPrice);
        return true;
    });
}

bool CalcDepr::DoSaleGainLoss(std::int32_t lngAssetId, double dblNetCost, std::int64_t lngSalesAmt,
                              double dblBusPercent) {
    return DoSaleGainLoss(lngAssetId, dblNetCost, SalePrice{static_cast<double>(lngSalesAmt)}, dblBusPercent);
}

bool CalcDepr::DoSaleGainLoss(std::int32_t lngAssetId, double dblNetCost, SalePrice salesPrice,
                              double dblBusPercent) {
    return passOn(kClass, "DoSaleGainLoss", [&] {
        Connection& conn = requireConnection();
        writeRun(conn, [&] {
            DeprStore(conn).setGainLoss(lngAssetId, dblNetCost, salesPrice.dollars, dblBusPercent);
        });
        return true;
    });
}

double CalcDepr::ReturnDouble(const std::string& strSql) {
    Statement statement = requireConnection().prepare(strSql);
    if (!statement.step())
        return 0;
    const Variant value = statement.column(0);
    if (value.isNull())
        throw ServerError(kErrInvalidUseOfNull, kClass,
                          "Invalid use of Null: the query gave an empty value: " + strSql,
                          ErrorKind::Conversion);
    return value.toDouble();
}

bool CalcDepr::CreateSLSchdeule(double Cost, double Life, std::int16_t& Year, std::int16_t InserviceMonth,
                                std::int16_t SoldYear, std::int16_t SoldMonth) {
    depr::checkBookSchedule(Cost, Life, Year, InserviceMonth, SoldYear, SoldMonth);
    writeBookSchedule(requireConnection(),
                      depr::bookSlSchedule(Cost, Life, Year, InserviceMonth, SoldYear, SoldMonth), Year);
    return true;
}

bool CalcDepr::CreateBookSchedule(std::int32_t lngCompanyId, std::int32_t lngAssetId, double Cost,
                                  double Life, std::int16_t& Year, std::int16_t InserviceMonth,
                                  std::int16_t SoldYear, std::int16_t SoldMonth) {
    depr::checkBookSchedule(Cost, Life, Year, InserviceMonth, SoldYear, SoldMonth);
    Connection& conn = requireConnection();
    const std::vector<depr::PostedMonth> posted = postedMonths(conn, lngCompanyId, lngAssetId);
    // Whether the posting catches the asset up to its book (Do_Depr_adj).
    const Recordset asset =
        conn.query("SELECT Do_Depr_adj FROM tblAssets WHERE Asset_num = ? AND Company_Id = ?",
                   {Variant(lngAssetId), Variant(lngCompanyId)});
    const bool catchesUp = !asset.IsEOF() && asset[0].toBool();
    writeBookSchedule(
        conn, depr::bookSlSchedule(Cost, Life, Year, InserviceMonth, SoldYear, SoldMonth, posted, catchesUp),
        Year);
    return true;
}

} // namespace qel
