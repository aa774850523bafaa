// The books of an asset as the tax side stores them, read for the families that work a book's
// allowance and yearly rows again from the tax rules (allowances, tax-rows, vehicle-rows).
#pragma once

#include "tests/days/checks/Checks.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qel::days {

// One book of an asset as stored (the Federal book from the asset's own figures), for working its
// allowance and its yearly rows again from the tax rules.
struct TaxBook {
    std::int16_t book = 1;
    std::string method; // the method as stored: "MACRS", "MACRS 150", "ADS", "S/L", "Amortize", ...
    double life = 0;
    int convention = 4; // 1 half year, 2 mid-quarter, 3 mid-month, 4 none
    double cost = 0;
    double business = 1;
    double section179 = 0;
    double allowance = 0;
    double deductions = 0; // other deductions, or the book's salvage
    int bonusTenths = 0;   // the allowance choice: 3, 5, 10; 0 none
};

struct TaxAsset {
    std::int32_t asset = 0;
    Date start;              // the fiscal month placed in service
    Date sold;               // the fiscal month of its sale; no date when kept
    int calendarYear = 0;    // the calendar year placed in service, whose vehicle limits apply
    std::string vehicleType; // "" for no vehicle, else the type of tblMaxAuto ("Gas", "Truck/Van")
    bool imported = false;   // its Federal allowance choice is the one its allowance gives
    std::vector<TaxBook> books;

    bool isSold() const { return sold.year() > 1900; }
    std::string who(const TaxBook& b) const {
        return "asset " + std::to_string(asset) + " book " + std::to_string(b.book);
    }
};

// The company's assets with their books as stored, read once in a round of checks.
const std::vector<TaxAsset>& taxAssets(Checker& c);

// The allowance of a choice: its rate of the business share of the cost less the other
// deductions (a book's salvage) and the section 179 expense, never below 0. The Federal book keeps
// its cents; a book's is whole dollars.
double choiceAllowance(const TaxBook& b);
// The allowance a book's run deducts: the stored one; a typed vehicle's allowance of 30 % or 50 %
// that its first-year limit lowered is deducted whole, the limit holding back what it does not
// allow (an imported one deducts the allowance of its row, in every book).
double runAllowance(const TaxAsset& t, const TaxBook& b);
// The depreciable basis in whole dollars (a half to the even dollar): the business share of the
// cost less the section 179 expense, the allowance and the other deductions (a book's salvage).
double taxBasis(const TaxAsset& t, const TaxBook& b);

// A yearly row of a book.
struct TaxRow {
    int year = 0;
    long long depr = 0; // cents
    long long accum = 0;
};
std::vector<TaxRow> storedTaxRows(std::int32_t asset, std::int16_t book);
// Row i as text ("(none)" past the end).
std::string rowText(const std::vector<TaxRow>& rows, std::size_t i);

// The share of the year of sale a convention leaves of a year's amount: half a year; the quarters
// up to the middle of the quarter of sale; the months up to the middle of the month of sale; the
// months up to its end without a convention. `month` is the fiscal month of sale.
double saleYearAmount(double amount, int convention, int month);

// A year of a formula schedule: its amount (none keeps the year before's) and whether it is the
// schedule's last, which takes what is left of the basis; `ends`: the schedule ended before it.
struct FormulaYear {
    std::optional<double> amount;
    bool last = false;
    bool ends = false;
};

// ADS: straight line over the life with the convention's share of a year in the first year and
// the rest of it in the year after the life (the share over the life to four places).
FormulaYear adsYear(int n, int life, int month, double basis, int convention);

// The convention's part of a MACRS table's name: "Half", "Mid1Qtr" to "Mid4Qtr" by the fiscal
// quarter placed in service, "MidMth", "None".
std::string tableConvention(int convention, int month);
// The published percentages of a MACRS table (Publication 946, Appendix A), as the database holds
// them: the column of a convention and recovery period, year by year.
const std::vector<double>& macrsPercentages(const std::string& table, const std::string& column);

} // namespace qel::days
