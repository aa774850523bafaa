// When a field answers a key's release.
#include "app/shell/KeyEcho.h"

#include "app/shell/MdiMain.h"

#include <QKeyEvent>

namespace qel {

void KeyEcho::pressed(const QObject* field, const QKeyEvent& key) {
    field_ = field;
    key_ = key.key();
    // The count is read after the field's own press rules have run, so a message they wrote does
    // not block the release.
    writes_ = statusLineWrites();
}

bool KeyEcho::released(const QObject* field, const QKeyEvent& key) {
    const bool answers = field == field_ && key.key() == key_ && statusLineWrites() == writes_;
    // Any release of the pressed key forgets the press, so a second release of it answers nothing.
    if (key.key() == key_)
        field_ = nullptr;
    return answers;
}

} // namespace qel
