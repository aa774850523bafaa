// The books of a car saved on a fixture database as the asset form saves them: each book's
// allowance held to the first-year limit of its own allowance choice, each book's run held to the
// caps of that choice, whatever the Federal book chose, and no book deducting more than its
// business basis.
#include "app/assets/rules/AssetStore.h"
#include "app/assets/rules/VehicleLimits.h"

#include "tests/testsupport/FreshDatabase.h"
#include "tests/testsupport/TestData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

namespace qel::assets {
namespace {

// One book of the car: its choice, what its allowance label shows (the Federal caption after the
// Federal allowance was lowered to the Federal limit, or empty), and what it must store.
struct BookCase {
    std::int16_t bookId;
    std::int32_t choice;           // kNoBonus, kBonus30, kBonus50, kBonus100
    const char* label;             // the book's allowance label as the form shows it
    std::int32_t allowance;        // the allowance stored in tblBookMethods
    std::vector<std::string> rows; // "year depr", every row
    const char* method = "MACRS";
    const char* percent = nullptr; // the book's business percent; the car's when null
};

struct CarCase {
    const char* name;
    const char* inService; // "mm/yyyy"
    const char* cost;
    const char* percent;
    std::int32_t federalChoice;
    const char* federalAllowance; // lbl30Allowance as the Federal limit check left it
    std::vector<std::string> federalRows;
    std::vector<BookCase> books;
    const char* sold = kEmptyMonth; // "mm/yyyy"
    const char* soldAmt = "";
};

// Five-year half-year MACRS, rates 20, 32, 19.2, 11.52, 11.52, 5.76 % (Publication 946, Table
// Caps of a car placed in service after May 5, 2003: 3,060 without the allowance, 7,660
// with 30 %, 10,710 with 50 %; then 4,900 / 2,950 / 1,775. Of 2025: 12,200 without, 20,200 with
// the allowance; then 19,600 / 11,800 / 7,060. A year's cap is taken at the car's business
// share; what the first-year limit leaves of the allowance, and what the caps hold back, is
// recovered after the recovery period at the cap of the fourth and later years.
const std::vector<CarCase> kCars = {
    // 17,000 at 100 %. Federal 30 %: 5,100, basis 11,900, first year 2,380 + 5,100 = 7,480 under
    // 7,660, no cap binds. AMT 50 %: 8,500, basis 8,500, first year 1,700 + 8,500 = 10,200 under
    // 10,710: 8,500 + 1,700 + 2,720 + 1,632 + 979.20 + 979.20 + 489.60 = 17,000.
    {"2003 car 17,000, Federal 30 %, AMT 50 %",
     "07/2003",
     "17000",
     "100",
     kBonus30,
     "5100",
     {"2003 2380.00", "2004 3808.00", "2005 2284.80", "2006 1370.88", "2007 1370.88", "2008 685.44"},
     {{kAmtBook,
       kBonus50,
       "",
       8500,
       {"2003 1700.00", "2004 2720.00", "2005 1632.00", "2006 979.20", "2007 979.20", "2008 489.60"}}}},
    // 30,000 at 100 %, the second save after the Federal 30 % allowance of 9,000 was lowered to
    // 7,660 and that caption copied into the AMT label. AMT 50 %: its own 15,000 held to 10,710,
    // which fills the first year (row 0); the rates go on the 15,000 left after the whole
    // allowance: 4,800 / 2,880 / 1,728 / 1,728 / 864 (all under the caps) = 12,000; the 4,290
    // the limit left is recovered at 1,775 a year: 4 x 1,775 + 190. 10,710 + 19,290 = 30,000.
    // Federal 30 %: 7,660 fills the first year; 21,000 x the rates capped: 4,900 / 2,950 /
    // 1,775 / 1,775 / 1,209.60 = 12,609.60; 1,340 left of the allowance and 8,390.40 held back
    // by the caps: 5 x 1,775 + 855.40. 7,660 + 22,340 = 30,000.
    {"2003 car 30,000, Federal 30 %, AMT 50 %",
     "07/2003",
     "30000",
     "100",
     kBonus30,
     "7660",
     {"2003 0.00", "2004 4900.00", "2005 2950.00", "2006 1775.00", "2007 1775.00", "2008 1209.60",
      "2009 1775.00", "2010 1775.00", "2011 1775.00", "2012 1775.00", "2013 1775.00", "2014 855.40"},
     {{kAmtBook,
       kBonus50,
       "7660",
       10710,
       {"2003 0.00", "2004 4800.00", "2005 2880.00", "2006 1728.00", "2007 1728.00", "2008 864.00",
        "2009 1775.00", "2010 1775.00", "2011 1775.00", "2012 1775.00", "2013 190.00"}}}},
    // 30,000 at 100 %, Federal 50 % (15,000 lowered to 10,710, copied into the labels), AMT and
    // State 30 %: each its own 9,000 held to 7,660, which fills the first year (row 0, not
    // 10,710 - 9,000 = 1,710); the rows of the Federal 30 % book above.
    {"2003 car 30,000, Federal 50 %, AMT and State 30 %",
     "07/2003",
     "30000",
     "100",
     kBonus50,
     "10710",
     {"2003 0.00", "2004 4800.00", "2005 2880.00", "2006 1728.00", "2007 1728.00", "2008 864.00",
      "2009 1775.00", "2010 1775.00", "2011 1775.00", "2012 1775.00", "2013 190.00"},
     {{kAmtBook,
       kBonus30,
       "10710",
       7660,
       {"2003 0.00", "2004 4900.00", "2005 2950.00", "2006 1775.00", "2007 1775.00", "2008 1209.60",
        "2009 1775.00", "2010 1775.00", "2011 1775.00", "2012 1775.00", "2013 1775.00", "2014 855.40"}},
      {kStateBook,
       kBonus30,
       "10710",
       7660,
       {"2003 0.00", "2004 4900.00", "2005 2950.00", "2006 1775.00", "2007 1775.00", "2008 1209.60",
        "2009 1775.00", "2010 1775.00", "2011 1775.00", "2012 1775.00", "2013 1775.00", "2014 855.40"}}}},
    // 50,000 at 80 % (business basis 40,000), no Federal allowance: 8,000 / 12,800 / 7,680 /
    // 4,608 / 4,608 / 2,304, each under 80 % of its cap. State 100 %: its 40,000 held to 20,200 x
    // 80 % = 16,160, which fills the first year; the rates go on the 23,840 left (the safe
    // harbor): 7,628.80 / 4,577.28 / 2,746.37 / 2,746.37 / 1,373.18 = 19,072; the first year's
    // 20 % of it, 4,768, is recovered in 2031 (under 80 % of 7,060 = 5,648). 16,160 + 23,840 =
    // 40,000.
    {"2025 car 50,000 at 80 %, no Federal allowance, State 100 %",
     "06/2025",
     "50000",
     "80",
     kNoBonus,
     "",
     {"2025 8000.00", "2026 12800.00", "2027 7680.00", "2028 4608.00", "2029 4608.00", "2030 2304.00"},
     {{kStateBook,
       kBonus100,
       "",
       16160,
       {"2025 0.00", "2026 7628.80", "2027 4577.28", "2028 2746.37", "2029 2746.37", "2030 1373.18",
        "2031 4768.00"}}}},
    // Controls that held before. The same car, Federal 100 % (40,000 lowered to 16,160) and a
    // State book without the allowance: the Federal rows of the State 100 % book above, the
    // State rows of the Federal book without the allowance.
    {"2025 car 50,000 at 80 %, Federal 100 %, State without the allowance",
     "06/2025",
     "50000",
     "80",
     kBonus100,
     "16160",
     {"2025 0.00", "2026 7628.80", "2027 4577.28", "2028 2746.37", "2029 2746.37", "2030 1373.18",
      "2031 4768.00"},
     {{kStateBook,
       kNoBonus,
       "16160",
       0,
       {"2025 8000.00", "2026 12800.00", "2027 7680.00", "2028 4608.00", "2029 4608.00", "2030 2304.00"}}}},
    // 10,000 at 100 %, no cap binds: Federal 50 % (5,000 + 1,000 = 6,000 under 10,710), AMT 30 %
    // (3,000 + 1,400 = 4,400 under 7,660), State none (2,000 under 3,060), Other 100 % (10,000
    // under 10,710, nothing left to depreciate: its years are rows of 0, as a Federal book's
    // would be, so that the car stays in the book's reports).
    {"2003 car 10,000, books at 30 %, none and 100 % beside a Federal 50 %",
     "07/2003",
     "10000",
     "100",
     kBonus50,
     "5000",
     {"2003 1000.00", "2004 1600.00", "2005 960.00", "2006 576.00", "2007 576.00", "2008 288.00"},
     {{kAmtBook,
       kBonus30,
       "",
       3000,
       {"2003 1400.00", "2004 2240.00", "2005 1344.00", "2006 806.40", "2007 806.40", "2008 403.20"}},
      {kStateBook,
       kNoBonus,
       "",
       0,
       {"2003 2000.00", "2004 3200.00", "2005 1920.00", "2006 1152.00", "2007 1152.00", "2008 576.00"}},
      {kOtherBook, kBonus100, "", 10000, {"2003 0.00", "2004 0.00", "2005 0.00", "2006 0.00", "2007 0.00"}}}},
    // Listed property at and below 50 % runs as ADS, straight line over 5 years with the half
    // year (10, 20, 20, 20, 20, 10 %), each year under its share of the 2025 caps: at 50 % of
    // 30,000, 1,500 / 3,000 ... (3,530 is half the later years' cap); at 40 %, 1,200 / 2,400 ...
    // (2,824). The Federal book at full use, no allowance: 6,000 / 9,600 / 5,760 / 3,456 / 3,456
    // / 1,728, under 12,200 / 19,600 / 11,800 / 7,060.
    {"2025 car 30,000, listed books at 50 % and 40 %",
     "06/2025",
     "30000",
     "100",
     kNoBonus,
     "",
     {"2025 6000.00", "2026 9600.00", "2027 5760.00", "2028 3456.00", "2029 3456.00", "2030 1728.00"},
     {{kAmtBook,
       kNoBonus,
       "",
       0,
       {"2025 1500.00", "2026 3000.00", "2027 3000.00", "2028 3000.00", "2029 3000.00", "2030 1500.00"},
       "Listed",
       "50"},
      {kStateBook,
       kNoBonus,
       "",
       0,
       {"2025 1200.00", "2026 2400.00", "2027 2400.00", "2028 2400.00", "2029 2400.00", "2030 1200.00"},
       "Listed",
       "40"}}},
};

class VehicleBooksTest : public ::testing::Test {
protected:
    void SetUp() override { company = test::addCompany("Cars"); }

    // The car's Federal column as the form shows it when Save is pressed.
    AssetSave car(const CarCase& c) const {
        AssetSnapshot a;
        a.description = "Car";
        a.inService = c.inService;
        a.sold = c.sold;
        a.dispositionAmt = c.soldAmt;
        a.cost = c.cost;
        a.method = "MACRS";
        a.methodId = test::kMacrs;
        a.classText = "Car" + std::string(50, ' ') + "5-G\\0";
        a.classChosen = true;
        a.life = "5";
        a.businessPercent = c.percent;
        a.conventionId = test::kHalfYear;
        a.bonus30 = c.federalChoice == kBonus30;
        a.bonus50 = c.federalChoice == kBonus50;
        a.bonus100 = c.federalChoice == kBonus100;
        a.allowance = c.federalAllowance;
        a.methodCaption = "200 DB";
        a.vehicleNum = "1";
        a.bookCost = c.cost;
        a.bookLife = "5";
        AssetSave save;
        save.record = AssetRecordOf(a, company, 12);
        save.description = AssetDescriptionOf(a);
        return save;
    }

    // A book's column as the form shows it.
    BookValues book(const CarCase& car, const BookCase& b) const {
        BookColumn c;
        c.methodId = std::string(b.method) == "Listed" ? test::kListed : test::kMacrs;
        c.life = "5";
        c.cost = car.cost;
        c.businessPercent = b.percent ? b.percent : car.percent;
        c.conventionId = test::kHalfYear;
        c.bonusId = b.choice;
        c.allowance = b.label;
        return BookValuesOf(b.bookId, c, b.method, car.federalAllowance);
    }

    std::vector<std::string> rows(std::int32_t asset, std::int16_t book) const {
        const Recordset rs = db.conn().query(
            "SELECT [year], depr FROM tblDepr WHERE asset_num = ? AND BookId = ? ORDER BY [year]",
            {asset, static_cast<int>(book)});
        std::vector<std::string> out;
        char text[64];
        for (const auto& r : rs.rows()) {
            std::snprintf(text, sizeof text, "%lld %.2f", static_cast<long long>(r[0].toInt64()),
                          r[1].toDouble());
            out.emplace_back(text);
        }
        return out;
    }

    double deducted(std::int32_t asset, std::int16_t book) const {
        return db
            .value("SELECT coalesce(sum(depr), 0) FROM tblDepr WHERE asset_num = " + std::to_string(asset) +
                   " AND BookId = " + std::to_string(book))
            .toDouble();
    }

    test::FreshDatabase db;
    std::int32_t company = 0;
};

TEST_F(VehicleBooksTest, EachBookIsHeldToTheLimitsOfItsOwnChoice) {
    for (const CarCase& c : kCars) {
        SCOPED_TRACE(c.name);
        AssetSave save = car(c);
        for (const BookCase& b : c.books) {
            BookValues v = book(c, b);
            HoldVehicleBookToItsLimit(v, BookVehicleLimitOf(save.record, v));
            save.books.push_back(v);
        }
        SaveStep step{};
        const std::int32_t asset = StoreAsset(save, step);
        const double businessBasis = std::stod(c.cost) * std::stod(c.percent) / 100;

        EXPECT_EQ(rows(asset, 1), c.federalRows);
        const double federalAllowance = std::stod(std::string("0") + c.federalAllowance);
        EXPECT_LE(federalAllowance + deducted(asset, 1), businessBasis + 0.005);
        for (const BookCase& b : c.books) {
            SCOPED_TRACE(bookPrefix(b.bookId));
            const std::string where = " FROM tblBookMethods WHERE AssetId = " + std::to_string(asset) +
                                      " AND BookId = " + std::to_string(b.bookId);
            EXPECT_EQ(db.value("SELECT Allowance" + where).toInt64(), b.allowance);
            EXPECT_EQ(rows(asset, b.bookId), b.rows);
            // Allowance and rows together: the book's business basis, never more.
            const double bookBasis = std::stod(c.cost) * std::stod(b.percent ? b.percent : c.percent) / 100;
            EXPECT_LE(b.allowance + deducted(asset, b.bookId), bookBasis + 0.005);
        }
    }
}

// A book's section 179 expense above the cap of its own first-year limit is refused at save, the
// book named, as the Federal book's is; a book at its cap passes with its allowance held to what
// the cap leaves (nothing). The first-year limits: 2024 12,400 without the allowance, 20,400 with
// it; 2025 12,200 and 20,200. Stored whole, the State 50 % allowance of the first case (9,000 =
// 50 % of 40,000 - 22,000) was deducted beside the 22,000 and recovered again after the recovery
// period, 49,000 on 40,000 (the second case 79,000 on 60,000).
TEST_F(VehicleBooksTest, ABookWhoseSection179PassesItsLimitIsRefused) {
    const std::string above = " 179 amount needs to be less the (auto rate x Business %) of ";
    struct Book {
        std::int16_t bookId;
        std::int32_t choice;
        const char* section179;
    };
    const struct {
        const char* name;
        const char* inService;
        const char* cost;
        const char* percent;
        std::vector<Book> books;
        std::string refused;
    } cases[] = {
        {"2024 car, State 50 % with 22,000",
         "05/2024",
         "40000",
         "100",
         {{kStateBook, kBonus50, "22000"}},
         "State" + above + "20400"},
        {"2025 car, State 50 % with 22,000",
         "05/2025",
         "60000",
         "100",
         {{kStateBook, kBonus50, "22000"}},
         "State" + above + "20200"},
        // 15,000 against the limit without the allowance.
        {"2024 car, AMT and Other without the allowance, 15,000",
         "05/2024",
         "40000",
         "100",
         {{kAmtBook, kNoBonus, "15000"}, {kStateBook, kNoBonus, "12400"}, {kOtherBook, kNoBonus, "15000"}},
         "AMT" + above + "12400. Other" + above + "12400"},
        // 80 % business use: the cap is 20,400 x 0.8 = 16,320.
        {"2024 car at 80 %, State 50 % with 16,321",
         "05/2024",
         "40000",
         "80",
         {{kStateBook, kBonus50, "16321"}},
         "State" + above + "16320"},
        {"2024 car at 80 %, State 50 % at its cap",
         "05/2024",
         "40000",
         "80",
         {{kStateBook, kBonus50, "16320"}},
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CarCase carCase{c.name, c.inService, c.cost, c.percent, kNoBonus, "", {}, {}};
        AssetSave save = car(carCase);
        for (const Book& b : c.books) {
            BookCase bookCase{b.bookId, b.choice, "", 0, {}};
            BookValues v = book(carCase, bookCase);
            v.section179 = std::stoi(b.section179);
            v.allowance = b.choice == kNoBonus ? 0
                                               : CalculateBooksAllowance(b.choice * 0.1, v.businessFraction,
                                                                         v.cost, v.section179, v.salvage);
            v.costBasis = CalBookCostBasis(v.cost, v.businessFraction, v.allowance, v.section179, v.salvage);
            save.books.push_back(v);
        }
        EXPECT_EQ(HoldBooksToVehicleLimits(save.books, save.record), c.refused);
        if (!c.refused.empty())
            continue;
        // At its cap the book deducts its 179 alone in the first year, and its rows the rest of
        // its business basis 32,000, never more: 16,320 + 0 + 15,680.
        ASSERT_EQ(save.books.size(), 1u);
        EXPECT_EQ(save.books[0].allowance, 0);
        SaveStep step{};
        const std::int32_t asset = StoreAsset(save, step);
        EXPECT_NEAR(deducted(asset, kStateBook), 15680, 0.005);
    }
}

// An allowance changed on a stored car: the 30,000 car of 2003 saved with the AMT book at 50 %,
// then again at 30 % and then without the allowance. Each save runs the book on the caps of the
// choice it has then: at 30 % its 9,000 held to 7,660 and the rows of the 30 % books above;
// without the allowance 30,000 x the rates capped: 3,060 / 4,900 / 2,950 / 1,775 / 1,775 / 1,728
// = 16,188, then the 13,812 left at 1,775 a year: seven years and 1,387.
TEST_F(VehicleBooksTest, AChangedChoiceOnAStoredCarTakesItsOwnLimits) {
    const CarCase& c = kCars[1];
    AssetSave save = car(c);
    const auto storeWith = [&](std::int32_t choice) {
        BookValues v = book(c, {kAmtBook, choice, "", 0, {}});
        HoldVehicleBookToItsLimit(v, BookVehicleLimitOf(save.record, v));
        save.books = {v};
        SaveStep step{};
        save.storedAsset = StoreAsset(save, step);
        return save.storedAsset;
    };
    storeWith(kBonus50);
    std::int32_t asset = storeWith(kBonus30);
    EXPECT_EQ(db.value("SELECT Allowance FROM tblBookMethods WHERE BookId = 3").toInt64(), 7660);
    EXPECT_EQ(rows(asset, kAmtBook), kCars[2].books[0].rows);
    asset = storeWith(kNoBonus);
    EXPECT_EQ(db.value("SELECT Allowance FROM tblBookMethods WHERE BookId = 3").toInt64(), 0);
    EXPECT_EQ(rows(asset, kAmtBook),
              (std::vector<std::string>{"2003 3060.00", "2004 4900.00", "2005 2950.00", "2006 1775.00",
                                        "2007 1775.00", "2008 1728.00", "2009 1775.00", "2010 1775.00",
                                        "2011 1775.00", "2012 1775.00", "2013 1775.00", "2014 1775.00",
                                        "2015 1775.00", "2016 1387.00"}));
}

// A car of 20,000 placed in service in June 2025 at 60 %, whose 100 % allowance takes its whole
// business basis of 12,000 (under 20,200 x 60 %) in the Federal and the State book alike, and
// whose use record says 80 % in 2026. That year the Federal book depreciates 32 % of what 80 % of
// the cost leaves after the allowance: 0.32 x (16,000 - 12,000) = 1,280 (under 80 % of the
// second-year cap, 19,600). The State book, with the same figures, takes the same year: it once
// had no row at all, its basis after the allowance being 0.
TEST_F(VehicleBooksTest, ABookWhoseAllowanceTookItsBasisFollowsAYearOfHigherUse) {
    const CarCase c{"2025 car 20,000 at 60 %, Federal and State 100 %",
                    "06/2025",
                    "20000",
                    "60",
                    kBonus100,
                    "12000",
                    {},
                    {}};
    AssetSave save = car(c);
    const auto store = [&] {
        BookValues v = book(c, {kStateBook, kBonus100, "", 12000, {}});
        HoldVehicleBookToItsLimit(v, BookVehicleLimitOf(save.record, v));
        save.books = {v};
        SaveStep step{};
        save.storedAsset = StoreAsset(save, step);
        return save.storedAsset;
    };
    const std::int32_t asset = store();
    db.conn().execute("INSERT INTO tblAutoUse (Company_Id, [year], [Vehicle #], bpercent, asset_id)"
                      " VALUES (?, 2026, 1, 0.8, ?)",
                      {company, asset});
    store();

    const std::vector<std::string> expected = {"2025 0.00", "2026 1280.00", "2027 0.00", "2028 0.00",
                                               "2029 0.00"};
    EXPECT_EQ(rows(asset, 1), expected);
    EXPECT_EQ(rows(asset, kStateBook), expected);
}

// A sold car whose first-year limit lowered its allowance: the gain sets the business share of
// the price against the basis the form shows after the lowered allowance, in whole dollars, less
// what the rows deducted, rounded once.
// - 57,149 at full use, placed in service in May 2024 with the 50 % allowance, 28,574.50,
//   lowered to the 2024 first-year limit of 20,400: a basis of 36,749. Sold in October 2024, in
//   its first fiscal year, for 59,434, before any row: 59,434 - 36,749 = 22,685. Against the basis
//   after the whole allowance in whole dollars (28,574, an even dollar) and the 8,174.50 the
//   limit held back, 36,748.50, it was 22,686.
// - 56,381 at 72 % (40,594.32), the allowance lowered to 20,400 x 72 % = 14,688: a basis of
//   25,906. Sold in December 2025 for 37,775, whose business share is 27,198: 27,198 + the rows -
//   25,906. Against 25,906.32 it came out a dollar low when the rows end in 52 cents.
TEST_F(VehicleBooksTest, ASoldCarsGainIsSetAgainstTheBasisAfterItsLoweredAllowance) {
    const struct {
        CarCase car;
        const char* sold;
        const char* soldAmt;
        double businessSale;
        double basis;
    } cases[] = {
        {{"2024 car 57,149, 50 % lowered to 20,400", "05/2024", "57149", "100", kBonus50, "20400", {}, {}},
         "10/2024",
         "59434",
         59434,
         36749},
        {{"2024 car 56,381 at 72 %, 50 % lowered to 14,688",
          "06/2024",
          "56381",
          "72",
          kBonus50,
          "14688",
          {},
          {}},
         "12/2025",
         "37775",
         27198,
         25906},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.car.name);
        CarCase sold = c.car;
        sold.sold = c.sold;
        sold.soldAmt = c.soldAmt;
        AssetSave save = car(sold);
        SaveStep step{};
        const std::int32_t asset = StoreAsset(save, step);
        const double deducted =
            db.value("SELECT coalesce(max(accum_depr), 0) FROM tblDepr WHERE BookId = 1 AND asset_num = " +
                     std::to_string(asset))
                .toDouble();
        const double exact = c.businessSale + deducted - c.basis;
        SCOPED_TRACE("deducted " + std::to_string(deducted));
        EXPECT_LE(
            std::fabs(db.value("SELECT gain_loss FROM tblAssets WHERE Asset_num = " + std::to_string(asset))
                          .toDouble() -
                      exact),
            0.5);
    }
}

} // namespace
} // namespace qel::assets
