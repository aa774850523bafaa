#include "tests/testsupport/PdfInk.h"

#include "tests/testsupport/Files.h"
#include "tests/testsupport/FreshDatabase.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <sstream>

namespace qel::test {
namespace {

// Paper is rendered pure white; anything darker is ink, the smoothed edge of a letter included.
constexpr unsigned char kPaper = 255;

// The ink of one page rendered as a binary greymap (PGM "P5", 8 bits a pixel).
std::optional<PageInk> inkOf(const std::string& greymap, int dpi) {
    // The header is a few dozen bytes: only its start is read as text, not the page's megabytes.
    std::istringstream in(greymap.substr(0, 256));
    std::string magic;
    int columns = 0;
    int rows = 0;
    int maxValue = 0;
    in >> magic >> columns >> rows >> maxValue;
    in.get(); // the one blank that ends the header
    const std::size_t start = static_cast<std::size_t>(in.tellg());
    if (!in || magic != "P5" || maxValue != 255 || columns <= 0 || rows <= 0 ||
        greymap.size() < start + static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows))
        return std::nullopt;
    const double point = 72.0 / dpi;
    PageInk page{columns * point, rows * point, std::nullopt};
    int left = columns;
    int right = -1;
    int top = rows;
    int bottom = -1;
    // A page is mostly blank rows, and a row's ink lies between its margins: a row is compared
    // whole with blank paper first, and a row with ink is read from each end only as far as the
    // box found so far, since only ink beyond it widens the box.
    const std::string paperRow(static_cast<std::size_t>(columns), static_cast<char>(kPaper));
    for (int y = 0; y < rows; ++y) {
        const char* bytes = greymap.data() + start + static_cast<std::size_t>(y) * columns;
        if (std::memcmp(bytes, paperRow.data(), paperRow.size()) == 0)
            continue;
        const auto* row = reinterpret_cast<const unsigned char*>(bytes);
        int x = 0;
        while (x < left && row[x] == kPaper)
            ++x;
        left = std::min(left, x);
        x = columns - 1;
        while (x > right && row[x] == kPaper)
            --x;
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = y;
    }
    if (right >= 0)
        page.ink = InkBox{left * point, top * point, (right + 1) * point, (bottom + 1) * point};
    return page;
}

} // namespace

std::vector<PageInk> pdfInk(const std::string& path, int dpi) {
    TempFolder folder;
    const std::string root = (folder.path() / "page").string();
    const std::string command =
        "pdftoppm -gray -r " + std::to_string(dpi) + " '" + path + "' '" + root + "' 2>/dev/null";
    if (std::system(command.c_str()) != 0)
        return {};
    // pdftoppm numbers the pages with as many digits as the last one needs, so the names sort.
    std::vector<PageInk> pages;
    for (const std::string& name : namesIn(folder.path())) {
        const std::optional<PageInk> page = inkOf(bytesOf(folder.path() / name), dpi);
        if (!page)
            return {};
        pages.push_back(*page);
    }
    return pages;
}

std::string SheetMargin::described() const {
    std::ostringstream out;
    out.precision(3);
    out << "page " << page << " " << side << " " << points << " pt";
    return out.str();
}

SheetMargin narrowestMargin(const std::vector<PageInk>& pages) {
    SheetMargin least;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const PageInk& p = pages[i];
        for (const auto& [side, points] :
             {std::pair{"left", p.leftMargin()}, std::pair{"top", p.topMargin()},
              std::pair{"right", p.rightMargin()}, std::pair{"bottom", p.bottomMargin()}})
            if (least.side.empty() || points < least.points)
                least = {points, i + 1, side};
    }
    return least;
}

} // namespace qel::test
