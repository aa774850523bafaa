// The menu of a list (its sorts, shell/ColumnSort.h) as a keyboard user opens and works it: with
// Shift+F10, or with the Menu key, which the desktop sends to the program as a request for the
// menu where the focus is; an entry chosen with the arrow keys and Enter.
#pragma once

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QStringList>
#include <QTest>

namespace qel::test {

// Opens the list's menu from the keyboard; the menu shown, or nullptr.
inline QMenu* openListMenu(QAbstractItemView& list, bool menuKey = false) {
    list.setFocus();
    if (menuKey) {
        const QPoint at = list.visualRect(list.currentIndex()).center();
        QContextMenuEvent request(QContextMenuEvent::Keyboard, at, list.viewport()->mapToGlobal(at));
        QCoreApplication::sendEvent(&list, &request);
    } else {
        QTest::keyClick(&list, Qt::Key_F10, Qt::ShiftModifier);
    }
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

// The texts of the menu's entries, in order.
inline QStringList menuEntries(const QMenu& menu) {
    QStringList out;
    for (const QAction* action : menu.actions())
        out << action->text();
    return out;
}

// Chooses the entry of that text with the arrow keys and Enter; false when there is none.
inline bool chooseInMenu(QMenu& menu, const QString& entry) {
    const qsizetype at = menuEntries(menu).indexOf(entry);
    if (at < 0)
        return false;
    for (qsizetype i = 0; i <= at; ++i)
        QTest::keyClick(&menu, Qt::Key_Down);
    QTest::keyClick(&menu, Qt::Key_Return);
    return true;
}

} // namespace qel::test
