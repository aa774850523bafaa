// The steps of a bookkeeping day, drawn at random: assets typed, corrected, deleted and imported,
// periods posted and deleted, a vehicle's use entered.
#include "tests/days/Days.h"
#include "tests/days/checks/Checks.h"

#include "app/assets/rules/AssetStore.h"
#include "app/exchange/rules/ImportLog.h"
#include "app/exchange/rules/ImportValidation.h"
#include "app/exchange/rules/ImportWorkbook.h"
#include "app/vehicles/rules/VehicleData.h"
#include "common/Convert.h"
#include "common/DocumentsFolder.h"
#include "common/ServerError.h"
#include "server/engine/MonthlyDepr.h"
#include "server/support/AssetCodes.h"
#include "tests/testsupport/ImportSheets.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <thread>

namespace qel::days {
namespace {

using namespace qel::assets;

std::string describe(const SaveOutcome& saved) {
    return saved.asset > 0 ? "stored as " + std::to_string(saved.asset) : "refused (" + saved.refused + ")";
}

std::string addAsset(World& w) {
    const TypedAsset typed = randomAsset(w);
    const SaveOutcome saved = saveTyped(w, typed, 0);
    judgeSave(w, "the new " + typed.description, typed, saved.asset > 0, saved.refused);
    if (saved.asset > 0)
        checkBooksOwnCost(w, saved.asset, typed);
    if (saved.asset > 0)
        w.assets[saved.asset] = DayAsset{.typed = typed,
                                         .imported = false,
                                         .twin = 0,
                                         .vehicleNum = saved.vehicleNum,
                                         .savedAt = lastPostedMonth(w)};
    return "add " + typed.method + " " + typed.description + " in service " + typed.inService + ": " +
           describe(saved);
}

// A month text moved by `months`.
std::string movedMonth(const std::string& month, int months) {
    const int m = std::stoi(month.substr(0, 2)) - 1 + months;
    const int y = std::stoi(month.substr(3)) + (m < 0 ? (m - 11) / 12 : m / 12);
    const int mm = ((m % 12) + 12) % 12 + 1;
    char text[16];
    std::snprintf(text, sizeof text, "%02d/%04d", mm, y);
    return text;
}

std::string correctAsset(World& w) {
    if (w.assets.empty())
        return addAsset(w);
    auto it = w.assets.begin();
    std::advance(it, w.below(int(w.assets.size())));
    if (it->second.imported && w.chance(50))
        return "correct: left the imported asset " + std::to_string(it->first);
    TypedAsset typed = it->second.typed;
    std::string what;
    switch (w.below(12)) {
    case 0:
        typed.cost = formatNumber(leadingNumber(typed.cost) + 100 * (1 + w.below(50)));
        if (typed.bookCost.size())
            typed.bookCost = typed.cost;
        what = "cost " + typed.cost;
        break;
    case 1:
        typed.inService = movedMonth(typed.inService, w.below(13) - 6);
        what = "in service " + typed.inService;
        break;
    case 2:
        if (!typed.exclude && typed.method != "Non-Depr") {
            typed.bookLife = w.pick(std::vector<std::string>{"0.25", "1", "2", "4", "10"});
            what = "book life " + typed.bookLife;
        }
        break;
    case 3:
        if (!typed.exclude) {
            typed.bookCost = formatNumber(std::max(100.0, leadingNumber(typed.bookCost) - 100 * w.below(20)));
            what = "book cost " + typed.bookCost;
        }
        break;
    case 4:
        typed.sold = movedMonth(typed.inService, w.below(60));
        typed.soldAmt = formatNumber(100 * w.below(200));
        what = "sold " + typed.sold + " for " + typed.soldAmt;
        break;
    case 5:
        if (!typed.sold.empty()) {
            typed.sold = movedMonth(typed.sold, w.below(25) - 12);
            what = "sale moved to " + typed.sold;
        }
        break;
    case 6:
        typed.sold.clear();
        typed.soldAmt.clear();
        what = "sale removed";
        break;
    case 7:
        typed.bonus = w.pick(std::vector<int>{0, 30, 50, 100});
        what = "bonus " + std::to_string(typed.bonus);
        break;
    case 8:
        typed.businessPercent = std::to_string(30 + w.below(71));
        what = "business " + typed.businessPercent + " %";
        break;
    case 9: {
        // Another method, class and life, the rest as it was.
        const TypedAsset other = randomAsset(w);
        --w.serial;
        typed.method = other.method;
        typed.className = other.className;
        typed.life = other.life;
        typed.account = other.account;
        if (typed.method == "Non-Depr" && !typed.exclude)
            typed.bookLife = "0";
        what = "method " + typed.method +
               (typed.className.empty() ? " life " + typed.life : " class " + typed.className);
        break;
    }
    case 10:
        typed.catchUp = !typed.catchUp;
        what = std::string("Adjust Depr ") + (typed.catchUp ? "on" : "off");
        break;
    default:
        for (TypedAsset::Book& b : typed.books)
            b.bonusId = w.pick(std::vector<std::int32_t>{kNoBonus, kBonus30, kBonus50, kBonus100});
        what = "books' bonus choices";
        break;
    }
    if (what.empty())
        return "correct: nothing to change on " + std::to_string(it->first);
    // The books whose cost was the Federal cost before a correction of it.
    const double federalCost = leadingNumber(it->second.typed.cost);
    std::vector<std::int16_t> following;
    if (typed.cost != it->second.typed.cost) {
        const Recordset books = requireConnection().query(
            "SELECT BookId, Cost FROM tblBookMethods WHERE AssetId = ?", {Variant(it->first)});
        for (const RecordsetRow b : books.rows())
            if (std::llround(b.at(1).toDouble() * 100) == std::llround(federalCost * 100))
                following.push_back(static_cast<std::int16_t>(b.at(0).toInt32()));
    }
    // The books as the window loads them, or as Copy fills them anew from the corrected form (always
    // after another method, which the books take by Copy).
    const bool booksAsStored = w.chance(50) && typed.method == it->second.typed.method;
    const SaveOutcome saved = saveTyped(w, typed, it->first, booksAsStored);
    judgeSave(w, "the correction of " + std::to_string(it->first), typed, saved.asset > 0, saved.refused);
    if (saved.asset > 0)
        checkBooksFollowed(w, it->first, following, federalCost, leadingNumber(typed.cost));
    if (saved.asset > 0) {
        // Corrected, it no longer stands beside its twin.
        it->second.typed = typed;
        it->second.savedAt = lastPostedMonth(w);
        it->second.savedInWindow = true;
        it->second.twin = 0;
        for (auto& [number, a] : w.assets)
            if (a.twin == it->first)
                a.twin = 0;
    }
    return "correct " + std::to_string(it->first) + " (" + what + "): " + describe(saved);
}

std::string deleteAsset(World& w) {
    if (w.assets.empty())
        return "delete: no asset";
    auto it = w.assets.begin();
    std::advance(it, w.below(int(w.assets.size())));
    const std::int32_t asset = it->first;
    try {
        StoreAssetDeletion(asset, w.company);
    } catch (const ServerError& e) {
        judgeRefused(w, "the deletion of asset " + std::to_string(asset), e.description());
        return "delete " + std::to_string(asset) + ": error " + e.description();
    }
    for (auto& [number, a] : w.assets)
        if (a.twin == asset)
            a.twin = 0;
    w.assets.erase(it);
    return "delete " + std::to_string(asset);
}

// The workbook row of a typed asset: what a workbook can hold of it (no class, no books of its own).
std::optional<std::vector<Variant>> sheetRowOf(World& w, const TypedAsset& s) {
    const bool booksOfItsOwn = std::any_of(s.books.begin(), s.books.end(), [](const TypedAsset::Book& b) {
        return b.bonusId || !b.cost.empty() || !b.salvage.empty();
    });
    // A passenger car is the one class a workbook row gives: its vehicle mark (column K) makes it
    // listed property of the imported vehicles' type.
    const bool vehicle = s.method == "Listed" && s.className == "Passenger car";
    if ((!s.className.empty() && !vehicle) || s.exclude || booksOfItsOwn || !s.catchUp)
        return std::nullopt;
    assets::AssetSnapshot form;
    try {
        form = typedForm(w, s);
    } catch (const EntryRefused&) {
        return std::nullopt;
    }
    std::vector<Variant> row = test::importRow(w.company);
    const auto month = [](const std::string& text, int day) {
        return Date(std::stoi(text.substr(3)), std::stoi(text.substr(0, 2)), day);
    };
    row[test::B] = s.description;
    row[test::C] = leadingNumber(s.cost);
    row[test::D] = Variant(); // the allowance and section 179 its twin stores (importAssets)
    row[test::E] = form.methodId;
    row[test::F] = month(s.inService, 15);
    // Section 179 property: declining-balance property (MACRS of 3 to 20 years, MACRS 150, listed
    // property) used more than half in business; the sheet check refuses a row that says otherwise.
    const bool decliningBalance = (s.method == "MACRS" && leadingNumber(form.life) <= 20) ||
                                  s.method == "MACRS 150" || s.method == "Listed";
    row[test::G] = decliningBalance && leadingNumber(s.businessPercent) > 50;
    row[test::H] = Variant();
    row[test::I] = form.conventionId > 0 ? Variant(form.conventionId) : Variant(std::int16_t(kNoConvention));
    row[test::J] = leadingNumber(form.life);
    row[test::K] = vehicle ? Variant(true) : Variant();
    row[test::L] = leadingNumber(s.bookLife);
    row[test::M] = leadingNumber(s.bookCost);
    row[test::N] = leadingNumber(s.businessPercent) / 100;
    row[test::O] = form.accountId;
    row[test::P] = s.sold.empty() ? Variant() : Variant(month(s.sold, 20));
    row[test::Q] = s.sold.empty() ? Variant() : Variant(leadingNumber(s.soldAmt));
    row[test::R] = s.otherDeductions.empty() ? Variant() : Variant(leadingNumber(s.otherDeductions));
    row[test::S] = Variant();
    return row;
}

// Columns D and H of an import row: the allowance and the section 179 expense its twin stored,
// as the user copies them from the asset window; but for a vehicle whose first-year limit holds
// back part of them, the allowance the limit leaves after the section 179 expense in whole
// dollars, which the import deducts whole (a car whose 30 % or 50 % allowance the limit cuts is
// entered in the asset window, which deducts the whole allowance and holds back the rest, also one
// whose allowance the save lowered to the limit). Whether the imported asset runs as its twin does.
bool takeTwinsDeductions(std::int32_t twin, std::vector<Variant>& row) {
    const Recordset stored = query(
        "SELECT [Allowance 30 %], [179_deduction], ifnull(bussiness_percent, 1), ifnull(Bonus_Choice, 0),"
        " ifnull(vehicle_num, 0), In_Service_date, Cost * ifnull(bussiness_percent, 1), other_deductions"
        " FROM tblAssets WHERE Asset_num = ?",
        {Variant(twin)});
    const RecordsetRow r = stored.rows()[0];
    double allowance = number(r.at(0));
    const double section179 = number(r.at(1));
    bool asTwin = true;
    if (r.at(4).toInt64() != 0 && allowance > 0) {
        const int tenths = r.at(3).toInt32();
        // A 30 % or 50 % allowance the save lowered to the limit: the twin deducts the whole one.
        const double choice = std::max(0.0, number(r.at(6)) - (section179 + number(r.at(7)))) * tenths / 10.0;
        if ((tenths == assets::kBonus30 || tenths == assets::kBonus50) &&
            cents(allowance) + 1 < cents(choice))
            asTwin = false;
        const char* column = tenths == assets::kBonus30 ? "[Yr 1 + 30%]" : "[Yr 1 + 50%]";
        const Recordset limit =
            query(std::string("SELECT ") + column + " FROM tblMaxAuto WHERE [Year] = ? AND Type = 'Gas'",
                  {Variant(r.at(5).toDate().year())});
        const double within = limit.RecordCount() == 0
                                  ? allowance
                                  : std::max(0.0, number(limit[0]) * number(r.at(2)) -
                                                      static_cast<double>(wholeDollarsHalfEven(section179)));
        if (cents(allowance) > cents(within)) {
            allowance = within;
            asTwin = false;
        }
    }
    // An allowance the window worked out to a fraction of a cent (50 % of 28,878.99 is 14,439.495)
    // is stored in cents by the import (14,439.50), whose whole dollars may differ (14,440 for
    // 14,439): the row's asset is no twin then.
    if (wholeDollarsHalfEven(allowance) != wholeDollarsOf(centsHalfEven(allowance)))
        asTwin = false;
    row[test::D] = allowance > 0 ? Variant(allowance) : Variant();
    row[test::H] = section179 > 0 ? Variant(section179) : Variant();
    return asTwin;
}

// Whether a workbook row is within what the sheet check allows any car: its section 179 expense
// in whole dollars no more than the business share of the first-year limit of its in-service year
// without an allowance (a row of any other asset is).
bool rowWithinPlainLimit(const std::vector<Variant>& row) {
    if (row[test::K].isNull() || row[test::H].isNull())
        return true;
    const Recordset limit = query("SELECT [Max Year 1] FROM tblMaxAuto WHERE [Year] = ? AND Type = 'Gas'",
                                  {Variant(row[test::F].toDate().year())});
    if (limit.RecordCount() == 0)
        return true;
    const double cap = number(limit[0]) * row[test::N].toDouble();
    return static_cast<double>(wholeDollarsHalfEven(row[test::H].toDouble())) <= cap + 1e-9;
}

// File, Import Assets with a workbook of a few assets: the sheet check, then the import, on a
// thread of its own with its own connection as the program runs them; each imported asset is
// then typed anew, its twin (or first: its allowance and section 179 are the twin's).
std::string importAssets(World& w) {
    std::vector<TypedAsset> entered;
    std::vector<bool> runsAsTwin;
    test::SheetData rows;
    for (int tries = 0; tries < 20 && entered.size() < 3; ++tries) {
        TypedAsset s = randomAsset(w);
        // A workbook row has no class; a listed passenger car comes in as a vehicle.
        if (s.method != "Listed")
            s.className.clear();
        s.exclude = false;
        // The kept books as Copy fills them, nothing of their own: what a workbook row gives them.
        for (TypedAsset::Book& b : s.books) {
            b.bonusId.reset();
            b.cost.clear();
            b.salvage.clear();
        }
        s.catchUp = kNewAssetCatchesUp;
        // Now and then a row with the allowance and section 179 of its twin in columns D and H.
        if (!w.typingChance(40)) {
            s.bonus = 0;
            s.section179.clear();
        }
        if ((s.method == "Listed" && s.className != "Passenger car") || s.method == "Amortize")
            continue;
        // An ADS life the sheet check takes (the form offers more).
        static const std::vector<std::string> sheetAdsLives = {"5",  "6",  "9",  "10", "12",
                                                               "18", "20", "40", "50"};
        if (s.method == "ADS" &&
            std::find(sheetAdsLives.begin(), sheetAdsLives.end(), s.life) == sheetAdsLives.end())
            s.life = w.pick(sheetAdsLives);
        if (s.bookCost.empty())
            s.bookCost = s.cost;
        if (s.bookLife.empty())
            s.bookLife = "5";
        auto row = sheetRowOf(w, s);
        if (!row)
            continue;
        // Only an asset the form stores is in the workbook: a refusal would refuse the whole sheet.
        const SaveOutcome twin = saveTyped(w, s, 0);
        judgeSave(w, "the twin of an imported " + s.description, s, twin.asset > 0, twin.refused);
        if (twin.asset == 0)
            continue;
        w.assets[twin.asset] = DayAsset{.typed = s,
                                        .imported = false,
                                        .twin = 0,
                                        .vehicleNum = twin.vehicleNum,
                                        .savedAt = lastPostedMonth(w)};
        const bool asTwin = takeTwinsDeductions(twin.asset, *row);
        // A car's row says nothing of its allowance choice: the sheet check holds it to the limit
        // its allowance's share gives, which an allowance of a few dollars left after section 179
        // does not tell, and a row without one to the limit without an allowance. A section 179
        // expense above that one, which the twin's choice let the window take, may be refused: the
        // twin stays, no row of it goes into the workbook.
        if (!rowWithinPlainLimit(*row))
            continue;
        runsAsTwin.push_back(asTwin);
        entered.push_back(s);
        rows.push_back(*row);
    }
    if (rows.empty())
        return "import: no row";
    const std::filesystem::path path =
        std::filesystem::path(userDocumentsFolder()) / ("day-" + std::to_string(w.seed) + ".xlsx");
    std::filesystem::create_directories(path.parent_path());
    test::writeXlsx(path, test::importSheet(rows));
    const std::int32_t before =
        requireConnection().query("SELECT coalesce(max(Asset_num), 0) FROM tblAssets")[0].toInt32();
    std::string outcome;
    const std::string database = requireConnection().path();
    std::thread job([&] {
        try {
            const ThreadConnectionScope connection(database);
            const exchange::ImportValidation check = exchange::ValidateImportData(
                w.company, path.string(), path.parent_path().string(), exchange::Moment{w.today, 9, 0, 0});
            if (!check.passed) {
                outcome = "the sheet check refused it:";
                std::ifstream log(check.logPath);
                for (std::string line; std::getline(log, line);)
                    outcome += " " + line;
                return;
            }
            if (const auto failure = exchange::importCheckedWorkbook(w.company, path.string()))
                outcome = "the import failed: " + failure->error.description();
        } catch (const ServerError& e) {
            outcome = "error: " + e.description();
        }
    });
    job.join();
    std::filesystem::remove(path);
    judgeImport(w, std::to_string(rows.size()) + " rows", outcome);
    if (!outcome.empty())
        return "import of " + std::to_string(rows.size()) + " rows: " + outcome;
    const Recordset imported = requireConnection().query(
        "SELECT Asset_num, Asset_name, vehicle_num FROM tblAssets WHERE Asset_num > ? AND "
        "Company_Id = ? ORDER BY Asset_num",
        {Variant(before), Variant(w.company)});
    std::string numbers;
    for (const RecordsetRow row : imported.rows()) {
        const std::string name = row.at(1).toString();
        for (std::size_t e = 0; e < entered.size(); ++e) {
            const TypedAsset& s = entered[e];
            if (s.description == name) {
                std::int32_t twin = 0;
                for (const auto& [number, a] : w.assets)
                    if (runsAsTwin[e] && a.typed.description == name && !a.imported &&
                        number < row.at(0).toInt32())
                        twin = number;
                // An imported vehicle gets its yearly use as a typed one does.
                const std::int64_t vehicleNum = row.at(2).isNull() ? 0 : row.at(2).toInt64();
                w.assets[row.at(0).toInt32()] =
                    DayAsset{.typed = s,
                             .imported = true,
                             .twin = twin,
                             .vehicleNum = vehicleNum > 0 ? std::to_string(vehicleNum) : std::string(),
                             .savedAt = lastPostedMonth(w)};
                numbers += " " + row.at(0).toString();
            }
        }
    }
    return "import of " + std::to_string(rows.size()) + " rows, stored as" + numbers;
}

std::string postPeriods(World& w, int count) {
    MonthlyDepr monthly;
    std::string posted;
    // A day of several companies now and then closes the month of another: it posts up to the
    // last period another company has posted, so that the companies hold rows of the same periods.
    std::string upTo;
    if (!w.parked.empty() && w.chance(30)) {
        const CompanyDay& other = w.parked[static_cast<std::size_t>(w.below(int(w.parked.size())))];
        const Recordset last = requireConnection().query(
            "SELECT max(period) FROM tblPeriodDepr WHERE client_num = ?", {Variant(other.company)});
        if (!last[0].isNull()) {
            upTo = last[0].toString();
            count = 120;
        }
    }
    try {
        for (int i = 0; i < count; ++i) {
            const std::string period = monthly.GetNextFiscalPeriod(w.company);
            if (period.empty() || std::stoi(period.substr(0, 4)) > w.workingYear + 2 ||
                (!upTo.empty() && period > upTo))
                break;
            monthly.DoMonthlyDepr(period, w.company);
            posted += " " + period;
            w.posted = true;
        }
    } catch (const ServerError& e) {
        judgeRefused(w, "the posting of the next period after" + posted, e.description());
        return "post" + posted + ": error " + e.description();
    }
    return posted.empty() ? "post: nothing to post" : "post" + posted;
}

// Deletes the last posted period; one time in four every period, one after the other from the
// last, as a bookkeeper starting the books over does (so that the deletion of the first and the
// second period come often enough).
std::string deletePeriod(World& w) {
    const bool every = w.below(4) == 0;
    int deleted = 0;
    try {
        MonthlyDepr monthly;
        while (!monthly.GetLastFiscalPeriod(w.company).empty() && monthly.DeletePeriodDepr(w.company)) {
            ++deleted;
            if (!every || deleted >= 1200)
                break;
        }
    } catch (const ServerError& e) {
        judgeRefused(w, "the deletion of the last period", e.description());
        return "delete the last period: error " + e.description();
    }
    if (deleted == 0)
        return "delete: no period";
    return every ? "delete every period (" + std::to_string(deleted) + ")" : "delete the last period";
}

// Maintenance, Vehicle Use: a year's mileage of one vehicle, then the vehicle saved again so that
// its schedule weighs the year by it.
std::string enterVehicleUse(World& w) {
    // The vehicles as stored now: a correction can have made a vehicle another kind of asset,
    // and its number another asset's.
    std::vector<std::int32_t> vehicles;
    for (auto& [number, a] : w.assets) {
        const Recordset stored = requireConnection().query(
            "SELECT vehicle_num FROM tblAssets WHERE Asset_num = ?", {Variant(number)});
        const std::int64_t vehicleNum =
            stored.RecordCount() == 0 || stored[0].isNull() ? 0 : stored[0].toInt64();
        a.vehicleNum = vehicleNum > 0 ? std::to_string(vehicleNum) : std::string();
        if (!a.vehicleNum.empty())
            vehicles.push_back(number);
    }
    if (vehicles.empty())
        return "vehicle use: no vehicle";
    const std::int32_t asset = w.pick(vehicles);
    DayAsset& a = w.assets[asset];
    const std::int16_t year = static_cast<std::int16_t>(std::stoi(a.typed.inService.substr(3)) + w.below(3));
    try {
        const VehicleTable table = loadVehicleColumns(w.company, year);
        const std::optional<int> column =
            columnOfVehicle(table, static_cast<std::int32_t>(leadingNumber(a.vehicleNum)));
        if (!column)
            return "vehicle use of " + std::to_string(asset) + " in " + std::to_string(year) + ": no column";
        UseEntries entries{};
        entries[*column - 1] = {.changed = true,
                                .business = std::to_string(5000 + w.below(20000)),
                                .commuting = std::to_string(w.below(3000)),
                                .personal = std::to_string(w.below(6000)),
                                .answers = {true, false, true}};
        const UseCheck check = checkUseEntries(entries);
        if (!check.ok) {
            judgeRefused(w, "the vehicle use entered", check.message);
            return "vehicle use refused: " + check.message;
        }
        storeUseColumns(w.company, year, table, entries);
    } catch (const ServerError& e) {
        judgeRefused(w, "the vehicle use entered", e.description());
        return "vehicle use: error " + e.description();
    }
    // Saved again as the user saves it: the asset opened in the window, its books as stored.
    const SaveOutcome saved = saveTyped(w, a.typed, asset, true);
    judgeSave(w, "the save of " + std::to_string(asset) + " after its use", a.typed, saved.asset > 0,
              saved.refused);
    if (saved.asset > 0) {
        a.savedAt = lastPostedMonth(w);
        a.savedInWindow = true;
        // Its year weighed by its use, it no longer stands beside its twin.
        a.twin = 0;
        for (auto& [number, other] : w.assets)
            if (other.twin == asset)
                other.twin = 0;
    }
    return "vehicle use of " + std::to_string(asset) + " in " + std::to_string(year) +
           ", saved again: " + describe(saved);
}

// Maintenance, Miscellanous 4562 Data: the business income and carryover of a year; or, one time
// in two, Form 4562 of a year run.
std::string enterForm4562(World& w) {
    if (w.chance(50))
        return runForm4562(w);
    const int year = w.workingYear - 2 + w.below(3);
    // A business income below the year's section 179 now and then, so that some carries over.
    const std::string income = std::to_string(w.chance(40) ? 100 * w.below(100) : 1000 * w.below(500));
    // The window refuses a year that has its row already, and nothing else the days enter.
    const bool hasRow = requireConnection()
                            .query("SELECT count(*) FROM tblMisc4562Data WHERE Company_Id = ? AND [Year] = ?",
                                   {Variant(w.company), Variant(year)})[0]
                            .toInt32() > 0;
    const bool entered = enterForm4562Data(w, year, income, std::to_string(100 * w.below(30)));
    if (entered == hasRow)
        judgeRefused(w, "the Form 4562 data of " + std::to_string(year),
                     hasRow ? "stored though the year has its row" : "refused though the year has no row");
    return "Form 4562 data of " + std::to_string(year) + ": " + (entered ? "income " + income : "refused");
}

} // namespace

void seedWorld(World& w, std::uint64_t seed) {
    w.seed = seed;
    w.random.seed(seed);
    // The checks' stream starts elsewhere than the steps' and is drawn from by the checks alone.
    w.checkRandom.seed(seed ^ 0x9e3779b97f4a7c15ULL);
    w.typing.seed(seed ^ 0xc2b2ae3d27d4eb4fULL);
    w.reaching.seed(seed ^ 0x165667b19e3779f9ULL);
    w.selling.seed(seed ^ 0x27d4eb2f165667c5ULL);
}

int lastPostedMonth(const World& w) {
    const Recordset p =
        requireConnection().query("SELECT dtPeriod FROM tblCompany WHERE id = ?", {Variant(w.company)});
    const Date last = p[0].isNull() ? Date::noDate() : p[0].toDate();
    return last.year() > 1900 ? last.year() * 12 + last.month() - 1 : -1;
}

std::string playStep(World& w) {
    w.posted = false;
    // A day of several companies turns to another one now and then.
    if (!w.parked.empty() && w.chance(15)) {
        const std::size_t next = static_cast<std::size_t>(w.below(int(w.parked.size())));
        const std::int32_t leaving = w.company;
        switchCompany(w, next);
        return "work on company " + std::to_string(w.company) + " instead of " + std::to_string(leaving);
    }
    const int roll = w.below(100);
    if (roll < 35)
        return addAsset(w);
    if (roll < 55)
        return correctAsset(w);
    if (roll < 60)
        return deleteAsset(w);
    if (roll < 67)
        return importAssets(w);
    if (roll < 80)
        return postPeriods(w, 1);
    if (roll < 88)
        return postPeriods(w, 2 + w.below(10));
    if (roll < 91)
        return deletePeriod(w);
    if (roll < 96)
        return enterForm4562(w);
    return enterVehicleUse(w);
}

} // namespace qel::days
