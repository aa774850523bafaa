// The vehicle limit at save and the vehicle numbers, through the real asset form opened from
// the main window's menu on a fixture database.
// The class is declared apart from the project's headers, so that moc reads only Qt's.
#pragma once

#include <QObject>

namespace qel::test {

class AssetVehicleSaveTest : public QObject {
    Q_OBJECT
private slots:
    void vehicleLimitsAtSave_data();
    void vehicleLimitsAtSave();
    void aLoweredAllowancePassesTheSecondSave();
    void aCarAfterItsRecoveryPeriodTakesTheLaterYearsLimit_data();
    void aCarAfterItsRecoveryPeriodTakesTheLaterYearsLimit();
    void aJuneCompanysCarTakesTheLimitsOfItsCalendarYear_data();
    void aJuneCompanysCarTakesTheLimitsOfItsCalendarYear();
    void eachBookTakesTheLimitsOfItsOwnChoice();
    void theBooksShowTheirBasisAfterTheAllowanceIsLowered();
    void aBookWhoseSection179PassesItsLimitIsRefused();
    void aNewVehicleAsksForItsDocuments_data();
    void aNewVehicleAsksForItsDocuments();
    void nextVehicleNumber();
};

} // namespace qel::test
