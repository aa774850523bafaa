// Deleting a record of the maintenance window on the sample company, through the main window's
// menus: an account, location, class or company that assets use is kept, refused at once with the
// reason and the number of assets on the window's status line before anything is asked, and the
// book's journal entries stay whole; one nothing uses is deleted after a question that names it
// by its description, a company with the rows that belong to it alone.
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
