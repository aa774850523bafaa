// The filter on every text box the form builder makes (and on the edit line of an editable combo
// box): control characters (isControlCharacter of common/Text.h: NUL, tab, line breaks, escape,
// DEL and the C1 controls) are never taken into a field, however they come (typed through an
// input method, pasted, dropped, set by code); the rest of what came with them stays, and a run
// of them between two words becomes a blank (withoutControlCharacters of common/Text.h), so a
// text pasted with its line breaks keeps its words apart. No field's text then carries a
// character a statement, an export or a printed page cannot hold. The asset import applies the
// same rule to the texts it takes in a field's place.
#pragma once

#include <QValidator>

class QWidget;

namespace qel {

class ControlCharacterFilter : public QValidator {
public:
    explicit ControlCharacterFilter(QObject* parent) : QValidator(parent) {}
    // Takes the control characters out of the input by the system's rule, keeping the cursor
    // after the same character; every text is then acceptable.
    State validate(QString& input, int& pos) const override;
};

// Keeps a field (a text box, a combo box) from taking a letter typed with Alt. Alt and a letter
// is an access key; when no control takes it (the control that marks it is disabled, say), the
// field would otherwise type the letter, or a list choose an entry by it, and mark a record
// changed. Alt with a key that types nothing (Alt+Down opens a list) still reaches the field.
void refuseAltLetters(QWidget& field);

} // namespace qel
