// The program's one long-lived connection sees what other connections write: a posting after an
// import takes the imported asset, a record committed elsewhere shows in its window, and the
// write-ahead log can be folded back by another connection while the program is idle, and a
// restored copy (also one read through a FUSE mount, or refused there as rewritten beneath the
// mount) is what the program goes on posting and reporting from, and a database another
// program was killed in the middle of writing starts with its committed rows, and a journal of
// another database beside it is set aside rather than played back into it. After the
// start and after every command of these tests no statement holds a read open (ReportsFixture).
// The class is declared apart from the project's headers, so that moc reads only Qt's.
#pragma once

#include <QObject>

namespace qel::test {

class OneConnectionTest : public QObject {
    Q_OBJECT
private slots:
    void aPostingAfterAnImportTakesTheImportedAsset();
    void aLocationAnotherConnectionCommitsShowsInItsWindow();
    void anotherConnectionFoldsTheLogBackWhileTheProgramIsIdle();
    void aRestoredCopyIsPostedAndReportedOnTheOneConnection();
    void aCopyOnAMountIsRestoredWholeOrRefused_data();
    void aCopyOnAMountIsRestoredWholeOrRefused();
    void aDatabaseLeftMidWriteIsRolledBackByTheStart();
    void aJournalOfAnotherDatabaseIsSetAsideByTheStart();
    void aShareThatStopsAnsweringHoldsUpNoCommandAfterIt();
};

} // namespace qel::test
