// The deletion of a maintained record on a database copy: what keeps a record (the assets of every
// company that name it, a posted period's account, a class's account), the status line's words
// and count, a record nothing uses deleted with the rows it owns, and nothing written when the
// deletion is refused or fails.
#include "app/maintenance/rules/MaintDeletion.h"

#include "common/SqlLiteral.h"
#include "common/Text.h"
#include "tests/testsupport/FreshDatabase.h"
#include "tests/testsupport/TestData.h"

#include <gtest/gtest.h>

#include <functional>

namespace qel {
namespace {

using test::addAccount;
using test::addAsset;
using test::addClass;
using test::addCompany;
using test::addDescription;
using test::addLocation;
using test::addPeriod;

// Looks a table up in the catalogue by its key. An unknown key throws with the key in the message,
// so a misspelt case fails by name instead of reading through a null pointer.
const MaintTable& table(const std::string& key) {
    const MaintTable* t = findMaintTable(key);
    if (!t)
        throw std::runtime_error("no table " + key);
    return *t;
}

// One parameterised deletion case. Its name becomes the suffix of the test's name through the
// generator given to INSTANTIATE_TEST_SUITE_P, so it may hold only letters, digits and
// underscores.
struct DeleteCase {
    const char* name;
    const char* table; // its key in the catalogue
    // Arranges the rows on the fresh copy; the key of the record to delete.
    std::function<std::int64_t(test::FreshDatabase&)> arrange;
    // The test branches on whether this text has any character. When it has one, the record must
    // survive and nothing may be written.
    const char* refusal; // what the status line adds; "" when the record is deleted
};

// The counts in each refusal follow the arranged rows: one user reads "an Asset", two read "2
// Assets", and an account used by both kinds reads "2 Assets and 2 Asset Classes".
const DeleteCase kDeleteCases[] = {
    {"ClassOfAnAsset", "AssetClasses",
     [](test::FreshDatabase&) {
         const std::int32_t c = addClass("Furniture");
         // The asset's company is the sample company 1, so only the class links it to the record
         // being deleted.
         addAsset({.company = 1, .classId = c});
         return c;
     },
     " Can't Delete Class Id is used by an Asset.  "},
    // A class is one for all companies: another company's assets keep it too.
    {"ClassOfAssetsOfTwoCompanies", "AssetClasses",
     [](test::FreshDatabase&) {
         const std::int32_t c = addClass("Furniture");
         addAsset({.company = 1, .classId = c});
         // The second asset belongs to a new company, yet the count still reaches 2, because the
         // class's uses are counted across companies.
         addAsset({.company = addCompany("Other"), .classId = c});
         return c;
     },
     " Can't Delete Class Id is used by 2 Assets.  "},
    {"ClassOfNoAsset", "AssetClasses",
     [](test::FreshDatabase&) {
         // The table is not empty: this asset uses another class, so the spare class is unused and
         // is deleted.
         addAsset({.company = 1, .classId = addClass("Furniture")});
         return addClass("Spare");
     },
     ""},
    {"AccountOfThreeAssets", "Accounts",
     [](test::FreshDatabase&) {
         const std::int32_t a = addAccount("Equipment", "1500", "1505", "6100");
         for (int i = 0; i < 3; ++i)
             addAsset({.company = 1, .account = a});
         return a;
     },
     " Can't Delete Account Id is used by 3 Assets.  "},
    // The journal entries of its periods still read the account the asset was booked to then.
    {"AccountOfPostedPeriodsOnly", "Accounts",
     [](test::FreshDatabase& fresh) {
         const std::int32_t before = addAccount("Equipment", "1500", "1505", "6100");
         const std::int32_t now = addAccount("Vehicles", "1540", "1545", "6120");
         const std::int32_t asset = addAsset({.company = 1, .account = before});
         addPeriod(1, asset, "202510", 100, 100, before);
         addPeriod(1, asset, "202511", 100, 200, before);
         // The UPDATE has no WHERE and moves every asset to the new account. Only the two periods
         // still name the old one, and the expected text counts them as a single asset, not as
         // two.
         fresh.exec("UPDATE tblAssets SET Id_acct = " + sqlNumber(now));
         return before;
     },
     " Can't Delete Account Id is used by an Asset.  "},
    {"AccountOfAnAssetAndItsPeriods", "Accounts",
     [](test::FreshDatabase&) {
         const std::int32_t a = addAccount("Equipment", "1500", "1505", "6100");
         const std::int32_t asset = addAsset({.company = 1, .account = a});
         // The asset and both of its periods name the account, and the refusal still counts one
         // asset.
         addPeriod(1, asset, "202510", 100, 100, a);
         addPeriod(1, asset, "202511", 100, 200, a);
         return a;
     },
     " Can't Delete Account Id is used by an Asset.  "},
    {"AccountOfAClass", "Accounts",
     [](test::FreshDatabase& fresh) {
         const std::int32_t a = addAccount("Equipment", "1500", "1505", "6100");
         // Only the newly added class takes the account, because of the WHERE on its id.
         fresh.exec("UPDATE tblDeprClass SET ID_acct = " + sqlNumber(a) +
                    " WHERE ID = " + sqlNumber(addClass("Furniture")));
         return a;
     },
     " Can't Delete Account Id is used by an Asset Class.  "},
    {"AccountOfAssetsAndClasses", "Accounts",
     [](test::FreshDatabase& fresh) {
         const std::int32_t a = addAccount("Equipment", "1500", "1505", "6100");
         addClass("Furniture");
         addClass("Computers");
         // This UPDATE has no WHERE, so every class row takes the account. The expected "2 Asset
         // Classes" holds only while the copy starts without classes of its own.
         fresh.exec("UPDATE tblDeprClass SET ID_acct = " + sqlNumber(a));
         addAsset({.company = 1, .account = a});
         addAsset({.company = addCompany("Other"), .account = a});
         return a;
     },
     " Can't Delete Account Id is used by 2 Assets and 2 Asset Classes.  "},
    {"AccountOfNothing", "Accounts",
     [](test::FreshDatabase&) {
         // A different account is in use here, which shows that the check is made per key and not
         // per table.
         addAsset({.company = 1, .account = addAccount("Equipment", "1500", "1505", "6100")});
         return addAccount("Spare", "1", "2", "3");
     },
     ""},
    {"LocationOfAnAsset", "Locations",
     [](test::FreshDatabase&) {
         const std::int32_t l = addLocation("Office");
         addDescription(addAsset({.company = 1}), "T-1", "", l, "");
         return l;
     },
     " Can't Delete Location Id is used by an Asset.  "},
    // The description row a deleted asset left names no asset.
    {"LocationOfALeftDescription", "Locations",
     [](test::FreshDatabase&) {
         const std::int32_t l = addLocation("Office");
         // The description names asset 999, which no asset has. Such an orphaned row does not
         // count as a use, so the location is deleted.
         addDescription(999, "T-1", "", l, "");
         return l;
     },
     ""},
    {"CompanyOfAssets", "Companies",
     [](test::FreshDatabase&) {
         const std::int32_t c = addCompany("Harbour Supply");
         addAsset({.company = c});
         addAsset({.company = c});
         return c;
     },
     " Can't Delete Company Id is used by 2 Assets.  "},
    {"CompanyOfNoAsset", "Companies",
     [](test::FreshDatabase&) {
         addAsset({.company = 1});
         return addCompany("Closed");
     },
     ""},
    {"Section179LimitNothingUses", "179Rates",
     [](test::FreshDatabase& fresh) { return fresh.value("SELECT min(ID) FROM tblMax179").toInt64(); }, ""},
};

// Each parameter runs on its own fresh copy, so the rows one case arranges never reach another.
class MaintDeletionTest : public ::testing::TestWithParam<DeleteCase> {
protected:
    test::FreshDatabase fresh_;
};

TEST_P(MaintDeletionTest, ARecordInUseIsKeptAndOneNothingUsesDeleted) {
    const DeleteCase& c = GetParam();
    const std::int64_t key = c.arrange(fresh_);
    const MaintTable& t = table(c.table);
    // The fields are loaded for company 1. The key is always the last field, and its name is
    // padded with blanks, for example "Year  ", so it is trimmed before it goes into SQL.
    const std::vector<Field> fields = t.load(1).fields();
    const std::string keyColumn(trimBlanks(fields.back().name));
    const std::string stored =
        "SELECT count(*) FROM " + t.tableName + " WHERE " + keyColumn + " = " + sqlNumber(key);
    // This confirms the arrangement really stored the record. Without it, the deleted branch could
    // pass on a key that never existed.
    ASSERT_EQ(fresh_.value(stored), Variant(1));
    // total_changes() is SQLite's running count of rows changed on the connection. It is taken
    // after arranging, so an unchanged count later proves the refused path wrote nothing.
    const Variant writes = fresh_.value("SELECT total_changes()");

    // The key goes in as text. The returned uses are turned into the status text by
    // cantDeleteText, and an empty list means the record was deleted.
    const std::vector<RecordUse> uses = DeleteUnlessUsed(t, fields, std::to_string(key));
    EXPECT_EQ(cantDeleteText(t, uses), c.refusal);
    if (*c.refusal) {
        EXPECT_EQ(fresh_.value(stored), Variant(1));
        EXPECT_EQ(fresh_.value("SELECT total_changes()"), writes) << "a refused deletion writes nothing";
    } else {
        EXPECT_EQ(fresh_.value(stored), Variant(0));
    }
}

INSTANTIATE_TEST_SUITE_P(Records, MaintDeletionTest, ::testing::ValuesIn(kDeleteCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Sums one count from each of the six tables kept by company. companyWithItsRows puts exactly one
// row in each, so a company it arranged reads 6.
std::int64_t rowsOfCompany(test::FreshDatabase& fresh, std::int32_t company) {
    const std::string c = sqlNumber(company);
    return fresh
        .value("SELECT (SELECT count(*) FROM tblMisc4562Data WHERE Company_Id = " + c +
               ") + (SELECT count(*) FROM tblAutoQuestions WHERE Company_Id = " + c +
               ") + (SELECT count(*) FROM tblAutoUse WHERE Company_Id = " + c +
               ") + (SELECT count(*) FROM tblDepr WHERE client_num = " + c +
               ") + (SELECT count(*) FROM tblPeriodDepr WHERE client_num = " + c +
               ") + (SELECT count(*) FROM tblBookMethods WHERE ClientId = " + c + ")")
        .toInt64();
}

// Arranges a company without assets that still has a row in every table kept by company, and
// the same rows for the sample company; the new company's id.
std::int32_t companyWithItsRows(test::FreshDatabase& fresh) {
    const std::int32_t closed = addCompany("Closed");
    // The sample company 1 gets the same rows, so the test can show that deletion is limited to
    // the chosen id.
    for (const std::int32_t company : {1, closed}) {
        const std::string c = sqlNumber(company);
        fresh.exec("INSERT INTO tblMisc4562Data (Company_Id, [Year]) VALUES (" + c + ", 2025)");
        fresh.exec("INSERT INTO tblAutoQuestions (Company_Id, [year]) VALUES (" + c + ", 2025)");
        // Asset 900 is never added. These rows name it, but they do not stop the company from
        // being deleted.
        fresh.exec("INSERT INTO tblAutoUse (Company_Id, [year], [Vehicle #], asset_id) VALUES (" + c +
                   ", 2025, 1, 900)");
        fresh.exec("INSERT INTO tblDepr (client_num, BookId, asset_num, [year]) VALUES (" + c +
                   ", 1, 900, 2025)");
        fresh.exec("INSERT INTO tblPeriodDepr (client_num, asset_num, period) VALUES (" + c +
                   ", 900, '202511')");
        fresh.exec("INSERT INTO tblBookMethods (ClientId, AssetId, BookId) VALUES (" + c + ", 900, 3)");
    }
    return closed;
}

TEST(MaintDeletionOfACompany, ItsOwnRowsGoWithItAndNoOtherCompanys) {
    test::FreshDatabase fresh;
    const std::int32_t closed = companyWithItsRows(fresh);
    ASSERT_EQ(rowsOfCompany(fresh, closed), 6);
    const MaintTable& companies = table("Companies");
    // An empty list of uses means the company was deleted along with the rows it owns.
    EXPECT_TRUE(DeleteUnlessUsed(companies, companies.load(1).fields(), std::to_string(closed)).empty());
    EXPECT_EQ(fresh.value("SELECT count(*) FROM tblCompany WHERE id = " + sqlNumber(closed)), Variant(0));
    EXPECT_EQ(rowsOfCompany(fresh, closed), 0);
    // Company 1 keeps all six of its rows, which shows the owned-row deletes filter on the
    // company's id.
    EXPECT_EQ(rowsOfCompany(fresh, 1), 6);
}

TEST(MaintDeletionOfACompany, AFailureLeavesItWithAllItsRows) {
    test::FreshDatabase fresh;
    const std::int32_t closed = companyWithItsRows(fresh);
    // The company's own row goes last: every row before it has been deleted when it fails.
    fresh.exec("CREATE TRIGGER refuse BEFORE DELETE ON tblCompany BEGIN SELECT RAISE(ABORT, 'refused'); END");
    const MaintTable& companies = table("Companies");
    EXPECT_THROW(DeleteUnlessUsed(companies, companies.load(1).fields(), std::to_string(closed)),
                 ServerError);
    EXPECT_EQ(fresh.value("SELECT count(*) FROM tblCompany WHERE id = " + sqlNumber(closed)), Variant(1));
    EXPECT_EQ(rowsOfCompany(fresh, closed), 6);
}

// Every table's counts and owned rows are statements the database takes.
TEST(MaintDeletionCatalogue, EveryTablesCountsRun) {
    test::FreshDatabase fresh;
    for (const MaintTable& t : maintTables()) {
        SCOPED_TRACE(t.key);
        // A table names its record exactly when it lists tables that use it, so a refusal text
        // always has a name to show.
        EXPECT_EQ(t.recordName.empty(), t.usedBy.empty());
        // The key "1" runs every count statement, and a malformed statement would throw.
        EXPECT_NO_THROW(recordUses(t, "1"));
        for (const OwnedRows& owned : t.ownedRows)
            EXPECT_NO_THROW(
                fresh.value("SELECT count(*) FROM " + owned.table + " WHERE " + owned.column + " = 1"));
    }
}

// The delete question names a class by its description, every other record by its first field.
TEST(MaintDeletionCatalogue, TheQuestionNamesTheRecordByItsDescription) {
    test::FreshDatabase fresh;
    for (const MaintTable& t : maintTables()) {
        SCOPED_TRACE(t.key);
        const std::vector<Field> fields = t.load(1).fields();
        // namingField gives the index of the field that the delete question shows. For classes
        // that is Description, which is the second field, and for every other table it is the
        // first field.
        const int named = namingField(t, fields);
        EXPECT_EQ(trimBlanks(fields[static_cast<std::size_t>(named)].name),
                  t.key == "AssetClasses" ? "Description" : trimBlanks(fields.front().name));
    }
}

} // namespace
} // namespace qel
