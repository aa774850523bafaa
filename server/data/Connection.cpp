// SQLite connection, prepared statements and transaction guards.
#include "server/data/Connection.h"

#include "common/Convert.h"
#include "common/Money.h"
#include "common/RegularFile.h"
#include "common/Text.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <unistd.h>

namespace qel {
namespace {

std::string upper(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::toupper(c); });
    return out;
}

// The field shape of a declared column type: see the schema's type vocabulary.
Field fieldFromDeclType(std::string name, const char* declType) {
    Field f{std::move(name), FieldType::Text, 255};
    if (!declType)
        return f;
    const std::string t = upper(declType);
    auto has = [&](const char* word) { return t.find(word) != std::string::npos; };
    if (has("BOOL")) {
        f.type = FieldType::Boolean;
        f.definedSize = 2;
    } else if (has("DATE")) {
        f.type = FieldType::Date;
        f.definedSize = 8;
    } else if (has("MEMO")) {
        f.type = FieldType::Memo;
        f.definedSize = 536870910;
    } else if (has("CURRENCY")) {
        f.type = FieldType::Currency;
        f.definedSize = 8;
    } else if (has("INT")) {
        f.type = FieldType::Integer;
        f.definedSize = 4;
    } else if (has("REAL") || has("FLOA") || has("DOUB")) {
        f.type = FieldType::Double;
        f.definedSize = 8;
    } else {
        f.type = FieldType::Text;
        const auto open = t.find('(');
        f.definedSize = open == std::string::npos ? 255 : std::max(1, std::atoi(t.c_str() + open + 1));
    }
    return f;
}

// A computed column's shape, from the first value it holds.
void inferComputedField(Field& f, const Recordset& rs, std::size_t column) {
    for (std::size_t row = 0; row < rs.RecordCount(); ++row) {
        const ValueKind kind = rs.kind(row, column);
        if (kind == ValueKind::Null)
            continue;
        if (kind == ValueKind::Integer) {
            f.type = FieldType::Integer;
            f.definedSize = 4;
        } else if (kind == ValueKind::Double) {
            f.type = FieldType::Double;
            f.definedSize = 8;
        }
        return;
    }
}

ServerError openError(const std::string& path, const std::string& cause) {
    return ServerError(kErrOpenDatabase, "Database",
                       "Could not open the database '" + shortenedPath(path) + "': " + cause, ErrorKind::Io);
}

// Refuses, before SQLite opens it, a path that names no regular file (a named pipe would make
// the first read wait for ever), a path longer than SQLite takes, or an empty file (which
// SQLite would take for a new database and write its header into).
void refuseUnusableFile(const std::string& path) {
    if (const auto cause = notARegularFile(path))
        throw openError(path, *cause + ".");
    if (const auto cause = pathTooLongForSqlite(path))
        throw openError(path, *cause + ".");
    std::error_code ec;
    if (std::filesystem::is_regular_file(path, ec) && std::filesystem::file_size(path, ec) == 0 && !ec)
        throw openError(path, "the file is empty; it holds no database.");
}

// True when a journal or write-ahead log lies beside the file: another connection has it open,
// or one that crashed left its work there.
bool inUse(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(path + "-wal", ec) || std::filesystem::exists(path + "-journal", ec);
}

// The URI that opens the file as one that cannot change. Every byte but the unreserved ones and
// the folder separator is written as %XX, so no name can add a parameter of its own.
std::string immutableUri(const std::string& path) {
    static const char hex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const char c : std::filesystem::absolute(path).string()) {
        const auto b = static_cast<unsigned char>(c);
        if (std::isalnum(b) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            uri += c;
        } else {
            uri += '%';
            uri += hex[b >> 4];
            uri += hex[b & 0x0F];
        }
    }
    return uri + "?immutable=1";
}

bool onlyBlanksAndComments(const char* p) {
    while (*p) {
        if (std::isspace(static_cast<unsigned char>(*p)) || *p == ';') {
            ++p;
        } else if (p[0] == '-' && p[1] == '-') {
            while (*p && *p != '\n')
                ++p;
        } else if (p[0] == '/' && p[1] == '*') {
            const char* end = std::strstr(p + 2, "*/");
            if (!end)
                return true;
            p = end + 2;
        } else {
            return false;
        }
    }
    return true;
}

// SQL roundToCents(x): x rounded to cents by the one rule the server's amounts follow
// (qel::roundToCents); Null stays Null. Statements that store amounts in cents round with it, so
// that what the database writes is what the engine would have written.
void sqlRoundToCents(sqlite3_context* context, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    sqlite3_result_double(context, roundToCents(sqlite3_value_double(argv[0])));
}

// SQL wholeDollars(x): x in whole dollars by the one rule of common/Money.h; Null stays Null.
void sqlWholeDollars(sqlite3_context* context, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    sqlite3_result_double(context, wholeDollars(sqlite3_value_double(argv[0])));
}

// SQL saleGainDollars(price, fraction, accumulated, basis): the gain of a sale in whole dollars by
// the one rule of common/Money.h (saleGainDollars), as the engine stores the Federal gain; Null
// when an argument is Null.
void sqlSaleGainDollars(sqlite3_context* context, int arguments, sqlite3_value** argv) {
    for (int i = 0; i < arguments; ++i)
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) {
            sqlite3_result_null(context);
            return;
        }
    sqlite3_result_double(context,
                          saleGainDollars(sqlite3_value_double(argv[0]), sqlite3_value_double(argv[1]),
                                          sqlite3_value_double(argv[2]), sqlite3_value_double(argv[3])));
}

// The figures (dollarFigures of common/Money.h) of SQL arguments cost, business fraction, section
// 179, allowance, other deductions, a Null taken as 0.
DollarFigures figuresOf(sqlite3_value** argv) {
    const auto value = [&](int i) {
        return sqlite3_value_type(argv[i]) == SQLITE_NULL ? 0.0 : sqlite3_value_double(argv[i]);
    };
    return dollarFigures(value(0), value(1), value(2), value(3), value(4));
}

// SQL allowanceDollars(cost, fraction, 179, allowance, other), basisDollars(...),
// businessDollars(...), section179Dollars(...) and otherDollars(...): an asset's figures in whole
// dollars, as the save and the runs deduct them.
void sqlAllowanceDollars(sqlite3_context* context, int, sqlite3_value** argv) {
    sqlite3_result_double(context, figuresOf(argv).allowance);
}
void sqlBasisDollars(sqlite3_context* context, int, sqlite3_value** argv) {
    sqlite3_result_double(context, figuresOf(argv).basis);
}
void sqlBusinessDollars(sqlite3_context* context, int, sqlite3_value** argv) {
    sqlite3_result_double(context, figuresOf(argv).businessCost);
}
void sqlSection179Dollars(sqlite3_context* context, int, sqlite3_value** argv) {
    sqlite3_result_double(context, figuresOf(argv).section179);
}
void sqlOtherDollars(sqlite3_context* context, int, sqlite3_value** argv) {
    sqlite3_result_double(context, figuresOf(argv).otherDeductions);
}

// SQLite's message for a failure of `rc` on `db`, the database at `path`, with the system's
// cause when a file could not be opened, read or written: SQLite makes its journal and log
// beside the database, so a folder that takes no new file is named ("unable to open database
// file (the folder '/mnt/data' takes no new file: Read-only file system)"); else the cause of the
// system call that failed.
std::string messageWithCause(const std::string& path, sqlite3* db, int rc) {
    std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    const int primary = rc & 0xff;
    if (primary != SQLITE_CANTOPEN && primary != SQLITE_IOERR && primary != SQLITE_READONLY)
        return message;
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    const std::string shown = folder.empty() ? std::string(".") : folder.string();
    // Only a folder that refuses to be written is said to take no new file: a path too long to
    // look at says nothing of the folder.
    if (::access(shown.c_str(), W_OK) != 0 && (errno == EACCES || errno == EROFS || errno == EPERM))
        return message + " (the folder '" + shortenedPath(shown) +
               "' takes no new file: " + std::strerror(errno) + ")";
    const int error = db ? sqlite3_system_errno(db) : 0;
    if (primary != SQLITE_READONLY && error != 0)
        message += std::string(" (") + std::strerror(error) + ")";
    return message;
}

// Sets up a handle as every connection wants it (extended result codes, five seconds' wait for
// a lock, the server's SQL functions); when the open that gave it failed (`rc`), closes it and
// throws the open error.
void setUpOpened(const std::string& path, sqlite3* db, int rc) {
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function_v2(db, "roundToCents", 1,
                                        SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr,
                                        sqlRoundToCents, nullptr, nullptr, nullptr);
    const struct {
        const char* name;
        int arguments;
        void (*function)(sqlite3_context*, int, sqlite3_value**);
    } amounts[] = {
        {"wholeDollars", 1, sqlWholeDollars},           {"allowanceDollars", 5, sqlAllowanceDollars},
        {"basisDollars", 5, sqlBasisDollars},           {"businessDollars", 5, sqlBusinessDollars},
        {"section179Dollars", 5, sqlSection179Dollars}, {"otherDollars", 5, sqlOtherDollars},
        {"saleGainDollars", 4, sqlSaleGainDollars}};
    for (const auto& f : amounts)
        if (rc == SQLITE_OK)
            rc = sqlite3_create_function_v2(db, f.name, f.arguments,
                                            SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr,
                                            f.function, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        std::string message = messageWithCause(path, db, rc);
        sqlite3_close_v2(db);
        throw openError(path, message);
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, 5000);
}

} // namespace

std::optional<std::string> pathTooLongForSqlite(const std::string& path) {
    // SQLite works on the path with its links followed, and makes its journal's name from it.
    std::error_code ec;
    std::filesystem::path full = std::filesystem::weakly_canonical(path, ec);
    if (ec)
        full = std::filesystem::absolute(path, ec);
    const sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
    const std::size_t longest = static_cast<std::size_t>(vfs ? vfs->mxPathname : 512) - kLongestJournalSuffix;
    const std::size_t length = full.string().size();
    if (length <= longest)
        return std::nullopt;
    return "its path is " + std::to_string(length) +
           " characters long, and SQLite opens no database whose path is longer than " +
           std::to_string(longest) + " characters";
}

// ---- Statement -------------------------------------------------------------------------

Statement::Statement(Connection& conn, sqlite3_stmt* stmt, std::string sql)
    : conn_(conn), stmt_(stmt), sql_(std::move(sql)) {}

Statement::~Statement() {
    sqlite3_finalize(stmt_);
}

void Statement::fail(int rc) const {
    throw conn_.error(rc);
}

Statement& Statement::bind(int index, const Variant& value) {
    int rc = SQLITE_OK;
    const auto& s = value.storage();
    if (value.isNull())
        rc = sqlite3_bind_null(stmt_, index);
    else if (value.isInteger())
        rc = sqlite3_bind_int64(stmt_, index, std::get<std::int64_t>(s));
    else if (value.isDouble())
        rc = sqlite3_bind_double(stmt_, index, std::get<double>(s));
    else if (value.isBool())
        rc = sqlite3_bind_int(stmt_, index, std::get<bool>(s) ? 1 : 0);
    else {
        // A NUL is dropped, as the literal helpers drop it: a text bound with one would be
        // stored whole but read back cut at it.
        std::string text = value.toString();
        std::erase(text, '\0');
        rc = sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    if (rc != SQLITE_OK)
        fail(rc);
    return *this;
}

Statement& Statement::bindAll(const std::vector<Variant>& values) {
    for (std::size_t i = 0; i < values.size(); ++i)
        bind(static_cast<int>(i + 1), values[i]);
    return *this;
}

Statement& Statement::bindPointer(int index, void* object, const char* type) {
    const int rc = sqlite3_bind_pointer(stmt_, index, object, type, nullptr);
    if (rc != SQLITE_OK)
        fail(rc);
    return *this;
}

bool Statement::step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    sqlite3_reset(stmt_);
    fail(rc);
}

void Statement::run() {
    while (step()) {
    }
}

void Statement::reset() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

int Statement::columnCount() const {
    return sqlite3_column_count(stmt_);
}

Variant Statement::column(int index) const {
    return readColumn(index, storedAs(fieldFromDeclType({}, sqlite3_column_decltype(stmt_, index)).type));
}

bool Statement::isNull(int index) const {
    return sqlite3_column_type(stmt_, index) == SQLITE_NULL;
}

std::int64_t Statement::columnInt64(int index) const {
    return sqlite3_column_int64(stmt_, index);
}

double Statement::columnDouble(int index) const {
    return sqlite3_column_double(stmt_, index);
}

Statement::Stored Statement::storedAs(FieldType type) {
    if (type == FieldType::Boolean)
        return Stored::YesNo;
    if (type == FieldType::Date)
        return Stored::IsoDate;
    return Stored::Plain;
}

std::string_view Statement::columnText(int index) const {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, index));
    return std::string_view(p ? p : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt_, index)));
}

Variant Statement::readColumn(int index, Stored stored) const {
    const int type = sqlite3_column_type(stmt_, index);
    if (type == SQLITE_NULL)
        return {};
    if (stored == Stored::YesNo)
        return Variant(sqlite3_column_int64(stmt_, index) != 0);
    switch (type) {
    case SQLITE_INTEGER:
        return Variant(static_cast<std::int64_t>(sqlite3_column_int64(stmt_, index)));
    case SQLITE_FLOAT:
        return Variant(sqlite3_column_double(stmt_, index));
    default: {
        const std::string_view text = columnText(index);
        if (stored == Stored::IsoDate)
            if (auto d = Date::fromIso(text))
                return Variant(*d);
        return Variant(std::string(text));
    }
    }
}

void Statement::readColumnInto(Recordset& rs, std::size_t row, int index, Stored stored) const {
    const int type = sqlite3_column_type(stmt_, index);
    const auto column = static_cast<std::size_t>(index);
    if (type == SQLITE_NULL)
        return;
    if (stored == Stored::Plain && type == SQLITE_TEXT) {
        // The text as it lies in the statement's buffer, without a string of its own.
        rs.setText(row, column, columnText(index));
        return;
    }
    rs.set(row, column, readColumn(index, stored));
}

Recordset Statement::fetchAll() {
    const int n = columnCount();
    std::vector<Field> fields;
    fields.reserve(static_cast<std::size_t>(n));
    std::vector<bool> computed;
    std::vector<Stored> stored;
    for (int i = 0; i < n; ++i) {
        const char* decl = sqlite3_column_decltype(stmt_, i);
        fields.push_back(fieldFromDeclType(sqlite3_column_name(stmt_, i), decl));
        computed.push_back(decl == nullptr);
        stored.push_back(storedAs(fields.back().type));
    }
    Recordset rs(std::move(fields));
    while (step()) {
        const std::size_t row = rs.appendRow();
        for (int i = 0; i < n; ++i)
            readColumnInto(rs, row, i, stored[static_cast<std::size_t>(i)]);
    }
    for (int i = 0; i < n; ++i) {
        if (computed[static_cast<std::size_t>(i)]) {
            Field f = rs.field(static_cast<std::size_t>(i));
            inferComputedField(f, rs, static_cast<std::size_t>(i));
            rs.setFieldType(static_cast<std::size_t>(i), f.type, f.definedSize);
        }
    }
    rs.MoveFirst();
    return rs;
}

// ---- Connection ------------------------------------------------------------------------

Connection::Connection(sqlite3* db, std::string path, std::string connectionString)
    : db_(db), path_(std::move(path)), connectionString_(std::move(connectionString)) {}

Connection::~Connection() {
    cache_.clear();
    sqlite3_close_v2(db_);
}

std::shared_ptr<Connection> Connection::open(const std::string& path, const std::string& connectionString) {
    refuseUnusableFile(path);
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    setUpOpened(path, db, rc);
    std::shared_ptr<Connection> conn(new Connection(db, path, connectionString));
    conn->protected_ = std::make_unique<ProtectedFile>(path, "the database in use");
    try {
        // Reading the schema proves the file is a database before anything writes to it (the
        // journal mode below is written into the file's header).
        conn->query("SELECT count(*) FROM sqlite_master");
        conn->execute("PRAGMA journal_mode=WAL");
        conn->execute("PRAGMA synchronous=FULL");
        conn->execute("PRAGMA foreign_keys=ON");
        // 64 MB of page cache: postings and report rebuilds touch every index page of a
        // company's rows, and the default 2 MB makes their time grow faster than the rows.
        conn->execute("PRAGMA cache_size=-65536");
    } catch (const ServerError& e) {
        throw openError(path, e.description());
    }
    return conn;
}

std::shared_ptr<Connection> Connection::openToRead(const std::string& path) {
    refuseUnusableFile(path);
    if (inUse(path))
        return openInUse(path);
    // Nobody else has it open: read as an unchanging file, which takes no lock and creates no
    // "-wal" or "-shm" file beside it.
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(immutableUri(path).c_str(), &db,
                                   SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
    setUpOpened(path, db, rc);
    return std::shared_ptr<Connection>(new Connection(db, path, {}));
}

std::shared_ptr<Connection> Connection::openToCopy(const std::string& path) {
    refuseUnusableFile(path);
    if (inUse(path))
        return openInUse(path);
    // Under SQLite's locks, so that a writer that comes meanwhile cannot tear the copy. Opened for
    // writing when the file allows it, although nothing is written: a connection that only reads
    // a database in write-ahead-log mode leaves the "-wal" and "-shm" files it made behind,
    // where one that may write removes them when it closes.
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_close_v2(db);
        db = nullptr;
        rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    }
    setUpOpened(path, db, rc);
    return std::shared_ptr<Connection>(new Connection(db, path, {}));
}

std::shared_ptr<Connection> Connection::openUnchanging(const std::string& path) {
    refuseUnusableFile(path);
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(immutableUri(path).c_str(), &db,
                                   SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
    setUpOpened(path, db, rc);
    return std::shared_ptr<Connection>(new Connection(db, path, {}));
}

std::shared_ptr<Connection> Connection::openInUse(const std::string& path) {
    // The connection never folds the log into the file when it closes, the one write a reader
    // would otherwise make, and so never removes the log either.
    const auto open = [&](int flags) {
        sqlite3* db = nullptr;
        const int rc = sqlite3_open_v2(path.c_str(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
        if (rc == SQLITE_OK)
            sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        setUpOpened(path, db, rc);
        return std::shared_ptr<Connection>(new Connection(db, path, {}));
    };
    // A rollback journal left by a write that never ended would be played back into the file by
    // any connection that may write: a connection that only reads refuses such a file instead.
    std::error_code ec;
    if (!std::filesystem::exists(path + "-wal", ec))
        return open(SQLITE_OPEN_READONLY);
    // With the file to itself, the connection keeps the log's index in its own memory, so no
    // "-shm" file is made beside the file; it holds the file locked until it closes.
    auto own = open(SQLITE_OPEN_READWRITE);
    sqlite3_busy_timeout(own->db_, 0);
    try {
        own->execute("PRAGMA locking_mode=EXCLUSIVE");
        own->query("SELECT count(*) FROM sqlite_master");
        sqlite3_busy_timeout(own->db_, 5000);
        return own;
    } catch (const ServerError&) {
        // Another connection has it open, and keeps its "-shm" file and its log: read through
        // them, as it expects. The one that ends last folds the log in.
    }
    own.reset();
    return open(SQLITE_OPEN_READWRITE);
}

ServerError Connection::error(int rc) const {
    const int primary = rc & 0xff;
    // SQLite's message is the cause; the statement's text stays out of it, because the
    // description is what the user is shown, and a statement quotes the user's values.
    const std::string description = messageWithCause(path_, db_, rc);
    if (primary == SQLITE_CONSTRAINT)
        return ServerError(kErrConstraint, "Database", description, ErrorKind::Constraint);
    if (primary == SQLITE_IOERR || primary == SQLITE_FULL || primary == SQLITE_CANTOPEN ||
        primary == SQLITE_READONLY || primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB)
        return ServerError(kErrOpenDatabase, "Database", description, ErrorKind::Io);
    return ServerError(kErrSqlCommand, "Database", description, ErrorKind::Sql);
}

void Connection::refuseWhenClosed() const {
    if (closedByRollback_)
        throw ServerError(kErrNotConnected, "Database",
                          "The database connection was closed after a write could not be rolled back; "
                          "connect to the database again",
                          ErrorKind::NotConnected);
}

Statement Connection::prepare(std::string_view sql) {
    refuseWhenClosed();
    if (sql.find('\0') != std::string_view::npos)
        throw ServerError(kErrSqlCommand, "Database",
                          "The statement holds a NUL character, which no statement may hold",
                          ErrorKind::InvalidArgument);
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &stmt, &tail);
    if (rc != SQLITE_OK)
        throw error(rc);
    // Finalized on a refusal below; given to the statement, made where the caller keeps it, at
    // the end.
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> made(stmt, sqlite3_finalize);
    if (!stmt)
        throw ServerError(kErrSqlCommand, "Database", "The statement text is empty",
                          ErrorKind::InvalidArgument);
    const std::string rest(tail, static_cast<std::size_t>(sql.data() + sql.size() - tail));
    if (!onlyBlanksAndComments(rest.c_str()))
        throw ServerError(kErrSqlCommand, "Database", "Only one statement may run at a time",
                          ErrorKind::InvalidArgument);
    return Statement(*this, made.release(), std::string(sql));
}

CachedStatement::CachedStatement(CachedStatement&& other) noexcept
    : statement_(other.statement_), lent_(other.lent_) {
    other.statement_ = nullptr;
    other.lent_ = nullptr;
}

CachedStatement::~CachedStatement() {
    if (statement_) {
        statement_->reset();
        *lent_ = false;
    }
}

void CachedStatement::refuseMovedFrom() {
    throw ServerError(kErrSqlCommand, "Database",
                      "The statement's handle was moved away and holds no statement.",
                      ErrorKind::InvalidArgument);
}

CachedStatement& CachedStatement::bind(int index, const Variant& value) & {
    held().bind(index, value);
    return *this;
}

CachedStatement CachedStatement::bind(int index, const Variant& value) && {
    held().bind(index, value);
    return std::move(*this);
}

CachedStatement& CachedStatement::bindAll(const std::vector<Variant>& values) & {
    held().bindAll(values);
    return *this;
}

CachedStatement CachedStatement::bindAll(const std::vector<Variant>& values) && {
    held().bindAll(values);
    return std::move(*this);
}

CachedStatement& CachedStatement::bindPointer(int index, void* object, const char* type) & {
    held().bindPointer(index, object, type);
    return *this;
}

CachedStatement CachedStatement::bindPointer(int index, void* object, const char* type) && {
    held().bindPointer(index, object, type);
    return std::move(*this);
}

CachedStatement Connection::cached(const std::string& sql) {
    refuseWhenClosed();
    auto it = cache_.find(sql);
    if (it == cache_.end())
        it = cache_.emplace(sql, std::unique_ptr<CacheEntry>(new CacheEntry{prepare(sql)})).first;
    CacheEntry& entry = *it->second;
    if (entry.lent)
        throw ServerError(kErrSqlCommand, "Database",
                          "The statement is in use by another part of the same operation: " + sql,
                          ErrorKind::InvalidArgument);
    entry.statement.reset();
    entry.lent = true;
    return CachedStatement(entry.statement, entry.lent);
}

std::vector<std::string> Connection::activeStatements() const {
    std::vector<std::string> active;
    for (sqlite3_stmt* s = sqlite3_next_stmt(db_, nullptr); s; s = sqlite3_next_stmt(db_, s))
        if (sqlite3_stmt_busy(s))
            active.emplace_back(sqlite3_sql(s));
    return active;
}

bool Connection::inTransaction() const {
    return db_ && sqlite3_get_autocommit(db_) == 0;
}

void Connection::defineFunction(const std::string& name, int arguments, SqlFunction function) {
    if (functions_.contains(name))
        return;
    const int rc = sqlite3_create_function_v2(db_, name.c_str(), arguments, SQLITE_UTF8 | SQLITE_DIRECTONLY,
                                              nullptr, function, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        throw error(rc);
    functions_.insert(name);
}

void Connection::execute(std::string_view sql, const std::vector<Variant>& params) {
    Statement s = prepare(sql);
    s.bindAll(params);
    s.run();
}

Recordset Connection::query(std::string_view sql, const std::vector<Variant>& params) {
    Statement s = prepare(sql);
    s.bindAll(params);
    return s.fetchAll();
}

std::int64_t Connection::lastInsertRowid() const {
    return sqlite3_last_insert_rowid(db_);
}

int Connection::changes() const {
    return sqlite3_changes(db_);
}

// ---- Transaction -----------------------------------------------------------------------

Transaction::Transaction(Connection& conn) : conn_(conn), level_(conn.transactionDepth_ + 1) {
    if (level_ == 1)
        conn_.execute("BEGIN IMMEDIATE");
    else
        conn_.execute("SAVEPOINT qel_sp" + std::to_string(level_));
    conn_.transactionDepth_ = level_;
}

void Transaction::commit() {
    if (done_)
        return;
    if (level_ == 1)
        conn_.execute("COMMIT");
    else
        conn_.execute("RELEASE qel_sp" + std::to_string(level_));
    done_ = true;
    conn_.transactionDepth_ = level_ - 1;
}

Transaction::~Transaction() {
    if (done_)
        return;
    // Rolling back cannot be allowed to throw from a destructor. A rollback SQLite refuses is
    // made again once every statement of the connection is rewound; one that still fails leaves
    // the connection closed to every further statement rather than a transaction open under the
    // next command's writes.
    const std::string rollback = level_ == 1 ? std::string("ROLLBACK")
                                             : "ROLLBACK TO qel_sp" + std::to_string(level_) +
                                                   "; RELEASE qel_sp" + std::to_string(level_);
    sqlite3* db = conn_.handle();
    conn_.transactionDepth_ = level_ - 1;
    if (sqlite3_exec(db, rollback.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK)
        return;
    for (sqlite3_stmt* s = sqlite3_next_stmt(db, nullptr); s; s = sqlite3_next_stmt(db, s))
        sqlite3_reset(s);
    if (sqlite3_exec(db, rollback.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK)
        return;
    if (sqlite3_get_autocommit(db) == 0 &&
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr) != SQLITE_OK &&
        sqlite3_get_autocommit(db) == 0)
        conn_.closedByRollback_ = true;
    else if (level_ > 1)
        conn_.transactionDepth_ = 0; // the whole transaction went with the savepoint's
}

} // namespace qel
