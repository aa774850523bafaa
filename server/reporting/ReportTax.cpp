// Report queries of the Federal tax book (book 1): the three depreciation worksheets, the
// section 179 worksheet, new, disposed and 50-year assets, and the AMT differences.
#include "server/reporting/ReportStatements.h"

#include "common/SqlLiteral.h"
#include "server/support/DeprSupport.h"

namespace qel::report {
namespace {

// Every money figure is in whole dollars as the Federal book deducts it (ReportFrame.h), so that
// the lists, their totals and the tax worksheet's export show what the rows and Form 4562 take.
//
// The asset's cost times its business fraction, less its section 179 expense, its special
// allowance and its other deductions, each in whole dollars; empty when any part is empty.
const std::string kTaxCostBasis = basisDollarsSql(taxFigures());
const std::string kTaxPercent = "tblAssets.bussiness_percent * 100";
const std::string kTaxCost = wholeDollarsSql("tblAssets.Cost");
const std::string kDepr = wholeDollarsSql("tblDepr.depr");

// The names of the asset's method and convention. A code only names what the asset holds, so a
// method or convention without a row keeps the asset in the report, with an empty name.
const std::string kCodeNames = " LEFT JOIN tblDeprMethods ON tblAssets.depr_method = tblDeprMethods.ID"
                               " LEFT JOIN tblConvention ON tblAssets.convention = tblConvention.id";

// The worksheet of the year's book-1 rows; `newOnly` keeps the assets placed in service in the
// year and orders by method and life alone.
ReportStatement wrkSheet(std::int32_t companyId, std::int16_t year, bool newOnly) {
    std::string sql = "SELECT tblDeprMethods.Method AS Method, tblAssets.Asset_name AS Description, "
                      "tblAssets.Asset_num AS [Asset #  ], tblAssets.In_Service_date AS [In Service], " +
                      kTaxCost + " AS [Asset Cost ], " + kTaxPercent + " AS [Percent], " + kTaxCostBasis +
                      " AS [Cost Basis], tblConvention.Abbreviation AS Conv, tblAssets.life AS [Life], " +
                      wholeDollarsSql("tblDepr.accum_depr") + " AS [Accum Depr], " + kDepr +
                      " AS [Depreciation]"
                      " FROM tblAssets INNER JOIN tblDepr ON tblAssets.Asset_num = tblDepr.asset_num" +
                      kCodeNames + " WHERE tblDepr.[year] = " + sqlNumber(year) +
                      " AND tblAssets.Company_Id = " + sqlNumber(companyId) + " AND tblDepr.BookId = 1";
    if (newOnly)
        sql += " AND " + fiscalYearIs("tblAssets.fiscal_start_date", year) +
               " ORDER BY tblDeprMethods.Method, tblAssets.life";
    else
        sql += " ORDER BY tblDeprMethods.Method, tblAssets.life, tblAssets.In_Service_date";
    return {sql, {money(4), percent(5), money(6), money(9), money(10)}};
}

} // namespace

ReportStatement assetWrkSheet(std::int32_t companyId, std::int16_t year) {
    return wrkSheet(companyId, year, false);
}

ReportStatement newAssetWrkSheet(std::int32_t companyId, std::int16_t year) {
    return wrkSheet(companyId, year, true);
}

ReportStatement currentWrkSheet(std::int32_t companyId, std::int16_t year) {
    const std::string sql =
        "SELECT tblDeprMethods.Method AS Method, substr(tblAssets.Asset_name, 1, 30) AS Description, "
        "tblAssets.Asset_num AS [Asset #  ], tblAssets.In_Service_date AS [In Service], " +
        kTaxCost + " AS [Asset Cost ], " + kTaxPercent + " AS [Percent], " + kTaxCostBasis +
        " AS [Cost Basis], tblConvention.Abbreviation AS Conv, tblAssets.life AS [Life], " +
        allowanceDollarsSql(taxFigures()) + " AS Bonus, " + section179DollarsSql(taxFigures()) +
        " AS [179], " + kDepr + " AS [Depreciation], " + kTaxCostBasis + " - " + kDepr +
        " AS [Net Book Value]"
        " FROM tblAssets INNER JOIN tblDepr ON tblAssets.Asset_num = tblDepr.asset_num" +
        kCodeNames + " WHERE tblDepr.[year] = " + sqlNumber(year) +
        " AND tblAssets.Company_Id = " + sqlNumber(companyId) + " AND tblDepr.BookId = 1 AND " +
        fiscalYearIs("tblAssets.fiscal_start_date", year) + " ORDER BY tblDeprMethods.Method, tblAssets.life";
    return {sql, {text(1, 30), money(4), percent(5), money(6), money(9), money(10), money(11), money(12)}};
}

ReportStatement wrkSheet179(std::int32_t companyId, std::int16_t year) {
    // A ticked Yes/No column is any non-zero value.
    const std::string sql =
        "SELECT Asset_name AS Description, Asset_num AS [Asset #], " + businessDollarsSql(taxFigures()) +
        " AS [Basis      ], " + section179DollarsSql(taxFigures()) +
        " AS [179 Deduction]"
        " FROM tblAssets WHERE Company_Id = " +
        sqlNumber(companyId) + " AND " + fiscalYearIs("fiscal_start_date", year) +
        " AND Type_179 <> 0 AND (" + fiscalYearOf("fiscal_sold_date") + " > " + sqlNumber(year) +
        " OR fiscal_sold_date = " + sqlDate(Date::noDate()) + ") ORDER BY Asset_name";
    return {sql, {money(2), money(3)}};
}

ReportStatement newAssets(std::int32_t companyId, std::int16_t year) {
    const std::string sql =
        "SELECT tblAssets.Asset_name AS Description, tblAssets.Asset_num AS [Asset #   ], "
        "tblAssets.In_Service_date AS [In Service  ], tblDeprMethods.Method AS Method, "
        "tblAssets.life AS [Life], " +
        kTaxPercent + " AS [Percent], " + kTaxCost + " AS [Asset Cost ], " +
        allowanceDollarsSql(taxFigures()) + " AS Allowances, " + section179DollarsSql(taxFigures()) +
        " AS [179 Ded ], " + salvageDollarsSql(taxFigures()) +
        " AS [Other Ded]"
        " FROM tblAssets LEFT JOIN tblDeprMethods ON tblAssets.depr_method = tblDeprMethods.ID"
        " WHERE tblAssets.Company_Id = " +
        sqlNumber(companyId) + " AND " + fiscalYearIs("tblAssets.fiscal_start_date", year) + " AND " +
        fiscalYearOf("tblAssets.fiscal_sold_date") + " <> " + sqlNumber(year) +
        " AND IFNULL(tblDeprMethods.Method, '') <> 'Non-Depr'"
        " ORDER BY tblDeprMethods.Method, tblAssets.life";
    return {sql, {percent(5), money(6), money(7), money(8), money(9)}};
}

ReportStatement disposedAssets(std::int32_t companyId, std::int16_t year) {
    const std::string sql =
        "SELECT tblAssets.Asset_name AS Description, tblAssets.Asset_num AS [Asset #], "
        "tblAssets.In_Service_date AS [In Service], tblAssets.sold_date AS [Sold Date], " +
        kTaxCostBasis + " AS [Cost Basis  ], " + wholeDollarsSql(accumulatedAtYearEnd(1, year)) +
        " AS [Accum Depr   ], " + wholeDollarsSql("tblAssets.sold_amt") + " AS [Sold Amount ], " +
        wholeDollarsSql("tblAssets.gain_Loss") +
        " AS [Gain/Loss   ]"
        " FROM tblAssets WHERE " +
        fiscalYearIs("tblAssets.fiscal_sold_date", year) +
        " AND tblAssets.Company_Id = " + sqlNumber(companyId) + " ORDER BY tblAssets.sold_date";
    return {sql, {money(4), money(5), money(6), money(7)}};
}

ReportStatement detailDepr(std::int32_t companyId, std::int16_t year) {
    // The method and its life select the asset; the convention and the actual method of the lives
    // table only name what it holds, so an asset without a row of either stays, with an empty name.
    const std::string sql =
        "SELECT tblAssets.Asset_name AS Description, tblAssets.Asset_num AS [Asset #], "
        "tblDeprMethods.Method AS Method, tblAssets.In_Service_date AS [In Service], "
        "tblAssets.life AS [Life  ], tblLives.Method AS [Actual Method], "
        "tblConvention.Abbreviation AS Convention, " +
        kTaxCostBasis + " AS [Cost Basis    ], " + kDepr +
        " AS [Depreciation]"
        " FROM tblAssets INNER JOIN tblDeprMethods ON tblDeprMethods.ID = tblAssets.depr_method"
        " INNER JOIN tblDepr ON tblAssets.Asset_num = tblDepr.asset_num"
        " AND tblAssets.Company_Id = tblDepr.Client_num"
        " LEFT JOIN tblConvention ON tblAssets.convention = tblConvention.id"
        " LEFT JOIN tblLives ON tblAssets.life = tblLives.Life AND tblLives.Type = tblDeprMethods.Method"
        " WHERE (tblDeprMethods.Method = 'ADS' OR tblDeprMethods.Method = 'MACRS')"
        " AND tblAssets.life = 50 AND tblAssets.Company_Id = " +
        sqlNumber(companyId) + " AND tblDepr.[year] = " + sqlNumber(year) + " AND " +
        fiscalYearIs("tblAssets.fiscal_start_date", year) +
        " AND tblDepr.BookId = 1"
        " ORDER BY tblDeprMethods.Method";
    return {sql, {money(7), money(8)}};
}

ReportStatement amtDifferences(std::int32_t companyId, std::int16_t year) {
    // Every year in which either book has a row of an asset the AMT book keeps: a book whose
    // schedule runs past the other's still has its years, the other book's depreciation 0 in them.
    // An asset outside the AMT book (no book-3 settings and no book-3 row) has no difference to
    // show, and stays out.
    const std::string federal = wholeDollarsSql("IFNULL(tblDepr.depr, 0)");
    const std::string amt = wholeDollarsSql("IFNULL(tblDepr_1.depr, 0)");
    const std::string sql =
        "SELECT tblAssets.Asset_name AS [Asset Description], tblAssets.Asset_num AS [Asset #], "
        "tblAssets.Life AS [Life  ], tblAssets.In_Service_date AS [In Service], " +
        kTaxPercent + " AS [Percent], tblAssets.actual_method AS [Method ], " + kTaxCost +
        " AS [Cost         ], " + federal + " AS [Federal Depr], " + amt + " AS [AMT Depr    ], " + federal +
        " - " + amt +
        " AS Difference"
        " FROM tblAssets LEFT JOIN tblDepr ON tblAssets.Asset_num = tblDepr.asset_num"
        " AND tblAssets.Company_Id = tblDepr.Client_num AND tblDepr.[year] = " +
        sqlNumber(year) +
        " AND tblDepr.BookId = 1"
        " LEFT JOIN tblDepr AS tblDepr_1 ON tblAssets.Asset_num = tblDepr_1.asset_num"
        " AND tblAssets.Company_Id = tblDepr_1.Client_num AND tblDepr_1.[year] = " +
        sqlNumber(year) +
        " AND tblDepr_1.BookId = 3"
        " WHERE tblAssets.Company_Id = " +
        sqlNumber(companyId) +
        " AND (tblDepr_1.asset_num IS NOT NULL OR (tblDepr.asset_num IS NOT NULL AND EXISTS (SELECT 1 FROM "
        "tblBookMethods WHERE tblBookMethods.AssetId = tblAssets.Asset_num AND tblBookMethods.ClientId = "
        "tblAssets.Company_Id AND tblBookMethods.BookId = 3)))"
        " ORDER BY tblAssets.Asset_name";
    return {sql, {percent(4), money(6), money(7), money(8), money(9)}};
}

} // namespace qel::report

namespace qel {

Recordset DeprSupport::GetAssetWrkSheet(std::int32_t lngCompanyId, std::int16_t intYear) {
    return passOn("DeprSupport", "GetAssetWrkSheet",
                  [&] { return report::run(report::assetWrkSheet(lngCompanyId, intYear)); });
}

Recordset DeprSupport::GetNewAssetWrkSheet(std::int32_t lngCompanyId, std::int16_t intYear) {
    return passOn("DeprSupport", "GetNewAssetWrkSheet",
                  [&] { return report::run(report::newAssetWrkSheet(lngCompanyId, intYear)); });
}

Recordset DeprSupport::GetCurrentWrkSheet(std::int32_t lngCompanyId, std::int16_t intYear) {
    return passOn("DeprSupport", "GetCurrentWrkSheet",
                  [&] { return report::run(report::currentWrkSheet(lngCompanyId, intYear)); });
}

Recordset DeprSupport::Get179WrkSheet(std::int32_t lngCompanyId, std::int16_t intYear) {
    return passOn("DeprSupport", "Get179WrkSheet",
                  [&] { return report::run(report::wrkSheet179(lngCompanyId, intYear)); });
}

Recordset DeprSupport::GetNewAssets(std::int32_t lngCompanyId, std::int16_t intYear) {
    return passOn("DeprSupport", "GetNewAssets",
                  [&] { return report::run(report::newAssets(lngCompanyId, intYear)); });
}

Recordset DeprSupport::GetDisposedAssets(std::int32_t lngCompanyId, std::int16_t intYear) {
    return passOn("DeprSupport", "GetDisposedAssets",
                  [&] { return report::run(report::disposedAssets(lngCompanyId, intYear)); });
}

Recordset DeprSupport::GetDetailDepr(std::int32_t lngCompanyId, std::int16_t intYear) {
    return passOn("DeprSupport", "GetDetailDepr",
                  [&] { return report::run(report::detailDepr(lngCompanyId, intYear)); });
}

Recordset DeprSupport::GetAMTdifferences(std::int32_t lngCompanyId, std::int16_t intYear) {
    return passOn("DeprSupport", "GetAMTdifferences",
                  [&] { return report::run(report::amtDifferences(lngCompanyId, intYear)); });
}

} // namespace qel
