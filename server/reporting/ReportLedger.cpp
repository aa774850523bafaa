// The rebuild of the book asset ledger work table tblBookLedger.
#include "server/reporting/ReportLedger.h"

#include "common/SqlLiteral.h"
#include "server/data/Database.h"
#include "server/reporting/ReportFrame.h"
#include "server/support/DeprSupport.h"

namespace qel::report {

std::vector<std::string> bookLedgerRebuild(std::int32_t companyId, std::string_view period) {
    const std::string d = sqlDate(periodDate(period));
    // The figures of each row come with it: the accumulated depreciation of the asset's row for
    // the period; without such a row, its cost when it has a book life (fully depreciated) and 0
    // when it has none. The net book value is always cost less accumulated depreciation. Each
    // asset gives one row (its number is in it), so no DISTINCT is needed to keep rows apart.
    //
    // The figures are cents, read by the rule the posting stores by and the journal entries read
    // a period row by (roundToCents): rows posted before cents keep fractions of a cent, and a
    // ledger that held them would show each figure rounded on its own, so that a cost less its
    // accumulated depreciation could miss the net book value beside them by a cent, and its sheet
    // would add up to other amounts than it shows.
    //
    // An asset sold at or before the period has no row for it, nor for any period from its sale
    // month on: its figure is the accumulated depreciation of its last posted row, as the book
    // disposals give it, whatever its book life says. Only an asset without a row that was not
    // sold counts as past its book life.
    const std::string cost = "roundToCents(tblAssets.book_cost)";
    const std::string lastPosted =
        "(SELECT last.accum_depr FROM tblPeriodDepr AS last WHERE last.asset_num = tblAssets.Asset_num"
        " AND last.client_num = tblAssets.Company_Id ORDER BY last.period DESC LIMIT 1)";
    const std::string soldBy = "tblAssets.fiscal_sold_date <> " + sqlDate(Date::noDate()) +
                               " AND tblAssets.fiscal_sold_date <= " + d;
    const std::string accum = "roundToCents(CASE WHEN " + soldBy + " AND " + lastPosted +
                              " IS NOT NULL THEN " + lastPosted +
                              " WHEN tblPeriodDepr.asset_num IS NOT NULL THEN tblPeriodDepr.accum_depr"
                              " WHEN tblAssets.book_life > 0 THEN tblAssets.book_cost ELSE 0 END)";
    // An asset whose account has no row stays in the ledger, under an empty account.
    return {
        "Delete from tblBookLedger",
        "INSERT INTO tblbookledger ( Account, [Capital Account], Description, [Asset #]"
        ", [In Service], Life, Cost, [Accum Depr], NBV )"
        " SELECT tblAccounts.[Account Descr], tblAccounts.[Capital Account], tblAssets.Asset_name, "
        "tblAssets.Asset_num, tblAssets.In_Service_date, tblAssets.book_life, " +
            cost + ", " + accum + ", roundToCents(" + cost + " - " + accum + ")" +
            " FROM tblAssets LEFT JOIN tblAccounts ON tblAssets.Id_acct = tblAccounts.Id_acct"
            " LEFT JOIN tblPeriodDepr ON tblPeriodDepr.asset_num = tblAssets.Asset_num"
            " AND tblPeriodDepr.period = " +
            periodText(period) + " WHERE tblAssets.Company_Id = " + sqlNumber(companyId) +
            " AND (tblAssets.fiscal_sold_date = " + sqlDate(Date::noDate()) +
            " OR tblAssets.fiscal_sold_date >= " + d + ") AND tblAssets.fiscal_start_date <= " + d +
            " ORDER BY tblAccounts.[Account Descr], tblAssets.Asset_name",
    };
}

void rebuildBookLedger(Connection& conn, std::int32_t companyId, std::string_view period) {
    const std::vector<std::string> statements = bookLedgerRebuild(companyId, period);
    Transaction tx(conn);
    for (const std::string& sql : statements)
        ExecuteQuery(sql, &conn);
    tx.commit();
}

} // namespace qel::report

namespace qel {

Recordset DeprSupport::GetBookAssetLedger(std::int32_t lngCompanyId, const std::string& strPeriod) {
    return passOn("DeprSupport", "GetBookAssetLedger", [&] {
        Connection& conn = requireConnection();
        // The ledger read back is the one this call built: rebuild and read in one transaction.
        Transaction tx(conn);
        report::rebuildBookLedger(conn, lngCompanyId, strPeriod);
        Recordset rs = ExecuteQueryReturnRS(report::kSelectBookLedger, &conn);
        tx.commit();
        return rs;
    });
}

} // namespace qel
