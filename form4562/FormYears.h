// The tax years from which the IRS Form 4562 has rows that the earlier forms lack, and the field
// layouts of the yearly templates. The amounts step puts its values on those rows from those
// years on, the field tables fill them, and the template generator draws them.
#pragma once

namespace qel::form4562 {

// Section C has a row for 30-year property (line 20c: residential rental property under the
// alternative depreciation system); 40-year property moves from line 20c to line 20d.
inline constexpr int kThirtyYearRowFrom = 2018;

// Lines 19h and 20e take 50-year property, under the general and the alternative depreciation
// system; the earlier forms have no line for it.
inline constexpr int kFiftyYearRowsFrom = 2025;

// The field layout of a tax year's template: 2009, 2010 and 2011 their own; 2012 for 2012 to
// 2017; 2018 for 2018 to 2024 (the 2012 fields and those of the 30-year row); 2025 for 2025 and
// later (those of 2018 and those of the 50-year rows). Years before 2009 have no template.
inline constexpr int layoutOfYear(int taxYear) {
    if (taxYear >= kFiftyYearRowsFrom)
        return kFiftyYearRowsFrom;
    if (taxYear >= kThirtyYearRowFrom)
        return kThirtyYearRowFrom;
    return taxYear < 2012 ? taxYear : 2012;
}

} // namespace qel::form4562
