// Entering a day's company, lists and assets through the maintenance window's and the asset form's
// own rules, as the program applies them when a user types.
#include "tests/days/Days.h"
#include "tests/days/checks/Checks.h"

#include "app/assets/rules/AssetAmounts.h"
#include "app/assets/rules/AssetSaving.h"
#include "app/assets/rules/BookRules.h"
#include "app/assets/rules/FieldRules.h"
#include "app/assets/rules/VehicleLimits.h"
#include "app/maintenance/rules/MaintCatalogue.h"
#include "app/maintenance/rules/MaintCells.h"
#include "app/maintenance/rules/MaintStatements.h"
#include "app/maintenance/rules/MaintValidation.h"
#include "common/Convert.h"
#include "common/ServerError.h"
#include "common/Text.h"
#include "server/data/Db.h"
#include "server/reporting/Auto.h"
#include "server/support/AssetCodes.h"
#include "server/support/DeprSupport.h"

#include <cmath>
#include <cstdio>
#include <numeric>

namespace qel::days {
namespace {

using namespace qel::assets;

// The item data of the entry of a combo source (text in field 0, item data in field 1).
std::int32_t pick(const Recordset& source, const std::string& text) {
    for (const RecordsetRow row : source.rows())
        if (trimBlanks(row.at(0).toString()) == text)
            return row.at(1).toInt32();
    throw EntryRefused("the list offers no \"" + text + "\"");
}

// Adds a row to a maintained table as its window does: each field of its list (by name) typed or
// chosen, the window's checks, then its INSERT. Fields the map does not name stay empty.
void addMaintRow(const char* key, std::int32_t company, const std::map<std::string, MaintEditValue>& typed) {
    const MaintTable* table = findMaintTable(key);
    const Recordset list = table->load(company);
    std::vector<MaintEditValue> values;
    std::vector<MaintFieldState> fields;
    // The key is the list's last field, which the window does not edit.
    for (std::size_t i = 0; i + 1 < list.fieldCount(); ++i) {
        const std::string name(trimBlanks(list.field(i).name));
        const auto it = typed.find(name);
        MaintEditValue value = it == typed.end() ? MaintEditValue{} : it->second;
        fields.push_back(
            {value.text, name + ": ", true, value.itemData ? std::nullopt : maintNumberRange(list.field(i))});
        values.push_back(std::move(value));
    }
    const MaintValidation check = bValid(table->tableName, fields);
    if (!check.valid)
        throw std::runtime_error(std::string("the ") + key + " window refused the row: " + check.status);
    for (std::size_t i = 0; i < fields.size(); ++i)
        values[i].text = fields[i].text;
    const SqlStatement insert = CreateInsertSQL({*table, list.fields(), std::move(values), company});
    db().ExecuteSql(insert.sql, insert.params);
}

MaintEditValue typedText(const std::string& text) {
    return {text, std::nullopt};
}

std::optional<std::int32_t> choiceOf(const char* key, const std::string& field, const std::string& text) {
    for (const PickList& list : findMaintTable(key)->pickLists)
        if (list.field == field)
            for (const PickChoice& choice : list.choices)
                if (choice.text == text)
                    return choice.itemData;
    return std::nullopt;
}

// The classes every day has: a class of each kind the form treats apart.
struct DayClass {
    const char* method;
    const char* description;
    const char* life;
    const char* vehicleType;
    const char* amortize;
};
constexpr DayClass kClasses[] = {
    {"MACRS", "Machinery", "7", "N/A", ""},
    {"Listed", "Passenger car", "5", "Gas", ""},
    {"Listed", "Delivery van", "5", "Truck/Van", ""},
    {"Amortize", "Intangibles", "15", "N/A", "197"},
};

std::string monthText(int month, int year) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d/%04d", month, year);
    return text;
}

int lifePosition(const std::string& method, const std::string& life) {
    const Recordset lives = DeprSupport().GetLives(method);
    for (std::size_t i = 0; i < lives.rows().size(); ++i)
        if (lives.rows()[i].at(0).toDouble() == leadingNumber(life))
            return static_cast<int>(i);
    if (lives.RecordCount() > 0)
        throw EntryRefused("the " + method + " life list offers no " + life);
    return -1;
}

std::vector<std::string> livesOf(const std::string& method) {
    std::vector<std::string> out;
    const Recordset lives = DeprSupport().GetLives(method);
    for (const RecordsetRow row : lives.rows())
        out.push_back(formatNumber(row.at(0).toDouble()));
    return out;
}

std::int16_t conventionOfEntry(int entry) {
    return entry == kMidMonthEntry ? kMidMonth : kHalfYear;
}

std::string amountText(double amount) {
    return formatNumber(std::round(amount * 100) / 100);
}

// An amount of whole cents as a user types it ("5550.5", "1150.01", "12").
std::string centsText(long long cents) {
    return amountText(static_cast<double>(cents) / 100);
}

// A cost whose business share lies exactly on a half dollar in decimals, in whole cents, and
// whether that share as the program multiplies it (the cost times the fraction percent / 100) is a
// half in binary too.
struct HalfDollar {
    long long cents = 0; // 0: none
    bool binaryHalf = true;
};

// A cost from `from` cents on whose share at `tenths` of a percent is a half dollar (cost x
// percent / 1000 ends in 50 cents): within the next hundred such costs the first whose share is
// no half in binary (5,550 x 0.69 is 3,829.4999999999995: only the reading of the amount to 15
// digits rounds it as the half it stands for), else the first.
HalfDollar halfDollarCost(long long from, long long tenths) {
    long long first = from;
    while ((first * tenths) % 100000 != 50000)
        if (++first >= from + 100000)
            return {};
    // The costs whose share is a half dollar lie this many cents apart.
    const long long apart = 100000 / std::gcd(tenths, 100000LL);
    for (long long c = first; c < first + 100 * apart; c += apart) {
        const double share = (static_cast<double>(c) / 100) * (static_cast<double>(tenths) / 1000);
        if (share - std::floor(share) != 0.5)
            return {c, false};
    }
    return {first, true};
}

// What users type that the draws of randomAsset seldom reach, drawn from the typing stream: a
// cost whose business share lands on a half dollar or within a cent of one (5,550 at 69 %, 23,185
// at 70 %, 1,000.50 at 100 %), a business use with one decimal, section 179 and other deductions
// with cents, now and then a machine whose cost takes the year's section 179 property past the
// phase-out threshold or a costly vehicle with an allowance its first-year limit cuts, and sales
// whose business share lands on a half dollar.
void typedAmounts(World& w, TypedAsset& s) {
    const std::string typedCost = s.cost;
    const auto setCost = [&](long long cents) {
        s.cost = centsText(cents);
        if (s.bookCost == typedCost)
            s.bookCost = s.cost;
    };
    const int roll = w.typingBelow(100);
    if (roll < 6 && s.businessPercent != "100")
        s.businessPercent += "." + std::to_string(1 + w.typingBelow(9));
    const auto tenths = std::llround(leadingNumber(s.businessPercent) * 10);
    if (roll < 16) {
        const long long dollars = std::llround(std::floor(leadingNumber(s.cost)));
        HalfDollar half = halfDollarCost(100 * dollars, tenths);
        // A business use near the one typed, on the same side of 50 %, whose half dollars are
        // no halves in binary.
        for (long long step = 1; half.binaryHalf && s.businessPercent != "100" && step <= 10; ++step) {
            const long long other = tenths + (tenths > 500 ? 10 : -10) * step;
            if (other <= 0 || other >= 1000 || (other > 500) != (tenths > 500))
                break;
            const HalfDollar near = halfDollarCost(100 * dollars, other);
            if (near.cents > 0 && !near.binaryHalf) {
                half = near;
                s.businessPercent = formatNumber(static_cast<double>(other) / 10);
            }
        }
        long long cost = half.cents;
        // Within a cent of the half dollar: a cent more or less of cost moves the business share
        // by less than a cent.
        if (cost > 0 && w.typingChance(40))
            cost += w.typingChance(50) ? 1 : -1;
        if (cost > 0)
            setCost(cost);
    } else if (roll < 19 && s.method == "MACRS") {
        // A machine that takes its year's section 179 property past the phase-out threshold.
        setCost(100 * (2600000 + w.typingBelow(1900000)));
        s.businessPercent = "100";
        s.section179.clear();
    } else if (roll < 35 && s.method == "Listed") {
        // A costly vehicle whose first-year limit binds: with a 30 % or 50 % allowance, which the
        // limit cuts, or with section 179 and no allowance.
        const long long cost = 55000 + w.typingBelow(60000);
        setCost(100 * cost);
        if (!(leadingNumber(s.businessPercent) > 50))
            s.businessPercent = "100";
        const int choice = w.typingBelow(3);
        s.bonus = choice == 0 ? 0 : choice == 1 ? 30 : 50;
        if (s.bonus == 0)
            s.section179 = std::to_string(cost / 10);
    }
    // A sale whose business share lands on a half dollar: the gain is rounded from it.
    const long long saleTenths = std::llround(leadingNumber(s.businessPercent) * 10);
    if (!s.soldAmt.empty() && saleTenths != 1000 && w.typingChance(50)) {
        const long long sale = std::llround(leadingNumber(s.soldAmt));
        for (long long dollars = sale; dollars < sale + 1000; ++dollars)
            if ((dollars * saleTenths) % 1000 == 500) {
                s.soldAmt = std::to_string(dollars);
                break;
            }
    }
    // A sale price with cents: the gain takes the business share of the price as sold, cents and
    // all, never the price rounded first.
    if (!s.soldAmt.empty() && w.typingChance(35))
        s.soldAmt = centsText(100 * std::llround(leadingNumber(s.soldAmt)) + 1 + w.typingBelow(99));
    if (!s.section179.empty() && w.typingChance(25))
        s.section179 =
            centsText(100 * std::llround(leadingNumber(s.section179)) + (w.typingChance(50) ? 50 : 25));
    if (!s.otherDeductions.empty() && w.typingChance(25))
        s.otherDeductions = centsText(100 * std::llround(leadingNumber(s.otherDeductions)) + 50);
}

// What the other draws seldom reach, drawn from the reaching stream: a vehicle placed in service
// in any year the limits table holds for its type (the years whose 30 % and 50 % first-year limits
// differ among them), costly now and then so that its limits bind; a straight-line or amortized
// asset whose other deductions leave a basis of one to three dollars, whose yearly amounts round
// to nothing; a MACRS asset or a vehicle whose section 179 expense leaves its allowance a few
// dollars, or nothing at all (a basis and table years of a few cents, an allowance held to what
// the other deductions leave); a sale price with cents.
void reachingAmounts(World& w, TypedAsset& s) {
    const std::string typedCost = s.cost;
    const auto setCost = [&](long long dollars) {
        s.cost = std::to_string(dollars);
        if (s.bookCost == typedCost)
            s.bookCost = s.cost;
    };
    const int roll = w.reachBelow(100);
    const int year = std::stoi(s.inService.substr(3));
    if (s.method == "Listed" && roll < 30) {
        const char* type = s.className == "Passenger car" ? "Gas" : "Truck/Van";
        const Recordset years = query("SELECT DISTINCT [Year] FROM tblMaxAuto WHERE Type = ? AND [Year] <= ?"
                                      " ORDER BY [Year]",
                                      {Variant(std::string(type)), Variant(year)});
        if (years.RecordCount() > 0) {
            const int placed =
                years.rows()[static_cast<std::size_t>(w.reachBelow(static_cast<int>(years.RecordCount())))]
                    .at(0)
                    .toInt32();
            s.inService = s.inService.substr(0, 3) + std::to_string(placed);
            if (w.reachChance(50)) {
                setCost(25000 + w.reachBelow(90000));
                s.bonus = w.reachChance(50) ? 30 : 50;
            }
            // Mostly an allowance its month offers (30 % from September 2001, 50 % from May 2003),
            // now and then one the save refuses.
            const int months = placed * 12 + std::stoi(s.inService.substr(0, 2)) - 1;
            if (s.bonus == 50 && months < 2003 * 12 + 4 && w.reachChance(80))
                s.bonus = 30;
            if (s.bonus == 30 && months < 2001 * 12 + 8 && w.reachChance(80))
                s.bonus = 0;
        }
    }
    const double business = leadingNumber(s.businessPercent) / 100;
    const long long businessDollars = std::llround(std::floor(leadingNumber(s.cost) * business));
    if ((s.method == "S/L" || s.method == "Amortize") && roll >= 30 && roll < 45 && businessDollars > 10) {
        // Other deductions that leave a basis of one to three dollars.
        s.otherDeductions = std::to_string(businessDollars - 1 - w.reachBelow(3));
    } else if ((s.method == "MACRS" || s.method == "Listed") && roll >= 45 && roll < 57 &&
               businessDollars > 20 && business > 0.5) {
        // Section 179 that leaves the allowance (and the basis after it) a few dollars, or a
        // section 179 and other deductions that leave nothing for it at all.
        s.bonus = w.reachChance(50) ? 30 : 50;
        if (w.reachChance(70)) {
            s.otherDeductions.clear();
            s.section179 = std::to_string(businessDollars - 1 - w.reachBelow(8));
        } else {
            s.otherDeductions = std::to_string(businessDollars / 2);
            s.section179 = centsText(100 * (businessDollars - businessDollars / 2) - 50 + w.reachBelow(100));
        }
    }
    if (!s.soldAmt.empty() && w.reachChance(30))
        s.soldAmt = centsText(100 * std::llround(leadingNumber(s.soldAmt)) + 1 + w.reachBelow(99));
}

// Sales the other draws seldom reach, drawn from the selling stream for an asset not sold yet
// (one that is keeps its sale as drawn). A vehicle whose alternative books keep its amounts with
// cents (a vehicle's rows keep their cents, other assets' rows are whole dollars): sold in a year
// after the one it was placed in service, whose depreciation by the end of the year of the sale
// has cents, at a price with cents, so that its business share has cents too; its gain on each
// book rounds the two together once, and rounding either apart moves it a dollar about one time
// in four. Another asset at full business use now and then: sold at a price of 50 cents, so that
// its gain on each book (its basis and rows whole dollars) is a half dollar, rounded to the even
// dollar.
void drawnSale(World& w, TypedAsset& s) {
    if (!s.sold.empty())
        return;
    const int placed = std::stoi(s.inService.substr(3));
    const double cost = leadingNumber(s.cost);
    if (s.method == "Listed") {
        if (s.books.empty() || placed >= w.workingYear || !w.sellChance(60))
            return;
        const int year = placed + 1 + w.sellBelow(w.workingYear - placed);
        s.sold = monthText(1 + w.sellBelow(12), year);
        s.soldAmt = centsText(std::llround(cost * (20 + w.sellBelow(70))) + 1 + w.sellBelow(99));
    } else if (s.businessPercent == "100" && w.sellChance(10)) {
        const int year = placed + w.sellBelow(w.workingYear + 1 - placed);
        const int month = std::stoi(s.inService.substr(0, 2));
        s.sold = monthText(year == placed ? month + w.sellBelow(13 - month) : 1 + w.sellBelow(12), year);
        s.soldAmt = centsText(100 * std::llround(std::floor(cost * (10 + w.sellBelow(100)) / 100)) + 50);
    }
}

} // namespace

namespace {

// A company of the day with its year-end month and books drawn at random, its accounts and the
// classes every day has; `suffix` tells the day's companies apart ("" for the first).
void setUpOneCompany(World& w, const std::string& suffix) {
    w.yearEndMonth = w.chance(50) ? 12 : 1 + w.below(11);
    w.books.amt = w.chance(50);
    w.books.state = w.chance(50);
    w.books.other = w.chance(30);
    w.accounts.clear();
    w.assets.clear();
    const std::string name = "Day " + std::to_string(w.seed) + suffix;
    const auto yesNo = [](bool on) { return MaintEditValue{on ? "Yes" : "No", std::nullopt}; };
    addMaintRow("Companies", 0,
                {{"Company Name", typedText(name)},
                 {"Owner", typedText("Owner of day " + std::to_string(w.seed))},
                 {"Tax Id", typedText("12-3456789")},
                 {"Year End Month", typedText(std::to_string(w.yearEndMonth))},
                 {"AMT Book", yesNo(w.books.amt)},
                 {"State Book", yesNo(w.books.state)},
                 {"Other Book", yesNo(w.books.other)}});
    w.company = requireConnection()
                    .query("SELECT id FROM tblCompany WHERE [Company Name] = ?", {Variant(name)})[0]
                    .toInt32();
    const BookSwitches stored = BookSwitchesOf(DeprSupport().GetBooksSettings(w.company));
    if (stored.amt != w.books.amt || stored.state != w.books.state || stored.other != w.books.other)
        throw std::runtime_error("the company's books were not stored as chosen");

    // Each account with general-ledger accounts of its own, so that a journal line shows which
    // one it is on.
    int ledger = 0;
    for (const char* account : {"Equipment", "Vehicles", "Intangibles"}) {
        const std::string description = std::string(account) + " " + std::to_string(w.seed) + suffix;
        const auto number = [&](int base) { return typedText(std::to_string(base + 10 * ledger)); };
        addMaintRow("Accounts", w.company,
                    {{"Account Descr", typedText(description)},
                     {"Capital Account", number(1500)},
                     {"Accum Acct", number(1505)},
                     {"Depr Account", number(6100)},
                     {"Gain Loss Acct", number(7900)}});
        ++ledger;
        w.accounts.push_back(description);
    }
    const std::int32_t account = pick(DeprSupport().GetAccountsCbo(), w.accounts.front());
    for (const DayClass& c : kClasses) {
        const Recordset classes = DeprSupport().GetTypes(*choiceOf("AssetClasses", "Method", c.method));
        bool present = false;
        for (const RecordsetRow row : classes.rows())
            present = present || row.at(0).toString().starts_with(c.description);
        if (present)
            continue;
        addMaintRow(
            "AssetClasses", w.company,
            {{"Method", {c.method, choiceOf("AssetClasses", "Method", c.method)}},
             {"Description", typedText(c.description)},
             {"Life", typedText(c.life)},
             {"If Auto - Type", {c.vehicleType, choiceOf("AssetClasses", "If Auto - Type", c.vehicleType)}},
             {"Amortize #", typedText(c.amortize)},
             {"Account Descr", {w.accounts.front(), account}}});
    }
}

CompanyDay parkedDay(World& w) {
    return {w.company, w.yearEndMonth, w.books, std::move(w.accounts), std::move(w.assets)};
}

} // namespace

void setUpCompany(World& w) {
    setUpOneCompany(w, "");
    // One day in two holds a second company, and some a third, which the steps turn to now and
    // then: every step of one company leaves the others' rows as they were.
    const int others = w.chance(50) ? 1 + w.below(2) : 0;
    if (others == 0)
        return;
    CompanyDay first = parkedDay(w);
    for (int i = 0; i < others; ++i) {
        setUpOneCompany(w, std::string(" ") + char('B' + i));
        if (i + 1 < others)
            w.parked.push_back(parkedDay(w));
    }
    // The steps start on the first company; the last one set up is parked in its place.
    w.parked.push_back(std::move(first));
    switchCompany(w, w.parked.size() - 1);
}

void switchCompany(World& w, std::size_t parkedIndex) {
    CompanyDay next = std::move(w.parked.at(parkedIndex));
    w.parked[parkedIndex] = parkedDay(w);
    w.company = next.company;
    w.yearEndMonth = next.yearEndMonth;
    w.books = next.books;
    w.accounts = std::move(next.accounts);
    w.assets = std::move(next.assets);
}

bool enterForm4562Data(World& w, int year, const std::string& income, const std::string& carryover) {
    try {
        addMaintRow("Misc4562Data", w.company,
                    {{"Year", typedText(std::to_string(year))},
                     {"179 Carryover", typedText(carryover)},
                     {"179 Income Limit", typedText(income)},
                     {"Listed Claim", {"Yes", std::nullopt}},
                     {"Listed Evidence", {"Yes", std::nullopt}},
                     {"Group Assets", {"No", std::nullopt}},
                     {"168 Property", typedText("0")},
                     {"Other Depr", typedText("0")},
                     {"Exclude 179", {"No", std::nullopt}}});
        return true;
    } catch (const ServerError&) {
        return false; // the year has its row already
    } catch (const std::runtime_error&) {
        return false; // the window's checks refused it
    }
}

TypedAsset randomAsset(World& w) {
    TypedAsset s;
    s.description = "Asset " + std::to_string(++w.serial);
    const int year = w.workingYear - 6 + w.below(7);
    const int month = 1 + w.below(12);
    s.inService = monthText(month, year);
    double cost = 500 + w.below(60000) + (w.chance(30) ? w.below(100) / 100.0 : 0);
    s.cost = amountText(cost);
    static const std::vector<std::string> methods = {"MACRS", "MACRS",  "MACRS",  "MACRS 150", "ADS",
                                                     "S/L",   "Listed", "Listed", "Amortize",  "Non-Depr"};
    s.method = w.pick(methods);
    if (s.method == "Listed") {
        s.className = w.chance(60) ? "Passenger car" : "Delivery van";
        // Now and then a vehicle whose first years reach the yearly limits.
        if (w.chance(30)) {
            cost = 60000 + w.below(80000);
            s.cost = amountText(cost);
        }
        if (w.chance(40))
            s.businessPercent = std::to_string(30 + w.below(70));
    } else if (s.method == "Amortize") {
        s.className = "Intangibles";
    } else if (s.method == "Non-Depr") {
        s.life = "0";
    } else if (s.method == "S/L") {
        s.life = formatNumber(1 + w.below(40) + (w.chance(20) ? 0.5 : 0));
    } else if (s.method == "MACRS" && w.chance(30)) {
        s.className = "Machinery";
    } else {
        const std::vector<std::string> lives = livesOf(s.method);
        s.life = lives.empty() ? "7" : w.pick(lives);
        if (w.chance(20))
            s.businessPercent = std::to_string(25 + w.below(75));
    }
    if (w.chance(25))
        s.section179 = amountText(std::floor(cost * (w.below(60) + 1) / 100));
    if (w.chance(35))
        s.bonus = w.pick(std::vector<int>{30, 50, 100});
    if (w.chance(10) && s.method != "Non-Depr")
        s.otherDeductions = amountText(std::floor(cost * w.below(20) / 100));
    if (w.chance(20)) {
        const int soldYear = year + w.below(std::max(1, w.workingYear + 1 - year));
        const int soldMonth = soldYear == year ? month + w.below(13 - month) : 1 + w.below(12);
        s.sold = monthText(soldMonth, soldYear);
        s.soldAmt = amountText(std::floor(cost * w.below(120) / 100));
    }
    s.exclude = w.chance(8);
    s.catchUp = w.chance(75) ? kNewAssetCatchesUp : !kNewAssetCatchesUp;
    if (!s.exclude) {
        s.bookCost = w.chance(80) ? s.cost : amountText(cost * (50 + w.below(60)) / 100);
        static const std::vector<std::string> bookLives = {"1",  "2",    "3",   "5", "7",
                                                           "10", "0.25", "2.5", "39"};
        s.bookLife = s.method == "Non-Depr" ? "0" : w.pick(bookLives);
    }
    s.account = s.method == "Listed" ? w.accounts[1] : s.method == "Amortize" ? w.accounts[2] : w.accounts[0];
    s.midQuarter = w.chance(20);
    for (std::int16_t book : kAlternativeBooks) {
        if (!w.books.on(book))
            continue;
        TypedAsset::Book b;
        b.bookId = book;
        if (w.chance(30))
            b.bonusId = w.pick(std::vector<std::int32_t>{kNoBonus, kBonus30, kBonus50, kBonus100});
        if (w.chance(10))
            b.cost = amountText(std::floor(cost * (60 + w.below(40)) / 100));
        s.books.push_back(b);
    }
    typedAmounts(w, s);
    reachingAmounts(w, s);
    drawnSale(w, s);
    return s;
}

AssetSnapshot typedForm(World& w, const TypedAsset& s) {
    AssetSnapshot a;
    bool section179On = false;
    bool bonusOn = false;
    auto apply = [&](Deductions d) {
        if (d == Deductions::Keep)
            return;
        section179On = d == Deductions::On;
        bonusOn = d == Deductions::On || d == Deductions::BonusOnly;
        if (d == Deductions::Off)
            a.bonus30 = a.bonus50 = a.bonus100 = false;
    };
    a.description = s.description;
    a.inService = s.inService;
    a.cost = s.cost;
    a.businessPercent = "100";
    a.adjustDepr = s.catchUp;
    a.method = s.method;
    a.methodId = pick(DeprSupport().GetMethods(), s.method);
    const MethodRule method = MethodLeft(a.method, true);
    apply(method.deductions);
    if (method.convention >= 0)
        a.conventionId = conventionOfEntry(method.convention);
    if (method.zeroLives) {
        a.life.assign(1, '0');
        a.bookLife = a.life;
    }
    if (!s.className.empty()) {
        const Recordset classes = DeprSupport().GetTypes(a.methodId);
        const std::string lead = s.className + std::string(50, ' ');
        for (const RecordsetRow row : classes.rows())
            if (row.at(0).toString().starts_with(lead)) {
                a.classText = row.at(0).toString();
                a.classId = row.at(1).toInt32();
                a.classChosen = true;
            }
        if (!a.classChosen)
            throw EntryRefused("the " + s.method + " class list offers no \"" + s.className + "\"");
        const ClassRule rule = *ClassLeft(a);
        if (rule.midMonth)
            a.conventionId = kMidMonth;
        apply(rule.deductions);
        if (rule.vehicle)
            a.vehicleNum = std::to_string(Auto().GetNextVehicleNum(0, w.company));
        a.amortizeCode = rule.amortizeCode;
        if (rule.classLife) {
            a.life = *rule.classLife;
            a.lifeIndex = lifePosition(a.method, a.life);
        }
    } else if (!method.zeroLives) {
        a.life = s.life;
        a.lifeIndex = lifePosition(a.method, a.life);
        const LifeRule rule = LifeLeft(a);
        if (rule.convention >= 0)
            a.conventionId = conventionOfEntry(rule.convention);
        apply(rule.deductions);
    }
    // The convention list: "Mid Qtr" in place of the "Half Year" the method or life proposed.
    if (s.midQuarter && a.conventionId == kHalfYear)
        a.conventionId = kMidQtr;
    a.methodCaption = MethodCaption(a.method, a.life);
    if (s.businessPercent != a.businessPercent) {
        a.businessPercent = s.businessPercent;
        const BusinessPercentRule rule = BusinessPercentLeft(a);
        apply(rule.deductions);
        if (!rule.methodCaption.empty())
            a.methodCaption = rule.methodCaption;
    }
    // What the user asks for and the form does not offer stays untyped.
    if (section179On)
        a.section179 = s.section179;
    if (bonusOn) {
        a.bonus30 = s.bonus == 30;
        a.bonus50 = s.bonus == 50;
        a.bonus100 = s.bonus == 100;
    }
    a.otherDeductions = s.otherDeductions;
    const Recomputed amounts = RecomputeAllowanceAndBasis(a);
    if (amounts.allowance)
        a.allowance = *amounts.allowance;
    a.costBasis = amounts.basis.caption;
    a.sold = s.sold.empty() ? kEmptyMonth : s.sold;
    a.dispositionAmt = s.soldAmt;
    a.exclude = s.exclude;
    if (!s.exclude) {
        a.bookCost = s.bookCost;
        a.bookLife = s.bookLife;
        a.account = s.account;
        a.accountId = pick(DeprSupport().GetAccountsCbo(), s.account);
    }
    return a;
}

namespace {

// A book's column with the text of its method, as the method list shows it.
KeptBookColumn keptColumn(const Recordset& methods, std::int16_t bookId, BookColumn column) {
    std::string methodText;
    for (const RecordsetRow row : methods.rows())
        if (row.at(1).toInt32() == column.methodId)
            methodText = row.at(0).toString();
    return {bookId, std::move(column), std::move(methodText)};
}

// The kept books' columns as Copy fills them from the form, with each book's own choices.
std::vector<KeptBookColumn> typedBooks(const TypedAsset& s, const AssetSnapshot& a) {
    std::vector<KeptBookColumn> books;
    const Recordset methods = DeprSupport().GetMethods();
    for (const TypedAsset::Book& b : s.books) {
        BookColumn column = CopiedBookColumn(a);
        if (b.bonusId)
            column.bonusId = *b.bonusId;
        if (!b.cost.empty())
            column.cost = b.cost;
        if (!b.salvage.empty())
            column.salvage = b.salvage;
        books.push_back(keptColumn(methods, b.bookId, std::move(column)));
    }
    return books;
}

// The kept books' columns as the window loads them for a stored asset, with each book's bonus
// choice as typed.
std::vector<KeptBookColumn> storedBooks(const World& w, const TypedAsset& s, std::int32_t asset) {
    std::vector<KeptBookColumn> books;
    const Recordset methods = DeprSupport().GetMethods();
    for (const TypedAsset::Book& b : s.books) {
        BookColumn column = BookColumnOf(DeprSupport().GetBooksAsset(asset, w.company, Variant(b.bookId)));
        if (b.bonusId)
            column.bonusId = *b.bonusId;
        books.push_back(keptColumn(methods, b.bookId, std::move(column)));
    }
    return books;
}

} // namespace

SaveOutcome saveTyped(World& w, const TypedAsset& typed, std::int32_t storedAsset, bool booksAsStored) {
    checkAmountEchoes(w, typed);
    try {
        AssetSnapshot a = typedForm(w, typed);
        if (storedAsset > 0) {
            a.assetId = std::to_string(storedAsset);
            const auto stored = w.assets.find(storedAsset);
            if (stored != w.assets.end() && !stored->second.vehicleNum.empty() && !a.vehicleNum.empty())
                a.vehicleNum = stored->second.vehicleNum;
        }
        // A lowered allowance is shown, and the user saves again.
        for (int attempt = 0; attempt < 2; ++attempt) {
            SaveInput in;
            in.form = a;
            in.flags.editMode = storedAsset > 0;
            in.flags.sold = false;
            in.books =
                booksAsStored && storedAsset > 0 ? storedBooks(w, typed, storedAsset) : typedBooks(typed, a);
            in.company = w.company;
            in.workingYear = w.workingYear;
            in.today = w.today;
            std::string asked;
            std::string failure;
            SaveAsking asking;
            asking.ask = [&](const SaveQuestion& q) {
                if (q.buttons == SaveQuestion::YesNo)
                    return true;
                asked = q.title + ": " + q.text;
                return q.title == "Prior year asset." || q.title.starts_with("This asset is sold");
            };
            asking.failed = [&](const SaveFailure& f) {
                if (failure.empty())
                    failure = "error: " + f.failure.description;
            };
            const SaveShown shown = SaveAsset(in, asking);
            if (shown.stored)
                return {shown.asset, {}, a.vehicleNum};
            if (shown.loweredAllowance) {
                a.allowance = *shown.loweredAllowance;
                a.costBasis = shown.loweredBasis.caption;
                continue;
            }
            if (!failure.empty())
                return {0, failure, {}};
            if (shown.status && !shown.status->empty())
                return {0, *shown.status, {}};
            return {0, "the validation asked \"" + asked + "\"", {}};
        }
        return {0, "the allowance was lowered twice", {}};
    } catch (const EntryRefused& r) {
        return {0, r.what(), {}};
    } catch (const ServerError& e) {
        return {0, "error: " + e.description(), {}};
    }
}

} // namespace qel::days
