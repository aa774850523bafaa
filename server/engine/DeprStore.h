// DeprStore: the engine's statements on one connection: reading a MACRS rate column, a vehicle's
// business fraction, a vehicle's caps and a book's stored allowance choice, and replacing an
// asset's yearly rows of a book in tblDepr with the gain or loss of a sale. Every statement is
// prepared once per connection and re-bound for each row. The callers group the writes of a run
// with writeRun.
//
// Also the calling thread's DeprBatch.
#pragma once

#include "server/data/Connection.h"
#include "server/engine/DeprRun.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qel {

// The Federal tax book: the one whose rows give an asset's gain or loss on its sale.
inline constexpr std::int16_t kFederalBook = 1;

// Refuses (InvalidArgument) a book other than 1 Federal, 3 AMT, 4 State, 5 Other.
void checkBook(std::int16_t bookId);

class DeprStore {
public:
    explicit DeprStore(Connection& conn) : conn_(conn) {}

    // The positive rates of `column` of the rate table `table` in recovery-year order. A table or
    // column that does not exist is refused (InvalidArgument) with the database's message.
    // Both names are built by the engine, never from user text.
    std::vector<double> readRates(const std::string& table, const std::string& column);

    // Bpercent of the company's vehicle use row of the year for the asset; 0 when there is none.
    // A Null fraction fails (invalid use of Null).
    double businessPercent(int year, std::int32_t company, std::int32_t asset);

    // The vehicle caps of the calendar in-service year and the vehicle code's tblMaxAuto type
    // (depr::maxAutoType) for the allowance choice `bonusCode` (3: 30 %, 5: 50 % or 100 %; any
    // other value is kept as none); caps of year 0 when there is no row. An empty amount fails
    // (invalid use of Null).
    depr::AutoCaps vehicleCaps(const std::string& code, int year, std::int16_t bonusCode);

    // The allowance choice stored for the asset's book, in tenths of the cost (3, 5, 10; 0 for
    // none): the Federal book's Bonus_Choice of tblAssets, another book's BonusCboId of
    // tblBookMethods; 0 when there is no row or the value is empty.
    std::int64_t allowanceChoice(std::int32_t company, std::int32_t asset, std::int16_t book);

    // The allowance stored as deducted in the first year of the asset's book, in dollars: the
    // Federal book's [Allowance 30 %] of tblAssets, another book's Allowance of tblBookMethods;
    // nothing when there is no row or the value is empty.
    std::optional<double> storedAllowance(std::int32_t company, std::int32_t asset, std::int16_t book);

    // Deletes the asset's rows of the book.
    void deleteRows(std::int32_t asset, std::int16_t book);
    // Inserts the rows for the company, book and asset.
    void insertRows(std::int32_t company, std::int16_t book, std::int32_t asset,
                    const std::vector<depr::Row>& rows);
    // Replaces the asset's rows of the book by the rows for the company: with the same result as
    // deleteRows and insertRows, but rows whose year the new schedule keeps are updated in place
    // (when its years follow one another), which spares the indexes.
    void replaceRows(std::int32_t company, std::int16_t book, std::int32_t asset,
                     const std::vector<depr::Row>& rows);
    // Inserts the rows without naming the book (the table's default book takes them).
    void insertRowsWithoutBook(std::int32_t company, std::int32_t asset, const std::vector<depr::Row>& rows);

    // Writes the asset's gain (a loss when negative) on its sale: sale price + the highest
    // accumulated depreciation of the asset's Federal book rows (0 when there is none) - the
    // basis, rounded half to even to whole dollars.
    void setGainLoss(std::int32_t asset, std::int64_t basis, std::int64_t salesPrice);
    // The same for the business part of an asset in business use for the fraction `business`:
    // business x sale price (dollars with their cents) + the highest accumulated depreciation of
    // its Federal book rows - the basis (see writeGainLoss).
    void setGainLoss(std::int32_t asset, double basis, double salesPrice, double business);
    // The gain of the business part of an asset in business use for the fraction `business` (0
    // to 1), whose basis is that share of its cost: business x sale price (dollars with their
    // cents) + the highest accumulated depreciation of its Federal book rows, given - the basis,
    // rounded half to even to whole dollars once, from the exact figures (saleGainDollars of
    // common/Money.h, which the books' disposed assets follow too): the business share of a
    // price, a basis and rows in cents each rounded apart could put the gain a dollar off. The
    // personal part's share of the price is no part of it.
    void writeGainLoss(std::int32_t asset, double basis, double salesPrice, double business,
                       double highestAccum);

private:
    Connection& conn_;
};

// Runs `write`, the statements of one engine run, all or nothing: in a Transaction of its own (a
// savepoint inside a caller's transaction), or, inside a DeprBatch on the connection, straight in
// the caller's transaction; a failure there marks the batch broken and passes on.
void writeRun(Connection& conn, const std::function<void()>& write);

} // namespace qel
