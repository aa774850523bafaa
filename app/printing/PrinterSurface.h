// PrinterSurface: the print surface on the program's printer (a QPainter on its QPrinter). The
// job opens at the first text or page break and ends at endDoc(); a surface dropped with a job
// still open abandons it, so a printout stopped by an error prints nothing half-done. A job
// printed to a file is written through PrintedFile: the chosen file changes only when the job
// ends.
//
// Twips become device pixels through the printer's resolution; positions count from the top-left
// corner of the printable area, which keeps the printer's own margins and never less than a
// quarter inch from the sheet's edges (printedMargins); Y is the top of the line, and a line end
// moves down by the height of the font in force. A job starts where the first text is placed;
// after a job, the position is back at the top-left corner.
#pragma once

#include "app/printing/PrintedFile.h"
#include "app/printing/ProgramPrinter.h"
#include "app/printing/rules/PrintSurface.h"

#include <QFont>
#include <QPainter>

#include <memory>
#include <optional>

namespace qel::printing {

class PrinterSurface : public PrintSurface {
public:
    explicit PrinterSurface(ProgramPrinter& printer);
    ~PrinterSurface() override;
    PrinterSurface(const PrinterSurface&) = delete;
    PrinterSurface& operator=(const PrinterSurface&) = delete;

    void setFontName(const std::string& face) override;
    void setFontSize(double points) override;
    void setBold(bool bold) override;
    void setOrientation(Orientation orientation) override;
    Orientation orientation() const override;
    PageArea printableArea() const override;
    double textWidth(std::string_view text) const override;
    double lineHeight() const override;
    void setX(int twips) override;
    void setY(int twips) override;
    double currentY() const override;
    void print(std::string_view text, bool endLine) override;
    void newPage() override;
    void endDoc() override;

    // Abandons an open job: nothing of it is printed.
    void abandon();

private:
    void open();
    // The page is turned to the orientation set last; where the printable area starts, from the
    // painter's origin.
    void turnPage();
    QFont font() const;
    double toDevice(double twips) const;
    [[noreturn]] void fail(const std::string& cause) const;

    ProgramPrinter& printer_;
    // The file of the open job, when it prints to one; declared before the painter, which must
    // end the job before the file is put in place or dropped.
    std::optional<PrintedFile> file_;
    std::unique_ptr<QPainter> painter_;
    Orientation orientation_;
    double x_ = 0; // twips
    double y_ = 0;
    // The printable area's top-left corner from the painter's origin on the current page, twips.
    double originX_ = 0;
    double originY_ = 0;
};

} // namespace qel::printing
