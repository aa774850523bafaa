// The shape of this system's database as the build creates it: its tables with their columns,
// and its saved queries, read from the schema text compiled into the library (sql/01-schema.sql),
// so that the test of a database of this system asks for exactly what the program reads.
#pragma once

#include "server/data/Connection.h"

#include <optional>
#include <string>

namespace qel {

// The first part of the schema that the database open on `conn` lacks, worded to follow "it"
// in a message: "has no table tblAssets", "has no column book_cost in its table tblAssets",
// "has no saved query qryAssetDescriptions"; nothing when it holds every table, column and saved
// query. Tables come in the schema's order, columns in their table's. Names compare without
// regard to case, as SQLite's do. A column added after databases of this system were first made
// (addLaterColumns) is not asked for: opening the database to use it adds the column. Only reads;
// throws ServerError when the database's schema cannot be read.
std::optional<std::string> missingSchemaPart(Connection& conn);

// Adds to a database made before them the columns the schema gained later, each empty, so that
// every statement finds them; a database without their table (not yet known to be this
// system's) is left alone. Throws ServerError when a column cannot be added.
void addLaterColumns(Connection& conn);

} // namespace qel
