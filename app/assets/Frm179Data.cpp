// The section 179 summary window.
#include "app/assets/Frm179Data.h"

#include "app/assets/AssetForm.h"
#include "app/assets/FrmAsset.h"
#include "app/assets/rules/AssetAmounts.h"
#include "app/shell/ErrorBox.h"
#include "app/shell/FormParts.h"
#include "app/shell/FormTable.h"
#include "app/shell/MdiMain.h"
#include "app/shell/ProgramState.h"
#include "app/shell/UiServices.h"
#include "common/MoneyText.h"
#include "server/data/FiscalPeriod.h"
#include "server/support/DeprSupport.h"

#include <QGroupBox>
#include <QLabel>

namespace qel::assets {
namespace {

using K = ControlKind;

// Three rows of caption and value, inside the frame.
constexpr double kRow1 = 330, kRow2 = 690, kRow3 = 1050;

// Built once, on the first call, and shared by every window opened later. The constructor fetches
// each value label by the name given here, so renaming a control means renaming it in both places.
// The three rows use kRow1 to kRow3 as their top position inside fra179.
const FormDef& section179Form() {
    static const FormDef form = {
        .name = "frm179data",
        .caption = "Section179 Data",
        .size = {.width = 8040, .height = 1620},
        .border = Border::FixedDialog,
        .controls =
            {
                {.name = "fra179", .kind = K::GroupBox, .at = {120, 60, 7815, 1500}},
                summaryCaption("Label1", "fra179", {240, kRow1, 1300, 285}, "179 Limit:"),
                summaryValue("lbl179Limit", "fra179", {1560, kRow1, 1095, 285}),
                summaryCaption("Label2", "fra179", {2890, kRow1, 830, 285}, " Carryover:"),
                summaryValue("lbl179Carryover", "fra179", {3720, kRow1, 1095, 285}),
                summaryCaption("Label3", "fra179", {5280, kRow1, 1200, 285}, " Threshold Cost:"),
                summaryValue("lbl179ThresholdCost", "fra179", {6480, kRow1, 1100, 285}),
                summaryCaption("Label4", "fra179", {260, kRow2, 1300, 285}, "Assets in service:"),
                summaryValue("lbltotalAssetValue", "fra179", {1560, kRow2, 1100, 285}),
                summaryCaption("Label5", "fra179", {2740, kRow2, 980, 285}, "Income Limit:"),
                summaryValue("lblIncomeLimit", "fra179", {3720, kRow2, 1095, 285}),
                summaryCaption("Label6", "fra179", {5400, kRow2, 1080, 285}, " Adjusted 179:"),
                summaryValue("lblAdjusted179", "fra179", {6480, kRow2, 1100, 285}),
                summaryCaption("Label7", "fra179", {240, kRow3, 2520, 285}, "Current assigned 179 Assets:"),
                summaryValue("lbl179Total", "fra179", {2790, kRow3, 1100, 285}),
                summaryCaption("Label8", "fra179", {4560, kRow3, 1920, 285}, "Remaining 179 deduction:"),
                summaryValue("lblRemaining179", "fra179", {6480, kRow3, 1100, 285}),
            },
    };
    return form;
}

QString q(const std::string& s) {
    return QString::fromStdString(s);
}

// "$###,##0": a figure of the summary in whole dollars by the one rule, as its arithmetic takes it.
std::string shownDollars(double amount) {
    // Every figure of the window goes through this, so the labels never show cents, while figures_
    // keeps the amounts unrounded for Check179Totals.
    return dollarsShown(amount, {.dollarSign = true});
}

// The tax year of the asset form: its year filter, else the year of its in-service month; 0
// when it has neither.
std::int16_t formTaxYear(const FrmAsset& form) {
    // Only the snapshot's year filter and in-service month matter here; DetermineYear chooses
    // between them.
    const AssetSnapshot a = form.snapshot();
    return DetermineYear(a.year, a.inService).value_or(0);
}

} // namespace

Frm179Data::Frm179Data(QWidget* parent) : QDialog(parent) {
    const FormControls c = buildForm(*this, section179Form());
    fra179 = c.get<QGroupBox>("fra179");
    lbl179Limit = c.get<QLabel>("lbl179Limit");
    lbl179Carryover = c.get<QLabel>("lbl179Carryover");
    lbl179ThresholdCost = c.get<QLabel>("lbl179ThresholdCost");
    lbltotalAssetValue = c.get<QLabel>("lbltotalAssetValue");
    lblIncomeLimit = c.get<QLabel>("lblIncomeLimit");
    lblAdjusted179 = c.get<QLabel>("lblAdjusted179");
    lbl179Total = c.get<QLabel>("lbl179Total");
    lblRemaining179 = c.get<QLabel>("lblRemaining179");
    placeBesideMainWindow(*this, 1500, 1500);
}

bool Frm179Data::Get179RateLimits(std::int16_t year) {
    // found turns false only on an empty limits row, after its box. The caller stops on false, so
    // no carryover or totals are read for a year without limits.
    bool found = true;
    // Cleared first, so a missing row or a failed lookup shows blanks rather than the limits of a
    // year shown before.
    lbl179Limit->clear();
    lbl179ThresholdCost->clear();
    runWithSourcedErrorBox(QStringLiteral("Error in Get179RateLimits. "), [&] {
        DeprSupport support;
        const Recordset limits = support.Get179Limits(year);
        if (limits.IsEOF()) {
            ui().messageBox(QStringLiteral("179 rates missing for year ") + QString::number(year) +
                            QStringLiteral(". Please input the data before continuing."));
            found = false;
            return;
        }
        // The unrounded limit and threshold go into figures_, which Check179Totals reads later;
        // only the labels are in whole dollars.
        figures_.limit = limits["Maximum Amount"].toDouble();
        figures_.threshold = limits["Threshold Cost"].toDouble();
        lbl179Limit->setText(q(shownDollars(figures_.limit)));
        lbl179ThresholdCost->setText(q(shownDollars(figures_.threshold)));
    });
    return found;
}

void Frm179Data::Get179Figures(std::int32_t companyId, std::int16_t year) {
    DeprSupport support;
    // Each amount is set to 0 before its own lookup, and each lookup has its own box, so one
    // failing lookup shows $0 for that figure while the others are still read.
    figures_.carryover = 0;
    runWithErrorBox(QStringLiteral("Error in Get179CarryOver. "),
                    [&] { figures_.carryover = support.Get179CarryOver(companyId, year); });
    lbl179Carryover->setText(q(shownDollars(figures_.carryover)));
    figures_.incomeLimit = 0;
    runWithErrorBox(QStringLiteral("Error in Get179LimitForIncome. "),
                    [&] { figures_.incomeLimit = support.Get179IncomeLimit(companyId, year); });
    lblIncomeLimit->setText(q(shownDollars(figures_.incomeLimit)));
    runWithSourcedErrorBox(QStringLiteral("Get179andAssetTotal. "), [&] {
        const Recordset totals = support.Get179andCostTotal(companyId, year);
        // With no row, the elected amount, the business cost and their labels are left as they
        // were.
        if (totals.IsEOF())
            return;
        // No section 179 asset in the year: both sums are Null, shown as $0.
        figures_.elected = totals[1].toDouble();
        // Column 1 is the elected total and column 0 the business cost; swapping them would swap
        // both the labels and the figures Check179Totals works from.
        lbl179Total->setText(q(shownDollars(figures_.elected)));
        figures_.businessCost = totals[0].toDouble();
        lbltotalAssetValue->setText(q(shownDollars(figures_.businessCost)));
    });
}

void Frm179Data::Check179Totals() {
    // The status line is cleared, and the remaining label is set back to green and blanked, before
    // the sums run. An earlier over-limit message or red figure therefore does not stay when the
    // new figures are within the limit or cannot be computed.
    DisplayMsg(QString(), QString());
    setTextColour(*lblRemaining179, kMessageGreen);
    lblAdjusted179->clear();
    lblRemaining179->clear();
    runWithSourcedErrorBox(QStringLiteral("Error in Check179Totals. "), [&] {
        const Section179Result r = assets::Check179Totals(figures_);
        // When nothing is computed, both result labels stay blank and no message is shown.
        if (!r.computed)
            return;
        lblAdjusted179->setText(q(shownDollars(r.adjusted)));
        lblRemaining179->setText(q(shownDollars(r.remaining)));
        if (r.overLimit) {
            setTextColour(*lblRemaining179, QColor(255, 0, 0));
            DisplayMsg(QStringLiteral("The Net 179 total is over the limit."), kRed);
        }
    });
}

void Do179Deduction(FrmAsset& form, std::int16_t year) {
    runWithSourcedErrorBox(QStringLiteral("Error in Do179Deduction. "), [&] {
        // The window lives only for this call: it is shown modally and goes when the lambda
        // returns, so nothing of it carries over between clicks.
        Frm179Data window(MdiMain::instance());
        window.fra179->setTitle(QStringLiteral("179 Deduction for ") + QString::number(year));
        const std::int32_t company = programState().CurrentCompanyId();
        // 0 asks for the form's tax year. A form with neither a year filter nor an in-service
        // month also gives 0 here.
        const std::int16_t taxYear = year != 0 ? year : formTaxYear(form);
        // The limits are those of the year the fiscal year begins in, as on its Form 4562; the
        // figures are the fiscal year's.
        if (!window.Get179RateLimits(section179Year(company, taxYear)))
            return;
        // Order matters: Check179Totals reads the limit and threshold that Get179RateLimits put
        // into figures_, together with the figures read here, so the window is shown only after
        // all three have run.
        window.Get179Figures(company, taxYear);
        window.Check179Totals();
        ui().execModal(window);
    });
}

} // namespace qel::assets
