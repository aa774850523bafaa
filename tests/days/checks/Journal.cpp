// journal: each posted period's journal summary equals its detail account by account, and their
// debits and credits are the period's rows, added here in cents.
#include "tests/days/checks/Checks.h"

#include "server/support/DeprSupport.h"

#include <map>

namespace qel::days {
namespace {

// A journal line as shown: its account, debit and credit in cents.
struct JournalLine {
    std::string account;
    long long debit = 0;
    long long credit = 0;
};

// Turns each journal row into one line, reading its first three columns as account, debit and
// credit, in the recordset's order.
std::vector<JournalLine> journalLines(const Recordset& journal) {
    std::vector<JournalLine> out;
    for (const RecordsetRow r : journal.rows())
        out.push_back({r.at(0).toString(), cents(number(r.at(1))), cents(number(r.at(2)))});
    return out;
}

// Each posted period's journal: its summary and its detail agree account by account, and their
// debits and credits are the period's rows, added here in cents.
void checkJournal(Checker& c) {
    // Only the two latest posted periods are checked, newest first; a company with no posted
    // period checks nothing.
    const Recordset posted = query("SELECT DISTINCT period FROM tblPeriodDepr WHERE client_num = ?"
                                   " ORDER BY period DESC LIMIT 2",
                                   {Variant(c.w.company)});
    for (const RecordsetRow p : posted.rows()) {
        const std::string period = p.at(0).toString();
        DeprSupport support;
        std::vector<JournalLine> summary = journalLines(support.DeprJvSummary(c.w.company, period));
        std::vector<JournalLine> detail = journalLines(support.DeprJvDetail(c.w.company, period));
        // The lines are planted before they are totalled, so the faults below (the first detail
        // row left out, a cent added to the first summary debit) change the totals compared next.
        c.plant("journal summary", summary);
        c.plant("journal detail", detail);
        // Keys join the account and its side, so lines on the same account add up: two detail
        // debits on one account of 1250 and 750 cents give its debit key 2000.
        std::map<std::string, long long> bySummary;
        std::map<std::string, long long> byDetail;
        for (const JournalLine& line : summary) {
            bySummary[line.account + " debit"] += line.debit;
            bySummary[line.account + " credit"] += line.credit;
        }
        for (const JournalLine& line : detail) {
            byDetail[line.account + " debit"] += line.debit;
            byDetail[line.account + " credit"] += line.credit;
        }
        // Each detail key is added to the summary at 0, so an account only the detail shows is
        // still compared; indexing byDetail gives 0 for an account only the summary shows.
        for (const auto& [key, amount] : byDetail)
            bySummary.try_emplace(key, 0);
        for (const auto& [key, amount] : bySummary)
            c.expect(amount == byDetail[key], "journal",
                     "period " + period + " " + key + ": summary " + money(amount / 100.0) + ", detail " +
                         money(byDetail[key] / 100.0));
        long long debits = 0;
        long long credits = 0;
        // Every key ends in " debit" or " credit", so each amount goes to exactly one side.
        for (const auto& [key, amount] : bySummary)
            (key.ends_with(" debit") ? debits : credits) += amount;
        long long rows = 0;
        const Recordset periodRows =
            query("SELECT depr FROM tblPeriodDepr WHERE client_num = ? AND period = ?",
                  {Variant(c.w.company), Variant(period)});
        // Each row is turned to cents before adding, so the total matches the journal's per-line
        // cents rather than a sum rounded once.
        for (const RecordsetRow r : periodRows.rows())
            rows += cents(r.at(0).toDouble());
        // Debits and credits must each equal the rows' total, not just each other.
        c.expect(debits == rows && credits == rows, "journal",
                 "period " + period + ": debits " + money(debits / 100.0) + " and credits " +
                     money(credits / 100.0) + ", the period's rows " + money(rows / 100.0));
    }
}

} // namespace

Family journalFamily() {
    return {"journal",
            "each period's journal summary equals its detail and the period's rows, to the cent",
            {checkJournal},
            {faultAt<std::vector<JournalLine>>(
                 "journal-detail-row", "the journal detail leaves out its first row", "journal detail",
                 [](World&, std::vector<JournalLine>& lines) {
                     // An empty detail has no first row to drop.
                     if (!lines.empty())
                         lines.erase(lines.begin());
                 }),
             faultAt<std::vector<JournalLine>>(
                 "journal-summary-cent", "the journal summary's first debit shows one cent more",
                 "journal summary", [](World&, std::vector<JournalLine>& lines) {
                     if (!lines.empty())
                         lines.front().debit += 1;
                 })}};
}

} // namespace qel::days
