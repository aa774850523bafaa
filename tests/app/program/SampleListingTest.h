// The sample company's asset listing as the user reaches it: Asset Listing of every location and
// Export Asset Listing hold each of its thirteen assets, the land and the amortized customer
// list (both stored without a convention) among them.
// The class is declared apart from the project's headers, so that moc reads only Qt's.
#pragma once

#include <QObject>

namespace qel::test {

class SampleListingTest : public QObject {
    Q_OBJECT
private slots:
    void theListingAndItsExportHoldEveryAsset();
};

} // namespace qel::test
