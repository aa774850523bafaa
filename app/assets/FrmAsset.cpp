// The asset form: its set-up, its buttons, "Save Changes?" and NewAsset.
#include "app/assets/FrmAsset.h"

#include "app/assets/AssetFieldRules.h"
#include "app/assets/AssetForm.h"
#include "app/assets/AssetLists.h"
#include "app/assets/AssetPicker.h"
#include "app/assets/BooksPanel.h"
#include "app/assets/rules/AssetAmounts.h"
#include "app/assets/rules/AssetButtons.h"
#include "app/assets/rules/AssetSaving.h"
#include "app/assets/rules/AssetValidation.h"
#include "app/shell/ComboRoutines.h"
#include "app/shell/ErrorBox.h"
#include "app/shell/FormParts.h"
#include "app/shell/MdiMain.h"
#include "app/shell/PrintingServices.h"
#include "app/shell/ProgramState.h"
#include "app/shell/ReportServices.h"
#include "app/shell/Subsystems.h"
#include "app/shell/UiServices.h"
#include "common/Convert.h"
#include "common/NumberCheck.h"
#include "server/engine/CalcDepr.h"
#include "server/support/AssetCodes.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <limits>

namespace qel::assets {
namespace {

// Captions go back to this colour when a fault is cleared or a new asset begins.
const QColor kBlack(0, 0, 0);
const QString kTwoBlanks = QStringLiteral("  ");
// A month box: two digits, "/", four digits, "_" where nothing is typed.
const QString kMonthMask = QStringLiteral("99/9999;_");

// The clock used when the caller gives none. The form reads it through today_ whenever it proposes
// an in-service month or builds a save.
Date systemToday() {
    const QDate d = QDate::currentDate();
    return Date(d.year(), d.month(), d.day());
}

std::string s(const QString& text) {
    return text.toStdString();
}

// Reads the item data of the chosen entry rather than its text, so two entries with the same
// caption are told apart; no choice gives 0.
std::int32_t chosenItemData(const QComboBox& cbo) {
    return cbo.currentIndex() < 0 ? 0 : itemData(cbo, cbo.currentIndex());
}

// The leading number of a text as a whole number of 32 bits (0 when it has none or does not fit).
std::int32_t wholeNumberOf(const QString& text) {
    // The number is rounded half to even before the range check: "12.5" gives 12 and "13.5" gives
    // 14. "3000000000" is out of range and gives 0, as does a text with no leading number, so a
    // blank Asset ID reads as 0 in the button handlers below.
    const double n = roundHalfEven(leadingNumber(s(text)));
    return n >= std::numeric_limits<std::int32_t>::min() && n <= std::numeric_limits<std::int32_t>::max()
               ? static_cast<std::int32_t>(n)
               : 0;
}

// The position of the life shown: the chosen entry when its text is the one shown, else the first
// entry with that text; -1 for a typed life the list does not hold.
int lifeIndexOf(const QComboBox& cboLife) {
    // The life box can be typed in, so its text may differ from the entry last chosen. The chosen
    // index is used only while its text still matches: choose "7" and then type "5", and the
    // result is the index of the entry "5", or -1 if no entry is "5".
    const QString shown = cboLife.currentText();
    if (cboLife.currentIndex() >= 0 && cboLife.itemText(cboLife.currentIndex()) == shown)
        return cboLife.currentIndex();
    return cboLife.findText(shown, Qt::MatchExactly | Qt::MatchCaseSensitive);
}

} // namespace

// An empty today falls back to the system date. Every control is fetched by the name the form
// definition gives it, so a renamed control must be renamed in both places.
FrmAsset::FrmAsset(AssetFormWork work, std::function<Date()> today, QWidget* parent)
    : QWidget(parent), work_(std::move(work)), today_(today ? std::move(today) : systemToday) {
    const FormControls c = buildForm(*this, assetFormDef());
    fraSearch = c.get<QGroupBox>("fraSearch");
    Label14 = c.get<QLabel>("Label14");
    txtYear = c.get<QLineEdit>("txtYear");
    Label1 = c.get<QLabel>("Label1");
    cboAssets = c.get<QComboBox>("cboAssets");
    Label4 = c.get<QLabel>("Label4");
    Label9 = c.get<QLabel>("Label9");
    txtAssetID = c.get<QLineEdit>("txtAssetID");
    cmdSearch = c.get<QPushButton>("cmdSearch");
    pnl3dDepr = c.get<QGroupBox>("pnl3dDepr");
    lblDescription = c.get<QLabel>("lblDescription");
    txtDescription = c.get<QLineEdit>("txtDescription");
    Label8 = c.get<QLabel>("Label8");
    lblAssetId = c.get<QLabel>("lblAssetId");
    lblInService = c.get<QLabel>("lblInService");
    txtInService = c.get<QLineEdit>("txtInService");
    lblTagNbr = c.get<QLabel>("lblTagNbr");
    txtTagNbr = c.get<QLineEdit>("txtTagNbr");
    lblSoldDate = c.get<QLabel>("lblSoldDate");
    mskSold = c.get<QLineEdit>("mskSold");
    lblLocation = c.get<QLabel>("lblLocation");
    cboLocations = c.get<QComboBox>("cboLocations");
    LblSerialNbr = c.get<QLabel>("LblSerialNbr");
    txtSerialNbr = c.get<QLineEdit>("txtSerialNbr");
    lblDispositionAmt = c.get<QLabel>("lblDispositionAmt");
    txtDispositionAmt = c.get<QLineEdit>("txtDispositionAmt");
    lblAccount = c.get<QLabel>("lblAccount");
    cboAccounts = c.get<QComboBox>("cboAccounts");
    Label21 = c.get<QLabel>("Label21");
    txtNotes = c.get<QLineEdit>("txtNotes");
    lblAmortize = c.get<QLabel>("lblAmortize");
    txtAmorizeCode = c.get<QLineEdit>("txtAmorizeCode");
    lblVehicleNum = c.get<QLabel>("lblVehicleNum");
    lblAutoNum = c.get<QLabel>("lblAutoNum");
    Frame4 = c.get<QGroupBox>("Frame4");
    Label5 = c.get<QLabel>("Label5");
    lblCost = c.get<QLabel>("lblCost");
    txtCost = c.get<QLineEdit>("txtCost");
    lblMethod = c.get<QLabel>("lblMethod");
    cboMethod = c.get<QComboBox>("cboMethod");
    Label2 = c.get<QLabel>("Label2");
    lblClass = c.get<QLabel>("lblClass");
    cboClass = c.get<QComboBox>("cboClass");
    lblLife = c.get<QLabel>("lblLife");
    cboLife = c.get<QComboBox>("cboLife");
    lblAutoBusiness = c.get<QLabel>("lblAutoBusiness");
    txtBusinessPercent = c.get<QLineEdit>("txtBusinessPercent");
    Label19 = c.get<QLabel>("Label19");
    cboConvention = c.get<QComboBox>("cboConvention");
    chk179 = c.get<QCheckBox>("chk179");
    txt179Amt = c.get<QLineEdit>("txt179Amt");
    Label6 = c.get<QLabel>("Label6");
    chkBonus = c.get<QCheckBox>("chkBonus");
    chk50Bonus = c.get<QCheckBox>("chk50Bonus");
    chk100Bonus = c.get<QCheckBox>("chk100Bonus");
    lbl30Allowance = c.get<QLabel>("lbl30Allowance");
    Label20 = c.get<QLabel>("Label20");
    txtOtherDeductions = c.get<QLineEdit>("txtOtherDeductions");
    Label11 = c.get<QLabel>("Label11");
    lblCostBasis = c.get<QLabel>("lblCostBasis");
    Label15 = c.get<QLabel>("Label15");
    lblShowMethod = c.get<QLabel>("lblShowMethod");
    Label3 = c.get<QLabel>("Label3");
    txtBookCost = c.get<QLineEdit>("txtBookCost");
    Label12 = c.get<QLabel>("Label12");
    txtBookLife = c.get<QLineEdit>("txtBookLife");
    chkExclude = c.get<QCheckBox>("chkExclude");
    chkAdjDepr = c.get<QCheckBox>("chkAdjDepr");
    lblGainLoss = c.get<QLabel>("lblGainLoss");
    Frame2 = c.get<QGroupBox>("Frame2");
    cboBooks = c.get<QComboBox>("cboBooks");
    cmdDeprSchedule = c.get<QPushButton>("cmdDeprSchedule");
    cmdBookSchedule = c.get<QPushButton>("cmdBookSchedule");
    cmdPrint = c.get<QPushButton>("cmdPrint");
    cmd179 = c.get<QPushButton>("cmd179");
    cmdMidConvention = c.get<QPushButton>("cmdMidConvention");
    cmdDelete = c.get<QPushButton>("cmdDelete");
    cmdCopy = c.get<QPushButton>("cmdCopy");
    cmdNew = c.get<QPushButton>("cmdNew");
    cmdSave = c.get<QPushButton>("cmdSave");
    cmdCancel = c.get<QPushButton>("cmdCancel");
    // Both are created before ItializeAssetForm, which fills the picker's list and reads the books
    // panel's columns.
    picker_ = std::make_unique<AssetPicker>(*cboAssets);
    books_ = std::make_unique<BooksPanel>(c);

    // Both month boxes take the same mask. snapshot reads them through displayText, so the "/" and
    // the "_" of untyped places reach the rules as shown.
    txtInService->setInputMask(kMonthMask);
    mskSold->setInputMask(kMonthMask);
    connect(cmdSave, &QPushButton::clicked, this, &FrmAsset::cmdSave_Click);
    connect(cmdNew, &QPushButton::clicked, this, &FrmAsset::cmdNew_Click);
    connect(cmdSearch, &QPushButton::clicked, this, &FrmAsset::cmdSearch_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &FrmAsset::cmdCancel_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &FrmAsset::cmdDelete_Click);
    connect(cmdDeprSchedule, &QPushButton::clicked, this, &FrmAsset::cmdDeprSchedule_Click);
    connect(cmdBookSchedule, &QPushButton::clicked, this, &FrmAsset::cmdBookSchedule_Click);
    connect(cmd179, &QPushButton::clicked, this, &FrmAsset::cmd179_Click);
    connect(cmdMidConvention, &QPushButton::clicked, this, &FrmAsset::cmdMidConvention_Click);
    connect(cmdCopy, &QPushButton::clicked, this, &FrmAsset::cmdCopy_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &FrmAsset::cmdPrint_Click);
    // Choosing any book removes kChooseBook from the status line if that is the message shown
    // there; any other message stays.
    connect(cboBooks, &QComboBox::currentIndexChanged, this, [](int index) {
        if (index >= 0)
            ClearMsgIfShown(QString::fromStdString(kChooseBook));
    });
    // A button whose work is not there stays disabled.
    cmdSearch->setEnabled(static_cast<bool>(work_.Search));
    cmd179->setEnabled(static_cast<bool>(work_.Do179Deduction));
    cmdMidConvention->setEnabled(static_cast<bool>(work_.ShowMidQtrCheck));
    ItializeAssetForm();
    // The first blank form is the one New gives (Adjust Depr ticked, the books' business percent
    // at 100, among the rest), so the first asset typed after opening is saved as every later one
    // is. Blanked before the field rules are wired, as nothing has been edited yet.
    books_->ClearBooksFields();
    NewAsset();
    rules_ = std::make_unique<AssetFieldRules>(*this);
}

FrmAsset::~FrmAsset() = default;

// Every list is filled for Federal and for all three book columns, whatever books the company
// keeps; only afterwards does SetBooksFields enable the books that are on. GetAssetList reads the
// year filter, so a year already typed narrows the first list.
void FrmAsset::ItializeAssetForm() {
    runWithErrorBox(
        QStringLiteral("Error in ItializeAssetForm. "),
        [&] {
            // The schedule and print buttons wait for a stored asset; setAssetId enables them.
            for (QPushButton* b : {cmdDeprSchedule, cmdBookSchedule, cmdPrint})
                b->setEnabled(false);
            updateSave();
            // The proposed in-service month comes from today's date and the working year.
            txtInService->setText(QString::fromStdString(proposedInService(today_(), GetDefaultYear())));
            PopulateMethodCbo(*cboMethod);
            for (const BookControls& book : books_->columns())
                PopulateMethodCbo(*book.method);
            BooksPanel::PopulateConventionCbo(*cboConvention);
            for (const BookControls& book : books_->columns())
                BooksPanel::PopulateConventionCbo(*book.convention);
            for (const BookControls& book : books_->columns())
                BooksPanel::PopulateBonusCbo(*book.bonus);
            BooksPanel::PopulateBookCbo(*cboBooks, true);
            books_->SetBooksFields(programState().CurrentCompanyId());
            GetAssetList();
            int assetsWidth = 3800;
            SetCboWidth(*cboAssets, *this, assetsWidth);
            int classWidth = 2300;
            SetCboWidth(*cboClass, *this, classWidth);
            PopulateAccountsCbo(*cboAccounts);
            PopulateLocationsCbo(*cboLocations);
            SetAssetEditMode(false);
        },
        kTwoBlanks);
}

// Without a printing subsystem the button does nothing. The page is filled from the snapshot,
// except the convention, which is looked up from the box's text, and the location and the gain or
// loss, which are taken as shown.
void FrmAsset::cmdPrint_Click() {
    PrintingServices* printing = subsystems().printing;
    if (!printing)
        return;
    const AssetSnapshot a = snapshot();
    AssetDetailPage page;
    page.description = a.description;
    page.assetId = a.assetId;
    page.method = a.method;
    page.life = a.life;
    page.amortizeCode = a.amortizeCode;
    page.cost = a.cost;
    page.methodCaption = a.methodCaption;
    page.businessPercent = a.businessPercent;
    page.section179 = a.section179;
    page.otherDeductions = a.otherDeductions;
    page.allowance = a.allowance;
    page.costBasis = a.costBasis;
    page.convention = ConventionIdOf(s(cboConvention->currentText()));
    page.inService = a.inService;
    page.classText = a.classText;
    page.vehicleNum = a.vehicleNum;
    page.notes = a.notes;
    page.tagNbr = a.tagNbr;
    page.serialNbr = a.serialNbr;
    page.location = s(cboLocations->currentText());
    page.sold = a.sold;
    page.dispositionAmt = a.dispositionAmt;
    page.gainLoss = s(lblGainLoss->text());
    printing->PrintAssetDetail(page);
}

// Texts are read as typed, and choices as item data, each with a flag saying whether anything is
// chosen, so the rules can tell "nothing chosen" apart from an entry whose item data is 0. The
// allowance comes from allowanceAmount_, which keeps its cents, not from the label, which shows
// whole dollars.
AssetSnapshot FrmAsset::snapshot() const {
    AssetSnapshot a;
    a.year = s(txtYear->text());
    a.assetId = s(lblAssetId->text());
    a.description = s(txtDescription->text());
    a.inService = s(txtInService->displayText());
    a.tagNbr = s(txtTagNbr->text());
    a.sold = s(mskSold->displayText());
    a.dispositionAmt = s(txtDispositionAmt->text());
    a.locationId = chosenItemData(*cboLocations);
    a.locationChosen = cboLocations->currentIndex() >= 0;
    a.account = s(cboAccounts->currentText());
    a.accountId = chosenItemData(*cboAccounts);
    a.serialNbr = s(txtSerialNbr->text());
    a.notes = s(txtNotes->text());
    a.amortizeCode = s(txtAmorizeCode->text());
    a.vehicleNum = s(lblAutoNum->text());
    a.cost = s(txtCost->text());
    a.method = s(cboMethod->currentText());
    a.methodId = chosenItemData(*cboMethod);
    a.classText = s(wholeText(*cboClass, cboClass->currentIndex()));
    a.classId = chosenItemData(*cboClass);
    a.classChosen = cboClass->currentIndex() >= 0;
    a.life = s(cboLife->currentText());
    a.lifeIndex = lifeIndexOf(*cboLife);
    a.businessPercent = s(txtBusinessPercent->text());
    a.conventionId = static_cast<std::int16_t>(chosenItemData(*cboConvention));
    a.section179 = s(txt179Amt->text());
    a.bonus30 = chkBonus->isChecked();
    a.bonus50 = chk50Bonus->isChecked();
    a.bonus100 = chk100Bonus->isChecked();
    a.otherDeductions = s(txtOtherDeductions->text());
    a.allowance = s(allowanceAmount_);
    a.costBasis = s(lblCostBasis->text());
    a.methodCaption = s(lblShowMethod->text());
    a.bookCost = s(txtBookCost->text());
    a.bookLife = s(txtBookLife->text());
    a.exclude = chkExclude->isChecked();
    a.adjustDepr = chkAdjDepr->isChecked();
    return a;
}

// Enabling and the background go together: a switched-off field shows kFieldOff, and a switched-on
// one shows white.
void FrmAsset::switchField(QWidget& field, bool on) {
    field.setEnabled(on);
    QPalette p = field.palette();
    p.setColor(QPalette::Base, on ? QColor(255, 255, 255) : kFieldOff);
    field.setPalette(p);
}

void FrmAsset::CalculateCostBasis() {
    showCostBasis(assets::CalculateCostBasis(snapshot()));
}

void FrmAsset::showCostBasis(const CostBasis& basis) {
    // The allowance's whole dollars follow the figures the basis deducts it from.
    lbl30Allowance->setText(QString::fromStdString(AllowanceShown(snapshot())));
    lblCostBasis->setText(QString::fromStdString(basis.caption));
    // The basis caption turns red below 0 and green otherwise.
    setTextColour(*lblCostBasis, basis.negative ? QColor(255, 0, 0) : kMessageGreen);
}

// The allowance worked out at that rate is stored through showAllowance, so both the label and the
// next snapshot see it.
void FrmAsset::CalculateBonusAllowance(double rate) {
    showAllowance(
        QString::fromStdString(allowanceCaption(assets::CalculateBonusAllowance(snapshot(), rate))));
}

// The amount is stored before the label is set, because AllowanceShown reads it back through
// snapshot(); in the other order the label would show the previous allowance.
void FrmAsset::showAllowance(const QString& amount) {
    allowanceAmount_ = amount;
    lbl30Allowance->setText(QString::fromStdString(AllowanceShown(snapshot())));
}

// status decides whether the status line is cleared; a caller that keeps a save's result on it
// passes something other than StatusLine::Clear. Each caption colour, field and button is reset
// here rather than left from the asset before.
void FrmAsset::NewAsset(StatusLine status) {
    runWithErrorBox(QStringLiteral("Error in NewAsset. "), [&] {
        flags.sold = false;
        for (QWidget* caption : std::initializer_list<QWidget*>{lblDescription, lblCost, lblMethod, lblLife,
                                                                lblInService, lblAutoBusiness, lblVehicleNum,
                                                                chkBonus, chk50Bonus, chk100Bonus})
            setTextColour(*caption, kBlack);
        setTextColour(*txt179Amt, kEntryBlue);
        setTextColour(*lblAccount, kBlack);
        switchField(*cboClass, true);
        switchField(*cboLife, true);
        // The life box can be typed in, and choosing no entry leaves the typed text, so the edit
        // text is cleared as well; the picker below is blanked the same way.
        cboLife->setCurrentIndex(-1);
        cboLife->clearEditText();
        cboMethod->setCurrentIndex(-1);
        cboClass->setCurrentIndex(-1);
        txtCost->clear();
        txtBusinessPercent->setText(QStringLiteral("100"));
        txtDescription->clear();
        txtInService->setText(QString::fromStdString(proposedInService(today_(), GetDefaultYear())));
        txt179Amt->clear();
        mskSold->clear();
        for (QCheckBox* bonus : {chkBonus, chk100Bonus, chk50Bonus})
            bonus->setChecked(false);
        txtOtherDeductions->clear();
        // Blanking the number also disables the schedules, the book list and Print.
        setAssetId(QString());
        txtNotes->clear();
        lblGainLoss->clear();
        txtDispositionAmt->clear();
        txtAmorizeCode->clear();
        lblShowMethod->clear();
        lblAutoNum->clear();
        txtTagNbr->clear();
        txtSerialNbr->clear();
        cboLocations->setCurrentIndex(-1);
        cboConvention->setCurrentIndex(-1);
        cboAssets->setCurrentIndex(-1);
        cboAssets->clearEditText();
        txtAssetID->clear();
        chk179->setChecked(false);
        // The amounts computed from the figures go once the boxes whose rules compute them are
        // unticked: a blank form shows no allowance and no cost basis.
        showAllowance(QString());
        lblCostBasis->clear();
        // Whatever the asset before had: the fields follow the blank form's values, so that the
        // form is the same after a save as when it was first opened.
        switchField(*txt179Amt, false);
        switchField(*txtAmorizeCode, false);
        for (QCheckBox* bonus : {chkBonus, chk50Bonus, chk100Bonus})
            bonus->setEnabled(true);
        for (QPushButton* b : {cmdDeprSchedule, cmdBookSchedule, cmdDelete})
            b->setEnabled(false);
        chkAdjDepr->setChecked(kNewAssetCatchesUp);
        cboAccounts->setEnabled(true);
        txtBookLife->clear();
        txtBookCost->clear();
        cboAccounts->setCurrentIndex(-1);
        chkExclude->setChecked(false);
        txtDescription->setFocus();
        if (status == StatusLine::Clear)
            DisplayMsg(QString(), QString());
    });
}

// flags decide whether anything needs asking. The question maps Yes and No to their answers and
// treats any other result of the box as Cancel.
UnsavedEdits FrmAsset::AskSaveChanges() {
    return assets::AskSaveChanges(
        flags,
        [] {
            switch (ui().messageBox(QStringLiteral("Save Changes?"), MsgButtons::YesNoCancel)) {
            case MsgResult::Yes:
                return SaveAnswer::Yes;
            case MsgResult::No:
                return SaveAnswer::No;
            default:
                return SaveAnswer::Cancel;
            }
        },
        // Without the save the edits cannot be kept: the form stays as it is.
        [this] { return work_.AddorUpdate && work_.AddorUpdate(*this); });
}

// Only the books that are on go into the save, each with its column and the text of its chosen
// method.
SaveInput FrmAsset::saveInput() const {
    SaveInput in;
    in.form = snapshot();
    in.flags = flags;
    for (const BookControls& c : books_->columns())
        if (books_->switches().on(c.bookId))
            in.books.push_back({c.bookId, c.column(), s(c.method->currentText())});
    // The company, the working year and today are taken at the moment the input is built.
    in.company = programState().CurrentCompanyId();
    in.workingYear = GetDefaultYear();
    in.today = today_();
    return in;
}

// Every validated caption goes back to black, and the 179 amount to its entry blue, before the
// faulty ones turn red, so a caption fixed since the last attempt loses its red. Each name in
// kValidatedCaptions, in red and in focus must name a child widget of the form, because
// findChild's result is used directly.
void FrmAsset::showFaults(const std::vector<std::string>& red, const std::string& focus) {
    for (const char* caption : kValidatedCaptions)
        setTextColour(*findChild<QWidget*>(QString::fromLatin1(caption)), kBlack);
    setTextColour(*txt179Amt, kEntryBlue);
    for (const std::string& caption : red)
        setTextColour(*findChild<QWidget*>(QString::fromStdString(caption)), QColor(255, 0, 0));
    if (!focus.empty())
        findChild<QWidget*>(QString::fromStdString(focus))->setFocus();
}

// The schedules and the book list need a number and the reports subsystem; Print needs a number
// and the printing subsystem. An empty number disables all four.
void FrmAsset::setAssetId(const QString& number) {
    lblAssetId->setText(number);
    // The schedules are report windows, the printout printing's: each needs its subsystem.
    const bool shown = !number.isEmpty() && subsystems().reports != nullptr;
    for (QWidget* w : std::initializer_list<QWidget*>{cmdDeprSchedule, cboBooks, cmdBookSchedule})
        w->setEnabled(shown);
    cmdPrint->setEnabled(!number.isEmpty() && subsystems().printing != nullptr);
}

// The list is the current company's, narrowed by the year filter read as a whole number; a blank
// filter gives 0.
void FrmAsset::GetAssetList() {
    picker_->GetAssetList(programState().CurrentCompanyId(),
                          static_cast<std::int16_t>(wholeNumberOf(txtYear->text())));
}

void FrmAsset::SetAssetEditMode(bool editMode) {
    flags.editMode = editMode;
    updateSave();
}

void FrmAsset::updateSave() {
    // Save is enabled while anything is marked changed or a stored asset is open in edit mode.
    cmdSave->setEnabled(flags.assetChanged || flags.descriptionChanged || flags.editMode);
}

void FrmAsset::closeEvent(QCloseEvent* event) {
    const UnsavedEdits edits = AskSaveChanges();
    // Kept means the edits are still on the form, so the close is refused and the window stays
    // open.
    if (edits == UnsavedEdits::Kept) {
        event->ignore();
        return;
    }
    // A save's result stays to be read once the window has gone.
    if (edits != UnsavedEdits::Saved)
        DisplayMsg(QString(), QString());
    event->accept();
}

void FrmAsset::cmdSave_Click() {
    // assetChanged is cleared only when the asset was stored, so after a failed save the Save
    // button still follows the unsaved edits. When refreshPicker is set, the picker is re-read
    // once and the flag is dropped.
    if (work_.AddorUpdate && work_.AddorUpdate(*this))
        flags.assetChanged = false;
    if (flags.refreshPicker) {
        GetAssetList();
        flags.refreshPicker = false;
    }
    updateSave();
}

void FrmAsset::cmdNew_Click() {
    // Kept leaves the form and its edits untouched. Otherwise the form ends in add mode with
    // nothing marked changed.
    const UnsavedEdits edits = AskSaveChanges();
    if (edits == UnsavedEdits::Kept)
        return;
    // A save has blanked the form and the books for a new asset already; its result stays on
    // the status line.
    if (edits != UnsavedEdits::Saved) {
        books_->ClearBooksFields();
        NewAsset();
    }
    SetAssetEditMode(false);
    flags.assetChanged = false;
    updateSave();
}

void FrmAsset::cmdSearch_Click() {
    if (!work_.Search)
        return;
    // What Retrieve is asked for, read before a save blanks the search band with the form.
    const std::optional<std::int32_t> picked = picker_->shownAsset();
    const QString described = cboAssets->currentText();
    const QString typed = txtAssetID->text();
    // Kept abandons the search and leaves the edits on the form.
    const UnsavedEdits edits = AskSaveChanges();
    if (edits == UnsavedEdits::Kept)
        return;
    if (edits == UnsavedEdits::Saved) {
        // The save blanked the search band with the form: what was asked for is asked again. The
        // save's result stays on the status line, before what the load may add.
        cboAssets->setCurrentIndex(picked ? cboAssets->findData(*picked, kItemDataRole) : -1);
        cboAssets->setEditText(described);
        txtAssetID->setText(typed);
    } else {
        DisplayMsg(QString(), QString());
    }
    work_.Search(*this);
    // assetChanged is dropped after the load, so Save then follows the mode Search left and the
    // description flag.
    flags.assetChanged = false;
    updateSave();
}

void FrmAsset::cmdCancel_Click() {
    if (!work_.DoCancel)
        return;
    // A blank Asset ID reads as 0, for a form that holds no stored asset.
    work_.DoCancel(*this, wholeNumberOf(lblAssetId->text()));
    flags.assetChanged = false;
    updateSave();
}

void FrmAsset::cmdDelete_Click() {
    if (!work_.DeleteAsset)
        return;
    const QString question =
        QStringLiteral("Delete asset ") + lblAssetId->text() +
        QStringLiteral(" and all depreciation for this asset? To keep an audit trail for this "
                       "asset use the disposition option instead of deleting it.");
    // Cancel is the default answer; anything but OK leaves the asset as it is.
    if (ui().messageBox(question, MsgButtons::OkCancel, MsgIcon::None, QStringLiteral("Delete Asset."),
                        MsgResult::Cancel) != MsgResult::Ok)
        return;
    work_.DeleteAsset(*this, wholeNumberOf(lblAssetId->text()), programState().CurrentCompanyId());
    flags.assetChanged = false;
    updateSave();
}

void FrmAsset::cmdDeprSchedule_Click() {
    ReportServices* reports = subsystems().reports;
    if (!reports)
        return;
    // TaxSchedule gets whether a book is named, the chosen book's item data and the cost basis
    // caption. A refusal goes on the status line in its own colour, and no schedule opens.
    const TaxScheduleRequest r =
        TaxSchedule(!cboBooks->currentText().isEmpty(), chosenItemData(*cboBooks), s(lblCostBasis->text()));
    if (!r.refusal.text.empty()) {
        DisplayMsg(QString::fromStdString(r.refusal.text), QString::fromStdString(r.refusal.colour));
        return;
    }
    // The schedule is asked for by the asset's number, its description and the book that
    // TaxSchedule settled on.
    reports->showSchedule(Schedule::Tax, wholeNumberOf(lblAssetId->text()), txtDescription->text(), r.book);
}

void FrmAsset::cmdBookSchedule_Click() {
    ReportServices* reports = subsystems().reports;
    if (!reports)
        return;
    // A failure ends the button: a schedule from a guessed date would be wrong.
    runWithErrorBox(
        QStringLiteral("Error in Book Schedule "),
        [&] {
            const BookScheduleRequest r =
                BookSchedule(snapshot(), [] { return GetFiscalEndMth(programState().CurrentCompanyId()); });
            if (!r.refusal.text.empty()) {
                DisplayMsg(QString::fromStdString(r.refusal.text), QString::fromStdString(r.refusal.colour));
                return;
            }
            std::int16_t year = r.year;
            // The asset's posted periods give the years they cover; a new asset has none.
            CalcDepr engine;
            // The cost, life, years and months all come from BookSchedule's request rather than
            // from the boxes directly.
            engine.CreateBookSchedule(programState().CurrentCompanyId(), wholeNumberOf(lblAssetId->text()),
                                      r.cost, r.life, year, r.inServiceMonth, r.soldYear, r.soldMonth);
            // The financial book has no book number.
            reports->showSchedule(Schedule::Book, wholeNumberOf(lblAssetId->text()), txtDescription->text(),
                                  0);
        },
        kBlank);
}

std::optional<std::int16_t> FrmAsset::askYear(const QString& title) const {
    // The working year is offered as the default. A whole year such as 2024 passes through
    // typedYear; text such as "20x4" puts yearFault's text on the status line in red and gives no
    // year, so the caller runs nothing.
    const QString answer =
        InputBoxOverMain(QStringLiteral("Enter Fiscal Year"), title, QString::number(GetDefaultYear()));
    // Cancel: nothing is checked. 0 stands for the year of the form's in-service month; anything
    // but that and a whole year is refused, quoting what was typed.
    if (answer.trimmed().isEmpty())
        return std::nullopt;
    if (answer.trimmed() == QLatin1String("0"))
        return std::int16_t{0};
    const std::optional<std::int16_t> year = typedYear(s(answer));
    if (!year)
        DisplayMsg(QString::fromStdString(*yearFault(s(answer))), kRed);
    return year;
}

void FrmAsset::cmd179_Click() {
    if (!work_.Do179Deduction)
        return;
    // 0 is passed on unchanged; Do179Deduction takes it as the form's tax year.
    if (const std::optional<std::int16_t> year = askYear(QStringLiteral("Check 179")))
        work_.Do179Deduction(*this, *year);
}

void FrmAsset::cmdMidConvention_Click() {
    if (!work_.ShowMidQtrCheck)
        return;
    if (const std::optional<std::int16_t> year = askYear(QStringLiteral("Check Convention")))
        work_.ShowMidQtrCheck(*this, *year);
}

void FrmAsset::cmdCopy_Click() {
    // The financial book's life follows the Federal life whatever books the company keeps.
    txtBookLife->setText(cboLife->currentText());
    // Only the books that are on receive the copy; the others keep what they show.
    books_->CopyToBooksFields(snapshot());
    // The copied figures are an edit like any other: "Save Changes?" must guard them.
    rules_->MarkChanged();
}

} // namespace qel::assets
