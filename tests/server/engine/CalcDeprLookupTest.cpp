// CalcDepr against the shipped database, apart from the runs: the vehicle caps and business use
// (and a vehicle run that uses them), the continuations, the one-value query and the financial
// book's straight-line schedule in txtMisc.
#include "server/engine/CalcDepr.h"

#include "server/engine/DeprStore.h"
#include "tests/testsupport/FreshDatabase.h"

#include <gtest/gtest.h>

namespace qel {
namespace {

class CalcDeprLookup : public ::testing::Test {
protected:
    void SetUp() override {
        fresh_.exec(
            "INSERT INTO tblAssets (Asset_num, Company_Id, Asset_name, vehicle_num) VALUES (7, 1, 'Van', 1)");
        // Caps of a year no published table uses, so the shipped rows do not matter.
        fresh_.exec(
            "INSERT INTO tblMaxAuto ([Year], Type, [Yr 1 + 30%], [Yr 1 + 50%], [Max Year 1], [Max Year 2], "
            "[Max Year 3], [Max Year 4]) VALUES (2090, 'Gas', 0, 11060, 3060, 4900, 2950, 1775)");
    }

    void addUse(int year, double fraction) const {
        fresh_.exec(
            "INSERT INTO tblAutoUse (Company_Id, [year], [Vehicle #], bpercent, asset_id) VALUES (1, " +
            std::to_string(year) + ", 1, " + std::to_string(fraction) + ", 7)");
    }

    std::vector<std::pair<std::int64_t, double>> rows(int book = 1) const {
        const Recordset rs = fresh_.conn().query(
            "SELECT [year], depr FROM tblDepr WHERE asset_num = 7 AND BookId = ? ORDER BY [year]", {book});
        std::vector<std::pair<std::int64_t, double>> out;
        for (const auto& r : rs.rows())
            out.emplace_back(r[0].toInt64(), r[1].toDouble());
        return out;
    }

    test::FreshDatabase fresh_;
    CalcDepr engine_;
};

TEST_F(CalcDeprLookup, AutoMaxRatesAnswerTheFirstYearLimit) {
    struct Case {
        const char* name;
        const char* code;
        std::int16_t year;
        std::int16_t bonus;
        std::int32_t result;
    } cases[] = {
        {"no bonus", "G", 2090, 0, 3060},
        {"50 % bonus", "G", 2090, 5, 11060},
        {"30 % bonus without its cap", "G", 2090, 3, -3},
        {"a year without a row", "G", 2091, 0, 0},
        {"no vehicle", "N", 2090, 0, 0},
        {"a shipped year", "G", 2010, 0, 3060},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(engine_.GetAutoMaxRates(c.code, c.year, c.bonus), c.result);
    }
}

// The caps a run is given: those of the year and type for the choice asked for, whatever was
// looked up before; a year without a row gives none.
TEST_F(CalcDeprLookup, VehicleCapsAreThoseOfTheirYearTypeAndChoice) {
    const depr::AutoCaps caps = engine_.GetVehicleCaps("G", 2090, 3);
    EXPECT_EQ(caps.year, 2090);
    EXPECT_EQ(caps.type, "Gas");
    EXPECT_DOUBLE_EQ(caps.amount[1], 3060);
    EXPECT_DOUBLE_EQ(caps.amount[4], 1775);
    EXPECT_DOUBLE_EQ(caps.amount[5], 0);
    EXPECT_DOUBLE_EQ(caps.amount[6], 11060);
    EXPECT_EQ(caps.bonusCode, 3);
    EXPECT_EQ(engine_.GetVehicleCaps("G", 2090, 5).bonusCode, 5);
    EXPECT_EQ(engine_.GetVehicleCaps("G", 2090, 7).bonusCode, 0);
    EXPECT_EQ(engine_.GetVehicleCaps("G", 2091, 0).year, 0);
    EXPECT_EQ(engine_.GetVehicleCaps("X", 2090, 0).year, 0);
}

TEST_F(CalcDeprLookup, EmptyCapFailsAndIsPassedOn) {
    fresh_.exec("UPDATE tblMaxAuto SET [Max Year 3] = NULL WHERE [Year] = 2090");
    try {
        engine_.GetAutoMaxRates("G", 2090, 0);
        FAIL() << "an empty cap must fail";
    } catch (const ServerError& e) {
        EXPECT_EQ(e.number(), kPassedThrough);
        EXPECT_EQ(e.helpContext(), "GetAutoMaxRates");
    }
}

TEST_F(CalcDeprLookup, BusinessPercentIsTheYearsUseOrNothing) {
    addUse(2011, 0.6);
    EXPECT_DOUBLE_EQ(engine_.GetBusinessPercent(2011, 1, 7), 0.6);
    EXPECT_DOUBLE_EQ(engine_.GetBusinessPercent(2012, 1, 7), 0);
    EXPECT_DOUBLE_EQ(engine_.GetBusinessPercent(2011, 2, 7), 0);
}

TEST_F(CalcDeprLookup, VehicleRunTakesTheCapsOfItsYearAndTheYearsUse) {
    // A run given no caps looks up those of its own calendar in-service year and type.
    addUse(2091, 0.6);
    ASSERT_TRUE(engine_.DoMacrsDepr(50000, 5, 0, 1, 7, 1, Date(2090, 3, 1), Date::noDate(), "G", 0, 0, 1,
                                    "MACRS", 1));
    const auto stored = rows();
    ASSERT_EQ(stored.size(), 26u);
    EXPECT_DOUBLE_EQ(stored[0].second, 3060);
    EXPECT_DOUBLE_EQ(stored[1].second, 0.6 * 4900);
    EXPECT_DOUBLE_EQ(stored[2].second, 2950);
    EXPECT_DOUBLE_EQ(stored[10].second, 1775);
    EXPECT_DOUBLE_EQ(stored.back().second, 40);
    EXPECT_EQ(stored.back().first, 2115);
}

TEST_F(CalcDeprLookup, ContinuationsAddRowsWithoutDeletingAny) {
    // The balance of 4000 is basis at full use: 2017 at half use deducts 887.50 but uses up the
    // full 1775 of it, so 450 is left for 2018 (the balance once counted only the 887.50, which
    // took 1337 in 2018 and deducted more than the business basis). Vehicle rows keep their
    // cents, in the accumulated amount as well.
    addUse(2017, 0.5);
    engine_.FinishAutoDepr_P(0, 16235, 1775, 2016, 1, 7, 0, 1, 0, 4000, 3);
    EXPECT_EQ(rows(3),
              (std::vector<std::pair<std::int64_t, double>>{{2016, 1775}, {2017, 887.5}, {2018, 450}}));
    EXPECT_DOUBLE_EQ(fresh_.value("SELECT max(accum_depr) FROM tblDepr WHERE BookId = 3").toDouble(),
                     16235 + 1775 + 887.5 + 450);

    // Sold in 2017: nothing after the sale year.
    engine_.FinishAutoDepr_P(0, 0, 1775, 2016, 1, 7, 0, 1, 2017, 40000, 4);
    EXPECT_EQ(rows(4).size(), 2u);

    // The older continuation names no book; its rows belong to the Federal book.
    engine_.FinishAutoDepr(5000, 1000, 1775, 2016, 1, 7);
    EXPECT_EQ(rows(1),
              (std::vector<std::pair<std::int64_t, double>>{{2016, 1775}, {2017, 1775}, {2018, 450}}));

    // A yearly amount of 0 adds nothing and ends.
    engine_.FinishAutoDepr_P(0, 0, 0, 2030, 1, 7, 0, 1, 0, 40000, 5);
    EXPECT_TRUE(rows(5).empty());
}

TEST_F(CalcDeprLookup, ReturnDoublePassesItsErrorsOnUnchanged) {
    EXPECT_DOUBLE_EQ(engine_.ReturnDouble("SELECT Cost FROM tblAssets WHERE Asset_num = 99"), 0);
    EXPECT_DOUBLE_EQ(engine_.ReturnDouble("SELECT 2.5"), 2.5);
    try {
        engine_.ReturnDouble("SELECT NULL");
        FAIL() << "Null is no number";
    } catch (const ServerError& e) {
        EXPECT_EQ(e.number(), 94);
    }
    try {
        engine_.ReturnDouble("SELECT nothing FROM nowhere");
        FAIL() << "a bad statement must fail";
    } catch (const ServerError& e) {
        EXPECT_EQ(e.number(), kErrSqlCommand);
        EXPECT_EQ(e.kind(), ErrorKind::Sql);
    }
}

TEST_F(CalcDeprLookup, StraightLineScheduleFillsTheWorkTable) {
    auto workTable = [&] {
        const Recordset rs = fresh_.conn().query("SELECT txtfield1, numField1, numField2 FROM txtMisc");
        std::vector<std::tuple<std::string, double, double>> out;
        for (const auto& r : rs.rows())
            out.emplace_back(r[0].toString(), r[1].toDouble(), r[2].toDouble());
        return out;
    };
    std::int16_t year = 2010;
    ASSERT_TRUE(engine_.CreateSLSchdeule(1200, 5, year, 4, 0, 0));
    EXPECT_EQ(year, 2016);
    const std::vector<std::tuple<std::string, double, double>> expected = {
        {"2010", 180, 180}, {"2011", 240, 420},  {"2012", 240, 660},
        {"2013", 240, 900}, {"2014", 240, 1140}, {"2015", 60, 1200}};
    EXPECT_EQ(workTable(), expected);

    // Sold in 2012, month 6: as the posting, no month is charged from the sale's on, so the
    // sale year keeps its five months before it and is the last.
    year = 2010;
    ASSERT_TRUE(engine_.CreateSLSchdeule(1200, 5, year, 4, 2012, 6));
    EXPECT_EQ(workTable().size(), 3u);
    EXPECT_EQ(std::get<1>(workTable().back()), 100);
    EXPECT_EQ(year, 2012);

    // A life below 1 is refused with its own error, and the last schedule stays.
    year = 2010;
    try {
        engine_.CreateSLSchdeule(1200, 0, year, 4, 0, 0);
        FAIL() << "a life of 0 must be refused";
    } catch (const ServerError& e) {
        EXPECT_EQ(e.number(), kErrInvalidArgument);
    }
    EXPECT_EQ(workTable().size(), 3u);
    EXPECT_EQ(year, 2010);

    // A cost of 0 has no months to charge: the table is emptied.
    ASSERT_TRUE(engine_.CreateSLSchdeule(0, 5, year, 4, 0, 0));
    EXPECT_TRUE(workTable().empty());
}

// A sale year the schedule never reaches means not sold, whatever its month says; a sale within
// the schedule's years ends it and must name its month. 1,000 over 3 years from 2020 charges
// 27.78 a month in 2020, 2021 and 2022 (the last cut to the cost) and its end month, January
// 2023, nothing more.
TEST_F(CalcDeprLookup, StraightLineScheduleCountsASaleOnlyWithinItsYears) {
    using Rows = std::vector<std::tuple<std::string, double, double>>;
    const Rows unsold = {{"2020", 333.36, 333.36}, {"2021", 333.36, 666.72}, {"2022", 333.28, 1000}};
    const struct {
        const char* name;
        std::int16_t month;
        std::int16_t soldYear;
        std::int16_t soldMonth;
        Rows expected;
        std::int16_t yearAfter;
        bool refused;
    } cases[] = {
        {"not sold", 1, 0, 0, unsold, 2023, false},
        {"sale year before the first, month 0", 1, 2019, 0, unsold, 2023, false},
        {"sale year 1900", 1, 1900, 1, unsold, 2023, false},
        {"sale year after the end month's, month 0", 1, 2030, 0, unsold, 2023, false},
        {"sale year just after the end month's", 1, 2024, 3, unsold, 2023, false},
        // Six months of 2021 before the sale's.
        {"sold within", 1, 2021, 7, {{"2020", 333.36, 333.36}, {"2021", 166.68, 500.04}}, 2021, false},
        // The end month's year is the schedule's too: a sale after its end month cuts nothing.
        {"sold in the end month's year after it", 1, 2023, 6, unsold, 2023, false},
        // Placed in service in April: a sale in March of that year charges no month.
        {"sold in the first year before the start month", 4, 2020, 3, {}, 2020, false},
        {"sold within, month 0", 1, 2021, 0, {}, 2020, true},
        {"sold within, month 13", 1, 2022, 13, {}, 2020, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fresh_.exec("DELETE FROM txtMisc");
        std::int16_t year = 2020;
        try {
            ASSERT_TRUE(engine_.CreateSLSchdeule(1000, 3, year, c.month, c.soldYear, c.soldMonth));
            EXPECT_FALSE(c.refused);
        } catch (const ServerError& e) {
            EXPECT_TRUE(c.refused) << e.description();
            EXPECT_EQ(e.number(), kErrInvalidArgument);
            EXPECT_NE(e.description().find("The sale month must be 1 to 12"), std::string::npos)
                << e.description();
        }
        const Recordset rs =
            fresh_.conn().query("SELECT txtfield1, numField1, numField2 FROM txtMisc ORDER BY txtfield1");
        Rows got;
        for (const auto& r : rs.rows())
            got.emplace_back(r[0].toString(), r[1].toDouble(), r[2].toDouble());
        EXPECT_EQ(got, c.expected);
        EXPECT_EQ(year, c.yearAfter);
    }
}

} // namespace
} // namespace qel
