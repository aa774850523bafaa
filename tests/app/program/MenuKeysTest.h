// The menu bar's access keys with a child window active, pressed as the user presses them on the
// sample company through the real main window.
// The class is declared apart from the project's headers, so that moc reads only Qt's.
#pragma once

#include <QObject>

namespace qel::test {

class MenuKeysTest : public QObject {
    Q_OBJECT
private slots:
    void altDOpensDefaultsAndDeletesNothing_data();
    void altDOpensDefaultsAndDeletesNothing();
};

} // namespace qel::test
