// The one store-and-run of an asset's alternative books (AMT, State, Other), by whatever path the
// asset comes in: the asset window's save (and so the days and the sample maker, which save
// through it) and the processing of imported assets. Each book's row of tblBookMethods is
// replaced and its yearly rows are run again by the same rules, so that a book holds the same
// figures and the same schedule however its asset was entered.
#pragma once

#include "common/Date.h"
#include "server/support/BookFigures.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qel {

// One book of an asset as it is stored and run.
struct BookEntry {
    std::int16_t bookId = 0;   // 3 AMT, 4 State, 5 Other
    std::int32_t methodId = 0; // tblDeprMethods.ID
    std::string method;        // the method's text as chosen ("MACRS", "Listed", ...)
    double life = 0;           // years, as typed (27.5 stays 27.5)
    std::int16_t conventionId = 0;
    std::string methodCaption; // StoredMethodCaption of the method, life and business use
    BookAmounts amounts;       // cost, 179 and salvage as typed; allowance and basis whole dollars
};

// What the runs of every book of the asset share.
struct BookRunFacts {
    std::int32_t companyId = 0;
    std::int32_t assetNum = 0;
    Date fiscalStart;              // fiscal in-service month
    Date fiscalSold;               // fiscal sale month; no date when not sold
    std::int64_t wholeSoldAmt = 0; // the disposal amount in whole dollars
    std::string vehicleType = "N"; // "N" no vehicle, else the vehicle's type letter
    int calendarInServiceYear = 0; // the year whose vehicle limits a vehicle's runs take
};

// The statements that replace a book's row of the asset: delete, then insert (the life and the
// business fraction at up to 15 significant digits, the amounts as BookAmounts holds them).
std::string DeleteBookRowSql(std::int32_t companyId, std::int32_t assetNum, std::int16_t bookId);
std::string InsertBookRowSql(std::int32_t companyId, std::int32_t assetNum, const BookEntry& book);

// Replaces each book's row and its yearly rows, in the order given, all or none (inside the
// caller's transaction, or a DeprBatch). A book runs on the allowance and basis of BookRunAmounts
// as PlanBookRun plans it (a vehicle's book at any basis), a vehicle's run held to the caps of
// its calendar in-service year and type for the book's own allowance choice; a book that no run
// depreciates has its old rows deleted. Throws ServerError when a statement or a run fails, or a
// run reports a failure.
void StoreAndRunBooks(const BookRunFacts& facts, const std::vector<BookEntry>& books);

} // namespace qel
