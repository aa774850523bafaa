// File, Import Assets on workbooks saved by LibreOffice Calc, as .xlsx and .xls, into the sample
// company: the sheet that was active when it was saved, named in the log; notes of two lines; a
// vehicle marked TRUE or Y with its limits; the rows below an empty row reported; the cause of
// each refusal of an amount or a date typed as text; hidden and filtered-out rows named in the
// log; notes of many thousand characters; amounts between no-break spaces, business use typed as
// percent text and a column A of a blank. On workbooks written by openpyxl and by libxlsxwriter:
// formulas saved without their results, or with placeholders the workbook asks to recalculate;
// dates that cannot stand, sale amounts without a sale date and amounts of fractions of a cent. On
// lists saved by Gnumeric whose rows end before the column their ROW records give; small
// workbooks saved by SheetJS as Excel 95 and Excel 97.
// The class is declared apart from the project's headers, so that moc reads only Qt's.
#pragma once

#include <QObject>

namespace qel::test {

class CalcWorkbookImportTest : public QObject {
    Q_OBJECT
private slots:
    void theActiveSheetIsImportedAndNamedInTheLog_data();
    void theActiveSheetIsImportedAndNamedInTheLog();
    void aVehicleMarkedTrueOrYKeepsItsLimits_data();
    void aVehicleMarkedTrueOrYKeepsItsLimits();
    void rowsBelowAnEmptyRowAreReported_data();
    void rowsBelowAnEmptyRowAreReported();
    void eachRefusalNamesItsCause_data();
    void eachRefusalNamesItsCause();
    void hiddenAndFilteredOutRowsAreNamed_data();
    void hiddenAndFilteredOutRowsAreNamed();
    void aRowHiddenByHandUnderAFilterIsNamedHidden_data();
    void aRowHiddenByHandUnderAFilterIsNamedHidden();
    void aHiddenColumnThatHoldsDataIsNamedOnce_data();
    void aHiddenColumnThatHoldsDataIsNamedOnce();
    void longNotesAreCutAsInEitherFormat_data();
    void longNotesAreCutAsInEitherFormat();
    void gnumericListsWhoseRowsEndEarlyAreImported_data();
    void gnumericListsWhoseRowsEndEarlyAreImported();
    void smallSheetJsWorkbooksAreImported_data();
    void smallSheetJsWorkbooksAreImported();
    void datesThatCannotStandAreRefusedNamingTheRow();
    void salesWithoutDatesAndCentFractionsAreNoted();
    void blanksAndPercentTextAreReadAsTheyShow_data();
    void blanksAndPercentTextAreReadAsTheyShow();
    void formulasWithoutResultsAreRefused();
    void aWorkbookAskingToBeRecalculatedIsRefused();
};

} // namespace qel::test
