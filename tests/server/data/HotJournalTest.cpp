// Which database a hot rollback journal was written for, told from the journal and the file
// before SQLite opens it: a journal is set aside beside any database it was not written for.
#include "server/data/HotJournal.h"

#include "tests/testsupport/Files.h"
#include "tests/testsupport/FreshDatabase.h"
#include "tests/testsupport/InterruptedWrite.h"
#include "tests/testsupport/OtherProcess.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

namespace qel {
namespace {

namespace fs = std::filesystem;

class HotJournalTest : public ::testing::Test {
protected:
    fs::path file(const char* name) const { return folder_.path() / name; }
    // A copy of the shipped database at `name`, with `sql` run on it.
    fs::path database(const char* name, const std::string& sql = {}) const {
        const fs::path path = file(name);
        fs::copy_file(fresh_.path(), path);
        if (!sql.empty())
            test::alterDatabase(path, sql);
        return path;
    }

    test::FreshDatabase fresh_{false};
    test::TempFolder folder_;
};

// A write that touches the file's first page (rows added: the file grows) and one that never does
// (a row changed in place, its journal without the first page), each killed, its journal left
// beside its own database or, that database renamed away, beside another one copied into its
// name: one of other rows, or of another size.
TEST_F(HotJournalTest, AJournalIsTheDatabasesItWasWrittenFor) {
    const std::vector<std::string> addsRows = test::kUncommittedCompanies;
    // Enough pages that some reach the file before the commit, none added.
    const std::vector<std::string> changesInPlace = {"UPDATE filler SET x = upper(x)"};
    const struct {
        const char* name;
        std::vector<std::string> write;
        const char* otherSql; // the database copied into its name; none: the journal stays with its own
        JournalFit fit;
    } cases[] = {
        {"rows added, beside its own database", addsRows, nullptr, JournalFit::Own},
        {"a row changed in place, beside its own database", changesInPlace, nullptr, JournalFit::Own},
        {"rows added, beside another database", addsRows,
         "UPDATE tblCompany SET [Company Name] = 'Other ' || [Company Name]", JournalFit::Foreign},
        {"a row changed in place, beside a database of another size", changesInPlace,
         "CREATE TABLE grown(x); INSERT INTO grown VALUES (zeroblob(100000))", JournalFit::Foreign},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path dir = file(("case" + std::to_string(++n)).c_str());
        fs::create_directory(dir);
        const fs::path path = dir / "VOSSMERE.MDB";
        fs::copy_file(fresh_.path(), path);
        test::alterDatabase(path,
                            "CREATE TABLE filler(x); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
                            "FROM n WHERE i < 500) INSERT INTO filler SELECT printf('%.400c', 'x') FROM n");
        if (c.otherSql) {
            const fs::path other = dir / "other.mdb";
            fs::copy_file(path, other);
            test::alterDatabase(other, c.otherSql);
            ASSERT_TRUE(test::leaveInterruptedWrite(path.string(), c.write));
            fs::rename(path, dir / "renamed.mdb");
            fs::copy_file(other, path);
        } else {
            ASSERT_TRUE(test::leaveInterruptedWrite(path.string(), c.write));
        }
        ASSERT_GT(fs::file_size(path.string() + "-journal"), 0u);
        EXPECT_EQ(journalFit(path.string()), c.fit);
    }
}

// A journal a writer at work holds is its own, and is never set aside; nor is a database's own
// hot journal. A foreign one is renamed beside the database to the first free name, its bytes
// kept.
TEST_F(HotJournalTest, OnlyAForeignHotJournalIsSetAside) {
    const fs::path path = database("VOSSMERE.MDB");
    {
        test::OtherProcess writer([&] {
            sqlite3* db = nullptr;
            return sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
                   sqlite3_exec(db,
                                "PRAGMA journal_mode=DELETE; BEGIN IMMEDIATE; "
                                "INSERT INTO tblCompany ([Company Name]) VALUES ('Being Written')",
                                nullptr, nullptr, nullptr) == SQLITE_OK;
        });
        ASSERT_TRUE(writer.holding());
        ASSERT_TRUE(fs::exists(path.string() + "-journal"));
        EXPECT_EQ(journalFit(path.string()), JournalFit::Held);
        EXPECT_EQ(setAsideForeignJournal(path.string()), std::nullopt);
    }
    ASSERT_TRUE(test::leaveInterruptedWrite(path.string(), test::kUncommittedCompanies));
    EXPECT_EQ(setAsideForeignJournal(path.string()), std::nullopt);
    EXPECT_TRUE(fs::exists(path.string() + "-journal"));

    const fs::path other =
        database("other.mdb", "UPDATE tblCompany SET [Company Name] = 'Other ' || [Company Name]");
    fs::rename(path, file("renamed.mdb"));
    fs::copy_file(other, path);
    const std::string journal = test::bytesOf(path.string() + "-journal");
    fs::copy_file(other, path.string() + "-journal.set-aside"); // a file of that name is there
    const auto told = setAsideForeignJournal(path.string());
    ASSERT_TRUE(told);
    EXPECT_NE(told->find("set aside as '" + path.string() + "-journal.set-aside-2'."), std::string::npos)
        << *told;
    EXPECT_FALSE(fs::exists(path.string() + "-journal"));
    EXPECT_EQ(test::bytesOf(path.string() + "-journal.set-aside-2"), journal);
    EXPECT_EQ(test::bytesOf(path), test::bytesOf(other));
}

} // namespace
} // namespace qel
