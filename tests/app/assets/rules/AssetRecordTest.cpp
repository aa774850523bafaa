// The asset record of a save: its working values, the value list of a new asset, the UPDATE of a
// stored one, the description row and the deletion statements.
#include "app/assets/rules/AssetRecord.h"

#include "common/Convert.h"
#include "common/ServerError.h"

#include <gtest/gtest.h>

namespace qel::assets {
namespace {

// A MACRS desk of a company whose fiscal year is the calendar year.
AssetSnapshot desk() {
    // This is the baseline each test copies and changes. The notes carry surrounding blanks and an
    // apostrophe: the record trims the blanks, and the statements show the apostrophe as a
    // backquote.
    AssetSnapshot a;
    a.description = "Desk";
    a.inService = "03/2024";
    a.sold = kEmptyMonth;
    a.cost = "1000";
    a.method = "MACRS";
    a.methodId = 1;
    a.life = "7";
    a.lifeIndex = 2;
    a.businessPercent = "75";
    a.conventionId = 1;
    a.allowance = "";
    a.methodCaption = "200 DB";
    a.bookCost = "1000";
    a.bookLife = "5";
    a.accountId = 4;
    a.account = "Furniture";
    a.adjustDepr = true;
    a.notes = "  Bob's desk  ";
    return a;
}

// Counts the matches of piece in text. The search resumes one character past each match, so
// overlapping matches are counted too. The UPDATE test uses it to count " = ".
std::size_t count(const std::string& text, const std::string& piece) {
    std::size_t n = 0;
    for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1))
        ++n;
    return n;
}

TEST(AssetRecord, WorkingValuesOfTheForm) {
    AssetSnapshot a = desk();
    a.section179 = "100.5";
    a.otherDeductions = "50";
    a.allowance = "30";
    a.sold = "02/2026";
    a.dispositionAmt = "70000.5";
    a.vehicleNum = "3";
    // The arguments after the snapshot are the company id and the fiscal year end month, here
    // June.
    const AssetRecord r = AssetRecordOf(a, 7, 6);
    EXPECT_EQ(r.companyId, 7);
    EXPECT_EQ(r.notes, "Bob's desk");
    EXPECT_EQ(r.inService, Date(2024, 3, 1));
    // A June year end: March 2024 is month 9 of fiscal 2024, February 2026 month 8 of fiscal 2026.
    EXPECT_EQ(r.fiscalStart, Date(2024, 9, 1));
    EXPECT_EQ(r.fiscalSold, Date(2026, 8, 1));
    // The fiscal end is five years on from the fiscal start, here and in the value list test
    // alike.
    EXPECT_EQ(r.fiscalEnd, Date(2029, 9, 1));
    EXPECT_EQ(r.soldDate, Date(2026, 2, 1));
    EXPECT_DOUBLE_EQ(r.businessFraction, 0.75);
    // 1000 x 0.75 - (100.5 + 30 + 50) = 569.5, half to even.
    EXPECT_EQ(r.runBasis, 570);
    EXPECT_EQ(r.runAllowance, 30);
    // Section 179 and the sale amount are stored in whole dollars: 100.5 becomes 100 and 70000.5
    // becomes 70000.
    EXPECT_EQ(r.wholeSection179, 100);
    EXPECT_EQ(r.wholeSoldAmt, 70000);
    EXPECT_EQ(r.vehicleNum, 3);
    EXPECT_EQ(r.lifeId, 2);
    // With no class chosen the vehicle type is "N".
    EXPECT_EQ(r.vehicleType, "N");
}

// A car whose 50 % allowance the vehicle limit lowered stores the lowered allowance and runs on
// the basis after the whole one; with the 100 % box, and for an asset that is no vehicle, the run
// takes the allowance as shown.
TEST(AssetRecord, TheRunOfACarTakesTheWholeAllowanceOfItsRate) {
    // Cost 48,000 at 60 % business use is 28,800. Half of that is 14,400, which leaves a run basis
    // of 14,400. Taking the label's 12,240 instead leaves 28,800 - 12,240 = 16,560.
    struct Case {
        const char* name;
        bool vehicle;
        bool box100;
        const char* allowance; // the allowance label
        double runAllowance;
        double runBasis;
    } cases[] = {
        {"car, 50 % box, lowered", true, false, "12240", 14400, 14400},
        {"car, 50 % box, within the limit", true, false, "14400", 14400, 14400},
        {"car, 100 % box, lowered", true, true, "12240", 12240, 16560},
        {"machine, 50 % box, less than its rate", false, false, "12240", 12240, 16560},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AssetSnapshot a = desk();
        a.cost = "48000";
        a.life = "5";
        a.businessPercent = "60";
        // The class text is a name, blanks, then the life, a dash and the vehicle letter, with the
        // amortization code after the backslash.
        a.classText = std::string("Car") + std::string(50, ' ') + "5-" + (c.vehicle ? "G" : "N") + "\\0";
        a.classChosen = true;
        a.bonus50 = !c.box100;
        a.bonus100 = c.box100;
        a.allowance = c.allowance;
        const AssetRecord r = AssetRecordOf(a, 1, 12);
        EXPECT_EQ(r.vehicleType, c.vehicle ? "G" : "N");
        // The stored allowance is always the label's leading number. Only the run values differ
        // between the cases.
        EXPECT_EQ(r.allowance, leadingNumber(c.allowance));
        EXPECT_EQ(r.runAllowance, c.runAllowance);
        EXPECT_EQ(r.runBasis, c.runBasis);
    }
}

// The cost and the book cost are stored in cents, as every amount figured from them is: a book
// cost of 1000.005 once closed its book life at an accumulated 1000.005.
TEST(AssetRecord, CostAndBookCostAreStoredInCents) {
    AssetSnapshot a = desk();
    a.cost = "1000.005";
    a.bookCost = "1000.015";
    const AssetRecord r = AssetRecordOf(a, 1, 12);
    EXPECT_EQ(r.cost, 1000);
    EXPECT_EQ(r.bookCost, 1000.02);
    // The value list must carry the book cost rounded to 1000.02, never the unrounded text as
    // typed.
    const std::string values = AssetValues(r);
    EXPECT_EQ(values.find("1000.005"), std::string::npos) << values;
    EXPECT_NE(values.find(", 1000.02, "), std::string::npos) << values;
}

// When nothing is chosen, the life, convention and class ids are all zero. An empty sold month
// gives Date::noDate() for both sale dates.
TEST(AssetRecord, NothingChosenStoresZeros) {
    AssetSnapshot a = desk();
    a.lifeIndex = -1;
    a.conventionId = 0;
    a.classChosen = false;
    a.classId = 0;
    const AssetRecord r = AssetRecordOf(a, 1, 12);
    EXPECT_EQ(r.lifeId, 0);
    EXPECT_EQ(r.conventionId, 0);
    EXPECT_EQ(r.classId, 0);
    EXPECT_EQ(r.fiscalSold, Date::noDate());
    EXPECT_EQ(r.soldDate, Date::noDate());
}

// The Amortize method, with no life typed, takes the life of 15 from before the class's dash and
// the code 197 from after its backslash. The MACRS desk, which has no class, stores code 0.
TEST(AssetRecord, AmortizeTakesTheClassCode) {
    AssetSnapshot a = desk();
    a.method = "Amortize";
    a.life = "";
    a.classChosen = true;
    a.classText = "Goodwill" + std::string(50, ' ') + "15-N\\197";
    const AssetRecord r = AssetRecordOf(a, 1, 12);
    EXPECT_EQ(r.amortizeCode, 197);
    EXPECT_EQ(r.life, 15);
    EXPECT_EQ(AssetRecordOf(desk(), 1, 12).amortizeCode, 0);
}

// Whatever caption an earlier rule left on the form, 39, 27.5 and 31.5 years give S/L, 7 years
// gives 200 DB and 15 years gives 150 DB. In these cases type179 is set for the non-building
// assets only at 100 % business use, and for a building only when it has a section 179 amount.
TEST(AssetRecord, CaptionAndSection179AreTheOnesTheFiguresGive) {
    struct Case {
        const char* name;
        const char* life;
        const char* percent;
        const char* shownCaption; // what an earlier rule left on the form
        const char* amount;       // the section 179 amount
        std::string caption;
        bool type179;
    } cases[] = {
        {"building", "39", "100", "200 DB", "", "S/L", false},
        {"building with a 179 amount", "39", "100", "S/L", "50000", "S/L", true},
        {"rental", "27.5", "100", "200 DB", "", "S/L", false},
        {"old building", "31.5", "100", "200 DB", "", "S/L", false},
        {"desk", "7", "100", "", "", "200 DB", true},
        {"desk showing its caption", "7", "100", "200 DB", "", "200 DB", true},
        {"paving", "15", "100", "200 DB", "", "150 DB", true},
        // Property that is not listed runs its declining balance at any business use.
        {"desk in half business use", "7", "50", "200 DB", "", "200 DB", false},
        {"machine at 40 %", "5", "40", "S/L", "", "200 DB", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AssetSnapshot a = desk();
        a.life = c.life;
        a.businessPercent = c.percent;
        a.methodCaption = c.shownCaption;
        a.section179 = c.amount;
        const AssetRecord r = AssetRecordOf(a, 1, 12);
        EXPECT_EQ(r.methodCaption, c.caption);
        EXPECT_EQ(r.type179, c.type179);
    }
}

TEST(AssetRecord, TheTickedBonusBoxIsKept) {
    struct Case {
        bool bonus30, bonus50, bonus100;
        std::int32_t choice;
    } cases[] = {
        {false, false, false, 0}, {true, false, false, 3}, {false, true, false, 5}, {false, false, true, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.choice);
        AssetSnapshot a = desk();
        a.bonus30 = c.bonus30;
        a.bonus50 = c.bonus50;
        a.bonus100 = c.bonus100;
        const AssetRecord r = AssetRecordOf(a, 1, 12);
        // The stored codes are 0, 3, 5 and 10 for no box, 30 %, 50 % and 100 %. BonusChoiceSql
        // writes the code for the given asset number.
        EXPECT_EQ(r.bonusChoice, c.choice);
        EXPECT_EQ(BonusChoiceSql(r, 57), "UPDATE tblAssets SET Bonus_Choice = " + std::to_string(c.choice) +
                                             " WHERE Asset_num = 57");
    }
}

TEST(AssetRecord, BadInputIsRefused) {
    struct Case {
        const char* name;
        void (*spoil)(AssetSnapshot&);
    } cases[] = {
        {"NoInServiceMonth", [](AssetSnapshot& a) { a.inService = kEmptyMonth; }},
        {"LifeNoNumber", [](AssetSnapshot& a) { a.life = "seven"; }},
        {"SaleNoMonth", [](AssetSnapshot& a) { a.sold = "13/2025"; }},
        {"SaleAmountBeyond32Bits", [](AssetSnapshot& a) { a.dispositionAmt = "9999999999"; }},
    };
    // Each spoil function breaks one field of an otherwise good desk, and each broken desk must
    // throw ServerError. The sale amount 9999999999 is beyond the 32-bit range.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AssetSnapshot a = desk();
        c.spoil(a);
        EXPECT_THROW(AssetRecordOf(a, 1, 12), ServerError);
    }
    // A fiscal year end month of 13 is refused as well.
    EXPECT_THROW(AssetRecordOf(desk(), 1, 13), ServerError);
}

// The type is the first character after the dash: "Gas" gives G and "N/A" gives N. No chosen class
// gives N, and a dash at the end gives an empty type.
TEST(AssetRecord, VehicleTypeOfTheClass) {
    struct Case {
        const char* name;
        bool chosen;
        std::string classText;
        const char* type;
    } cases[] = {
        {"Gas", true, "Car" + std::string(50, ' ') + "5-Gas\\0", "G"},
        {"NotAVehicle", true, "Desk" + std::string(50, ' ') + "7-N/A\\0", "N"},
        {"NoClass", false, "", "N"},
        {"DashLast", true, "Odd" + std::string(20, ' ') + "123456789012-", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AssetSnapshot a;
        a.classChosen = c.chosen;
        a.classText = c.classText;
        EXPECT_EQ(DetermineAutoType(a), c.type);
    }
}

TEST(AssetRecord, ValueListWithAndWithoutExclude) {
    AssetRecord r = AssetRecordOf(desk(), 1, 12);
    // A sold date of Date::noDate() prints as '1900-01-01', and the apostrophe in the notes prints
    // as a backquote. Setting exclude drops the last four values (1, 5, 1000, 4).
    EXPECT_EQ(AssetValues(r),
              "1, 'Desk' ,1000,0,0, '2024-03-01', 1, 7,1, 0,0.75, '1900-01-01', 0, 'Bob`s desk', "
              "0, 2, 0, 0, '200 DB',1 ,'2024-03-01', '2029-03-01', '1900-01-01', 1, 5, 1000, 4");
    r.exclude = true;
    EXPECT_EQ(AssetValues(r),
              "1, 'Desk' ,1000,0,0, '2024-03-01', 1, 7,1, 0,0.75, '1900-01-01', 0, 'Bob`s desk', "
              "0, 2, 0, 0, '200 DB',1 ,'2024-03-01', '2029-03-01', '1900-01-01'");
}

// A typed amount reaches the statement only as the amount it is: a text that is none, a statement
// among them, makes no record, not one of its leading digits.
TEST(AssetRecord, TypedCostIsStoredAsItsAmountOnly) {
    AssetSnapshot a = desk();
    // A cost typed with a group separator, "1,000", is stored as 1000.
    a.cost = "1,000";
    EXPECT_NE(AssetValues(AssetRecordOf(a, 1, 12)).find(" ,1000,"), std::string::npos);
    // Each of the five amount fields in turn gets a number followed by other text. Each must throw
    // ServerError instead of yielding a record.
    for (std::string AssetSnapshot::*amount :
         {&AssetSnapshot::cost, &AssetSnapshot::section179, &AssetSnapshot::otherDeductions,
          &AssetSnapshot::dispositionAmt, &AssetSnapshot::bookCost}) {
        AssetSnapshot typed = desk();
        typed.*amount = "1000); DROP TABLE tblAssets; --";
        EXPECT_THROW(AssetRecordOf(typed, 1, 12), ServerError);
    }
}

TEST(AssetRecord, UpdateOfAStoredAsset) {
    AssetRecord r = AssetRecordOf(desk(), 1, 12);
    const std::string update = UpdateAssetSql(r, 57);
    EXPECT_EQ(
        update,
        " Update tblAssets Set asset_name = 'Desk', Cost = 1000, [allowance 30 %] = 0, other_deductions = 0,"
        " [179_deduction] = 0, In_Service_date = '2024-03-01', depr_method = 1, life = 7, Convention = 1,"
        " bussiness_percent = 0.75, sold_date = '1900-01-01', sold_amt = 0 , notes = 'Bob`s desk',"
        " depr_class_id = 0 , life_id = 2, Amortize_code = 0, Vehicle_num = 0 , actual_method = '200 DB'"
        " , Type_179 = 1, fiscal_start_date = '2024-03-01' , fiscal_end_date = '2029-03-01',"
        " fiscal_sold_date = '1900-01-01' , Do_Depr_Adj = 1, book_life = 5, book_cost = 1000,"
        " Id_acct = 4 Where Asset_num = 57");
    EXPECT_EQ(count(update, " = "), 27u); // 26 assignments and the condition
    r.exclude = true;
    const std::string excluded = UpdateAssetSql(r, 57);
    // With exclude set, four assignments drop (Do_Depr_Adj, book_life, book_cost and Id_acct),
    // which takes the count from 27 to 23. The WHERE clause still closes the statement.
    EXPECT_EQ(count(excluded, " = "), 23u);
    EXPECT_EQ(excluded.find("book_cost"), std::string::npos);
    EXPECT_EQ(excluded.substr(excluded.size() - 21), " Where Asset_num = 57");
    // The same form twice sends the same statement.
    EXPECT_EQ(UpdateAssetSql(AssetRecordOf(desk(), 1, 12), 57), update);
}

TEST(AssetRecord, DescriptionRow) {
    AssetSnapshot a = desk();
    a.tagNbr = "T'1";
    a.serialNbr = "S-9";
    // The description row is deleted, reinserted with only its asset id, then updated. The
    // apostrophe in the tag becomes a backquote.
    const std::vector<std::string> withoutLocation = DescriptionSql(57, AssetDescriptionOf(a));
    EXPECT_EQ(withoutLocation, (std::vector<std::string>{
                                   " Delete from tblAssetDescription where [Asset Id] = 57",
                                   " Insert into tblAssetDescription ([Asset Id]) values (57)",
                                   " Update tblAssetDescription set [Tag Number] = 'T`1', [Serial Number] = "
                                   "'S-9', [Long Description] = '' where [Asset Id] = 57"}));
    // Location_id is written only once a location is chosen, and it goes between the serial number
    // and the long description.
    a.locationChosen = true;
    a.locationId = 3;
    EXPECT_EQ(
        DescriptionSql(57, AssetDescriptionOf(a)).back(),
        " Update tblAssetDescription set [Tag Number] = 'T`1', [Serial Number] = 'S-9', Location_id = 3,"
        " [Long Description] = '' where [Asset Id] = 57");
}

TEST(AssetRecord, DeletionStatements) {
    // The asset and its rows in the description, depreciation, period depreciation and book method
    // tables are deleted. Every table but the description one is also limited to the company, each
    // under its own column name.
    EXPECT_EQ(DeleteAssetSql(57, 2),
              (std::vector<std::string>{"Delete from tblAssets where asset_num = 57 and company_id = 2",
                                        "Delete from tblAssetDescription where [asset id] = 57",
                                        "Delete from tblDepr where asset_num = 57 and client_num = 2",
                                        "Delete from tblPeriodDepr where asset_num = 57 and client_num = 2",
                                        "Delete from tblBookMethods where assetId = 57 and clientId = 2"}));
}

} // namespace
} // namespace qel::assets
