// The desktop's opener, run as a child process whose end is read.
#include "app/shell/DesktopOpener.h"

#include <QCoreApplication>
#include <QProcess>

#include <utility>

namespace qel {

QProcess* openOnDesktop(const QString& fileOrAddress, std::function<void()> notOpened) {
    auto* opener = new QProcess(QCoreApplication::instance());
    opener->setProgram(QStringLiteral("xdg-open"));
    opener->setArguments({fileOrAddress});
    opener->setStandardInputFile(QProcess::nullDevice());
    // What the opener and the viewer say goes where the program's own messages go, as for a
    // program the desktop starts.
    opener->setProcessChannelMode(QProcess::ForwardedChannels);

    // The deletion is asked for before `notOpened` runs: a box shown there runs an event loop of
    // its own, which leaves the deletion until control is back in this one.
    const auto ended = [opener, notOpened = std::move(notOpened)](bool opened) {
        opener->deleteLater();
        if (!opened && notOpened)
            notOpened();
    };
    QObject::connect(opener, &QProcess::finished, opener, [ended](int code, QProcess::ExitStatus status) {
        ended(status == QProcess::NormalExit && code == 0);
    });
    // A process that started and then crashed is reported by finished() as well.
    QObject::connect(opener, &QProcess::errorOccurred, opener, [ended](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            ended(false);
    });
    // Deleting a running process kills it, and with it a viewer that the opener became: an opener
    // still waiting when the program ends is let go instead.
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, opener,
                     [opener] { opener->setParent(nullptr); });
    opener->start();
    return opener;
}

} // namespace qel
