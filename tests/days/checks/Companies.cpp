// companies: a step of one of the day's companies leaves every row of the others as it was: their
// company row, assets, books, yearly and posted rows, vehicle use and answers, and Form 4562 data.
#include "tests/days/checks/Checks.h"

#include "common/Text.h"

namespace qel::days {
namespace {

// The tables that hold a company's rows, each with what picks the rows of the companies `?1`
// lists (a JSON array of their ids) or of their assets. The report work tables (tblAutoUseReport,
// tblBookLedger, txtMisc) are the reports' scratch, not a company's rows.
struct CompanyTable {
    const char* table;
    const char* rows;
};
constexpr const char* kAssetsOf =
    "(SELECT Asset_num FROM tblAssets WHERE Company_Id IN (SELECT value FROM json_each(?1)))";
constexpr const char* kOf = "(SELECT value FROM json_each(?1))";
const std::vector<CompanyTable>& companyTables() {
    static const std::vector<CompanyTable> tables = {
        {"tblCompany", "id IN"},
        {"tblAssets", "Company_Id IN"},
        {"tblDepr", "client_num IN"},
        {"tblPeriodDepr", "client_num IN"},
        {"tblBookMethods", "AssetId IN"},
        {"tblAssetDescription", "[Asset ID] IN"},
        {"tblMisc4562Data", "Company_Id IN"},
        {"tblAutoUse", "Company_Id IN"},
        {"tblAutoQuestions", "Company_Id IN"},
    };
    return tables;
}

bool byAsset(const CompanyTable& t) {
    return std::string_view(t.rows) == "AssetId IN" || std::string_view(t.rows) == "[Asset ID] IN";
}

// Every row of a table as text, field by field, in the order of its row ids.
std::vector<std::string> rowsAsText(const CompanyTable& t, const std::string& ids) {
    const Recordset rs = query(std::string("SELECT * FROM ") + t.table + " WHERE " + t.rows + " " +
                                   (byAsset(t) ? kAssetsOf : kOf) + " ORDER BY rowid",
                               {Variant(ids)});
    std::vector<std::string> out;
    for (const RecordsetRow r : rs.rows()) {
        std::string line;
        for (std::size_t i = 0; i < rs.fieldCount(); ++i)
            line += (i ? "|" : "") + (r.at(i).isNull() ? std::string("NULL") : r.at(i).toString());
        out.push_back(std::move(line));
    }
    return out;
}

} // namespace

OtherCompanies otherCompaniesRows(const World& w) {
    OtherCompanies out;
    if (w.parked.empty())
        return out;
    out.ids = "[";
    for (const CompanyDay& d : w.parked)
        out.ids += (out.ids.size() > 1 ? "," : "") + std::to_string(d.company);
    out.ids += "]";
    for (const CompanyTable& t : companyTables())
        out.rows.push_back(rowsAsText(t, out.ids));
    return out;
}

void compareOtherCompanies(World& w, const OtherCompanies& before, const std::string& step) {
    if (before.ids.empty())
        return;
    const OtherCompanies after = [&] {
        OtherCompanies now;
        now.ids = before.ids;
        for (const CompanyTable& t : companyTables())
            now.rows.push_back(rowsAsText(t, before.ids));
        return now;
    }();
    for (std::size_t i = 0; i < companyTables().size(); ++i)
        if (const auto difference = firstDifference(before.rows[i], after.rows[i]))
            w.stepFound.push_back({"companies", step + " changed the rows of the companies " + before.ids +
                                                    " it does not work on, in " + companyTables()[i].table +
                                                    ": " + difference->first + " became " +
                                                    difference->second});
}

Family companiesFamily() {
    return {
        "companies",
        "every step of one of the day's companies leaves the rows of the others as they were",
        {}, // compared around every step (main.cpp)
        {faultAfterStep("other-company-marked", "a posting writes its mark to every company", [](World& w) {
            if (!w.posted || w.parked.empty())
                return;
            requireConnection().execute(
                "UPDATE tblCompany SET dtPeriod = (SELECT dtPeriod FROM tblCompany WHERE id = ?1)"
                " WHERE id = ?2",
                {Variant(w.company), Variant(w.parked.front().company)});
        })}};
}

} // namespace qel::days
