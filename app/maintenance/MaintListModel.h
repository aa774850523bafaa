// The maintenance window's list: the table model over the list recordset, its cells shown as the
// window shows them (Null as one blank, Yes/No values as "Yes" or "No", a secret column masked),
// numbers and dates right-aligned after the first column, the last field (the table's key) kept
// for the window and no column, so that a screen reader reads no key; and the list's selection,
// which leaves a row only when the window lets go of the record in its edit fields.
#pragma once

#include "app/maintenance/rules/MaintLayout.h"
#include "app/shell/RecordsetModel.h"

#include <QItemSelectionModel>

#include <functional>
#include <vector>

namespace qel {

class MaintListModel : public RecordsetModel {
public:
    using RecordsetModel::RecordsetModel;

    // Shows the rows with the columns' alignments of the layout; secretColumn (-1: none) shows a
    // mask in place of every value it holds.
    void show(Recordset rows, const std::vector<MaintColumn>& columns, int secretColumn);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // The field of the table's key, the list's last.
    int keyField() const { return static_cast<int>(recordset().fieldCount()) - 1; }

private:
    std::vector<bool> rightAligned_;
};

// The list's selection: one current row, which is always the selected one. However the current
// row would move to another row (a click, the arrow, Home, End and page keys, a letter typed, a
// mouse drag), `mayLeave` is asked first, and when it answers false nothing moves: neither the
// current row nor the highlight. A row that moves because the model changed (a row removed, a
// sort) moves without asking. While `mayLeave` runs (a question, a save that re-sorts the
// list) the selection follows whatever the window does.
class MaintListSelection : public QItemSelectionModel {
public:
    MaintListSelection(QAbstractItemModel* model, std::function<bool()> mayLeave, QObject* parent);

    void setCurrentIndex(const QModelIndex& index, QItemSelectionModel::SelectionFlags command) override;
    // A selection that leaves out the current row is refused (the row a refused move aimed at).
    void select(const QItemSelection& selection, QItemSelectionModel::SelectionFlags command) override;
    using QItemSelectionModel::select;

private:
    std::function<bool()> mayLeave_;
    bool asking_ = false;
};

} // namespace qel
