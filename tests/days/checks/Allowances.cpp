// allowances: each book's special allowance is its choice's rate of the business share of its cost
// less the other deductions (a book's salvage) and section 179; none without a choice.
#include "tests/days/checks/TaxBooks.h"

#include "common/Convert.h"

#include <algorithm>
#include <cmath>

namespace qel::days {
namespace {

bool isListedAtHalfUseOrLess(const TaxBook& b) {
    return b.method == "Listed" && !(b.business > 0.5);
}

void checkAllowances(Checker& c) {
    for (const TaxAsset& t : taxAssets(c)) {
        // The Federal allowance as the form shows it: in whole dollars, within what the business
        // cost in whole dollars leaves after the other deductions.
        const TaxBook& f = t.books.front();
        const long long federal =
            dollarDeductions(f.cost, f.business, f.section179, f.allowance, f.deductions).allowance;
        for (TaxBook b : t.books) {
            c.plant("allowance of a book", b);
            const std::string who = t.who(b);
            if (b.bonusTenths <= 0 || isListedAtHalfUseOrLess(b)) {
                c.expect(cents(b.allowance) == 0, "allowances",
                         who + ": an allowance of " + money(b.allowance) + " without an allowance choice");
                continue;
            }
            const double expected = choiceAllowance(b);
            const std::string figures = " (" + std::to_string(b.bonusTenths * 10) + " % of the cost " +
                                        money(b.cost) + " at " + formatNumber(b.business * 100) +
                                        " % business use less " + money(b.deductions) + " and section 179 " +
                                        money(b.section179) + ")";
            // A vehicle's allowance may be lowered to its first-year limit; the AMT book may take
            // the Federal allowance as the form shows it.
            const bool asChosen = std::fabs(b.allowance - expected) < 0.0051;
            const bool lowered = !t.vehicleType.empty() && b.allowance < expected + 0.0051;
            const bool federalOnAmt =
                b.book == assets::kAmtBook && cents(b.allowance) == 100 * std::max(0LL, federal);
            c.expect(asChosen || lowered || federalOnAmt, "allowances",
                     who + ": allowance " + money(b.allowance) + ", its choice gives " + money(expected) +
                         figures);
        }
    }
}

} // namespace

Family allowancesFamily() {
    return {"allowances",
            "each book's special allowance is its choice's rate of the business share of its cost less "
            "the other deductions (salvage) and section 179; none without a choice (a vehicle's may be "
            "lowered to its first-year limit)",
            {checkAllowances},
            {faultAt<TaxBook>("allowance-dollar", "a book's allowance of a choice holds one dollar more",
                              "allowance of a book", [](World&, TaxBook& b) {
                                  if (b.bonusTenths > 0)
                                      b.allowance += 1;
                              })}};
}

} // namespace qel::days
