// A list or table view as the tests read and click it: the texts of a column, and a click on the
// row that shows a text.
#pragma once

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QString>
#include <QStringList>

namespace qel::test {

// The texts a view shows in one column, every row.
inline QStringList shownColumn(const QAbstractItemView& view, int column) {
    QStringList out;
    const QAbstractItemModel* m = view.model();
    for (int r = 0; r < m->rowCount(); ++r)
        out << m->index(r, column).data().toString();
    return out;
}

// Makes the first row whose cell in `column` shows `text` current and clicks it, as the user
// does; false when no row shows it.
inline bool clickRowShowing(QAbstractItemView& view, int column, const QString& text) {
    for (int r = 0; r < view.model()->rowCount(); ++r) {
        const QModelIndex index = view.model()->index(r, column);
        if (index.data().toString() == text) {
            view.setCurrentIndex(index);
            emit view.clicked(index);
            return true;
        }
    }
    return false;
}

} // namespace qel::test
