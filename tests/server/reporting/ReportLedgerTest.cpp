// The book asset ledger: the rebuild of tblBookLedger for a company and period, its values and
// order, one ledger at a time, and a failed rebuild that keeps the previous ledger.
#include "tests/server/reporting/ReportFixture.h"

#include "server/reporting/ReportLedger.h"

namespace qel::reporttest {
namespace {

// Periods are given as six digits, year then month; ABadPeriodLeavesTheLedgerAlone shows that
// "2010" is refused.
const std::string kLedgerPeriod = "201006"; // period date 2010-06-01

// Every test starts from one company whose 201006 ledger holds six rows, one for each kind of row
// the ledger tells apart. The assets placed after or sold before that period are left out.
class ReportLedgerTest : public ReportTest {
protected:
    // All assets are placed 2009-01-01 except Future. Old Van, sold 2010-05, and Future, placed
    // 2010-07, fall outside June's ledger, which leaves six rows.
    void SetUp() override {
        company_ = addCompany("Fixture Co");
        const auto equipment = addAccount("Equipment", "1500", "1510", "6100");
        const auto buildings = addAccount("Buildings", "1600", "1610", "6100");
        // Only the account, book life and book cost vary between these assets, so each differs
        // from the others only in what the case table below checks.
        const auto ledgerAsset = [&](const char* name, std::int32_t account, double life, double cost) {
            return addAsset({.name = name,
                             .company = company_,
                             .placed = "2009-01-01",
                             .account = account,
                             .bookLife = life,
                             .bookCost = cost});
        };
        const auto lathe = ledgerAsset("Lathe", equipment, 5, 10000);
        // The row's accumulated 1000 becomes Lathe's Accum Depr, and its NBV is 10000 - 1000 =
        // 9000.
        addPeriod(company_, lathe, kLedgerPeriod, 100, 1000, equipment);
        // Only a row of an earlier period.
        const auto press = ledgerAsset("Press", equipment, 7, 7000);
        // Press has life 7 and no row of 201006. The ledger ignores the 583 of May and counts it
        // fully depreciated: Accum Depr 7000, NBV 0.
        addPeriod(company_, press, "201005", 83, 583, equipment);
        const auto fence = ledgerAsset("Fence", buildings, 10, 2000);
        // A row of the period holding 0 stays 0 (NBV 2000), unlike a missing row, which counts the
        // asset fully depreciated.
        addPeriod(company_, fence, kLedgerPeriod, 0, 0, buildings);
        // Life 0 with a row of the period takes the row's 300, so NBV is 500000 - 300 = 499700.
        // Land, life 0 with no row, has Accum Depr 0.
        const auto warehouse = ledgerAsset("Warehouse", buildings, 0, 500000);
        addPeriod(company_, warehouse, kLedgerPeriod, 100, 300, buildings);
        ledgerAsset("Land", buildings, 0, 50000);
        // Sold in the very period: still in its ledger.
        const auto forklift = addAsset({.name = "Forklift",
                                        .company = company_,
                                        .placed = "2009-01-01",
                                        .sold = "2010-06-01",
                                        .account = equipment,
                                        .bookLife = 5,
                                        .bookCost = 6000});
        // Sold on the period date itself, Forklift stays listed with 600 accumulated and NBV 6000
        // - 600 = 5400.
        addPeriod(company_, forklift, kLedgerPeriod, 100, 600, equipment);
        addAsset({.name = "Old Van",
                  .company = company_,
                  .placed = "2009-01-01",
                  .sold = "2010-05-01",
                  .account = equipment,
                  .bookLife = 5,
                  .bookCost = 100});
        addAsset({.name = "Future",
                  .company = company_,
                  .placed = "2010-07-01",
                  .account = equipment,
                  .bookLife = 5,
                  .bookCost = 100});
    }

    // A second company whose ledger holds one asset, "Hammer"; its id.
    std::int32_t addSecondCompany() {
        // Hammer has no period row and lives on its own account, so its ledger shares nothing with
        // the fixture company's.
        const auto second = addCompany("Second Co");
        const auto account = addAccount("Tools", "1800", "1810", "6300");
        addAsset({.name = "Hammer",
                  .company = second,
                  .placed = "2009-01-01",
                  .account = account,
                  .bookLife = 3,
                  .bookCost = 30});
        return second;
    }

    // This counts every row of tblBookLedger whatever its company, so the tests can show that the
    // table holds one ledger at a time.
    int ledgerRows() {
        return static_cast<int>(fresh_.value("SELECT count(*) FROM tblBookLedger").toInt64());
    }

    std::int32_t company_ = 0;
};

TEST_F(ReportLedgerTest, LedgerValuesForEachKindOfRow) {
    const Recordset rs = support_.GetBookAssetLedger(company_, kLedgerPeriod);
    EXPECT_EQ(fieldNames(rs),
              (std::vector<std::string>{"Account", "Capital Account", "Description", "Asset #", "In Service",
                                        "Life", "Cost", "Accum Depr", "NBV"}));
    // Account description, then asset name; sold before the period or placed after it: left out.
    EXPECT_EQ(column(rs, "Description"),
              (std::vector<std::string>{"Fence", "Land", "Warehouse", "Forklift", "Lathe", "Press"}));
    // Rows sort by account description, then by asset name.
    EXPECT_EQ(column(rs, "Account"), (std::vector<std::string>{"Buildings", "Buildings", "Buildings",
                                                               "Equipment", "Equipment", "Equipment"}));
    // "Capital Account" is the account's first number, "1500" for Equipment.
    EXPECT_EQ(valueOf(rs, "Description", "Lathe", "Capital Account").toString(), "1500");

    const struct {
        const char* asset;
        const char* kind;
        double accum;
        double nbv;
    } cases[] = {
        {"Lathe", "life above 0, row of the period", 1000, 9000},
        {"Press", "life above 0, no row of the period", 7000, 0},
        {"Fence", "life above 0, row of the period holding 0", 0, 2000},
        {"Warehouse", "life 0, row of the period", 300, 499700},
        {"Land", "life 0, no row of the period", 0, 50000},
        {"Forklift", "sold in the period", 600, 5400},
    };
    // valueOf finds each asset by its Description, and the names in the fixture are unique.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(valueOf(rs, "Description", c.asset, "Accum Depr").toDouble(), c.accum);
        EXPECT_EQ(valueOf(rs, "Description", c.asset, "NBV").toDouble(), c.nbv);
    }
    // The table holds exactly the six rows the query returned.
    EXPECT_EQ(ledgerRows(), 6);
}

// Rows posted before months were stored in cents keep fractions of a cent, and a book cost may
// too: the ledger holds each figure in cents, by the rule the journal entries read a period row
// by, so a cost less its accumulated depreciation is the net book value to the cent, and the
// ledger's accumulated depreciation is what the journal credited.
TEST_F(ReportLedgerTest, TheLedgerHoldsCentsThatAddUp) {
    const CentsCompany c = addCentsCompany();
    // Cost 1000.004 shows as 1000 in the ledger.
    const auto oddCost = addAsset({.name = "Stool",
                                   .company = c.company,
                                   .placed = "2010-01-01",
                                   .account = c.account,
                                   .bookLife = 5,
                                   .bookCost = 1000.004});
    // First months of 166.665 (the journal reads 166.66, half to even; shown as it stood, it
    // showed 166.67), 166.666... and 0.006.
    addPeriod(c.company, c.assets[0], "201001", 166.665, 166.665, c.account);
    // 166.666... rounds to 166.67, so NBV is 10000 - 166.67 = 9833.33.
    addPeriod(c.company, c.assets[1], "201001", 166.666666666667, 166.666666666667, c.account);
    // 0.006 rounds up to 0.01, and 1000 - 0.01 gives NBV 999.99.
    addPeriod(c.company, oddCost, "201001", 0.006, 0.006, c.account);

    const Recordset rs = support_.GetBookAssetLedger(c.company, "201001");
    const struct {
        const char* asset;
        double cost;
        double accum;
        double nbv;
    } cases[] = {
        {"Desk", 10000, 166.66, 9833.34},
        {"Table", 10000, 166.67, 9833.33},
        {"Stool", 1000, 0.01, 999.99},
    };
    for (const auto& x : cases) {
        SCOPED_TRACE(x.asset);
        EXPECT_EQ(valueOf(rs, "Description", x.asset, "Cost").toDouble(), x.cost);
        EXPECT_EQ(valueOf(rs, "Description", x.asset, "Accum Depr").toDouble(), x.accum);
        EXPECT_EQ(valueOf(rs, "Description", x.asset, "NBV").toDouble(), x.nbv);
    }
    // The detail's columns are Account, Debit, Credit, Asset Id and Description.
    const Recordset journal = support_.DeprJvDetail(c.company, "201001");
    for (const auto& line : journal.rows()) {
        // A Debit of " " marks a credit line. Its credit, column 2, must equal the ledger's Accum
        // Depr for the asset in column 3.
        if (line[1].toString() == " ") {
            EXPECT_EQ(line[2].toDouble(),
                      valueOf(rs, "Asset #", line[3].toString(), "Accum Depr").toDouble());
        }
    }
}

// No asset has a row of 201009, so every row takes the no-posting rule: life above 0 is fully
// depreciated, and life 0 has nothing accumulated.
TEST_F(ReportLedgerTest, APeriodWithoutPostingsCountsDepreciableAssetsFullyDepreciated) {
    const Recordset rs = support_.GetBookAssetLedger(company_, "201009");
    for (const auto& row : rs.rows()) {
        // Columns 5 to 8 are Life, Cost, Accum Depr and NBV.
        const double life = row[5].toDouble(), cost = row[6].toDouble();
        SCOPED_TRACE(row[2].toString());
        EXPECT_EQ(row[7].toDouble(), life > 0 ? cost : 0);
        EXPECT_EQ(row[8].toDouble(), life > 0 ? 0 : cost);
    }
    // Placed in service in fiscal July: in September's ledger.
    EXPECT_EQ(valueOf(rs, "Description", "Future", "Cost").toDouble(), 100);
}

// Account 999 has no row among the accounts, yet its asset is still listed.
TEST_F(ReportLedgerTest, AnAssetWhoseAccountHasNoRowStaysUnderAnEmptyAccount) {
    addAsset({.name = "No Account",
              .company = company_,
              .placed = "2009-01-01",
              .account = 999,
              .bookLife = 5,
              .bookCost = 100});
    const Recordset rs = support_.GetBookAssetLedger(company_, kLedgerPeriod);
    // The fixture's six rows plus No Account make seven.
    EXPECT_EQ(rs.RecordCount(), 7u);
    // Its null Account sorts before "Buildings", so it comes first.
    EXPECT_EQ(column(rs, "Description").front(), "No Account");
    EXPECT_TRUE(valueOf(rs, "Description", "No Account", "Account").isNull());
    EXPECT_EQ(valueOf(rs, "Description", "No Account", "Cost").toDouble(), 100);
}

// Each rebuild empties tblBookLedger first, so the second company's ledger leaves one row, Hammer.
TEST_F(ReportLedgerTest, ASecondCompanysRebuildReplacesTheFirstsLedger) {
    const auto second = addSecondCompany();
    EXPECT_EQ(support_.GetBookAssetLedger(company_, kLedgerPeriod).RecordCount(), 6u);

    const Recordset rs = support_.GetBookAssetLedger(second, kLedgerPeriod);
    EXPECT_EQ(column(rs, "Description"), (std::vector<std::string>{"Hammer"}));
    EXPECT_EQ(ledgerRows(), 1);
}

// Building the first ledger leaves six rows, and the trigger then aborts every insert of the
// second rebuild.
TEST_F(ReportLedgerTest, AFailedRebuildKeepsThePreviousLedger) {
    support_.GetBookAssetLedger(company_, kLedgerPeriod);
    const auto second = addSecondCompany();
    fresh_.exec("CREATE TRIGGER failLedger BEFORE INSERT ON tblBookLedger BEGIN SELECT RAISE(ABORT, 'disk "
                "full'); END");
    try {
        support_.GetBookAssetLedger(second, kLedgerPeriod);
        ADD_FAILURE() << "the rebuild must fail";
    } catch (const ServerError& e) {
        // The failure comes back as kPassedThrough, with the operation in helpContext and SQLite's
        // message in the description.
        EXPECT_EQ(e.number(), kPassedThrough);
        EXPECT_EQ(e.helpContext(), "GetBookAssetLedger");
        EXPECT_NE(e.description().find("disk full"), std::string::npos);
    }
    // Six rows remain, and min(Description) "Fence" shows they are the first company's. The
    // clearing and the inserts are undone together.
    EXPECT_EQ(ledgerRows(), 6);
    EXPECT_EQ(fresh_.value("SELECT min(Description) FROM tblBookLedger").toString(), "Fence");
    // The connection is usable again afterwards.
    fresh_.exec("DROP TRIGGER failLedger");
    // Once the trigger is gone, the same call succeeds on the same connection.
    EXPECT_EQ(support_.GetBookAssetLedger(second, kLedgerPeriod).RecordCount(), 1u);
}

TEST_F(ReportLedgerTest, ABadPeriodLeavesTheLedgerAlone) {
    support_.GetBookAssetLedger(company_, kLedgerPeriod);
    // "2010" is refused before the table is touched.
    expectPassedOn([&] { support_.GetBookAssetLedger(company_, "2010"); }, "GetBookAssetLedger");
    EXPECT_EQ(ledgerRows(), 6);
}

// The rebuild runs inside a Transaction the caller holds, so it must not commit on its own.
TEST_F(ReportLedgerTest, RebuildInsideACallersTransactionIsASavepoint) {
    Connection& conn = fresh_.conn();
    {
        Transaction outer(conn);
        report::rebuildBookLedger(conn, company_, kLedgerPeriod);
        // The new rows are visible inside the caller's transaction.
        EXPECT_EQ(ledgerRows(), 6);
        // The caller rolls back: nothing of the rebuild stays.
    }
    // The outer scope ends without a commit, and the rebuild's rows go with it, leaving the fresh
    // table empty.
    EXPECT_EQ(ledgerRows(), 0);
}

} // namespace
} // namespace qel::reporttest
