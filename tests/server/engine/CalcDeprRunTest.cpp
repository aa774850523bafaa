// CalcDepr's runs against the shipped database: the rows they write, the rate tables they read,
// the gain or loss of a sale, and that a refused or failing run leaves the earlier rows as they were.
#include "server/engine/CalcDepr.h"

#include "server/engine/DeprStore.h"
#include "tests/testsupport/FreshDatabase.h"

#include <gtest/gtest.h>

#include <functional>
#include <tuple>

namespace qel {
namespace {

// Every fixture query reads asset 7; SetUp inserts it for company 1, and each test gets a new
// fixture and so a new database.
constexpr std::int32_t kCompany = 1;
constexpr std::int32_t kRunAsset = 7;

// One tblDepr row as rows() returns it. The defaulted == lets whole vectors be compared, which is
// how the refusal and failure tests show that earlier rows stayed exactly as they were.
struct StoredRow {
    std::int64_t year;
    double depr;
    double accum;
    friend bool operator==(const StoredRow&, const StoredRow&) = default;
};

class CalcDeprRun : public ::testing::Test {
protected:
    // gainLoss() reads the gain_loss column of this row, so it must exist before any run writes a
    // gain.
    void SetUp() override {
        fresh_.exec("INSERT INTO tblAssets (Asset_num, Company_Id, Asset_name) VALUES (7, 1, 'Press')");
    }

    // Rows are filtered by asset and book only, not by client_num, so rows of any company for that
    // book show up here. The ORDER BY keeps index 0 as the first year.
    std::vector<StoredRow> rows(std::int16_t book = 1) const {
        const Recordset rs = fresh_.conn().query(
            "SELECT [year], depr, accum_depr FROM tblDepr WHERE asset_num = ? AND BookId = ? ORDER BY [year]",
            {kRunAsset, static_cast<int>(book)});
        std::vector<StoredRow> out;
        for (const auto& r : rs.rows())
            out.push_back({r[0].toInt64(), r[1].toDouble(), r[2].toDouble()});
        return out;
    }
    double gainLoss() const {
        return fresh_.value("SELECT gain_loss FROM tblAssets WHERE Asset_num = 7").toDouble();
    }

    // A five-year half-year MACRS run of `basis` in service from March 2010 in the book.
    bool macrs5(double basis, Date sold = Date::noDate(), std::int64_t sale = 0, std::int16_t book = 1,
                const std::string& method = "MACRS", std::int16_t convention = 1,
                Date inService = Date(2010, 3, 1)) {
        // The life is fixed at 5 and the company and asset at the fixture's. The other arguments
        // pass through unchanged: no sale, sale 0, book 1, "MACRS", convention 1 and March 2010 by
        // default.
        return engine_.DoMacrsDepr(basis, 5, 0, kCompany, kRunAsset, convention, inService, sold, "N", 0,
                                   sale, 1, method, book);
    }

    test::FreshDatabase fresh_;
    CalcDepr engine_;
};

// 10,000 times the half-year rates 0.2, 0.32, 0.192, 0.1152, 0.1152 and 0.0576 gives these
// amounts. The accumulated column is their running sum: 2000, 5200, 7120 and so on up to exactly
// 10,000.
TEST_F(CalcDeprRun, FiveYearHalfYearAssetGetsSixRowsOfThePublishedRates) {
    ASSERT_TRUE(macrs5(10000));
    const std::vector<StoredRow> expected = {{2010, 2000, 2000}, {2011, 3200, 5200}, {2012, 1920, 7120},
                                             {2013, 1152, 8272}, {2014, 1152, 9424}, {2015, 576, 10000}};
    const auto stored = rows();
    ASSERT_EQ(stored.size(), expected.size());
    for (std::size_t i = 0; i < stored.size(); ++i) {
        SCOPED_TRACE(stored[i].year);
        EXPECT_EQ(stored[i].year, expected[i].year);
        EXPECT_NEAR(stored[i].depr, expected[i].depr, 1e-9);
        EXPECT_DOUBLE_EQ(stored[i].accum, expected[i].accum);
    }
}

// Sold in May 2012, the third year takes half of 1920, which is 960, so the accumulated amount is
// 5200 + 960 = 6160. The gain is sale plus accumulated less basis: 4000 + 6160 − 10000 = 160.
TEST_F(CalcDeprRun, SaleInTheThirdYearHalvesItAndSetsTheGain) {
    ASSERT_TRUE(macrs5(10000, Date(2012, 5, 1), 4000));
    const auto stored = rows();
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_NEAR(stored[2].depr, 960, 1e-9);
    EXPECT_DOUBLE_EQ(stored[2].accum, 6160);
    EXPECT_DOUBLE_EQ(gainLoss(), 4000 + 6160 - 10000);
}

// Every case reruns the same asset in book 1. The loop relies on each run replacing the last run's
// rows, since rows() reads the whole book. The last case shows that the method name is matched
// case-sensitively: "Macrs 150" falls back to the plain 0.2 rate.
TEST_F(CalcDeprRun, ConventionAndMethodChooseTheRateTable) {
    struct Case {
        const char* name;
        std::int16_t convention;
        int month;
        const char* method;
        double firstRate;
    } cases[] = {
        {"half year", 1, 3, "MACRS", 0.2},
        {"mid-quarter from fiscal month 8 reads the third-quarter table", 2, 8, "MACRS", 0.15},
        {"mid-quarter from fiscal month 3 reads the first-quarter table", 2, 3, "MACRS", 0.35},
        {"MACRS 150 reads the 150 % table", 1, 3, "MACRS 150", 0.15},
        {"another capitalisation reads the plain table", 1, 3, "Macrs 150", 0.2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(macrs5(10000, Date::noDate(), 0, 1, c.method, c.convention, Date(2010, c.month, 1)));
        const auto stored = rows();
        ASSERT_FALSE(stored.empty());
        EXPECT_NEAR(stored.front().depr, c.firstRate * 10000, 1e-9);
        EXPECT_DOUBLE_EQ(stored.back().accum, 10000);
    }
}

// The book 1 run, the book 3 run, then a book 1 rerun of 5000 sold in year 3. Book 1 ends with
// three rows starting at 5000 × 0.2 = 1000, while book 3 keeps its six rows ending at 20,000.
TEST_F(CalcDeprRun, RunReplacesTheBooksRowsOnly) {
    ASSERT_TRUE(macrs5(10000));
    ASSERT_TRUE(macrs5(20000, Date::noDate(), 0, 3));
    ASSERT_TRUE(macrs5(5000, Date(2012, 5, 1), 100));
    EXPECT_EQ(rows().size(), 3u);
    EXPECT_DOUBLE_EQ(rows().front().depr, 1000);
    EXPECT_EQ(rows(3).size(), 6u);
    EXPECT_DOUBLE_EQ(rows(3).back().accum, 20000);
}

// The later checks follow one formula. The sale in year 3 gives 4000 + 6160 − 10000 = 160, and the
// book 3 run of 30,000 leaves that value alone. DoGainLoss with a sale of 5000 gives 1160, which
// equals 5000 + 6160 − 10000: it uses book 1's stored accumulated amount.
TEST_F(CalcDeprRun, GainOrLossComesFromTheFederalBookOnly) {
    // Sold in the in-service year: the book keeps no rows and the gain is the sale less the basis,
    // whatever another book holds.
    ASSERT_TRUE(macrs5(20000, Date::noDate(), 0, 3));
    ASSERT_TRUE(macrs5(10000));
    ASSERT_TRUE(macrs5(10000, Date(2010, 9, 1), 9000));
    EXPECT_TRUE(rows().empty());
    EXPECT_DOUBLE_EQ(gainLoss(), 9000 - 10000);

    // An alternative book's run of a sold asset leaves the Federal book's gain alone.
    ASSERT_TRUE(macrs5(10000, Date(2012, 5, 1), 4000));
    ASSERT_TRUE(macrs5(30000, Date(2012, 5, 1), 4000, 3));
    EXPECT_DOUBLE_EQ(gainLoss(), 160);
    EXPECT_TRUE(engine_.DoGainLoss(kRunAsset, 10000, 5000));
    EXPECT_DOUBLE_EQ(gainLoss(), 1160);
}

// 2019 is after the last row year, 2015, so all six rows are kept. The gain is 700 + 10000 − 10000
// = 700.
TEST_F(CalcDeprRun, SaleAfterTheScheduleStillSetsTheGain) {
    ASSERT_TRUE(macrs5(10000, Date(2019, 6, 1), 700));
    EXPECT_EQ(rows().size(), 6u);
    EXPECT_DOUBLE_EQ(gainLoss(), 700);
}

// The gain is the sale times the business fraction, less the basis, rounded to a whole dollar with
// halves going to the even one. For 2001 × 0.5 = 1000.5 against a basis of 1000, the gain is 0.5,
// which gives 0. For 7931.50 against 8119.25, the gain is −187.75, which gives −188. All cases
// overwrite the same column and are checked straight away.
TEST_F(CalcDeprRun, SaleGainOnAHalfDollarRoundsToTheEvenDollar) {
    // 11,500 at 54.3 % is 6,244.50, in binary a hair below it; against a basis of 13,303 the loss is
    // -7,058.50, whose even dollar is -7,058. 5,550 at 69 % (3,829.50) against 3,000 gains 830.
    const struct {
        double basis;
        std::int64_t sale;
        double business;
        double gain;
    } cases[] = {{13303, 11500, 0.543, -7058},
                 {3000, 5550, 0.69, 830},
                 {1000, 2001, 0.5, 0},
                 // 27,350 at 29 % is 7,931.50, in binary a hair below it: -186.50 against 8,118.
                 {8118, 27350, 0.29, -186},
                 {8117, 27350, 0.29, -186},
                 {8119.25, 27350, 0.29, -188}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sale);
        ASSERT_TRUE(engine_.DoSaleGainLoss(kAsset, c.basis, c.sale, c.business));
        EXPECT_DOUBLE_EQ(gainLoss(), c.gain);
    }
}

// 1200 over 5 years is 240 a year. Starting in April, the first year takes 9/12 of that, 180, and
// a sixth year takes the remaining 60. The Macrs39 run goes to book 5 and spans 2010 to 2049, 40
// rows, ending at the 100,000 basis.
TEST_F(CalcDeprRun, FormulaRunsWriteTheirRows) {
    ASSERT_TRUE(engine_.DoDepr(1200, 5, 4, kCompany, kRunAsset, Date(2010, 4, 1), Date::noDate(), "S/L", 0,
                               "N", 1, 1));
    std::vector<double> amounts;
    for (const auto& r : rows())
        amounts.push_back(r.depr);
    EXPECT_EQ(amounts, (std::vector<double>{180, 240, 240, 240, 240, 60}));
    EXPECT_DOUBLE_EQ(rows().back().accum, 1200);

    ASSERT_TRUE(engine_.DoDepr(100000, 39, 3, kCompany, kRunAsset, Date(2010, 7, 1), Date::noDate(),
                               "Macrs39", 0, "N", 1, 5));
    const auto building = rows(5);
    ASSERT_EQ(building.size(), 40u);
    EXPECT_NEAR(building.front().depr, 1177, 1e-6);
    EXPECT_NEAR(building[20].depr, 2564, 1e-6);
    EXPECT_NEAR(building.back().depr, 1391, 1e-6);
    EXPECT_EQ(building.back().year, 2049);
    EXPECT_DOUBLE_EQ(building.back().accum, 100000);
}

// Books 1 and 4 are filled first. Each case must then throw an InvalidArgument ServerError whose
// help context names the operation it came from. A call that returns instead records a failure,
// and the loop still checks that both books are unchanged.
TEST_F(CalcDeprRun, RefusedInputLeavesTheEarlierRowsUntouched) {
    ASSERT_TRUE(macrs5(10000));
    ASSERT_TRUE(macrs5(10000, Date::noDate(), 0, 4));
    const auto before = rows();
    const auto beforeState = rows(4);
    const Date march(2010, 3, 1);
    const Date none = Date::noDate();
    struct Case {
        const char* name;
        const char* operation;
        std::function<void()> call;
    } cases[] = {
        {"life below 1", "DoMacrsDepr",
         [&] { engine_.DoMacrsDepr(10000, 0, 0, 1, 7, 1, march, none, "N", 0, 0, 1, "MACRS", 1); }},
        {"no rates for the life", "DoMacrsDepr",
         [&] { engine_.DoMacrsDepr(10000, 27.5, 0, 1, 7, 1, march, none, "N", 0, 0, 1, "MACRS", 1); }},
        {"no 150 % rates for the life", "DoMacrsDepr",
         [&] { engine_.DoMacrsDepr(10000, 25, 0, 1, 7, 1, march, none, "N", 0, 0, 1, "MACRS 150", 1); }},
        {"unknown convention", "DoMacrsDepr",
         [&] { engine_.DoMacrsDepr(10000, 5, 0, 1, 7, 7, march, none, "N", 0, 0, 1, "MACRS", 1); }},
        {"vehicle without business use", "DoMacrsDepr",
         [&] { engine_.DoMacrsDepr(10000, 5, 0, 1, 7, 1, march, none, "G", 0, 0, 0, "MACRS", 1); }},
        {"sold before in service", "DoMacrsDepr",
         [&] {
             engine_.DoMacrsDepr(10000, 5, 0, 1, 7, 1, march, Date(2009, 1, 1), "N", 0, 0, 1, "MACRS", 1);
         }},
        {"unknown book", "DoMacrsDepr",
         [&] { engine_.DoMacrsDepr(10000, 5, 0, 1, 7, 1, march, none, "N", 0, 0, 1, "MACRS", 2); }},
        {"method the formula run does not compute", "DoDepr",
         [&] { engine_.DoDepr(10000, 5, 1, 1, 7, march, none, "MACRS", 0, "N", 1, 1); }},
        {"ADS without a convention", "DoDepr",
         [&] { engine_.DoDepr(10000, 5, 4, 1, 7, march, none, "ADS", 0, "N", 1, 4); }},
        {"vehicle with a basis of 0", "DoDepr",
         [&] { engine_.DoDepr(0, 5, 1, 1, 7, march, none, "S/L", 0, "T", 1, 1); }},
        {"formula life 0", "DoDepr",
         [&] { engine_.DoDepr(10000, 0, 1, 1, 7, march, none, "S/L", 0, "N", 1, 1); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.call();
            ADD_FAILURE() << "accepted";
        } catch (const ServerError& e) {
            // A refusal carries kPassedThrough, the same number the trigger failure below carries.
            EXPECT_EQ(e.number(), kPassedThrough);
            EXPECT_EQ(e.kind(), ErrorKind::InvalidArgument);
            EXPECT_EQ(e.helpFile(), "CalcDepr");
            EXPECT_EQ(e.helpContext(), c.operation);
            // The reason is told in the engine's words, never as the statement it spared.
            EXPECT_EQ(e.description().find("no such column"), std::string::npos) << e.description();
            EXPECT_EQ(e.description().find("Select"), std::string::npos) << e.description();
        }
        EXPECT_EQ(rows(), before);
        EXPECT_EQ(rows(4), beforeState);
    }
}

// The trigger aborts any insert for year 2011, so the 50,000 run fails after its 2010 row. The
// rows and the gain of 160 from the first run must both survive. The error's description carries
// the trigger's own message.
TEST_F(CalcDeprRun, FailurePartWayLeavesThePreviousRowsAndGain) {
    ASSERT_TRUE(macrs5(10000, Date(2012, 5, 1), 4000));
    const auto before = rows();
    fresh_.exec("CREATE TRIGGER refuse2011 BEFORE INSERT ON tblDepr WHEN NEW.[year] = 2011 "
                "BEGIN SELECT RAISE(ABORT, 'the disk is full'); END");
    try {
        macrs5(50000, Date(2013, 5, 1), 1);
        FAIL() << "the insert of 2011 must fail";
    } catch (const ServerError& e) {
        EXPECT_EQ(e.number(), kPassedThrough);
        EXPECT_NE(e.description().find("the disk is full"), std::string::npos);
    }
    EXPECT_EQ(rows(), before);
    EXPECT_DOUBLE_EQ(gainLoss(), 160);
}

// The Transaction is destroyed at the end of the block without a commit. Inside the block, the
// run's rows are visible (accumulated 30,000); after it they are gone, so the run joins the
// caller's transaction rather than committing on its own.
TEST_F(CalcDeprRun, RunInsideACallersTransactionRollsBackWithIt) {
    ASSERT_TRUE(macrs5(10000));
    const auto before = rows();
    {
        Transaction outer(fresh_.conn());
        ASSERT_TRUE(macrs5(30000));
        EXPECT_DOUBLE_EQ(rows().back().accum, 30000);
    }
    EXPECT_EQ(rows(), before);
}

// With no open transaction, constructing DeprBatch throws.
TEST_F(CalcDeprRun, BatchRunsShareTheCallersTransaction) {
    EXPECT_THROW(DeprBatch(fresh_.conn()), ServerError);

    ASSERT_TRUE(macrs5(10000));
    const auto before = rows();
    {
        Transaction tx(fresh_.conn());
        DeprBatch batch(fresh_.conn());
        // A refused run writes nothing, so the batch goes on.
        EXPECT_THROW(macrs5(10000, Date(2009, 1, 1)), ServerError);
        EXPECT_FALSE(batch.broken());
        EXPECT_EQ(rows(), before);
        ASSERT_TRUE(macrs5(30000));
        EXPECT_DOUBLE_EQ(rows().back().accum, 30000);

        // A failure part-way through the writes can not be undone by the run: the batch is broken.
        fresh_.exec("CREATE TRIGGER refuse2012 BEFORE INSERT ON tblDepr WHEN NEW.[year] = 2012 "
                    "BEGIN SELECT RAISE(ABORT, 'the disk is full'); END");
        EXPECT_THROW(macrs5(50000), ServerError);
        EXPECT_TRUE(batch.broken());
    }
    // The caller's rollback takes every run of the batch back.
    EXPECT_EQ(rows(), before);
}

// Replacing a book's rows updates the years the new schedule keeps in place; the result is
// always exactly the new rows, whatever was stored before.
TEST_F(CalcDeprRun, ReplacingRowsLeavesExactlyTheNewOnes) {
    using depr::Row;
    // Each case's before rows go to book 4, asset 7, under their own company. Two more rows share
    // either the book or the asset with the target, but not both.
    struct Case {
        const char* name;
        std::vector<std::tuple<int, int, double>> before; // company, year, depr
        std::vector<Row> rows;
    } cases[] = {
        {"nothing stored", {}, {{2010, 100, 100}, {2011, 200, 300}}},
        {"the same years", {{1, 2010, 1}, {1, 2011, 2}}, {{2010, 100, 100}, {2011, 200, 300}}},
        {"fewer years", {{1, 2009, 1}, {1, 2010, 1}, {1, 2011, 2}, {1, 2012, 3}}, {{2010, 100, 100}}},
        {"more years", {{1, 2011, 2}}, {{2010, 100, 100}, {2011, 200, 300}, {2012, 50, 350}}},
        {"rows of another company", {{2, 2010, 1}, {2, 2011, 2}}, {{2010, 100, 100}, {2011, 200, 300}}},
        {"a year left out", {{1, 2010, 1}, {1, 2011, 2}, {1, 2012, 3}}, {{2010, 100, 100}, {2012, 50, 150}}},
        {"no rows", {{1, 2010, 1}}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one database, so the table is cleared before each case.
        fresh_.exec("DELETE FROM tblDepr");
        for (const auto& [company, year, amount] : c.before)
            fresh_.exec(
                "INSERT INTO tblDepr (client_num, BookId, asset_num, [year], depr, accum_depr) VALUES (" +
                std::to_string(company) + ", 4, 7, " + std::to_string(year) + ", " + std::to_string(amount) +
                ", 0)");
        fresh_.exec("INSERT INTO tblDepr (client_num, BookId, asset_num, [year], depr, accum_depr) "
                    "VALUES (1, 1, 7, 2010, 5, 5), (1, 4, 8, 2010, 5, 5)");
        DeprStore(fresh_.conn()).replaceRows(kCompany, 4, kRunAsset, c.rows);

        std::vector<StoredRow> expected;
        for (const Row& r : c.rows)
            expected.push_back({r.year, r.depr, r.accum});
        EXPECT_EQ(rows(4), expected);
        EXPECT_EQ(
            fresh_
                .value("SELECT count(*) FROM tblDepr WHERE BookId = 4 AND asset_num = 7 AND client_num <> 1")
                .toInt64(),
            0);
        EXPECT_EQ(fresh_.value("SELECT count(*) FROM tblDepr WHERE BookId <> 4 OR asset_num <> 7").toInt64(),
                  2);
    }
}

// The six MACRS rows are replaced by a single 2011 row of zeros. The second identical call still
// leaves one row, not two. With a last argument of 0 the call throws and the one row stays.
TEST_F(CalcDeprRun, ZeroListedLeavesOneRowOfNothing) {
    ASSERT_TRUE(macrs5(10000));
    ASSERT_TRUE(engine_.DoZeroListed(kCompany, kRunAsset, Date(2011, 2, 1), 1));
    ASSERT_TRUE(engine_.DoZeroListed(kCompany, kRunAsset, Date(2011, 2, 1), 1));
    EXPECT_EQ(rows(), (std::vector<StoredRow>{{2011, 0, 0}}));
    EXPECT_THROW(engine_.DoZeroListed(kCompany, kRunAsset, Date(2011, 2, 1), 0), ServerError);
    EXPECT_EQ(rows().size(), 1u);
}

} // namespace
} // namespace qel
