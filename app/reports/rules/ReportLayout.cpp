// Captions, column layouts and sizes of the report windows.
#include "app/reports/rules/ReportLayout.h"

#include "app/reports/rules/ReportCatalogue.h"

namespace qel::reports {

// Book 2 and every id not listed give an empty name.
std::string bookName(std::int32_t bookId) {
    switch (bookId) {
    case 1:
        return "Federal";
    case 3:
        return "AMT";
    case 4:
        return "State";
    case 5:
        return "Other";
    default:
        return {};
    }
}

// A name with no catalogue row falls to the Name rule, so the caption is the name alone.
std::string reportCaption(std::string_view name, std::int32_t value, std::string_view description,
                          std::int32_t bookId, std::string_view company) {
    const std::string v = std::to_string(value);
    const std::string n(name);
    const std::string c(company);
    const ReportDef* report = findReport(name);
    switch (report ? report->caption : CaptionRule::Name) {
    case CaptionRule::Name:
        return n;
    case CaptionRule::NameFor:
        return n + " for " + c;
    case CaptionRule::ValueFor:
        return v + " - " + n + " for " + c;
    case CaptionRule::ValueWideFor:
        return v + "  - " + n + " for " + c;
    case CaptionRule::BookValueFor: {
        constexpr std::string_view books = "Books ";
        // "Books 179 WorkSheet" is shown as "179 WorkSheet". A name without that prefix is kept
        // whole.
        const std::string shown = n.starts_with(books) ? n.substr(books.size()) : n;
        return v + " - " + shown + " for " + c + ", Book - " + bookName(bookId);
    }
    case CaptionRule::DataThru:
        return n + " Data for " + c + " thru " + v;
    case CaptionRule::Schedule: {
        // An empty book name (an unlisted id) is replaced by "Book".
        const std::string book = bookName(bookId);
        return (book.empty() ? std::string("Book") : book) + " Depr Schedule - " + std::string(description) +
               " for " + c;
    }
    }
    // Reached only when the rule holds a value outside the enumerators.
    return n;
}

// Settings are 1-based, so a position of 0, or one past the list's column count, is skipped.
// Alignment can only be set to Right here; a column already right-aligned is never turned back to
// left.
std::int32_t applyColumnLayout(std::string_view name, ReportList& list) {
    const ReportDef* report = findReport(name);
    if (!report)
        return 0;
    for (const ColumnSetting& s : report->columns) {
        if (s.position < 1 || s.position > list.columnCount())
            continue;
        ReportColumn& column = list.column(s.position - 1);
        if (s.width)
            column.width = *s.width;
        if (s.title)
            column.title = s.title;
        if (s.right)
            column.align = CellAlign::Right;
    }
    return report->fixedWidth;
}

// With 40 rows, a list 9000 wide and a main window of 12000 by 9000: the width is 9000+400+200 =
// 9600. The height is 40*210+1600 = 10000, cut to 9000-1300 = 7700. A width between mainWidth-300
// and mainWidth is not reduced.
WindowSize reportWindowSize(std::int32_t rows, std::int64_t listWidth, std::int64_t mainWidth,
                            std::int64_t mainHeight) {
    WindowSize size{listWidth + 400, std::int64_t{rows} * 210 + 1600};
    if (rows > 30)
        size.width += 200;
    if (size.width > mainWidth)
        size.width = mainWidth - 300;
    if (mainHeight - 1300 < size.height)
        size.height = mainHeight - 1300;
    return size;
}

// With 5 rows the height becomes 5*200+1600 = 2600. The fixed width is applied before the
// main-window check, so it is clamped too.
WindowSize laidOutSize(WindowSize own, std::int32_t rows, std::int32_t fixedWidth, std::int64_t mainWidth) {
    if (rows < kRowsSizedToFit)
        own.height = std::int64_t{rows} * 200 + 1600;
    if (fixedWidth > 0)
        own.width = fixedWidth;
    if (own.width > mainWidth)
        own.width = mainWidth - 300;
    return own;
}

} // namespace qel::reports
