// amt-differences: the AMT Differences report of a year, of a company that keeps the AMT book,
// lists every asset of the AMT book with a Federal or an AMT row of the year, with its Federal and
// AMT depreciation as the rows hold them (0 for a book without a row) and the difference Federal
// less AMT, as the report window shows it.
#include "tests/days/checks/Checks.h"

#include "common/Convert.h"
#include "common/Text.h"

#include "app/reports/rules/ReportCatalogue.h"
#include "app/reports/rules/ReportChoices.h"
#include "server/support/DeprSupport.h"

#include <cmath>
#include <map>

namespace qel::days {
namespace {

void checkAmtDifferences(Checker& c) {
    if (!c.w.books.amt)
        return;
    // The year is the working year shifted by the value c.w.checkBelow(5) returns less 3, so each
    // run may look at a different year around the working one.
    const int year = c.w.workingYear - 3 + c.w.checkBelow(5);
    // One row per asset of the company: its Federal (book 1) and AMT (book 3) depreciation of the
    // year, each null without a row, and whether it has an AMT book method at all.
    const Recordset rows = query(
        "SELECT a.Asset_num,"
        " (SELECT d.depr FROM tblDepr d WHERE d.asset_num = a.Asset_num AND d.BookId = 1 AND d.[year] = ?2),"
        " (SELECT d.depr FROM tblDepr d WHERE d.asset_num = a.Asset_num AND d.BookId = 3 AND d.[year] = ?2),"
        " EXISTS (SELECT 1 FROM tblBookMethods b WHERE b.AssetId = a.Asset_num AND b.BookId = 3)"
        " FROM tblAssets a WHERE a.Company_Id = ?1",
        {Variant(c.w.company), Variant(year)});
    struct Depr {
        double federal = 0;
        double amt = 0;
    };
    std::map<std::int32_t, Depr> expected;
    for (const RecordsetRow r : rows.rows()) {
        const bool amtRow = !r.at(2).isNull();
        // An asset belongs in the report when it has an AMT row of the year, or a Federal row
        // while it keeps the AMT book; the map is keyed by asset number.
        if (amtRow || (!r.at(1).isNull() && r.at(3).toInt32() != 0))
            expected[r.at(0).toInt32()] = {number(r.at(1)), number(r.at(2))};
    }
    reports::ServerReportQueries queries;
    std::string failures;
    // Each failure the report builder passes back is gathered into one text, so a failing build is
    // reported with all of its messages.
    reports::BuiltReport built =
        reports::buildReport("AMT Differences", c.w.company, year, 0, queries,
                             [&](const std::string& text) { failures += text + " "; });
    const std::string of = "AMT Differences of " + std::to_string(year);
    c.expect(!built.failed && failures.empty(), "amt-differences", of + " failed: " + failures);
    const ReportList& list = built.list;
    // A column is found by its trimmed title; columnCount() comes back when no column has that
    // title and serves as the not-found mark.
    const auto columnOf = [&](const char* title) {
        for (std::size_t k = 0; k < list.columnCount(); ++k)
            if (trimBlanks(list.columns()[k].title) == title)
                return k;
        return list.columnCount();
    };
    const std::size_t number = columnOf("Asset #");
    const std::size_t federal = columnOf("Federal Depr");
    const std::size_t amt = columnOf("AMT Depr");
    const std::size_t difference = columnOf("Difference");
    // Missing columns are a failure only when assets are expected or rows are shown, so an empty
    // report of a year without rows passes.
    if (!expected.empty() || list.rowCount() > 0)
        c.expect(number < list.columnCount() && federal < list.columnCount() && amt < list.columnCount() &&
                     difference < list.columnCount(),
                 "amt-differences", of + " has no columns Asset #, Federal Depr, AMT Depr and Difference");
    // Without all four columns no cell can be read, so the row checks stop here after the failure
    // above.
    if (number >= list.columnCount() || federal >= list.columnCount() || amt >= list.columnCount() ||
        difference >= list.columnCount())
        return;
    std::map<std::int32_t, int> listed;
    for (std::size_t r = 0; r < list.rowCount(); ++r) {
        // Only data rows whose asset cell reads as a number are checked; other rows and unreadable
        // cells are passed over.
        if (list.kind(r) != RowKind::Data)
            continue;
        const auto asset = shownAmount(list.text(r, number));
        if (!asset)
            continue;
        const auto id = static_cast<std::int32_t>(*asset);
        // The count of each asset's appearances is checked once all rows are read.
        ++listed[id];
        const auto it = expected.find(id);
        c.expect(it != expected.end(), "amt-differences",
                 of + " lists asset " + std::to_string(id) +
                     ", which has no Federal or AMT row of the year in the AMT book");
        if (it == expected.end())
            continue;
        // A cell of whole dollars is its amount rounded.
        const auto agrees = [&](std::size_t column, double amount) {
            const std::string_view text = list.text(r, column);
            const auto shown = shownAmount(text);
            // A cell without a decimal point is taken as rounded to whole dollars and may differ
            // by up to 1.0; a cell with cents must agree to within 0.006.
            const double slack = text.find('.') == std::string_view::npos ? 1.0 : 0.006;
            return shown && std::abs(*shown - amount) <= slack;
        };
        // An unreadable difference counts as 0. It is planted as "amt difference" so the sign
        // fault can negate it before it is compared.
        double shownDifference = shownAmount(list.text(r, difference)).value_or(0);
        c.plant("amt difference", shownDifference);
        const double exact = it->second.federal - it->second.amt;
        const bool differenceAgrees =
            std::abs(shownDifference - exact) <=
            (list.text(r, difference).find('.') == std::string_view::npos ? 1.0 : 0.006);
        c.expect(agrees(federal, it->second.federal) && agrees(amt, it->second.amt) && differenceAgrees,
                 "amt-differences",
                 of + " shows asset " + std::to_string(id) + " with Federal " +
                     std::string(list.text(r, federal)) + ", AMT " + std::string(list.text(r, amt)) +
                     " and difference " + formatNumber(shownDifference) + "; its rows hold Federal " +
                     money(it->second.federal) + " and AMT " + money(it->second.amt) +
                     ", a difference (Federal less AMT) of " + money(exact));
    }
    // The data server's report rows, which the window and the workbook export take: each row's
    // difference is its Federal less its AMT depreciation, each in whole dollars as the rows hold
    // them (a half to the even dollar).
    const Recordset served = DeprSupport().GetAMTdifferences(c.w.company, static_cast<std::int16_t>(year));
    const auto fieldOf = [&](const char* name) {
        for (std::size_t k = 0; k < served.fieldCount(); ++k)
            if (trimBlanks(served.field(k).name) == name)
                return k;
        return served.fieldCount();
    };
    const std::size_t servedAsset = fieldOf("Asset #");
    const std::size_t servedDifference = fieldOf("Difference");
    // The data server's rows are checked only when both fields are found, and only for assets
    // expected in the report.
    if (servedAsset < served.fieldCount() && servedDifference < served.fieldCount())
        for (const RecordsetRow r : served.rows()) {
            const auto it = expected.find(r.at(servedAsset).toInt32());
            if (it == expected.end())
                continue;
            // Each side is rounded to whole dollars before subtracting, so Federal 10.50 and AMT
            // 3.50 give 10 less 4, a difference of 6, which is then compared as 600 cents.
            const long long whole =
                wholeDollarsOf(cents(it->second.federal)) - wholeDollarsOf(cents(it->second.amt));
            c.expect(cents(qel::days::number(r.at(servedDifference))) == 100 * whole, "amt-differences",
                     "the data server's AMT Differences of " + std::to_string(year) + " gives asset " +
                         r.at(servedAsset).toString() + " the difference " +
                         money(qel::days::number(r.at(servedDifference))) + ", Federal " +
                         money(it->second.federal) + " less AMT " + money(it->second.amt) +
                         " in whole dollars is " + std::to_string(whole));
        }
    // Every expected asset must appear exactly once; operator[] gives 0 for an asset that never
    // appeared, so a missing one fails with a count of 0.
    for (const auto& [asset, depr] : expected)
        c.expect(listed[asset] == 1, "amt-differences",
                 of + " lists asset " + std::to_string(asset) + " " + std::to_string(listed[asset]) +
                     " times; it has Federal " + money(depr.federal) + " and AMT " + money(depr.amt));
}

} // namespace

// The family pairs the check with one fault, which flips the sign of the planted difference so
// that the report seems to show AMT less Federal.
Family amtDifferencesFamily() {
    return {
        "amt-differences",
        "the AMT Differences report lists each asset of the AMT book with a row of the year, its Federal and "
        "AMT depreciation as stored, and Federal less AMT",
        {checkAmtDifferences},
        {faultAt<double>("amt-difference-sign", "the AMT Differences report shows AMT less Federal",
                         "amt difference", [](World&, double& difference) { difference = -difference; })}};
}

} // namespace qel::days
