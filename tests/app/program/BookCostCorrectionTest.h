// A stored asset's cost corrected in the asset window of the sample company, reached through the
// main window's menu, with the AMT and State books kept: the new cost reaches every book that held
// the old one and their depreciation, and the status line names a book that kept its own cost.
// The class is declared apart from the project's headers, so that moc reads only Qt's.
#pragma once

#include <QObject>

namespace qel::test {

class BookCostCorrectionTest : public QObject {
    Q_OBJECT
private slots:
    void aCorrectedCostReachesTheBooksThatHeldTheOldOne();
};

} // namespace qel::test
