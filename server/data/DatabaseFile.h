// The database file as a whole: copying it while it is in use (SQLite's online backup), putting
// a copy back in its place, and telling a database of this system from any other file.
//
// Every copy is written to a temporary file beside its target and renamed into place only when
// it is complete (FileReplacement.h), so a copy that fails part-way leaves the target as it was;
// the temporary file of a copy that was killed part-way is removed by the next copy to that
// target, and beside the database when the program next connects to it (Database.h). A target
// that is a symbolic link is followed: the copy replaces the file the link names, and the link
// stays. A target with more than one name (hard links), and the database in use by any name, are
// refused. A source is read without being written, in one state from its first page to its last
// (restoreDatabase). A copy whose source keeps it from getting further (a source that changes all
// the time, a read that never returns) is given up after a few seconds.
#pragma once

#include "server/data/Connection.h"
#include "server/data/WatchedWork.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <sys/stat.h>

namespace qel {

// Observes a copy: called after each step with the pages copied so far and the total. An
// exception thrown from it abandons the copy (the target stays as it was) and leaves the call.
using CopyProgress = std::function<void(int copied, int total)>;

// The longest path, counted with its links followed, of a database that a restore can replace:
// the restore writes its copy beside the database, under the database's name followed by
// TempBeside's suffix, and SQLite opens no database whose path with a journal's suffix is longer
// than its limit.
std::size_t longestDatabasePath();
// Why no restore could put a copy in place of a database at `path`: "its path is 495 characters
// long, and a database that can be restored has a path of at most 490 characters". Nothing when
// it can. Never throws.
std::optional<std::string> tooLongToRestore(const std::string& path);

// Writes the committed state of the database open on `source` to the file at targetPath,
// replacing a file of that name. The source stays open and usable throughout. The copy has the
// permissions of the database file (a database readable by its owner only gives a copy readable
// by its owner only). Refuses a target that is the source's own file or that another connection
// holds open (its "-wal" or "-journal" file exists), and one that FileReplacement refuses
// (something other than a regular file, also through a symbolic link; a link that leads nowhere
// or round in a loop; a file of more than one name), and one whose path is too long for the
// backup to be restored or used as the database where it stands (tooLongToRestore): "The folder
// '<folder>' cannot take the backup: its path is 480 characters long, and a backup's folder may
// be at most 477 characters long, so that the backup can be restored.". Throws ServerError (kind
// Io) with the cause; the target is then unchanged. Messages quote long paths shortened in the
// middle (shortenedPath).
void backupDatabase(Connection& source, const std::string& targetPath, const CopyProgress& progress = {});

// The same copy from the database of the calling thread's shared connection (Database.h). False,
// with nothing written, when the thread has no connection.
bool backupConnectedDatabase(const std::string& targetPath, const CopyProgress& progress = {});

// The same copy from the database file at sourcePath, which is only read, as restoreDatabase
// reads it: on a thread of its own, every stage given up after 5 seconds without headway naming the
// side that gave no answer. The database the calling thread's connection has open (the database in
// use) is read through the copy's own connection alone: a descriptor of the file opened and closed
// beside it would let go the locks of the thread's connection.
void copyDatabaseFile(const std::string& sourcePath, const std::string& targetPath,
                      const CopyProgress& progress = {});
// The same copy, the calling thread telling `whileWaiting` while it waits (WatchedWork.h). Every
// stage that touches the folder the copy is written to (its check, the copy's file, the rename)
// runs on a thread of its own too, and one that gets no answer for 5 seconds gives the copy up:
// "... failed: it copied not one page for 5 seconds, as '<folder>', where the copy is written, gave
// no answer" (the folder as the target names it), or "... failed: it was copied whole, but got no
// further for 5 seconds, as '<folder>', where the copy is written, gave no answer" for the rename.
void copyDatabaseFile(const std::string& sourcePath, const std::string& targetPath,
                      const CopyProgress& progress, const WhileWaiting& whileWaiting);

// How much of a database a check reads: the whole of it (SQLite's integrity check, for a file
// that comes from outside: a new database path, a restore), or its structure without matching
// each index to its table (SQLite's quick check, at every start).
enum class DamageCheck { Full, Quick };

// Runs SQLite's integrity check (or its quick check) on the database file at path, which is only
// read and left as it was (Connection::openToRead). Throws
// ServerError (kind Io) "The database '<path>' is damaged and cannot be used: <first problem>"
// when it finds damage, and one naming the file when another connection keeps it from being
// checked. A file that is no SQLite database at all (missing, unreadable, of another kind) is not
// judged here: callers refuse it on their own terms.
void refuseDamagedDatabase(const std::string& path, DamageCheck check = DamageCheck::Full);

// The one test of a database of this system, used by the restore, the choice of a database path
// and the check of the database at start: why the database open on `conn` is none, or nothing
// when it holds every table, column and saved query of the schema the build creates (Schema.h).
// The causes: "its tables cannot be read (<SQLite's message>)" (a file that is no database, a
// damaged schema), "it has no table <name>", "it has no column <column> in its table <name>"
// and "it has no saved query <name>", the first that holds. Only reads; never throws.
std::optional<std::string> notASystemDatabase(Connection& conn);
// The same for the file at path, opened only to read it and left as it was
// (Connection::openToRead); a file that cannot be opened (missing, empty, anything but a
// regular file, told without opening it) gives the cause of the open. Never throws.
std::optional<std::string> notASystemDatabase(const std::string& path);
// True when notASystemDatabase(path) finds no cause.
bool isSystemDatabase(const std::string& path);
// Throws ServerError (kind InvalidArgument) "The file '<path>' is not a database of this
// program: <cause>." when notASystemDatabase(conn) gives a cause.
void refuseForeignDatabase(Connection& conn);

// Throws ServerError (kind Io) "The database '<path>' is in use: '<path>-wal' exists." when a
// write-ahead log or rollback journal lies beside the file at path: a connection of any process
// has the database open (or one that crashed left its journal), and a file put in its place would
// be read through that journal. The backup, the restore and the exports refuse such a target.
void refuseDatabaseInUse(const std::string& path);

// Opens the database file at `path` as a restore reads its source. When nothing beside it holds
// changes that are not in the file (no write-ahead log with more than its header, no rollback
// journal that is not empty: "-wal" and "-shm" left empty by a program that was ended are no
// changes), as a file that cannot change (Connection::openUnchanging): nothing is made beside it
// and no write permission or lock is needed, so a copy on read-only media, or another user's file,
// is read all the same. Otherwise through its log (Connection::openToCopy), which alone holds the
// last changes. Throws ServerError as those do.
std::shared_ptr<Connection> openRestoreSource(const std::string& path);

// Why a file chosen for a restore cannot be restored, as the check before the restore's question
// finds it: it is no database of this system (notASystemDatabase, for the file opened as the
// restore opens its source, openRestoreSource); another program keeps it locked while it writes
// it; it gave no answer (its medium stopped answering); a hot rollback journal lies beside it, of
// its own write that a program was ended in the middle of or of another database's (JournalFit),
// which the restore would have to write the file to undo, or would see played back into it; its
// tables could not be read, but could once the pages this machine kept of it were let go: it
// changed while it was read (Changed, "it changed while it was read; copy it again once no program
// writes it"), never said to be no database of this system.
struct RestoreSourceProblem {
    enum class Kind { Foreign, Locked, NoAnswer, Unfinished, Changed };
    Kind kind = Kind::Foreign;
    std::string cause; // "it is locked by another program, which is writing it", "it gave no answer
                       // for 5 seconds", or notASystemDatabase's cause
};

// Checks the file at `path` on a thread of its own, which is left to end on its own should the
// file not answer: one whose read has got no answer for 5 seconds is NoAnswer, or Locked when the
// read was waiting for another program's lock. Neither the file nor its journal is written: a
// hot journal beside it is Unfinished ("a program was ended in the middle of writing it: its
// rollback journal '<path>-journal' lies beside it, ..." or "the rollback journal
// '<path>-journal' beside it was left by a write to another database, ..."). Never throws.
std::optional<RestoreSourceProblem> restoreSourceProblem(const std::string& path);
// The same, the calling thread telling `whileWaiting` while it waits (WatchedWork.h).
std::optional<RestoreSourceProblem> restoreSourceProblem(const std::string& path,
                                                         const WhileWaiting& whileWaiting);

// The cause of restoreSourceProblem(path). Never throws.
std::optional<std::string> notASystemDatabaseToRestore(const std::string& path);

// What Set Database Path's check found of the database file at a path: a journal of another
// database it set aside (what the user is told of it), and why the file cannot be used.
struct DatabasePathCheck {
    std::optional<std::string> setAside; // rollBackOwnInterruptedWrite's notice
    std::optional<std::string> refusal;  // "The database '<path>' is damaged and cannot be used: ..."
};

// Checks the file at `path` as Set Database Path takes it: undoes a write a program was ended in
// the middle of (rollBackOwnInterruptedWrite), then runs SQLite's integrity check on it
// (refuseDamagedDatabase), on a thread of its own, which is left to end on its own should the file
// not answer: a check that gets no further for 5 seconds (the integrity check counts as getting
// further as it reads) is refused with "The database '<path>' gave no answer for 5 seconds.".
// Never throws.
DatabasePathCheck checkDatabasePath(const std::string& path);
// The same, the calling thread telling `whileWaiting` while it waits (WatchedWork.h).
DatabasePathCheck checkDatabasePath(const std::string& path, const WhileWaiting& whileWaiting);

// Undoes the write of a program that was ended while it wrote the database file at `path` (a
// rollback journal beside it that no program holds, "hot"), as SQLite does when it opens a
// database to use it: a connection that may write opens it and reads, which plays the journal
// back into the file and removes it. Nothing is removed otherwise, and a journal a program at
// work holds is left to it. Throws ServerError (kind Io) "The database '<path>' is locked by
// another program." when a program keeps it locked, and one that says so when the file cannot be
// written to undo the write. A missing file, or one without a journal, is left alone.
void rollBackInterruptedWrite(const std::string& path);
// The same, only for a journal written for this database: one written for another database (a
// database copied into the name of one whose write was killed) is set aside beside it, never
// played back (setAsideForeignJournal, HotJournal.h), and what the user is told of it returned.
std::optional<std::string> rollBackOwnInterruptedWrite(const std::string& path);

// How a copy learns the identity, size and times of its source and the journal files beside it:
// ::stat unless a test puts a layer of its own in its place (a network mount that keeps them for
// a second, or one that stops answering). Returns 0, or -1 as ::stat does.
using FileStatus = std::function<int(const std::string& path, struct stat& info)>;
const FileStatus& sourceFileStatus();
FileStatus& sourceFileStatusSeam();

// Puts the database at sourcePath in place of the live database file at livePath. The source is
// only read, on a thread of its own, in one state from its first page to its last: under a
// read transaction held through the copy where the user may write it, else as openRestoreSource
// opens it with the file compared before and after. Whatever the medium, the copy proves it is
// one state of the source: under the same read transaction the source is read a second time from
// its medium and compared with the copy page by page, and in rollback-journal mode the change
// counter of its header, read from the medium, must not have moved. The pages this machine kept
// of the first read are let go before the second (SourceMedium.h), so that a mount's memory of
// them (FUSE, NFS, SMB) does not answer for its medium. A source that changed meanwhile (a writer
// beneath a network mount, whom locks do not reach and whose changes the mount's cached file
// times and pages hide) is refused: "... '<source>' changed while it was read; copy it again once
// no program writes it". Every stage that reads the source is bounded: 5 seconds without
// headway, before the first page or after the last, give the copy up with the source's name,
// "... it got no further than page 16 of 40 for 5 seconds, as '<source>' gave no answer" ("it
// copied not one page for 5 seconds, ..." before its first page), or "... '<source>' is locked by
// another program, which is writing it" when the read was waiting for another program's lock. A
// write to the copy's own file that gets no answer for 5 seconds gives the copy up naming the
// folder the copy is written to ("... as '<folder>', where the copy is written, gave no answer");
// a flush of that file to its disk is waited for however long it takes. A write a program was
// ended in the middle of on the live file is undone first (rollBackInterruptedWrite; a journal of
// another database there is set aside). The source and its journal are never written: a hot
// journal beside the source refuses it ("... failed: a program was ended in the middle of writing
// it: ..." or "... failed: the rollback journal '<source>-journal' beside it was left by a write to
// another database, ...", as restoreSourceProblem says it). It must be a
// database of this system (notASystemDatabase), and its copy must pass the integrity check
// before it takes the live file's name. No connection may hold the live file open (disconnect
// first); from the last check until the copy has its name, no connection of any process can read
// the live file, and one that opened it meanwhile is waited for until it gives it up.
// The live file keeps its permissions; a live path that is a symbolic link is followed, so the
// database it names takes the copy and the link stays. Throws ServerError: kind InvalidArgument
// when the source is no database of this system (refuseForeignDatabase's message), kind Io when
// it cannot be opened, is damaged or the copy fails; the live file is then
// untouched.
void restoreDatabase(const std::string& sourcePath, const std::string& livePath,
                     const CopyProgress& progress = {});

// Told, on the thread that waits for a copy, while the copy's file is flushed to its disk: at once
// as the flush is waited for, then every tenth of a second while it lasts, with the folder the
// copy is written to. False stops waiting.
using FlushWait = std::function<bool(const std::string& folder)>;

// The same restore, telling `whileFlushing` while the copy's file is flushed to its disk, which is
// otherwise waited for however long it takes. When it answers false the copy is given up, its file
// left to its thread to remove once the disk answers, and the live file is untouched: "The copy of
// '<source>' to '<live>' failed: it was stopped while '<folder>', where the copy is written, had
// not yet written it to its disk".
void restoreDatabase(const std::string& sourcePath, const std::string& livePath, const CopyProgress& progress,
                     const FlushWait& whileFlushing);
// The same, the calling thread telling `whileWaiting` while it waits for any other stage
// (WatchedWork.h). The looks for programs that hold the live file open run on threads of their
// own: one before the rename that gets no answer for 5 seconds leaves the live file as it was,
// "Cannot put the copy in place of '<live>': the search for programs that have it open got no
// answer for 5 seconds.".
void restoreDatabase(const std::string& sourcePath, const std::string& livePath, const CopyProgress& progress,
                     const FlushWait& whileFlushing, const WhileWaiting& whileWaiting);

} // namespace qel
