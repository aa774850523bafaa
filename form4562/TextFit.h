// TextFit: the size at which a text field's value fits its box. Every template sets its fields in
// Helvetica (the /Helv resource, WinAnsi encoding); a value wider than its box at the template's
// size would be cut at the box's edge, so it is set smaller instead, as a viewer's automatic size
// would set it.
#pragma once

#include <string_view>

namespace qel::form4562 {

// The smallest size a value is set at, in points: a value that is wider still is cut at the box.
inline constexpr double kSmallestFieldPoints = 4;

// The width of `text` (UTF-8) set in Helvetica at 1 point, in points: the sum of its characters'
// advance widths from the font's published metrics. A character outside printable ASCII counts
// one em, wider than any Helvetica glyph, so that the width is never short.
double helveticaWidth(std::string_view text);

// The size, in points, at which `text` set in Helvetica fits `room` points: `points` when it fits
// at that size (an empty text always does), else the largest tenth of a point at which it fits,
// but not below kSmallestFieldPoints.
double fittingPoints(std::string_view text, double points, double room);

} // namespace qel::form4562
