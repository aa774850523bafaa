// The Depr4562 class: the Form 4562 amounts of a company and year.
#include "server/reporting/Depr4562.h"

#include "common/Convert.h"
#include "common/Money.h"
#include "common/SqlLiteral.h"
#include "server/data/FiscalPeriod.h"
#include "server/reporting/ReportFrame.h"
#include "server/support/AssetCodes.h"
#include "server/support/VehicleLimit.h"

#include <sqlite3.h>

#include <limits>
#include <optional>
#include <vector>

namespace qel {
namespace {

constexpr const char* kClass = "Depr4562";

// SQL runAllowance(vehicle, bonusTenths, allowance, rateAllowance): RunAllowance over the asset's
// columns; a Null allowance gives Null, a Null choice or rate amount counts as none.
void sqlRunAllowance(sqlite3_context* context, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[2]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    sqlite3_result_double(context,
                          RunAllowance(sqlite3_value_int(argv[0]) != 0, sqlite3_value_int(argv[1]),
                                       sqlite3_value_double(argv[2]), sqlite3_value_double(argv[3])));
}

// January 1 of the year: "placed in service before the year" is a fiscal start before it.
std::string firstOfYear(std::int16_t intYear) {
    return sqlDate(Date(intYear, 1, 1));
}

// Not sold (fiscal_sold_date is the "no date" value) or sold in a later fiscal year.
std::string unsoldByYearEnd(std::int16_t intYear) {
    return " AND (tblAssets.fiscal_sold_date = " + sqlDate(Date::noDate()) + " OR " +
           fiscalYearOf("tblAssets.fiscal_sold_date") + " > " + sqlNumber(intYear) + ")";
}

// The method condition of strType: exactly "MACRS" (case matters) stands for both MACRS
// methods; any other text is one method name, bound as parameter 1 and compared without case.
std::string methodCondition(const std::string& strType, std::vector<Variant>& params) {
    if (strType == "MACRS")
        return " AND (tblDeprMethods.Method = 'Macrs' OR tblDeprMethods.Method = 'Macrs 150')";
    params.emplace_back(strType);
    return " AND tblDeprMethods.Method = ?1";
}

// The first value of the statement's first row in whole dollars by the one rule (wholeDollars of
// common/Money.h); 0 when there is no row or the value is Null. A value outside the 32-bit range
// raises an overflow.
std::int32_t dollarsOf(const std::string& sql, const std::vector<Variant>& params = {}) {
    const Recordset rs = ExecuteQueryReturnRS(sql, nullptr, params);
    if (rs.IsEOF() || rs[0].isNull())
        return 0;
    return wholeDollars32(rs[0].toDouble(), "sum", kClass);
}

// The SQL arguments of an asset's figures (allowanceDollars, basisDollars) with the allowance
// `allowance` and the business fraction `fraction`.
std::string figuresSql(const std::string& fraction, const std::string& allowance) {
    return "tblAssets.Cost, " + fraction + ", tblAssets.[179_deduction], " + allowance +
           ", tblAssets.other_deductions";
}

// Amounts that a query computes are doubles, also when every value is Null (a sum over no row).
void markAmounts(Recordset& rs, std::initializer_list<const char*> names) {
    for (const char* name : names)
        rs.setFieldType(name, FieldType::Double, 8);
}

// Dates that a query computes (a Min or Max of a date column) come as ISO texts: they are read as
// the dates they are, as a date column's values are.
void markDates(Recordset& rs, std::initializer_list<const char*> names) {
    for (const char* name : names) {
        const std::size_t column = rs.indexOf(name);
        rs.setFieldType(column, FieldType::Date, 8);
        for (std::size_t row = 0; row < rs.RecordCount(); ++row)
            if (const std::optional<Date> date = Date::fromIso(rs.value(row, column).toString()))
                rs.set(row, column, Variant(*date));
    }
}

// Whether the business-use fraction `fraction` (an SQL expression) is more than 50 %, as
// MoreThanHalfBusinessUse of server/support/AssetCodes.h tests it.
std::string moreThanHalfUse(const std::string& fraction) {
    return fraction + " > " + sqlNumber(kHalfBusinessUse);
}

// How a listed asset's business use and basis enter the rows of listed property (SQL expressions
// over tblAssets), the text of their method, and how the detail rows are ordered.
struct ListedUse {
    std::string fraction;
    std::string basis;
    std::string method;
    // Vehicles before other listed property, then by business use descending, then vehicle
    // number; otherwise by the asset's own fraction descending, then vehicle number.
    bool vehiclesFirst = false;
};

Recordset listedDepr(std::int32_t lngCompanyId, std::int16_t intYear, const std::string& strUse,
                     const ListedUse& use) {
    // The comparison goes into the statement as an operator, so only the two the form asks for
    // are accepted.
    if (strUse != ">" && strUse != "<=")
        throw ServerError::invalidArgument(
            kClass, "The business-use comparison must be \">\" or \"<=\", not \"" + strUse + "\".");
    const std::string company = sqlNumber(lngCompanyId);
    const std::string year = sqlNumber(intYear);
    const std::string placedIn = fiscalYearOf("tblAssets.fiscal_Start_date");
    // The assets of the line, which are counted, totalled and listed alike, so that none is left
    // out: the company's listed property placed in service by the year, with its tax-book row of
    // the year, whose business use compares with one half by strUse. The convention only names
    // the row's abbreviation.
    const std::string assets =
        " FROM tblAssets INNER JOIN tblDeprMethods ON tblAssets.depr_method = tblDeprMethods.ID"
        " INNER JOIN tblDepr ON tblAssets.Company_Id = tblDepr.Client_num"
        " AND tblAssets.Asset_num = tblDepr.asset_num"
        " LEFT JOIN tblConvention ON tblAssets.convention = tblConvention.Id"
        " WHERE tblDeprMethods.Method = 'Listed' AND tblAssets.Company_Id = " +
        company + " AND tblDepr.[year] = " + year + " AND tblDepr.bookId = 1 AND " + placedIn +
        " <= " + year + " AND " + use.fraction + " " + strUse + " " + sqlNumber(kHalfBusinessUse);
    // Section 179 is elected in the year the asset is placed in service.
    const std::string section179 =
        "CASE WHEN " + placedIn + " = " + year + " THEN tblAssets.[179_deduction] ELSE 0 END";

    if (ReturnDbData("SELECT Count(*)" + assets) > 3) {
        const auto total = [&](const std::string& placed) {
            return "SELECT 'Total Listed' AS Asset_name, Sum(tblAssets.Cost) AS Cost, Sum(" + use.basis +
                   ") AS Basis, Sum(tblDepr.depr) AS Depr, Sum(" + section179 + ") AS [179_deduction]" +
                   assets + " AND " + placedIn + placed + year;
        };
        Recordset rs = ExecuteQueryReturnRS(total(" = ") + " UNION ALL " + total(" < "));
        markAmounts(rs, {"Cost", "Basis", "Depr", "179_deduction"});
        return rs;
    }

    Recordset rs = ExecuteQueryReturnRS(
        "SELECT tblAssets.Asset_name AS Asset_name, tblAssets.In_Service_date AS In_Service_date, " +
        use.fraction + " * 100 AS Bpercent, tblAssets.Cost AS Cost, " + use.basis +
        " AS Basis, tblAssets.life AS life, tblDepr.depr AS depr, " + section179 + " AS [179_deduction], " +
        sqlText(use.method) +
        " AS Method, tblConvention.Abbreviation AS abbreviation,"
        " tblAssets.Company_Id AS Company_Id, tblDepr.[year] AS [year],"
        " tblAssets.vehicle_num AS vehicle_num, tblAssets.bussiness_percent AS bussiness_percent" +
        assets +
        (use.vehiclesFirst ? " ORDER BY tblAssets.vehicle_num = 0, Bpercent DESC, tblAssets.vehicle_num"
                           : " ORDER BY tblAssets.bussiness_percent DESC, tblAssets.vehicle_num"));
    markAmounts(rs, {"Bpercent", "Cost", "Basis", "life", "depr", "179_deduction", "bussiness_percent"});
    return rs;
}

// The whole dollars of `select` (a SELECT of one sum) over the company's assets placed in service
// in the year and not sold or sold after it, whose method is strType (methodCondition) and that
// meet `condition`.
std::int32_t newAssetsSum(const std::string& select, std::int32_t lngCompanyId, std::int16_t intYear,
                          const std::string& strType, const std::string& condition) {
    std::vector<Variant> params;
    const std::string method = methodCondition(strType, params);
    return dollarsOf(
        select +
            " FROM tblAssets INNER JOIN tblDeprMethods ON tblAssets.depr_method = tblDeprMethods.ID"
            " WHERE tblAssets.Company_Id = " +
            sqlNumber(lngCompanyId) + " AND " + fiscalYearOf("tblAssets.fiscal_start_date") + " = " +
            sqlNumber(intYear) + unsoldByYearEnd(intYear) + method + condition,
        params);
}

// The FROM and WHERE of the summary by recovery period: the company's assets of the method strType
// placed in service in the year, with their tax-book row of the year. The convention only names
// the line's convention: an asset whose convention has no row still counts, on a line without one.
std::string summaryFrom(std::int32_t lngCompanyId, std::int16_t intYear, const Variant& strType,
                        std::vector<Variant>& params) {
    const std::string method = methodCondition(strType.toString(), params);
    return " FROM ((tblDepr INNER JOIN tblAssets ON tblDepr.asset_num = tblAssets.Asset_num"
           " AND tblDepr.Client_num = tblAssets.Company_Id)"
           " LEFT JOIN tblConvention ON tblAssets.convention = tblConvention.Id)"
           " INNER JOIN tblDeprMethods ON tblAssets.depr_method = tblDeprMethods.ID"
           " WHERE " +
           fiscalYearOf("tblAssets.fiscal_start_date") + " = " + sqlNumber(intYear) +
           " AND tblDepr.Client_num = " + sqlNumber(lngCompanyId) +
           " AND tblDepr.[Year] = " + sqlNumber(intYear) + " AND tblDepr.bookid = 1" + method;
}

} // namespace

Recordset Depr4562::GetListedDepr(std::int32_t lngCompanyId, std::int16_t intYear,
                                  const std::string& strUse) {
    return passOn(kClass, "GetListedDepr", [&] {
        return listedDepr(lngCompanyId, intYear, strUse,
                          {.fraction = "tblAssets.bussiness_percent",
                           .basis = "tblAssets.Cost * tblAssets.bussiness_percent",
                           .method = "200DB "});
    });
}

Recordset Depr4562::GetListedDeprAtYearUse(std::int32_t lngCompanyId, std::int16_t intYear,
                                           const std::string& strUse) {
    return passOn(kClass, "GetListedDeprAtYearUse", [&] {
        // The engine weighs a vehicle's year by the business fraction of its use record when that
        // is above 0 (the first record of the asset and year, as it reads them), else by the
        // asset's own fraction.
        const std::string fraction =
            "ifnull(nullif((SELECT max(tblAutoUse.Bpercent, 0) FROM tblAutoUse WHERE tblAutoUse.[Year] = " +
            sqlNumber(intYear) +
            " AND tblAutoUse.Company_Id = tblAssets.Company_Id AND tblAutoUse.Asset_Id = "
            "tblAssets.Asset_num),"
            " 0), tblAssets.bussiness_percent)";
        // The form's basis for depreciation: cost times business use, less the section 179 expense,
        // the special allowance and the other deductions; never below 0. The allowance is the one the
        // depreciation run reduced the basis by: the whole one of its rate where the first-year limit
        // lowered a vehicle's 30 % or 50 % allowance (runAllowance).
        requireConnection().defineFunction("runAllowance", 4, sqlRunAllowance);
        const std::string allowance =
            "runAllowance(tblAssets.vehicle_num <> 0, tblAssets.Bonus_Choice, tblAssets.[Allowance 30 %],"
            " " +
            allowanceRateSql("tblAssets.Bonus_Choice") +
            " * (tblAssets.Cost * tblAssets.bussiness_percent -"
            " (tblAssets.other_deductions + tblAssets.[179_deduction])))";
        const std::string basis = "max(basisDollars(" + figuresSql(fraction, allowance) + "), 0)";
        // Listed property above half business use is depreciated 200 % declining balance over 5
        // years; the IRS writes the method "200 DB".
        return listedDepr(lngCompanyId, intYear, strUse,
                          {.fraction = fraction, .basis = basis, .method = "200 DB", .vehiclesFirst = true});
    });
}

Recordset Depr4562::GetAmortized(std::int32_t lngCompanyId, std::int16_t intYear) {
    return passOn(kClass, "GetAmortized", [&] {
        const std::string company = sqlNumber(lngCompanyId);
        const std::string year = sqlNumber(intYear);
        const std::string placedInYear = " AND " + fiscalYearOf("tblAssets.fiscal_start_date") + " = " + year;

        // The rows of the year's amortized assets, each on the form as a row of its own or in the
        // total. The count reads the same rows, those whose basis is left (cost less the allowance
        // and other deductions above 0): an asset sold in a later year is held at this year's end
        // and counted, so that with two others it is not left out of the detail rows and line 44.
        const std::string from = " FROM tblAssets, tblDeprMethods, tblDepr"
                                 " WHERE tblAssets.depr_method = tblDeprMethods.ID"
                                 " AND tblAssets.Company_Id = tblDepr.Client_num"
                                 " AND tblAssets.Asset_num = tblDepr.asset_num"
                                 " AND tblDeprMethods.Method = 'Amortize' AND tblAssets.Company_Id = " +
                                 company + " AND tblDepr.[year] = " + year + placedInYear +
                                 " AND tblDepr.bookid = 1";
        const std::int32_t counted = ReturnDbData(
            "SELECT count(*)" + from +
            " AND tblAssets.Cost - (tblAssets.[Allowance 30 %] + tblAssets.other_deductions) > 0");
        if (counted > 2) {
            Recordset rs = ExecuteQueryReturnRS("SELECT 'Total Amortized' AS Asset_name,"
                                                " Sum(tblAssets.Cost * tblAssets.bussiness_percent) AS Basis,"
                                                " Sum(tblDepr.depr) AS Depr" +
                                                from);
            markAmounts(rs, {"Basis", "Depr"});
            return rs;
        }
        Recordset rs = ExecuteQueryReturnRS("SELECT tblAssets.Asset_name AS Asset_name,"
                                            " tblAssets.In_Service_date AS In_Service_date,"
                                            " tblAssets.Cost * tblAssets.bussiness_percent AS Basis,"
                                            " tblAssets.amortize_code AS amortize_code,"
                                            " tblAssets.life * 12 AS periods, tblDepr.depr AS depr" +
                                            from + " ORDER BY tblAssets.Asset_num");
        markAmounts(rs, {"Basis", "periods"});
        return rs;
    });
}

std::int32_t Depr4562::GetPriorYearAmortization(std::int32_t lngCompanyId, std::int16_t intYear) {
    return passOn(kClass, "GetPriorYearAmortization", [&] {
        return dollarsOf(
            "SELECT Sum(tblDepr.depr)"
            " FROM tblDeprMethods INNER JOIN (tblAssets INNER JOIN tblDepr"
            " ON tblAssets.Asset_num = tblDepr.asset_num AND tblAssets.Company_Id = tblDepr.Client_num)"
            " ON tblDeprMethods.ID = tblAssets.depr_method"
            " WHERE tblDeprMethods.Method = 'amortize' AND tblAssets.fiscal_Start_date < " +
            firstOfYear(intYear) + " AND tblDepr.[Year] = " + sqlNumber(intYear) +
            " AND tblAssets.Company_Id = " + sqlNumber(lngCompanyId) + " AND tblDepr.bookid = 1");
    });
}

Recordset Depr4562::Get179MacrsDeduction(std::int32_t lngCompanyId, std::int16_t intYear) {
    return passOn(kClass, "Get179MacrsDeduction", [&] {
        const std::string assets =
            " FROM tblAssets INNER JOIN tblDeprMethods ON tblAssets.depr_method = tblDeprMethods.ID"
            " WHERE tblAssets.Company_Id = " +
            sqlNumber(lngCompanyId) + " AND " + fiscalYearOf("tblAssets.fiscal_Start_date") + " = " +
            sqlNumber(intYear) + " AND tblAssets.type_179 <> 0 AND tblDeprMethods.Method <> 'Listed'" +
            unsoldByYearEnd(intYear);
        const std::string positive = " AND tblAssets.[179_deduction] > 0";

        const std::int32_t counted = ReturnDbData(" SELECT Count(*)" + assets + positive);
        if (counted > 2) {
            // Each asset's expense in whole dollars, as its depreciation rows deduct it.
            Recordset rs = ExecuteQueryReturnRS("SELECT 'Total 179 Assets' AS Asset_name, Sum(" +
                                                report::section179DollarsSql(report::taxFigures()) +
                                                ") AS [179_deduction]" + assets);
            markAmounts(rs, {"179_deduction"});
            return rs;
        }
        // Column (b) asks for the cost of business use: the cost times the business fraction, in
        // whole dollars as line 2 counts it.
        Recordset rs = ExecuteQueryReturnRS("SELECT tblAssets.Asset_name AS Asset_name, " +
                                            report::businessDollarsSql(report::taxFigures()) +
                                            " AS Cost, tblAssets.[179_deduction] AS [179_deduction]" +
                                            assets + positive + " ORDER BY tblAssets.Asset_num");
        markAmounts(rs, {"Cost"});
        return rs;
    });
}

std::int32_t Depr4562::GetAllowances(std::int32_t lngCompanyId, std::int16_t intYear,
                                     const std::string& strType) {
    return passOn(kClass, "GetAllowances", [&] {
        return newAssetsSum(" SELECT Sum(tblAssets.[allowance 30 %]) + sum(tblAssets.other_deductions)",
                            lngCompanyId, intYear, strType, "");
    });
}

std::int32_t Depr4562::GetSpecialAllowance(std::int32_t lngCompanyId, std::int16_t intYear,
                                           const std::string& strType) {
    return passOn(kClass, "GetSpecialAllowance", [&] {
        return newAssetsSum("SELECT Sum(allowanceDollars(" +
                                figuresSql("tblAssets.bussiness_percent", "tblAssets.[allowance 30 %]") +
                                "))",
                            lngCompanyId, intYear, strType,
                            " AND (tblDeprMethods.Method <> 'Listed' OR " +
                                moreThanHalfUse("tblAssets.bussiness_percent") + ")");
    });
}

std::int32_t Depr4562::GetOtherDepr(std::int16_t intYear, std::int32_t lngCompanyId) {
    return passOn(kClass, "GetOtherDepr", [&] {
        return dollarsOf("SELECT Sum(tblDepr.depr)"
                         " FROM tblDeprMethods INNER JOIN (tblAssets INNER JOIN tblDepr"
                         " ON tblAssets.Asset_num = tblDepr.asset_num)"
                         " ON tblDeprMethods.ID = tblAssets.depr_method"
                         " WHERE tblDepr.[year] = " +
                         sqlNumber(intYear) + " AND tblDeprMethods.Method = 'S/L' AND tblDepr.Client_num = " +
                         sqlNumber(lngCompanyId) + " AND tblDepr.bookId = 1");
    });
}

std::int32_t Depr4562::GetMacrsPriorYears(std::int32_t lngCompanyId, std::int16_t intYear) {
    return passOn(kClass, "GetMacrsPriorYears", [&] {
        return dollarsOf("SELECT Sum(tblDepr.depr)"
                         " FROM tblDeprMethods INNER JOIN (tblAssets INNER JOIN tblDepr"
                         " ON tblAssets.Asset_num = tblDepr.asset_num)"
                         " ON tblDeprMethods.ID = tblAssets.depr_method"
                         " WHERE tblAssets.fiscal_start_date < " +
                         firstOfYear(intYear) +
                         " AND (tblDeprMethods.Method = 'ADS' OR tblDeprMethods.Method = 'Macrs'"
                         " OR tblDeprMethods.Method = 'Macrs 150')"
                         " AND tblDepr.Client_num = " +
                         sqlNumber(lngCompanyId) + " AND tblDepr.[year] = " + sqlNumber(intYear) +
                         " AND tblDepr.bookId = 1");
    });
}

Recordset Depr4562::GetDeprSummary(std::int32_t lngCompanyId, std::int16_t intYear, const Variant& strType) {
    return passOn(kClass, "GetDeprSummary", [&] {
        std::vector<Variant> params;
        Recordset rs = ExecuteQueryReturnRS(
            "SELECT Sum(basisDollars(" +
                figuresSql("tblAssets.bussiness_percent", "tblAssets.[allowance 30 %]") +
                ")) AS Basis,"
                " tblAssets.life AS life, Sum(tblDepr.depr) AS Depr, tblConvention.Abbreviation AS "
                "Convention,"
                " tblAssets.actual_Method AS method" +
                summaryFrom(lngCompanyId, intYear, strType, params) +
                " GROUP BY tblAssets.life, tblConvention.Abbreviation, tblAssets.actual_Method"
                " ORDER BY tblAssets.life, tblConvention.Abbreviation, tblAssets.actual_Method",
            nullptr, params);
        markAmounts(rs, {"Basis", "Depr"});
        return rs;
    });
}

Recordset Depr4562::GetPlacedInService(std::int32_t lngCompanyId, std::int16_t intYear,
                                       const Variant& strType) {
    return passOn(kClass, "GetPlacedInService", [&] {
        std::vector<Variant> params;
        Recordset rs =
            ExecuteQueryReturnRS("SELECT tblAssets.life AS life, Min(tblAssets.In_Service_date) AS First,"
                                 " Max(tblAssets.In_Service_date) AS Last" +
                                     summaryFrom(lngCompanyId, intYear, strType, params) +
                                     " GROUP BY tblAssets.life ORDER BY tblAssets.life",
                                 nullptr, params);
        markDates(rs, {"First", "Last"});
        return rs;
    });
}

Recordset Depr4562::GetCompanyData(std::int32_t lngCompanyId) {
    return passOn(kClass, "GetCompanyData", [&] {
        return ExecuteQueryReturnRS(" SELECT [Company Name], owner, [tax id] from tblcompany where id = " +
                                    sqlNumber(lngCompanyId));
    });
}

} // namespace qel
