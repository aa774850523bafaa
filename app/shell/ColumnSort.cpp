// Sorting a list by its column titles, by mouse and by keyboard.
#include "app/shell/ColumnSort.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QTableView>

namespace qel {
namespace {

// Shows the list's menu of sorts at a point of the screen, without waiting for the choice.
void showSortMenu(QTableView& list, const std::function<void(int)>& sortBy, const QPoint& at) {
    auto* menu = new QMenu(&list);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const QHeaderView& header = *list.horizontalHeader();
    for (int visual = 0; visual < header.count(); ++visual) {
        const int column = header.logicalIndex(visual);
        if (header.isSectionHidden(column))
            continue;
        QString title = list.model()->headerData(column, Qt::Horizontal).toString().trimmed();
        QAction* action = menu->addAction(QStringLiteral("Sort by ") + title.replace(QLatin1Char('&'), "&&"));
        QObject::connect(action, &QAction::triggered, &list, [sortBy, column] { sortBy(column); });
    }
    menu->popup(at);
}

// The menu opened from the keyboard stands at the list's current row, or at its top.
QPoint keyboardMenuPoint(const QTableView& list) {
    const QRect cell = list.visualRect(list.currentIndex());
    const QPoint inViewport = cell.isValid() ? cell.center() : QPoint(0, 0);
    return list.viewport()->mapToGlobal(inViewport);
}

// Shift+F10 opens the menu as the Menu key does (the desktop sends the Menu key itself).
class SortMenuKey : public QObject {
public:
    SortMenuKey(QTableView& list, std::function<void(int)> sortBy)
        : QObject(&list), list_(list), sortBy_(std::move(sortBy)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier) {
                showSortMenu(list_, sortBy_, keyboardMenuPoint(list_));
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QTableView& list_;
    std::function<void(int)> sortBy_;
};

} // namespace

void sortByColumnTitles(QTableView& list, std::function<void(int column)> sortBy) {
    QHeaderView* header = list.horizontalHeader();
    header->setSectionsClickable(true);
    QObject::connect(header, &QHeaderView::sectionClicked, &list, sortBy);
    QObject::connect(header, &QHeaderView::sectionDoubleClicked, &list, sortBy);

    list.setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(&list, &QWidget::customContextMenuRequested, &list, [&list, sortBy](const QPoint& at) {
        showSortMenu(list, sortBy, list.viewport()->mapToGlobal(at));
    });
    header->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(
        header, &QWidget::customContextMenuRequested, &list,
        [&list, header, sortBy](const QPoint& at) { showSortMenu(list, sortBy, header->mapToGlobal(at)); });
    list.installEventFilter(new SortMenuKey(list, std::move(sortBy)));
}

} // namespace qel
