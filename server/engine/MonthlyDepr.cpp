// MonthlyDepr: posting, deleting and finding the fiscal periods of the financial book.
//
// A posting is a fixed sequence of three set-based statements over the company's assets and
// period rows, whatever their number; no asset is read into the server and each row is written
// once. The rows chain onto the previous period's, which are read beforehand in one pass. The
// statements compare the period date with the assets' fiscal dates as ISO text, which orders as
// the dates do.
#include "server/engine/MonthlyDepr.h"

#include "common/SqlLiteral.h"
#include "server/data/FiscalPeriod.h"
#include "server/engine/BookMonths.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <vector>

namespace qel {

namespace {

constexpr const char* kClass = "MonthlyDepr";

// The company's posting state as the posting rules need it.
struct PostingState {
    Date last; // period date of the last posted period; "no date" when none
    Date next; // period date of the next period to post; "no date" when there is none
};

// Reads the posting state of a company. Raises (InvalidArgument) when the company has no row.
PostingState postingState(std::int32_t companyId) {
    const std::string id = sqlNumber(companyId);
    const Recordset company =
        ExecuteQueryReturnRS("Select max(dtperiod)as 'FiscalPeriod' from tblcompany where id = " + id);
    // max() answers one row even without a company; its value is Null then (dtPeriod is never Null).
    if (company.IsEOF() || company[0].isNull())
        throw ServerError::invalidArgument(kClass, "There is no company with the id " + id + ".");
    PostingState state;
    state.last = company[0].toDate();
    if (!state.last.isNoDate()) {
        state.next = state.last.addMonths(1);
        return state;
    }
    const Recordset first =
        ExecuteQueryReturnRS("SELECT min(fiscal_start_date) from tblassets where company_Id = " + id);
    const Date start = first.IsEOF() ? Date::noDate() : first[0].toDate();
    if (!start.isNoDate())
        state.next = Date(start.year(), start.month(), 1);
    return state;
}

// Refuses any period but the company's next one, so that no period is posted twice or out of
// order; the chaining of accumulated amounts and the catch-up marks rely on that order.
void requireNextPeriod(const Date& date, std::int32_t companyId) {
    const PostingState state = postingState(companyId);
    if (state.next.isNoDate() || date == state.next)
        return;
    const std::string company = sqlNumber(companyId);
    if (!state.last.isNoDate() && date <= state.last)
        throw ServerError::invalidArgument(
            kClass, "Fiscal period " + periodText(date) + " is already posted for company " + company +
                        ". The next period to post is " + periodText(state.next) + ".");
    throw ServerError::invalidArgument(
        kClass, "Fiscal period " + periodText(date) + " can not be posted for company " + company +
                    ": periods are posted in order, and the next one is " + periodText(state.next) + ".");
}

// SQL for DateDiff('m', column, date): the calendar-month boundaries from the column's month
// to the date's month. The column holds ISO text, so its year and month are read by position:
// over 100,000 assets that costs a fraction of what strftime does.
std::string monthsFrom(std::string_view column, const Date& date) {
    const std::string col(column);
    return "(" + sqlNumber(date.year() * 12 + date.month()) + " - (substr(" + col + ", 1, 4) * 12 + substr(" +
           col + ", 6, 2)))";
}

// The amounts of a posted row; Null ones are none.
struct RowAmounts {
    std::optional<double> depr;
    std::optional<double> accum;
};

// A month's amounts from the columns the posting passes its SQL functions (see sqlPostedMonth),
// chained onto `before`, the asset's row in the previous period (none when it has none). A Null
// cost, or a previous row holding Null, makes the amounts Null, as Null spreads through
// arithmetic; in the end month the accumulated amount is the cost all the same.
RowAmounts rowAmounts(const std::optional<double>* before, sqlite3_value** argv) {
    const bool noCost = sqlite3_value_type(argv[2]) == SQLITE_NULL;
    depr::PostingMonth month;
    month.cost = sqlite3_value_double(argv[2]);
    month.life = sqlite3_value_double(argv[3]);
    month.lastMonth = sqlite3_value_int(argv[4]) != 0;
    month.ended = sqlite3_value_int(argv[5]) != 0;
    month.catchUp = sqlite3_value_int(argv[6]);
    month.months = sqlite3_value_double(argv[7]);
    if (noCost || (before && !*before))
        return {std::nullopt, !noCost && month.lastMonth ? std::optional<double>(month.cost) : std::nullopt};
    if (before)
        month.before = **before;
    const depr::PostedAmounts amounts = depr::postMonth(month);
    return {amounts.depr, amounts.accum};
}

// What a posting's SQL functions work with: the accumulated amounts of the previous period's rows,
// by asset, read once in one pass so that no row is looked up by its key; and the amounts of the
// row worked out last, since the statement asks for a row's depreciation and its accumulated
// amount apart.
class PostingRows {
public:
    PostingRows(Connection& conn, std::int32_t companyId, const Date& previousPeriod) {
        Statement rows = conn.prepare(
            "SELECT asset_num, accum_depr FROM tblPeriodDepr WHERE client_num = ? AND period = ?");
        rows.bind(1, Variant(companyId)).bind(2, Variant(periodText(previousPeriod)));
        while (rows.step())
            previous_.push_back({rows.columnInt64(0), rows.isNull(1)
                                                          ? std::nullopt
                                                          : std::optional<double>(rows.columnDouble(1))});
        // The rows come in the order they were written, which is mostly the assets' order.
        if (!std::ranges::is_sorted(previous_, {}, &Previous::asset))
            std::ranges::sort(previous_, {}, &Previous::asset);
    }

    // The amounts of the asset's row, worked out from the columns of its month (rowAmounts) once.
    const RowAmounts& amounts(std::int64_t asset, sqlite3_value** argv) {
        if (!worked_ || worked_->first != asset)
            worked_.emplace(asset, rowAmounts(previous(asset), argv));
        return worked_->second;
    }

private:
    // The asset's row in the previous period: none when it has none; a row may hold Null.
    const std::optional<double>* previous(std::int64_t asset) {
        // The assets come in runs of ascending numbers, so the row is mostly the one after the
        // row found last.
        if (next_ >= previous_.size() || previous_[next_].asset != asset)
            next_ = static_cast<std::size_t>(
                std::ranges::lower_bound(previous_, asset, {}, &Previous::asset) - previous_.begin());
        if (next_ >= previous_.size() || previous_[next_].asset != asset)
            return nullptr;
        return &previous_[next_++].accum;
    }

    struct Previous {
        std::int64_t asset;
        std::optional<double> accum;
    };
    std::vector<Previous> previous_;
    std::size_t next_ = 0;
    std::optional<std::pair<std::int64_t, RowAmounts>> worked_;
};

// The name the posting's statement binds its PostingRows under.
constexpr const char* kPostingRows = "qel.PostingRows";

// SQL functions postedDepr and postedAccum(rows, asset, cost, life, lastMonth, ended, catchUp,
// months): the depreciation and the accumulated amount of the asset's row in the period being
// posted (depr::postMonth), chained onto its row in the previous period; `rows` is the posting's
// PostingRows, bound as a pointer.
template <bool Accum> void sqlPostedMonth(sqlite3_context* context, int, sqlite3_value** argv) {
    auto* rows = static_cast<PostingRows*>(sqlite3_value_pointer(argv[0], kPostingRows));
    if (!rows) {
        sqlite3_result_error(context, "postedDepr and postedAccum take the amounts of the previous period.",
                             -1);
        return;
    }
    const RowAmounts& row = rows->amounts(sqlite3_value_int64(argv[1]), argv);
    const std::optional<double>& amount = Accum ? row.accum : row.depr;
    if (amount)
        sqlite3_result_double(context, *amount);
    else
        sqlite3_result_null(context);
}

// The statement that writes a period's rows, each once with its final amounts: the month's
// amount, a catch-up, the chaining onto the previous period and the end-of-life fill-up are all
// worked out as the row is selected, by the financial book's month rule (BookMonths.h), which
// the book schedule forecasts by too. Parameter 1 takes the posting's PostingRows.
//
// Every asset in service in the period, its book life not over, not sold by the period's month,
// gets its month; an asset no posting has seen yet (depr_adj 0), marked for catch-up, whose book
// life ended before the period gets one row holding its whole book cost, sold or not.
std::string periodRowsSql(std::int32_t companyId, const Date& date) {
    const std::string id = sqlNumber(companyId);
    const std::string d = sqlDate(date);
    const std::string yearStart = sqlDate(Date(date.year(), 1, 1));
    const std::string notSold =
        "(a.fiscal_sold_date = " + sqlDate(Date::noDate()) + " or a.fiscal_sold_date > " + d + ")";
    // An unseen asset marked for catch-up and started before the period is caught up: started
    // earlier in the period's fiscal year (1), or in an earlier fiscal year (2).
    const std::string unseen = "a.depr_adj = 0 and a.Do_Depr_adj <> 0 and a.fiscal_start_date < " + d;
    const std::string catchUp = "(CASE WHEN " + unseen +
                                " THEN CASE WHEN a.fiscal_start_date >= " + yearStart +
                                " THEN 1 ELSE 2 END ELSE 0 END)";
    // The months from the start month to the period's month, both included, which count for a
    // catch-up only: worked out for an unseen asset alone.
    const std::string months =
        "(CASE WHEN a.depr_adj = 0 THEN " + monthsFrom("a.fiscal_start_date", date) + " + 1 ELSE 0 END)";
    const std::string month = "?1, a.Asset_num, a.book_cost, a.book_life, a.fiscal_end_date = " + d +
                              ", a.fiscal_end_date < " + d + ", " + catchUp + ", " + months;
    return "INSERT INTO tblPerioddepr ( client_num, asset_num, period, depr, accum_depr, id_acct)"
           " SELECT " +
           id + ", a.Asset_num, " + sqlText(periodText(date)) + ", postedDepr(" + month + "), postedAccum(" +
           month + "), a.Id_acct FROM tblassets AS a WHERE a.Company_Id = " + id +
           " and a.book_life > 0 and ((a.fiscal_start_date <= " + d + " and " + d +
           " <= a.fiscal_end_date and " + notSold + ") or (a.fiscal_end_date < " + d +
           " and a.depr_adj = 0 and a.Do_Depr_adj <> 0))";
}

// The statements that close a posting, after its rows.
std::array<std::string, 2> postingMarks(std::int32_t companyId, const Date& date) {
    const std::string id = sqlNumber(companyId);
    const std::string d = sqlDate(date);
    return {
        // Every asset of the company has now been seen: depr_adj = 0 marks exactly the assets
        // added after this posting. The marks other than -1 are read as two ranges of the
        // company's catch-up index, so that a posting that saw no new asset reads none of them.
        "UPDATE tblassets SET depr_adj = -1 WHERE Asset_num IN (SELECT Asset_num FROM tblassets WHERE "
        "Company_Id = " +
            id + " AND depr_adj > -1 UNION ALL SELECT Asset_num FROM tblassets WHERE Company_Id = " + id +
            " AND depr_adj < -1)",

        // The company's last posted period, and its first one on its first posting.
        "UPDATE tblcompany set dtPeriod = " + d + ", firstperiod = CASE WHEN firstperiod = " +
            sqlDate(Date::noDate()) + " THEN " + d + " ELSE firstperiod END where Id = " + id,
    };
}

} // namespace

void MonthlyDepr::DoMonthlyDepr(const std::string& strPeriod, std::int32_t lngCompanyId) {
    passOn(kClass, "DoMonthlyDepr", [&] {
        const std::optional<Date> date = periodDate(strPeriod);
        if (!date)
            throw ServerError(kTypeMismatch, kClass,
                              "Type mismatch: '" + strPeriod +
                                  "' is no fiscal period YYYYMM (a year after 1900, a month 01 to 12).",
                              ErrorKind::Conversion);
        Connection& conn = requireConnection();
        Transaction tx(conn);
        requireNextPeriod(*date, lngCompanyId);
        PostingRows posting(conn, lngCompanyId, date->addMonths(-1));
        conn.defineFunction("postedDepr", 8, sqlPostedMonth<false>);
        conn.defineFunction("postedAccum", 8, sqlPostedMonth<true>);
        Statement rows = conn.prepare(periodRowsSql(lngCompanyId, *date));
        rows.bindPointer(1, &posting, kPostingRows).run();
        for (const std::string& sql : postingMarks(lngCompanyId, *date))
            ExecuteQuery(sql);
        tx.commit();
    });
}

std::string MonthlyDepr::GetNextFiscalPeriod(std::int32_t lngCompanyId) {
    return passOn(kClass, "GetNextFiscalPeriod", [&] {
        const Date next = postingState(lngCompanyId).next;
        return next.isNoDate() ? std::string() : periodText(next);
    });
}

std::string MonthlyDepr::GetFirstFiscalDate(std::int32_t lngCompanyId) {
    return passOn(kClass, "GetFirstFiscalDate", [&] {
        const Recordset rs =
            ExecuteQueryReturnRS("Select firstperiod from tblcompany where id = " + sqlNumber(lngCompanyId));
        return rs.IsEOF() ? std::string() : rs[0].toDate().toIso();
    });
}

bool MonthlyDepr::DeletePeriodDepr(std::int32_t lngCompanyId) {
    return passOn(kClass, "DeletePeriodDepr", [&] {
        Transaction tx(requireConnection());
        const Date last = postingState(lngCompanyId).last;
        if (last.isNoDate())
            return false;
        const std::string id = sqlNumber(lngCompanyId);
        const std::string period = sqlText(periodText(last));
        const std::string noDate = sqlDate(Date::noDate());
        // An asset whose only rows go with the period has not been seen by any posting that
        // stays: it gets its catch-up mark back, so posting the period again catches it up again.
        ExecuteQuery("UPDATE tblassets SET depr_adj = 0 WHERE Company_Id = " + id +
                     " AND Asset_num IN (SELECT asset_num FROM tblPeriodDepr WHERE client_num = " + id +
                     " AND period = " + period +
                     ") AND NOT EXISTS (SELECT 1 FROM tblPeriodDepr AS pd WHERE pd.client_num = " + id +
                     " AND pd.asset_num = tblassets.Asset_num AND pd.period <> " + period + ")");
        ExecuteQuery("Delete from tblPeriodDepr where Client_num = " + id + " and period = " + period);
        ExecuteQuery("UPDATE tblcompany set dtPeriod = " + sqlDate(last.addMonths(-1)) + " where Id = " + id);
        // Deleting the first posted period leaves nothing posted.
        ExecuteQuery("UPDATE tblcompany set dtPeriod = " + noDate + ", firstperiod = " + noDate +
                     " where Id = " + id + " and dtPeriod < firstperiod");
        tx.commit();
        return true;
    });
}

} // namespace qel
