// DeprSupport: the yearly section 179 and vehicle limits, the company's Form 4562 data and the
// section 179 and mid-quarter sums over a fiscal year's assets.
//
// A fiscal date carries the fiscal year as its year, so "placed in service in fiscal year Y"
// is the test that the year of fiscal_start_date is Y.
#include "server/support/DeprSupport.h"

#include "common/Money.h"
#include "common/SqlLiteral.h"
#include "server/data/Connection.h"
#include "server/data/FiscalPeriod.h"
#include "server/support/AssetCodes.h"
#include "server/support/DeprRunPlan.h"

namespace qel {
namespace {

// The depreciable bases, in whole dollars, that the mid-quarter convention's 40 % test sets against
// each other: of the property of a fiscal year that counts, and of the part of it placed in
// service in the year's last quarter.
struct MidQuarterSums {
    double year = 0;
    double lastQuarter = 0;
};

// The test counts the depreciable basis of the MACRS property placed in service in the year, GDS
// or ADS, listed property included, but not real property, which takes the mid-month convention,
// nor property placed in service and disposed of in the same year (IRS Publication 946, chapter
// 4, "The mid-quarter convention"; section 168(d)(3)). Which property is MACRS is what the engine
// runs as MACRS: the method, business fraction and life as the asset's depreciation run takes
// them. The basis is the depreciable basis before the special allowance: the business share of
// the cost less the section 179 expense and the other deductions (reductions of the basis), each
// in whole dollars by the one rule of common/Money.h. An
// asset whose cost, business fraction, section 179 expense or other deductions is empty counts
// nothing.
MidQuarterSums midQuarterSums(std::int32_t company, std::int16_t year) {
    const std::string fiscalYear = sqlNumber(year);
    const Recordset rs = ExecuteQueryReturnRS(
        "SELECT tblDeprMethods.Method, tblAssets.bussiness_percent, tblAssets.life, tblAssets.Cost, "
        "tblAssets.[179_deduction], tblAssets.other_deductions, tblAssets.fiscal_start_date >= " +
        sqlDate(Date(year, 10, 1)) +
        " FROM tblAssets INNER JOIN tblDeprMethods ON tblAssets.depr_method = tblDeprMethods.ID"
        " WHERE tblAssets.Company_Id = " +
        sqlNumber(company) + " AND " + fiscalYearOf("tblAssets.fiscal_start_date") + " = " + fiscalYear +
        " AND " + fiscalYearOf("tblAssets.fiscal_sold_date") + " <> " + fiscalYear);
    MidQuarterSums sums;
    for (const RecordsetRow row : rs.rows()) {
        if (row[1].isNull() || row[3].isNull() || row[4].isNull() || row[5].isNull())
            continue;
        const std::string method = row[0].toString();
        const double business = row[1].toDouble();
        const double life = row[2].isNull() ? 0 : row[2].toDouble();
        if (!IsMacrsProperty(PlanDeprRun(method, business, life)) || IsRealProperty(method, life))
            continue;
        // In whole dollars, as the reports show an asset's basis, so that the sums are the sums
        // of the figures shown.
        const double basis =
            dollarFigures(row[3].toDouble(), business, row[4].toDouble(), 0, row[5].toDouble()).basis;
        sums.year += basis;
        if (row[6].toBool())
            sums.lastQuarter += basis;
    }
    return sums;
}

// A sum of whole dollars as a 32-bit number; an overflow error when it does not fit.
std::int32_t sumDollars(double dollars) {
    return wholeDollars32(dollars, "sum", "DeprSupport");
}

} // namespace

Recordset DeprSupport::Get179forMaint() {
    return passOn("DeprSupport", "Get179forMaint", [] {
        return ExecuteQueryReturnRS(" Select [Year] AS [Year  ], [Maximum Amount], [Threshold Cost]"
                                    " , ID from tblMax179 order by year");
    });
}

Recordset DeprSupport::MaxAutoMaint() {
    return passOn("DeprSupport", "MaxAutoMaint", [] {
        return ExecuteQueryReturnRS(
            " Select [Year] AS [Year  ], Type, [Yr 1 + 30%], [Yr 1 + 50%],[Max Year 1], "
            "[Max Year 2],[Max Year 3]"
            ", [Max Year 4], ID from tblMaxAuto ORDER BY year ");
    });
}

Recordset DeprSupport::GetMisc4562DataForMaint(std::int32_t lngCompanyId, std::int16_t intYear) {
    return passOn("DeprSupport", "GetMisc4562DataForMaint", [&] {
        std::string sql = " Select [Year] AS [Year  ], [179 Carryover], [179 Income Limit] ,"
                          " [Listed Claim], [Listed Evidence], [Group Assets], [168 Property], [Other Depr], "
                          " [263A Cost], [Exclude 179], ID from tblMisc4562Data where company_Id = " +
                          sqlNumber(lngCompanyId);
        sql += intYear > 0 ? " and [year] = " + sqlNumber(intYear) : std::string(" Order by [Year]");
        return ExecuteQueryReturnRS(sql);
    });
}

Recordset DeprSupport::Get179Limits(std::int16_t intYear) {
    return passOn("DeprSupport", "Get179Limits", [&] {
        return ExecuteQueryReturnRS(" Select [Maximum Amount], [Threshold Cost] from tblMax179 "
                                    " where year = " +
                                    sqlNumber(intYear));
    });
}

Recordset DeprSupport::Get179andCostTotal(std::int32_t lngCompanyId, std::int16_t intYear) {
    return passOn("DeprSupport", "Get179andCostTotal", [&] {
        // Sold in a later fiscal year or not at all (the no-date value has the year 1900).
        const std::string year = sqlNumber(intYear);
        const std::string sql = " SELECT Sum(Cost * bussiness_percent)as cost, Sum([179_deduction])"
                                " From tblAssets Where Company_Id = " +
                                sqlNumber(lngCompanyId) + " And " + fiscalYearOf("[fiscal_start_date]") +
                                " = " + year + " And Type_179 <> 0" + " and (" +
                                fiscalYearOf("fiscal_sold_date") + " > " + year +
                                " or fiscal_sold_date = " + sqlDate(Date::noDate()) + ") ";
        return ExecuteQueryReturnRS(sql);
    });
}

std::int32_t DeprSupport::GetTotalAssetCost(std::int32_t lngID, std::int16_t intYear) {
    return passOn("DeprSupport", "GetTotalAssetCost",
                  [&] { return sumDollars(midQuarterSums(lngID, intYear).year); });
}

std::int32_t DeprSupport::Get4QtrAssetCost(std::int32_t lngID, std::int16_t intYear) {
    return passOn("DeprSupport", "Get4QtrAssetCost",
                  [&] { return sumDollars(midQuarterSums(lngID, intYear).lastQuarter); });
}

std::int32_t DeprSupport::Get179CarryOver(std::int32_t lngID, std::int16_t intYear) {
    return passOn("DeprSupport", "Get179CarryOver", [&] {
        return ReturnDbData("Select [179 CarryOver] from tblmisc4562Data where company_Id = " +
                            sqlNumber(lngID) + " And Year = " + sqlNumber(intYear));
    });
}

std::int32_t DeprSupport::Get179IncomeLimit(std::int32_t lngID, std::int16_t intYear) {
    return passOn("DeprSupport", "Get179IncomeLimit", [&] {
        return ReturnDbData("Select [179 Income Limit] from tblMisc4562Data where"
                            " Company_Id = " +
                            sqlNumber(lngID) + " And Year = " + sqlNumber(intYear));
    });
}

std::int16_t DeprSupport::CheckForMisc4562(std::int16_t intYear, std::int32_t lngCompanyId) {
    return passOn("DeprSupport", "CheckForMisc4562", [&] {
        const std::int32_t count =
            ReturnDbData("SELECT count(*) FROM tblMisc4562Data"
                         " WHERE year = " +
                         sqlNumber(intYear) + " and Company_Id = " + sqlNumber(lngCompanyId));
        return static_cast<std::int16_t>(count); // at most one row per company and year
    });
}

std::int32_t DeprSupport::CheckFor179Limits(std::int16_t intYear) {
    return passOn("DeprSupport", "CheckFor179Limits", [&] {
        return ReturnDbData("SELECT count(*) FROM tblMax179 WHERE [year] = " + sqlNumber(intYear));
    });
}

std::int32_t DeprSupport::CheckForAutoLimits(std::int16_t intYear) {
    return passOn("DeprSupport", "CheckForAutoLimits", [&] {
        return ReturnDbData("SELECT count(*) FROM tblMaxAuto WHERE [year] = " + sqlNumber(intYear));
    });
}

bool DeprSupport::Save179(std::int32_t lng179Amt, std::int16_t intYear, std::int32_t lngCompanyId) {
    return passOn("DeprSupport", "Save179", [&] {
        const std::string company = sqlNumber(lngCompanyId);
        const std::string year = sqlNumber(intYear);
        const std::string amount = sqlNumber(lng179Amt);
        // The count and the write belong together: no other writer can add the year's row
        // between them.
        Connection& conn = requireConnection();
        Transaction tx(conn);
        const std::int32_t rows = ReturnDbData(
            "SELECT count(*) from tblMisc4562Data where company_Id = " + company + " and [Year] = " + year);
        const std::string sql = rows < 1
                                    ? "INSERT INTO tblMisc4562Data (Company_Id, [Year], [179 Carryover]) "
                                      " Values(" +
                                          company + ", " + year + ", " + amount + ") "
                                    : "UPDATE tblMisc4562Data SET [179 Carryover] = " + amount +
                                          " where Company_Id = " + company + " and [Year]= " + year;
        const bool ok = ExecuteQuery(sql, &conn);
        tx.commit();
        return ok;
    });
}

} // namespace qel
