// The program's one printer: the QPrinter every printout goes to (US Letter unless the user
// chooses another paper), with the face, size and bold state that it keeps from one job to the
// next, as a printer object does; and the margins every printout keeps on it.
#pragma once

#include <QPageLayout>
#include <QPrinter>

#include <string>

namespace qel::printing {

struct ProgramPrinter {
    ProgramPrinter();

    QPrinter printer;
    std::string face;
    double points = 10;
    bool bold = false;
};

// The one instance, made on first use (after the application object).
ProgramPrinter& programPrinter();

// Margins from the edges of the sheet, in twips.
struct SheetMargins {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};

// The least blank paper a printout leaves at each edge of the sheet, in twips: a quarter inch,
// inside which many printers cannot print (a PDF printer would put ink to 10 points from the
// edge, and a printed PDF would lose it).
inline constexpr double kLeastMargin = 360;

// The margins a printout keeps on `printer` with the page turned to `orientation`: on each side
// the widest of the printer's own margin (its page layout's, which the print dialog may widen),
// kLeastMargin and the printout's own `wanted` margin.
SheetMargins printedMargins(const QPrinter& printer, QPageLayout::Orientation orientation,
                            const SheetMargins& wanted = {});

// The sheet's size in twips with the page turned to `orientation`.
QSizeF sheetTwips(const QPrinter& printer, QPageLayout::Orientation orientation);

} // namespace qel::printing
