// The desktop's opener: what it is given, and when the caller learns that nothing opened.
// The class is declared apart from the project's headers, so that moc reads only Qt's.
#pragma once

#include <QObject>

namespace qel::test {

class DesktopOpenerTest : public QObject {
    Q_OBJECT
private slots:
    void theCallerIsToldWhenNothingOpens_data();
    void theCallerIsToldWhenNothingOpens();
};

} // namespace qel::test
