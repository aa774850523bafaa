// Backup, restore, checking and recognition of the database file.
#include "server/data/DatabaseFile.h"

#include "common/FileReplacement.h"
#include "common/RegularFile.h"
#include "common/TempBeside.h"
#include "common/Text.h"
#include "server/data/Database.h"
#include "server/data/FileLayer.h"
#include "server/data/HotJournal.h"
#include "server/data/Schema.h"
#include "server/data/SourceMedium.h"
#include "server/data/WatchedTarget.h"
#include "server/data/WatchedWork.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace qel {
namespace {

namespace fs = std::filesystem;

// How often a caller waiting for a copy's flush to its disk is told that it still waits.
constexpr std::chrono::milliseconds kFlushTold{100};
// Pages per backup step; small enough that a copy reports its progress several times.
constexpr int kPagesPerStep = 16;
// A source that another connection is writing is retried for about five seconds.
constexpr int kBusyRetries = 100;
constexpr int kBusyWaitMs = 50;
// A copy that has copied no page further for this long is given up: its source keeps changing
// under it, or cannot be read as SQLite reads it.
constexpr std::chrono::seconds kLongestWithoutProgress = kLongestWithoutAnswer;
// The size of a write-ahead log's header: a log of no more holds no change.
constexpr std::uintmax_t kWalHeaderSize = 32;
// The bytes SQLite locks in a database file: the pending byte, the reserved byte and the shared
// range after them. A connection of any process takes a read lock there before it reads.
constexpr off_t kSqliteLockBytes = 0x40000000;
constexpr off_t kSqliteLockLength = 2 + 510;
// The longest a restore waits, after its rename, for a program that had opened the replaced file
// meanwhile to give it up: longer than any connection waits for a lock (Connection's five
// seconds).
constexpr std::chrono::seconds kLongestHeldAfterRename{10};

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
std::string causeOfFailedOpen(std::string cause) {
    if (cause.ends_with('.'))
        cause.pop_back();
    return cause;
}

std::string causeOfFailedOpen(const ServerError& e) {
    return causeOfFailedOpen(e.description());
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

// The temporary file beside the file targetPath names (through its symbolic links: the link
// stays and names the copy), with the permission bits `mode` (readable by its owner only when
// they are not known). The temporary copies of earlier runs that were killed part-way are removed
// first.
std::unique_ptr<FileReplacement> replacementFor(const std::string& sourcePath, const std::string& targetPath,
                                                std::optional<fs::perms> mode) {
    if (sameFile(sourcePath, targetPath))
        throw fileError("The copy " + quoted(targetPath) + " would be the database itself.");
    std::unique_ptr<FileReplacement> copy;
    try {
        // SQLite keeps a database's journal beside the file its links name: that file is the
        // one to test.
        WriteTarget target = writeTarget(targetPath);
        refuseWhenInUse(target.file.string());
        copy = std::make_unique<FileReplacement>(
            std::move(target), mode.value_or(fs::perms::owner_read | fs::perms::owner_write));
    } catch (const FileWriteError& e) {
        throw fileError("The copy cannot take the place of " + quoted(targetPath) + ": " + e.what() + ".");
    }
    const std::string temp = copy->path().string();
    if (const auto cause = pathTooLongForSqlite(temp))
        throw fileError("The copy cannot be written beside " + quoted(targetPath) + " as " + quoted(temp) +
                        ": " + *cause + ".");
    return copy;
}

// What a copy failed with: "The copy of '<source>' to '<target>' failed: " and the cause.
std::string copyFailed(const std::string& sourcePath, const std::string& targetPath) {
    return "The copy of " + quoted(sourcePath) + " to " + quoted(targetPath) + " failed: ";
}

// The file system layer of a copy's second read of its source: the database it writes into is the
// copy the first read made, which it only reads, comparing every page written with the copy's
// bytes at the same place. A source that read the same twice wrote the same pages; one that
// changed between the reads (a writer beneath a network mount, whom the copy's locks do not
// reach) wrote other bytes somewhere, or another size.
namespace second_read {

// The copy a second read is compared with, by its path.
struct Compared {
    int fd = -1;
    sqlite3_int64 size = 0; // of what the second read wrote
    bool differs = false;
};

struct File {
    sqlite3_file base;
    Compared* compared;
};

std::mutex registryMutex;
std::map<std::string, Compared*>& registry() {
    static std::map<std::string, Compared*> named;
    return named;
}

Compared& of(sqlite3_file* f) {
    return *reinterpret_cast<File*>(f)->compared;
}

// Reads `amount` bytes of the copy at `offset`; the bytes read.
std::size_t readCopy(const Compared& c, void* buffer, std::size_t amount, sqlite3_int64 offset) {
    std::size_t done = 0;
    while (done < amount) {
        const ssize_t n = ::pread(c.fd, static_cast<char*>(buffer) + done, amount - done,
                                  static_cast<off_t>(offset) + done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    return done;
}

int read(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
    const auto wanted = static_cast<std::size_t>(amount);
    const std::size_t got = readCopy(of(f), buffer, wanted, offset);
    if (got == wanted)
        return SQLITE_OK;
    std::memset(static_cast<char*>(buffer) + got, 0, wanted - got);
    return SQLITE_IOERR_SHORT_READ;
}

int write(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
    Compared& c = of(f);
    std::string there(static_cast<std::size_t>(amount), '\0');
    if (readCopy(c, there.data(), there.size(), offset) != there.size() ||
        std::memcmp(there.data(), buffer, there.size()) != 0)
        c.differs = true;
    c.size = std::max(c.size, offset + amount);
    return SQLITE_OK;
}

sqlite3_io_methods& methods() {
    static sqlite3_io_methods m = [] {
        sqlite3_io_methods io{};
        io.iVersion = 1;
        io.xClose = [](sqlite3_file*) { return SQLITE_OK; };
        io.xRead = read;
        io.xWrite = write;
        io.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
            of(f).size = size;
            return SQLITE_OK;
        };
        io.xSync = [](sqlite3_file*, int) { return SQLITE_OK; };
        io.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
            *size = of(f).size;
            return SQLITE_OK;
        };
        io.xLock = [](sqlite3_file*, int) { return SQLITE_OK; };
        io.xUnlock = [](sqlite3_file*, int) { return SQLITE_OK; };
        io.xCheckReservedLock = [](sqlite3_file*, int* out) {
            *out = 0;
            return SQLITE_OK;
        };
        io.xFileControl = [](sqlite3_file*, int, void*) { return SQLITE_NOTFOUND; };
        io.xSectorSize = [](sqlite3_file*) { return 4096; };
        io.xDeviceCharacteristics = [](sqlite3_file*) { return 0; };
        return io;
    }();
    return m;
}

int open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    f->pMethods = nullptr;
    if (!name || !(flags & SQLITE_OPEN_MAIN_DB))
        return SQLITE_CANTOPEN;
    const std::lock_guard lock(registryMutex);
    const auto found = registry().find(name);
    if (found == registry().end())
        return SQLITE_CANTOPEN;
    reinterpret_cast<File*>(f)->compared = found->second;
    f->pMethods = &methods();
    if (outFlags)
        *outFlags = flags;
    return SQLITE_OK;
}

// The layer's name, registered on first use.
const char* vfsName() {
    static sqlite3_vfs layer;
    static const char* const name =
        registerLayer(layer, "qel-second-read", static_cast<int>(sizeof(File)), open);
    return name;
}

// The copy at `path` opened for comparison while the object lives.
class Comparison {
public:
    explicit Comparison(const std::string& path) : path_(nameInLayer(vfsName(), path)) {
        compared_.fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (compared_.fd < 0)
            throw std::system_error(errno, std::generic_category(), "Cannot read " + path);
        const std::lock_guard lock(registryMutex);
        registry()[path_] = &compared_;
    }
    ~Comparison() {
        {
            const std::lock_guard lock(registryMutex);
            registry().erase(path_);
        }
        ::close(compared_.fd);
    }
    Comparison(const Comparison&) = delete;
    Comparison& operator=(const Comparison&) = delete;

    // True when what the second read wrote is the copy, byte for byte and to its end.
    bool same() const {
        struct stat info {};
        return !compared_.differs && ::fstat(compared_.fd, &info) == 0 && info.st_size == compared_.size;
    }

private:
    std::string path_;
    Compared compared_;
};

} // namespace second_read

// Told after each step of a copy, with the pages copied so far and the total; false when the
// copy is to stop there (it is then given up with the step's result).
using CopyStep = std::function<bool(int copied, int total)>;

// Writes the database `source` into the empty file at `temp` with SQLite's online backup, a few
// pages a step. The copy needs no journal: should it fail, the file is thrown away. Throws
// ServerError (kind Io) with `failed` and the cause. `vfs`: the file system layer of the copy,
// SQLite's usual one when null.
void copyPages(sqlite3* source, const std::string& temp, const std::string& failed, const CopyStep& step,
               const char* vfs = nullptr) {
    Handle dest;
    int rc = sqlite3_open_v2(temp.c_str(), &dest.db, SQLITE_OPEN_READWRITE, vfs);
    if (rc != SQLITE_OK)
        throw fileError("Cannot write " + quoted(temp) + ": " + messageOf(dest.db, rc));
    sqlite3_exec(dest.db, "PRAGMA journal_mode=OFF", nullptr, nullptr, nullptr);
    sqlite3_exec(dest.db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    sqlite3_backup* backup = sqlite3_backup_init(dest.db, "main", source, "main");
    if (!backup)
        throw fileError("Cannot copy to " + quoted(temp) + ": " + sqlite3_errmsg(dest.db));
    int busy = 0;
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
            const int pages = sqlite3_backup_pagecount(backup);
            if (!step(pages - sqlite3_backup_remaining(backup), pages) || rc == SQLITE_DONE)
                break;
        }
    } catch (...) {
        sqlite3_backup_finish(backup);
        throw;
    }
    const int finished = sqlite3_backup_finish(backup);
    if (rc == SQLITE_OK) // stopped by its step, which tells why
        return;
    if (rc != SQLITE_DONE)
        throw fileError(failed + sqlite3_errstr(rc));
    if (finished != SQLITE_OK)
        throw fileError(failed + sqlite3_errmsg(dest.db));
    rc = sqlite3_close(dest.db);
    if (rc != SQLITE_OK)
        throw fileError("Cannot complete " + quoted(temp) + ": " + sqlite3_errmsg(dest.db));
    dest.db = nullptr;
}

// "it got no further than page 16 of 40 for 5 seconds, " and `why`.
std::string noFurther(int mostCopied, int pages, const std::string& why) {
    return "it got no further than page " + std::to_string(std::max(mostCopied, 0)) + " of " +
           std::to_string(pages) + " for " + std::to_string(kLongestWithoutProgress.count()) + " seconds, " +
           why;
}

// A copy that `who` ("'<source>'") gave no answer for kLongestWithoutProgress: "it got no further
// than page 16 of 40 for 5 seconds, as '<source>' gave no answer", or, before its first page (no
// page copied: `mostCopied` below 0), "it copied not one page for 5 seconds, as '<source>' gave no
// answer".
std::string stalled(int mostCopied, int pages, const std::string& who) {
    const std::string why = "as " + who + " gave no answer";
    if (mostCopied < 0)
        return "it copied not one page for " + std::to_string(kLongestWithoutProgress.count()) +
               " seconds, " + why;
    return noFurther(mostCopied, pages, why);
}

// Holds the database file at a path so that no connection of any process reads it, from before
// the last check that nobody uses it until after a copy has taken its name: a write lock on the
// bytes SQLite locks, which every connection needs to read before it reads. A connection that
// opened the file meanwhile waits on the lock, and is waited for after the rename until it gives
// up the replaced file (its wait for the lock ends in failure), so that it never works on the
// replaced file beside the new one.
class HeldFromReading {
public:
    // Refuses the file, with the cause, when a connection of another process has it locked or a
    // process has it open. No file at the path holds nothing.
    explicit HeldFromReading(const fs::path& file) {
        // A file the user may only read is held from writers alone (a read lock).
        short kind = F_WRLCK;
        fd_ = ::open(file.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd_ < 0) {
            kind = F_RDLCK;
            fd_ = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        }
        if (fd_ < 0)
            return;
        struct flock lock {};
        lock.l_type = kind;
        lock.l_whence = SEEK_SET;
        lock.l_start = kSqliteLockBytes;
        lock.l_len = kSqliteLockLength;
        if (::fcntl(fd_, F_OFD_SETLK, &lock) != 0) {
            ::close(fd_);
            fd_ = -1;
            throw fileError("The database " + quoted(file.string()) + " is in use by another program.");
        }
        if (openElsewhere(fd_)) {
            ::close(fd_);
            fd_ = -1;
            throw fileError("The database " + quoted(file.string()) + " is open in another program.");
        }
    }
    ~HeldFromReading() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    HeldFromReading(const HeldFromReading&) = delete;
    HeldFromReading& operator=(const HeldFromReading&) = delete;

    // Once the copy stands at the file's name: lets go of the replaced file when no other process
    // holds it open any more, or after kLongestHeldAfterRename, telling `headway` after each look.
    void letGoOfReplaced(const Headway& headway) {
        if (fd_ < 0)
            return;
        const auto until = std::chrono::steady_clock::now() + kLongestHeldAfterRename;
        while (openElsewhere(fd_) && std::chrono::steady_clock::now() < until) {
            headway();
            std::this_thread::sleep_for(std::chrono::milliseconds(kBusyWaitMs));
        }
        ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_ = -1;
};

// Puts the complete copy in place of the file targetPath names. `held`: the target is held from
// every reader through the rename (HeldFromReading), as the database a program works on. The
// looks for processes that hold the target open go through /proc, which a process stuck on a
// share that stopped answering can hold up: they run on threads of their own (runWatched), the
// caller telling whileWaiting; a first look that gets no answer refuses the copy, a last one is
// left to end on its own.
void putInPlace(FileReplacement& copy, const std::string& targetPath, bool held,
                const WhileWaiting& whileWaiting = {}) {
    std::shared_ptr<HeldFromReading> hold;
    if (held) {
        auto made = std::make_shared<std::shared_ptr<HeldFromReading>>();
        const fs::path file = copy.target().file;
        if (!runWatched([made, file](const Headway&) { *made = std::make_shared<HeldFromReading>(file); },
                        whileWaiting))
            throw fileError("Cannot put the copy in place of " + quoted(targetPath) +
                            ": the search for programs that have it open got no answer for " +
                            std::to_string(kLongestWithoutAnswer.count()) + " seconds.");
        hold = *made;
    }
    refuseWhenInUse(copy.target().file.string());
    try {
        copy.commit();
    } catch (const FileWriteError& e) {
        throw fileError("Cannot put the copy in place of " + quoted(targetPath) + ": " + e.what() + ".");
    }
    if (hold)
        (void)runWatched([hold](const Headway& headway) { hold->letGoOfReplaced(headway); }, whileWaiting);
}

// How far a copy has got: the most pages it ever copied, and when it last got further. A copy
// starts again from its first page whenever its source changes; it goes on only while it gets
// further than it ever got within kLongestWithoutProgress.
struct CopyHeadway {
    using Clock = std::chrono::steady_clock;
    int mostCopied = -1;
    Clock::time_point lastProgress = Clock::now();

    // Notes `copied` pages; true when that is further than the copy ever got.
    bool advanced(int copied) {
        if (copied <= mostCopied)
            return false;
        mostCopied = copied;
        lastProgress = Clock::now();
        return true;
    }
    // The copy made progress of another kind (its target file was made).
    void progressed() { lastProgress = Clock::now(); }
    Clock::time_point deadline() const { return lastProgress + kLongestWithoutProgress; }
};

// Writes the database `source` into a new file beside the file targetPath names and renames it
// into place (replacementFor), on the calling thread: the source is a connection of the caller's.
void copyInto(sqlite3* source, const std::string& sourcePath, const std::string& targetPath,
              std::optional<fs::perms> mode, const CopyProgress& progress) {
    const std::unique_ptr<FileReplacement> copy = replacementFor(sourcePath, targetPath, mode);
    const std::string failed = copyFailed(sourcePath, targetPath);
    CopyHeadway headway;
    copyPages(source, copy->path().string(), failed, [&](int copied, int pages) {
        if (progress)
            progress(copied, pages);
        if (!headway.advanced(copied) && CopyHeadway::Clock::now() > headway.deadline())
            throw fileError(failed + noFurther(headway.mostCopied, pages,
                                               "as its source kept changing or could not be read whole"));
        return true;
    });
    putInPlace(*copy, targetPath, false);
}
// What tells whether a file has changed: its identity, size and times, and those of the journal
// files beside it (a file that is missing counts as such).
struct FileStamp {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    std::int64_t modified = 0; // nanoseconds
    std::int64_t changed = 0;  // nanoseconds
    bool operator==(const FileStamp&) const = default;
};

FileStamp stampOf(const std::string& path) {
    struct stat info {};
    const FileStatus& status = sourceFileStatus();
    if ((status ? status(path, info) : ::stat(path.c_str(), &info)) != 0)
        return {};
    const auto ns = [](const timespec& t) { return std::int64_t{t.tv_sec} * 1'000'000'000 + t.tv_nsec; };
    return {true, info.st_dev, info.st_ino, info.st_size, ns(info.st_mtim), ns(info.st_ctim)};
}

std::vector<FileStamp> stampsOf(const std::string& path) {
    std::vector<FileStamp> stamps{stampOf(path)};
    for (std::string_view suffix : kJournalSuffixes)
        stamps.push_back(stampOf(path + std::string(suffix)));
    return stamps;
}

// True when SQLite can read the file at `path` under its locks without making anything the user
// could not remove: the file, the journal files beside it and its folder are the user's to write.
bool readableUnderLocks(const std::string& path) {
    const fs::path folder =
        fs::path(path).parent_path().empty() ? fs::path(".") : fs::path(path).parent_path();
    if (::access(path.c_str(), R_OK | W_OK) != 0 || ::access(folder.c_str(), W_OK | X_OK) != 0)
        return false;
    // The journal's name must fit in the folder, and its path in SQLite's limit.
    const long longestName = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    if (fs::path(path).filename().string().size() + kLongestJournalSuffix >
            static_cast<std::size_t>(longestName > 0 ? longestName : 255) ||
        pathTooLongForSqlite(path + std::string(kJournalSuffixes[0])))
        return false;
    for (std::string_view suffix : kJournalSuffixes) {
        const std::string journal = path + std::string(suffix);
        if (::access(journal.c_str(), F_OK) == 0 && ::access(journal.c_str(), R_OK | W_OK) != 0)
            return false;
    }
    return true;
}

// The source of a copy of a database file, read in one state from its first page to its last.
// Where the user may write it, under a read transaction held through the copy: a writer of any
// process can then neither commit into the file (rollback journal) nor fold its log into it
// (write-ahead log) before the copy ends. Where the user may not (a copy on read-only media,
// another user's file), read as openRestoreSource reads it, with the file and its journal files
// stamped before and compared after: a copy of a file that changed meanwhile is refused. Its
// medium is read apart from the connection, for the reads that must reach it.
struct CopySource {
    // Declared first, so that it is closed last: its close would let the connection's locks go.
    std::unique_ptr<SourceMedium> medium;
    std::shared_ptr<Connection> conn;
    std::optional<std::vector<FileStamp>> stamps;
};

// `openHere`: this process has the file open in a connection of its own (the database in use), whose
// locks the close of any other descriptor of the file would let go: the file is read through the
// copy's connection alone, without a medium of its own.
CopySource openCopySource(const std::string& path, bool openHere) {
    CopySource source;
    if (!openHere) {
        source.medium = std::make_unique<SourceMedium>(path);
        // Pages this machine kept of an earlier read of the file (a mount keeps them across opens
        // for as long as its program lets it) are no part of this read.
        source.medium->forgetCached();
    }
    if (readableUnderLocks(path)) {
        source.conn = Connection::openToCopy(path);
    } else {
        source.stamps = stampsOf(path);
        source.conn = openRestoreSource(path);
    }
    // Every page is read through the file, never through pages mapped into memory: a mapped page of
    // a file on a share that stops answering would stop the thread on an access no read can bound,
    // and a file that shrinks beneath the mapping would end the program.
    source.conn->execute("PRAGMA mmap_size=0");
    // The transaction reads from its first statement on (the schema check's, or the copy's).
    source.conn->execute("BEGIN");
    return source;
}

// The size of a database file's header: in rollback-journal mode its change counter (bytes 24 to
// 27) counts every commit.
constexpr std::size_t kHeaderSize = 100;

// True for the header of a database in rollback-journal mode (bytes 18 and 19 are 1): a writer
// commits into the file itself, counting its change counter up. In write-ahead-log mode the file
// changes only where the log is folded back, which may happen beside a reader that keeps its own
// state, and the counter tells nothing.
bool rollbackJournalMode(const std::string& header) {
    return header.size() == kHeaderSize && header[18] == 1 && header[19] == 1;
}

// True when a connection of any process holds the database file at `path` locked against readers
// (SQLite's pending or exclusive lock: a program is writing it).
bool lockedAgainstReaders(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    struct flock lock {};
    lock.l_type = F_RDLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = kSqliteLockBytes;
    lock.l_len = kSqliteLockLength;
    const bool locked = ::fcntl(fd, F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
    ::close(fd);
    return locked;
}

// Why a copy cannot be made of the database file at `path` without writing it or its journal: a
// hot rollback journal lies beside it (JournalFit), of a write to it that a program was ended in
// the middle of, which only a write to the file can undo, or of a write to another database, which
// SQLite would play back into it. Nothing when no such journal lies there.
std::optional<std::string> unfinishedWriteBeside(const std::string& path) {
    const std::string journal = quoted(path + "-journal");
    switch (journalFit(path)) {
    case JournalFit::Own:
        return "a program was ended in the middle of writing it: its rollback journal " + journal +
               " lies beside it, and a restore writes neither the copy it restores nor that journal, as "
               "undoing the write would";
    case JournalFit::Foreign:
        return "the rollback journal " + journal +
               " beside it was left by a write to another database, which SQLite would play back into it";
    case JournalFit::None:
    case JournalFit::Held:
        break;
    }
    return std::nullopt;
}

// True when the tables of the database open on `conn`, which could not be read with `cause`, read
// otherwise once the pages this machine kept of them are let go: the file changed while it was
// read (a writer on another machine, beneath a mount whose kept pages hid its writes, left pages
// of two states), rather than being no database of this system.
bool changedWhileChecked(Connection& conn, const SourceMedium& medium, const std::string& cause) {
    if (!cause.starts_with("its tables cannot be read"))
        return false;
    sqlite3_db_release_memory(conn.handle());
    medium.forgetCached();
    return notASystemDatabase(conn) != cause;
}

// What a copy of a database file on its own thread found of its source, and the file it made.
struct CopiedFile {
    std::optional<std::string> openFailure; // why the source could not be opened
    std::optional<std::string> foreign;     // why the source is no database of this system
    std::unique_ptr<FileReplacement> copy;  // the file copied into, once made
};

// Makes the empty file a copy is written into, beside its target.
using MakeTarget = std::function<std::unique_ptr<FileReplacement>()>;

// The state a copy on its own thread shares with the thread that waits for it. Each step waits
// until the waiting thread has taken it, so that an observer sees every step, on its own thread.
// Every other stage of the work tells its end (`events`), which the waiting thread counts as
// headway, so that no stage that reads the source waits without a bound.
struct CopyWatch {
    std::mutex mutex;
    std::condition_variable changed;
    int copied = 0;
    int total = 0;
    bool stepTold = false;           // a step the waiting thread has not taken yet
    bool opened = false;             // the source is open and checked; the copy waits for its file
    std::optional<std::string> temp; // the file to copy into, once the waiting thread has made it
    bool abandoned = false;          // the waiting thread has given the copy up
    bool done = false;
    int events = 0; // stages ended so far, and flushes of the copy's file begun or ended
    // The copy's work on its own file, which its disk answers, not the source.
    TargetWork target;
    // The source was last found locked by another program (a read waited for its lock).
    std::atomic<bool> locked{false};
    std::atomic<bool> givenUp{false}; // `abandoned`, read without the lock
    // The source is the database this process has open (a backup of the database in use).
    bool sourceOpenHere = false;
    std::exception_ptr error;
    CopiedFile found;
    // The copy's file, given up while its disk gave no answer: removed as the watch ends, with the
    // copy's thread (once that disk answers), so that its removal holds no other thread.
    std::unique_ptr<FileReplacement> leftToTheCopy;

    // Tells the waiting thread that a stage has ended.
    void stageEnded() {
        locked = false;
        const std::lock_guard lock(mutex);
        ++events;
        changed.notify_all();
    }
};

// Gives a copy up. Unless it is `stuck`, waits at most kLongestWithoutProgress for it to end;
// one that does not (a read that never returns) is left to end on its own.
void leaveAbandoned(std::thread& worker, const std::shared_ptr<CopyWatch>& watch, bool stuck) {
    std::unique_lock lock(watch->mutex);
    watch->abandoned = true;
    watch->givenUp = true;
    watch->changed.notify_all();
    const bool ended =
        !stuck && watch->changed.wait_for(lock, kLongestWithoutProgress, [&] { return watch->done; });
    lock.unlock();
    if (ended)
        worker.join();
    else
        worker.detach();
}

// Waits for the lock of a source another program holds, noting it, until the copy is given up.
int waitForLock(void* watch, int) {
    auto* w = static_cast<CopyWatch*>(watch);
    w->locked = true;
    if (w->givenUp)
        return 0;
    sqlite3_sleep(kBusyWaitMs);
    return 1;
}

// The work of a copy's own thread (copyOnItsOwnThread): opens the source, checks it, copies it
// into the file the waiting thread makes, then reads it a second time, under the same read, and
// compares what it reads with the copy. A source that was not one state throughout (its header
// counted a commit, in rollback-journal mode; its second read differs from the copy; its file or
// journal files changed, for one read without locks) is refused with `failed`, naming it.
void copyWork(CopyWatch& watch, const std::string& sourcePath, const std::string& failed, bool checkSchema) {
    watch.locked = !watch.sourceOpenHere && lockedAgainstReaders(sourcePath);
    watch.stageEnded();
    // The source and its journal are only read: a write beside it that never ended is not undone.
    if (const auto unfinished = unfinishedWriteBeside(sourcePath))
        throw fileError(failed + *unfinished);
    watch.stageEnded();
    CopySource source;
    try {
        source = openCopySource(sourcePath, watch.sourceOpenHere);
    } catch (const ServerError& e) {
        watch.found.openFailure = e.description();
        return;
    }
    sqlite3_busy_handler(source.conn->handle(), waitForLock, &watch);
    watch.stageEnded();
    if (checkSchema) {
        if ((watch.found.foreign = notASystemDatabase(*source.conn))) {
            if (source.medium && changedWhileChecked(*source.conn, *source.medium, *watch.found.foreign))
                throw fileError(failed + quoted(sourcePath) +
                                " changed while it was read; copy it again once no program writes it");
            return;
        }
    } else {
        try {
            source.conn->query("SELECT count(*) FROM sqlite_master");
        } catch (const ServerError& e) {
            throw fileError(failed + causeOfFailedOpen(e));
        }
    }
    watch.stageEnded();
    // Read once the source's read has begun (and holds its lock, where locks reach the writers):
    // a commit before it is no change during the copy.
    const std::string headerBefore = source.medium ? source.medium->readHead(kHeaderSize) : std::string();
    watch.stageEnded();
    std::string temp;
    {
        std::unique_lock lock(watch.mutex);
        watch.opened = true;
        watch.changed.notify_all();
        watch.changed.wait(lock, [&] { return watch.temp || watch.abandoned; });
        if (watch.abandoned)
            return;
        temp = *watch.temp;
    }
    bool copying = true;
    {
        // The flushes of the copy's file to its disk are headway of their own, however long they
        // take (the waiting thread holds them to no limit).
        watch.target.flushChanged = [&watch] { watch.stageEnded(); };
        const WatchedTarget watched(temp, watch.target);
        copyPages(
            source.conn->handle(), temp, failed,
            [&](int copied, int total) {
                watch.locked = false;
                std::unique_lock lock(watch.mutex);
                watch.copied = copied;
                watch.total = total;
                watch.stepTold = true;
                watch.changed.notify_all();
                watch.changed.wait(lock, [&] { return !watch.stepTold || watch.abandoned; });
                copying = !watch.abandoned;
                return copying;
            },
            watchedTargetLayer());
    }
    if (!copying)
        return;
    watch.stageEnded();
    // The second read: the source's pages dropped from SQLite's memory and from this machine's,
    // read again from its medium under the same read (the same state, where its locks reach every
    // writer) and compared with the copy. Pages the kernel kept of the first read would answer a
    // mount's second read with the first one's bytes, whatever its medium holds now.
    sqlite3_db_release_memory(source.conn->handle());
    if (source.medium)
        source.medium->forgetCached();
    bool same = false;
    {
        second_read::Comparison comparison(temp);
        copyPages(
            source.conn->handle(), temp, failed,
            [&](int, int) {
                watch.stageEnded();
                return !watch.givenUp;
            },
            second_read::vfsName());
        same = comparison.same();
    }
    if (watch.givenUp)
        return;
    watch.stageEnded();
    // The header and the stamps after the reads, taken while the read still holds its lock: once it
    // ends, a writer that waited for it commits at once, which is no change during the copy.
    const bool stampsKept = !source.stamps || *source.stamps == stampsOf(sourcePath);
    watch.stageEnded();
    const std::string headerAfter = source.medium ? source.medium->readHead(kHeaderSize) : std::string();
    watch.stageEnded();
    source.conn->execute("COMMIT");
    watch.stageEnded();
    const bool counted = rollbackJournalMode(headerBefore) && headerAfter != headerBefore;
    if (!same || !stampsKept || counted)
        throw fileError(failed + quoted(sourcePath) +
                        " changed while it was read; copy it again once no program writes it");
}

// Why a copy got no further for kLongestWithoutProgress, naming the side that gave no answer: the
// disk of the copy's own file, while the copy was at work on that file ("as '<folder>', where the
// copy is written, gave no answer"); else the source, locked by another program or giving no
// answer, before its first page ("it copied not one page for 5 seconds, ...") or after some.
std::string whyNoFurther(const CopyWatch& watch, const CopyHeadway& headway, const std::string& sourcePath) {
    if (watch.target.busy > 0 && watch.temp)
        return stalled(headway.mostCopied, watch.total,
                       quoted(fs::path(*watch.temp).parent_path().string()) + ", where the copy is written,");
    if (watch.locked)
        return quoted(sourcePath) + " is locked by another program, which is writing it";
    return stalled(headway.mostCopied, watch.total, quoted(sourcePath));
}

// When the thread that waits until `deadline` is next to tell whileWaiting that it still waits:
// the deadline itself, when nobody is to be told.
CopyHeadway::Clock::time_point nextTold(CopyHeadway::Clock::time_point deadline,
                                        const WhileWaiting& whileWaiting) {
    return whileWaiting ? std::min(deadline, CopyHeadway::Clock::now() + kFlushTold) : deadline;
}

// Tells whileWaiting, if any, with `lock` let go meanwhile.
void tell(std::unique_lock<std::mutex>& lock, const WhileWaiting& whileWaiting) {
    if (!whileWaiting)
        return;
    lock.unlock();
    whileWaiting();
    lock.lock();
}

// Copies the database file at sourcePath (openCopySource) on a thread of its own, which alone
// touches the source, while the calling thread waits and tells `progress` of each step. Once the
// source is open (and, with `checkSchema`, found to be a database of this system in the same
// read), `makeTarget` runs on the calling thread and makes the empty file to copy into. A source
// whose read blocks at any stage (a share that stopped answering, a failing stick), that another
// program keeps locked, or that lets the copy get no further is given up after
// kLongestWithoutProgress without headway, with `failed` and the source's name, and its thread
// left to end on its own; so is a copy whose own file's disk takes no more of it (whyNoFurther).
// Only a flush of the copy's own file to its disk, which a slow disk may take long over, is waited
// for without a bound. The calling thread tells `whileWaiting` while it waits.
CopiedFile copyOnItsOwnThread(const std::string& sourcePath, const MakeTarget& makeTarget,
                              const std::string& failed, const CopyProgress& progress, bool checkSchema,
                              const FlushWait& whileFlushing, const WhileWaiting& whileWaiting,
                              bool sourceOpenHere = false) {
    auto watch = std::make_shared<CopyWatch>();
    watch->sourceOpenHere = sourceOpenHere;
    std::thread worker = startWatchedThread([watch, sourcePath, failed, checkSchema] {
        try {
            copyWork(*watch, sourcePath, failed, checkSchema);
        } catch (...) {
            watch->error = std::current_exception();
        }
        const std::lock_guard lock(watch->mutex);
        watch->done = true;
        watch->changed.notify_all();
    });
    CopyHeadway headway;
    int events = 0;
    std::unique_ptr<FileReplacement> target;
    std::unique_lock lock(watch->mutex);
    for (;;) {
        const auto told = [&] {
            return watch->stepTold || watch->done || (watch->opened && !watch->temp) ||
                   watch->events != events;
        };
        if (watch->target.flushing > 0 && whileFlushing) {
            // The caller is told while the flush lasts, and may stop waiting for it.
            const std::string folder = fs::path(watch->temp.value_or(sourcePath)).parent_path().string();
            lock.unlock();
            bool waiting = false;
            try {
                waiting = whileFlushing(folder);
            } catch (...) {
                lock.lock();
                watch->leftToTheCopy = std::move(target);
                lock.unlock();
                leaveAbandoned(worker, watch, true);
                throw;
            }
            lock.lock();
            if (!waiting && watch->target.flushing > 0) {
                watch->leftToTheCopy = std::move(target);
                lock.unlock();
                leaveAbandoned(worker, watch, true);
                throw fileError(failed + "it was stopped while " + quoted(folder) +
                                ", where the copy is written, had not yet written it to its disk");
            }
            if (!watch->changed.wait_for(lock, kFlushTold, told))
                continue;
        } else if (watch->target.flushing > 0) {
            if (!whileWaiting)
                watch->changed.wait(lock, told);
            else if (!watch->changed.wait_for(lock, kFlushTold, told)) {
                tell(lock, whileWaiting);
                continue;
            }
        } else if (!watch->changed.wait_until(lock, nextTold(headway.deadline(), whileWaiting), told)) {
            if (watch->target.flushing > 0)
                continue; // a flush began as the time ran out
            if (CopyHeadway::Clock::now() < headway.deadline()) {
                tell(lock, whileWaiting);
                continue;
            }
            const std::string why = whyNoFurther(*watch, headway, sourcePath);
            if (watch->target.busy > 0)
                watch->leftToTheCopy = std::move(target);
            lock.unlock();
            leaveAbandoned(worker, watch, true);
            throw fileError(failed + why);
        }
        if (watch->done)
            break;
        if (watch->events != events) {
            events = watch->events;
            headway.progressed();
            if (!watch->stepTold && !(watch->opened && !watch->temp))
                continue;
        }
        lock.unlock();
        try {
            if (!watch->stepTold) {
                target = makeTarget();
                lock.lock();
                watch->temp = target->path().string();
                headway.progressed();
                watch->changed.notify_all();
                continue;
            }
            if (progress)
                progress(watch->copied, watch->total);
        } catch (...) {
            leaveAbandoned(worker, watch, false);
            throw;
        }
        lock.lock();
        headway.advanced(watch->copied);
        watch->stepTold = false;
        watch->changed.notify_all();
    }
    lock.unlock();
    worker.join();
    if (watch->error)
        std::rethrow_exception(watch->error);
    CopiedFile found = std::move(watch->found);
    found.copy = std::move(target);
    return found;
}

// Runs `stage`, which may wait on a share that stops answering, on a thread of its own
// (runWatched), telling whileWaiting; one that gets no further (`headway`) for
// kLongestWithoutAnswer is given up, left to end on its own, with `noAnswer`. What the stage
// throws is thrown.
void watchedStage(std::function<void(const Headway& headway)> stage, const WhileWaiting& whileWaiting,
                  const std::string& noAnswer) {
    if (!runWatched(std::move(stage), whileWaiting))
        throw fileError(noAnswer);
}
void watchedStage(std::function<void()> stage, const WhileWaiting& whileWaiting,
                  const std::string& noAnswer) {
    watchedStage([stage = std::move(stage)](const Headway&) { stage(); }, whileWaiting, noAnswer);
}

// The folder a copy to targetPath is written to, as a message names it ("'<folder>', where the
// copy is written,"): named as the path gives it, since finding the folder a link leads to would ask
// the share itself.
std::string copysFolder(const std::string& targetPath) {
    return quoted(fs::absolute(targetPath).lexically_normal().parent_path().string()) +
           ", where the copy is written,";
}

// The file a copy of sourcePath to targetPath is written into (replacementFor), made on a thread of
// its own (watchedStage), `mode` asked there too: the target's folder may be on a share that
// stops answering, and the sweep of copies left beside the target looks for the processes that
// hold them. One that gets no answer gives the copy up with `failed`.
std::unique_ptr<FileReplacement> replacementWatched(const std::string& sourcePath,
                                                    const std::string& targetPath,
                                                    std::function<std::optional<fs::perms>()> mode,
                                                    const WhileWaiting& whileWaiting,
                                                    const std::string& failed) {
    auto made = std::make_shared<std::unique_ptr<FileReplacement>>();
    watchedStage([made, sourcePath, targetPath,
                  mode = std::move(mode)] { *made = replacementFor(sourcePath, targetPath, mode()); },
                 whileWaiting, failed + stalled(-1, 0, copysFolder(targetPath)));
    return std::move(*made);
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

// Runs SQLite's integrity check, or its quick check, on the database open on `conn`
// (refuseDamagedDatabase); messages name the database `path`.
void refuseDamaged(Connection& conn, const std::string& path, DamageCheck check) {
    const auto damaged = [&](const std::string& problem) {
        return fileError("The database " + quoted(path) + " is damaged and cannot be used: " + problem);
    };
    sqlite3* const db = conn.handle();
    sqlite3_busy_timeout(db, kBusyRetries * kBusyWaitMs);
    // The first few problems are enough to tell: a damaged page is reported many times over.
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(
        db, check == DamageCheck::Full ? "PRAGMA integrity_check(10)" : "PRAGMA quick_check(10)", -1, &stmt,
        nullptr);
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
    copyDatabaseFile(sourcePath, targetPath, progress, {});
}

void copyDatabaseFile(const std::string& sourcePath, const std::string& targetPath,
                      const CopyProgress& progress, const WhileWaiting& whileWaiting) {
    const std::string failed = copyFailed(sourcePath, targetPath);
    const std::string copysDisk = copysFolder(targetPath);
    watchedStage([targetPath] { refuseBackupFolder(targetPath); }, whileWaiting,
                 failed + stalled(-1, 0, copysDisk));
    // The database in use is read without a descriptor of the copy's own, whose close would let go
    // the locks of the program's connection.
    const std::shared_ptr<Connection> conn = gConn();
    auto openHere = std::make_shared<bool>(false);
    if (conn)
        watchedStage(
            [openHere, inUse = conn->path(), sourcePath] { *openHere = sameFile(inUse, sourcePath); },
            whileWaiting, failed + stalled(-1, 0, quoted(sourcePath)));
    CopiedFile copied = copyOnItsOwnThread(
        sourcePath,
        [&] {
            return replacementWatched(
                sourcePath, targetPath, [sourcePath] { return permissionsOf(sourcePath); }, whileWaiting,
                failed);
        },
        failed, progress, false, {}, whileWaiting, *openHere);
    if (copied.openFailure)
        throw fileError(*copied.openFailure);
    const std::shared_ptr<FileReplacement> copy = std::move(copied.copy);
    watchedStage([copy, targetPath] { putInPlace(*copy, targetPath, false); }, whileWaiting,
                 failed + "it was copied whole, but got no further for " +
                     std::to_string(kLongestWithoutAnswer.count()) + " seconds, as " + copysDisk +
                     " gave no answer");
}

void refuseDamagedDatabase(const std::string& path, DamageCheck check) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec))
        return;
    std::shared_ptr<Connection> conn;
    try {
        conn = Connection::openToRead(path);
    } catch (const ServerError&) {
        return;
    }
    refuseDamaged(*conn, path, check);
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

std::optional<RestoreSourceProblem> restoreSourceProblem(const std::string& path) {
    return restoreSourceProblem(path, {});
}

std::optional<RestoreSourceProblem> restoreSourceProblem(const std::string& path,
                                                         const WhileWaiting& whileWaiting) {
    // Read on a thread of its own, which is left to end on its own should the file not answer.
    struct Answer {
        std::mutex mutex;
        std::condition_variable given;
        bool done = false;
        std::optional<RestoreSourceProblem> problem;
        std::atomic<bool> locked{false};
        std::atomic<bool> givenUp{false};
    };
    auto answer = std::make_shared<Answer>();
    std::thread reader = startWatchedThread([answer, path] {
        std::optional<RestoreSourceProblem> problem;
        try {
            answer->locked = lockedAgainstReaders(path);
            // The copy and its journal are only read: a write beside it that never ended is no
            // state to restore, and undoing it would write them.
            std::optional<std::string> unfinished = unfinishedWriteBeside(path);
            answer->locked = false;
            if (unfinished) {
                const std::lock_guard lock(answer->mutex);
                answer->problem =
                    RestoreSourceProblem{RestoreSourceProblem::Kind::Unfinished, std::move(*unfinished)};
                answer->done = true;
                answer->given.notify_all();
                return;
            }
            const std::shared_ptr<Connection> conn = openRestoreSource(path);
            sqlite3_busy_handler(
                conn->handle(),
                [](void* a, int) {
                    auto* waiting = static_cast<Answer*>(a);
                    waiting->locked = true;
                    if (waiting->givenUp)
                        return 0;
                    sqlite3_sleep(kBusyWaitMs);
                    return 1;
                },
                answer.get());
            if (auto cause = notASystemDatabase(*conn)) {
                const SourceMedium medium(path);
                problem = changedWhileChecked(*conn, medium, *cause)
                              ? RestoreSourceProblem{RestoreSourceProblem::Kind::Changed,
                                                     "it changed while it was read; copy it again once no "
                                                     "program writes it"}
                              : RestoreSourceProblem{RestoreSourceProblem::Kind::Foreign, std::move(*cause)};
            }
        } catch (const ServerError& e) {
            problem = RestoreSourceProblem{e.kind() == ErrorKind::Io &&
                                                   e.description().find(" is locked by another program") !=
                                                       std::string::npos
                                               ? RestoreSourceProblem::Kind::Locked
                                               : RestoreSourceProblem::Kind::Foreign,
                                           causeOfFailedOpen(e)};
        }
        const std::lock_guard lock(answer->mutex);
        answer->problem = std::move(problem);
        answer->done = true;
        answer->given.notify_all();
    });
    std::unique_lock lock(answer->mutex);
    const bool done = waitTelling(
        lock, answer->given, kLongestWithoutProgress, [&] { return answer->done; }, whileWaiting);
    lock.unlock();
    if (!done) {
        answer->givenUp = true;
        reader.detach();
        if (answer->locked)
            return RestoreSourceProblem{RestoreSourceProblem::Kind::Locked,
                                        "it is locked by another program, which is writing it"};
        return RestoreSourceProblem{RestoreSourceProblem::Kind::NoAnswer,
                                    "it gave no answer for " +
                                        std::to_string(kLongestWithoutProgress.count()) + " seconds"};
    }
    reader.join();
    return answer->problem;
}

DatabasePathCheck checkDatabasePath(const std::string& path) {
    return checkDatabasePath(path, {});
}

DatabasePathCheck checkDatabasePath(const std::string& path, const WhileWaiting& whileWaiting) {
    // Read on a thread of its own, which is left to end on its own should the file not answer.
    struct Check {
        std::mutex mutex;
        std::condition_variable told;
        bool done = false;
        int events = 0; // stages ended, and steps of the integrity check
        std::atomic<bool> givenUp{false};
        DatabasePathCheck found;
        void headway() {
            const std::lock_guard lock(mutex);
            ++events;
            told.notify_all();
        }
    };
    auto check = std::make_shared<Check>();
    std::thread checker = startWatchedThread([check, path] {
        DatabasePathCheck found;
        try {
            found.setAside = rollBackOwnInterruptedWrite(path);
            check->headway();
            std::error_code ec;
            std::shared_ptr<Connection> conn;
            if (fs::is_regular_file(path, ec)) {
                try {
                    conn = Connection::openToRead(path);
                } catch (const ServerError&) {
                    // a file SQLite cannot open is refused as the connection finds it
                }
            }
            check->headway();
            if (conn) {
                // Every thousand steps of the check are headway; a check given up stops.
                sqlite3_progress_handler(
                    conn->handle(), 1000,
                    [](void* c) {
                        auto* watched = static_cast<Check*>(c);
                        watched->headway();
                        return watched->givenUp ? 1 : 0;
                    },
                    check.get());
                refuseDamaged(*conn, path, DamageCheck::Full);
            }
        } catch (const ServerError& e) {
            found.refusal = e.description();
        }
        const std::lock_guard lock(check->mutex);
        check->found = std::move(found);
        check->done = true;
        check->told.notify_all();
    });
    std::unique_lock lock(check->mutex);
    for (int seen = 0;;) {
        if (!waitTelling(
                lock, check->told, kLongestWithoutProgress,
                [&] { return check->done || check->events != seen; }, whileWaiting)) {
            check->givenUp = true;
            lock.unlock();
            checker.detach();
            return {std::nullopt, "The database " + quoted(path) + " gave no answer for " +
                                      std::to_string(kLongestWithoutProgress.count()) + " seconds."};
        }
        if (check->done)
            break;
        seen = check->events;
    }
    lock.unlock();
    checker.join();
    return std::move(check->found);
}

std::optional<std::string> notASystemDatabaseToRestore(const std::string& path) {
    if (auto problem = restoreSourceProblem(path))
        return std::move(problem->cause);
    return std::nullopt;
}

const FileStatus& sourceFileStatus() {
    return sourceFileStatusSeam();
}

FileStatus& sourceFileStatusSeam() {
    static FileStatus status;
    return status;
}

void rollBackInterruptedWrite(const std::string& path) {
    (void)rollBackOwnInterruptedWrite(path);
}

std::optional<std::string> rollBackOwnInterruptedWrite(const std::string& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec))
        return std::nullopt;
    const std::uintmax_t journal = fs::file_size(path + "-journal", ec);
    if (ec || journal == 0)
        return std::nullopt;
    // SQLite plays a hot journal into whatever file has the database's name: one of another
    // database is set aside before SQLite opens the file.
    if (auto setAside = setAsideForeignJournal(path))
        return setAside;
    // The first read of a connection that may write plays a journal that no program holds back into
    // the file, and removes it as it ends; one that a program at work holds is no hot journal, and
    // is left to it.
    Handle handle;
    int rc = sqlite3_open_v2(path.c_str(), &handle.db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(handle.db, kBusyRetries * kBusyWaitMs);
        rc = sqlite3_exec(handle.db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    }
    const int primary = rc & 0xFF;
    if (rc == SQLITE_OK || primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT)
        return std::nullopt; // a file that is no sound database is judged by the checks that follow
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
        throw fileError("The database " + quoted(path) + " is locked by another program.");
    throw fileError("The database " + quoted(path) +
                    " holds a write that a program was ended in the middle of, which SQLite undoes when it "
                    "opens the database where it can write it; here it could not: " +
                    messageOf(handle.db, rc) + ".");
}

std::shared_ptr<Connection> openRestoreSource(const std::string& path) {
    std::shared_ptr<Connection> conn =
        changesBeside(path) ? Connection::openToCopy(path) : Connection::openUnchanging(path);
    // Read through the file, never through pages mapped into memory (openCopySource says why).
    conn->execute("PRAGMA mmap_size=0");
    return conn;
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
    restoreDatabase(sourcePath, livePath, progress, {});
}

void restoreDatabase(const std::string& sourcePath, const std::string& livePath, const CopyProgress& progress,
                     const FlushWait& whileFlushing) {
    restoreDatabase(sourcePath, livePath, progress, whileFlushing, {});
}

void restoreDatabase(const std::string& sourcePath, const std::string& livePath, const CopyProgress& progress,
                     const FlushWait& whileFlushing, const WhileWaiting& whileWaiting) {
    // A write that a program was ended in the middle of is undone first, as any open of the
    // database would: its journal would otherwise be played into the copy put in the file's place.
    rollBackInterruptedWrite(livePath);
    const CopiedFile copied = copyOnItsOwnThread(
        sourcePath,
        [&] {
            // The live file keeps its own permissions; a new one takes those of the copy.
            return replacementWatched(
                sourcePath, livePath,
                [sourcePath, livePath] {
                    const std::optional<fs::perms> mode = permissionsOf(livePath);
                    return mode ? mode : permissionsOf(sourcePath);
                },
                whileWaiting, copyFailed(sourcePath, livePath));
        },
        copyFailed(sourcePath, livePath), progress, true, whileFlushing, whileWaiting);
    if (copied.openFailure)
        throw foreignDatabase(sourcePath, causeOfFailedOpen(*copied.openFailure));
    if (copied.foreign)
        throw foreignDatabase(sourcePath, *copied.foreign);
    // The copy, not its source, is checked whole: what is checked is what is put in place, and the
    // source is read once. The check of a large copy takes a while: on a thread of its own, every
    // thousand of its steps headway, while the window goes on answering.
    const std::string copyPath = copied.copy->path().string();
    watchedStage(
        [copyPath, sourcePath](const Headway& headway) {
            std::shared_ptr<Connection> check;
            try {
                check = Connection::openToRead(copyPath);
            } catch (const ServerError& e) {
                throw fileError(e.description());
            }
            sqlite3_progress_handler(
                check->handle(), 1000,
                [](void* told) {
                    (*static_cast<const Headway*>(told))();
                    return 0;
                },
                const_cast<Headway*>(&headway));
            refuseDamaged(*check, sourcePath, DamageCheck::Full);
        },
        whileWaiting,
        copyFailed(sourcePath, livePath) + "the check of the copy got no further for " +
            std::to_string(kLongestWithoutAnswer.count()) + " seconds, as " +
            quoted(copied.copy->path().parent_path().string()) +
            ", where the copy is written, gave no answer");
    putInPlace(*copied.copy, livePath, true, whileWaiting);
}

} // namespace qel
