// The whole program on the report fixture's company and on the sample company: every enabled
// item of the main window's menus is chosen in turn, its prompt answered with a year or a period,
// and every window it opens (a child window, a modal window, a window of its own) is checked as a
// user who reads it through a screen reader and works it by keyboard would: each push button is
// read by its caption, each drop-down list by its label whatever entry it shows and with that
// entry told as its value, its text and its list's selected item, each list and
// table by a name of its own, no name (nor a column title) with the colon or blanks of a caption,
// no two buttons by the same tip, no text is cut off (nor an entry of a list dropped down), Enter
// would press the window's own default button (or none), no access key of the window is a menu
// title's of the main window (nor shared by two of its controls), every help id the window or a
// control asks for (as every menu item's) has its page, and Esc closes the window. The windows a
// child window's buttons open (the asset window's checks) are walked with it for their access keys
// and Esc.
#include "tests/app/program/MenuWalkTest.h"

#include "app/reports/rules/ReportCatalogue.h"
#include "app/shell/HtmlHelp.h"
#include "app/shell/MenuTable.h"
#include "app/shell/ProgramServices.h"
#include "tests/app/program/ProgramFixture.h"
#include "tests/testsupport/AccessKeys.h"
#include "tests/testsupport/CutOffTexts.h"
#include "tests/testsupport/QtTestMain.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMap>
#include <QMdiArea>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTableView>

#include <algorithm>

namespace qel::test {
namespace {

// Items that end the program or wait on the world outside it.
const QSet<QString> kNotWalked = {"mnuExit"};

// A caption as a screen reader reads it: without the access-key mark, "&&" as "&", and without
// the colon and blanks after its words or blanks before them.
QString readAloud(QString caption) {
    caption.replace(QLatin1String("&&"), QLatin1String("\x01")).remove(QLatin1Char('&'));
    caption.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    static const QRegularExpression padding(QStringLiteral("^\\s+|[\\s:]+$"));
    return caption.remove(padding);
}

// The button Enter presses in each window that has one (in a dialog, and in a child window
// through ChildWindows); Enter presses no button of any other window. The maintenance window's
// Apply becomes its default once a record is changed.
const QMap<QString, QString> kDefaultButtons = {
    {"frmCompany", "cmdOK"},   {"frmAbout", "cmdSysInfo"},    {"frmTaxReports", "cndOk"},
    {"frmLocation", "cmdOK"},  {"frmBookDeprRange", "cmdOk"}, {"frmAutoUse", "cmdSave"},
    {"frmAutoQst", "cmdSave"},
};

// The buttons of a child window that open windows of their own, pressed while it is walked. The
// windows they open are checked as every other window is, and closed with Esc.
const QMap<QString, QStringList> kOpeningButtons = {
    {"frmAsset", {"cmd179", "cmdMidConvention"}},
};

// Whether the widget is part of a drop-down list (its list, its edit line), which a screen reader
// reads through the drop-down list itself.
bool insideComboBox(const QWidget& w) {
    for (const QWidget* up = w.parentWidget(); up; up = up->parentWidget())
        if (qobject_cast<const QComboBox*>(up))
            return true;
    return false;
}

// Whether a name ends in a colon or a blank, as a caption's or a padded title's does.
bool endsInColonOrBlank(const QString& name) {
    return name.endsWith(QLatin1Char(':')) || (!name.isEmpty() && name.back().isSpace());
}

// The names a screen reader and voice control would find a control of the window by: every list
// and table is named (by what it shows), and no name ends in a colon or a blank, as a name taken
// from a label's caption ("Cost:", "&New ") would, nor a column's title or description ("Year  ").
// A list holds only the columns it shows. A label itself is read as the text it shows; two
// buttons are never described by the same tip.
QStringList nameFaults(QWidget& window) {
    QStringList faults;
    QMap<QString, QString> tips;
    QList<QWidget*> widgets = window.findChildren<QWidget*>();
    widgets.prepend(&window);
    for (QWidget* w : widgets) {
        if ((w != &window && !w->isVisibleTo(&window)) || qobject_cast<QLabel*>(w) || insideComboBox(*w))
            continue;
        QAccessibleInterface* read = QAccessible::queryAccessibleInterface(w);
        if (!read)
            continue;
        const QString name = read->text(QAccessible::Name);
        if (qobject_cast<QAbstractItemView*>(w) && !qobject_cast<QHeaderView*>(w) && name.trimmed().isEmpty())
            faults << w->objectName() + QStringLiteral(" (a list) has no name");
        if (endsInColonOrBlank(name))
            faults << w->objectName() + QStringLiteral(" is read as \"") + name + QLatin1Char('"');
        // A table's column titles are read as the names of its columns, and as their descriptions.
        if (auto* table = qobject_cast<QTableView*>(w); table && table->model()) {
            const int titles = std::min(read->childCount(), table->model()->columnCount() + 2);
            for (int i = 0; i < titles; ++i) {
                QAccessibleInterface* cell = read->child(i);
                if (cell && cell->role() == QAccessible::ColumnHeader &&
                    endsInColonOrBlank(cell->text(QAccessible::Name)))
                    faults << w->objectName() + QStringLiteral(" reads a column as \"") +
                                  cell->text(QAccessible::Name) + QLatin1Char('"');
            }
            if (QAccessibleTableInterface* columns = read->tableInterface())
                for (int c = 0; c < columns->columnCount(); ++c)
                    if (endsInColonOrBlank(columns->columnDescription(c)))
                        faults << w->objectName() + QStringLiteral(" describes a column as \"") +
                                      columns->columnDescription(c) + QLatin1Char('"');
        }
        // A list or table holds no column it does not show (an id, a value kept for the program):
        // a screen reader would read it all the same.
        if (auto* view = qobject_cast<QAbstractItemView*>(w); view && view->model()) {
            const auto* table = qobject_cast<QTableView*>(view);
            const auto* list = qobject_cast<QListView*>(view);
            for (int c = 0; c < view->model()->columnCount(view->rootIndex()); ++c)
                if ((table && table->isColumnHidden(c)) || (list && c != list->modelColumn()))
                    faults << w->objectName() + QStringLiteral(" holds the column \"") +
                                  view->model()->headerData(c, Qt::Horizontal).toString() +
                                  QStringLiteral("\", which it does not show");
        }
        if (qobject_cast<QPushButton*>(w) && !w->toolTip().isEmpty()) {
            if (tips.contains(w->toolTip()))
                faults << w->objectName() + QStringLiteral(" has the tip of ") + tips.value(w->toolTip()) +
                              QStringLiteral(": \"") + w->toolTip() + QLatin1Char('"');
            tips.insert(w->toolTip(), w->objectName());
        }
    }
    return faults;
}

// How a drop-down list tells its entry, each way a screen reader takes it: as the box's value, as
// its text, and as the selected item of its list; the typed part of a list the user may type into
// is named as the box is. Empty when every way tells the entry the box shows.
QStringList entryFaults(const QComboBox& combo, QAccessibleInterface& reading, const QString& label) {
    QStringList faults;
    const QString entry = combo.isEditable() ? combo.lineEdit()->text() : combo.currentText();
    const auto quoted = [](const QString& text) { return QLatin1Char('"') + text + QLatin1Char('"'); };
    if (reading.text(QAccessible::Value) != entry)
        faults << QStringLiteral("tells ") + quoted(reading.text(QAccessible::Value)) +
                      QStringLiteral(" as its value, showing ") + quoted(entry);
    QAccessibleTextInterface* text = reading.textInterface();
    if (!text)
        faults << QStringLiteral("has no text for its entry ") + quoted(entry);
    else if (text->text(0, text->characterCount()) != entry)
        faults << QStringLiteral("tells ") + quoted(text->text(0, text->characterCount())) +
                      QStringLiteral(" as its text, showing ") + quoted(entry);
    QAccessibleInterface* list = reading.childCount() > 0 ? reading.child(0) : nullptr;
    if (!list || list->role() != QAccessible::List) {
        faults << QStringLiteral("has no list");
    } else {
        // Its list holds the column the box shows, and no column of data a screen reader would read
        // as entries.
        if (QAccessibleTableInterface* columns = list->tableInterface();
            columns && columns->columnCount() > 1)
            faults << QStringLiteral("holds %1 columns in its list, of which it shows one")
                          .arg(columns->columnCount());
        // The items of the column the box shows (a list may hold hidden columns of data).
        QStringList selected;
        for (int i = 0; i < list->childCount(); ++i) {
            QAccessibleInterface* item = list->child(i);
            QAccessibleTableCellInterface* cell = item ? item->tableCellInterface() : nullptr;
            if (item && item->state().selected && (!cell || cell->columnIndex() == combo.modelColumn()))
                selected << item->text(QAccessible::Name);
        }
        const QStringList chosen =
            combo.currentIndex() >= 0 ? QStringList{combo.currentText()} : QStringList{};
        if (selected != chosen)
            faults << QStringLiteral("selects ") + quoted(selected.join(", ")) +
                          QStringLiteral(" in its list, its entry chosen being ") + quoted(chosen.join(""));
    }
    if (combo.isEditable()) {
        QAccessibleInterface* typed = QAccessible::queryAccessibleInterface(combo.lineEdit());
        if (!typed || typed->text(QAccessible::Name) != label)
            faults << QStringLiteral("names its typed part ") +
                          quoted(typed ? typed->text(QAccessible::Name) : QString()) +
                          QStringLiteral(", labelled ") + quoted(label);
    }
    return faults;
}

// The help as the source tree holds it, which the walk gives the program.
QString sourceHelpFile() {
    return QDir::cleanPath(QStringLiteral(QEL_TEST_DATA) + QStringLiteral("/../../app/Vossmere.chm"));
}

// The help ids that widgets (a window, its controls) or menu items ask for and the help has no
// page for: F1 there would show the contents in place of the topic.
template <typename Item> QStringList helpFaults(const QList<Item*>& items) {
    QStringList faults;
    const QDir help(HTMLHelp::helpFolderOf(sourceHelpFile()));
    for (const Item* item : items) {
        const int id = item->property("HelpContextID").toInt();
        if (id > 0 && !help.exists(HTMLHelp::topicPage(id)))
            faults << item->objectName() + QStringLiteral(" asks for the help of id ") + QString::number(id) +
                          QStringLiteral(", which has no page");
    }
    return faults;
}

// What is wrong with one window, each fault as one line naming the item and the window.
QStringList faultsOf(const QString& item, QWidget& window, const QMap<QKeySequence, QString>& menuKeys) {
    QStringList faults;
    const QString where = item + QStringLiteral(" / ") + window.objectName() + QStringLiteral(": ");
    QStringList defaults;
    for (const QPushButton* button : window.findChildren<QPushButton*>())
        if (button->isDefault() && button->isVisibleTo(&window))
            defaults << button->objectName();
    if (defaults != QStringList(kDefaultButtons.value(window.objectName())).filter(QRegularExpression(".")))
        faults << where + QStringLiteral("Enter presses ") + defaults.join(", ") + QStringLiteral(", not ") +
                      kDefaultButtons.value(window.objectName());
    for (QPushButton* button : window.findChildren<QPushButton*>()) {
        if (!button->isVisibleTo(&window) || button->text().isEmpty())
            continue;
        const QString read = QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name);
        if (read != readAloud(button->text()))
            faults << where + button->objectName() + QStringLiteral(" is read as \"") + read +
                          QStringLiteral("\", shown as \"") + button->text() + QLatin1Char('"');
    }
    // A drop-down list is read by the label that names it (or its tip), never by its entry.
    for (QComboBox* combo : window.findChildren<QComboBox*>()) {
        if (!combo->isVisibleTo(&window))
            continue;
        // The name the form gave it, else its label's text, else its tip.
        QString label = combo->toolTip();
        for (const QLabel* l : window.findChildren<QLabel*>())
            if (l->buddy() == combo)
                label = readAloud(l->text());
        if (!combo->accessibleName().isEmpty())
            label = combo->accessibleName();
        QAccessibleInterface* reading = QAccessible::queryAccessibleInterface(combo);
        const QString read = reading->text(QAccessible::Name);
        if (label.isEmpty() || read != label)
            faults << where + combo->objectName() + QStringLiteral(" is read as \"") + read +
                          QStringLiteral("\", labelled \"") + label + QLatin1Char('"');
        for (const QString& entry : entryFaults(*combo, *reading, label))
            faults << where + combo->objectName() + QLatin1Char(' ') + entry;
    }
    for (const QString& name : nameFaults(window))
        faults << where + name;
    for (const QString& cut : cutOffTexts(window))
        faults << where + QStringLiteral("cut off: ") + cut;
    for (const QString& cut : cutOffListEntries(window))
        faults << where + QStringLiteral("cut off in its list: ") + cut;
    for (const QString& key : accessKeyFaults(window, menuKeys))
        faults << where + key;
    QList<QWidget*> widgets = window.findChildren<QWidget*>();
    widgets.prepend(&window);
    for (const QString& help : helpFaults(widgets))
        faults << where + help;
    return faults;
}

// Presses Esc where the focus is in the window, as the user does.
void pressEsc(QWidget& window) {
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus && window.isAncestorOf(focus) ? focus : &window, Qt::Key_Escape);
}

} // namespace

void MenuWalkTest::everyWindowReadsWholeAndClosesWithEsc_data() {
    QTest::addColumn<bool>("sample");
    QTest::addColumn<QString>("year");
    QTest::addColumn<QString>("period");
    QTest::newRow("report company") << false << "2010"
                                    << "201006";
    // The data a new user first sees, with its longer names and amounts.
    QTest::newRow("sample company") << true << "2025"
                                    << "202511";
}

void MenuWalkTest::everyWindowReadsWholeAndClosesWithEsc() {
    QFETCH(bool, sample);
    QFETCH(QString, year);
    QFETCH(QString, period);
    const auto made = sample ? std::make_unique<ProgramFixture>(std::filesystem::path(QEL_SAMPLE_DATABASE), 1,
                                                                QStringLiteral("Sample Company"),
                                                                std::int16_t{2025}, QDate(2025, 12, 15))
                             : std::make_unique<ProgramFixture>();
    ProgramFixture& f = *made;
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    // The help the source tree holds, and an import log to view.
    subsystems().program->CHMFile(sourceHelpFile());
    const QString importLog = QString::fromStdString((f.fresh.folder() / "ImportLog.txt").string());
    {
        QFile log(importLog);
        QVERIFY(log.open(QIODevice::WriteOnly));
        log.write("Asset 1 imported.\n");
    }
    // Every menu item's help id has its page.
    QStringList faults = helpFaults(f.window.findChildren<QAction*>());
    QStringList seen;
    QString item;
    // The menu bar's keys as the program starts, before any window is open.
    const QMap<QKeySequence, QString> menuKeys = menuBarKeys(*f.window.menuBar());
    QVERIFY(menuKeys.contains(QKeySequence(Qt::ALT | Qt::Key_D)));

    // A modal window is checked while it is open, then sent away with Esc.
    f.ui.onAnyModal([&](QDialog& dialog) {
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        seen << dialog.objectName();
        faults << faultsOf(item, dialog, menuKeys);
        pressEsc(dialog);
        if (dialog.isVisible())
            faults << item + QStringLiteral(" / ") + dialog.objectName() +
                          QStringLiteral(": Esc left it open");
    });

    for (const MenuDef& menu : menuTable()) {
        // A menu-bar item without a menu is chosen as it stands.
        std::vector<MenuItemDef> items = menu.items;
        if (items.empty())
            items.push_back(
                {menu.name, menu.caption, 0, MenuAction::Command, nullptr, menu.needs, Shown::Always});
        for (const MenuItemDef& def : items) {
            item = QString::fromUtf8(def.name);
            QAction* action = f.window.menuItem(item);
            if (def.action == MenuAction::Separator || kNotWalked.contains(item) || !action ||
                !action->isEnabled() || !action->isVisible())
                continue;
            // Year prompts take the fixture's year, period prompts its posted period.
            const reports::ReportDef* report =
                def.action == MenuAction::Report ? reports::findReport(def.argument) : nullptr;
            const bool asksPeriod = (report && report->prompt == reports::ReportPrompt::Period) ||
                                    def.action == MenuAction::ExportPeriod;
            for (int i = 0; i < 3; ++i)
                f.ui.answerInput(asksPeriod ? period : year);
            if (item == QLatin1String("mnuImportLog"))
                f.ui.answerFile(importLog);
            const QList<QMdiSubWindow*> before = f.window.childWindows().list();
            const QWidgetList topBefore = QApplication::topLevelWidgets();
            action->trigger();

            for (QMdiSubWindow* frame : f.window.childWindows().list()) {
                if (before.contains(frame) || !frame->widget())
                    continue;
                QWidget& contents = *frame->widget();
                seen << contents.objectName();
                f.window.mdiArea()->setActiveSubWindow(frame);
                faults << faultsOf(item, contents, menuKeys);
                for (const QString& name : kOpeningButtons.value(contents.objectName())) {
                    auto* button = contents.findChild<QPushButton*>(name);
                    if (!button || !button->isEnabled()) {
                        faults << item + QStringLiteral(" / ") + name +
                                      QStringLiteral(": not there to press");
                        continue;
                    }
                    f.ui.answerInput(year);
                    button->click();
                }
                const QPointer<QMdiSubWindow> open(frame);
                pressEsc(contents);
                if (!QTest::qWaitFor([&] { return open.isNull() || !open->isVisible(); }))
                    faults << item + QStringLiteral(" / ") + contents.objectName() +
                                  QStringLiteral(": Esc left it open");
            }
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (topBefore.contains(w) || !w->isVisible() || qobject_cast<QMessageBox*>(w) ||
                    w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip)
                    continue;
                seen << w->objectName();
                faults << faultsOf(item, *w, menuKeys);
                const QPointer<QWidget> open(w);
                // The user presses Esc in the window in front of them.
                w->activateWindow();
                if (!QTest::qWaitForWindowActive(w))
                    faults << item + QStringLiteral(" / ") + w->objectName() +
                                  QStringLiteral(": never active");
                pressEsc(*w);
                if (!QTest::qWaitFor([&] { return open.isNull() || !open->isVisible(); })) {
                    faults << item + QStringLiteral(" / ") + w->objectName() +
                                  QStringLiteral(": Esc left it open");
                    w->close();
                }
            }
            f.window.activateWindow();
            // Leftover answers are not carried to the next item.
            while (!f.ui.inputBox(QString(), QString(), QString(), std::nullopt).isEmpty()) {
            }
            while (!f.ui.openFileName({}).isEmpty()) {
            }
            f.ui.clear();
        }
    }
    // The walk reached the windows of every subsystem.
    for (const char* window :
         {"frmAsset", "frmMaint", "frmDocument", "frmTaxReports", "frmRichText", "frmBookDeprRange",
          "frmAutoUse", "frmAutoQst", "frmAbout", "HelpWindow", "frm179data", "frmMidQtr"})
        QVERIFY2(seen.contains(QString::fromLatin1(window)), qPrintable(seen.join(", ")));
    for (const QString& window : kDefaultButtons.keys())
        QVERIFY2(seen.contains(window), qPrintable(window + " was never opened: " + seen.join(", ")));
    // A long list outgrows the failure's message, which QtTest cuts short: each fault is also
    // written on a line of its own.
    for (const QString& fault : faults)
        qWarning().noquote() << fault;
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join("\n")));
}

QEL_QTEST_REGISTER(MenuWalkTest);

} // namespace qel::test
