// Workbooks saved by LibreOffice Calc with one record damaged as an attacker would damage it: the
// width byte of a shared string's characters that go on in a CONTINUE record flipped or made
// impossible, a string's flags made impossible, a table whose count leaves bytes after its last
// string, a DATEMODE record cut to one byte. The reader program refuses each, naming the record,
// before the .xls library reads a byte; none is read wrong without a word.
#include "common/xlsreader/CompoundFile.h"
#include "common/xlsreader/LittleEndian.h"
#include "tests/testsupport/FreshDatabase.h"
#include "tests/testsupport/WorkbookReadError.h"
#include "tests/testsupport/WorkbookWriter.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace qel::xls {
namespace {

namespace fs = std::filesystem;

// A record of the workbook stream: its type, where its header begins in the stream and its body.
struct StreamRecord {
    std::uint16_t type = 0;
    std::size_t at = 0;
    std::string body;
};

// The records of the workbook globals (up to their EOF record).
std::vector<StreamRecord> globalsRecords(const std::string& file) {
    const auto stream = compoundStream(file, {"Workbook", "Book"});
    EXPECT_TRUE(stream);
    std::vector<StreamRecord> records;
    for (std::size_t at = 0; stream && at + 4 <= stream->size();) {
        const std::uint16_t type = u16(*stream, at);
        const std::size_t length = u16(*stream, at + 2);
        records.push_back({type, at, stream->substr(at + 4, length)});
        at += 4 + length;
        if (type == 0x000A)
            break;
    }
    return records;
}

// The file with `replacement` in place of the bytes `original`, which stand once in it: the
// bytes of a record as the stream holds them (the stream of these small files lies in whole
// sectors, so a record's first bytes stand together in the file).
std::string replaced(const std::string& file, const std::string& original, const std::string& replacement) {
    const std::size_t at = file.find(original);
    EXPECT_NE(at, std::string::npos);
    EXPECT_EQ(file.find(original, at + 1), std::string::npos) << "the bytes stand more than once";
    std::string damaged = file;
    if (at != std::string::npos)
        damaged.replace(at, original.size(), replacement);
    return damaged;
}

// A record's header and its first `n` body bytes, as they stand in the file.
std::string head(const StreamRecord& r, std::size_t n) {
    std::string bytes;
    bytes += static_cast<char>(r.type & 0xFF);
    bytes += static_cast<char>(r.type >> 8);
    bytes += static_cast<char>(r.body.size() & 0xFF);
    bytes += static_cast<char>(r.body.size() >> 8);
    return bytes + r.body.substr(0, n);
}

struct DamageCase {
    const char* name;
    const char* workbook; // of the test data
    // The damaged file made from the workbook's bytes and its globals' records.
    std::function<std::string(const std::string&, const std::vector<StreamRecord>&)> damage;
    std::string cause; // what the refusal says, after "cannot be read: "
};

constexpr std::uint16_t kSst = 0x00FC;
constexpr std::uint16_t kContinue = 0x003C;

// The records of the shared-string table that begin with a width byte of their own: each CONTINUE
// record after the SST record (every one of these workbooks' long notes cuts a string there).
std::vector<StreamRecord> continuedRecords(const std::vector<StreamRecord>& records) {
    std::vector<StreamRecord> out;
    bool inTable = false;
    for (const StreamRecord& r : records) {
        if (r.type == kSst)
            inTable = true;
        else if (inTable && r.type == kContinue)
            out.push_back(r);
        else
            inTable = false;
    }
    return out;
}

const StreamRecord& recordOf(const std::vector<StreamRecord>& records, std::uint16_t type) {
    for (const StreamRecord& r : records)
        if (r.type == type)
            return r;
    throw std::runtime_error("no record of type " + std::to_string(type));
}

std::string atByte(const StreamRecord& r, const char* name) {
    return std::string("the ") + name + " record at byte " + std::to_string(r.at);
}

// The width byte of the first CONTINUE record set to `width`.
DamageCase widthCase(const char* name, const char* workbook, char width, std::string cause) {
    return {name, workbook,
            [width](const std::string& file, const std::vector<StreamRecord>& records) {
                const StreamRecord r = continuedRecords(records).at(0);
                std::string changed = head(r, 8);
                changed[4] = width;
                return replaced(file, head(r, 8), changed);
            },
            std::move(cause)};
}

std::vector<DamageCase> damageCases() {
    const std::string prefix = "its records are damaged: ";
    const auto firstContinue = [](const char* workbook) {
        const auto records = globalsRecords(test::readBytes(fs::path(QEL_TEST_DATA) / workbook));
        return atByte(continuedRecords(records).at(0), "CONTINUE");
    };
    const auto sstOf = [](const char* workbook) {
        return atByte(recordOf(globalsRecords(test::readBytes(fs::path(QEL_TEST_DATA) / workbook)), kSst),
                      "SST");
    };
    return {
        // Latin-1 characters read two bytes at a time: a record of an odd number of bytes ends
        // inside a character.
        widthCase("one byte read as two", "long-note.xls", '\x01',
                  prefix + "a character of a shared string is cut by the end of " +
                      firstContinue("long-note.xls") + "."),
        // Two-byte characters read one at a time: the table holds bytes after its last string.
        widthCase("two bytes read as one", "long-note-outside-latin1.xls", '\x00',
                  prefix + "the shared-string table holds "),
        widthCase("a width that cannot be", "long-note.xls", '\x02',
                  prefix + "a shared string goes on in " + firstContinue("long-note.xls") +
                      ", whose first byte is no width of characters."),
        // The first string's flags (after the table's two counts and the string's length).
        {"flags no string has", "hidden-rows.xls",
         [](const std::string& file, const std::vector<StreamRecord>& records) {
             const StreamRecord& r = recordOf(records, kSst);
             std::string changed = head(r, 11);
             changed[4 + 10] = '\x02';
             return replaced(file, head(r, 11), changed);
         },
         prefix + "shared string 1 has flags no string has, in " + sstOf("hidden-rows.xls") + "."},
        // The table says it holds one string fewer than it does.
        {"bytes after the last string", "hidden-rows.xls",
         [](const std::string& file, const std::vector<StreamRecord>& records) {
             const StreamRecord& r = recordOf(records, kSst);
             std::string changed = head(r, 8);
             changed[4 + 4] = static_cast<char>(changed[4 + 4] - 1);
             return replaced(file, head(r, 8), changed);
         },
         prefix + "the shared-string table holds "},
        // A DATEMODE record of one byte: the byte after it is taken for the next record's start.
        {"a DATEMODE record of one byte", "hidden-rows.xls",
         [](const std::string& file, const std::vector<StreamRecord>& records) {
             const StreamRecord& r = recordOf(records, 0x0022);
             std::string changed = head(r, 2);
             changed[2] = '\x01';
             return replaced(file, head(r, 2), changed);
         },
         prefix + "a field lies beyond the record or structure that holds it, in " +
             atByte(recordOf(globalsRecords(test::readBytes(fs::path(QEL_TEST_DATA) / "hidden-rows.xls")),
                             0x0022),
                    "DATEMODE") +
             "."},
    };
}

class DamagedXls : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedXls, IsRefusedNamingTheRecord) {
    const DamageCase& c = GetParam();
    const std::string file = test::readBytes(fs::path(QEL_TEST_DATA) / c.workbook);
    test::TempFolder folder;
    const fs::path path = folder.path() / "damaged.xls";
    test::writeBytes(path, c.damage(file, globalsRecords(file)));
    const std::string error = test::workbookReadError(path);
    const std::string expected = "The workbook '" + path.string() + "' cannot be read: " + c.cause;
    EXPECT_EQ(error.substr(0, expected.size()), expected) << error;
}

INSTANTIATE_TEST_SUITE_P(All, DamagedXls, ::testing::ValuesIn(damageCases()), [](const auto& info) {
    std::string name;
    for (const char ch : std::string(info.param.name))
        name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return name;
});

// Each workbook undamaged is read.
TEST(DamagedXls, TheWorkbooksUndamagedAreRead) {
    for (const char* workbook : {"long-note.xls", "long-note-outside-latin1.xls", "hidden-rows.xls"}) {
        SCOPED_TRACE(workbook);
        EXPECT_EQ(test::workbookReadError(fs::path(QEL_TEST_DATA) / workbook), "");
    }
}

} // namespace
} // namespace qel::xls
