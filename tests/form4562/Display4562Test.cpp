// Display4562.Do4562Form on a fresh database copy: the amounts of a small company, the carryover,
// the year gate, the errors, and the filled PDF read back with libqpdf and pdftotext.
#include "form4562/Display4562.h"

#include "common/DocumentsFolder.h"
#include "form4562/FormPdf.h"
#include "form4562/FormText.h"
#include "tests/testsupport/FreshDatabase.h"
#include "tests/testsupport/PdfText.h"
#include "tests/testsupport/TestData.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace qel {
namespace {

namespace fs = std::filesystem;

class Form4562Test : public ::testing::Test {
protected:
    void SetUp() override {
        // The program copies the Files folder into the user documents folder before the run.
        docs_ = userDocumentsFolder();
        fs::create_directories(docs_);
        for (const auto& file : fs::directory_iterator(QEL_FILES_DIR))
            fs::copy_file(file.path(), docs_ / file.path().filename());
        company_ = test::addCompany("Fixture Works");
        fresh_.exec("UPDATE tblCompany SET Owner = 'Pat Fixture', [Tax Id] = '12-3456789' WHERE id = " +
                    std::to_string(company_));
    }

    // The two section 179 assets of the worked example below, placed in service on `placed`: costing
    // 600 and 300, with 300 and 150 elected.
    void addElectingAssets(const std::string& placed) {
        for (const auto& [name, cost, elected] : {std::tuple{"Press", 600.0, 300.0}, {"Lathe", 300.0, 150.0}})
            test::addAsset({.name = name,
                            .company = company_,
                            .method = test::kMacrs,
                            .cost = cost,
                            .section179 = elected,
                            .business = 1,
                            .type179 = true,
                            .placed = placed,
                            .life = 7,
                            .convention = test::kHalfYear,
                            .caption = "200 DB"});
    }

    // The worked example of Part I: maximum amount 500, threshold 800, two section 179 assets
    // of the year costing 600 and 300 with 300 and 150 elected, a carryover of 10 from the prior
    // year and a business income limit of 300.
    void arrangeSection179(int year) {
        fresh_.exec("DELETE FROM tblMax179 WHERE [Year] = " + std::to_string(year));
        fresh_.exec("INSERT INTO tblMax179 ([Year], [Maximum Amount], [Threshold Cost]) VALUES (" +
                    std::to_string(year) + ", 500, 800)");
        const std::string placed = std::to_string(year) + "-03-01";
        addElectingAssets(placed);
        // A run of the year before may have stored this year's carryover already.
        fresh_.exec("DELETE FROM tblMisc4562Data WHERE [Year] = " + std::to_string(year));
        fresh_.exec(
            "INSERT INTO tblMisc4562Data (Company_Id, [Year], [179 Carryover], [179 Income Limit]) VALUES (" +
            std::to_string(company_) + ", " + std::to_string(year) + ", 10, 300)");
    }

    // Runs the form; the opened paths are kept.
    std::string run(int year) {
        Display4562 form([this](const std::string& path) { opened_.push_back(path); });
        return form.Do4562Form(static_cast<std::int16_t>(year), company_);
    }

    // Runs the form and expects it to fail with `number`; the error.
    ServerError runFails(int year, std::int32_t number) {
        try {
            run(year);
        } catch (const ServerError& e) {
            EXPECT_EQ(e.number(), number) << e.description();
            return e;
        }
        ADD_FAILURE() << "the run did not fail";
        return ServerError(0, "", "", ErrorKind::Io);
    }

    Variant carryover(int year) const {
        return fresh_.value("SELECT [179 Carryover] FROM tblMisc4562Data WHERE Company_Id = " +
                            std::to_string(company_) + " AND [Year] = " + std::to_string(year));
    }

    test::FreshDatabase fresh_;
    fs::path docs_;
    std::int32_t company_ = 0;
    std::vector<std::string> opened_;
};

// The first line of `text` that holds `caption`.
std::string lineWith(const std::string& text, const std::string& caption) {
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        if (line.find(caption) != std::string::npos)
            return line;
    return {};
}

TEST_F(Form4562Test, SectionOneSeventyNineWorkedExampleAndItsCarryover) {
    arrangeSection179(2012);

    const std::string output = run(2012);

    EXPECT_EQ(output, (docs_ / "4562_12_").string() + std::to_string(company_) + ".pdf");
    EXPECT_EQ(opened_, std::vector<std::string>{output});
    const std::vector<std::string> fields = form4562::formFieldValues(output);
    const struct {
        const char* line;
        int field; // of the 2012 layout
        const char* text;
    } cases[] = {
        {"name", 3, "Pat Fixture"},
        {"business", 4, "Fixture Works"},
        {"identifying number", 5, "12-3456789"},
        {"1", 6, "500"},
        {"2", 7, "900"},
        {"3", 8, "800"},
        {"4", 9, "100"},
        {"5", 10, "400"},
        {"6 row 1 (a)", 13, "  Press"},
        {"6 row 2 (c)", 19, "150"},
        {"7", 20, "0"},
        {"8", 21, "450"},
        {"9", 22, "400"},
        {"10", 23, "10"},
        {"11", 24, "300"},
        {"12", 25, "300"},
        {"13", 26, "110"},
        {"22", 126, "300"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("line ") + c.line);
        EXPECT_EQ(fields.at(c.field - 1), c.text);
    }
    EXPECT_EQ(fields.at(0), "") << "fields 1 and 2 are never set";
    EXPECT_EQ(carryover(2013), Variant(110.0));
}

TEST_F(Form4562Test, EachTemplateYearHoldsTheAmountsAtItsFieldNumbers) {
    const struct {
        int year;
        int line5, line8, line13, identifier; // field numbers of the year's layout
    } cases[] = {
        {2009, 8, 16, 21, 5},  {2010, 9, 20, 25, 127}, {2011, 10, 21, 26, 5},
        {2019, 10, 21, 26, 5}, {2025, 10, 21, 26, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.year);
        arrangeSection179(c.year);
        const std::vector<std::string> fields = form4562::formFieldValues(run(c.year));
        EXPECT_EQ(fields.at(c.line5 - 1), "400");
        EXPECT_EQ(fields.at(c.line8 - 1), "450");
        EXPECT_EQ(fields.at(c.line13 - 1), "110");
        EXPECT_EQ(fields.at(c.identifier - 1), "12-3456789");
        EXPECT_EQ(carryover(c.year + 1), Variant(110.0));
    }
}

TEST_F(Form4562Test, TheFilledFormShowsTheAmountsBesideTheirCaptions) {
    for (int year : {2012, 2025}) {
        SCOPED_TRACE(year);
        arrangeSection179(year);
        const std::string text = test::pdfText(run(year));
        const struct {
            const char* caption;
            const char* amount;
        } cases[] = {
            {"Maximum amount", "500"},
            {"Reduction in limitation", "100"},
            {"Tentative deduction", "400"},
            {"Section 179 expense deduction", "300"},
            {"Add lines 9 and 10, less line 12", "110"},
        };
        for (const auto& c : cases) {
            const std::string line = lineWith(text, c.caption);
            EXPECT_NE(line.find(c.amount), std::string::npos) << c.caption << ": \"" << line << '"';
        }
        EXPECT_NE(lineWith(text, "Pat Fixture").find("Fixture Works"), std::string::npos);
    }
}

// The real 2025 form has a Yes box and a No box for each question (lines 24a, 24b, 34 to 36 for
// each vehicle, 37 to 41): each answer marks its own box and leaves the other empty; a vehicle
// column without a vehicle marks neither.
TEST_F(Form4562Test, On2025EachAnswerMarksItsOwnBox) {
    const std::string company = std::to_string(company_);
    fresh_.exec(
        "INSERT INTO tblMisc4562Data (Company_Id, [Year], [Listed Claim], [Listed Evidence]) VALUES (" +
        company + ", 2025, 'Yes', 'no')");
    const struct {
        int vehicle;
        double business;
        const char* answers; // lines 34, 35 and 36 as 1 (Yes) or 0 (No)
    } vehicles[] = {{1, 0.9, "1, 0, 1"}, {2, 0.8, "0, 1, 0"}};
    for (const auto& v : vehicles) {
        const std::int32_t asset = test::addAsset({.name = "Car " + std::to_string(v.vehicle),
                                                   .company = company_,
                                                   .method = test::kListed,
                                                   .cost = 30000,
                                                   .business = v.business,
                                                   .placed = "2025-03-01",
                                                   .life = 5,
                                                   .convention = test::kHalfYear,
                                                   .vehicle = v.vehicle,
                                                   .caption = "200 DB"});
        test::addDepr(company_, test::kFederal, asset, 2025, 2000, 2000);
        fresh_.exec(
            "INSERT INTO tblAutoUse (Company_Id, [year], [Vehicle #], [Business Miles], [Commuting Miles],"
            " [Personal Miles], [Available Personal Use off Hours], [Driver 5 percent Owner],"
            " [Another Car Available], bpercent, asset_id) VALUES (" +
            company + ", 2025, " + std::to_string(v.vehicle) + ", 9000, 500, 500, " + v.answers + ", " +
            std::to_string(v.business) + ", " + std::to_string(asset) + ")");
    }
    fresh_.exec("INSERT INTO tblAutoQuestions (Company_Id, [year], [No Personal Use], [Commuting Allowed],"
                " [All Personal Use], [More 5 Cars & keep Track], [Meet Requirements]) VALUES (" +
                company + ", 2025, 1, 0, 1, 0, 1)");

    const std::string output = run(2025);

    const std::vector<std::string> shown = form4562::formAppearanceStates(output);
    const std::vector<std::string> values = form4562::formFieldValues(output);
    const struct {
        const char* question;
        int yesBox; // field number; the No box follows it
        const char* answer;
    } cases[] = {
        {"24a", 129, "Yes"},
        {"24b", 131, "No"},
        {"34 (a)", 226, "Yes"},
        {"34 (b)", 228, "No"},
        {"34 (c), no vehicle", 230, ""},
        {"35 (a)", 239, "No"},
        {"35 (b)", 241, "Yes"},
        {"36 (a)", 252, "Yes"},
        {"36 (b)", 254, "No"},
        {"36 (f), no vehicle", 262, ""},
        {"37", 264, "Yes"},
        {"38", 266, "No"},
        {"39", 268, "Yes"},
        {"40", 270, "No"},
        {"41", 272, "Yes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("line ") + c.question);
        const std::string answer = c.answer;
        const std::string yes = answer == "Yes" ? "Yes" : "Off";
        const std::string no = answer == "No" ? "No" : "Off";
        EXPECT_EQ(shown.at(c.yesBox - 1), yes);
        EXPECT_EQ(shown.at(c.yesBox), no);
        EXPECT_EQ(values.at(c.yesBox - 1), yes);
        EXPECT_EQ(values.at(c.yesBox), no);
    }
}

// A car bought for business alone (100 %) but driven 80 % for business this year: its deduction
// was computed at 80 %, and so line 26 shows 80 % and the basis of 80 % of its cost.
TEST_F(Form4562Test, ListedPropertyShowsTheYearsUseAndTheBasisFromIt) {
    for (int year : {2012, 2025}) {
        SCOPED_TRACE(year);
        const std::int32_t car = test::addAsset({.name = "Sedan",
                                                 .company = company_,
                                                 .method = test::kListed,
                                                 .cost = 30000,
                                                 .business = 1,
                                                 .placed = std::to_string(year) + "-03-01",
                                                 .life = 5,
                                                 .convention = test::kHalfYear,
                                                 .vehicle = 1,
                                                 .caption = "200 DB"});
        test::addDepr(company_, test::kFederal, car, year, 4800, 4800);
        fresh_.exec(
            "INSERT INTO tblAutoUse (Company_Id, [year], [Vehicle #], [Business Miles], [Commuting Miles],"
            " [Personal Miles], bpercent, asset_id) VALUES (" +
            std::to_string(company_) + ", " + std::to_string(year) + ", 1, 8000, 0, 2000, 0.8, " +
            std::to_string(car) + ")");

        const std::vector<std::string> fields = form4562::formFieldValues(run(year));

        // Line 26, first row, columns (a) to (i) at 136 to 144; line 30 (a) at 197, 33 (a) at 218.
        EXPECT_EQ(fields.at(136 - 1), "Sedan");
        EXPECT_EQ(fields.at(138 - 1), "80") << "(c) business use";
        EXPECT_EQ(fields.at(139 - 1), "30,000") << "(d) cost";
        EXPECT_EQ(fields.at(140 - 1), "24,000") << "(e) basis";
        EXPECT_EQ(fields.at(143 - 1), "4,800") << "(h) deduction";
        EXPECT_EQ(fields.at(197 - 1), "8,000") << "line 30";
        EXPECT_EQ(fields.at(218 - 1), "10,000") << "line 33";
        fresh_.exec("DELETE FROM tblAssets");
        fresh_.exec("DELETE FROM tblAutoUse");
    }
}

// Column (a) of line 26 holds about 20 characters at the form's size, and a description may have
// the 35 the asset window takes: such a name is set smaller and ends inside its box, before the
// date of column (b), where it was cut at the box's edge; a name that fits keeps the form's size.
TEST_F(Form4562Test, ADescriptionWiderThanItsBoxIsSetSmallerInsideIt) {
    const std::string longName = "Delivery vans, Ford Transit Connect";
    for (int year : {2012, 2025}) {
        SCOPED_TRACE(year);
        const std::string yearText = std::to_string(year);
        const struct {
            const std::string& name;
            const char* month;
            int vehicle;
        } cars[] = {{longName, "04", 1}, {"Sedan", "06", 2}};
        for (const auto& car : cars)
            test::addDepr(company_, test::kFederal,
                          test::addAsset({.name = car.name,
                                          .company = company_,
                                          .method = test::kListed,
                                          .cost = 30000,
                                          .business = 1,
                                          .placed = yearText + "-" + car.month + "-01",
                                          .life = 5,
                                          .convention = test::kHalfYear,
                                          .vehicle = car.vehicle,
                                          .caption = "200 DB"}),
                          year, 6000, 6000);

        const std::string output = run(year);

        EXPECT_EQ(form4562::formFieldValues(output).at(136 - 1), longName) << "the value is whole";
        const test::PdfLayout layout = test::pdfLayout(output);
        const auto word = [&](const std::string& text) -> const test::PdfWord* {
            for (const test::PdfWord& w : layout.words)
                if (w.page == 1 && w.text == text)
                    return &w;
            return nullptr;
        };
        const auto height = [](const test::PdfWord& w) { return w.yMax - w.yMin; };
        const test::PdfWord* lastWord = word("Connect");
        const test::PdfWord* longDate = word("04-" + yearText);
        const test::PdfWord* sedan = word("Sedan");
        const test::PdfWord* sedanDate = word("06-" + yearText);
        ASSERT_TRUE(lastWord && longDate && sedan && sedanDate);
        EXPECT_LT(lastWord->xMax, longDate->xMin) << "column (a) ends before column (b)";
        EXPECT_LT(height(*lastWord), height(*longDate)) << "set smaller";
        EXPECT_DOUBLE_EQ(height(*sedan), height(*sedanDate)) << "a name that fits keeps its size";
        fresh_.exec("DELETE FROM tblAssets");
    }
}

// Column (g) of lines 26 and 27 reads as the IRS writes method and convention: the car's "200 DB"
// and its convention, and the van's convention after the "S/L –" the form prints (the drawn forms
// print it as the real one does).
TEST_F(Form4562Test, ListedPropertyMethodAndConventionReadAsTheFormWritesThem) {
    for (int year : {2012, 2025}) {
        SCOPED_TRACE(year);
        const std::string placed = std::to_string(year) + "-03-01";
        for (const auto& [name, business, vehicle] : {std::tuple{"Sedan", 0.8, 1}, {"Van", 0.4, 2}}) {
            const std::int32_t asset = test::addAsset({.name = name,
                                                       .company = company_,
                                                       .method = test::kListed,
                                                       .cost = 10000,
                                                       .business = business,
                                                       .placed = placed,
                                                       .life = 5,
                                                       .convention = test::kHalfYear,
                                                       .vehicle = vehicle});
            test::addDepr(company_, test::kFederal, asset, year, 1000, 1000);
        }

        const std::string output = run(year);

        EXPECT_EQ(form4562::formFieldValues(output).at(142 - 1), "200 DB - HY") << "line 26 (g)";
        const std::string text = test::pdfText(output);
        EXPECT_NE(lineWith(text, "Sedan").find("200 DB - HY"), std::string::npos) << lineWith(text, "Sedan");
        EXPECT_NE(lineWith(text, "Van").find("S/L \u2013 HY"), std::string::npos) << lineWith(text, "Van");
        fresh_.exec("DELETE FROM tblAssets");
    }
}

// Line 18, the general asset account election: the text of the drawn forms, the form's own check
// box on the real 2025 form, ticked for Yes alone. A stored answer is read whatever its case.
TEST_F(Form4562Test, Line18IsTheElectionTextOrTheBoxOf2025) {
    const struct {
        const char* stored; // nullptr: no answer stored
        const char* text2012;
        const char* box2025;
    } cases[] = {
        {"Yes", "Yes", "Yes"},
        {"No", "No", "Off"},
        {"yes", "Yes", "Yes"},
        {nullptr, "", "Off"},
    };
    for (const auto& c : cases) {
        for (int year : {2012, 2025}) {
            SCOPED_TRACE(std::string(c.stored ? c.stored : "nothing") + " in " + std::to_string(year));
            fresh_.exec("DELETE FROM tblMisc4562Data");
            fresh_.exec("INSERT INTO tblMisc4562Data (Company_Id, [Year], [Group Assets]) VALUES (" +
                        std::to_string(company_) + ", " + std::to_string(year) + ", " +
                        (c.stored ? "'" + std::string(c.stored) + "'" : std::string("NULL")) + ")");

            const std::string output = run(year);

            // Field 31 in both; the box shows what its value says.
            EXPECT_EQ(form4562::formFieldValues(output).at(31 - 1), year == 2025 ? c.box2025 : c.text2012);
            if (year == 2025) {
                EXPECT_EQ(form4562::formAppearanceStates(output).at(31 - 1), c.box2025);
            }
        }
    }
}

// The stored section 263A basis is line 23 of the drawn forms; the 2025 form splits the line into
// interest capitalized under section 263A(f) (23a) and the other costs (23b), and the one stored
// amount is the general part.
TEST_F(Form4562Test, Line23IsTheLineOrOn2025Line23b) {
    const struct {
        int year;
        const char* label; // the word beside the box, on page 2
    } cases[] = {{2012, "263A"}, {2025, "23b"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.year);
        fresh_.exec("DELETE FROM tblMisc4562Data");
        fresh_.exec("INSERT INTO tblMisc4562Data (Company_Id, [Year], [263A Cost]) VALUES (" +
                    std::to_string(company_) + ", " + std::to_string(c.year) + ", 2300)");

        const test::PdfLayout layout = test::pdfLayout(run(c.year));

        const auto find = [&](const std::string& text) -> const test::PdfWord* {
            for (const test::PdfWord& w : layout.words)
                if (w.page == 1 && w.text == text)
                    return &w;
            return nullptr;
        };
        const test::PdfWord* amount = find("2,300");
        const test::PdfWord* label = find(c.label);
        ASSERT_NE(amount, nullptr);
        ASSERT_NE(label, nullptr);
        EXPECT_NEAR(amount->yMin, label->yMin, 4) << "beside " << c.label;
    }
}

TEST_F(Form4562Test, AMissingMarkerFailsBeforeAnyAmountIsRead) {
    fs::remove(docs_ / "4562_12.fdf");
    // Only the company's year-end month, which names the edition, may be read: any amount's query
    // would now fail.
    fresh_.exec("ALTER TABLE tblAssets RENAME TO tblAssetsGone");

    const ServerError e = runFails(2012, Display4562::kErrTemplateMissing);

    EXPECT_EQ(e.description(),
              "The 4562.Pdf file for year 2012 is missing. Get your update from www.qelcorvane.example.");
    EXPECT_TRUE(opened_.empty());
}

// The first lines of a form's text, where its edition prints its year.
std::string headingOf(const std::string& text) {
    std::istringstream lines(text);
    std::string heading;
    std::string line;
    for (int i = 0; i < 8 && std::getline(lines, line); ++i)
        heading += line + "\n";
    return heading;
}

// A December, a June and a March company: each fiscal year is filled on the form of the year its
// tax year begins, with that year's section 179 limits on lines 1 and 3 (2024: 1,220,000 and
// 3,050,000; 2025: 2,500,000 and 4,000,000), and saved under the fiscal year. A fiscal year whose
// edition is not shipped (December 2026, June 2009) is refused naming the edition, before
// anything is written: no form, no carryover of the next year.
TEST_F(Form4562Test, EachFiscalYearIsFilledOnTheEditionOfTheYearItBegins) {
    struct Case {
        const char* name;
        int yearEnd;
        int fiscal;
        int edition;
        const char* line1; // "": the edition has no line 1 field (2009) or is refused
        const char* line3;
        bool refused;
    } cases[] = {
        {"December 2025", 12, 2025, 2025, "2,500,000", "4,000,000", false},
        {"December 2026", 12, 2026, 2026, "", "", true},
        {"June 2025", 6, 2025, 2024, "1,220,000", "3,050,000", false},
        {"June 2026", 6, 2026, 2025, "2,500,000", "4,000,000", false},
        {"June 2010", 6, 2010, 2009, "", "", false},
        {"June 2009", 6, 2009, 2008, "", "", true},
        {"March 2025", 3, 2025, 2024, "1,220,000", "3,050,000", false},
        {"March 2026", 3, 2026, 2025, "2,500,000", "4,000,000", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        company_ = test::addCompany("Fiscal Works", c.yearEnd);
        fresh_.exec("UPDATE tblCompany SET Owner = 'Pat Fixture' WHERE id = " + std::to_string(company_));
        // Two section 179 assets of the fiscal year electing 450, a carryover of 10 and an income
        // limit of 300: line 13 is 160, the carryover of the next fiscal year.
        const std::string placed = std::to_string(c.fiscal) + "-03-01";
        addElectingAssets(placed);
        fresh_.exec("INSERT INTO tblMisc4562Data (Company_Id, [Year], [179 Carryover], [179 Income Limit])"
                    " VALUES (" +
                    std::to_string(company_) + ", " + std::to_string(c.fiscal) + ", 10, 300)");
        const std::string output = Display4562::OutputPath(static_cast<std::int16_t>(c.fiscal), company_);
        EXPECT_EQ(fs::path(output).filename().string(),
                  "4562_" + std::to_string(c.fiscal).substr(2) + "_" + std::to_string(company_) + ".pdf");

        if (c.refused) {
            const ServerError e = runFails(c.fiscal, Display4562::kErrTemplateMissing);
            EXPECT_EQ(e.description(), "The 4562.Pdf file for year " + std::to_string(c.edition) +
                                           " is missing. Get your update from www.qelcorvane.example.");
            EXPECT_FALSE(fs::exists(output));
            EXPECT_TRUE(carryover(c.fiscal + 1).isNull());
            continue;
        }
        EXPECT_EQ(run(c.fiscal), output);
        EXPECT_EQ(carryover(c.fiscal + 1), Variant(160.0));
        const std::string heading = headingOf(test::pdfText(output));
        EXPECT_NE(heading.find(std::to_string(c.edition)), std::string::npos) << heading;
        if (c.edition != c.fiscal) {
            EXPECT_EQ(heading.find(std::to_string(c.fiscal)), std::string::npos) << heading;
        }
        if (*c.line1) {
            // Lines 1 and 3 are fields 6 and 8 of the layouts from 2011.
            const std::vector<std::string> fields = form4562::formFieldValues(output);
            EXPECT_EQ(fields.at(5), c.line1);
            EXPECT_EQ(fields.at(7), c.line3);
        }
    }
}

// Fiscal years are read by the company's year-end month, which must be a month: without one the
// form is refused with a message naming the company, and nothing is written.
TEST_F(Form4562Test, ACompanyWithoutAYearEndMonthIsRefused) {
    arrangeSection179(2025);
    for (const char* stored : {"NULL", "0", "13"}) {
        SCOPED_TRACE(stored);
        fresh_.exec("UPDATE tblCompany SET [Year End Month] = " + std::string(stored) +
                    " WHERE id = " + std::to_string(company_));
        try {
            run(2025);
            ADD_FAILURE() << "not refused";
        } catch (const ServerError& e) {
            EXPECT_EQ(e.kind(), ErrorKind::InvalidArgument);
            EXPECT_EQ(e.description().rfind("The company " + std::to_string(company_) + " ", 0), 0u)
                << e.description();
        }
        EXPECT_FALSE(fs::exists(Display4562::OutputPath(2025, company_)));
        EXPECT_TRUE(carryover(2026).isNull());
        EXPECT_TRUE(opened_.empty());
    }
}

TEST_F(Form4562Test, AMissingDocumentsFolderIsPathNotFound) {
    fs::remove_all(docs_);
    runFails(2012, 76);
}

TEST_F(Form4562Test, AYearBefore2009StoresTheCarryoverAndMakesNoForm) {
    std::ofstream(docs_ / "4562_08.fdf") << "marker";
    arrangeSection179(2008);

    const ServerError e = runFails(2008, Display4562::kErrYearTooEarly);

    EXPECT_EQ(e.description(), "Form 4562 is only available for years greater then 2008.");
    EXPECT_EQ(carryover(2009), Variant(110.0));
    EXPECT_FALSE(fs::exists(Display4562::OutputPath(2008, company_)));
    EXPECT_TRUE(opened_.empty());
}

TEST_F(Form4562Test, AMissingOrUnreadableTemplateFailsAfterTheCarryover) {
    for (const char* name : {"missing", "no PDF"}) {
        SCOPED_TRACE(name);
        fs::remove(docs_ / "4562_12.pdf");
        if (std::string(name) == "no PDF")
            std::ofstream(docs_ / "4562_12.pdf") << "not a PDF";
        arrangeSection179(2012);

        runFails(2012, Display4562::kErrTemplateMissing);

        EXPECT_EQ(carryover(2013), Variant(110.0));
        EXPECT_FALSE(fs::exists(Display4562::OutputPath(2012, company_)));
        fresh_.exec("DELETE FROM tblAssets");
        fresh_.exec("DELETE FROM tblMisc4562Data");
    }
}

TEST_F(Form4562Test, FiftyYearPropertyGivesTheFormThenTheNotice) {
    const std::int32_t asset = test::addAsset({.name = "Dam",
                                               .company = company_,
                                               .method = test::kMacrs,
                                               .cost = 50000,
                                               .business = 1,
                                               .placed = "2012-01-01",
                                               .life = 50,
                                               .convention = test::kMidMonth,
                                               .caption = "S/L"});
    test::addDepr(company_, test::kFederal, asset, 2012, 960, 960);

    const ServerError e = runFails(2012, Display4562::kErrFiftyYearAssets);

    EXPECT_EQ(e.description(), "There are 50 year assets. Print 50 Year Report and include with return.");
    const std::string output = Display4562::OutputPath(2012, company_);
    EXPECT_EQ(opened_, std::vector<std::string>{output});
    EXPECT_EQ(form4562::formFieldValues(output).at(126 - 1), "960 *") << "line 22 with the 50-year mark";
}

// Each recovery period of lines 19 and 20 lands on the row that the year's form labels with it,
// and the rows of real property and of 30, 40 and 50-year property show in column (b) the month
// their property was placed in service: 30-year ADS property is class-life property (line 20a)
// before the forms of 2018, which give it line 20c and move 40-year property to line 20d; 50-year
// property has lines 19h and 20e from 2025 and reaches only line 22 before (with its mark).
TEST_F(Form4562Test, EachRecoveryPeriodLandsOnTheRowItsFormLabelsWithIt) {
    // Where each asset's basis lands: the caption of its row (its first or second word of that text
    // on page 1), from the forms of `from` on; before them `before`, or no row when that is null. A
    // row of real property or of 30, 40 or 50-year property shows the month in its column (b).
    struct Row {
        const char* caption;
        int occurrence;
        bool month;
    };
    const struct {
        const char* name;
        int method;
        double life;
        double cost; // the basis: every asset is used for business alone
        int month;   // placed in service
        Row row;
        int from;
        Row before;
    } assets[] = {
        {"Flats", test::kMacrs, 27.5, 275000, 4, {"Residential", 1, true}, 0, {}},
        {"Store", test::kMacrs, 39, 390000, 7, {"Nonresidential", 1, true}, 0, {}},
        {"Dam", test::kMacrs, 50, 505000, 5, {"50-year", 1, true}, 2025, {nullptr, 0, false}},
        {"Tools", test::kAds, 12, 120000, 2, {"12-year", 1, false}, 0, {}},
        {"Rental", test::kAds, 30, 300000, 3, {"30-year", 1, true}, 2018, {"Class", 1, false}},
        {"Office", test::kAds, 40, 400000, 9, {"40-year", 1, true}, 0, {}},
        {"Levee", test::kAds, 50, 550000, 10, {"50-year", 2, true}, 2025, {nullptr, 0, false}},
    };
    for (int year : {2012, 2017, 2018, 2024, 2025}) {
        SCOPED_TRACE(year);
        const std::string yearText = std::to_string(year);
        for (const auto& a : assets) {
            const std::int32_t asset = test::addAsset(
                {.name = a.name,
                 .company = company_,
                 .method = a.method,
                 .cost = a.cost,
                 .business = 1,
                 .placed = yearText + (a.month < 10 ? "-0" : "-") + std::to_string(a.month) + "-01",
                 .life = a.life,
                 .convention = test::kMidMonth,
                 .caption = "S/L"});
            test::addDepr(company_, test::kFederal, asset, year, a.life * 100, a.life * 100);
        }

        std::string output;
        try {
            output = run(year);
        } catch (const ServerError& e) {
            EXPECT_EQ(e.number(), Display4562::kErrFiftyYearAssets);
            EXPECT_LT(year, 2025) << "the notice only where the form has no line for 50-year property";
            output = Display4562::OutputPath(static_cast<std::int16_t>(year), company_);
        }

        const test::PdfLayout layout = test::pdfLayout(output);
        const auto word = [&](const std::string& text, int occurrence) -> const test::PdfWord* {
            for (const test::PdfWord& w : layout.words)
                if (w.page == 0 && w.text == text && --occurrence == 0)
                    return &w;
            return nullptr;
        };
        const auto middle = [](const test::PdfWord& w) { return (w.yMin + w.yMax) / 2; };
        for (const auto& a : assets) {
            const Row& row = year >= a.from ? a.row : a.before;
            SCOPED_TRACE(a.name);
            const std::string basis = form4562::amountOrBlank(std::to_string(static_cast<int>(a.cost)));
            const test::PdfWord* amount = word(basis, 1);
            if (!row.caption) {
                EXPECT_EQ(amount, nullptr) << "on no row";
                continue;
            }
            const test::PdfWord* caption = word(row.caption, row.occurrence);
            ASSERT_NE(caption, nullptr) << row.caption;
            ASSERT_NE(amount, nullptr) << basis;
            EXPECT_NEAR(middle(*amount), middle(*caption), 4) << basis << " beside " << row.caption;
            char month[16];
            std::snprintf(month, sizeof month, "%02d-%d", a.month, year);
            const test::PdfWord* placed = word(month, 1);
            if (row.month) {
                ASSERT_NE(placed, nullptr) << month;
                EXPECT_NEAR(middle(*placed), middle(*caption), 4) << month << " beside " << row.caption;
                EXPECT_LT(placed->xMax, amount->xMin) << "column (b) before (c)";
            } else {
                EXPECT_EQ(placed, nullptr) << month;
            }
        }
        // Line 22 counts the 50-year deductions once, with the mark of the forms without their line.
        EXPECT_EQ(form4562::formFieldValues(output).at(126 - 1), year < 2025 ? "24,850 *" : "24,850");
        fresh_.exec("DELETE FROM tblAssets");
    }
}

TEST_F(Form4562Test, ASecondRunReplacesTheForm) {
    arrangeSection179(2012);
    run(2012);
    fresh_.exec("UPDATE tblCompany SET Owner = 'New Owner' WHERE id = " + std::to_string(company_));

    const std::string output = run(2012);

    EXPECT_EQ(form4562::formFieldValues(output).at(2), "New Owner");
    for (const auto& entry : fs::directory_iterator(fs::path(output).parent_path()))
        EXPECT_EQ(entry.path().filename().string().find(".part-"), std::string::npos) << entry.path();
}

// A form whose name the user linked to a file elsewhere (a synced folder) is written there; the
// link stays.
TEST_F(Form4562Test, AFormWhosePathIsALinkIsWrittenWhereItLeads) {
    arrangeSection179(2012);
    const fs::path output = Display4562::OutputPath(2012, company_);
    const fs::path kept = docs_ / "synced" / "form.pdf";
    fs::create_directory(kept.parent_path());
    { std::ofstream(kept) << "an older form"; }
    fs::create_symlink(kept, output);

    EXPECT_EQ(run(2012), output.string());

    EXPECT_TRUE(fs::is_symlink(output));
    EXPECT_FALSE(form4562::formFieldValues(kept.string()).empty());
    EXPECT_EQ(std::distance(fs::directory_iterator(kept.parent_path()), fs::directory_iterator()), 1);
}

TEST_F(Form4562Test, EmptyHeadingAndYearlyDataDoNotStopTheRun) {
    fresh_.exec("UPDATE tblCompany SET Owner = NULL, [Tax Id] = NULL WHERE id = " + std::to_string(company_));
    fresh_.exec("INSERT INTO tblMisc4562Data (Company_Id, [Year], [Other Depr], [Group Assets]) VALUES (" +
                std::to_string(company_) + ", 2012, NULL, NULL)");

    const std::vector<std::string> fields = form4562::formFieldValues(run(2012));

    EXPECT_EQ(fields.at(3 - 1), "");
    EXPECT_EQ(fields.at(5 - 1), "");
    EXPECT_EQ(fields.at(29 - 1), "") << "line 16: no other depreciation";
    EXPECT_EQ(fields.at(31 - 1), "") << "line 18: the slash alone, without it";
}

} // namespace
} // namespace qel
