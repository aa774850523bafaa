// "Import Assets" and "Import Log " through the main window's File menu: a passing workbook
// imported, completed and computed; a small .xls workbook however its file lays out its stream,
// and ISO dates of a workbook counting from 1904, imported as written; a refused one with its
// log, a vehicle above its first-year limit among them; the path tests; a failure that leaves
// nothing imported; an .xls workbook with one cell record's length damaged, or a setting, cell
// format, formula or row no workbook holds, refused with the record or cell named, never imported
// short or changed; the log shown in the rich-text window; and a named pipe chosen as the workbook or the log
// refused at once. The class is declared apart from the project's headers, so that moc reads only Qt's.
#pragma once

#include <QObject>

namespace qel::test {

class ImportCommandsTest : public QObject {
    Q_OBJECT
private slots:
    void aPassingWorkbookIsImportedCompletedAndComputed();
    void anXlsWorkbookIsImportedToo();
    void aSmallXlsWorkbookIsImportedWhereverItsStreamLies_data();
    void aSmallXlsWorkbookIsImportedWhereverItsStreamLies();
    void isoDatesOfAWorkbookCountingFrom1904AreImportedAsWritten();
    void controlCharactersOfATextAreDroppedAndLogged();
    void aRefusedWorkbookLeavesItsLogAndNoAsset();
    void aVehicleAboveItsFirstYearLimitIsRefusedInTheLog();
    void anEmptySheetSaysNoDataFound();
    void aCancelledDialogIsBlank();
    void aWrongExtensionAsksAgain();
    void aFailingProcessingLeavesNoImportedAsset();
    void aWorkbookThatCannotBeReadIsReported();
    void aDamagedCellRecordIsRefusedNamingIt_data();
    void aDamagedCellRecordIsRefusedNamingIt();
    void aWorkbookWithWhatNoneHoldsIsRefusedWithItsCause_data();
    void aWorkbookWithWhatNoneHoldsIsRefusedWithItsCause();
    void theImportLogItemShowsTheChosenLog();
    void aNamedPipeOrDeviceIsRefusedAtOnce_data();
    void aNamedPipeOrDeviceIsRefusedAtOnce();
};

} // namespace qel::test
