// form4562-listed: Form 4562 Part V of a fiscal year. Lines 26 and 27 show the year's listed
// property used more than half, and half or less, in business in the year (each asset with a
// Federal row of the year: its business use, cost, basis for depreciation, recovery period,
// deduction and, on line 26, the section 179 elected in its first year; more than three assets
// as one total row); line 29 totals line 26's section 179. Section B (lines 30 to 36) shows the
// first six vehicles with a Federal row of the year, by business use and vehicle number, each
// with the miles and answers entered for it in the year.
#include "tests/days/checks/Checks.h"
#include "tests/days/checks/FormLines.h"

#include "common/Convert.h"
#include "common/Text.h"

#include "form4562/FormText.h"

#include <algorithm>
#include <array>

namespace qel::days {

namespace {

// Formats an expected row for messages. Its numbers go through `formatNumber` or `money`, so it
// reads like the shown row's text.
std::string rowText(const ListedLineRow& r) {
    return r.property + " " + r.placed + " use " + formatNumber(r.businessUse) + " % cost " + money(r.cost) +
           " basis " + money(r.basis) + " period " + formatNumber(r.period) + " deduction " +
           money(r.deduction) + " 179 " + money(r.section179);
}

// The shown row is already text, so its fields are joined as they are.
std::string rowText(const form4562::ListedRow& r) {
    return r.property + " " + r.placed + " use " + r.businessUse + " % cost " + r.cost + " basis " + r.basis +
           " period " + r.period + " deduction " + r.deduction + " 179 " + r.section179;
}

// Uses the same 0.006 tolerance on parsed text as the amortization check.
bool near(const std::string& shown, double expected) {
    return std::abs(form4562::numberOf(shown) - expected) < 0.006;
}

// Whether a shown row is the expected one; `with179`: column (i) is part of the line.
bool sameRow(const form4562::ListedRow& shown, const ListedLineRow& r, bool with179) {
    if (shown.property != r.property || !near(shown.cost, r.cost) || !near(shown.basis, r.basis) ||
        !near(shown.deduction, r.deduction) || (with179 && !near(shown.section179, r.section179)))
        return false;
    // For a total row, the date, business use and period are not compared.
    if (r.total)
        return true;
    // For an asset row, the date must match exactly, while use and period are compared
    // numerically.
    return shown.placed == r.placed && near(shown.businessUse, r.businessUse) && near(shown.period, r.period);
}

// Matches each expected row against the three shown rows, using each shown row at most once. Every
// expected row gets one expectation, and each unmatched shown row that is not blank gets another.
void checkListedLine(Checker& c, const std::string& line, const std::array<form4562::ListedRow, 3>& shown,
                     const std::vector<ListedLineRow>& expected, bool with179) {
    // `used` stops one shown row from matching two identical expected rows.
    std::vector<bool> used(3, false);
    for (const ListedLineRow& r : expected) {
        bool found = false;
        for (std::size_t i = 0; i < 3 && !found; ++i)
            if (!used[i] && sameRow(shown[i], r, with179))
                found = used[i] = true;
        // Lists every non-blank shown row so the failure message shows what the line holds.
        std::string rows;
        for (const form4562::ListedRow& s : shown)
            if (!s.property.empty())
                rows += " [" + rowText(s) + "]";
        c.expect(found, "form4562-listed",
                 line + " does not show " + rowText(r) + "; it shows" + (rows.empty() ? " nothing" : rows));
    }
    // A shown row that matched nothing must have an empty property. Otherwise it is reported as an
    // extra row.
    for (std::size_t i = 0; i < 3; ++i)
        c.expect(used[i] || shown[i].property.empty(), "form4562-listed",
                 line + " row " + std::to_string(i + 1) + " shows " + rowText(shown[i]) +
                     ", which is none of the year's " + std::to_string(expected.size()) + " rows");
}

void checkListedProperty(Checker& c) {
    const int year = formYear(c);
    FormRun run = formOf(c, year);
    const std::string of = " of " + std::to_string(year);
    if (!run.failure.empty()) {
        c.expect(false, "form4562-listed", "the amounts" + of + " failed: " + run.failure);
        return;
    }
    // These names are the targets of the line26-basis and line31-personal faults.
    c.plant("form 4562 line 26", run.v.line26);
    c.plant("form 4562 vehicles", run.v.vehicles);
    const ListedLines expected = expectedListed(c.w, year);
    checkListedLine(c, "line 26" + of, run.v.line26, expected.above, true);
    checkListedLine(c, "line 27" + of, run.v.line27, expected.atMostHalf, false);
    c.expect(run.v.line29 == expected.line29, "form4562-listed",
             "line 29" + of + " shows " + std::to_string(run.v.line29) +
                 ", the section 179 of line 26's property placed in service in the year is " +
                 std::to_string(expected.line29));

    // Section B: the vehicles with a Federal row of the year, by business use and number.
    const Recordset vehicles = query(
        "SELECT a.vehicle_num, u.[Business Miles], u.[Commuting Miles], u.[Personal Miles],"
        " u.[Available Personal Use off Hours], u.[Driver 5 percent Owner], u.[Another Car Available],"
        " u.[Vehicle #] IS NOT NULL"
        " FROM tblAssets a JOIN tblDepr d ON d.asset_num = a.Asset_num AND d.BookId = 1 AND d.[year] = ?2"
        " LEFT JOIN tblAutoUse u ON u.Company_Id = a.Company_Id AND u.[Vehicle #] = a.vehicle_num"
        " AND u.[year] = ?2"
        " WHERE a.Company_Id = ?1 AND a.vehicle_num > 0"
        " AND CAST(strftime('%Y', a.fiscal_start_date) AS INTEGER) <= ?2"
        " ORDER BY a.bussiness_percent DESC, a.vehicle_num",
        {Variant(c.w.company), Variant(year)});
    // `column` indexes the six vehicle columns a to f. The rows come ordered by business percent
    // descending, then by vehicle number, so the first six rows fill the columns.
    std::size_t column = 0;
    for (const RecordsetRow r : vehicles.rows()) {
        if (column >= 6)
            break;
        const form4562::VehicleColumn& shown = run.v.vehicles[column];
        // The column letter comes from the index: 0 gives 'a' and 5 gives 'f'.
        const std::string who = "line 30 to 36" + of + " column " + std::string(1, char('a' + column)) +
                                " (vehicle " + r.at(0).toString() + ")";
        // The index advances before the `continue` below, so a vehicle with no use entered still
        // takes its column.
        ++column;
        // Column 7 is 1 only when a tblAutoUse row of the year was joined. Without one, the
        // column's miles and off-hours answer must be blank.
        if (r.at(7).toInt32() == 0) {
            c.expect(shown.businessMiles.empty() && shown.totalMiles.empty() && shown.offHoursUse.empty(),
                     "form4562-listed",
                     who + " shows " + shown.businessMiles +
                         " business miles, no use is entered for the year");
            continue;
        }
        const double business = number(r.at(1));
        const double commuting = number(r.at(2));
        const double personal = number(r.at(3));
        // A null or false answer is shown as "No".
        const auto answer = [](const Variant& v) { return !v.isNull() && v.toBool() ? "Yes" : "No"; };
        // The total must equal the sum of the three entries. For example, 8000 business, 2000
        // commuting and 1000 personal give 11000.
        const bool miles = near(shown.businessMiles, business) && near(shown.commutingMiles, commuting) &&
                           near(shown.personalMiles, personal) &&
                           near(shown.totalMiles, business + commuting + personal);
        const bool answers = shown.offHoursUse == answer(r.at(4)) && shown.ownerDriver == answer(r.at(5)) &&
                             shown.otherVehicle == answer(r.at(6));
        c.expect(miles && answers, "form4562-listed",
                 who + " shows miles " + shown.businessMiles + ", " + shown.commutingMiles + ", " +
                     shown.personalMiles + " (total " + shown.totalMiles + ") and answers " +
                     shown.offHoursUse + ", " + shown.ownerDriver + ", " + shown.otherVehicle +
                     "; entered are " + formatNumber(business) + ", " + formatNumber(commuting) + ", " +
                     formatNumber(personal) + " and " + answer(r.at(4)) + ", " + answer(r.at(5)) + ", " +
                     answer(r.at(6)));
    }
    // Columns left after the vehicles must show no miles. This loop runs only when there are fewer
    // than six vehicles.
    for (; column < 6; ++column)
        c.expect(run.v.vehicles[column].businessMiles.empty() && run.v.vehicles[column].totalMiles.empty(),
                 "form4562-listed",
                 "line 30" + of + " column " + std::string(1, char('a' + column)) + " shows " +
                     run.v.vehicles[column].businessMiles + " miles, the year has " +
                     std::to_string(vehicles.RecordCount()) + " vehicles");
}

} // namespace

Family form4562ListedFamily() {
    return {"form4562-listed",
            "Form 4562 lines 26, 27 and 29 show the year's listed property by its business use of the year, "
            "and lines 30 to 36 the first six vehicles with the use entered for the year",
            {checkListedProperty},
            {faultAt<std::array<form4562::ListedRow, 3>>(
                 "line26-basis", "Form 4562 line 26's first row shows one dollar more of basis",
                 "form 4562 line 26",
                 [](World&, std::array<form4562::ListedRow, 3>& rows) {
                     // The basis fault applies only when the first row shows a basis, and it
                     // raises that basis by one.
                     if (!rows[0].basis.empty())
                         rows[0].basis = formatNumber(form4562::numberOf(rows[0].basis) + 1);
                 }),
             faultAt<std::array<form4562::VehicleColumn, 6>>(
                 "line31-personal", "a vehicle's commuting and personal miles change places on the form",
                 "form 4562 vehicles", [](World&, std::array<form4562::VehicleColumn, 6>& columns) {
                     // The fault swaps the miles in the first column that has business miles and
                     // different commuting and personal miles. Swapping equal values would leave
                     // the form unchanged.
                     for (form4562::VehicleColumn& v : columns)
                         if (!v.businessMiles.empty() && v.commutingMiles != v.personalMiles) {
                             std::swap(v.commutingMiles, v.personalMiles);
                             return;
                         }
                 })}};
}

} // namespace qel::days
