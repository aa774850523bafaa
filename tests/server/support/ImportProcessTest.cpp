// The processing of imported assets: the row sets, the method the engine runs and the
// arguments it gets, the marks, and the assets whose run fails.
//
// Which engine operation ran, and with what, is checked against a twin: an unmarked asset with
// the same fields whose schedule the test computes by calling the engine itself with the
// arguments expected. Both schedules (and gains or losses) must be the same.
#include "common/Convert.h"
#include "server/engine/CalcDepr.h"
#include "tests/server/support/ImportFixture.h"
#include "tests/testsupport/TestData.h"

#include <cmath>
#include <functional>
#include <optional>

namespace qel::test {
namespace {

// An imported asset as the program leaves it before the processing: fiscal dates filled.
struct Imported {
    std::int32_t company = 1;
    std::int32_t method = 1; // MACRS
    double cost = 1000;
    double businessPercent = 1;
    double life = 7;
    std::int32_t convention = 1; // half year
    double allowance = 0;
    double section179 = 0;
    double otherDeductions = 0;
    double soldAmount = 0;
    std::string fiscalStart = "2010-07-01";
    std::string fiscalSold = "1900-01-01";
    int vehicle = 0; // the vehicle number the completion gave; 0 for no vehicle
};

class ProcessTest : public ImportTest {
protected:
    std::int32_t add(const Imported& a, bool marked = true) {
        return addAsset({.name = "Imported",
                         .company = a.company,
                         .method = a.method,
                         .cost = a.cost,
                         .allowance = a.allowance,
                         .section179 = a.section179,
                         .other = a.otherDeductions,
                         .business = a.businessPercent,
                         .fiscalStart = a.fiscalStart,
                         .sold = a.fiscalSold,
                         .soldAmt = a.soldAmount,
                         .life = a.life,
                         .convention = a.convention,
                         .vehicle = a.vehicle,
                         .imported = marked});
    }

    // The asset's tax-book rows ("year depr accum") and its gain or loss.
    std::vector<std::string> schedule(std::int32_t asset) const {
        std::vector<std::string> rows;
        const Recordset rs = fresh_.conn().query(
            "SELECT [year], depr, accum_depr FROM tblDepr WHERE BookId = 1 AND asset_num = " +
            std::to_string(asset) + " ORDER BY [year]");
        for (const auto& r : rs.rows())
            rows.push_back(r[0].toString() + " " + r[1].toString() + " " + r[2].toString());
        rows.push_back(
            "gain/loss " +
            fresh_.value("SELECT gain_loss FROM tblAssets WHERE Asset_num = " + std::to_string(asset))
                .toString());
        return rows;
    }

    bool marked(std::int32_t asset) const {
        return fresh_.value("SELECT DoImportDepr FROM tblAssets WHERE Asset_num = " + std::to_string(asset))
            .toBool();
    }

    // ProcessImportedAssets' error, with the class and operation it passes on.
    ServerError processError(std::int32_t company = 1) {
        try {
            DeprSupport().ProcessImportedAssets(company);
        } catch (const ServerError& e) {
            EXPECT_EQ(e.number(), kPassedThrough);
            EXPECT_EQ(e.helpFile(), "DeprSupport");
            EXPECT_EQ(e.helpContext(), " ProcessImportedAssets");
            return e;
        }
        ADD_FAILURE() << "the processing did not fail";
        return ServerError(0, "", "", ErrorKind::Sql);
    }
};

const Date kStart(2010, 7, 1);
const Date kNotSold;

// The engine call expected for the twin asset; empty when no calculation is expected.
using EngineCall = std::function<void(CalcDepr&, std::int32_t asset)>;

struct DispatchCase {
    const char* name;
    Imported asset;
    EngineCall expected;
};

void PrintTo(const DispatchCase& c, std::ostream* os) {
    *os << c.name;
}

Imported with(std::function<void(Imported&)> change) {
    Imported a;
    change(a);
    return a;
}

class ImportDispatch : public ProcessTest, public ::testing::WithParamInterface<DispatchCase> {};

TEST_P(ImportDispatch, RunsTheEngineAsExpected) {
    const auto& c = GetParam();
    const std::int32_t imported = add(c.asset);
    const std::int32_t twin = add(c.asset, false);
    if (c.expected) {
        CalcDepr engine;
        c.expected(engine, twin);
    }

    EXPECT_TRUE(DeprSupport().ProcessImportedAssets(1));

    const auto got = schedule(imported);
    EXPECT_EQ(got, schedule(twin));
    EXPECT_EQ(got.size() > 1, static_cast<bool>(c.expected)) << "rows written: " << got.size() - 1;
    EXPECT_FALSE(marked(imported));
}

INSTANTIATE_TEST_SUITE_P(
    All, ImportDispatch,
    ::testing::Values(
        DispatchCase{"MacrsLife7", Imported{},
                     [](CalcDepr& e, std::int32_t a) {
                         e.DoMacrsDepr(1000, 7, 0, 1, a, 1, kStart, kNotSold, "N", 0, 0, 1, "MACRS", 1);
                     }},
        DispatchCase{"Macrs150", with([](Imported& a) { a.method = 11; }),
                     [](CalcDepr& e, std::int32_t a) {
                         e.DoMacrsDepr(1000, 7, 0, 1, a, 1, kStart, kNotSold, "N", 0, 0, 1, "MACRS 150", 1);
                     }},
        DispatchCase{"ListedAt051RunsAsMacrs", with([](Imported& a) {
                         a.method = 9;
                         a.businessPercent = 0.51;
                         a.life = 5;
                     }),
                     [](CalcDepr& e, std::int32_t a) {
                         e.DoMacrsDepr(510, 5, 0, 1, a, 1, kStart, kNotSold, "N", 0, 0, 0.51, "MACRS", 1);
                     }},
        DispatchCase{"ListedAt05RunsAsAds", with([](Imported& a) {
                         a.method = 9;
                         a.businessPercent = 0.5;
                         a.life = 5;
                     }),
                     [](CalcDepr& e, std::int32_t a) {
                         e.DoDepr(500, 5, 1, 1, a, kStart, kNotSold, "ADS", 0, "N", 0.5, 1);
                     }},
        DispatchCase{"Macrs275RunsAsMacrs27WithLife28", with([](Imported& a) {
                         a.life = 27.5;
                         a.convention = 3;
                     }),
                     [](CalcDepr& e, std::int32_t a) {
                         e.DoDepr(1000, 28, 3, 1, a, kStart, kNotSold, "Macrs27", 0, "N", 1, 1);
                     }},
        DispatchCase{"Macrs315RunsAsMacrs31WithLife32", with([](Imported& a) {
                         a.life = 31.5;
                         a.convention = 3;
                     }),
                     [](CalcDepr& e, std::int32_t a) {
                         e.DoDepr(1000, 32, 3, 1, a, kStart, kNotSold, "Macrs31", 0, "N", 1, 1);
                     }},
        DispatchCase{"Macrs39", with([](Imported& a) {
                         a.life = 39;
                         a.convention = 3;
                     }),
                     [](CalcDepr& e, std::int32_t a) {
                         e.DoDepr(1000, 39, 3, 1, a, kStart, kNotSold, "Macrs39", 0, "N", 1, 1);
                     }},
        DispatchCase{"MacrsBeyond39RunsAsAds", with([](Imported& a) { a.life = 40; }),
                     [](CalcDepr& e, std::int32_t a) {
                         e.DoDepr(1000, 40, 1, 1, a, kStart, kNotSold, "ADS", 0, "N", 1, 1);
                     }},
        DispatchCase{"StraightLine", with([](Imported& a) {
                         a.method = 4;
                         a.life = 10;
                     }),
                     [](CalcDepr& e, std::int32_t a) {
                         e.DoDepr(1000, 10, 1, 1, a, kStart, kNotSold, "S/L", 0, "N", 1, 1);
                     }},
        DispatchCase{"Amortize", with([](Imported& a) {
                         a.method = 3;
                         a.life = 15;
                     }),
                     [](CalcDepr& e, std::int32_t a) {
                         e.DoDepr(1000, 15, 1, 1, a, kStart, kNotSold, "Amortize", 0, "N", 1, 1);
                     }},
        DispatchCase{"NetCostHalfDown", with([](Imported& a) {
                         a.cost = 1001;
                         a.businessPercent = 0.5;
                     }),
                     [](CalcDepr& e, std::int32_t a) {
                         e.DoMacrsDepr(500, 7, 0, 1, a, 1, kStart, kNotSold, "N", 0, 0, 0.5, "MACRS", 1);
                     }},
        DispatchCase{"NetCostHalfUp", with([](Imported& a) {
                         a.cost = 1003;
                         a.businessPercent = 0.5;
                     }),
                     [](CalcDepr& e, std::int32_t a) {
                         e.DoMacrsDepr(502, 7, 0, 1, a, 1, kStart, kNotSold, "N", 0, 0, 0.5, "MACRS", 1);
                     }},
        DispatchCase{"FractionalCostToEven", with([](Imported& a) { a.cost = 100.5; }),
                     [](CalcDepr& e, std::int32_t a) {
                         e.DoMacrsDepr(100, 7, 0, 1, a, 1, kStart, kNotSold, "N", 0, 0, 1, "MACRS", 1);
                     }},
        // Amounts with cents give the basis rounded once, and the allowance keeps its cents, as
        // the asset window's save runs them.
        DispatchCase{"CentsRoundOnce", with([](Imported& a) {
                         a.cost = 12001.4;
                         a.businessPercent = 0.6;
                         a.allowance = 3545.02;
                         a.section179 = 100.6;
                         a.otherDeductions = 10.2;
                     }),
                     [](CalcDepr& e, std::int32_t a) {
                         e.DoMacrsDepr(3545, 7, 3545.02, 1, a, 1, kStart, kNotSold, "N", 101, 0, 0.6, "MACRS",
                                       1);
                     }},
        DispatchCase{"DeductionsAndSale", with([](Imported& a) {
                         a.cost = 5000;
                         a.allowance = 1000;
                         a.section179 = 500;
                         a.otherDeductions = 250;
                         a.fiscalSold = "2013-03-01";
                         a.soldAmount = 400;
                     }),
                     [](CalcDepr& e, std::int32_t a) {
                         e.DoMacrsDepr(3250, 7, 1000, 1, a, 1, kStart, Date(2013, 3, 1), "N", 500, 400, 1,
                                       "MACRS", 1);
                     }},
        // A basis used up by section 179 or the allowance runs as the asset window runs it,
        // leaving a row of 0 for each year; a basis below 0 runs not at all.
        DispatchCase{"ListedWhollyExpensedRunsAsMacrs", with([](Imported& a) {
                         a.method = 9;
                         a.life = 5;
                         a.section179 = 1000;
                     }),
                     [](CalcDepr& e, std::int32_t a) {
                         e.DoMacrsDepr(0, 5, 0, 1, a, 1, kStart, kNotSold, "N", 1000, 0, 1, "MACRS", 1);
                     }},
        DispatchCase{"MacrsWhollyAllowed", with([](Imported& a) { a.allowance = 1000; }),
                     [](CalcDepr& e, std::int32_t a) {
                         e.DoMacrsDepr(0, 7, 1000, 1, a, 1, kStart, kNotSold, "N", 0, 0, 1, "MACRS", 1);
                     }},
        DispatchCase{"NegativeBasisGetsNothing", with([](Imported& a) { a.section179 = 1500; }), nullptr},
        DispatchCase{"NonDeprGetsNothing", with([](Imported& a) { a.method = 10; }), nullptr},
        // A vehicle runs as a passenger car, within the limits of its calendar in-service year.
        DispatchCase{"ListedVehicle", with([](Imported& a) {
                         a.method = 9;
                         a.life = 5;
                         a.cost = 30000;
                         a.businessPercent = 0.8;
                         a.vehicle = 1;
                     }),
                     [](CalcDepr& e, std::int32_t a) {
                         e.DoMacrsDepr(24000, 5, 0, 1, a, 1, kStart, kNotSold, "G", 0, 0, 0.8, "MACRS", 1,
                                       e.GetVehicleCaps("G", 2010, 0));
                     }},
        DispatchCase{"StraightLineVehicle", with([](Imported& a) {
                         a.method = 4;
                         a.life = 5;
                         a.cost = 30000;
                         a.vehicle = 2;
                     }),
                     [](CalcDepr& e, std::int32_t a) {
                         e.DoDepr(30000, 5, 1, 1, a, kStart, kNotSold, "S/L", 0, "G", 1, 1,
                                  e.GetVehicleCaps("G", 2010, 0));
                     }}),
    [](const auto& info) { return std::string(info.param.name); });

// An imported vehicle's first year is held to the business share of its first-year limit, as the
// asset form's save holds it; the limits are those of a passenger car of its calendar in-service
// year, and an allowance takes the limit of the rate it was taken at.
TEST_F(ProcessTest, AVehicleIsHeldToItsFirstYearLimit) {
    struct Case {
        const char* name;
        int method;
        double cost, businessPercent, allowance;
        const char* fiscalStart;
        int vehicle;
        double firstYear; // the first row's depreciation
    } cases[] = {
        // 3,160 x 80 %; run as no vehicle it got 24,000 x 20 % = 4,800.
        {"2012 listed van at 80 %", 9, 30000, 0.8, 0, "2012-03-01", 1, 2528},
        // The 50 % allowance's limit, 11,160, less the allowance.
        {"2012 car with the 50 % allowance", 1, 20000, 1, 10000, "2012-03-01", 1, 1160},
        // 2003 had a limit for each rate: the 30 % allowance takes 7,660, not 10,710.
        {"2003 car with the 30 % allowance", 1, 20000, 1, 6000, "2003-03-01", 1, 1660},
        // An allowance already lowered to the 2015 limit leaves nothing for depreciation.
        {"2015 car with its allowance at the limit", 1, 40000, 1, 11160, "2015-03-01", 1, 0},
        {"the same asset as no vehicle", 1, 40000, 1, 11160, "2015-03-01", 0, 5768},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto asset = add(with([&](Imported& a) {
            a.method = c.method;
            a.life = 5;
            a.cost = c.cost;
            a.businessPercent = c.businessPercent;
            a.allowance = c.allowance;
            a.fiscalStart = c.fiscalStart;
            a.vehicle = c.vehicle;
        }));
        ASSERT_TRUE(DeprSupport().ProcessImportedAssets(1));
        const Recordset depr = fresh_.conn().query(
            "SELECT depr FROM tblDepr WHERE BookId = 1 AND asset_num = ? ORDER BY [year]", {asset});
        EXPECT_EQ(depr.rows().at(0)[0].toDouble(), c.firstYear);
    }
}

// An imported car after its recovery period: a 2024 car of 60,000 at full business use with the
// allowance at its first-year limit with bonus, 20,400, takes the 7,920 left after 2029 at the
// 7,160 limit of the fourth and later years, then the last 760 (the fourth year's table amount
// once held 2030 to 4,561.92 and left 3,358.08 for 2031).
TEST_F(ProcessTest, AnImportedCarAfterItsRecoveryPeriodTakesTheLaterYearsLimit) {
    const auto car = add(with([](Imported& a) {
        a.life = 5;
        a.cost = 60000;
        a.allowance = 20400;
        a.fiscalStart = "2024-03-01";
        a.vehicle = 1;
    }));
    ASSERT_TRUE(DeprSupport().ProcessImportedAssets(1));
    EXPECT_EQ(schedule(car), (std::vector<std::string>{"2024 0 0", "2025 12672 12672", "2026 7603.2 20275.2",
                                                       "2027 4561.92 24837.12", "2028 4561.92 29399.04",
                                                       "2029 2280.96 31680", "2030 7160 38840",
                                                       "2031 760 39600", "gain/loss 0"}));
}

// A listed car of 64,000.50 imported at full business use with the allowance its 2024 first-year
// limit leaves, 20,400: its Federal book deducts that allowance alone from its basis (43,600) and
// runs as the car typed with the 100 % box, and so does each of its AMT, State and Other books,
// with the 100 % choice. Year 2 is 32 % of 43,600, 13,952, within the 19,800 limit; the first year
// is the allowance alone. Once each book took the 50 % choice (the first whose allowance, 32,000,
// reaches 20,400), ran on 64,000 - 32,000 (10,240 in 2025) and ended a year later; a 70,000 car
// took the 30 % choice.
TEST_F(ProcessTest, AnImportedCarsBooksRunAsItsFederalBook) {
    fresh_.exec("UPDATE tblCompany SET [AMT Book] = 1, [State Book] = 1, [Other Book] = 1 WHERE id = 1");
    for (const double cost : {64000.5, 70000.0}) {
        SCOPED_TRACE(cost);
        const auto car = add(with([&](Imported& a) {
            a.method = kListed;
            a.life = 5;
            a.cost = cost;
            a.allowance = 20400;
            a.fiscalStart = "2024-03-01";
            a.vehicle = 1;
        }));
        ASSERT_TRUE(DeprSupport().ProcessImportedAssets(1));
        const double basis = std::rint(cost) - 20400; // 64,000.50 is 64,000 in whole dollars
        const auto rows = [&](int book) {
            std::vector<std::string> out;
            const Recordset rs = fresh_.conn().query(
                "SELECT [year], depr FROM tblDepr WHERE asset_num = ? AND BookId = ? ORDER BY [year]",
                {Variant(car), Variant(book)});
            for (const auto& r : rs.rows())
                out.push_back(r[0].toString() + " " + r[1].toString());
            return out;
        };
        const std::vector<std::string> federal = rows(1);
        ASSERT_GE(federal.size(), 2u);
        EXPECT_EQ(federal[0], "2024 0");
        EXPECT_EQ(federal[1], "2025 " + formatNumber(basis * 0.32));
        for (const int book : {3, 4, 5}) {
            SCOPED_TRACE(book);
            const Recordset b = fresh_.conn().query("SELECT BonusCboId, Allowance, CostBasis FROM "
                                                    "tblBookMethods WHERE AssetId = ? AND BookId = ?",
                                                    {Variant(car), Variant(book)});
            ASSERT_EQ(b.RecordCount(), 1u);
            EXPECT_EQ(b[0].toInt64(), 10);
            EXPECT_EQ(b[1].toDouble(), 20400);
            EXPECT_EQ(b[2].toDouble(), basis);
            EXPECT_EQ(rows(book), federal);
        }
    }
}

// A vehicle whose year has no limits is not run without them: it stays marked, reported with
// what is missing, and the other assets are processed.
TEST_F(ProcessTest, AVehicleWithoutLimitsStaysMarked) {
    const auto car = add(with([](Imported& a) {
        a.fiscalStart = "1996-07-01";
        a.vehicle = 1;
    }));
    const auto desk = add(Imported{});

    const ServerError e = processError();
    EXPECT_NE(e.description().find("Asset " + std::to_string(car) +
                                   ": The imported vehicle has no vehicle limits of 1996"),
              std::string::npos)
        << e.description();
    EXPECT_TRUE(marked(car));
    EXPECT_EQ(schedule(car).size(), 1u);
    EXPECT_FALSE(marked(desk));
}

TEST_F(ProcessTest, RowSetsHoldTheCompanysMarkedRowsOfKnownMethods) {
    const auto mine = add(Imported{});
    add(Imported{}, false);
    add(with([](Imported& a) { a.company = 2; }));
    add(with([](Imported& a) { a.method = 99; }));

    const Recordset rs = DeprSupport().GetImportedAssetsToUpdate(1);
    EXPECT_EQ(fieldNames(rs),
              (std::vector<std::string>{"Company_Id", "Asset_num", "sold_date", "Method", "Life",
                                        "in_service_date", "book_life", "vehicle_num"}));
    ASSERT_EQ(rs.RecordCount(), 1u);
    EXPECT_EQ(rs["Asset_num"].toInt32(), mine);
    EXPECT_EQ(rs["Method"].toString(), "MACRS");
    EXPECT_EQ(DeprSupport().GetImportedAssetsToUpdate(3).RecordCount(), 0u);
}

TEST_F(ProcessTest, ClearsOnlyTheCompanysMarks) {
    const auto unknownMethod = add(with([](Imported& a) { a.method = 99; }));
    const auto otherCompany = add(with([](Imported& a) { a.company = 2; }));

    EXPECT_TRUE(DeprSupport().ProcessImportedAssets(1));
    EXPECT_FALSE(marked(unknownMethod));
    EXPECT_EQ(schedule(unknownMethod).size(), 1u);
    EXPECT_TRUE(marked(otherCompany));
    EXPECT_EQ(schedule(otherCompany).size(), 1u);
    // Nothing marked: the run still succeeds.
    EXPECT_TRUE(DeprSupport().ProcessImportedAssets(1));
}

struct FailureCase {
    const char* name;
    const char* change; // SQL after "UPDATE tblAssets SET ", for the second asset
    const char* cause;  // part of the report
};

void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.name;
}

class ImportFailures : public ProcessTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ImportFailures, KeepTheFailedAssetMarkedAndProcessTheOthers) {
    const auto& c = GetParam();
    const auto first = add(Imported{});
    const auto second = add(Imported{});
    const auto third = add(Imported{});
    fresh_.exec(std::string("UPDATE tblAssets SET ") + c.change +
                " WHERE Asset_num = " + std::to_string(second));

    const ServerError e = processError();
    EXPECT_NE(
        e.description().find("1 of 3 imported assets could not be depreciated and stay marked for the next "
                             "run: " +
                             std::to_string(second) + ". Asset " + std::to_string(second) + ": "),
        std::string::npos)
        << e.description();
    EXPECT_NE(e.description().find(c.cause), std::string::npos) << e.description();
    EXPECT_FALSE(marked(first));
    EXPECT_TRUE(marked(second));
    EXPECT_FALSE(marked(third));
    EXPECT_GT(schedule(first).size(), 1u);
    EXPECT_EQ(schedule(second).size(), 1u);
    EXPECT_GT(schedule(third).size(), 1u);

    // Mended, the asset is taken by the next run.
    fresh_.exec(
        "UPDATE tblAssets SET Cost = 1000, convention = 1, life = 7, fiscal_start_date = '2010-07-01',"
        " [179_deduction] = 0, other_deductions = 0"
        " WHERE Asset_num = " +
        std::to_string(second));
    EXPECT_TRUE(DeprSupport().ProcessImportedAssets(1));
    EXPECT_FALSE(marked(second));
    EXPECT_EQ(schedule(second), schedule(first));
}

INSTANTIATE_TEST_SUITE_P(
    All, ImportFailures,
    ::testing::Values(
        FailureCase{"UnknownConvention", "convention = 9", "The convention 9 is unknown"},
        FailureCase{"LifeWithoutRates", "life = 12", "The MACRS rate tables have no life of 12 years"},
        FailureCase{"EmptyCost", "Cost = NULL", "Invalid use of Null: the field Cost is empty."},
        FailureCase{"FiscalDatesNotFilled", "fiscal_start_date = '1900-01-01'",
                    "its fiscal start date is not set."},
        FailureCase{"BasisOverflow", "[179_deduction] = 3000000000", "Overflow"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProcessTest, AReportOfManyFailuresListsTheFirstTenAndCountsTheRest) {
    std::vector<std::int32_t> assets;
    for (int i = 0; i < 12; ++i)
        assets.push_back(add(with([](Imported& a) { a.convention = 9; })));

    const ServerError e = processError();
    std::string firstTen;
    for (int i = 0; i < 10; ++i)
        firstTen += (i ? ", " : "") + std::to_string(assets[static_cast<std::size_t>(i)]);
    const std::string report =
        "12 of 12 imported assets could not be depreciated and stay marked for the next "
        "run: " +
        firstTen + " and 2 more. Asset " + std::to_string(assets[0]) + ": The convention 9 is unknown";
    EXPECT_EQ(e.description().substr(0, report.size()), report);
    for (const auto asset : assets)
        EXPECT_TRUE(marked(asset));
}

TEST_F(ProcessTest, AFailureAfterTheEngineRunsUndoesTheWholeRun) {
    const auto asset = add(Imported{});
    fresh_.exec("CREATE TRIGGER refuseReset BEFORE UPDATE OF DoImportDepr ON tblAssets"
                " BEGIN SELECT RAISE(ABORT, 'refused by the test'); END");
    const ServerError e = processError();
    EXPECT_NE(e.description().find("refused by the test"), std::string::npos) << e.description();
    EXPECT_TRUE(marked(asset));
    EXPECT_EQ(schedule(asset).size(), 1u);
}

// The engine's corrected schedules through the processing: the printed real-property tables and
// yearly amounts in whole dollars that add up to the accumulated amount, ending at the basis.
TEST_F(ProcessTest, ProcessedSchedulesFollowThePrintedTablesInWholeDollars) {
    struct Case {
        const char* name;
        Imported asset;
        std::size_t rows;
        std::vector<std::pair<std::size_t, double>> amounts; // recovery year, stored amount
        double end;
    } cases[] = {
        // Table A-6, March: year 10 is 3.637 %; the rounded years reach 275,002, so the last gives
        // back 2 (the stored fractions once added up to 274,992.89).
        {"27.5 years from March",
         with([](Imported& a) {
             a.cost = 275000;
             a.life = 27.5;
             a.convention = 3;
             a.fiscalStart = "2010-03-01";
         }),
         28,
         {{1, 7917}, {2, 9999}, {10, 10002}, {11, 9999}, {28, 7082}},
         275000},
        {"31.5 years from August",
         with([](Imported& a) {
             a.cost = 200000;
             a.life = 31.5;
             a.convention = 3;
             a.fiscalStart = "2010-08-01";
         }),
         33,
         {{1, 2380}, {9, 6350}, {10, 6348}, {33, 794}},
         200000},
        {"39 years from July",
         with([](Imported& a) {
             a.cost = 100000;
             a.life = 39;
             a.convention = 3;
         }),
         40,
         {{1, 1177}, {2, 2564}, {40, 1391}},
         100000},
        // The stored fractions once added up to 10,002; the extra year takes the 2 dollars left.
        {"20 years half year",
         with([](Imported& a) {
             a.cost = 10000;
             a.life = 20;
         }),
         21,
         {{1, 375}, {2, 722}, {6, 528}, {20, 446}, {21, 225}},
         10000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto asset = add(c.asset);
        ASSERT_TRUE(DeprSupport().ProcessImportedAssets(1));
        const Recordset rs = fresh_.conn().query(
            "SELECT depr, accum_depr FROM tblDepr WHERE BookId = 1 AND asset_num = ? ORDER BY [year]",
            {asset});
        ASSERT_EQ(rs.RecordCount(), c.rows);
        for (const auto& [n, amount] : c.amounts)
            EXPECT_EQ(rs.rows()[n - 1][0].toDouble(), amount) << "year " << n;
        double total = 0;
        for (const auto& row : rs.rows()) {
            total += row[0].toDouble();
            EXPECT_EQ(row[1].toDouble(), total);
        }
        EXPECT_EQ(total, c.end);
    }
}

// The processing passes the business fraction that made the basis, so a sale gains or loses on
// the business part: that share of the sale price against the basis not yet depreciated.
TEST_F(ProcessTest, ASaleGainsOnTheBusinessPart) {
    struct Case {
        const char* name;
        double businessPercent;
        double gain;
    } cases[] = {
        // 35,000 of basis, 16,635 allowed by the sale in the third year: 0.7 x 30,000 - 18,365.
        // The whole price against the business basis once gave 11,635.
        {"70 % business use", 0.7, 2635},
        // 50,000 of basis, 23,762 allowed.
        {"full business use", 1, 30000 + 23762 - 50000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto asset = add(with([&](Imported& a) {
            a.cost = 50000;
            a.businessPercent = c.businessPercent;
            a.fiscalStart = "2018-06-01";
            a.fiscalSold = "2020-09-01";
            a.soldAmount = 30000;
        }));
        ASSERT_TRUE(DeprSupport().ProcessImportedAssets(1));
        EXPECT_EQ(schedule(asset).back(), "gain/loss " + std::to_string(static_cast<int>(c.gain)));
    }
}

// Land is not depreciated: its sale gains or loses its business share of the price against its
// basis, with nothing depreciated.
TEST_F(ProcessTest, ASaleOfLandGainsOnItsWholeBasis) {
    struct Case {
        const char* name;
        double businessPercent;
        double soldAmount;
        double gain;
    } cases[] = {
        // 1,086 - 50,000.
        {"a loss", 1, 1086, -48914},
        // 0.6 x 60,000 - 0.6 x 50,000.
        {"a gain at 60 % business use", 0.6, 60000, 6000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto asset = add(with([&](Imported& a) {
            a.method = 10; // Non-Depr
            a.life = 0;
            a.cost = 50000;
            a.businessPercent = c.businessPercent;
            a.fiscalStart = "2018-06-01";
            a.fiscalSold = "2020-09-01";
            a.soldAmount = c.soldAmount;
        }));
        ASSERT_TRUE(DeprSupport().ProcessImportedAssets(1));
        EXPECT_EQ(schedule(asset),
                  (std::vector<std::string>{"gain/loss " + std::to_string(static_cast<int>(c.gain))}));
    }
}

TEST_F(ProcessTest, RowsOfAnEarlierVersionAreReplacedWhenTheAssetIsProcessed) {
    const auto asset = add(with([](Imported& a) {
        a.cost = 10000;
        a.life = 20;
    }));
    const auto untouched = add(Imported{}, false);
    test::addDepr(1, 1, asset, 2010, 375, 375);
    test::addDepr(1, 1, asset, 2011, 721.9, 1097);
    test::addDepr(1, 1, untouched, 2010, 142.9, 143);

    ASSERT_TRUE(DeprSupport().ProcessImportedAssets(1));
    EXPECT_EQ(fresh_
                  .value("SELECT depr FROM tblDepr WHERE asset_num = " + std::to_string(asset) +
                         " AND [year] = 2011")
                  .toDouble(),
              722);
    EXPECT_EQ(
        fresh_.value("SELECT count(*) FROM tblDepr WHERE asset_num = " + std::to_string(asset)).toInt64(),
        21);
    EXPECT_EQ(
        fresh_.value("SELECT depr FROM tblDepr WHERE asset_num = " + std::to_string(untouched)).toDouble(),
        142.9);
}

// The runs share the processing's transaction: a failure in the middle of an asset's writes can
// not be undone asset by asset, so it undoes the whole processing, earlier assets included.
TEST_F(ProcessTest, AWriteFailingPartWayUndoesTheWholeRun) {
    const auto first = add(Imported{});
    const auto second = add(Imported{});
    const auto third = add(Imported{});
    test::addDepr(1, 1, second, 2009, 100, 100);
    const auto before = schedule(second);
    fresh_.exec(
        "CREATE TRIGGER refuseYear BEFORE INSERT ON tblDepr WHEN NEW.asset_num = " + std::to_string(second) +
        " AND NEW.[year] = 2012 BEGIN SELECT RAISE(ABORT, 'the disk is full'); END");

    const ServerError e = processError();
    EXPECT_NE(e.description().find("the disk is full"), std::string::npos) << e.description();
    for (const auto asset : {first, second, third})
        EXPECT_TRUE(marked(asset)) << asset;
    EXPECT_EQ(schedule(first).size(), 1u);
    EXPECT_EQ(schedule(second), before);
    EXPECT_EQ(schedule(third).size(), 1u);
}

// A book the company keeps is written after the asset's Federal book: a failure while it is
// written leaves the asset part-written, so it too undoes the whole processing.
TEST_F(ProcessTest, ABookFailingToBeWrittenUndoesTheWholeRun) {
    fresh_.exec("UPDATE tblCompany SET [AMT Book] = 1, [State Book] = 1, [Other Book] = 0 WHERE id = 1");
    const auto first = add(Imported{});
    const auto second = add(Imported{});
    fresh_.exec("CREATE TRIGGER refuseBook BEFORE INSERT ON tblBookMethods WHEN NEW.AssetId = " +
                std::to_string(second) +
                " AND NEW.BookId = 4 BEGIN SELECT RAISE(ABORT, 'the disk is full'); END");

    const ServerError e = processError();
    EXPECT_NE(e.description().find("the disk is full"), std::string::npos) << e.description();
    for (const auto asset : {first, second}) {
        SCOPED_TRACE(asset);
        EXPECT_TRUE(marked(asset));
        EXPECT_EQ(schedule(asset).size(), 1u);
        EXPECT_EQ(fresh_.value("SELECT count(*) FROM tblBookMethods WHERE AssetId = " + std::to_string(asset))
                      .toInt64(),
                  0);
    }
}

// The whole chain: the import, the program's completion of the marked rows, the processing.
TEST_F(ProcessTest, ImportedRowsGetTheirScheduleOnceCompleted) {
    auto listed = importRow();
    listed[E] = 9;
    listed[J] = 5;
    listed[N] = 0.6;
    auto building = importRow();
    building[J] = 39;
    building[I] = 3;
    ASSERT_TRUE(DeprSupport().ImportAssetsFromExcel(1, writeSheet({importRow(), listed, building})));

    // What the program does for a company whose fiscal year ends in December.
    Recordset rs = DeprSupport().GetImportedAssetsToUpdate(1);
    ASSERT_EQ(rs.RecordCount(), 3u);
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext())
        fresh_.exec("UPDATE tblAssets SET fiscal_start_date = date(In_service_date, 'start of month')"
                    " WHERE Asset_num = " +
                    rs["asset_num"].toString());

    EXPECT_TRUE(DeprSupport().ProcessImportedAssets(1));
    EXPECT_EQ(fresh_.value("SELECT count(*) FROM tblAssets WHERE DoImportDepr = 1").toInt64(), 0);
    EXPECT_EQ(fresh_.value("SELECT count(DISTINCT asset_num) FROM tblDepr WHERE BookId = 1").toInt64(), 3);
    EXPECT_EQ(DeprSupport().GetImportedAssetsToUpdate(1).RecordCount(), 0u);
}

// A company that keeps the AMT and State books (not the Other book): each imported asset gets
// both, as the asset window's Copy gives them, the Federal figures copied, and their runs. The
// desk, 1,000 over 7 years at the half year (Table A-1: 14.29, 24.49, 17.49, 12.49, 8.93, 8.92,
// 8.93, 4.46 %), stores 143, 245, 175, 125, 89, 89, 89 and the 45 left; the machine, 10,000 over
// 5 years with the 50 % allowance of 5,000, its basis 5,000 at 20, 32, 19.2, 11.52, 11.52,
// 5.76 %: 1,000, 1,600, 960, 576, 576, 288.
TEST_F(ProcessTest, ImportedAssetsTakeTheBooksTheCompanyKeeps) {
    fresh_.exec("UPDATE tblCompany SET [AMT Book] = 1, [State Book] = 1, [Other Book] = 0 WHERE id = 1");
    auto machine = importRow();
    machine[B] = "Machine";
    machine[C] = 10000;
    machine[D] = 5000;
    machine[J] = 5;
    machine[M] = 10000;
    // 30 % of 4,285.75 is 1,285.725, which the import stores in cents, 1,285.72: still the 30 %
    // allowance, whose choice the books take.
    auto press = importRow();
    press[B] = "Press";
    press[C] = 4285.75;
    press[D] = 1285.725;
    press[J] = 5;
    press[M] = 4285.75;
    ASSERT_TRUE(DeprSupport().ImportAssetsFromExcel(1, writeSheet({importRow(), machine, press})));
    fresh_.exec("UPDATE tblAssets SET fiscal_start_date = date(In_service_date, 'start of month'),"
                " actual_method = '200 DB' WHERE DoImportDepr = 1");
    ASSERT_TRUE(DeprSupport().ProcessImportedAssets(1));

    const auto bookRow = [&](const char* name, int book) {
        const Recordset rs = fresh_.conn().query(
            "SELECT b.DeprMethodId, b.Life, b.Cost, b.BusinessPercent, b.Section179, b.Allowance,"
            " b.ConventionId, b.Salvage, b.Actual_Method, b.CostBasis, b.BonusCboId"
            " FROM tblBookMethods b JOIN tblAssets a ON b.AssetId = a.Asset_num"
            " WHERE a.Asset_Name = ? AND b.BookId = ?",
            {Variant(name), Variant(book)});
        std::string row;
        for (const auto& r : rs.rows())
            for (int i = 0; i < 11; ++i)
                row += (i ? "|" : "") + r[i].toString();
        return row;
    };
    const auto rows = [&](const char* name, int book) {
        std::vector<std::string> out;
        const Recordset rs = fresh_.conn().query(
            "SELECT d.[year], d.depr FROM tblDepr d JOIN tblAssets a ON d.asset_num = a.Asset_num"
            " WHERE a.Asset_Name = ? AND d.BookId = ? ORDER BY d.[year]",
            {Variant(name), Variant(book)});
        for (const auto& r : rs.rows())
            out.push_back(r[0].toString() + " " + r[1].toString());
        return out;
    };
    const std::vector<std::string> desk = {"2010 143", "2011 245", "2012 175", "2013 125",
                                           "2014 89",  "2015 89",  "2016 89",  "2017 45"};
    const std::vector<std::string> machineRows = {"2010 1000", "2011 1600", "2012 960",
                                                  "2013 576",  "2014 576",  "2015 288"};
    const struct {
        const char* name;
        int book;
        std::string
            row; // method, life, cost, business, 179, allowance, convention, salvage, caption, basis, choice
        std::vector<std::string> rows;
    } cases[] = {
        {"Desk", 3, "1|7|1000|1|0|0|1|0|200 DB |1000|0", desk},
        {"Desk", 4, "1|7|1000|1|0|0|1|0|200 DB |1000|0", desk},
        {"Desk", 5, "", {}},
        {"Machine", 3, "1|5|10000|1|0|5000|1|0|200 DB |5000|5", machineRows},
        {"Machine", 4, "1|5|10000|1|0|5000|1|0|200 DB |5000|5", machineRows},
        {"Machine", 5, "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " book " + std::to_string(c.book));
        EXPECT_EQ(bookRow(c.name, c.book), c.row);
        EXPECT_EQ(rows(c.name, c.book), c.rows);
    }
    EXPECT_EQ(rows("Desk", 1), desk);
    EXPECT_EQ(rows("Machine", 1), machineRows);
    for (const int book : {3, 4}) {
        SCOPED_TRACE("Press book " + std::to_string(book));
        EXPECT_EQ(bookRow("Press", book), "1|5|4285.75|1|0|1286|1|0|200 DB |3000|3");
    }
}

} // namespace
} // namespace qel::test
