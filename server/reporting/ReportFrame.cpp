// The report query frame: statement fragments and the run of a report statement.
#include "server/reporting/ReportFrame.h"

#include "common/ServerError.h"
#include "common/SqlLiteral.h"
#include "server/data/Database.h"

namespace qel::report {

std::string fiscalYearIs(std::string_view column, std::int32_t year) {
    return fiscalYearOf(column) + " = " + sqlNumber(year);
}

// The subquery refers to tblAssets, so the statement it goes into must have tblAssets in its FROM.
// It takes the row with the highest year not after `year`. For example, with rows for 2008 and
// 2009 and a year of 2011, it gives 2009's accum_depr; with no such row, IFNULL makes it 0.
std::string accumulatedAtYearEnd(std::int16_t bookId, std::int32_t year) {
    // One seek on the key of tblDepr (company, book, asset, year) per asset.
    return "IFNULL((SELECT tblDepr_end.accum_depr FROM tblDepr AS tblDepr_end"
           " WHERE tblDepr_end.client_num = tblAssets.Company_Id AND tblDepr_end.BookId = " +
           sqlNumber(bookId) +
           " AND tblDepr_end.asset_num = tblAssets.Asset_num AND tblDepr_end.[year] <= " + sqlNumber(year) +
           " ORDER BY tblDepr_end.[year] DESC LIMIT 1), 0)";
}

// The columns are built once, on the first call, and the returned reference stays valid for the
// rest of the program, so callers may keep it.
const FigureColumns& taxFigures() {
    static const FigureColumns columns{"tblAssets.Cost", "tblAssets.bussiness_percent",
                                       "tblAssets.[179_deduction]", "tblAssets.[Allowance 30 %]",
                                       "tblAssets.other_deductions"};
    return columns;
}

const FigureColumns& bookFigures() {
    static const FigureColumns columns{"tblBookMethods.Cost", "tblBookMethods.BusinessPercent",
                                       "tblBookMethods.Section179", "tblBookMethods.Allowance",
                                       "tblBookMethods.Salvage"};
    return columns;
}

// The amount goes into the SQL as raw text with no quoting, so it must already be a valid SQL
// expression, such as a column name or a subquery.
std::string wholeDollarsSql(std::string_view amount) {
    return "wholeDollars(" + std::string(amount) + ")";
}

namespace {

// The SQL function's figure of the columns, Null where one of `from` is Null.
std::string figureSql(const char* function, const FigureColumns& f,
                      std::initializer_list<const std::string*> from) {
    // The checks are joined with OR, as in "a IS NULL OR b IS NULL". `from` must name at least one
    // column, and every caller here passes one or more.
    std::string anyNull;
    for (const std::string* column : from)
        anyNull += (anyNull.empty() ? "" : " OR ") + *column + " IS NULL";
    // The SQL function always gets all five columns, even when only some of them are checked for
    // Null. So salvageDollarsSql checks only the salvage column, yet otherDollars still receives
    // the cost and the fraction.
    return "(CASE WHEN " + anyNull + " THEN NULL ELSE " + function + "(" + f.cost + ", " + f.fraction + ", " +
           f.section179 + ", " + f.allowance + ", " + f.salvage + ") END)";
}

} // namespace

std::string businessDollarsSql(const FigureColumns& f) {
    return figureSql("businessDollars", f, {&f.cost, &f.fraction});
}

std::string section179DollarsSql(const FigureColumns& f) {
    return figureSql("section179Dollars", f, {&f.section179});
}

std::string salvageDollarsSql(const FigureColumns& f) {
    return figureSql("otherDollars", f, {&f.salvage});
}

std::string allowanceDollarsSql(const FigureColumns& f) {
    return figureSql("allowanceDollars", f, {&f.cost, &f.fraction, &f.section179, &f.allowance, &f.salvage});
}

std::string basisDollarsSql(const FigureColumns& f) {
    return figureSql("basisDollars", f, {&f.cost, &f.fraction, &f.section179, &f.allowance, &f.salvage});
}

Date periodDate(std::string_view period) {
    if (const std::optional<Date> date = parsePeriod(period))
        return *date;
    throw ServerError::invalidArgument("DeprSupport",
                                       "The fiscal period '" + std::string(period) +
                                           "' is not a period YYYYMM (four-digit year, month 01 to 12).");
}

std::string periodText(std::string_view period) {
    // The check is run only for its throw, and its date is thrown away. A bad period throws before
    // any literal is built.
    periodDate(period);
    return sqlText(period);
}

Recordset run(const ReportStatement& statement) {
    Recordset rs = ExecuteQueryReturnRS(statement.sql);
    // Each shape is applied after the query runs, by its position in the select list.
    for (const ColumnShape& shape : statement.shapes)
        rs.setFieldType(shape.index, shape.type, shape.definedSize);
    return rs;
}

} // namespace qel::report
