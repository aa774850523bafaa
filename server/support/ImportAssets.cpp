// DeprSupport.ImportAssetsFromExcel: appends the assets of an import workbook to tblAssets,
// each row marked DoImportDepr for the processing that follows.
//
// Two fields are not the sheet's: the section 179 flag is the one the rule of
// server/support/Section179.h gives the row (column G must still read TRUE or FALSE, but the
// asset window's save and the import flag the same assets), and every row is caught up at the
// first monthly posting that sees it (Do_Depr_adj), as a new asset of the asset window is (but
// for a row without a financial book, as the window's "Exclude" leaves it at the default). Each
// asset also gets the description row (tblAssetDescription) the asset window saves with every
// asset, empty as the sheet has none of its fields, so that what lists assets by it (the tag
// numbers' report) lists an imported asset as a typed one. The name and the notes are cut to what
// the window's boxes hold (ImportSheet.h), the notes without blanks at either end as it saves them,
// the cost, the allowance, the section 179 deduction, the book cost and the other deductions in
// cents (StoredDollars of AssetCodes.h), and the in-service and sale
// dates are the first days of their months, as the window stores them.
//
// The sheet holds one asset per row from row 2 until the first row whose column A is empty;
// columns A to S map to the asset's fields. The workbook is read directly (no spreadsheet
// program) and the whole import is one transaction: a row that cannot be stored stores none,
// and the error names the row and the column. A cell the import reads that holds an error
// result, a formula saved without its result, or a value the reader cannot make out, refuses its
// row: nothing is stored in its place. Numbers and dates are read without the blanks around them
// that a person cannot see, and the business use (N) also as a percentage typed as text. The texts (name and
// notes) are stored without control characters, as a text field of the program takes them (a blank where they
// parted two words). Column K marks a vehicle by Yes or No as column G is read (ImportSheet.h); anything else
// refuses the row.
#include "server/support/DeprSupport.h"

#include "common/Convert.h"
#include "common/ServerError.h"
#include "common/SqlLiteral.h"
#include "common/Text.h"
#include "common/Workbook.h"
#include "server/support/AssetCodes.h"
#include "server/support/ImportSheet.h"
#include "server/support/Section179.h"

#include <cmath>
#include <iterator>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

namespace qel {
namespace {

using namespace import;

// The field each column sets, as the messages name it.
constexpr const char* kFields[] = {
    "Company_Id", "Asset_Name",        "Cost",       "Allowance 30 %", "depr_method", "In_service_date",
    "Type_179",   "179_deduction",     "convention", "life",           "vehicle_num", "book_life",
    "book_cost",  "bussiness_percent", "Id_acct",    "sold_Date",      "Sold_Amt",    "other_deductions",
    "notes",
};
static_assert(std::size(kFields) == kNotes);

// The first day of the date's month: the in-service and sale dates are months, as the asset window
// takes and stores them (the engine and every report count by the month).
Date firstOfMonth(const Date& d) {
    return Date(d.year(), d.month(), 1);
}

// The fields of one sheet row, read as the import stores them.
struct AssetRow {
    std::int32_t company = 0;
    std::string name;
    double cost = 0;
    double allowance = 0;
    std::int32_t method = 0;
    Date inService;
    bool type179 = false; // Section179Of the row's figures, not column G
    double deduction179 = 0;
    std::int32_t convention = 0;
    double life = 0;
    bool vehicle = false; // stored as vehicle_num -1, "needs a number"
    double bookLife = 0;
    double bookCost = 0;
    double businessPercent = 1;
    std::int32_t account = 0;
    std::optional<Date> soldDate;
    double soldAmount = 0;
    std::optional<double> otherDeductions;
    std::string notes;
};

// Reads the cells of the workbook's current row; every value that the column cannot take is
// refused with the row, the column and the value.
class RowReader {
public:
    RowReader(const Workbook& book, std::int32_t company) : book_(book), company_(company) {}

    AssetRow read() const {
        // A cell that holds an error, or a value that cannot be read, is never taken for an
        // empty cell: the row is refused.
        for (int column = kCompany; column <= kNotes; ++column) {
            const CellFlaw* flaw = book_.flaw(column);
            if (!flaw)
                continue;
            if (flaw->kind == CellFlaw::Kind::Error)
                refuse(column, "the cell holds the error " + flaw->text + ".");
            if (flaw->kind == CellFlaw::Kind::NoResult)
                refuse(column,
                       "the cell holds " + formulaWithoutResult(*flaw) +
                           ": open the workbook in a spreadsheet program, save it and import it again.");
            refuse(column, "the cell's value cannot be read: " + flaw->text + ".");
        }
        AssetRow r;
        r.company = companyOf();
        r.name = storedText(kName, kNameCharacters);
        r.cost = StoredDollars(number(kCost));
        r.allowance = StoredDollars(number(kAllowance));
        r.method = whole(kMethod);
        r.inService = firstOfMonth(requiredDate(kInService));
        requireTrueOrFalse(kType179);
        r.deduction179 = StoredDollars(number(kDeduction179));
        r.convention = whole(kConvention);
        r.life = number(kLife);
        r.vehicle = vehicleOf(kVehicle);
        r.bookLife = number(kBookLife);
        r.bookCost = StoredDollars(number(kBookCost));
        r.businessPercent = sheetBusinessFraction(number(kBusinessPercent));
        r.type179 =
            Section179Of({methodNameOf(r.method), r.life, r.businessPercent, r.deduction179}).property;
        r.account = wholeOfNumber(kAccount);
        // An empty cell or blanks alone (a person sees nothing there) leave the sale date unset.
        if (!isBlankCell(book_.cell(kSoldDate)))
            r.soldDate = firstOfMonth(date(kSoldDate));
        r.soldAmount = number(kSoldAmount);
        if (!isEmptyCell(book_.cell(kOtherDeductions)))
            r.otherDeductions = StoredDollars(number(kOtherDeductions));
        // Without blanks at either end, as the asset window's save stores its notes.
        r.notes = noQuote(trimBlanks(storedCharacters(kNotes, kNotesCharacters)));
        return r;
    }

private:
    // A text column's characters as stored: without control characters, as a field would take
    // it, then cut to its first `length` characters.
    std::string storedCharacters(int column, std::size_t length) const {
        return firstCharacters(importedText(book_.cell(column)).text, length);
    }
    // The same with its apostrophes replaced, as the statement takes it.
    std::string storedText(int column, std::size_t length) const {
        return noQuote(storedCharacters(column, length));
    }

    // Refuses the row: "Row <r>, column <C> (<field>): <what>".
    [[noreturn]] void refuse(int column, const std::string& what) const {
        throw ServerError(kTypeMismatch, "DeprSupport",
                          "Row " + std::to_string(book_.row()) + ", column " + columnName(column) + " (" +
                              kFields[column - 1] + "): " + what,
                          ErrorKind::Conversion);
    }

    std::string shown(int column) const {
        const Variant& v = book_.cell(column);
        return v.isText() ? "the text '" + v.toString() + "'" : "the value " + v.toString();
    }

    // The leading number of the cell's text: a number cell gives its value (to the 15
    // significant digits it shows), an empty or blank cell 0, a text its number when the whole
    // text is one. Any other text ("1,250", "12.5%", "abc") is refused rather than read in part.
    double number(int column) const {
        const Variant& v = book_.cell(column);
        // The business use may be typed as a percentage ("80 %"), read as the fraction it shows.
        if (const auto n = column == kBusinessPercent ? cellFraction(v) : cellNumber(v))
            return *n;
        if (isBlankCell(v))
            return 0;
        refuse(column, shown(column) + " is not a number.");
    }

    // A whole number, half to even, within the range of the column.
    std::int32_t wholeOfNumber(int column) const {
        const double n = roundHalfEven(number(column));
        if (!(n >= std::numeric_limits<std::int32_t>::min() && n <= std::numeric_limits<std::int32_t>::max()))
            refuse(column, shown(column) + " is out of range.");
        return static_cast<std::int32_t>(n);
    }

    // An id the column stores unchanged: a whole number that must be there.
    std::int32_t whole(int column) const {
        if (isEmptyCell(book_.cell(column)))
            refuse(column, "the cell is empty.");
        const double n = number(column);
        if (n != std::floor(n) ||
            !(n >= std::numeric_limits<std::int32_t>::min() && n <= std::numeric_limits<std::int32_t>::max()))
            refuse(column, shown(column) + " is not a whole number.");
        return static_cast<std::int32_t>(n);
    }

    std::int32_t companyOf() const {
        const Variant& v = book_.cell(kCompany);
        const std::optional<double> n = cellNumber(v);
        if (!n || *n != company_)
            throw ServerError::invalidArgument(
                "DeprSupport", "Row " + std::to_string(book_.row()) + ": the company in column A (" +
                                   v.toString() + ") is not the company being imported into (" +
                                   std::to_string(company_) + ").");
        return company_;
    }

    Date date(int column) const {
        const Variant& v = book_.cell(column);
        const std::optional<Date> d = cellDate(book_, v);
        if (!d)
            refuse(column, shown(column) + " is not a date.");
        return *d;
    }

    Date requiredDate(int column) const {
        if (isBlankCell(book_.cell(column)))
            refuse(column, "the cell is empty.");
        return date(column);
    }

    // Column K: Yes or No (ImportSheet.h), a blank cell No.
    bool vehicleOf(int column) const {
        const std::optional<bool> mark = vehicleMark(book_.cell(column));
        if (!mark)
            refuse(column, shown(column) + " is not Yes or No.");
        return *mark;
    }

    void requireTrueOrFalse(int column) const {
        const Variant& v = book_.cell(column);
        if (!trueOrFalse(v))
            refuse(column, isEmptyCell(v) ? "the cell is empty." : shown(column) + " is not TRUE or FALSE.");
    }

    const Workbook& book_;
    std::int32_t company_;
};

// Whether the asset is caught up at the first monthly posting that sees it (Do_Depr_adj). A row
// without a financial book (no book life, book cost or account) is one the asset window saves
// with "Exclude" ticked, which leaves the column at the table's default; every other row is a new
// asset of the window, which is caught up.
bool catchesUp(const AssetRow& r) {
    const bool noBook = r.bookLife == 0 && r.bookCost == 0 && r.account == 0;
    return kNewAssetCatchesUp && !noBook;
}

// The insert of one row. Fields the row does not set (vehicle_num, sold_date and
// other_deductions when their cells are empty) are left out, so they keep the table's defaults.
std::string insertStatement(const AssetRow& r) {
    std::string columns =
        "Company_Id, Asset_Name, Cost, [Allowance 30 %], depr_method, In_service_date, Type_179,"
        " [179_deduction], convention, life, book_life, book_cost, bussiness_percent, Id_acct,"
        " Sold_Amt, notes, Depr_Class_Id, DoImportDepr, Do_Depr_adj";
    std::string values = "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 1, ?";
    if (r.vehicle) {
        columns += ", vehicle_num";
        values += ", -1";
    }
    if (r.soldDate) {
        columns += ", sold_Date";
        values += ", ?";
    }
    if (r.otherDeductions) {
        columns += ", other_deductions";
        values += ", ?";
    }
    return "INSERT INTO tblAssets (" + columns + ") VALUES (" + values + ")";
}

const std::string kEmptyDescription =
    "INSERT INTO tblAssetDescription ([Asset ID], [Tag Number], [Serial Number],"
    " [Long Description]) VALUES (?, '', '', '')";

// Stores the row and the asset's description row.
void store(Connection& conn, const AssetRow& r) {
    CachedStatement st = conn.cached(insertStatement(r));
    int i = 0;
    for (const Variant& v :
         {Variant(r.company), Variant(r.name), Variant(r.cost), Variant(r.allowance), Variant(r.method),
          Variant(r.inService), Variant(r.type179), Variant(r.deduction179), Variant(r.convention),
          Variant(r.life), Variant(r.bookLife), Variant(r.bookCost), Variant(r.businessPercent),
          Variant(r.account), Variant(r.soldAmount), Variant(r.notes), Variant(catchesUp(r))})
        st.bind(++i, v);
    if (r.soldDate)
        st.bind(++i, Variant(*r.soldDate));
    if (r.otherDeductions)
        st.bind(++i, Variant(*r.otherDeductions));
    st.run();
    // The sheet has no tag or serial number, no location and no long description: the row is the
    // empty one the asset window saves for an asset typed without them.
    conn.cached(kEmptyDescription).bindAll({Variant(conn.lastInsertRowid())}).run();
}

} // namespace

bool DeprSupport::ImportAssetsFromExcel(std::int32_t lngCompany, const std::string& strExcelPath) {
    return passOn("DeprSupport", " ImportAssetsFromExcel", [&] {
        Connection& conn = requireConnection();
        Workbook book(strExcelPath);
        const RowReader reader(book, lngCompany);
        Transaction tx(conn);
        while (nextAssetRow(book)) {
            const AssetRow row = reader.read();
            try {
                store(conn, row);
            } catch (const ServerError& e) {
                throw ServerError(e.number(), e.source(),
                                  "Row " + std::to_string(book.row()) + ": " + e.description(), e.kind());
            }
        }
        tx.commit();
        return true;
    });
}

} // namespace qel
