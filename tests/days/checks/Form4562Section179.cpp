// form4562-179: Form 4562 lines 10 to 13 of a fiscal year, worked from the year's section 179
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
        "Form 4562 lines 10 to 13 are the year's carryover and business income against line 9 of the year's "
        "section 179 property and limits; a run of the form writes line 13 as the next year's carryover, or "
        "leaves it",
        {checkSection179Lines},
        {faultAt<std::int32_t>("line13-more", "Form 4562 line 13 shows one dollar more", "form 4562 line 13",
                               [](World&, std::int32_t& line13) { line13 += 1; }),
         faultAt<CarryoverWritten>(
             "carryover-kept", "a run of Form 4562 leaves the next year's carryover as it was",
             "carryover written", [](World&, CarryoverWritten& c) { c.after = c.before; })}};
}

} // namespace qel::days
