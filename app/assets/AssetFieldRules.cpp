// The asset form's field rules on its controls.
#include "app/assets/AssetFieldRules.h"

#include "app/assets/AssetForm.h"
#include "app/assets/AssetLists.h"
#include "app/assets/AssetPicker.h"
#include "app/assets/AssetStorage.h"
#include "app/assets/BooksPanel.h"
#include "app/assets/FrmAsset.h"
#include "app/assets/rules/AssetRecord.h"
#include "app/shell/ComboRoutines.h"
#include "app/shell/ErrorBox.h"
#include "app/shell/FormParts.h"
#include "app/shell/MdiMain.h"
#include "app/shell/ProgramState.h"
#include "app/shell/UiServices.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace qel::assets {
namespace {

QString q(const std::string& s) {
    return QString::fromStdString(s);
}

std::string s(const QString& text) {
    return text.toStdString();
}

void clearStatus() {
    DisplayMsg(QString(), QString());
}

// The character a key press types; 0 for none (a key without text, a shortcut with Ctrl, Alt or
// Meta, Delete). A control key of its own (Backspace, Enter) types its control character.
char32_t typedCharacter(const QKeyEvent& key) {
    const QString text = key.text();
    // Keys with no text, and any chord with Ctrl, Alt or Meta, type nothing, so neither the key
    // filters nor the typed rules ever see them.
    if (text.isEmpty() || (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return 0;
    // Only the first code point counts; converting to UCS-4 keeps a character outside the Basic
    // Multilingual Plane whole instead of as half of a surrogate pair.
    const char32_t c = text.toUcs4().value(0);
    // Delete reports 0x7f as its text; returning 0 means a numeric or amount filter never drops
    // Delete as a bad character.
    return c == 0x7f ? 0 : c;
}

// Tab and Backtab move between fields: their press belongs to the field left, their release to
// the field reached, and neither is the user's typing in a field.
bool movesBetweenFields(const QKeyEvent& key) {
    // Both halves of a Tab land on different fields, so eventFilter lets them through without
    // running any field's key rules.
    return key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab;
}

} // namespace

// The wiring steps fill rules_ and dropDowns_; focusChanged, connected to the whole application,
// then tracks which field the user is in and runs validate and focusGained from those maps.
AssetFieldRules::AssetFieldRules(FrmAsset& form) : f_(form) {
    wireSearchBand();
    wireAssetFrame();
    wireFederalColumn();
    wireBookColumns();
    connect(qApp, &QApplication::focusChanged, this, &AssetFieldRules::focusChanged);
}

AssetFieldRules::~AssetFieldRules() = default;

// Sets the form's flag and lets updateSave act on it; most edited and chosen callbacks of the
// asset's fields end here.
void AssetFieldRules::MarkChanged() {
    f_.flags.assetChanged = true;
    f_.updateSave();
}

void AssetFieldRules::MarkDescriptionChanged() {
    f_.flags.descriptionChanged = true;
    f_.updateSave();
}

// Gets the control's Rules, creating them on first use, and installs the event filter only then,
// so calling on again for the same control (as for cboMethod) adds no second filter; std::map
// nodes never move, so references kept by lambdas stay valid.
AssetFieldRules::Rules& AssetFieldRules::on(QWidget* control) {
    const auto [it, added] = rules_.try_emplace(control);
    if (added)
        control->installEventFilter(this);
    return it->second;
}

void AssetFieldRules::onEdit(QLineEdit* box, std::function<void()> edited) {
    // The rules of an editable list are the list's, not its text box's.
    auto* list = qobject_cast<QComboBox*>(box->parentWidget());
    // An editable list's line edit resolves to the list itself: cboLife's line edit has cboLife as
    // parent and is its lineEdit, so its key filter, edits and field tracking are all keyed by
    // cboLife.
    QWidget* control = list && list->lineEdit() == box ? static_cast<QWidget*>(list) : box;
    Rules& rules = on(control);
    // Seeds the before-edit text, so the first edit's limit check has a previous text to compare
    // with.
    rules.text = box->text();
    // QLineEdit tells an edit (textEdited) before the change (textChanged), so that the rules of an
    // edit read the text as it was before it. The box is read, not the signal's text: an edit a
    // rule undid is still told as a change, with the text undone.
    connect(box, &QLineEdit::textChanged, this, [&rules, box] { rules.text = box->text(); });
    connect(box, &QLineEdit::textEdited, this,
            [this, box, control, &rules, edited = std::move(edited)](const QString& text) {
                // A paste or a drop is refused whole when the filter would drop one of its characters.
                const std::u32string typed = text.toStdU32String();
                // The filters judge the whole new text; on failure undo puts back the text from
                // before the edit, and the textChanged that undo fires refreshes rules.text.
                if ((rules.numeric && !NumericTextPasses(typed)) ||
                    (rules.amount && !AmountTextPasses(typed))) {
                    box->undo();
                    ui().beep();
                    return;
                }
                // A paste or a drop that makes an amount past the limit is refused whole, with a word:
                // nothing typed is cut (a key that would is dropped before it reaches the box).
                if (rules.amount) {
                    // rules.text still holds the text from before this edit, because textChanged
                    // for it has not run yet; MoneyFieldPastLimit gets the field's accessibleName,
                    // the old text and the new one.
                    if (const std::optional<std::string> refusal =
                            MoneyFieldPastLimit(s(box->accessibleName()), s(rules.text), s(text))) {
                        box->undo();
                        refusePastLimit(*refusal);
                        return;
                    }
                }
                // Only an accepted edit counts as the user's, so a refused paste leaves edited_
                // alone and leaving the field does not run validate.
                userEdited(control);
                if (edited)
                    edited();
            });
}

void AssetFieldRules::onList(QComboBox* list, std::function<void()> opened, std::function<void()> chosen) {
    // The drop-down is the parent window of the list's view; mapping it back to the list lets
    // eventFilter run listOpened on its Show event, and lets focusChanged ignore the focus coming
    // back from it.
    dropDowns_[list->view()->parentWidget()] = list;
    list->view()->parentWidget()->installEventFilter(this);
    Rules& rules = on(list);
    rules.listOpened = std::move(opened);
    rules.chosen = std::move(chosen);
    // activated is emitted only for a user's choice, not for setCurrentIndex from code, so a rule
    // that sets a list never runs that list's chosen callback.
    connect(list, &QComboBox::activated, this, [this, list, &rules] {
        // The entry chosen again is no change.
        const bool changed = list != field_.data() || valueOf(list) != arrival_;
        // edited_ is set even for a repeated choice, but leaving the field still compares its
        // value with arrival_, so validate does not run.
        userEdited(list);
        if (changed && rules.chosen)
            rules.chosen();
    });
}

// Only edits to the field the focus arrived in are recorded; an edit elsewhere leaves edited_
// unchanged.
void AssetFieldRules::userEdited(QWidget* control) {
    if (control == field_.data())
        edited_ = true;
}

// The index is part of a list's value so that two entries with the same text differ; the newline
// keeps the two apart, so index 3 with text 7 gives "3\n7".
QString AssetFieldRules::valueOf(const QWidget* field) {
    if (const auto* box = qobject_cast<const QLineEdit*>(field))
        return box->text();
    if (const auto* list = qobject_cast<const QComboBox*>(field))
        return QString::number(list->currentIndex()) + QLatin1Char('\n') + list->currentText();
    return {};
}

bool AssetFieldRules::eventFilter(QObject* watched, QEvent* event) {
    // Watched controls get Show events too, but only drop-down windows are in dropDowns_, so only
    // those run listOpened.
    if (event->type() == QEvent::Show) {
        if (const auto list = dropDowns_.find(watched); list != dropDowns_.end()) {
            // The lookup never adds an entry here, because onList created the list's Rules before
            // it mapped the drop-down to the list.
            if (const Rules& r = rules_[list->second]; r.listOpened)
                r.listOpened();
        }
        // The Show event always goes on to the drop-down.
        return false;
    }
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return false;
    const auto found = rules_.find(watched);
    const auto& key = static_cast<const QKeyEvent&>(*event);
    // Controls without rules, and Tab and Backtab, pass straight through to the widget.
    if (found == rules_.end() || movesBetweenFields(key))
        return false;
    const Rules& r = found->second;
    if (event->type() == QEvent::KeyRelease) {
        // Auto-repeat releases are skipped, and keys_.released decides whether this release
        // answers a press recorded on the same control, so a key pressed in another field runs
        // nothing here.
        if (r.keyUp && !key.isAutoRepeat() && keys_.released(watched, key))
            r.keyUp();
        return false;
    }
    // keyDown runs for every press that reaches this point, including a key that types nothing or
    // that the filter then drops.
    if (r.keyDown)
        r.keyDown();
    // The press is recorded before any return, so that its release can be paired with it.
    keys_.pressed(watched, key);
    const char32_t c = typedCharacter(key);
    if (c == 0)
        return false;
    // Example: in a numeric field a character that NumericKeyPasses refuses is dropped with a
    // beep, yet it still reaches the typed rule below.
    const bool dropped = (r.numeric && !NumericKeyPasses(c)) || (r.amount && !AmountKeyPasses(c));
    if (dropped)
        ui().beep();
    if (r.typed)
        r.typed(c);
    // Returning true consumes the key, so the box never receives the dropped character.
    if (dropped)
        return true;
    // c >= 32 leaves control characters such as Backspace and Enter out of the limit check, since
    // they insert nothing.
    if (const auto* box = qobject_cast<const QLineEdit*>(watched); box && r.amount && c >= 32) {
        // The text the key would leave: the character in place of the selection, or at the cursor.
        QString next = box->text();
        // Example: with text "12345", the cursor at 5 and the key 6, next is "123456"; with "234"
        // selected from position 1, the key 9 gives "195".
        const int at = box->hasSelectedText() ? box->selectionStart() : box->cursorPosition();
        next.replace(at, box->selectedText().size(), QString::fromUcs4(&c, 1));
        // Checked before the box takes the key, so a key that would pass the limit is refused and
        // the box's text stays as it was.
        if (const std::optional<std::string> refusal =
                MoneyFieldPastLimit(s(box->accessibleName()), s(box->text()), s(next))) {
            refusePastLimit(*refusal);
            return true;
        }
    }
    // Returning false lets the widget take the key as normal.
    return false;
}

void AssetFieldRules::focusChanged(QWidget* old, QWidget* now) {
    // Only arriving at another control of this form leaves a field: not the opening of a list's
    // drop-down, a box or another window, nor coming back from one to the same field.
    if (!now || !f_.isAncestorOf(now))
        return;
    // Arriving at a different field: settle the field left, then record where the focus now is.
    if (now != field_.data()) {
        // Holding the field left as a QPointer means a field destroyed meanwhile reads as null,
        // and its rule is skipped.
        const QPointer<QWidget> left = field_;
        // Both tests are needed: edited_ leaves out a value changed only by code, and the
        // comparison leaves out an edit the user undid, such as typing 5 and then Backspace in an
        // empty box.
        const bool changed = left && edited_ && valueOf(left) != arrival_;
        // field_ moves before validate runs, so a focus change the rule causes re-enters
        // focusChanged with the right field left behind, and the check that follows the rule can
        // see that the focus moved on.
        field_ = now;
        arrival_ = valueOf(now);
        edited_ = false;
        if (changed) {
            if (const auto r = rules_.find(left.data()); r != rules_.end() && r->second.validate)
                r->second.validate();
        }
        // A rule that switched the field just reached off has moved the focus on again.
        if (field_.data() != now)
            return;
        // The rule may have set the new field's value from code; recording it now keeps that from
        // counting as the user's change.
        arrival_ = valueOf(now); // as the rule left it
    }
    // Coming back from a list's own drop-down is not arriving in the list.
    const auto dropDown = old ? dropDowns_.find(old->window()) : dropDowns_.end();
    if (dropDown != dropDowns_.end() && dropDown->second == now)
        return;
    // focusGained runs on arrival at a new field, and also on a return to the same field from
    // another window or box, but not on a return from the list's own drop-down.
    if (const auto r = rules_.find(now); r != rules_.end() && r->second.focusGained)
        r->second.focusGained();
}

// ---- The rules of the controls ------------------------------------------------------------

void AssetFieldRules::wireSearchBand() {
    // The year is a search filter: numeric keys only, and leaving it after a change reloads the
    // picker.
    Rules& year = on(f_.txtYear);
    year.numeric = true;
    year.typed = [this](char32_t c) {
        // A year drops a typed asset number; a full stop or a control key (Backspace) does not.
        if (c != U'.' && c >= 32)
            f_.txtAssetID->clear();
    };
    year.validate = [this] { yearFilterLeft(); };
    // No edited callback, so the search band marks nothing changed, but the edit still counts as
    // the user's for validate.
    onEdit(f_.txtYear, {});

    // Opening the description picker and choosing from it both empty the typed asset ID and the
    // status line.
    const auto pickerUsed = [this] {
        f_.txtAssetID->clear();
        clearStatus();
    };
    onList(f_.cboAssets, pickerUsed, pickerUsed);

    Rules& assetId = on(f_.txtAssetID);
    assetId.numeric = true;
    assetId.typed = [this](char32_t c) {
        // Only digits clear the other searches; Backspace or any other key leaves the picker and
        // the year as they are.
        if (c >= U'0' && c <= U'9') {
            // Both the choice and the edit text are cleared, because the picker is editable.
            f_.cboAssets->setCurrentIndex(-1);
            f_.cboAssets->clearEditText();
            f_.txtYear->clear();
        }
    };
    // Leaving the asset ID after a change only empties the status line.
    assetId.validate = clearStatus;
    onEdit(f_.txtAssetID, {});
}

void AssetFieldRules::wireAssetFrame() {
    Rules& description = on(f_.txtDescription);
    description.focusGained = [this] { f_.txtDescription->selectAll(); };
    // A description edit also sets the form's refreshPicker flag.
    const auto descriptionTyped = [this] {
        MarkChanged();
        f_.flags.refreshPicker = true;
    };
    onEdit(f_.txtDescription, descriptionTyped);

    Rules& inService = on(f_.txtInService);
    inService.focusGained = [this] { f_.txtInService->selectAll(); };
    // Any character typed clears the status line, such as an "Invalid date" that inServiceLeft
    // left there.
    inService.typed = [](char32_t) { clearStatus(); };
    inService.validate = [this] { inServiceLeft(); };
    onEdit(f_.txtInService, [this] { MarkChanged(); });

    onEdit(f_.mskSold, [this] { MarkChanged(); });

    // The tag and serial number edits set only the description flag, not assetChanged.
    for (QLineEdit* box : {f_.txtTagNbr, f_.txtSerialNbr})
        onEdit(box, [this] { MarkDescriptionChanged(); });
    // A location choice sets both flags.
    onList(f_.cboLocations, {}, [this] {
        MarkChanged();
        MarkDescriptionChanged();
    });
    onList(f_.cboAccounts, {}, [this] { MarkChanged(); });
    onEdit(f_.txtNotes, [this] { MarkChanged(); });
    onEdit(f_.txtAmorizeCode, [this] { MarkChanged(); });

    Rules& disposed = on(f_.txtDispositionAmt);
    disposed.amount = true;
    // The amount is echoed on release, once the key's character is already in the box.
    disposed.keyUp = [this] { amountEcho(*f_.txtDispositionAmt); };
    onEdit(f_.txtDispositionAmt, [this] { MarkChanged(); });
}

void AssetFieldRules::wireFederalColumn() {
    Rules& cost = on(f_.txtCost);
    cost.focusGained = [this] { f_.txtCost->selectAll(); };
    // Each key pressed in Cost empties the status line, and the echo on release writes it again.
    cost.keyDown = clearStatus;
    cost.amount = true;
    cost.keyUp = [this] { amountEcho(*f_.txtCost); };
    // Leaving Cost after a change recomputes the Federal allowance and basis, then copies the cost
    // into the Book column's cost, replacing what was there.
    cost.validate = [this] {
        recomputeAllowanceAndBasis();
        f_.txtBookCost->setText(f_.txtCost->text());
    };
    onEdit(f_.txtCost, [this] { MarkChanged(); });

    onList(f_.cboMethod, clearStatus, [this] { MarkChanged(); });
    // onList already made cboMethod's Rules, so on returns them and only validate is added.
    on(f_.cboMethod).validate = [this] { methodLeft(); };

    onList(f_.cboClass, clearStatus, [this] {
        // The class brings its own life.
        if (ClassListClearsLife(s(f_.cboMethod->currentText())))
            f_.cboLife->setEditText(QString());
        // Marks the asset changed whether or not the life was cleared.
        MarkChanged();
    });
    on(f_.cboClass).validate = [this] { classLeft(); };

    onList(f_.cboLife, clearStatus, [this] { MarkChanged(); });
    Rules& life = on(f_.cboLife);
    // onEdit resolves cboLife's line edit to cboLife, so this filter, keyUp and validate cover a
    // typed life as well.
    life.numeric = true;
    life.keyUp = [this] {
        clearStatus();
        // When LifeReplacesClass accepts the form's snapshot, the class choice is dropped as the
        // user types a life.
        if (LifeReplacesClass(f_.snapshot()))
            f_.cboClass->setCurrentIndex(-1);
    };
    life.validate = [this] { lifeLeft(); };
    onEdit(f_.cboLife->lineEdit(), [this] { MarkChanged(); });

    Rules& percent = on(f_.txtBusinessPercent);
    percent.focusGained = [this] { f_.txtBusinessPercent->selectAll(); };
    percent.keyDown = clearStatus;
    percent.numeric = true;
    percent.validate = [this] { businessPercentLeft(); };
    onEdit(f_.txtBusinessPercent, [this] { MarkChanged(); });

    onList(f_.cboConvention, {}, [this] { MarkChanged(); });

    // toggled fires for changes from code too, so switchDeductions ticking chk179 also runs this:
    // the amount box follows the tick, an untick empties it, the asset is marked changed and the
    // basis recomputed.
    connect(f_.chk179, &QCheckBox::toggled, this, [this](bool ticked) {
        FrmAsset::switchField(*f_.txt179Amt, ticked);
        if (!ticked)
            f_.txt179Amt->clear();
        MarkChanged();
        f_.CalculateCostBasis();
    });
    // The 179 amount and the salvage box share the money filter, the echo and a recompute on
    // leaving.
    for (QLineEdit* amount : {f_.txt179Amt, f_.txtOtherDeductions}) {
        Rules& r = on(amount);
        r.amount = true;
        r.keyUp = [this, amount] { amountEcho(*amount); };
        r.validate = [this] { recomputeAllowanceAndBasis(); };
        onEdit(amount, [this] { MarkChanged(); });
    }
    // Each bonus box passes its own identity to bonusClicked, which makes the three act as a
    // group.
    for (const BonusBox box : {BonusBox::Bonus30, BonusBox::Bonus50, BonusBox::Bonus100})
        connect(bonusBox(box), &QCheckBox::toggled, this,
                [this, box](bool ticked) { bonusClicked(box, ticked); });
}

void AssetFieldRules::wireBookColumns() {
    Rules& bookCost = on(f_.txtBookCost);
    bookCost.amount = true;
    bookCost.keyUp = [this] { amountEcho(*f_.txtBookCost); };
    for (QLineEdit* box : {f_.txtBookCost, f_.txtBookLife})
        onEdit(box, [this] { MarkChanged(); });
    for (QCheckBox* box : {f_.chkExclude, f_.chkAdjDepr})
        connect(box, &QCheckBox::toggled, this, [this] { MarkChanged(); });
    // Each alternative book column gets the same wiring; book is captured by value, so each lambda
    // keeps its own column's controls.
    for (const BookControls& book : f_.books().columns()) {
        // Only the AMT book's business percent takes the numeric filter; the other columns' flag
        // is set false.
        on(book.businessPercent).numeric = book.bookId == kAmtBook;
        for (QLineEdit* money : {book.cost, book.s179, book.salvage})
            on(money).amount = true;
        for (QLineEdit* box : {book.cost, book.s179, book.salvage, book.businessPercent, book.life})
            onEdit(box, [this] { MarkChanged(); });
        // The allowance and basis follow the column's figures, whichever of them changes.
        for (QLineEdit* figure : {book.cost, book.s179, book.salvage, book.businessPercent})
            on(figure).validate = [this, book] { recomputeBook(book); };
        // A bonus choice recomputes the column at once, not only when a figure is left.
        onList(book.bonus, {}, [this, book] {
            MarkChanged();
            recomputeBook(book);
        });
        // The method caption follows the column's method and life, whichever of them changes.
        const auto showCaption = [book] {
            // The caption reads the column's method text and life text.
            book.methodCaption->setText(
                q(MethodCaption(s(book.method->currentText()), s(book.life->text()))));
        };
        onList(book.method, {}, [this, showCaption] {
            MarkChanged();
            showCaption();
        });
        onList(book.convention, {}, [this] { MarkChanged(); });
        // The life box's validate only updates the caption.
        on(book.life).validate = showCaption;
    }
}

// ---- Shared rules -------------------------------------------------------------------------

QCheckBox* AssetFieldRules::bonusBox(BonusBox box) const {
    switch (box) {
    case BonusBox::Bonus30:
        return f_.chkBonus;
    case BonusBox::Bonus50:
        return f_.chk50Bonus;
    case BonusBox::Bonus100:
        return f_.chk100Bonus;
    case BonusBox::None:
        break;
    }
    // None, or any value outside the switch, gives nullptr; the callers here pass only the three
    // real boxes.
    return nullptr;
}

void AssetFieldRules::switchDeductions(Deductions d) {
    const std::initializer_list<BonusBox> boxes = {BonusBox::Bonus30, BonusBox::Bonus50, BonusBox::Bonus100};
    switch (d) {
    // Keep leaves every box as it is.
    case Deductions::Keep:
        return;
    case Deductions::On:
        for (const BonusBox b : boxes)
            bonusBox(b)->setEnabled(true);
        // Ticking chk179 fires its toggled handler, which also switches the amount box on and
        // recomputes the basis.
        f_.chk179->setChecked(true);
        FrmAsset::switchField(*f_.txt179Amt, true);
        return;
    // Falls through to the shared tail: 179 unticked and emptied, and every bonus box switched
    // off, with the ticks kept.
    case Deductions::OffKeepBonusTicks:
        f_.chk179->setChecked(false);
        break;
    // 179 off and empty, and the bonus boxes switched on with their ticks left as they are.
    case Deductions::BonusOnly:
        f_.chk179->setChecked(false);
        f_.txt179Amt->clear();
        FrmAsset::switchField(*f_.txt179Amt, false);
        for (const BonusBox b : boxes)
            bonusBox(b)->setEnabled(true);
        return;
    // Each untick fires bonusClicked, which empties the allowance and recomputes the basis, before
    // the boxes are switched off.
    case Deductions::Off:
        f_.showAllowance(QString());
        for (const BonusBox b : boxes) {
            bonusBox(b)->setChecked(false);
            bonusBox(b)->setEnabled(false);
        }
        f_.chk179->setChecked(false);
        break;
    }
    // Shared by OffKeepBonusTicks and Off.
    f_.txt179Amt->clear();
    FrmAsset::switchField(*f_.txt179Amt, false);
    for (const BonusBox b : boxes)
        bonusBox(b)->setEnabled(false);
}

void AssetFieldRules::refusePastLimit(const std::string& refusal) {
    ui().beep();
    DisplayMsg(q(refusal), kRed);
}

void AssetFieldRules::amountEcho(const QLineEdit& box) {
    // AmountTyped gets the box's objectName and text; a refusal shows in red, any other answer
    // with no colour.
    const StatusAnswer answer = AmountTyped(s(box.objectName()), s(box.text()));
    DisplayMsg(q(answer.text), answer.refused ? kRed : QString());
}

void AssetFieldRules::recomputeAllowanceAndBasis() {
    const Recomputed r = RecomputeAllowanceAndBasis(f_.snapshot());
    // When no allowance comes back, the one shown stays as it is; the basis is always shown.
    if (r.allowance)
        f_.showAllowance(q(*r.allowance));
    f_.showCostBasis(r.basis);
}

void AssetFieldRules::recomputeBook(const BookControls& book) {
    // When ShownBookOf returns nothing, the column's figures stay as they are.
    if (const std::optional<BookShown> shown =
            ShownBookOf(book.bookId, book.column(), s(book.method->currentText()), s(f_.allowanceAmount())))
        book.showFigures(*shown);
}

void AssetFieldRules::showMethodCaption() {
    f_.lblShowMethod->setText(q(MethodCaption(s(f_.cboMethod->currentText()), s(f_.cboLife->currentText()))));
}

// ---- The rules of leaving a field ----------------------------------------------------------

void AssetFieldRules::methodLeft() {
    // The method text is read before anything is cleared, since the later lookups need it.
    const QString method = f_.cboMethod->currentText();
    // What the method before gave goes: its lives, its class, its amortization code and caption.
    f_.cboLife->clear();
    // The life list is switched back on here, because a locked life from the previous method
    // switched it off.
    FrmAsset::switchField(*f_.cboLife, true);
    f_.cboClass->setCurrentIndex(-1);
    clearStatus();
    f_.txtAmorizeCode->clear();
    f_.lblShowMethod->clear();
    // MethodLeft gets the method's text and whether any entry is chosen (index 0 or more).
    const MethodRule r = MethodLeft(s(method), f_.cboMethod->currentIndex() >= 0);
    f_.cboConvention->setCurrentIndex(-1);
    // The class list is switched once, to where it ends: switched off on the way, it would push
    // away the focus that has just arrived in it.
    FrmAsset::switchField(*f_.cboClass, r.classesAndLives);
    // The classes are filled from the chosen method's item data, the lives from its text;
    // deductions and the basis are settled only for such a method.
    if (r.classesAndLives) {
        PopulateTypeCbo(*f_.cboClass, itemData(*f_.cboMethod, f_.cboMethod->currentIndex()));
        PopulateLifeCbo(*f_.cboLife, method);
        if (r.lifeLocked)
            FrmAsset::switchField(*f_.cboLife, false);
        switchDeductions(r.deductions);
        f_.CalculateCostBasis();
    }
    FrmAsset::switchField(*f_.txtAmorizeCode, r.amortizeCode);
    // A negative convention leaves the list empty, as set above.
    if (r.convention >= 0)
        f_.cboConvention->setCurrentIndex(r.convention);
    // Both the Federal life and the Book life are set to "0".
    if (r.zeroLives) {
        f_.cboLife->setEditText(QStringLiteral("0"));
        f_.txtBookLife->setText(QStringLiteral("0"));
    }
}

void AssetFieldRules::classLeft() {
    const std::optional<ClassRule> r = ClassLeft(f_.snapshot());
    // With no rule for the class, nothing is changed.
    if (!r)
        return;
    if (r->midMonth)
        f_.cboConvention->setCurrentIndex(kMidMonthEntry);
    switchDeductions(r->deductions);
    // A class that is not a vehicle empties the vehicle number; a vehicle keeps a number already
    // shown and draws the next one only when none is shown.
    if (!r->vehicle)
        f_.lblAutoNum->clear();
    else if (f_.lblAutoNum->text().isEmpty())
        f_.lblAutoNum->setText(GetNextVehicleNum(f_));
    f_.txtAmorizeCode->setText(q(r->amortizeCode));
    // The class's life is looked up in the life list; when there is none, the life choice is
    // cleared.
    f_.cboLife->setCurrentIndex(r->classLife ? GetCboIndex(q(*r->classLife), *f_.cboLife) : -1);
    // Runs after the life is set, so the caption shows the new life.
    showMethodCaption();
}

void AssetFieldRules::lifeLeft() {
    clearStatus();
    const LifeRule r = LifeLeft(f_.snapshot());
    if (r.clearClass)
        f_.cboClass->setCurrentIndex(-1);
    if (r.convention >= 0)
        f_.cboConvention->setCurrentIndex(r.convention);
    switchDeductions(r.deductions);
    showMethodCaption();
}

void AssetFieldRules::businessPercentLeft() {
    const BusinessPercentRule r = BusinessPercentLeft(f_.snapshot());
    // The business-use rule's message shows in green.
    if (!r.message.empty())
        DisplayMsg(q(r.message), kGreen);
    if (!r.methodCaption.empty())
        f_.lblShowMethod->setText(q(r.methodCaption));
    switchDeductions(r.deductions);
    // The allowance and basis are worked again after the deductions are switched, so they reflect
    // the new ticks.
    recomputeAllowanceAndBasis();
}

void AssetFieldRules::bonusClicked(BonusBox box, bool ticked) {
    if (ticked) {
        // Each untick fires toggled and re-enters bonusClicked with false, emptying the allowance
        // before the new rate's allowance is calculated below.
        for (const BonusBox other : BonusBoxesUnticked(box))
            bonusBox(other)->setChecked(false);
        f_.CalculateBonusAllowance(BonusRate(box));
    } else {
        f_.showAllowance(QString());
    }
    // Runs for code toggles as well, so each box unticked by another also marks the asset changed
    // and recomputes the basis.
    MarkChanged();
    f_.CalculateCostBasis();
}

void AssetFieldRules::inServiceLeft() {
    // The label is reset first, so a corrected date clears the red.
    setTextColour(*f_.lblInService, QColor(0, 0, 0));
    const AssetSnapshot a = f_.snapshot();
    // A date with no month is refused, and the vehicle number is left alone.
    if (!monthOf(a.inService)) {
        setTextColour(*f_.lblInService, QColor(255, 0, 0));
        DisplayMsg(QStringLiteral("Invalid date"), kRed);
        return;
    }
    // Any auto type other than "N" draws a vehicle number, but only when none is shown yet.
    if (DetermineAutoType(a) != "N" && f_.lblAutoNum->text().isEmpty())
        f_.lblAutoNum->setText(GetNextVehicleNum(f_));
}

void AssetFieldRules::yearFilterLeft() {
    clearStatus();
    // The year is reset to entry blue, so that a valid year clears an earlier red.
    setTextColour(*f_.txtYear, kEntryBlue);
    const YearFilter r = YearFilterLeft(s(f_.txtYear->text()));
    if (r.invalid) {
        DisplayMsg(QStringLiteral("Invalid year."), kRed);
        setTextColour(*f_.txtYear, QColor(255, 0, 0));
        return;
    }
    // A valid year reloads the picker's list for the current company and that year.
    f_.picker().GetAssetList(programState().CurrentCompanyId(), r.year);
}

} // namespace qel::assets
