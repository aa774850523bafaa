// The shared connection, the statement routines and the db class.
#include "server/data/Database.h"
#include "server/data/Db.h"

#include "common/IniFile.h"
#include "common/Text.h"
#include "server/data/DatabaseFile.h"
#include "tests/testsupport/Files.h"
#include "tests/testsupport/FreshDatabase.h"
#include "tests/testsupport/SmallFileSystem.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <thread>

namespace qel {
namespace {

using test::bytesOf;
using test::makeForeignDatabase;
using test::namesIn;

class DatabaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The declared size 20 is what the recordset test expects as definedSize, and REAL is what
        // makes v come back as FieldType::Double.
        fresh_.exec("CREATE TABLE t (id INTEGER PRIMARY KEY, name TEXT(20) COLLATE NOCASE, v REAL)");
    }
    test::FreshDatabase fresh_;
};

TEST_F(DatabaseTest, RecordsetKeepsPaddedNamesAndOutlivesTheConnection) {
    fresh_.exec("INSERT INTO t VALUES (1, 'Main St', 2.5)");
    // The bracketed alias keeps its trailing spaces, and the test expects the field name with all
    // of them, both in field(0).name and as the key of rs[...].
    Recordset rs = ExecuteQueryReturnRS("SELECT name AS [Address         ], v FROM t");
    // Disconnecting before any field is read shows that the recordset holds its rows and field
    // descriptions without the connection it came from.
    db().Disconnect();
    ASSERT_EQ(rs.fieldCount(), 2u);
    EXPECT_EQ(rs.field(0).name, "Address         ");
    EXPECT_EQ(rs.field(0).type, FieldType::Text);
    EXPECT_EQ(rs.field(0).definedSize, 20);
    EXPECT_EQ(rs.field(1).type, FieldType::Double);
    EXPECT_EQ(rs["Address         "].toString(), "Main St");
}

TEST_F(DatabaseTest, ReturnDbDataRoundsHalfToEvenAndTreatsNoRowAsZero) {
    struct Case {
        const char* sql;
        std::int32_t expected;
    } cases[] = {
        {"SELECT v FROM t WHERE id = 99", 0},
        {"SELECT SUM(v) FROM t WHERE id = 99", 0},
        {"SELECT 2.5", 2},
        {"SELECT 3.5", 4},
        {"SELECT 7", 7},
    };
    // ReturnDbData turns the single value into an int32. No row and a SUM over no rows (NULL) both
    // give 0. A half rounds to the even neighbour, so 2.5 gives 2 and 3.5 gives 4.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(ReturnDbData(c.sql), c.expected);
    }
    // A text that is no number is not taken as 0: the expected error carries the pass-through
    // number and the Conversion kind.
    try {
        ReturnDbData("SELECT 'abc'");
        FAIL() << "a text is no number";
    } catch (const ServerError& e) {
        EXPECT_EQ(e.number(), kPassedThrough);
        EXPECT_EQ(e.kind(), ErrorKind::Conversion);
    }
}

TEST_F(DatabaseTest, FailedDbConnKeepsThePreviousConnection) {
    fresh_.exec("INSERT INTO t VALUES (1, 'a', 1)");
    try {
        // The failed open must name GetDbConnection as its help context and leave the earlier
        // connection in place, which the row count of 1 afterwards shows.
        db().dbConn((fresh_.folder() / "missing.mdb").string());
        FAIL() << "a missing file must not open";
    } catch (const ServerError& e) {
        EXPECT_EQ(e.number(), kPassedThrough);
        EXPECT_EQ(e.helpContext(), "GetDbConnection");
    }
    EXPECT_EQ(ReturnDbData("SELECT COUNT(*) FROM t"), 1);
}

TEST_F(DatabaseTest, SwitchConnectionKeepsTheConnectionUnlessTheOpenAndTheCheckSucceed) {
    fresh_.exec("INSERT INTO t VALUES (1, 'a', 1)");
    const auto other = fresh_.folder() / "other.mdb";
    // A copy of the shipped database holds tblDefaults, so readsDefaults passes on it.
    std::filesystem::copy_file(QEL_SHIPPED_DATABASE, other);
    // A text file with content, so the expected cause is "not a database" rather than an empty
    // file.
    std::ofstream(fresh_.folder() / "text.mdb") << "this is not a database file, just some text long enough";
    // switchConnection runs the check on the newly opened connection before it replaces the shared
    // one. This check fails on any file without tblDefaults.
    const auto readsDefaults = [](Connection& c) { firstValue(c, "Select DefaultYear from tblDefaults"); };
    // Refuses even a good file, so that case shows the switch is undone after the open itself
    // succeeded.
    const auto refuses = [](Connection&) {
        throw ServerError(kErrDatabase, "check", "not this system's database", ErrorKind::InvalidArgument);
    };
    struct Case {
        const char* name;
        std::string path;
        std::function<void(Connection&)> check;
        const char* cause; // in the raised description; nullptr when the switch succeeds
    } cases[] = {
        {"missing file", (fresh_.folder() / "missing.mdb").string(), readsDefaults, "missing.mdb"},
        {"no path", "", readsDefaults, "No database path is set."},
        {"a text file", (fresh_.folder() / "text.mdb").string(), readsDefaults, "not a database"},
        {"the check refuses", other.string(), refuses, "not this system's database"},
        {"a database of this system", other.string(), readsDefaults, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Keeping the shared pointer lets a failed switch be checked to leave the very same
        // Connection object in place, not merely an equal one.
        const std::shared_ptr<Connection> before = gConn();
        try {
            const auto conn = switchConnection(c.path, c.check);
            // Only the last case gets here, so the new connection is shared and its path is the
            // copied database.
            EXPECT_EQ(c.cause, nullptr) << "the switch must fail";
            EXPECT_EQ(gConn(), conn);
            EXPECT_EQ(gConn()->path(), other.string());
        } catch (const ServerError& e) {
            ASSERT_NE(c.cause, nullptr) << e.description();
            EXPECT_NE(e.description().find(c.cause), std::string::npos) << e.description();
            EXPECT_EQ(gConn(), before);
            // The fixture's table t with its one row answers, so statements still go to the
            // fixture's file.
            EXPECT_EQ(ReturnDbData("SELECT COUNT(*) FROM t"), 1) << "the previous connection is in use";
        }
    }
}

// A file the switch refuses stays byte for byte as it was, with nothing made beside it: the
// check reads it before the program's connection could write its journal mode into it.
TEST_F(DatabaseTest, ASwitchThatIsRefusedLeavesTheFileAsItWas) {
    const auto folder = fresh_.folder() / "chosen";
    const auto readsDefaults = [](Connection& c) { firstValue(c, "Select DefaultYear from tblDefaults"); };
    const auto refuses = [](Connection&) {
        throw ServerError(kErrDatabase, "check", "not this system's database", ErrorKind::InvalidArgument);
    };
    const struct {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
        std::function<void(Connection&)> check;
        const char* cause;
    } cases[] = {
        {"an empty file", [](const auto& p) { std::ofstream(p).flush(); }, readsDefaults,
         "the file is empty"},
        {"a database of another kind", [&](const auto& p) { makeForeignDatabase(p, "DELETE"); },
         readsDefaults, "no such table: tblDefaults"},
        {"a database of another kind in WAL mode", [&](const auto& p) { makeForeignDatabase(p, "WAL"); },
         readsDefaults, "no such table: tblDefaults"},
        {"a database of this system the check refuses",
         [](const auto& p) { std::filesystem::copy_file(QEL_SHIPPED_DATABASE, p); }, refuses,
         "not this system's database"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptying and remaking the folder for each case lets namesIn see only what that case
        // made.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directory(folder);
        const auto path = folder / "VOSSMERE.MDB";
        c.make(path);
        // Bytes read before the switch expose any write the refused open makes, including to the
        // header where SQLite records WAL mode.
        const std::string before = bytesOf(path);
        try {
            switchConnection(path.string(), c.check);
            ADD_FAILURE() << "the switch must fail";
        } catch (const ServerError& e) {
            EXPECT_NE(e.description().find(c.cause), std::string::npos) << e.description();
        }
        EXPECT_EQ(bytesOf(path), before);
        // The folder must list only the database: no journal or other file may appear beside it.
        EXPECT_EQ(namesIn(folder), std::vector<std::string>{"VOSSMERE.MDB"});
        // The shared connection stays on the fixture's database through every refused case.
        EXPECT_EQ(gConn()->path(), fresh_.path());
    }
}

TEST_F(DatabaseTest, NotADatabaseFileDoesNotOpen) {
    const auto junk = fresh_.folder() / "junk.mdb";
    {
        std::FILE* f = std::fopen(junk.c_str(), "w");
        std::fputs("this is not a database file, just some text long enough to matter", f);
        std::fclose(f);
    }
    // The junk file fails to open. Because t is empty here, a count of 0 shows the fixture's
    // connection still answers.
    EXPECT_THROW(db().dbConn(junk.string()), ServerError);
    EXPECT_EQ(ReturnDbData("SELECT COUNT(*) FROM t"), 0);
}

TEST_F(DatabaseTest, AfterDisconnectEveryStatementFails) {
    db d;
    // Disconnect gives 1 also on the second call, when nothing is left to close.
    EXPECT_EQ(d.Disconnect(), 1);
    EXPECT_EQ(d.Disconnect(), 1);
    // The unary plus turns each capture-less lambda into a plain function pointer, so all four
    // share one element type in the braced list.
    for (auto run : {+[] { ExecuteQueryReturnRS("SELECT 1"); }, +[] { ExecuteQuery("DELETE FROM t"); },
                     +[] { ReturnDbData("SELECT 1"); }, +[] { db().ExecuteSql("DELETE FROM t"); }}) {
        try {
            run();
            FAIL() << "expected not connected";
        } catch (const ServerError& e) {
            EXPECT_EQ(e.number(), kPassedThrough);
            EXPECT_EQ(e.kind(), ErrorKind::NotConnected);
        }
    }
    try {
        d.ReturnValue("SELECT 1");
        FAIL();
    } catch (const ServerError& e) {
        EXPECT_EQ(e.kind(), ErrorKind::NotConnected);
        // ReturnValue differs from the routines above: its NotConnected error carries a number
        // other than kPassedThrough.
        EXPECT_NE(e.number(), kPassedThrough) << "ReturnValue passes the underlying error on";
    }
    // CmdExe raises nothing and reports the failure as a nonzero return.
    EXPECT_NE(d.CmdExe("SELECT 1"), 0);
    // Reconnecting through d makes the free functions answer again, so Disconnect acted on the
    // shared connection, not on d alone.
    d.dbConn(fresh_.path());
    EXPECT_EQ(ReturnDbData("SELECT 1"), 1);
}

TEST_F(DatabaseTest, ConstraintViolationKeepsItsKindAndCause) {
    fresh_.exec("INSERT INTO t VALUES (1, 'a', 1)");
    try {
        // Id 1 is already taken, so the primary key fails.
        db().ExecuteSql("INSERT INTO t VALUES (1, 'b', 2)");
        FAIL();
    } catch (const ServerError& e) {
        EXPECT_EQ(e.number(), kPassedThrough);
        EXPECT_EQ(e.kind(), ErrorKind::Constraint);
        EXPECT_NE(e.description().find("UNIQUE constraint failed"), std::string::npos) << e.description();
        // The cause in words; the statement, which quotes the user's values, is not shown.
        EXPECT_EQ(e.description().find("INSERT INTO t"), std::string::npos) << e.description();
        // The help file and context name the class and the method that raised.
        EXPECT_EQ(e.helpFile(), "db");
        EXPECT_EQ(e.helpContext(), "ExecuteSql");
    }
    // CmdExe reports the same failure as kErrConstraint instead of throwing.
    EXPECT_EQ(db().CmdExe("INSERT INTO t VALUES (1, 'b', 2)"), kErrConstraint);
}

TEST_F(DatabaseTest, TwoStatementsAreRefusedAndNeitherRuns) {
    fresh_.exec("INSERT INTO t VALUES (1, 'a', 1)");
    // In the second text the later statement would drop the table. Both must be refused before
    // either part runs.
    for (const char* sql : {"DELETE FROM t; DELETE FROM t", "DELETE FROM t; DROP TABLE t"}) {
        SCOPED_TRACE(sql);
        try {
            db().ExecuteSql(sql);
            FAIL();
        } catch (const ServerError& e) {
            // The count of 1 after the loop shows that not even the first DELETE ran.
            EXPECT_EQ(e.kind(), ErrorKind::InvalidArgument);
        }
        EXPECT_THROW(db().ReturnValue(std::string(sql)), ServerError);
    }
    EXPECT_EQ(ReturnDbData("SELECT COUNT(*) FROM t"), 1);
    // A trailing semicolon followed by a SQL comment still counts as one statement and is
    // accepted.
    EXPECT_TRUE(db().ExecuteSql("UPDATE t SET v = 2 WHERE id = 1;  -- one statement\n"));
    // Success means the statement ran, not that it changed a row.
    EXPECT_TRUE(db().ExecuteSql("UPDATE t SET v = 3 WHERE id = 99")) << "no matching row is no failure";
}

TEST_F(DatabaseTest, ExecuteSqlBindsTypedTextAsItIs) {
    // The text holds a quote, a semicolon and a comment marker. Bound as a parameter, it is stored
    // literally and table t survives.
    const std::string typed = "O'Hara'; DROP TABLE t; --";
    EXPECT_TRUE(db().ExecuteSql("INSERT INTO t VALUES (?, ?, 1)", {Variant(1), Variant(typed)}));
    EXPECT_EQ(fresh_.value("SELECT name FROM t WHERE id = 1"), Variant(typed));
    try {
        // The one bound value reuses id 1, so the bound path raises the same Constraint error as
        // plain SQL.
        db().ExecuteSql("INSERT INTO t VALUES (?, 'b', 2)", {Variant(1)});
        FAIL();
    } catch (const ServerError& e) {
        EXPECT_EQ(e.number(), kPassedThrough);
        EXPECT_EQ(e.kind(), ErrorKind::Constraint);
        EXPECT_EQ(e.helpContext(), "ExecuteSql");
    }
}

TEST_F(DatabaseTest, ReturnValueKeepsTheColumnsType) {
    fresh_.exec("CREATE TABLE d (day DATE, yes BOOLEAN)");
    fresh_.exec("INSERT INTO d VALUES ('2024-06-01', 1)");
    fresh_.exec("INSERT INTO t VALUES (1, 'Ann', NULL)");
    db d;
    // The DATE column's text comes back as a Date and the BOOLEAN 1 as true.
    EXPECT_EQ(d.ReturnValue("SELECT day FROM d"), Variant(Date(2024, 6, 1)));
    EXPECT_EQ(d.ReturnValue("SELECT yes FROM d"), Variant(true));
    EXPECT_EQ(d.ReturnValue("SELECT name FROM t"), Variant("Ann"));
    // A NULL value and, below, no row at all both give the integer 0 rather than an empty Variant.
    EXPECT_EQ(d.ReturnValue("SELECT v FROM t"), Variant(0));
    EXPECT_EQ(d.ReturnValue("SELECT name FROM t WHERE id = 5"), Variant(0));
}

TEST(DatabaseUpgradeTest, ADatabaseMadeBeforeTheBonusChoiceGainsItWhenOpened) {
    test::TempFolder folder;
    const std::string path = (folder.path() / "old.mdb").string();
    sqlite3* file = nullptr;
    // The raw SQLite API builds a file with only tblAssets and one row, without the Bonus_Choice
    // column.
    ASSERT_EQ(sqlite3_open(path.c_str(), &file), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(
                  file,
                  "CREATE TABLE tblAssets (Asset_ID INTEGER PRIMARY KEY); INSERT INTO tblAssets VALUES (1)",
                  nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(file);
    for (int opening = 0; opening < 2; ++opening) { // the second opening finds it and adds nothing
        GetDbConnection(path);
        EXPECT_EQ(
            ReturnDbData("SELECT count(*) FROM pragma_table_info('tblAssets') WHERE name = 'Bonus_Choice'"),
            1);
        // The row that existed before the upgrade gets NULL in the added column.
        EXPECT_EQ(ReturnDbData("SELECT count(*) FROM tblAssets WHERE Bonus_Choice IS NULL"), 1);
        // Disconnecting makes the next pass open the file through GetDbConnection again.
        db().Disconnect();
    }
}

TEST(DatabaseStartTest, MissingIniGivesNoConnectionSilently) {
    test::TempFolder folder;
    // QEL_INI names a file the empty folder does not hold. The third argument 1 replaces any value
    // already set.
    setenv("QEL_INI", (folder.path() / "QELFA1.ini").c_str(), 1);
    // Dropping this thread's shared connection lets the test see that Main opens none.
    gConn().reset();
    // A missing INI reads as an empty DB_Path.
    EXPECT_EQ(GetPrivateString("DB_Path"), "");
    EXPECT_NO_THROW(Main());
    EXPECT_EQ(gConn(), nullptr);
    // The INI now exists, but its Data section has no DB_Path, and Main still opens nothing and
    // raises nothing.
    writeIniValue("Data", "Other", "x");
    EXPECT_NO_THROW(Main());
    EXPECT_EQ(gConn(), nullptr);
}

TEST(DatabaseStartTest, MainOpensTheIniPath) {
    test::FreshDatabase fresh(false);
    // The fixture made with false leaves the thread unconnected, so the connection afterwards must
    // come from Main.
    EXPECT_EQ(gConn(), nullptr);
    Main();
    ASSERT_NE(gConn(), nullptr);
    EXPECT_EQ(gConn()->path(), fresh.path());
    // dataSourceOf takes the Data Source part back out of the connection string, which must name
    // the same file.
    EXPECT_EQ(dataSourceOf(gConn()->connectionString()), fresh.path());
}

// A thread whose start-up connection failed reports that cause with every statement that finds no
// connection, until a connection opens.
TEST(DatabaseStartTest, TheStartUpFailureIsReportedByTheStatementsThatFindNoConnection) {
    test::FreshDatabase fresh(false);
    // DB_Path points into a folder that does not exist, so the start routine cannot open it.
    writeIniValue("Data", "DB_Path", (fresh.folder() / "moved" / "VOSSMERE.MDB").string());
    // A new thread has its own connection state, so the start routine runs there with the failing
    // path.
    std::thread([&] {
        db d; // the thread's first data server object runs the start routine, which fails
        ASSERT_EQ(gConn(), nullptr);
        for (auto run : {+[] { ExecuteQueryReturnRS("SELECT 1"); }, +[] { db().ExecuteSql("DELETE FROM t"); },
                         +[] { db().ReturnValue("SELECT 1"); }}) {
            try {
                run();
                ADD_FAILURE() << "expected not connected";
            } catch (const ServerError& e) {
                EXPECT_EQ(e.kind(), ErrorKind::NotConnected);
                EXPECT_NE(e.description().find("The connection at start failed: "), std::string::npos)
                    << e.description();
                // The reported cause quotes the path the INI named.
                EXPECT_NE(e.description().find("moved/VOSSMERE.MDB"), std::string::npos) << e.description();
            }
        }
        // Once a connection has opened, the start failure is no longer reported. After closing,
        // only the plain not-connected message remains.
        d.dbConn(fresh.path());
        d.Disconnect();
        try {
            ExecuteQueryReturnRS("SELECT 1");
            ADD_FAILURE() << "expected not connected";
        } catch (const ServerError& e) {
            EXPECT_EQ(e.description(), "The database is not connected.") << "a connection opened since";
        }
    }).join();
}

// The start checks the INI's file as a new database path is checked before anything writes to
// it: another program's SQLite file, and a database of this system that is damaged, are left
// byte for byte (journal mode included) with the file beside them that is named like a temporary
// copy, the thread has no connection, and the statements say why.
TEST(DatabaseStartTest, TheStartLeavesARefusedFileAndItsNeighboursAsTheyWere) {
    test::FreshDatabase fresh(false);
    const struct {
        const char* name;
        const char* file;
        const char* cause;
    } cases[] = {
        {"another program's file", "other.db",
         "' is not a database of this program: it has no table tblAssets."},
        {"a damaged database", "damaged/VOSSMERE.MDB", "' is damaged and cannot be used: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path file = fresh.folder() / c.file;
        std::filesystem::create_directories(file.parent_path());
        // The damaged copy is first set to journal mode DELETE, so its pages lie in the one file,
        // and then a page of tblDeprMethods is damaged.
        if (std::string(c.name) == "a damaged database") {
            std::filesystem::copy_file(fresh.path(), file);
            test::alterDatabase(file, "PRAGMA journal_mode=DELETE");
            test::damageTablePage(file.string(), "tblDeprMethods");
        } else {
            makeForeignDatabase(file, "DELETE");
        }
        // A file named like a temporary copy sits beside the database and must survive the refused
        // start unchanged.
        std::ofstream(file.string() + ".part-20240101") << "kept beside it";
        const auto names = namesIn(file.parent_path());
        // Names and bytes are taken before the INI points at the file, so anything the start
        // writes shows up.
        const std::string before = bytesOf(file);
        writeIniValue("Data", "DB_Path", file.string());
        std::thread([&] {
            db d; // the thread's first data server object runs the start routine
            EXPECT_EQ(gConn(), nullptr);
            // The stored start failure quotes the file's path and then the case's cause.
            EXPECT_NE(dataServerStartFailure().find("'" + file.string() + c.cause), std::string::npos)
                << dataServerStartFailure();
            try {
                ExecuteQueryReturnRS("SELECT 1");
                ADD_FAILURE() << "connected";
            } catch (const ServerError& e) {
                EXPECT_NE(e.description().find(c.cause), std::string::npos) << e.description();
            }
        }).join();
        EXPECT_EQ(bytesOf(file), before);
        EXPECT_EQ(namesIn(file.parent_path()), names);
    }
}

// A worker thread's scope opens the thread's own connection to the named file, whatever the INI
// file names, and closes it when the work ends, also when the work throws.
TEST(DatabaseStartTest, AThreadConnectionScopeClosesItsConnectionHoweverTheWorkEnds) {
    test::FreshDatabase fresh(false);
    writeIniValue("Data", "DB_Path", (fresh.folder() / "moved" / "VOSSMERE.MDB").string());
    std::thread([&] {
        for (const bool fails : {false, true}) {
            SCOPED_TRACE(fails ? "the work throws" : "the work ends");
            try {
                // The scope opens the path it is given, not the INI's missing path.
                const ThreadConnectionScope scope(fresh.path());
                ASSERT_NE(gConn(), nullptr);
                EXPECT_EQ(gConn()->path(), fresh.path());
                EXPECT_EQ(ReturnDbData("SELECT 7"), 7);
                // Throwing inside the try ends the scope by unwinding, and the connection must
                // still be closed afterwards.
                if (fails)
                    throw ServerError::invalidArgument("test", "work failed");
            } catch (const ServerError& e) {
                EXPECT_TRUE(fails) << e.description();
            }
            EXPECT_EQ(gConn(), nullptr);
        }
        // A scope whose open fails raises from its constructor and leaves the thread without a
        // connection.
        EXPECT_THROW(ThreadConnectionScope((fresh.folder() / "none" / "VOSSMERE.MDB").string()), ServerError);
        EXPECT_EQ(gConn(), nullptr);
    }).join();
}

// A thread's shared connection closes when the thread ends. An object of the thread that ends
// after it (made before the thread's first use of the connection, as a static at exit ends after
// the main thread's own objects) and lets go of the connection then finds it empty.
TEST(DatabaseStartTest, TheConnectionClosesWithItsThreadAndLaterObjectsFindItEmpty) {
    test::FreshDatabase fresh(false);
    std::weak_ptr<Connection> opened;
    bool emptyAfterwards = false;
    std::thread([&] {
        // Constructed here, before the thread first touches gConn, this thread_local is destroyed
        // after the connection's holder, since thread_local objects are destroyed in reverse order
        // of construction.
        thread_local struct EndsLast {
            bool* empty = nullptr;
            ~EndsLast() {
                // The holder has already ended, yet reset must still work and gConn must read as
                // empty.
                gConn().reset();
                *empty = gConn() == nullptr;
            }
        } endsLast;
        endsLast.empty = &emptyAfterwards;
        opened = GetDbConnection(fresh.path());
        EXPECT_EQ(ReturnDbData("SELECT 7"), 7);
    }).join();
    // The expired weak_ptr shows that nothing outside the thread kept the connection alive.
    EXPECT_TRUE(opened.expired()) << "the connection closed when its thread ended";
    EXPECT_TRUE(emptyAfterwards);
}

TEST(DatabaseStartTest, ConnectionStringsKeepTheirText) {
    EXPECT_EQ(GetConnectionString("/d/VOSSMERE.MDB"),
              "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/d/VOSSMERE.MDB;Persist Security Info=True;Jet "
              "OLEDB:Database Password=KWP58");
    // Only the file name is compared, because the folder is wherever the library lies.
    const std::string def = dataSourceOf(GetDefaultConnectionString());
    EXPECT_EQ(std::filesystem::path(def).filename(), "Plendrik.mdb");
    EXPECT_NO_THROW(db().dbConnection()) << "the default database ships beside the library";
}

// A database whose path is longer than SQLite takes is refused with what is wrong with it, the
// length of its path, not with SQLite's "unable to open database file"; one just short enough
// opens.
TEST(DatabasePathTest, APathLongerThanSQLiteTakesIsRefusedWithItsLength) {
    test::TempFolder folder;
    const std::size_t longest = 504; // SQLite's 512 less its journal's "-journal"
    // Three lengths: the longest that opens, one more, and far beyond.
    for (const std::size_t length : {longest, longest + 1, std::size_t(700)}) {
        SCOPED_TRACE(length);
        // Folders of up to 200 characters, then the database's own name, to `length` in all.
        const std::string name = "VOSSMERE.MDB";
        // Length less the separator and the 12-character name; for 504 that gives 491.
        const std::size_t folderLength = length - 1 - name.size();
        std::string dir = (std::filesystem::canonical(folder.path()) / std::to_string(length)).string();
        while (dir.size() < folderLength) {
            const std::size_t room = folderLength - dir.size();
            // When the remaining room fits one folder (room - 1 at most 200), the run fills it
            // exactly. Otherwise it takes at most 200 and leaves at least 3. For room 202: 199 'f'
            // plus "/" leaves 2, then "/f" fills it.
            dir += "/" + std::string(room - 1 <= 200 ? room - 1 : std::min<std::size_t>(200, room - 3), 'f');
        }
        std::filesystem::create_directories(dir);
        const std::filesystem::path path = std::filesystem::path(dir) / name;
        // The whole path must be exactly `length` characters, or the limit check below would test
        // the wrong case.
        ASSERT_EQ(path.string().size(), length);
        std::filesystem::copy_file(QEL_SHIPPED_DATABASE, path);

        // Gives nullopt for a path SQLite takes, otherwise the cause in words.
        const auto cause = pathTooLongForSqlite(path.string());
        if (length <= longest) {
            EXPECT_EQ(cause, std::nullopt);
            EXPECT_NO_THROW(Connection::open(path.string()));
            continue;
        }
        const std::string expected = "its path is " + std::to_string(length) +
                                     " characters long, and SQLite opens no database whose path is longer "
                                     "than 504 characters";
        EXPECT_EQ(cause, expected);
        try {
            Connection::open(path.string());
            ADD_FAILURE() << "opened";
        } catch (const ServerError& e) {
            // The path is quoted shortened in the middle, so the message stays readable.
            EXPECT_EQ(e.description(), "Could not open the database '" + shortenedPath(path.string()) +
                                           "': " + expected + ".");
        }
        // Opening to read is refused as well.
        EXPECT_THROW(Connection::openToRead(path.string()), ServerError);
    }
}

// A database on a file system that takes no write is refused with that cause, not with SQLite's
// "unable to open database file" alone.
TEST(DatabasePathTest, ADatabaseOnAReadOnlyFileSystemNamesIt) {
    test::TempFolder folder;
    const std::filesystem::path small = folder.path() / "small";
    std::filesystem::create_directory(small);
    // The first function copies the database onto the small file system. The second tries to open
    // it and returns the raised description, which must name a read-only file system.
    const auto result = test::onSmallFileSystem(
        small, 2048, true, [&] { std::filesystem::copy_file(QEL_SHIPPED_DATABASE, small / "VOSSMERE.MDB"); },
        [&]() -> std::string {
            try {
                Connection::open((small / "VOSSMERE.MDB").string());
                return "opened";
            } catch (const ServerError& e) {
                return e.description();
            }
        });
    // Mounting needs rights the test runner may lack. Then the test is skipped rather than failed.
    if (!result.mounted)
        GTEST_SKIP() << "no right to mount a file system of its own";
    ASSERT_TRUE(result.returned) << result.text;
    EXPECT_NE(result.text.find("Read-only file system"), std::string::npos) << result.text;
}

} // namespace
} // namespace qel
