// The book switches and the book columns.
#include "app/assets/rules/BookRules.h"

#include "app/assets/rules/AssetAmounts.h"

namespace qel::assets {

// Maps a book id to its switch; any id other than the AMT, State and Other books gets false, so
// the caller needs no separate id check.
bool BookSwitches::on(std::int16_t bookId) const {
    switch (bookId) {
    case kAmtBook:
        return amt;
    case kStateBook:
        return state;
    case kOtherBook:
        return other;
    default:
        return false;
    }
}

// A recordset with no rows (BOF and EOF both set) gives value-initialized switches; otherwise the
// three switches are read from the current row.
BookSwitches BookSwitchesOf(const Recordset& settings) {
    if (settings.IsBOF() && settings.IsEOF())
        return {};
    return {settings["Amt Book"].toBool(), settings["State Book"].toBool(), settings["Other Book"].toBool()};
}

// The ticked boxes are tried in a fixed order: 100 % first, then 30 %, then 50 %. So a form with
// both 30 % and 50 % ticked stores the 30 % choice.
std::int32_t BonusChoiceOf(bool bonus30, bool bonus50, bool bonus100) {
    if (bonus100)
        return kBonus100;
    if (bonus30)
        return kBonus30;
    if (bonus50)
        return kBonus50;
    return kNoBonus;
}

// Only the business percent is set, to "100" (all business use); every other field keeps its
// default.
BookColumn blankBookColumn() {
    BookColumn c;
    c.businessPercent = "100";
    return c;
}

// An empty recordset gives the blank column, so a book with no stored row still shows 100 %
// business use.
BookColumn BookColumnOf(const Recordset& row) {
    if (row.IsBOF() && row.IsEOF())
        return blankBookColumn();
    auto text = [&](const char* field) { return row[field].toString(); };
    // A null or non-positive id becomes 0, so a stored -1 reads as no choice, the same as a null.
    auto choice = [&](const char* field) {
        const Variant& v = row[field];
        const std::int32_t id = v.isNull() ? 0 : v.toInt32();
        return id > 0 ? id : 0;
    };
    BookColumn c;
    // The amounts as the money fields show them, as a user types them.
    const auto amount = [&](const char* field) {
        const Variant& v = row[field];
        return v.isNull() ? std::string() : amountText(v.toDouble());
    };
    c.section179 = amount("section179");
    const Variant& fraction = row["BusinessPercent"];
    // A null business fraction shows as an empty box, not as the blank column's "100".
    c.businessPercent = fraction.isNull() ? "" : percentText(fraction.toDouble());
    c.cost = amount("Cost");
    c.life = text("life");
    c.salvage = amount("Salvage");
    c.allowance = text("Allowance");
    c.methodCaption = text("actual_Method");
    c.costBasis = text("CostBasis");
    c.conventionId = choice("Conventionid");
    c.methodId = choice("deprmethodid");
    c.bonusId = choice("BonusCboid");
    return c;
}

BookColumn CopiedBookColumn(const AssetSnapshot& federal) {
    BookColumn c;
    c.section179 = federal.section179;
    c.businessPercent = federal.businessPercent;
    c.cost = federal.cost;
    c.life = federal.life;
    c.salvage = federal.otherDeductions;
    c.bonusId = BonusChoiceOf(federal.bonus30, federal.bonus50, federal.bonus100);
    c.conventionId = federal.conventionId;
    c.methodId = federal.methodId;
    c.allowance = federal.allowance;
    c.methodCaption = federal.methodCaption;
    c.costBasis = federal.costBasis;
    return c;
}

} // namespace qel::assets
