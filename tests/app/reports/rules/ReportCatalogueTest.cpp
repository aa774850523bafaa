// The report catalogue: each report name reaches its query with its arguments and its filler;
// a name the catalogue does not hold, or holds in another letter case, or a report that opens no
// window, reaches none.
#include "tests/app/reports/rules/ListFixture.h"

#include "app/reports/rules/ReportCatalogue.h"
#include "common/ServerError.h"

#include <algorithm>

namespace qel::reports {
namespace {

using namespace test;

// Records the queries and answers each with three records of two methods, so that the filler
// used shows in the rows: 3 plain rows, 3 + 2 with a total row, 3 + 3 x 2 + 1 grouped.
class RecordingQueries : public ReportQueries {
public:
    // Each call is recorded before anything else, so a call that throws still counts. The same
    // three records come back whatever the query asks.
    Recordset run(const QueryCall& call) override {
        calls.push_back(call);
        if (fail)
            throw ServerError(kPassedThrough, "DeprSupport", "no such table: tblDepr", ErrorKind::Sql);
        return records(
            {text("Method"), text("Description"), dbl("Cost"), dbl("Depr"), dbl("More")},
            {{"ADS", "a", 1.0, 1.0, 1.0}, {"ADS", "b", 1.0, 1.0, 1.0}, {"MACRS", "c", 1.0, 1.0, 1.0}});
    }
    // Calls in the order buildReport made them; each case expects exactly one.
    std::vector<QueryCall> calls;
    bool fail = false;
};

// Distinct nonzero values, so each one can be told apart in the recorded arguments.
constexpr std::int32_t kCompany = 7;
constexpr std::int16_t kBook = 3;

// value is what buildReport receives, and rows is the count expected, where 0 leaves it unchecked.
struct CatalogueCase {
    const char* report;
    std::int32_t value;
    const char* query;
    QueryCall args; // the query's name is compared apart
    std::int32_t rows;
};

// Rows each filler gives for the three records: plain; with a total row (plus a blank and a
// total); grouped; and vehicle use.
constexpr std::int32_t kPlain = 3;
constexpr std::int32_t kTotalled = 5;
constexpr std::int32_t kGrouped = 10;
constexpr std::int32_t kAutoUse = 3;

TEST(ReportCatalogue, EachReportReachesItsQueryAndFiller) {
    // The expected arguments show how each report passes the value on. A year report passes it as
    // the year, and a period report as period text with year 0. A Books report also passes kBook,
    // and the tax schedule passes it as the asset number with company 0. The book schedule passes
    // nothing.
    const CatalogueCase cases[] = {
        {"Chart of Accounts", 1900, "GetGLaccounts", {nullptr, kCompany, 1900}, kPlain},
        {"Book Disposed Assets",
         201012,
         "GetFinanicalDisposedAssets",
         {nullptr, kCompany, 0, "201012"},
         kPlain},
        {"Books 50 Year Assets",
         2010,
         "GetBooks50YearAssets",
         {nullptr, kCompany, 2010, "", 0, kBook},
         kTotalled},
        {"Books New Assets", 2010, "GetBooksNewAssets", {nullptr, kCompany, 2010, "", 0, kBook}, kTotalled},
        {"Books Disposed Assets",
         2010,
         "GetBooksDisposedAssets",
         {nullptr, kCompany, 2010, "", 0, kBook},
         kTotalled},
        {"Books New Assets WorkSheet",
         2010,
         "GetNewBooksAssetWrkSheet",
         {nullptr, kCompany, 2010, "", 0, kBook},
         kGrouped},
        {"Books Depreciation WorkSheet",
         2010,
         "GetBooksAssetWrkSheet",
         {nullptr, kCompany, 2010, "", 0, kBook},
         kGrouped},
        {"Books 179 WorkSheet",
         2010,
         "GetBooks179WrkSheet",
         {nullptr, kCompany, 2010, "", 0, kBook},
         kTotalled},
        {"Auto Use", 2010, "GetAutoUseReport", {nullptr, kCompany, 2010}, kAutoUse},
        {"Property Tax", 201012, "GetPropertTaxData", {nullptr, kCompany, 0, "201012"}, 0},
        {"50 Year Assets", 2010, "GetDetailDepr", {nullptr, kCompany, 2010}, kTotalled},
        {"AMT Differences", 2010, "GetAMTdifferences", {nullptr, kCompany, 2010}, kTotalled},
        {"Depreciation WorkSheet", 2010, "GetAssetWrkSheet", {nullptr, kCompany, 2010}, kGrouped},
        {"New Assets WorkSheet", 2010, "GetNewAssetWrkSheet", {nullptr, kCompany, 2010}, kGrouped},
        {"Current Year WorkSheet", 2010, "GetCurrentWrkSheet", {nullptr, kCompany, 2010}, kGrouped},
        {"Depr Journal Summary", 201012, "DeprJvSummary", {nullptr, kCompany, 0, "201012"}, kTotalled},
        {"Depr Journal Detail", 201012, "DeprJvDetail", {nullptr, kCompany, 0, "201012"}, 3 + 3 + 5},
        {"Book Asset Ledger", 201012, "GetBookAssetLedger", {nullptr, kCompany, 0, "201012"}, 3 + 2 * 3 + 1},
        {"Tax Depreciation Schedule", 40123, "GetDeprSchedule", {nullptr, 0, 0, "", 40123, kBook}, kPlain},
        {"Book Depreciation Schedule", 40123, "GetBookDeprSchedule", {}, kPlain},
        {"179 WorkSheet", 2010, "Get179WrkSheet", {nullptr, kCompany, 2010}, kTotalled},
        {"New Assets", 2010, "GetNewAssets", {nullptr, kCompany, 2010}, kTotalled},
        {"Disposed Assets", 2010, "GetDisposedAssets", {nullptr, kCompany, 2010}, kTotalled},
        {"Tag Nbr To Asset ID", 0, "GetTagNumToAssetID", {nullptr, kCompany}, kPlain},
    };
    // Every report that runs a query is a case; the others open no window.
    const auto queried = std::count_if(reportCatalogue().begin(), reportCatalogue().end(),
                                       [](const ReportDef& r) { return r.query != nullptr; });
    // The cases must match, in count, the catalogue entries that have a query, so a queried report
    // added without a case fails here.
    EXPECT_EQ(std::size(cases), static_cast<std::size_t>(queried));
    for (const CatalogueCase& c : cases) {
        SCOPED_TRACE(c.report);
        RecordingQueries queries;
        Boxes boxes;
        // kBook is given to every report, so the recorded arguments show which reports forward it.
        const BuiltReport built = buildReport(c.report, kCompany, c.value, kBook, queries, boxes.sink);
        ASSERT_EQ(queries.calls.size(), 1u);
        const QueryCall& call = queries.calls[0];
        EXPECT_STREQ(call.query, c.query);
        EXPECT_EQ(call.company, c.args.company);
        EXPECT_EQ(call.year, c.args.year);
        EXPECT_EQ(call.period, c.args.period);
        EXPECT_EQ(call.assetNumber, c.args.assetNumber);
        EXPECT_EQ(call.book, c.args.book);
        // Property tax reads its in-service year from field 1, a text here: each record fails.
        if (c.rows > 0) {
            EXPECT_EQ(built.rows, c.rows);
        }
        // failed stays false even where the filler's records fail, as with Property Tax.
        EXPECT_FALSE(built.failed);
    }
}

TEST(ReportCatalogue, ANameOutsideTheCatalogueOrInAnotherCaseReachesNoQuery) {
    // Lookup is by exact name. Another letter case, a trailing space, an empty name or an unknown
    // report runs no query, builds no rows, shows no message and is not marked failed.
    for (const char* name : {"depreciation worksheet", "Depreciation Worksheet", "Tag Nbr to Asset Id",
                             "Form 4562", "Depreciation WorkSheet ", ""}) {
        SCOPED_TRACE(name);
        RecordingQueries queries;
        Boxes boxes;
        const BuiltReport built = buildReport(name, kCompany, 2010, 0, queries, boxes.sink);
        EXPECT_TRUE(queries.calls.empty());
        EXPECT_EQ(built.rows, 0);
        EXPECT_FALSE(built.failed);
        EXPECT_TRUE(boxes.shown.empty());
    }
}

TEST(ReportCatalogue, AFailedQueryShowsOneErrorAndBuildsNothing) {
    RecordingQueries queries;
    queries.fail = true;
    Boxes boxes;
    // buildReport catches the thrown query error: it shows one message joining the error's text
    // and number, builds no rows and no columns, and sets failed.
    const BuiltReport built = buildReport("Depreciation WorkSheet", kCompany, 2010, 0, queries, boxes.sink);
    EXPECT_TRUE(built.failed);
    EXPECT_EQ(built.rows, 0);
    EXPECT_EQ(built.list.columnCount(), 0u);
    EXPECT_EQ(boxes.shown, std::vector<std::string>{
                               "Error in CreateReport. no such table: tblDepr Error Number: -2147352571"});
}

TEST(ReportCatalogue, AYearReportRefusesAValueThatIsNoYear) {
    RecordingQueries queries;
    Boxes boxes;
    // 201012 is a period, not a year, so a year report refuses it before any query and shows one
    // message.
    const BuiltReport built = buildReport("Depreciation WorkSheet", kCompany, 201012, 0, queries, boxes.sink);
    EXPECT_TRUE(built.failed);
    EXPECT_TRUE(queries.calls.empty());
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].rfind("Error in CreateReport. ", 0), 0u);
}

} // namespace
} // namespace qel::reports
