// Every file the program puts in place of another, over a file its user left read-only and as
// a new file: the new version is complete and keeps the old one's permission bits; and none of
// them over the database in use, reached through a link.
// The class is declared apart from the project's headers, so that moc reads only Qt's.
#pragma once

#include <QObject>

namespace qel::test {

class ReadOnlyFilesTest : public QObject {
    Q_OBJECT
private slots:
    void eachWriterReplacesAFileAndKeepsItsBits_data();
    void eachWriterReplacesAFileAndKeepsItsBits();
    void noWriterReplacesTheDatabaseInUse_data();
    void noWriterReplacesTheDatabaseInUse();
};

} // namespace qel::test
