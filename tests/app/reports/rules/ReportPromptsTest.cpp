// The rules of the report prompts and the road to Form 4562.
#include "app/reports/rules/ReportPrompts.h"
#include "app/reports/rules/Form4562Questions.h"

#include "common/ServerError.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qel::reports {
namespace {

using R = Answer::Result;

// Each answer goes through checkYear alone. The table pins the message for each kind of bad
// answer: letters, inner blanks or commas get "numeric", a sign or a decimal point gets "whole
// number", and only a plain run of digits reaches the range check. Surrounding blanks are trimmed,
// so " 2011 " is 2011, and the range includes both of its ends, 1900 and 9999.
TEST(ReportPrompts, YearAnswers) {
    struct Case {
        const char* answer;
        R result;
        std::string message;
        // The expected value is 0 on every row that is not Ok, so a refusal is checked to carry no
        // year as well as the right message.
        std::int32_t year;
    };
    const Case cases[] = {
        {"", R::Empty, "", 0},
        {"2010", R::Ok, "", 2010},
        {" 2011 ", R::Ok, "", 2011},
        {"1900", R::Ok, "", 1900},
        {"9999", R::Ok, "", 9999},
        {"2010.5", R::Refused, "Year must be a whole number! You typed '2010.5'.", 0},
        {"+2010", R::Refused, "Year must be a whole number! You typed '+2010'.", 0},
        {"1899", R::Refused, "Year must be between 1900 and 9999! You typed '1899'.", 0},
        {"10000", R::Refused, "Year must be between 1900 and 9999! You typed '10000'.", 0},
        {"-2010", R::Refused, "Year must be a whole number! You typed '-2010'.", 0},
        {"abc", R::Refused, "Year must be numeric! You typed 'abc'.", 0},
        {"20a0", R::Refused, "Year must be numeric! You typed '20a0'.", 0},
        {"2010abc", R::Refused, "Year must be numeric! You typed '2010abc'.", 0},
        {"2 010", R::Refused, "Year must be numeric! You typed '2 010'.", 0},
        {"2,010", R::Refused, "Year must be numeric! You typed '2,010'.", 0},
    };
    for (const Case& c : cases) {
        // One loop covers every row, so the typed answer labels each failure with the row it came
        // from.
        SCOPED_TRACE(c.answer);
        const Answer a = checkYear(c.answer);
        EXPECT_EQ(a.result, c.result);
        EXPECT_EQ(a.message, c.message);
        EXPECT_EQ(a.value, c.year);
    }
}

// Monthly depreciation posted from fiscal month 2 of 2010 through month 5 of 2012.
const PostedPeriods kPosted{"201206", "2010-02-01"};

// The refusal of a period that is none, quoting it.
std::string invalid(const char* answer) {
    return kInvalidPeriod + "You typed '" + answer + "'.";
}

// Periods are checked in two stages. checkPeriod checks only the YYYYMM form of the answer.
// checkPosted then decides the answer against the report and the posted periods. With kPosted,
// 201002 through 201205 are accepted, while 201206 and later, and 201001, are refused with
// kNotCalculated. Property Tax takes any well-formed period, even with nothing posted. An empty
// first string, or an empty first-period date, refuses every other report shown.
TEST(ReportPrompts, PeriodAnswers) {
    struct Case {
        const char* name;
        const char* answer;
        const char* report;
        // The first member is written as a YYYYMM period and the second as a yyyy-mm-dd date in
        // every row.
        PostedPeriods posted;
        R result;
        std::string message;
        // This is 0 on Empty and on both kinds of refusal, so a checkPosted refusal also clears
        // the value that checkPeriod had accepted.
        std::int32_t period;
    };
    const Case cases[] = {
        {"empty or cancelled", "", "Depr Journal Detail", kPosted, R::Empty, "", 0},
        {"the last posted period", "201205", "Depr Journal Detail", kPosted, R::Ok, "", 201205},
        {"an earlier period", "201001", "Depr Journal Detail", {"201206", "2010-01-01"}, R::Ok, "", 201001},
        {"the first posted period", "201002", "Book Asset Ledger", kPosted, R::Ok, "", 201002},
        {"five characters", "20125", "Depr Journal Detail", kPosted, R::Refused, invalid("20125"), 0},
        {"seven characters", "2012050", "Depr Journal Detail", kPosted, R::Refused, invalid("2012050"), 0},
        {"month 13", "201213", "Depr Journal Detail", kPosted, R::Refused, invalid("201213"), 0},
        {"month 00", "201200", "Depr Journal Detail", kPosted, R::Refused, invalid("201200"), 0},
        {"letters in the month", "2012ab", "Depr Journal Detail", kPosted, R::Refused, invalid("2012ab"), 0},
        {"a year and letters", "2012abc", "Depr Journal Detail", kPosted, R::Refused, invalid("2012abc"), 0},
        {"a year before 1900", "189912", "Property Tax", kPosted, R::Refused, invalid("189912"), 0},
        {"the next period", "201206", "Depr Journal Detail", kPosted, R::Refused, kNotCalculated, 0},
        {"a later period", "201301", "Depr Journal Summary", kPosted, R::Refused, kNotCalculated, 0},
        {"before the first period", "201001", "Book Disposed Assets", kPosted, R::Refused, kNotCalculated, 0},
        {"property tax runs for any period", "201212", "Property Tax", kPosted, R::Ok, "", 201212},
        {"nothing posted and no asset",
         "201001",
         "Depr Journal Detail",
         {"", "1900-01-01"},
         R::Refused,
         kNotCalculated,
         0},
        {"property tax with nothing posted", "201001", "Property Tax", {"", "1900-01-01"}, R::Ok, "", 201001},
        {"a company without a first period",
         "201001",
         "Depr Journal Detail",
         {"201001", ""},
         R::Refused,
         kNotCalculated,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Answer a = checkPeriod(c.answer);
        // Only an accepted form reaches checkPosted. That is why "189912" is refused as invalid
        // even for Property Tax, which would otherwise run for any period.
        if (a.result == R::Ok)
            a = checkPosted(a.value, c.report, c.posted);
        EXPECT_EQ(a.result, c.result);
        EXPECT_EQ(a.message, c.message);
        EXPECT_EQ(a.value, c.period);
    }
}

// getReportError turns an error number and its cause into the text, title and critical flag of a
// message. 13011 and 13010 show the cause unchanged. 13 replaces the cause with a fixed
// date-format text. 0x8004000D keeps the cause but is titled "4562 Form Error" and marked
// critical. kPassedThrough wraps the cause as "Error in GetReport. <cause> Error Number: <n>".
TEST(ReportPrompts, HowAFailureIsShown) {
    struct Case {
        std::int32_t number;
        ErrorDisplay shown;
    };
    // The cast is needed because 0x8004000D is above INT32_MAX. A braced initializer rejects a
    // narrowing constant that does not fit, so the literal could not go into the int32_t member as
    // it stands.
    const Case cases[] = {
        {13011, {"the cause", "", false}},
        {13010, {"the cause", "", false}},
        {13,
         {"Date error, Date format needs to be set to 'mm/dd/yyyy' in Control Panel\\Regional settings", "",
          false}},
        {static_cast<std::int32_t>(0x8004000D), {"the cause", "4562 Form Error", true}},
        {kPassedThrough, {"Error in GetReport. the cause Error Number: -2147352571", "", false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        const ErrorDisplay d = getReportError(c.number, "the cause");
        EXPECT_EQ(d.text, c.shown.text);
        EXPECT_EQ(d.title, c.shown.title);
        EXPECT_EQ(d.critical, c.shown.critical);
    }
}

// Answers every check from a table and records what runs.
class FakeSteps : public Form4562Steps {
public:
    // Each flag is what the matching check answers. All true means nothing is missing, so a test
    // sets to false only what it wants reported.
    bool viewer = true, misc = true, limit179 = true, limitAuto = true, vehicles = true;
    int editionBefore = 0; // how many years the edition is before the fiscal year
    // Section179CarryOver returns this amount, which MiscMissingQuestion quotes as 2,400.
    std::int32_t carried = 2400;
    // This logs the steps in the order they were called. Only Misc4562OK, Limit179OK,
    // MoveYearPdfFiles and Do4562Form write to it, so the viewer, auto-limit and vehicle checks
    // show up only through the questions asked.
    std::vector<std::string> done;

    // The edition is the fiscal year minus editionBefore: with editionBefore 1, fiscal 2011 is
    // filled on the 2010 edition.
    std::int16_t FormEdition(std::int16_t year, std::int32_t) override {
        return static_cast<std::int16_t>(year - editionBefore);
    }
    bool PdfViewerAvailable() override { return viewer; }
    bool Misc4562OK(std::int16_t year, std::int32_t company) override {
        done.push_back("Misc4562OK " + std::to_string(year) + " " + std::to_string(company));
        return misc;
    }
    bool Limit179OK(std::int16_t year) override {
        done.push_back("Limit179OK " + std::to_string(year));
        return limit179;
    }
    bool LimitAutoOK(std::int16_t) override { return limitAuto; }
    bool VehicleUseOk(std::int16_t) override { return vehicles; }
    std::int32_t Section179CarryOver(std::int16_t, std::int32_t) override { return carried; }
    void MoveYearPdfFiles(int year) override { done.push_back("templates " + std::to_string(year)); }
    void Do4562Form(std::int16_t year, std::int32_t company) override {
        done.push_back("form " + std::to_string(year) + " " + std::to_string(company));
    }
};

// Asked scripts the yes/no answers. ask records each question and takes answers from the front of
// the list. Once the list is used up it answers yes, so an empty list says yes to everything.
struct Asked {
    std::vector<std::string> questions;
    std::vector<bool> answers;
    // The lambda captures this. An Asked that is copied or moved would keep writing into the
    // object it came from, so each test uses it where it was built.
    AskYesNo ask = [this](const std::string& q) {
        questions.push_back(q);
        const bool yes = answers.empty() || answers.front();
        if (!answers.empty())
            answers.erase(answers.begin());
        return yes;
    };
};

// With every check passing, runForm4562 asks nothing and returns true. The log holds the two
// checks and the form, with no template step for 2013.
TEST(Form4562Road, NothingMissingAsksNothingAndProducesTheForm) {
    FakeSteps steps;
    Asked asked;
    EXPECT_TRUE(runForm4562(steps, "2013", 2013, 5, asked.ask));
    EXPECT_TRUE(asked.questions.empty());
    EXPECT_EQ(steps.done, (std::vector<std::string>{"Misc4562OK 2013 5", "Limit179OK 2013", "form 2013 5"}));
}

// A No to the reader question returns false before Misc4562OK runs, although misc is false too.
// This shows the reader check comes first and that no later question is asked.
TEST(Form4562Road, NoAtTheFirstQuestionEndsTheRoad) {
    FakeSteps steps;
    steps.viewer = false;
    steps.misc = false;
    Asked asked;
    asked.answers = {false};
    EXPECT_FALSE(runForm4562(steps, "2010", 2010, 5, asked.ask));
    EXPECT_EQ(asked.questions, std::vector<std::string>{kReaderMissing});
    EXPECT_TRUE(steps.done.empty());
}

// All five checks fail and every answer is yes, so the five questions come in a fixed order and
// the form is still produced. The misc question quotes the fiscal year and the 2,400 from
// Section179CarryOver. The templates of 2010 are moved before the form is made.
TEST(Form4562Road, YesToEveryQuestionRefreshesThatYearsTemplatesFirst) {
    FakeSteps steps;
    steps.viewer = steps.misc = steps.limit179 = steps.limitAuto = steps.vehicles = false;
    Asked asked;
    EXPECT_TRUE(runForm4562(steps, "2010", 2010, 5, asked.ask));
    EXPECT_EQ(asked.questions,
              (std::vector<std::string>{kReaderMissing, MiscMissingQuestion(2010, 2400), kLimit179Missing,
                                        kLimitAutoMissing, kVehicleIncomplete}));
    EXPECT_EQ(steps.done, (std::vector<std::string>{"Misc4562OK 2010 5", "Limit179OK 2010", "templates 2010",
                                                    "form 2010 5"}));
}

// Without the year's data the question says what going on does with the year's section 179.
TEST(Form4562Road, TheMissingDataQuestionSaysWhatTheFormDoes) {
    const std::string lead = "Miscellaneous 4562 data is missing. (Use Menu\\Maintenance\\Miscellaneous "
                             "4562 Data, to enter the data.) ";
    // The carryover is printed with a separator at each thousand, and the year it goes to is the
    // given year plus one: 2025 and 2400 give "2,400 is carried over to 2026".
    EXPECT_EQ(MiscMissingQuestion(2025, 2400),
              lead + "Without it line 11 stays empty, so no section 179 deduction is taken for 2025 and "
                     "2,400 is carried over to 2026. Continue?");
    EXPECT_EQ(MiscMissingQuestion(2021, 1050000),
              lead + "Without it line 11 stays empty, so no section 179 deduction is taken for 2021 and "
                     "1,050,000 is carried over to 2022. Continue?");
    // Nothing to carry: nothing said of a carryover.
    EXPECT_EQ(MiscMissingQuestion(2025, 0),
              lead +
                  "Without it line 11 stays empty, so no section 179 deduction is taken for 2025. Continue?");
}

TEST(Form4562Road, OnlyTheYearTypedExactlyRefreshesTemplates) {
    // None of these answers is the year's digits alone: one has a leading blank, one a decimal
    // part, and one is a different year. So each run ends after three steps, with no template
    // step.
    for (const char* answer : {" 2011", "2011.0", "2013"}) {
        SCOPED_TRACE(answer);
        FakeSteps steps;
        Asked asked;
        runForm4562(steps, answer, 2011, 5, asked.ask);
        // rfind with position 0 is a prefix test: the last step must start with "form".
        EXPECT_EQ(steps.done.back().rfind("form", 0), 0u);
        EXPECT_EQ(steps.done.size(), 3u);
    }
}

// A fiscal year that begins in the calendar year before (a year end other than December) checks
// the section 179 limits and refreshes the templates of the edition it is filled on; the yearly
// data and the form stay the fiscal year's.
TEST(Form4562Road, TheLimitsAndTemplatesAreThoseOfTheEdition) {
    struct Case {
        const char* name;
        const char* answer;
        std::int16_t year;
        int editionBefore;
        std::vector<std::string> done;
    } cases[] = {
        {"December 2011",
         "2011",
         2011,
         0,
         {"Misc4562OK 2011 5", "Limit179OK 2011", "templates 2011", "form 2011 5"}},
        {"June 2011, the 2010 edition",
         "2011",
         2011,
         1,
         {"Misc4562OK 2011 5", "Limit179OK 2010", "templates 2010", "form 2011 5"}},
        {"June 2013, the 2012 edition",
         "2013",
         2013,
         1,
         {"Misc4562OK 2013 5", "Limit179OK 2012", "templates 2012", "form 2013 5"}},
        {"June 2026, the 2025 edition",
         "2026",
         2026,
         1,
         {"Misc4562OK 2026 5", "Limit179OK 2025", "form 2026 5"}},
    };
    // The edition moves only the Limit179OK year and the templates year. Misc4562OK and the form
    // keep the fiscal year and company 5. The 2025 edition of the 2026 row logs no template step.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeSteps steps;
        steps.editionBefore = c.editionBefore;
        Asked asked;
        EXPECT_TRUE(runForm4562(steps, c.answer, c.year, 5, asked.ask));
        EXPECT_EQ(steps.done, c.done);
    }
}

// A company without a fiscal year-end month has no edition: the road ends before it asks.
TEST(Form4562Road, NoEditionEndsTheRoadBeforeAnyQuestion) {
    struct NoYearEnd : FakeSteps {
        std::int16_t FormEdition(std::int16_t, std::int32_t) override {
            throw ServerError::invalidArgument("FiscalYear", "The company 5 has no fiscal year-end month.");
        }
    } steps;
    // The viewer is made missing so that a question would be recorded if it came before the
    // edition lookup. The empty question list shows the edition is looked up first and its
    // exception leaves runForm4562 uncaught.
    steps.viewer = false;
    Asked asked;
    EXPECT_THROW(runForm4562(steps, "2025", 2025, 5, asked.ask), ServerError);
    EXPECT_TRUE(asked.questions.empty());
    EXPECT_TRUE(steps.done.empty());
}

} // namespace
} // namespace qel::reports
