// CalcDepr: the depreciation engine, the only writer of the yearly depreciation rows (tblDepr).
//
// A run replaces an asset's rows of one book by one row per fiscal year from the year it was
// placed in service until its basis is used up or it is sold, and for the Federal book (1) sets
// the asset's gain or loss when it is sold (that of its business part: the business fraction of
// the sale price less the basis not yet depreciated): DoMacrsDepr for "MACRS" and "MACRS 150"
// (rates from the MACRS tables), DoDepr for "S/L", "Amortize", "ADS", "Macrs27", "Macrs31",
// "Macrs39" (rates from formulas), DoZeroListed for listed property whose basis went to section
// 179. Vehicles (strAuto other than "N") are held within the caps of their run: those of the
// vehicle's calendar in-service year and type for the allowance choice of the book the run is
// for, given to the run (GetVehicleCaps) or, by the runs without them, looked up for the book's
// stored choice; a run whose caps are not of the vehicle's year and type is refused. Each year
// is weighted by that year's business use, and the schedule continues after the table years,
// each year at most the business share of the cap of the fourth and later years, until the
// basis is used up. CreateSLSchdeule and CreateBookSchedule leave the financial book's
// schedule in the work table txtMisc.
//
// The stored yearly amounts add up to the accumulated amount: whole dollars for an asset that is
// no vehicle, ending at its basis rounded to whole dollars; cents for a vehicle (DeprRun.h, Row).
// Rows written by an earlier version keep their amounts until the asset's next run.
//
// Each run's input is checked and its rows computed before anything is touched; a refused input,
// or any failure, leaves the book's previous rows as they were (every run is one transaction, a
// savepoint inside a caller's transaction; see DeprBatch for runs that share the caller's
// transaction). Failures leave as ServerError number kPassedThrough with "CalcDepr" and
// the operation's name, the cause kept; ReturnDouble, CreateSLSchdeule and CreateBookSchedule
// pass the error on as it reached them. Dates are fiscal dates: the month number is the fiscal
// month (1 = first month of the fiscal year) and the year the fiscal year; 1900-01-01 means not
// sold. Amounts are dollars.
//
// The object keeps no state, and no run reads caps another run or lookup left behind.
// The arithmetic lives in DeprYear.h, DeprRun.h and BookMonths.h, the statements in DeprStore.h.
#pragma once

#include "common/Date.h"
#include "common/Money.h"
#include "server/data/Database.h"
#include "server/engine/DeprYear.h"

#include <cstdint>
#include <functional>
#include <string>

namespace qel {

class CalcDepr : public ServerObject {
public:
    // Gives listed property whose basis is used up by section 179 one row of 0 for its fiscal
    // in-service year in the book, replacing the book's rows of the asset. True.
    bool DoZeroListed(std::int32_t lngCompanyId, std::int32_t lngAssetId, const Date& dtInService,
                      std::int16_t bookId);

    // Rate-table run of dblNetCost (basis after business use, section 179 and allowance) over
    // dblLife years with the convention's table (tblMacrs + convention name, + "150" when
    // strMethod is exactly "MACRS 150"). dblBonus and lng179 are the first-year allowance and
    // section 179 expense that reduced the basis, which the vehicle caps count: a vehicle's first
    // year deducts them and its depreciation together up to its first-year limit, and what the
    // limit leaves of them is recovered after the recovery period and counts in the basis of a
    // sale (depr::undeductedFirstYear). lngSalesAmt is the sale price, of which dblBusPercent
    // counts against the basis for the gain or loss. True.
    // A vehicle takes the caps of its calendar in-service year (from dtInService and the
    // company's fiscal year-end month) and type for the allowance choice stored for the book
    // (DeprStore::allowanceChoice).
    // Refused: a life below 1, an unknown convention, a life the table has no rates for, a
    // vehicle without business use, a vehicle whose year and type have no caps ("no vehicle
    // limits for 1996 Gas: add them under the auto rates"), a vehicle's allowance without an
    // allowance choice, a sale before the in-service date, an unknown book.
    bool DoMacrsDepr(double dblNetCost, double dblLife, double dblBonus, std::int32_t lngCompanyId,
                     std::int32_t lngAssetId, std::int16_t intConvention, const Date& dtInService,
                     const Date& dtDateSold, const std::string& strAuto, std::int64_t lng179,
                     std::int64_t lngSalesAmt, double dblBusPercent, const std::string& strMethod,
                     std::int16_t bookId);
    // The same run of a vehicle held to `vehicleCaps` (GetVehicleCaps of its calendar in-service
    // year, type and the book's own allowance choice); refused as above when they are not those
    // of the vehicle's year and type, or carry no choice while dblBonus is above 0. An asset that
    // is no vehicle does not read them.
    bool DoMacrsDepr(double dblNetCost, double dblLife, double dblBonus, std::int32_t lngCompanyId,
                     std::int32_t lngAssetId, std::int16_t intConvention, const Date& dtInService,
                     const Date& dtDateSold, const std::string& strAuto, std::int64_t lng179,
                     std::int64_t lngSalesAmt, double dblBusPercent, const std::string& strMethod,
                     std::int16_t bookId, const depr::AutoCaps& vehicleCaps);
    // The same run whose sale price keeps its cents: the gain sets the business share of the
    // price as sold against the basis, rounded once.
    bool DoMacrsDepr(double dblNetCost, double dblLife, double dblBonus, std::int32_t lngCompanyId,
                     std::int32_t lngAssetId, std::int16_t intConvention, const Date& dtInService,
                     const Date& dtDateSold, const std::string& strAuto, std::int64_t lng179,
                     SalePrice salesPrice, double dblBusPercent, const std::string& strMethod,
                     std::int16_t bookId, const depr::AutoCaps& vehicleCaps);

    // The first-year cap of the calendar in-service year and type ("G" Gas, "E" Electric, "T"
    // Truck/Van) in tblMaxAuto for the bonus code (3: 30 % allowance, 5: 50 % or 100 %), in
    // whole dollars ([Yr 1 + 30%] for 3, [Yr 1 + 50%] for 5, [Max Year 1] otherwise), -3 or -5
    // when that bonus cap is 0, and 0 when there is no row. Only answers: no run reads it.
    std::int32_t GetAutoMaxRates(const std::string& strAuto, std::int16_t intYear, std::int16_t intBonus);

    // The caps of the calendar in-service year and type for the allowance choice intBonus (as
    // GetAutoMaxRates; any code but 3 and 5 is no choice), which a vehicle's run of one book
    // takes; caps of year 0 when tblMaxAuto has no row (a run refuses them).
    depr::AutoCaps GetVehicleCaps(const std::string& strAuto, std::int16_t intYear, std::int16_t intBonus);

    // Formula run of NetCost over Life years for strMethod "S/L", "Amortize", "ADS", "Macrs27",
    // "Macrs31" or "Macrs39" (lives 28, 32, 39 for the last three). True. Refused as DoMacrsDepr,
    // and also any other method, "ADS" with the convention None, and a vehicle whose basis is 0.
    bool DoDepr(double NetCost, std::int16_t Life, std::int16_t intConvention, std::int32_t lngCompanyId,
                std::int32_t lngAssetId, const Date& dtInService, const Date& dtDateSold,
                const std::string& strMethod, std::int64_t lngSalesAmt, const std::string& strAuto,
                double dblBusPercent, std::int16_t bookId);
    // The same run of a vehicle held to `vehicleCaps`, as the second DoMacrsDepr.
    bool DoDepr(double NetCost, std::int16_t Life, std::int16_t intConvention, std::int32_t lngCompanyId,
                std::int32_t lngAssetId, const Date& dtInService, const Date& dtDateSold,
                const std::string& strMethod, std::int64_t lngSalesAmt, const std::string& strAuto,
                double dblBusPercent, std::int16_t bookId, const depr::AutoCaps& vehicleCaps);
    // The same run whose sale price keeps its cents, as the DoMacrsDepr of a SalePrice.
    bool DoDepr(double NetCost, std::int16_t Life, std::int16_t intConvention, std::int32_t lngCompanyId,
                std::int32_t lngAssetId, const Date& dtInService, const Date& dtDateSold,
                const std::string& strMethod, SalePrice salesPrice, const std::string& strAuto,
                double dblBusPercent, std::int16_t bookId, const depr::AutoCaps& vehicleCaps);

    // Older vehicle continuation: adds rows of dbldepr a year from intInServiceYear on until the
    // accumulated amount (from dblAccumDepr) reaches dblNetCost, the last cut to it. The rows
    // name no book and so belong to the Federal book. Nothing is deleted first.
    void FinishAutoDepr(double dblNetCost, double dblAccumDepr, double dbldepr, std::int16_t intInServiceYear,
                        std::int32_t lngCompanyId, std::int32_t lngAssetId);

    // Vehicle continuation after the table years: adds the book's rows from intInServiceYear on.
    // dblUnRecoveredBalance is the full-use basis left; each year it shrinks by dbldepr (the last
    // year cut to it) and the row takes the year's business share of that (the year's vehicle
    // use, else dblBusPercent), in cents; not past intSoldYear (0 = unsold); it ends when the
    // business share of dbldepr rounds to 0. dblAccumDepr is the accumulated amount before.
    // dblNetCost and lng179 are not used. Nothing is deleted first; no gain or loss is set.
    void FinishAutoDepr_P(double dblNetCost, double dblAccumDepr, double dbldepr,
                          std::int16_t intInServiceYear, std::int32_t lngCompanyId, std::int32_t lngAssetId,
                          std::int64_t lng179, double dblBusPercent, std::int16_t intSoldYear,
                          double dblUnRecoveredBalance, std::int16_t bookId);

    // Writes the asset's gain_loss: lngsalesPrice + the highest accumulated depreciation of its
    // Federal book rows - lngBasis, in whole dollars. True.
    bool DoGainLoss(std::int32_t lngAssetId, std::int64_t lngBasis, std::int64_t lngsalesPrice);
    // Writes the gain_loss of a sold asset from its Federal rows as they stand: the business share
    // dblBusPercent of lngSalesAmt + the highest accumulated depreciation of its Federal rows (0
    // when it has none) - dblNetCost, rounded half to even to whole dollars once, as a run writes
    // it in the year of sale. For an asset whose Federal book no run depreciates (one that is not
    // depreciated, or whose basis is all expensed), and for a gain set against another basis than
    // the run's. True.
    bool DoSaleGainLoss(std::int32_t lngAssetId, double dblNetCost, std::int64_t lngSalesAmt,
                        double dblBusPercent);
    // The same with the sale price as stored, its cents kept.
    bool DoSaleGainLoss(std::int32_t lngAssetId, double dblNetCost, SalePrice salesPrice,
                        double dblBusPercent);

    // The business-use fraction of the vehicle use row of the year, company and asset; 0 when
    // there is none.
    double GetBusinessPercent(std::int16_t intYear, std::int32_t lngCompanyId, std::int32_t lngAssetId);

    // The first field of the first row of one query as a double; 0 when there is no row. A Null
    // value fails (invalid use of Null). Errors pass on unchanged.
    double ReturnDouble(const std::string& strSql);

    // Empties txtMisc and writes the financial book's schedule of Cost over Life years into it, one
    // row per fiscal year whose amount is not 0 (txtfield1 the year as text, numField1 the year's
    // amount, numField2 the accumulated amount, both in cents): the months that monthly book
    // depreciation would charge an asset placed in service in fiscal month InserviceMonth of the
    // fiscal year Year, by the posting's own rule (BookMonths.h), so that the yearly amounts add
    // up to the accumulated amounts and forecast what the posting stores. A sale in fiscal month
    // SoldMonth of SoldYear charges no month from its month on and ends the schedule when the
    // schedule reaches SoldYear (from Year to the year of its last month); a SoldYear it never
    // reaches (0, an earlier or a later year) means not sold, and its SoldMonth is not read. Year
    // ends at the sale year when a sale ends the schedule before its last month, else at the year
    // after the last row. True. Refused: a life below 1, an in-service month outside 1 to 12, the
    // month of a sale that ends the schedule outside 1 to 12, a schedule that would run past the
    // year 9999. Errors pass on unchanged.
    bool CreateSLSchdeule(double Cost, double Life, std::int16_t& Year, std::int16_t InserviceMonth,
                          std::int16_t SoldYear, std::int16_t SoldMonth);

    // As CreateSLSchdeule, for asset lngAssetId of company lngCompanyId, whose posted periods
    // (tblPeriodDepr) give the years they cover: such a year holds the accumulated amount of its
    // last posted period, in cents, and its amount is what that grew by over the year; the months
    // after the last posted period are forecast onto it, and those before the first are held to
    // what that period counted as depreciated before it. An asset without posted periods gets
    // CreateSLSchdeule's schedule. True. Refused and errors as CreateSLSchdeule.
    bool CreateBookSchedule(std::int32_t lngCompanyId, std::int32_t lngAssetId, double Cost, double Life,
                            std::int16_t& Year, std::int16_t InserviceMonth, std::int16_t SoldYear,
                            std::int16_t SoldMonth);
};

// Runs of CalcDepr inside a transaction that the caller already holds and whose failures it
// handles asset by asset, as the processing of imported assets does. While a DeprBatch lives, the
// runs of its thread on its connection write straight into the caller's transaction instead of
// each opening a savepoint, whose statement journal would cost a quarter of a run. A run checks
// its input and computes its rows before its first write, so a refused run leaves nothing behind;
// a failure during its writes leaves that asset part-written and marks the batch broken: the
// caller must then let its whole transaction roll back. Batches nest; the inner one applies.
class DeprBatch {
public:
    // Refuses (InvalidArgument) a connection without an open transaction.
    explicit DeprBatch(Connection& conn);
    ~DeprBatch();
    DeprBatch(const DeprBatch&) = delete;
    DeprBatch& operator=(const DeprBatch&) = delete;

    // True once a run failed part-way through its writes.
    bool broken() const { return broken_; }

private:
    friend void writeRun(Connection& conn, const std::function<void()>& write);

    Connection& conn_;
    DeprBatch* outer_; // the batch this one hides, restored when it ends
    bool broken_ = false;
};

} // namespace qel
