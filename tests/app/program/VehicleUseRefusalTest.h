// The vehicle use window from the main window's Maintenance menu on the sample company: a save
// with the Yes/No answers missing is refused before any notice, and the notice after a save names
// the asset window's own button.
// The class is declared apart from the project's headers, so that moc reads only Qt's.
#pragma once

#include <QObject>

namespace qel::test {

class VehicleUseRefusalTest : public QObject {
    Q_OBJECT
private slots:
    void theVehicleUseWindowRefusesMissingAnswersFirst();
};

} // namespace qel::test
