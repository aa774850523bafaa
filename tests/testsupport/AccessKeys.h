// The access keys of a window (Alt and the underlined letter of a caption) held against the main
// window's menu bar. menuBarKeys: the keys of the menu bar's titles. accessKeyFaults: a control
// whose key is a menu title's (it would take that key from the menu bar while its window is
// active), and a key two shown controls of the window share. The controls that take a key are
// those Qt gives one: buttons and check boxes, frames, and labels that lead to a field.
// pressAccessKey: a button reached by its key, as the user reaches it.
#pragma once

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QMap>
#include <QMenuBar>
#include <QStringList>
#include <QTest>
#include <QWidget>

namespace qel::test {

// The key a caption marks ("De&lete": Alt+L); empty when it marks none ("&&" is no mark).
inline QKeySequence accessKeyOf(const QString& caption) {
    return QKeySequence::mnemonic(caption);
}

// Presses Alt and `key` in `widget` (where the focus is), once the events waiting have been
// handled, as the user presses them.
inline void pressAltKey(Qt::Key key, QWidget* widget = QApplication::focusWidget()) {
    QCoreApplication::sendPostedEvents();
    QTest::keyClick(widget, key, Qt::AltModifier);
}

// Presses Alt and the letter the button's caption marks, where the focus is, as the user reaches
// the button by its access key. The button shows itself pressed and is clicked a moment later: the
// caller waits for what the click does.
inline void pressAccessKey(const QAbstractButton& button) {
    const QKeyCombination key = accessKeyOf(button.text())[0];
    QVERIFY2(key.key() != Qt::Key_unknown, qPrintable(button.text()));
    pressAltKey(key.key());
}

// Each key of a menu-bar title, with the title.
inline QMap<QKeySequence, QString> menuBarKeys(const QMenuBar& bar) {
    QMap<QKeySequence, QString> keys;
    for (const QAction* title : bar.actions())
        if (const QKeySequence key = accessKeyOf(title->text()); !key.isEmpty())
            keys.insert(key, title->text());
    return keys;
}

// One line per fault, naming the control and its caption. A hidden control counts against the
// menu bar (it may be shown later), only shown ones against each other.
inline QStringList accessKeyFaults(const QWidget& window, const QMap<QKeySequence, QString>& menuKeys) {
    struct Keyed {
        const QWidget* control;
        QString caption;
    };
    QList<Keyed> keyed;
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>())
        keyed.append({button, button->text()});
    for (const QGroupBox* frame : window.findChildren<QGroupBox*>())
        keyed.append({frame, frame->title()});
    for (const QLabel* label : window.findChildren<QLabel*>())
        if (label->buddy())
            keyed.append({label, label->text()});

    QStringList faults;
    QMap<QKeySequence, QString> shown;
    for (const Keyed& k : keyed) {
        const QKeySequence key = accessKeyOf(k.caption);
        if (key.isEmpty())
            continue;
        const QString named = k.control->objectName() + QStringLiteral(" \"") + k.caption + QLatin1Char('"');
        if (menuKeys.contains(key))
            faults << named + QStringLiteral(" takes ") + key.toString() + QStringLiteral(" of the menu \"") +
                          menuKeys.value(key) + QLatin1Char('"');
        if (!k.control->isVisibleTo(&window))
            continue;
        if (shown.contains(key))
            faults << named + QStringLiteral(" shares ") + key.toString() + QStringLiteral(" with ") +
                          shown.value(key);
        else
            shown.insert(key, named);
    }
    return faults;
}

} // namespace qel::test
