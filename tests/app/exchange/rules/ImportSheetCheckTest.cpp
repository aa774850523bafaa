// The sheet check of the asset import: every column's failing and passing values, the method
// and life rules, the section 179 rule and the notes of column G, a vehicle's first-year limit,
// and several failures of one row in the order of the tests.
#include "app/exchange/rules/ImportSheetCheck.h"

#include "server/support/ImportSheet.h"
#include "tests/testsupport/FreshDatabase.h"
#include "tests/testsupport/ImportSheets.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace qel::exchange {
namespace {

using test::ImportColumn;
using Row = std::vector<Variant>;

// Tests checkImportRow, the per-row check of the asset import sheet, against the exact log texts
// it returns. Each test takes test::importRow's passing row and overwrites some of its cells. It
// writes the rows as an .xlsx or .xls workbook into a FreshDatabase folder and opens them as a
// Workbook. It then alternates import::nextAssetRow, which moves to the next data row, with
// checkImportRow, which reports that row's failures and notes. Expected texts are kept without
// their row number and get book.row() appended, so the rows must be read in the order they were
// written. The last test calls lifeInList directly on comma-separated life lists.
constexpr std::int32_t kCompany = 1;

// One table entry: the cells to overwrite on the passing row, and the failures and notes
// checkImportRow must return for that row. Both lists are compared as whole vectors, so their
// texts and their order count. The name goes to SCOPED_TRACE, so a failing comparison names its
// entry.
struct Case {
    const char* name;
    std::vector<std::pair<ImportColumn, Variant>> cells; // changed from the passing row
    std::vector<std::string> failures;                   // log texts, before the row number
    // Defaulted, so an entry written with three members expects no notes. The entry "a long name
    // of a failing row" shows that a failing row drops the note its long name would otherwise
    // bring.
    std::vector<std::string> notes = {};                 // the same, of a row without failures
};

// Every text ends in "for row " because the test appends the row number straight after it. The
// constants hold messages that quote no cell value. Messages that quote the refused value are
// written out in the table, as in "Company Id '2' is wrong for row ".
const std::string kCompanyWrong = "Company Id is wrong for row ";
const std::string kNameBlank = "Asset Name can not be blank for row ";
// Expected for an empty C and for a C of blanks alone, even no-break spaces. Such a cell counts as
// missing, not as text that fails to be numeric.
const std::string kCost = "Cost is required for row ";
const std::string kCostNumeric = "Cost must be numeric for row ";
const std::string kCostPositive = "Cost must be positive for row ";
const std::string kBonus = "Bonus Allowance must be numeric for row ";
const std::string kMethod = "Invalid Depreciation method for row ";
const std::string kInService = "In-Service date is required for row ";
// A date the reader cannot take, quoted.
std::string notADate(const std::string& text) {
    // notADate("soon") gives "In-Service date 'soon' is not a date for row ". The table shows how
    // the text is quoted: a line break comes back as a blank ("3/15\n2024" as '3/15 2024'), and a
    // text of 50 characters as its first 40 followed by three dots.
    return "In-Service date '" + text + "' is not a date for row ";
}
const std::string kType179 = "Type_179 must be True or False for row ";
const std::string kConvention = "Convention needs to be between 1 & 4 for row ";
const std::string kLife = "Life is required for row ";
const std::string k179 = "179 deduction must be numeric for row ";
const std::string kBookLife = "Book Life value is wrong for row ";
const std::string kBookCost = "Book Cost must be numeric for row ";
const std::string kBusiness = "Business % needs to be between .1 & 1 for row ";
const std::string kAccount = "General Ledger must be numeric for row ";
const std::string kSoldAmount = "Sold Amount must be numeric for row ";
// Spelled as the check writes it: the comparison is by whole string, so this text must match
// letter for letter.
const std::string kSalvage = "Salavge amount isn't numeric for row ";
const std::string kMacrsLife = "MACRS life is wrong for row ";
const std::string kMacrs150Life = "MACRS 150 life is wrong for row ";
const std::string kAdsLife = "ADS life is wrong for row ";
const std::string kListedLife = "Listed life needs to be 5 for row ";
const std::string kHalfOrQuarter = "Convention needs to be 1 or 2 for row ";
const std::string kMidMonth = "Convention needs to be 3 for row ";
// Expected for method 10 when J or L holds a nonzero life, negative ones included. Empty or 0 in
// both columns passes.
const std::string kNoLives = "Tax and Book Life must be zero for row ";
// Comes from the basis as a whole, not from one column. "basis below 0" and "basis of 0" differ
// only in salvage, 101 against 100, with 600 of 179 and 300 of allowance, so one dollar more turns
// an allowed basis of 0 into a refusal. At 0.6 business use a cost of 1001 gives 600.6, and 600 +
// 1 leaves -0.4, which passes.
const std::string kBasis = "Basis needs to be greater then zero for row ";
const std::string kNameCut = "Asset Name (B) is longer than 35 characters: its first 35 are stored for row ";
const std::string kNotesCut = "Notes (S) is longer than 75 characters: its first 75 are stored for row ";
// A note, not a failure: the row passes and G is stored as FALSE. The passing row is
// declining-balance property used over half for business. Changes that make it straight line (E
// 4), amortized (E 3), ADS (E 2), non-depreciable (E 10), real property of 27.5 or 39 years, or
// used 50 % or less bring this note.
const std::string kNotProperty =
    "Type_179 (G) is TRUE, but the asset takes no 179 deduction (H) and is not "
    "declining-balance property used more than 50 % for business: FALSE is stored "
    "for row ";
// The converse note: G says FALSE while the row is declining-balance property used over half for
// business, as with G given as "n" or " false ".
const std::string kDeclining = "Type_179 (G) is FALSE, but the asset is declining-balance property used more "
                               "than 50 % for business: TRUE is stored for row ";
// A 179 amount in H makes TRUE the stored value even on a building, which brings no kDeclining
// note since it is not declining-balance property.
const std::string kDeduction =
    "Type_179 (G) is FALSE, but the asset takes a 179 deduction (H): TRUE is stored "
    "for row ";
// Refused only on 27.5-year property; in the table a 39-year building takes a 179 deduction
// without a failure.
const std::string k179Rental =
    "179 deduction (H) is not allowed on residential rental property (27.5 years) for row ";
const std::string k179HalfUse =
    "179 deduction (H) is not allowed on property used 50 % or less for business for row ";
// At 0.5 business use the allowance on listed property (E 9) is still refused, while 0.505 passes,
// so the line lies strictly above one half.
const std::string kAllowanceHalfUse =
    "Bonus Allowance (D) is not allowed on listed property used 50 % or less for business for row ";

// An in-service date in January 1900, the month of the program's "no date".
std::string inServiceBefore1900(const std::string& shown) {
    // inServiceBefore1900("01/01/1900") is the text for the program's "no date" itself. February
    // 1, 1900 passes and January 31 fails, so the check goes by month, not by day.
    return "In-Service date (F) " + shown +
           " lies before February 1900, the first month of the program's dates, for row ";
}
// Quotes the amount, 500, so it matches only entries whose Q is 500. The asset keeps the amount
// but is stored as not sold.
const std::string kSoldWithoutDate =
    "Sold Amount (Q) 500 has no Sold date (P): the asset is stored as not sold, with the amount, for row ";
// An explicit 01/01/1900 in P counts as no sale date, like an empty P. With Q left as the passing
// row has it, the same date brings no note.
const std::string kSoldOnNoDate =
    "Sold Amount (Q) 500 has the Sold date (P) 01/01/1900, the program's \"no date\": "
    "the asset is stored as not sold, with the amount, for row ";

using test::A, test::B, test::C, test::D, test::E, test::F, test::G, test::H, test::I, test::J, test::K,
    test::L, test::M, test::N, test::O, test::P, test::Q, test::R;

// A default Variant, standing for an empty cell in the table. It differs from " ", a cell holding
// one blank, which D, K and P accept, while B, C and F treat it as missing.
const Variant kEmpty;

// The passing row is a MACRS 7-year half-year desk of company 1 (test::importRow), marked TRUE in
// column G. A passing row whose G says other than the section 179 rule is noted.
const std::vector<Case> kCases = {
    {"passing row", {}, {}},
    {"A another company", {{A, 2}}, {"Company Id '2' is wrong for row "}},
    {"A company as text", {{A, "1"}}, {}},
    {"A no number", {{A, "one"}}, {"Company Id 'one' is wrong for row "}},
    {"B empty", {{B, kEmpty}}, {kNameBlank}},
    {"B one blank", {{B, " "}}, {kNameBlank}},
    {"C empty", {{C, kEmpty}}, {kCost}},
    {"C one blank", {{C, " "}}, {kCost}},
    {"C zero", {{C, 0}}, {"Cost '0' must be positive for row "}},
    {"C negative", {{C, -5}}, {"Cost '-5' must be positive for row ", kBasis}},
    {"C no number", {{C, "abc"}}, {"Cost 'abc' must be numeric for row "}},
    {"C number with letters", {{C, "12abc"}}, {"Cost '12abc' must be numeric for row "}},
    {"C with grouping", {{C, "12,000.00"}}, {"Cost '12,000.00' must be numeric for row "}},
    {"C with a dollar sign", {{C, "$12,000"}}, {"Cost '$12,000' must be numeric for row "}},
    {"C a Yes/No", {{C, true}}, {"Cost 'True' must be numeric for row "}},
    {"C number as text", {{C, " 1000.5 "}}, {}},
    // Blanks a person cannot see around a number: no-break, narrow and ideographic spaces.
    {"C between no-break spaces", {{C, "\u00A01234.50\u00A0"}}, {}},
    {"C after an ideographic space", {{C, "\u30001000 \u202F"}}, {}},
    {"C no-break spaces alone", {{C, "\u00A0\u00A0"}}, {kCost}},
    {"C a cent", {{C, 0.01}}, {}},
    {"D one blank", {{D, " "}}, {}},
    {"D number", {{C, 10000}, {D, 7500}}, {}},
    {"D number as text", {{D, "12.5"}}, {}},
    {"D no number", {{D, "half"}}, {"Bonus Allowance 'half' must be numeric for row "}},
    {"D thousands separator", {{D, "1,250"}}, {"Bonus Allowance '1,250' must be numeric for row "}},
    {"D negative", {{D, -5}}, {"Bonus Allowance '-5' must be positive for row "}},
    {"D zero", {{D, 0}}, {}},
    {"E zero", {{E, 0}}, {"Invalid Depreciation method '0' for row "}},
    {"E 5", {{E, 5}}, {"Invalid Depreciation method '5' for row "}},
    {"E 12", {{E, 12}}, {"Invalid Depreciation method '12' for row "}},
    {"E empty", {{E, kEmpty}}, {kMethod}},
    {"E 10 non-depreciable", {{E, 10}, {J, 0}, {L, 0}}, {}, {kNotProperty}},
    {"E 4 straight line", {{E, 4}}, {}, {kNotProperty}},
    {"E 3 amortize", {{E, 3}}, {}, {kNotProperty}},
    {"F empty", {{F, kEmpty}}, {kInService}},
    {"F one blank", {{F, " "}}, {kInService}},
    {"F no date", {{F, "soon"}}, {notADate("soon")}},
    {"F month 13", {{F, "13/1/2010"}}, {notADate("13/1/2010")}},
    {"F two-digit year", {{F, "3/15/24"}}, {notADate("3/15/24")}},
    {"F day first", {{F, "15.03.2024"}}, {notADate("15.03.2024")}},
    {"F month and year", {{F, "March 2024"}}, {notADate("March 2024")}},
    {"F date and time", {{F, "3/15/2024 10:30"}}, {notADate("3/15/2024 10:30")}},
    {"F a serial no date holds", {{F, -5}}, {notADate("-5")}},
    {"F text on two lines", {{F, "3/15\n2024"}}, {notADate("3/15 2024")}},
    {"F long text", {{F, std::string(50, 'x')}}, {notADate(std::string(40, 'x') + "...")}},
    {"F date as text", {{F, "7/1/2010"}}, {}},
    {"F ISO date as text", {{F, "2010-07-01"}}, {}},
    {"G empty", {{G, kEmpty}}, {kType179}},
    // G and K read Yes/No by one rule.
    {"G yes", {{G, "yes"}}, {}},
    {"G Y", {{G, "Y"}}, {}},
    {"G n", {{G, "n"}}, {}, {kDeclining}},
    {"G maybe", {{G, "maybe"}}, {"Type_179 'maybe' must be True or False for row "}},
    {"G 2", {{G, 2}}, {"Type_179 '2' must be True or False for row "}},
    {"G TRUE as text", {{G, "TRUE"}}, {}},
    {"G false as text", {{G, " false "}}, {}, {kDeclining}},
    {"G true", {{G, true}}, {}},
    {"I zero", {{I, 0}}, {"Convention '0' needs to be between 1 & 4 for row ", kHalfOrQuarter}},
    {"I 5", {{I, 5}}, {"Convention '5' needs to be between 1 & 4 for row ", kHalfOrQuarter}},
    {"I 7", {{I, 7}}, {"Convention '7' needs to be between 1 & 4 for row ", kHalfOrQuarter}},
    {"I half", {{I, 1.5}}, {"Convention '1.5' needs to be between 1 & 4 for row ", kHalfOrQuarter}},
    {"I 4 for straight line", {{E, 4}, {I, 4}}, {}, {kNotProperty}},
    {"J empty", {{J, kEmpty}}, {kLife, kMacrsLife}},
    {"J negative", {{E, 4}, {J, -3}}, {"Life '-3' is required for row "}},
    {"J no number", {{J, "seven"}}, {"Life 'seven' must be numeric for row ", kMacrsLife}},
    {"H no number", {{H, "lots"}}, {"179 deduction 'lots' must be numeric for row "}},
    {"H number", {{C, 10000}, {H, 2500}}, {}},
    {"H negative", {{H, -100}}, {"179 deduction '-100' must be positive for row "}},
    {"L 80", {{L, 80}}, {"Book Life value '80' is wrong for row "}},
    {"L 75", {{L, 75}}, {"Book Life value '75' is wrong for row "}},
    {"L zero", {{L, 0}}, {"Book Life value '0' is wrong for row "}},
    {"L no number", {{L, "long"}}, {"Book Life value 'long' is wrong for row "}},
    {"L 74.5", {{L, 74.5}}, {}},
    {"L empty", {{L, kEmpty}}, {}},
    {"M no number", {{M, "much"}}, {"Book Cost 'much' must be numeric for row "}},
    {"M empty", {{M, kEmpty}}, {}},
    {"M negative", {{M, -1000}}, {"Book Cost '-1000' must be positive for row "}},
    {"N zero", {{N, 0}}, {"Business % '0' needs to be between .1 & 1 for row "}},
    {"N above 1", {{N, 1.5}}, {"Business % '1.5' needs to be between .1 & 1 for row "}},
    {"N no number", {{N, "most"}}, {"Business % 'most' needs to be between .1 & 1 for row "}},
    {"N three quarters", {{N, 0.75}}, {}},
    // The range the refusal names: .1 to 1, both taken.
    {"N a tenth", {{N, 0.1}}, {}, {kNotProperty}},
    {"N below a tenth", {{N, 0.08}}, {"Business % '0.08' needs to be between .1 & 1 for row "}},
    {"N 0.8 % as text", {{N, "0.8 %"}}, {"Business % '0.8 %' needs to be between .1 & 1 for row "}},
    {"N 10% as text", {{N, "10%"}}, {}, {kNotProperty}},
    // Typed as a percentage, read as a cell formatted 80 % is.
    {"N 80 % as text", {{N, "80 %"}}, {}},
    {"N 80% as text", {{N, "80%"}}, {}},
    {"N 150% as text", {{N, "150%"}}, {"Business % '150%' needs to be between .1 & 1 for row "}},
    {"N percent sign alone", {{N, "%"}}, {"Business % '%' needs to be between .1 & 1 for row "}},
    {"N empty", {{N, kEmpty}}, {}},
    {"O no number", {{O, "Equipment"}}, {"General Ledger 'Equipment' must be numeric for row "}},
    {"O number", {{O, 3}}, {}},
    {"P no date", {{P, "sold"}}, {"Sold date 'sold' is not a date for row "}},
    {"P day first", {{P, "30.06.2014"}}, {"Sold date '30.06.2014' is not a date for row "}},
    {"P one blank", {{P, " "}}, {}},
    {"P date", {{P, Date(2014, 6, 30)}}, {}},
    {"Q no number", {{Q, "some"}}, {"Sold Amount 'some' must be numeric for row "}},
    {"Q number",
     {{Q, 9000}},
     {},
     {"Sold Amount (Q) 9000 has no Sold date (P): the asset is stored as not sold, with the amount, for "
      "row "}},
    {"Q negative", {{Q, -9000}}, {"Sold Amount '-9000' must be positive for row "}},
    {"R no number", {{R, "scrap"}}, {"Salavge amount 'scrap' isn't numeric for row "}},
    {"R number", {{R, 120}}, {}},
    {"R negative", {{R, -120}}, {"Salavge amount '-120' must be positive for row "}},
    {"K maybe", {{K, "maybe"}}, {"Vehicle (K) 'maybe' must be Yes or No for row "}},
    {"K x", {{K, "x"}}, {"Vehicle (K) 'x' must be Yes or No for row "}},
    {"K 2", {{K, 2}}, {"Vehicle (K) '2' must be Yes or No for row "}},
    {"K TRUE", {{K, true}}, {}},
    {"K Y", {{K, "Y"}}, {}},
    {"K one", {{K, 1}}, {}},
    {"K No", {{K, "No"}}, {}},
    {"K one blank", {{K, " "}}, {}},
    {"S is not tested", {{test::S, "anything"}}, {}},
    // A name or notes longer than the asset window's boxes hold are cut, and noted.
    {"B of 35 characters", {{B, std::string(35, 'b')}}, {}},
    {"B of 36 characters", {{B, std::string(36, 'b')}}, {}, {kNameCut}},
    {"S of 76 characters", {{test::S, std::string(76, 's')}}, {}, {kNotesCut}},
    {"B, G and S noted in order",
     {{B, std::string(40, 'b')}, {G, false}, {test::S, std::string(80, 's')}},
     {},
     {kNameCut, kDeclining, kNotesCut}},
    {"a long name of a failing row",
     {{B, std::string(40, 'b')}, {C, 0}},
     {"Cost '0' must be positive for row "}},
    // A cost or book cost of fractions of a cent is stored in cents, and noted.
    {"C of cents", {{C, 1250.25}}, {}},
    {"C and M of fractions of a cent",
     {{C, 1000.005}, {M, "1000.015"}},
     {},
     {"Cost (C) 1000.005 is stored in cents: 1000 for row ",
      "Book Cost (M) 1000.015 is stored in cents: 1000.02 for row "}},
    // The method rules.
    {"MACRS life 1", {{J, 1}}, {kMacrsLife}},
    {"MACRS life 2", {{J, 2}}, {kMacrsLife}},
    {"MACRS life 7.5", {{J, 7.5}}, {kMacrsLife}},
    {"MACRS life 27.5 mid-month", {{J, 27.5}, {I, 3}}, {}, {kNotProperty}},
    {"MACRS life 27.5 half year", {{J, 27.5}, {I, 1}}, {kMidMonth}},
    {"MACRS life 39 mid-month", {{J, 39}, {I, 3}}, {}, {kNotProperty}},
    {"MACRS life 5 mid-month", {{J, 5}, {I, 3}}, {kHalfOrQuarter}},
    {"MACRS life 20 mid-quarter", {{J, 20}, {I, 2}}, {}},
    {"MACRS 150 life 15", {{E, 11}, {J, 15}}, {}},
    {"MACRS 150 life 25", {{E, 11}, {J, 25}}, {kMacrs150Life}},
    {"ADS life 20", {{E, 2}, {J, 20}}, {}, {kNotProperty}},
    {"ADS life 40", {{E, 2}, {J, 40}}, {}, {kNotProperty}},
    {"ADS life 7", {{E, 2}, {J, 7}}, {kAdsLife}},
    {"ADS life 5 none", {{E, 2}, {J, 5}, {I, 4}}, {kHalfOrQuarter}},
    {"Listed life 5", {{E, 9}, {J, 5}}, {}},
    {"Listed life 7", {{E, 9}, {J, 7}}, {kListedLife}},
    // Land and other property that is not depreciated has neither a tax nor a book life.
    {"Non-Depr without lives", {{E, 10}, {J, kEmpty}, {L, kEmpty}}, {}, {kNotProperty}},
    {"Non-Depr with a life", {{E, 10}, {J, 7}, {L, 0}}, {kNoLives}},
    {"Non-Depr with a book life", {{E, 10}, {J, 0}, {L, 5}}, {kNoLives}},
    {"Non-Depr with a negative life", {{E, 10}, {J, -1}, {L, 0}}, {kNoLives}},
    {"Non-Depr with a negative book life",
     {{E, 10}, {J, 0}, {L, -1}},
     {"Book Life value '-1' is wrong for row ", kNoLives}},
    {"straight line without a life",
     {{E, 4}, {J, 0}, {L, 0}},
     {"Life '0' is required for row ", "Book Life value '0' is wrong for row "}},
    // The basis the processing runs with: below 0 refused, 0 (all of it expensed) taken.
    {"basis below 0", {{H, 600}, {D, 300}, {R, 101}}, {kBasis}},
    {"basis of 0", {{H, 600}, {D, 300}, {R, 100}}, {}},
    {"basis of the business share below 0", {{N, 0.6}, {H, 400}, {D, 201}}, {kBasis}},
    {"basis less than half a dollar below 0", {{N, 0.6}, {C, 1001}, {H, 600}, {D, 1}}, {}},
    // Several failures of one row, in the order of the tests (I before J before H).
    {"company and cost",
     {{A, 2}, {C, 0}},
     {"Company Id '2' is wrong for row ", "Cost '0' must be positive for row "}},
    {"convention, life and the rules",
     {{I, 0}, {J, 0}},
     {"Convention '0' needs to be between 1 & 4 for row ", "Life '0' is required for row ", kMacrsLife,
      kHalfOrQuarter}},
    {"H after J, R last",
     {{R, "x"}, {H, "y"}, {J, 0}},
     {"Life '0' is required for row ", "179 deduction 'y' must be numeric for row ",
      "Salavge amount 'x' isn't numeric for row ", kMacrsLife}},
    // A vehicle (K) against the first-year limit of a passenger car placed in service in its year,
    // the limit the processing runs it with.
    {"vehicle without deductions", {{C, 30000}, {K, "Yes"}, {F, Date(2012, 3, 1)}, {N, 0.8}}, {}},
    {"vehicle 179 at the limit", {{C, 30000}, {K, "yes"}, {F, Date(2012, 3, 1)}, {N, 0.8}, {H, 2528}}, {}},
    {"vehicle 179 above the limit",
     {{C, 30000}, {K, "yes"}, {F, Date(2012, 3, 1)}, {N, 0.8}, {H, 2529}},
     {"179 deduction (H) is above the vehicle's first-year limit of 2528 (3160 x 0.8 business use) for "
      "row "}},
    {"vehicle 179 and allowance above the limit",
     {{K, "yes"}, {F, Date(2012, 3, 1)}, {N, 0.8}, {C, 30000}, {H, 2000}, {D, 7000}},
     {"Bonus Allowance (D) and 179 deduction (H) together are above the vehicle's first-year limit of "
      "8928 (11160 x 0.8 business use) for row "}},
    {"vehicle 50 % allowance at its limit", {{K, "yes"}, {F, Date(2012, 3, 1)}, {C, 30000}, {D, 11160}}, {}},
    // The allowance counts with its cents, as the engine takes it and the asset window checks it.
    {"vehicle 50 % allowance cents above its limit",
     {{K, "yes"}, {F, Date(2012, 3, 1)}, {C, 30000}, {D, 11160.4}},
     {"Bonus Allowance (D) and 179 deduction (H) together are above the vehicle's first-year limit of "
      "11160 (11160 x 1 business use) for row "}},
    {"vehicle 50 % allowance above its limit",
     {{K, "yes"}, {F, Date(2012, 3, 1)}, {C, 30000}, {D, 15000}},
     {"Bonus Allowance (D) and 179 deduction (H) together are above the vehicle's first-year limit of "
      "11160 (11160 x 1 business use) for row "}},
    {"vehicle 30 % allowance of 2003 within its limit",
     {{K, "yes"}, {F, Date(2003, 3, 1)}, {C, 20000}, {D, 6000}},
     {}},
    {"vehicle 30 % allowance of 2003 with 179 above its limit",
     {{K, "yes"}, {F, Date(2003, 3, 1)}, {C, 20000}, {D, 6000}, {H, 2000}},
     {"Bonus Allowance (D) and 179 deduction (H) together are above the vehicle's first-year limit of "
      "7660 (7660 x 1 business use) for row "}},
    {"vehicle in a year without limits",
     {{C, 30000}, {K, "yes"}, {F, Date(1996, 3, 1)}},
     {"Vehicle (K) has no vehicle limits of 1996 (Maintenance\\Auto Max Limits) for row "}},
    {"vehicle allowance in a year without a bonus limit",
     {{C, 30000}, {K, "yes"}, {F, Date(2005, 3, 1)}, {D, 300}},
     {"Vehicle (K) has no first-year vehicle limit with the 50 % allowance of 2005 (Maintenance\\Auto "
      "Max Limits) for row "}},
    {"no vehicle above any limit", {{C, 30000}, {K, "no"}, {F, Date(2012, 3, 1)}, {N, 0.8}, {H, 5000}}, {}},
    {"vehicle without an in-service date",
     {{C, 30000}, {K, "yes"}, {F, "soon"}, {H, 5000}},
     {notADate("soon")}},
    // A 179 deduction on property that may take none (after the method rules, before a
    // vehicle's limit); other real property may take one.
    {"179 on a building", {{C, 500000}, {J, 39}, {I, 3}, {H, 50000}}, {}},
    {"179 on a rental house", {{C, 200000}, {J, 27.5}, {I, 3}, {H, 10000}}, {k179Rental}},
    {"179 on a car at 40 %", {{C, 30000}, {E, 9}, {J, 5}, {N, 0.4}, {H, 3000}}, {k179HalfUse}},
    {"179 on a patent",
     {{C, 15000}, {E, 3}, {J, 15}, {H, 2000}},
     {"179 deduction (H) is not allowed on amortized property for row "}},
    {"179 on land",
     {{E, 10}, {J, 0}, {L, 0}, {H, 1}},
     {"179 deduction (H) is not allowed on property that is not depreciated for row "}},
    {"179 no number on a rental house",
     {{J, 27.5}, {I, 3}, {H, "lots"}},
     {"179 deduction 'lots' must be numeric for row "}},
    // A special allowance on listed property used 50 % or less (after the section 179 rule, before
    // a vehicle's limit); other property may take one at any business use.
    {"allowance on a car at 40 %", {{C, 30000}, {E, 9}, {J, 5}, {N, 0.4}, {D, 6000}}, {kAllowanceHalfUse}},
    {"allowance on a car at 50 %", {{C, 30000}, {E, 9}, {J, 5}, {N, 0.5}, {D, 7500}}, {kAllowanceHalfUse}},
    {"allowance on a car at 50.5 %", {{C, 30000}, {E, 9}, {J, 5}, {N, 0.505}, {D, 7575}}, {}},
    {"car at 40 % without an allowance", {{C, 30000}, {E, 9}, {J, 5}, {N, 0.4}, {G, false}}, {}},
    {"allowance on a machine at 40 %", {{C, 10000}, {N, 0.4}, {D, 2000}}, {}, {kNotProperty}},
    {"allowance and 179 on a vehicle at 40 %",
     {{C, 30000}, {E, 9}, {J, 5}, {N, 0.4}, {D, 6000}, {H, 100}, {K, "yes"}, {F, Date(2012, 3, 1)}},
     {k179HalfUse, kAllowanceHalfUse,
      "Bonus Allowance (D) and 179 deduction (H) together are above the vehicle's first-year limit of "
      "4464 (11160 x 0.4 business use) for row "}},
    // Column G against the rule: noted only where they differ and the row passes.
    {"machine with 179 marked TRUE", {{C, 10000}, {H, 2500}}, {}},
    {"building marked FALSE", {{G, false}, {J, 39}, {I, 3}}, {}},
    {"building with 179 marked FALSE",
     {{C, 500000}, {G, false}, {J, 39}, {I, 3}, {H, 50000}},
     {},
     {kDeduction}},
    {"machine at 50 % marked TRUE", {{N, 0.5}}, {}, {kNotProperty}},
    {"failing building marked TRUE", {{J, 39}, {I, 1}}, {kMidMonth}},
    // Dates the processing cannot take, compared by their months as the import stores them.
    {"sold in its in-service month", {{F, Date(2024, 3, 15)}, {P, Date(2024, 3, 1)}, {Q, 100}}, {}},
    {"sold the month before its in-service month",
     {{F, Date(2024, 3, 1)}, {P, Date(2024, 2, 29)}, {Q, 100}},
     {"Sold date (P) 02/29/2024 lies before the In-Service date (F) 03/01/2024 for row "}},
    {"sold years before its in-service date",
     {{F, Date(2024, 3, 15)}, {P, Date(2023, 6, 30)}, {Q, 4000}},
     {"Sold date (P) 06/30/2023 lies before the In-Service date (F) 03/15/2024 for row "}},
    {"in service in February 1900", {{F, Date(1900, 2, 1)}}, {}},
    {"in service on the no date", {{F, Date(1900, 1, 1)}}, {inServiceBefore1900("01/01/1900")}},
    {"in service in January 1900 and sold after",
     {{F, Date(1900, 1, 31)}, {P, Date(2024, 1, 1)}, {Q, 1}},
     {inServiceBefore1900("01/31/1900")}},
    {"sold in January 1900",
     {{P, Date(1900, 1, 2)}, {Q, 100}},
     {"Sold date (P) 01/02/1900 lies before February 1900, the first month of the program's dates, for "
      "row "}},
    {"sold in 1900",
     {{P, Date(1900, 5, 10)}},
     {"Sold date (P) 05/10/1900 lies before the In-Service date (F) 07/01/2010 for row "}},
    // A sale amount without a sale date, and amounts of fractions of a cent, noted.
    {"sold on the no date", {{P, Date(1900, 1, 1)}, {Q, 500}}, {}, {kSoldOnNoDate}},
    {"sold on the no date for nothing", {{P, Date(1900, 1, 1)}}, {}},
    {"sold without a date", {{Q, 500}}, {}, {kSoldWithoutDate}},
    {"sold for nothing without a date", {{Q, 0}}, {}},
    {"cent fractions in D, H and R",
     {{D, 300.125}, {H, 100.005}, {R, 0.015}},
     {},
     {"Bonus Allowance (D) 300.125 is stored in cents: 300.12 for row ",
      "179 deduction (H) 100.005 is stored in cents: 100 for row ",
      "Salavge amount (R) 0.015 is stored in cents: 0.02 for row "}},
    {"cents in D, H and R", {{D, 300.12}, {H, 100.01}, {R, 0.5}}, {}},
};

// Every check looks the row's method up in the database, a vehicle's limits too.
TEST(ImportSheetCheck, EveryColumnAndRule) {
    // Every entry shares this one database and the one workbook in its folder. fresh lives until
    // the end of the test, after the last check has read the database.
    test::FreshDatabase fresh;
    std::vector<Row> rows;
    // Rows are built in table order, so the n-th entry becomes the n-th data row, which the
    // reading loop below relies on.
    for (const Case& c : kCases) {
        Row row = test::importRow(kCompany);
        // column is an ImportColumn used as the cell's index. Only the listed cells change, so
        // each failure or note an entry expects comes from its own cells set against an otherwise
        // passing row.
        for (const auto& [column, value] : c.cells)
            row[column] = value;
        rows.push_back(row);
    }
    const auto path = fresh.folder() / "check.xlsx";
    // All entries go into one sheet, written once as .xlsx; the .xls reading is covered by the
    // tests further down.
    test::writeXlsx(path, test::importSheet(rows));

    Workbook book(path.string());
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // ASSERT, not EXPECT: if the workbook ran out of rows early, the remaining entries would
        // be compared against the wrong row, so the test stops here.
        ASSERT_TRUE(import::nextAssetRow(book));
        // Appends the current sheet row number to each expected text. In the tests below the first
        // data row reports as row 2, so the second entry, "A another company", expects its text to
        // end in "row 3".
        const auto numbered = [&](const std::vector<std::string>& texts) {
            std::vector<std::string> lines;
            for (const std::string& text : texts)
                lines.push_back(text + std::to_string(book.row()));
            return lines;
        };
        // Checks the row nextAssetRow has just moved to, for kCompany. That is the same company
        // test::importRow filled into A, which is why an A of 2 fails and an A of "1" passes.
        const RowCheck check = checkImportRow(book, kCompany);
        // Compared as whole vectors: an extra, missing or reordered text fails the entry.
        EXPECT_EQ(check.failures, numbered(c.failures));
        EXPECT_EQ(check.notes, numbered(c.notes));
    }
    // One data row per entry and no more. A row read beyond the table would be a sheet row the
    // loop never checked.
    EXPECT_FALSE(import::nextAssetRow(book));
}

// A number refused is quoted as the sheet shows it: a business use of 80 or 0.008 in a cell
// formatted as a percentage is "8000%" or "1%" in the sheet (0.008 is below the .1 the refusal
// names); a cost of -12.5 in a percentage of two places "-1250.00%". The workbook is written by
// libxlsxwriter.
TEST(ImportSheetCheck, ARefusedNumberIsQuotedAsTheSheetShowsIt) {
    test::FreshDatabase fresh;
    // This local Row hides the file's Row alias inside this test, so the sheet rows below are
    // spelled out as vectors of Variant.
    struct Row {
        double business;
        double cost;
        std::vector<std::string> failures;
    };
    // Row numbers are written into the texts by hand, 2 to 5, so these entries must stay in sheet
    // order. 80 in a 0% cell shows 8000%, 0.008 shows 0.8 % rounded to 1%, and -12.5 in a 0.00%
    // cell shows -1250.00%. The negative cost also brings the basis failure, and 0.75 with 1000
    // passes.
    const std::vector<Row> cases = {
        {80, 1000, {"Business % '8000%' needs to be between .1 & 1 for row 2"}},
        {0.008, 1000, {"Business % '1%' needs to be between .1 & 1 for row 3"}},
        {0.75,
         -12.5,
         {"Cost '-1250.00%' must be positive for row 4", "Basis needs to be greater then zero for row 4"}},
        {0.75, 1000, {}},
    };
    std::vector<std::vector<Variant>> rows;
    for (const Row& c : cases) {
        auto row = test::importRow(kCompany);
        row[N] = c.business;
        row[C] = c.cost;
        rows.push_back(row);
    }
    // The same in both formats: an .xls cell names its format through its cell format (XF).
    for (const char* name : {"percent.xlsx", "percent.xls"}) {
        SCOPED_TRACE(name);
        const auto path = fresh.folder() / name;
        // Each writer takes its own options type; the column formats given are the same in both.
        if (path.extension() == ".xls") {
            test::XlsOptions options;
            // N is shown as a whole percentage and C as a percentage with two places. The values
            // written stay 80, 0.008, -12.5 and the rest; only how the sheet shows them changes.
            options.columnFormats = {{N, "0%"}, {C, "0.00%"}};
            test::writeXls(path, test::importSheet(rows), options);
        } else {
            test::XlsxOptions options;
            options.columnFormats = {{N, "0%"}, {C, "0.00%"}};
            test::writeXlsx(path, test::importSheet(rows), options);
        }
        // A new Workbook for each file, so nextAssetRow starts again at the first data row.
        Workbook book(path.string());
        for (const Row& c : cases) {
            ASSERT_TRUE(import::nextAssetRow(book));
            // Only failures are compared here; notes are not checked in this test.
            EXPECT_EQ(checkImportRow(book, kCompany).failures, c.failures);
        }
    }
}

// A vehicle's 179 deduction counts in whole dollars by the one rule, read at 15 digits as the
// processing deducts it: 2,750 x 0.69 is 1,897.4999999999998 in binary (an .xls cell keeps it so),
// the 1,897.50 it stands for, 1,898, above 3,160 x 0.6004 = 1,897.264, however the cell's number is
// read (rounded without the 15-digit reading it was 1,897, and passed).
TEST(ImportSheetCheck, AVehicles179IsReadAsTheProcessingDeductsIt) {
    test::FreshDatabase fresh;
    Row row = test::importRow(kCompany);
    // A vehicle of cost 30000 placed in service in March 2012, whose first-year base without an
    // allowance is 3160, as the table's vehicle entries show.
    row[C] = 30000;
    row[K] = "yes";
    row[F] = Date(2012, 3, 1);
    // 0.6004 makes the limit 3160 x 0.6004 = 1897.264, just below 1897.5, so how the deduction is
    // rounded decides the case.
    row[N] = 0.6004;
    // Written as a product, so the double holds 1897.4999999999998 rather than 1897.5. Typed as
    // 1897.5, the cell would not exercise the 15-digit reading.
    row[H] = 2750 * 0.69;
    // .xls, the format the header names as keeping the binary value as written.
    const auto path = fresh.folder() / "vehicle.xls";
    test::writeXls(path, test::importSheet({row}));
    Workbook book(path.string());
    ASSERT_TRUE(import::nextAssetRow(book));
    // The limit is quoted with its three decimals, and the business use with its four.
    EXPECT_EQ(
        checkImportRow(book, kCompany).failures,
        std::vector<std::string>{"179 deduction (H) is above the vehicle's first-year limit of 1897.264 "
                                 "(3160 x 0.6004 business use) for row 2"});
}

// The .xls counterpart of the G and F entries: a boolean TRUE in G and a real date in F pass on
// the first data row. On the second data row the number 2 in G is refused, quoted as '2' with row
// 3.
TEST(ImportSheetCheck, XlsYesNoAndDates) {
    test::FreshDatabase fresh;
    Row yes = test::importRow(kCompany);
    yes[G] = true;
    yes[F] = Date(2011, 3, 15);
    Row two = test::importRow(kCompany);
    two[G] = 2;
    const auto path = fresh.folder() / "check.xls";
    test::writeXls(path, test::importSheet({yes, two}));

    Workbook book(path.string());
    ASSERT_TRUE(import::nextAssetRow(book));
    EXPECT_EQ(checkImportRow(book, kCompany).failures, std::vector<std::string>{});
    ASSERT_TRUE(import::nextAssetRow(book));
    EXPECT_EQ(checkImportRow(book, kCompany).failures,
              std::vector<std::string>{"Type_179 '2' must be True or False for row 3"});
}

// Each names the error it holds, in the order of the tests.
TEST(ImportSheetCheck, CellsHoldingErrorsFailTheirColumn) {
    test::FreshDatabase fresh;
    const auto path = fresh.folder() / "errors.xls";
    auto row = test::importRow(kCompany);
    // Builds a formula on the sheet's single data row whose stored result is the error #DIV/0!.
    // That error text is what each failure quotes.
    const auto error = [](std::size_t column) {
        test::SheetFormula f;
        f.row = 1;
        f.column = column;
        f.formula = "=1/0";
        f.error = "#DIV/0!";
        return f;
    };
    test::XlsOptions options;
    // Errors in C, D, F, K and S. S accepts any text in the table, yet an error there still fails
    // the row.
    options.formulas = {error(C), error(D), error(F), error(K), error(test::S)};
    test::writeXls(path, test::importSheet({row}), options);
    Workbook book(path.string());
    ASSERT_TRUE(import::nextAssetRow(book));
    // One failure for each error cell, in the order of the checks, which here matches the order of
    // the columns.
    EXPECT_EQ(checkImportRow(book, kCompany).failures,
              (std::vector<std::string>{"Cost holds the error #DIV/0! for row 2",
                                        "Bonus Allowance holds the error #DIV/0! for row 2",
                                        "In-Service date holds the error #DIV/0! for row 2",
                                        "Vehicle holds the error #DIV/0! for row 2",
                                        "Notes holds the error #DIV/0! for row 2"}));
}

// lifeInList matches a life against a comma-separated list. Blanks after commas are allowed, a
// fraction such as 27.5 matches its entry, and 7.5 is found in neither 7 nor 10.
TEST(ImportSheetCheck, LifeLists) {
    struct Case {
        double life;
        const char* list;
        bool in;
    };
    // Each entry gives a life, a list and whether the life is in it. The last three share one
    // list, so only the life differs between them.
    for (const Case c : {Case{27.5, "3,5,27.5,31.5", true}, Case{20, "5,6,9,10,12,18, 20, 40, 50", true},
                         Case{50, "5,6,9,10,12,18, 20, 40, 50", true}, Case{7.5, "3,5,7,10", false},
                         Case{2, "3,5,7,10", false}, Case{10, "3,5,7,10", true}}) {
        SCOPED_TRACE(c.life);
        EXPECT_EQ(lifeInList(c.life, c.list), c.in);
    }
}

} // namespace
} // namespace qel::exchange
