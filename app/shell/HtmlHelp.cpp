// The help: its file name, its pages and the help window.
#include "app/shell/HtmlHelp.h"

#include "app/shell/HelpWindow.h"
#include "app/shell/UiServices.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>

namespace qel {
namespace {

// Title of every warning box this class shows.
const QString kBoxTitle = QStringLiteral("HTML Help Class");
const QString kContentsPage = QStringLiteral("contents.html");

void ShowWarningBox(const QString& message) {
    ui().messageBox(message, MsgButtons::Ok, MsgIcon::Exclamation, kBoxTitle);
}

// A name without a folder lies in the program's folder.
QString inProgramFolder(const QString& name) {
    // Any name holding a '/' is taken as given, even a relative one; only a bare name is
    // completed, so "Vossmere.chm" becomes "<program folder>/Vossmere.chm".
    if (name.contains(QLatin1Char('/')))
        return name;
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + name;
}

} // namespace

HTMLHelp::HTMLHelp() = default;

HTMLHelp::~HTMLHelp() {
    // When the window is already gone, the QPointer yields nullptr and the delete does nothing.
    HHClose();
}

QString HTMLHelp::helpFolderOf(const QString& chmFile) {
    // "C:/App/Vossmere.chm" gives "C:/App/help". A relative name is resolved against the current
    // directory.
    return QFileInfo(chmFile).absolutePath() + QStringLiteral("/help");
}

QString HTMLHelp::topicPage(std::int32_t id) {
    // Id 13 gives "topic13.html"; no range is checked, so 0 gives "topic0.html".
    return QStringLiteral("topic%1.html").arg(id);
}

bool HTMLHelp::IsValidHelpFile(const QString& name) const {
    // Only the last three characters count, in any case: "HELP.CHM" passes and an empty name
    // fails.
    if (name.right(3).compare(QLatin1String("chm"), Qt::CaseInsensitive) == 0)
        return true;
    ShowWarningBox(name + QStringLiteral(" is not a valid HTML Help file."));
    return false;
}

bool HTMLHelp::EnsureFileExists(QString& fileName) const {
    // The completed name is written back before the test, so the warning names the full path.
    fileName = inProgramFolder(fileName);
    if (QFileInfo(fileName).isFile())
        return true;
    ShowWarningBox(QStringLiteral("The file ") + fileName + QStringLiteral(" does not exist.") + QChar(10) +
                   QStringLiteral("Please make sure the correct path and file name have been specified."));
    return false;
}

void HTMLHelp::display(QWidget* window, const QString& page) {
    if (!IsValidHelpFile(chmFile_))
        return;
    // Stored back, so later displays and CHMFile() see the full path.
    chmFile_ = inProgramFolder(chmFile_);
    const QString folder = helpFolderOf(chmFile_);
    // A topic the help has no page for shows the contents, from which the user finds their way;
    // only a help without its contents is reported missing.
    QString shown = page;
    // The anchor after '#' is ignored for the test but kept for showPage. "topic13.html#a" is
    // tested as "topic13.html"; when that is missing, the whole page, anchor and all, becomes the
    // contents page.
    if (!QFileInfo(folder + QLatin1Char('/') + page.section(QLatin1Char('#'), 0, 0)).isFile())
        shown = kContentsPage;
    QString file = folder + QLatin1Char('/') + shown.section(QLatin1Char('#'), 0, 0);
    // A page that passed the test above exists, so a failure here means the contents page is
    // missing.
    if (!EnsureFileExists(file))
        return;
    QWidget* owner = showOnTop_ ? window : nullptr;
    // Reparenting with Qt::Window keeps the help a separate window when HHShowOnTop has changed
    // since it was made.
    if (window_ && window_->parentWidget() != owner)
        window_->setParent(owner, Qt::Window);
    // One window is reused; once it is destroyed, the QPointer reads null and the next display
    // makes a new one.
    if (!window_)
        window_ = new HelpWindow(folder, owner);
    window_->showPage(shown);
    window_->show();
    // Raising and activating bring an already open window to the front.
    window_->raise();
    window_->activateWindow();
}

void HTMLHelp::HHDisplayContents(QWidget* window) {
    display(window, kContentsPage);
}

void HTMLHelp::HHDisplayIndex(QWidget* window) {
    display(window, QStringLiteral("index.html"));
}

void HTMLHelp::HHDisplayTopicURL(QWidget* window) {
    display(window, topicUrl_);
}

void HTMLHelp::HHDisplayTopicID(QWidget* window) {
    display(window, topicPage(topicId_));
}

void HTMLHelp::HHClose() {
    delete window_.data();
}

HelpWindow* HTMLHelp::helpWindow() const {
    return window_.data();
}

HelpKey::HelpKey(HTMLHelp& help) : help_(help) {
    // A filter on the application sees the events of every object before that object does.
    if (QCoreApplication* app = QCoreApplication::instance())
        app->installEventFilter(this);
}

HelpKey::~HelpKey() {
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

bool HelpKey::eventFilter(QObject* watched, QEvent* event) {
    // Only F1 presses aimed at widgets are handled; every other event passes on untouched.
    if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_F1 ||
        !watched->isWidgetType())
        return false;
    std::int32_t id = 0;
    if (auto* menu = qobject_cast<QMenu*>(watched); menu && menu->activeAction())
        id = menu->activeAction()->property("HelpContextID").toInt();
    // A missing property converts to 0, so the walk goes on outwards until an id above 0 is found.
    for (QWidget* w = QApplication::focusWidget(); id <= 0 && w; w = w->parentWidget())
        id = w->property("HelpContextID").toInt();
    // An open menu closes, as the help takes over.
    for (int i = 0; i < 16 && QApplication::activePopupWidget(); ++i)
        QApplication::activePopupWidget()->close();
    // Read after the popups close, so the owner is a real window and not a menu.
    QWidget* window = QApplication::activeWindow();
    if (id > 0) {
        help_.setHHTopicID(id);
        help_.HHDisplayTopicID(window);
    } else {
        help_.HHDisplayContents(window);
    }
    // Consuming F1 keeps the widget from also acting on it.
    return true;
}

} // namespace qel
