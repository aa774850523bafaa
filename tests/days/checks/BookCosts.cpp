// book-costs: a book given a cost of its own keeps it; a book whose cost was the Federal cost
// follows a correction of the Federal cost. The steps run these as they save, and the checks after
// the step tell what they found.
#include "tests/days/checks/Checks.h"

#include "common/Convert.h"

#include <cmath>

namespace qel::days {
namespace {

// A book's stored cost after a correction of the Federal cost from `was`.
struct CorrectedBookCost {
    double was = 0;
    double now = 0;
};

double storedBookCost(std::int32_t asset, std::int16_t book) {
    const Recordset stored = query("SELECT Cost FROM tblBookMethods WHERE AssetId = ? AND BookId = ?",
                                   {Variant(asset), Variant(book)});
    return stored.RecordCount() > 0 ? stored[0].toDouble() : 0;
}

} // namespace

void checkBooksOwnCost(World& w, std::int32_t asset, const TypedAsset& typed) {
    for (const TypedAsset::Book& b : typed.books) {
        if (b.cost.empty())
            continue;
        const double now = storedBookCost(asset, b.bookId);
        if (std::llround(now) != std::llround(leadingNumber(b.cost)))
            w.stepFound.push_back({"book-costs", "asset " + std::to_string(asset) + " book " +
                                                     std::to_string(b.bookId) + " was given the cost " +
                                                     b.cost + " and holds " + formatNumber(now)});
    }
}

void checkBooksFollowed(World& w, std::int32_t asset, const std::vector<std::int16_t>& books, double was,
                        double cost) {
    for (const std::int16_t book : books) {
        CorrectedBookCost stored{was, storedBookCost(asset, book)};
        plantAt(w, "book cost after a correction", stored);
        if (std::llround(stored.now * 100) != std::llround(cost * 100))
            w.stepFound.push_back(
                {"book-costs", "asset " + std::to_string(asset) + " book " + std::to_string(book) +
                                   ": its cost was the Federal cost, which became " + formatNumber(cost) +
                                   ", and it holds " + formatNumber(stored.now)});
    }
}

Family bookCostsFamily() {
    return {
        "book-costs",
        "a book given a cost of its own keeps it; a book whose cost was the Federal cost follows a "
        "correction of the Federal cost",
        {}, // checked by the steps as they save (stepFound)
        {faultAt<CorrectedBookCost>(
            "book-cost-stays", "a book whose cost was the Federal cost keeps it when that is corrected",
            "book cost after a correction", [](World&, CorrectedBookCost& cost) { cost.now = cost.was; })}};
}

} // namespace qel::days
