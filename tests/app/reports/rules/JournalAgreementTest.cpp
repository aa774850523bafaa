// The journal entry of a period as its two report windows list it, for a company of a hundred
// assets whose months come to fractions of a cent, posted month by month over four fiscal years
// with assets sold, caught up and reaching the end of their book life: the summary's line of each
// account is the detail's subtotal of that account, and its total the detail's grand total, to the
// cent, in every period. The posted rows themselves are whole cents that chain onto each other.
#include "app/reports/rules/ReportCatalogue.h"
#include "server/engine/MonthlyDepr.h"
#include "server/support/AssetCodes.h"
#include "tests/app/reports/rules/ListFixture.h"
#include "tests/testsupport/FreshDatabase.h"
#include "tests/testsupport/TestData.h"

#include <cmath>
#include <map>

namespace qel::reports {
namespace {

// A side of the journal as a list shows it: the debit and credit cells.
struct Sides {
    std::string debit;
    std::string credit;
    bool operator==(const Sides&) const = default;
};

void PrintTo(const Sides& s, std::ostream* os) {
    *os << "debit '" << s.debit << "', credit '" << s.credit << "'";
}

std::string cell(const ReportList& list, std::size_t row, std::size_t column) {
    return std::string(list.text(row, column));
}

Sides sidesOf(const ReportList& list, std::size_t row) {
    return {cell(list, row, 1), cell(list, row, 2)};
}

// The amounts a journal list shows per account, and its total row's.
struct Shown {
    std::map<std::string, Sides> accounts;
    Sides total;
};

// The summary window: one line per account (each account of the company is in one pair only).
Shown summaryOf(const ReportList& list) {
    Shown shown;
    for (std::size_t r = 0; r < list.rowCount(); ++r) {
        if (list.kind(r) == RowKind::Data)
            shown.accounts[cell(list, r, 0)] = sidesOf(list, r);
        else if (list.kind(r) == RowKind::Total)
            shown.total = sidesOf(list, r);
    }
    return shown;
}

// The detail window: the subtotal row after each account's lines, and the grand total.
Shown detailOf(const ReportList& list) {
    Shown shown;
    std::string account;
    for (std::size_t r = 0; r < list.rowCount(); ++r) {
        if (list.kind(r) == RowKind::Data && list.text(r, 0) != " ")
            account = cell(list, r, 0);
        else if (list.kind(r) == RowKind::Subtotal)
            shown.accounts[account] = sidesOf(list, r);
        else if (list.kind(r) == RowKind::Total)
            shown.total = sidesOf(list, r);
    }
    return shown;
}

class JournalAgreement : public ::testing::Test {
protected:
    JournalAgreement() {
        company_ = qel::test::addCompany("Hundred Co");
        for (int k = 1; k <= 4; ++k) {
            const std::string n = std::to_string(k);
            accounts_.push_back(
                qel::test::addAccount("Account " + n, "1" + n + "00", "1" + n + "90", "6" + n + "00"));
        }
    }

    // Adds asset i of the company: a whole-dollar book cost whose months mostly fall between
    // cents, one of six book lives, started in one of thirty months from `first`.
    void addAsset(int i, const Date& first, bool catchUp) {
        static constexpr double kLives[] = {1, 2, 3, 5, 7, 39};
        const double life = kLives[i % 6];
        const Date start = first.addMonths(i % 30);
        const bool sold = i % 17 == 5;
        qel::test::addAsset({.name = "Asset " + std::to_string(i),
                             .company = company_,
                             .placed = start.toIso(),
                             .fiscalEnd = BookLifeEnd(start, life).toIso(),
                             .sold = sold ? start.addMonths(20).toIso() : Date::noDate().toIso(),
                             .account = accounts_[static_cast<std::size_t>(i % 4)],
                             .bookLife = life,
                             .bookCost = 1003.0 + 97 * i,
                             .catchUp = catchUp});
    }

    // Posts every period from the next one through `last`, checking each as it is posted.
    void postThrough(const std::string& last) {
        for (std::string p = monthly_.GetNextFiscalPeriod(company_); p <= last;
             p = monthly_.GetNextFiscalPeriod(company_)) {
            monthly_.DoMonthlyDepr(p, company_);
            checkPeriod(p);
        }
    }

    void checkPeriod(const std::string& period) {
        SCOPED_TRACE(period);
        ServerReportQueries queries;
        test::Boxes boxes;
        const std::int32_t value = std::stoi(period);
        const BuiltReport summary =
            buildReport("Depr Journal Summary", company_, value, 0, queries, boxes.sink);
        const BuiltReport detail =
            buildReport("Depr Journal Detail", company_, value, 0, queries, boxes.sink);
        ASSERT_GT(summary.rows, 0);
        ASSERT_GT(detail.rows, 0);
        EXPECT_EQ(boxes.shown, std::vector<std::string>{});
        const Shown s = summaryOf(summary.list);
        const Shown d = detailOf(detail.list);
        EXPECT_EQ(s.accounts, d.accounts);
        EXPECT_EQ(s.total, d.total);
        ++periods_;
    }

    qel::test::FreshDatabase fresh_;
    std::int32_t company_ = 0;
    std::vector<std::int32_t> accounts_;
    MonthlyDepr monthly_;
    int periods_ = 0;
};

TEST_F(JournalAgreement, SummaryEqualsDetailInEveryPeriodOfAHundredAssets) {
    for (int i = 0; i < 80; ++i)
        addAsset(i, Date(2019, 1, 1), false);
    postThrough("202103");
    // Entered late and caught up at their first posting: started in an earlier fiscal year, in
    // the period's own fiscal year, and with their book life already over.
    for (int i = 80; i < 100; ++i)
        addAsset(i, Date(2019, 6, 1), true);
    postThrough("202206");
    EXPECT_EQ(periods_, 42);

    // Every posted amount is whole cents, and a row that follows its asset's row of the month
    // before adds exactly its depreciation to the accumulated amount.
    const Recordset rows = fresh_.conn().query(
        "SELECT p.depr, p.accum_depr, q.accum_depr FROM tblPeriodDepr AS p LEFT JOIN tblPeriodDepr AS q"
        " ON q.asset_num = p.asset_num AND q.period = CASE WHEN substr(p.period, 5) = '01'"
        " THEN (substr(p.period, 1, 4) - 1) || '12' ELSE p.period - 1 END");
    ASSERT_GT(rows.RecordCount(), 2000u);
    const auto cents = [](double amount) { return std::llround(amount * 100); };
    for (const auto& r : rows.rows()) {
        const double depr = r[0].toDouble();
        const double accum = r[1].toDouble();
        EXPECT_NEAR(depr * 100, static_cast<double>(cents(depr)), 1e-6);
        EXPECT_NEAR(accum * 100, static_cast<double>(cents(accum)), 1e-6);
        if (!r[2].isNull()) {
            EXPECT_EQ(cents(accum), cents(r[2].toDouble()) + cents(depr));
        }
    }
}

} // namespace
} // namespace qel::reports
