// The asset form's field rules.
#include "app/assets/rules/FieldRules.h"

#include "app/assets/rules/AssetRecord.h"
#include "app/assets/rules/AssetValidation.h"
#include "common/Convert.h"
#include "common/MoneyText.h"
#include "common/NumberCheck.h"
#include "server/support/AssetCodes.h"
#include "server/support/Section179.h"

#include <algorithm>

namespace qel::assets {
namespace {

bool isAnyOf(std::string_view method, std::initializer_list<std::string_view> methods) {
    return std::find(methods.begin(), methods.end(), method) != methods.end();
}

// The last n characters of a text (the whole text when it is shorter).
std::string_view lastChars(std::string_view text, std::size_t n) {
    return text.size() > n ? text.substr(text.size() - n) : text;
}

// The life of a class entry: the number before the first "-" of the text's last 13 characters
// (the entry ends in life, "-", vehicle letter, "\", amortization number); 0 when there is none.
double classLifeOf(std::string_view classText) {
    const std::string_view tail = lastChars(classText, 13);
    const std::size_t dash = tail.find('-');
    return dash == std::string_view::npos ? 0 : leadingNumber(tail.substr(0, dash));
}

// A typed life taken below this allows section 179 and bonus; a class life below kClassLifeLimit.
constexpr double kTypedLifeLimit = 21;
constexpr double kClassLifeLimit = 26;

// What a rule that offers section 179 and bonus switches on at the business use shown: both
// when the asset is used more than 50 % for business; at 50 % or less only the bonus, and for
// listed property neither.
Deductions offeredAtBusinessUse(const AssetSnapshot& a) {
    const double fraction = GetBuisnessPecent(a.businessPercent);
    if (ListedAtHalfUseOrLess(a.method, fraction))
        return Deductions::Off;
    return MoreThanHalfBusinessUse(fraction) ? Deductions::On : Deductions::BonusOnly;
}

// Whether a money field's text is past the most an amount may be: more than nine digits before
// its point, leading zeros and separators aside, or an amount above the limit.
bool pastMoneyLimit(std::string_view text) {
    std::size_t digits = 0;
    for (const char c : text.substr(0, text.find('.')))
        if (c >= '0' && c <= '9' && (digits > 0 || c != '0'))
            ++digits;
    const std::optional<double> amount = typedAmount(text);
    return digits > 9 || (amount && *amount > kMoneyLimit);
}

} // namespace

bool NumericKeyPasses(char32_t key) {
    return key == U'.' || key < 32 || (key >= U'0' && key <= U'9');
}

bool NumericTextPasses(std::u32string_view text) {
    return std::all_of(text.begin(), text.end(), NumericKeyPasses);
}

bool AmountKeyPasses(char32_t key) {
    return key == U',' || NumericKeyPasses(key);
}

bool AmountTextPasses(std::u32string_view text) {
    return std::all_of(text.begin(), text.end(), AmountKeyPasses);
}

std::optional<std::string> MoneyFieldPastLimit(std::string_view field, std::string_view before,
                                               std::string_view typed) {
    if (!pastMoneyLimit(typed) || (pastMoneyLimit(before) && typed.size() <= before.size()))
        return std::nullopt;
    return std::string(field) + " must be at most " + kMoneyLimitText + ": '" + std::string(typed) +
           "' was not taken.";
}

std::string AmountEcho(std::string_view text) {
    const std::optional<double> amount = typedAmount(text);
    if (!amount)
        return std::string(text);
    return dollarsShown(*amount, {.blankForZero = true});
}

StatusAnswer AmountTyped(std::string_view control, std::string_view text) {
    if (std::optional<std::string> refusal = NoAmountRefusal(control, text))
        return {std::move(*refusal), true};
    return {AmountEcho(text), false};
}

std::string MethodCaption(std::string_view method, std::string_view lifeText) {
    return ShowMethodOfLife(method, leadingNumber(lifeText));
}

MethodRule MethodLeft(std::string_view method, bool chosen) {
    MethodRule r;
    // No method in the list is called so; every chosen one fills its classes and lives.
    if (chosen && method != "Straight Line") {
        r.classesAndLives = true;
        r.lifeLocked = method == "Listed";
        r.deductions = isAnyOf(method, {"MACRS 150", "Listed", "MACRS"}) ? Deductions::On
                                                                         : Deductions::OffKeepBonusTicks;
        r.recomputeBasis = true;
    }
    r.amortizeCode = method == "Amortize";
    if (isAnyOf(method, {"MACRS 150", "ADS", "Listed", "MACRS"}))
        r.convention = kHalfYearEntry;
    r.zeroLives = method == "Non-Depr";
    return r;
}

std::optional<ClassRule> ClassLeft(const AssetSnapshot& a) {
    if (!a.classChosen)
        return std::nullopt;
    ClassRule r;
    const double life = DetermineLife(a.life, a.classText).value_or(0);
    r.midMonth = isAnyOf(a.method, {"ADS", "MACRS"}) && life > kRealPropertyAbove;
    r.deductions = life < kClassLifeLimit && isAnyOf(a.method, {"Listed", "MACRS 150", "MACRS"})
                       ? offeredAtBusinessUse(a)
                       : Deductions::Off;
    r.vehicle = DetermineAutoType(a) != "N";
    if (a.method == "Amortize")
        r.amortizeCode = formatNumber(DetermineAmortizeCode(a.classText).value_or(0));
    // The class's own life, read as a number whatever the life list shows.
    const double classLife = classLifeOf(a.classText);
    if (classLife > 0)
        r.classLife = formatNumber(classLife);
    return r;
}

bool ClassListClearsLife(std::string_view method) {
    return isAnyOf(method, {"MACRS 150", "MACRS", "ADS"});
}

bool LifeReplacesClass(const AssetSnapshot& a) {
    // Choosing a class fills the life list with the class's life, so leaving that life as it
    // came is no new life: clearing the class then would lose the user's choice of class.
    return a.classChosen && isAnyOf(a.method, {"Listed", "ADS", "MACRS 150", "MACRS"}) &&
           leadingNumber(a.life) != classLifeOf(a.classText);
}

LifeRule LifeLeft(const AssetSnapshot& a) {
    LifeRule r;
    const double life = leadingNumber(a.life);
    r.clearClass = LifeReplacesClass(a);
    if (isAnyOf(a.method, {"ADS", "MACRS"}))
        r.convention = life > kRealPropertyAbove ? kMidMonthEntry : kHalfYearEntry;
    r.deductions = life < kTypedLifeLimit && isAnyOf(a.method, {"MACRS 150", "MACRS"})
                       ? offeredAtBusinessUse(a)
                       : Deductions::Off;
    return r;
}

BusinessPercentRule BusinessPercentLeft(const AssetSnapshot& a) {
    BusinessPercentRule r;
    if (!isAnyOf(a.method, {"Listed", "MACRS"}))
        return r;
    const Deductions offered = offeredAtBusinessUse(a);
    if (ListedAtHalfUseOrLess(a.method, GetBuisnessPecent(a.businessPercent))) {
        r.deductions = offered;
        r.methodCaption = "S/L";
        r.message = "If Business Percent is 50% or less. ADS will be used instead of MACRS.";
        return r;
    }
    if (a.life.empty()) {
        r.deductions = offered;
        return r;
    }
    r.methodCaption = MethodCaption(a.method, a.life);
    r.deductions = IsDecliningBalance(r.methodCaption) ? offered : Deductions::Off;
    return r;
}

std::string SavedMethodCaption(const AssetSnapshot& a) {
    // The life the save stores: the one shown, else the class's.
    return StoredMethodCaption(a.method, DetermineLife(a.life, a.classText).value_or(0),
                               GetBuisnessPecent(a.businessPercent));
}

Recomputed RecomputeAllowanceAndBasis(AssetSnapshot a) {
    Recomputed r;
    const std::pair<bool, BonusBox> boxes[] = {
        {a.bonus30, BonusBox::Bonus30}, {a.bonus50, BonusBox::Bonus50}, {a.bonus100, BonusBox::Bonus100}};
    for (const auto& [ticked, box] : boxes) {
        if (!ticked)
            continue;
        a.allowance = allowanceCaption(CalculateBonusAllowance(a, BonusRate(box)));
        r.allowance = a.allowance;
    }
    r.basis = CalculateCostBasis(a);
    return r;
}

std::array<BonusBox, 2> BonusBoxesUnticked(BonusBox ticked) {
    switch (ticked) {
    case BonusBox::Bonus30:
        return {BonusBox::Bonus100, BonusBox::Bonus50};
    case BonusBox::Bonus50:
        return {BonusBox::Bonus100, BonusBox::Bonus30};
    case BonusBox::None:
    case BonusBox::Bonus100:
        break;
    }
    return {BonusBox::Bonus30, BonusBox::Bonus50};
}

YearFilter YearFilterLeft(std::string_view text) {
    if (!text.empty() && text.size() < 4)
        return {true, 0};
    // The box takes four characters at most, so the year always fits.
    return {false, static_cast<std::int16_t>(roundHalfEven(leadingNumber(text)))};
}

} // namespace qel::assets
