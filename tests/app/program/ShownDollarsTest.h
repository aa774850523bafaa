// Every money figure of the reports as the user reaches them, on the sample company with assets of
// half dollars and cents typed into the asset window (cost, section 179, allowance, salvage and
// sale price, business uses with one decimal): each list of the Federal Reports and Book menus and
// of the Tax Reports window (AMT and State books), the Excel exports of those lists and the asset
// listing show each figure as the stored amounts give it by the one rule (a basis as the business
// cost in whole dollars less each deduction in whole dollars), and each subtotal and total is the
// sum of the figures above it.
// The class is declared apart from the project's headers, so that moc reads only Qt's.
#pragma once

#include <QObject>

namespace qel::test {

class ShownDollarsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void eachListShowsTheStoredFiguresByTheOneRule_data();
    void eachListShowsTheStoredFiguresByTheOneRule();
    void eachExportWritesTheFiguresItsListShows_data();
    void eachExportWritesTheFiguresItsListShows();
    void theAssetListingShowsTheFiguresByTheOneRule();
    void theAssetWindowsTaxScheduleShowsTheFiguresAsTheWorksheetDoes();
};

} // namespace qel::test
