// The Excel exports of DeprSupport: each writes one data set of a company into a new workbook
// with one sheet, titled as the report windows title the same data; a workbook at the path is
// refused, or replaced when the caller says so.
//
// Every export reads through the report queries on the shared connection, so a sheet holds the
// rows its report shows: the tax worksheet ("TaxDepr"), the depreciation journal entry of a
// period per asset ("BookDetailDeprJV") and per account pair ("BookSummaryDeprJV"), the
// property tax listing of a period ("PropertyTax"), the asset listing ("AssetListing") and the
// book asset ledger of a period ("AssetLedger"). The workbook reaches its path only when it is
// complete (ExportWorkbook); a failure leaves the path as it was.
#include "server/reporting/ExportWorkbook.h"
#include "server/reporting/ReportStatements.h"
#include "server/support/DeprSupport.h"

#include "common/ServerError.h"

#include <cstdint>
#include <limits>
#include <string_view>

namespace qel {
namespace {

// The fiscal year of the tax export, given as text: a number (a fraction rounds half to even)
// within the 16-bit range. Throws ServerError (kind Conversion) otherwise.
std::int16_t yearFromText(const std::string& text) {
    const std::int32_t year = Variant(text).toInt32();
    if (year < std::numeric_limits<std::int16_t>::min() || year > std::numeric_limits<std::int16_t>::max())
        throw ServerError(kErrOverflow, "DeprSupport",
                          "Overflow: the fiscal year " + text + " does not fit a 16-bit number.",
                          ErrorKind::Conversion);
    return static_cast<std::int16_t>(year);
}

// The report's journal entries leave the other side of a line blank (a text of blanks).
bool isBlank(const Variant& value) {
    return value.isText() && value.toString().find_first_not_of(' ') == std::string::npos;
}

// A journal entry (fields Debit and Credit) as its sheet holds it: every debit line (a blank
// Credit), then every credit line, each block in the recordset's order, the blank side of a line
// written as the number 0.
void addJournal(report::ExportWorkbook& book, const Recordset& rs) {
    const std::size_t debit = rs.indexOf("Debit");
    const std::size_t credit = rs.indexOf("Credit");
    if (debit == Recordset::npos || credit == Recordset::npos)
        throw ServerError(kErrDatabase, "DeprSupport", "The journal entry has no Debit or Credit field.",
                          ErrorKind::Sql);
    book.addTitles(report::titlesOf(rs));
    for (const bool debitLines : {true, false}) {
        for (const RecordsetRow row : rs.rows()) {
            if (isBlank(row[credit]) != debitLines)
                continue;
            std::vector<Variant> cells = row.values();
            for (const std::size_t side : {debit, credit})
                if (isBlank(cells[side]))
                    cells[side] = Variant(0.0);
            book.addRow(cells);
        }
    }
}

} // namespace

bool DeprSupport::ExportDeprJVDetail(const std::string& strPeriod, std::int32_t lngCompany,
                                     const std::string& strExcelPath) {
    return ExportDeprJVDetail(strPeriod, lngCompany, strExcelPath, report::ExistingWorkbook::Refuse);
}

bool DeprSupport::ExportDeprJVDetail(const std::string& strPeriod, std::int32_t lngCompany,
                                     const std::string& strExcelPath, report::ExistingWorkbook existing) {
    return passOn("DeprSupport", "ExportDeprJVDetail", [&] {
        report::ExportWorkbook book(strExcelPath, "BookDetailDeprJV", existing);
        addJournal(book, DeprJvDetail(lngCompany, strPeriod));
        book.commit();
        return true;
    });
}

bool DeprSupport::ExportDeprJVSummary(const std::string& strPeriod, std::int32_t lngCompany,
                                      const std::string& strExcelPath) {
    return ExportDeprJVSummary(strPeriod, lngCompany, strExcelPath, report::ExistingWorkbook::Refuse);
}

bool DeprSupport::ExportDeprJVSummary(const std::string& strPeriod, std::int32_t lngCompany,
                                      const std::string& strExcelPath, report::ExistingWorkbook existing) {
    return passOn("DeprSupport", "ExportDeprJVSummary", [&] {
        report::ExportWorkbook book(strExcelPath, "BookSummaryDeprJV", existing);
        addJournal(book, DeprJvSummary(lngCompany, strPeriod));
        book.commit();
        return true;
    });
}

bool DeprSupport::ExportPropertyTax(const std::string& strPeriod, std::int32_t lngCompany,
                                    const std::string& strExcelPath) {
    return ExportPropertyTax(strPeriod, lngCompany, strExcelPath, report::ExistingWorkbook::Refuse);
}

bool DeprSupport::ExportPropertyTax(const std::string& strPeriod, std::int32_t lngCompany,
                                    const std::string& strExcelPath, report::ExistingWorkbook existing) {
    return passOn("DeprSupport", "ExportPropertyTax", [&] {
        report::ExportWorkbook book(strExcelPath, "PropertyTax", existing);
        const Recordset rs = GetPropertTaxData(lngCompany, strPeriod);
        // The report titles the class column "Asset Class"; the sheet calls it "Category".
        std::vector<std::string> titles = report::titlesOf(rs);
        titles.at(0) = "Category";
        report::addRecordset(book, rs, titles);
        book.commit();
        return true;
    });
}

bool DeprSupport::ExportTaxWorksheet(const std::string& strPeriod, std::int32_t lngCompany,
                                     const std::string& strExcelPath) {
    return ExportTaxWorksheet(strPeriod, lngCompany, strExcelPath, report::ExistingWorkbook::Refuse);
}

bool DeprSupport::ExportTaxWorksheet(const std::string& strPeriod, std::int32_t lngCompany,
                                     const std::string& strExcelPath, report::ExistingWorkbook existing) {
    return passOn("DeprSupport", "ExportTaxWorksheet", [&] {
        const std::int16_t year = yearFromText(strPeriod);
        report::ExportWorkbook book(strExcelPath, "TaxDepr", existing);
        report::addRecordset(book, GetAssetWrkSheet(lngCompany, year));
        book.commit();
        return true;
    });
}

bool DeprSupport::ExportAssetListing(const std::string& strPeriod, std::int32_t lngCompany,
                                     const std::string& strExcelPath) {
    return ExportAssetListing(strPeriod, lngCompany, strExcelPath, report::ExistingWorkbook::Refuse);
}

bool DeprSupport::ExportAssetListing(const std::string&, std::int32_t lngCompany,
                                     const std::string& strExcelPath, report::ExistingWorkbook existing) {
    return passOn("DeprSupport", "ExportAssetListing", [&] {
        report::ExportWorkbook book(strExcelPath, "AssetListing", existing);
        report::addRecordset(book, report::run(report::assetLedger(lngCompany, report::kAllLocations)));
        book.commit();
        return true;
    });
}

bool DeprSupport::ExportBookAssetLedger(const std::string& strPeriod, std::int32_t lngCompanyId,
                                        const std::string& strExcelPath) {
    return ExportBookAssetLedger(strPeriod, lngCompanyId, strExcelPath, report::ExistingWorkbook::Refuse);
}

bool DeprSupport::ExportBookAssetLedger(const std::string& strPeriod, std::int32_t lngCompanyId,
                                        const std::string& strExcelPath, report::ExistingWorkbook existing) {
    return passOn("DeprSupport", "ExportBookAssetLedger", [&] {
        report::ExportWorkbook book(strExcelPath, "AssetLedger", existing);
        // The rebuild and the read of the ledger run in one transaction on the shared
        // connection, so the sheet holds this call's own ledger.
        report::addRecordset(book, GetBookAssetLedger(lngCompanyId, strPeriod));
        book.commit();
        return true;
    });
}

} // namespace qel
