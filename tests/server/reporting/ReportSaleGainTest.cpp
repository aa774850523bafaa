// The gain or loss the disposed-assets queries of the tax books show (the Federal book's and each
// alternative book's): the business share of the sale price less the basis left after the
// depreciation allowed, a salvage value lowering what is depreciated but never that basis.
#include "tests/server/reporting/ReportFixture.h"

namespace qel::reporttest {
namespace {

constexpr int kSaleYear = 2024;
constexpr int kOther = 5;

// One sold asset in one book: its figures in that book (for the Federal book the asset's own,
// its salvage the other deductions, and the gain the engine stored), the book's depreciation
// allowed up to the sale and the gain or loss the report must show.
struct SaleCase {
    const char* name;
    int book;
    double cost;
    double business;
    double section179;
    double allowance;
    double salvage;
    double costBasis; // the depreciable basis stored with a book row
    double storedGain;
    double accum;
    double soldAmt;
    double gain;
};

class ReportSaleGainTest : public ReportTest {
protected:
    // The case's asset, placed in service 03/2022 and sold 08/2024, with its row of the book; the
    // disposed-assets query of the book for the year of sale.
    Recordset disposals(const SaleCase& c) {
        const std::int32_t company = addCompany(c.name);
        const bool federal = c.book == test::kFederal;
        const std::int32_t asset = addAsset({.name = c.name,
                                             .company = company,
                                             .method = test::kStraightLine,
                                             .cost = c.cost,
                                             .allowance = federal ? c.allowance : 0,
                                             .section179 = federal ? c.section179 : 0,
                                             .other = federal ? c.salvage : 0,
                                             .business = federal ? c.business : 1,
                                             .placed = "2022-03-01",
                                             .sold = "2024-08-01",
                                             .soldAmt = c.soldAmt,
                                             .gainLoss = c.storedGain,
                                             .life = 5,
                                             .caption = "S/L"});
        if (!federal)
            addBook(company, asset,
                    {.book = c.book,
                     .method = test::kStraightLine,
                     .life = 5,
                     .cost = c.cost,
                     .business = c.business,
                     .section179 = c.section179,
                     .allowance = c.allowance,
                     .salvage = c.salvage,
                     .caption = "S/L",
                     .costBasis = c.costBasis});
        addDepr(company, c.book, asset, kSaleYear, c.accum / 2, c.accum);
        return federal
                   ? support_.GetDisposedAssets(company, kSaleYear)
                   : support_.GetBooksDisposedAssets(company, kSaleYear, static_cast<std::int16_t>(c.book));
    }
};

TEST_F(ReportSaleGainTest, GainIsTheSaleLessTheBasisLeftWithSalvageNeverLoweringIt) {
    const SaleCase cases[] = {
        // 30,000 - (60,000 - 27,000): straight line over 5 years with a salvage of 6,000.
        {"OtherBookSalvage", kOther, 60000, 1, 0, 0, 6000, 54000, 0, 27000, 30000, -3000},
        // 12,000 - (20,000 - 4,000 - 4,800 - 6,000): section 179 and the allowance are allowed.
        {"AmtFirstYearDeductionsAndSalvage", kAmt, 20000, 1, 4000, 4800, 1000, 10200, 0, 6000, 12000, 6800},
        // 0.7 x 4,000 - (0.7 x 10,000 - 5,000).
        {"StateBusinessShareAndSalvage", kState, 10000, 0.7, 0, 0, 1000, 6000, 0, 5000, 4000, 800},
        {"BookWithoutSalvage", kOther, 8000, 1, 0, 0, 0, 8000, 0, 3000, 6000, 1000},
        // The engine stored 30,000 + 27,000 - 54,000 = 3,000.
        {"FederalSalvage", test::kFederal, 60000, 1, 0, 0, 6000, 0, 3000, 27000, 30000, -3000},
        // 0.8 x 5,000 - (0.8 x 10,000 - 1,000 - 2,100 - 2,000); the engine stored 1,600.
        {"FederalFirstYearDeductionsBusinessShareAndSalvage", test::kFederal, 10000, 0.8, 1000, 2100, 500, 0,
         1600, 2000, 5000, 1100},
        {"FederalWithoutSalvage", test::kFederal, 20000, 1, 0, 0, 0, 0, 500, 17500, 3000, 500},
    };
    for (const SaleCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Recordset rs = disposals(c);
        ASSERT_EQ(rs.RecordCount(), 1u);
        const std::size_t gain = rs.fieldCount() - 1;
        EXPECT_EQ(rs[gain].toDouble(), c.gain);
        EXPECT_EQ(rs.field(gain).type, FieldType::Double);
    }
}

} // namespace
} // namespace qel::reporttest
