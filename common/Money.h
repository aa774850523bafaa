// The one rule for money in whole dollars, which every part of the system follows: the save, the
// engine, the books, the import, the reports, the asset listing and Form 4562.
//
// A figure shown or deducted in whole dollars is rounded once, from the amount as stored: the
// amount read at 15 significant digits (so 3,829.4999999999995, the binary image of 5,550 x 0.69,
// is the 3,829.50 it stands for), a half going to the even dollar (3,829.50 -> 3,830, 5,000.50 ->
// 5,000). An asset's basis is what is left of its business cost in whole dollars after its
// deductions in whole dollars (section 179, other deductions, allowance), so that the allowance,
// the section 179 expense and every yearly row of the life add up to the business cost less the
// other deductions as the form shows them, to the dollar. A deduction that is within what the
// business cost leaves after the ones before it (the other deductions after the section 179
// expense, the allowance after both) never takes more than their whole dollars leave: a basis of
// 0 or more in cents is never below 0 for the rounding of its parts (9,999.00 less 6,001.50 and
// 3,997.50 leaves 0, where 9,999 - 6,002 - 3,998 is -1).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace qel {

// An amount in whole dollars by the one rule: read at 15 significant digits, half to even.
double wholeDollars(double amount);

// The same as a 32-bit number. Throws ServerError (number kErrOverflow, kind Conversion) with
// `source` as its source, "Overflow: the <what> <amount> is too large.", when it does not fit.
std::int32_t wholeDollars32(double amount, std::string_view what, const char* source);

// The rate of an allowance choice stored in tenths of the cost (tblAssets.Bonus_Choice,
// tblBookMethods.BonusCboId: 3, 5, 10): the nearest fraction (0.3, 0.5, 1), 0 for none.
double allowanceRate(std::int64_t tenths);

// The same reading of a column or SQL expression of tenths, as SQL text.
std::string allowanceRateSql(std::string_view tenths);

// An asset's or a book's figures in whole dollars by the one rule.
struct DollarFigures {
    double businessCost = 0;    // cost x business fraction
    double section179 = 0;      // section 179 expense
    double otherDeductions = 0; // other deductions (salvage); at most what the two above leave
                                // when they with their cents are within what those leave with theirs
    double allowance = 0;       // special allowance; held so too, to what the three above leave
    double basis = 0;           // businessCost - (section179 + otherDeductions + allowance)
};

// The figures of a cost, a business fraction (1 = all business use) and the deductions as stored,
// in dollars with their cents.
DollarFigures dollarFigures(double cost, double businessFraction, double section179, double allowance,
                            double otherDeductions);

// The allowance in whole dollars at `rate`: (cost x fraction - (section 179 + other deductions)) x
// rate, with its cents, taken into the figures above (so never more than they leave); 0 when it is
// below 0.
double allowanceDollars(double rate, double cost, double businessFraction, double section179,
                        double otherDeductions);

// A sale price in dollars with its cents, as stored (tblAssets.sold_amt). The engine's runs that
// take it set a sale's gain against the price as it was sold for; those that take a whole-dollar
// price (lngSalesAmt) against the price as their caller rounded it.
struct SalePrice {
    double dollars = 0;
};

// The gain (a loss when below 0) of a sale in whole dollars, rounded once by the rule: the business
// share `businessFraction` of the sale price `price` (dollars with their cents), plus what was
// depreciated `accumulated` (dollars with their cents), less the `basis` (dollars) the sale is set
// against. The sum is taken in millionths of a dollar, so that neither the binary image of the
// share (27,350 x 0.29, a hair below 7,931.50) nor that of a price's cents (700.60) moves the half
// it stands for once the basis is taken off it.
double saleGainDollars(double price, double businessFraction, double accumulated, double basis);

} // namespace qel
