// Shared connection and statement routines.
#include "server/data/Database.h"

#include "common/IniFile.h"
#include "common/ModuleFolder.h"
#include "common/TempBeside.h"
#include "server/data/DatabaseFile.h"
#include "server/data/Schema.h"

#include <filesystem>
#include <new>
#include <utility>

namespace qel {
namespace {

// What each thread keeps of the data server.
struct ThreadState {
    std::shared_ptr<Connection> conn;
    bool started = false;
    // Why Main found no connection; empty when it opened one or a connection has opened since.
    std::string startFailure;
    // What Main found beside the database and did about it, for the user: a journal of another
    // database set aside.
    std::string startNotice;
};

// The calling thread's state. Its connection closes when the thread ends, but the state itself
// is never destroyed: an object that ends after the thread's own objects (a static, which ends
// at exit after the main thread's thread-local objects) and lets go of the shared connection
// then finds an empty one, not a destroyed one. A connection opened that late is never closed.
ThreadState& threadState() {
    // Raw storage is trivially destructible, so it stays valid until the thread is gone.
    alignas(ThreadState) thread_local unsigned char storage[sizeof(ThreadState)];
    thread_local ThreadState* state = nullptr;
    if (!state) {
        state = new (storage) ThreadState;
        // Made after the state, so ended before anything made earlier in the thread.
        thread_local struct Closer {
            ~Closer() {
                state->conn.reset();
                std::string().swap(state->startFailure);
                std::string().swap(state->startNotice);
            }
        } closer;
    }
    return *state;
}

const char* const kProvider = "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=";
const char* const kSecurity = ";Persist Security Info=True;Jet OLEDB:Database Password=KWP58";

ServerError raisedFrom(const ServerError& e, std::string context) {
    return ServerError(kPassedThrough, e.source(), e.description(), e.kind(), "Database", std::move(context));
}

// The folder of the shared library (or program) this code is linked into.
std::string ownFolder() {
    return moduleFolder(reinterpret_cast<const void*>(&ownFolder));
}

enum class Opening { ToUse, ToRead };

// Opens the database file at `path` to use it, or only to read it (Connection::openToRead); a
// failure is raised as the routine `context` passes it on.
std::shared_ptr<Connection> openFile(const std::string& path, const char* context,
                                     Opening opening = Opening::ToUse) {
    try {
        if (path.empty())
            throw ServerError(kErrOpenDatabase, "Database", "No database path is set.", ErrorKind::Io);
        if (opening == Opening::ToRead)
            return Connection::openToRead(path);
        auto conn = Connection::open(path, GetConnectionString(path));
        addLaterColumns(*conn);
        return conn;
    } catch (const ServerError& e) {
        throw raisedFrom(e, context);
    }
}

// The temporary copies that writes to the database file left beside it when they were killed
// (a restore among them, which may be as large as the database) go when the program takes the
// file up; a copy that a running write still holds locked stays.
void sweepBeside(const Connection& conn) {
    std::error_code ec;
    const std::filesystem::path file = std::filesystem::canonical(conn.path(), ec);
    if (!ec)
        removeStaleTemps(file);
}

// Makes the connection the thread's shared one; a failed start no longer explains anything.
void share(std::shared_ptr<Connection> conn) {
    sweepBeside(*conn);
    ThreadState& state = threadState();
    state.conn = std::move(conn);
    state.startFailure.clear();
}

} // namespace

std::shared_ptr<Connection>& gConn() {
    return threadState().conn;
}

Connection& requireConnection() {
    const std::shared_ptr<Connection>& conn = threadState().conn;
    if (!conn)
        throw notConnectedError(kPassedThrough, "Database", "The database is not connected.");
    return *conn;
}

ServerError notConnectedError(std::int32_t number, const std::string& source, std::string description) {
    const std::string& startFailure = threadState().startFailure;
    if (!startFailure.empty())
        description += " The connection at start failed: " + startFailure;
    return ServerError(number, source, std::move(description), ErrorKind::NotConnected);
}

std::string GetPrivateString(const std::string& key) {
    return readIniValue("Data", key);
}

void Main() {
    try {
        // The INI's file is checked before anything writes to it (its journal mode, the columns
        // added later, the sweep beside it): a damaged file, or one that is no database of this
        // system, is left byte for byte as it was, with its neighbours, and the thread has no
        // connection. The file was checked whole when it came in (a new database path, a
        // restore); at each start its structure is, which reads it once.
        const std::string path = GetPrivateString("DB_Path");
        // A write another program was ended in the middle of is undone first, as any open of the
        // file to use it would: read without undoing it, the file is neither checked nor read.
        // A journal written for another database is set aside, never played back into this one.
        if (auto setAside = rollBackOwnInterruptedWrite(path))
            threadState().startNotice = std::move(*setAside);
        refuseDamagedDatabase(path, DamageCheck::Quick);
        refuseForeignDatabase(*openFile(path, "Main", Opening::ToRead));
        GetDbConnection(path);
    } catch (const ServerError& e) {
        // The library shows nothing; the statements that find no connection say why.
        threadState().startFailure = e.description();
    } catch (const std::exception& e) {
        threadState().startFailure = e.what();
    }
}

void startDataServerThread() {
    ThreadState& state = threadState();
    if (state.started)
        return;
    state.started = true;
    Main();
}

std::string dataServerStartFailure() {
    return threadState().startFailure;
}

std::string dataServerStartNotice() {
    return std::exchange(threadState().startNotice, {});
}

void restartDataServerThread() {
    ThreadState& state = threadState();
    state.conn.reset();
    state.startFailure.clear();
    state.startNotice.clear();
    state.started = false;
}

std::string GetConnectionString(const std::string& path) {
    return kProvider + path + kSecurity;
}

std::string GetDefaultConnectionString() {
    return GetConnectionString((std::filesystem::path(ownFolder()) / "Plendrik.mdb").string());
}

std::string dataSourceOf(const std::string& connectionString) {
    const std::string key = "Data Source=";
    const auto start = connectionString.find(key);
    if (start == std::string::npos)
        return {};
    const auto from = start + key.size();
    const auto end = connectionString.find(';', from);
    return connectionString.substr(from, end == std::string::npos ? std::string::npos : end - from);
}

std::shared_ptr<Connection> GetDbConnection(const std::string& path) {
    auto conn = openFile(path, "GetDbConnection");
    share(conn);
    return conn;
}

std::shared_ptr<Connection> switchConnection(const std::string& path,
                                             const std::function<void(Connection&)>& check) {
    startDataServerThread();
    // The check runs first on a connection that only reads, so a file it refuses is left byte
    // for byte as it was: the program's own connection writes its journal mode into the file.
    check(*openFile(path, "switchConnection", Opening::ToRead));
    auto conn = openFile(path, "switchConnection");
    check(*conn);
    share(conn);
    return conn;
}

std::shared_ptr<Connection> switchConnection(const std::string& path,
                                             const std::function<void(Connection&)>& check,
                                             const WhileWaiting& whileWaiting) {
    startDataServerThread();
    auto made = std::make_shared<std::shared_ptr<Connection>>();
    const bool answered = runWatched(
        [made, path, check](const Headway& headway) {
            check(*openFile(path, "switchConnection", Opening::ToRead));
            headway();
            auto conn = openFile(path, "switchConnection");
            headway();
            check(*conn);
            headway();
            sweepBeside(*conn);
            *made = std::move(conn);
        },
        whileWaiting);
    if (!answered)
        throw ServerError(kErrOpenDatabase, "switchConnection",
                          "The database '" + path + "' gave no answer for " +
                              std::to_string(kLongestWithoutAnswer.count()) + " seconds.",
                          ErrorKind::Io);
    std::shared_ptr<Connection> conn = std::move(*made);
    ThreadState& state = threadState();
    state.conn = conn;
    state.startFailure.clear();
    return conn;
}

ThreadConnectionScope::ThreadConnectionScope(const std::string& path) {
    // The scope gives the thread its connection: the start routine, which would check and open
    // the INI's file only to have it replaced, counts as run, so it cannot replace this one later.
    threadState().started = true;
    GetDbConnection(path);
}

ThreadConnectionScope::~ThreadConnectionScope() {
    threadState().conn.reset();
}

std::shared_ptr<Connection> GetADOConnection() {
    try {
        const std::string cs = GetDefaultConnectionString();
        return Connection::open(dataSourceOf(cs), cs);
    } catch (const ServerError& e) {
        throw raisedFrom(e, "GetADOConnection");
    }
}

Recordset ExecuteQueryReturnRS(std::string_view sql, Connection* conn, const std::vector<Variant>& params) {
    try {
        Connection& c = conn ? *conn : requireConnection();
        return c.query(sql, params);
    } catch (const ServerError& e) {
        throw raisedFrom(e, "ExecuteQueryReturnRS(" + std::string(sql) + ")");
    }
}

bool ExecuteQuery(std::string_view sql, Connection* conn, const std::vector<Variant>& params) {
    try {
        Connection& c = conn ? *conn : requireConnection();
        c.execute(sql, params);
        return true;
    } catch (const ServerError& e) {
        throw raisedFrom(e, "ExecuteQuery(" + std::string(sql) + ")");
    }
}

std::int32_t ReturnDbData(std::string_view sql, const std::vector<Variant>& params) {
    const Recordset rs = ExecuteQueryReturnRS(sql, nullptr, params);
    try {
        if (rs.IsBOF() && rs.IsEOF())
            return 0;
        const Variant& v = rs[0];
        return v.isNull() ? 0 : v.toInt32();
    } catch (const ServerError& e) {
        throw raisedFrom(e, "ReturnDbData");
    }
}

} // namespace qel
