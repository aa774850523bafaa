// The asset validation, rule by rule.
#include "app/assets/rules/AssetValidation.h"

#include "app/assets/rules/AssetAmounts.h"
#include "common/Convert.h"
#include "common/NumberCheck.h"
#include "common/Text.h"
#include "server/data/FiscalPeriod.h"
#include "server/support/AssetCodes.h"
#include "server/support/Section179.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>

namespace qel::assets {
namespace {

// Collects the failures of one run.
class Failures {
public:
    explicit Failures(ValidationResult& r) : r_(r) {}

    // A failure: the message appended as a sentence of its own, the caption (if any) marked red,
    // the field (if any) given the focus unless a failure before it named one. A fault two rules
    // find (an in-service month 13 is no month and outside 1 to 12) is said once.
    void fail(const char* message, const char* caption = nullptr, const char* focus = nullptr) {
        r_.invalid = true;
        if (std::ranges::find(said_, std::string_view(message)) != said_.end())
            return;
        said_.emplace_back(message);
        appendSentence(r_.message, message);
        if (caption)
            r_.red.emplace_back(caption);
        if (focus && r_.focus.empty())
            r_.focus = focus;
    }
    // A message that stops nothing.
    void warn(const char* message) { appendSentence(r_.message, message); }

private:
    ValidationResult& r_;
    std::vector<std::string> said_;
};

// The money fields of the Federal column and the asset frame, and the name the save's refusal
// gives each. Each takes an amount up to 999,999,999.99 either way of 0 (moneyFault), within what
// every column and run that keeps it holds.
struct MoneyField {
    std::string_view control;
    const char* name;
};
constexpr MoneyField kMoneyFields[] = {
    {"txtCost", "Cost"},
    {"txt179Amt", "179"},
    {"txtOtherDeductions", "Salvage"},
    {"txtDispositionAmt", "Disposed Amt"},
    {"txtBookCost", "Book Cost"},
};

const MoneyField* moneyField(std::string_view control) {
    const auto* it = std::ranges::find(kMoneyFields, control, &MoneyField::control);
    return it == std::end(kMoneyFields) ? nullptr : it;
}

bool isMacrsLife(double life) {
    static constexpr std::array<double, 10> lives{3, 5, 7, 10, 15, 27.5, 31.5, 39, 20, 50};
    return std::find(lives.begin(), lives.end(), life) != lives.end();
}

// The recovery periods of the 150 % declining-balance rate tables the engine reads
// (tblMacrsHalf150 and the other conventions' tables): a life outside them has no rates to run.
bool isMacrs150Life(double life) {
    static constexpr std::array<double, 6> lives{3, 5, 7, 10, 15, 20};
    return std::find(lives.begin(), lives.end(), life) != lives.end();
}

// The MACRS 31.5 question: only buildings placed in service before 1994 have that life.
bool lifeOf315After1993(const AssetSnapshot& a, const std::optional<Date>& inService) {
    return inService && inService->year() > 1993 && a.method == "MACRS" && a.life == "31.5";
}

} // namespace

ValidationResult ValidateAsset(const AssetSnapshot& a, const ValidationContext& context,
                               const AskOkCancel& ask) {
    ValidationResult result;
    Failures f(result);
    // Cancel shows none of the messages collected so far; the captions stay as marked.
    auto cancelled = [&] {
        result.invalid = true;
        result.cancelled = true;
        result.message.clear();
        return result;
    };
    const std::optional<Date> inService = monthOf(a.inService);

    // 1.
    if (context.flags.sold && !ask("Sold Asset", "This asset is sold. Do you want to update it?"))
        return cancelled();
    // 2.
    if (inService) {
        if (context.flags.editMode &&
            FiscalYearEnd(context.yearEndMonth).fiscalYearOf(*inService) < context.workingYear &&
            !ask("Prior year asset.",
                 "This asset was placed in service in a prior year. Do you want to update it?"))
            return cancelled();
    } else if (monthBefore1900(a.inService)) {
        f.fail("In service date is before 1900! ", "lblInService", "txtInService");
    } else if (a.inService != kEmptyMonth) {
        // An empty month is said to be missing (7).
        f.fail("In service date is invalid! ", "lblInService", "txtInService");
    }
    // 3.
    if (lifeOf315After1993(a, inService) &&
        !ask("MACRS 31.5",
             "This asset has a life of 31.5 which is only for pre 1994 buildings. Do you want to "
             "continue?"))
        return cancelled();
    // 4 to 6.
    if (a.description.empty())
        f.fail("Description Missing! ", "lblDescription", "txtDescription");
    // An amount that cannot be read is refused by its own rule (23), not taken as missing.
    if (typedAmount(a.cost) == 0.0)
        f.fail("Cost Missing! ", "lblCost", "txtCost");
    if (a.method.empty())
        f.fail("Method Missing! ", "lblMethod", "cboMethod");
    // 7.
    if (a.inService != kEmptyMonth) {
        const double month = leadingNumber(std::string_view(a.inService).substr(0, 2));
        if (month > 12 || month < 1)
            f.fail("In service date is invalid! ", "lblInService", "txtInService");
        if (inService && *inService > context.today.addMonths(2) &&
            !ask("Future Date.", "The In Service Date is in the future. Do you want to continue?"))
            return cancelled();
    } else {
        f.fail("In service date is missing! ", "lblInService", "txtInService");
    }
    // 8 to 10.
    if (a.life.empty())
        f.fail("Life Missing! ", "lblLife", "cboLife");
    const double life = leadingNumber(a.life);
    if (life > 75)
        f.fail("Life Can't be greater than 75! ", "lblLife", "cboLife");
    if (a.method == "MACRS" && !a.life.empty() && !(isPlainNumber(a.life) && isMacrsLife(life)))
        f.fail("Life must be 3,5,7,10,15,20,27.5,31.5,39,50! ", "lblLife", "cboLife");
    if (a.method == "MACRS 150" && !a.life.empty() && !(isPlainNumber(a.life) && isMacrs150Life(life)))
        f.fail("Life must be 3,5,7,10,15,20! ", "lblLife", "cboLife");
    // 11 and 12.
    if (a.businessPercent.empty())
        f.fail("Business % Can't be blank! ", "lblAutoBusiness", "txtBusinessPercent");
    const double fraction = GetBuisnessPecent(a.businessPercent);
    if (fraction < 0 || fraction > 1)
        f.fail("Invalid Business %! ", "lblAutoBusiness", "txtBusinessPercent");
    else if (fraction > 0 && ListedAtHalfUseOrLess(a.method, fraction))
        f.warn("Business Percent is 50% or less. ADS S/L will be used");
    // 13 and 14.
    if (a.method == "Amortize" && !a.classChosen)
        f.fail("Class can not be blank.", "lblClass", "cboClass");
    if (a.method == "Amortize" && a.amortizeCode.empty())
        f.fail("Amortize code can not be blank.", "lblAmortize", "txtAmorizeCode");
    // 15. The first of the month passes: September 2001 and May 2003 are allowed.
    if (inService) {
        if (a.bonus30 && *inService < Date(2001, 9, 1))
            f.fail("In Service date needs to be greater then Sept 10 2001.", "chkBonus", "chkBonus");
        if (a.bonus50 && *inService < Date(2003, 5, 1))
            f.fail("In Service date needs to be greater then May 5 2003.", "chk50Bonus", "chk50Bonus");
    }
    // 16. A sale with no in-service month to compare cannot be placed after it.
    if (a.sold != kEmptyMonth) {
        if (const std::optional<Date> sold = monthOf(a.sold)) {
            if (!inService || *inService > *sold)
                f.fail(" Sold date needs to be greater then In Service Date. ", "lblSoldDate", "mskSold");
            if (a.dispositionAmt.empty())
                f.fail(" Sold amount is missing. ", "lblDispositionAmt", "txtDispositionAmt");
        } else if (monthBefore1900(a.sold)) {
            f.fail(" Sold date is before 1900. ", "lblSoldDate", "mskSold");
        } else {
            f.fail(" Sold date is invalid. ", "lblSoldDate", "mskSold");
        }
    }
    // 17. A basis worked out from an amount that cannot be read says nothing: that amount is
    // refused by its own rule (23).
    const bool basisAmountsRead =
        typedAmount(a.cost) && typedAmount(a.section179) && typedAmount(a.otherDeductions);
    if (basisAmountsRead && leadingNumber(a.costBasis) < 0)
        f.fail("Basis needs to be greater then zero.");
    // 18.
    if (!a.exclude) {
        if (typedAmount(a.bookCost).value_or(1) <= 0)
            f.fail("Book Cost need to be greater then zero. ", nullptr, "txtBookCost");
        if (leadingNumber(a.bookLife) <= 0 && a.method != "Non-Depr")
            f.fail("Book Life need to be greater then zero. ", nullptr, "txtBookLife");
        if (a.account.empty())
            f.fail("Account Missing! ", "lblAccount", "cboAccounts");
    }
    // 19.
    if (a.method == "Non-Depr" && (a.life != "0" || a.bookLife != "0"))
        f.fail("Tax and Book Life must be zero. ", nullptr, a.life != "0" ? "cboLife" : "txtBookLife");
    // 20 to 22.
    const bool halfYearOrMidQtr = a.conventionId == kHalfYear || a.conventionId == kMidQtr;
    if (a.method == "MACRS") {
        if (life > kRealPropertyAbove && a.conventionId != kMidMonth)
            f.fail(" convention needs to be 'mid month' ", nullptr, "cboConvention");
        if (life > 0 && life < kRealPropertyAbove && !halfYearOrMidQtr)
            f.fail(" convention needs to be 'Mid Qtr' or 'Half Year' ", nullptr, "cboConvention");
    }
    if ((a.method == "MACRS 150" || a.method == "Listed") && !halfYearOrMidQtr)
        f.fail(" convention needs to be 'Mid Qtr' or 'Half Year' ", nullptr, "cboConvention");
    if (a.method == "ADS" && a.conventionId == kNoConvention)
        f.fail(" convention can not be 'None' ", nullptr, "cboConvention");
    // 23. Every typed amount must be one (typedAmount) and fit what keeps it: a number that
    // overflows or lies beyond its column, or a text read as its leading digits, would otherwise
    // be stored as something else. (The life and the business percent have their own bounds
    // above.)
    struct NumberField {
        const char* name;
        const std::string& text;
        NumberRange range;
        const char* caption;
        const char* focus;
        bool checked;
        bool amount;
    };
    const auto money = [](const char* focus, const std::string& text, const char* caption, bool checked) {
        const MoneyField& m = *moneyField(focus);
        return NumberField{m.name, text, {}, caption, focus, checked, true};
    };
    const NumberField numbers[] = {
        money("txtCost", a.cost, "lblCost", true),
        money("txt179Amt", a.section179, "txt179Amt", true),
        money("txtOtherDeductions", a.otherDeductions, nullptr, true),
        money("txtDispositionAmt", a.dispositionAmt, "lblDispositionAmt", true),
        money("txtBookCost", a.bookCost, nullptr, !a.exclude),
        {"Book Life", a.bookLife, kLifeRange, nullptr, "txtBookLife", !a.exclude, false},
    };
    // An excluded book keeps its cost unchecked, but stored as typed all the same: a book cost
    // that is no amount is refused even then.
    for (const NumberField& n : numbers) {
        std::optional<std::string> fault;
        if (n.amount && (n.checked || !typedAmount(n.text)))
            fault = moneyFault(n.name, n.text);
        else if (n.checked)
            fault = numberFault(n.name, n.text, n.range);
        if (fault)
            f.fail(fault->c_str(), n.caption, n.focus);
    }
    // 24. A section 179 expense on property that may take none, judged on the life the save
    // stores (the one shown, else the class's).
    const Section179Verdict s179 = Section179Of(
        {a.method, DetermineLife(a.life, a.classText).value_or(life), fraction, amountOf(a.section179)});
    if (s179.refused)
        f.fail(("179 is not allowed on " + std::string(Section179BarText(s179.bar)) + "! ").c_str(),
               "txt179Amt", "txt179Amt");
    // 25. A special allowance on listed property used 50 % or less for business, named by its box.
    if (ListedAtHalfUseOrLess(a.method, fraction)) {
        const std::string refused =
            " allowance is not allowed on " + std::string(kListedAtHalfUseOrLessText) + "! ";
        const std::pair<bool, const char*> boxes[] = {
            {a.bonus30, "chkBonus"}, {a.bonus50, "chk50Bonus"}, {a.bonus100, "chk100Bonus"}};
        const char* const percents[] = {"30 %", "50 %", "100 %"};
        bool named = false;
        for (std::size_t i = 0; i < std::size(boxes); ++i)
            if (boxes[i].first) {
                f.fail(("The " + std::string(percents[i]) + refused).c_str(), boxes[i].second,
                       boxes[i].second);
                named = true;
            }
        if (!named && leadingNumber(a.allowance) > 0)
            f.fail(("The special" + refused).c_str());
    }
    return result;
}

std::optional<std::string> NoAmountRefusal(std::string_view control, std::string_view text) {
    const MoneyField* field = moneyField(control);
    if (!field || typedAmount(text))
        return std::nullopt;
    return moneyFault(field->name, text);
}

} // namespace qel::assets
