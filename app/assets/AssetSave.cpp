// Save: the asset form's AddorUpdate, which hands the form to the save of the rules
// (rules/AssetSaving.h) and shows what it returns, and the next vehicle number.
#include "app/assets/AssetStorage.h"

#include "app/assets/AssetPicker.h"
#include "app/assets/BooksPanel.h"
#include "app/assets/FrmAsset.h"
#include "app/assets/rules/AssetAmounts.h"
#include "app/assets/rules/AssetSaving.h"
#include "app/assets/rules/DeprRunPlan.h"
#include "app/shell/ErrorBox.h"
#include "app/shell/MdiMain.h"
#include "app/shell/ProgramState.h"
#include "app/shell/Subsystems.h"
#include "app/shell/UiServices.h"
#include "app/shell/VehicleServices.h"
#include "common/Convert.h"
#include "server/reporting/Auto.h"

#include <QLabel>
#include <QLineEdit>

namespace qel::assets {
namespace {

QString q(const std::string& text) {
    return QString::fromStdString(text);
}

// The use documents of a vehicle just added, for the fiscal year it was placed in service in: the
// year its depreciation starts, whose use and employer's answers Form 4562 reads. (Its first-year
// limit is the calendar year's, the year the published limits are by.)
void askVehicleDocs(const AssetRecord& record) {
    VehicleServices* vehicles = subsystems().vehicles;
    if (!vehicles)
        return;
    runWithSourcedErrorBox(QStringLiteral("Error in AddorUpdate. "), [&] {
        const std::int16_t year = record.vehicleType == "N" ? 0 : whole16(record.fiscalStart.year(), "year");
        vehicles->VehicleDocsOk(year, whole16(record.vehicleNum, "vehicle number"));
    });
}

// The allowance a vehicle's first-year limit lowered, shown in the Federal label with the basis
// after it (the books show what they store after it with the save's other figures).
void showLoweredAllowance(FrmAsset& form, const SaveShown& shown) {
    form.showAllowance(q(*shown.loweredAllowance));
    form.showCostBasis(shown.loweredBasis);
}

} // namespace

bool AddorUpdate(FrmAsset& form) {
    SaveAsking asking;
    asking.ask = [](const SaveQuestion& question) {
        if (question.buttons == SaveQuestion::YesNo)
            return ui().messageBox(q(question.text), MsgButtons::YesNo, MsgIcon::None, q(question.title)) ==
                   MsgResult::Yes;
        return ui().messageBox(q(question.text), MsgButtons::OkCancel, MsgIcon::None, q(question.title)) ==
               MsgResult::Ok;
    };
    asking.failed = [](const SaveFailure& f) {
        showErrorBox(
            sourcedErrorText(q(f.lead), {q(f.failure.description), f.failure.number, q(f.failure.source)}));
    };
    const SaveShown shown = SaveAsset(form.saveInput(), asking);
    form.showCostBasis(shown.costBasis);
    for (const BookShown& book : shown.books)
        form.books().column(book.bookId).showFigures(book);
    // The focus moves to the field at fault before the status line is written, so that no rule of
    // the field it leaves writes over the reason.
    form.showFaults(shown.red, shown.focus);
    if (!shown.stored) {
        if (shown.status)
            DisplayMsg(q(*shown.status), q(shown.statusColour));
        if (shown.loweredAllowance) {
            showLoweredAllowance(form, shown);
            ui().messageBox(q(shown.loweredNote));
        }
        return false;
    }

    // The outcome replaces a refusal at once, before the vehicle's questions and windows.
    DisplayMsg(q(shown.status.value_or(std::string())), q(shown.statusColour));
    if (shown.added)
        form.picker().AddNewAssetToCboBox(shown.asset, form.txtDescription->text());
    if (shown.added && !form.lblAutoNum->text().isEmpty())
        askVehicleDocs(shown.record);
    form.flags.sold = false;
    form.NewAsset();
    form.books().ClearBooksFields();
    form.SetAssetEditMode(false);
    form.flags.descriptionChanged = false;
    // Said again once the form is empty for the next asset, so that it stays to be read, with the
    // number the asset is found by.
    DisplayMsg(q(shown.status.value_or(std::string())), q(shown.statusColour));
    return true;
}

QString GetNextVehicleNum(const FrmAsset& form) {
    QString next;
    runWithErrorBox(
        QStringLiteral("Error in GetNextVehicleNum "),
        [&] {
            const AssetSnapshot a = form.snapshot();
            // The data server does not use the year.
            const std::int16_t year = DetermineYear(a.year, a.inService).value_or(0);
            next = QString::number(Auto().GetNextVehicleNum(year, programState().CurrentCompanyId()));
        },
        kBlank);
    return next;
}

} // namespace qel::assets
