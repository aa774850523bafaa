// The maintenance window's writers: the insert of a new record, the update of the selected row,
// the deletion of the selected row unless assets use it, with their messages; the statements are
// the rules library's (MaintStatements.h, MaintDeletion.h) and run on the data server's shared
// connection.
#include "app/maintenance/FrmMaint.h"

#include "app/maintenance/MaintListModel.h"
#include "app/maintenance/rules/MaintDeletion.h"
#include "app/maintenance/rules/MaintStatements.h"
#include "app/shell/ComboRoutines.h"
#include "app/shell/ErrorBox.h"
#include "app/shell/FormParts.h"
#include "app/shell/ListSort.h"
#include "app/shell/MdiMain.h"
#include "app/shell/ProgramState.h"
#include "app/shell/UiServices.h"
#include "server/data/Db.h"

#include <QComboBox>
#include <QLabel>
#include <QScopedValueRollback>
#include <QTableView>

namespace qel {
namespace {

// What the shell's row removal needs of the window.
class ListHost : public MaintListHost {
public:
    explicit ListHost(FrmMaint& window) : window_(window) {}
    QAbstractItemView& lvMain() override { return window_.lvMain(); }
    void ClearEditMode() override { window_.ClearEditMode(); }
    // Called after the delete, with ClearEditMode before it.
    void NewRecord() override { window_.readyForNextRecord(); }
    void ItializeDataField() override { window_.ItializeDataField(); }
    void UpdateMaintStatusBar(const QString& message, const QString& colour) override {
        window_.UpdateMaintStatusBar(message, colour);
    }

private:
    FrmMaint& window_;
};

} // namespace

std::vector<MaintEditValue> FrmMaint::editValues() const {
    std::vector<MaintEditValue> values;
    for (int i = 0; i < fieldCount(); ++i) {
        std::optional<std::int32_t> data;
        if (const auto it = edit_->cboEdit.find(i); it != edit_->cboEdit.end() && it->second) {
            const QComboBox& combo = *it->second;
            if (combo.currentIndex() >= 0 && combo.itemData(combo.currentIndex(), kItemDataRole).isValid())
                data = itemData(combo, combo.currentIndex());
        }
        values.push_back({fieldText(i).toStdString(), data});
    }
    return values;
}

namespace {

// Runs a write of the window: true when the database took it. A duplicate key shows "Can't add
// record. Duplicate Key field."; any other failure its cause, number and source.
template <typename Write> bool runWrite(QLabel& statusBar, Write&& write) {
    try {
        write();
        return true;
    } catch (const ServerError& e) {
        if (isDuplicateKey(e)) {
            ui().messageBox(QStringLiteral("Can't add record. Duplicate Key field."));
        } else {
            statusBar.setText(QString());
            ui().messageBox(sourcedErrorText(QString(), currentError()));
        }
        return false;
    }
}

} // namespace

bool FrmMaint::RunSQL(const SqlStatement& statement) {
    return runWrite(*lblStatusBar, [&] { db().ExecuteSql(statement.sql, statement.params); });
}

std::int32_t FrmMaint::RetrieveKey() {
    std::int32_t key = 0;
    runWithErrorBox(QStringLiteral("Error in RetrieveKey. "), [&] {
        key = db().ReturnValue(RetrieveKeySql(*table_, model_->recordset().fields())).toInt32();
    });
    return key;
}

bool FrmMaint::AddRecord() {
    bool added = false;
    runWithErrorBox(QStringLiteral("Error in AddRecord. "), [&] {
        const MaintRecord record{*table_, model_->recordset().fields(), editValues(),
                                 programState().CurrentCompanyId()};
        added = RunSQL(CreateInsertSQL(record));
    });
    if (!added) {
        UpdateMaintStatusBar(QStringLiteral("Add failed."), kRed);
        return false;
    }
    ListViewAddRow();
    UpdateMaintStatusBar(QStringLiteral("Record Added."), QString());
    readyForNextRecord();
    return true;
}

bool FrmMaint::SaveRecord() {
    bool saved = false;
    runWithErrorBox(QStringLiteral("Error in SaveRecord. "), [&] {
        const MaintRecord record{*table_, model_->recordset().fields(), editValues(),
                                 programState().CurrentCompanyId()};
        saved = RunSQL(CreateUpdateSQL(record, MaintKeyValue.toStdString()));
    });
    if (!saved) {
        UpdateMaintStatusBar(QStringLiteral("Update failed."), kRed);
        return false;
    }
    ListviewUpdateRow();
    UpdateMaintStatusBar(QStringLiteral("Record Updated."), QString());
    readyForNextRecord();
    return true;
}

bool FrmMaint::refuseDeletion(const std::vector<RecordUse>& uses, bool companyInUse) {
    if (!uses.empty()) {
        UpdateMaintStatusBar(lblStatusBar->text() + QString::fromStdString(cantDeleteText(*table_, uses)),
                             kRed);
        return true;
    }
    if (companyInUse) {
        UpdateMaintStatusBar(lblStatusBar->text() + QStringLiteral(" Can't Delete the Company in use.  "),
                             kRed);
        return true;
    }
    return false;
}

void FrmMaint::DeleteRecord() {
    if (!table_ || MaintSelectedRow < 0)
        return;
    // A record that stored assets use stays, or they would drop out of the reports that join
    // them to it; so does the company the program works on, even when no asset uses it, or what
    // is entered next would belong to no company. Either is refused at once, with the assets that
    // use it counted, before the user is asked anything.
    const bool companyInUse =
        table_->tableName == "tblCompany" && MaintKeyValue.toInt() == programState().CurrentCompanyId();
    const std::string key = MaintKeyValue.toStdString();
    std::vector<RecordUse> uses;
    bool counted = false;
    runWithErrorBox(QStringLiteral("Error in DeleteRecord. "),
                    [&] { counted = runWrite(*lblStatusBar, [&] { uses = recordUses(*table_, key); }); });
    if (!counted || refuseDeletion(uses, companyInUse))
        return;
    // The question names the record that goes by its description, the row as the list shows it,
    // whatever has been typed over its fields since.
    const QString name = model_->text(MaintSelectedRow, namingField(*table_, model_->recordset().fields()));
    if (ui().messageBox(QStringLiteral("Delete ") + name, MsgButtons::OkCancel, MsgIcon::Question,
                        QStringLiteral("Confirm Delete"), MsgResult::Cancel) != MsgResult::Ok)
        return;
    // Counted again with the deletion, in one transaction: something may have come to use the
    // record while the question was open.
    bool deleted = false;
    runWithErrorBox(QStringLiteral("Error in DeleteRecord. "), [&] {
        deleted = runWrite(*lblStatusBar,
                           [&] { uses = DeleteUnlessUsed(*table_, model_->recordset().fields(), key); }) &&
                  uses.empty();
    });
    if (refuseDeletion(uses, false) || !deleted)
        return;
    // Edits to the deleted record are gone with it. The row removed from the list is the one
    // whose record was deleted; the row removal then loads or prepares what follows.
    MaintRecordChanged = false;
    const QScopedValueRollback moving(movingRow_, true);
    lvMain_->setCurrentIndex(proxy_->mapFromSource(model_->index(MaintSelectedRow, 0)));
    ListHost host(*this);
    RemoveSortedItem(host);
    if (model_->rowCount() == 0)
        DisableEditFields();
}

} // namespace qel
