// mdiMain: the program's one main window, an MDI frame for the child windows (ChildWindows), with
// the menu bar from which every command starts and the status line at its bottom edge. The menu
// titles keep their access keys whichever child window is active: no window's caption marks a
// menu title's letter (app/README.md).
//
// Each menu item runs the handler registered under its name (Commands.h); updateActions() sets
// every item's visibility and enabled state (ActionState.h) and runs whenever the program
// state, the registered handlers or the child windows change.
//
// Its caption is the application title at load and, from the moment a company is known, the
// title followed by " for - " and the current company name. Closing it by any means first
// closes the child windows (a window that refuses keeps the program open), then runs the
// shut-down once: help closed, the position saved (normal state only), the last company and
// the password switch saved, the database disconnected.
#pragma once

#include "app/shell/AssetEntryServices.h"
#include "app/shell/MenuTable.h"
#include "common/StatusColours.h"

#include <QMainWindow>

#include <cstdint>
#include <vector>

class QAction;
class QCloseEvent;
class QResizeEvent;
class QFrame;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;

namespace qel {

class ChildWindows;

class MdiMain : public QMainWindow {
    Q_OBJECT
public:
    explicit MdiMain(QWidget* parent = nullptr);
    ~MdiMain() override;

    // The main window in use, or nullptr when there is none.
    static MdiMain* instance();

    QMdiArea* mdiArea() const { return mdiArea_; }
    ChildWindows& childWindows() const { return *childWindows_; }
    QLabel* statusLabel() const { return lblStatusBar_; }
    // A menu item (or menu) by its name, e.g. "mnuUsers"; nullptr when there is none.
    QAction* menuItem(const QString& name) const;

    // Writes the message on the status line; colour is an RGB colour number as text (255 red,
    // 0 black) or empty for green (32768). An empty message clears the line. A colour that is
    // no number shows the message, then the error box, and the colour stays as it was. A menu
    // command clears the line as it starts: a message stays until the user's next command.
    void DisplayMsg(const QString& message, const QString& colour = {});

    // Caption: the application title, " for - " and the company name.
    void setCompanyCaption(const QString& companyName);

    // Sets every menu item's visibility and enabled state from the program state, the registered
    // handlers and subsystems, and the child windows.
    void updateActions();

    // Widens and heightens the window, as far as `available` (screen pixels) allows, until its
    // child area shows a child window of that client area whole, frame and all; then fits the
    // window into `available`. The window opens so when no position of its own is stored, for
    // the asset window (AssetEntryServices::assetWindowSize), on the available area of its screen.
    void makeRoomForChild(const TwipsSize& child, const QRect& available);

    // The main window's own menu commands (also reachable by their items).
    void enablePassword();
    void disablePassword();
    void selectCompany();
    void cascade();
    void tileVertical();

signals:
    // The shut-down has run; the program may end.
    void unloaded();
    // A menu item's command has run to its end, also when it failed.
    void commandRan(const QString& itemName);

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // A menu item with what decides its state.
    struct Item {
        QAction* action;
        QString name;
        unsigned needs;
        Shown shown;
    };

    void buildMenus();
    QList<QMdiSubWindow*> arrangedWindows() const;
    QAction* addItem(QAction* action, const char* name, unsigned needs, Shown shown);
    void registerOwnCommands();
    void runCommand(const QString& name);
    void fillWindowList(QMenu* menu);
    void unload();
    void keepMinimumSize();
    void fitOnceFramed();

    QMdiArea* mdiArea_;
    ChildWindows* childWindows_;
    QFrame* pictStatusBar_;
    QLabel* lblStatusBar_;
    std::vector<Item> items_;
    std::vector<QString> ownCommands_;
    bool unloaded_ = false;
    // The window was fitted to the screen before the desktop gave it its frame.
    bool fitWhenFramed_ = true;
};

// DisplayMsg on the main window's status line; nothing when there is no main window.
void DisplayMsg(const QString& message, const QString& colour = {});
// How many times the status line has been written since the program started: a rule that must
// not write over a message shown since some moment compares the count with the one it read then.
std::uint64_t statusLineWrites();
// Writes the message after what the status line says, in the default colour: a load's word
// after the result of the save that came before it.
void AddMsg(const QString& message);
// Clears the status line when it still says `message`: an instruction the user has since
// followed ("Please choose a book." once a book is chosen) must not stay on as if it still held.
void ClearMsgIfShown(const QString& message);

// The colours DisplayMsg takes (common/StatusColours.h); an empty colour is green too.
inline const QString kRed = QLatin1StringView(kStatusRed).toString();
inline const QString kGreen = QLatin1StringView(kStatusGreen).toString();
inline const QString kBlue = QLatin1StringView(kStatusBlue).toString();

// An input box (UiServices::inputBox) at the input boxes' place over the main window
// (inputBoxPosition); where the platform puts it when there is no main window.
QString InputBoxOverMain(const QString& prompt, const QString& title, const QString& proposed);

// The RGB colour number of the status line (red in the lowest byte, then green, then blue).
QColor colourOfNumber(std::int32_t rgb);

} // namespace qel
