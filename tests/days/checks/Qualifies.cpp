// qualifies: section 179 and the special allowance only for property that qualifies for them.
// Both are for MACRS property (MACRS, MACRS 150 and listed property) of a recovery period under
// 21 years (a class's under 26), not for straight line, ADS, amortization, land or real property;
// listed property used 50 % or less in business takes neither, and no property used 50 % or less
// in business takes section 179. The Federal book stores none where they are not allowed.
#include "tests/days/checks/Checks.h"

#include "common/Convert.h"
#include "common/Text.h"

namespace qel::days {
namespace {

// What an asset stores of section 179 and the allowance.
struct Stored {
    std::string method;
    double section179 = 0;
    double allowance = 0;
};

void checkQualifies(Checker& c) {
    const Recordset assets =
        query("SELECT a.Asset_num, trim(m.Method), a.life, ifnull(a.depr_class_id, 0), a.bussiness_percent,"
              " a.[179_deduction], a.[Allowance 30 %], ifnull(a.Bonus_Choice, 0)"
              " FROM tblAssets a LEFT JOIN tblDeprMethods m ON m.ID = a.depr_method WHERE a.Company_Id = ?",
              {Variant(c.w.company)});
    for (const RecordsetRow r : assets.rows()) {
        const std::int32_t asset = r.at(0).toInt32();
        const std::string method = textOf(r.at(1));
        const double life = number(r.at(2));
        const bool classLife = r.at(3).toInt32() > 0;
        const double business = r.at(4).isNull() ? 1 : r.at(4).toDouble();
        const bool macrs = method == "MACRS" || method == "MACRS 150" || method == "Listed";
        const bool period = life > 0 && life < (classLife ? 26 : 21);
        const bool moreThanHalf = business > 0.5;
        const bool allowanceAllowed = macrs && period && (method != "Listed" || moreThanHalf);
        const bool section179Allowed = macrs && period && moreThanHalf;
        Stored stored{method, number(r.at(5)), number(r.at(6))};
        c.plant("qualifying amounts", stored);
        const double section179 = stored.section179;
        const double allowance = stored.allowance;
        const std::string who = "asset " + std::to_string(asset) + " (" + method + ", life " +
                                formatNumber(life) + (classLife ? " of its class" : "") + ", " +
                                formatNumber(business * 100) + " % business use)";
        c.expect(section179Allowed || cents(section179) == 0, "qualifies",
                 who + " holds a section 179 expense of " + money(section179) +
                     ", which it does not qualify for");
        c.expect(allowanceAllowed || (cents(allowance) == 0 && r.at(7).toInt32() == 0), "qualifies",
                 who + " holds a special allowance of " + money(allowance) + " (choice " +
                     r.at(7).toString() + "), which it does not qualify for");
    }
}

} // namespace

Family qualifiesFamily() {
    return {"qualifies",
            "section 179 and the special allowance are stored only for property that qualifies",
            {checkQualifies},
            {faultAt<Stored>("section179-on-ads", "an ADS asset holds 100 dollars of section 179",
                             "qualifying amounts", [](World&, Stored& s) {
                                 if (s.method == "ADS")
                                     s.section179 += 100;
                             })}};
}

} // namespace qel::days
