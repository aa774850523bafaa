// form4562-edition: a fiscal year is filled on the form of the calendar year it begins in, with
// that year's section 179 limits (lines 1, 3, 4 and 5): a company whose year ends in June files its
// fiscal 2025 (July 2024 to June 2025) on the 2024 form. Line 2 is the business cost of the year's
// section 179 property held past the year's end, in whole dollars.
#include "tests/days/checks/Checks.h"
#include "tests/days/checks/FormLines.h"

#include "common/Convert.h"
#include "common/Text.h"

#include "form4562/FormText.h"

#include <cmath>

namespace qel::days {
namespace {

bool sameNumberText(const std::string& shown, const std::string& expected) {
    if (shown.empty() || expected.empty())
        return shown.empty() == expected.empty();
    return std::abs(form4562::numberOf(shown) - form4562::numberOf(expected)) < 0.005;
}

void checkFormEdition(Checker& c) {
    const int year = formYear(c);
    const int yearEnd = storedYearEndMonth(c.w);
    const int edition = editionOf(yearEnd, year);
    FormRun run = formOf(c, year);
    const std::string of =
        " of " + std::to_string(year) + " (year end month " + std::to_string(yearEnd) + ")";
    if (!run.failure.empty()) {
        c.expect(false, "form4562-edition", "the amounts" + of + " failed: " + run.failure);
        return;
    }
    c.plant("form 4562 edition", run.edition);
    c.expect(run.edition == edition, "form4562-edition",
             "the fiscal year" + of + " is filled on the form of " + std::to_string(run.edition) +
                 ", it begins in " + std::to_string(edition));
    const Section179Lines s = expectedSection179(c.w, year);
    const std::string limits =
        s.hasLimits ? formatNumber(s.maximum) + " and " + formatNumber(s.threshold) : std::string("none");
    const bool line1 =
        s.hasLimits ? sameNumberText(run.v.line1, formatNumber(s.maximum)) : run.v.line1 == "Missing";
    const bool line3 =
        s.hasLimits ? sameNumberText(run.v.line3, formatNumber(s.threshold)) : run.v.line3 == "Missing";
    c.expect(line1 && line3, "form4562-edition",
             "lines 1 and 3" + of + " show '" + run.v.line1 + "' and '" + run.v.line3 + "', the limits of " +
                 std::to_string(edition) + " are " + limits);
    // Line 2 as the form prints it: the business cost of the year's section 179 property in whole
    // dollars, rounded once.
    std::string line2 = form4562::amountOrZero(run.v.line2);
    c.plant("form 4562 line 2", line2);
    const auto shown2 = shownAmount(line2);
    c.expect(shown2 && line2.find('.') == std::string::npos &&
                 static_cast<long long>(*shown2) == wholeDollarsHalfEven(s.line2),
             "form4562-edition",
             "line 2" + of + " shows '" + line2 +
                 "', the business cost of the year's section 179 property is " + formatNumber(s.line2));
    c.expect(run.v.line4 == s.line4 && run.v.line5 == s.line5, "form4562-edition",
             "lines 4 and 5" + of + " show " + std::to_string(run.v.line4) + " and " +
                 std::to_string(run.v.line5) + ", with the limits of " + std::to_string(edition) + " (" +
                 limits + ") and line 2 " + formatNumber(s.line2) + " they are " + std::to_string(s.line4) +
                 " and " + std::to_string(s.line5));
}

} // namespace

Family form4562EditionFamily() {
    return {"form4562-edition",
            "a fiscal year is filled on the form of the calendar year it begins in, with that year's section "
            "179 limits (lines 1, 3, 4 and 5), and line 2 is the business cost of its section 179 property",
            {checkFormEdition},
            {faultAt<int>("edition-fiscal", "a fiscal year is filled on the form of the year it ends in",
                          "form 4562 edition",
                          [](World& w, int& edition) {
                              if (w.yearEndMonth != 12)
                                  edition += 1;
                          }),
             faultAt<std::string>("line2-dollar", "Form 4562 line 2 prints one dollar more",
                                  "form 4562 line 2", [](World&, std::string& line2) {
                                      if (const auto amount = shownAmount(line2); amount && *amount > 0)
                                          line2 = form4562::amountOrZero(formatNumber(*amount + 1));
                                  })}};
}

} // namespace qel::days
