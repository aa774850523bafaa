// The asset form's field rules wired to its controls: while the user types and moves through the
// form they filter the keys of the number fields, echo amounts on the status line, mark the asset
// changed, switch section 179 and bonus on and off by method, class, life and business use,
// choose the convention, the class's life and the vehicle number, recompute the allowance and the
// cost basis, and show the method captions. What each rule decides is rules/FieldRules.h; this
// class only watches the controls and applies the decisions.
//
// The events a rule runs on:
// - a key pressed, a character typed, a key released (Tab, which moves between fields, counts
//   for neither field); a release runs its rule only when its press came to the same field and
//   nothing has been written on the status line since (shell/KeyEcho.h), so that a refusal or a
//   notice stays to be read;
// - leaving a field for another control of the form, when the user changed the field's value
//   since the focus arrived in it: passing through a field (Tab, Shift+Tab, a click elsewhere)
//   changes nothing the user set in another one. Focus moving to a list's drop-down, a box or
//   another window is not leaving it; coming back to another field of the form is;
// - a list opened, and a user's choice in a list (keyboard or mouse) that changes its value;
// - a user's edit of a text (typing, a paste, a drop), which marks the asset changed and in a
//   number field passes the numeric key filter (a money field, the amount key filter) as a
//   whole or is undone with a beep;
// - a check box ticked or unticked, by the user or by code.
// Every user edit of the asset marks it changed (the State and Other columns included), so that
// "Save Changes?" guards it, and only an edit does: a key that changes nothing (Esc, an arrow, a
// refused character) or a list opened and closed again marks nothing. The search band's fields
// mark nothing.
#pragma once

#include "app/assets/rules/FieldRules.h"
#include "app/shell/KeyEcho.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <map>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QWidget;

namespace qel::assets {

class FrmAsset;
struct BookControls;

class AssetFieldRules : public QObject {
    Q_OBJECT
public:
    // Wires the rules to the built form's controls.
    explicit AssetFieldRules(FrmAsset& form);
    ~AssetFieldRules() override;

    // Mark changed: the asset holds unsaved edits and may be saved.
    void MarkChanged();
    // Mark description changed: the tag, serial number or location was edited.
    void MarkDescriptionChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The rules of one control, each run on its event; an empty one does nothing.
    struct Rules {
        bool numeric = false; // the numeric key filter
        bool amount = false;  // the key filter of a money field, and its length (kMoneyFieldLength)
        QString text;         // the text before the edit being told (a text box's own rules)
        std::function<void()> focusGained;
        std::function<void()> keyDown;
        std::function<void(char32_t)> typed; // runs whether the filter dropped the character or not
        std::function<void()> keyUp;
        std::function<void()> validate; // on leaving the field after the user changed its value
        std::function<void()> listOpened;
        std::function<void()> chosen; // a user's choice that changes the list's value
    };
    Rules& on(QWidget* control);
    // The control's user edits of its text run `edited`; a number field's edits pass the filter.
    void onEdit(QLineEdit* box, std::function<void()> edited);
    // The list's opening runs `opened`, a user's choice that changes its value `chosen`.
    void onList(QComboBox* list, std::function<void()> opened, std::function<void()> chosen);
    // The user changed the control's value (typed, pasted, chose).
    void userEdited(QWidget* control);
    // What a field holds, to tell whether the user changed it: a text box's text, a list's
    // choice and text.
    static QString valueOf(const QWidget* field);

    void wireSearchBand();
    void wireAssetFrame();
    void wireFederalColumn();
    void wireBookColumns();
    void focusChanged(QWidget* old, QWidget* now);

    void switchDeductions(Deductions d);
    void amountEcho(const QLineEdit& box);
    // A key or a paste not taken for making an amount past the limit (MoneyFieldPastLimit): a beep, and
    // the refusal on the status line in red.
    void refusePastLimit(const std::string& refusal);
    void recomputeAllowanceAndBasis();
    // A book's allowance and basis worked again from its column's figures (ShownBookOf).
    void recomputeBook(const BookControls& book);
    void showMethodCaption();

    void methodLeft();
    void classLeft();
    void lifeLeft();
    void businessPercentLeft();
    void bonusClicked(BonusBox box, bool ticked);
    void inServiceLeft();
    void yearFilterLeft();

    // The check box of a bonus box; nullptr for None.
    QCheckBox* bonusBox(BonusBox box) const;

    FrmAsset& f_;
    std::map<QObject*, Rules> rules_;
    std::map<QObject*, QComboBox*> dropDowns_; // a list's drop-down window, to its list
    // The field of the form the focus is in (or was in last, when it went to another window), its
    // value when the focus arrived, and whether the user has edited it since: its rule on leaving
    // runs only when the user changed its value.
    QPointer<QWidget> field_;
    QString arrival_;
    bool edited_ = false;
    KeyEcho keys_; // which key releases the rules answer
};

} // namespace qel::assets
