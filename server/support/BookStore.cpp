// The store-and-run of an asset's alternative books.
#include "server/support/BookStore.h"

#include "common/Convert.h"
#include "common/Money.h"
#include "common/ServerError.h"
#include "common/SqlLiteral.h"
#include "server/data/Database.h"
#include "server/engine/CalcDepr.h"
#include "server/engine/DeprStore.h"
#include "server/support/AssetCodes.h"
#include "server/support/DeprRunPlan.h"

#include <limits>

namespace qel {
namespace {

constexpr const char* kSource = "DeprSupport";

// Rounds half to even to a whole number of years for DoDepr, so 27.5 becomes 28 and 26.5 becomes
// 26.
std::int16_t runLife(double life) {
    const double n = roundHalfEven(life);
    // The negated range test also rejects NaN, because NaN fails both comparisons; such a life
    // throws rather than reaching the cast.
    if (!(n >= std::numeric_limits<std::int16_t>::min() && n <= std::numeric_limits<std::int16_t>::max()))
        throw ServerError(kErrOverflow, kSource,
                          "Overflow: the life " + formatNumber(life) + " is too large.",
                          ErrorKind::Conversion);
    return static_cast<std::int16_t>(n);
}

// Recomputes one book's yearly rows after its tblBookMethods row is written. BookRunAmounts gives
// the allowance and basis, PlanBookRun picks the engine operation, and the switch runs it.
void runBook(Connection& conn, const BookRunFacts& f, const BookEntry& b) {
    const BookAmounts& a = b.amounts;
    // Any vehicle type other than "N" counts as a vehicle. That lets a MACRS book at a zero basis
    // still run, and it brings in the vehicle caps.
    const bool vehicle = f.vehicleType != "N";
    const BookRun run = BookRunAmounts(a, vehicle);
    const DeprRunPlan plan =
        PlanBookRun(b.method, a.businessFraction, b.life, run.basis, a.section179, vehicle);
    const bool depreciates = plan.kind == RunKind::Macrs || plan.kind == RunKind::Formula;
    CalcDepr engine;
    depr::AutoCaps caps;
    // Caps are fetched only for MACRS and formula runs. ZeroListed, Clear and non-vehicle runs
    // keep a default AutoCaps.
    if (vehicle && depreciates)
        caps = engine.GetVehicleCaps(f.vehicleType, static_cast<std::int16_t>(f.calendarInServiceYear),
                                     depr::bonusCodeOfChoice(a.bonusEntry));
    // The convention "None" (4) when none is chosen (0), so that a method the convention does
    // not concern runs without one.
    const std::int16_t convention =
        b.conventionId == 0 ? static_cast<std::int16_t>(kNoConvention) : b.conventionId;
    // Starts true so that Clear, which reports no result, is never taken for a failed run.
    bool ran = true;
    switch (plan.kind) {
    case RunKind::Macrs:
        // The MACRS run takes the plan's life as a double and the section 179 amount rounded to
        // whole dollars. The business fraction is passed unrounded.
        ran = engine.DoMacrsDepr(run.basis, plan.life, run.allowance, f.companyId, f.assetNum, convention,
                                 f.fiscalStart, f.fiscalSold, f.vehicleType,
                                 wholeDollars32(a.section179, "book section 179 amount", kSource),
                                 f.wholeSoldAmt, a.businessFraction, plan.method, b.bookId, caps);
        break;
    case RunKind::Formula:
        // The formula run needs a whole-year int16 life, so runLife can throw before the engine is
        // ever called.
        ran = engine.DoDepr(run.basis, runLife(plan.life), convention, f.companyId, f.assetNum, f.fiscalStart,
                            f.fiscalSold, plan.method, f.wholeSoldAmt, f.vehicleType, a.businessFraction,
                            b.bookId, caps);
        break;
    case RunKind::ZeroListed:
        ran = engine.DoZeroListed(f.companyId, f.assetNum, f.fiscalStart, b.bookId);
        break;
    case RunKind::Clear:
        // Deletes only this asset's rows for this book, with the values bound rather than spliced
        // into the text.
        conn.cached("DELETE FROM tblDepr WHERE client_num = ? AND asset_num = ? AND BookId = ?")
            .bindAll({Variant(f.companyId), Variant(f.assetNum), Variant(b.bookId)})
            .run();
        break;
    }
    // Turns an engine call that returns false into an error, which fails the whole
    // StoreAndRunBooks call.
    if (!ran)
        throw ServerError::invalidArgument(kSource, "The depreciation of book " + std::to_string(b.bookId) +
                                                        " of asset " + std::to_string(f.assetNum) +
                                                        " was not calculated.");
}

} // namespace

std::string DeleteBookRowSql(std::int32_t companyId, std::int32_t assetNum, std::int16_t bookId) {
    return "Delete from tblBookMethods where ClientId = " + sqlNumber(companyId) +
           " and AssetId = " + sqlNumber(assetNum) + " and BookId = " + sqlNumber(bookId);
}

std::string InsertBookRowSql(std::int32_t companyId, std::int32_t assetNum, const BookEntry& b) {
    const BookAmounts& a = b.amounts;
    // The method caption is stored with one blank appended. BonusCboId receives bonusEntry, the
    // allowance choice. The 14 columns must stay in step with the 14 values.
    return "Insert into tblBookMethods (ClientId, AssetId, BookId, DeprMethodId, Life, Cost, "
           "BusinessPercent, "
           "Section179, Allowance, ConventionId, Salvage, Actual_Method, CostBasis, BonusCboId )  values(" +
           sqlNumber(companyId) + ", " + sqlNumber(assetNum) + ", " + sqlNumber(b.bookId) + ", " +
           sqlNumber(b.methodId) + ", " + sqlNumber(b.life) + ", " + sqlNumber(a.cost) + ", " +
           sqlNumber(a.businessFraction) + ", " + sqlNumber(a.section179) + ", " + sqlNumber(a.allowance) +
           ", " + sqlNumber(b.conventionId) + ", " + sqlNumber(a.salvage) + ", " +
           sqlText(b.methodCaption + " ") + ", " + sqlNumber(a.costBasis) + "," + sqlNumber(a.bonusEntry) +
           ")";
}

void StoreAndRunBooks(const BookRunFacts& facts, const std::vector<BookEntry>& books) {
    // An empty list returns before a connection is required, so nothing is opened or written.
    if (books.empty())
        return;
    Connection& conn = requireConnection();
    // Every book runs inside one writeRun, so an exception from any book's statements or run
    // leaves none of them stored.
    writeRun(conn, [&] {
        for (const BookEntry& b : books) {
            // The delete comes before the insert, so the book's row is replaced whether or not one
            // existed; the run comes after both.
            conn.execute(DeleteBookRowSql(facts.companyId, facts.assetNum, b.bookId));
            conn.execute(InsertBookRowSql(facts.companyId, facts.assetNum, b));
            runBook(conn, facts, b);
        }
    });
}

} // namespace qel
