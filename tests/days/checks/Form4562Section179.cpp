// form4562-179: Form 4562 line 6 (b) and lines 10 to 13 of a fiscal year, worked from the year's section 179
// property, the limits of the year the fiscal year begins in and the year's stored carryover and
// business income; and the carryover a run of the form writes to the next year.
#include "tests/days/checks/Checks.h"
#include "tests/days/checks/FormLines.h"

#include "common/Convert.h"
#include "common/Text.h"

#include "form4562/Display4562.h"

#include "common/DocumentsFolder.h"
#include "common/ServerError.h"
#include "form4562/FormText.h"

#include <filesystem>
#include <fstream>

namespace qel::days {

namespace {

// The next year's carryover before and after a run of the form.
struct CarryoverWritten {
    std::optional<double> before;
    std::optional<double> after;
};

// A text line of the form against the number the days expect: both empty, or the same number.
bool sameNumberText(const std::string& shown, const std::string& expected) {
    if (shown.empty() || expected.empty())
        return shown.empty() == expected.empty();
    return std::abs(form4562::numberOf(shown) - form4562::numberOf(expected)) < 0.005;
}

void checkSection179Lines(Checker& c) {
    const int year = formYear(c);
    FormRun run = formOf(c, year);
    const std::string of = " of " + std::to_string(year);
    if (!run.failure.empty()) {
        c.expect(false, "form4562-179", "the amounts" + of + " failed: " + run.failure);
        return;
    }
    c.plant("form 4562 line 13", run.v.line13);
    const Section179Lines s = expectedSection179(c.w, year);
    const std::string figures = " (" + s.how + ")";
    c.expect(s.hasData ? sameNumberText(run.v.line10, formatNumber(s.carryover)) : run.v.line10.empty(),
             "form4562-179",
             "line 10" + of + " shows '" + run.v.line10 + "', the carryover stored for the year is " +
                 (s.hasData ? formatNumber(s.carryover) : std::string("none")) + figures);
    c.expect(sameNumberText(run.v.line11, s.line11), "form4562-179",
             "line 11" + of + " shows '" + run.v.line11 + "', the business income limitation is '" +
                 s.line11 + "'" + figures);
    c.expect(run.v.line12 == s.line12, "form4562-179",
             "line 12" + of + " shows " + std::to_string(run.v.line12) +
                 ", lines 9 and 10 up to line 11 are " + std::to_string(s.line12) + figures);
    c.expect(run.v.line13 == s.line13, "form4562-179",
             "line 13" + of + " shows " + std::to_string(run.v.line13) +
                 ", lines 9 and 10 less line 12 are " + std::to_string(s.line13) + figures);
}

// Line 6 lists the year's section 179 property other than listed property held past the year's
// end, each asset that elected an expense on its own row by its number, column (b) its cost of
// business use in whole dollars (the cost times the business use, a half to the even dollar);
// more than two assets are one "Total 179 Assets" row with no cost.
void checkLine6Costs(Checker& c) {
    const int year = formYear(c);
    FormRun run = formOf(c, year);
    if (!run.failure.empty())
        return; // told by the lines above
    const Recordset elected =
        query("SELECT a.Asset_name, a.Cost * ifnull(a.bussiness_percent, 1) FROM tblAssets a"
              " JOIN tblDeprMethods m ON m.ID = a.depr_method WHERE a.Company_Id = ?1 AND a.Type_179 <> 0"
              " AND trim(m.Method) <> 'Listed' AND a.[179_deduction] > 0"
              " AND CAST(strftime('%Y', a.fiscal_start_date) AS INTEGER) = ?2"
              " AND (a.fiscal_sold_date <= '1900-12-31' OR"
              " CAST(strftime('%Y', a.fiscal_sold_date) AS INTEGER) > ?2) ORDER BY a.Asset_num",
              {Variant(c.w.company), Variant(year)});
    auto line6 = run.v.line6;
    c.plant("form 4562 line 6", line6);
    const std::string of = " of " + std::to_string(year);
    if (elected.RecordCount() > 2) {
        c.expect(trimBlanks(line6[0][0]) == "Total 179 Assets" && line6[0][1].empty() && line6[1][0].empty(),
                 "form4562-179",
                 "line 6" + of + " shows '" + line6[0][0] + "' at '" + line6[0][1] + "', its " +
                     std::to_string(elected.RecordCount()) + " assets are one total row with no cost");
        return;
    }
    for (std::size_t r = 0; r < 2; ++r) {
        const std::string row = "line 6" + of + " row " + std::to_string(r + 1);
        if (r >= elected.RecordCount()) {
            c.expect(line6[r][0].empty() && line6[r][1].empty(), "form4562-179",
                     row + " shows '" + line6[r][0] + "' at '" + line6[r][1] + "', the year has " +
                         std::to_string(elected.RecordCount()) + " assets to show");
            continue;
        }
        const RecordsetRow a = elected.rows()[r];
        const std::string name = textOf(a.at(0));
        const long long cost = wholeDollarsHalfEven(number(a.at(1)));
        c.expect(std::string(trimBlanks(line6[r][0])) == name && !line6[r][1].empty() &&
                     std::abs(form4562::numberOf(line6[r][1]) - static_cast<double>(cost)) < 0.005,
                 "form4562-179",
                 row + " shows '" + line6[r][0] + "' at a cost of '" + line6[r][1] + "', asset '" + name +
                     "' costs " + std::to_string(cost) + " of business use in whole dollars (" +
                     formatNumber(number(a.at(1))) + ")");
    }
}

} // namespace

// Form 4562 of a year run as the menu runs it: the run stores line 13, when above 0, as the
// next year's section 179 carryover, and leaves a stored carryover as it was otherwise. Only the
// edition's marker is in the documents folder: the run stops at the missing template, after the
// carryover is written.
std::string runForm4562(World& w) {
    const int year = w.workingYear - 3 + w.below(4);
    const int edition = editionOf(storedYearEndMonth(w), year);
    const std::filesystem::path folder = userDocumentsFolder();
    std::filesystem::create_directories(folder);
    for (const int marked : {edition, year})
        std::ofstream(Display4562::MarkerPath(static_cast<std::int16_t>(marked)));
    const Section179Lines s = expectedSection179(w, year);
    const auto carryoverOf = [&w](int of) -> std::optional<double> {
        const Recordset rs =
            query("SELECT [179 Carryover] FROM tblMisc4562Data WHERE Company_Id = ? AND [Year] = ?",
                  {Variant(w.company), Variant(of)});
        if (rs.RecordCount() == 0)
            return std::nullopt;
        return number(rs[0]);
    };
    const std::optional<double> before = carryoverOf(year + 1);
    // Every yearly row of every company but the next year's carryover stays as it was.
    const auto yearlyRows = [] {
        std::vector<std::string> out;
        const Recordset rs =
            query("SELECT Company_Id, [Year], [179 Carryover], [179 Income Limit], [Listed Claim],"
                  " [Listed Evidence], [Group Assets], [168 Property], [Other Depr], [263A Cost],"
                  " [Exclude 179] FROM tblMisc4562Data ORDER BY Company_Id, [Year]");
        for (const RecordsetRow r : rs.rows()) {
            std::string row;
            for (std::size_t k = 0; k < r.size(); ++k)
                row += textOf(r.at(k)) + "|";
            out.push_back(row);
        }
        return out;
    };
    const std::vector<std::string> rowsBefore = yearlyRows();
    std::string outcome = "saved";
    try {
        Display4562().Do4562Form(static_cast<std::int16_t>(year), w.company);
    } catch (const ServerError& e) {
        outcome = e.description();
        const bool expected =
            e.number() == Display4562::kErrTemplateMissing || e.number() == Display4562::kErrFiftyYearAssets;
        if (!expected)
            w.stepFound.push_back(
                {"form4562-179", "Form 4562 of " + std::to_string(year) + " failed: " + outcome});
    }
    CarryoverWritten written{before, carryoverOf(year + 1)};
    plantAt(w, "carryover written", written);
    const std::optional<double> after = written.after;
    const std::string was = before ? formatNumber(*before) : std::string("no row");
    const std::string is = after ? formatNumber(*after) : std::string("no row");
    const bool held =
        s.line13 > 0 ? after && std::abs(*after - static_cast<double>(s.line13)) < 0.005 : before == after;
    if (!held)
        w.stepFound.push_back({"form4562-179", "Form 4562 of " + std::to_string(year) +
                                                   " left the carryover of " + std::to_string(year + 1) +
                                                   " at " + is + " (it was " + was + "), line 13 is " +
                                                   std::to_string(s.line13) + " (" + s.how + ")"});
    // The rows after the run, the next year's carryover as it was before it.
    std::vector<std::string> rowsAfter = yearlyRows();
    const std::string next = std::to_string(w.company) + "|" + std::to_string(year + 1) + "|";
    for (std::string& row : rowsAfter)
        if (row.starts_with(next)) {
            const std::size_t carry = row.find('|', next.size());
            row = next + (before ? textOf(Variant(*before)) : std::string("?")) + row.substr(carry);
        }
    std::vector<std::string> expectedAfter = rowsBefore;
    if (!before && s.line13 > 0)
        std::erase_if(rowsAfter, [&](const std::string& row) { return row.starts_with(next); });
    const auto changed = firstDifference(rowsAfter, expectedAfter);
    if (changed)
        w.stepFound.push_back({"form4562-179", "Form 4562 of " + std::to_string(year) +
                                                   " changed a yearly row besides the carryover of " +
                                                   std::to_string(year + 1) + ": " + changed->second +
                                                   " became " + changed->first});
    return "Form 4562 of " + std::to_string(year) + " (line 13 " + std::to_string(s.line13) + "): " + outcome;
}

Family form4562Section179Family() {
    return {
        "form4562-179",
        "Form 4562 line 6 (b) is each asset's business cost in whole dollars; lines 10 to 13 are the year's "
        "carryover and business income against line 9 of the year's "
        "section 179 property and limits; a run of the form writes line 13 as the next year's carryover, or "
        "leaves it",
        {checkSection179Lines, checkLine6Costs},
        {faultAt<std::array<std::array<std::string, 3>, 2>>(
             "line6-cost-more", "Form 4562 line 6 (b) shows a dollar more than the business cost",
             "form 4562 line 6",
             [](World&, std::array<std::array<std::string, 3>, 2>& line6) {
                 for (auto& row : line6)
                     if (!row[1].empty())
                         row[1] = formatNumber(form4562::numberOf(row[1]) + 1);
             }),
         faultAt<std::int32_t>("line13-more", "Form 4562 line 13 shows one dollar more", "form 4562 line 13",
                               [](World&, std::int32_t& line13) { line13 += 1; }),
         faultAt<CarryoverWritten>(
             "carryover-kept", "a run of Form 4562 leaves the next year's carryover as it was",
             "carryover written", [](World&, CarryoverWritten& c) { c.after = c.before; })}};
}

} // namespace qel::days
