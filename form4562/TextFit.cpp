// Helvetica advance widths and the size at which a field's value fits its box.
#include "form4562/TextFit.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace qel::form4562 {
namespace {

// Advance widths of Helvetica's WinAnsi characters 32 to 126, in thousandths of an em, from the
// font's published metrics (Adobe's Helvetica AFM): code 39 is quotesingle and 96 grave, as
// WinAnsi names them.
constexpr std::array<int, 95> kHelveticaWidths = {
    278,  278, 355, 556, 556, 889, 667, 191, 333, 333, 389, 584, 278, 333, 278, 278, // space to /
    556,  556, 556, 556, 556, 556, 556, 556, 556, 556, 278, 278, 584, 584, 584, 556, // 0 to ?
    1015, 667, 667, 722, 722, 667, 611, 778, 722, 278, 500, 667, 556, 833, 722, 778, // @ to O
    667,  778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 278, 278, 278, 469, 556, // P to _
    333,  556, 556, 500, 556, 556, 278, 556, 556, 222, 222, 500, 222, 833, 556, 556, // ` to o
    556,  556, 333, 500, 278, 556, 500, 722, 500, 500, 500, 334, 260, 334, 584,      // p to ~
};
// What a character without a width above counts: one em.
constexpr int kWideCharacter = 1000;

} // namespace

double helveticaWidth(std::string_view text) {
    long thousandths = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte & 0xC0) == 0x80)
            continue; // a continuation byte of a character already counted
        thousandths += byte >= 32 && byte <= 126 ? kHelveticaWidths[byte - 32] : kWideCharacter;
    }
    return static_cast<double>(thousandths) / 1000;
}

double fittingPoints(std::string_view text, double points, double room) {
    const double width = helveticaWidth(text);
    if (width == 0 || width * points <= room)
        return points;
    // Tenths of a point, rounded down so that the text fits.
    const double fitting = std::floor(room / width * 10) / 10;
    return std::max(fitting, kSmallestFieldPoints);
}

} // namespace qel::form4562
