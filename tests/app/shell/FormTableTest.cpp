// The form builder: each control's kind, container, geometry from twips, font, colours, tip and
// help id; a fixed window wide enough for its title; the tab order; labels naming their controls; the typed
// lookup that refuses a wrong name or kind; and text boxes that take no control characters.
#include "tests/app/shell/FormTableTest.h"

#include "app/shell/FormParts.h"
#include "app/shell/FormTable.h"
#include "app/shell/WindowPosition.h"
#include "common/Text.h"
#include "tests/testsupport/QtTestMain.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace qel::test {
namespace {

using K = ControlKind;

// One shared table, built on first use and handed out by reference; tests that change it copy it
// first. Each row gives at as x, y, width and height in twips, as the geometry check below
// compares. txtTag, txtDescription, cmdOK and lvList carry tab indexes 0 to 3. Two controls sit
// inside fraEdit through their parent field. txtTag, lblBasis and cmdFind have no caption or
// label, so only their tips can name them.
const FormDef& sampleForm() {
    static const FormDef form = {
        .name = "frmSample",
        .caption = "Sample",
        .size = {.width = 4800, .height = 3600},
        .border = Border::FixedDialog,
        .helpId = 25,
        .controls =
            {
                {.name = "fraEdit", .kind = K::GroupBox, .at = {120, 120, 4500, 1500}, .caption = "Asset"},
                {.name = "lblDescription",
                 .kind = K::Label,
                 .parent = "fraEdit",
                 .at = {120, 360, 1200, 255},
                 .caption = "&Description:",
                 .buddy = "txtDescription"},
                {.name = "txtDescription",
                 .kind = K::TextBox,
                 .parent = "fraEdit",
                 .at = {1440, 300, 2880, 315},
                 .font = {"Verdana", 9, true},
                 .foreColor = QColor(0, 0, 192),
                 .helpId = 7,
                 .tabIndex = 1},
                {.name = "txtTag",
                 .kind = K::TextBox,
                 .at = {120, 1800, 1500, 315},
                 .tip = "Tag number",
                 .tabIndex = 0},
                {.name = "lvList", .kind = K::TableView, .at = {120, 2200, 4500, 800}, .tabIndex = 3},
                {.name = "cmdOK",
                 .kind = K::CommandButton,
                 .at = {3600, 3120, 1000, 375},
                 .caption = "&OK",
                 .tip = "Save changes to the asset.",
                 .tabIndex = 2,
                 .style = kDefaultButton},
                {.name = "chkExclude",
                 .kind = K::CheckBox,
                 .at = {120, 3120, 1400, 255},
                 .caption = "E&xclude && keep",
                 .tip = "Leave the asset out of the books."},
                {.name = "lblBasis", .kind = K::Label, .at = {1600, 3120, 1000, 255}, .tip = "Cost basis"},
                {.name = "cmdFind",
                 .kind = K::CommandButton,
                 .at = {2700, 3120, 800, 375},
                 .tip = "Find an asset."},
            },
    };
    return form;
}

} // namespace

// Every size and place is compared through the same twipsToPixelsX and twipsToPixelsY conversion
// for this form, so the checks hold at any screen resolution.
void FormTableTest::eachControlIsMadeAsItsRowSays() {
    QDialog form;
    const FormControls controls = buildForm(form, sampleForm());
    QCOMPARE(form.objectName(), QStringLiteral("frmSample"));
    QCOMPARE(form.windowTitle(), QStringLiteral("Sample"));
    QCOMPARE(form.size(), QSize(twipsToPixelsX(form, 4800), twipsToPixelsY(form, 3600)));
    // A FixedDialog border pins the window: its minimum and maximum sizes are equal.
    QCOMPARE(form.minimumSize(), form.maximumSize());
    // Help ids are stored as a dynamic property named HelpContextID, on the window and on each
    // control that has one.
    QCOMPARE(form.property("HelpContextID").toInt(), 25);
    // The sample table gives the form no font, and it gets Liberation Sans.
    QCOMPARE(form.font().family(), QStringLiteral("Liberation Sans"));

    // get looks a control up by name and returns it as the type asked for. A wrong name or kind
    // throws, as tested below.
    auto* frame = controls.get<QGroupBox>("fraEdit");
    QCOMPARE(frame->title(), QStringLiteral("Asset"));
    auto* description = controls.get<QLineEdit>("txtDescription");
    QCOMPARE(description->objectName(), QStringLiteral("txtDescription"));
    // A parent name puts the control inside that container, so its geometry is relative to the
    // frame, not the window.
    QCOMPARE(description->parentWidget(), frame);
    QCOMPARE(description->geometry(), QRect(twipsToPixelsX(form, 1440), twipsToPixelsY(form, 300),
                                            twipsToPixelsX(form, 2880), twipsToPixelsY(form, 315)));
    // The row's font of family, size and bold replaces the form's font for this control only.
    QCOMPARE(description->font().family(), QStringLiteral("Verdana"));
    QCOMPARE(description->font().pointSizeF(), 9.0);
    QVERIFY(description->font().bold());
    // foreColor sets the Text role of the control's palette.
    QCOMPARE(description->palette().color(QPalette::Text), QColor(0, 0, 192));
    QCOMPARE(description->property("HelpContextID").toInt(), 7);

    auto* tag = controls.get<QLineEdit>("txtTag");
    QCOMPARE(tag->parentWidget(), &form);
    // The form's font, size and family alike.
    QCOMPARE(tag->font(), form.font());
    QCOMPARE(tag->toolTip(), QStringLiteral("Tag number"));
    QVERIFY(controls.get<QPushButton>("cmdOK")->isDefault());
    QVERIFY(controls.get<QTableView>("lvList"));
}

// Only the three fixed borders widen a window for a long title. A sizable window keeps its
// designed width whatever the title.
void FormTableTest::aFixedWindowIsWideEnoughForItsTitle_data() {
    QTest::addColumn<Border>("border");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("widened");
    const QString longTitle =
        QStringLiteral("Questions for Employers Who Provide Vehicles for Their Employees");
    QTest::newRow("dialog, short title") << Border::FixedDialog << "Sample" << false;
    QTest::newRow("dialog, long title") << Border::FixedDialog << longTitle << true;
    QTest::newRow("tool window, long title") << Border::FixedTool << longTitle << true;
    QTest::newRow("child window, long title") << Border::FixedChild << longTitle << true;
    QTest::newRow("sizable window, long title") << Border::Sizable << longTitle << false;
}

void FormTableTest::aFixedWindowIsWideEnoughForItsTitle() {
    QFETCH(Border, border);
    QFETCH(QString, title);
    QFETCH(bool, widened);
    // def.caption is a char pointer, so the UTF-8 bytes must outlive buildForm; caption holds them
    // for the whole test.
    const QByteArray caption = title.toUtf8();
    FormDef def = sampleForm();
    def.caption = caption.constData();
    def.border = border;
    QDialog form;
    const FormControls controls = buildForm(form, def);
    const int designed = twipsToPixelsX(form, 4800);
    // A widened window is exactly as wide as widthForTitle asks. Any other window keeps the 4800
    // twips it was designed with.
    QCOMPARE(form.width(), widened ? widthForTitle(form, title) : designed);
    QVERIFY(form.width() >= (border == Border::Sizable ? designed : widthForTitle(form, title)));
    // The controls keep to the middle: the window's own move by half the width added, those in
    // a frame move with it.
    const int shift = (form.width() - designed) / 2;
    QCOMPARE(controls.widget("txtTag")->x(), twipsToPixelsX(form, 120) + shift);
    QCOMPARE(controls.widget("cmdOK")->x(), twipsToPixelsX(form, 3600) + shift);
    // txtDescription lies inside fraEdit, and the frame itself moved, so the field's x within the
    // frame stays unshifted.
    QCOMPARE(controls.widget("txtDescription")->x(), twipsToPixelsX(form, 1440));
}

// Walks the focus chain from txtTag, skipping widgets that take no focus, such as labels and the
// frame. The do-while always leaves the current widget before it tests, so the walk cannot stay in
// place. The expected order is that of tab indexes 0 to 3, not the order of the rows.
void FormTableTest::theTabOrderFollowsTheTabIndexes() {
    QDialog form;
    const FormControls controls = buildForm(form, sampleForm());
    QStringList order;
    QWidget* w = controls.widget("txtTag");
    for (int i = 0; i < 4; ++i) {
        order << w->objectName();
        do
            w = w->nextInFocusChain();
        while (w->focusPolicy() == Qt::NoFocus);
    }
    QCOMPARE(order, (QStringList{"txtTag", "txtDescription", "cmdOK", "lvList"}));
}

// The buddy comes from the label's row. The field's accessible name is the label's caption with
// the access key marker and the colon dropped, so "&Description:" gives "Description".
void FormTableTest::aLabelNamesItsControlForKeyboardAndScreenReader() {
    QDialog form;
    const FormControls controls = buildForm(form, sampleForm());
    auto* label = controls.get<QLabel>("lblDescription");
    QCOMPARE(label->buddy(), controls.widget("txtDescription"));
    QCOMPARE(controls.widget("txtDescription")->accessibleName(), QStringLiteral("Description"));
}

// Columns: the control, the name a screen reader reads for it, and the tooltip it must still
// carry. A caption comes first, then a label naming the control, then the tip, and for a list the
// window's caption.
void FormTableTest::aScreenReaderReadsEachControlAsTheUserSeesIt_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("tip");
    // A caption names its control, whatever its tip says.
    QTest::newRow("ButtonByCaption") << "cmdOK"
                                     << "OK"
                                     << "Save changes to the asset.";
    QTest::newRow("CheckBoxByCaption") << "chkExclude"
                                       << "Exclude & keep"
                                       << "Leave the asset out of the books.";
    QTest::newRow("FrameByTitle") << "fraEdit"
                                  << "Asset"
                                  << "";
    // A field by the label that names it.
    QTest::newRow("FieldByLabel") << "txtDescription"
                                  << "Description"
                                  << "";
    // Only a control with neither takes its tip.
    QTest::newRow("FieldByTip") << "txtTag"
                                << "Tag number"
                                << "Tag number";
    QTest::newRow("ValueByTip") << "lblBasis"
                                << "Cost basis"
                                << "Cost basis";
    QTest::newRow("PictureButtonByTip") << "cmdFind"
                                        << "Find an asset."
                                        << "Find an asset.";
    // A list with neither, by its window's caption.
    QTest::newRow("ListByWindowCaption") << "lvList"
                                         << "Sample"
                                         << "";
}

// queryAccessibleInterface can return null for a widget Qt has no interface for, hence the check
// before use. The tooltip is compared too, so naming a control by its tip leaves the tip itself in
// place.
void FormTableTest::aScreenReaderReadsEachControlAsTheUserSeesIt() {
    QFETCH(QString, control);
    QFETCH(QString, name);
    QFETCH(QString, tip);
    QDialog form;
    const FormControls controls = buildForm(form, sampleForm());
    QWidget* w = controls.widget(control);
    QAccessibleInterface* read = QAccessible::queryAccessibleInterface(w);
    QVERIFY(read);
    QCOMPARE(read->text(QAccessible::Name), name);
    QCOMPARE(w->toolTip(), tip);
}

// The name follows text set after the build: "&Close" is read as "Close", not as the "OK" the row
// gave.
void FormTableTest::aCaptionChangedLaterRenamesItsControl() {
    QDialog form;
    const FormControls controls = buildForm(form, sampleForm());
    auto* ok = controls.get<QPushButton>("cmdOK");
    ok->setText(QStringLiteral("&Close"));
    QCOMPARE(QAccessible::queryAccessibleInterface(ok)->text(QAccessible::Name), QStringLiteral("Close"));
}

// A single ampersand marks the access key and is dropped, while a doubled one is a shown ampersand
// and becomes one. A trailing colon and blanks at either end are dropped, but a colon inside
// stays.
void FormTableTest::aNameTakenFromACaptionIsItsWords_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("name");
    QTest::newRow("plain") << "Owner"
                           << "Owner";
    QTest::newRow("access key") << "De&lete"
                                << "Delete";
    QTest::newRow("an ampersand shown") << "Ta&x && Books"
                                        << "Tax & Books";
    // A doubled ampersand at the very end is still a shown ampersand, not a key marker with
    // nothing to mark.
    QTest::newRow("an ampersand shown last") << "Profit &&"
                                             << "Profit &";
    QTest::newRow("colon") << "Year:"
                           << "Year";
    QTest::newRow("colon and blank") << "Company Name: "
                                     << "Company Name";
    QTest::newRow("key, colon and blanks") << "&Description:  "
                                           << "Description";
    QTest::newRow("trailing blank") << "&New "
                                    << "New";
    QTest::newRow("leading blank") << " Carryover:"
                                   << "Carryover";
    QTest::newRow("colon inside kept") << "Start Period (YYYY-MM):"
                                       << "Start Period (YYYY-MM)";
    QTest::newRow("percent kept") << "Yr 1 + 30%: "
                                  << "Yr 1 + 30%";
    // Once the colon is dropped nothing is left, so the name is empty.
    QTest::newRow("only a colon") << ":"
                                  << "";
    QTest::newRow("empty") << ""
                           << "";
}

void FormTableTest::aNameTakenFromACaptionIsItsWords() {
    QFETCH(QString, caption);
    QFETCH(QString, name);
    QCOMPARE(spokenCaption(caption), name);
}

void FormTableTest::aCaptionPaddedOutNamesItsControlByItsWords_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::newRow("button with a blank") << "cmdNew"
                                         << "New";
    QTest::newRow("check box with a colon") << "chk179"
                                            << "179";
    QTest::newRow("field by a label with a colon and a blank") << "txtOwner"
                                                               << "Owner";
    QTest::newRow("frame with a blank") << "fraBooks"
                                        << "Books";
}

// Each row puts a padded caption on a different way of naming: a button's caption, a check box's
// caption, a buddy label and a frame's title. All are trimmed by the same rule.
void FormTableTest::aCaptionPaddedOutNamesItsControlByItsWords() {
    QFETCH(QString, control);
    QFETCH(QString, name);
    static const FormDef padded = {
        .name = "frmPadded",
        .caption = "Padded",
        .size = {.width = 4800, .height = 2400},
        .controls =
            {
                {.name = "cmdNew", .kind = K::CommandButton, .at = {120, 120, 900, 375}, .caption = "&New "},
                {.name = "chk179", .kind = K::CheckBox, .at = {120, 600, 900, 255}, .caption = "179:"},
                {.name = "lblOwner",
                 .kind = K::Label,
                 .at = {120, 960, 900, 255},
                 .caption = "&Owner: ",
                 .buddy = "txtOwner"},
                {.name = "txtOwner", .kind = K::TextBox, .at = {1200, 960, 1500, 315}},
                {.name = "fraBooks", .kind = K::GroupBox, .at = {120, 1400, 3000, 800}, .caption = "Books "},
            },
    };
    // A plain QWidget serves as the window too; buildForm is not tied to QDialog.
    QWidget form;
    const FormControls controls = buildForm(form, padded);
    QCOMPARE(QAccessible::queryAccessibleInterface(controls.widget(control))->text(QAccessible::Name), name);
}

// Columns: the control, its accessible name, and its accessible description, which is empty where
// none is set.
void FormTableTest::aFieldIsNamedByItsWholeLabel_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    // A label of several lines, each a label of its own that names the field.
    QTest::newRow("a label of three lines")
        << "txtMiles"
        << "Total miles driven during the year (do not include commuting miles---- see the instructions)"
        << "";
    // A field that a long label explains is named by its spoken name; the label describes it.
    QTest::newRow("a spoken name over a label")
        << "cboPlace"
        << "Location"
        << "All returns every assets, or chose a location to limit the report.";
}

// Three labels with the same buddy join their captions in row order with a blank between, so
// "during" and "the year" become "during the year". A spokenName wins over the label, whose
// caption then becomes the description.
void FormTableTest::aFieldIsNamedByItsWholeLabel() {
    QFETCH(QString, control);
    QFETCH(QString, name);
    QFETCH(QString, description);
    static const FormDef labelled = {
        .name = "frmLabelled",
        .caption = "Labelled",
        .size = {.width = 4800, .height = 2400},
        .controls =
            {
                {.name = "lblMiles1",
                 .kind = K::Label,
                 .at = {120, 120, 3000, 210},
                 .caption = "Total miles driven during",
                 .buddy = "txtMiles"},
                {.name = "lblMiles2",
                 .kind = K::Label,
                 .at = {120, 330, 3000, 210},
                 .caption = "the year (do not include commuting miles----",
                 .buddy = "txtMiles"},
                {.name = "lblMiles3",
                 .kind = K::Label,
                 .at = {120, 540, 3000, 210},
                 .caption = "see the instructions)",
                 .buddy = "txtMiles"},
                {.name = "txtMiles", .kind = K::TextBox, .at = {3200, 120, 900, 285}},
                {.name = "lblPlace",
                 .kind = K::Label,
                 .at = {120, 900, 4200, 435},
                 .caption = "All returns every assets, or chose a location to limit the report.",
                 .buddy = "cboPlace",
                 .style = kWordWrap},
                {.name = "cboPlace",
                 .kind = K::ComboBox,
                 .at = {120, 1400, 4200, 315},
                 .spokenName = "Location"},
            },
    };
    QWidget form;
    const FormControls controls = buildForm(form, labelled);
    QAccessibleInterface* read = QAccessible::queryAccessibleInterface(controls.widget(control));
    QCOMPARE(read->text(QAccessible::Name), name);
    QCOMPARE(read->text(QAccessible::Description), description);
    // Each line's access key leads to the field.
    for (const char* line : {"lblMiles1", "lblMiles2", "lblMiles3"})
        QCOMPARE(controls.get<QLabel>(line)->buddy(), controls.widget("txtMiles"));
}

// A list with no caption, label or tip is named by its window's title, and a title set after the
// build replaces that name.
void FormTableTest::aListNamedByNothingElseIsNamedByItsWindowsCaption() {
    QWidget form;
    const FormControls controls = buildForm(form, sampleForm());
    QWidget* list = controls.widget("lvList");
    const auto name = [list] { return QAccessible::queryAccessibleInterface(list)->text(QAccessible::Name); };
    QCOMPARE(name(), QStringLiteral("Sample"));
    // A window that takes its caption once it is built (a table's, a report's) names its list so.
    form.setWindowTitle(QStringLiteral("Depreciation WorkSheet for 2010 - Report Co"));
    QCOMPARE(name(), QStringLiteral("Depreciation WorkSheet for 2010 - Report Co"));
}

// The messages name the form and the control. For a wrong kind, they also name the control's
// actual class and the class asked for.
void FormTableTest::aWrongNameOrKindFailsLoudly_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("asLineEdit");
    QTest::addColumn<QString>("message");
    QTest::newRow("no such control") << "txtMissing" << true
                                     << "The form frmSample has no control txtMissing";
    QTest::newRow("another kind")
        << "cmdOK" << true << "The control cmdOK of the form frmSample is a QPushButton, not a QLineEdit";
}

// get throws std::logic_error when it fails; QFAIL is reached only if it returned.
void FormTableTest::aWrongNameOrKindFailsLoudly() {
    QFETCH(QString, name);
    QFETCH(QString, message);
    QDialog form;
    const FormControls controls = buildForm(form, sampleForm());
    try {
        controls.get<QLineEdit>(name);
        QFAIL("the lookup must fail");
    } catch (const std::logic_error& e) {
        QCOMPARE(QString::fromUtf8(e.what()), message);
    }
}

// A parent naming no control in the table makes buildForm throw std::logic_error. The table is a
// copy, so the shared sample stays whole.
void FormTableTest::aTableWithAnUnknownContainerIsRefused() {
    FormDef broken = sampleForm();
    broken.controls.push_back({.name = "txtLost", .kind = K::TextBox, .parent = "fraNowhere"});
    QDialog other;
    QVERIFY_THROWS_EXCEPTION(std::logic_error, buildForm(other, broken));
}

// What a row's style and length ask: alignment, the most characters a box takes, a border around a value, a
// combo box the user types into, a control that starts disabled or hidden, a child window of fixed size.
void FormTableTest::stylesShapeTheControls() {
    // Style flags combine with |, as lblCostBasis does with kBoxBorder and kAlignRight; maxLength
    // limits how many characters a box takes.
    static const FormDef def = {
        .name = "frmStyles",
        .caption = "Styles",
        .size = {.width = 3000, .height = 2000},
        .border = Border::FixedChild,
        .controls =
            {
                {.name = "txtCost",
                 .kind = K::TextBox,
                 .at = {0, 0, 1000, 300},
                 .style = kAlignRight,
                 .maxLength = 9},
                {.name = "lblCostBasis",
                 .kind = K::Label,
                 .at = {0, 400, 1000, 300},
                 .style = kBoxBorder | kAlignRight},
                {.name = "lblHeading", .kind = K::Label, .at = {0, 800, 1000, 255}, .style = kAlignCenter},
                {.name = "cboLife", .kind = K::ComboBox, .at = {0, 1200, 1000, 315}, .style = kEditable},
                {.name = "cboMethod", .kind = K::ComboBox, .at = {1200, 1200, 1000, 315}},
                {.name = "cmdDelete",
                 .kind = K::CommandButton,
                 .at = {1200, 0, 800, 345},
                 .style = kDisabled},
                {.name = "cmdCancel", .kind = K::CommandButton, .at = {2100, 0, 800, 345}, .style = kHidden},
            },
    };
    QWidget form;
    const FormControls controls = buildForm(form, def);
    // isVisible is false for every widget whose window is not shown, so the form must be shown
    // before the visibility checks can tell kHidden apart.
    form.show();
    // A FixedChild border fixes the size as well, but does not make the window a dialog.
    QCOMPARE(form.minimumSize(), form.maximumSize());
    QVERIFY(form.windowType() != Qt::Dialog);
    QCOMPARE(controls.get<QLineEdit>("txtCost")->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    QCOMPARE(controls.get<QLineEdit>("txtCost")->maxLength(), 9);
    auto* basis = controls.get<QLabel>("lblCostBasis");
    // kBoxBorder draws a panel frame around the label's value.
    QCOMPARE(basis->frameShape(), QFrame::Panel);
    // The box is drawn whole: all four of its lines lie within the label.
    QVERIFY2(basis->rect().contains(basis->frameRect()),
             qPrintable(QStringLiteral("frame %1,%2 %3x%4 in a label of %5x%6")
                            .arg(basis->frameRect().x())
                            .arg(basis->frameRect().y())
                            .arg(basis->frameRect().width())
                            .arg(basis->frameRect().height())
                            .arg(basis->width())
                            .arg(basis->height())));
    QCOMPARE(basis->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    QCOMPARE(controls.get<QLabel>("lblHeading")->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    // Only kEditable makes a combo box take typing; cboMethod, without it, does not.
    QVERIFY(controls.get<QComboBox>("cboLife")->isEditable());
    QVERIFY(!controls.get<QComboBox>("cboMethod")->isEditable());
    // kDisabled leaves the button shown but not enabled, while kHidden hides it.
    QVERIFY(!controls.get<QPushButton>("cmdDelete")->isEnabled());
    QVERIFY(controls.get<QPushButton>("cmdDelete")->isVisible());
    QVERIFY(!controls.get<QPushButton>("cmdCancel")->isVisible());
}

// Each of the seven texts is tried in both controls by all three ways, giving 42 rows, plus 7
// imported rows. A run of control characters between words becomes one blank, and those at either
// end are dropped. So "Desk\ttop\r\n" keeps "Desk top", and "A\x1B B" keeps only the blank already
// there.
void FormTableTest::textBoxesTakeNoControlCharacters_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("kept");
    const QChar nul(0);
    const struct {
        const char* name;
        QString text;
        QString kept;
    } texts[] = {
        {"plain", QStringLiteral("Office desk"), QStringLiteral("Office desk")},
        {"a NUL inside", QStringLiteral("Desk") + nul + QStringLiteral("top"), QStringLiteral("Desk top")},
        {"tab and line break", QStringLiteral("Desk\ttop\r\n"), QStringLiteral("Desk top")},
        {"lines of notes", QStringLiteral("sold at year end\nkeys returned"),
         QStringLiteral("sold at year end keys returned")},
        {"escape, DEL and a C1 control", QStringLiteral("A\x1B B\x7F C") + QChar(0x85),
         QStringLiteral("A B C")},
        {"nothing but controls", QString(nul) + QStringLiteral("\n"), QString()},
        {"letters beyond ASCII", QStringLiteral("Bürostuhl €"), QStringLiteral("Bürostuhl €")},
    };
    // addRow names rows like "txtTag, pasted, a NUL inside", so a failure shows the control, the
    // way and the text.
    for (const char* control : {"txtTag", "cboKind"})
        for (const char* way : {"typed", "pasted", "set"})
            for (const auto& t : texts)
                QTest::addRow("%s, %s, %s", control, way, t.name) << control << way << t.text << t.kept;
    // The asset import takes a workbook's text in a field's place, by the same rule.
    for (const auto& t : texts)
        QTest::addRow("imported, %s", t.name) << ""
                                              << "imported" << t.text << t.kept;
}

// Whatever way a text comes into a text box or an editable combo box (typed through an input
// method, pasted, set by code), its control characters are not taken, a blank parts the words they
// parted, the rest is taken and the cursor stays after it; a text imported in a field's place
// keeps the same characters.
void FormTableTest::textBoxesTakeNoControlCharacters() {
    QFETCH(QString, control);
    QFETCH(QString, way);
    QFETCH(QString, text);
    QFETCH(QString, kept);
    // The import path filters a std::string holding UTF-8, so "Bürostuhl €" checks that multibyte
    // characters pass through unchanged.
    if (way == "imported") {
        QCOMPARE(QString::fromStdString(withoutControlCharacters(text.toStdString()).text), kept);
        return;
    }
    const FormDef def = {
        .name = "frmTyping",
        .caption = "Typing",
        .size = {.width = 3000, .height = 1200},
        .controls =
            {
                {.name = "txtTag", .kind = K::TextBox, .at = {120, 120, 2000, 315}, .tabIndex = 0},
                {.name = "cboKind",
                 .kind = K::ComboBox,
                 .at = {120, 600, 2000, 315},
                 .tabIndex = 1,
                 .style = kEditable},
            },
    };
    QDialog form;
    const FormControls controls = buildForm(form, def);
    // The combo box is editable, so lineEdit() gives its edit field; QVERIFY(box) catches a combo
    // box that has none.
    QLineEdit* box = control == "txtTag" ? controls.get<QLineEdit>("txtTag")
                                         : controls.get<QComboBox>("cboKind")->lineEdit();
    QVERIFY(box);
    // Starting from the selected text "old" makes every way replace it, so the comparison also
    // proves the old text is gone.
    box->setText(QStringLiteral("old"));
    box->selectAll();

    if (way == "typed") {
        // An input method commit inserts the whole text in one event.
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(box, &commit);
    } else if (way == "pasted") {
        // paste() reads the application clipboard, so the text is put there first.
        QGuiApplication::clipboard()->setText(text);
        box->paste();
    } else {
        // Text set by code goes through the same rule as the other two ways.
        box->setText(text);
    }

    QCOMPARE(box->text(), kept);
    // The cursor ends after the kept text, not at the length of what came in: for "Desk\ttop\r\n"
    // it ends at 8, not 10.
    QCOMPARE(box->cursorPosition(), kept.size());
}

QEL_QTEST_REGISTER(FormTableTest);

// The one rule of the control characters a text field drops is Unicode's category Cc, as Qt
// knows it, for every character a text box can hold.
void FormTableTest::theControlCharactersAreUnicodesCategoryCc() {
    // Tries every code point from 0 to 0xFFFF, the range a single QChar holds, so the cast to
    // char16_t loses nothing. A char32_t counter can go past 0xFFFF, so the loop ends. The first
    // disagreement fails the test and names its code point as four hex digits, such as U+001B.
    for (char32_t c = 0; c <= 0xFFFF; ++c)
        if (isControlCharacter(c) != (QChar(static_cast<char16_t>(c)).category() == QChar::Other_Control))
            QFAIL(qPrintable(QStringLiteral("U+%1").arg(static_cast<uint>(c), 4, 16, QLatin1Char('0'))));
}

} // namespace qel::test
