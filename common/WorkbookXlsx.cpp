// The reader of Office Open XML workbooks (.xlsx): a zip package of XML parts (XlsxPackage.h).
//
// Opening reads the package relationships, the workbook part (sheet list, active sheet, date
// system) and the shared strings; the sheet part itself is parsed in chunks, one row at a
// time, and suspended after each row, so nothing past the last row asked for is parsed.
//
// What no real workbook holds is refused before it can take much memory: a value other than a
// text longer than any cell's, a text past the text a sheet may hold at once (kMaxSheetTextBytes),
// more shared strings than the package's sheets have room to use, a part that unpacks past
// kMaxPartBytes. A text longer than a spreadsheet's cell holds (kMaxCellText), which programs that
// write workbooks without a spreadsheet save, is read whole within those bounds. The shared strings and then
// the sheet's cells are counted against the limits of an .xlsx sheet (XlsxSheetBudget): the text held at once
// is the shared strings' and that of the rows in hand, each shared string counted once, and the reading of a
// sheet whose cells show one long string over and over ends at the limit of the text shown.
#include "common/WorkbookSource.h"
#include "common/XlsxPackage.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace qel {
namespace {

// Lists a package keeps in memory besides the shared strings (relationships, sheets) hold at
// most this many entries; real workbooks list a handful.
constexpr std::size_t kMaxListed = 65536;
// The fewest bytes a cell that uses a shared string takes in a sheet part: <c t="s"><v>0</v></c>.
constexpr std::uint64_t kSmallestSharedStringCell = 22;
// Escapes such as "_x000D_" take seven bytes for one character; the raw value of a cell that is
// no text (a number, a shared string's index, a date) beyond this is none a workbook holds.
constexpr std::size_t kMaxRawCellText = 7 * kMaxCellText;

// Why a text whose raw text runs past the text a sheet may hold at once is refused as it is read.
std::string textPastASheet(const std::string& what) {
    return what + " holds more than " + std::to_string(kMaxSheetTextBytes >> 20) +
           " MB of text, more than the program holds of a sheet at once.";
}

template <typename Number> bool parseWhole(std::string_view text, Number& out) {
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
}

// A finite number (from_chars would also take "nan" and "inf").
bool parseDouble(std::string_view text, double& out) {
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size() && std::isfinite(out);
}

// A cell reference such as "B12": column from 1, row from 1 (0 when the reference has no
// row digits). False for text that is no reference.
bool parseCellReference(std::string_view ref, int& column, int& row) {
    std::size_t i = 0;
    column = 0;
    while (i < ref.size() && ref[i] >= 'A' && ref[i] <= 'Z') {
        column = column * 26 + (ref[i] - 'A' + 1);
        if (column > kMaxSheetColumn)
            return false;
        ++i;
    }
    if (column == 0)
        return false;
    row = 0;
    if (i == ref.size())
        return true;
    return parseWhole(ref.substr(i), row) && row >= 1 && row <= kMaxSheetRow;
}

// Text of a part with the "_xHHHH_" escapes of characters that XML cannot carry decoded.
std::string decodeEscapes(std::string text) {
    if (text.find("_x") == std::string::npos)
        return text;
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        unsigned code = 0;
        if (text.compare(i, 2, "_x") == 0 && i + 7 <= text.size() && text[i + 6] == '_') {
            const auto hex = std::string_view(text).substr(i + 2, 4);
            const auto [ptr, ec] = std::from_chars(hex.data(), hex.data() + 4, code, 16);
            if (ec == std::errc() && ptr == hex.data() + 4) {
                // UTF-8 of a code point below 0x10000.
                if (code < 0x80) {
                    out += static_cast<char>(code);
                } else if (code < 0x800) {
                    out += static_cast<char>(0xC0 | (code >> 6));
                    out += static_cast<char>(0x80 | (code & 0x3F));
                } else {
                    out += static_cast<char>(0xE0 | (code >> 12));
                    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
                    out += static_cast<char>(0x80 | (code & 0x3F));
                }
                i += 7;
                continue;
            }
        }
        out += text[i++];
    }
    return out;
}

struct Relationship {
    std::string id;
    std::string type;
    std::string target;
};

class RelationshipsHandler : public XmlHandler {
public:
    std::vector<Relationship> relationships;

    void start(std::string_view name, const char** attrs) override {
        if (name != "Relationship")
            return;
        if (relationships.size() == kMaxListed)
            return fail("it lists more than " + std::to_string(kMaxListed) + " relationships");
        Relationship r;
        r.id = attribute(attrs, "Id").value_or("");
        r.type = attribute(attrs, "Type").value_or("");
        r.target = attribute(attrs, "Target").value_or("");
        relationships.push_back(std::move(r));
    }
    void end(std::string_view) override {}

    const Relationship* byType(std::string_view suffix) const {
        for (const auto& r : relationships)
            if (r.type.ends_with(suffix))
                return &r;
        return nullptr;
    }
    std::vector<const Relationship*> allOfType(std::string_view suffix) const {
        std::vector<const Relationship*> out;
        for (const auto& r : relationships)
            if (r.type.ends_with(suffix))
                out.push_back(&r);
        return out;
    }
    const Relationship* byId(std::string_view id) const {
        for (const auto& r : relationships)
            if (r.id == id)
                return &r;
        return nullptr;
    }
};

struct SheetEntry {
    std::string name;
    std::string relationshipId;
};

// A filter's range such as "'Assets 2025'!$A$1:$S$7": its rows, its heading row first, and its
// first column; nothing for a text that is no range.
struct FilterRange {
    int first = 0;
    int last = 0;
    int column = 0;
};

std::optional<FilterRange> filterRange(std::string_view range) {
    if (const auto bang = range.rfind('!'); bang != std::string_view::npos)
        range.remove_prefix(bang + 1);
    std::string plain;
    for (const char c : range)
        if (c != '$')
            plain += c;
    const auto colon = plain.find(':');
    int lastColumn = 0;
    FilterRange rows;
    if (!parseCellReference(std::string_view(plain).substr(0, colon), rows.column, rows.first) ||
        rows.first == 0)
        return std::nullopt;
    rows.last = rows.first;
    if (colon != std::string::npos &&
        (!parseCellReference(std::string_view(plain).substr(colon + 1), lastColumn, rows.last) ||
         rows.last < rows.first))
        return std::nullopt;
    return rows;
}

// The criteria of a sheet's filter: its <autoFilter>, which follows the rows in the sheet part,
// read before them. A column's list of values (<filters>) and its one or two conditions
// (<customFilters>) are weighed; other criteria are not.
class AutoFilterHandler : public XmlHandler {
public:
    std::optional<FilterRange> range; // of the <autoFilter>
    std::vector<FilterColumn> columns;

    void start(std::string_view name, const char** attrs) override {
        if (name == "autoFilter" && !inFilter_ && !seen_) {
            inFilter_ = seen_ = true;
            if (const auto ref = attribute(attrs, "ref"))
                range = filterRange(*ref);
        } else if (!inFilter_) {
            return;
        } else if (name == "filterColumn") {
            int id = 0;
            if (const auto col = attribute(attrs, "colId"); !col || !parseWhole(*col, id) || id < 0 ||
                                                            id >= kMaxSheetColumn ||
                                                            columns.size() == kMaxListed)
                return fail("a filter's column is not valid");
            FilterColumn column;
            column.column = id + 1; // from the range's first column, added at the end
            columns.push_back(column);
            inColumn_ = true;
        } else if (!inColumn_) {
            return;
        } else if (name == "filters") {
            columns.back().byValues = true;
            const auto blank = attribute(attrs, "blank");
            columns.back().blanks = blank && (*blank == "1" || *blank == "true");
        } else if (name == "filter") {
            if (columns.back().values.size() < kMaxListed)
                columns.back().values.emplace_back(attribute(attrs, "val").value_or(""));
        } else if (name == "customFilters") {
            const auto all = attribute(attrs, "and");
            columns.back().all = all && (*all == "1" || *all == "true");
        } else if (name == "customFilter") {
            condition(attrs);
        } else {
            // Dates listed by year and month, the largest values, a colour, an icon, a dynamic
            // range: not weighed here.
            columns.back().known = false;
        }
    }
    void end(std::string_view name) override {
        if (name == "autoFilter")
            inFilter_ = false;
        else if (name == "filterColumn")
            inColumn_ = false;
    }

private:
    void condition(const char** attrs) {
        static constexpr std::pair<std::string_view, FilterCondition::Op> kOps[] = {
            {"lessThan", FilterCondition::Op::Less},
            {"equal", FilterCondition::Op::Equal},
            {"lessThanOrEqual", FilterCondition::Op::LessOrEqual},
            {"greaterThan", FilterCondition::Op::Greater},
            {"notEqual", FilterCondition::Op::NotEqual},
            {"greaterThanOrEqual", FilterCondition::Op::GreaterOrEqual},
        };
        const std::string_view op = attribute(attrs, "operator").value_or("equal");
        const std::string_view val = attribute(attrs, "val").value_or("");
        FilterCondition c;
        const auto* found =
            std::find_if(std::begin(kOps), std::end(kOps), [&](const auto& o) { return o.first == op; });
        if (found == std::end(kOps) || columns.back().conditions.size() == 2) {
            columns.back().known = false;
            return;
        }
        c.op = found->second;
        double number = 0;
        if (parseDouble(val, number))
            c.value = number;
        else
            c.value = std::string(val);
        columns.back().conditions.push_back(std::move(c));
    }

    bool inFilter_ = false;
    bool inColumn_ = false;
    bool seen_ = false;
};

class WorkbookPartHandler : public XmlHandler {
public:
    std::vector<SheetEntry> sheets;
    int activeTab = 0;
    bool date1904 = false;
    // The workbook asks to be recalculated when it is opened: writers that do not calculate
    // (libxlsxwriter, XlsxWriter) set it and save every formula's result as 0, a placeholder.
    bool recalculatedOnOpening = false;
    // The range of each sheet's filter (the name "_xlnm._FilterDatabase" of the sheet), by the
    // sheet's place among the sheets.
    std::vector<std::pair<int, std::string>> filterRanges;

    void start(std::string_view name, const char** attrs) override {
        if (name == "sheet") {
            if (sheets.size() == kMaxListed)
                return fail("it lists more than " + std::to_string(kMaxListed) + " sheets");
            sheets.push_back({std::string(attribute(attrs, "name").value_or("")),
                              std::string(attribute(attrs, "id").value_or(""))});
        } else if (name == "workbookView" && !seenView_) {
            seenView_ = true;
            if (const auto tab = attribute(attrs, "activeTab"); tab && !parseWhole(*tab, activeTab))
                fail("activeTab is not a number");
        } else if (name == "workbookPr") {
            const auto mode = attribute(attrs, "date1904");
            date1904 = mode && (*mode == "1" || *mode == "true");
        } else if (name == "calcPr") {
            const auto full = attribute(attrs, "fullCalcOnLoad");
            recalculatedOnOpening = full && (*full == "1" || *full == "true");
        } else if (name == "definedName" && attribute(attrs, "name") == "_xlnm._FilterDatabase") {
            int sheet = 0;
            const auto local = attribute(attrs, "localSheetId");
            if (local && parseWhole(*local, sheet) && filterRanges.size() < kMaxListed) {
                filterRanges.emplace_back(sheet, "");
                inFilter_ = true;
            }
        }
    }
    void end(std::string_view name) override {
        if (name == "definedName")
            inFilter_ = false;
    }
    void text(std::string_view t) override {
        // A range is a few dozen characters; anything longer is no range.
        if (inFilter_ && filterRanges.back().second.size() + t.size() <= 1024)
            filterRanges.back().second.append(t);
    }

private:
    bool seenView_ = false;
    bool inFilter_ = false;
};

// The number formats of the workbook's cell formats (<cellXfs>) that show a percentage: for each
// cell format, its places after the decimal point, or -1 when it shows no percentage.
class StylesHandler : public XmlHandler {
public:
    std::vector<int> percentPlacesOfFormat; // by cell format

    void start(std::string_view name, const char** attrs) override {
        if (name == "numFmt" && codes_.size() < kMaxListed) {
            int id = 0;
            if (const auto i = attribute(attrs, "numFmtId"); i && parseWhole(*i, id))
                if (const auto places = percentPlaces(attribute(attrs, "formatCode").value_or("")))
                    codes_[id] = *places;
        } else if (name == "cellXfs") {
            inCellFormats_ = true;
        } else if (name == "xf" && inCellFormats_ && percentPlacesOfFormat.size() < kMaxListed) {
            int id = 0;
            const auto i = attribute(attrs, "numFmtId");
            if (i && !parseWhole(*i, id))
                return fail("a cell format's number format is not a number");
            int places = builtInPercentPlaces(id);
            if (const auto custom = codes_.find(id); custom != codes_.end())
                places = custom->second;
            percentPlacesOfFormat.push_back(places);
        }
    }
    void end(std::string_view name) override {
        if (name == "cellXfs")
            inCellFormats_ = false;
    }

private:
    std::map<int, int> codes_; // the workbook's own formats that show a percentage, by id
    bool inCellFormats_ = false;
};

// The bytes of a value's text; 0 for a value of another kind.
std::size_t textBytes(const Variant& value) {
    const auto* text = std::get_if<std::string>(&value.storage());
    return text ? text->size() : 0;
}

// A handler that counts what it reads against the limits of the sheet.
class CountingHandler : public XmlHandler {
protected:
    explicit CountingHandler(XlsxSheetBudget& budget) : budget_(budget) {}

    // Runs one count of the budget. False past the limits of the sheet, when the parse has
    // stopped and the workbook is refused with the limit passed.
    template <typename Count> bool counted(Count count) {
        try {
            count(budget_);
            return true;
        } catch (const SheetTooLarge& e) {
            refuse(e.what());
            return false;
        }
    }

    XlsxSheetBudget& budget() { return budget_; }

private:
    XlsxSheetBudget& budget_;
};

// The shared strings end to end in one buffer: a table of many short strings costs their text
// and one offset each.
class SharedStrings {
public:
    void add(std::string_view text) {
        text_.append(text);
        ends_.push_back(text_.size());
    }
    std::size_t size() const { return ends_.size(); }
    std::string_view operator[](std::size_t i) const {
        const std::size_t begin = i == 0 ? 0 : ends_[i - 1];
        return std::string_view(text_).substr(begin, ends_[i] - begin);
    }

private:
    std::string text_;
    std::vector<std::size_t> ends_;
};

// Collects the shared strings: the text runs of each <si>, phonetic guides left out. Refuses a
// text past the text of a sheet, more strings than `capacity`, the cells the package's sheets
// have room for, and strings past the limits of the sheet.
class SharedStringsHandler : public CountingHandler {
public:
    SharedStringsHandler(std::uint64_t capacity, XlsxSheetBudget& budget)
        : CountingHandler(budget), capacity_(capacity) {}

    SharedStrings strings;

    void start(std::string_view name, const char**) override {
        if (name == "si") {
            current_.clear();
            inItem_ = true;
        } else if (name == "rPh") {
            ++phoneticDepth_;
        } else if (name == "t" && inItem_ && phoneticDepth_ == 0) {
            inText_ = true;
        }
    }
    void end(std::string_view name) override {
        if (name == "si") {
            inItem_ = false;
            // A text without escapes is taken where it was read, whose room serves the next.
            std::string decoded;
            std::string_view text = current_;
            if (text.find("_x") != std::string_view::npos)
                text = decoded = decodeEscapes(current_);
            if (strings.size() >= capacity_)
                return fail("it holds more shared strings than its sheets have room to use");
            if (counted([&](XlsxSheetBudget& b) { b.sharedString(text.size()); }))
                strings.add(text);
        } else if (name == "rPh") {
            --phoneticDepth_;
        } else if (name == "t") {
            inText_ = false;
        }
    }
    void text(std::string_view t) override {
        if (!inText_)
            return;
        if (current_.size() + t.size() > kMaxSheetTextBytes)
            return refuse(textPastASheet("shared string " + std::to_string(strings.size() + 1)));
        current_.append(t);
    }

private:
    std::uint64_t capacity_;
    std::string current_;
    bool inItem_ = false;
    bool inText_ = false;
    int phoneticDepth_ = 0;
};

// Turns the sheet part's <row> and <c> elements into rows, pausing after each row. Each cell
// with a value or a flaw is counted with the text it holds, its copy of a shared string
// included.
class SheetHandler : public CountingHandler {
public:
    SheetHandler(const SharedStrings& sharedStrings, XlsxSheetBudget& budget,
                 std::optional<SheetFilter> filter, bool resultsArePlaceholders,
                 std::vector<int> percentPlacesOfFormat, bool date1904)
        : CountingHandler(budget), sharedStrings_(sharedStrings), filter_(filter),
          resultsArePlaceholders_(resultsArePlaceholders), percentPlaces_(std::move(percentPlacesOfFormat)),
          date1904_(date1904) {}

    SheetRow row;                           // the row completed last
    bool ready = false;                     // a row was completed since the last take
    std::vector<ColumnRange> hiddenColumns; // listed before the rows

    void start(std::string_view name, const char** attrs) override {
        if (name == "col" && !inRow_) {
            const auto hidden = attribute(attrs, "hidden");
            ColumnRange range;
            const auto min = attribute(attrs, "min");
            const auto max = attribute(attrs, "max");
            if (!hidden || (*hidden != "1" && *hidden != "true"))
                return;
            if (!min || !max || !parseWhole(*min, range.first) || !parseWhole(*max, range.last) ||
                range.first < 1 || range.last < range.first || range.last > kMaxSheetColumn)
                return fail("a column's range is not valid");
            if (hiddenColumns.size() < kMaxListed)
                hiddenColumns.push_back(range);
            return;
        }
        if (name == "row") {
            int number = lastRow_ + 1;
            if (const auto r = attribute(attrs, "r"); r && !parseWhole(*r, number))
                return fail("row number '" + std::string(*r) + "' is not a number");
            if (number <= lastRow_ || number > kMaxSheetRow)
                return fail("row " + std::to_string(number) + " is out of order or out of range");
            building_.number = number;
            building_.cells.clear();
            building_.flaws.clear();
            building_.shown.clear();
            building_.view = RowView::Shown;
            // Hidden by hand or by the filter: told once the row's cells are read.
            if (const auto hidden = attribute(attrs, "hidden");
                hidden && (*hidden == "1" || *hidden == "true"))
                building_.view = RowView::Hidden;
            lastColumn_ = 0;
            inRow_ = true;
        } else if (name == "c" && inRow_) {
            int column = lastColumn_ + 1;
            if (const auto r = attribute(attrs, "r")) {
                int rowOfCell = 0;
                if (!parseCellReference(*r, column, rowOfCell))
                    return fail("cell reference '" + std::string(*r) + "' is not valid");
            }
            if (column <= lastColumn_ || column > kMaxSheetColumn)
                return fail("cell in column " + std::to_string(column) + " of row " +
                            std::to_string(building_.number) + " is out of order");
            lastColumn_ = column;
            type_ = std::string(attribute(attrs, "t").value_or("n"));
            std::size_t format = 0;
            const auto style = attribute(attrs, "s");
            places_ = style && parseWhole(*style, format) && format < percentPlaces_.size()
                          ? percentPlaces_[format]
                          : -1;
            value_.clear();
            formula_.clear();
            inCell_ = true;
            hasFormula_ = false;
            hasValue_ = false;
        } else if (inCell_ && name == "f") {
            hasFormula_ = true;
            inFormula_ = true;
        } else if (inCell_ && (name == "v" || (name == "t" && inInline_ && phoneticDepth_ == 0))) {
            capture_ = true;
            hasValue_ = true;
        } else if (inCell_ && name == "is") {
            inInline_ = true;
        } else if (inCell_ && name == "rPh") {
            ++phoneticDepth_;
        }
    }

    void end(std::string_view name) override {
        if (name == "v" || name == "t") {
            capture_ = false;
        } else if (name == "f") {
            inFormula_ = false;
        } else if (name == "is") {
            inInline_ = false;
        } else if (name == "rPh") {
            --phoneticDepth_;
        } else if (name == "c" && inCell_) {
            inCell_ = false;
            auto value = cellValue();
            if (auto* error = std::get_if<std::string>(&value))
                return fail(*error);
            const int number = building_.number;
            if (auto* flaw = std::get_if<CellFlaw>(&value)) {
                if (counted([&](XlsxSheetBudget& b) { b.cell(flaw->text.size(), number); }))
                    building_.flaws.push_back(std::move(*flaw));
            } else if (auto& v = std::get<Variant>(value); !v.isNull()) {
                if (!counted([&](XlsxSheetBudget& b) { b.cell(textBytes(v), number); }))
                    return;
                if (places_ >= 0 && v.isNumber())
                    building_.shown.emplace_back(lastColumn_, percentShown(v.toDouble(), places_));
                building_.cells.resize(static_cast<std::size_t>(lastColumn_));
                building_.cells.back() = std::move(v);
            }
        } else if (name == "row" && inRow_) {
            inRow_ = false;
            if (building_.view == RowView::Hidden)
                building_.view = hiddenRowView(building_, filter_);
            lastRow_ = building_.number;
            row = std::move(building_);
            building_ = SheetRow();
            ready = true;
            budget().endRow();
            pause();
        }
    }

    void text(std::string_view t) override {
        if (inFormula_) {
            // A formula holds at most 8,192 characters; the text only names the cell's formula.
            if (formula_.size() + t.size() <= kMaxRawCellText)
                formula_.append(t);
            return;
        }
        if (!capture_)
            return;
        const bool text = type_ == "inlineStr" || type_ == "str";
        if (text && value_.size() + t.size() > kMaxSheetTextBytes)
            return refuse(textPastASheet(where()));
        if (!text && value_.size() + t.size() > kMaxRawCellText)
            return fail(where() + " holds a value longer than " + std::to_string(kMaxCellText) +
                        " characters, longer than any cell's");
        value_.append(t);
    }

private:
    std::string where() const { return "cell " + columnName(lastColumn_) + std::to_string(building_.number); }

    // True for the text of the number 0 ("0", "0.0", "-0").
    static bool isZero(const std::string& text) {
        double number = 0;
        return parseDouble(text, number) && number == 0;
    }

    // The value of the cell just closed by its type, a flaw, or what is wrong with the file.
    std::variant<Variant, CellFlaw, std::string> cellValue() {
        const std::string where = this->where();
        // A formula saved without its result (by a writer that does not calculate, with no <v>
        // or an empty one) holds something this reader cannot tell; only a text result can be
        // empty. So does a formula of a workbook that asks to be recalculated on opening whose
        // result is the number 0: writers that do not calculate save that placeholder for every
        // formula they are given no result for. A result of another kind or value was saved by
        // whoever wrote it, and stands.
        const bool placeholder = resultsArePlaceholders_ && type_ == "n" && isZero(value_);
        if (hasFormula_ &&
            (placeholder || !hasValue_ || (value_.empty() && type_ != "str" && type_ != "inlineStr")))
            return CellFlaw{lastColumn_, CellFlaw::Kind::NoResult, "=" + decodeEscapes(std::move(formula_))};
        if (type_ == "inlineStr" || type_ == "str") {
            return Variant(decodeEscapes(std::move(value_)));
        }
        if (value_.empty())
            return Variant();
        if (type_ == "n") {
            double number = 0;
            if (!parseDouble(value_, number))
                return where + " holds '" + value_ + "', which is not a number";
            return Variant(number);
        }
        if (type_ == "s") {
            std::size_t index = 0;
            if (!parseWhole(value_, index) || index >= sharedStrings_.size())
                return where + " names a shared string that does not exist";
            return Variant(std::string(sharedStrings_[index]));
        }
        if (type_ == "b")
            return Variant(value_ != "0");
        if (type_ == "e")
            return CellFlaw{lastColumn_, CellFlaw::Kind::Error, value_}; // such as #N/A
        if (type_ == "d") {
            // The date as written, whichever system the workbook's number cells count in.
            const auto date = Date::fromIso(value_);
            if (!date)
                return where + " holds '" + value_ + "', which is not a date";
            return Variant(serialInDateSystem(*date, date1904_));
        }
        return where + " has the unknown type '" + type_ + "'";
    }

    const SharedStrings& sharedStrings_;
    SheetRow building_;
    int lastRow_ = 0;
    int lastColumn_ = 0;
    std::optional<SheetFilter> filter_;
    bool resultsArePlaceholders_;
    std::vector<int> percentPlaces_; // by cell format, -1 for one that shows no percentage
    bool date1904_;                  // the workbook's number cells count dates from 1904
    int places_ = -1;                // of the cell being read
    std::string type_;
    std::string value_;
    std::string formula_; // the text of the cell's <f>
    bool inFormula_ = false;
    bool inRow_ = false;
    bool inCell_ = false;
    bool inInline_ = false;
    bool capture_ = false;
    bool hasFormula_ = false; // the cell holds an <f>
    bool hasValue_ = false;   // the cell holds a <v> or an inline text
    int phoneticDepth_ = 0;
};

class XlsxSheet : public SheetSource {
public:
    explicit XlsxSheet(const std::string& path) : package_(path) {
        // The workbook part, from the package relationships (its usual name when they are missing).
        std::string workbookPart = "xl/workbook.xml";
        if (package_.has("_rels/.rels")) {
            RelationshipsHandler rels;
            XmlStream(package_, "_rels/.rels", rels).runToEnd();
            if (const auto* r = rels.byType("/officeDocument"))
                workbookPart = resolveTarget("", r->target);
        }
        if (!package_.has(workbookPart))
            throwWorkbookError(path, "it is not an Excel workbook (it has no workbook part).");
        WorkbookPartHandler book;
        XmlStream(package_, workbookPart, book).runToEnd();
        date1904_ = book.date1904;
        if (book.sheets.empty())
            throwWorkbookError(path, "it holds no sheet.");
        const std::size_t active =
            book.activeTab >= 0 && static_cast<std::size_t>(book.activeTab) < book.sheets.size()
                ? static_cast<std::size_t>(book.activeTab)
                : 0;
        sheetName_ = book.sheets[active].name;

        const std::string folder = folderOf(workbookPart);
        const std::string relsPart = folder + "_rels/" + workbookPart.substr(folder.size()) + ".rels";
        RelationshipsHandler rels;
        XmlStream(package_, relsPart, rels).runToEnd();
        const auto* sheetRel = rels.byId(book.sheets[active].relationshipId);
        if (!sheetRel)
            throwWorkbookError(path, "the part of sheet '" + sheetName_ + "' is not listed.");
        if (!sheetRel->type.ends_with("/worksheet"))
            throwWorkbookError(path, "the active sheet '" + sheetName_ + "' is not a worksheet.");
        if (const auto* strings = rels.byType("/sharedStrings")) {
            // Each shared string is there to be used by a cell of a sheet; the sheets' sizes
            // bound how many cells there can be.
            std::uint64_t sheetBytes = 0;
            for (const Relationship* sheet : rels.allOfType("/worksheet"))
                sheetBytes += package_.declaredSize(resolveTarget(folder, sheet->target));
            SharedStringsHandler handler(sheetBytes / kSmallestSharedStringCell, budget_);
            XmlStream(package_, resolveTarget(folder, strings->target), handler).runToEnd();
            sharedStrings_ = std::move(handler.strings);
        }
        const std::string sheetPart = resolveTarget(folder, sheetRel->target);
        std::optional<FilterRange> range;
        for (const auto& [sheet, text] : book.filterRanges)
            if (sheet >= 0 && static_cast<std::size_t>(sheet) == active)
                range = filterRange(text);
        // A sheet with a filter is read twice: first for the filter's criteria, which follow the
        // rows.
        std::optional<SheetFilter> filter;
        if (range) {
            AutoFilterHandler criteria;
            XmlStream(package_, sheetPart, criteria).runToEnd();
            if (criteria.range)
                range = criteria.range;
            filter = SheetFilter{range->first, range->last, std::move(criteria.columns)};
            for (FilterColumn& column : filter->columns)
                column.column += range->column - 1;
        }
        // The cell formats, for the numbers shown as percentages.
        std::vector<int> percentPlacesOfFormat;
        if (const auto* styles = rels.byType("/styles");
            styles && package_.has(resolveTarget(folder, styles->target))) {
            StylesHandler handler;
            XmlStream(package_, resolveTarget(folder, styles->target), handler).runToEnd();
            percentPlacesOfFormat = std::move(handler.percentPlacesOfFormat);
        }
        handler_ = std::make_unique<SheetHandler>(sharedStrings_, budget_, filter, book.recalculatedOnOpening,
                                                  std::move(percentPlacesOfFormat), date1904_);
        stream_ = std::make_unique<XmlStream>(package_, sheetPart, *handler_);
    }

    bool next(SheetRow& row) override {
        while (!handler_->ready) {
            if (!stream_->run() && !handler_->ready)
                return false;
        }
        handler_->ready = false;
        row = std::move(handler_->row);
        return true;
    }

    const std::string& sheetName() const override { return sheetName_; }
    bool uses1904Dates() const override { return date1904_; }
    const std::vector<ColumnRange>& hiddenColumns() const override { return handler_->hiddenColumns; }

private:
    ZipPackage package_;
    std::string sheetName_;
    bool date1904_ = false;
    SharedStrings sharedStrings_;
    XlsxSheetBudget budget_; // before the handlers that count against it
    std::unique_ptr<SheetHandler> handler_;
    std::unique_ptr<XmlStream> stream_;
};

} // namespace

std::unique_ptr<SheetSource> openXlsxSheet(const std::string& path) {
    return std::make_unique<XlsxSheet>(path);
}

} // namespace qel
