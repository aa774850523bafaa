// Keeping printed texts within their room and within the printable area: measured in the
// surface's font in force, a text is cut, moved or wrapped so that nothing prints past the
// right edge of its room or of the page, and nothing over the next column.
//
// Rooms are spans of a line in twips, [x, end), from the left edge of the printable area.
#pragma once

#include "app/printing/rules/PrintSurface.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace qel::printing {

// The longest beginning of the text, in whole characters, that prints within `room` twips: all
// of it when it fits, "" when not even its first character does.
std::string fitWidth(const PrintSurface& surface, std::string_view text, double room);

// A text and the X it prints at.
struct Placed {
    double x = 0;
    std::string text;
};

// A left-set text (a caption or a cell whose first `keep` characters are the blanks of its
// field) in the room [x, end), on a line whose printable part ends at `pageEnd`:
// - when its printed part (its trailing blanks aside) fits the room, it stays as it is, and its
//   trailing blanks only as far as the page goes;
// - otherwise blanks after the first `keep` characters are dropped first (the indent of a label
//   such as "        Subtotal"), then it is cut at the end of the room.
Placed fitLeft(const PrintSurface& surface, std::string_view text, double x, double end, double pageEnd,
               std::size_t keep = 0);

// A right-set field (an amount padded to its width) at x, to end by `end`: where it stands when
// its printed part ends by `end` (its trailing blanks only as far as `end`); otherwise its text
// alone, without blanks, moved left to end at `end` (an amount is never cut), though not left of
// `least`, and cut at `end` only when it is wider than [least, end).
Placed fitRight(const PrintSurface& surface, std::string_view field, double x, double end, double least = 0);

// The least blank between the texts of two neighbouring columns on a printed line: two blanks of
// the font in force, so that one column's last character never runs into the next one's first
// (with one blank, "39.0 500,000.00" reads as one text).
double columnGap(const PrintSurface& surface);

// A text of a printed line in its column: the room [x, end) the column takes, and how the text
// is set in it.
struct LineText {
    std::string text;
    double x = 0;
    double end = 0;
    // An amount (right-set, never cut), or a left-set text whose first `keep` characters are the
    // blanks of its field (fitLeft).
    bool right = false;
    std::size_t keep = 0;
};

// The texts of one line, in order from the left, placed within the page's [0, pageEnd) so that
// each stays within its room and the first character it prints stands at least a column gap
// after the last one of the text before it. From the right: a left-set text is cut where the
// next one's printed part less the gap starts; an amount ends a gap before its room's end (so
// that the amounts of a column line up whatever follows them) and before the next text, where
// its field puts it further right, and when it is wider than that leaves it moves left out of
// its room, cutting the texts before it shorter (not past the page's left edge), rather than be
// cut. A text of blanks takes no room.
std::vector<Placed> placeLine(const PrintSurface& surface, const std::vector<LineText>& texts,
                              double pageEnd);

// A whole text (a date, a page number) at x, moved left as far as it must to end at `pageEnd`,
// not past the left edge of the page, and cut there when it is wider than the line.
Placed keepOnPage(const PrintSurface& surface, std::string_view text, double x, double pageEnd);

// The text in lines that each print within `room` twips, broken after a blank where one falls
// on the line, else within a word; at most `maxLines` lines (at least one), the last one cut.
// An empty text gives one empty line.
std::vector<std::string> wrapWithin(const PrintSurface& surface, std::string_view text, double room,
                                    std::size_t maxLines);

} // namespace qel::printing
