// A database left as another program leaves it when it is killed in the middle of a write.
#pragma once

#include "tests/testsupport/OtherProcess.h"

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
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

// The change counter of a database file's header (bytes 24 to 27, big-endian): counted up by
// every write that reaches the file's first page.
inline std::uint32_t changeCounterOf(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char bytes[28] = {};
    in.read(reinterpret_cast<char*>(bytes), sizeof bytes);
    return std::uint32_t{bytes[24]} << 24 | std::uint32_t{bytes[25]} << 16 | std::uint32_t{bytes[26]} << 8 |
           bytes[27];
}

// What a user does to a database whose writer was killed: the database at `path` is left mid-write
// (leaveInterruptedWrite with kUncommittedCompanies), renamed away to `renamedTo` with its journal
// left where it was, and the database `other` copied into its name. The journal beside `path` then
// belongs to `renamedTo`, whose first page, as the write began, has another change counter than
// `other`'s (and than its next value): `other` is written to until it has. False when the write
// could not be left or a file not moved.
inline bool leaveJournalOfAnotherDatabase(const std::filesystem::path& path,
                                          const std::filesystem::path& renamedTo,
                                          const std::filesystem::path& other) {
    const std::uint32_t before = changeCounterOf(path);
    for (int i = 0; i < 4 && (changeCounterOf(other) == before || changeCounterOf(other) == before + 1);
         ++i) {
        sqlite3* db = nullptr;
        sqlite3_open(other.c_str(), &db);
        sqlite3_exec(db, "PRAGMA journal_mode=DELETE; CREATE TABLE counted(x); DROP TABLE counted", nullptr,
                     nullptr, nullptr);
        sqlite3_close(db);
    }
    if (changeCounterOf(other) == before || changeCounterOf(other) == before + 1)
        return false;
    if (!leaveInterruptedWrite(path.string(), kUncommittedCompanies))
        return false;
    std::error_code ec;
    std::filesystem::rename(path, renamedTo, ec);
    if (!ec)
        std::filesystem::copy_file(other, path, ec);
    return !ec && std::filesystem::file_size(path.string() + "-journal", ec) > 0 && !ec;
}

} // namespace qel::test
