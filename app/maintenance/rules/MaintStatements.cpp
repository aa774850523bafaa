// The maintenance window's INSERT, UPDATE and DELETE statements.
#include "app/maintenance/rules/MaintStatements.h"

#include "app/maintenance/rules/MaintCells.h"
#include "common/Convert.h"
#include "common/SqlLiteral.h"
#include "common/Text.h"

#include <algorithm>
#include <cctype>

namespace qel {
namespace {

// The five ways a field's value is written into a statement, chosen from the field's type code.
enum class ValueForm { Text, Whole, Amount, Date, YesNo };

// How a field of this type code is written.
ValueForm formOf(std::int32_t typeCode) {
    // For example, type 3 gives Whole and type 131 gives Amount. A code not listed here is written
    // as bound text.
    switch (typeCode) {
    case 2:  // small integer
    case 3:  // integer
    case 16: // tiny integer
    case 17: // unsigned tiny integer
    case 18: // unsigned small integer
    case 19: // unsigned integer
    case 20: // big integer
    case 21: // unsigned big integer
        return ValueForm::Whole;
    case 4:   // single
    case 5:   // double
    case 6:   // currency
    case 14:  // decimal
    case 131: // numeric
        return ValueForm::Amount;
    case 7:   // date
    case 133: // database date
    case 134: // database time
    case 135: // database time stamp
        return ValueForm::Date;
    case 11:
        return ValueForm::YesNo;
    default:
        return ValueForm::Text;
    }
}

std::string upper(std::string s) {
    // Each byte passes through unsigned char, because std::toupper on a negative char is
    // undefined.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::toupper(c); });
    return s;
}

[[noreturn]] void refuse(const std::string& procedure, const std::string& description) {
    // Every failure of the statement writers goes through here as InvalidArgument, naming the
    // calling procedure.
    throw ServerError(kErrInvalidArgument, procedure, description, ErrorKind::InvalidArgument);
}

// A date typed as mm/dd/yyyy, the date field's mask, in a year a date of this system holds.
std::optional<Date> typedDate(const std::string& t) {
    // The text must be exactly 10 characters with slashes at positions 2 and 5. "3/5/2020" is
    // refused, and "03/05/2020" gives month 3, day 5, year 2020.
    if (t.size() != 10 || t[2] != '/' || t[5] != '/')
        return std::nullopt;
    for (std::size_t i : {0, 1, 3, 4, 6, 7, 8, 9})
        if (!std::isdigit(static_cast<unsigned char>(t[i])))
            return std::nullopt;
    // std::stoi cannot throw here, since every position it reads was checked as a digit.
    const int month = std::stoi(t.substr(0, 2));
    const int day = std::stoi(t.substr(3, 2));
    const int year = std::stoi(t.substr(6, 4));
    if (year < kYearRange.low || !Date::isValid(year, month, day))
        return std::nullopt;
    return Date(year, month, day);
}

bool blankDate(const std::string& t) {
    // Only spaces, slashes and underscores count as blank: the empty mask "__/__/____" does, and
    // so does the empty string.
    return t.find_first_not_of(" /_") == std::string::npos;
}

} // namespace

std::optional<NumberRange> maintNumberRange(const Field& field) {
    switch (formOf(static_cast<std::int32_t>(field.type))) {
    case ValueForm::Whole:
        // The name is trimmed first, so a padded "Year " also takes the year range.
        return trimBlanks(field.name) == "Year" ? kYearRange : kWholeRange;
    case ValueForm::Amount:
        return trimBlanks(field.name) == "Year" ? kYearRange : kDollarRange;
    case ValueForm::Text:
    case ValueForm::Date:
    case ValueForm::YesNo:
        break;
    }
    return std::nullopt;
}

namespace {

// Appends value i of the record to the statement: a literal, or "?" with its parameter.
void appendValue(const MaintRecord& r, std::size_t i, const std::string& procedure, SqlStatement& out) {
    const Field& f = r.fields.at(i);
    const MaintEditValue& v = r.values.at(i);
    const std::string name(trimBlanks(f.name));
    // An id column writes the chosen entry's item data as a literal, not the typed text. Without a
    // chosen entry the statement is refused.
    for (const IdColumn& id : r.table.idColumns) {
        if (fieldPosition(r.fields, id.field) != static_cast<int>(i))
            continue;
        if (!v.itemData)
            refuse(procedure, "No entry of " + name + " is chosen.");
        out.sql += sqlNumber(static_cast<std::int64_t>(*v.itemData));
        return;
    }
    switch (formOf(static_cast<std::int32_t>(f.type))) {
    case ValueForm::Text:
        out.sql += "?";
        out.params.emplace_back(v.text);
        return;
    case ValueForm::Whole:
    case ValueForm::Amount:
        // An empty or all-blank text writes 0 before any parsing is tried.
        if (trimBlanks(v.text).empty()) {
            out.sql += "0";
        } else if (!typedAmount(v.text)) {
            refuse(procedure, name + " must be a number: \"" + v.text + "\"");
        } else if (const std::optional<std::string> fault = amountFault(name, v.text, *maintNumberRange(f))) {
            refuse(procedure, *fault);
        } else if (formOf(static_cast<std::int32_t>(f.type)) == ValueForm::Whole) {
            // A whole number goes through Variant's toInt64 conversion of the parsed amount.
            out.sql += sqlNumber(Variant(amountOf(v.text)).toInt64());
        } else {
            out.sql += sqlNumber(amountOf(v.text));
        }
        return;
    case ValueForm::Date:
        if (blankDate(v.text)) {
            out.sql += "Null";
        } else if (const auto d = typedDate(v.text)) {
            out.sql += sqlDate(*d);
        } else {
            refuse(procedure, name + " must be a date mm/dd/yyyy from 1900 on: \"" + v.text + "\"");
        }
        return;
    case ValueForm::YesNo: {
        const std::string u = upper(v.text);
        // Any other text, including "Y" or an empty text, writes false.
        out.sql += sqlBool(u == "YES" || u == "TRUE");
        return;
    }
    }
}

// The column name of position i: the id column of the table, else the field's name in brackets.
std::string columnOf(const MaintRecord& r, std::size_t i, bool& plain) {
    // plain tells the caller that the column is an id column, which is written unbracketed and
    // padded with blanks.
    for (const IdColumn& id : r.table.idColumns) {
        if (fieldPosition(r.fields, id.field) == static_cast<int>(i)) {
            plain = true;
            return id.column;
        }
    }
    plain = false;
    return "[" + std::string(trimBlanks(r.fields.at(i).name)) + "]";
}

std::size_t editCount(const MaintRecord& r) {
    // The key is the last field and is not edited, so there must be exactly one value fewer than
    // fields: 6 fields need 5 values.
    if (r.fields.empty() || r.values.size() + 1 != r.fields.size())
        refuse("CreateInsertSQL", "The edit fields do not match the table's list.");
    return r.values.size();
}

// " = <key>" for a numeric key, " = ?" with the key bound otherwise.
void appendKey(const std::string& keyValue, SqlStatement& out) {
    if (isPlainNumber(keyValue)) {
        // A numeric key is written as a literal. Otherwise its parameter comes after every value's
        // parameter, matching the place of its "?".
        out.sql += sqlNumber(leadingNumber(keyValue));
    } else {
        out.sql += "?";
        out.params.emplace_back(keyValue);
    }
}

std::string keyName(const std::vector<Field>& fields) {
    if (fields.empty())
        refuse("frmMaint", "The table has no key field.");
    // The key field is the last list field, and its trimmed name names the key column.
    return std::string(trimBlanks(fields.back().name));
}

} // namespace

SqlStatement CreateInsertSQL(const MaintRecord& r) {
    const std::size_t n = editCount(r);
    SqlStatement out{"INSERT INTO " + r.table.tableName + " (", {}};
    for (std::size_t i = 0; i < n; ++i) {
        bool plain = false;
        const std::string column = columnOf(r, i, plain);
        out.sql += plain ? (i == 0 ? " " : ", ") + column + " " : (i == 0 ? "" : ", ") + column;
    }
    // The company column is added after the edited columns, and its value after their values, so
    // the positions stay aligned.
    if (!r.table.companyColumn.empty())
        out.sql += ", " + r.table.companyColumn;
    out.sql += ") Values( ";
    // Values are appended in the same order as their columns, so params follow the order of the
    // "?" marks.
    for (std::size_t i = 0; i < n; ++i) {
        appendValue(r, i, "CreateInsertSQL", out);
        if (i + 1 < n)
            out.sql += ", ";
    }
    if (!r.table.companyColumn.empty())
        out.sql += ", " + sqlNumber(static_cast<std::int64_t>(r.companyId));
    out.sql += ")";
    return out;
}

SqlStatement CreateUpdateSQL(const MaintRecord& r, const std::string& keyValue) {
    const std::size_t n = editCount(r);
    SqlStatement out{"Update " + r.table.tableName + " Set ", {}};
    for (std::size_t i = 0; i < n; ++i) {
        bool plain = false;
        const std::string column = columnOf(r, i, plain);
        if (plain)
            out.sql += (i == 0 ? " " : ", ") + column + " ";
        else
            out.sql += (i == 0 ? "" : i == 5 ? ", " : " , ") + column;
        out.sql += " = ";
        appendValue(r, i, "CreateUpdateSQL", out);
    }
    // The WHERE clause comes after every value, so a bound key is always the last parameter.
    out.sql += " WHERE " + keyName(r.fields) + " = ";
    appendKey(keyValue, out);
    return out;
}

SqlStatement CreateDeleteSQL(const MaintTable& table, const std::vector<Field>& fields,
                             const std::string& keyValue) {
    SqlStatement out{"Delete from " + table.tableName + " WHERE " + keyName(fields) + "  = ", {}};
    appendKey(keyValue, out);
    return out;
}

std::string RetrieveKeySql(const MaintTable& table, const std::vector<Field>& fields) {
    // There is no company filter here.
    return "Select MAX(" + keyName(fields) + ") from " + table.tableName;
}

bool isDuplicateKey(const ServerError& error) {
    const std::string& d = error.description();
    // Both the error kind and the description text must match. Any other constraint failure, or a
    // non-constraint error with matching text, gives false.
    return error.kind() == ErrorKind::Constraint &&
           (d.find("UNIQUE constraint failed") != std::string::npos ||
            d.find("PRIMARY KEY") != std::string::npos);
}

} // namespace qel
