// The main window's child windows.
#include "app/shell/ChildWindows.h"

#include "app/shell/WindowPosition.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

namespace qel {
namespace {

const char* kKey = "qelChildKey";

// The button Enter presses in a child window, as in a dialog: the push button that has the
// focus, else the window's default button; nullptr when that one is disabled or there is none.
QPushButton* buttonForEnter(const QMdiSubWindow& window) {
    const QWidget* contents = window.widget();
    if (!contents)
        return nullptr;
    if (auto* focused = qobject_cast<QPushButton*>(QApplication::focusWidget());
        focused && contents->isAncestorOf(focused) && focused->isEnabled())
        return focused;
    for (QPushButton* button : contents->findChildren<QPushButton*>())
        if (button->isDefault() && button->isVisibleTo(contents))
            return button->isEnabled() ? button : nullptr;
    return nullptr;
}

} // namespace

ChildWindows::ChildWindows(QMdiArea& area, QObject* parent) : QObject(parent), area_(area) {}

QMdiSubWindow* ChildWindows::open(const QString& key, const std::function<QWidget*()>& make) {
    if (QMdiSubWindow* open = find(key)) {
        open->showNormal();
        area_.setActiveSubWindow(open);
        return open;
    }
    QMdiSubWindow* window = area_.addSubWindow(make());
    window->setProperty(kKey, key);
    return show(window);
}

QMdiSubWindow* ChildWindows::add(QWidget* contents) {
    return show(area_.addSubWindow(contents));
}

QMdiSubWindow* ChildWindows::show(QMdiSubWindow* window) {
    // Contents of a fixed size (a form table's FixedChild) get a frame the user cannot size,
    // with a minimize box and no maximize box.
    if (const QWidget* contents = window->widget();
        contents && contents->minimumSize() == contents->maximumSize()) {
        window->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                               Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                               Qt::WindowCloseButtonHint);
        if (QLayout* layout = window->layout())
            layout->setSizeConstraint(QLayout::SetFixedSize);
    }
    // A closed window is deleted (addSubWindow sets WA_DeleteOnClose), so the list and the keys
    // never hold it.
    connect(window, &QObject::destroyed, this, &ChildWindows::changed);
    window->installEventFilter(this);
    window->show();
    keepInView(*window);
    area_.setActiveSubWindow(window);
    emit changed();
    return window;
}

void ChildWindows::keepInView(QMdiSubWindow& window) const {
    if (window.isMaximized() || window.isMinimized())
        return;
    // The area as it is without scroll bars: those a window out of sight made go once it is in.
    const QRect area(QPoint(0, 0), area_.maximumViewportSize());
    if (area.isEmpty())
        return;
    const QRect fitted = fitRect(window.geometry(), area);
    if (fitted.size() != window.size())
        window.resize(fitted.size());
    // A smallest size larger than the area keeps the window larger: its top left corner is shown.
    window.move(fitRect(window.geometry(), area).topLeft());
}

bool ChildWindows::eventFilter(QObject* watched, QEvent* event) {
    auto* window = qobject_cast<QMdiSubWindow*>(watched);
    if (!window || event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    // A key reaches the frame only when no control in the window used it.
    const auto* key = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
        window->close();
        return true;
    }
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && modifiers == Qt::NoModifier) {
        if (QPushButton* button = buttonForEnter(*window)) {
            button->click();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

QMdiSubWindow* ChildWindows::find(const QString& key) const {
    for (QMdiSubWindow* window : list())
        if (window->property(kKey).toString() == key)
            return window;
    return nullptr;
}

QList<QMdiSubWindow*> ChildWindows::list() const {
    return area_.subWindowList(QMdiArea::CreationOrder);
}

QMdiSubWindow* ChildWindows::closeAll() {
    for (QMdiSubWindow* window : list()) {
        if (!window->close()) {
            area_.setActiveSubWindow(window);
            return window;
        }
    }
    emit changed();
    return nullptr;
}

} // namespace qel
