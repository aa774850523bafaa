// The schema's tables, columns and saved queries, and the test of a database against them.
#include "server/data/Schema.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <set>
#include <vector>

namespace qel {

extern const char* const kSchemaText;

namespace {

// A table or saved query of the schema, with its columns in order (none for a saved query).
struct SchemaObject {
    std::string name;
    bool view = false;
    std::vector<std::string> columns;
};

// Columns added to the schema after databases of this system were first made. A database made
// before them gains each one, empty, when it is opened to use.
struct LaterColumn {
    const char* table;
    const char* column;
    const char* type;
};
constexpr LaterColumn kLaterColumns[] = {
    {"tblAssets", "Bonus_Choice", "INTEGER"},
};

std::string lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

bool isLater(const std::string& table, const std::string& column) {
    return std::any_of(std::begin(kLaterColumns), std::end(kLaterColumns), [&](const LaterColumn& c) {
        return lower(c.table) == lower(table) && lower(c.column) == lower(column);
    });
}

// The schema's objects, read once from the schema text run on a database in memory.
std::vector<SchemaObject> readSchema() {
    sqlite3* db = nullptr;
    sqlite3_open(":memory:", &db);
    std::shared_ptr<sqlite3> owner(db, sqlite3_close);
    char* error = nullptr;
    if (sqlite3_exec(db, kSchemaText, nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw ServerError(kErrSqlCommand, "Schema", "The program's schema cannot be read: " + message,
                          ErrorKind::Sql);
    }
    std::vector<SchemaObject> objects;
    sqlite3_stmt* list = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT name, type = 'view' FROM sqlite_master WHERE type IN ('table', 'view') AND "
                       "name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY rowid",
                       -1, &list, nullptr);
    while (sqlite3_step(list) == SQLITE_ROW)
        objects.push_back({reinterpret_cast<const char*>(sqlite3_column_text(list, 0)),
                           sqlite3_column_int(list, 1) != 0,
                           {}});
    sqlite3_finalize(list);
    sqlite3_stmt* columns = nullptr;
    sqlite3_prepare_v2(db, "SELECT name FROM pragma_table_info(?1) ORDER BY cid", -1, &columns, nullptr);
    for (SchemaObject& o : objects) {
        if (o.view)
            continue;
        sqlite3_bind_text(columns, 1, o.name.c_str(), -1, SQLITE_STATIC);
        while (sqlite3_step(columns) == SQLITE_ROW)
            o.columns.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(columns, 0)));
        sqlite3_reset(columns);
    }
    sqlite3_finalize(columns);
    return objects;
}

const std::vector<SchemaObject>& schema() {
    static const std::vector<SchemaObject> objects = readSchema();
    return objects;
}

} // namespace

std::optional<std::string> missingSchemaPart(Connection& conn) {
    CachedStatement present = conn.cached(
        "SELECT count(*) FROM sqlite_master WHERE type IN ('table', 'view') AND name = ?1 COLLATE NOCASE");
    CachedStatement columnsOf = conn.cached("SELECT name FROM pragma_table_info(?1)");
    for (const SchemaObject& o : schema()) {
        present.reset();
        present.bind(1, Variant(o.name));
        present.step();
        if (present.column(0).toInt64() == 0)
            return (o.view ? "has no saved query " : "has no table ") + o.name;
        if (o.view)
            continue;
        std::set<std::string> held;
        columnsOf.reset();
        columnsOf.bind(1, Variant(o.name));
        while (columnsOf.step())
            held.insert(lower(columnsOf.column(0).toString()));
        for (const std::string& column : o.columns)
            if (!held.contains(lower(column)) && !isLater(o.name, column))
                return "has no column " + column + " in its table " + o.name;
    }
    return std::nullopt;
}

void addLaterColumns(Connection& conn) {
    for (const LaterColumn& c : kLaterColumns) {
        const std::string table = c.table;
        Recordset rs = conn.query(
            "SELECT (SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = '" + table +
            "'), (SELECT count(*) FROM pragma_table_info('" + table + "') WHERE name = '" + c.column + "')");
        if (rs[0].toInt64() > 0 && rs[1].toInt64() == 0)
            conn.execute("ALTER TABLE " + table + " ADD COLUMN " + c.column + " " + c.type);
    }
}

} // namespace qel
