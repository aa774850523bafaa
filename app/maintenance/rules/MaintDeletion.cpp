// The deletion of a maintained record, refused while stored rows use it.
#include "app/maintenance/rules/MaintDeletion.h"

#include "app/maintenance/rules/MaintStatements.h"
#include "common/Convert.h"
#include "server/data/Database.h"
#include "server/data/Db.h"

namespace qel {
namespace {

// The key as the list's key cell holds it: a number for the numeric keys of every maintained table.
Variant keyOf(const std::string& keyValue) {
    // When isPlainNumber accepts the text, its leading number is bound as a 64-bit integer so it
    // compares with a numeric key column; any other key, such as "A1", is bound as the text
    // itself.
    if (isPlainNumber(keyValue))
        return Variant(static_cast<std::int64_t>(leadingNumber(keyValue)));
    return Variant(keyValue);
}

} // namespace

// Each kind in table.usedBy has its own count query, run with the key as its only parameter. The
// RecordUse entries point into table.usedBy, so they stay valid only while the table does.
std::vector<RecordUse> recordUses(const MaintTable& table, const std::string& keyValue) {
    std::vector<RecordUse> uses;
    for (const RecordUsers& users : table.usedBy) {
        // A count of zero or less adds no entry, so a record nothing uses yields an empty vector.
        if (const std::int64_t n = ReturnDbData(users.count, {keyOf(keyValue)}); n > 0)
            uses.push_back({&users, n});
    }
    return uses;
}

std::string cantDeleteText(const MaintTable& table, const std::vector<RecordUse>& uses) {
    if (uses.empty())
        return {};
    std::string text = " Can't Delete " + table.recordName + " Id is used by ";
    for (std::size_t i = 0; i < uses.size(); ++i) {
        if (i > 0)
            text += " and ";
        const RecordUse& u = uses[i];
        // A count of 1 takes the kind's singular text as it stands; a count of 3 gives "3 "
        // followed by the kind's plural text.
        text += u.count == 1 ? u.users->one : std::to_string(u.count) + " " + u.users->many;
    }
    return text + ".  ";
}

int namingField(const MaintTable& table, const std::vector<Field>& fields) {
    const int named = fieldPosition(fields, table.namedBy);
    // fieldPosition gives a negative position when namedBy matches no field, and that case falls
    // back to field 0.
    return named < 0 ? 0 : named;
}

std::vector<RecordUse> DeleteUnlessUsed(const MaintTable& table, const std::vector<Field>& fields,
                                        const std::string& keyValue) {
    // The transaction opens before the counts. Returning early, or leaving by an exception, passes
    // tx without reaching commit().
    Transaction tx(requireConnection());
    std::vector<RecordUse> uses = recordUses(table, keyValue);
    if (!uses.empty())
        return uses;
    db server;
    // Owned rows are deleted first, each by its own column with the same bound key, and then the
    // record itself.
    for (const OwnedRows& owned : table.ownedRows)
        server.ExecuteSql("Delete from " + owned.table + " WHERE " + owned.column + " = ?",
                          {keyOf(keyValue)});
    const SqlStatement statement = CreateDeleteSQL(table, fields, keyValue);
    server.ExecuteSql(statement.sql, statement.params);
    // Commit comes only after both the owned rows and the record have been deleted.
    tx.commit();
    return {};
}

} // namespace qel
