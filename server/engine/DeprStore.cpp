// The engine's statements: rate columns, business fractions, yearly rows and the gain or loss.
#include "server/engine/DeprStore.h"

#include "common/Convert.h"
#include "common/Money.h"
#include "common/ServerError.h"
#include "server/engine/CalcDepr.h"

#include <sqlite3.h>

#include <array>
#include <cmath>
#include <optional>

namespace qel {
namespace {

// The delete matches on asset and book only, so the asset's rows of that book go whatever company
// they were written for.
const std::string kDeleteRows = "Delete from tblDepr where asset_num = ? and bookId = ?";
const std::string kInsertRow =
    "Insert into tblDepr (client_num, BookId, asset_num, [year], depr, accum_depr) Values(?, ?, ?, ?, ?, ?)";
const std::string kInsertRowWithoutBook =
    "Insert into tblDepr (client_num, asset_num, [year], depr, accum_depr) Values(?, ?, ?, ?, ?)";
const std::string kBusinessPercent =
    "SELECT Bpercent FROM tblAutoUse WHERE [Year] = ? and Company_ID = ? and Asset_Id = ?";
// Fixed to BookId 1, the Federal book, whatever book is being run: the gain on a sale is always
// taken from the Federal rows. max() over no rows still yields one row, holding Null.
const std::string kHighestFederalAccum =
    "SELECT  max(accum_depr) From  tbldepr Where Asset_num = ? and BookId = 1";
const std::string kSetGainLoss = "Update tblassets set gain_loss = ? Where Asset_num = ?";
// Replacing a schedule in place: the rows outside the new schedule's years (or of another
// company) go, each year of the new schedule is inserted or, when it is stored already, updated.
const std::string kDeleteOtherRows = "Delete from tblDepr where asset_num = ? and bookId = ?"
                                     " and ([year] < ? or [year] > ? or client_num <> ?)";
// SQLite accepts this ON CONFLICT target only when tblDepr has a unique index or constraint on
// exactly these four columns; without one, preparing the statement fails.
const std::string kUpsertRow =
    "Insert into tblDepr (client_num, BookId, asset_num, [year], depr, accum_depr) Values(?, ?, ?, ?, ?, ?)"
    " ON CONFLICT (client_num, BookId, asset_num, [year]) DO UPDATE SET depr = excluded.depr,"
    " accum_depr = excluded.accum_depr";
// The two first-year limits with an allowance come first here; vehicleCaps moves them behind the
// four yearly caps.
const std::string kMaxAuto =
    "Select [Yr 1 + 30%],[Yr 1 + 50%], [Max Year 1], [Max Year 2],[Max Year 3],[Max Year 4]"
    " from tblmaxAuto where year = ? and type = ?";
// The Federal queries take two parameters (company, asset); the other books' queries take a third,
// the book, which allowanceChoice and storedAllowance bind only when the book is not Federal.
const std::string kFederalChoice =
    "SELECT Bonus_Choice FROM tblAssets WHERE Company_Id = ? and Asset_num = ?";
const std::string kBookChoice =
    "SELECT BonusCboId FROM tblBookMethods WHERE ClientId = ? and AssetId = ? and BookId = ?";
const std::string kFederalAllowance =
    "SELECT [Allowance 30 %] FROM tblAssets WHERE Company_Id = ? and Asset_num = ?";
const std::string kBookAllowance =
    "SELECT Allowance FROM tblBookMethods WHERE ClientId = ? and AssetId = ? and BookId = ?";

// The innermost DeprBatch of this thread, or null. Each DeprBatch pushes itself here and its
// destructor restores the one it covered, so nested batches form a stack that writeRun reads.
thread_local DeprBatch* tBatch = nullptr;

} // namespace

void checkBook(std::int16_t bookId) {
    // Book 2 is refused like any other number outside 1, 3, 4 and 5.
    if (bookId != 1 && bookId != 3 && bookId != 4 && bookId != 5)
        throw ServerError::invalidArgument("CalcDepr", "The book " + std::to_string(bookId) +
                                                           " is unknown; it must be 1 (Federal), 3 (AMT), "
                                                           "4 (State) or 5 (Other).");
}

std::vector<double> DeprStore::readRates(const std::string& table, const std::string& column) {
    // Table and column are spliced into the text because SQL cannot bind identifiers. Rates of 0
    // or less are skipped and the rest ordered by year, so rates[n - 1] is recovery year n.
    const std::string sql =
        "Select " + column + " From " + table + " Where " + column + " > 0 Order By [year]";
    // Held in an optional so that it can be prepared inside the try and still be stepped after it.
    std::optional<CachedStatement> statement;
    try {
        statement.emplace(conn_.cached(sql));
    } catch (const ServerError& e) {
        // A missing table or column fails when the statement is prepared, as an Sql error; only
        // that kind is reworded as InvalidArgument, and every other error passes on unchanged.
        if (e.kind() != ErrorKind::Sql)
            throw;
        throw ServerError::invalidArgument("CalcDepr", "There are no MACRS rates " + column + " in " + table +
                                                           " for this convention and life (" +
                                                           e.description() + ").");
    }
    std::vector<double> rates;
    while ((*statement)->step())
        rates.push_back((*statement)->column(0).toDouble());
    return rates;
}

double DeprStore::businessPercent(int year, std::int32_t company, std::int32_t asset) {
    CachedStatement statement = conn_.cached(kBusinessPercent);
    statement.bind(1, year).bind(2, company).bind(3, asset);
    // A year without a use row counts as no business use; a row whose fraction is Null is refused
    // instead.
    if (!statement.step())
        return 0;
    const Variant value = statement.column(0);
    if (value.isNull())
        throw ServerError(kErrInvalidUseOfNull, "CalcDepr",
                          "Invalid use of Null: the business-use fraction of vehicle use in " +
                              std::to_string(year) + " for asset " + std::to_string(asset) + " is empty.",
                          ErrorKind::Conversion);
    return value.toDouble();
}

depr::AutoCaps DeprStore::vehicleCaps(const std::string& code, int year, std::int16_t bonusCode) {
    depr::AutoCaps caps;
    const std::string type(depr::maxAutoType(code));
    CachedStatement query = conn_.cached(kMaxAuto);
    query.bind(1, year).bind(2, type);
    // No row leaves default caps, whose year is 0, so they never match the in-service year that
    // checkVehicleCaps compares them with.
    if (!query.step())
        return caps;
    std::array<double, 6> field{};
    for (int i = 0; i < 6; ++i) {
        const Variant value = query.column(i);
        if (value.isNull())
            throw ServerError(kErrInvalidUseOfNull, "CalcDepr",
                              "Invalid use of Null: the vehicle limits of " + std::to_string(year) +
                                  " for '" + type + "' have an empty amount.",
                              ErrorKind::Conversion);
        field[static_cast<std::size_t>(i)] = value.toDouble();
    }
    caps.year = year;
    caps.type = type;
    // amount[1] to [4] take Max Year 1 to 4; amount[5] takes the first-year limit with the 30 %
    // allowance and amount[6] the one with 50 %.
    caps.amount[1] = field[2];
    caps.amount[2] = field[3];
    caps.amount[3] = field[4];
    caps.amount[4] = field[5];
    caps.amount[5] = field[0];
    caps.amount[6] = field[1];
    // A choice such as 10 is stored as 0, so the caps carry no allowance choice for it.
    caps.bonusCode = bonusCode == 3 || bonusCode == 5 ? bonusCode : std::int16_t{0};
    return caps;
}

std::int64_t DeprStore::allowanceChoice(std::int32_t company, std::int32_t asset, std::int16_t book) {
    CachedStatement statement = conn_.cached(book == kFederalBook ? kFederalChoice : kBookChoice);
    statement.bind(1, company).bind(2, asset);
    if (book != kFederalBook)
        statement.bind(3, book);
    if (!statement.step())
        return 0;
    const Variant value = statement.column(0);
    // An empty choice reads as 0, none, the same as a missing row.
    return value.isNull() ? 0 : value.toInt64();
}

std::optional<double> DeprStore::storedAllowance(std::int32_t company, std::int32_t asset,
                                                 std::int16_t book) {
    CachedStatement statement = conn_.cached(book == kFederalBook ? kFederalAllowance : kBookAllowance);
    statement.bind(1, company).bind(2, asset);
    if (book != kFederalBook)
        statement.bind(3, book);
    if (!statement.step())
        return std::nullopt;
    const Variant value = statement.column(0);
    if (value.isNull())
        return std::nullopt;
    return value.toDouble();
}

void DeprStore::deleteRows(std::int32_t asset, std::int16_t book) {
    CachedStatement statement = conn_.cached(kDeleteRows);
    statement.bind(1, asset).bind(2, book);
    statement.run();
}

namespace {

// Runs an insert of the six row columns (company, book, asset, year, depr, accum_depr) once per row.
void writeEachRow(Statement& statement, std::int32_t company, std::int16_t book, std::int32_t asset,
                  const std::vector<depr::Row>& rows) {
    for (const depr::Row& row : rows) {
        statement.bind(1, company).bind(2, book).bind(3, asset).bind(4, row.year);
        statement.bind(5, row.depr).bind(6, row.accum);
        statement.run();
        // Reset after each run so that the same prepared statement can be bound again for the next
        // row.
        statement.reset();
    }
}

} // namespace

void DeprStore::insertRows(std::int32_t company, std::int16_t book, std::int32_t asset,
                           const std::vector<depr::Row>& rows) {
    CachedStatement statement = conn_.cached(kInsertRow);
    writeEachRow(*statement, company, book, asset, rows);
}

void DeprStore::replaceRows(std::int32_t company, std::int16_t book, std::int32_t asset,
                            const std::vector<depr::Row>& rows) {
    // An empty schedule is not consecutive: it takes the delete branch, and since nothing is
    // inserted, the book is left without rows.
    bool consecutive = !rows.empty();
    for (std::size_t i = 1; consecutive && i < rows.size(); ++i)
        consecutive = rows[i].year == rows[i - 1].year + 1;
    // Years with a gap, e.g. 2019, 2020, 2022, take the delete-and-insert path: the upsert covers
    // only the years it writes, so a stored year inside a gap would survive the range delete
    // below.
    if (!consecutive) {
        deleteRows(asset, book);
        insertRows(company, book, asset, rows);
        return;
    }
    {
        // Example: stored 2018 to 2025, new 2019 to 2023. The delete removes 2018, 2024 and 2025
        // and any rows of another company; the upsert then updates 2019 to 2023 in place.
        CachedStatement statement = conn_.cached(kDeleteOtherRows);
        statement.bind(1, asset).bind(2, book).bind(3, rows.front().year).bind(4, rows.back().year);
        statement.bind(5, company);
        statement.run();
    }
    CachedStatement upsert = conn_.cached(kUpsertRow);
    writeEachRow(*upsert, company, book, asset, rows);
}

void DeprStore::insertRowsWithoutBook(std::int32_t company, std::int32_t asset,
                                      const std::vector<depr::Row>& rows) {
    CachedStatement statement = conn_.cached(kInsertRowWithoutBook);
    for (const depr::Row& row : rows) {
        statement.bind(1, company).bind(2, asset).bind(3, row.year).bind(4, row.depr).bind(5, row.accum);
        statement.run();
        statement.reset();
    }
}

void DeprStore::setGainLoss(std::int32_t asset, std::int64_t basis, std::int64_t salesPrice) {
    // Whole-dollar amounts at full business use: the business fraction is 1, so the whole price
    // counts.
    setGainLoss(asset, static_cast<double>(basis), static_cast<double>(salesPrice), 1);
}

void DeprStore::setGainLoss(std::int32_t asset, double basis, double salesPrice, double business) {
    double highest = 0;
    {
        CachedStatement query = conn_.cached(kHighestFederalAccum);
        query.bind(1, asset);
        // The asset has no Federal rows when max() returns Null; the highest accumulated amount
        // then stays 0.
        if (query.step()) {
            const Variant value = query.column(0);
            if (!value.isNull())
                highest = value.toDouble();
        }
    }
    writeGainLoss(asset, basis, salesPrice, business, highest);
}

void DeprStore::writeGainLoss(std::int32_t asset, double basis, double salesPrice, double business,
                              double highestAccum) {
    // Rounded once by the one rule (11,500 at 54.3 % against a basis of 13,303 is -7,058.50, whose
    // binary image lies below the half), the price with its cents: 700.60 at 66.7 % against 2,562
    // is -2,094.70, -2,095, where the price in whole dollars first gave -2,094.
    const auto gain = static_cast<std::int64_t>(saleGainDollars(salesPrice, business, highestAccum, basis));
    CachedStatement update = conn_.cached(kSetGainLoss);
    update.bind(1, gain).bind(2, asset);
    update.run();
}

DeprBatch::DeprBatch(Connection& conn) : conn_(conn), outer_(tBatch) {
    // A nonzero autocommit flag means that no transaction is open on the connection, so a batch
    // needs the caller to have begun one.
    if (sqlite3_get_autocommit(conn.handle()))
        throw ServerError::invalidArgument(
            "CalcDepr", "A batch of depreciation runs needs the caller's open transaction.");
    tBatch = this;
}

DeprBatch::~DeprBatch() {
    // Restores the covered batch; this is only right when batches end in the reverse order of
    // their start.
    tBatch = outer_;
}

void writeRun(Connection& conn, const std::function<void()>& write) {
    DeprBatch* batch = tBatch;
    // Only a batch on this same connection is used; a batch on another connection leaves the run
    // to its own Transaction.
    if (batch && &batch->conn_ == &conn) {
        try {
            write();
        } catch (...) {
            // The flag records the failure for the batch's owner; the exception itself still
            // propagates.
            batch->broken_ = true;
            throw;
        }
        return;
    }
    Transaction tx(conn);
    write();
    // Reached only when write returns; when it throws, the commit is skipped and, per the header,
    // the run's statements are not kept.
    tx.commit();
}

} // namespace qel
