// A restore from a copy on a real FUSE mount, as a copy on an sshfs mount, a network share or a
// cloud drive is restored: the kernel keeps the pages it read through the mount, a writer beneath
// the mount reaches neither them nor the mount's locks, and the mount's disk may be slow or stop
// answering, also where another program holds a file the restore has nothing to do with. Each test
// skips, saying why, where the machine offers no FUSE.
#include "server/data/DatabaseFile.h"

#include "server/data/Database.h"
#include "tests/testsupport/Files.h"
#include "tests/testsupport/FreshDatabase.h"
#include "tests/testsupport/FuseMount.h"
#include "tests/testsupport/GuardedCall.h"
#include "tests/testsupport/OtherProcess.h"
#include "tests/testsupport/TwoStates.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <memory>
#include <poll.h>
#include <string>
#include <sys/eventfd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace qel {
namespace {

namespace fs = std::filesystem;

using test::bytesOf;
using test::FuseMount;
using test::versionsIn;

// How many rounds each case of a rewrite beneath a mount runs: QEL_FUSE_ROUNDS, else 3.
int rounds() {
    const char* asked = std::getenv("QEL_FUSE_ROUNDS");
    const int n = asked ? std::atoi(asked) : 0;
    return n > 0 ? n : 3;
}

// Writes `bytes` at the start of the file at `path`, as a program that commits into it does.
void writeOver(const fs::path& path, const std::string& bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0) << path;
    ASSERT_EQ(::pwrite(fd, bytes.data(), bytes.size(), 0), static_cast<ssize_t>(bytes.size()));
    ::close(fd);
}

// What a restore of `source` over `live` is refused with; empty when it is restored.
std::string refusalOf(const std::string& source, const std::string& live) {
    try {
        restoreDatabase(source, live);
    } catch (const ServerError& e) {
        return e.description();
    }
    return {};
}

class RestoreOnFuseTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directory(beneath());
        fs::create_directory(mountPoint());
    }

    // The tests' own layer (FuseLayer.cpp) showing beneath() at mountPoint() with `faults`.
    std::unique_ptr<FuseMount> layer(const std::vector<std::string>& faults) const {
        if (std::string(QEL_FUSE_LAYER).empty())
            return nullptr;
        std::vector<std::string> arguments{beneath().string(), mountPoint().string()};
        arguments.insert(arguments.end(), faults.begin(), faults.end());
        return std::make_unique<FuseMount>(QEL_FUSE_LAYER, arguments, mountPoint());
    }
    // Why layer() mounted nothing.
    static std::string noLayer(const std::unique_ptr<FuseMount>& mount) {
        return mount ? "No FUSE mount: " + mount->whyNot()
                     : std::string("The tests' FUSE layer was not built: libfuse 3 was not found");
    }

    // The folder the mount shows, which a writer beneath the mount writes.
    fs::path beneath() const { return fresh_.folder() / "beneath"; }
    fs::path mountPoint() const { return fresh_.folder() / "mount"; }
    std::string live() const { return fresh_.path(); }

    test::FreshDatabase fresh_;
};

// A restore from a copy on a bindfs mount, read-only or writable, that a program rewrites beneath
// the mount three quarters of the way through the copy (the bytes of a later state of the same
// database put over the file in the folder the mount shows) is refused, naming the copy, and never
// puts a mix of two states in place: whether the rewrite counts its commit in the header, leaves
// the header as it was, or moves the header's change counter alone. Each case runs
// QEL_FUSE_ROUNDS rounds; the database stays as it was in every one.
TEST_F(RestoreOnFuseTest, ACopyRewrittenBeneathABindfsMountIsRefused) {
    const fs::path versionA = fresh_.folder() / "a.mdb";
    const fs::path versionB = fresh_.folder() / "b.mdb";
    // Four megabytes: many times what the kernel reads ahead of the copy (128 KB), so that a copy
    // that read the rest of the file after the rewrite holds companies of both states.
    test::writeTwoStates(fresh_.conn(), versionA, versionB, 4000);
    gConn().reset();
    const std::string bytesA = bytesOf(versionA);
    const std::string bytesB = bytesOf(versionB);
    ASSERT_EQ(bytesA.size(), bytesB.size());
    const std::string before = bytesOf(live());
    // The header's change counter, and the version-valid-for number that follows it.
    const std::size_t counted[] = {24, 25, 26, 27, 92, 93, 94, 95};

    const struct {
        const char* name;
        bool readOnly;
    } mounts[] = {{"read-only mount", true}, {"writable mount", false}};
    const struct {
        const char* name;
        std::string bytes; // what the rewrite puts over the copy
    } rewrites[] = {
        {"the rewrite counts its commit in the header", bytesB},
        {"the header reads as before",
         [&] {
             std::string kept = bytesB;
             for (const std::size_t at : counted)
                 kept[at] = bytesA[at];
             return kept;
         }()},
        {"only the header's change counter moves",
         [&] {
             std::string moved = bytesA;
             for (const std::size_t at : counted)
                 moved[at] = bytesB[at];
             return moved;
         }()},
    };
    int torn = 0;
    int refused = 0;
    int restoredWhole = 0;
    for (const auto& m : mounts) {
        SCOPED_TRACE(m.name);
        const FuseMount mount(test::programOnPath("bindfs"),
                              test::bindfsArguments(beneath(), mountPoint(), m.readOnly), mountPoint());
        if (!mount.mounted())
            GTEST_SKIP() << "No FUSE mount: " << mount.whyNot();
        const fs::path copyBeneath = beneath() / "VOSSMERE.MDB";
        const std::string source = (mountPoint() / "VOSSMERE.MDB").string();
        for (const auto& r : rewrites) {
            SCOPED_TRACE(r.name);
            for (int round = 1; round <= rounds(); ++round) {
                SCOPED_TRACE("round " + std::to_string(round));
                fs::remove(copyBeneath);
                std::ofstream(copyBeneath, std::ios::binary) << bytesA;
                bool rewrote = false;
                std::string error;
                try {
                    restoreDatabase(source, live(), [&](int copied, int total) {
                        if (rewrote || copied * 4 < total * 3)
                            return;
                        rewrote = true;
                        writeOver(copyBeneath, r.bytes);
                    });
                } catch (const ServerError& e) {
                    error = e.description();
                }
                EXPECT_TRUE(rewrote);
                if (error.empty()) {
                    const std::size_t versions = versionsIn(live()).size();
                    ++(versions == 1 ? restoredWhole : torn);
                    ADD_FAILURE() << "restored, with companies of " << versions << " versions";
                    std::ofstream(live(), std::ios::binary | std::ios::trunc) << before;
                    continue;
                }
                ++refused;
                EXPECT_NE(error.find("'" + source + "' changed while it was read"), std::string::npos)
                    << error;
                EXPECT_TRUE(bytesOf(live()) == before);
            }
        }
    }
    std::printf("rewritten beneath a bindfs mount: %d refused, %d restored whole, %d restored torn\n",
                refused, restoredWhole, torn);
    EXPECT_EQ(torn, 0);
}

// A copy on a FUSE mount whose program answers one byte of a page three quarters of the way into the
// file differently the second time it is asked for it (its times, size and header as they were,
// the mount not in direct_io mode): the restore reads the copy a second time from the mount's
// program, not from the pages the kernel kept of the first read, and refuses it.
TEST_F(RestoreOnFuseTest, APageTheMountAnswersDifferentlyTheSecondTimeIsRefused) {
    const fs::path copyBeneath = beneath() / "VOSSMERE.MDB";
    test::putStateA(fresh_.conn());
    backupDatabase(fresh_.conn(), copyBeneath.string());
    gConn().reset();
    const std::string before = bytesOf(live());
    const auto changed = fs::file_size(copyBeneath) * 3 / 4 + 1000;
    const auto mount = layer({"--answer-twice-differently", "VOSSMERE.MDB", std::to_string(changed)});
    if (!mount || !mount->mounted())
        GTEST_SKIP() << noLayer(mount);
    const std::string source = (mountPoint() / "VOSSMERE.MDB").string();

    const std::string error = refusalOf(source, live());

    EXPECT_NE(error.find("'" + source + "' changed while it was read"), std::string::npos) << error;
    EXPECT_TRUE(bytesOf(live()) == before);
}

// The database in a folder on a FUSE mount whose disk takes 6 seconds over every flush of the
// restore's copy, more than a source may take to answer: a flush of the copy's own file is held to
// no such limit, and the copy is put in place.
TEST_F(RestoreOnFuseTest, ACopyWhoseOwnDiskFlushesSlowlyIsRestored) {
    fs::create_directory(fresh_.folder() / "saved");
    const std::string copy = (fresh_.folder() / "saved" / "VOSSMERE.MDB").string();
    fresh_.exec("INSERT INTO tblCompany ([Company Name]) VALUES ('In The Copy')");
    backupDatabase(fresh_.conn(), copy);
    fresh_.exec("DELETE FROM tblCompany WHERE [Company Name] = 'In The Copy'");
    backupDatabase(fresh_.conn(), (beneath() / "VOSSMERE.MDB").string());
    gConn().reset();
    const auto mount = layer({"--slow-flushes", ".part-", "6"});
    if (!mount || !mount->mounted())
        GTEST_SKIP() << noLayer(mount);

    EXPECT_NO_THROW(restoreDatabase(copy, (mountPoint() / "VOSSMERE.MDB").string()));

    EXPECT_EQ(Connection::openToRead((beneath() / "VOSSMERE.MDB").string())
                  ->query("SELECT count(*) FROM tblCompany WHERE [Company Name] = 'In The Copy'")[0]
                  .toInt64(),
              1);
}

// A copy on a FUSE mount whose first answer for its schema's page differs from every later one
// (a file another machine wrote while it was read, its first pages of no one state): the check
// before the restore's question and the restore itself read its tables again once the pages kept
// of the first read are let go, and refuse it as changed while it was read, never as "not a
// database of this program" for a malformed image; the database in use stays as it was.
TEST_F(RestoreOnFuseTest, ACopyReadMalformedOnceIsRefusedAsChanged) {
    const fs::path copyBeneath = beneath() / "VOSSMERE.MDB";
    backupDatabase(fresh_.conn(), copyBeneath.string());
    gConn().reset();
    const std::string before = bytesOf(live());
    const std::string source = (mountPoint() / "VOSSMERE.MDB").string();
    // The type of the schema's first page, the first byte after the file's header.
    const std::vector<std::string> schemaPageType{"--answer-first-differently", "VOSSMERE.MDB", "100"};
    {
        const auto mount = layer(schemaPageType);
        if (!mount || !mount->mounted())
            GTEST_SKIP() << noLayer(mount);
        const auto problem = restoreSourceProblem(source);
        ASSERT_TRUE(problem);
        EXPECT_EQ(problem->kind, RestoreSourceProblem::Kind::Changed) << problem->cause;
        EXPECT_EQ(problem->cause, "it changed while it was read; copy it again once no program writes it");
    }
    const auto mount = layer(schemaPageType);
    ASSERT_TRUE(mount && mount->mounted());
    const std::string error = refusalOf(source, live());
    EXPECT_NE(error.find("'" + source + "' changed while it was read"), std::string::npos) << error;
    EXPECT_TRUE(bytesOf(live()) == before);
}

// The database in a folder on a FUSE mount whose disk never ends a flush of the restore's copy:
// the caller is told that the copy waits for that folder's disk, and when it stops waiting the
// copy is given up saying so, and the database is as it was. The disk then gives up the flush it
// held, so that the copy's thread can end.
TEST_F(RestoreOnFuseTest, AFlushTheUserStopsWaitingForLeavesTheDatabase) {
    fs::create_directory(fresh_.folder() / "saved");
    const std::string copy = (fresh_.folder() / "saved" / "VOSSMERE.MDB").string();
    backupDatabase(fresh_.conn(), copy);
    backupDatabase(fresh_.conn(), (beneath() / "VOSSMERE.MDB").string());
    gConn().reset();
    const std::string before = bytesOf(beneath() / "VOSSMERE.MDB");
    const auto mount = layer({"--hold-flushes", ".part-"});
    if (!mount || !mount->mounted())
        GTEST_SKIP() << noLayer(mount);
    const std::string live = (mountPoint() / "VOSSMERE.MDB").string();
    const std::string folder = fs::canonical(mountPoint()).string();

    std::vector<std::string> told;
    std::string error;
    try {
        restoreDatabase(copy, live, {}, [&](const std::string& waitedFor) {
            told.push_back(waitedFor);
            return false;
        });
    } catch (const ServerError& e) {
        error = e.description();
    }
    mount->letHeldGo();

    EXPECT_EQ(told, std::vector<std::string>{folder});
    EXPECT_NE(error.find("failed: it was stopped while '" + folder +
                         "', where the copy is written, had not yet written it to its disk"),
              std::string::npos)
        << error;
    EXPECT_TRUE(bytesOf(beneath() / "VOSSMERE.MDB") == before);
}

// The database in a folder on a FUSE mount whose disk takes no write of the restore's copy: the
// restore is given up after 5 seconds naming that folder, where the copy is written, never the
// source, which answered; the database stays as it was. Run in a child process, which is ended
// should the restore never return; the disk gives up after the restore has, so that the child,
// whose copy's thread still waits on it, can end.
TEST_F(RestoreOnFuseTest, ACopyWhoseOwnDiskTakesNoWriteNamesThatDisk) {
    fs::create_directory(fresh_.folder() / "saved");
    const std::string copy = (fresh_.folder() / "saved" / "VOSSMERE.MDB").string();
    backupDatabase(fresh_.conn(), copy);
    backupDatabase(fresh_.conn(), (beneath() / "VOSSMERE.MDB").string());
    gConn().reset();
    const std::string before = bytesOf(beneath() / "VOSSMERE.MDB");
    const auto mount = layer({"--hold-writes", ".part-"});
    if (!mount || !mount->mounted())
        GTEST_SKIP() << noLayer(mount);
    const std::string folder = fs::canonical(mountPoint()).string();

    const test::GuardedResult result = test::runGuarded(
        [&] {
            try {
                restoreDatabase(copy, (mountPoint() / "VOSSMERE.MDB").string());
            } catch (const ServerError& e) {
                mount->letHeldGo();
                std::fprintf(stderr, "%s\n", e.description().c_str());
                const bool named =
                    e.description().find("for 5 seconds, as '" + folder +
                                         "', where the copy is written, gave no answer") != std::string::npos;
                const bool blamed =
                    e.description().find("as '" + copy + "' gave no answer") != std::string::npos;
                return named && !blamed ? 0 : 2;
            }
            mount->letHeldGo();
            return 1;
        },
        40);

    EXPECT_TRUE(result.returned) << result.describe();
    EXPECT_EQ(result.code, 0);
    EXPECT_TRUE(bytesOf(beneath() / "VOSSMERE.MDB") == before);
}

// Another program holds a file open on a FUSE mount whose disk then stops answering to anything
// asked of that file; everything the restore touches is on the local disk. The restore looks for
// programs that hold the database open without asking the stopped share about that file (the layer
// says when it holds a request), and puts the copy in place. The test waits on whichever comes
// first, the restore's end or a request the layer holds, never on a clock.
TEST_F(RestoreOnFuseTest, AFileAnotherProgramHoldsOnAStoppedShareHoldsUpNoRestore) {
    const fs::path told = fresh_.folder() / "held";
    ASSERT_EQ(::mkfifo(told.c_str(), 0600), 0);
    const int heard = ::open(told.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(heard, 0);
    std::ofstream(beneath() / "notes.txt") << "notes";
    const auto mount = layer({"--hold-after-open", "notes", "--tell-held", told.string()});
    if (!mount || !mount->mounted()) {
        ::close(heard);
        GTEST_SKIP() << noLayer(mount);
    }
    fs::create_directory(fresh_.folder() / "saved");
    const std::string copy = (fresh_.folder() / "saved" / "VOSSMERE.MDB").string();
    fresh_.exec("INSERT INTO tblCompany ([Company Name]) VALUES ('In The Copy')");
    backupDatabase(fresh_.conn(), copy);
    gConn().reset();
    const std::string notes = (mountPoint() / "notes.txt").string();
    test::OtherProcess holder([&] { return ::open(notes.c_str(), O_RDONLY | O_CLOEXEC) >= 0; });
    ASSERT_TRUE(holder.holding());

    const int ended = ::eventfd(0, EFD_CLOEXEC);
    std::string error;
    std::thread restore([&] {
        try {
            restoreDatabase(copy, live());
        } catch (const ServerError& e) {
            error = e.description();
        }
        const std::uint64_t one = 1;
        (void)!::write(ended, &one, sizeof one);
    });
    pollfd waits[2] = {{ended, POLLIN, 0}, {heard, POLLIN, 0}};
    bool asked = false;
    for (;;) {
        if (::poll(waits, 2, -1) < 0)
            continue;
        if (waits[0].revents & POLLIN)
            break;
        if (waits[1].revents & POLLIN) {
            asked = true;
            break;
        }
        if (waits[1].revents)
            waits[1].fd = -1; // the layer has ended
    }
    mount->letHeldGo();
    restore.join();
    ::close(ended);
    ::close(heard);

    EXPECT_FALSE(asked) << "the restore asked the stopped share about a file another program holds there";
    EXPECT_EQ(error, "");
    EXPECT_EQ(Connection::openToRead(live())
                  ->query("SELECT count(*) FROM tblCompany WHERE [Company Name] = 'In The Copy'")[0]
                  .toInt64(),
              1);
}

} // namespace
} // namespace qel

namespace qel {
namespace {

// The state letter of the first thread of the process `pid` ('Z' once it has ended, whatever its
// other threads still wait on); '?' when it cannot be read.
char firstThreadState(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(in, line) || line.rfind(')') == std::string::npos || line.rfind(')') + 2 >= line.size())
        return '?';
    return line[line.rfind(')') + 2];
}

// A process that checks a database on a share that stops answering once the file is open (every
// request for its status, SQLite's own inside its lock on the files of the process, held by the
// tests' layer) gives the check up after 5 seconds, and then ends when the program ends, as the
// main window's close ends it: it does not wait to close its own connection, which would wait on
// SQLite's lock for as long as the share gives no answer. The test sees the process's first thread
// end while the share still holds the check, then lets the share answer.
TEST_F(RestoreOnFuseTest, TheProgramEndsWhileACheckItGaveUpWaitsOnTheShare) {
    backupDatabase(fresh_.conn(), (beneath() / "VOSSMERE.MDB").string());
    const auto mount = layer({"--hold-after-open", "VOSSMERE"});
    if (!mount || !mount->mounted())
        GTEST_SKIP() << noLayer(mount);
    const std::string chosen = (mountPoint() / "VOSSMERE.MDB").string();
    int checked[2];
    ASSERT_EQ(::pipe2(checked, O_CLOEXEC), 0);
    std::fflush(nullptr);
    const pid_t program = ::fork();
    ASSERT_GE(program, 0);
    if (program == 0) {
        // The program's own connection stays open, as the program's does until it ends.
        std::shared_ptr<Connection> own = Connection::openToRead(live());
        const DatabasePathCheck check = checkDatabasePath(chosen);
        const char given =
            check.refusal && check.refusal->ends_with("gave no answer for 5 seconds.") ? 'y' : 'n';
        (void)!::write(checked[1], &given, 1);
        endNowWhileWorkIsLeft(7);
        // Otherwise the program ends as it does: its connection closed, then exit.
        own.reset();
        std::exit(3);
    }
    ::close(checked[1]);
    char given = '?';
    ASSERT_EQ(::read(checked[0], &given, 1), 1);
    ::close(checked[0]);
    EXPECT_EQ(given, 'y') << "the check was not given up as getting no answer";
    // The first thread ends with the process; the check's thread stays held by the share until it
    // answers. A first thread still alive once the process has stopped running is waiting.
    bool ended = false;
    for (int idle = 0; idle < 3000 && !ended; ++idle) {
        ended = firstThreadState(program) == 'Z';
        if (!ended)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(ended) << "the program did not end while the share held its check";
    mount->letHeldGo();
    int status = 0;
    ASSERT_EQ(::waitpid(program, &status, 0), program);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 7);
}

} // namespace
} // namespace qel

namespace qel {
namespace {

// A restore's source is read through the file, never through pages mapped into memory, also where
// SQLite maps them for every connection (a build of SQLite, or a program, that sets a default): a
// mapped page of a share that stops answering would stop the reading thread where no read can be
// bounded. In a process of its own whose SQLite maps up to a gigabyte of every database, for a
// source with changes beside it and for one without.
TEST(RestoreSourceTest, IsReadWithoutPagesMappedIntoMemory) {
    test::FreshDatabase fresh;
    const std::string still = (fresh.folder() / "still.mdb").string();
    backupDatabase(fresh.conn(), still);
    const std::string inUse = fresh.path(); // the fixture's connection keeps its log beside it
    for (const std::string& source : {still, inUse}) {
        SCOPED_TRACE(source);
        const test::GuardedResult result = test::runGuarded([&] {
            sqlite3_shutdown();
            if (sqlite3_config(SQLITE_CONFIG_MMAP_SIZE, sqlite3_int64{1} << 30, sqlite3_int64{1} << 30) !=
                    SQLITE_OK ||
                sqlite3_initialize() != SQLITE_OK)
                return 2;
            return openRestoreSource(source)->query("PRAGMA mmap_size")[0].toInt64() == 0 ? 0 : 1;
        });
        EXPECT_TRUE(result.returned) << result.describe();
        EXPECT_EQ(result.code, 0) << "1: mapped, 2: SQLite not set up";
    }
}

} // namespace
} // namespace qel
