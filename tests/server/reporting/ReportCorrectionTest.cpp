// The financial book's reports after monthly periods were posted and an asset was corrected or
// sold: the journal of the period that takes a correction up, the book disposals with their gain
// or loss, and the book asset ledger, its export and its totals in the period of a sale. Every
// figure is worked by hand, for a calendar fiscal year and for one that ends in September.
#include "tests/server/reporting/ExportSheetReader.h"
#include "tests/server/reporting/ReportFixture.h"

#include "server/engine/MonthlyDepr.h"

#include <algorithm>
#include <filesystem>
#include <vector>

namespace qel::reporttest {
namespace {

namespace fs = std::filesystem;

class ReportCorrectionTest : public ReportTest {
protected:
    // Posts every period from the company's next one through `last`.
    void postThrough(const std::string& last, std::int32_t company) {
        for (std::string p = monthly_.GetNextFiscalPeriod(company); p <= last;
             p = monthly_.GetNextFiscalPeriod(company)) {
            ASSERT_FALSE(p.empty());
            monthly_.DoMonthlyDepr(p, company);
        }
    }

    MonthlyDepr monthly_;
};

// Book cost 4,800 over two years (200.00 a month) from 01/2025, sold in 02/2026 for 3,000 and
// posted through 202602; the sale then moved to 04/2025 (fiscal 202507 in the September company).
// Three months are depreciated to the sale, 600.00: the next period takes back what was posted
// after them, its journal shows it, and the disposals show 600.00 and a loss of
// 3,000 - (4,800 - 600) = -1,200.00.
TEST_F(ReportCorrectionTest, ASaleMovedBackIsTakenBackInTheNextPeriodAndItsDisposal) {
    const struct {
        const char* name;
        int yearEnd;
        const char* start;
        const char* sold;
        const char* soldBefore;
        const char* salePeriod;
        double takeBack; // the journal of 202603
    } cases[] = {
        // 202501 to 202601 posted: 2,600.00.
        {"December", 12, "2025-01-01", "2026-02-01", "2025-04-01", "202504", 2000},
        // Fiscal 202504 to 202602 posted: 2,200.00.
        {"September", 9, "2025-04-01", "2026-05-01", "2025-07-01", "202507", 1600},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto company = addCompany(c.name, c.yearEnd);
        const auto account = addAccount(std::string("Plant ") + c.name, "1500", "1590", "6100");
        const auto press = addAsset({.name = "Press",
                                     .company = company,
                                     .placed = c.start,
                                     .fiscalEnd = "2027-01-01",
                                     .sold = c.sold,
                                     .soldAmt = 3000,
                                     .account = account,
                                     .bookLife = 2,
                                     .bookCost = 4800});
        postThrough("202602", company);
        fresh_.exec(std::string("UPDATE tblAssets SET fiscal_sold_date = '") + c.soldBefore +
                    "', sold_date = '2025-04-01' WHERE Asset_num = " + sqlNumber(press));
        postThrough("202603", company);

        // One debit and one credit line of the amount taken back.
        const Recordset journal = support_.DeprJvDetail(company, "202603");
        ASSERT_EQ(journal.RecordCount(), 2u);
        for (const auto& line : journal.rows())
            EXPECT_EQ((line[1].toString() == " " ? line[2] : line[1]).toDouble(), -c.takeBack);
        for (const char* period : {"202603", "202812"}) {
            SCOPED_TRACE(period);
            const Recordset sold = support_.GetFinanicalDisposedAssets(company, period);
            ASSERT_EQ(sold.RecordCount(), 1u);
            EXPECT_EQ(sold[5].toDouble(), 600);
            EXPECT_EQ(sold[7].toDouble(), -1200);
        }
        // The ledger of the sale's period.
        const Recordset ledger = support_.GetBookAssetLedger(company, c.salePeriod);
        ASSERT_EQ(ledger.RecordCount(), 1u);
        EXPECT_EQ(valueOf(ledger, "Description", "Press", "Accum Depr").toDouble(), 600);
        EXPECT_EQ(valueOf(ledger, "Description", "Press", "NBV").toDouble(), 4200);
    }
}

// Book cost 25,000 over ten years (208.33 a month) from 03/2022, sold in 08/2024 for 9,000, with
// periods posted through 202512. Its last row, 202407, holds 29 months, 6,041.57: the ledger of
// the sale's period shows it with a net book value of 18,958.43, and so does the ledger's export;
// the disposals show the loss 9,000 - (25,000 - 6,041.57) = -9,958.43.
TEST_F(ReportCorrectionTest, TheLedgerOfASalesPeriodShowsItsLastPostedRow) {
    const auto company = addCompany("Ledger Co");
    const auto account = addAccount("Plant", "1500", "1590", "6100");
    const auto press = addAsset({.name = "Press",
                                 .company = company,
                                 .placed = "2022-03-01",
                                 .fiscalEnd = "2032-03-01",
                                 .sold = "2024-08-01",
                                 .soldAmt = 9000,
                                 .account = account,
                                 .bookLife = 10,
                                 .bookCost = 25000});
    // Past its book life, with no row of the period: its cost, as before.
    addAsset({.name = "Shelf",
              .company = company,
              .placed = "2018-01-01",
              .fiscalEnd = "2021-01-01",
              .account = account,
              .bookLife = 3,
              .bookCost = 1000});
    postThrough("202512", company);

    const Recordset ledger = support_.GetBookAssetLedger(company, "202408");
    EXPECT_EQ(column(ledger, "Description"), (std::vector<std::string>{"Press", "Shelf"}));
    EXPECT_EQ(valueOf(ledger, "Description", "Press", "Accum Depr").toDouble(), 6041.57);
    EXPECT_EQ(valueOf(ledger, "Description", "Press", "NBV").toDouble(), 18958.43);
    EXPECT_EQ(valueOf(ledger, "Description", "Shelf", "Accum Depr").toDouble(), 1000);
    EXPECT_EQ(valueOf(ledger, "Description", "Shelf", "NBV").toDouble(), 0);

    const Recordset sold = support_.GetFinanicalDisposedAssets(company, "202408");
    ASSERT_EQ(sold.RecordCount(), 1u);
    EXPECT_EQ(sold[5].toDouble(), 6041.57);
    EXPECT_EQ(sold[7].toDouble(), -9958.43);

    const fs::path out = fs::path(::testing::TempDir()) / "ledger-of-a-sale.xlsx";
    fs::remove(out);
    ASSERT_TRUE(support_.ExportBookAssetLedger("202408", company, out.string()));
    const auto rows = exporttest::dataRows(exporttest::readSheet(out));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_NE(rows[0].find("'Press' | " + std::to_string(press)), std::string::npos) << rows[0];
    EXPECT_NE(rows[0].find(" | 25000 | 6041.57 | 18958.43"), std::string::npos) << rows[0];
    fs::remove(out);
}

// Every asset sold up to the period is in the book disposals, with the accumulated depreciation
// of its last posted row, or nothing when it has none, and its gain or loss: sale amount less
// (book cost less that depreciation). Calendar fiscal year, periods posted 202501 to 202512:
// - Press: 6,000 over five years from 01/2025 (100.00 a month), sold 09/2025 for 5,500; its
//   rows 202501 to 202508 reach 800: 5,500 - (6,000 - 800) = 300;
// - Land: no book life, book cost 100,000, sold 06/2025 for 150,000: a gain of 50,000;
// - Machine: bought and sold in 03/2025, so never given a row; 10,000, sold for 9,500: -500;
// - Late land: no book life, entered after 202506 was posted, book cost 30,000, sold 04/2025
//   for 50,000: a gain of 20,000.
TEST_F(ReportCorrectionTest, EverySaleIsListedWithItsLastPostedRowOrNothing) {
    const auto company = addCompany("Disposal Co");
    const auto account = addAccount("Plant", "1500", "1590", "6100");
    addAsset({.name = "Press",
              .company = company,
              .placed = "2025-01-01",
              .fiscalEnd = "2030-01-01",
              .sold = "2025-09-01",
              .soldAmt = 5500,
              .account = account,
              .bookLife = 5,
              .bookCost = 6000});
    addAsset({.name = "Land",
              .company = company,
              .placed = "2025-01-01",
              .fiscalEnd = "2025-01-01",
              .sold = "2025-06-01",
              .soldAmt = 150000,
              .account = account,
              .bookLife = 0,
              .bookCost = 100000});
    addAsset({.name = "Machine",
              .company = company,
              .placed = "2025-03-01",
              .fiscalEnd = "2030-03-01",
              .sold = "2025-03-01",
              .soldAmt = 9500,
              .account = account,
              .bookLife = 5,
              .bookCost = 10000});
    postThrough("202506", company);
    addAsset({.name = "Late land",
              .company = company,
              .placed = "2024-01-01",
              .fiscalEnd = "2024-01-01",
              .sold = "2025-04-01",
              .soldAmt = 50000,
              .account = account,
              .bookLife = 0,
              .bookCost = 30000});
    postThrough("202512", company);

    const struct Sale {
        const char* name;
        double accum;
        double gainLoss;
    } press{"Press", 800, 300}, land{"Land", 0, 50000}, machine{"Machine", 0, -500},
        lateLand{"Late land", 0, 20000};
    const struct {
        const char* period;
        std::vector<Sale> sales; // by name
    } cases[] = {
        {"202502", {}},
        {"202503", {machine}},
        {"202506", {land, lateLand, machine}},
        {"202512", {land, lateLand, machine, press}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.period);
        const Recordset rs = support_.GetFinanicalDisposedAssets(company, c.period);
        auto names = column(rs, "Description");
        std::sort(names.begin(), names.end());
        std::vector<std::string> expected;
        for (const Sale& sale : c.sales)
            expected.push_back(sale.name);
        ASSERT_EQ(names, expected);
        for (const Sale& sale : c.sales) {
            SCOPED_TRACE(sale.name);
            EXPECT_EQ(valueOf(rs, "Description", sale.name, "Accumlated Depr").toDouble(), sale.accum);
            EXPECT_EQ(valueOf(rs, "Description", sale.name, "Gain/Loss    ").toDouble(), sale.gainLoss);
        }
    }
}

} // namespace
} // namespace qel::reporttest
