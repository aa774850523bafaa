// form4562: Form 4562 of a year, each line worked from the stored rows and the year's Form 4562
// data by its own query, and line 22 from them and from the lines as shown.
#include "tests/days/checks/Checks.h"
#include "tests/days/checks/FormLines.h"

#include "common/Convert.h"
#include "common/ServerError.h"
#include "common/Text.h"
#include "form4562/Display4562.h"
#include "form4562/FormAmounts.h"
#include "form4562/FormText.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>

namespace qel::days {
namespace {

// A sum of the Federal book's stored rows of a fiscal year, in whole dollars as the form shows
// it (a half to the even dollar), for the company's assets a filter keeps.
struct FederalRow {
    std::string method;
    int placed = 0; // fiscal year placed in service
    long long depr = 0;
};

std::vector<FederalRow> federalRowsOf(const World& w, int year) {
    std::vector<FederalRow> out;
    const Recordset rows = query("SELECT m.Method, a.fiscal_start_date, d.depr FROM tblDepr d"
                                 " JOIN tblAssets a ON a.Asset_num = d.asset_num"
                                 " LEFT JOIN tblDeprMethods m ON m.ID = a.depr_method"
                                 " WHERE a.Company_Id = ? AND d.BookId = 1 AND d.[year] = ?",
                                 {Variant(w.company), Variant(year)});
    for (const RecordsetRow r : rows.rows())
        out.push_back({std::string(trimBlanks(r.at(0).isNull() ? std::string() : r.at(0).toString())),
                       r.at(1).toDate().year(), cents(r.at(2).toDouble())});
    return out;
}

bool isMacrs(const std::string& method) {
    return method == "MACRS" || method == "MACRS 150";
}

// The amounts of `year` as the program's run works them out; none, told as a violation, when the
// run failed.
std::optional<FormRun> formRunOrViolation(Checker& c, int year) {
    FormRun run = formAsRun(c.w, year);
    if (run.failure.empty())
        return run;
    c.expect(false, "form4562", "the amounts of " + std::to_string(year) + " failed: " + run.failure);
    return std::nullopt;
}

// Form 4562 of a year: line 17 is the year's Federal rows of the MACRS and ADS assets placed in
// service before it, line 16 those of the straight-line assets with the year's other
// depreciation, line 14 the special allowance of the year's MACRS assets kept to its end; and
// line 22 totals lines 12, 14 to 17, 19 and 20 in column (g), and 21 (line 28), as the form
// shows them.
void checkForm4562(Checker& c) {
    const auto year = static_cast<std::int16_t>(c.w.workingYear - 1 + c.w.checkBelow(2));
    std::optional<FormRun> run = formRunOrViolation(c, year);
    if (!run)
        return;
    form4562::FormValues& v = run->v;
    const form4562::RunTotals& totals = run->totals;
    c.plant("form 4562", v);
    const std::string of = " of " + std::to_string(year);

    long long priorMacrs = 0;
    long long straightLine = 0;
    for (const FederalRow& r : federalRowsOf(c.w, year)) {
        if ((isMacrs(r.method) || r.method == "ADS") && r.placed < year)
            priorMacrs += r.depr;
        if (r.method == "S/L")
            straightLine += r.depr;
    }
    c.expect(v.line17 == wholeDollarsOf(priorMacrs), "form4562",
             "line 17" + of + " shows " + std::to_string(v.line17) +
                 ", the Federal rows of the year of its " +
                 "MACRS and ADS assets placed in service before it are " + money(priorMacrs / 100.0));
    const Recordset data =
        query("SELECT [Other Depr] FROM tblMisc4562Data WHERE company_Id = ? AND [Year] = ?",
              {Variant(c.w.company), Variant(year)});
    const long long otherDepr = data.RecordCount() > 0 && !data[0].isNull() ? cents(data[0].toDouble()) : 0;
    c.expect(v.line16 == wholeDollarsOf(straightLine) + wholeDollarsOf(otherDepr), "form4562",
             "line 16" + of + " shows " + std::to_string(v.line16) +
                 ", the Federal rows of its straight-line " + "assets are " + money(straightLine / 100.0) +
                 " and its other depreciation " + money(otherDepr / 100.0));
    // Line 14 is the special allowance of the year's MACRS assets kept to its end (their other
    // deductions are salvage, no deduction of the year), each asset's in whole dollars as its basis
    // deducts it (dollarDeductions).
    double allowance = 0;
    const Recordset placed =
        query("SELECT a.[Allowance 30 %], a.fiscal_sold_date, m.Method, a.fiscal_start_date, a.Cost,"
              " ifnull(a.bussiness_percent, 1), a.[179_deduction], a.other_deductions FROM tblAssets a"
              " LEFT JOIN tblDeprMethods m ON m.ID = a.depr_method WHERE a.Company_Id = ?",
              {Variant(c.w.company)});
    for (const RecordsetRow r : placed.rows()) {
        if (r.at(3).toDate().year() != year)
            continue;
        const Date sold = r.at(1).isNull() ? Date::noDate() : r.at(1).toDate();
        const std::string method(trimBlanks(r.at(2).isNull() ? std::string() : r.at(2).toString()));
        if (isMacrs(method) && (sold.year() <= 1900 || sold.year() > year))
            allowance += static_cast<double>(dollarDeductions(r.at(4).toDouble(), r.at(5).toDouble(),
                                                              r.at(6).toDouble(), r.at(0).toDouble(),
                                                              r.at(7).toDouble())
                                                 .allowance);
    }
    c.expect(v.line14 == wholeDollarsHalfEven(allowance), "form4562",
             "line 14" + of + " shows " + std::to_string(v.line14) + ", the allowance of its MACRS assets " +
                 "placed in service in the year and kept to its end is " + formatNumber(allowance));

    double lines = v.line14 + form4562::shownDollars(v.line15) + v.line16 + v.line17 + v.line28 +
                   totals.macrs50Year + totals.ads50Year;
    for (const form4562::RecoveryRow& row : v.line19)
        lines += form4562::shownDollars(row.deduction);
    for (const form4562::RecoveryRow* row : {&v.line19h, &v.line19i, &v.line19FiftyYear, &v.line20a,
                                             &v.line20b, &v.line20ThirtyYear, &v.line20c, &v.line20FiftyYear})
        lines += form4562::shownDollars(row->deduction);
    if (!totals.exclude179)
        lines += v.line12;
    // A total that holds 50-year property the year's form has no line for is marked " *".
    std::string line22 = v.line22;
    if (line22.ends_with(" *"))
        line22.resize(line22.size() - 2);
    c.expect(std::abs(form4562::shownDollars(line22) - lines) < 0.5, "form4562",
             "line 22" + of + " shows " + v.line22 + ", its lines add up to " + money(lines));
}

// An amount in cents as the form shows it: whole dollars by the one rule, a half to the even dollar.
long long shownWhole(long long cents) {
    return wholeDollarsOf(cents);
}

// A line's amount worked from the rows: cents, and the assets it counts.
struct LineSum {
    long long depr = 0; // cents
    double basis = 0;   // dollars, as the stored figures multiply
    int assets = 0;
};

// The row of lines 19 and 20 that a recovery period of the year's MACRS (ads false) or ADS
// property goes to on the form of an edition: "19a" to "19i", "19-50" and "20a" to "20-50"; ""
// for property the form has no row for (its deduction still reaches line 22 when it is 50-year).
std::string recoveryLine(bool ads, double life, int edition) {
    if (!ads) {
        static const std::pair<double, const char*> rows[] = {{3, "19a"},  {5, "19b"},    {7, "19c"},
                                                              {10, "19d"}, {15, "19e"},   {20, "19f"},
                                                              {25, "19g"}, {27.5, "19h"}, {39, "19i"}};
        for (const auto& [years, line] : rows)
            if (life == years)
                return line;
        return life == 50 ? (edition >= 2025 ? "19-50" : "50") : "";
    }
    if (life == 12)
        return "20b";
    if (life == 40)
        return "20c";
    if (life == 30 && edition >= 2018)
        return "20-30";
    if (life == 50)
        return edition >= 2025 ? "20-50" : "50";
    return "20a";
}

const form4562::RecoveryRow* recoveryRow(const form4562::FormValues& v, const std::string& line) {
    static const char* const nineteen[] = {"19a", "19b", "19c", "19d", "19e", "19f", "19g"};
    for (std::size_t i = 0; i < 7; ++i)
        if (line == nineteen[i])
            return &v.line19[i];
    const std::map<std::string, const form4562::RecoveryRow*> others = {
        {"19h", &v.line19h}, {"19i", &v.line19i},          {"19-50", &v.line19FiftyYear},
        {"20a", &v.line20a}, {"20b", &v.line20b},          {"20-30", &v.line20ThirtyYear},
        {"20c", &v.line20c}, {"20-50", &v.line20FiftyYear}};
    const auto it = others.find(line);
    return it == others.end() ? nullptr : it->second;
}

// Form 4562 of a year from the stored rows and the company's Form 4562 data, each line by its own
// query: lines 19 and 20 are the Federal rows of the year of the MACRS and ADS property placed in
// service in it, by recovery period, with the basis of each (its cost's business share less its
// section 179, allowance and other deductions); line 25 the special allowance of the year's
// listed property used more than half in business, kept to the year's end; line 28 (and 21)
// that and the Federal rows of the year of all listed property placed in service by then; the
// section 179 part from the year's section 179 property (lines 2, 6, 7, 8, 9, 12); and line 22
// their sum with lines 14 to 17, as each of those is worked from the rows.
void checkForm4562Rows(Checker& c) {
    const auto year = static_cast<std::int16_t>(c.w.workingYear - 4 + c.w.checkBelow(5));
    // The edition the days expect (the rows and limits of the year the fiscal year begins in); the
    // form is worked out on the edition the program chooses, as its run does.
    const int edition = editionOf(storedYearEndMonth(c.w), year);
    std::optional<FormRun> run = formRunOrViolation(c, year);
    if (!run)
        return;
    form4562::FormValues& v = run->v;
    const form4562::RunTotals& totals = run->totals;
    c.plant("form 4562", v);
    const std::string of = " of " + std::to_string(year);

    // Every Federal row of the year of the company's assets, with what the lines need of them.
    const Recordset rows = query(
        "SELECT trim(m.Method), a.life, d.depr, a.Cost * ifnull(a.bussiness_percent, 1) - (a.[Allowance 30 %]"
        " + a.other_deductions + a.[179_deduction]), CAST(strftime('%Y', a.fiscal_start_date) AS INTEGER),"
        " ifnull((SELECT u.bpercent FROM tblAutoUse u WHERE u.Company_Id = a.Company_Id AND u.asset_id ="
        " a.Asset_num AND u.[year] = ?2 AND u.bpercent > 0), a.bussiness_percent),"
        " a.Cost, ifnull(a.bussiness_percent, 1), a.[179_deduction], a.[Allowance 30 %], a.other_deductions"
        " FROM tblDepr d JOIN tblAssets a ON a.Asset_num = d.asset_num"
        " LEFT JOIN tblDeprMethods m ON m.ID = a.depr_method"
        " WHERE a.Company_Id = ?1 AND d.BookId = 1 AND d.[year] = ?2",
        {Variant(c.w.company), Variant(year)});
    std::map<std::string, LineSum> lines;
    // Lines 26 and 27: the listed property used more than half in business in the year, and the rest.
    std::vector<long long> above;
    std::vector<long long> atMostHalf;
    long long priorMacrs = 0;
    long long straightLine = 0;
    for (const RecordsetRow r : rows.rows()) {
        const std::string method = r.at(0).isNull() ? std::string() : r.at(0).toString();
        const int placed = r.at(4).toInt32();
        const long long depr = cents(r.at(2).toDouble());
        if (method == "Listed" && placed <= year)
            (r.at(5).toDouble() > 0.5 ? above : atMostHalf).push_back(depr);
        if ((isMacrs(method) || method == "ADS") && placed < year)
            priorMacrs += depr;
        if (method == "S/L")
            straightLine += depr;
        if (!(isMacrs(method) || method == "ADS") || placed != year)
            continue;
        LineSum& sum = lines[recoveryLine(method == "ADS", r.at(1).toDouble(), edition)];
        sum.depr += depr;
        // Each asset's basis in whole dollars, as its run depreciates it.
        sum.basis +=
            static_cast<double>(dollarDeductions(r.at(6).toDouble(), r.at(7).toDouble(), r.at(8).toDouble(),
                                                 r.at(9).toDouble(), r.at(10).toDouble())
                                    .basis);
        ++sum.assets;
    }
    long long rowsOfLines = 0; // lines 19 and 20 and the 50-year property as the form shows them, cents
    for (const std::string line : {"19a", "19b", "19c", "19d", "19e", "19f", "19g", "19h", "19i", "19-50",
                                   "20a", "20b", "20-30", "20c", "20-50"}) {
        const form4562::RecoveryRow* row = recoveryRow(v, line);
        const LineSum sum = lines.contains(line) ? lines[line] : LineSum{};
        const long long shown = shownCents(row->deduction).value_or(0);
        rowsOfLines += 100 * shownWhole(sum.depr);
        c.expect(shown == sum.depr, "form4562",
                 "line " + line + of + " column (g) shows '" + row->deduction +
                     "', the Federal rows of the " + std::to_string(sum.assets) + " assets it counts are " +
                     money(sum.depr / 100.0));
        const double basis = shownAmount(row->basis).value_or(0);
        c.expect(std::abs(basis - sum.basis) < 0.005, "form4562",
                 "line " + line + of + " column (c) shows '" + row->basis + "', the basis of its " +
                     std::to_string(sum.assets) + " assets is " + formatNumber(sum.basis));
    }
    const long long fifty = lines.contains("50") ? lines["50"].depr : 0;
    rowsOfLines += 100 * wholeDollarsOf(fifty);
    c.expect(100LL * (totals.macrs50Year + totals.ads50Year) == 100 * wholeDollarsOf(fifty), "form4562",
             "the 50-year property" + of + " without a row of its own counts " +
                 std::to_string(totals.macrs50Year + totals.ads50Year) + ", its Federal rows are " +
                 money(fifty / 100.0));

    // Line 25: the special allowance of the year's listed property used more than half in business.
    const Recordset allowance =
        query("SELECT a.[Allowance 30 %], a.Cost, ifnull(a.bussiness_percent, 1), a.[179_deduction],"
              " a.other_deductions FROM tblAssets a JOIN tblDeprMethods m ON m.ID = a.depr_method"
              " WHERE a.Company_Id = ?1 AND trim(m.Method) = 'Listed' AND a.bussiness_percent > 0.5"
              " AND CAST(strftime('%Y', a.fiscal_start_date) AS INTEGER) = ?2"
              " AND (a.fiscal_sold_date <= '1900-12-31' OR CAST(strftime('%Y', a.fiscal_sold_date) AS "
              "INTEGER) > ?2)",
              {Variant(c.w.company), Variant(year)});
    // Each allowance in whole dollars as its basis deducts it.
    long long line25 = 0;
    for (const RecordsetRow r : allowance.rows())
        line25 += dollarDeductions(r.at(1).toDouble(), r.at(2).toDouble(), r.at(3).toDouble(),
                                   r.at(0).toDouble(), r.at(4).toDouble())
                      .allowance;
    c.expect(v.line25 == line25, "form4562",
             "line 25" + of + " shows " + std::to_string(v.line25) +
                 ", the allowance of the year's listed property used more than half in business is " +
                 std::to_string(line25));
    // Lines 26 and 27 show each asset's deduction, or when a line has more than three assets their
    // total, in whole dollars; line 28 adds line 25 and them as shown.
    long long listed = 0;
    for (const std::vector<long long>* line : {&above, &atMostHalf}) {
        long long total = 0;
        for (const long long depr : *line) {
            total += depr;
            if (line->size() <= 3)
                listed += shownWhole(depr);
        }
        if (line->size() > 3)
            listed += shownWhole(total);
    }
    const long long line28 = line25 + listed;
    c.expect(v.line28 == line28, "form4562",
             "line 28 (and 21)" + of + " shows " + std::to_string(v.line28) + ", line 25 " +
                 std::to_string(line25) + " and lines 26 and 27 of the Federal rows of its " +
                 std::to_string(above.size()) + " and " + std::to_string(atMostHalf.size()) +
                 " listed assets as shown are " + std::to_string(line28));

    // The section 179 part: line 6 is the section 179 of the year's property other than listed
    // property, each asset's in whole dollars as its rows deduct it, line 7 (line 29) that of the
    // year's listed property used more than half in business in the year, line 8 their sum, line 9
    // it up to line 5; line 12 that with the carryover up to the business income.
    const Recordset elected = query(
        "SELECT trim(m.Method), a.[179_deduction], a.Cost * ifnull(a.bussiness_percent, 1), a.Type_179 <> 0,"
        " ifnull((SELECT u.bpercent FROM tblAutoUse u WHERE u.Company_Id = a.Company_Id AND u.asset_id ="
        " a.Asset_num AND u.[year] = ?2 AND u.bpercent > 0), a.bussiness_percent),"
        " EXISTS (SELECT 1 FROM tblDepr d WHERE d.asset_num = a.Asset_num AND d.BookId = 1 AND d.[year] = "
        "?2),"
        " a.fiscal_sold_date <= '1900-12-31' OR CAST(strftime('%Y', a.fiscal_sold_date) AS INTEGER) > ?2"
        " FROM tblAssets a LEFT JOIN tblDeprMethods m ON m.ID = a.depr_method"
        " WHERE a.Company_Id = ?1 AND CAST(strftime('%Y', a.fiscal_start_date) AS INTEGER) = ?2",
        {Variant(c.w.company), Variant(year)});
    long long line6 = 0;
    long long line7 = 0;
    double line2 = 0;
    for (const RecordsetRow r : elected.rows()) {
        const bool section179 = r.at(3).toInt32() != 0;
        const bool kept = r.at(6).toInt32() != 0;
        if (section179 && kept)
            line2 += r.at(2).toDouble();
        if (r.at(0).toString() != "Listed") {
            if (section179 && kept)
                line6 += std::max(0LL, 100 * wholeDollarsOf(cents(r.at(1).toDouble())));
        } else if (r.at(4).toDouble() > 0.5 && r.at(5).toInt32() != 0) {
            line7 += cents(r.at(1).toDouble());
        }
    }
    const long long line8 = wholeDollarsOf(line6 + 100 * wholeDollarsOf(line7));
    c.expect(v.line8 == line8, "form4562",
             "line 8" + of + " shows " + std::to_string(v.line8) +
                 ", the section 179 of the year's property " + money(line6 / 100.0) +
                 " and of its listed property " + money(line7 / 100.0) + " are " + std::to_string(line8));
    const Recordset limits = query(
        "SELECT [Maximum Amount], [Threshold Cost] FROM tblMax179 WHERE [Year] = ?", {Variant(edition)});
    const long long line4 = limits.RecordCount() == 0
                                ? 0
                                : std::max(0LL, std::llround(line2 - limits.rows()[0].at(1).toDouble()));
    const long long line5 = limits.RecordCount() == 0
                                ? 0
                                : std::max(0LL, std::llround(limits.rows()[0].at(0).toDouble()) - line4);
    const Recordset data = query("SELECT [179 Carryover], [179 Income Limit], [168 Property], [Exclude 179]"
                                 " FROM tblMisc4562Data WHERE Company_Id = ? AND [Year] = ?",
                                 {Variant(c.w.company), Variant(year)});
    const bool hasData = data.RecordCount() > 0;
    const double carryover = hasData && !data.rows()[0].at(0).isNull() ? data.rows()[0].at(0).toDouble() : 0;
    const double income = hasData && !data.rows()[0].at(1).isNull() ? data.rows()[0].at(1).toDouble() : 0;
    const long long line9 = std::min(line8, line5);
    const double limit = std::min(std::max(income, 0.0), static_cast<double>(line5));
    const long long line12 = std::llround(std::min(static_cast<double>(line9) + carryover, limit));
    c.expect(v.line12 == line12, "form4562",
             "line 12" + of + " shows " + std::to_string(v.line12) + ", line 9 " + std::to_string(line9) +
                 " (line 8 " + std::to_string(line8) + ", line 5 " + std::to_string(line5) +
                 ") with the carryover " + formatNumber(carryover) + " up to the business income " +
                 formatNumber(income) + " is " + std::to_string(line12));

    // Line 22 from the lines as the rows give them.
    long long allowance14 = 0;
    const Recordset placed =
        query("SELECT a.[Allowance 30 %], a.Cost, ifnull(a.bussiness_percent, 1), a.[179_deduction],"
              " a.other_deductions FROM tblAssets a JOIN tblDeprMethods m ON m.ID = a.depr_method"
              " WHERE a.Company_Id = ?1 AND trim(m.Method) IN ('MACRS', 'MACRS 150')"
              " AND CAST(strftime('%Y', a.fiscal_start_date) AS INTEGER) = ?2"
              " AND (a.fiscal_sold_date <= '1900-12-31' OR CAST(strftime('%Y', a.fiscal_sold_date) AS "
              "INTEGER) > ?2)",
              {Variant(c.w.company), Variant(year)});
    // Each allowance in whole dollars as its basis deducts it, as line 14.
    for (const RecordsetRow r : placed.rows())
        allowance14 += 100 * dollarDeductions(r.at(1).toDouble(), r.at(2).toDouble(), r.at(3).toDouble(),
                                              r.at(0).toDouble(), r.at(4).toDouble())
                                 .allowance;
    const Recordset other =
        query("SELECT [Other Depr] FROM tblMisc4562Data WHERE Company_Id = ? AND [Year] = ?",
              {Variant(c.w.company), Variant(year)});
    const long long otherDepr =
        other.RecordCount() > 0 && !other[0].isNull() ? cents(other[0].toDouble()) : 0;
    const bool exclude179 =
        hasData && !data.rows()[0].at(3).isNull() && data.rows()[0].at(3).toString() == "Yes";
    const long long line15 =
        hasData && !data.rows()[0].at(2).isNull() ? cents(data.rows()[0].at(2).toDouble()) : 0;
    const long long line22 =
        100 * (wholeDollarsOf(allowance14) + wholeDollarsOf(straightLine) + wholeDollarsOf(otherDepr) +
               wholeDollarsOf(priorMacrs) + line28 + (exclude179 ? 0 : line12)) +
        line15 + rowsOfLines;
    std::string shown22 = v.line22;
    if (shown22.ends_with(" *"))
        shown22.resize(shown22.size() - 2);
    const long long shown = 100 * static_cast<long long>(form4562::shownDollars(shown22));
    c.expect(std::llabs(shown - line22) <= 50, "form4562",
             "line 22" + of + " shows " + v.line22 +
                 ", lines 12, 14 to 17, 19, 20 and 21 worked from the rows add up to " +
                 money(line22 / 100.0));
}

} // namespace

Family form4562Family() {
    using form4562::FormValues;
    return {"form4562",
            "Form 4562 lines 14, 16 and 17 are the year's stored allowances and Federal rows, and "
            "line 22 is the sum of the lines the instructions add; lines 19, 20, 25, 28, 8 and 12 are "
            "worked from the year's rows and Form 4562 data, and line 22 from them",
            {checkForm4562, checkForm4562Rows},
            {faultAt<FormValues>("line17-zero", "Form 4562 line 17 is 0", "form 4562",
                                 [](World&, FormValues& v) { v.line17 = 0; }),
             faultAt<FormValues>("line16-more", "Form 4562 line 16 shows one dollar more", "form 4562",
                                 [](World&, FormValues& v) { v.line16 += 1; }),
             faultAt<FormValues>("line22-more", "Form 4562 line 22 shows one dollar more", "form 4562",
                                 [](World&, FormValues& v) {
                                     v.line22 = std::to_string(
                                         static_cast<long long>(form4562::shownDollars(v.line22)) + 1);
                                 }),
             faultAt<FormValues>("line19-more", "a Form 4562 line 19 row shows one dollar more", "form 4562",
                                 [](World&, FormValues& v) {
                                     for (form4562::RecoveryRow& row : v.line19)
                                         if (!row.deduction.empty()) {
                                             row.deduction =
                                                 formatNumber(form4562::shownDollars(row.deduction) + 1);
                                             break;
                                         }
                                 }),
             faultAt<FormValues>("line28-more", "Form 4562 line 28 shows one dollar more", "form 4562",
                                 [](World&, FormValues& v) { v.line28 += 1; })}};
}

} // namespace qel::days
