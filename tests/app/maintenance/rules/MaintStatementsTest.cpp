// The maintenance writers: statement texts, the value of each field type, the two tables written
// apart, and their effect on a database copy.
#include "app/maintenance/rules/MaintStatements.h"

#include "server/data/Db.h"
#include "server/support/CompanyPersist.h"
#include "server/support/DeprSupport.h"
#include "tests/testsupport/FreshDatabase.h"
#include "tests/testsupport/TestData.h"

#include <gtest/gtest.h>

namespace qel {
namespace {

// Looks a maintained table up by its key and throws std::runtime_error naming the key when
// findMaintTable returns null. A misspelt key then fails the test with a message instead of
// dereferencing a null pointer.
const MaintTable& table(const char* key) {
    const MaintTable* t = findMaintTable(key);
    if (!t)
        throw std::runtime_error(std::string("no table ") + key);
    return *t;
}

// Builds a MaintRecord for table t that pairs fields with the texts in order, each value having an
// empty itemData. There may be fewer texts than fields, as in ValuesByFieldType. texts is taken by
// value so each string can be moved in, and company defaults to 0.
MaintRecord record(const MaintTable& t, const std::vector<Field>& fields, std::vector<std::string> texts,
                   std::int32_t company = 0) {
    MaintRecord r{t, fields, {}, company};
    for (std::string& s : texts)
        r.values.push_back({std::move(s), std::nullopt});
    return r;
}

// Executes a built statement with its bound parameters on the database, so each test checks what
// is stored as well as the SQL text.
void run(const SqlStatement& s) {
    db().ExecuteSql(s.sql, s.params);
}

// Each test owns a test::FreshDatabase, whose value() and exec() the tests use to read and seed
// rows directly.
class MaintStatementsTest : public ::testing::Test {
protected:
    test::FreshDatabase fresh_;
};

// Round trip on tblLocations: the insert binds both texts, the key is read back as the highest
// Location_ID, the update rewrites that row, and the delete, which has no parameters, empties the
// table.
TEST_F(MaintStatementsTest, LocationsInsertUpdateAndDelete) {
    const MaintTable& locations = table("Locations");
    const std::vector<Field> fields = DeprSupport().GetLocationMaint().fields();

    const SqlStatement insert = CreateInsertSQL(record(locations, fields, {"WH", "Warehouse"}));
    EXPECT_EQ(insert.sql, "INSERT INTO tblLocations ([Short Location], [Long Location]) Values( ?, ?)");
    EXPECT_EQ(insert.params, (std::vector<Variant>{"WH", "Warehouse"}));
    run(insert);
    // The key comes back as text and is appended to the later WHERE clauses and queries as it
    // stands.
    const std::string key = fresh_.value(RetrieveKeySql(locations, fields)).toString();
    EXPECT_EQ(RetrieveKeySql(locations, fields), "Select MAX(Location_ID) from tblLocations");
    EXPECT_EQ(fresh_.value("SELECT [Long Location] FROM tblLocations WHERE Location_ID = " + key),
              Variant("Warehouse"));

    const SqlStatement update = CreateUpdateSQL(record(locations, fields, {"WH", "Main warehouse"}), key);
    EXPECT_EQ(update.sql,
              "Update tblLocations Set [Short Location] = ? , [Long Location] = ? WHERE Location_ID = " +
                  key);
    run(update);
    EXPECT_EQ(fresh_.value("SELECT [Long Location] FROM tblLocations WHERE Location_ID = " + key),
              Variant("Main warehouse"));

    const SqlStatement remove = CreateDeleteSQL(locations, fields, key);
    // The expected text keeps two blanks before "=", so it must match the writer character for
    // character.
    EXPECT_EQ(remove.sql, "Delete from tblLocations WHERE Location_ID  = " + key);
    EXPECT_TRUE(remove.params.empty());
    run(remove);
    EXPECT_EQ(fresh_.value("SELECT count(*) FROM tblLocations"), Variant(0));
    // MAX over the now empty table is expected to come back from ReturnValue as 0, not as Null.
    EXPECT_EQ(db().ReturnValue(RetrieveKeySql(locations, fields)), Variant(0))
        << "an empty table's highest key";
}

// Texts with quotes, semicolons and "--" must come back byte for byte after insert and update. The
// count of sqlite_master entries must not change, which shows the text travels as bound parameters
// and is never run as SQL. The three inserts leave three rows.
TEST_F(MaintStatementsTest, TypedTextIsStoredAsTypedAndEveryTableSurvives) {
    const std::int64_t tables = fresh_.value("SELECT count(*) FROM sqlite_master").toInt64();
    const MaintTable& locations = table("Locations");
    const std::vector<Field> fields = DeprSupport().GetLocationMaint().fields();
    for (const std::string typed : {"O'Brien's yard", "'; DROP TABLE tblLocations; --", "\"quoted\" ; --"}) {
        SCOPED_TRACE(typed);
        run(CreateInsertSQL(record(locations, fields, {typed, typed + " (long)"})));
        const std::string key = fresh_.value(RetrieveKeySql(locations, fields)).toString();
        EXPECT_EQ(fresh_.value("SELECT [Short Location] FROM tblLocations WHERE Location_ID = " + key),
                  Variant(typed));
        // Swaps the texts so the short name becomes typed + "!", which checks that the update also
        // binds rather than inlines.
        run(CreateUpdateSQL(record(locations, fields, {typed + "!", typed}), key));
        EXPECT_EQ(fresh_.value("SELECT [Short Location] FROM tblLocations WHERE Location_ID = " + key),
                  Variant(typed + "!"));
    }
    EXPECT_EQ(fresh_.value("SELECT count(*) FROM sqlite_master").toInt64(), tables);
    EXPECT_EQ(fresh_.value("SELECT count(*) FROM tblLocations"), Variant(3));
}

// Numbers, dates and yes/no values are written inline in the statement, while text and memo are
// bound as "?" with the text, trailing blank included, as the parameter. For example, "12.5" as a
// whole number becomes 12 (half to even), "2,560,000" becomes 2560000, and "07/01/2012" becomes
// '2012-07-01', read month first. The empty date mask becomes Null. Only "yes" and "TRUE" give 1;
// "Y" and "1" give 0.
TEST_F(MaintStatementsTest, ValuesByFieldType) {
    const MaintTable& t = table("Locations");
    struct Case {
        const char* name;
        int typeCode;
        std::string text;
        std::string sql; // the value's text in the statement
        std::vector<Variant> params;
    } cases[] = {
        {"whole number", 3, "12", "12", {}},
        {"empty whole number is 0", 3, "", "0", {}},
        {"whole number rounds half to even", 2, "12.5", "12", {}},
        {"amount keeps its cents", 6, "1250.75", "1250.75", {}},
        // Thousands grouped by "," as a user types them in every money field.
        {"amount grouped in thousands", 6, "2,560,000", "2560000", {}},
        {"amount grouped with cents", 5, "12,500.50", "12500.5", {}},
        {"whole number grouped", 3, "12,500", "12500", {}},
        {"a point is the decimal point", 5, "2.800", "2.8", {}},
        {"empty amount is 0", 5, "", "0", {}},
        {"amount with blanks around", 5, " 7 ", "7", {}},
        {"date", 7, "07/01/2012", "'2012-07-01'", {}},
        {"empty date field is Null", 7, "  /  /    ", "Null", {}},
        {"yes", 11, "yes", "1", {}},
        {"true", 11, "TRUE", "1", {}},
        {"y is no", 11, "Y", "0", {}},
        {"1 is no", 11, "1", "0", {}},
        {"empty yes/no is no", 11, "", "0", {}},
        {"text is bound", 202, "Main St ", "?", {"Main St "}},
        {"memo is bound", 203, "long notes", "?", {"long notes"}},
        {"empty text is bound empty", 202, "", "?", {""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The tested field's name carries trailing blanks and is expected trimmed as [Value]. The
        // ID field is left out of the column list, so only one value is written.
        const std::vector<Field> fields{{"Value  ", static_cast<FieldType>(c.typeCode), 8},
                                        {"ID", FieldType::Integer, 4}};
        const SqlStatement s = CreateInsertSQL(record(t, fields, {c.text}));
        EXPECT_EQ(s.sql, "INSERT INTO tblLocations ([Value]) Values( " + c.sql + ")");
        EXPECT_EQ(s.params, c.params);
    }
}

// Each text must be refused with a ServerError of kind InvalidArgument whose description names
// "Maximum Amount". The texts cover letters, trailing letters, misplaced or short comma groups
// ("1,00", "2,80", ",800", "1,2,3"), an inner blank, a currency sign, a lone minus, magnitudes too
// large for the type, a day-first or ISO date, and a date before 1900.
TEST_F(MaintStatementsTest, ANumberOrDateThatIsNoneIsRefusedNamingTheField) {
    const MaintTable& t = table("179Rates");
    struct Case {
        int typeCode;
        const char* text;
    } cases[] = {{3, "abc"},   {5, "12abc"},     {6, "1,00"},       {7, "13/01/2012"}, {7, "2012-01-01"},
                 {3, "1e400"}, {5, "-1e400"},    {3, "3000000000"}, {5, "2e15"},       {20, "99999999999"},
                 {3, "1,2,3"}, {5, " 2 800"},    {6, "$2,800"},     {5, "-"},          {6, ",800"},
                 {6, "2,80"},  {7, "12/31/1899"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::vector<Field> fields{{"Maximum Amount", static_cast<FieldType>(c.typeCode), 8},
                                        {"ID", FieldType::Integer, 4}};
        try {
            CreateUpdateSQL(record(t, fields, {c.text}), "4");
            // ADD_FAILURE, not FAIL, so the remaining cases still run after one that is accepted.
            ADD_FAILURE() << "not refused";
        } catch (const ServerError& e) {
            EXPECT_EQ(e.kind(), ErrorKind::InvalidArgument);
            EXPECT_NE(e.description().find("Maximum Amount"), std::string::npos) << e.description();
        }
    }
}

// An Integer field named "Year  " is held to 1900–9999. Each year outside that range is refused
// with this exact message, which quotes the typed text and uses the trimmed name.
TEST_F(MaintStatementsTest, AYearFieldHoldsAYear) {
    const MaintTable& t = table("AutoRates");
    for (const char* year : {"3000000000", "1899", "10000"}) {
        SCOPED_TRACE(year);
        const std::vector<Field> fields{{"Year  ", FieldType::Integer, 4}, {"ID", FieldType::Integer, 4}};
        try {
            CreateInsertSQL(record(t, fields, {year}));
            ADD_FAILURE() << "not refused";
        } catch (const ServerError& e) {
            EXPECT_EQ(e.description(),
                      "Year '" + std::string(year) + "' must be a number from 1900 to 9999. ");
        }
    }
}

// Seeds account 5 so that GetClassMaint can show its description after the insert.
TEST_F(MaintStatementsTest, AssetClassesStoreTheIdsOfMethodAndAccount) {
    fresh_.exec("INSERT INTO tblAccounts (Id_acct, [Account Descr]) VALUES (5, 'Furniture')");
    const MaintTable& classes = table("AssetClasses");
    const std::vector<Field> fields = DeprSupport().GetClassMaint().fields();
    // For the pick-list positions 0 and 5, the texts are only shown. The itemData ids set below
    // are what the statement writes inline as Method_Id and Id_acct, while the other four values
    // are bound.
    MaintRecord r = record(classes, fields, {"MACRS", "Office chairs", "7", "N/A", "0", "Furniture"});
    r.values[0].itemData = 1;
    r.values[5].itemData = 5;

    const SqlStatement insert = CreateInsertSQL(r);
    EXPECT_EQ(insert.sql, "INSERT INTO tblDeprClass ( Method_Id , [Description], [Life], [If Auto - Type], "
                          "[Amortize #], Id_acct ) Values( 1, ?, ?, ?, ?, 5)");
    run(insert);
    const Recordset rs = DeprSupport().GetClassMaint();
    ASSERT_EQ(rs.RecordCount(), 1u);
    EXPECT_EQ(rs["Method"], Variant("MACRS"));
    EXPECT_EQ(rs["Account Descr"], Variant("Furniture"));

    r.values[0].itemData = 9;
    const std::string key = rs["ID"].toString();
    const SqlStatement update = CreateUpdateSQL(r, key);
    EXPECT_EQ(update.sql, "Update tblDeprClass Set  Method_Id  = 9 , [Description] = ? , [Life] = ? , "
                          "[If Auto - Type] = ? , [Amortize #] = ?, Id_acct  = 5 WHERE ID = " +
                              key);
    run(update);
    // Rewriting Method_Id to 9 reads back as "Listed", so the id, not the text, decides what is
    // stored.
    EXPECT_EQ(DeprSupport().GetClassMaint()["Method"], Variant("Listed"));

    r.values[5].itemData.reset();
    // With no id on the account position, the writer refuses the record instead of writing an
    // empty Id_acct.
    EXPECT_THROW(CreateInsertSQL(r), ServerError) << "no account chosen";
}

// The insert appends company_id with the record's company after the ten form fields, and the
// update leaves it out entirely. Empty texts in the numeric "179 Income Limit" become 0, while the
// answer fields are bound as text. Get179CarryOver reads back the stored 100.
TEST_F(MaintStatementsTest, AForm4562RowGetsTheCompanyOnInsertOnly) {
    const std::int32_t company = test::addCompany("Acme");
    const MaintTable& misc = table("Misc4562Data");
    const std::vector<Field> fields = DeprSupport().GetMisc4562DataForMaint(company, 0).fields();
    MaintRecord r = record(misc, fields, {"2012", "100", "", "Yes", "No", "", "0", "0", "0", "No"}, company);

    const SqlStatement insert = CreateInsertSQL(r);
    EXPECT_EQ(insert.sql,
              "INSERT INTO tblMisc4562Data ([Year], [179 Carryover], [179 Income Limit], [Listed Claim], "
              "[Listed Evidence], [Group Assets], [168 Property], [Other Depr], [263A Cost], "
              "[Exclude 179], company_id) Values( 2012, 100, 0, ?, ?, ?, 0, 0, 0, ?, " +
                  std::to_string(company) + ")");
    run(insert);
    EXPECT_EQ(DeprSupport().Get179CarryOver(company, 2012), 100);

    const std::string key = DeprSupport().GetMisc4562DataForMaint(company, 2012)["ID"].toString();
    const SqlStatement update = CreateUpdateSQL(r, key);
    EXPECT_EQ(update.sql.find("company_id"), std::string::npos);
}

TEST_F(MaintStatementsTest, CompanyBooksAndPaddedTitlesAreWrittenByTheirColumnNames) {
    const MaintTable& companies = table("Companies");
    const std::vector<Field> fields = CompanyPersist().GetCompanyMaintData().fields();
    // The three book answers "Yes", "No", "Yes" are expected back from GetBooksSettings as true,
    // false, true. The address, state and zip are expected stored as typed.
    const MaintRecord r = record(companies, fields,
                                 {"Acme", "Ann", "1 Main St", "", "Springfield", "IL", "62701", "12-3456789",
                                  "6", "Yes", "No", "Yes"});
    run(CreateInsertSQL(r));
    const Recordset rs =
        DeprSupport().GetBooksSettings(fresh_.value("SELECT max(id) FROM tblCompany").toInt32());
    ASSERT_EQ(rs.RecordCount(), 1u);
    EXPECT_EQ(rs[0], Variant(true));
    EXPECT_EQ(rs[1], Variant(false));
    EXPECT_EQ(rs[2], Variant(true));
    EXPECT_EQ(fresh_.value("SELECT Address || '|' || State || '|' || [Zip Code] FROM tblCompany WHERE "
                           "[Company Name] = 'Acme'"),
              Variant("1 Main St|IL|62701"));
}

// Inserting a 179Rates row for 2012 must fail as a second row for that year. isDuplicateKey must
// accept that error, but reject a NOT NULL constraint error and a syntax error, so only a refused
// unique key counts.
TEST_F(MaintStatementsTest, OnlyARefusedUniqueKeyIsADuplicate) {
    const MaintTable& limits = table("179Rates");
    const std::vector<Field> fields = DeprSupport().Get179forMaint().fields();
    try {
        run(CreateInsertSQL(record(limits, fields, {"2012", "1", "2"})));
        ADD_FAILURE() << "a second row of 2012 was stored";
    } catch (const ServerError& e) {
        EXPECT_TRUE(isDuplicateKey(e)) << e.description();
    }
    const ServerError notNull(kErrConstraint, "Database", "NOT NULL constraint failed: tblMaxAuto.Type",
                              ErrorKind::Constraint);
    const ServerError syntax(kErrSqlCommand, "Database", "near \"x\": syntax error", ErrorKind::Sql);
    EXPECT_FALSE(isDuplicateKey(notNull));
    EXPECT_FALSE(isDuplicateKey(syntax));
}

} // namespace
} // namespace qel
