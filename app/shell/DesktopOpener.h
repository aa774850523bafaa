// DesktopOpener: hands a file or an address to the desktop's opener, `xdg-open`, which opens it
// with the user's own program, and tells when nothing opened it.
#pragma once

#include <QString>

#include <functional>

class QProcess;

namespace qel {

// Starts `xdg-open` with `fileOrAddress` (a file's path, or an address such as "mailto:..." or
// "http://...") as its one argument and returns at once, without waiting for it: the opener may
// wait until the user closes the viewer. `notOpened` (may be empty) runs from the event loop when
// nothing opened it: the opener could not be started, or it crashed or ended with a failure
// (`xdg-open` exits 3 when no program handles the file's type, 4 when the program failed).
//
// Returns the opener's process, which belongs to the application and deletes itself once it has
// ended, after `notOpened` has run (a test waits on its destroyed() signal). One still running
// when the program ends is left running, so that a viewer it waits on stays open.
QProcess* openOnDesktop(const QString& fileOrAddress, std::function<void()> notOpened);

} // namespace qel
