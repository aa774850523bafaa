// The eight maintained tables. Captions are the program's own, spelling included.
#include "app/maintenance/rules/MaintCatalogue.h"

#include "common/Text.h"
#include "server/support/CompanyPersist.h"
#include "server/support/DeprSupport.h"

namespace qel {
namespace {

// Each text becomes one choice with no item data, in the given order, so the writer stores the
// text itself rather than an id; {"No", "Yes"} gives two choices, No at position 0.
std::vector<PickChoice> choices(std::initializer_list<const char*> texts) {
    std::vector<PickChoice> out;
    for (const char* t : texts)
        out.push_back({t, std::nullopt});
    return out;
}

// Shared by the Yes/No fields of the Form 4562 data and of the companies. maintTables copies it
// into its rows on its first call.
const std::vector<PickChoice> kNoYes = choices({"No", "Yes"});

// Accounts, locations and classes are one list for all companies, so the assets of every company
// count. An asset counts once, however many of its rows name the record.
const RecordUsers kAssetsOfAccount{
    "an Asset", "Assets",
    // The journal entries of a posted period read the account stored with each period row, which
    // stays when the asset is later booked to another account.
    "SELECT count(*) FROM (SELECT Company_Id, Asset_num FROM tblAssets WHERE Id_acct = ?1"
    " UNION SELECT client_num, asset_num FROM tblPeriodDepr WHERE id_acct = ?1)"};
// The class list joins each class to its account: a class whose account is gone drops out of it.
const RecordUsers kClassesOfAccount{"an Asset Class", "Asset Classes",
                                    "SELECT count(*) FROM tblDeprClass WHERE ID_acct = ?1"};
// An asset is counted through its description row joined to tblAssets, so a location named only by
// a description with no asset row does not block the deletion.
const RecordUsers kAssetsOfLocation{
    "an Asset", "Assets",
    "SELECT count(*) FROM tblAssetDescription INNER JOIN tblAssets"
    " ON tblAssets.Asset_num = tblAssetDescription.[Asset ID] WHERE tblAssetDescription.Location_id = ?1"};
// A class is in use while any asset row stores its id as depr_class_id.
const RecordUsers kAssetsOfClass{"an Asset", "Assets",
                                 "SELECT count(*) FROM tblAssets WHERE depr_class_id = ?1"};
// Only the company's assets block deleting it; the rows listed under ownedRows of the company
// table do not count here.
const RecordUsers kAssetsOfCompany{"an Asset", "Assets",
                                   "SELECT count(*) FROM tblAssets WHERE Company_Id = ?1"};

// Reads a list of DeprSupport that takes no argument.
std::function<Recordset(std::int32_t)> support(Recordset (DeprSupport::*member)()) {
    // The loader ignores the company id it is given and reads the list through a fresh DeprSupport
    // on each call, so only the Form 4562 row's own loader uses the company.
    return [member](std::int32_t) {
        DeprSupport ds;
        return (ds.*member)();
    };
}

} // namespace

// The table is built once, on the first call, as a function-local static, and is returned by
// reference, so the pointers that findMaintTable and findMaintTableByName return stay valid for
// the rest of the program.
const std::vector<MaintTable>& maintTables() {
    using C = MaintCheck;
    // Members a row leaves out keep their defaults from MaintTable, so every table except the Form
    // 4562 data gets help topic 600. The designated initializers must follow the order in which
    // the members are declared. Method and If Auto - Type store ids through their choices' item
    // data. Account Descr has no fixed choices: with fromAccounts set, its list is filled from the
    // accounts when the table opens, and idColumns writes the chosen account's id to Id_acct.
    static const std::vector<MaintTable> tables = {
        {.key = "Misc4562Data",
         .tableName = "tblMisc4562Data",
         .caption = "Miscellanous 4562 Data",
         .helpId = 590,
         .loader = "Misc4562DataForMaint",
         // Every year of the current company, by year.
         .load = [](std::int32_t companyId) { return DeprSupport().GetMisc4562DataForMaint(companyId, 0); },
         .checks = {{"Year", C::Required},
                    {"Year", C::Numeric},
                    {"Year", C::Range, 1975, 2050},
                    {"179 Carryover", C::Numeric},
                    {"179 Income Limit", C::Numeric},
                    {"Listed Claim", C::YesNo},
                    {"Listed Evidence", C::YesNo},
                    {"Group Assets", C::YesNo},
                    {"168 Property", C::Numeric},
                    {"Other Depr", C::Numeric}},
         .pickLists = {{"Listed Claim", kNoYes},
                       {"Listed Evidence", kNoYes},
                       {"Group Assets", kNoYes},
                       {"Exclude 179", kNoYes}},
         .companyColumn = "company_id"},
        {.key = "179Rates",
         .tableName = "tblMax179",
         .caption = "179 Limits",
         .loader = "Do179Maint",
         .load = support(&DeprSupport::Get179forMaint),
         .checks = {{"Year", C::Required},
                    {"Year", C::Numeric},
                    {"Year", C::Range, 1975, 2050},
                    {"Maximum Amount", C::Required},
                    {"Maximum Amount", C::Numeric},
                    {"Threshold Cost", C::Required},
                    {"Threshold Cost", C::Numeric}}},
        {.key = "AutoRates",
         .tableName = "tblMaxAuto",
         .caption = "Automobile Maximum Limits",
         .loader = "DoMaxAutoMaint",
         .load = support(&DeprSupport::MaxAutoMaint),
         .checks = {{"Year", C::Required},
                    {"Year", C::Numeric},
                    {"Type", C::Required},
                    {"Max Year 1", C::Required},
                    {"Max Year 1", C::Numeric},
                    {"Max Year 2", C::Required},
                    {"Max Year 2", C::Numeric},
                    {"Max Year 3", C::Required},
                    {"Max Year 3", C::Numeric},
                    {"Max Year 4", C::Required},
                    {"Max Year 4", C::Numeric}},
         .pickLists = {{"Type", choices({"Electric", "Gas", "Truck/Van"})}}},
        {.key = "Accounts",
         .tableName = "tblAccounts",
         .caption = "G\\L Accounts",
         .loader = "DoAccounts",
         .load = support(&DeprSupport::GetAccountMaint),
         .checks = {{"Account Descr", C::Required},
                    {"Capital Account", C::Required},
                    {"Accum Acct", C::Required},
                    {"Depr Account", C::Required},
                    {"Gain Loss Acct", C::Required}},
         .recordName = "Account",
         .usedBy = {kAssetsOfAccount, kClassesOfAccount}},
        {.key = "Users",
         .tableName = "tblPasswords",
         .caption = "User Maintenance",
         .loader = "DoUsers",
         .load = support(&DeprSupport::GetUserMaint),
         .checks = {{"UserId", C::Required}, {"Password", C::Required}, {"UserLevel", C::Required}},
         .pickLists = {{"UserLevel", choices({"User", "Admin"})}},
         .secretField = "Password"},
        {.key = "Locations",
         .tableName = "tblLocations",
         .caption = "Locations",
         .loader = "DoLocations",
         .load = support(&DeprSupport::GetLocationMaint),
         .recordName = "Location",
         .usedBy = {kAssetsOfLocation}},
        {.key = "AssetClasses",
         .tableName = "tblDeprClass",
         .caption = "Asset Classes",
         .loader = "DoClassMaint",
         .load = support(&DeprSupport::GetClassMaint),
         .checks = {{"Method", C::Required},
                    {"Description", C::Required},
                    {"Life", C::Required},
                    {"Life", C::Life},
                    {"Life", C::Numeric},
                    {"Life", C::Range, 1, 75},
                    {"If Auto - Type", C::Required},
                    {"If Auto - Type", C::ListedForAuto},
                    {"Amortize #", C::AmortizeCode},
                    {"Amortize #", C::Numeric}},
         .methodField = "Method",
         // The method ids are those of tblDeprMethods.
         .pickLists = {{"Method",
                        {{"ADS", 2}, {"Amortize", 3}, {"Listed", 9}, {"MACRS", 1}, {"MACRS 150", 11}}},
                       {"If Auto - Type", {{"N/A", 1}, {"Gas", 2}, {"Electric", 3}, {"Truck/Van", 4}}},
                       {"Account Descr", {}, true}},
         .idColumns = {{"Method", "Method_Id"}, {"Account Descr", "Id_acct"}},
         .recordName = "Class",
         .namedBy = "Description",
         .usedBy = {kAssetsOfClass}},
        {.key = "Companies",
         .tableName = "tblCompany",
         .caption = "Companies",
         .loader = "DoCompanyMaint",
         .load = [](std::int32_t) { return CompanyPersist().GetCompanyMaintData(); },
         .checks = {{"Company Name", C::Required},
                    {"Owner", C::Required},
                    {"Tax Id", C::Required},
                    {"Year End Month", C::Range, 1, 12}},
         .pickLists = {{"AMT Book", kNoYes}, {"State Book", kNoYes}, {"Other Book", kNoYes}},
         .fitToMainWindow = true,
         .recordName = "Company",
         .usedBy = {kAssetsOfCompany},
         // What a company without assets still keeps: its yearly Form 4562 data and vehicle
         // answers, and any rows its deleted assets left.
         .ownedRows = {{"tblMisc4562Data", "Company_Id"},
                       {"tblAutoQuestions", "Company_Id"},
                       {"tblAutoUse", "Company_Id"},
                       {"tblDepr", "client_num"},
                       {"tblPeriodDepr", "client_num"},
                       {"tblBookMethods", "ClientId"}}},
    };
    // The same vector comes back on every call; nothing here changes it after it is built.
    return tables;
}

// Scans the eight rows in menu order and compares the keys exactly, case included. The first row
// whose key matches is returned.
const MaintTable* findMaintTable(std::string_view key) {
    for (const MaintTable& t : maintTables())
        if (t.key == key)
            return &t;
    // An unknown key gives nullptr, and the caller must check for it before using the row.
    return nullptr;
}

// The same linear scan as findMaintTable, matched on the database table name instead of the key.
const MaintTable* findMaintTableByName(std::string_view tableName) {
    for (const MaintTable& t : maintTables())
        if (t.tableName == tableName)
            return &t;
    // A table name that no row has gives nullptr.
    return nullptr;
}

// An empty name is rejected before the scan, so a row that leaves methodField or namedBy empty
// never matches a field, even one whose title is all blanks. Each field's name has its padding
// blanks trimmed before the exact comparison; "Year  " matches "Year", and the first match wins.
int fieldPosition(const std::vector<Field>& fields, std::string_view name) {
    if (name.empty())
        return -1;
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (trimBlanks(fields[i].name) == name)
            return static_cast<int>(i);
    // No field matched, so -1 is returned, the same value the empty-name case gives.
    return -1;
}

} // namespace qel
