// Connection, Statement and Transaction: the SQLite layer under every statement of the data
// server.
//
// A Connection opens one database file with the pragmas every open needs (WAL journal, full
// sync, foreign keys, a busy timeout) and turns SQLite failures into ServerError with SQLite's
// message; its statements may call the SQL function roundToCents(x), x rounded to cents as
// qel::roundToCents rounds (half to even; Null gives Null), wholeDollars(x), x in whole dollars
// by the one rule of common/Money.h, allowanceDollars, basisDollars, businessDollars,
// section179Dollars and otherDollars(cost, business fraction, section 179, allowance, other
// deductions), an asset's figures in whole dollars (dollarFigures: its allowance, basis, business
// cost, section 179 and other deductions), and the functions the program defines on it for its own
// statements (defineFunction). A Statement is one prepared statement, re-bound for each row of a
// loop. A Transaction guards a write of several statements; nested guards open savepoints.
#pragma once

#include "common/ProtectedFiles.h"
#include "common/Recordset.h"
#include "common/ServerError.h"
#include "common/Variant.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

struct sqlite3;
struct sqlite3_context;
struct sqlite3_stmt;
struct sqlite3_value;

namespace qel {

// Underlying numbers of database failures, before a server class passes them on.
inline constexpr std::int32_t kErrNotConnected = 3704;        // operation on a closed connection
inline constexpr std::int32_t kErrConstraint = -2147217873;   // integrity violation
inline constexpr std::int32_t kErrSqlCommand = -2147217900;   // error in the command
inline constexpr std::int32_t kErrOpenDatabase = -2147467259; // unspecified (open failed)

class Connection;

// Why SQLite cannot open a database at `path`: "its path is 700 characters long, and SQLite
// opens no database whose path is longer than 504 characters" (its own limit, less the name of
// the journal it makes beside the file), the length counted with the path's links followed.
// Nothing when the path is short enough. Never throws.
std::optional<std::string> pathTooLongForSqlite(const std::string& path);

class Statement {
public:
    Statement(Connection& conn, sqlite3_stmt* stmt, std::string sql);
    // A statement stays where it was made (Connection::prepare gives it without a move): one
    // taken out of a cached handle (`Statement s = std::move(*h);`) would leave the cache and the
    // handle's rewind without their statement.
    Statement(Statement&&) = delete;
    Statement& operator=(Statement&&) = delete;
    Statement(const Statement&) = delete;
    ~Statement();

    // Binds parameter `index` (1-based). Null, numbers, text (without NUL characters), dates
    // (ISO text) and Yes/No (1/0).
    Statement& bind(int index, const Variant& value);
    // Binds every value in order from parameter 1.
    Statement& bindAll(const std::vector<Variant>& values);
    // Binds an object of the program for the SQL functions the statement passes it to, which
    // find it by `type` (sqlite3_value_pointer); SQL sees a Null. The object must outlive the
    // statement's run.
    Statement& bindPointer(int index, void* object, const char* type);

    // Steps once; true when a row is ready. Throws ServerError on failure.
    bool step();
    // Runs a statement that returns no rows to its end.
    void run();
    // Clears bindings and rewinds, ready for the next row.
    void reset();

    int columnCount() const;
    Variant column(int index) const;
    // The current row's value of a column as a number, for loops over many rows: Null reads as
    // 0, so isNull tells it apart.
    bool isNull(int index) const;
    std::int64_t columnInt64(int index) const;
    double columnDouble(int index) const;

    // Runs the statement and collects every row with the field shapes of its columns.
    Recordset fetchAll();

    const std::string& sql() const { return sql_; }

private:
    // How the values of a field type are stored: Yes/No as 0/1, dates as ISO text.
    enum class Stored { Plain, YesNo, IsoDate };
    static Stored storedAs(FieldType type);
    Variant readColumn(int index, Stored stored) const;
    // The current row's value of a column as text, valid until the statement steps on.
    std::string_view columnText(int index) const;
    // Writes the current row's value of a column into a recordset's row.
    void readColumnInto(Recordset& rs, std::size_t row, int index, Stored stored) const;

    [[noreturn]] void fail(int rc) const;

    Connection& conn_;
    sqlite3_stmt* stmt_;
    std::string sql_;
};

// A statement of a connection's cache, lent for one use. It comes rewound and is rewound again,
// its values cleared, when the handle goes, so that no statement stays part-way through its rows
// after the call that used it: a read left open would hold the connection's view of the file,
// hiding what other connections commit and keeping the write-ahead log from being folded back.
//
// The handle is the only way to the statement. Only a named handle (`auto s = conn.cached(...)`)
// lends it out (`*s`, `s->`, `Statement&`), so no reference to it outlives the handle that
// rewinds it; a handle used within one expression runs it through the handle's own operations
// (`conn.cached(...).bind(1, v).run()`), whose binds give the handle back, not the statement. A
// bind on a handle that is not kept gives a new handle, moved out of it, so that a reference
// kept to what it gives (`auto&& h = conn.cached(...).bind(1, v);`) keeps that handle alive. A
// handle moved away from holds no statement: any use of it is refused (kind InvalidArgument).
// A statement is lent once at a time: asking the cache for a statement whose handle is still
// out is refused, since one handle's rewind would cut the other's rows short.
class CachedStatement {
public:
    CachedStatement(CachedStatement&& other) noexcept;
    CachedStatement& operator=(CachedStatement&&) = delete;
    CachedStatement(const CachedStatement&) = delete;
    ~CachedStatement();

    Statement& operator*() & { return held(); }
    Statement* operator->() & { return &held(); }
    operator Statement&() & { return held(); }
    Statement& operator*() && = delete;
    Statement* operator->() && = delete;
    operator Statement&() && = delete;

    // The statement's own operations, for the handle's user. The binds give the handle back: the
    // same one to a named handle, a new one moved out of a handle that is not kept.
    CachedStatement& bind(int index, const Variant& value) &;
    CachedStatement bind(int index, const Variant& value) &&;
    CachedStatement& bindAll(const std::vector<Variant>& values) &;
    CachedStatement bindAll(const std::vector<Variant>& values) &&;
    CachedStatement& bindPointer(int index, void* object, const char* type) &;
    CachedStatement bindPointer(int index, void* object, const char* type) &&;
    bool step() { return held().step(); }
    void run() { held().run(); }
    void reset() { held().reset(); }
    Variant column(int index) const { return held().column(index); }
    Recordset fetchAll() { return held().fetchAll(); }

private:
    friend class Connection;
    CachedStatement(Statement& statement, bool& lent) : statement_(&statement), lent_(&lent) {}

    // The statement lent; a handle moved away from is refused.
    Statement& held() const {
        if (!statement_)
            refuseMovedFrom();
        return *statement_;
    }
    [[noreturn]] static void refuseMovedFrom();

    Statement* statement_;
    bool* lent_; // the cache's mark that the statement is out
};

class Connection {
public:
    // Opens an existing database file. Throws ServerError (NotConnected kind is not used here:
    // a failed open is kind Io) with the path and SQLite's message. A path that names no regular
    // file (a named pipe, a folder, a device) or an empty file is refused before SQLite opens
    // it, and a file that is no database before anything is written to it. While the connection
    // lives, its file and journal files are protected: no write of the program lands on them by
    // any name (ProtectedFiles.h).
    static std::shared_ptr<Connection> open(const std::string& path,
                                            const std::string& connectionString = {});
    // Opens an existing database file to read it and leave it byte for byte as it was, with the
    // files beside it: no pragma that writes is run, no journal mode switched, and, when no other
    // connection has it open, no lock taken and no "-wal" or "-shm" file made beside it. A file
    // with a write-ahead log beside it is read through its log, which is neither folded into the
    // file nor removed (openInUse). For checking a file chosen by the user before the program
    // connects to it. Refuses what open() refuses, with the same error.
    static std::shared_ptr<Connection> openToRead(const std::string& path);
    // Opens an existing database file to copy it whole, under SQLite's locks, so that a writer
    // that comes meanwhile cannot tear the copy; the file is left as openToRead leaves it. Refuses
    // what open() refuses, with the same error.
    static std::shared_ptr<Connection> openToCopy(const std::string& path);
    // Opens an existing database file as one that cannot change while it is open: only the file
    // itself is read, without a lock, and nothing beside it is made, read or needed (no "-wal",
    // "-shm" or "-journal"), so a file on media the user cannot write, or another user's file with
    // the journal files of a program that was ended beside it, is read all the same. What a log
    // or journal beside it holds is not seen. Refuses what open() refuses, with the same error.
    static std::shared_ptr<Connection> openUnchanging(const std::string& path);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    const std::string& path() const { return path_; }
    const std::string& connectionString() const { return connectionString_; }
    sqlite3* handle() const { return db_; }

    // Prepares exactly one statement; text holding a second statement, or none, or a NUL
    // character, is refused (kind InvalidArgument) and nothing runs.
    Statement prepare(std::string_view sql);

    // A statement prepared once per connection and kept for re-use by loops; it comes reset and
    // is reset again when the handle goes (CachedStatement). Refused (kind InvalidArgument) while
    // another handle of the same statement is out.
    CachedStatement cached(const std::string& sql);

    // The text of each statement of this connection that has stepped but neither reached its
    // end nor been reset: each holds a read open. Empty between two commands of the program.
    std::vector<std::string> activeStatements() const;
    // Whether a transaction is open on this connection (begun and neither committed nor rolled
    // back). False between two commands of the program.
    bool inTransaction() const;

    // Defines SQL function `name` of `arguments` arguments on this connection the first time it
    // is asked for, so that statements may call it from then on; later calls for the same name
    // change nothing (defining a function again would expire every prepared statement). Only
    // statements can call it, not the schema. Throws ServerError when SQLite refuses it.
    using SqlFunction = void (*)(sqlite3_context*, int, sqlite3_value**);
    void defineFunction(const std::string& name, int arguments, SqlFunction function);

    // One statement without rows, optionally with bound values.
    void execute(std::string_view sql, const std::vector<Variant>& params = {});
    // One query; its rows as a recordset.
    Recordset query(std::string_view sql, const std::vector<Variant>& params = {});

    std::int64_t lastInsertRowid() const;
    int changes() const;

    // Whether a rollback that could not be made closed the connection: every statement is then
    // refused (kind NotConnected) until the program connects again.
    bool closedByRollback() const { return closedByRollback_; }

    // The error for a failed SQLite call on this connection: SQLite's message as the cause, and
    // the kind from its result code. The statement's text is not put into it: a description is
    // shown to the user.
    ServerError error(int rc) const;

private:
    friend class Transaction;
    Connection(sqlite3* db, std::string path, std::string connectionString);
    // Opens a file that has a journal or write-ahead log beside it without writing the file or
    // its log: a rollback journal makes it read-only (a journal that would have to be played back
    // is refused by SQLite, which names it), a log is read but never folded in on close. With no
    // other connection on the file, it is held locked and its log's index kept in memory.
    static std::shared_ptr<Connection> openInUse(const std::string& path);

    sqlite3* db_;
    std::string path_;
    std::string connectionString_;
    // Set by open(): the file is protected for as long as the connection lives.
    std::unique_ptr<ProtectedFile> protected_;
    struct CacheEntry {
        Statement statement;
        bool lent = false;
    };
    std::unordered_map<std::string, std::unique_ptr<CacheEntry>> cache_;
    std::unordered_set<std::string> functions_;
    int transactionDepth_ = 0;
    bool closedByRollback_ = false;

    void refuseWhenClosed() const;
};

// Scope guard for a write of several statements: `Transaction tx(conn); ...; tx.commit();`.
// The outermost guard begins a transaction, an inner one a savepoint; a guard destroyed
// without commit rolls its work back. A rollback that SQLite refuses is made again once every
// statement of the connection is rewound; one that still fails closes the connection to every
// further statement, so that no transaction stays open under the next command.
class Transaction {
public:
    explicit Transaction(Connection& conn);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();

private:
    Connection& conn_;
    int level_;
    bool done_ = false;
};

} // namespace qel
