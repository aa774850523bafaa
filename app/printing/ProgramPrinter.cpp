#include "app/printing/ProgramPrinter.h"

#include "app/printing/rules/PrintSurface.h"

#include <algorithm>

namespace qel::printing {
namespace {

// The printer's page layout turned to `orientation`, in points.
QPageLayout turned(const QPrinter& printer, QPageLayout::Orientation orientation) {
    QPageLayout layout = printer.pageLayout();
    layout.setOrientation(orientation);
    layout.setUnits(QPageLayout::Point);
    return layout;
}

} // namespace

ProgramPrinter::ProgramPrinter() : printer(QPrinter::HighResolution), face(kPrintFace) {
    // The printouts are laid out for US Letter (8.5 x 11 inches); the print dialog offers others.
    printer.setPageSize(QPageSize(QPageSize::Letter));
}

ProgramPrinter& programPrinter() {
    static ProgramPrinter instance;
    return instance;
}

SheetMargins printedMargins(const QPrinter& printer, QPageLayout::Orientation orientation,
                            const SheetMargins& wanted) {
    const QPageLayout layout = turned(printer, orientation);
    // A full-page layout's margins may be less than what the printer can reach.
    const QMarginsF own = layout.margins();
    const QMarginsF least = layout.minimumMargins();
    const auto widest = [](double printer, double fewest, double wanted) {
        return std::max({printer * kTwipsPerPoint, fewest * kTwipsPerPoint, kLeastMargin, wanted});
    };
    return {widest(own.left(), least.left(), wanted.left), widest(own.top(), least.top(), wanted.top),
            widest(own.right(), least.right(), wanted.right),
            widest(own.bottom(), least.bottom(), wanted.bottom)};
}

QSizeF sheetTwips(const QPrinter& printer, QPageLayout::Orientation orientation) {
    return turned(printer, orientation).fullRect(QPageLayout::Point).size() * kTwipsPerPoint;
}

} // namespace qel::printing
