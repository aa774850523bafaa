// A vehicle of a company whose fiscal year does not end in December, from the asset window to
// Form 4562: the vehicle windows its save opens are those of the fiscal year in which it was
// placed in service, and the form of that year shows what was entered in them.
// The class is declared apart from the project's headers, so that moc reads only Qt's.
#pragma once

#include <QObject>

namespace qel::test {

class VehicleFiscalYearTest : public QObject {
    Q_OBJECT
private slots:
    void aVanLeadsToTheWindowsAndTheFormOfItsFiscalYear_data();
    void aVanLeadsToTheWindowsAndTheFormOfItsFiscalYear();
};

} // namespace qel::test
