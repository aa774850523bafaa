// The disposed-assets reports of the Federal and an alternative book take every asset sold in the
// fiscal year, also one the depreciation engine gave no row in that year: one placed in service
// and sold in the same fiscal year, and one whose schedule ended before its sale.
#include "tests/server/reporting/ReportFixture.h"

#include "server/engine/CalcDepr.h"

namespace qel::reporttest {
namespace {

// A MACRS 5-year half-year asset (200 DB) sold in fiscal year `year`; the dates are fiscal ones.
struct DisposalCase {
    const char* name;
    int yearEndMonth;
    Date placed;
    Date sold;
    double cost;
    double soldAmt;
    std::int16_t year;  // the fiscal year of the sale
    double accumulated; // what the books accumulated by the end of that year
    double gain;        // the sale price less the basis not depreciated
};

class ReportDisposalTest : public ReportTest {
protected:
    // The case's company and asset, its Federal and AMT rows written by the depreciation engine
    // as saving the asset writes them; the asset's number.
    std::int32_t sell(const DisposalCase& c, std::int32_t& company) {
        company = addCompany(c.name, c.yearEndMonth);
        const std::int32_t asset = addAsset({.name = c.name,
                                             .company = company,
                                             .cost = c.cost,
                                             .business = 1,
                                             .placed = c.placed.toIso(),
                                             .sold = c.sold.toIso(),
                                             .soldAmt = c.soldAmt,
                                             .life = 5});
        addBook(company, asset, {.book = kAmt, .life = 5, .cost = c.cost, .costBasis = c.cost});
        CalcDepr engine;
        for (const std::int16_t book : {std::int16_t(test::kFederal), std::int16_t(kAmt)})
            EXPECT_TRUE(engine.DoMacrsDepr(c.cost, 5, 0, company, asset, kHalfYear, c.placed, c.sold, "N", 0,
                                           static_cast<std::int64_t>(c.soldAmt), 1, "MACRS", book));
        return asset;
    }
};

TEST_F(ReportDisposalTest, EveryBookListsTheYearsSalesWithTheirGainOrLoss) {
    const DisposalCase cases[] = {
        // A March year end: 04/2024 and 01/2025 both fall in fiscal 2025 (months 1 and 10).
        {"PlacedAndSoldInOneFiscalYear", 3, Date(2025, 1, 1), Date(2025, 10, 1), 4000, 2500, 2025, 0, -1500},
        {"PlacedAndSoldInOneCalendarYear", 12, Date(2025, 1, 1), Date(2025, 3, 1), 4000, 4200, 2025, 0, 200},
        // Five years of half-year MACRS end in 2015; the sale of 2020 finds no row of 2020.
        {"SoldAfterItsScheduleEnded", 12, Date(2010, 6, 1), Date(2020, 6, 1), 4000, 300, 2020, 4000, 300},
        // Sold in its second year, which has its row: 800 of 2024 and half of 2025's 1,280.
        {"SoldInALaterYear", 12, Date(2024, 6, 1), Date(2025, 6, 1), 4000, 3500, 2025, 1440, 940},
    };
    for (const DisposalCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::int32_t company = 0;
        sell(c, company);

        const Recordset federal = support_.GetDisposedAssets(company, c.year);
        ASSERT_EQ(federal.RecordCount(), 1u);
        EXPECT_EQ(federal["Description"].toString(), c.name);
        EXPECT_DOUBLE_EQ(federal["Accum Depr   "].toDouble(), c.accumulated);
        EXPECT_EQ(federal.field(federal.indexOf("Accum Depr   ")).type, FieldType::Double);
        EXPECT_DOUBLE_EQ(federal["Gain/Loss   "].toDouble(), c.gain);

        const Recordset amt = support_.GetBooksDisposedAssets(company, c.year, kAmt);
        ASSERT_EQ(amt.RecordCount(), 1u);
        EXPECT_DOUBLE_EQ(amt["accum_depr"].toDouble(), c.accumulated);
        EXPECT_EQ(amt.field(amt.indexOf("accum_depr")).type, FieldType::Double);
        EXPECT_DOUBLE_EQ(amt["Gain/Loss"].toDouble(), c.gain);

        // Neither lists it in another year.
        EXPECT_EQ(support_.GetDisposedAssets(company, c.year - 1).RecordCount(), 0u);
        EXPECT_EQ(support_.GetBooksDisposedAssets(company, c.year + 1, kAmt).RecordCount(), 0u);
    }
}

} // namespace
} // namespace qel::reporttest
