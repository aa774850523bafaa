// The desktop's opener with a stand-in `xdg-open` on PATH: the file it is given, and the
// caller told once it has ended without opening it, or could not be started.
#include "tests/app/shell/DesktopOpenerTest.h"

#include "app/shell/DesktopOpener.h"
#include "tests/testsupport/EventWait.h"
#include "tests/testsupport/Files.h"
#include "tests/testsupport/QtTestMain.h"
#include "tests/testsupport/StandInProgram.h"

#include <QPointer>
#include <QProcess>

namespace qel::test {

void DesktopOpenerTest::theCallerIsToldWhenNothingOpens_data() {
    QTest::addColumn<QString>("opener"); // the stand-in's last line; empty: there is none
    QTest::addColumn<bool>("told");
    QTest::newRow("a viewer opens it") << "exit 0" << false;
    QTest::newRow("no viewer for the type (exit 3)") << "exit 3" << true;
    QTest::newRow("the viewer failed (exit 4)") << "exit 4" << true;
    QTest::newRow("the opener crashed") << "kill -KILL $$" << true;
    QTest::newRow("no opener on the desktop") << "" << true;
}

void DesktopOpenerTest::theCallerIsToldWhenNothingOpens() {
    QFETCH(QString, opener);
    QFETCH(bool, told);
    const std::string script =
        opener.isEmpty() ? std::string() : "printf '%s\\n' \"$@\" > \"$0.args\"\n" + opener.toStdString();
    const StandInProgram xdgOpen("xdg-open", script);
    const QString file = QStringLiteral("/some folder/4562_25_1.pdf");

    int toldTimes = 0;
    const QPointer<QProcess> process = openOnDesktop(file, [&toldTimes] { ++toldTimes; });

    // The process goes once it has ended and the caller has been told.
    QEL_TRY_VERIFY(process.isNull());
    QCOMPARE(toldTimes, told ? 1 : 0);
    if (!opener.isEmpty())
        QCOMPARE(bytesOf(xdgOpen.program().string() + ".args"), file.toStdString() + "\n");
}

QEL_QTEST_REGISTER(DesktopOpenerTest);

} // namespace qel::test
