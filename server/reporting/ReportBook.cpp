// Report queries of the alternative books (3 AMT, 4 State, 5 Other): cost, life, business
// fraction, section 179, allowance, salvage and convention come from the asset's row of the book
// in tblBookMethods and the depreciation from the book's rows of tblDepr.
#include "server/reporting/ReportStatements.h"

#include "common/SqlLiteral.h"
#include "server/support/DeprSupport.h"

namespace qel::report {
namespace {

// Every money figure is in whole dollars as the book deducts it (ReportFrame.h), as in the tax
// book's reports.
//
// The book cost times the book's business fraction, less the book's section 179 expense, its
// special allowance and its salvage value, each in whole dollars.
const std::string kBookCostBasis = basisDollarsSql(bookFigures());
const std::string kBookPercent = "tblBookMethods.BusinessPercent * 100";
const std::string kBookCost = wholeDollarsSql("tblBookMethods.Cost");
const std::string kDepr = wholeDollarsSql("tblDepr.depr");

// The book worksheet: grouped under the asset's tax method and ordered by its tax life, while
// life, cost and convention are the book's own. A method or convention without a row keeps the
// asset, with an empty name.
ReportStatement booksWrkSheet(std::int32_t companyId, std::int16_t year, std::int16_t bookId, bool newOnly) {
    std::string sql = "SELECT tblDeprMethods.Method AS Method, tblAssets.Asset_name AS Description, "
                      "tblAssets.Asset_num AS [Asset #], tblAssets.In_Service_date AS [In Service], " +
                      kBookCost + " AS [Asset Cost], " + kBookPercent + " AS [Percent], " + kBookCostBasis +
                      " AS [Cost Basis], tblConvention.Abbreviation AS Conv, tblBookMethods.Life AS Life, " +
                      wholeDollarsSql("tblDepr.accum_depr") + " AS [Accum Depr], " + kDepr +
                      " AS Depreciation"
                      " FROM tblAssets LEFT JOIN tblDeprMethods ON tblAssets.depr_method = tblDeprMethods.ID"
                      " INNER JOIN tblDepr ON tblAssets.Asset_num = tblDepr.asset_num"
                      " INNER JOIN tblBookMethods ON tblAssets.Asset_num = tblBookMethods.AssetId"
                      " AND tblAssets.Company_Id = tblBookMethods.ClientId"
                      " LEFT JOIN tblConvention ON tblConvention.id = tblBookMethods.ConventionId"
                      " WHERE tblDepr.[Year] = " +
                      sqlNumber(year) + " AND tblAssets.Company_Id = " + sqlNumber(companyId) +
                      " AND tblDepr.BookId = " + sqlNumber(bookId) +
                      " AND tblBookMethods.BookId = " + sqlNumber(bookId);
    if (newOnly)
        sql += " AND " + fiscalYearIs("tblAssets.fiscal_start_date", year);
    sql += " ORDER BY tblDeprMethods.Method, tblAssets.life, tblAssets.In_Service_date";
    return {sql, {money(4), percent(5), money(6), money(9), money(10)}};
}

} // namespace

ReportStatement booksAssetWrkSheet(std::int32_t companyId, std::int16_t year, std::int16_t bookId) {
    return booksWrkSheet(companyId, year, bookId, false);
}

ReportStatement newBooksAssetWrkSheet(std::int32_t companyId, std::int16_t year, std::int16_t bookId) {
    return booksWrkSheet(companyId, year, bookId, true);
}

ReportStatement books179WrkSheet(std::int32_t companyId, std::int16_t year, std::int16_t bookId) {
    // The basis takes the asset's tax business fraction, not the book's.
    FigureColumns atTaxUse = bookFigures();
    atTaxUse.fraction = "tblAssets.bussiness_percent";
    const std::string sql =
        "SELECT tblAssets.Asset_name AS Description, tblAssets.Asset_num AS [Asset #], " +
        businessDollarsSql(atTaxUse) + " AS [Basis      ], " + section179DollarsSql(bookFigures()) +
        " AS [179 Deduction]"
        " FROM tblAssets, tblBookMethods"
        " WHERE tblBookMethods.AssetId = tblAssets.Asset_num AND tblBookMethods.ClientId = "
        "tblAssets.Company_Id"
        " AND tblBookMethods.BookId = " +
        sqlNumber(bookId) + " AND tblAssets.Company_Id = " + sqlNumber(companyId) + " AND " +
        fiscalYearIs("tblAssets.fiscal_start_date", year) + " AND tblAssets.Type_179 <> 0 AND (" +
        fiscalYearOf("tblAssets.fiscal_sold_date") + " > " + sqlNumber(year) +
        " OR tblAssets.fiscal_sold_date = " + sqlDate(Date::noDate()) + ") ORDER BY tblAssets.Asset_name";
    return {sql, {money(2), money(3)}};
}

ReportStatement booksNewAssets(std::int32_t companyId, std::int16_t year, std::int16_t bookId) {
    const std::string sql =
        "SELECT tblAssets.Asset_name AS Description, tblAssets.Asset_num AS [Asset #], "
        "tblAssets.In_Service_date AS [In Service], tblDeprMethods.Method AS Method, "
        "tblBookMethods.Life AS [Life  ], " +
        kBookPercent + " AS [Percent], " + kBookCost + " AS [Cost           ], " +
        section179DollarsSql(bookFigures()) + " AS Section179, " + allowanceDollarsSql(bookFigures()) +
        " AS Allowance, " + salvageDollarsSql(bookFigures()) +
        " AS Salvage"
        " FROM tblBookMethods INNER JOIN tblAssets ON tblBookMethods.AssetId = tblAssets.Asset_num"
        " AND tblBookMethods.ClientId = tblAssets.Company_Id"
        " LEFT JOIN tblDeprMethods ON tblDeprMethods.ID = tblBookMethods.DeprMethodId"
        " WHERE IFNULL(tblDeprMethods.Method, '') <> 'Non-Depr' AND tblAssets.Company_Id = " +
        sqlNumber(companyId) + " AND " + fiscalYearIs("tblAssets.fiscal_start_date", year) + " AND " +
        fiscalYearOf("tblAssets.fiscal_sold_date") + " <> " + sqlNumber(year) +
        " AND tblBookMethods.BookId = " + sqlNumber(bookId) + " ORDER BY tblDeprMethods.Method";
    return {sql, {percent(5), money(6), money(7), money(8), money(9)}};
}

ReportStatement booksDisposedAssets(std::int32_t companyId, std::int16_t year, std::int16_t bookId) {
    const std::string accumulated = accumulatedAtYearEnd(bookId, year);
    const std::string basis = wholeDollarsSql("tblBookMethods.CostBasis");
    const std::string sql =
        "SELECT tblAssets.Asset_name AS Description, tblAssets.Asset_num AS [Asset #], "
        "tblAssets.In_Service_date AS [In Service], tblAssets.sold_date AS [Sold Date], " +
        basis + " AS [Cost Basis], " + wholeDollarsSql(accumulated) + " AS accum_depr, " +
        wholeDollarsSql("tblAssets.sold_amt") + " AS [Sold Amt], " +
        // One gain, as the Federal book stores its own: the business share of the sale price with
        // its cents (a book row without a fraction counts as full business use) plus what the
        // book depreciated, less the basis, rounded once (saleGainDollars). The stored cost basis
        // is what the book depreciated, after its salvage; the salvage lowers what is
        // depreciated, not the basis the sale is set against, so it is added back (IRS
        // Publication 544, adjusted basis).
        "saleGainDollars(tblAssets.sold_amt, COALESCE(NULLIF(tblBookMethods.BusinessPercent, 0), 1), " +
        accumulated + ", " + basis + " + COALESCE(" + salvageDollarsSql(bookFigures()) +
        ", 0)) AS [Gain/Loss]"
        " FROM tblAssets INNER JOIN tblBookMethods ON tblAssets.Company_Id = tblBookMethods.ClientId"
        " AND tblAssets.Asset_num = tblBookMethods.AssetId"
        " WHERE " +
        fiscalYearIs("tblAssets.fiscal_sold_date", year) +
        " AND tblAssets.Company_Id = " + sqlNumber(companyId) +
        " AND tblBookMethods.BookId = " + sqlNumber(bookId) + " ORDER BY tblAssets.sold_date";
    return {sql, {money(4), money(5), money(6), money(7)}};
}

ReportStatement books50YearAssets(std::int32_t companyId, std::int16_t year, std::int16_t bookId) {
    // The book's method selects the asset; its convention only names what the book row holds, so
    // a convention without a row keeps the asset, with an empty name.
    const std::string sql =
        "SELECT tblAssets.Asset_name AS Description, tblAssets.Asset_num AS [Asset #], "
        "tblDeprMethods.Method AS Method, tblAssets.In_Service_date AS [In Service], "
        "tblBookMethods.Life AS [Life  ], tblBookMethods.Actual_Method AS [Actual Method], "
        "tblConvention.Abbreviation AS Convention, " +
        kBookCostBasis + " AS [Cost Basis   ], " + kDepr +
        " AS Depreciation"
        " FROM tblBookMethods INNER JOIN tblDepr ON tblBookMethods.ClientId = tblDepr.Client_num"
        " AND tblBookMethods.BookId = tblDepr.BookId AND tblBookMethods.AssetId = tblDepr.asset_num"
        " INNER JOIN tblAssets ON tblAssets.Company_Id = tblBookMethods.ClientId"
        " AND tblAssets.Asset_num = tblBookMethods.AssetId"
        " INNER JOIN tblDeprMethods ON tblBookMethods.DeprMethodId = tblDeprMethods.ID"
        " LEFT JOIN tblConvention ON tblBookMethods.ConventionId = tblConvention.id"
        " WHERE (tblDeprMethods.Method = 'ADS' OR tblDeprMethods.Method = 'MACRS')"
        " AND tblBookMethods.Life = 50 AND tblDepr.BookId = " +
        sqlNumber(bookId) + " AND " + fiscalYearIs("tblAssets.fiscal_start_date", year) +
        " AND tblDepr.[year] = " + sqlNumber(year) + " AND tblAssets.Company_Id = " + sqlNumber(companyId) +
        " ORDER BY tblDeprMethods.Method";
    return {sql, {money(7), money(8)}};
}

} // namespace qel::report

namespace qel {

Recordset DeprSupport::GetBooksAssetWrkSheet(std::int32_t lngCompanyId, std::int16_t intYear,
                                             std::int16_t bookId) {
    return passOn("DeprSupport", "GetBooksAssetWrkSheet",
                  [&] { return report::run(report::booksAssetWrkSheet(lngCompanyId, intYear, bookId)); });
}

Recordset DeprSupport::GetNewBooksAssetWrkSheet(std::int32_t lngCompanyId, std::int16_t intYear,
                                                std::int16_t bookId) {
    return passOn("DeprSupport", "GetNewBooksAssetWrkSheet",
                  [&] { return report::run(report::newBooksAssetWrkSheet(lngCompanyId, intYear, bookId)); });
}

Recordset DeprSupport::GetBooks179WrkSheet(std::int32_t lngCompanyId, std::int16_t intYear,
                                           std::int16_t bookId) {
    return passOn("DeprSupport", "GetBooks179WrkSheet",
                  [&] { return report::run(report::books179WrkSheet(lngCompanyId, intYear, bookId)); });
}

Recordset DeprSupport::GetBooksNewAssets(std::int32_t lngCompanyId, std::int16_t intYear,
                                         std::int16_t bookId) {
    return passOn("DeprSupport", "GetBooksNewAssets",
                  [&] { return report::run(report::booksNewAssets(lngCompanyId, intYear, bookId)); });
}

Recordset DeprSupport::GetBooksDisposedAssets(std::int32_t lngCompanyId, std::int16_t intYear,
                                              std::int16_t bookId) {
    return passOn("DeprSupport", "GetBooksDisposedAssets",
                  [&] { return report::run(report::booksDisposedAssets(lngCompanyId, intYear, bookId)); });
}

Recordset DeprSupport::GetBooks50YearAssets(std::int32_t lngCompanyId, std::int16_t intYear,
                                            std::int16_t bookId) {
    return passOn("DeprSupport", "GetBooks50YearAssets",
                  [&] { return report::run(report::books50YearAssets(lngCompanyId, intYear, bookId)); });
}

} // namespace qel
