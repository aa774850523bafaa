// Prepared statements, the program's SQL functions and transaction guards.
#include "server/data/Connection.h"

#include "tests/testsupport/FreshDatabase.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace qel {
namespace {

// No reference to a cached statement outlives the expression of a handle that is not kept: such
// a handle rewinds its statement when the expression ends, so a reference kept past it would step
// on through a read that nothing rewinds. `Statement& s = *conn.cached(q);` and
// `Statement& s = conn.cached(q).bind(1, v);` must not compile; a kept handle lends its statement.
template <typename Handle>
concept LendsByStar = requires(Handle&& h) {
    { *std::forward<Handle>(h) } -> std::same_as<Statement&>;
};
template <typename Handle>
concept LendsByArrow = requires(Handle&& h) {
    std::forward<Handle>(h).operator->();
};
static_assert(!LendsByStar<CachedStatement>);
static_assert(!LendsByArrow<CachedStatement>);
static_assert(!std::is_convertible_v<CachedStatement, Statement&>);
static_assert(
    !std::is_convertible_v<decltype(std::declval<CachedStatement>().bind(1, Variant())), Statement&>);
static_assert(!std::is_convertible_v<
              decltype(std::declval<CachedStatement>().bindAll(std::vector<Variant>{})), Statement&>);
static_assert(LendsByStar<CachedStatement&>);
static_assert(LendsByArrow<CachedStatement&>);
static_assert(std::is_convertible_v<CachedStatement&, Statement&>);

// A bind on a handle that is not kept gives a handle of its own, not a reference into the one
// that goes when the expression ends, so that `auto&& h = conn.cached(q).bind(1, v);` and
// `const auto& h = ...` keep a live handle; a kept handle's binds give that handle back.
template <typename Handle>
concept BindsByValue = requires(Handle&& h) {
    { std::forward<Handle>(h).bind(1, Variant()) } -> std::same_as<CachedStatement>;
    { std::forward<Handle>(h).bindAll(std::vector<Variant>{}) } -> std::same_as<CachedStatement>;
    { std::forward<Handle>(h).bindPointer(1, nullptr, "") } -> std::same_as<CachedStatement>;
};
template <typename Handle>
concept BindsByReference = requires(Handle&& h) {
    { std::forward<Handle>(h).bind(1, Variant()) } -> std::same_as<CachedStatement&>;
    { std::forward<Handle>(h).bindAll(std::vector<Variant>{}) } -> std::same_as<CachedStatement&>;
    { std::forward<Handle>(h).bindPointer(1, nullptr, "") } -> std::same_as<CachedStatement&>;
};
static_assert(BindsByValue<CachedStatement>);
static_assert(BindsByReference<CachedStatement&>);
// The statement cannot be taken out of its handle (`Statement s = std::move(*h);`): the cache
// and the handle's rewind would be left without it. (tests/server/data/compile builds that line
// and sees it refused.)
template <typename Handle>
concept GivesUpItsStatement = requires(Handle& h) {
    Statement(std::move(*h));
};
static_assert(!GivesUpItsStatement<CachedStatement>);
static_assert(!std::is_move_constructible_v<Statement>);

class ConnectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        fresh_.exec("CREATE TABLE t (id INTEGER PRIMARY KEY, name TEXT COLLATE NOCASE)");
    }
    std::int64_t count() const { return fresh_.value("SELECT COUNT(*) FROM t").toInt64(); }
    test::FreshDatabase fresh_;
};

TEST_F(ConnectionTest, TransactionCommitsOrRollsBack) {
    {
        Transaction tx(fresh_.conn());
        fresh_.exec("INSERT INTO t VALUES (1, 'a')");
        tx.commit();
    }
    {
        Transaction tx(fresh_.conn());
        fresh_.exec("INSERT INTO t VALUES (2, 'b')");
    }
    EXPECT_EQ(count(), 1);
}

TEST_F(ConnectionTest, NestedGuardRollsBackOnlyItsOwnWork) {
    Transaction outer(fresh_.conn());
    fresh_.exec("INSERT INTO t VALUES (1, 'a')");
    {
        Transaction inner(fresh_.conn());
        fresh_.exec("INSERT INTO t VALUES (2, 'b')");
    }
    {
        Transaction inner(fresh_.conn());
        fresh_.exec("INSERT INTO t VALUES (3, 'c')");
        inner.commit();
    }
    outer.commit();
    EXPECT_EQ(count(), 2);
    EXPECT_EQ(fresh_.value("SELECT SUM(id) FROM t").toInt64(), 4);
}

TEST_F(ConnectionTest, FailureInsideAGuardLeavesNothing) {
    fresh_.exec("INSERT INTO t VALUES (1, 'a')");
    EXPECT_THROW(
        {
            Transaction tx(fresh_.conn());
            fresh_.exec("INSERT INTO t VALUES (2, 'b')");
            fresh_.exec("INSERT INTO t VALUES (1, 'duplicate')");
            tx.commit();
        },
        ServerError);
    EXPECT_EQ(count(), 1);
}

TEST_F(ConnectionTest, CachedStatementIsReboundPerRow) {
    Transaction tx(fresh_.conn());
    for (int i = 1; i <= 3; ++i)
        fresh_.conn().cached("INSERT INTO t VALUES (?, ?)").bind(1, i).bind(2, "row").run();
    tx.commit();
    EXPECT_EQ(count(), 3);
}

// A cached statement read part-way holds a read open only while its handle lives: once the
// handle goes, also on a failure, another connection's commit is seen.
TEST_F(ConnectionTest, ACachedStatementReadPartWayIsRewoundWhenItsHandleGoes) {
    fresh_.exec("INSERT INTO t VALUES (1, 'a'), (2, 'b')");
    {
        CachedStatement first = fresh_.conn().cached("SELECT id FROM t ORDER BY id");
        ASSERT_TRUE(first.step());
        EXPECT_EQ(fresh_.conn().activeStatements(), std::vector<std::string>{"SELECT id FROM t ORDER BY id"});
    }
    EXPECT_TRUE(fresh_.conn().activeStatements().empty());
    try {
        CachedStatement failing = fresh_.conn().cached("SELECT id FROM t ORDER BY id");
        failing.step();
        throw std::runtime_error("a failure part-way");
    } catch (const std::runtime_error&) {
    }
    EXPECT_TRUE(fresh_.conn().activeStatements().empty());

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(fresh_.path().c_str(), &db), SQLITE_OK);
    sqlite3_busy_timeout(db, 5000);
    EXPECT_EQ(sqlite3_exec(db, "INSERT INTO t VALUES (3, 'c')", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    EXPECT_EQ(count(), 3);
}

// A handle bound in the expression that asked for it and kept by reference lives as long as the
// reference: its statement steps through its rows (under AddressSanitizer a reference into the
// handle that went at the end of the expression is a read of freed stack), and stays lent.
TEST_F(ConnectionTest, AHandleBoundWhereItWasAskedForAndKeptByReferenceLives) {
    fresh_.exec("INSERT INTO t VALUES (1, 'a'), (2, 'b'), (3, 'c')");
    const std::string sql = "SELECT name FROM t WHERE id >= ? ORDER BY id";
    {
        auto&& h = fresh_.conn().cached(sql).bind(1, 2);
        ASSERT_TRUE(h.step());
        EXPECT_EQ(h.column(0), Variant(std::string("b")));
        ASSERT_TRUE(h->step());
        EXPECT_EQ((*h).column(0), Variant(std::string("c")));
        EXPECT_FALSE(h.step());
        EXPECT_THROW(fresh_.conn().cached(sql), ServerError);
    }
    {
        const auto& h = fresh_.conn().cached(sql).bindAll({Variant(std::int64_t{3})});
        EXPECT_THROW(fresh_.conn().cached(sql), ServerError);
    }
    EXPECT_TRUE(fresh_.conn().activeStatements().empty());
    CachedStatement again = fresh_.conn().cached(sql).bind(1, 1);
    EXPECT_EQ(again.fetchAll().RecordCount(), 3u);
}

// A handle moved away from holds no statement: every use of it is refused, and only the handle
// it was moved to rewinds the statement.
TEST_F(ConnectionTest, AHandleMovedAwayFromIsRefusedWhereItIsUsed) {
    fresh_.exec("INSERT INTO t VALUES (1, 'a')");
    CachedStatement from = fresh_.conn().cached("SELECT name FROM t");
    CachedStatement to = std::move(from);
    const auto refused = [](const auto& use) {
        try {
            use();
            ADD_FAILURE() << "a moved-from handle was used";
        } catch (const ServerError& e) {
            EXPECT_EQ(e.kind(), ErrorKind::InvalidArgument);
            EXPECT_NE(e.description().find("moved away"), std::string::npos) << e.description();
        }
    };
    refused([&] { from.step(); });
    refused([&] { from->step(); });
    refused([&] { (*from).reset(); });
    refused([&] {
        Statement& s = from;
        s.run();
    });
    refused([&] { from.bind(1, 1); });
    refused([&] { std::move(from).bind(1, 1); });
    refused([&] { from.bindAll({}); });
    refused([&] { from.column(0); });
    refused([&] { from.fetchAll(); });
    ASSERT_TRUE(to.step());
    EXPECT_EQ(to.column(0), Variant(std::string("a")));
}

// A statement is lent once at a time: a second handle would rewind the first one's rows under it.
TEST_F(ConnectionTest, ACachedStatementIsNotLentTwice) {
    fresh_.exec("INSERT INTO t VALUES (1, 'a'), (2, 'b')");
    const std::string sql = "SELECT id FROM t ORDER BY id";
    {
        CachedStatement first = fresh_.conn().cached(sql);
        ASSERT_TRUE(first.step());
        try {
            CachedStatement second = fresh_.conn().cached(sql);
            ADD_FAILURE() << "lent twice";
        } catch (const ServerError& e) {
            EXPECT_EQ(e.kind(), ErrorKind::InvalidArgument);
            EXPECT_NE(e.description().find(sql), std::string::npos) << e.description();
        }
        EXPECT_EQ(first.column(0), Variant(std::int64_t{1}));
        ASSERT_TRUE(first.step());
        EXPECT_EQ(first.column(0), Variant(std::int64_t{2}));
    }
    CachedStatement again = fresh_.conn().cached(sql);
    ASSERT_TRUE(again.step());
    EXPECT_EQ(again.column(0), Variant(std::int64_t{1}));
}

// Refuses the connection's first `refusals` rollbacks, as SQLite refuses one that cannot be
// made (a full disk, an I/O error).
int refuseRollbacks(void* left, int action, const char* operation, const char*, const char*, const char*) {
    int& refusals = *static_cast<int*>(left);
    if (action == SQLITE_TRANSACTION && operation && std::string(operation) == "ROLLBACK" && refusals > 0) {
        --refusals;
        return SQLITE_DENY;
    }
    if (action == SQLITE_SAVEPOINT && operation && std::string(operation) == "ROLLBACK" && refusals > 0) {
        --refusals;
        return SQLITE_DENY;
    }
    return SQLITE_OK;
}

// A guard whose rollback is refused never leaves a transaction open under the next command: the
// rollback is made again, and a connection that cannot roll back refuses every statement after.
TEST_F(ConnectionTest, ARefusedRollbackLeavesNoTransactionOpen) {
    const struct {
        const char* name;
        bool nested;
        int refusals;
        bool closed;
    } cases[] = {
        {"refused once", false, 1, false},
        {"a savepoint's, refused once", true, 1, false},
        {"refused for good", false, 1000, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::FreshDatabase fresh;
        fresh.exec("CREATE TABLE t (id INTEGER PRIMARY KEY)");
        Connection& conn = fresh.conn();
        int refusals = c.refusals;
        {
            Transaction outer(conn);
            fresh.exec("INSERT INTO t VALUES (1)");
            {
                std::optional<Transaction> inner;
                if (c.nested)
                    inner.emplace(conn);
                fresh.exec("INSERT INTO t VALUES (2)");
                sqlite3_set_authorizer(conn.handle(), refuseRollbacks, &refusals);
                if (c.nested) {
                    inner.reset();
                    sqlite3_set_authorizer(conn.handle(), nullptr, nullptr);
                    EXPECT_TRUE(conn.inTransaction());
                    outer.commit();
                }
            }
        }
        sqlite3_set_authorizer(conn.handle(), nullptr, nullptr);
        EXPECT_EQ(conn.closedByRollback(), c.closed);
        if (c.closed) {
            try {
                conn.execute("INSERT INTO t VALUES (3)");
                ADD_FAILURE() << "a statement ran on a connection that could not roll back";
            } catch (const ServerError& e) {
                EXPECT_EQ(e.kind(), ErrorKind::NotConnected);
            }
            continue;
        }
        EXPECT_FALSE(conn.inTransaction());
        EXPECT_EQ(fresh.value("SELECT COUNT(*) FROM t").toInt64(), c.nested ? 1 : 0);
        Transaction next(conn);
        fresh.exec("INSERT INTO t VALUES (3)");
        next.commit();
        EXPECT_FALSE(conn.inTransaction());
    }
}

// The statements' cents are the engine's: half a cent to the even cent, the amount read to 15
// significant digits first (2.675 is 2.67499999... in binary and still rounds up).
TEST_F(ConnectionTest, StatementsRoundToCentsAsTheEngineDoes) {
    const struct {
        const char* sql;
        Variant expected;
    } cases[] = {
        {"125.125", Variant(125.12)}, {"125.135", Variant(125.14)},      {"2.675", Variant(2.68)},
        {"-0.125", Variant(-0.12)},   {"10000.0 / 60", Variant(166.67)}, {"'33.335'", Variant(33.34)},
        {"NULL", Variant()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(fresh_.value(std::string("SELECT roundToCents(") + c.sql + ")"), c.expected);
    }
}

// A function the program defines takes an object bound to its statement; asking for it again
// while a statement is being read changes nothing, where defining it again would fail.
void sqlNameOf(sqlite3_context* context, int, sqlite3_value** argv) {
    const auto* names =
        static_cast<const std::vector<std::string>*>(sqlite3_value_pointer(argv[0], "test.names"));
    if (!names) {
        sqlite3_result_error(context, "no names", -1);
        return;
    }
    const std::string& name = names->at(static_cast<std::size_t>(sqlite3_value_int(argv[1])));
    sqlite3_result_text(context, name.c_str(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
}

TEST_F(ConnectionTest, ADefinedFunctionTakesTheObjectBoundToItsStatement) {
    fresh_.exec("INSERT INTO t VALUES (0, 'a'), (1, 'b')");
    std::vector<std::string> names{"zero", "one"};
    fresh_.conn().defineFunction("nameOf", 2, sqlNameOf);
    Statement select = fresh_.conn().prepare("SELECT nameOf(?1, id) FROM t ORDER BY id");
    select.bindPointer(1, &names, "test.names");
    ASSERT_TRUE(select.step());
    EXPECT_EQ(select.column(0).toString(), "zero");
    EXPECT_NO_THROW(fresh_.conn().defineFunction("nameOf", 2, sqlNameOf));
    ASSERT_TRUE(select.step());
    EXPECT_EQ(select.column(0).toString(), "one");
    // Without its object, or from text that cannot bind one, the function fails.
    EXPECT_THROW(fresh_.conn().query("SELECT nameOf(NULL, 0)"), ServerError);
}

TEST_F(ConnectionTest, BoundTextIsNeverSql) {
    fresh_.exec("INSERT INTO t VALUES (1, 'Admin')");
    const Recordset rs = fresh_.conn().query("SELECT id FROM t WHERE name = ?", {Variant("' or ''='")});
    EXPECT_TRUE(rs.IsEOF());
    EXPECT_FALSE(fresh_.conn().query("SELECT id FROM t WHERE name = ?", {Variant("ADMIN")}).IsEOF())
        << "text compares ignoring case";
}

// A NUL never reaches a statement: a bound text drops it, and statement text that holds one is
// refused before SQLite reads it.
TEST_F(ConnectionTest, ANulNeverReachesAStatement) {
    fresh_.conn().execute("INSERT INTO t VALUES (1, ?)", {Variant(std::string("Desk\0top", 8))});
    EXPECT_EQ(fresh_.value("SELECT name FROM t WHERE id = 1").toString(), "Desktop");
    EXPECT_EQ(fresh_.value("SELECT length(CAST(name AS BLOB)) FROM t WHERE id = 1").toInt64(), 7);
    try {
        fresh_.conn().execute(std::string("INSERT INTO t VALUES (2, 'Desk\0top')", 36));
        FAIL() << "a statement holding a NUL ran";
    } catch (const ServerError& e) {
        EXPECT_EQ(e.kind(), ErrorKind::InvalidArgument);
        EXPECT_EQ(e.description(), "The statement holds a NUL character, which no statement may hold");
    }
    EXPECT_EQ(count(), 1);
}

// A failed statement is told by its cause in words; its text, which quotes the user's values,
// stays out of the description the user is shown.
TEST_F(ConnectionTest, AFailureTellsItsCauseWithoutTheStatement) {
    fresh_.exec("INSERT INTO t VALUES (1, 'a')");
    const struct {
        const char* name;
        std::string sql;
        ErrorKind kind;
        const char* description;
    } cases[] = {
        {"duplicate key", "INSERT INTO t VALUES (1, 'Private Value')", ErrorKind::Constraint,
         "UNIQUE constraint failed: t.id"},
        {"unknown table", "SELECT 'Private Value' FROM missing", ErrorKind::Sql, "no such table: missing"},
        {"two statements", "SELECT 1; SELECT 'Private Value'", ErrorKind::InvalidArgument,
         "Only one statement may run at a time"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            fresh_.conn().execute(c.sql);
            ADD_FAILURE() << "the statement ran";
        } catch (const ServerError& e) {
            EXPECT_EQ(e.kind(), c.kind);
            EXPECT_EQ(e.description(), c.description);
        }
    }
}

} // namespace
} // namespace qel
