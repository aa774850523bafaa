// Backup, restore and recognition of the database file.
#include "server/data/DatabaseFile.h"

#include "common/TempBeside.h"
#include "server/data/Database.h"
#include "tests/testsupport/Files.h"
#include "tests/testsupport/FreshDatabase.h"
#include "tests/testsupport/GuardedCall.h"
#include "tests/testsupport/OtherProcess.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <grp.h>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

namespace qel {
namespace {

namespace fs = std::filesystem;

using test::bytesOf;
using test::dropTable;
using test::makeForeignDatabase;
using test::namesIn;

void writeText(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

std::int64_t companyCount(const std::string& path) {
    auto conn = Connection::open(path);
    return conn->query("SELECT count(*) FROM tblCompany")[0].toInt64();
}

// What a run killed while it wrote a temporary copy beside `target` leaves there: the copy,
// holding `bytes`, as this program made it and unlocked, under the name `name`.
void leaveKilledCopy(const fs::path& target, const std::string& name, const std::string& bytes) {
    const fs::path folder = target.parent_path();
    const auto before = namesIn(folder);
    const auto killed = test::runGuarded([&] {
        TempBeside copy(target);
        copy.append(bytes);
        ::_exit(0);
        return 1;
    });
    ASSERT_TRUE(killed.returned) << killed.describe();
    for (const std::string& made : namesIn(folder))
        if (std::find(before.begin(), before.end(), made) == before.end())
            fs::rename(folder / made, folder / name);
    ASSERT_TRUE(fs::exists(folder / name));
}

// The temporary files beside the database: its name, then ".part-".
std::vector<std::string> partsIn(const fs::path& folder) {
    std::vector<std::string> parts;
    for (const std::string& name : namesIn(folder))
        if (name.find(".part-") != std::string::npos)
            parts.push_back(name);
    return parts;
}

class DatabaseFileTest : public ::testing::Test {
protected:
    fs::path file(const std::string& name) const { return fresh_.folder() / name; }
    std::string live() const { return fresh_.path(); }
    void addCompany(const std::string& name) const {
        fresh_.conn().execute("INSERT INTO tblCompany ([Company Name]) VALUES (?)", {Variant(name)});
    }

    test::FreshDatabase fresh_;
};

TEST_F(DatabaseFileTest, BackupWhileConnectedHoldsTheSameRowsAndTheConnectionGoesOn) {
    addCompany("Before Backup");
    fs::create_directory(file("saved"));
    const std::string target = file("saved/VOSSMERE.MDB").string();

    backupDatabase(fresh_.conn(), target);
    addCompany("After Backup");

    EXPECT_TRUE(isSystemDatabase(target));
    auto copy = Connection::open(target);
    EXPECT_EQ(copy->query("PRAGMA integrity_check")[0].toString(), "ok");
    EXPECT_EQ(copy->query("SELECT count(*) FROM tblCompany")[0].toInt64(),
              fresh_.value("SELECT count(*) FROM tblCompany").toInt64() - 1);
    EXPECT_EQ(
        copy->query("SELECT count(*) FROM tblCompany WHERE [Company Name] = 'Before Backup'")[0].toInt64(),
        1);
    EXPECT_EQ(copy->query("SELECT count(*) FROM tblAssets")[0].toInt64(),
              fresh_.value("SELECT count(*) FROM tblAssets").toInt64());
    copy.reset();
    EXPECT_EQ(namesIn(file("saved")), std::vector<std::string>{"VOSSMERE.MDB"});
}

// The backup command copies the thread's connected database; without a connection it writes
// nothing and says so, so the caller copies the file instead.
TEST_F(DatabaseFileTest, BackupOfTheConnectedDatabaseNeedsAConnection) {
    addCompany("Connected Co");
    ASSERT_TRUE(backupConnectedDatabase(file("copy.mdb").string()));
    EXPECT_EQ(companyCount(file("copy.mdb").string()), companyCount(live()));
    gConn().reset();
    EXPECT_FALSE(backupConnectedDatabase(file("other.mdb").string()));
    EXPECT_FALSE(fs::exists(file("other.mdb")));
}

TEST_F(DatabaseFileTest, BackupReplacesAnExistingFile) {
    const fs::path target = file("old.mdb");
    writeText(target, "an older file");
    backupDatabase(fresh_.conn(), target.string());
    EXPECT_TRUE(isSystemDatabase(target.string()));
}

TEST_F(DatabaseFileTest, BackupOntoTheDatabaseItselfIsRefused) {
    addCompany("Kept");
    EXPECT_THROW(backupDatabase(fresh_.conn(), live()), ServerError);
    EXPECT_EQ(fresh_.value("SELECT count(*) FROM tblCompany WHERE [Company Name] = 'Kept'").toInt64(), 1);
}

TEST_F(DatabaseFileTest, BackupFailingPartWayLeavesTheTargetAsItWas) {
    const fs::path target = file("old.mdb");
    writeText(target, "an older file");
    const auto before = namesIn(fresh_.folder());
    try {
        backupDatabase(fresh_.conn(), target.string(),
                       [](int, int) { throw std::runtime_error("disk full"); });
        FAIL() << "the copy was abandoned";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "disk full");
    }
    EXPECT_EQ(bytesOf(target), "an older file");
    EXPECT_EQ(namesIn(fresh_.folder()), before);
}

TEST_F(DatabaseFileTest, BackupIntoAMissingFolderFails) {
    try {
        backupDatabase(fresh_.conn(), file("no such folder/VOSSMERE.MDB").string());
        FAIL() << "the folder is missing";
    } catch (const ServerError& e) {
        EXPECT_EQ(e.kind(), ErrorKind::Io);
        EXPECT_NE(e.description().find("no such folder"), std::string::npos) << e.description();
    }
}

TEST_F(DatabaseFileTest, RecognisesOnlyDatabasesOfThisSystem) {
    writeText(file("text.mdb"), "not a database at all, just some text that is long enough");
    sqlite3* raw = nullptr;
    sqlite3_open(file("other.mdb").c_str(), &raw);
    sqlite3_exec(raw, "CREATE TABLE tblAssets (id INTEGER); CREATE TABLE notes (t TEXT)", nullptr, nullptr,
                 nullptr);
    sqlite3_close(raw);
    backupDatabase(fresh_.conn(), file("copy.mdb").string());
    backupDatabase(fresh_.conn(), file("nopasswords.mdb").string());
    dropTable(file("nopasswords.mdb"), "tblPasswords");

    const struct {
        const char* name;
        std::string path;
        bool expected;
    } cases[] = {
        {"missing file", file("missing.mdb").string(), false},
        {"text file", file("text.mdb").string(), false},
        {"database of another kind", file("other.mdb").string(), false},
        {"database of this system without tblPasswords", file("nopasswords.mdb").string(), false},
        {"folder", fresh_.folder().string(), false},
        {"the live database", live(), true},
        {"a backup", file("copy.mdb").string(), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(isSystemDatabase(c.path), c.expected);
    }
}

TEST_F(DatabaseFileTest, RestoreBringsBackTheCopysData) {
    const std::string copy = file("copy.mdb").string();
    backupDatabase(fresh_.conn(), copy);
    addCompany("Added After The Copy");
    const auto companiesInCopy = companyCount(copy);
    gConn().reset();

    restoreDatabase(copy, live());

    EXPECT_EQ(companyCount(live()), companiesInCopy);
    GetDbConnection(live());
    EXPECT_EQ(fresh_.value("SELECT count(*) FROM tblCompany WHERE [Company Name] = 'Added After The Copy'")
                  .toInt64(),
              0);
    addCompany("Still Writable");
    gConn().reset();
    EXPECT_EQ(namesIn(fresh_.folder()), (std::vector<std::string>{"QELFA1.ini", "VOSSMERE.MDB", "copy.mdb"}));
}

TEST_F(DatabaseFileTest, RestoreTakesWhatTheSourcesLogHolds) {
    // A source still open elsewhere keeps recent rows in its write-ahead log; a plain file copy
    // would lose them.
    const std::string source = file("source.mdb").string();
    backupDatabase(fresh_.conn(), source);
    gConn().reset();
    auto writer = Connection::open(source);
    writer->execute("PRAGMA wal_autocheckpoint=0");
    writer->execute("INSERT INTO tblCompany ([Company Name]) VALUES ('Only In The Log')");
    ASSERT_TRUE(fs::exists(source + "-wal"));

    restoreDatabase(source, live());
    writer.reset();

    auto restored = Connection::open(live());
    EXPECT_EQ(restored->query("SELECT count(*) FROM tblCompany WHERE [Company Name] = 'Only In The Log'")[0]
                  .toInt64(),
              1);
}

TEST_F(DatabaseFileTest, RestoreRefusesAFileOfAnotherKindAndLeavesTheDatabase) {
    writeText(file("VOSSMERE2.MDB"), "some text");
    gConn().reset();
    const std::string before = bytesOf(live());
    try {
        restoreDatabase(file("VOSSMERE2.MDB").string(), live());
        FAIL() << "the source is no database of this system";
    } catch (const ServerError& e) {
        EXPECT_EQ(e.kind(), ErrorKind::InvalidArgument);
    }
    EXPECT_EQ(bytesOf(live()), before);
}

TEST_F(DatabaseFileTest, RestoreFailingPartWayLeavesTheDatabaseUntouched) {
    const std::string copy = file("copy.mdb").string();
    backupDatabase(fresh_.conn(), copy);
    addCompany("Live Only");
    gConn().reset();
    const std::string before = bytesOf(live());
    const auto filesBefore = namesIn(fresh_.folder());

    int calls = 0;
    EXPECT_THROW(restoreDatabase(copy, live(),
                                 [&](int copied, int total) {
                                     EXPECT_LE(copied, total);
                                     if (++calls == 2)
                                         throw ServerError(28, "test", "disk full", ErrorKind::Io);
                                 }),
                 ServerError);

    EXPECT_EQ(calls, 2);
    EXPECT_EQ(bytesOf(live()), before);
    EXPECT_EQ(namesIn(fresh_.folder()), filesBefore);
}

TEST_F(DatabaseFileTest, RestoreIsRefusedWhileTheDatabaseIsOpen) {
    const std::string copy = file("copy.mdb").string();
    backupDatabase(fresh_.conn(), copy);
    addCompany("Live Only");
    try {
        restoreDatabase(copy, live());
        FAIL() << "the database is still open";
    } catch (const ServerError& e) {
        EXPECT_EQ(e.kind(), ErrorKind::Io);
        EXPECT_NE(e.description().find("in use"), std::string::npos) << e.description();
    }
    EXPECT_EQ(fresh_.value("SELECT count(*) FROM tblCompany WHERE [Company Name] = 'Live Only'").toInt64(),
              1);
}

// A copy onto a symbolic link (a backup drive, a synced folder) goes to the file the link names;
// the link stays and names the copy, and nothing is left beside either.
TEST_F(DatabaseFileTest, ACopyOntoASymbolicLinkReplacesTheFileItNames) {
    const std::string source = file("source.mdb").string();
    backupDatabase(fresh_.conn(), source);
    {
        auto conn = Connection::open(source);
        conn->execute("INSERT INTO tblCompany ([Company Name]) VALUES ('Only In The Source')");
    }
    const struct {
        const char* name;
        std::function<void(const std::string& link)> copy;
    } cases[] = {
        {"a backup", [&](const std::string& link) { backupDatabase(fresh_.conn(), link); }},
        {"a copy of a file", [&](const std::string& link) { copyDatabaseFile(source, link); }},
        {"a restore",
         [&](const std::string& link) {
             gConn().reset();
             restoreDatabase(source, link);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(file("drive"));
        fs::remove_all(file("chosen"));
        fs::create_directory(file("drive"));
        fs::create_directory(file("chosen"));
        const fs::path real = file("drive/VOSSMERE.MDB");
        const fs::path link = file("chosen/VOSSMERE.MDB");
        writeText(real, "the copy before");
        fs::create_symlink(fs::relative(real, link.parent_path()), link);

        c.copy(link.string());

        EXPECT_TRUE(fs::is_symlink(link));
        EXPECT_TRUE(isSystemDatabase(real.string()));
        EXPECT_EQ(namesIn(file("drive")), std::vector<std::string>{"VOSSMERE.MDB"});
        EXPECT_EQ(namesIn(file("chosen")), std::vector<std::string>{"VOSSMERE.MDB"});
    }
    // The restore put the source's rows in the file the link names.
    EXPECT_EQ(Connection::open(file("chosen/VOSSMERE.MDB").string())
                  ->query("SELECT count(*) FROM tblCompany WHERE [Company Name] = 'Only In The Source'")[0]
                  .toInt64(),
              1);
}

// A target that no copy can take the place of is refused with the cause, and nothing at it or
// beside it changes.
TEST_F(DatabaseFileTest, ACopyIsRefusedWhereItWouldNotReachTheChosenFile) {
    const struct {
        const char* name;
        std::function<void(const fs::path& target)> make;
        const char* cause;
    } cases[] = {
        {"a file of two names",
         [](const fs::path& t) {
             writeText(t.parent_path() / "elsewhere.mdb", "the copy before");
             fs::create_hard_link(t.parent_path() / "elsewhere.mdb", t);
         },
         "it has 2 names (hard links), and a new version would leave the other name with the old content"},
        {"a link that leads nowhere", [](const fs::path& t) { fs::create_symlink("gone.mdb", t); },
         "where no file is"},
        {"links in a loop",
         [](const fs::path& t) {
             fs::create_symlink("loop.mdb", t);
             fs::create_symlink(t.filename(), t.parent_path() / "loop.mdb");
         },
         "leads round in a loop"},
        {"a link to a folder",
         [](const fs::path& t) {
             fs::create_directory(t.parent_path() / "folder");
             fs::create_symlink("folder", t);
         },
         "which is a folder, not a file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(file("chosen"));
        fs::create_directory(file("chosen"));
        const fs::path target = file("chosen/VOSSMERE.MDB");
        c.make(target);
        const auto names = namesIn(file("chosen"));
        try {
            backupDatabase(fresh_.conn(), target.string());
            ADD_FAILURE() << "taken";
        } catch (const ServerError& e) {
            EXPECT_EQ(e.kind(), ErrorKind::Io);
            EXPECT_NE(e.description().find("The copy cannot take the place of '" + target.string() + "': "),
                      std::string::npos)
                << e.description();
            EXPECT_NE(e.description().find(c.cause), std::string::npos) << e.description();
        }
        EXPECT_EQ(namesIn(file("chosen")), names);
        if (fs::exists(file("chosen/elsewhere.mdb"))) {
            EXPECT_EQ(bytesOf(file("chosen/elsewhere.mdb")), "the copy before");
        }
    }
}

// A copy of the database that passes for a database of this system but is damaged.
std::string damagedCopy(Connection& conn, const fs::path& target) {
    backupDatabase(conn, target.string());
    test::damageTablePage(target.string(), "tblDeprMethods");
    return target.string();
}

TEST_F(DatabaseFileTest, IntegrityCheckPassesASoundDatabaseAndRefusesADamagedOne) {
    EXPECT_NO_THROW(refuseDamagedDatabase(live()));
    // What is no database at all is left to the caller.
    writeText(file("text.mdb"), "some text");
    EXPECT_NO_THROW(refuseDamagedDatabase(file("text.mdb").string()));
    EXPECT_NO_THROW(refuseDamagedDatabase(file("missing.mdb").string()));
    const std::string damaged = damagedCopy(fresh_.conn(), file("damaged.mdb"));
    ASSERT_TRUE(isSystemDatabase(damaged));
    try {
        refuseDamagedDatabase(damaged);
        FAIL() << "the damaged copy passed";
    } catch (const ServerError& e) {
        EXPECT_EQ(e.kind(), ErrorKind::Io);
        EXPECT_NE(e.description().find("The database '" + damaged + "' is damaged and cannot be used: "),
                  std::string::npos)
            << e.description();
    }
}

TEST_F(DatabaseFileTest, RestoreRefusesADamagedCopyAndTheLiveRowsStay) {
    const std::string damaged = damagedCopy(fresh_.conn(), file("damaged.mdb"));
    addCompany("Live Only");
    const std::int64_t companies = companyCount(live());
    gConn().reset();
    const std::string before = bytesOf(live());

    try {
        restoreDatabase(damaged, live());
        FAIL() << "the damaged copy was restored";
    } catch (const ServerError& e) {
        EXPECT_NE(e.description().find("is damaged"), std::string::npos) << e.description();
    }

    EXPECT_EQ(bytesOf(live()), before);
    EXPECT_EQ(companyCount(live()), companies);
    auto conn = Connection::open(live());
    EXPECT_EQ(conn->query("PRAGMA integrity_check")[0].toString(), "ok");
}

TEST_F(DatabaseFileTest, ARestoreRemovesTheCopyAnInterruptedRestoreLeftBehind) {
    const std::string copy = file("copy.mdb").string();
    backupDatabase(fresh_.conn(), copy);
    gConn().reset();
    // What a restore killed part-way leaves: its copy and the copy's journal, both unlocked.
    const std::string stale = live() + ".part-0badc0de";
    leaveKilledCopy(live(), fs::path(stale).filename().string(), bytesOf(copy));
    writeText(stale + "-journal", "journal");
    // A copy of a run still at work is locked and stays.
    TempBeside running{fs::path(live())};
    ASSERT_TRUE(fs::exists(running.path()));

    restoreDatabase(copy, live());

    EXPECT_FALSE(fs::exists(stale));
    EXPECT_FALSE(fs::exists(stale + "-journal"));
    EXPECT_TRUE(fs::exists(running.path()));
}

// A restore killed in its copy (here a child process that ends there, as a kill would end it)
// leaves its temporary copy beside the database; the next time the program takes the database
// up, at the start or through a new database path, the copy goes. A copy that a running write
// still holds locked stays.
TEST_F(DatabaseFileTest, TakingTheDatabaseUpRemovesTheCopyOfARestoreThatWasKilled) {
    const struct {
        const char* name;
        std::function<void(const std::string& path)> takeUp;
    } starts[] = {
        {"the start", [](const std::string& path) { GetDbConnection(path); }},
        {"a new database path",
         [](const std::string& path) {
             switchConnection(path, [](Connection& conn) { refuseForeignDatabase(conn); });
         }},
    };
    const std::string copy = file("copy.mdb").string();
    backupDatabase(fresh_.conn(), copy);
    for (const auto& s : starts) {
        SCOPED_TRACE(s.name);
        gConn().reset();
        // Made first: a temporary file made after the kill would itself sweep the copy away.
        const TempBeside running{fs::path(live())};
        const auto killed = test::runGuarded([&] {
            restoreDatabase(copy, live(), [](int copied, int total) {
                if (copied > 0 && copied < total)
                    ::_exit(0);
            });
            return 1;
        });
        ASSERT_TRUE(killed.returned) << killed.describe();
        ASSERT_EQ(killed.code, 0) << "the copy ended before it was killed";
        const auto left = [&] {
            std::vector<std::string> parts;
            for (const std::string& name : namesIn(fresh_.folder()))
                if (name.find(".part-") != std::string::npos)
                    parts.push_back(name);
            return parts;
        };
        ASSERT_GT(left().size(), 1u) << "the killed restore left no copy";

        s.takeUp(live());

        EXPECT_EQ(left(), std::vector<std::string>{running.path().filename().string()});
    }
}

TEST_F(DatabaseFileTest, TheLongestNameTheFolderTakesIsCopiedTo) {
    // 249 bytes: the temporary copy's suffix (14) and its journal's (8) would pass the folder's
    // 255.
    const std::string name = std::string(245, 'v') + ".MDB";
    fs::create_directory(file("long"));
    const std::string target = file("long/" + name).string();

    backupDatabase(fresh_.conn(), target);
    EXPECT_TRUE(isSystemDatabase(target));
    addCompany("After The Backup");
    const auto companies = companyCount(live());
    gConn().reset();
    restoreDatabase(live(), target);

    EXPECT_EQ(Connection::openToRead(target)->query("SELECT count(*) FROM tblCompany")[0].toInt64(),
              companies);
    EXPECT_EQ(namesIn(file("long")), std::vector<std::string>{name});
}

TEST_F(DatabaseFileTest, ACopyKeepsThePermissionsOfTheDatabase) {
    for (const fs::perms mode : {fs::perms::owner_read | fs::perms::owner_write,
                                 fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read}) {
        SCOPED_TRACE(static_cast<int>(mode));
        fs::permissions(live(), mode);
        const fs::path target = file("backup-" + std::to_string(static_cast<int>(mode)) + ".mdb");
        // A new file and a file that was readable by everyone both end with the database's mode.
        backupDatabase(fresh_.conn(), target.string());
        EXPECT_EQ(fs::status(target).permissions(), mode);
        fs::permissions(target, fs::perms::all);
        backupDatabase(fresh_.conn(), target.string());
        EXPECT_EQ(fs::status(target).permissions(), mode);
    }
}

TEST_F(DatabaseFileTest, ARestoredDatabaseKeepsThePermissionsOfTheLiveFile) {
    const std::string copy = file("copy.mdb").string();
    backupDatabase(fresh_.conn(), copy);
    fs::permissions(copy, fs::perms::all);
    fs::permissions(live(), fs::perms::owner_read | fs::perms::owner_write);
    gConn().reset();

    restoreDatabase(copy, live());

    EXPECT_EQ(fs::status(live()).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

// Every operation on a file the user chooses refuses a named pipe at once, without opening it
// (opening it would wait for a writer, reading it for data that never come). Each call runs
// guarded, so a test fails rather than hangs; its code says how it ended.
TEST_F(DatabaseFileTest, ANamedPipeIsRefusedAtOnce) {
    fs::create_directory(file("chosen"));
    const std::string pipe = file("chosen/VOSSMERE.MDB").string();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string backup = file("backup.mdb").string();
    backupDatabase(fresh_.conn(), backup);
    // 0: refused with the cause; 1: refused with another cause; 2: taken.
    const auto refusedNamingThePipe = [](const auto& call) {
        try {
            call();
            return 2;
        } catch (const ServerError& e) {
            return e.description().find("it is a named pipe, not a file") != std::string::npos ? 0 : 1;
        }
    };
    const struct {
        const char* name;
        std::function<int()> call;
    } cases[] = {
        {"the program's connection", [&] { return refusedNamingThePipe([&] { Connection::open(pipe); }); }},
        {"a connection that only reads",
         [&] { return refusedNamingThePipe([&] { Connection::openToRead(pipe); }); }},
        {"the database check",
         [&] { return refusedNamingThePipe([&] { switchConnection(pipe, [](Connection&) {}); }); }},
        {"recognition", [&] { return isSystemDatabase(pipe) ? 2 : 0; }},
        // What is no database is left to the callers of the integrity check.
        {"the integrity check",
         [&] {
             refuseDamagedDatabase(pipe);
             return 0;
         }},
        {"a restore from it",
         [&] {
             try {
                 restoreDatabase(pipe, live());
                 return 2;
             } catch (const ServerError& e) {
                 return e.kind() == ErrorKind::InvalidArgument ? 0 : 1;
             }
         }},
        {"a copy of it", [&] { return refusedNamingThePipe([&] { copyDatabaseFile(pipe, backup + "2"); }); }},
        {"a backup onto it",
         [&] { return refusedNamingThePipe([&] { backupDatabase(fresh_.conn(), pipe); }); }},
        {"a copy onto it", [&] { return refusedNamingThePipe([&] { copyDatabaseFile(backup, pipe); }); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = test::runGuarded(c.call);
        EXPECT_TRUE(result.returned) << result.describe();
        EXPECT_EQ(result.code, 0);
        EXPECT_TRUE(fs::is_fifo(pipe));
    }
}

// What the checks refuse, they leave byte for byte as it was, with nothing made beside it; a
// database of this system they take is left as it was too.
TEST_F(DatabaseFileTest, TheChecksLeaveTheFileTheyReadAsItWas) {
    // A backup of this system's database, changed by `sql`.
    const auto alteredBackup = [&](std::string sql) {
        return [this, sql](const fs::path& p) {
            backupDatabase(fresh_.conn(), p.string());
            test::alterDatabase(p, sql);
        };
    };
    const struct {
        const char* name;
        std::function<void(const fs::path&)> make;
        const char* cause; // why it is no database of this system; nullptr: it is one
    } files[] = {
        {"an empty file", [](const fs::path& p) { writeText(p, ""); }, "the file is empty"},
        {"a text file", [](const fs::path& p) { writeText(p, "some text that only has the right name"); },
         "its tables cannot be read (file is not a database)"},
        {"a database of another kind", [&](const fs::path& p) { makeForeignDatabase(p, "DELETE"); },
         "it has no table tblAssets"},
        {"a database of another kind in WAL mode", [&](const fs::path& p) { makeForeignDatabase(p, "WAL"); },
         "it has no table tblAssets"},
        {"a database of another kind with a log it never folded in",
         [&](const fs::path& p) {
             makeForeignDatabase(p, "WAL");
             test::writeLeavingLog(p, "INSERT INTO notes VALUES ('pending')");
         },
         "it has no table tblAssets"},
        {"this system's database without tblPasswords", alteredBackup("DROP TABLE tblPasswords"),
         "it has no table tblPasswords"},
        {"this system's database without tblAssets.book_cost",
         alteredBackup("ALTER TABLE tblAssets RENAME COLUMN book_cost TO book_cost_gone"),
         "it has no column book_cost in its table tblAssets"},
        {"this system's database without tblPeriodDepr.depr",
         alteredBackup("ALTER TABLE tblPeriodDepr RENAME COLUMN depr TO depr_gone"),
         "it has no column depr in its table tblPeriodDepr"},
        {"this system's database without tblCompany.dtPeriod",
         alteredBackup("ALTER TABLE tblCompany RENAME COLUMN dtPeriod TO dtPeriod_gone"),
         "it has no column dtPeriod in its table tblCompany"},
        {"this system's database without tblDefaults.DefaultYear",
         alteredBackup("ALTER TABLE tblDefaults RENAME COLUMN DefaultYear TO DefaultYear_gone"),
         "it has no column DefaultYear in its table tblDefaults"},
        {"this system's database without its saved query", alteredBackup("DROP VIEW qryAssetDescriptions"),
         "it has no saved query qryAssetDescriptions"},
        {"every table of this system with one column each",
         [&](const fs::path& p) {
             std::string sql;
             for (const char* table : {"tblAssets", "tblAssetDescription", "tblBookMethods", "tblCompany",
                                       "tblDefaults", "tblDepr", "tblPeriodDepr", "tblAccounts",
                                       "tblLocations", "tblPasswords", "tblDeprClass", "tblDeprMethods"})
                 sql += std::string("CREATE TABLE ") + table + " (id INTEGER);";
             test::alterDatabase(p, sql);
         },
         "it has no column Asset_num in its table tblAssets"},
        {"a backup of this system's database",
         [&](const fs::path& p) { backupDatabase(fresh_.conn(), p.string()); }, nullptr},
        {"a backup of this system's database with a log it never folded in",
         [&](const fs::path& p) {
             backupDatabase(fresh_.conn(), p.string());
             test::writeLeavingLog(p, "INSERT INTO tblCompany ([Company Name]) VALUES ('Only In The Log')");
         },
         nullptr},
        {"a database made before the bonus choice was kept",
         alteredBackup("ALTER TABLE tblAssets RENAME COLUMN Bonus_Choice TO Bonus_Choice_gone"), nullptr},
    };
    const fs::path folder = file("chosen");
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        fs::remove_all(folder);
        fs::create_directory(folder);
        const fs::path path = folder / "VOSSMERE.MDB";
        f.make(path);
        const auto names = namesIn(folder);
        std::vector<std::string> before;
        for (const std::string& name : names)
            before.push_back(bytesOf(folder / name));

        const auto cause = notASystemDatabase(path.string());
        EXPECT_EQ(cause.has_value(), f.cause != nullptr);
        if (cause && f.cause) {
            EXPECT_NE(cause->find(f.cause), std::string::npos) << *cause;
        }
        EXPECT_NO_THROW(refuseDamagedDatabase(path.string()));
        // Refused before the live database, still open here, is looked at; the check of a new
        // connection refuses it before anything writes to it.
        if (f.cause) {
            try {
                restoreDatabase(path.string(), live());
                ADD_FAILURE() << "restored";
            } catch (const ServerError& e) {
                EXPECT_EQ(e.description(),
                          "The file '" + path.string() +
                              "' is not a database of this program: " + cause.value_or("(taken)") + ".");
            }
            EXPECT_THROW(
                switchConnection(path.string(), [](Connection& conn) { refuseForeignDatabase(conn); }),
                ServerError);
        }

        EXPECT_EQ(namesIn(folder), names);
        for (std::size_t i = 0; i < names.size() && i < before.size(); ++i)
            EXPECT_EQ(bytesOf(folder / names[i]), before[i]) << names[i] << " changed";
    }
}

// A copy whose source has a write-ahead log that was never folded in holds what the log holds;
// the source and its log are read, not changed.
TEST_F(DatabaseFileTest, ACopyReadsThroughTheSourcesLogAndLeavesBoth) {
    fs::create_directory(file("chosen"));
    const fs::path source = file("chosen/VOSSMERE.MDB");
    backupDatabase(fresh_.conn(), source.string());
    test::writeLeavingLog(source, "INSERT INTO tblCompany ([Company Name]) VALUES ('Only In The Log')");
    const std::string fileBefore = bytesOf(source);
    const std::string logBefore = bytesOf(source.string() + "-wal");
    gConn().reset();

    restoreDatabase(source.string(), live());

    EXPECT_EQ(bytesOf(source), fileBefore);
    EXPECT_EQ(bytesOf(source.string() + "-wal"), logBefore);
    EXPECT_EQ(namesIn(file("chosen")), (std::vector<std::string>{"VOSSMERE.MDB", "VOSSMERE.MDB-wal"}));
    auto restored = Connection::open(live());
    EXPECT_EQ(restored->query("SELECT count(*) FROM tblCompany WHERE [Company Name] = 'Only In The Log'")[0]
                  .toInt64(),
              1);
}

// Taking the database up sweeps only the copies that runs of this program left and nobody holds.
// Beside the database stay: a user's file named like a copy, and copies of this program's making
// that another process holds (open and fcntl-locked; open only; in use as its database, with its
// log and the log's index, which hold its committed row). Once let go, those copies go.
TEST_F(DatabaseFileTest, TakingTheDatabaseUpKeepsWhatIsNoLeftoverOrIsHeld) {
    gConn().reset();
    const fs::path target = live();
    const fs::path folder = fresh_.folder();
    const auto beside = [&](const std::string& suffix) { return live() + suffix; };
    writeText(beside(".part-20261212"), "the user's own notes");

    leaveKilledCopy(target, "VOSSMERE.MDB.part-0a1b2c3d", "half a copy");
    test::OtherProcess locked([&] {
        const int fd = ::open(beside(".part-0a1b2c3d").c_str(), O_RDWR);
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        return fd >= 0 && ::fcntl(fd, F_SETLK, &lock) == 0;
    });
    leaveKilledCopy(target, "VOSSMERE.MDB.part-0bad0011", "half a copy");
    test::OtherProcess opened([&] { return ::open(beside(".part-0bad0011").c_str(), O_RDONLY) >= 0; });
    leaveKilledCopy(target, "VOSSMERE.MDB.part-0badf00d", bytesOf(target));
    test::OtherProcess working([&] {
        sqlite3* db = nullptr;
        return sqlite3_open_v2(beside(".part-0badf00d").c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) ==
                   SQLITE_OK &&
               sqlite3_exec(db,
                            "PRAGMA journal_mode=WAL; INSERT INTO tblCompany ([Company Name]) "
                            "VALUES ('Written Elsewhere')",
                            nullptr, nullptr, nullptr) == SQLITE_OK &&
               fs::exists(beside(".part-0badf00d-wal"));
    });
    ASSERT_TRUE(locked.holding());
    ASSERT_TRUE(opened.holding());
    ASSERT_TRUE(working.holding());
    const std::vector<std::string> all{"VOSSMERE.MDB.part-0a1b2c3d",     "VOSSMERE.MDB.part-0bad0011",
                                       "VOSSMERE.MDB.part-0badf00d",     "VOSSMERE.MDB.part-0badf00d-shm",
                                       "VOSSMERE.MDB.part-0badf00d-wal", "VOSSMERE.MDB.part-20261212"};
    ASSERT_EQ(partsIn(folder), all);

    GetDbConnection(live());

    EXPECT_EQ(partsIn(folder), all);
    EXPECT_EQ(test::bytesOf(beside(".part-20261212")), "the user's own notes");
    EXPECT_EQ(Connection::openToRead(beside(".part-0badf00d"))
                  ->query("SELECT count(*) FROM tblCompany WHERE [Company Name] = 'Written Elsewhere'")[0]
                  .toInt64(),
              1);

    // Let go, the copies are leftovers like any other; the user's file stays.
    locked.end();
    opened.end();
    working.end();
    GetDbConnection(live());
    EXPECT_EQ(partsIn(folder), std::vector<std::string>{"VOSSMERE.MDB.part-20261212"});
}

// The user the restores of a copy the user may not write run as: "nobody" when the tests run as
// root (who may write every file), else the user running them.
constexpr uid_t kOrdinaryUser = 65534;
constexpr gid_t kOrdinaryGroup = 65534;

bool runningAsRoot() {
    return ::geteuid() == 0;
}

// Gives a file or folder to the ordinary user, when the tests can; as an ordinary user it is
// theirs already.
void giveToOrdinaryUser(const fs::path& path) {
    if (runningAsRoot()) {
        ASSERT_EQ(::chown(path.c_str(), kOrdinaryUser, kOrdinaryGroup), 0) << path;
    }
}

// Runs `call` in a child process as an ordinary user, bounded as runGuarded bounds it.
test::GuardedResult asOrdinaryUser(const std::function<int()>& call) {
    return test::runGuarded(
        [&] {
            if (runningAsRoot() && (::setgroups(0, nullptr) != 0 ||
                                    ::setresgid(kOrdinaryGroup, kOrdinaryGroup, kOrdinaryGroup) != 0 ||
                                    ::setresuid(kOrdinaryUser, kOrdinaryUser, kOrdinaryUser) != 0))
                return 120;
            return call();
        },
        60);
}

// Leaves beside the database at `path` the log and the log index of a program that had it open
// and was ended: a child opens it, runs `sql` (reads, or writes what stays in the log) and ends
// without closing it.
void leaveFilesOfAnEndedProgram(const fs::path& path, const std::string& sql) {
    const test::GuardedResult ended = test::runGuarded([&] {
        auto conn = Connection::open(path.string());
        conn->execute("PRAGMA wal_autocheckpoint=0");
        conn->query(sql);
        ::_exit(0);
        return 0;
    });
    ASSERT_TRUE(ended.returned) << ended.describe();
    ASSERT_TRUE(fs::exists(path.string() + "-wal"));
    ASSERT_TRUE(fs::exists(path.string() + "-shm"));
}

// A copy that the user may read but not write is restored, read as a file that cannot change:
// the restore ends at once with the copy's rows in place, and leaves the copy and the files beside
// it as they were. The restore runs as an ordinary user in a child process, which is ended should
// it not return.
TEST_F(DatabaseFileTest, ACopyTheUserCannotWriteIsRestored) {
    const struct {
        const char* name;
        bool othersFile;     // the copy and its files are another user's (else the user's own, 0444)
        const char* ended;   // what a program that was ended ran on it, leaving its log and index
        bool folderWritable; // the user may make files in its folder
    } sources[] = {
        {"another user's file, with the empty log and index of a program that was ended", true,
         "SELECT count(*) FROM tblCompany", false},
        {"another user's file, with the log of a program that was ended", true,
         "INSERT INTO tblCompany ([Company Name]) VALUES ('Only In The Log')", false},
        {"a read-only file, with the read-only empty log and index a connection left", false,
         "SELECT count(*) FROM tblCompany", true},
        {"a copy on read-only media, with nothing beside it", false, nullptr, false},
    };
    ASSERT_EQ(::chmod(fresh_.folder().c_str(), 0755), 0);
    const fs::path withoutTheCompany = file("without.mdb");
    backupDatabase(fresh_.conn(), withoutTheCompany.string());
    addCompany("Only In The Copy");
    for (const auto& s : sources) {
        SCOPED_TRACE(s.name);
        const fs::path folder = file("chosen");
        const fs::path liveFolder = file("live");
        for (const fs::path& f : {folder, liveFolder}) {
            fs::remove_all(f);
            fs::create_directory(f);
        }
        const fs::path source = folder / "VOSSMERE.MDB";
        backupDatabase(fresh_.conn(), source.string());
        if (s.ended)
            leaveFilesOfAnEndedProgram(source, s.ended);
        for (const std::string& name : namesIn(folder)) {
            if (!s.othersFile)
                giveToOrdinaryUser(folder / name);
            fs::permissions(folder / name,
                            fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        }
        if (s.folderWritable)
            giveToOrdinaryUser(folder);
        else
            fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                        fs::perms::group_exec | fs::perms::others_read |
                                        fs::perms::others_exec);
        // The database to restore into: the user's own, without the company of the copy.
        const fs::path live = liveFolder / "VOSSMERE.MDB";
        fs::copy_file(withoutTheCompany, live);
        giveToOrdinaryUser(liveFolder);
        giveToOrdinaryUser(live);
        const auto names = namesIn(folder);
        std::vector<std::string> before;
        for (const std::string& name : names)
            before.push_back(bytesOf(folder / name));

        const test::GuardedResult result = asOrdinaryUser([&] {
            try {
                restoreDatabase(source.string(), live.string());
            } catch (const ServerError& e) {
                std::fprintf(stderr, "restore refused: %s\n", e.description().c_str());
                return 1;
            }
            return 0;
        });

        EXPECT_TRUE(result.returned) << result.describe();
        EXPECT_EQ(result.code, 0);
        EXPECT_EQ(Connection::openToRead(live.string())
                      ->query("SELECT count(*) FROM tblCompany WHERE [Company Name] = 'Only In The Copy'")[0]
                      .toInt64(),
                  1);
        // What the log holds is restored with the file.
        if (s.ended && std::string_view(s.ended).starts_with("INSERT")) {
            EXPECT_EQ(
                Connection::openToRead(live.string())
                    ->query("SELECT count(*) FROM tblCompany WHERE [Company Name] = 'Only In The Log'")[0]
                    .toInt64(),
                1);
        }
        EXPECT_EQ(namesIn(folder), names);
        for (std::size_t i = 0; i < names.size() && i < before.size(); ++i)
            EXPECT_EQ(bytesOf(folder / names[i]), before[i]) << names[i] << " changed";
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add);
    }
}

// A copy whose source changes under it at every step starts again each time and would never
// end: it is given up after a few seconds without progress, with its cause, and the target stays
// as it was. Run in a child process, which is ended should the copy not return.
TEST_F(DatabaseFileTest, ACopyWhoseSourceKeepsChangingIsGivenUp) {
    const fs::path source = file("source.mdb");
    backupDatabase(fresh_.conn(), source.string());
    const fs::path target = file("copy.mdb");
    writeText(target, "an older copy");

    const test::GuardedResult result = test::runGuarded(
        [&] {
            auto reader = Connection::open(source.string());
            auto writer = Connection::open(source.string());
            try {
                backupDatabase(*reader, target.string(), [&](int, int) {
                    writer->execute("INSERT INTO tblCompany ([Company Name]) VALUES ('One More')");
                });
            } catch (const ServerError& e) {
                std::fprintf(stderr, "%s\n", e.description().c_str());
                return e.description().find("failed: it got no further than page 16 of ") !=
                                   std::string::npos &&
                               e.description().find(" for 5 seconds") != std::string::npos
                           ? 0
                           : 2;
            }
            return 1;
        },
        60);

    EXPECT_TRUE(result.returned) << result.describe();
    EXPECT_EQ(result.code, 0);
    EXPECT_EQ(bytesOf(target), "an older copy");
}

// A copy under a name the folder takes with little room to spare (a 252-byte name, one of 85
// three-byte characters) is restored: its source is read without a log beside it, whose name the
// folder would not take.
TEST_F(DatabaseFileTest, ACopyUnderTheLongestNamesIsRestored) {
    std::string euros;
    for (int i = 0; i < 85; ++i)
        euros += "\u20AC";
    const std::vector<std::string> names = {std::string(248, 'v') + ".mdb", euros};
    fs::create_directory(file("long"));
    addCompany("Before The Backup");
    const auto companies = companyCount(live());
    for (const std::string& name : names)
        backupDatabase(fresh_.conn(), file("long/" + name).string());
    addCompany("After The Backup");
    gConn().reset();

    for (const std::string& name : names) {
        SCOPED_TRACE(name.size());
        EXPECT_NO_THROW(restoreDatabase(file("long/" + name).string(), live()));
        EXPECT_EQ(companyCount(live()), companies);
    }
    std::vector<std::string> sorted = names;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(namesIn(file("long")), sorted);
}

// A backup is written only where it can be restored, and used as the database where it stands:
// a folder whose path leaves no room for the restore's copy beside it is refused with its
// length and the limit, in a message of a readable length.
TEST_F(DatabaseFileTest, ABackupFolderTooLongToRestoreIsRefusedWithItsLength) {
    const std::size_t longest = longestDatabasePath();
    const std::string name = "VOSSMERE.MDB";
    // Folders of 200 characters down to the length wanted.
    const auto folderOf = [&](std::size_t length) {
        fs::path folder = fs::canonical(fresh_.folder());
        while (folder.string().size() + 201 < length)
            folder /= std::string(200, 'f');
        return folder / std::string(length - folder.string().size() - 1, 'g');
    };
    const fs::path fits = folderOf(longest - name.size() - 1);
    fs::create_directories(fits);
    backupDatabase(fresh_.conn(), (fits / name).string());
    EXPECT_FALSE(tooLongToRestore((fits / name).string()));
    EXPECT_TRUE(isSystemDatabase((fits / name).string()));

    for (const std::size_t length : {longest - name.size(), std::size_t(4000)}) {
        SCOPED_TRACE(length);
        const fs::path folder = folderOf(length);
        fs::create_directories(folder);
        try {
            backupDatabase(fresh_.conn(), (folder / name).string());
            ADD_FAILURE() << "backed up";
        } catch (const ServerError& e) {
            EXPECT_NE(e.description().find("cannot take the backup: its path is " + std::to_string(length) +
                                           " characters long, and a backup's folder may be at most " +
                                           std::to_string(longest - name.size() - 1) + " characters long"),
                      std::string::npos)
                << e.description();
            EXPECT_LT(e.description().size(), 600u);
        }
        EXPECT_TRUE(tooLongToRestore((folder / name).string()));
        EXPECT_FALSE(fs::exists(folder / name));
    }
}

} // namespace
} // namespace qel
