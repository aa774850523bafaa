// MonthlyDepr: posting, deleting and finding the fiscal periods of the financial book.
//
// A posting is a fixed sequence of three set-based statements over the company's assets and
// period rows, whatever their number; no asset is read into the server and each row is written
// once. The rows chain onto the previous period's, which are read beforehand in one pass; an
// asset without a row there that a posting has seen (one out of its months, or back in them) has
// its last row looked up by its key, one index seek, so that a correction saved since its rows
// were posted is found however far back they lie. The statements compare the period date with the
// assets' fiscal dates as ISO text, which orders as the dates do.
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

// A fiscal date column's month as a count of months from year 0; nothing for a Null or a text
// that is no ISO date. The columns hold ISO text, so the year and month are read by position.
std::optional<int> monthOf(sqlite3_value* value) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
    if (!text || sqlite3_value_bytes(value) < 7)
        return std::nullopt;
    int year = 0;
    for (int i = 0; i < 4; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return std::nullopt;
        year = year * 10 + (text[i] - '0');
    }
    if (text[4] != '-' || text[5] < '0' || text[5] > '9' || text[6] < '0' || text[6] > '9')
        return std::nullopt;
    return year * 12 + (text[5] - '0') * 10 + (text[6] - '0') - 1;
}

int monthOf(const Date& date) {
    return date.year() * 12 + date.month() - 1;
}

std::string periodOfMonth(int month) {
    return periodText(Date(month / 12, month % 12 + 1, 1));
}

// The arguments of the posting's SQL functions, in order: the posting's PostingRows, then the
// asset's columns of kAssetColumns.
enum Column { kRows, kAsset, kCost, kLife, kStart, kEnd, kSold, kCatchesUp, kSeen, kColumns };

constexpr const char* kAssetColumns = "a.Asset_num, a.book_cost, a.book_life, a.fiscal_start_date, "
                                      "a.fiscal_end_date, a.fiscal_sold_date, a.Do_Depr_adj, a.depr_adj";

// The amounts of a posted row; Null ones are none.
struct RowAmounts {
    std::optional<double> depr;
    std::optional<double> accum;
};

// An asset's last posted row before the period: its period as a month count and its accumulated
// amount (none when it holds Null).
struct LastRow {
    int month = 0;
    std::optional<double> accum;
};

// What a posting's SQL functions work with: the accumulated amounts of the previous period's rows,
// by asset, read once in one pass so that no row is looked up by its key, the last row of an
// asset that has none in the previous period, looked up by its key; and the amounts of the row
// worked out last, since the statement asks for whether an asset gets a row, its depreciation and
// its accumulated amount apart.
class PostingRows {
public:
    PostingRows(Connection& conn, std::int32_t companyId, const Date& period)
        : date_(period.toIso()), noDate_(Date::noDate().toIso()), period_(monthOf(period)),
          yearStart_(period.year() * 12), conn_(conn), company_(companyId) {
        Statement rows = conn.prepare(
            "SELECT asset_num, accum_depr FROM tblPeriodDepr WHERE client_num = ? AND period = ?");
        rows.bind(1, Variant(companyId)).bind(2, Variant(periodText(period.addMonths(-1))));
        while (rows.step())
            previous_.push_back({rows.columnInt64(0), rows.isNull(1)
                                                          ? std::nullopt
                                                          : std::optional<double>(rows.columnDouble(1))});
        // The rows come in the order they were written, which is mostly the assets' order.
        if (!std::ranges::is_sorted(previous_, {}, &Previous::asset))
            std::ranges::sort(previous_, {}, &Previous::asset);
    }

    // The asset's row in the period, worked out from its columns (see Column) once: none when it
    // gets no row.
    const std::optional<RowAmounts>& amounts(sqlite3_value** argv) {
        const std::int64_t asset = sqlite3_value_int64(argv[kAsset]);
        if (!worked_ || worked_->first != asset)
            worked_.emplace(asset, work(asset, argv));
        return worked_->second;
    }

private:
    std::optional<RowAmounts> work(std::int64_t asset, sqlite3_value** argv) {
        const bool noCost = sqlite3_value_type(argv[kCost]) == SQLITE_NULL;
        const double cost = sqlite3_value_double(argv[kCost]);
        const double life = sqlite3_value_double(argv[kLife]);
        const std::optional<int> start = monthOf(argv[kStart]);
        const std::optional<int> end = monthOf(argv[kEnd]);
        const std::optional<int> saleMonth = monthOf(argv[kSold]);
        // In service and sold as the statement's test on the columns has it: the fiscal dates
        // compared with the period date as ISO text.
        const std::string_view startText = text(argv[kStart]);
        const std::string_view endText = text(argv[kEnd]);
        const std::string_view soldText = text(argv[kSold]);
        const bool sold = soldText != noDate_ && soldText <= date_;
        const bool inService = life > 0 && startText <= date_ && date_ <= endText && !sold;
        if (!start || !end || (sold && !saleMonth))
            return std::nullopt;
        const bool seen = sqlite3_value_int64(argv[kSeen]) != 0;
        const bool catchesUp = sqlite3_value_int64(argv[kCatchesUp]) != 0;
        const double months = period_ - *start + 1;

        // The asset's last posted row: the previous period's, else looked up; a posting that has
        // not seen the asset yet finds none.
        std::optional<LastRow> last;
        if (const std::optional<double>* before = previous(asset))
            last = LastRow{period_ - 1, *before};
        else if (seen)
            last = lastRow(asset, period_);

        if (!last) {
            // First posted: the asset's month, or its catch-up. An asset marked for catch-up is
            // caught up by its first row whether a posting saw it before or not: one seen without
            // a row (sold then, its sale since removed) whose book life has ended since gets the
            // row of its book cost as an asset new to posting does. An asset sold by the period
            // before it had a row was never in the posted book, whether its book life had ended by
            // then or not; one without a book life never is.
            if (!inService && (!(life > 0) || !catchesUp || *end >= period_ || sold))
                return std::nullopt;
            depr::PostingMonth month;
            month.cost = cost;
            month.life = life;
            month.lastMonth = *end == period_;
            month.ended = *end < period_;
            // Marked for catch-up, its first row catches up its months so far, also when a
            // posting saw it before without giving it a row (its sale since removed, its start
            // moved earlier): the book reaches what it says at the period, as after any correction.
            if (catchesUp && *start < period_)
                month.catchUp = *start >= yearStart_ ? 1 : 2;
            month.months = months;
            if (noCost)
                return RowAmounts{std::nullopt, month.lastMonth ? std::optional<double>(cost) : std::nullopt};
            const depr::PostedAmounts amounts = depr::postMonth(month);
            return RowAmounts{amounts.depr, amounts.accum};
        }
        if (noCost || !last->accum)
            return inService
                       ? std::optional<RowAmounts>(RowAmounts{std::nullopt, !noCost && *end == period_
                                                                                ? std::optional<double>(cost)
                                                                                : std::nullopt})
                       : std::nullopt;

        depr::FollowingMonth month;
        month.inService = inService;
        month.catchesUp = catchesUp;
        month.before = *last->accum;
        // A sold asset's book stops at the month before its sale.
        const int at = sold ? *saleMonth - 1 : period_;
        month.book = {cost, life, static_cast<double>(at - *start + 1), at >= *end};
        if (sold && !catchesUp) {
            if (last->month < *saleMonth)
                month.beforeSale = *last->accum;
            else if (const std::optional<LastRow> beforeSale = lastRow(asset, *saleMonth))
                month.beforeSale = beforeSale->accum.value_or(0);
        }
        const std::optional<depr::PostedAmounts> amounts = depr::followBook(month);
        if (!amounts)
            return std::nullopt;
        return RowAmounts{amounts->depr, amounts->accum};
    }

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

    // The asset's last posted row before `month`, by its key; none when it has none.
    std::optional<LastRow> lastRow(std::int64_t asset, int month) {
        CachedStatement last =
            conn_.cached("SELECT period, accum_depr FROM tblPeriodDepr WHERE asset_num = ?1 AND period < ?2"
                         " AND client_num = ?3 ORDER BY period DESC LIMIT 1");
        last.bind(1, Variant(asset)).bind(2, Variant(periodOfMonth(month))).bind(3, Variant(company_));
        if (!last.step())
            return std::nullopt;
        const std::optional<Date> date = parsePeriod(last.column(0).toString());
        return LastRow{date ? monthOf(*date) : month - 1,
                       last->isNull(1) ? std::nullopt : std::optional<double>(last->columnDouble(1))};
    }

    static std::string_view text(sqlite3_value* value) {
        const auto* chars = reinterpret_cast<const char*>(sqlite3_value_text(value));
        return chars ? std::string_view(chars, static_cast<std::size_t>(sqlite3_value_bytes(value)))
                     : std::string_view();
    }

    struct Previous {
        std::int64_t asset;
        std::optional<double> accum;
    };
    std::string date_;   // the period date, ISO text
    std::string noDate_; // the "no date" value, ISO text
    int period_;
    int yearStart_; // the first month of the period's fiscal year
    Connection& conn_;
    std::int32_t company_;
    std::vector<Previous> previous_;
    std::size_t next_ = 0;
    std::optional<std::pair<std::int64_t, std::optional<RowAmounts>>> worked_;
};

// The name the posting's statement binds its PostingRows under.
constexpr const char* kPostingRows = "qel.PostingRows";

PostingRows* postingRows(sqlite3_context* context, sqlite3_value** argv) {
    auto* rows = static_cast<PostingRows*>(sqlite3_value_pointer(argv[kRows], kPostingRows));
    if (!rows)
        sqlite3_result_error(context, "The posting's SQL functions take the posting's rows.", -1);
    return rows;
}

// SQL functions postedRow, postedDepr and postedAccum(rows, the columns of kAssetColumns): whether
// the asset gets a row in the period being posted, and the depreciation and accumulated amount of
// that row (by the financial book's month rule, BookMonths.h), chained onto the asset's last
// posted row; `rows` is the posting's PostingRows, bound as a pointer.
void sqlPostedRow(sqlite3_context* context, int, sqlite3_value** argv) {
    if (PostingRows* rows = postingRows(context, argv)) {
        try {
            sqlite3_result_int(context, rows->amounts(argv).has_value() ? 1 : 0);
        } catch (const std::exception& e) {
            sqlite3_result_error(context, e.what(), -1);
        }
    }
}

template <bool Accum> void sqlPostedMonth(sqlite3_context* context, int, sqlite3_value** argv) {
    if (PostingRows* rows = postingRows(context, argv)) {
        try {
            const std::optional<RowAmounts>& row = rows->amounts(argv);
            const std::optional<double> amount = !row ? std::nullopt : Accum ? row->accum : row->depr;
            if (amount)
                sqlite3_result_double(context, *amount);
            else
                sqlite3_result_null(context);
        } catch (const std::exception& e) {
            sqlite3_result_error(context, e.what(), -1);
        }
    }
}

// The statement that writes a period's rows, each once with its final amounts: the month's
// amount, a catch-up, the chaining onto the asset's last posted row, the end-of-life fill-up and
// the amount that brings a corrected asset back to its book are all worked out as the row is
// selected, by the financial book's month rule (BookMonths.h), which the book schedule forecasts
// by too. Parameter 1 takes the posting's PostingRows.
//
// Every asset in service in the period, its book life not over, not sold by the period's month,
// gets its month; an asset no posting has seen yet (depr_adj 0), marked for catch-up, whose book
// life ended before the period gets one row holding its whole book cost, unless it was sold by
// then: an asset sold before it had a row is never in the posted book. Any other asset a
// posting has seen is asked (postedRow) whether its posted rows still hold what its book says,
// or, without rows, whether its catch-up is due (its sale removed since a posting saw it); the
// test on the columns comes first, so that an asset in service is not asked twice.
std::string periodRowsSql(std::int32_t companyId, const Date& date) {
    const std::string id = sqlNumber(companyId);
    const std::string d = sqlDate(date);
    const std::string notSold =
        "(a.fiscal_sold_date = " + sqlDate(Date::noDate()) + " or a.fiscal_sold_date > " + d + ")";
    const std::string columns = std::string("?1, ") + kAssetColumns;
    return "INSERT INTO tblPerioddepr ( client_num, asset_num, period, depr, accum_depr, id_acct)"
           " SELECT " +
           id + ", a.Asset_num, " + sqlText(periodText(date)) + ", postedDepr(" + columns +
           "), postedAccum(" + columns + "), a.Id_acct FROM tblassets AS a WHERE a.Company_Id = " + id +
           " and ((a.book_life > 0 and ((a.fiscal_start_date <= " + d + " and " + d +
           " <= a.fiscal_end_date and " + notSold + ") or (a.fiscal_end_date < " + d +
           " and a.depr_adj = 0 and a.Do_Depr_adj <> 0 and " + notSold +
           "))) or (a.depr_adj <> 0 and postedRow(" + columns + ")))";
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
        PostingRows posting(conn, lngCompanyId, *date);
        conn.defineFunction("postedRow", kColumns, sqlPostedRow);
        conn.defineFunction("postedDepr", kColumns, sqlPostedMonth<false>);
        conn.defineFunction("postedAccum", kColumns, sqlPostedMonth<true>);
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

std::string MonthlyDepr::GetLastFiscalPeriod(std::int32_t lngCompanyId) {
    return passOn(kClass, "GetLastFiscalPeriod", [&] {
        const Date last = postingState(lngCompanyId).last;
        return last.isNoDate() ? std::string() : periodText(last);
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
