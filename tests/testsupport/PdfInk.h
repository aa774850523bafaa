// Where ink falls on the pages of a PDF file: each page rendered by pdftoppm (poppler-utils) and
// its marked pixels measured, so that a test sees what a printer would print, not what the
// program meant to place.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace qel::test {

// The resolution pdfInk renders at unless told otherwise, in dots an inch.
inline constexpr int kInkDpi = 144;

// A page's sheet and the box its ink takes, in points (1/72 inch) from the sheet's top-left
// corner; a page without ink has no box.
struct InkBox {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};
struct PageInk {
    double width = 0;
    double height = 0;
    std::optional<InkBox> ink;

    // The blank paper between the ink and each edge of the sheet, in points.
    double leftMargin() const { return ink ? ink->left : width; }
    double topMargin() const { return ink ? ink->top : height; }
    double rightMargin() const { return ink ? width - ink->right : width; }
    double bottomMargin() const { return ink ? height - ink->bottom : height; }
};

// The pages of the PDF at `path` rendered at `dpi` dots an inch; a pixel is ink when it is not
// pure white, so that the faint edge of a smoothed letter counts. Nothing when the file cannot be
// rendered.
std::vector<PageInk> pdfInk(const std::string& path, int dpi = kInkDpi);

// A quarter inch (18 points) as pdfInk measures it at kInkDpi: a pixel that ink only touches
// counts whole, so a margin reads up to one pixel (0.5 point) narrower than it is.
inline constexpr double kQuarterInchOfInk = 18 - 72.0 / kInkDpi;

// The narrowest blank margin of the pages: its width in points, its page (from 1) and its side.
struct SheetMargin {
    double points = 0;
    std::size_t page = 0;
    std::string side; // "left", "top", "right" or "bottom"

    // As "page 3 right 10.1 pt", for the message of a failed check.
    std::string described() const;
};
SheetMargin narrowestMargin(const std::vector<PageInk>& pages);

} // namespace qel::test
