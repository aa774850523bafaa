// refusals: the program refuses a save or an import of the days only where one of its rules calls
// for it. The rules the days' typing can meet are worked here from what was typed and the
// published figures the database holds (the vehicle limits): a save refused for anything else,
// or an import of rows that every rule of the sheet check accepts refused at all, is a violation.
#include "tests/days/checks/Checks.h"

#include "app/assets/rules/BookRules.h"
#include "common/Convert.h"
#include "common/Text.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace qel::days {
namespace {

// A text a rule of the save gives, and whether it refuses the save (a warning shows beside the
// refusals but never stops a save by itself).
struct RuleText {
    std::string text;
    bool refuses = true;
};

constexpr const char* kListedAtHalf = "listed property used 50 % or less for business";
constexpr const char* kVehicleCap = "179 amount needs to be less the (auto rate x Business %) of ";

int yearOf(const std::string& month) {
    return std::stoi(month.substr(3));
}
int monthsOf(const std::string& month) {
    return yearOf(month) * 12 + std::stoi(month.substr(0, 2)) - 1;
}

// The first-year limit of a vehicle placed in service in a calendar year, of a type ("Gas",
// "Truck/Van"), for an allowance of tenths (3: the 30 % limit; 5 or 10: the 50 % one; 0 none): the
// published figure the database holds; nothing when the year has no row for the type.
std::optional<double> firstYearLimit(int year, const std::string& type, int bonusTenths) {
    const char* column = bonusTenths == 3   ? "[Yr 1 + 30%]"
                         : bonusTenths >= 5 ? "[Yr 1 + 50%]"
                                            : "[Max Year 1]";
    const Recordset rs =
        query(std::string("SELECT ") + column + " FROM tblMaxAuto WHERE [Year] = ? AND Type = ?",
              {Variant(year), Variant(type)});
    if (rs.RecordCount() == 0)
        return std::nullopt;
    return rs[0].isNull() ? 0 : rs[0].toDouble();
}

std::string bookName(std::int16_t book) {
    return book == assets::kAmtBook ? "AMT" : book == assets::kStateBook ? "State" : "Other";
}

// The texts the rules of the save give for an asset typed so (the form's field rules applied:
// `form`), each once, in no particular order.
std::vector<RuleText> ruleTexts(World& w, const TypedAsset& s, const assets::AssetSnapshot& form) {
    std::vector<RuleText> out;
    const double business = s.businessPercent.empty() ? 1 : leadingNumber(s.businessPercent) / 100;
    const bool listedAtHalf = s.method == "Listed" && !(business > 0.5);
    // The questions the days answer No to.
    if (yearOf(s.inService) > 1993 && s.method == "MACRS" && form.life == "31.5")
        out.push_back(
            {"the validation asked \"MACRS 31.5: This asset has a life of 31.5 which is only for pre "
             "1994 buildings. Do you want to continue?\""});
    // In service after today and two months (the in-service date is the first of its month).
    const int twoMonthsOn = w.today.year() * 12 + w.today.month() - 1 + 2;
    if (monthsOf(s.inService) > twoMonthsOn)
        out.push_back(
            {"the validation asked \"Future Date.: The In Service Date is in the future. Do you want "
             "to continue?\""});
    // The 30 % allowance is for property placed in service from September 2001 on, the 50 % one
    // from May 2003 on (the months of the acts that made them).
    if (form.bonus30 && monthsOf(s.inService) < 2001 * 12 + 8)
        out.push_back({"In Service date needs to be greater then Sept 10 2001."});
    if (form.bonus50 && monthsOf(s.inService) < 2003 * 12 + 4)
        out.push_back({"In Service date needs to be greater then May 5 2003."});
    if (!s.sold.empty() && monthsOf(s.sold) < monthsOf(s.inService))
        out.push_back({" Sold date needs to be greater then In Service Date. "});
    // A negative basis: the business cost less section 179 and the other deductions (the
    // allowance taking its share of what is left).
    const double section179 = form.section179.empty() ? 0 : leadingNumber(form.section179);
    const double other = s.otherDeductions.empty() ? 0 : leadingNumber(s.otherDeductions);
    if (leadingNumber(s.cost) * business - section179 - other < 0)
        out.push_back({"Basis needs to be greater then zero."});
    if (!s.exclude && s.method != "Non-Depr" && !(leadingNumber(s.bookLife) > 0))
        out.push_back({"Book Life need to be greater then zero. "});
    if (s.method == "Non-Depr" && (form.life != "0" || (!s.exclude && s.bookLife != "0")))
        out.push_back({"Tax and Book Life must be zero. "});
    out.push_back({"Business Percent is 50% or less. ADS S/L will be used", false});
    // Section 179 on property that may take none.
    if (section179 > 0) {
        if (s.method == "Non-Depr")
            out.push_back({"179 is not allowed on property that is not depreciated! "});
        else if (s.method == "Amortize")
            out.push_back({"179 is not allowed on amortized property! "});
        else if (form.life == "27.5")
            out.push_back({"179 is not allowed on residential rental property (27.5 years)! "});
        else if (!(business > 0.5))
            out.push_back({"179 is not allowed on property used 50 % or less for business! "});
    }
    // A special allowance on listed property used 50 % or less for business, by its box and by book.
    if (listedAtHalf) {
        for (const char* percent : {"30 %", "50 %", "100 %"})
            out.push_back(
                {std::string("The ") + percent + " allowance is not allowed on " + kListedAtHalf + "! "});
        out.push_back({std::string("The special allowance is not allowed on ") + kListedAtHalf + "! "});
    }
    const std::int32_t federalChoice = assets::BonusChoiceOf(form.bonus30, form.bonus50, form.bonus100);
    for (const std::int16_t book : assets::kAlternativeBooks) {
        if (!w.books.on(book))
            continue;
        // The book's own choice as typed, else Copy's (the Federal one) or the one it holds.
        std::vector<std::int32_t> choices = {federalChoice, assets::kBonus30, assets::kBonus50,
                                             assets::kBonus100};
        for (const TypedAsset::Book& b : s.books)
            if (b.bookId == book && b.bonusId)
                choices = {*b.bonusId};
        const std::string name = bookName(book);
        if (listedAtHalf)
            out.push_back({name + " Allowance is not allowed on " + kListedAtHalf + "! "});
        // A book's basis below 0: its cost (its own, or the Federal one) at the business share less
        // section 179 and the salvage.
        out.push_back({name + " Basis needs to be greater then zero."});
    }
    // A vehicle's first-year limit: none entered for its year and type, or section 179 above it at
    // the business share, in the Federal book and in each book by its own allowance choice.
    if (!form.vehicleNum.empty()) {
        const std::string type = s.className == "Delivery van" ? "Truck/Van" : "Gas";
        const int year = yearOf(s.inService);
        const double whole179 = roundHalfEven(section179);
        const auto cap = [&](int tenths) -> std::optional<double> {
            const auto limit = firstYearLimit(year, type, tenths);
            if (!limit)
                return std::nullopt;
            return *limit * business;
        };
        if (!firstYearLimit(year, type, 0))
            out.push_back({"Use menu Maintenance\\Auto Max Limits to enter the maximun vehicle deprication "
                           "amount for this year."});
        const int federalTenths = form.bonus30 ? 3 : form.bonus50 || form.bonus100 ? 5 : 0;
        if (const auto c = cap(federalTenths); c && *c > 0 && *c < whole179)
            out.push_back({kVehicleCap + formatNumber(*c)});
        for (const std::int16_t book : assets::kAlternativeBooks)
            if (w.books.on(book))
                for (const int tenths : {0, 3, 5})
                    if (const auto c = cap(tenths); c && *c > 0 && *c < section179)
                        out.push_back({bookName(book) + " " + kVehicleCap + formatNumber(*c)});
    }
    return out;
}

// The judged outcome of a save, passed through the seam where the family's faults are planted.
struct SaveJudged {
    bool stored = false;
    std::string refused;
};

} // namespace

void judgeSave(World& w, const std::string& what, const TypedAsset& typed, bool stored,
               const std::string& refused) {
    SaveJudged outcome{stored, refused};
    plantAt(w, "save outcome", outcome);
    if (outcome.stored)
        return;
    const auto violation = [&](const std::string& why) {
        w.stepFound.push_back({"refusals", what + " was refused (" + outcome.refused + "): " + why});
    };
    // What the form's own lists do not offer never reaches the save.
    if (outcome.refused.starts_with("the ") && outcome.refused.find(" offers no ") != std::string::npos)
        return;
    assets::AssetSnapshot form;
    try {
        form = typedForm(w, typed);
    } catch (const EntryRefused&) {
        return;
    }
    std::string rest = outcome.refused;
    bool explained = false;
    // The longer texts first: a book's rule ("State Basis needs to be greater then zero.") holds
    // the Federal one's text, which taken first would leave the book's name unexplained.
    std::vector<RuleText> rules = ruleTexts(w, typed, form);
    std::stable_sort(rules.begin(), rules.end(),
                     [](const RuleText& a, const RuleText& b) { return a.text.size() > b.text.size(); });
    for (const RuleText& rule : rules)
        for (std::size_t at = rest.find(rule.text); at != std::string::npos; at = rest.find(rule.text)) {
            rest.erase(at, rule.text.size());
            explained = explained || rule.refuses;
        }
    // What the status line puts between the texts (blanks, a full stop) is no refusal of its own.
    if (rest.find_first_not_of(" .") != std::string::npos)
        violation("no rule of the program calls for \"" + std::string(trimBlanks(rest)) + "\"");
    else if (!explained)
        violation("nothing in it is a refusal a rule of the program gives");
}

void judgeRefused(World& w, const std::string& what, const std::string& refusal) {
    std::string shown = refusal;
    plantAt(w, "refusal without a rule", shown);
    w.stepFound.push_back(
        {"refusals", what + " was refused, though no rule of the program calls for it: " + shown});
}

void judgeImport(World& w, const std::string& rows, std::string outcome) {
    plantAt(w, "import outcome", outcome);
    if (!outcome.empty())
        w.stepFound.push_back(
            {"refusals", "the import of " + rows +
                             ", rows every rule of the sheet check accepts, was refused: " + outcome});
}

Family refusalsFamily() {
    return {"refusals",
            "a save is refused only with the texts of the rules that call for it (worked from what was typed "
            "and the published vehicle limits); an import of rows the sheet check's rules accept is not "
            "refused",
            {}, // judged by the steps as they save and import (stepFound)
            {faultAt<SaveJudged>("save-refused", "every save is refused for missing vehicle limits",
                                 "save outcome",
                                 [](World&, SaveJudged& outcome) {
                                     if (!outcome.stored)
                                         return;
                                     outcome.stored = false;
                                     outcome.refused = "Use menu Maintenance\\Auto Max Limits to enter the "
                                                       "maximun vehicle deprication amount for this year.";
                                 }),
             faultAt<std::string>("import-refused", "an import is refused by the sheet check",
                                  "import outcome", [](World&, std::string& outcome) {
                                      if (outcome.empty())
                                          outcome = "the sheet check refused it: ADS life is wrong for row 2";
                                  })}};
}

} // namespace qel::days
