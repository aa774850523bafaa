// The colours the program's windows show their texts in, as the window tests compare them, and
// the colour a control's text is shown in.
#pragma once

#include <QColor>
#include <QPalette>
#include <QWidget>

namespace qel::test {

inline const QColor kRed(255, 0, 0);
inline const QColor kGreen(0, 128, 0);
inline const QColor kBlack(0, 0, 0);

inline QColor textColour(const QWidget& w) {
    return w.palette().color(QPalette::WindowText);
}

} // namespace qel::test
