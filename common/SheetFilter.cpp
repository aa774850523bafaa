// Whether a sheet's filter leaves a hidden row out, weighed by the filter's own criteria.
#include "common/WorkbookSource.h"

#include "common/Convert.h"

#include <algorithm>
#include <cctype>

namespace qel {
namespace {

std::string lower(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// A cell's value as a filter compares it: a text as it stands, a number in its shortest form,
// a Yes/No as a spreadsheet shows it; in lower case, as filters compare texts.
std::string compared(const Variant& v) {
    if (v.isBool())
        return v.toBool() ? "true" : "false";
    if (v.isNumber())
        return formatNumber(v.toDouble());
    return lower(v.toString());
}

// Whether the cell meets the condition; nothing when this reader cannot tell (a pattern of * or ?).
std::optional<bool> meets(const Variant& cell, const FilterCondition& c) {
    using Op = FilterCondition::Op;
    if (const auto* number = std::get_if<double>(&c.value)) {
        if (!cell.isNumber())
            return c.op == Op::NotEqual;
        const double n = cell.toDouble();
        switch (c.op) {
        case Op::Less:
            return n < *number;
        case Op::Equal:
            return n == *number;
        case Op::LessOrEqual:
            return n <= *number;
        case Op::Greater:
            return n > *number;
        case Op::NotEqual:
            return n != *number;
        case Op::GreaterOrEqual:
            return n >= *number;
        }
        return std::nullopt;
    }
    const std::string& text = std::get<std::string>(c.value);
    if (text.find_first_of("*?") != std::string::npos || (c.op != Op::Equal && c.op != Op::NotEqual))
        return std::nullopt;
    const bool equal = !cell.isNull() && compared(cell) == lower(text);
    return c.op == Op::Equal ? equal : !equal;
}

// Whether the cell passes the column's criteria; nothing when this reader cannot tell.
std::optional<bool> passes(const Variant& cell, const FilterColumn& f) {
    if (!f.known)
        return std::nullopt;
    if (f.byValues) {
        if (cell.isNull() || (cell.isText() && cell.toString().empty()))
            return f.blanks;
        const std::string shown = compared(cell);
        return std::any_of(f.values.begin(), f.values.end(),
                           [&](const std::string& v) { return lower(v) == shown; });
    }
    bool all = true, any = false;
    for (const FilterCondition& c : f.conditions) {
        const std::optional<bool> met = meets(cell, c);
        if (!met)
            return std::nullopt;
        all = all && *met;
        any = any || *met;
    }
    return f.conditions.empty() || (f.all ? all : any);
}

} // namespace

RowView hiddenRowView(const SheetRow& row, const std::optional<SheetFilter>& filter) {
    if (!filter || row.number <= filter->first || row.number > filter->last)
        return RowView::Hidden;
    static const Variant empty;
    for (const FilterColumn& f : filter->columns) {
        const auto index = static_cast<std::size_t>(f.column) - 1;
        const Variant& cell = f.column >= 1 && index < row.cells.size() ? row.cells[index] : empty;
        const std::optional<bool> passed = passes(cell, f);
        if (!passed || !*passed)
            return RowView::FilteredOut;
    }
    return RowView::Hidden;
}

} // namespace qel
