// The figures the asset window shows, reached through the main window's menu on the sample
// company: the Federal allowance the program worked out or stored shows in whole dollars, as the
// book columns show theirs and as the basis deducts it, its cents kept in the database; an amount
// retrieved shows with its thousands separators and its cents, as a user types it.
// The class is declared apart from the project's headers, so that moc reads only Qt's.
#pragma once

#include <QObject>

namespace qel::test {

class AssetWindowFiguresTest : public QObject {
    Q_OBJECT
private slots:
    void theAllowanceShowsAsTheBooksShowTheirs_data();
    void theAllowanceShowsAsTheBooksShowTheirs();
    void retrievedAmountsShowAsTypedOnesDo();
};

} // namespace qel::test
