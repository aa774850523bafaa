// The control-character filter of text boxes.
#include "app/shell/ControlCharacterFilter.h"

#include "common/Text.h"

#include <QEvent>
#include <QKeyEvent>
#include <QObject>
#include <QWidget>

#include <algorithm>

namespace qel {
namespace {

// The system's one rule (common/Text.h); every control character is a single UTF-16 unit.
bool isControl(QChar c) {
    return isControlCharacter(c.unicode());
}

// Swallows the key presses that would type a letter with Alt held (Control or Meta with it make
// another key, which passes).
class AltLetterFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const auto* key = static_cast<const QKeyEvent*>(event);
        const Qt::KeyboardModifiers mods = key->modifiers();
        return (mods & Qt::AltModifier) && !(mods & (Qt::ControlModifier | Qt::MetaModifier)) &&
               !key->text().isEmpty() && key->text().front().isPrint();
    }
};

} // namespace

void refuseAltLetters(QWidget& field) {
    field.installEventFilter(new AltLetterFilter(&field));
}

QValidator::State ControlCharacterFilter::validate(QString& input, int& pos) const {
    if (std::none_of(input.cbegin(), input.cend(), isControl))
        return Acceptable;
    // The rule works on UTF-8; the cursor goes there and back as a byte offset.
    const QByteArray utf8 = input.toUtf8();
    const auto cursor = static_cast<std::size_t>(
        input.left(std::clamp(pos, 0, static_cast<int>(input.size()))).toUtf8().size());
    const ControlsDropped taken =
        withoutControlCharacters(std::string_view(utf8.constData(), utf8.size()), cursor);
    input = QString::fromStdString(taken.text);
    pos = static_cast<int>(QString::fromUtf8(taken.text.data(), static_cast<qsizetype>(taken.mark)).size());
    return Acceptable;
}

} // namespace qel
