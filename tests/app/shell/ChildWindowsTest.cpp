// Child windows: a keyed window opens once and comes to the front when asked again; closing all
// stops at a window that refuses (one with unsaved edits), which keeps the program open; Enter
// presses a window's buttons as in a dialog; a window is kept inside the main window's area.
#include "tests/app/shell/ChildWindowsTest.h"

#include "app/shell/ChildWindows.h"
#include "app/shell/MdiMain.h"
#include "tests/app/shell/ShellFixture.h"
#include "tests/testsupport/QtTestMain.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>

namespace qel::test {
namespace {

// A window with unsaved edits: it refuses to close while `dirty` is set.
class EditWindow : public QWidget {
public:
    explicit EditWindow(QString title, bool dirty = false) : dirty(dirty) { setWindowTitle(title); }
    bool dirty;

protected:
    // Ignoring the close event makes close() return false and keeps the window open; accepting it
    // lets the window close.
    void closeEvent(QCloseEvent* event) override { dirty ? event->ignore() : event->accept(); }
};

// Titles come in the order list() gives, so a test checks both which windows remain and their
// order.
QStringList titles(const ChildWindows& windows) {
    QStringList out;
    for (const QMdiSubWindow* w : windows.list())
        out << w->windowTitle();
    return out;
}

} // namespace

// open calls the factory only when no window holds the key. The second call returns the same
// subwindow without making another, and brings it to the front even though an unkeyed window had
// become active in between.
void ChildWindowsTest::openingAKeyedWindowTwiceGivesOneWindow() {
    ShellFixture f;
    MdiMain w;
    w.show();
    ChildWindows& children = w.childWindows();
    int made = 0;
    const auto makeAssetForm = [&made] {
        ++made;
        return new EditWindow("Asset Maintenance");
    };
    QMdiSubWindow* first = children.open("frmAsset", makeAssetForm);
    children.add(new EditWindow("New Assets"));
    QCOMPARE(w.mdiArea()->activeSubWindow()->windowTitle(), QStringLiteral("New Assets"));

    QMdiSubWindow* second = children.open("frmAsset", makeAssetForm);
    QCOMPARE(second, first);
    QCOMPARE(made, 1);
    QCOMPARE(titles(children), (QStringList{"Asset Maintenance", "New Assets"}));
    QCOMPARE(w.mdiArea()->activeSubWindow(), first);
    QCOMPARE(children.find("frmAsset"), first);
    QCOMPARE(children.find("frmMaint"), nullptr);
}

// The window is held in a QPointer, which goes null if the subwindow is deleted on closing rather
// than left dangling. After the close the key is free, so open builds a new window again.
void ChildWindowsTest::aClosedWindowsKeyOpensANewOne() {
    ShellFixture f;
    MdiMain w;
    ChildWindows& children = w.childWindows();
    QPointer<QMdiSubWindow> first = children.open("frmMaint", [] { return new EditWindow("Locations"); });
    QVERIFY(first->close());
    QCOMPARE(children.find("frmMaint"), nullptr);
    QVERIFY(!children.anyOpen());
    QMdiSubWindow* again = children.open("frmMaint", [] { return new EditWindow("Locations"); });
    QVERIFY(again);
    QCOMPARE(children.list().size(), 1);
}

// closeAll closes windows in list order. It stops at the first that refuses and returns it,
// leaving that window and the ones after it open. It returns nullptr once every window has closed.
void ChildWindowsTest::closeAllStopsAtAWindowThatRefuses() {
    ShellFixture f;
    MdiMain w;
    w.show();
    ChildWindows& children = w.childWindows();
    children.add(new EditWindow("one"));
    auto* edited = new EditWindow("edited", true);
    QMdiSubWindow* refusing = children.add(edited);
    children.add(new EditWindow("three"));

    QCOMPARE(children.closeAll(), refusing);
    // The windows after the refusing one stay open too; it comes to the front.
    QCOMPARE(titles(children), (QStringList{"edited", "three"}));
    QCOMPARE(w.mdiArea()->activeSubWindow(), refusing);

    edited->dirty = false;
    QCOMPARE(children.closeAll(), nullptr);
    QVERIFY(!children.anyOpen());
}

// Exit closes the children first. While one refuses, the main window stays visible and emits no
// unloaded. Once that child accepts, the window hides and unloaded is emitted exactly once, as the
// QSignalSpy count shows.
void ChildWindowsTest::theMainWindowStaysOpenWhileAChildRefuses() {
    ShellFixture f;
    MdiMain w;
    w.show();
    auto* edited = new EditWindow("edited", true);
    w.childWindows().add(edited);
    QSignalSpy unloaded(&w, &MdiMain::unloaded);

    w.menuItem("mnuExit")->trigger();
    QVERIFY(w.isVisible());
    QCOMPARE(unloaded.count(), 0);

    edited->dirty = false;
    w.menuItem("mnuExit")->trigger();
    QVERIFY(!w.isVisible());
    QCOMPARE(unloaded.count(), 1);
}

// A child whose widget has a fixed size gets no maximize button but keeps minimize, and its size
// is left as set. A sizable child keeps the maximize button.
void ChildWindowsTest::aFixedSizeWindowHasNoMaximizeBox() {
    ShellFixture f;
    MdiMain w;
    w.show();
    auto* fixed = new EditWindow("Asset Maintenance");
    fixed->setFixedSize(300, 200);
    QMdiSubWindow* fixedWindow = w.childWindows().open("frmAsset", [fixed] { return fixed; });
    QVERIFY(!(fixedWindow->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(fixedWindow->windowFlags() & Qt::WindowMinimizeButtonHint);
    QCOMPARE(fixed->size(), QSize(300, 200));
    QMdiSubWindow* sizable = w.childWindows().add(new EditWindow("New Assets"));
    QVERIFY(sizable->windowFlags() & Qt::WindowMaximizeButtonHint);
}

void ChildWindowsTest::enterPressesTheFocusedOrTheDefaultButton_data() {
    QTest::addColumn<QString>("focus");
    QTest::addColumn<bool>("okEnabled");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("pressed");
    // The keypad's Enter is sent with KeypadModifier, as a real keypad press arrives. An empty
    // pressed value means no button may be clicked.
    QTest::newRow("in a field: the default button") << "field" << true << int(Qt::Key_Return) << "OK";
    QTest::newRow("the keypad's Enter") << "field" << true << int(Qt::Key_Enter) << "OK";
    QTest::newRow("on another button: that button") << "Other" << true << int(Qt::Key_Return) << "Other";
    QTest::newRow("the default button disabled: nothing") << "field" << false << int(Qt::Key_Return) << "";
}

// Enter in a child window does what it does in a dialog.
void ChildWindowsTest::enterPressesTheFocusedOrTheDefaultButton() {
    QFETCH(QString, focus);
    QFETCH(bool, okEnabled);
    QFETCH(int, key);
    QFETCH(QString, pressed);
    ShellFixture f;
    MdiMain w;
    w.show();
    auto* form = new QWidget;
    auto* field = new QLineEdit(form);
    field->setObjectName("field");
    auto* ok = new QPushButton("OK", form);
    ok->setDefault(true);
    ok->setEnabled(okEnabled);
    auto* other = new QPushButton("Other", form);
    other->setObjectName("Other");
    QStringList clicked;
    for (QPushButton* button : {ok, other})
        QObject::connect(button, &QPushButton::clicked, [&clicked, button] { clicked << button->text(); });
    w.childWindows().add(form);
    // The focus column is an object name, so the focus starts on the line edit or on the Other
    // button. OK has no object name and is never the starting point.
    QWidget* at = form->findChild<QWidget*>(focus);
    // The main window is made active so that focus, and the key press sent to the focused widget,
    // reach the form.
    QApplication::setActiveWindow(&w);
    at->setFocus();
    QTest::keyClick(at, Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    QCOMPARE(clicked, pressed.isEmpty() ? QStringList() : QStringList{pressed});
    // Pressing a button through Enter must leave the child window open.
    QVERIFY(w.childWindows().anyOpen());
}

// A window larger than the main window's area, or placed partly outside it, is brought inside:
// as large as the area at most, or as small as it may be made.
void ChildWindowsTest::aWindowIsKeptInsideTheArea() {
    ShellFixture f;
    MdiMain w;
    w.show();
    QMdiSubWindow* window = w.childWindows().add(new EditWindow("Companies"));
    const QRect area(QPoint(0, 0), w.mdiArea()->viewport()->size());
    QVERIFY(area.contains(window->geometry()));

    // A window wider than the area is cut to the area's width and moved to x 0, keeping its y and
    // height.
    window->setGeometry(area.width() / 2, 10, area.width() + 50, 100);
    w.childWindows().keepInView(*window);
    QCOMPARE(window->geometry(), QRect(0, 10, area.width(), 100));

    // A window that hangs over the bottom-right corner is moved back until its right and bottom
    // edges meet the area's, keeping its size.
    window->setGeometry(area.width() - 50, area.height() - 20, 200, 100);
    w.childWindows().keepInView(*window);
    QCOMPARE(window->geometry(), QRect(area.width() - 200, area.height() - 100, 200, 100));

    // A minimum width larger than the area cannot be shrunk to fit, so the window is placed at the
    // left edge and stays wider than the area.
    window->setMinimumSize(area.width() + 40, 100);
    window->move(30, 0);
    w.childWindows().keepInView(*window);
    QCOMPARE(window->pos(), QPoint(0, 0));
    QCOMPARE(window->width(), area.width() + 40);
}

QEL_QTEST_REGISTER(ChildWindowsTest);

} // namespace qel::test
