// The asset record and its statements.
#include "app/assets/rules/AssetRecord.h"

#include "app/assets/rules/AssetAmounts.h"
#include "app/assets/rules/BookRules.h"
#include "app/assets/rules/DeprRunPlan.h"
#include "app/assets/rules/FieldRules.h"
#include "common/Convert.h"
#include "common/Money.h"
#include "common/NumberCheck.h"
#include "common/ServerError.h"
#include "common/SqlLiteral.h"
#include "common/Text.h"
#include "server/support/AssetCodes.h"
#include "server/support/Section179.h"
#include "server/support/VehicleLimit.h"

namespace qel::assets {
namespace {

// The source name carried by every conversion error raised in this namespace's helpers and by
// AssetRecordOf.
const char* const kSource = "Asset entry";

// The value read from a field's typed text (what, e.g. "cost"); a text that holds none (a text
// that is `none`, e.g. "no amount") is never stored as another value.
template <class T>
T readOrThrow(const std::optional<T>& value, const std::string& text, const char* what, const char* none) {
    // An empty optional means the text held no value of that kind. The message names the field and
    // quotes the text, e.g. "Type mismatch: the cost 'abc' is no amount."
    if (!value)
        throw ServerError(kTypeMismatch, kSource,
                          "Type mismatch: the " + std::string(what) + " '" + text + "' is " + none + ".",
                          ErrorKind::Conversion);
    return *value;
}

Date monthOrThrow(const std::string& text, const char* what) {
    // monthOf refuses "__/____", "13/2003" and years before 1900, so each of these throws with the
    // field's name.
    return readOrThrow(monthOf(text), text, what, "no month mm/yyyy");
}

// The two overloads let each field reach sqlNumber by its own type, double for amounts and int32
// for ids and counts.
std::string n(double value) {
    return sqlNumber(value);
}

std::string n(std::int32_t value) {
    return sqlNumber(value);
}

} // namespace

double amountOrThrow(const std::string& text, const char* what) {
    return readOrThrow(typedAmount(text), text, what, "no amount");
}

std::string DetermineAutoType(const AssetSnapshot& a) {
    if (!a.classChosen)
        return "N";
    const std::string& text = a.classText;
    // Only the last 13 characters are searched, and a shorter text is searched whole. For example,
    // "Autos 5-G" has its dash at 7, so the letter at 8, "G", is returned.
    const std::string tail = text.size() > 13 ? text.substr(text.size() - 13) : text;
    const std::size_t dash = tail.find('-');
    // With no dash, at is 0 and the tail's first character is returned. A dash in the last place
    // makes at equal the size, giving "".
    const std::size_t at = dash == std::string::npos ? 0 : dash + 1;
    return at < tail.size() ? tail.substr(at, 1) : std::string();
}

AssetRecord AssetRecordOf(const AssetSnapshot& a, std::int32_t companyId, int yearEndMonth) {
    AssetRecord r;
    r.companyId = companyId;
    r.description = a.description;
    // Only cost and book cost pass through StoredDollars. Section 179, salvage and the disposal
    // amount stay in dollars as read.
    r.cost = StoredDollars(amountOrThrow(a.cost, "cost"));
    // The allowance comes from its caption's leading number and is not checked by the amount rule.
    // A caption that is no number becomes 0 instead of being refused.
    r.allowance = leadingNumber(a.allowance);
    r.section179 = amountOrThrow(a.section179, "section 179 amount");
    r.inService = monthOrThrow(a.inService, "in-service month");
    r.methodId = a.methodId;
    r.method = a.method;
    // An empty life box falls back to the class text, so the error below quotes whichever text was
    // read.
    const std::optional<double> life = DetermineLife(a.life, a.classText);
    if (!life)
        throw ServerError(kTypeMismatch, kSource,
                          "Type mismatch: the life '" + (a.life.empty() ? a.classText : a.life) +
                              "' is no number of years.",
                          ErrorKind::Conversion);
    r.life = *life;
    r.conventionId = a.conventionId;
    r.otherDeductions = amountOrThrow(a.otherDeductions, "salvage");
    r.businessFraction = GetBuisnessPecent(a.businessPercent);
    // A sold box equal to kEmptyMonth leaves soldDate at Date::noDate(). Any other text must be a
    // month or the save throws.
    if (a.sold != kEmptyMonth)
        r.soldDate = monthOrThrow(a.sold, "disposal month");
    // Read, and refused when it is no amount, even when no sale month is typed.
    r.soldAmt = amountOrThrow(a.dispositionAmt, "disposal amount");
    r.notes = std::string(trimBlanks(a.notes));
    r.classId = a.classChosen ? a.classId : 0;
    // A negative lifeIndex, meaning no life was chosen, is stored as 0.
    r.lifeId = a.lifeIndex < 0 ? 0 : a.lifeIndex;
    // A class whose amortization number cannot be read gives none.
    r.amortizeCode = a.method == "Amortize" ? DetermineAmortizeCode(a.classText).value_or(0) : 0;
    r.vehicleNum = whole32(leadingNumber(a.vehicleNum), "vehicle number");
    // What the caption and the 179 box show may have been left behind by an earlier rule (or
    // ticked again by hand); the stored method and section 179 flag are the ones the figures give.
    r.methodCaption = SavedMethodCaption(a);
    // Uses the life, business fraction and section 179 amount already derived above, so it must
    // follow those reads.
    r.type179 = Section179Of({a.method, r.life, r.businessFraction, r.section179}).property;
    // Order matters here: fiscalEnd at 352 needs fiscalStart and bookLife, and both need the month
    // and the life read first.
    r.fiscalStart = FiscalMonthStart(r.inService, yearEndMonth);
    r.bookLife = leadingNumber(a.bookLife);
    r.bookCost = StoredDollars(amountOrThrow(a.bookCost, "book cost"));
    r.fiscalEnd = BookLifeEnd(r.fiscalStart, r.bookLife);
    // Without a sale, fiscalSold keeps its no-date default.
    if (!r.soldDate.isNoDate())
        r.fiscalSold = FiscalMonthStart(r.soldDate, yearEndMonth);
    r.bonusChoice = BonusChoiceOf(a.bonus30, a.bonus50, a.bonus100);
    r.exclude = a.exclude;
    r.adjustDepr = a.adjustDepr;
    r.accountId = a.accountId;
    // Must come before runAllowance, which is told from this letter whether the asset is a
    // vehicle.
    r.vehicleType = DetermineAutoType(a);
    // RunAllowance is given the caption's allowance and one computed afresh at the ticked box's
    // rate, 0 when no box is ticked.
    r.runAllowance = RunAllowance(r.vehicleType != "N", r.bonusChoice, r.allowance,
                                  CalculateBonusAllowance(a, allowanceRate(r.bonusChoice)));
    // The run's basis and allowance are worked from the stored cost, fraction, section 179, run
    // allowance and salvage, both in whole dollars.
    const DollarFigures run =
        dollarFigures(r.cost, r.businessFraction, r.section179, r.runAllowance, r.otherDeductions);
    r.runBasis = run.basis;
    r.runAllowanceDollars = run.allowance;
    // Both amounts are rounded half to even into whole dollars. One that does not fit 32 bits
    // throws with the field's name.
    r.wholeSection179 = wholeDollars32(r.section179, "section 179 amount", kSource);
    r.wholeSoldAmt = wholeDollars32(r.soldAmt, "disposal amount", kSource);
    return r;
}

std::string AssetValues(const AssetRecord& r) {
    // The values must follow AddAsset's column order. Texts go through sqlText, dates through
    // sqlDate and numbers through sqlNumber.
    std::string v = n(r.companyId) + ", " + sqlText(r.description) + " ," + n(r.cost) + "," + n(r.allowance) +
                    "," + n(r.section179) + ", " + sqlDate(r.inService) + ", " + n(r.methodId) + ", " +
                    n(r.life) + "," + n(r.conventionId) + ", " + n(r.otherDeductions) + "," +
                    n(r.businessFraction) + ", " + sqlDate(r.soldDate) + ", " + n(r.soldAmt) + ", " +
                    sqlText(r.notes) + ", " + n(r.classId) + ", " + n(r.lifeId) + ", " + n(r.amortizeCode) +
                    ", " + n(r.vehicleNum) + ", " + sqlText(r.methodCaption) + "," + sqlBool(r.type179) +
                    " ," + sqlDate(r.fiscalStart) + ", " + sqlDate(r.fiscalEnd) + ", " +
                    sqlDate(r.fiscalSold);
    // With Exclude ticked, the four financial-book values are left off, giving 23 values instead
    // of 27.
    if (!r.exclude)
        v += ", " + sqlBool(r.adjustDepr) + ", " + n(r.bookLife) + ", " + n(r.bookCost) + ", " +
             n(r.accountId);
    return v;
}

std::string UpdateAssetSql(const AssetRecord& r, std::int32_t assetNum) {
    // Sets the same columns as AssetValues except Company_Id. Bonus_Choice is left to
    // BonusChoiceSql.
    std::string sql =
        " Update tblAssets Set asset_name = " + sqlText(r.description) + ", Cost = " + n(r.cost) +
        ", [allowance 30 %] = " + n(r.allowance) + ", other_deductions = " + n(r.otherDeductions) +
        ", [179_deduction] = " + n(r.section179) + ", In_Service_date = " + sqlDate(r.inService) +
        ", depr_method = " + n(r.methodId) + ", life = " + n(r.life) + ", Convention = " + n(r.conventionId) +
        ", bussiness_percent = " + n(r.businessFraction) + ", sold_date = " + sqlDate(r.soldDate) +
        ", sold_amt = " + n(r.soldAmt) + " , notes = " + sqlText(r.notes) +
        ", depr_class_id = " + n(r.classId) + " , life_id = " + n(r.lifeId) +
        ", Amortize_code = " + n(r.amortizeCode) + ", Vehicle_num = " + n(r.vehicleNum) +
        " , actual_method = " + sqlText(r.methodCaption) + " , Type_179 = " + sqlBool(r.type179) +
        ", fiscal_start_date = " + sqlDate(r.fiscalStart) + " , fiscal_end_date = " + sqlDate(r.fiscalEnd) +
        ", fiscal_sold_date = " + sqlDate(r.fiscalSold);
    if (!r.exclude)
        sql += " , Do_Depr_Adj = " + sqlBool(r.adjustDepr) + ", book_life = " + n(r.bookLife) +
               ", book_cost = " + n(r.bookCost) + ", Id_acct = " + n(r.accountId);
    // The row is chosen by asset number alone.
    return sql + " Where Asset_num = " + n(assetNum);
}

std::string BonusChoiceSql(const AssetRecord& r, std::int32_t assetNum) {
    return "UPDATE tblAssets SET Bonus_Choice = " + n(r.bonusChoice) + " WHERE Asset_num = " + n(assetNum);
}

AssetDescription AssetDescriptionOf(const AssetSnapshot& a) {
    // locationId starts empty and is set only when a location is chosen, so DescriptionSql can
    // omit the column.
    AssetDescription d{a.tagNbr, a.serialNbr, std::nullopt};
    if (a.locationChosen)
        d.locationId = a.locationId;
    return d;
}

std::vector<std::string> DescriptionSql(std::int32_t assetNum, const AssetDescription& d) {
    const std::string id = n(assetNum);
    std::string update = " Update tblAssetDescription set [Tag Number] = " + sqlText(d.tagNbr) +
                         ", [Serial Number] = " + sqlText(d.serialNbr);
    if (d.locationId)
        update += ", Location_id = " + n(*d.locationId);
    // The long description is always set to the empty text.
    update += ", [Long Description] = " + sqlText("") + " where [Asset Id] = " + id;
    // Order matters: the delete clears any old row, the insert creates the row under the asset
    // number, and the update then fills it. Without the insert, the update would reach no row.
    return {" Delete from tblAssetDescription where [Asset Id] = " + id,
            " Insert into tblAssetDescription ([Asset Id]) values (" + id + ")", update};
}

std::vector<std::string> DeleteAssetSql(std::int32_t assetNum, std::int32_t companyId) {
    const std::string a = n(assetNum);
    const std::string c = n(companyId);
    // The asset and description rows are matched by asset number. The yearly, monthly and
    // book-method rows are also restricted to the company through client_num or clientId.
    return {"Delete from tblAssets where asset_num = " + a + " and company_id = " + c,
            "Delete from tblAssetDescription where [asset id] = " + a,
            "Delete from tblDepr where asset_num = " + a + " and client_num = " + c,
            "Delete from tblPeriodDepr where asset_num = " + a + " and client_num = " + c,
            "Delete from tblBookMethods where assetId = " + a + " and clientId = " + c};
}

} // namespace qel::assets
