// Deleting a record of the maintenance window on the sample company, through the main window's
// menus: an account, location, class or company that assets use is kept, with the reason and the
// number of assets on the window's status line, and the book's journal entries stay whole; one
// nothing uses is deleted, a company with the rows that belong to it alone.
// The class is declared apart from the project's headers, so that moc reads only Qt's.
#pragma once

#include <QObject>

namespace qel::test {

class MaintDeletionTest : public QObject {
    Q_OBJECT
private slots:
    void aRecordAssetsUseIsKept_data();
    void aRecordAssetsUseIsKept();
    void theCompanyInUseIsKept();
    void aRecordNothingUsesIsDeleted_data();
    void aRecordNothingUsesIsDeleted();
};

} // namespace qel::test
