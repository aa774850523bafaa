// Form 4562 of a day's company: the program's amounts of a year, and the days' own expectations
// of Part I and of listed property from the stored figures and the form's instructions.
#include "tests/days/checks/FormLines.h"

#include "common/ServerError.h"
#include "form4562/Display4562.h"
#include "form4562/FormAmounts.h"
#include "tests/days/checks/Checks.h"

#include "common/Convert.h"
#include "common/Text.h"

#include <algorithm>

namespace qel::days {

FormRun formAsRun(const World& w, int year) {
    FormRun run;
    try {
        const auto fiscal = static_cast<std::int16_t>(year);
        run.edition = Display4562::Edition(fiscal, w.company);
        const form4562::FormYear form{fiscal, static_cast<std::int16_t>(run.edition)};
        form4562::listedPropertyAndVehicles(w.company, fiscal, run.v);
        form4562::amortizationAndSection179(w.company, form, run.v, run.totals);
        form4562::depreciationAndSummary(w.company, form, run.v, run.totals);
    } catch (const ServerError& e) {
        run.failure = e.description();
    }
    return run;
}

const FormRun& formOf(Checker& c, int year) {
    return c.once<FormRun>("form 4562 of " + std::to_string(year), [&] { return formAsRun(c.w, year); });
}

int formYear(Checker& c) {
    return c.once<int>("form 4562 year", [&] { return c.w.workingYear - 5 + c.w.checkBelow(7); });
}

int storedYearEndMonth(const World& w) {
    const Recordset rs = query("SELECT [Year End Month] FROM tblCompany WHERE id = ?", {Variant(w.company)});
    return rs.RecordCount() == 0 || rs[0].isNull() ? 0 : rs[0].toInt32();
}

int editionOf(int yearEndMonth, int year) {
    // A fiscal year ending in December is the calendar year; any other is named by the calendar
    // year in which it ends, and so began in the year before.
    return yearEndMonth == 12 ? year : year - 1;
}

namespace {

// The allowance a book's depreciation was run on: the stored one, or for a vehicle whose 30 % or
// 50 % allowance its first-year limit lowered, the whole allowance of its choice (the limit holds
// back what it does not allow).
double runAllowance(bool vehicle, int bonusTenths, double stored, double choiceBase) {
    if (!vehicle || (bonusTenths != 3 && bonusTenths != 5))
        return stored;
    return std::max(stored, std::max(0.0, choiceBase * bonusTenths / 10.0));
}

} // namespace

ListedLines expectedListed(const World& w, int year) {
    ListedLines out;
    const Recordset rs =
        query("SELECT a.Asset_name, a.In_Service_date, a.Cost, a.bussiness_percent, a.[179_deduction],"
              " a.[Allowance 30 %], a.other_deductions, a.life, ifnull(a.Bonus_Choice, 0), "
              "ifnull(a.vehicle_num, 0),"
              " CAST(strftime('%Y', a.fiscal_start_date) AS INTEGER), d.depr,"
              " (SELECT max(u.bpercent) FROM tblAutoUse u WHERE u.Company_Id = a.Company_Id AND u.asset_id ="
              " a.Asset_num AND u.[year] = ?2)"
              " FROM tblAssets a JOIN tblDeprMethods m ON m.ID = a.depr_method"
              " JOIN tblDepr d ON d.asset_num = a.Asset_num AND d.BookId = 1 AND d.[year] = ?2"
              " WHERE a.Company_Id = ?1 AND trim(m.Method) = 'Listed'"
              " AND CAST(strftime('%Y', a.fiscal_start_date) AS INTEGER) <= ?2",
              {Variant(w.company), Variant(year)});
    for (const RecordsetRow r : rs.rows()) {
        ListedLineRow row;
        row.property = textOf(r.at(0));
        const Date placed = r.at(1).toDate();
        char month[16];
        std::snprintf(month, sizeof month, "%02d-%04d", placed.month(), placed.year());
        row.placed = month;
        const double own = r.at(3).isNull() ? 1 : r.at(3).toDouble();
        // The year's business use: its use record's when above 0, else the asset's own.
        const double use = !r.at(12).isNull() && r.at(12).toDouble() > 0 ? r.at(12).toDouble() : own;
        row.businessUse = use * 100;
        row.cost = number(r.at(2));
        const double section179 = number(r.at(4));
        const double other = number(r.at(6));
        const double allowance = runAllowance(r.at(9).toInt64() != 0, r.at(8).toInt32(), number(r.at(5)),
                                              row.cost * own - (other + section179));
        // Column (e): the business part of the cost less section 179, the allowance and the other
        // deductions, each in whole dollars as the run deducts them; never below 0.
        row.basis = std::max(
            0.0, static_cast<double>(dollarDeductions(row.cost, use, section179, allowance, other).basis));
        row.period = number(r.at(7));
        row.deduction = number(r.at(11));
        // Section 179 is elected in the year placed in service.
        row.section179 = r.at(10).toInt32() == year ? section179 : 0;
        (use > 0.5 ? out.above : out.atMostHalf).push_back(row);
    }
    // More than three assets on a line are shown as one total row.
    for (std::vector<ListedLineRow>* line : {&out.above, &out.atMostHalf}) {
        if (line->size() <= 3)
            continue;
        ListedLineRow total;
        total.property = "Total Listed";
        total.total = true;
        for (const ListedLineRow& r : *line) {
            total.cost += r.cost;
            total.basis += r.basis;
            total.deduction += r.deduction;
            total.section179 += r.section179;
        }
        *line = {total};
    }
    double elected = 0;
    for (const ListedLineRow& r : out.above)
        elected += r.section179;
    out.line29 = wholeDollarsHalfEven(elected);
    return out;
}

Section179Lines expectedSection179(const World& w, int year) {
    Section179Lines s;
    const int edition = editionOf(storedYearEndMonth(w), year);
    const Recordset limits = query(
        "SELECT [Maximum Amount], [Threshold Cost] FROM tblMax179 WHERE [Year] = ?", {Variant(edition)});
    s.hasLimits = limits.RecordCount() > 0;
    if (s.hasLimits) {
        s.maximum = number(limits.rows()[0].at(0));
        s.threshold = number(limits.rows()[0].at(1));
    }
    // Line 2: the business cost of the year's section 179 property held past the year's end.
    const std::string kept = " AND (a.fiscal_sold_date <= '1900-12-31' OR"
                             " CAST(strftime('%Y', a.fiscal_sold_date) AS INTEGER) > ?2)";
    const std::string placed = " AND CAST(strftime('%Y', a.fiscal_start_date) AS INTEGER) = ?2";
    const Recordset cost =
        query("SELECT sum(a.Cost * a.bussiness_percent) FROM tblAssets a WHERE a.Company_Id = ?1"
              " AND a.Type_179 <> 0" +
                  placed + kept,
              {Variant(w.company), Variant(year)});
    s.line2 = number(cost[0]);
    s.line4 = std::max(0LL, wholeDollarsHalfEven(s.line2 - s.threshold));
    s.line5 = std::max(0LL, wholeDollarsHalfEven(s.maximum - static_cast<double>(s.line4)));
    // Line 6: the section 179 elected for the year's property other than listed property, each
    // asset's in whole dollars as its rows deduct it; line 7 that of listed property (line 29).
    const Recordset elected =
        query("SELECT a.[179_deduction] FROM tblAssets a JOIN tblDeprMethods m ON m.ID = a.depr_method"
              " WHERE a.Company_Id = ?1 AND a.Type_179 <> 0 AND trim(m.Method) <> 'Listed'"
              " AND a.[179_deduction] > 0" +
                  placed + kept,
              {Variant(w.company), Variant(year)});
    double line6 = 0;
    for (const RecordsetRow r : elected.rows())
        line6 += static_cast<double>(wholeDollarsHalfEven(r.at(0).toDouble()));
    const long long line7 = expectedListed(w, year).line29;
    s.line8 = wholeDollarsHalfEven(line6 + static_cast<double>(line7));
    s.line9 = std::min(s.line8, s.line5);
    const Recordset data = query("SELECT [179 Carryover], [179 Income Limit] FROM tblMisc4562Data"
                                 " WHERE Company_Id = ? AND [Year] = ?",
                                 {Variant(w.company), Variant(year)});
    s.hasData = data.RecordCount() > 0;
    double income = 0;
    if (s.hasData) {
        s.carryover = number(data.rows()[0].at(0));
        const Variant stored = data.rows()[0].at(1);
        income = number(stored);
        // The business income limitation, no more than line 5 and never below 0.
        s.line11 = stored.isNull() ? std::string() : formatNumber(income);
        if (!stored.isNull() && income < 0) {
            s.line11 = "0";
            income = 0;
        }
        if (!stored.isNull() && income > static_cast<double>(s.line5)) {
            s.line11 = std::to_string(s.line5);
            income = static_cast<double>(s.line5);
        }
    }
    // Line 12: line 9 and the carryover, no more than the business income; line 13 what is left.
    s.line12 = wholeDollarsHalfEven(static_cast<double>(s.line9) + s.carryover);
    if (income < static_cast<double>(s.line12))
        s.line12 = wholeDollarsHalfEven(income);
    s.line13 =
        wholeDollarsHalfEven(static_cast<double>(s.line9) + s.carryover - static_cast<double>(s.line12));
    s.how = "edition " + std::to_string(edition) + (s.hasLimits ? "" : " without section 179 limits") +
            ", line 2 " + formatNumber(s.line2) + ", line 5 " + std::to_string(s.line5) + ", line 6 " +
            formatNumber(line6) + ", line 7 " + std::to_string(line7) + ", line 9 " +
            std::to_string(s.line9) +
            (s.hasData ? ", carryover " + formatNumber(s.carryover) + ", income " + formatNumber(income)
                       : ", no yearly data");
    return s;
}

} // namespace qel::days
