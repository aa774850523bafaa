// asset-listing: the printed Asset Listing of every location (the document the Asset Listing
// command shows and prints) holds one block for every asset of the company, and each block's
// amounts are the stored figures in whole dollars by the one rule of money: the tax cost, section
// 179, salvage and other deductions, the allowance as the basis deducts it, the tax basis (the
// business cost in whole dollars less each deduction in whole dollars), the book cost, the sale
// amount and the gain or loss; zero prints as nothing.
#include "tests/days/checks/Checks.h"

#include "app/printing/rules/AssetListing.h"
#include "app/reports/rules/ReportChoices.h"
#include "common/Text.h"
#include "server/support/DeprSupport.h"

#include <map>
#include <set>

namespace qel::days {
namespace {

// One asset's block as printed: its asset id and each amount's text, by its label.
struct PrintedBlock {
    std::string assetId;
    std::map<std::string, std::string> amounts;
};
using PrintedListing = std::vector<PrintedBlock>;

// The labels of the amounts a block prints, as the lines show them.
const std::vector<std::string>& amountLabels() {
    static const std::vector<std::string> labels = {
        "Tax Cost:",  "179 Deduction:", "Salvage/Other:", "30/50% Deduction:",
        "Tax Basis:", "Book Cost:",     "Amount:",        "Gain/Loss:"};
    return labels;
}

// Every label a line of a block may hold, so that a value ends where the next label begins.
const std::vector<std::string>& allLabels() {
    static const std::vector<std::string> labels = {
        "Description:",      "Asset Id:",      "Tax Method:", "Tax Life:",        "Amortize Code:",
        "Tax Cost:",         "Actual Method:", "Business %:", "179 Deduction:",   "Salvage/Other:",
        "30/50% Deduction:", "Tax Basis:",     "Convention:", "In Service Date:", "Location:",
        "Book Life:",        "Book Cost:",     "Class:",      "Vehicle #:",       "Account:",
        "Tag Nbr:",          "Serial Nbr:",    "Notes:",      "Long Descr:",      "Date:",
        "Amount:",           "Gain/Loss:"};
    return labels;
}

// The value printed after a label on a line: up to the next label, blanks trimmed; nothing when
// the line has no such label.
std::optional<std::string> valueAfter(const std::string& line, const std::string& label) {
    const std::size_t at = line.find(label);
    if (at == std::string::npos)
        return std::nullopt;
    const std::size_t from = at + label.size();
    std::size_t to = line.size();
    for (const std::string& other : allLabels()) {
        const std::size_t next = line.find(other, from);
        if (next != std::string::npos && next < to)
            to = next;
    }
    return std::string(trimBlanks(std::string_view(line).substr(from, to - from)));
}

PrintedListing printedBlocks(const printing::RichDocument& doc) {
    PrintedListing blocks;
    for (const printing::Paragraph& p : doc) {
        const std::string line = p.text();
        if (const auto id = valueAfter(line, "Asset Id:");
            id && line.find("Description:") != std::string::npos) {
            blocks.push_back({*id, {}});
            continue;
        }
        if (blocks.empty())
            continue;
        for (const std::string& label : amountLabels())
            if (const auto value = valueAfter(line, label))
                blocks.back().amounts[label] = *value;
    }
    return blocks;
}

// The whole dollars a printed amount shows; 0 for nothing printed, nothing for a text that is no
// amount in whole dollars.
std::optional<long long> printedDollars(const std::string& text) {
    if (text.empty())
        return 0;
    const auto amount = shownAmount(text);
    if (!amount || text.find('.') != std::string::npos)
        return std::nullopt;
    return std::llround(*amount);
}

void checkAssetListing(Checker& c) {
    Recordset ledger = DeprSupport().GetAssetLedger(c.w.company, reports::kAllLocations);
    PrintedListing printed = printedBlocks(printing::buildAssetListing(ledger, "Company", c.w.today));
    c.plant("printed asset listing", printed);
    const Recordset stored = query("SELECT Asset_num, Cost, ifnull(bussiness_percent, 1), [179_deduction],"
                                   " [Allowance 30 %], other_deductions, book_cost, sold_amt, gain_Loss"
                                   " FROM tblAssets WHERE Company_Id = ? ORDER BY Asset_num",
                                   {Variant(c.w.company)});
    std::map<std::string, std::vector<const PrintedBlock*>> byId;
    for (const PrintedBlock& b : printed)
        byId[b.assetId].push_back(&b);
    std::set<std::string> storedIds;
    for (const RecordsetRow r : stored.rows()) {
        const std::string id = r.at(0).toString();
        storedIds.insert(id);
        const auto blocks = byId.find(id);
        const std::size_t times = blocks == byId.end() ? 0 : blocks->second.size();
        c.expect(times == 1, "asset-listing",
                 "the printed Asset Listing holds asset " + id + " " + std::to_string(times) + " times");
        if (times != 1)
            continue;
        const PrintedBlock& block = *blocks->second.front();
        const double cost = number(r.at(1));
        const double business = number(r.at(2));
        const double section179 = number(r.at(3));
        const double allowance = number(r.at(4));
        const double other = number(r.at(5));
        const DollarDeductions whole = dollarDeductions(cost, business, section179, allowance, other);
        const std::map<std::string, long long> expected = {
            {"Tax Cost:", wholeDollarsHalfEven(cost)},
            {"179 Deduction:", wholeDollarsHalfEven(section179)},
            {"Salvage/Other:", wholeDollarsHalfEven(other)},
            {"30/50% Deduction:", whole.allowance},
            {"Tax Basis:", whole.basis},
            {"Book Cost:", wholeDollarsHalfEven(number(r.at(6)))},
            {"Amount:", wholeDollarsHalfEven(number(r.at(7)))},
            {"Gain/Loss:", wholeDollarsHalfEven(number(r.at(8)))}};
        for (const auto& [label, dollars] : expected) {
            const auto text = block.amounts.find(label);
            const std::string shown = text == block.amounts.end() ? "(no such line)" : text->second;
            const auto value = text == block.amounts.end() ? std::nullopt : printedDollars(shown);
            c.expect(value && *value == dollars && (dollars != 0 || shown.empty()), "asset-listing",
                     "the printed Asset Listing shows asset " + id + " with " + label + " '" + shown +
                         "', its stored figures give " + std::to_string(dollars) + " (cost " + money(cost) +
                         " at " + money(business * 100) + " %, section 179 " + money(section179) +
                         ", allowance " + money(allowance) + ", other " + money(other) + ")");
        }
    }
    for (const PrintedBlock& b : printed)
        c.expect(storedIds.contains(b.assetId), "asset-listing",
                 "the printed Asset Listing holds asset " + b.assetId + ", which the company has not");
}

} // namespace

Family assetListingFamily() {
    return {
        "asset-listing",
        "the printed Asset Listing holds every asset once, each amount the stored figure in whole dollars "
        "by the one rule (the tax basis the business cost less each deduction in whole dollars)",
        {checkAssetListing},
        {faultAt<PrintedListing>(
             "printed-basis-dollar", "the printed Tax Basis of an asset shows one dollar more",
             "printed asset listing",
             [](World&, PrintedListing& printed) {
                 for (PrintedBlock& b : printed)
                     if (const auto basis = printedDollars(b.amounts["Tax Basis:"]); basis && *basis > 0) {
                         b.amounts["Tax Basis:"] = std::to_string(*basis + 1);
                         return;
                     }
             }),
         faultAt<PrintedListing>("printed-listing-leaves-one",
                                 "the printed Asset Listing leaves one asset out", "printed asset listing",
                                 [](World&, PrintedListing& printed) {
                                     if (!printed.empty())
                                         printed.pop_back();
                                 })}};
}

} // namespace qel::days
