/*
 * Records each print as a PrintedText with the page, line and font in force and its measured box,
 * moving its own pen (left_, top_, line_) as a printer would. The first print or page break of a
 * job drops the job before, so texts() holds the last job only. The queries then read that list:
 * texts beyond their page, neighbours closer than a number of blanks, and the lines and texts of a
 * page.
 */
#include "app/printing/rules/RecordingSurface.h"

#include "common/ServerError.h"
#include "common/Text.h"

#include <algorithm>
#include <sstream>

namespace qel::printing {
namespace {

// At 8.25 points a character advances 0.6 × 8.25 × 20 = 99 twips, and a line is 1.1328 × 8.25 × 20
// ≈ 186.9 twips.
constexpr double kAdvancePerEm = 0.6;
constexpr double kLinePerEm = 1.1328;

} // namespace

double RecordingSurface::textWidth(std::string_view text) const {
    return static_cast<double>(characterCount(text)) * kAdvancePerEm * points_ * kTwipsPerPoint;
}

double RecordingSurface::lineHeight() const {
    return kLinePerEm * points_ * kTwipsPerPoint;
}

PageArea RecordingSurface::areaOf(Orientation orientation) const {
    // Landscape swaps the sides: 11520 × 15120 becomes 15120 × 11520.
    return orientation == Orientation::Portrait ? portrait_ : PageArea{portrait_.height, portrait_.width};
}

PageArea RecordingSurface::pageArea(int page) const {
    const std::size_t index = static_cast<std::size_t>(page - 1);
    // A page the last job did not reach, page 0 included (its index wraps past the size), takes
    // the orientation set last.
    return areaOf(index < pageOrientations_.size() ? pageOrientations_[index] : orientation_);
}

void RecordingSurface::setY(int twips) {
    y_ = twips;
    // The line count restarts at each setY, so a line is known by its Y together with the line
    // ends after it; X is left as it was.
    line_ = 0;
    top_ = twips;
}

void RecordingSurface::print(std::string_view text, bool endLine) {
    ++prints_;
    // A failing print throws before the job opens, so nothing of it is kept and the texts of the
    // job before stay.
    if (failFrom_ > 0 && prints_ >= failFrom_)
        throw ServerError(kPrinterError, "Printer", "Printer error", ErrorKind::Io);
    openJob();
    // The position after setX holds for this text only; a text that follows on the line
    // continues where the one before ended.
    const double width = textWidth(text);
    // The box starts at left_ whether or not X was set; only the recorded x tells a set position
    // from a continued one.
    texts_.push_back({page_, y_, line_, xSet_ ? x_ : kContinued, std::string(text), face_, points_, bold_,
                      endLine, left_, top_, width, lineHeight()});
    xSet_ = false;
    left_ += width;
    // A line end sends the next text to the left edge, one line height lower, under the same Y
    // with the next line count.
    if (endLine) {
        ++line_;
        x_ = 0;
        xSet_ = true;
        left_ = 0;
        top_ += lineHeight();
    }
}

void RecordingSurface::openJob() {
    if (open_)
        return;
    open_ = true;
    texts_.clear();
    pageOrientations_.assign(1, orientation_);
    page_ = 1;
}

void RecordingSurface::newPage() {
    // A page break with no job open first opens one, so it yields pages 1 and 2; each page keeps
    // the orientation in force at its break.
    openJob();
    ++page_;
    pageOrientations_.push_back(orientation_);
    toCorner();
}

void RecordingSurface::endDoc() {
    if (!open_)
        return;
    open_ = false;
    ++jobsEnded_;
    // The next job starts at the top-left corner unless it places its first text.
    toCorner();
}

void RecordingSurface::toCorner() {
    x_ = 0;
    xSet_ = true;
    y_ = 0;
    line_ = 0;
    left_ = 0;
    top_ = 0;
}

std::vector<std::string> RecordingSurface::textsBeyondPage() const {
    // 0.01 twip absorbs rounding in sums of measured widths and heights.
    constexpr double kTolerance = 0.01;
    std::vector<std::string> beyond;
    for (const PrintedText& t : texts_) {
        // Bare line ends print nothing and are never reported.
        if (t.text.empty())
            continue;
        const PageArea area = pageArea(t.page);
        if (t.left >= 0 && t.top >= 0 && t.left + t.width <= area.width + kTolerance &&
            t.top + t.height <= area.height + kTolerance)
            continue;
        std::ostringstream out;
        out << "page " << t.page << " '" << t.text << "' at " << t.left << ", " << t.top << " width "
            << t.width << " beyond " << area.width << " x " << area.height;
        beyond.push_back(out.str());
    }
    return beyond;
}

std::vector<std::string> RecordingSurface::textsCloserThan(double blanks) const {
    constexpr double kTolerance = 0.01;
    // A text's printed part: from its first to its last character that is not a blank.
    struct Ink {
        const PrintedText* text;
        double left;
        double right;
        double blank;
    };
    std::vector<std::string> close;
    std::vector<Ink> line;
    const auto check = [&] {
        // Sorted by left edge, so the order in which a line's texts were printed does not matter.
        std::sort(line.begin(), line.end(), [](const Ink& a, const Ink& b) { return a.left < b.left; });
        for (std::size_t i = 1; i < line.size(); ++i) {
            const Ink& a = line[i - 1];
            const Ink& b = line[i];
            // Apart in blanks of the smaller font, negative on overlap: a right edge at 990 and a
            // left edge at 1188 with 99-twip blanks is 2 blanks.
            const double apart = (b.left - a.right) / std::min(a.blank, b.blank);
            if (apart + kTolerance >= blanks)
                continue;
            std::ostringstream out;
            out << "page " << b.text->page << " '" << a.text->text << "' '" << b.text->text << "' " << apart
                << " blanks apart";
            close.push_back(out.str());
        }
        line.clear();
    };
    const PrintedText* previous = nullptr;
    for (const PrintedText& t : texts_) {
        // Only consecutive texts with the same page, Y and line are compared as one line.
        if (previous && (t.page != previous->page || t.y != previous->y || t.line != previous->line))
            check();
        previous = &t;
        const std::size_t first = t.text.find_first_not_of(' ');
        if (first == std::string::npos)
            continue;
        const std::size_t last = t.text.find_last_not_of(' ');
        const double blank = kAdvancePerEm * t.points * kTwipsPerPoint;
        // Byte offsets are turned into character counts, so a multibyte character is one blank
        // wide; at(last + 1) is the right edge of the last non-blank.
        const auto at = [&](std::size_t bytes) {
            return t.left +
                   static_cast<double>(characterCount(std::string_view(t.text).substr(0, bytes))) * blank;
        };
        line.push_back({&t, at(first), at(last + 1), blank});
    }
    // The last line has no change of line after it and is checked here.
    check();
    return close;
}

std::string RecordingSurface::lineText(int page, int y, int line) const {
    std::string out;
    for (const PrintedText& t : texts_)
        if (t.page == page && t.y == y && t.line == line)
            out += t.text;
    return out;
}

std::vector<std::string> RecordingSurface::pageLines(int page) const {
    std::vector<std::string> lines;
    std::string current;
    bool any = false;
    for (const PrintedText& t : texts_) {
        if (t.page != page)
            continue;
        current += t.text;
        any = true;
        if (t.endsLine) {
            lines.push_back(current);
            current.clear();
            any = false;
        }
    }
    // A last line printed without a line end still counts as a line.
    if (any)
        lines.push_back(current);
    return lines;
}

std::optional<PrintedText> RecordingSurface::find(int page, const std::string& text) const {
    for (const PrintedText& t : texts_)
        if (t.page == page && t.text == text)
            return t;
    return std::nullopt;
}

std::vector<PrintedText> RecordingSurface::pageTexts(int page) const {
    std::vector<PrintedText> out;
    for (const PrintedText& t : texts_)
        if (t.page == page)
            out.push_back(t);
    return out;
}

} // namespace qel::printing
