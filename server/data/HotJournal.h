// The rollback journal a write leaves beside its database when its program is ended before the
// write ends ("hot": no program holds the database locked for writing). SQLite plays such a
// journal back into whatever file has the database's name when it next opens it to read it, so a
// database copied into the name of one whose write was killed would take the other database's
// pages. What the journal holds tells the two apart: its header (the page size, the size of the
// database in pages before the write) and the image of every page as it was before the write,
// the first page among them as soon as the write touched it.
#pragma once

#include <optional>
#include <string>

namespace qel {

// What lies beside the database file at a path.
enum class JournalFit {
    None,    // no hot journal: none at all, an empty one or one whose header holds nothing to play back
    Held,    // a journal that a program at work holds (it keeps the database locked for writing)
    Own,     // a hot journal written for this database
    Foreign, // a hot journal written for another database
};

// Reads the journal beside the database file at `path` ("<path>-journal") and the file's first
// page, without SQLite and without writing either. A hot journal is the database's own when the
// file's first page is the journal's image of that page, or its next version (the same header
// but for a change counter one higher: the page as the write left it); when the journal holds
// no image of the first page (the write never touched it), when the file's header gives its size
// in pages as the journal's header gives it, with the same page size. A database that cannot be
// read is given the journal (SQLite judges it as it opens it).
JournalFit journalFit(const std::string& path);

// When a hot journal beside the database file at `path` was written for another database, renames
// it beside the database, never deleting it, to "<path>-journal.set-aside" (or "...set-aside-2",
// "-3", ..., the first free name), under a lock that keeps every program from writing the
// database meanwhile, and returns what the user is told: "The rollback journal '<journal>' was
// left by a write to another database than '<path>': it was not played back into it, and was set
// aside as '<new name>'.". Nothing otherwise (a journal a program holds is left to it). Throws
// ServerError (kind Io) saying so when the journal cannot be renamed: the database must then not be
// opened, which would play the journal back into it.
std::optional<std::string> setAsideForeignJournal(const std::string& path);

} // namespace qel
