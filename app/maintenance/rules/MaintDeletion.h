// Deleting a record of a maintained table. A record that stored rows use (an account, location or
// class that assets are booked to, a company that has assets) is kept: deleting it would take
// those assets out of the reports that join them to it. Which rows use a record, and which rows
// belong to it alone and go with it, is the table's row of the catalogue (MaintCatalogue.h).
#pragma once

#include "app/maintenance/rules/MaintCatalogue.h"
#include "common/Recordset.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qel {

// How many stored rows of one kind use a record.
struct RecordUse {
    const RecordUsers* users = nullptr;
    std::int64_t count = 0;
};

// The uses of the record whose key cell holds keyValue, in the catalogue's order, each kind with
// at least one row; empty when nothing uses it. Raises ServerError when a count fails.
std::vector<RecordUse> recordUses(const MaintTable& table, const std::string& keyValue);

// What the status line adds when the deletion is refused, in the form the asset classes have
// always had: " Can't Delete Class Id is used by an Asset.  ", " Can't Delete Account Id is used
// by 3 Assets and an Asset Class.  ". Empty when uses is.
std::string cantDeleteText(const MaintTable& table, const std::vector<RecordUse>& uses);

// The list field whose cell names a record in the delete question ("Delete Computers 5 yr"): the
// table's namedBy field, else the first.
int namingField(const MaintTable& table, const std::vector<Field>& fields);

// Deletes the record of keyValue (CreateDeleteSQL) with the rows it owns, unless stored rows use
// it. The count and the deletion are one transaction, so nothing can come to use the record
// between them. Returns the uses found, with nothing deleted, or nothing after the deletion. A
// failure raises ServerError and deletes nothing.
std::vector<RecordUse> DeleteUnlessUsed(const MaintTable& table, const std::vector<Field>& fields,
                                        const std::string& keyValue);

} // namespace qel
