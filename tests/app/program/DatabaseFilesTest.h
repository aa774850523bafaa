// What the program writes and opens, chosen through the File and Book menus of the whole program:
// never the database in use by another name, a database checked to its columns, refused files
// left exactly as they were, and messages that say what happened.
// The class is declared apart from the project's headers, so that moc reads only Qt's.
#pragma once

#include <QObject>

namespace qel::test {

class DatabaseFilesTest : public QObject {
    Q_OBJECT
private slots:
    void theDatabaseInUseIsNoRestoreSource_data();
    void theDatabaseInUseIsNoRestoreSource();
    void theDatabaseInUseIsNoBackupTarget_data();
    void theDatabaseInUseIsNoBackupTarget();
    void aDatabaseWithoutAColumnIsRefused_data();
    void aDatabaseWithoutAColumnIsRefused();
    void anExportOntoTheDatabaseInUseIsRefused_data();
    void anExportOntoTheDatabaseInUseIsRefused();
    void aRefusedStartLeavesTheFileAndSetPathConnects();
    void aBackupIsSavedOnlyUnderTheDatabaseName_data();
    void aBackupIsSavedOnlyUnderTheDatabaseName();
    void theRestoreAsksBeforeItReplacesTheDatabase_data();
    void theRestoreAsksBeforeItReplacesTheDatabase();
    void aNoticeGoesWhenTheNextCommandStarts_data();
    void aNoticeGoesWhenTheNextCommandStarts();
    void aDatabasePathTheRestoreHasNoRoomBesideIsRefused_data();
    void aDatabasePathTheRestoreHasNoRoomBesideIsRefused();
    void aLongPathIsShortenedInTheMessage_data();
    void aLongPathIsShortenedInTheMessage();
    void aDatabaseLeftMidWriteIsTakenUpBySetDatabasePath();
    void aJournalOfAnotherDatabaseIsSetAsideBySetDatabasePath();
    void aDatabaseOnAShareThatStopsAnsweringIsRefusedBySetDatabasePath();
    void aFileOnAShareThatStopsAnsweringIsGivenUpAsTheWindowAnswers_data();
    void aFileOnAShareThatStopsAnsweringIsGivenUpAsTheWindowAnswers();
    void aDatabaseWhoseShareStopsAnsweringAfterItsCheckIsNotTakenUp();
    void aBackupIntoAFolderThatStopsAnsweringIsGivenUp();
    void aBackupLeavesTheConnectionsHoldOnItsDatabase();
    void aRestoreWhoseDiskDoesNotFlushCanBeStopped();
    void aCopyWithAJournalBesideItIsNotRestored_data();
    void aCopyWithAJournalBesideItIsNotRestored();
    void aRestoreFromACopyRewrittenBeneathItIsRefused();
    void aRestoreFromACopyAnotherProgramKeepsLockedSaysSo();
    void aBackupFolderThatTakesNoBackupIsRefusedInWords_data();
    void aBackupFolderThatTakesNoBackupIsRefusedInWords();
    void aBackupIntoAReadOnlyFolderIsRefusedInWords_data();
    void aBackupIntoAReadOnlyFolderIsRefusedInWords();
};

} // namespace qel::test
