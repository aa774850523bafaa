// The gain or loss the alternative books' disposed-assets query shows: the business share of the
// sale price less the basis left after the depreciation allowed, a salvage value lowering what is
// depreciated but never that basis. (The Federal book's query shows the gain the engine stored;
// its other deductions are reductions of the basis, not a salvage.)
#include "tests/server/reporting/ReportFixture.h"

namespace qel::reporttest {
namespace {

constexpr int kSaleYear = 2024;
constexpr int kOther = 5;

// One sold asset in one alternative book: its figures in that book, the book's depreciation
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
    double accum;
    double soldAmt;
    double gain;
};

class ReportSaleGainTest : public ReportTest {
protected:
    // The case's asset, placed in service 03/2022 and sold 08/2024, with its row of the book; the
    // book's disposed-assets query for the year of sale.
    Recordset disposals(const SaleCase& c) {
        const std::int32_t company = addCompany(c.name);
        const std::int32_t asset = addAsset({.name = c.name,
                                             .company = company,
                                             .method = test::kStraightLine,
                                             .cost = c.cost,
                                             .placed = "2022-03-01",
                                             .sold = "2024-08-01",
                                             .soldAmt = c.soldAmt,
                                             .life = 5,
                                             .caption = "S/L"});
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
        return support_.GetBooksDisposedAssets(company, kSaleYear, static_cast<std::int16_t>(c.book));
    }
};

TEST_F(ReportSaleGainTest, GainIsTheSaleLessTheBasisLeftWithSalvageNeverLoweringIt) {
    const SaleCase cases[] = {
        // 30,000 - (60,000 - 27,000): straight line over 5 years with a salvage of 6,000.
        {"OtherBookSalvage", kOther, 60000, 1, 0, 0, 6000, 54000, 27000, 30000, -3000},
        // 12,000 - (20,000 - 4,000 - 4,800 - 6,000): section 179 and the allowance are allowed.
        {"AmtFirstYearDeductionsAndSalvage", kAmt, 20000, 1, 4000, 4800, 1000, 10200, 6000, 12000, 6800},
        // 0.7 x 4,000 - (0.7 x 10,000 - 5,000).
        {"StateBusinessShareAndSalvage", kState, 10000, 0.7, 0, 0, 1000, 6000, 5000, 4000, 800},
        {"BookWithoutSalvage", kOther, 8000, 1, 0, 0, 0, 8000, 3000, 6000, 1000},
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
