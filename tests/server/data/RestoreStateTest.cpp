// What a restore puts in place: a copy of its source in one state, checked whole, that no other
// program has worked on meanwhile, and nothing left behind by a restore that was killed.
#include "server/data/DatabaseFile.h"

#include "common/ChildProcess.h"
#include "common/FileReplacement.h"
#include "server/data/Database.h"
#include "tests/testsupport/Files.h"
#include "tests/testsupport/FreshDatabase.h"
#include "tests/testsupport/GuardedCall.h"
#include "tests/testsupport/InterruptedWrite.h"
#include "tests/testsupport/TwoStates.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <sys/prctl.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

namespace qel {
namespace {

namespace fs = std::filesystem;

using test::bytesOf;
using test::kToStateB;
using test::namesIn;
using test::versionsIn;

// One byte through a pipe, the way the processes of these tests tell each other what happened.
void tell(int fd, char what) {
    while (::write(fd, &what, 1) < 0 && errno == EINTR) {
    }
}

char heard(int fd) {
    char what = 0;
    ssize_t got = 0;
    while ((got = ::read(fd, &what, 1)) < 0 && errno == EINTR) {
    }
    return got == 1 ? what : '?';
}

// Closes every descriptor of the calling process above the standard three but `kept`.
void closeAllBut(const std::set<int>& kept) {
    std::vector<int> open;
    for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
        const int fd = std::atoi(entry.path().filename().c_str());
        if (fd > 2 && !kept.contains(fd))
            open.push_back(fd);
    }
    for (const int fd : open)
        ::close(fd);
}

// A forked process of the test, with none of its files open, talking to it through a pipe each
// way, ended and waited for
// with the object. It ends with _exit, running no destructors, after `body` returns, or with the
// test should the test end first (not after a time of its own, which a loaded machine outlasts).
class Child {
public:
    explicit Child(const std::function<void(int in, int out)>& body) {
        int down[2];
        int up[2];
        if (::pipe(down) != 0 || ::pipe(up) != 0)
            return;
        std::fflush(nullptr);
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(down[1]);
            ::close(up[0]);
            // A process of its own, as another program is: none of the test's open files.
            closeAllBut({down[0], up[1]});
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            body(down[0], up[1]);
            ::_exit(0);
        }
        process_.emplace(pid);
        ::close(down[0]);
        ::close(up[1]);
        in_ = up[0];
        out_ = down[1];
    }
    ~Child() {
        if (out_ >= 0)
            ::close(out_);
        if (in_ >= 0)
            ::close(in_);
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    void tell(char what) const { qel::tell(out_, what); }
    char heard() const { return qel::heard(in_); }

private:
    int in_ = -1;
    int out_ = -1;
    std::optional<ChildProcess> process_; // killed and reaped after the pipes are closed
};

class RestoreStateTest : public ::testing::Test {
protected:
    void TearDown() override {
        replacementSeam() = nullptr;
        sourceFileStatusSeam() = nullptr;
    }

    fs::path file(const std::string& name) const { return fresh_.folder() / name; }
    std::string live() const { return fresh_.path(); }

    test::FreshDatabase fresh_;
};

std::string integrityOf(const std::string& path) {
    return Connection::openToRead(path)->query("PRAGMA integrity_check")[0].toString();
}

// A restore from a source that another program writes while it is copied puts the source in
// place as it stood at one moment: the writer commits (rollback journal) or folds its log into
// the file (write-ahead log, checkpoints that leave the log empty) part-way through the copy,
// renaming every company from version A to B in one transaction, three quarters of the way. A copy read
// without a lock holds companies of both versions. The writer says when it has committed or found the file
// held and is waiting; the copy goes on then, so nothing here waits on a clock.
TEST_F(RestoreStateTest, ASourceAnotherProgramWritesIsRestoredInOneState) {
    const struct {
        const char* name;
        const char* journalMode;
        const char* afterCommit; // what the writer runs once it has committed
    } modes[] = {
        {"rollback journal", "DELETE", nullptr},
        {"write-ahead log with checkpoints that empty the log", "WAL", "PRAGMA wal_checkpoint(TRUNCATE)"},
    };
    fs::create_directory(file("chosen"));
    const std::string source = file("chosen/VOSSMERE.MDB").string();
    for (const auto& m : modes) {
        SCOPED_TRACE(m.name);
        fs::remove(source);
        backupDatabase(fresh_.conn(), source);
        test::putStateA(*Connection::open(source));
        ASSERT_EQ(versionsIn(source), std::set<char>{'A'});
        gConn().reset();

        const Child writer([&](int in, int out) {
            sqlite3* db = nullptr;
            if (sqlite3_open_v2(source.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
                ::_exit(3);
            sqlite3_exec(db, (std::string("PRAGMA journal_mode=") + m.journalMode).c_str(), nullptr, nullptr,
                         nullptr);
            sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
            tell(out, 'r');
            if (heard(in) != 'w')
                ::_exit(0);
            // The first time the file is found held, the test hears of it; the writer then waits
            // as any program does until it is let go.
            static int told;
            told = out;
            sqlite3_busy_handler(
                db,
                [](void*, int tries) {
                    if (tries == 0)
                        tell(told, 'b');
                    sqlite3_sleep(5);
                    return 1;
                },
                nullptr);
            int rc = sqlite3_exec(db, kToStateB, nullptr, nullptr, nullptr);
            if (rc == SQLITE_OK && m.afterCommit)
                rc = sqlite3_exec(db, m.afterCommit, nullptr, nullptr, nullptr);
            tell(out, rc == SQLITE_OK ? 'c' : 'e');
            heard(in);
        });
        ASSERT_EQ(writer.heard(), 'r');

        bool written = false;
        char whenWritten = 0;
        restoreDatabase(source, live(), [&](int copied, int total) {
            if (written || copied * 4 < total * 3)
                return;
            written = true;
            writer.tell('w');
            whenWritten = writer.heard();
        });

        EXPECT_TRUE(written);
        // Held: the writer waits until the copy is done, then commits.
        EXPECT_EQ(whenWritten, 'b') << "the writer was not held";
        if (whenWritten == 'b') {
            EXPECT_EQ(writer.heard(), 'c');
        }
        writer.tell('x');
        EXPECT_EQ(integrityOf(live()), "ok");
        EXPECT_EQ(versionsIn(live()).size(), 1u) << "the restored companies mix two states";
        EXPECT_EQ(versionsIn(source), std::set<char>{'B'});
        GetDbConnection(live());
    }
}

// Another program that opens the database at the moment of the rename (held there by the test)
// cannot read it until it gives it up: its first statement fails, and nothing of it lands beside
// the restored file. Read without the hold, it would work on the replaced file and leave its log
// beside the new one, which the next open takes into the restored database.
TEST_F(RestoreStateTest, AProgramOpeningTheDatabaseAtTheRenameCannotUseTheReplacedFile) {
    const std::string copy = file("copy.mdb").string();
    backupDatabase(fresh_.conn(), copy);
    fresh_.exec("INSERT INTO tblCompany ([Company Name]) VALUES ('Live Only')");
    gConn().reset();

    std::unique_ptr<Child> other;
    char opened = 0;
    replacementSeam() = [&](ReplacementMoment moment, const fs::path&) {
        if (moment != ReplacementMoment::BeforeRename || other)
            return;
        other = std::make_unique<Child>([&](int in, int out) {
            sqlite3* db = nullptr;
            if (sqlite3_open_v2(live().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
                ::_exit(3);
            tell(out, 'o');
            sqlite3_busy_timeout(db, 500);
            const int rc =
                sqlite3_exec(db, "INSERT INTO tblCompany ([Company Name]) VALUES ('Other Program')", nullptr,
                             nullptr, nullptr);
            // Refused, it gives the file up as the program does; else it keeps it, as a program at work.
            if (rc != SQLITE_OK)
                sqlite3_close(db);
            tell(out, rc == SQLITE_OK ? 'w' : 'l');
            heard(in);
        });
        opened = other->heard();
    };
    restoreDatabase(copy, live());
    replacementSeam() = nullptr;

    ASSERT_TRUE(other);
    EXPECT_EQ(opened, 'o');
    EXPECT_EQ(other->heard(), 'l') << "the other program wrote into the replaced database";
    GetDbConnection(live());
    EXPECT_EQ(
        fresh_.value("SELECT count(*) FROM tblCompany WHERE [Company Name] IN ('Other Program', 'Live Only')")
            .toInt64(),
        0);
    EXPECT_EQ(fresh_.value("PRAGMA integrity_check").toString(), "ok");
    other->tell('x');
}

// A test's own file system layer over the usual one, in which every read of one file blocks for
// ever once the test has said so: a share that stopped answering, without the share.
struct StuckReads {
    static inline sqlite3_vfs* usual = nullptr;
    static inline sqlite3_vfs vfs{};
    static inline sqlite3_io_methods methods{};
    static inline std::string stuckFile;
    static inline std::atomic<bool> stopped{false};

    struct File {
        sqlite3_file base;
        bool stuck;
        sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
    };
    static File* of(sqlite3_file* f) { return reinterpret_cast<File*>(f); }

    static int open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
        File* file = of(f);
        file->base.pMethods = nullptr;
        const int rc = usual->xOpen(usual, name, file->real(), flags, outFlags);
        if (rc != SQLITE_OK)
            return rc;
        file->stuck = name && stuckFile == name;
        file->base.pMethods = &methods;
        return SQLITE_OK;
    }
    static int read(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
        if (of(f)->stuck && stopped) {
            std::mutex never;
            std::condition_variable answered;
            std::unique_lock lock(never);
            answered.wait(lock, [] { return false; });
        }
        return of(f)->real()->pMethods->xRead(of(f)->real(), buffer, amount, offset);
    }

    // Registered as the usual layer in the calling process only (a child of the test).
    static void install(const std::string& file) {
        usual = sqlite3_vfs_find(nullptr);
        stuckFile = file;
        vfs = *usual;
        vfs.zName = "stuck-reads";
        vfs.szOsFile = static_cast<int>(sizeof(File)) + usual->szOsFile;
        vfs.xOpen = open;
        methods.iVersion = 3;
        methods.xClose = [](sqlite3_file* f) { return of(f)->real()->pMethods->xClose(of(f)->real()); };
        methods.xRead = read;
        methods.xWrite = [](sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
            return of(f)->real()->pMethods->xWrite(of(f)->real(), b, n, o);
        };
        methods.xTruncate = [](sqlite3_file* f, sqlite3_int64 n) {
            return of(f)->real()->pMethods->xTruncate(of(f)->real(), n);
        };
        methods.xSync = [](sqlite3_file* f, int flags) {
            return of(f)->real()->pMethods->xSync(of(f)->real(), flags);
        };
        methods.xFileSize = [](sqlite3_file* f, sqlite3_int64* n) {
            return of(f)->real()->pMethods->xFileSize(of(f)->real(), n);
        };
        methods.xLock = [](sqlite3_file* f, int l) {
            return of(f)->real()->pMethods->xLock(of(f)->real(), l);
        };
        methods.xUnlock = [](sqlite3_file* f, int l) {
            return of(f)->real()->pMethods->xUnlock(of(f)->real(), l);
        };
        methods.xCheckReservedLock = [](sqlite3_file* f, int* out) {
            return of(f)->real()->pMethods->xCheckReservedLock(of(f)->real(), out);
        };
        methods.xFileControl = [](sqlite3_file* f, int op, void* arg) {
            return of(f)->real()->pMethods->xFileControl(of(f)->real(), op, arg);
        };
        methods.xSectorSize = [](sqlite3_file* f) {
            return of(f)->real()->pMethods->xSectorSize(of(f)->real());
        };
        methods.xDeviceCharacteristics = [](sqlite3_file* f) {
            return of(f)->real()->pMethods->xDeviceCharacteristics(of(f)->real());
        };
        methods.xShmMap = [](sqlite3_file* f, int page, int size, int extend, void volatile** p) {
            return of(f)->real()->pMethods->xShmMap(of(f)->real(), page, size, extend, p);
        };
        methods.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
            return of(f)->real()->pMethods->xShmLock(of(f)->real(), offset, n, flags);
        };
        methods.xShmBarrier = [](sqlite3_file* f) { of(f)->real()->pMethods->xShmBarrier(of(f)->real()); };
        methods.xShmUnmap = [](sqlite3_file* f, int remove) {
            return of(f)->real()->pMethods->xShmUnmap(of(f)->real(), remove);
        };
        // No memory-mapped reads: every read goes through read() above.
        methods.xFetch = [](sqlite3_file*, sqlite3_int64, int, void** p) {
            *p = nullptr;
            return SQLITE_OK;
        };
        methods.xUnfetch = [](sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; };
        sqlite3_vfs_register(&vfs, 1);
    }
};

// A restore whose source stops answering (a share that stopped answering, a failing stick) is
// given up after the five seconds the program allows, with a message that names the source and
// how far the copy got: from its first read on ("it copied not one page"), part-way, and after its
// last page (its second read, the end of its read, the status of its journal files). The database
// and its folder stay as they were. Each runs in a child process, which is ended should the
// restore never return.
TEST_F(RestoreStateTest, ASourceThatStopsAnsweringIsGivenUpWithItsName) {
    fs::create_directory(file("chosen"));
    const std::string source = fs::canonical(file("chosen")) / "VOSSMERE.MDB";
    backupDatabase(fresh_.conn(), source);
    gConn().reset();
    const std::string before = bytesOf(live());
    const auto names = namesIn(fresh_.folder());
    const struct {
        const char* name;
        // After which step its reads stop; from the first read on when null.
        std::function<bool(int copied, int total)> stopsAfter;
    } stops[] = {
        {"from its first read on", nullptr},
        {"after its first step", [](int, int) { return true; }},
        {"after its last page", [](int copied, int total) { return copied == total; }},
    };
    for (const auto& stop : stops) {
        SCOPED_TRACE(stop.name);
        const test::GuardedResult result = test::runGuarded(
            [&] {
                StuckReads::install(source);
                StuckReads::stopped = !stop.stopsAfter;
                int copied = -1;
                int total = -1;
                try {
                    restoreDatabase(source, live(), [&](int c, int t) {
                        copied = c;
                        total = t;
                        if (stop.stopsAfter && stop.stopsAfter(c, t))
                            StuckReads::stopped = true;
                    });
                } catch (const ServerError& e) {
                    std::fprintf(stderr, "%s\n", e.description().c_str());
                    const std::string got = copied < 0
                                                ? "it copied not one page"
                                                : "it got no further than page " + std::to_string(copied) +
                                                      " of " + std::to_string(total);
                    return e.description().ends_with(": " + got + " for 5 seconds, as '" + source +
                                                     "' gave no answer")
                               ? 0
                               : 2;
                }
                return 1;
            },
            40);

        EXPECT_TRUE(result.returned) << result.describe();
        EXPECT_EQ(result.code, 0);
        EXPECT_EQ(bytesOf(live()), before);
        EXPECT_EQ(namesIn(fresh_.folder()), names);
    }
}

// The check of a chosen copy before the restore asks its question gives up a file that stops
// answering after the same five seconds, with the cause. Run in a child process, which is ended
// should the check never return.
TEST_F(RestoreStateTest, TheCheckOfACopyThatStopsAnsweringGivesItUp) {
    fs::create_directory(file("chosen"));
    const std::string source = fs::canonical(file("chosen")) / "VOSSMERE.MDB";
    backupDatabase(fresh_.conn(), source);

    const test::GuardedResult result = test::runGuarded(
        [&] {
            StuckReads::install(source);
            StuckReads::stopped = true;
            const std::optional<std::string> cause = notASystemDatabaseToRestore(source);
            std::fprintf(stderr, "%s\n", cause.value_or("(taken)").c_str());
            return cause == "it gave no answer for 5 seconds" ? 0 : 2;
        },
        40);

    EXPECT_TRUE(result.returned) << result.describe();
    EXPECT_EQ(result.code, 0);
}

// A restore from a copy that a program beneath a network mount rewrites while it is copied (the
// mount keeps the file's times and size for a second, so they show no change, and the copy's
// locks do not reach that program): three quarters of the way, the file's bytes become those of
// the same database with every company renamed from version A to B. The restore refuses it,
// naming the source, whether the rewrite counted its commit in the file's header or left the
// header as it was; the database stays as it was.
TEST_F(RestoreStateTest, ASourceRewrittenBeneathAMountIsRefused) {
    fs::create_directory(file("chosen"));
    const std::string source = file("chosen/VOSSMERE.MDB").string();
    const std::string versionA = file("a.mdb").string();
    const std::string versionB = file("b.mdb").string();
    test::writeTwoStates(fresh_.conn(), versionA, versionB);
    gConn().reset();
    const std::string bytesA = bytesOf(versionA);
    const std::string bytesB = bytesOf(versionB);
    ASSERT_EQ(bytesA.size(), bytesB.size());
    ASSERT_EQ(versionsIn(versionB), std::set<char>{'B'});
    const std::string before = bytesOf(live());

    const struct {
        const char* name;
        bool headerKept; // the rewrite leaves the header's change counter as it was
    } rewrites[] = {{"the rewrite counts its commit in the header", false},
                    {"the header reads as before", true}};
    for (const auto& r : rewrites) {
        SCOPED_TRACE(r.name);
        std::string rewritten = bytesB;
        if (r.headerKept)
            for (const std::size_t at : {24, 25, 26, 27, 92, 93, 94, 95})
                rewritten[at] = bytesA[at];
        fs::remove(source);
        std::ofstream(source, std::ios::binary) << bytesA;
        // The mount shows the file's times and size as they were before the rewrite.
        struct stat kept {};
        ASSERT_EQ(::stat(source.c_str(), &kept), 0);
        bool rewrote = false;
        sourceFileStatusSeam() = [&](const std::string& path, struct stat& info) {
            if (path == source && rewrote) {
                info = kept;
                return 0;
            }
            return ::stat(path.c_str(), &info);
        };
        std::string error;
        try {
            restoreDatabase(source, live(), [&](int copied, int total) {
                if (rewrote || copied * 4 < total * 3)
                    return;
                rewrote = true;
                const int fd = ::open(source.c_str(), O_WRONLY);
                ASSERT_GE(fd, 0);
                ASSERT_EQ(::pwrite(fd, rewritten.data(), rewritten.size(), 0),
                          static_cast<ssize_t>(rewritten.size()));
                ::close(fd);
            });
        } catch (const ServerError& e) {
            error = e.description();
        }
        sourceFileStatusSeam() = nullptr;
        EXPECT_TRUE(rewrote);
        EXPECT_NE(error.find("'" + source + "' changed while it was read"), std::string::npos) << error;
        EXPECT_TRUE(bytesOf(live()) == before)
            << "restored, with companies of " << versionsIn(live()).size() << " versions";
    }
}

// A copy another program keeps locked while it writes it (rollback journal, its write lock held)
// is said to be locked by another program, by the check before the restore's question and by the
// restore, never to give no answer or to be no database of this program.
TEST_F(RestoreStateTest, ASourceAnotherProgramKeepsLockedIsSaidToBeLocked) {
    fs::create_directory(file("chosen"));
    const std::string source = file("chosen/VOSSMERE.MDB").string();
    backupDatabase(fresh_.conn(), source);
    gConn().reset();
    const std::string before = bytesOf(live());
    const Child writer([&](int in, int out) {
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(source.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            ::_exit(3);
        const int rc = sqlite3_exec(db,
                                    "PRAGMA journal_mode=DELETE; BEGIN EXCLUSIVE; "
                                    "INSERT INTO tblCompany ([Company Name]) VALUES ('Being Written')",
                                    nullptr, nullptr, nullptr);
        tell(out, rc == SQLITE_OK ? 'l' : 'e');
        heard(in);
    });
    ASSERT_EQ(writer.heard(), 'l');

    const std::optional<RestoreSourceProblem> problem = restoreSourceProblem(source);
    ASSERT_TRUE(problem);
    EXPECT_EQ(problem->kind, RestoreSourceProblem::Kind::Locked) << problem->cause;
    EXPECT_EQ(problem->cause, "it is locked by another program, which is writing it");

    std::string error;
    try {
        restoreDatabase(source, live());
    } catch (const ServerError& e) {
        error = e.description();
    }
    EXPECT_NE(error.find("'" + source + "' is locked by another program"), std::string::npos) << error;
    EXPECT_TRUE(bytesOf(live()) == before);
    writer.tell('x');
}

// A restore over a database another program was killed in the middle of writing (its hot
// rollback journal beside it) undoes that write first, as any open of the database would, and puts
// the copy in place: never "in use" for a journal no program holds, and the journal is never
// played into the copy. The restored database holds the copy's rows.
TEST_F(RestoreStateTest, ARestoreOverADatabaseLeftMidWriteTakesTheCopy) {
    const std::string copy = file("copy.mdb").string();
    fresh_.exec("INSERT INTO tblCompany ([Company Name]) VALUES ('In The Copy')");
    backupDatabase(fresh_.conn(), copy);
    gConn().reset();
    ASSERT_TRUE(test::leaveInterruptedWrite(live(), test::kUncommittedCompanies));
    ASSERT_GT(fs::file_size(live() + "-journal"), 0u);

    restoreDatabase(copy, live());

    EXPECT_FALSE(fs::exists(live() + "-journal"));
    EXPECT_EQ(integrityOf(live()), "ok");
    auto conn = Connection::openToRead(live());
    EXPECT_EQ(
        conn->query("SELECT count(*) FROM tblCompany WHERE [Company Name] = 'In The Copy'")[0].toInt64(), 1);
    EXPECT_EQ(conn->query("SELECT count(*) FROM tblCompany WHERE [Company Name] LIKE 'Never Committed %' "
                          "OR [Company Name] LIKE 'Torn %'")[0]
                  .toInt64(),
              0);
}

// A restore from a copy with a hot rollback journal beside it, of the copy's own write that a
// program was killed in the middle of or of another database whose name the copy took, is refused
// saying so, and writes neither the copy nor the journal; the database in use stays as it was.
TEST_F(RestoreStateTest, ARestoreNeverWritesItsSourceNorItsJournal) {
    for (const bool foreign : {false, true}) {
        SCOPED_TRACE(foreign ? "another database's journal" : "its own unfinished write");
        const fs::path dir = file(foreign ? "foreign" : "own");
        fs::create_directory(dir);
        const fs::path copy = dir / "copy.mdb";
        backupDatabase(fresh_.conn(), copy.string());
        if (foreign) {
            const fs::path other = dir / "other.mdb";
            backupDatabase(fresh_.conn(), other.string());
            test::alterDatabase(other, "UPDATE tblCompany SET [Company Name] = 'Other ' || [Company Name]");
            ASSERT_TRUE(test::leaveJournalOfAnotherDatabase(copy, dir / "renamed.mdb", other));
        } else {
            ASSERT_TRUE(test::leaveInterruptedWrite(copy.string(), test::kUncommittedCompanies));
        }
        const std::string bytes = bytesOf(copy);
        const std::string journal = bytesOf(copy.string() + "-journal");
        gConn().reset();
        const std::string before = bytesOf(live());

        std::string error;
        try {
            restoreDatabase(copy.string(), live());
        } catch (const ServerError& e) {
            error = e.description();
        }
        const std::string j = "'" + copy.string() + "-journal'";
        EXPECT_NE(error.find(foreign
                                 ? "failed: the rollback journal " + j +
                                       " beside it was left by a write to another database"
                                 : "failed: a program was ended in the middle of writing it: its rollback "
                                   "journal " +
                                       j + " lies beside it"),
                  std::string::npos)
            << error;
        EXPECT_TRUE(bytesOf(copy) == bytes);
        EXPECT_TRUE(bytesOf(copy.string() + "-journal") == journal);
        EXPECT_TRUE(bytesOf(live()) == before);
        GetDbConnection(live());
    }
}

// A restore killed at its rename, just before it or just after it, leaves nothing for good: the
// next start, or the next restore, removes its copy, and the restored database carries no mark
// of a temporary file.
TEST_F(RestoreStateTest, ARestoreKilledAtItsRenameLeavesNothingAfterTheNextStart) {
    const struct {
        const char* name;
        std::function<void(const std::string& copy, const std::string& live)> next;
    } nexts[] = {
        {"the next start", [](const std::string&, const std::string& live) { GetDbConnection(live); }},
        {"the next restore",
         [](const std::string& copy, const std::string& live) {
             restoreDatabase(copy, live);
             GetDbConnection(live);
         }},
    };
    const std::string copy = file("copy.mdb").string();
    backupDatabase(fresh_.conn(), copy);
    for (const ReplacementMoment moment : {ReplacementMoment::BeforeRename, ReplacementMoment::AfterRename}) {
        for (const auto& n : nexts) {
            SCOPED_TRACE(std::string(moment == ReplacementMoment::BeforeRename ? "before" : "after") +
                         " the rename, then " + n.name);
            gConn().reset();
            const auto killed = test::runGuarded([&] {
                replacementSeam() = [&](ReplacementMoment at, const fs::path&) {
                    if (at == moment)
                        ::_exit(0);
                };
                restoreDatabase(copy, live());
                return 1;
            });
            ASSERT_TRUE(killed.returned) << killed.describe();
            ASSERT_EQ(killed.code, 0) << "the restore was not stopped at its rename";

            n.next(copy, live());

            std::vector<std::string> parts;
            for (const std::string& name : namesIn(fresh_.folder()))
                if (name.find(".part-") != std::string::npos)
                    parts.push_back(name);
            EXPECT_EQ(parts, std::vector<std::string>{});
            char mark = 0;
            errno = 0;
            EXPECT_EQ(::getxattr(live().c_str(), "user.qel-corvane.part", &mark, 1), -1);
            EXPECT_EQ(errno, ENODATA) << std::strerror(errno);
        }
    }
}

} // namespace
} // namespace qel
