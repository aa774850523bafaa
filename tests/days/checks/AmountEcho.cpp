// amount-echo: while an amount is typed into a money field of the asset window, the status line
// echoes it as every money figure is shown: in whole dollars (a half to the even dollar, worked
// here from the typed digits), with thousands separators, nothing for 0. Checked on every amount
// a save of the days types, as the key's release in its field answers it.
#include "tests/days/checks/Checks.h"

#include "app/assets/rules/FieldRules.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <utility>

namespace qel::days {
namespace {

// What the status line answered to an amount typed into a field.
struct EchoShown {
    std::string control;
    std::string typed;
    std::string echo;
    bool refused = false;
};

// The whole dollars of a typed amount of digits with at most one decimal point, worked from its
// digits (a half to the even dollar); nothing for any other text.
std::optional<long long> typedWholeDollars(const std::string& text) {
    const std::size_t point = text.find('.');
    const std::string whole = text.substr(0, point);
    const std::string fraction = point == std::string::npos ? std::string() : text.substr(point + 1);
    const auto digits = [](const std::string& s) {
        return std::ranges::all_of(s, [](unsigned char ch) { return std::isdigit(ch) != 0; });
    };
    if ((whole.empty() && fraction.empty()) || whole.size() > 15 || !digits(whole) || !digits(fraction))
        return std::nullopt;
    long long dollars = whole.empty() ? 0 : std::stoll(whole);
    if (!fraction.empty()) {
        const bool half = fraction[0] == '5' && fraction.find_first_not_of('0', 1) == std::string::npos;
        if (fraction[0] > '5' || (fraction[0] == '5' && !half) || (half && dollars % 2 == 1))
            ++dollars;
    }
    return dollars;
}

// Whole dollars with thousands separators ("1,234,567").
std::string grouped(long long dollars) {
    std::string digits = std::to_string(dollars);
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), 1, ',');
    return digits;
}

} // namespace

void checkAmountEchoes(World& w, const TypedAsset& typed) {
    const std::pair<const char*, const std::string*> fields[] = {
        {"txtCost", &typed.cost},
        {"txt179Amt", &typed.section179},
        {"txtOtherDeductions", &typed.otherDeductions},
        {"txtDispositionAmt", &typed.soldAmt},
        {"txtBookCost", &typed.bookCost},
    };
    for (const auto& [control, text] : fields) {
        const std::optional<long long> dollars = typedWholeDollars(*text);
        if (!dollars)
            continue;
        const assets::StatusAnswer answer = assets::AmountTyped(control, *text);
        EchoShown shown{control, *text, answer.text, answer.refused};
        plantAt(w, "amount echo", shown);
        const std::string expected = *dollars == 0 ? std::string() : grouped(*dollars);
        if (shown.refused || shown.echo != expected)
            w.stepFound.push_back({"amount-echo", std::string(control) + " typed '" + *text + "' echoes '" +
                                                      shown.echo + "'" +
                                                      (shown.refused ? " as a refusal" : "") +
                                                      ", the amount in whole dollars is '" + expected + "'"});
    }
}

Family amountEchoFamily() {
    return {"amount-echo",
            "the status line echoes an amount typed into a money field in whole dollars (a half to the even "
            "dollar) with thousands separators",
            {},
            {faultAt<EchoShown>("echo-as-typed", "the status line echoes an amount as it was typed",
                                "amount echo", [](World&, EchoShown& shown) { shown.echo = shown.typed; })}};
}

} // namespace qel::days
