// The asset listing document: a fixture asset's block line by line as the data server's asset
// ledger gives it, the page headers after every second asset, and the formats of its fields.
#include "app/printing/rules/AssetListing.h"

#include "server/support/DeprSupport.h"
#include "tests/testsupport/FreshDatabase.h"
#include "tests/testsupport/TestData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qel::printing {
namespace {

// The listing date, printed as "03/07/2012" in the page header of every expected listing.
const Date kListingDate(2012, 3, 7);
// The 95 underscores printed as the rule above and below the "Asset Listing" title.
const std::string kListingRule(95, '_');

// The text padded with blanks to `width` characters (or cut to it).
std::string pad(const std::string& text, std::size_t width) {
    // For example, pad("Tax Cost:", 16) gives the 9 characters plus 7 blanks. A text exactly
    // `width` long comes back whole, through substr, with no blank added.
    return text.size() >= width ? text.substr(0, width) : text + std::string(width - text.size(), ' ');
}

// Keeps only each paragraph's text, without its runs' weights and sizes, so a whole document can
// be compared as a vector of strings.
std::vector<std::string> texts(const RichDocument& doc) {
    std::vector<std::string> out;
    for (const Paragraph& p : doc)
        out.push_back(p.text());
    return out;
}

class AssetListingTest : public ::testing::Test {
protected:
    // The desks added later refer to these four ids, so each test's assets share one company,
    // account, location and class.
    void SetUp() override {
        company_ = test::addCompany("ACME Corp");
        account_ = test::addAccount("Furniture & fixtures", "1500", "1510", "6100");
        location_ = test::addLocation("Main");
        class_ = test::addClass("Office Furniture");
    }

    // A MACRS 7-year half-year desk in service 3/2010, 75 % business use, with a description row.
    std::int32_t addDesk(const std::string& name, test::AssetRow row = {}) {
        // The tests below pass `row` fields that override these values (a cost of 0, a sale).
        // Their expected lines depend on the row's fields taking the place of the defaults given
        // here.
        const std::int32_t asset = test::addAsset(row, {.name = name,
                                                        .company = company_,
                                                        .method = test::kMacrs,
                                                        .cost = 1234.5,
                                                        .section179 = 500,
                                                        .other = 100,
                                                        .business = 0.75,
                                                        .placed = "2010-03-01",
                                                        .life = 7,
                                                        .convention = test::kHalfYear,
                                                        .caption = "200 DB",
                                                        .notes = "Keep dry",
                                                        .account = account_,
                                                        .classId = class_,
                                                        .bookLife = 7,
                                                        .bookCost = 1234.5});
        // This row supplies the Tag Nbr, Serial Nbr, Location and Long Descr lines of the block.
        test::addDescription(asset, "T-1", "S-9", location_, "Oak, two drawers");
        return asset;
    }

    RichDocument listing() {
        // Reads the ledger for the fixture company only. The company name and date given to
        // buildAssetListing are what the header prints, not the stored name.
        Recordset rs = DeprSupport().GetAssetLedger(company_, -13);
        return buildAssetListing(rs, "ACME Corp", kListingDate);
    }

    // Declared first among the members, so it is constructed before SetUp adds the fixture rows.
    // Its conn() is used below to empty the asset tables.
    test::FreshDatabase fresh_;
    std::int32_t company_ = 0;
    std::int32_t account_ = 0;
    std::int32_t location_ = 0;
    std::int32_t class_ = 0;
};

TEST_F(AssetListingTest, OneAssetLineByLine) {
    const std::int32_t desk = addDesk("Office desk");
    // Seven header lines come first: blank, company/date/page, rule, blank, title, rule, blank.
    // Each field line is then followed by an empty one, and the block ends with nine empty lines.
    const std::vector<std::string> expected = {
        "",
        pad("ACME Corp", 39) + "   " + pad("03/07/2012", 43) + "Page 1",
        kListingRule,
        "",
        std::string(33, ' ') + "Asset Listing",
        kListingRule,
        "",
        pad("Description:", 16) + pad("Office desk", 52) + pad("Asset Id:", 20) + std::to_string(desk),
        "",
        pad("Tax Method:", 16) + pad("MACRS", 20) + pad("Tax Life:", 17) + pad("7", 15) +
            pad("Amortize Code:", 20) + "0",
        "",
        // 1234.5 x 0.75 is 925.875, 926 whole dollars, less 500 and 100: a basis of 326; the
        // cost of 1234.5 shows as 1,234 by the same rule (a half to the even dollar).
        pad("Tax Cost:", 16) + pad("1,234", 20) + pad("Actual Method:", 17) + pad("200 DB", 15) +
            pad("Business %:", 20) + "75",
        "",
        pad("179 Deduction:", 16) + pad("500", 20) + pad("Salvage/Other:", 17) + pad("100", 15) +
            pad("30/50% Deduction:", 20),
        "",
        pad("Tax Basis:", 16) + pad("326", 20) + pad("Convention:", 17) + pad("HY", 15) +
            pad("In Service Date:", 20) + "03/2010",
        "",
        pad("Location:", 16) + pad("Main", 20) + pad("Book Life:", 17) + pad("7", 15) +
            pad("Book Cost:", 20) + "1,234",
        "",
        pad("Class:", 16) + pad("Office Furniture", 52) + pad("Vehicle #:", 20) + "0",
        "",
        pad("Account:", 16) + "Furniture & fixtures",
        "",
        pad("Tag Nbr:", 16) + "T-1",
        "",
        pad("Serial Nbr:", 16) + "S-9",
        "",
        pad("Notes:", 16) + "Keep dry",
        "",
        pad("Long Descr:", 16) + "Oak, two drawers",
        "",
        "Disposition:",
        pad("     Date:", 16) + pad("", 20) + pad("Amount:", 17) + pad("", 15) + pad("Gain/Loss:", 20),
        "",
        "",
        "",
        "",
        "",
        "",
        "",
        "",
        "",
    };
    EXPECT_EQ(texts(listing()), expected);
}

TEST_F(AssetListingTest, WeightsSizesAndIndents) {
    addDesk("Office desk");
    const RichDocument doc = listing();
    // doc[1] is the company/date/page header line and doc[4] the "Asset Listing" title. Both are
    // checked against the body's 360 indent.
    EXPECT_EQ(doc[1].indent, 400);
    EXPECT_TRUE(doc[1].runs[0].bold);
    EXPECT_EQ(doc[1].runs[0].points, 8);
    EXPECT_EQ(doc[4].runs[0].points, 10);
    EXPECT_EQ(doc[4].indent, 360);
    // A body line: label bold, value regular, alternately.
    const Paragraph& method = doc[9];
    EXPECT_EQ(method.indent, 360);
    // The Tax Method line holds three label/value pairs (Tax Method, Tax Life, Amortize Code),
    // hence six runs.
    ASSERT_EQ(method.runs.size(), 6u);
    for (std::size_t i = 0; i < method.runs.size(); ++i) {
        SCOPED_TRACE(i);
        // Even runs are labels and odd runs values.
        EXPECT_EQ(method.runs[i].bold, i % 2 == 0);
        EXPECT_EQ(method.runs[i].points, 8);
    }
}

TEST_F(AssetListingTest, PageHeadersFollowEverySecondAsset) {
    struct Case {
        int assets;
        std::vector<std::string> pages;
    };
    const Case cases[] = {
        {1, {"Page 1"}},
        {2, {"Page 1"}},
        {3, {"Page 1", "Page 2"}},
        {4, {"Page 1", "Page 2"}},
        {5, {"Page 1", "Page 2", "Page 3"}},
    };
    // Carried across cases without clearing the database, so each case only adds the desks the
    // previous case lacked. For example, going from 3 to 4 adds "Desk 4".
    int added = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.assets);
        while (added < c.assets)
            addDesk("Desk " + std::to_string(++added));
        std::vector<std::string> pages;
        std::vector<std::string> descriptions;
        for (const std::string& line : texts(listing())) {
            if (line.starts_with("ACME Corp"))
                pages.push_back(line.substr(85));
            if (line.starts_with("Description:"))
                descriptions.push_back(line);
        }
        EXPECT_EQ(pages, c.pages);
        // Every asset's block is still printed once, whatever the number of page headers.
        EXPECT_EQ(descriptions.size(), static_cast<std::size_t>(c.assets));
    }
}

// A text as long as its field, or longer, is cut to leave the field's last two characters blank:
// a location name of 25 characters does not run into "Book Life:".
TEST_F(AssetListingTest, SaleZerosNullsAndLongTexts) {
    // A 25-character location in its 20-character field is cut to 18 characters plus two blanks.
    location_ = test::addLocation(std::string(25, 'L'));
    // A 60-character name in the 52-character description field is likewise cut to 50 plus two
    // blanks.
    addDesk(std::string(60, 'D'), {.cost = 0,
                                   .section179 = 0,
                                   .other = 0,
                                   .business = 1,
                                   .soldDate = "2012-06-15",
                                   .soldAmt = -1234,
                                   .gainLoss = 1234.5});
    const std::vector<std::string> lines = texts(listing());
    // lines[7] is the Description line; the field starts after the 16-character label.
    EXPECT_EQ(lines[7].substr(16, 52), std::string(50, 'D') + "  ");
    EXPECT_EQ(lines[17], pad("Location:", 16) + std::string(18, 'L') + "  " + pad("Book Life:", 17) +
                             pad("7", 15) + pad("Book Cost:", 20) + "1,234");
    // lines[11] is the Tax Cost line: a cost of 0 leaves its field blank, and a business use of 1
    // shows as 100.
    EXPECT_EQ(lines[11], pad("Tax Cost:", 16) + pad("", 20) + pad("Actual Method:", 17) + pad("200 DB", 15) +
                             pad("Business %:", 20) + "100");
    // lines[32] is the disposition line. The sale date shows as month/year, the negative amount
    // keeps its sign with a thousands comma, and 1234.5 rounds to the even 1,234.
    EXPECT_EQ(lines[32], pad("     Date:", 16) + pad("06/2012", 20) + pad("Amount:", 17) + pad("-1,234", 15) +
                             pad("Gain/Loss:", 20) + "1,234");
}

TEST_F(AssetListingTest, LongCompanyNameIsCut) {
    addDesk("Office desk");
    Recordset rs = DeprSupport().GetAssetLedger(company_, -13);
    // A 45-character name is cut to the company field's 39 characters, with no two-blank margin
    // left before the three-blank gap.
    const RichDocument doc = buildAssetListing(rs, std::string(45, 'C'), kListingDate);
    EXPECT_EQ(doc[1].text(), std::string(39, 'C') + "   " + pad("03/07/2012", 43) + "Page 1");
}

TEST_F(AssetListingTest, NoRowsNoDocument) {
    // No asset is added, so the ledger has no rows and the listing has no paragraphs, not even a
    // header.
    Recordset rs = DeprSupport().GetAssetLedger(company_, -13);
    EXPECT_TRUE(buildAssetListing(rs, "ACME Corp", kListingDate).empty());
}

// The cost and the basis are printed by the same rule of whole dollars (a half to the even
// dollar, read at 15 digits): a cost of 12,500.50 without deductions is 12,500 in both, never a
// cost of 12,501 beside a basis of 12,500.
TEST_F(AssetListingTest, CostAndBasisArePrintedByTheSameRule) {
    const struct {
        double cost;
        const char* shown;
    } cases[] = {{12500.5, "12,500"}, {12501.5, "12,502"}, {12500.49, "12,500"}, {12500.51, "12,501"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cost);
        fresh_.conn().execute("DELETE FROM tblAssets");
        fresh_.conn().execute("DELETE FROM tblAssetDescription");
        // With no deductions and a business use of 1, the basis equals the cost, so both lines
        // must show the same text.
        addDesk("Desk", {.cost = c.cost, .section179 = 0, .other = 0, .business = 1, .bookCost = c.cost});
        const std::vector<std::string> lines = texts(listing());
        // 16 + 20 = 36 characters cover the label and the value field only.
        EXPECT_EQ(lines[11].substr(0, 36), pad("Tax Cost:", 16) + pad(c.shown, 20));
        EXPECT_EQ(lines[15].substr(0, 36), pad("Tax Basis:", 16) + pad(c.shown, 20));
    }
}

} // namespace
} // namespace qel::printing
