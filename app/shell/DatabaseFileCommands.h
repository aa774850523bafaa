// The File menu's commands on the database file itself: "Backup Database", "Restore Database"
// and "Set Databse Path".
//
// The database file is the one named by "DB_Path" of the INI file; only SetDatabasePath writes
// that key. Each command asks for a file, does its work within the one menu event and reports
// its result on the status line; Cancel in its file dialog ends it silently with nothing
// changed. A file the command cannot take is refused in a box (the command's title, the
// critical-error icon) that says in words, without an error number, what was found and what the
// user can do, and the file dialog comes again in the folder of the file refused (the nearest
// folder there is), for another choice; Cancel there ends the command, and the status line, in
// red, says the work was not done. Whatever a command does with a file that may lie on a share
// (looking at it, checking, copying, renaming) runs on a thread of its own while the window goes on
// answering (it repaints, taking no input); what gets no answer for 5 seconds is refused as having
// "gave no answer for 5 seconds", and a dialog offered again after such a refusal starts in the
// folder as named, without asking the share.
#pragma once

#include "server/data/DatabaseFile.h"

#include <QString>

namespace qel {

// The one name the restore and set-path commands accept, and the name the backup proposes.
inline const QString kDatabaseFileName = QStringLiteral("VOSSMERE.MDB");

// True when the file name of path (the text after its last folder separator) is
// "VOSSMERE.MDB" in any mix of upper and lower case.
bool isDatabaseFileName(const QString& path);

// Copies the database in use (the INI's file when there is no connection) to a file the user
// chooses, through SQLite's online backup read by a connection of the copy's own on a thread of its
// own, as copyDatabaseFile reads it: the program's connection stays open and in use, a copy that
// gets no further for 5 seconds is given up naming the side that gave no answer (the database or
// the folder the backup is written to), and a copy that fails leaves the chosen file as it was.
// Refused, each with the dialog offered again: a name
// other than VOSSMERE.MDB, which a restore requires ("File name must be VOSSMERE.MDB"); the
// database in use ("The file <path> is the database in use, and cannot take its own backup.
// Choose another folder for the backup."); a folder that is not there or takes no new file ("The
// backup cannot be saved in the folder <folder>: it does not exist." / ": it is on a read-only
// disk." / ": it takes no new file (<cause>).", then "Choose another folder for the backup.");
// a folder that gives no answer ("The backup cannot be saved in the folder <folder>: it gave no
// answer for 5 seconds. Choose another folder for the backup.");
// and a copy that fails ("The backup was not saved. <cause> Choose another folder for the
// backup."), a folder too long for the backup to be restored among them (backupDatabase). Only a
// file that passed these checks, when one of its name is there, is replaced after the question
// "The file <path> already exists. Do you want to replace it with the backup?", No being the
// default and offering the dialog again. A chosen symbolic link stays and names the copy. Then
// "Database was successfully backup."; after refusals and Cancel, "Database was not backed up.".
void BackupDatabase();

// Puts a file the user chooses in place of the database file (the file a symbolic link names,
// when the database path is one). The file must be named VOSSMERE.MDB ("File name must be
// VOSSMERE.MDB" otherwise), be another file than the database in use ("The file <path> is the
// database in use, and cannot be restored over itself. Choose a backup of the database."
// otherwise) and be a database of this system ("The file <path> is not a database of this
// program: <cause>." otherwise; "The file <path> cannot be restored: it is locked by another
// program, which is writing it.", "...: it gave no answer for 5 seconds." or, for a hot rollback
// journal beside it, "...: a program was ended in the middle of writing it: ..." or "...: the
// rollback journal '<file>-journal' beside it was left by a write to another database, ...", or
// "...: it changed while it was read; copy it again once no program writes it." for tables that
// read otherwise the second time, when that is what the check found, restoreSourceProblem, which writes
// neither the file nor its journal; each followed by "Choose another backup to restore."), read as
// restoreDatabase reads it, whose copy SQLite's integrity check finds sound; each refusal changes nothing and
// offers the dialog again. Then it asks "Replace the database in use with the copy '<file>' saved <date and
// time>? What was entered after that copy was made will be lost.", No being the default and changing nothing.
// While the disk of the database's folder writes the copy (however long it takes), a window modal to the main
// window says "Waiting for the disk of '<folder>' to write the restored copy. ..." with a button "Stop
// waiting", which gives the copy up and leaves the database as it was. The connection is closed for the copy
// and always opened again afterwards, also when the copy failed, which leaves the database file untouched
// ("The database was not restored: <cause>. The database in use is as it was. Mend the cause and restore
// again, or choose another backup.", and the dialog again). Then "Database was successfully restored.". The
// current company and working year are not reloaded.
void RestoreDatabase();

// Makes a file the user chooses the database for this and every later run. A write another
// program was ended in the middle of is undone first, as any open of the file would
// (rollBackInterruptedWrite); a rollback journal written for another database is set aside beside
// it, never played back, and said in a box (rollBackOwnInterruptedWrite). A name other than VOSSMERE.MDB
// ("File name must be VOSSMERE.MDB") is refused, and so, with the cause and "Choose another database.", are a
// database whose path leaves a restore no room beside it (tooLongToRestore), one that SQLite's integrity
// check finds damaged and one whose check gets no further for 5 seconds ("The database '<path>' gave no
// answer for 5 seconds.", checkDatabasePath); nothing changes. Only when it connects (connectToIniDatabase,
// which refuses a file that is no database of this system before it writes anything) is the path kept, the
// later start-up steps repeated (the last company and password switch, "Getting Started" and the company
// picker as tblDefaults asks; no logon) and "Database Path was successfully set." shown. A file that does not
// connect is refused in a box "Couldn't connect to the database." with the cause and "Choose another
// database.", and leaves the previous path and connection in use. Each refusal offers the dialog again; after
// Cancel, the status line says "Database Path was not set.".
void SetDatabasePath();

// Observes the copies of the backup and restore commands; empty unless a test sets it to make a
// copy fail part-way.
CopyProgress& databaseCopyObserver();

} // namespace qel
