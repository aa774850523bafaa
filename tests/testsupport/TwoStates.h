// Two states of one database, for the tests of a copy read while another program changes its
// source: state A holds companies with names of 1,000 characters in version 'A' (400 unless asked
// for more), state B the same companies renamed to version 'B' in one transaction. They are enough
// pages that a copy taken part-way holds some companies of one state and some of the other; a
// database holding both versions is a mix of two states, whatever SQLite's integrity check says
// of it.
#pragma once

#include "server/data/Connection.h"
#include "server/data/DatabaseFile.h"

#include <filesystem>
#include <set>
#include <string>

namespace qel::test {

constexpr int kVersionedCompanies = 400;

// The name of company `i` in `version` ('A', 'B'): 1,000 characters.
inline std::string versionedCompany(char version, int i) {
    return std::string(1, version) + std::to_string(1000 + i) + std::string(995, version);
}

// The versions ('A', 'B') the company names of the database at `path` are in.
inline std::set<char> versionsIn(const std::string& path) {
    auto conn = Connection::openToRead(path);
    const Recordset rows =
        conn->query("SELECT [Company Name] FROM tblCompany WHERE length([Company Name]) = 1000");
    std::set<char> versions;
    for (std::size_t r = 0; r < rows.RecordCount(); ++r)
        versions.insert(rows.value(r, 0).toString().front());
    return versions;
}

// Replaces the companies of the database open on `conn` with `companies` of state A.
inline void putStateA(Connection& conn, int companies = kVersionedCompanies) {
    Transaction tx(conn);
    conn.execute("DELETE FROM tblCompany WHERE length([Company Name]) = 1000");
    for (int i = 0; i < companies; ++i)
        conn.execute("INSERT INTO tblCompany ([Company Name]) VALUES (?)",
                     {Variant(versionedCompany('A', i))});
    tx.commit();
}

// The statement that turns state A into state B.
inline const char* kToStateB =
    "UPDATE tblCompany SET [Company Name] = 'B' || substr([Company Name], 2, 4) || "
    "replace(substr([Company Name], 6), 'A', 'B') WHERE length([Company Name]) = 1000";

// Writes the database open on `source` as two files in rollback-journal mode, `a` in state A and
// `b` in state B, of the same size: the bytes of `b` written over those of `a` are the commit of
// a program that renamed the companies.
inline void writeTwoStates(Connection& source, const std::filesystem::path& a, const std::filesystem::path& b,
                           int companies = kVersionedCompanies) {
    backupDatabase(source, a.string());
    {
        auto conn = Connection::open(a.string());
        conn->execute("PRAGMA journal_mode=DELETE");
        putStateA(*conn, companies);
    }
    std::filesystem::copy_file(a, b);
    auto conn = Connection::open(b.string());
    conn->execute("PRAGMA journal_mode=DELETE");
    conn->execute(kToStateB);
}

} // namespace qel::test
