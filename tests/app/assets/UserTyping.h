// A user's hands on the asset form: opening a list and choosing an entry, typing into a field
// after moving into it, moving on, so that the field left runs its rule as it does for a user, and
// entering a new asset by its method and class so.
#pragma once

#include "app/assets/FrmAsset.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace qel::test {

// Opens the list and chooses the entry of that text (a class by its description) as the user
// does: the entry made current in the opened list and Enter pressed. Escape closes the list when
// no entry has that text.
inline void choose(QComboBox* list, const QString& text) {
    list->setFocus();
    list->showPopup();
    QAbstractItemView* view = list->view();
    for (int i = 0; i < list->count(); ++i)
        if (list->itemText(i) == text || list->itemText(i).startsWith(text + QStringLiteral("   "))) {
            view->setCurrentIndex(list->model()->index(i, list->modelColumn(), list->rootModelIndex()));
            QTest::keyClick(view, Qt::Key_Return);
            return;
        }
    QTest::keyClick(view, Qt::Key_Escape);
}

// Types the text into the field, as the user does after moving into it.
inline void type(QWidget* field, const QString& text) {
    field->setFocus();
    if (auto* box = qobject_cast<QLineEdit*>(field))
        box->selectAll();
    if (auto* list = qobject_cast<QComboBox*>(field); list && list->lineEdit())
        list->lineEdit()->selectAll();
    QTest::keyClicks(field, text);
}

// Moves the focus on to the next field, as Tab or a click does; the field left runs its rule.
inline void moveTo(QWidget* next) {
    next->setFocus();
}

// Types a new asset's description and cost and chooses its method and class, moving on from each
// field as the user does, so that each one's rule runs; the focus ends in the life.
inline void enterByClass(assets::FrmAsset& form, const QString& description, const QString& cost,
                         const QString& method, const QString& klass) {
    type(form.txtDescription, description);
    type(form.txtCost, cost);
    choose(form.cboMethod, method);
    moveTo(form.cboClass);
    choose(form.cboClass, klass);
    moveTo(form.cboLife);
}

} // namespace qel::test
