// journal-sides: each posted period's journal debits depreciation expense and credits
// accumulated depreciation. The detail has, for every row of the period, a debit line of its
// amount on its account's depreciation account and a credit line on its accumulated depreciation
// account, the other side of each line blank; the summary has for every pair of those accounts
// one debit line and one credit line of the pair's rows.
#include "tests/days/checks/Checks.h"

#include "common/Convert.h"
#include "common/Text.h"

#include "server/support/DeprSupport.h"

#include <algorithm>
#include <iterator>
#include <map>

namespace qel::days {
namespace {

// A journal cell's amount in cents; nothing when it is blank.
std::optional<long long> cellCents(const Variant& v) {
    const std::string text = textOf(v);
    if (text.empty())
        return std::nullopt;
    const auto amount = shownAmount(text);
    return amount ? std::optional<long long>(cents(*amount)) : std::nullopt;
}

std::string lineText(const std::string& account, const char* side, long long amount,
                     const std::string& asset) {
    return side + std::string(" ") + account + " " + money(amount / 100.0) +
           (asset.empty() ? "" : " asset " + asset);
}

// The first line one sorted list holds and the other does not, told from both sides.
std::string firstMissing(std::vector<std::string> shown, std::vector<std::string> expected) {
    std::sort(shown.begin(), shown.end());
    std::sort(expected.begin(), expected.end());
    std::vector<std::string> extra;
    std::vector<std::string> missing;
    std::set_difference(shown.begin(), shown.end(), expected.begin(), expected.end(),
                        std::back_inserter(extra));
    std::set_difference(expected.begin(), expected.end(), shown.begin(), shown.end(),
                        std::back_inserter(missing));
    if (extra.empty() && missing.empty())
        return {};
    return (missing.empty() ? std::string() : "it lacks " + missing.front()) +
           (missing.empty() || extra.empty() ? "" : " and ") +
           (extra.empty() ? std::string() : "it shows " + extra.front());
}

void checkJournalSides(Checker& c) {
    const Recordset periods = query("SELECT DISTINCT period FROM tblPeriodDepr WHERE client_num = ?"
                                    " ORDER BY period DESC LIMIT 2",
                                    {Variant(c.w.company)});
    for (const RecordsetRow p : periods.rows()) {
        const std::string period = p.at(0).toString();
        const Recordset rows =
            query("SELECT d.asset_num, d.depr, t.[Depr Account], t.[Accum Acct] FROM tblPeriodDepr d"
                  " JOIN tblAccounts t ON t.Id_acct = d.id_acct"
                  " WHERE d.client_num = ? AND d.period = ?",
                  {Variant(c.w.company), Variant(period)});
        std::vector<std::string> detail;
        std::map<std::pair<std::string, std::string>, long long> pairs;
        for (const RecordsetRow r : rows.rows()) {
            const long long amount = cents(number(r.at(1)));
            const std::string expense = textOf(r.at(2));
            const std::string accumulated = textOf(r.at(3));
            detail.push_back(lineText(expense, "debit", amount, r.at(0).toString()));
            detail.push_back(lineText(accumulated, "credit", amount, r.at(0).toString()));
            pairs[{expense, accumulated}] += amount;
        }
        std::vector<std::string> summary;
        for (const auto& [accounts, amount] : pairs) {
            summary.push_back(lineText(accounts.first, "debit", amount, ""));
            summary.push_back(lineText(accounts.second, "credit", amount, ""));
        }
        // A line is a debit or a credit by the column that holds its amount; one with both or
        // neither is shown as such.
        const auto sideOf = [](const Variant& debit, const Variant& credit,
                               long long& amount) -> const char* {
            const auto d = cellCents(debit);
            const auto k = cellCents(credit);
            if (d && !k) {
                amount = *d;
                return "debit";
            }
            if (k && !d) {
                amount = *k;
                return "credit";
            }
            amount = d.value_or(0) + k.value_or(0);
            return d ? "debit and credit" : "neither";
        };
        DeprSupport support;
        const Recordset shownDetail = support.DeprJvDetail(c.w.company, period);
        std::vector<std::string> detailShown;
        for (const RecordsetRow r : shownDetail.rows()) {
            long long amount = 0;
            const char* side = sideOf(r.at(1), r.at(2), amount);
            detailShown.push_back(lineText(textOf(r.at(0)), side, amount, textOf(r.at(3))));
        }
        c.plant("journal detail lines", detailShown);
        const std::string detailFault = firstMissing(detailShown, detail);
        c.expect(detailFault.empty(), "journal-sides",
                 "the journal detail of " + period + " (" + std::to_string(rows.RecordCount()) +
                     " rows): " + detailFault);
        const Recordset shownSummary = support.DeprJvSummary(c.w.company, period);
        std::vector<std::string> summaryShown;
        for (const RecordsetRow r : shownSummary.rows()) {
            long long amount = 0;
            const char* side = sideOf(r.at(1), r.at(2), amount);
            summaryShown.push_back(lineText(textOf(r.at(0)), side, amount, ""));
        }
        const std::string summaryFault = firstMissing(summaryShown, summary);
        c.expect(summaryFault.empty(), "journal-sides",
                 "the journal summary of " + period + " (" + std::to_string(pairs.size()) +
                     " pairs of accounts): " + summaryFault);
    }
}

} // namespace

Family journalSidesFamily() {
    return {"journal-sides",
            "each period's journal debits its rows to their depreciation accounts and credits them to their "
            "accumulated depreciation accounts, in the detail and the summary",
            {checkJournalSides},
            {faultAt<std::vector<std::string>>(
                "journal-sides-swapped", "the journal detail's first debit line is shown as a credit",
                "journal detail lines", [](World&, std::vector<std::string>& lines) {
                    for (std::string& line : lines)
                        if (line.starts_with("debit ")) {
                            line = "credit " + line.substr(6);
                            return;
                        }
                })}};
}

} // namespace qel::days
