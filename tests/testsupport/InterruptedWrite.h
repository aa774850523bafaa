// A database left as another program leaves it when it is killed in the middle of a write.
#pragma once

#include "tests/testsupport/OtherProcess.h"

#include <sqlite3.h>

#include <string>
#include <vector>

namespace qel::test {

// Another program opens the database at `path` in rollback-journal mode with a cache of two pages,
// begins a transaction, runs `statements` (each must succeed) and is killed (SIGKILL) before it
// commits: the pages it changed beyond its cache are in the file, and what the file held before
// is in the journal beside it, which no program holds ("hot"). Nothing of the test may have the
// file open. False when the program could not run the statements.
inline bool leaveInterruptedWrite(const std::string& path, const std::vector<std::string>& statements) {
    OtherProcess writer([&] {
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            return false;
        std::vector<std::string> all{"PRAGMA journal_mode=DELETE", "PRAGMA cache_size=2", "BEGIN"};
        all.insert(all.end(), statements.begin(), statements.end());
        for (const std::string& sql : all)
            if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
                return false;
        return true;
    });
    const bool written = writer.holding();
    writer.kill();
    return written;
}

// Statements that add 2,000 companies of long names, never to be committed: enough pages that
// some reach the file before the commit.
inline const std::vector<std::string> kUncommittedCompanies{
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
    "INSERT INTO tblCompany ([Company Name]) SELECT 'Never Committed ' || i || printf('%.400c', 'x') FROM n",
    "UPDATE tblCompany SET [Company Name] = 'Torn ' || [Company Name]"};

} // namespace qel::test
