// A stored asset read back for the form: the fields of its GetAsset row with their Nulls, the
// 179 box and the bonus box of a stored asset, and Exclude.
#include "app/assets/rules/StoredAsset.h"

#include "server/support/DeprSupport.h"
#include "tests/testsupport/FreshDatabase.h"
#include "tests/testsupport/TestData.h"

#include <gtest/gtest.h>

namespace qel::assets {
namespace {

// Stores one asset with nearly every optional field plus a description row, reads it back through
// GetAsset and StoredAssetOf, and checks each form text; a second, plain asset then checks what
// empty fields read as.
TEST(StoredAsset, FieldsOfTheRow) {
    test::FreshDatabase db;
    const std::int32_t company = test::addCompany("Stored");
    // The sale date, sale amount and gain or loss are set so that sold, soldMonth, soldAmt and
    // gainLoss all have something to read.
    const std::int32_t sold = test::addAsset({.name = "Truck",
                                              .company = company,
                                              .method = test::kMacrs,
                                              .cost = 25000.5,
                                              .allowance = 7500,
                                              .section179 = 0,
                                              .other = 120,
                                              .business = 0.75,
                                              .type179 = true,
                                              .placed = "2024-07-01",
                                              .soldDate = "2026-02-01",
                                              .soldAmt = 9000,
                                              .gainLoss = -1250,
                                              .life = 5,
                                              .convention = test::kHalfYear,
                                              .vehicle = 3,
                                              .caption = "200 DB",
                                              .notes = "n",
                                              .account = 4,
                                              .bookLife = 5,
                                              .bookCost = 25000,
                                              .catchUp = true});
    // life_id is written straight to the row after the insert, so the read-back must report lifeId
    // 1.
    db.exec("UPDATE tblAssets SET life_id = 1 WHERE Asset_num = " + std::to_string(sold));
    // The description row supplies the tag T9 and location 2 checked below; the plain asset has no
    // such row.
    test::addDescription(sold, "T9", "S9", 2, "");
    const StoredAsset s = StoredAssetOf(DeprSupport().GetAsset(sold, company));
    EXPECT_EQ(s.assetNum, sold);
    EXPECT_EQ(s.description, "Truck");
    // The amounts as a user types them, with their separators and cents.
    EXPECT_EQ(s.cost, "25,000.50");
    EXPECT_EQ(s.bookCost, "25,000");
    // type179 true ticks the box, and a section 179 amount of 0 reads as an empty text rather than
    // "0".
    EXPECT_TRUE(s.section179Box);
    EXPECT_EQ(s.section179, "");
    EXPECT_EQ(s.method, "MACRS");
    // The stored fraction 0.75 comes back as the percent text "75".
    EXPECT_EQ(s.businessPercent, "75");
    EXPECT_EQ(s.lifeId, 1);
    EXPECT_EQ(s.life, "5");
    EXPECT_EQ(s.otherDeductions, "120");
    // The allowance comes back both as a number and as an ungrouped text, unlike soldAmt, which is
    // grouped as "9,000"; gainLoss "-1250" is also ungrouped.
    EXPECT_EQ(s.allowance, 7500);
    EXPECT_EQ(s.allowanceText, "7500");
    // Only the month and year of the in-service date are kept: 2024-07-01 reads as "07/2024", as
    // does the sale month below.
    EXPECT_EQ(s.inService, "07/2024");
    EXPECT_EQ(s.conventionId, test::kHalfYear);
    EXPECT_EQ(s.vehicleNum, "3");
    // The stored catchUp flag surfaces on the form as adjustDepr.
    EXPECT_TRUE(s.adjustDepr);
    EXPECT_EQ(s.accountId, 4);
    EXPECT_TRUE(s.sold);
    EXPECT_EQ(s.soldMonth, "02/2026");
    EXPECT_EQ(s.soldAmt, "9,000");
    EXPECT_EQ(s.gainLoss, "-1250");
    EXPECT_EQ(s.tagNbr, "T9");
    EXPECT_EQ(s.locationId, 2);
    // Bonus_Choice stays empty until something saves it; after writing 10 to the row, a fresh read
    // is needed because s was taken before the update.
    EXPECT_EQ(s.bonusChoice, std::nullopt); // no form saved it
    db.exec("UPDATE tblAssets SET Bonus_Choice = 10 WHERE Asset_num = " + std::to_string(sold));
    EXPECT_EQ(StoredAssetOf(DeprSupport().GetAsset(sold, company)).bonusChoice, 10);

    // Without a description row, a sale or the optional amounts: empty texts and no choices.
    const std::int32_t plain = test::addAsset(
        {.name = "Desk", .company = company, .method = test::kMacrs, .placed = "2024-03-01", .vehicle = 0});
    // Vehicle 0 reads as an empty vehicleNum, not "0". With no description row the tag and serial
    // are empty and the location is 0; with no account the accountId is 0.
    const StoredAsset p = StoredAssetOf(DeprSupport().GetAsset(plain, company));
    EXPECT_FALSE(p.sold);
    EXPECT_EQ(p.soldMonth, "");
    EXPECT_EQ(p.vehicleNum, "");
    EXPECT_EQ(p.tagNbr, "");
    EXPECT_EQ(p.serialNbr, "");
    EXPECT_EQ(p.locationId, 0);
    EXPECT_EQ(p.accountId, 0);
    EXPECT_FALSE(p.section179Box);
}

// The 179 box is ticked for section 179 property by the rule, as typing the asset ticks it, also
// for a row whose Type_179 an earlier rule stored otherwise.
TEST(StoredAsset, The179BoxIsTheRules) {
    // The box is worked out from the method, life, business use and 179 amount, whatever Type_179
    // the row holds. A building (life 39) or a straight-line asset gets the box only with an
    // amount, and listed property needs more than half business use.
    test::FreshDatabase db;
    const std::int32_t company = test::addCompany("Boxes");
    const struct {
        const char* name;
        int method;
        double life;
        double business;
        double amount;
        bool stored; // Type_179 as an earlier rule stored it
        bool box;
    } cases[] = {
        {"declining balance stored unflagged", test::kMacrs, 7, 1, 0, false, true},
        {"straight line with an amount stored unflagged", test::kStraightLine, 10, 1, 5000, false, true},
        {"building with an amount", test::kMacrs, 39, 1, 5000, false, true},
        {"building flagged without an amount", test::kMacrs, 39, 1, 0, true, false},
        {"straight line flagged without an amount", test::kStraightLine, 10, 1, 0, true, false},
        {"listed at 40 % flagged", test::kListed, 5, 0.4, 0, true, false},
        {"listed above half", test::kListed, 5, 0.8, 0, true, true},
    };
    // Each case inserts its own asset of cost 50000 in the same company, so the cases do not share
    // a row.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::int32_t asset = test::addAsset({.name = c.name,
                                                   .company = company,
                                                   .method = c.method,
                                                   .cost = 50000,
                                                   .section179 = c.amount,
                                                   .business = c.business,
                                                   .type179 = c.stored,
                                                   .placed = "2024-03-01",
                                                   .life = c.life});
        EXPECT_EQ(StoredAssetOf(DeprSupport().GetAsset(asset, company)).section179Box, c.box);
    }
}

// With no saved choice, the box is the rate whose allowance equals the stored one on the base of
// cost x 75 % less section 179, e.g. 10000 x 0.75 = 7500 and 30 % is 2250. A saved choice always
// wins over the amount.
TEST(StoredAsset, BonusBoxOfTheStoredAsset) {
    // An empty optional here means no box was ever saved with the asset.
    const std::optional<std::int32_t> unsaved;
    struct Case {
        const char* name;
        const char* cost;
        const char* section179;
        const char* allowance;
        std::optional<std::int32_t> saved;
        BonusBox box;
    } cases[] = {
        // Saved without a box (imported): the box whose allowance is exactly the stored one.
        {"Thirty", "10000", "", "2250", unsaved, BonusBox::Bonus30}, // base 10000 x 75 % = 7500
        {"Fifty", "10000", "", "3750", unsaved, BonusBox::Bonus50},
        {"Hundred", "10000", "", "7500", unsaved, BonusBox::Bonus100},
        {"Forty", "10000", "", "3000", unsaved, BonusBox::None},
        {"NearlyFiftyIsNoBox", "10000", "", "3760", unsaved, BonusBox::None}, // 0.5013 once read as 50 %
        // 30 % of 7,500 less 1,785.25 is 1,714.425: stored in cents by the import (1,714.42), or
        // with its fraction, it is the 30 % box.
        {"ThirtyInCents", "10000", "1785.25", "1714.42", unsaved, BonusBox::Bonus30},
        {"ThirtyWithItsFraction", "10000", "1785.25", "1714.425", unsaved, BonusBox::Bonus30},
        {"ACentBelowThirtyIsNoBox", "10000", "1785.25", "1714.41", unsaved, BonusBox::None},
        {"NoAllowance", "10000", "", "0", unsaved, BonusBox::None},
        {"ZeroBase", "10000", "7500", "100", unsaved, BonusBox::None},
        // The box saved with the asset, whatever the allowance: a car's 100 % allowance of 22,500
        // (30,000 at 75 %) lowered to its first-year limit of 15,150 stays the 100 % box.
        {"CappedHundred", "30000", "", "15150", 10, BonusBox::Bonus100},
        {"CappedFifty", "30000", "", "15150", 5, BonusBox::Bonus50},
        {"SavedThirty", "10000", "", "2250", 3, BonusBox::Bonus30},
        {"SavedNone", "10000", "", "3750", 0, BonusBox::None},
        {"SavedZeroAllowance", "10000", "7500", "0", 10, BonusBox::Bonus100},
    };
    // Every case uses 75 % business use, so only the cost, 179 amount and allowance vary.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AssetSnapshot a;
        a.cost = c.cost;
        a.businessPercent = "75";
        a.section179 = c.section179;
        // For ThirtyInCents the base is 7500 - 1785.25 = 5714.75, whose 30 % is 1714.425. Both
        // 1714.42 and 1714.425 match, but 1714.41 does not. For ZeroBase the base is 0, so no box
        // matches even an allowance of 100.
        EXPECT_EQ(StoredBonusBox(a, c.allowance, c.saved), c.box);
    }
}

// MACRS with a life of 7 and MACRS 150 with a life of 20 take a bonus, but MACRS with 27.5 does
// not. Listed property needs more than 50 % business use, and S/L never takes one in these cases.
TEST(StoredAsset, WhichAssetsTakeABonus) {
    struct Case {
        const char* name;
        const char* method;
        const char* percent;
        const char* life;
        bool eligible;
    } cases[] = {
        {"Macrs", "MACRS", "100", "7", true},        {"Macrs150", "MACRS 150", "100", "20", true},
        {"Macrs275", "MACRS", "100", "27.5", false}, {"ListedAbove50", "Listed", "51", "5", true},
        {"ListedAt50", "Listed", "50", "5", false},  {"StraightLine", "S/L", "100", "5", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AssetSnapshot a;
        a.method = c.method;
        a.businessPercent = c.percent;
        a.life = c.life;
        EXPECT_EQ(BonusEligible(a), c.eligible);
    }
}

// ExcludedFromBook is true only in the case where both texts are "0" and the flag is false.
// loadsLifeList depends on the second argument only for Amortize, which loads with 2 but not with
// 0.
TEST(StoredAsset, ExcludedAndLifeList) {
    EXPECT_TRUE(ExcludedFromBook("0", "0", false));
    EXPECT_FALSE(ExcludedFromBook("0", "1000", false));
    EXPECT_FALSE(ExcludedFromBook("0", "0", true));
    EXPECT_TRUE(loadsLifeList("MACRS", 0));
    EXPECT_FALSE(loadsLifeList("S/L", 3));
    EXPECT_FALSE(loadsLifeList("Non-Depr", 0));
    EXPECT_FALSE(loadsLifeList("Amortize", 0));
    EXPECT_TRUE(loadsLifeList("Amortize", 2));
}

} // namespace
} // namespace qel::assets
