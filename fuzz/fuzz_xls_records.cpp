// Fuzz target: the .xls reader program's own reading of a workbook's records, the compound file
// first, then the BIFF records of the stream it holds (and of the input itself, so that damaged
// records are reached without a valid container): the formula and Yes/No cells, the value cells,
// the hidden rows, and the whole sheet with its shared strings. Every input is read or refused
// with Malformed (or, for the whole sheet, SheetTooLarge).
#include "common/WorkbookSource.h"
#include "common/xlsreader/BiffCells.h"
#include "common/xlsreader/CompoundFile.h"

#include <cstdint>
#include <string_view>

namespace {

void readRecords(std::string_view stream) {
    try {
        (void)qel::xls::biffCells(stream);
        (void)qel::xls::valueCells(stream);
        (void)qel::xls::rowMarks(stream);
    } catch (const qel::xls::Malformed&) {
    }
    try {
        (void)qel::xls::sharedStringContinued(stream);
        (void)qel::xls::readableFromRecords(stream);
        (void)qel::xls::ownSheet(stream);
    } catch (const qel::xls::Malformed&) {
    } catch (const qel::SheetTooLarge&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    try {
        if (const auto stream = qel::xls::compoundStream(bytes, {"Workbook", "Book"}))
            readRecords(*stream);
    } catch (const qel::xls::Malformed&) {
    }
    readRecords(bytes);
    return 0;
}
