// Storing and deleting an asset.
#include "app/assets/rules/AssetStore.h"

#include "app/assets/rules/DeprRunPlan.h"
#include "app/assets/rules/VehicleLimits.h"
#include "common/ServerError.h"
#include "server/data/Db.h"
#include "server/engine/CalcDepr.h"
#include "server/support/AssetCodes.h"
#include "server/support/BookStore.h"
#include "server/support/DeprSupport.h"

namespace qel::assets {
namespace {

const char* const kSource = "Asset entry";

// What one book's run takes besides its plan.
struct RunInput {
    std::int32_t companyId;
    std::int32_t assetNum;
    std::int16_t bookId;
    double netCost;      // the book's depreciable basis, dollars
    double bonus;        // special depreciation allowance, dollars
    std::int64_t sec179; // section 179 amount, whole dollars
    SalePrice salesAmt;  // disposal amount, dollars with their cents
    std::int16_t convention;
    Date inService;      // fiscal in-service month
    Date sold;           // fiscal sale month; no date when not sold
    std::string vehicle; // "N" no vehicle
    double businessFraction;
    depr::AutoCaps caps; // a vehicle's caps for the book's own allowance choice
};

// Replaces the book's yearly rows of the asset as the plan says. The engine raises its failures;
// a run that reports one without raising fails here, so no save ends with a stale schedule.
void runDepr(db& server, const DeprRunPlan& plan, const RunInput& in) {
    CalcDepr engine;
    bool ran = true;
    const std::int16_t convention = runConvention(in.convention);
    switch (plan.kind) {
    case RunKind::Macrs:
        ran = engine.DoMacrsDepr(in.netCost, plan.life, in.bonus, in.companyId, in.assetNum, convention,
                                 in.inService, in.sold, in.vehicle, in.sec179, in.salesAmt,
                                 in.businessFraction, plan.method, in.bookId, in.caps);
        break;
    case RunKind::Formula:
        ran = engine.DoDepr(in.netCost, whole16(plan.life, "life"), convention, in.companyId, in.assetNum,
                            in.inService, in.sold, plan.method, in.salesAmt, in.vehicle, in.businessFraction,
                            in.bookId, in.caps);
        break;
    case RunKind::ZeroListed:
        ran = engine.DoZeroListed(in.companyId, in.assetNum, in.inService, in.bookId);
        break;
    case RunKind::Clear:
        server.ExecuteSql(ClearDeprSql(in.companyId, in.assetNum, in.bookId));
        break;
    }
    if (!ran)
        throw ServerError::invalidArgument(kSource, "The depreciation of book " + std::to_string(in.bookId) +
                                                        " of asset " + std::to_string(in.assetNum) +
                                                        " was not calculated.");
}

// The caps of a run of the asset for a book's allowance choice (tenths): none for an asset that
// is no vehicle, and for a run that does not depreciate.
depr::AutoCaps capsOf(const AssetRecord& r, const DeprRunPlan& plan, std::int32_t bonusChoice) {
    const bool runs = plan.kind == RunKind::Macrs || plan.kind == RunKind::Formula;
    return r.vehicleType != "N" && runs ? VehicleCapsOf(r, bonusChoice) : depr::AutoCaps{};
}

} // namespace

std::int32_t StoreAsset(const AssetSave& save, SaveStep& step) {
    db server;
    Connection& conn = requireConnection();
    Transaction tx(conn);
    const AssetRecord& r = save.record;

    step = SaveStep::Asset;
    std::int32_t asset = save.storedAsset;
    if (asset > 0) {
        server.ExecuteSql(UpdateAssetSql(r, asset));
        if (conn.changes() != 1)
            throw ServerError::invalidArgument(kSource, "The asset " + std::to_string(asset) +
                                                            " is no longer stored, so it cannot be updated.");
    } else {
        asset = DeprSupport().AddAsset(AssetValues(r), r.exclude);
    }
    server.ExecuteSql(BonusChoiceSql(r, asset));

    step = SaveStep::TaxDepreciation;
    const DeprRunPlan federal = PlanDeprRun(r.method, r.businessFraction, r.life);
    runDepr(server, federal,
            {r.companyId, asset, kFederalBook, r.runBasis, r.runAllowanceDollars, r.wholeSection179,
             SalePrice{r.soldAmt}, r.conventionId, r.fiscalStart, r.fiscalSold, r.vehicleType,
             r.businessFraction, capsOf(r, federal, r.bonusChoice)});
    // A run sets the gain or loss of a sale; a Federal book that no run depreciates has it set
    // from its rows as they now stand (none, or the one row of a basis all expensed).
    // A sold vehicle whose first-year limit lowered its allowance ran on the basis after the
    // whole allowance of its choice, in whole dollars, and recovers what the limit held back of
    // that allowance besides: together half a dollar from the basis after the lowered allowance
    // when the choice's allowance holds a half. Its gain is set against the basis the form shows.
    const bool runs = federal.kind == RunKind::Macrs || federal.kind == RunKind::Formula;
    const bool lowered = r.vehicleType != "N" && r.runAllowance != r.allowance;
    if (!r.fiscalSold.isNoDate() && (!runs || lowered) &&
        !CalcDepr().DoSaleGainLoss(
            asset,
            runs ? CostBasisDollars(r.cost, r.businessFraction, r.section179, r.allowance, r.otherDeductions)
                 : r.runBasis,
            SalePrice{r.soldAmt}, r.businessFraction))
        throw ServerError::invalidArgument(kSource, "The gain or loss of asset " + std::to_string(asset) +
                                                        " was not calculated.");

    step = SaveStep::Books;
    std::vector<BookEntry> books;
    books.reserve(save.books.size());
    for (const BookValues& b : save.books)
        books.push_back(BookEntryOf(b));
    StoreAndRunBooks(
        {r.companyId, asset, r.fiscalStart, r.fiscalSold, r.wholeSoldAmt, r.vehicleType, r.inService.year()},
        books);

    step = SaveStep::Description;
    for (const std::string& sql : DescriptionSql(asset, save.description))
        server.ExecuteSql(sql);
    tx.commit();
    return asset;
}

void StoreAssetDeletion(std::int32_t assetNum, std::int32_t companyId) {
    db server;
    Connection& conn = requireConnection();
    Transaction tx(conn);
    const std::vector<std::string> statements = DeleteAssetSql(assetNum, companyId);
    // The asset's own row first: when the company has no such asset, the rows of another
    // company's asset of that number (the description row names no company) stay untouched.
    server.ExecuteSql(statements.front());
    if (conn.changes() != 1)
        throw ServerError::invalidArgument(kSource,
                                           "The asset " + std::to_string(assetNum) +
                                               " is not stored for this company; nothing was deleted.");
    for (std::size_t i = 1; i < statements.size(); ++i)
        server.ExecuteSql(statements[i]);
    tx.commit();
}

} // namespace qel::assets
