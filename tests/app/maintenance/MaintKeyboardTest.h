// The maintenance window worked by keyboard alone, and by the mouse where it must behave the same.
// The class is declared apart from the project's headers, so that moc reads only Qt's.
#pragma once

#include <QObject>

namespace qel::test {

class MaintKeyboardTest : public QObject {
    Q_OBJECT
private slots:
    void aScreenReaderHearsTheTypeOfEachRowTheArrowLandsOn();
    void eachKeyLoadsTheRowItLandsOn_data();
    void eachKeyLoadsTheRowItLandsOn();
    void everyTableLoadsTheRowTheArrowLandsOn_data();
    void everyTableLoadsTheRowTheArrowLandsOn();
    void deleteNamesAndRemovesTheCurrentRowOnly();
    void tabLeavesTheList();
    void aKeyOffAChangedRecordAsksFirst_data();
    void aKeyOffAChangedRecordAsksFirst();
    void aClickOffAChangedRecordAsksOnce();
    void enterAppliesAChangedRecord();
    void aNewRecordLeavesNoRowCurrent_data();
    void aNewRecordLeavesNoRowCurrent();
    void aKeyOffATypedNewRecordAsksFirst();
    void escAfterApplyClosesTheWindow_data();
    void escAfterApplyClosesTheWindow();
    void aKeyThatChangesNothingLeavesTheRecord_data();
    void aKeyThatChangesNothingLeavesTheRecord();
    void escInAnOpenListClosesTheListAlone_data();
    void escInAnOpenListClosesTheListAlone();
    void escOnAChangedRecordAsksSaveChanges_data();
    void escOnAChangedRecordAsksSaveChanges();
    void anotherTableLeavesTheFocusOnTheList_data();
    void anotherTableLeavesTheFocusOnTheList();
};

} // namespace qel::test
