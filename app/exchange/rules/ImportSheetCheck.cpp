#include "app/exchange/rules/ImportSheetCheck.h"

#include "common/Convert.h"
#include "common/Money.h"
#include "common/Text.h"
#include "server/support/AssetCodes.h"
#include "server/support/ImportRun.h"
#include "server/support/ImportSheet.h"
#include "server/support/Section179.h"
#include "server/support/VehicleLimit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <optional>
#include <string_view>

namespace qel::exchange {
namespace {

using namespace import;

// Method ids of tblDeprMethods that the rules name.
constexpr int kMacrs = 1;
constexpr int kAds = 2;
constexpr int kListed = 9;
constexpr int kMacrs150 = 11;

constexpr int kMethods[] = {1, 2, 3, 4, 9, 10, 11};

// The limits of a book life (years, both excluded) and of a business fraction (.1 to 1, as the
// refusal says: the engine multiplies the fraction into the basis, so a fraction of 0 depreciates
// nothing and one above 1 more than the cost).
constexpr double kBookLifeLimit = 75;
constexpr double kLeastBusinessFraction = 0.1;

// How the log names each column (A to S) where a test finds a cause of its own: the words its
// texts begin with.
constexpr const char* kCaptions[] = {
    "Company Id",      "Asset Name",  "Cost",           "Bonus Allowance", "Depreciation method",
    "In-Service date", "Type_179",    "179 deduction",  "Convention",      "Life",
    "Vehicle",         "Book Life",   "Book Cost",      "Business %",      "General Ledger",
    "Sold date",       "Sold Amount", "Salavge amount", "Notes",
};
static_assert(std::size(kCaptions) == kNotes);

// The first month of the program's dates: January 1900 holds its "no date", 1900-01-01.
constexpr Date kFirstDate(1900, 2, 1);
constexpr const char* kBeforeFirstDate =
    " lies before February 1900, the first month of the program's dates, for row ";

// A date as the log shows it: "06/30/2023".
std::string shownDate(const Date& d) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d", d.month(), d.day(), d.year());
    return text;
}

// The most characters of a cell's text a log line quotes.
constexpr std::size_t kQuotedCharacters = 40;

class RowTests {
public:
    RowTests(const Workbook& book, std::int32_t company)
        : book_(book), company_(company), row_(std::to_string(book.row())) {}

    RowCheck run() {
        test(kCompany, number(kCompany) == static_cast<double>(company_), "Company Id is wrong for row ");
        test(kName, !isBlankCell(cell(kName)), "Asset Name can not be blank for row ");
        amount(kCost, "Cost must be numeric for row ", "Cost is required for row ");
        amount(kAllowance, "Bonus Allowance must be numeric for row ");
        const double method = value(kMethod);
        test(kMethod, std::ranges::find(kMethods, method) != std::end(kMethods),
             "Invalid Depreciation method for row ");
        dateTest(kInService, "In-Service date is required for row ");
        test(kType179, trueOrFalse(cell(kType179)).has_value(), "Type_179 must be True or False for row ");
        const double convention = value(kConvention);
        test(kConvention, convention > 0 && convention < 5 && convention == std::floor(convention),
             "Convention needs to be between 1 & 4 for row ");
        const double life = value(kLife);
        // Land and other property that is not depreciated has no life, as the asset window
        // takes it: the method rules below require 0 of it.
        const std::string methodName = methodOfRow(book_);
        const bool notDepreciated = methodName == "Non-Depr";
        if (isBlankCell(cell(kLife)) || number(kLife))
            test(kLife, life > 0 || notDepreciated, "Life is required for row ");
        else
            test(kLife, false, "Life must be numeric for row ");
        amount(kDeduction179, "179 deduction must be numeric for row ");
        test(kBookLife,
             blankOr(kBookLife,
                     [&](double n) { return (n > 0 || (notDepreciated && n == 0)) && n < kBookLifeLimit; }),
             "Book Life value is wrong for row ");
        amount(kBookCost, "Book Cost must be numeric for row ");
        test(kBusinessPercent,
             blankOr(kBusinessPercent, [](double n) { return n >= kLeastBusinessFraction && n <= 1; }),
             "Business % needs to be between .1 & 1 for row ");
        test(kAccount, numericOrBlank(kAccount), "General Ledger must be numeric for row ");
        dateTest(kSoldDate);
        amount(kSoldAmount, "Sold Amount must be numeric for row ");
        amount(kOtherDeductions, "Salavge amount isn't numeric for row ");
        // The two columns without a test of the system's own must still hold what the import can
        // read: K Yes or No (as G), S any text.
        test(kVehicle, vehicleMark(cell(kVehicle)).has_value(),
             "Vehicle (K) " + quoted(kVehicle) + " must be Yes or No for row ", false);
        test(kNotes, true, "");

        // The rules below compare the values of several cells. A cell that holds no value (an error,
        // a formula without its result) has been refused by its own test, with its cause; a rule
        // that would read it as 0 would add a cause that is not there, so it waits for the value.
        const bool lifeKnown = readable({kMethod, kLife});
        test(!(lifeKnown && method == kMacrs && !lifeInList(life, "3,5,7,10,15,20,27.5,31.5,39,50")),
             "MACRS life is wrong for row ");
        test(!(lifeKnown && method == kMacrs150 && !lifeInList(life, "3,5,7,10,15,20")),
             "MACRS 150 life is wrong for row ");
        test(!(lifeKnown && method == kAds && !lifeInList(life, "5,6,9,10,12,18, 20, 40, 50")),
             "ADS life is wrong for row ");
        test(!(lifeKnown && method == kListed && life != 5), "Listed life needs to be 5 for row ");
        const bool conventionKnown = lifeKnown && readable({kConvention});
        test(!(conventionKnown && (method == kMacrs || method == kAds || method == kListed) && life < 21 &&
               convention != 1 && convention != 2),
             "Convention needs to be 1 or 2 for row ");
        // Real property (MACRS beyond 27 years) is depreciated by the mid-month convention.
        test(!(conventionKnown && method == kMacrs && life > kRealPropertyAbove && convention != 3),
             "Convention needs to be 3 for row ");
        test(!(readable({kMethod, kLife, kBookLife}) && notDepreciated &&
               (life != 0 || value(kBookLife) != 0)),
             "Tax and Book Life must be zero for row ");
        // The asset window refuses a basis below 0 too; one of 0 (all of it expensed) passes.
        const bool basisKnown =
            readable({kCost, kBusinessPercent, kDeduction179, kAllowance, kOtherDeductions});
        test(!basisKnown || basis() >= 0, "Basis needs to be greater then zero for row ");
        const Section179Verdict section179 =
            Section179Of({methodName, life, business(), stored(kDeduction179)});
        if (section179.refused && readable({kMethod, kLife, kBusinessPercent, kDeduction179}))
            fail("179 deduction (H) is not allowed on " + std::string(Section179BarText(section179.bar)) +
                 " for row ");
        if (stored(kAllowance) > 0 && ListedAtHalfUseOrLess(methodName, business()) &&
            readable({kAllowance, kMethod, kBusinessPercent}))
            fail("Bonus Allowance (D) is not allowed on " + std::string(kListedAtHalfUseOrLessText) +
                 " for row ");
        if (basisKnown && readable({kVehicle}) && vehicleMark(cell(kVehicle)).value_or(false))
            if (const auto placed = date(kInService))
                vehicleLimit(placed->year());
        datesThatCannotStand();
        if (result_.failures.empty()) {
            noteText(kName, kNameCharacters, "Asset Name (B)");
            noteCents(kCost, "Cost (C)");
            noteCents(kAllowance, "Bonus Allowance (D)");
            noteColumnG(section179.property);
            noteCents(kDeduction179, "179 deduction (H)");
            noteCents(kBookCost, "Book Cost (M)");
            noteSaleWithoutDate();
            noteCents(kOtherDeductions, "Salavge amount (R)");
            noteText(kNotes, kNotesCharacters, "Notes (S)");
        }
        return std::move(result_);
    }

private:
    // A cell holding an error result, or a value the reader cannot make out, is neither blank
    // nor a number nor a date: it fails its column's test, as the import refuses it.
    const Variant& cell(int column) const { return book_.cell(column); }
    bool blank(int column) const { return !book_.flaw(column) && isBlankCell(cell(column)); }
    std::optional<double> number(int column) const {
        if (book_.flaw(column))
            return std::nullopt;
        // The business use may be typed as a percentage ("80 %"), read as the fraction it shows.
        return column == kBusinessPercent ? cellFraction(cell(column)) : cellNumber(cell(column));
    }
    std::optional<Date> date(int column) const {
        return book_.flaw(column) ? std::nullopt : cellDate(book_, cell(column));
    }
    // The number the rules compare: a cell that is no number counts 0.
    double value(int column) const { return number(column).value_or(0); }
    // An amount as the import stores it, in cents (StoredDollars).
    double stored(int column) const { return StoredDollars(value(column)); }
    // The business fraction as the import stores it.
    double business() const { return sheetBusinessFraction(value(kBusinessPercent)); }
    // The depreciable basis as the processing (and the asset window) computes it.
    double basis() const {
        return CostBasisDollars(stored(kCost), business(), stored(kDeduction179), stored(kAllowance),
                                stored(kOtherDeductions));
    }
    // None of the columns holds a flaw in place of its value.
    bool readable(std::initializer_list<int> columns) const {
        return std::ranges::none_of(columns, [&](int column) { return book_.flaw(column) != nullptr; });
    }
    bool numericOrBlank(int column) const { return blank(column) || number(column).has_value(); }
    template <typename Accept> bool blankOr(int column, Accept accept) const {
        if (blank(column))
            return true;
        const auto n = number(column);
        return n && accept(*n);
    }

    // A vehicle's section 179 deduction and allowance within the business share of the first-year
    // limit of its in-service year: the limit the processing runs it with, which must be there
    // (looked up, as the processing looks it up, with the allowance in whole dollars). The
    // deductions are compared as the engine takes them and as the asset window compares them: the
    // section 179 expense in whole dollars, the allowance with its cents. Whole dollars are those
    // of the one rule (common/Money.h).
    void vehicleLimit(int year) {
        const double section179 = wholeDollars(stored(kDeduction179));
        const double allowance = stored(kAllowance);
        const VehicleLimit limit = importedVehicleLimit(
            toInt16(year, "the in-service year"), wholeDollars(allowance),
            allowanceBaseOf(value(kCost), business(), stored(kOtherDeductions), stored(kDeduction179)),
            business(), stored(kDeduction179));
        if (limit.firstYear <= 0) {
            fail("Vehicle (K) has " + missingLimit(limit) + " (Maintenance\\Auto Max Limits) for row ");
            return;
        }
        const double cap = limit.firstYear * business();
        const std::string above = " above the vehicle's first-year limit of " + formatNumber(cap) + " (" +
                                  std::to_string(limit.firstYear) + " x " + formatNumber(business()) +
                                  " business use) for row ";
        switch (firstYearExcess(cap, section179, allowance)) {
        case FirstYearExcess::None:
            break;
        case FirstYearExcess::Section179:
            fail("179 deduction (H) is" + above);
            break;
        case FirstYearExcess::Allowance:
            fail("Bonus Allowance (D) and 179 deduction (H) together are" + above);
            break;
        }
    }

    // What the import changes in a text column: the control characters it takes out, as a text
    // field of the program would (a blank put where they parted two words), and then the end it
    // cuts when the rest is longer than the asset window's box holds.
    void noteText(int column, std::size_t kept, const char* field) {
        if (book_.flaw(column))
            return;
        const ControlsDropped text = importedText(cell(column));
        if (text.dropped > 0)
            result_.notes.push_back(std::string(field) + ": " + std::to_string(text.dropped) +
                                    (text.dropped == 1 ? " control character" : " control characters") +
                                    " (tab, line break or the like) " +
                                    (text.blanks == 0 ? std::string("dropped")
                                                      : "taken out and " + std::to_string(text.blanks) +
                                                            (text.blanks == 1 ? " blank" : " blanks") +
                                                            " put between the words they parted") +
                                    " for row " + row_);
        if (characterCount(text.text) > kept)
            result_.notes.push_back(std::string(field) + " is longer than " + std::to_string(kept) +
                                    " characters: its first " + std::to_string(kept) +
                                    " are stored for row " + row_);
    }

    // An amount of fractions of a cent, which the import stores in cents.
    void noteCents(int column, const char* field) {
        const std::optional<double> n = number(column);
        if (!n || StoredDollars(*n) == *n)
            return;
        result_.notes.push_back(std::string(field) + " " + formatNumber(*n) + " is stored in cents: " +
                                formatNumber(StoredDollars(*n)) + " for row " + row_);
    }

    // A sale date that is "no date" (1900-01-01, which the import stores as not sold).
    std::optional<Date> saleDate() const {
        const std::optional<Date> sold = date(kSoldDate);
        if (sold && sold->isNoDate())
            return std::nullopt;
        return sold;
    }

    // The dates the processing could not take: an in-service or sale month before the program's
    // first (February 1900: January 1900 is the month of its "no date", which a date stored in it
    // becomes), and a sale in a month before the in-service month. The import stores each date as
    // its month's first day, and the processing compares those.
    void datesThatCannotStand() {
        const auto beforeFirst = [](const Date& d) { return Date(d.year(), d.month(), 1) < kFirstDate; };
        const std::optional<Date> placed = date(kInService);
        if (placed && beforeFirst(*placed))
            fail("In-Service date (F) " + shownDate(*placed) + kBeforeFirstDate);
        const std::optional<Date> sold = saleDate();
        if (sold && beforeFirst(*sold))
            fail("Sold date (P) " + shownDate(*sold) + kBeforeFirstDate);
        else if (sold && placed && !beforeFirst(*placed) &&
                 Date(sold->year(), sold->month(), 1) < Date(placed->year(), placed->month(), 1))
            fail("Sold date (P) " + shownDate(*sold) + " lies before the In-Service date (F) " +
                 shownDate(*placed) + " for row ");
    }

    // A sale amount without a sale date (none, or the "no date" 1900-01-01): the import stores the
    // amount with an asset that is not sold.
    void noteSaleWithoutDate() {
        const std::optional<double> amount = number(kSoldAmount);
        if (!amount || *amount == 0 || saleDate() || !(blank(kSoldDate) || date(kSoldDate)))
            return;
        const std::string why = blank(kSoldDate)
                                    ? "has no Sold date (P)"
                                    : "has the Sold date (P) 01/01/1900, the program's \"no date\"";
        result_.notes.push_back("Sold Amount (Q) " + formatNumber(*amount) + " " + why +
                                ": the asset is stored as not sold, with the amount, for row " + row_);
    }

    // Column G's TRUE or FALSE, where the section 179 rule stores the other.
    void noteColumnG(bool property) {
        const std::optional<bool> marked = trueOrFalse(cell(kType179));
        if (!marked || *marked == property)
            return;
        std::string why;
        if (!property)
            why = "TRUE, but the asset takes no 179 deduction (H) and is not declining-balance property used "
                  "more than 50 % for business: FALSE";
        else if (value(kDeduction179) > 0)
            why = "FALSE, but the asset takes a 179 deduction (H): TRUE";
        else
            why = "FALSE, but the asset is declining-balance property used more than 50 % for business: TRUE";
        result_.notes.push_back("Type_179 (G) is " + why + " is stored for row " + row_);
    }

    void test(bool passed, const char* text) {
        if (!passed)
            fail(text);
    }

    // The test of a column: a cell holding an error result, a formula without its result or a
    // value the reader cannot make out fails it naming what the cell holds; any other cell passes
    // or fails by `passed`, a cell that is not blank quoting what it holds after the column's
    // caption ("Cost '1,250' must be numeric for row "), unless `text` quotes it itself.
    void test(int column, bool passed, std::string_view text, bool quote = true) {
        const CellFlaw* flaw = book_.flaw(column);
        const std::string caption = kCaptions[column - 1];
        if (!flaw) {
            if (passed)
                return;
            std::string line(text);
            // After "Book Life value" rather than within it.
            const std::string named =
                line.find(caption + " value") != std::string::npos ? caption + " value" : caption;
            if (const auto at = line.find(named); quote && !blank(column) && at != std::string::npos)
                line.insert(at + named.size(), " " + quoted(column));
            fail(line);
            return;
        }
        if (flaw->kind == CellFlaw::Kind::Error)
            fail(caption + " holds the error " + flaw->text + " for row ");
        else if (flaw->kind == CellFlaw::Kind::NoResult)
            // The row number comes before the advice, which says what to do with the workbook.
            result_.failures.push_back(
                caption + " (" + columnName(column) + ") holds " + formulaWithoutResult(*flaw) + " for row " +
                row_ + ": open the workbook in a spreadsheet program, save it and import it again");
        else
            fail(caption + " can not be read (" + flaw->text + ") for row ");
    }

    // An amount in dollars: a cell that holds none fails with `requiredText` where one is required
    // (and passes where none is), a text that is no number with `numericText`, and an amount below 0
    // (or of 0 where one is required) as not positive.
    void amount(int column, const char* numericText, const char* requiredText = nullptr) {
        if (blank(column)) {
            if (requiredText)
                fail(requiredText);
            return;
        }
        const std::optional<double> n = number(column);
        if (!n)
            return test(column, false, numericText);
        if (*n < 0 || (requiredText && *n == 0))
            fail(std::string(kCaptions[column - 1]) + " " + quoted(column) + " must be positive for row ");
    }

    // A date: a cell that holds none fails with `requiredText` where one is required (and passes
    // where none is), any other that is no date names the text it holds.
    void dateTest(int column, const char* requiredText = nullptr) {
        if (blank(column)) {
            if (requiredText)
                fail(requiredText);
            return;
        }
        if (!date(column))
            test(column, false,
                 std::string(kCaptions[column - 1]) + " " + quoted(column) + " is not a date for row ",
                 false);
    }

    // A cell's value as the sheet shows it (a number formatted as a percentage with its sign:
    // "8000%" for 80), as text between quotes, as a log line can hold it: on one line, and cut
    // after its first kQuotedCharacters characters.
    std::string quoted(int column) const {
        const std::string* asShown = book_.shown(column);
        const std::string text = withoutControlCharacters(asShown ? *asShown : cell(column).toString()).text;
        const std::string shown = firstCharacters(text, kQuotedCharacters);
        return "'" + shown + (shown.size() < text.size() ? "...'" : "'");
    }
    void fail(const std::string& text) { result_.failures.push_back(text + row_); }

    const Workbook& book_;
    std::int32_t company_;
    std::string row_;
    RowCheck result_;
};

} // namespace

bool lifeInList(double life, const std::string& list) {
    const std::string shown = formatNumber(life);
    std::string_view rest = list;
    while (true) {
        const auto comma = rest.find(',');
        if (trimWhiteSpace(rest.substr(0, comma)) == shown)
            return true;
        if (comma == std::string_view::npos)
            return false;
        rest.remove_prefix(comma + 1);
    }
}

RowCheck checkImportRow(const Workbook& book, std::int32_t companyId) {
    return RowTests(book, companyId).run();
}

} // namespace qel::exchange
