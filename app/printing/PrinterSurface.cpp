/*
 * Draws the printout rules' text through a QPainter on the program's QPrinter, keeping face, size
 * and bold on ProgramPrinter so they carry over between jobs. The job starts lazily: print and
 * newPage call open, which routes a print to a file through PrintedFile and begins the painter;
 * endDoc ends the job and commits the file, and abandon aborts it. Positions are kept in twips and
 * converted to device pixels only when drawing.
 */
#include "app/printing/PrinterSurface.h"

#include "common/ServerError.h"

#include <QFontMetricsF>
#include <QPageLayout>

namespace qel::printing {
namespace {

QPageLayout::Orientation pageOrientation(Orientation o) {
    return o == Orientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
}

} // namespace

// Starts from the printer's current orientation, so a turn made in the print dialog counts until
// setOrientation changes it.
PrinterSurface::PrinterSurface(ProgramPrinter& printer)
    : printer_(printer), orientation_(printer.printer.pageLayout().orientation() == QPageLayout::Landscape
                                          ? Orientation::Landscape
                                          : Orientation::Portrait) {}

PrinterSurface::~PrinterSurface() {
    abandon();
}

void PrinterSurface::setFontName(const std::string& face) {
    printer_.face = face;
}

void PrinterSurface::setFontSize(double points) {
    printer_.points = points;
}

void PrinterSurface::setBold(bool bold) {
    printer_.bold = bold;
}

void PrinterSurface::setOrientation(Orientation orientation) {
    orientation_ = orientation;
    // With a job open the printer is not turned mid-page; turnPage applies orientation_ at the
    // job's start and at each newPage.
    if (!painter_)
        printer_.printer.setPageOrientation(pageOrientation(orientation));
}

Orientation PrinterSurface::orientation() const {
    return orientation_;
}

// Uses orientation_, not the printer's layout, so a turn still pending counts; e.g. Letter in
// portrait is 12240 x 15840 twips, and with 360-twip margins this gives 11520 x 15120.
PageArea PrinterSurface::printableArea() const {
    const QPageLayout::Orientation o = pageOrientation(orientation_);
    const SheetMargins m = printedMargins(printer_.printer, o);
    const QSizeF sheet = sheetTwips(printer_.printer, o);
    return {sheet.width() - m.left - m.right, sheet.height() - m.top - m.bottom};
}

double PrinterSurface::textWidth(std::string_view text) const {
    const QFontMetricsF metrics(font(), &printer_.printer);
    const QString shown = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    // Device pixels to twips: at 1200 dpi, 600 pixels are 600 * 1440 / 1200 = 720 twips.
    return metrics.horizontalAdvance(shown) * kTwipsPerInch / printer_.printer.resolution();
}

double PrinterSurface::lineHeight() const {
    const QFontMetricsF metrics(font(), &printer_.printer);
    return metrics.height() * kTwipsPerInch / printer_.printer.resolution();
}

double PrinterSurface::currentY() const {
    return y_;
}

void PrinterSurface::setX(int twips) {
    x_ = twips;
}

void PrinterSurface::setY(int twips) {
    y_ = twips;
}

QFont PrinterSurface::font() const {
    QFont f(QString::fromStdString(printer_.face));
    f.setPointSizeF(printer_.points);
    f.setBold(printer_.bold);
    f.setStyleHint(QFont::TypeWriter);
    return f;
}

double PrinterSurface::toDevice(double twips) const {
    return twips * printer_.printer.resolution() / kTwipsPerInch;
}

void PrinterSurface::fail(const std::string& cause) const {
    throw ServerError(kPrinterError, "Printer", "Printer error: " + cause, ErrorKind::Io);
}

void PrinterSurface::turnPage() {
    QPrinter& p = printer_.printer;
    p.setPageOrientation(pageOrientation(orientation_));
    // The painter's origin is the corner of the printer's page (its margins in), or of the
    // paper on a full-page printer.
    const SheetMargins m = printedMargins(p, pageOrientation(orientation_));
    const QPointF page = p.pageRect(QPrinter::Point).topLeft() - p.paperRect(QPrinter::Point).topLeft();
    // E.g. a 360-twip margin on a printer whose page starts 18 points (360 twips) in gives an
    // origin of 0.
    originX_ = m.left - page.x() * kTwipsPerPoint;
    originY_ = m.top - page.y() * kTwipsPerPoint;
}

void PrinterSurface::open() {
    if (painter_)
        return;
    turnPage();
    // Taken before PrintedFile points the printer at its temporary file, so the error names the
    // chosen file or printer.
    const QString where = printer_.printer.outputFileName().isEmpty() ? printer_.printer.printerName()
                                                                      : printer_.printer.outputFileName();
    file_.emplace(printer_.printer);
    auto painter = std::make_unique<QPainter>();
    // If begin fails, dropping file_ removes the temporary file and restores the chosen name;
    // painter_ stays empty, so the next print tries again.
    if (!painter->begin(&printer_.printer)) {
        file_.reset();
        fail("the printer cannot start a job on '" + where.toStdString() + "'.");
    }
    painter_ = std::move(painter);
}

void PrinterSurface::print(std::string_view text, bool endLine) {
    open();
    const QFont f = font();
    painter_->setFont(f);
    const QFontMetricsF metrics(f, &printer_.printer);
    const QString shown = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    // y_ is the line's top while drawText takes a baseline, hence the ascent.
    painter_->drawText(QPointF(toDevice(originX_ + x_), toDevice(originY_ + y_) + metrics.ascent()), shown);
    const double toTwips = kTwipsPerInch / printer_.printer.resolution();
    if (endLine) {
        x_ = 0;
        y_ += metrics.height() * toTwips;
    } else {
        x_ += metrics.horizontalAdvance(shown) * toTwips;
    }
}

void PrinterSurface::newPage() {
    open();
    turnPage();
    if (!printer_.printer.newPage())
        fail("the printer cannot start a new page.");
    x_ = 0;
    y_ = 0;
}

void PrinterSurface::endDoc() {
    if (!painter_)
        return;
    const bool ended = painter_->end();
    painter_.reset();
    x_ = 0;
    y_ = 0;
    // The printed file takes the chosen file's place only when the job ended whole.
    if (ended) {
        try {
            // A failed commit still drops file_, removing the temporary file, before the error
            // goes on.
            file_->finish();
        } catch (...) {
            file_.reset();
            throw;
        }
    }
    file_.reset();
    if (!ended)
        fail("the printer could not end the job.");
}

void PrinterSurface::abandon() {
    if (!painter_)
        return;
    // Aborts before ending, so the printer discards the job instead of finishing it.
    printer_.printer.abort();
    painter_->end();
    painter_.reset();
    file_.reset();
    x_ = 0;
    y_ = 0;
}

} // namespace qel::printing
