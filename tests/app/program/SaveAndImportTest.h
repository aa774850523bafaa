// The same assets typed into the asset window and imported with File, Import Assets, on the sample
// company: the same book periods once posted.
// The class is declared apart from the project's headers, so that moc reads only Qt's.
#pragma once

#include <QObject>

namespace qel::test {

class SaveAndImportTest : public QObject {
    Q_OBJECT
private slots:
    void aSavedAndAnImportedMachineGetTheSamePeriods();
};

} // namespace qel::test
