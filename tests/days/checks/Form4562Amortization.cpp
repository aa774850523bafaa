// form4562-amortization: Form 4562 Part VI of a fiscal year. Line 42 shows the amortization that
// begins in the year (each asset placed in service in it with a Federal row of the year: its
// amortizable amount, code section, period in months and deduction; three or more as one total
// row), line 43 that of the property placed in service before it, line 44 their sum.
#include "tests/days/checks/Checks.h"
#include "tests/days/checks/FormLines.h"

#include "common/Convert.h"
#include "common/Text.h"

#include "form4562/FormText.h"

#include <cmath>
#include <cstdio>

namespace qel::days {
namespace {

// True when the number parsed from the shown text is within 0.006 of the expected value. For
// example, a shown "100.00" matches 100.004 but not 100.01.
bool near(const std::string& shown, double expected) {
    return std::abs(form4562::numberOf(shown) - expected) < 0.006;
}

void checkAmortization(Checker& c) {
    const int year = formYear(c);
    FormRun run = formOf(c, year);
    const std::string of = " of " + std::to_string(year);
    // When the form run fails, one failed expectation is recorded and the check stops, since
    // `run.v` cannot be read.
    if (!run.failure.empty()) {
        c.expect(false, "form4562-amortization", "the amounts" + of + " failed: " + run.failure);
        return;
    }
    c.plant("form 4562 line 43", run.v.line43);
    c.plant("form 4562 line 44", run.v.line44);
    const Recordset rows =
        query("SELECT a.Asset_name, a.In_Service_date, a.Cost * a.bussiness_percent, a.amortize_code, a.life "
              "* 12, d.depr,"
              " CAST(strftime('%Y', a.fiscal_start_date) AS INTEGER)"
              " FROM tblAssets a JOIN tblDeprMethods m ON m.ID = a.depr_method"
              " JOIN tblDepr d ON d.asset_num = a.Asset_num AND d.BookId = 1 AND d.[year] = ?2"
              " WHERE a.Company_Id = ?1 AND trim(m.Method) = 'Amortize'"
              " AND CAST(strftime('%Y', a.fiscal_start_date) AS INTEGER) <= ?2",
              {Variant(c.w.company), Variant(year)});
    // `begins` sums the deductions of assets starting in the year, and `before` sums those of
    // earlier assets. Both stay unrounded until they are compared.
    double begins = 0;
    double before = 0;
    std::vector<form4562::AmortizationRow> expected;
    // The columns are: 0 name, 1 in-service date, 2 business cost, 3 code section, 4 period in
    // months, 5 deduction, 6 fiscal start year. The query already limits the start year to at most
    // `year`, so each row is either earlier or of the year.
    for (const RecordsetRow r : rows.rows()) {
        if (r.at(6).toInt32() < year) {
            before += number(r.at(5));
            continue;
        }
        begins += number(r.at(5));
        const Date placed = r.at(1).toDate();
        char month[16];
        // The in-service date is printed as month-year. For example, 2024-03-15 gives "03-2024".
        std::snprintf(month, sizeof month, "%02d-%04d", placed.month(), placed.year());
        expected.push_back({textOf(r.at(0)), month, formatNumber(number(r.at(2))), textOf(r.at(3)),
                            formatNumber(number(r.at(4))), formatNumber(number(r.at(5)))});
    }
    // Renders a row as one line of text, for failure messages only.
    const auto text = [](const form4562::AmortizationRow& r) {
        return r.description + " " + r.begins + " amount " + r.amount + " code " + r.codeSection +
               " period " + r.period + " deduction " + r.deduction;
    };
    // Three or more are shown as one total row (the form may total fewer too).
    if (expected.size() >= 3 || run.v.line42[0].description == "Total Amortized") {
        // The amount is summed from each row's formatted text, so it uses the same rounded values
        // the rows would show. The deduction is compared with the unrounded `begins`.
        double amount = 0;
        for (const form4562::AmortizationRow& r : expected)
            amount += form4562::numberOf(r.amount);
        // In the total case only the first shown row is checked. The second row is not examined
        // here.
        const form4562::AmortizationRow& shown = run.v.line42[0];
        c.expect(shown.description == "Total Amortized" && near(shown.amount, amount) &&
                     near(shown.deduction, begins),
                 "form4562-amortization",
                 "line 42" + of + " shows " + text(shown) + ", the total of its " +
                     std::to_string(expected.size()) + " assets is amount " + formatNumber(amount) +
                     " deduction " + formatNumber(begins));
    } else {
        // Each of the two shown rows can match only one expected asset. Two identical assets
        // therefore need two identical shown rows.
        std::vector<bool> used(2, false);
        for (const form4562::AmortizationRow& r : expected) {
            bool found = false;
            for (std::size_t i = 0; i < 2 && !found; ++i) {
                const form4562::AmortizationRow& s = run.v.line42[i];
                // The code section is compared as a number with a 0.5 tolerance, so "197" and
                // "197.0" are equal.
                if (!used[i] && s.description == r.description && s.begins == r.begins &&
                    near(s.amount, form4562::numberOf(r.amount)) &&
                    std::abs(form4562::numberOf(s.codeSection) - form4562::numberOf(r.codeSection)) < 0.5 &&
                    near(s.period, form4562::numberOf(r.period)) &&
                    near(s.deduction, form4562::numberOf(r.deduction)))
                    found = used[i] = true;
            }
            // One expectation is recorded per expected asset, and the message lists both shown
            // rows.
            c.expect(found, "form4562-amortization",
                     "line 42" + of + " does not show " + text(r) + "; it shows " + text(run.v.line42[0]) +
                         " / " + text(run.v.line42[1]));
        }
        // A shown row that matched no asset must be blank. Otherwise it is reported as an extra
        // row.
        for (std::size_t i = 0; i < 2; ++i)
            c.expect(used[i] || run.v.line42[i].description.empty(), "form4562-amortization",
                     "line 42" + of + " row " + std::to_string(i + 1) + " shows " + text(run.v.line42[i]) +
                         ", which is none of the year's " + std::to_string(expected.size()) + " assets");
    }
    c.expect(run.v.line43 == wholeDollarsHalfEven(before), "form4562-amortization",
             "line 43" + of + " shows " + std::to_string(run.v.line43) +
                 ", the Federal rows of the year of the amortization that began before it are " +
                 formatNumber(before));
    // Line 44: the rows of line 42 and line 43, each as the form shows it in whole dollars.
    long long line44 = wholeDollarsHalfEven(before);
    // This uses the same condition as the total case. A total row rounds `begins` once, while
    // separate rows are rounded one by one. For example, deductions 0.50 and 0.50 give 0 + 0 = 0
    // as separate rows, but 1 as a total.
    if (expected.size() >= 3 || run.v.line42[0].description == "Total Amortized")
        line44 += wholeDollarsHalfEven(begins);
    else
        for (const form4562::AmortizationRow& r : expected)
            line44 += wholeDollarsHalfEven(form4562::numberOf(r.deduction));
    c.expect(run.v.line44 == line44, "form4562-amortization",
             "line 44" + of + " shows " + std::to_string(run.v.line44) + ", the year's amortization is " +
                 formatNumber(begins) + " beginning in it (" + std::to_string(expected.size()) +
                 " assets) and " + formatNumber(before) + " before, as the form shows them " +
                 std::to_string(line44));
}

} // namespace

Family form4562AmortizationFamily() {
    return {"form4562-amortization",
            "Form 4562 line 42 shows the amortization beginning in the year, line 43 that of earlier years, "
            "line 44 the year's whole amortization",
            {checkAmortization},
            {faultAt<std::int32_t>("line43-more", "Form 4562 line 43 shows one dollar more",
                                   "form 4562 line 43", [](World&, std::int32_t& line43) { line43 += 1; }),
             faultAt<std::int32_t>("line44-more", "Form 4562 line 44 shows one dollar more",
                                   "form 4562 line 44", [](World&, std::int32_t& line44) {
                                       if (line44 > 0)
                                           line44 += 1;
                                   })}};
}

} // namespace qel::days
