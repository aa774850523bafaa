// DeprSupport.ImportAssetsFromExcel: rows 2 on until column A is empty, columns A to S as
// stored, the leading-number rule and its refusals, the cuts of long texts, and an import that
// stores all of its rows or none.
#include "tests/server/support/ImportFixture.h"

#include <filesystem>

namespace qel::test {
namespace {

// One stored asset's fields, in the order of the sheet's columns, then the fields the import sets
// itself.
std::vector<std::string> storedRow(const FreshDatabase& fresh, std::int64_t asset) {
    const Recordset rs = fresh.conn().query(
        "SELECT Company_Id, Asset_name, Cost, [Allowance 30 %], depr_method, In_Service_date, Type_179,"
        " [179_deduction], convention, life, vehicle_num, book_life, book_cost, bussiness_percent, Id_acct,"
        " sold_date, sold_amt, other_deductions, notes, depr_class_id, DoImportDepr, Do_Depr_adj FROM "
        "tblAssets"
        " WHERE Asset_num = " +
        std::to_string(asset));
    std::vector<std::string> values;
    for (std::size_t i = 0; i < rs.fieldCount(); ++i)
        values.push_back(rs[i].toString());
    return values;
}

class ImportFormats : public ImportTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ImportFormats, StoresEveryColumnAndMarksTheRow) {
    auto full = importRow();
    full[B] = "Forklift 'Big Red'";
    full[C] = 25000.5;
    full[D] = 7500;
    full[E] = 9;
    full[F] = Date(2011, 3, 15);
    full[G] = true;
    full[H] = 2500;
    full[I] = 2;
    full[J] = 5;
    full[K] = "Yes";
    full[L] = 10;
    full[M] = 24000;
    full[N] = 0.75;
    full[O] = 3;
    full[P] = Date(2014, 6, 30);
    full[Q] = 9000;
    full[R] = 120;
    full[S] = "Serial 'X' 7";
    const auto path = writeSheet({full, importRow()}, GetParam());

    EXPECT_TRUE(DeprSupport().ImportAssetsFromExcel(1, path));

    ASSERT_EQ(assetCount(), 2);
    const auto first = fresh_.value("SELECT min(Asset_num) FROM tblAssets").toInt64();
    EXPECT_EQ(storedRow(fresh_, first), (std::vector<std::string>{"1",
                                                                  "Forklift `Big Red`",
                                                                  "25000.5",
                                                                  "7500",
                                                                  "9",
                                                                  "2011-03-01",
                                                                  "True",
                                                                  "2500",
                                                                  "2",
                                                                  "5",
                                                                  "-1",
                                                                  "10",
                                                                  "24000",
                                                                  "0.75",
                                                                  "3",
                                                                  "2014-06-01",
                                                                  "9000",
                                                                  "120",
                                                                  "Serial `X` 7",
                                                                  "0",
                                                                  "True",
                                                                  "True"}));
    // Each asset has the empty description row the asset window saves for an asset typed without
    // a tag, serial number, location or long description.
    const Recordset descriptions = fresh_.conn().query(
        "SELECT [Asset ID], [Tag Number], [Serial Number], Location_id, [Long Description], Manufacturer"
        " FROM tblAssetDescription ORDER BY [Asset ID]");
    ASSERT_EQ(descriptions.RecordCount(), 2u);
    for (const RecordsetRow d : descriptions.rows())
        EXPECT_EQ(d.values(), (std::vector<Variant>{Variant(first + static_cast<std::int64_t>(d.index())), "",
                                                    "", 0, "", Variant()}));
    // Columns left empty keep the table's defaults where the import sets nothing.
    EXPECT_EQ(
        storedRow(fresh_, first + 1),
        (std::vector<std::string>{"1", "Desk", "1000",       "0", "1",    "2010-07-01", "True", "0",
                                  "1", "7",    "0",          "5", "1000", "1",          "0",    "1900-01-01",
                                  "0", "0",    "Bought new", "0", "True", "True"}));
}

INSTANTIATE_TEST_SUITE_P(All, ImportFormats, ::testing::Values("import.xlsx", "import.xls"),
                         [](const auto& info) { return std::string(info.param).substr(7); });

TEST_F(ImportTest, AnEmptyA2ImportsNothing) {
    auto row = importRow();
    row[A] = Variant();
    EXPECT_TRUE(DeprSupport().ImportAssetsFromExcel(1, writeSheet({row, importRow()})));
    EXPECT_EQ(assetCount(), 0);
    EXPECT_TRUE(DeprSupport().ImportAssetsFromExcel(1, writeSheet({}, "headings-only.xlsx")));
    EXPECT_EQ(assetCount(), 0);
}

TEST_F(ImportTest, AGapInColumnAEndsTheImport) {
    auto noCompany = importRow();
    noCompany[A] = Variant();
    // Rows 2 to 5, an empty row 6, row 7: four assets. Then a row whose column A alone is
    // empty ends the rows the same way.
    EXPECT_TRUE(DeprSupport().ImportAssetsFromExcel(
        1, writeSheet({importRow(), importRow(), importRow(), importRow(), {}, importRow()})));
    EXPECT_EQ(assetCount(), 4);
    EXPECT_TRUE(
        DeprSupport().ImportAssetsFromExcel(1, writeSheet({importRow(), noCompany, importRow()}, "b.xlsx")));
    EXPECT_EQ(assetCount(), 5);
}

struct CellCase {
    const char* name;
    ImportColumn column;
    Variant cell;
    const char* field;  // the column of tblAssets
    std::string stored; // as text
};

void PrintTo(const CellCase& c, std::ostream* os) {
    *os << c.name;
}

class ImportCells : public ImportTest, public ::testing::WithParamInterface<CellCase> {};

TEST_P(ImportCells, StoresTheCellAsTheImportReadsIt) {
    const auto& c = GetParam();
    auto row = importRow();
    row[c.column] = c.cell;
    ASSERT_TRUE(DeprSupport().ImportAssetsFromExcel(1, writeSheet({row})));
    EXPECT_EQ(fresh_.value(std::string("SELECT ") + c.field + " FROM tblAssets").toString(), c.stored);
}

const std::string k50 = "12345678901234567890123456789012345678901234567890";
const std::string k80 = k50 + "123456789012345678901234567890";

INSTANTIATE_TEST_SUITE_P(
    All, ImportCells,
    ::testing::Values(
        CellCase{"EmptyCostIsZero", C, Variant(), "Cost", "0"},
        CellCase{"CostTypedAsPlainText", C, " 1250 ", "Cost", "1250"},
        CellCase{"CostWithNoiseOfBinaryFractions", C, 0.1 + 0.2, "Cost", "0.3"},
        CellCase{"BlankCostIsZero", C, " ", "Cost", "0"},
        // Blanks a person cannot see around a number: no-break, narrow and ideographic spaces.
        CellCase{"CostBetweenNoBreakSpaces", C, "\u00A01234.50\u00A0", "Cost", "1234.5"},
        CellCase{"CostAfterAnIdeographicSpace", C, "\u30001000\u202F", "Cost", "1000"},
        // Amounts of fractions of a cent are stored in cents, as the asset window stores them.
        CellCase{"CostInCents", C, 1000.005, "Cost", "1000"},
        CellCase{"CostOfCents", C, 1250.25, "Cost", "1250.25"},
        CellCase{"BookCostInCents", M, 1000.015, "book_cost", "1000.02"},
        CellCase{"EmptyBonusIsZero", D, Variant(), "[Allowance 30 %]", "0"},
        CellCase{"Empty179IsZero", H, Variant(), "[179_deduction]", "0"},
        CellCase{"LifeOfRealProperty", J, 27.5, "life", "27.5"},
        CellCase{"EmptyBusinessUseIsFull", N, Variant(), "bussiness_percent", "1"},
        CellCase{"ZeroBusinessUseIsFull", N, 0, "bussiness_percent", "1"},
        CellCase{"ZeroTextBusinessUseIsFull", N, "0", "bussiness_percent", "1"},
        CellCase{"PartBusinessUse", N, 0.51, "bussiness_percent", "0.51"},
        // Typed as a percentage, read as a cell formatted 80 % is.
        CellCase{"BusinessUseAsPercentText", N, "80 %", "bussiness_percent", "0.8"},
        CellCase{"BusinessUseAsPercentTextWithoutABlank", N, "80%", "bussiness_percent", "0.8"},
        CellCase{"EmptyAccountIsZero", O, Variant(), "Id_acct", "0"},
        // Column K reads Yes or No as column G does; a blank cell is No.
        CellCase{"VehicleInCapitals", K, "YES", "vehicle_num", "-1"},
        CellCase{"VehicleTrue", K, true, "vehicle_num", "-1"},
        CellCase{"VehicleY", K, "Y", "vehicle_num", "-1"}, CellCase{"VehicleOne", K, 1, "vehicle_num", "-1"},
        CellCase{"VehicleTrueAsText", K, " true ", "vehicle_num", "-1"},
        CellCase{"VehicleNo", K, "no", "vehicle_num", "0"}, CellCase{"VehicleN", K, "n", "vehicle_num", "0"},
        CellCase{"VehicleFalse", K, false, "vehicle_num", "0"},
        CellCase{"VehicleBlank", K, " ", "vehicle_num", "0"},
        CellCase{"SoldDateBlank", P, " ", "sold_date", "1900-01-01"},
        CellCase{"SoldDateOfBlanks", P, " \u00A0 ", "sold_date", "1900-01-01"},
        // Dates are stored as their months' first days, as the asset window stores them.
        CellCase{"SoldDateTypedAsText", P, "7/15/2011", "sold_date", "2011-07-01"},
        CellCase{"SoldDateOfADay", P, Date(2011, 7, 31), "sold_date", "2011-07-01"},
        CellCase{"InServiceOfADay", F, Date(2012, 2, 29), "In_Service_date", "2012-02-01"},
        CellCase{"OtherDeductions", R, 300, "other_deductions", "300"},
        CellCase{"InServiceTypedAsText", F, "2012-01-01", "In_Service_date", "2012-01-01"},
        CellCase{"MethodTypedAsText", E, "11", "depr_method", "11"},
        // The name and the notes as the asset window's boxes hold them.
        CellCase{"NameCutTo35", B, k50, "Asset_name", k50.substr(0, 35)},
        CellCase{"NameCutBeforeQuotesReplaced", B, k50.substr(0, 34) + "''", "Asset_name",
                 k50.substr(0, 34) + "`"},
        CellCase{"NameOfUnicodeCharacters", B, "Büromöbel " + std::string(40, 'e') + "ü", "Asset_name",
                 "Büromöbel " + std::string(25, 'e')},
        CellCase{"NameKeepsItsBlanks", B, " Desk ", "Asset_name", " Desk "},
        CellCase{"NameFromANumber", B, 1250.5, "Asset_name", "1250.5"},
        CellCase{"EmptyName", B, Variant(), "Asset_name", ""},
        CellCase{"NotesCutTo75", S, k80, "notes", k80.substr(0, 75)},
        CellCase{"NotesWithoutBlanksAtEitherEnd", S, "  Bought new  ", "notes", "Bought new"},
        CellCase{"NotesCutBeforeTheBlanksGo", S, std::string(74, 'n') + "  x", "notes", std::string(74, 'n')},
        // Control characters go, as a text field takes them out, before the cut: a blank where
        // they part two words.
        CellCase{"NameWithoutControlCharacters", B, "Desk\ttop\x1B\xC2\x85", "Asset_name", "Desk top"},
        CellCase{"NameWithoutItsNul", B, "Desk_x0000_top", "Asset_name", "Desk top"},
        CellCase{"NameCutAfterControlsDropped", B, std::string(10, '\t') + k50, "Asset_name",
                 k50.substr(0, 35)},
        CellCase{"NotesWithoutLineBreaks", S, "sold at year end\r\nkeys returned", "notes",
                 "sold at year end keys returned"},
        CellCase{"NotesQuoted", S, "it's", "notes", "it`s"}),
    [](const auto& info) { return std::string(info.param.name); });

// A business percent typed as text with a decimal ("41.1 %") is the fraction it stands for, the
// nearest double to 0.411, as the asset window reads 41.1 and as a number cell of 0.411 is stored
// (41.1 / 100 is 0.41100000000000003, which sent a half cent of a car's year the other way).
TEST_F(ImportTest, APercentTypedWithADecimalIsTheFractionItStandsFor) {
    const struct {
        const char* typed;
        double fraction;
    } cases[] = {
        {"41.1 %", 0.411}, {"70.3%", 0.703}, {"69.5 %", 0.695}, {"10.7 %", 0.107}, {"99.9 %", 0.999}};
    std::vector<std::vector<Variant>> rows;
    for (const auto& c : cases) {
        auto row = importRow();
        row[B] = c.typed;
        row[N] = c.typed;
        rows.push_back(row);
    }
    ASSERT_TRUE(DeprSupport().ImportAssetsFromExcel(1, writeSheet(rows)));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const Recordset rs = fresh_.conn().query(
            "SELECT bussiness_percent FROM tblAssets WHERE Asset_name = ?", {Variant(c.typed)});
        ASSERT_EQ(rs.RecordCount(), 1u);
        EXPECT_EQ(rs[0].toDouble(), c.fraction);
    }
}

// A Yes/No field the import sets itself, for rows changed from the desk (booked to account 1).
struct FlagCase {
    const char* name;
    std::vector<std::pair<ImportColumn, Variant>> cells; // changed from the desk
    bool stored;
};

class ImportFlags : public ImportTest {
protected:
    // Imports one desk of each case, named after it, and finds `field` stored as the case says.
    void expectStored(const std::string& field, const std::vector<FlagCase>& cases) {
        std::vector<std::vector<Variant>> rows;
        for (const FlagCase& c : cases) {
            auto row = importRow();
            row[B] = c.name;
            row[O] = 1;
            for (const auto& [column, value] : c.cells)
                row[column] = value;
            rows.push_back(row);
        }
        ASSERT_TRUE(DeprSupport().ImportAssetsFromExcel(1, writeSheet(rows)));
        for (const FlagCase& c : cases) {
            SCOPED_TRACE(c.name);
            const Recordset rs = fresh_.conn().query(
                "SELECT " + field + " FROM tblAssets WHERE Asset_name = ?", {Variant(c.name)});
            ASSERT_EQ(rs.RecordCount(), 1u);
            EXPECT_EQ(rs[0].toBool(), c.stored);
        }
    }
};

// Type_179 is what the section 179 rule gives the row, whatever column G says (the sheet check
// notes where they differ).
TEST_F(ImportFlags, Type179IsTheRulesNotColumnG) {
    expectStored("Type_179",
                 {
                     {"desk marked FALSE", {{G, false}}, true},
                     {"desk marked 0", {{G, 0}}, true},
                     {"desk marked TRUE as text", {{G, "TRUE"}}, true},
                     {"building marked TRUE", {{J, 39}, {I, 3}}, false},
                     {"building with 179 marked FALSE", {{G, false}, {J, 39}, {I, 3}, {H, 50000}}, true},
                     {"desk at 50 % marked TRUE", {{N, 0.5}}, false},
                     {"car at 75 % marked FALSE", {{G, false}, {E, 9}, {J, 5}, {N, 0.75}}, true},
                     {"unknown method marked TRUE", {{E, 5}}, false},
                     {"unknown method with 179 as FALSE", {{G, false}, {E, 5}, {H, 100}}, true},
                 });
}

// An asset is caught up at its first monthly posting (Do_Depr_adj) as a new asset of the asset
// window is, but for one without a financial book, which the window saves with "Exclude" ticked
// and the column left at the table's default.
TEST_F(ImportFlags, CatchUpUnlessThereIsNoFinancialBook) {
    expectStored("Do_Depr_adj",
                 {
                     {"desk with its book", {}, true},
                     {"desk without a book", {{L, Variant()}, {M, Variant()}, {O, Variant()}}, false},
                     {"desk with a book life alone", {{M, Variant()}, {O, Variant()}}, true},
                     {"desk with a book cost alone", {{L, Variant()}, {O, Variant()}}, true},
                     {"desk with an account alone", {{L, Variant()}, {M, Variant()}}, true},
                 });
}

struct RefusedCase {
    const char* name;
    ImportColumn column;
    Variant cell;
    const char* message; // part of the error's description
};

void PrintTo(const RefusedCase& c, std::ostream* os) {
    *os << c.name;
}

class ImportRefusals : public ImportTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(ImportRefusals, RefuseTheRowAndStoreNothing) {
    const auto& c = GetParam();
    auto bad = importRow();
    bad[c.column] = c.cell;
    const auto path = writeSheet({importRow(), bad, importRow()});
    const ServerError e = importError(path);
    EXPECT_NE(e.description().find(c.message), std::string::npos) << e.description();
    EXPECT_EQ(assetCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    All, ImportRefusals,
    ::testing::Values(
        RefusedCase{"CostWithGrouping", C, "1,250",
                    "Row 3, column C (Cost): the text '1,250' is not a number."},
        RefusedCase{"CostWithPercent", D, "12.5%", "Row 3, column D (Allowance 30 %): the text '12.5%'"},
        RefusedCase{"BusinessUseAsWord", N, "abc", "Row 3, column N (bussiness_percent): the text 'abc'"},
        RefusedCase{"LifeAsYesNo", J, true, "Row 3, column J (life): the value True is not a number."},
        RefusedCase{"OtherCompany", A, 7,
                    "Row 3: the company in column A (7) is not the company being imported into (1)."},
        RefusedCase{"CompanyAsText", A, "one", "Row 3: the company in column A (one)"},
        RefusedCase{"EmptyMethod", E, Variant(), "Row 3, column E (depr_method): the cell is empty."},
        RefusedCase{"FractionalMethod", E, 1.5,
                    "Row 3, column E (depr_method): the value 1.5 is not a whole number."},
        RefusedCase{"EmptyConvention", I, Variant(), "Row 3, column I (convention): the cell is empty."},
        RefusedCase{"EmptyInService", F, Variant(), "Row 3, column F (In_service_date): the cell is empty."},
        RefusedCase{"InServiceNotADate", F, "soon",
                    "Row 3, column F (In_service_date): the text 'soon' is not a date."},
        RefusedCase{"InServiceImpossibleDate", F, "2/30/2011", "column F"},
        RefusedCase{"Type179Maybe", G, "maybe",
                    "Row 3, column G (Type_179): the text 'maybe' is not TRUE or FALSE."},
        RefusedCase{"Type179Two", G, 2, "Row 3, column G (Type_179): the value 2 is not TRUE or FALSE."},
        RefusedCase{"SoldDateNotADate", P, "someday", "Row 3, column P (sold_Date)"},
        RefusedCase{"VehicleMarkedX", K, "x",
                    "Row 3, column K (vehicle_num): the text 'x' is not Yes or No."},
        RefusedCase{"VehicleMarkedTwo", K, 2, "Row 3, column K (vehicle_num): the value 2 is not Yes or No."},
        RefusedCase{"SoldDateZero", P, 0, "Row 3, column P (sold_Date): the value 0 is not a date."},
        RefusedCase{"AccountOutOfRange", O, 1e12, "Row 3, column O (Id_acct)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ImportTest, ARowTheDatabaseRefusesUndoesTheWholeImport) {
    // The database refuses the third asset: the two before it are not kept either.
    fresh_.exec("CREATE TRIGGER refuseBoom BEFORE INSERT ON tblAssets WHEN NEW.Asset_name = 'Boom'"
                " BEGIN SELECT RAISE(ABORT, 'refused by the test'); END");
    auto boom = importRow();
    boom[B] = "Boom";
    const ServerError e = importError(writeSheet({importRow(), importRow(), boom, importRow()}));
    EXPECT_NE(e.description().find("Row 4: "), std::string::npos) << e.description();
    EXPECT_NE(e.description().find("refused by the test"), std::string::npos) << e.description();
    EXPECT_EQ(assetCount(), 0);
}

// A row whose column A holds only blanks is one a person sees as empty: it ends the rows.
TEST_F(ImportTest, AColumnAOfBlanksEndsTheImport) {
    for (const char* blanks : {" ", "\u00A0", "  \u3000"}) {
        auto blankCompany = importRow();
        blankCompany[A] = blanks;
        EXPECT_TRUE(
            DeprSupport().ImportAssetsFromExcel(1, writeSheet({importRow(), blankCompany, importRow()})));
    }
    EXPECT_EQ(assetCount(), 3);
}

// Written by a program that saves formulas without calculating them (openpyxl): the cost's
// formula refuses its row, naming the column and the formula, and nothing is stored.
TEST_F(ImportTest, AFormulaWithoutItsResultIsRefused) {
    const ServerError e =
        importError((std::filesystem::path(QEL_TEST_DATA) / "formulas-without-results.xlsx").string());
    EXPECT_EQ(e.description(),
              "Row 2, column C (Cost): the cell holds the formula =6000*2 without a saved result: "
              "open the workbook in a spreadsheet program, save it and import it again.");
    EXPECT_EQ(assetCount(), 0);
}

TEST_F(ImportTest, AWorkbookThatCannotBeReadIsAClearError) {
    const auto truncated = fresh_.folder() / "truncated.xlsx";
    writeXlsx(truncated, importSheet({importRow(), importRow()}));
    const std::string bytes = readBytes(truncated);
    writeBytes(truncated, bytes.substr(0, bytes.size() - 100));
    const auto text = fresh_.folder() / "assets.csv";
    writeBytes(text, "1,Desk,1000\n");

    for (const auto& [path, cause] :
         {std::pair{truncated, "not a valid .xlsx package"}, std::pair{text, "not an Excel workbook"},
          std::pair{fresh_.folder() / "missing.xlsx", "No such file"}}) {
        SCOPED_TRACE(path.filename().string());
        const ServerError e = importError(path.string());
        EXPECT_EQ(e.kind(), ErrorKind::Io);
        EXPECT_NE(e.description().find(cause), std::string::npos) << e.description();
        EXPECT_NE(e.description().find(path.string()), std::string::npos) << e.description();
    }
    EXPECT_EQ(assetCount(), 0);
}

TEST_F(ImportTest, RowsAddToTheMarkedRowsOfEarlierImports) {
    ASSERT_TRUE(DeprSupport().ImportAssetsFromExcel(1, writeSheet({importRow()})));
    ASSERT_TRUE(
        DeprSupport().ImportAssetsFromExcel(1, writeSheet({importRow(), importRow()}, "second.xlsx")));
    EXPECT_EQ(fresh_.value("SELECT count(*) FROM tblAssets WHERE DoImportDepr = 1").toInt64(), 3);
}

} // namespace
} // namespace qel::test
