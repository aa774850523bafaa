// The database file commands: backup, restore and set path.
// The class is declared apart from the project's headers, so that moc reads only Qt's.
#pragma once

#include <QObject>

namespace qel::test {

// QtTest runs each private slot as a test function. A slot whose name ends in _data is not a test
// itself: it fills a table of rows, and the slot of the same name without the suffix then runs
// once for each row, reading that row's columns with QFETCH.
class DatabaseFileCommandsTest : public QObject {
    Q_OBJECT
private slots:
    void cancelDoesNothing_data();
    void cancelDoesNothing();
    void aWrongFileNameIsRefused_data();
    void aWrongFileNameIsRefused();
    void theFileNameRuleIgnoresCase_data();
    void theFileNameRuleIgnoresCase();
    void aNameTypedWithoutExtensionTakesMdb_data();
    void aNameTypedWithoutExtensionTakesMdb();
    // A slot with no _data partner, like this one, runs a single time and has no table.
    void aBackupTakenWhileConnectedOpensWithTheSameRows();
    void aRestoreOfACopyBringsBackItsDataAndTheProgramKeepsWorking();
    void aRestoreOfAFileOfAnotherKindChangesNothing();
    void aCopyThroughASymbolicLinkReachesTheLinkedFile_data();
    void aCopyThroughASymbolicLinkReachesTheLinkedFile();
    void aRestoreWhoseCopyFailsLeavesTheDatabaseAndReconnects();
    void aFailedSetPathKeepsTheOldConnectionAndSaysSo_data();
    void aFailedSetPathKeepsTheOldConnectionAndSaysSo();
    void aSetPathThatConnectsRepeatsTheStartUpSteps();
    void aNamedPipeIsRefusedAtOnce_data();
    void aNamedPipeIsRefusedAtOnce();
    void aBackupOntoTheDatabaseInUseIsRefusedBeforeAnyQuestion_data();
    void aBackupOntoTheDatabaseInUseIsRefusedBeforeAnyQuestion();
    void aBackupOntoAnExistingFileAsksBeforeItReplacesIt_data();
    void aBackupOntoAnExistingFileAsksBeforeItReplacesIt();
};

} // namespace qel::test
