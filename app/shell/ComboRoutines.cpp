// The combo-box routines.
#include "app/shell/ComboRoutines.h"

#include "app/shell/ErrorBox.h"
#include "app/shell/FailureTrap.h"
#include "app/shell/TextRoutines.h"
#include "app/shell/WindowPosition.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QFontMetrics>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <algorithm>
#include <cmath>

namespace qel {
namespace {

// The entry a combo box shows: the text typed or chosen in a box the user may type into, else the
// entry chosen.
QString entryOf(const QComboBox& combo) {
    return combo.isEditable() && combo.lineEdit() ? combo.lineEdit()->text() : combo.currentText();
}

// What a screen reader learns of a FittedComboBox: the name the box has (its accessible name, or
// its label's text), the entry chosen as the value and as the box's text (the way a reader of
// this platform takes it), the list and the typed text as children, and the list's opening as its
// action. The text cannot be changed through it: the entry is chosen in the list.
class ComboBoxReading : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit ComboBoxReading(QComboBox* combo) : QAccessibleWidget(combo, QAccessible::ComboBox) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // The name the box is given (accessible name, label), without the entry.
    QString givenName() const { return QAccessibleWidget::text(QAccessible::Name); }

    QString text(QAccessible::Text t) const override {
        const QString value = entryOf(*combo());
        if (t == QAccessible::Value)
            return value;
        const QString text = QAccessibleWidget::text(t);
        // A box nothing names is read by its entry, as Qt reads it.
        return t == QAccessible::Name && text.isEmpty() ? value : text;
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        s.expanded = combo()->view()->isVisible();
        s.editable = combo()->isEditable();
        s.readOnly = !combo()->isEditable();
        return s;
    }
    int childCount() const override { return combo()->isEditable() ? 2 : 1; }
    QAccessibleInterface* child(int index) const override {
        if (index == 0)
            return QAccessible::queryAccessibleInterface(combo()->view());
        if (index == 1 && combo()->isEditable())
            return QAccessible::queryAccessibleInterface(combo()->lineEdit());
        return nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (child->object() == combo()->view())
            return 0;
        if (combo()->isEditable() && child->object() == combo()->lineEdit())
            return 1;
        return -1;
    }
    QAccessibleInterface* focusChild() const override {
        // An editable box is its line's focus proxy: the line itself never has the focus.
        return combo()->isEditable() ? child(1) : nullptr;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        if (combo()->isEditable() && combo()->lineEdit()->rect().contains(x, y))
            return child(1);
        return nullptr;
    }
    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
    void doAction(const QString& action) override {
        if (action != showMenuAction() && action != pressAction())
            return;
        if (combo()->view()->isVisible())
            combo()->hidePopup();
        else
            combo()->showPopup();
    }

    // The entry as read-only text, the caret at its start.
    QString text(int startOffset, int endOffset) const override {
        const QString entry = entryOf(*combo());
        startOffset = std::clamp(startOffset, 0, static_cast<int>(entry.size()));
        endOffset = endOffset < 0 ? static_cast<int>(entry.size())
                                  : std::clamp(endOffset, startOffset, static_cast<int>(entry.size()));
        return entry.mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(entryOf(*combo()).size()); }
    void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

private:
    QComboBox* combo() const { return static_cast<QComboBox*>(widget()); }
};

QAccessibleInterface* comboBoxReading(const QString&, QObject* object) {
    if (auto* combo = dynamic_cast<FittedComboBox*>(object))
        return new ComboBoxReading(combo);
    return nullptr;
}

} // namespace

FittedComboBox::FittedComboBox(QWidget* parent) : QComboBox(parent) {
    static const bool installed = [] {
        QAccessible::installFactory(comboBoxReading);
        return true;
    }();
    (void)installed;
    connect(this, &QComboBox::currentIndexChanged, this, [this] { entryChanged(); });
    connect(this, &QComboBox::currentTextChanged, this, [this] { entryChanged(); });
}

void FittedComboBox::entryChanged() {
    // The list marks the entry chosen as its selected item, where a reader of the list finds it.
    if (QItemSelectionModel* selection = view()->selectionModel()) {
        const QModelIndex chosen = model()->index(currentIndex(), modelColumn(), rootModelIndex());
        if (chosen != selection->currentIndex() || !selection->isSelected(chosen)) {
            if (chosen.isValid())
                selection->setCurrentIndex(chosen, QItemSelectionModel::ClearAndSelect);
            else
                selection->clear();
        }
    }
    // A box that cannot be typed into tells its new entry as its text changing; the typed part of
    // an editable one tells its own.
    const QString entry = entryOf(*this);
    if (entry == told_)
        return;
    if (!isEditable()) {
        QAccessibleTextUpdateEvent changed(this, 0, told_, entry);
        QAccessible::updateAccessibility(&changed);
    }
    told_ = entry;
}

void FittedComboBox::nameTypedPart() {
    if (!lineEdit())
        return;
    if (auto* reading = dynamic_cast<ComboBoxReading*>(QAccessible::queryAccessibleInterface(this)))
        lineEdit()->setAccessibleName(reading->givenName());
}

void FittedComboBox::showEvent(QShowEvent* event) {
    nameTypedPart();
    QComboBox::showEvent(event);
}

void FittedComboBox::showPopup() {
    QAbstractItemView* list = view();
    list->setMinimumWidth(std::max(list->minimumWidth(), listWidthNeeded()));
    // Installed again each time, so that this filter sees the list's keys before the one of the
    // container Qt puts the list in (the last filter installed is asked first).
    list->installEventFilter(this);
    QComboBox::showPopup();
}

bool FittedComboBox::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride && watched == view() && view()->isVisible()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
            hidePopup();
            event->accept(); // the key is used: no shortcut of the window runs
            return true;
        }
    }
    return QComboBox::eventFilter(watched, event);
}

int FittedComboBox::listWidthNeeded() {
    QAbstractItemModel* entries = model();
    if (entries != measured_) {
        for (const QMetaObject::Connection& c : watching_)
            disconnect(c);
        watching_.clear();
        const auto changed = [this] { stale_ = true; };
        watching_ = {connect(entries, &QAbstractItemModel::modelReset, this, changed),
                     connect(entries, &QAbstractItemModel::rowsInserted, this, changed),
                     connect(entries, &QAbstractItemModel::rowsRemoved, this, changed),
                     connect(entries, &QAbstractItemModel::dataChanged, this, changed),
                     connect(entries, &QAbstractItemModel::layoutChanged, this, changed)};
        measured_ = entries;
        stale_ = true;
    }
    QAbstractItemView* list = view();
    if (stale_) {
        // The texts are measured with the list's font and the widest one's room asked of the
        // list's delegate, which adds its margins (and a menu-style list its check column).
        const QFontMetrics metrics(list->font());
        int widestText = -1;
        QModelIndex widestEntry;
        for (int row = 0; row < count(); ++row) {
            const int width = metrics.horizontalAdvance(itemText(row));
            if (width > widestText) {
                widestText = width;
                widestEntry = entries->index(row, modelColumn(), rootModelIndex());
            }
        }
        widest_ =
            widestEntry.isValid() ? std::max(widestText, list->sizeHintForIndex(widestEntry).width()) : 0;
        stale_ = false;
    }
    const bool scrolls = count() > maxVisibleItems();
    const int scrollBar = scrolls ? style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list) : 0;
    return widest_ + scrollBar + 2 * list->frameWidth();
}

std::int32_t itemData(const QComboBox& cbo, int index) {
    return cbo.itemData(index, kItemDataRole).toInt();
}

QString shownPart(const QString& text) {
    static const QRegularExpression paddedTail(QStringLiteral("\\s{3,}.*$|\\s+$"));
    return QString(text).remove(paddedTail);
}

QString wholeText(const QComboBox& cbo, int index) {
    if (index < 0 || index >= cbo.count())
        return {};
    const QVariant whole = cbo.itemData(index, kWholeTextRole);
    return whole.isValid() ? whole.toString() : cbo.itemText(index);
}

void FillCboBox(Recordset rs, QComboBox& cbo, bool withItemData, bool add100Percent) {
    cbo.clear();
    FailureTrap trap("FillCboBox",
                     [](const std::string& text) { showErrorBox(QString::fromStdString(text)); });
    for (const RecordsetRow row : rs.rows()) {
        const bool goOn = trap.step([&] {
            // The entry's list and box show what the user chooses by; the padded data stays
            // with the entry, out of sight, for the form's rules.
            const QString whole = trimBlanks(QString::fromStdString(row.at(0).toString()));
            const QString shown = shownPart(whole);
            cbo.addItem(shown);
            if (shown != whole)
                cbo.setItemData(cbo.count() - 1, whole, kWholeTextRole);
            if (withItemData)
                cbo.setItemData(cbo.count() - 1, row.at(1).toInt32(), kItemDataRole);
        });
        if (!goOn)
            return;
    }
    if (add100Percent)
        cbo.addItem(QStringLiteral("100 Percent"), 10);
}

int GetCboIndex(const QString& text, const QComboBox& cbo) {
    if (text == QLatin1String(" "))
        return cbo.count() - 1;
    for (int i = 0; i < cbo.count(); ++i)
        if (trimBlanks(cbo.itemText(i)) == text)
            return i;
    return 0;
}

int GetCboIndexFromItemData(std::int32_t lngItemData, const QComboBox& cbo) {
    if (lngItemData == 0)
        return cbo.count() - 1;
    for (int i = 0; i < cbo.count(); ++i)
        if (itemData(cbo, i) == lngItemData)
            return i;
    return -1;
}

void SetCboWidth(QComboBox& cbo, const QWidget& form, int& width) {
    const QFontMetrics metrics(form.font());
    for (int i = 0; i < cbo.count(); ++i) {
        const int entry =
            static_cast<int>(pixelsToTwipsX(form, metrics.horizontalAdvance(cbo.itemText(i)))) - 3200;
        if (entry > width)
            width = entry;
    }
    const double twipsPerPixel = pixelsToTwipsX(form, 1);
    const int scrollBar = form.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &form);
    width = static_cast<int>(std::lround(width + twipsPerPixel * (scrollBar + 8)));
    if (width > pixelsToTwipsX(cbo, cbo.width())) {
        width /= static_cast<int>(std::lround(twipsPerPixel));
        cbo.view()->setMinimumWidth(width);
    }
}

void WidenToEntries(QComboBox& cbo) {
    const QFontMetrics metrics(cbo.font());
    int widest = 0;
    for (int i = 0; i < cbo.count(); ++i)
        widest = std::max(widest, metrics.horizontalAdvance(shownPart(cbo.itemText(i))));
    QStyleOptionComboBox option;
    option.initFrom(&cbo);
    option.editable = cbo.isEditable();
    option.frame = cbo.hasFrame();
    const QRect field =
        cbo.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &cbo);
    // The text stands a pixel or two in from the field's edges, a typed one in its box's margin.
    const int margins = cbo.isEditable() ? 4 : 2;
    if (const int missing = widest + margins - field.width(); missing > 0)
        cbo.resize(cbo.width() + missing, cbo.height());
}

void AddCboBox(MaintEditControls& m, int index) {
    runWithErrorBox(QStringLiteral("Error in AddCboBox "), [&] {
        QLineEdit* field = m.mskEdit.at(static_cast<std::size_t>(index));
        QComboBox*& combo = m.cboEdit[index];
        if (!combo) {
            combo = new FittedComboBox(field->parentWidget());
            combo->setObjectName(QStringLiteral("cboEdit_%1").arg(index));
        }
        combo->setGeometry(field->x(), field->y() - twipsToPixelsY(*field, 25),
                           field->width() + twipsToPixelsX(*field, 50), combo->sizeHint().height());
        QWidget::setTabOrder(field, combo);
        combo->show();
        field->hide();
        // The label of the field names the box in its place: a screen reader reads the box by
        // the label's text, not by the entry chosen, and the label's key reaches the box.
        for (QLabel* label : field->parentWidget()->findChildren<QLabel*>())
            if (label->buddy() == field)
                label->setBuddy(combo);
        combo->setAccessibleName(field->accessibleName());
        if (auto* fitted = dynamic_cast<FittedComboBox*>(combo))
            fitted->nameTypedPart();
    });
}

void UpdateEditFields(MaintEditControls& m) {
    runWithErrorBox(QStringLiteral("Error in UpdateEditFields. "), [&] {
        const auto copy = [&m](int i) {
            const auto it = m.cboEdit.find(i);
            if (it == m.cboEdit.end() || !it->second)
                return;
            if (i == 0 && it->second->isHidden())
                return;
            m.mskEdit.at(static_cast<std::size_t>(i))->setText(it->second->currentText());
        };
        copy(0);
        for (int i = 1; i <= m.MaintFieldCount - 2; ++i)
            copy(i);
    });
}

} // namespace qel
