// Backup, restore, checking and recognition of the database file.
#include "server/data/DatabaseFile.h"

#include "common/FileReplacement.h"
#include "common/RegularFile.h"
#include "common/TempBeside.h"
#include "common/Text.h"
#include "server/data/Database.h"
#include "server/data/Schema.h"

#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>

namespace qel {
namespace {

namespace fs = std::filesystem;

// Pages per backup step; small enough that a copy reports its progress several times.
constexpr int kPagesPerStep = 16;
// A source that another connection is writing is retried for about five seconds.
constexpr int kBusyRetries = 100;
constexpr int kBusyWaitMs = 50;
// A copy that has copied no page further for this long is given up: its source keeps changing
// under it, or cannot be read as SQLite reads it.
constexpr std::chrono::seconds kLongestWithoutProgress{5};
// The size of a write-ahead log's header: a log of no more holds no change.
constexpr std::uintmax_t kWalHeaderSize = 32;

// True when a write-ahead log that holds more than its header, or a rollback journal that is not
// empty, lies beside the database file at `path`: changes that are not in the file itself (its
// program has it open, or was ended while it had it open).
bool changesBeside(const std::string& path) {
    for (const auto& [suffix, empty] : {std::pair<const char*, std::uintmax_t>{"-wal", kWalHeaderSize},
                                        std::pair<const char*, std::uintmax_t>{"-journal", 0}}) {
        std::error_code ec;
        const std::uintmax_t size = fs::file_size(path + suffix, ec);
        if (!ec && size > empty)
            return true;
    }
    return false;
}

// The cause of a failed open, to be followed by a full stop of the caller's.
std::string causeOfFailedOpen(const ServerError& e) {
    std::string cause = e.description();
    if (cause.ends_with('.'))
        cause.pop_back();
    return cause;
}

// The path with its links followed, as SQLite works on it.
fs::path fullPath(const std::string& path) {
    std::error_code ec;
    fs::path full = fs::weakly_canonical(path, ec);
    if (ec)
        full = fs::absolute(path, ec);
    return full;
}

// A path as messages quote it.
std::string quoted(const std::string& path) {
    return "'" + shortenedPath(path) + "'";
}

ServerError fileError(const std::string& description) {
    return ServerError(kErrDatabase, "DatabaseFile", description, ErrorKind::Io);
}

ServerError foreignDatabase(const std::string& path, const std::string& cause) {
    return ServerError(kErrInvalidArgument, "DatabaseFile",
                       "The file " + quoted(path) + " is not a database of this program: " + cause + ".",
                       ErrorKind::InvalidArgument);
}

// Closes the handle on every way out.
struct Handle {
    sqlite3* db = nullptr;
    Handle() = default;
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle() {
        if (db)
            sqlite3_close_v2(db);
    }
};

std::string messageOf(sqlite3* db, int rc) {
    return db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
}

// Opens the source of a copy (Connection::openToCopy); a failure is the copy's, of kind Io.
std::shared_ptr<Connection> openSource(const std::string& path) {
    try {
        return Connection::openToCopy(path);
    } catch (const ServerError& e) {
        throw fileError(e.description());
    }
}

bool sameFile(const std::string& a, const std::string& b) {
    std::error_code ec;
    return fs::equivalent(a, b, ec) && !ec;
}

// A database file whose journal or write-ahead log lies beside it is open in another
// connection (or was left by one that crashed); a file put in its place would be read through
// that foreign journal.
void refuseWhenInUse(const std::string& path) {
    for (const char* suffix : {"-wal", "-journal"}) {
        std::error_code ec;
        if (fs::exists(path + suffix, ec))
            throw fileError("The database " + quoted(path) + " is in use: " + quoted(path + suffix) +
                            " exists.");
    }
}

// The permission bits of a file; nothing when they cannot be read (a missing file, an
// in-memory database).
std::optional<fs::perms> permissionsOf(const std::string& path) {
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (ec || !fs::exists(status))
        return std::nullopt;
    return status.permissions() & fs::perms::mask;
}

// Writes the database `source` into a new file beside the file targetPath names (through its
// symbolic links: the link stays and names the copy), with the permission bits `mode` (readable
// by its owner only when they are not known), and renames it into place. The temporary copies of
// earlier runs that were killed part-way are removed first.
void copyInto(sqlite3* source, const std::string& sourcePath, const std::string& targetPath,
              std::optional<fs::perms> mode, const CopyProgress& progress) {
    if (sameFile(sourcePath, targetPath))
        throw fileError("The copy " + quoted(targetPath) + " would be the database itself.");
    std::optional<FileReplacement> copy;
    try {
        // SQLite keeps a database's journal beside the file its links name: that file is the
        // one to test.
        WriteTarget target = writeTarget(targetPath);
        refuseWhenInUse(target.file.string());
        copy.emplace(std::move(target), mode.value_or(fs::perms::owner_read | fs::perms::owner_write));
    } catch (const FileWriteError& e) {
        throw fileError("The copy cannot take the place of " + quoted(targetPath) + ": " + e.what() + ".");
    }
    const std::string temp = copy->path().string();
    if (const auto cause = pathTooLongForSqlite(temp))
        throw fileError("The copy cannot be written beside " + quoted(targetPath) + " as " + quoted(temp) +
                        ": " + *cause + ".");
    {
        Handle dest;
        int rc = sqlite3_open_v2(temp.c_str(), &dest.db, SQLITE_OPEN_READWRITE, nullptr);
        if (rc != SQLITE_OK)
            throw fileError("Cannot write " + quoted(temp) + ": " + messageOf(dest.db, rc));
        sqlite3_exec(dest.db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
        sqlite3_backup* backup = sqlite3_backup_init(dest.db, "main", source, "main");
        if (!backup)
            throw fileError("Cannot copy to " + quoted(temp) + ": " + sqlite3_errmsg(dest.db));
        int busy = 0;
        // The copy starts again from its first page whenever its source changes; it goes on
        // only while it gets further than it ever got.
        using Clock = std::chrono::steady_clock;
        int mostCopied = -1;
        int pages = 0;
        Clock::time_point lastProgress = Clock::now();
        bool stalled = false;
        try {
            for (;;) {
                rc = sqlite3_backup_step(backup, kPagesPerStep);
                if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) {
                    if (++busy > kBusyRetries)
                        break;
                    sqlite3_sleep(kBusyWaitMs);
                    continue;
                }
                if (rc != SQLITE_OK && rc != SQLITE_DONE)
                    break;
                pages = sqlite3_backup_pagecount(backup);
                const int copied = pages - sqlite3_backup_remaining(backup);
                if (progress)
                    progress(copied, pages);
                if (rc == SQLITE_DONE)
                    break;
                if (copied > mostCopied) {
                    mostCopied = copied;
                    lastProgress = Clock::now();
                } else if (Clock::now() - lastProgress > kLongestWithoutProgress) {
                    stalled = true;
                    break;
                }
            }
        } catch (...) {
            sqlite3_backup_finish(backup);
            throw;
        }
        const int finished = sqlite3_backup_finish(backup);
        const std::string failed =
            "The copy of " + quoted(sourcePath) + " to " + quoted(targetPath) + " failed: ";
        if (stalled)
            throw fileError(failed + "it got no further than page " + std::to_string(mostCopied) + " of " +
                            std::to_string(pages) + " for " +
                            std::to_string(kLongestWithoutProgress.count()) +
                            " seconds, as its source kept changing or could not be read whole");
        if (rc != SQLITE_DONE)
            throw fileError(failed + sqlite3_errstr(rc));
        if (finished != SQLITE_OK)
            throw fileError(failed + sqlite3_errmsg(dest.db));
        rc = sqlite3_close(dest.db);
        if (rc != SQLITE_OK)
            throw fileError("Cannot complete " + quoted(temp) + ": " + sqlite3_errmsg(dest.db));
        dest.db = nullptr;
    }
    refuseWhenInUse(copy->target().file.string());
    try {
        copy->commit();
    } catch (const FileWriteError& e) {
        throw fileError("Cannot put the copy in place of " + quoted(targetPath) + ": " + e.what() + ".");
    }
}

// Refuses a backup at targetPath that could not be restored nor used as the database where it
// stands, its folder's path being too long.
void refuseBackupFolder(const std::string& targetPath) {
    if (!tooLongToRestore(targetPath))
        return;
    const fs::path target = fullPath(targetPath);
    const std::string folder = target.parent_path().string();
    const std::size_t name = target.filename().string().size() + 1;
    const std::size_t longest = longestDatabasePath() > name ? longestDatabasePath() - name : 0;
    throw fileError("The folder " + quoted(folder) + " cannot take the backup: its path is " +
                    std::to_string(folder.size()) +
                    " characters long, and a backup's folder may be at most " + std::to_string(longest) +
                    " characters long, so that the backup can be restored.");
}

// Runs SQLite's integrity check on the database open on `conn` (refuseDamagedDatabase).
void refuseDamaged(Connection& conn) {
    const std::string& path = conn.path();
    const auto damaged = [&](const std::string& problem) {
        return fileError("The database " + quoted(path) + " is damaged and cannot be used: " + problem);
    };
    sqlite3* const db = conn.handle();
    sqlite3_busy_timeout(db, kBusyRetries * kBusyWaitMs);
    // The first few problems are enough to tell: a damaged page is reported many times over.
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA integrity_check(10)", -1, &stmt, nullptr);
    std::string first;
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            if (first.empty() && text)
                first = text;
        }
        sqlite3_finalize(stmt);
    }
    if (rc == SQLITE_NOTADB)
        return;
    if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
        throw fileError("The database " + quoted(path) + " cannot be checked: " + messageOf(db, rc));
    if (rc != SQLITE_OK && rc != SQLITE_DONE)
        throw damaged(messageOf(db, rc));
    if (first != "ok")
        throw damaged(first.empty() ? "SQLite's integrity check reports no result" : first);
}

} // namespace

void backupDatabase(Connection& source, const std::string& targetPath, const CopyProgress& progress) {
    refuseBackupFolder(targetPath);
    copyInto(source.handle(), source.path(), targetPath, permissionsOf(source.path()), progress);
}

bool backupConnectedDatabase(const std::string& targetPath, const CopyProgress& progress) {
    // Held here, so that the copy keeps its source whatever else happens to the thread's
    // connection meanwhile.
    const std::shared_ptr<Connection> conn = gConn();
    if (!conn)
        return false;
    backupDatabase(*conn, targetPath, progress);
    return true;
}

void copyDatabaseFile(const std::string& sourcePath, const std::string& targetPath,
                      const CopyProgress& progress) {
    refuseBackupFolder(targetPath);
    const auto source = openSource(sourcePath);
    copyInto(source->handle(), sourcePath, targetPath, permissionsOf(sourcePath), progress);
}

void refuseDamagedDatabase(const std::string& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec))
        return;
    std::shared_ptr<Connection> conn;
    try {
        conn = Connection::openToRead(path);
    } catch (const ServerError&) {
        return;
    }
    refuseDamaged(*conn);
}

std::optional<std::string> notASystemDatabase(Connection& conn) {
    try {
        if (auto missing = missingSchemaPart(conn))
            return "it " + *missing;
    } catch (const ServerError& e) {
        return "its tables cannot be read (" + e.description() + ")";
    }
    return std::nullopt;
}

std::optional<std::string> notASystemDatabase(const std::string& path) {
    std::shared_ptr<Connection> conn;
    try {
        conn = Connection::openToRead(path);
    } catch (const ServerError& e) {
        return causeOfFailedOpen(e);
    }
    return notASystemDatabase(*conn);
}

bool isSystemDatabase(const std::string& path) {
    return !notASystemDatabase(path);
}

void refuseForeignDatabase(Connection& conn) {
    if (const auto cause = notASystemDatabase(conn))
        throw foreignDatabase(conn.path(), *cause);
}

void refuseDatabaseInUse(const std::string& path) {
    refuseWhenInUse(path);
}

std::optional<std::string> notASystemDatabaseToRestore(const std::string& path) {
    std::shared_ptr<Connection> conn;
    try {
        conn = openRestoreSource(path);
    } catch (const ServerError& e) {
        return causeOfFailedOpen(e);
    }
    return notASystemDatabase(*conn);
}

std::shared_ptr<Connection> openRestoreSource(const std::string& path) {
    if (changesBeside(path))
        return Connection::openToCopy(path);
    return Connection::openUnchanging(path);
}

std::size_t longestDatabasePath() {
    const sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
    const std::size_t sqliteLongest =
        static_cast<std::size_t>(vfs ? vfs->mxPathname : 512) - kLongestJournalSuffix;
    return sqliteLongest - kTempBesideAdded;
}

std::optional<std::string> tooLongToRestore(const std::string& path) {
    const std::size_t length = fullPath(path).string().size();
    if (length <= longestDatabasePath())
        return std::nullopt;
    return "its path is " + std::to_string(length) +
           " characters long, and a database that can be restored has a path of at most " +
           std::to_string(longestDatabasePath()) + " characters";
}

void restoreDatabase(const std::string& sourcePath, const std::string& livePath,
                     const CopyProgress& progress) {
    std::shared_ptr<Connection> source;
    try {
        source = openRestoreSource(sourcePath);
    } catch (const ServerError& e) {
        throw foreignDatabase(sourcePath, causeOfFailedOpen(e));
    }
    refuseForeignDatabase(*source);
    refuseDamaged(*source);
    // The live file keeps its own permissions; a new one takes those of the copy.
    const std::optional<fs::perms> mode = permissionsOf(livePath);
    copyInto(source->handle(), sourcePath, livePath, mode ? mode : permissionsOf(sourcePath), progress);
}

} // namespace qel
