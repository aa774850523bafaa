// The maintenance list's model and selection.
#include "app/maintenance/MaintListModel.h"

#include "app/maintenance/rules/MaintCells.h"

#include <QScopedValueRollback>

#include <algorithm>

namespace qel {

// Builds one alignment flag per layout column and shows one column fewer than the recordset has
// fields, so the last field (the key) gets no column; five fields give four columns, and an empty
// recordset gives zero rather than -1. Every field, the key included, still gets a formatter.
void MaintListModel::show(Recordset rows, const std::vector<MaintColumn>& columns, int secretColumn) {
    rightAligned_.clear();
    for (const MaintColumn& c : columns)
        rightAligned_.push_back(c.rightAligned);
    const auto count = static_cast<int>(rows.fieldCount());
    setShownColumns(std::max(0, count - 1));
    setRecordset(std::move(rows));
    for (int column = 0; column < count; ++column) {
        // The mask only replaces text that is not empty, so a blank secret stays blank and does
        // not show as set.
        if (column == secretColumn)
            setFormatter(column, [](const Variant& v) {
                return maintCellText(v).empty() ? QString() : QStringLiteral("********");
            });
        else
            setFormatter(column, [](const Variant& v) { return QString::fromStdString(maintCellText(v)); });
    }
}

QVariant MaintListModel::data(const QModelIndex& index, int role) const {
    if (role == Qt::TextAlignmentRole && index.isValid()) {
        const auto c = static_cast<std::size_t>(index.column());
        // A column past the layout's flags falls back to left alignment instead of indexing out of
        // range.
        const bool right = c < rightAligned_.size() && rightAligned_[c];
        return QVariant::fromValue(Qt::AlignVCenter | (right ? Qt::AlignRight : Qt::AlignLeft));
    }
    return RecordsetModel::data(index, role);
}

MaintListSelection::MaintListSelection(QAbstractItemModel* model, std::function<bool()> mayLeave,
                                       QObject* parent)
    : QItemSelectionModel(model, parent), mayLeave_(std::move(mayLeave)) {}

void MaintListSelection::setCurrentIndex(const QModelIndex& index,
                                         QItemSelectionModel::SelectionFlags command) {
    const QModelIndex current = currentIndex();
    // Moving off a new record (no row current) asks as moving off a row does.
    if (asking_ || !index.isValid() || (current.isValid() && index.row() == current.row())) {
        QItemSelectionModel::setCurrentIndex(index, command);
        return;
    }
    // A save asked for may add a row and sort the list again: the row aimed at is followed.
    const QPersistentModelIndex target(index);
    bool mayLeave = false;
    {
        // The rollback resets asking_ even if mayLeave_ throws, so later moves are asked again.
        const QScopedValueRollback asking(asking_, true);
        mayLeave = mayLeave_();
    }
    if (mayLeave && target.isValid())
        QItemSelectionModel::setCurrentIndex(target, command);
}

void MaintListSelection::select(const QItemSelection& selection,
                                QItemSelectionModel::SelectionFlags command) {
    const QModelIndex current = currentIndex();
    // Only Select and Toggle with a current row are checked; Deselect, Clear and empty selections
    // pass.
    if (!asking_ && current.isValid() && (command & (Select | Toggle)) && !selection.isEmpty()) {
        const int row = current.row();
        const bool holdsCurrent =
            std::any_of(selection.begin(), selection.end(),
                        [row](const QItemSelectionRange& r) { return r.top() <= row && row <= r.bottom(); });
        // After a refused move the current row stays put, so the view's following select of the
        // aimed-at row lands here and is dropped.
        if (!holdsCurrent)
            return;
    }
    QItemSelectionModel::select(selection, command);
}

} // namespace qel
