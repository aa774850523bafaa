// Money in whole dollars, through the asset window's save and through the processing of imported
// assets, in every book: what the return deducts over an asset's life (its allowance and section
// 179 expense as the form shows them, and every yearly row) is its business cost as the form shows
// it, to the dollar; no such asset is refused; a book's typed cents are stored as typed.
//
// The expectations are worked here in whole cents and exact integers (a half to the even dollar,
// as the README states the rule), not with the program's own helpers.
#include "app/assets/rules/AssetSaving.h"

#include "app/assets/rules/BookRules.h"
#include "server/reporting/Depr4562.h"
#include "server/support/DeprSupport.h"
#include "tests/testsupport/FreshDatabase.h"
#include "tests/testsupport/TestData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace qel::assets {
namespace {

// A typed amount ("10001.50") in whole cents.
std::int64_t centsOf(const std::string& typed) {
    const std::size_t point = typed.find('.');
    std::int64_t cents = std::atoll(typed.substr(0, point).c_str()) * 100;
    if (point != std::string::npos) {
        std::string fraction = typed.substr(point + 1) + "00";
        cents += std::atoll(fraction.substr(0, 2).c_str());
    }
    return cents;
}

// value / unit rounded to a whole number, a half to the even one (value >= 0).
std::int64_t halfEven(std::int64_t value, std::int64_t unit) {
    const std::int64_t whole = value / unit;
    const std::int64_t rest = value % unit;
    if (2 * rest > unit || (2 * rest == unit && whole % 2 == 1))
        return whole + 1;
    return whole;
}

// A stored amount (with its cents, maybe binary noise) in whole dollars, a half to the even one.
std::int64_t dollarsOfStored(double amount) {
    return halfEven(std::llround(amount * 100), 100);
}

// The business cost of a typed cost and a typed business percent of at most one decimal
// ("69.5"), in whole dollars: cents x tenths of a percent, over 100,000.
std::int64_t businessDollars(const std::string& cost, const std::string& percent) {
    const std::int64_t tenths = std::llround(std::atof(percent.c_str()) * 10);
    return halfEven(centsOf(cost) * tenths, 100000);
}

class WholeDollarsTest : public ::testing::Test {
protected:
    void SetUp() override {
        company = test::addCompany("Dollars");
        fresh.exec("UPDATE tblCompany SET [AMT Book] = 1, [State Book] = 1, [Other Book] = 1 WHERE id = " +
                   std::to_string(company));
        classId = test::addClass("Machinery");
    }

    // The form as a user fills it: a 5-year MACRS machine (or car) placed in service in the month,
    // with the allowance caption and the basis the field rules show.
    AssetSnapshot form(const std::string& cost, const std::string& percent, const std::string& section179,
                       int bonus, const char* inService = "06/2024", bool vehicle = false) const {
        AssetSnapshot a;
        a.description = "Machine";
        a.inService = inService;
        a.sold = kEmptyMonth;
        a.cost = cost;
        a.method = "MACRS";
        a.methodId = test::kMacrs;
        a.life = "5";
        a.lifeIndex = 1;
        a.classChosen = true;
        a.classId = classId;
        a.classText = std::string("Machinery") + std::string(50, ' ') + (vehicle ? "5-G\\0" : "5-N\\0");
        if (vehicle)
            a.vehicleNum = "1";
        a.businessPercent = percent;
        a.conventionId = test::kHalfYear;
        a.section179 = section179;
        a.bonus30 = bonus == 30;
        a.bonus50 = bonus == 50;
        a.bonus100 = bonus == 100;
        if (bonus > 0)
            a.allowance = allowanceCaption(CalculateBonusAllowance(a, bonus / 100.0));
        a.costBasis = CalculateCostBasis(a).caption;
        a.methodCaption = "200 DB";
        a.exclude = true;
        return a;
    }

    // Saves the form as the Save button does, every book copied from the Federal figures (Copy),
    // each book's cost and salvage replaced by the text given, when one is.
    SaveShown save(const AssetSnapshot& a, std::int32_t stored = 0, const std::string& bookCost = {},
                   const std::string& bookSalvage = {}, const std::string& bookMethod = "MACRS") {
        SaveInput in;
        in.form = a;
        if (stored > 0) {
            in.form.assetId = std::to_string(stored);
            in.flags.editMode = true;
        }
        for (const std::int16_t book : {kAmtBook, kStateBook, kOtherBook}) {
            BookColumn column = CopiedBookColumn(a);
            if (!bookCost.empty())
                column.cost = bookCost;
            if (!bookSalvage.empty())
                column.salvage = bookSalvage;
            in.books.push_back({book, column, bookMethod});
        }
        in.company = company;
        in.workingYear = 2025;
        in.today = Date(2025, 3, 1);
        SaveAsking asking;
        asking.ask = [](const SaveQuestion&) { return true; };
        asking.failed = [&](const SaveFailure& f) { ADD_FAILURE() << f.lead << f.failure.description; };
        SaveShown shown = SaveAsset(in, asking);
        // A vehicle whose allowance passed its first-year limit is shown lowered; Save again.
        if (!shown.stored && shown.loweredAllowance) {
            in.form.allowance = *shown.loweredAllowance;
            in.form.costBasis = shown.loweredBasis.caption;
            for (KeptBookColumn& b : in.books)
                b.column.allowance = *shown.loweredAllowance;
            shown = SaveAsset(in, asking);
        }
        return shown;
    }

    double value(const std::string& sql) const { return fresh.value(sql).toDouble(); }

    // The asset's yearly rows of the book, "year depr" each, in year order.
    std::vector<std::string> schedule(std::int32_t asset, int book) const {
        std::vector<std::string> out;
        const Recordset rs =
            fresh.conn().query("SELECT [year], depr FROM tblDepr WHERE asset_num = " + std::to_string(asset) +
                               " AND BookId = " + std::to_string(book) + " ORDER BY [year]");
        for (const RecordsetRow row : rs.rows())
            out.push_back(row[0].toString() + " " + row[1].toString());
        return out;
    }

    // The sum of the asset's yearly rows of the book.
    double rows(std::int32_t asset, int book) const {
        return value("SELECT coalesce(sum(depr), 0) FROM tblDepr WHERE asset_num = " + std::to_string(asset) +
                     " AND BookId = " + std::to_string(book));
    }

    // What each book of the asset deducts over its life: its allowance and section 179 amount as
    // the form shows them, and its rows; the Federal book's amounts from the asset's row.
    std::vector<std::int64_t> lifetimeDeductions(std::int32_t asset) const {
        const std::string a = std::to_string(asset);
        std::vector<std::int64_t> out;
        out.push_back(
            dollarsOfStored(value("SELECT [Allowance 30 %] FROM tblAssets WHERE Asset_num = " + a)) +
            dollarsOfStored(value("SELECT [179_deduction] FROM tblAssets WHERE Asset_num = " + a)) +
            dollarsOfStored(rows(asset, 1)));
        for (const int book : {3, 4, 5}) {
            const std::string where =
                " FROM tblBookMethods WHERE AssetId = " + a + " AND BookId = " + std::to_string(book);
            out.push_back(dollarsOfStored(value("SELECT Allowance" + where)) +
                          dollarsOfStored(value("SELECT Section179" + where)) +
                          dollarsOfStored(rows(asset, book)));
        }
        return out;
    }

    test::FreshDatabase fresh;
    std::int32_t company = 0;
    std::int32_t classId = 0;
};

// The grid: costs in whole dollars, half dollars and cents, business percents with one decimal,
// the 30, 50 and 100 % allowances, with and without section 179, saved in the window (every book
// copied) and imported (every book the company keeps): each book deducts the business cost.
TEST_F(WholeDollarsTest, EveryBookDeductsTheBusinessCostToTheDollar) {
    const char* const costs[] = {"10001", "3001", "5550", "1150", "10001.50", "7777.77", "12500.25"};
    const char* const percents[] = {"100", "69", "69.5", "70.3"};
    const int bonuses[] = {30, 50, 100};
    const char* const sections179[] = {"", "101"};
    std::vector<std::pair<std::int32_t, std::int64_t>> saved;
    std::vector<std::pair<std::int32_t, std::int64_t>> imported;
    for (const char* cost : costs)
        for (const char* percent : percents)
            for (const int bonus : bonuses)
                for (const char* s179 : sections179) {
                    const std::string name = std::string(cost) + " at " + percent + " %, " +
                                             std::to_string(bonus) + " %, 179 " + (*s179 ? s179 : "none");
                    SCOPED_TRACE(name);
                    const std::int64_t expected = businessDollars(cost, percent);
                    const AssetSnapshot a = form(cost, percent, s179, bonus);
                    const SaveShown shown = save(a);
                    ASSERT_TRUE(shown.stored) << shown.status.value_or("");
                    saved.emplace_back(shown.asset, expected);
                    // No typed cent is lost: the cost as typed in every book.
                    EXPECT_EQ(std::llround(value("SELECT Cost FROM tblAssets WHERE Asset_num = " +
                                                 std::to_string(shown.asset)) *
                                           100),
                              centsOf(cost));
                    EXPECT_EQ(value("SELECT count(*) FROM tblBookMethods WHERE AssetId = " +
                                    std::to_string(shown.asset) +
                                    " AND round(Cost * 100) = " + std::to_string(centsOf(cost))),
                              3);
                    // The import of the same asset, with the allowance the window stored.
                    imported.emplace_back(test::addAsset({.name = name,
                                                          .company = company,
                                                          .method = test::kMacrs,
                                                          .cost = std::atof(cost),
                                                          .allowance = std::atof(a.allowance.c_str()),
                                                          .section179 = std::atof(s179),
                                                          .other = 0,
                                                          .business = std::atof(percent) / 100,
                                                          .placed = "2024-06-01",
                                                          .life = 5,
                                                          .convention = test::kHalfYear,
                                                          .caption = "200 DB",
                                                          .imported = true}),
                                          expected);
                }
    ASSERT_TRUE(DeprSupport().ProcessImportedAssets(company));
    for (const auto& [how, assets] : {std::pair{"saved", &saved}, std::pair{"imported", &imported}})
        for (const auto& [asset, expected] : *assets) {
            SCOPED_TRACE(std::string(how) + " asset " + std::to_string(asset));
            const std::vector<std::int64_t> books = lifetimeDeductions(asset);
            for (std::size_t i = 0; i < books.size(); ++i)
                EXPECT_EQ(books[i], expected) << "book " << (i == 0 ? 1 : i + 2);
        }
}

// The cases found: 10,001 and 3,001 with the 50 % allowance (5,000.50 and 1,500.50) deduct every
// dollar, and Form 4562's line 14, line 19(c) and the rows come from the same figures; 5,550 and
// 1,150 at 69 % (3,829.50 and 793.50) with the 100 % allowance copied to every book are saved.
TEST_F(WholeDollarsTest, TheFoundCases) {
    const struct {
        const char* cost;
        const char* percent;
        int bonus;
        const char* inService;
        std::int64_t business;  // the business cost in whole dollars
        std::int64_t allowance; // line 14
        std::int64_t basis;     // line 19(c)
    } cases[] = {
        {"10001", "100", 50, "06/2024", 10001, 5000, 5001},
        {"3001", "100", 50, "06/2025", 3001, 1500, 1501},
        {"5550", "69", 100, "06/2024", 3830, 3830, 0},
        {"1150", "69", 100, "06/2025", 794, 794, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.cost) + " in " + c.inService);
        fresh.exec("DELETE FROM tblAssets");
        fresh.exec("DELETE FROM tblDepr");
        const SaveShown shown = save(form(c.cost, c.percent, "", c.bonus, c.inService));
        ASSERT_TRUE(shown.stored) << shown.status.value_or("");
        for (const std::int64_t deducted : lifetimeDeductions(shown.asset))
            EXPECT_EQ(deducted, c.business);
        const std::int16_t year = c.inService[6] == '4' ? 2024 : 2025;
        Depr4562 form4562;
        EXPECT_EQ(form4562.GetSpecialAllowance(company, year, "MACRS"), c.allowance);
        const Recordset summary = form4562.GetDeprSummary(company, year, Variant("MACRS"));
        if (c.basis > 0) {
            ASSERT_EQ(summary.RecordCount(), 1u);
            EXPECT_EQ(dollarsOfStored(summary["Basis"].toDouble()), c.basis);
            // Column (g) is figured on that basis: the first year's half-year row is 20 % of it.
            EXPECT_EQ(dollarsOfStored(summary["Depr"].toDouble()), halfEven(c.basis * 20, 100));
        }
    }
}

// A car at 69 % with the 100 % allowance copied to every book (5,550: 3,829.50) is saved; and
// saved again once a later year's use is entered, its books run that year: a year of higher
// business use depreciates what the first year's allowance did not take.
TEST_F(WholeDollarsTest, AVehicleWithAHalfDollarAllowanceIsSavedAndRunAgain) {
    const AssetSnapshot car = form("5550", "69", "", 100, "06/2024", true);
    SaveShown shown = save(car);
    ASSERT_TRUE(shown.stored) << shown.status.value_or("");
    const std::string a = std::to_string(shown.asset);
    fresh.exec("INSERT INTO tblAutoUse (Company_Id, [year], [Vehicle #], [Business Miles], [Commuting Miles],"
               " [Personal Miles], bpercent, asset_id) VALUES (" +
               std::to_string(company) + ", 2025, 1, 800, 0, 200, 0.8, " + a + ")");
    shown = save(car, shown.asset);
    ASSERT_TRUE(shown.stored) << shown.status.value_or("");
    for (const int book : {1, 3, 4, 5}) {
        SCOPED_TRACE(book);
        EXPECT_GT(value("SELECT coalesce(max(depr), 0) FROM tblDepr WHERE asset_num = " + a +
                        " AND [year] = 2025 AND BookId = " + std::to_string(book)),
                  0);
    }
}

// A book's amounts typed with cents are stored as typed: 12,500.50 as AMT, State and Other cost,
// 1,100.50 as their salvage.
TEST_F(WholeDollarsTest, ABooksTypedCentsAreStoredAsTyped) {
    const SaveShown shown = save(form("12500.50", "100", "", 0), 0, "12,500.50", "1,100.50");
    ASSERT_TRUE(shown.stored) << shown.status.value_or("");
    const std::string a = std::to_string(shown.asset);
    EXPECT_EQ(value("SELECT count(*) FROM tblBookMethods WHERE AssetId = " + a +
                    " AND Cost = 12500.5 AND Salvage = 1100.5"),
              3);
    // The basis is 12,500 (a half to the even dollar) less 1,100 (the same): 11,400, deducted in full.
    for (const int book : {3, 4, 5})
        EXPECT_EQ(rows(shown.asset, book), 11400) << "book " << book;
}

// A listed car imported with the allowance its first-year limit allows (60,000 at 70 %: 20,400 x
// 0.7 = 14,280), which no allowance choice gives: its Federal book deducts that allowance alone
// from its basis, as the same car typed with the 100 % box, whose allowance the save lowers to
// the limit. Its AMT, State and Other books take the Federal allowance as stored and run as its
// Federal book and as the window's Copy and Save run the typed car's books (once they took the 50 %
// choice and ran on 42,000 - 21,000), and every book's allowance and rows add up to its business
// basis of 42,000.
TEST_F(WholeDollarsTest, AnImportedCarHeldToItsLimitGivesItsBooksItsAllowance) {
    AssetSnapshot typed = form("60000", "70", "", 100, "06/2024", true);
    typed.method = "Listed";
    typed.methodId = test::kListed;
    const SaveShown shown = save(typed);
    ASSERT_TRUE(shown.stored) << shown.status.value_or("");
    const std::int32_t imported = test::addAsset({.name = "Imported car",
                                                  .company = company,
                                                  .method = test::kListed,
                                                  .cost = 60000,
                                                  .allowance = 14280,
                                                  .section179 = 0,
                                                  .other = 0,
                                                  .business = 0.7,
                                                  .placed = "2024-06-01",
                                                  .life = 5,
                                                  .convention = test::kHalfYear,
                                                  .vehicle = 2,
                                                  .caption = "200 DB",
                                                  .imported = true});
    ASSERT_TRUE(DeprSupport().ProcessImportedAssets(company));
    for (const int book : {3, 4, 5}) {
        SCOPED_TRACE(book);
        const std::string where =
            " FROM tblBookMethods WHERE BookId = " + std::to_string(book) + " AND AssetId = ";
        EXPECT_EQ(value("SELECT Allowance" + where + std::to_string(imported)), 14280);
        EXPECT_EQ(value("SELECT Allowance" + where + std::to_string(shown.asset)), 14280);
        EXPECT_EQ(schedule(imported, book), schedule(shown.asset, book));
        EXPECT_EQ(schedule(imported, book), schedule(imported, 1));
        EXPECT_EQ(value("SELECT depr FROM tblDepr WHERE [year] = 2024 AND BookId = " + std::to_string(book) +
                        " AND asset_num = " + std::to_string(imported)),
                  0);
    }
    for (const std::int32_t asset : {shown.asset, imported})
        for (const std::int64_t deducted : lifetimeDeductions(asset))
            EXPECT_EQ(deducted, 42000) << "asset " << asset;
}

// A typed car whose 100 % allowance its first-year limit lowers, with section 179 and other
// deductions of half dollars (45,503.78 at 70.5 %, 179 of 1,000.50, other 500.50, in service
// 11/2025): the 2025 limit of 20,200 at 70.5 % is 14,241, less the 1,000 section 179 expense
// deducted leaves an allowance of 13,241. Saved in the window, every book holds that allowance and
// runs the Federal schedule, as the same car imported does (its books once took 13,240, the cap
// less 1,000.50, and their rows ran on the dollar left).
TEST_F(WholeDollarsTest, ATypedCarsBooksTakeItsFederalAllowanceToTheDollar) {
    AssetSnapshot car = form("45503.78", "70.5", "1000.50", 0, "11/2025", true);
    car.otherDeductions = "500.50";
    car.bonus100 = true;
    car.allowance = allowanceCaption(CalculateBonusAllowance(car, 1.0));
    car.costBasis = CalculateCostBasis(car).caption;
    const SaveShown shown = save(car);
    ASSERT_TRUE(shown.stored) << shown.status.value_or("");
    const std::string a = std::to_string(shown.asset);
    EXPECT_EQ(dollarsOfStored(value("SELECT [Allowance 30 %] FROM tblAssets WHERE Asset_num = " + a)), 13241);
    for (const int book : {3, 4, 5}) {
        SCOPED_TRACE(book);
        EXPECT_EQ(value("SELECT Allowance FROM tblBookMethods WHERE AssetId = " + a +
                        " AND BookId = " + std::to_string(book)),
                  13241);
        EXPECT_EQ(schedule(shown.asset, book), schedule(shown.asset, 1));
    }
}

// One sale gain on every path and in every book: the business share of the sale price with its
// cents, plus what was depreciated, less the basis, rounded once, a half to the even dollar. The
// asset is saved in the window with every book copied from its figures, and imported with every
// book the company keeps; the gain the engine stores, the one Disposed Assets shows and the one
// Books Disposed Assets shows for each book are the same figure.
TEST_F(WholeDollarsTest, OneSaleGainInEveryBookAndReport) {
    const struct {
        const char* name;
        const char* cost;
        const char* percent;
        int method; // test::kMacrs (5 years, half year) or test::kNonDepr
        const char* soldAmt;
        std::int64_t gain;
    } cases[] = {
        // Land of 3,841.08 at 66.7 %: a business cost of 2,562; 700.60 x 0.667 = 467.3002, less
        // 2,562 is -2,094.6998: -2,095 (the price rounded first to 701 gave -2,094).
        {"land sold for 700.60 at 66.7 %", "3841.08", "66.7", test::kNonDepr, "700.60", -2095},
        // Land of 3,806.81 at 99.9 %: 3,803; 500.50 x 0.999 = 499.9995, less 3,803: -3,303 (the
        // price rounded first to 500 gave -3,303.50, -3,304).
        {"land sold for 500.50 at 99.9 %", "3806.81", "99.9", test::kNonDepr, "500.50", -3303},
        // A machine of 10,000 at 66.7 %: 6,670, depreciated 1,334 in 2024 (20 %) and 1,067 in
        // the year of sale (16 % of 6,670 is 1,067.20): 2,401. 467.3002 + 2,401 - 6,670 is
        // -3,801.6998: -3,802 (the price rounded first gave -3,801).
        {"machine sold for 700.60 at 66.7 %", "10000", "66.7", test::kMacrs, "700.60", -3802},
        // 5,193.48 at 46 %: 2,389.0008, 2,389; 478 in 2024 (20 % of 2,389 is 477.80) and 382 in
        // 2025 (382.24): 860. 5,675 x 0.46 = 2,610.50; 2,610.50 + 860 - 2,389 is 1,081.50,
        // 1,082; a book that rounded its share first (2,610) showed 1,081.
        {"machine sold for 5,675 at 46 %", "5193.48", "46", test::kMacrs, "5675", 1082},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fresh.exec("DELETE FROM tblAssets");
        fresh.exec("DELETE FROM tblDepr");
        fresh.exec("DELETE FROM tblBookMethods");
        AssetSnapshot a = form(c.cost, c.percent, "", 0);
        if (c.method == test::kNonDepr) {
            a.method = "Non-Depr";
            a.methodId = test::kNonDepr;
            a.life = "0";
            a.lifeIndex = -1;
            a.methodCaption = "";
            a.bookLife = "0";
        }
        a.sold = "06/2025";
        a.dispositionAmt = c.soldAmt;
        const SaveShown shown = save(a, 0, {}, {}, a.method);
        ASSERT_TRUE(shown.stored) << shown.status.value_or("");
        const std::int32_t imported = test::addAsset({.name = std::string("imported ") + c.name,
                                                      .company = company,
                                                      .method = c.method,
                                                      .cost = std::atof(c.cost),
                                                      .allowance = 0,
                                                      .section179 = 0,
                                                      .other = 0,
                                                      .business = std::atof(c.percent) / 100,
                                                      .placed = "2024-06-01",
                                                      .sold = "2025-06-01",
                                                      .soldDate = "2025-06-01",
                                                      .soldAmt = std::atof(c.soldAmt),
                                                      .life = c.method == test::kNonDepr ? 0 : 5,
                                                      .convention = test::kHalfYear,
                                                      .caption = c.method == test::kNonDepr ? "" : "200 DB",
                                                      .imported = true});
        ASSERT_TRUE(DeprSupport().ProcessImportedAssets(company));
        for (const std::int32_t asset : {shown.asset, imported}) {
            SCOPED_TRACE(asset == imported ? "imported" : "saved in the window");
            const std::string where = " WHERE Asset_num = " + std::to_string(asset);
            EXPECT_EQ(value("SELECT gain_loss FROM tblAssets" + where), c.gain) << "stored";
            // A report's row of the asset: its last field is the gain.
            const auto reported = [&](const Recordset& rs, const char* report) {
                bool found = false;
                for (const RecordsetRow row : rs.rows())
                    if (row[1].toInt64() == asset) {
                        found = true;
                        EXPECT_EQ(row[rs.fieldCount() - 1].toDouble(), static_cast<double>(c.gain)) << report;
                    }
                EXPECT_TRUE(found) << report;
            };
            DeprSupport support;
            reported(support.GetDisposedAssets(company, 2025), "Disposed Assets");
            for (const std::int16_t book : {kAmtBook, kStateBook, kOtherBook})
                reported(support.GetBooksDisposedAssets(company, 2025, book),
                         (std::string("Books Disposed Assets of book ") + std::to_string(book)).c_str());
        }
    }
}

} // namespace
} // namespace qel::assets
