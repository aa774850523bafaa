// Storing and deleting an asset on a fixture database: every kept book gets its row and its
// schedule, a book not given is untouched, a method that computes nothing leaves no stale rows, a
// database that refuses any statement of a save or a deletion leaves every table as it was, and a
// deletion empties the five tables for that asset only.
#include "app/assets/rules/AssetStore.h"

#include "common/ServerError.h"
#include "tests/testsupport/FreshDatabase.h"
#include "tests/testsupport/TestData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace qel::assets {
namespace {

// The five tables that hold an asset's rows. contents snapshots all of them, and the deletion test
// walks the same list to check each one table by table.
const char* const kTables[] = {"tblAssets", "tblAssetDescription", "tblDepr", "tblPeriodDepr",
                               "tblBookMethods"};

// Every row of the five tables of an asset, as text, in storage order.
std::map<std::string, std::vector<std::string>> contents(const test::FreshDatabase& db) {
    std::map<std::string, std::vector<std::string>> all;
    for (const char* table : kTables) {
        // Ordering by rowid means two snapshots are equal only when the same rows sit in the same
        // storage order. A save or deletion that was undone must therefore restore the tables row
        // for row.
        Recordset rs = db.conn().query(std::string("SELECT * FROM ") + table + " ORDER BY rowid");
        for (const RecordsetRow row : rs.rows()) {
            std::string line;
            // Each value is followed by "|", so a row whose columns are "7" and "Desk" becomes
            // "7|Desk|". Comparing these strings compares every column of every row.
            for (const Variant& v : row)
                line += v.toString() + "|";
            // A table gets a key in the map only when it has at least one row. Two snapshots still
            // compare equal when the same tables are empty in both.
            all[table].push_back(line);
        }
    }
    return all;
}

std::int64_t count(const test::FreshDatabase& db, const std::string& where) {
    // Callers pass a table name followed by its condition, such as "tblDepr WHERE asset_num = 7",
    // which this appends to "SELECT count(*) FROM ".
    return db.value("SELECT count(*) FROM " + where).toInt64();
}

class AssetStoreTest : public ::testing::Test {
protected:
    // gtest builds a new fixture for every test, so each test has its own db member and its own
    // company id from addCompany.
    void SetUp() override { company = test::addCompany("Books"); }

    // A 7-year MACRS desk of 1000 dollars placed in service in March 2024.
    AssetSave desk() const {
        AssetSnapshot a;
        a.description = "Desk";
        a.inService = "03/2024";
        a.sold = kEmptyMonth;
        a.cost = "1000";
        a.method = "MACRS";
        a.methodId = test::kMacrs;
        a.life = "7";
        a.businessPercent = "100";
        a.conventionId = test::kHalfYear;
        a.methodCaption = "200 DB";
        a.bookCost = "1000";
        a.bookLife = "5";
        a.tagNbr = "T1";
        AssetSave save;
        // The record is built for this fixture's company. The save has no books until a test sets
        // save.books.
        save.record = AssetRecordOf(a, company, 12);
        save.description = AssetDescriptionOf(a);
        return save;
    }

    static BookValues book(std::int16_t id, const char* method, const char* life, const char* cost) {
        BookColumn c;
        // methodId is the same for every book built here. Tests vary a book through the method
        // text, the life and the cost passed to BookValuesOf.
        c.methodId = 1;
        c.life = life;
        c.cost = cost;
        c.businessPercent = "100";
        c.conventionId = test::kHalfYear;
        return BookValuesOf(id, c, method, "");
    }

    std::int32_t store(const AssetSave& save) const {
        // The step reached is discarded and only the asset number is returned. Tests that check
        // the step on failure call StoreAsset themselves.
        SaveStep step{};
        return StoreAsset(save, step);
    }

    test::FreshDatabase db;
    std::int32_t company = 0;
};

TEST_F(AssetStoreTest, EveryBookGivenGetsItsRowAndSchedule) {
    AssetSave save = desk();
    save.books = {book(kAmtBook, "MACRS", "5", "900"), book(kStateBook, "S/L", "10", "800"),
                  book(kOtherBook, "Non-Depr", "0", "700")};
    const std::int32_t asset = store(save);
    const std::string a = std::to_string(asset);
    EXPECT_EQ(count(db, "tblAssets WHERE Asset_num = " + a +
                            " AND Asset_name = 'Desk' AND Company_Id = " + std::to_string(company)),
              1);
    EXPECT_EQ(count(db, "tblAssetDescription WHERE [Asset ID] = " + a + " AND [Tag Number] = 'T1'"), 1);
    // The Federal book (BookId 1) follows the asset record: a 7-year half-year schedule from 2024
    // spans eight tax years, 2024 to 2031.
    EXPECT_EQ(count(db, "tblDepr WHERE asset_num = " + a + " AND BookId = 1"), 8);
    // The AMT book, 5-year MACRS at half year, spans six years. The State book on S/L over 10
    // years spans eleven. The Non-Depr Other book has none.
    EXPECT_EQ(count(db, "tblDepr WHERE asset_num = " + a + " AND BookId = 3"), 6);
    EXPECT_EQ(count(db, "tblDepr WHERE asset_num = " + a + " AND BookId = 4"), 11);
    EXPECT_EQ(count(db, "tblDepr WHERE asset_num = " + a + " AND BookId = 5"), 0);
    // Each of the three books given gets a method row, even the Other book whose schedule is
    // empty.
    EXPECT_EQ(count(db, "tblBookMethods WHERE AssetId = " + a), 3);
    // The AMT schedule accumulates to the whole 900 cost of that book.
    EXPECT_EQ(
        db.value("SELECT max(accum_depr) FROM tblDepr WHERE asset_num = " + a + " AND BookId = 3").toDouble(),
        900);
    // The method text is compared exactly as stored, trailing space included.
    EXPECT_EQ(db.value("SELECT Actual_Method FROM tblBookMethods WHERE AssetId = " + a + " AND BookId = 4")
                  .toString(),
              "S/L ");
}

TEST_F(AssetStoreTest, ABookNotGivenIsUntouched) {
    AssetSave save = desk();
    save.books = {book(kAmtBook, "MACRS", "5", "900"), book(kOtherBook, "MACRS", "5", "700")};
    save.storedAsset = store(save);
    const std::string a = std::to_string(save.storedAsset);
    // This is the Other book's schedule as the first save left it. It is compared row for row
    // after a save that no longer names that book.
    const Recordset otherBefore =
        db.conn().query("SELECT * FROM tblDepr WHERE asset_num = " + a + " AND BookId = 5");
    // The company no longer keeps the Other book; AMT changes.
    save.books = {book(kAmtBook, "MACRS", "7", "950")};
    store(save);
    const Recordset otherAfter =
        db.conn().query("SELECT * FROM tblDepr WHERE asset_num = " + a + " AND BookId = 5");
    // The Other book's schedule rows are unchanged, and its method row keeps cost 700.
    EXPECT_EQ(otherAfter.rows(), otherBefore.rows());
    EXPECT_EQ(count(db, "tblBookMethods WHERE AssetId = " + a + " AND BookId = 5 AND Cost = 700"), 1);
    EXPECT_EQ(count(db, "tblBookMethods WHERE AssetId = " + a + " AND BookId = 3 AND Cost = 950"), 1);
    // A 7-year half-year AMT schedule now spans eight years instead of six.
    EXPECT_EQ(count(db, "tblDepr WHERE asset_num = " + a + " AND BookId = 3"), 8);
}

TEST_F(AssetStoreTest, AMethodThatComputesNothingLeavesNoStaleRows) {
    AssetSave save = desk();
    save.books = {book(kAmtBook, "MACRS", "5", "900"), book(kStateBook, "Listed", "5", "900")};
    save.storedAsset = store(save);
    const std::string a = std::to_string(save.storedAsset);
    // ASSERT stops the test here if the first save stored no schedule, since the zero counts below
    // would then prove nothing.
    ASSERT_GT(count(db, "tblDepr WHERE asset_num = " + a), 0);

    save.record.method = "Non-Depr";
    save.record.methodId = test::kNonDepr;
    BookValues zeroBasis = book(kAmtBook, "MACRS", "5", "900");
    // A salvage equal to the 900 cost leaves an AMT basis of 0.
    zeroBasis.salvage = 900;
    zeroBasis.costBasis = 0;
    BookValues listed179 = book(kStateBook, "Listed", "5", "900");
    // The whole 900 goes to section 179, leaving no basis to depreciate.
    listed179.section179 = 900;
    listed179.costBasis = 0;
    save.books = {zeroBasis, listed179};
    store(save);
    // The Federal book, now Non-Depr, and the zero-basis AMT book both lose every row the first
    // save wrote.
    EXPECT_EQ(count(db, "tblDepr WHERE asset_num = " + a + " AND BookId IN (1, 3)"), 0);
    // Listed property whose basis went to section 179 keeps its one row of 0.
    EXPECT_EQ(count(db, "tblDepr WHERE asset_num = " + a + " AND BookId = 4 AND depr = 0 AND [year] = 2024"),
              1);
    EXPECT_EQ(count(db, "tblDepr WHERE asset_num = " + a + " AND BookId = 4"), 1);
}

// Land is not depreciated, so its Federal book has no rows: a sale's gain is its business share
// of the price less the basis, the business share of the cost, with nothing depreciated.
TEST_F(AssetStoreTest, ASaleOfAnAssetNotDepreciatedGetsItsGain) {
    struct Case {
        const char* name;
        const char* cost;
        const char* businessPercent;
        const char* soldAmt;
        const char* correctedCost; // saved again with this cost; nullptr: saved once
        double gain;
    } cases[] = {
        // 1,086 - 50,000.
        {"WholeBusinessUse", "50000", "100", "1086", nullptr, -48914},
        // 0.6 x 5,000 - 0.6 x 10,000.
        {"PartBusinessUse", "10000", "60", "5000", nullptr, -3000},
        // 12,000 - 10,000.
        {"Gain", "10000", "100", "12000", nullptr, 2000},
        // Saved at 50,000, then the cost corrected: 1,086 - 40,000.
        {"CostCorrected", "50000", "100", "1086", "40000", -38914},
    };
    for (const Case& c : cases) {
        // SCOPED_TRACE names the case in any failure from this iteration.
        SCOPED_TRACE(c.name);
        AssetSnapshot a;
        a.description = "Land";
        a.inService = "03/2020";
        a.sold = "03/2025";
        a.dispositionAmt = c.soldAmt;
        a.cost = c.cost;
        a.method = "Non-Depr";
        a.methodId = test::kNonDepr;
        a.life = "0";
        a.businessPercent = c.businessPercent;
        a.conventionId = test::kHalfYear;
        a.bookCost = c.cost;
        a.bookLife = "0";
        AssetSave save;
        save.record = AssetRecordOf(a, company, 12);
        save.description = AssetDescriptionOf(a);
        // Keeping the stored number makes the second store below update this asset instead of
        // adding one.
        save.storedAsset = store(save);
        if (c.correctedCost) {
            a.cost = c.correctedCost;
            save.record = AssetRecordOf(a, company, 12);
            // The gain must follow the corrected cost: 1,086 - 40,000 = -38,914, not the -48,914
            // of the first save.
            store(save);
        }
        const std::string n = std::to_string(save.storedAsset);
        EXPECT_EQ(count(db, "tblDepr WHERE asset_num = " + n + " AND BookId = 1"), 0);
        EXPECT_EQ(db.value("SELECT gain_loss FROM tblAssets WHERE Asset_num = " + n).toDouble(), c.gain);
    }
}

TEST_F(AssetStoreTest, ARefusedStatementLeavesNothingOfTheSave) {
    struct Case {
        const char* name;
        const char* trigger; // BEFORE ... ON the table, WHEN
        SaveStep step;
    } cases[] = {
        {"AssetRow", "INSERT ON tblAssets", SaveStep::Asset},
        {"AssetUpdate", "UPDATE ON tblAssets", SaveStep::Asset},
        {"FederalSchedule", "INSERT ON tblDepr WHEN NEW.BookId = 1", SaveStep::TaxDepreciation},
        {"StateRow", "INSERT ON tblBookMethods WHEN NEW.BookId = 4", SaveStep::Books},
        {"OtherSchedule", "INSERT ON tblDepr WHEN NEW.BookId = 5", SaveStep::Books},
        {"DescriptionRow", "UPDATE ON tblAssetDescription", SaveStep::Description},
    };
    for (const Case& c : cases) {
        // Each trigger is tried on a save that inserts a new asset and on one that updates a
        // stored asset.
        for (const bool update : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (update ? " of a stored asset" : " of a new asset"));
            AssetSave save = desk();
            save.books = {book(kAmtBook, "MACRS", "5", "900"), book(kStateBook, "S/L", "10", "800"),
                          book(kOtherBook, "MACRS", "5", "700")};
            if (update) {
                // The stored asset is then changed in its cost, run basis, AMT basis and tag. If a
                // refused save let any of these through, the snapshot taken next would differ.
                save.storedAsset = store(save);
                save.record.cost = 2000;
                save.record.runBasis = 2000;
                save.books[0].costBasis = 950;
                save.description.tagNbr = "T2";
            }
            const auto before = contents(db);
            // RAISE(ABORT) makes the statement the trigger matches fail with this text. The test
            // then looks for that text in the ServerError.
            db.exec(std::string("CREATE TRIGGER refuse BEFORE ") + c.trigger +
                    " BEGIN SELECT RAISE(ABORT, 'refused by the fixture'); END");
            // A trigger the save never meets: an insert for a stored asset. Every save updates the
            // asset's row, a new one for its bonus box.
            const std::string name = c.name;
            const bool met = !(name == "AssetRow" && update);
            // StoreAsset records the step it has reached in this variable. On failure that step
            // must be the one the refused statement belongs to.
            SaveStep step{};
            try {
                StoreAsset(save, step);
                // Reaching here without an exception is correct only for the one trigger this save
                // never meets.
                EXPECT_FALSE(met);
            } catch (const ServerError& e) {
                EXPECT_TRUE(met);
                EXPECT_NE(e.description().find("refused by the fixture"), std::string::npos);
                EXPECT_EQ(step, c.step);
                // Every table is as it was before the save, including for a new asset, which
                // leaves no row behind.
                EXPECT_EQ(contents(db), before);
            }
            // The trigger is dropped after every iteration so the next one can create a trigger of
            // the same name.
            db.exec("DROP TRIGGER refuse");
        }
    }
}

TEST_F(AssetStoreTest, AnUpdateOfAnAssetNoLongerStoredIsRefused) {
    AssetSave save = desk();
    // No asset with this number has been stored in this test's database.
    save.storedAsset = 999999;
    const auto before = contents(db);
    SaveStep step{};
    EXPECT_THROW(StoreAsset(save, step), ServerError);
    // The refused update writes nothing, including no new asset.
    EXPECT_EQ(contents(db), before);
}

TEST_F(AssetStoreTest, DeletionEmptiesTheFiveTablesForThatAssetOnly) {
    const std::int32_t otherCompany = test::addCompany("Other");
    AssetSave save = desk();
    save.books = {book(kAmtBook, "MACRS", "5", "900")};
    // save.storedAsset is never set here, so each store adds an asset. gone and kept differ only
    // in their number.
    const std::int32_t gone = store(save);
    const std::int32_t kept = store(save);
    save.record.companyId = otherCompany;
    const std::int32_t elsewhere = store(save);
    for (const std::int32_t asset : {gone, kept})
        test::addPeriod(company, asset, "202403", 10, 10, 0);
    test::addPeriod(otherCompany, elsewhere, "202403", 10, 10, 0);
    auto before = contents(db);

    StoreAssetDeletion(gone, company);
    const std::string g = std::to_string(gone);
    for (const std::string& where :
         {"tblAssets WHERE Asset_num = " + g, "tblAssetDescription WHERE [Asset ID] = " + g,
          "tblDepr WHERE asset_num = " + g, "tblPeriodDepr WHERE asset_num = " + g,
          "tblBookMethods WHERE AssetId = " + g})
        EXPECT_EQ(count(db, where), 0) << where;
    auto after = contents(db);
    for (const char* table : kTables) {
        SCOPED_TRACE(table);
        // Exactly the deleted asset's rows went.
        std::vector<std::string> remaining;
        // These are the rows from before that still exist after the deletion. They must equal the
        // rows after it, so the deletion added and reordered nothing.
        for (const std::string& row : before[table])
            if (std::find(after[table].begin(), after[table].end(), row) != after[table].end())
                remaining.push_back(row);
        EXPECT_EQ(remaining, after[table]);
        // Every table still holds rows of kept or elsewhere, so the deletion did not empty a table
        // outright.
        EXPECT_GT(after[table].size(), 0u);
    }

    // Another company's asset: refused, nothing deleted, its description row included.
    before = contents(db);
    // elsewhere belongs to otherCompany, so naming company refuses the deletion.
    EXPECT_THROW(StoreAssetDeletion(elsewhere, company), ServerError);
    EXPECT_EQ(contents(db), before);

    // A refused statement part-way leaves the asset whole.
    db.exec("CREATE TRIGGER refuse BEFORE DELETE ON tblPeriodDepr BEGIN SELECT RAISE(ABORT, 'refused'); END");
    EXPECT_THROW(StoreAssetDeletion(kept, company), ServerError);
    EXPECT_EQ(contents(db), before);
}

} // namespace
} // namespace qel::assets
