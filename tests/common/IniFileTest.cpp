#include "common/IniFile.h"

#include "common/ServerError.h"
#include "tests/testsupport/FileSizeLimit.h"
#include "tests/testsupport/Files.h"
#include "tests/testsupport/FreshDatabase.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace qel {
namespace {

class IniFileTest : public ::testing::Test {
protected:
    void SetUp() override { setenv("QEL_INI", ini().c_str(), 1); }
    std::string ini() const { return (folder_.path() / "QELFA1.ini").string(); }
    std::string contents() const {
        std::ifstream in(ini());
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    test::TempFolder folder_;
};

TEST_F(IniFileTest, MissingFileOrKeyGivesEmptyText) {
    EXPECT_EQ(readIniValue("Data", "DB_Path"), "");
    std::ofstream(ini()) << "[Other]\nDB_Path=/x\n";
    EXPECT_EQ(readIniValue("Data", "DB_Path"), "");
}

TEST_F(IniFileTest, ReadsTrimmedValueIgnoringCase) {
    std::ofstream(ini()) << "[data]\r\ndb_path =   /home/u/VOSSMERE.MDB  \r\n";
    EXPECT_EQ(readIniValue("Data", "DB_Path"), "/home/u/VOSSMERE.MDB");
}

TEST_F(IniFileTest, LongValueIsNotCut) {
    const std::string longPath = "/" + std::string(400, 'a') + "/VOSSMERE.MDB";
    writeIniValue("Data", "DB_Path", longPath);
    EXPECT_EQ(readIniValue("Data", "DB_Path"), longPath);
}

TEST_F(IniFileTest, WriteReplacesKeyAndKeepsOtherLines) {
    std::ofstream(ini()) << "; comment\n[Data]\nDB_Path=/old\nOther=1\n[More]\nx=2\n";
    writeIniValue("Data", "DB_Path", "/new");
    writeIniValue("Data", "Added", "3");
    writeIniValue("Fresh", "k", "v");
    EXPECT_EQ(contents(), "; comment\n[Data]\nDB_Path=/new\nOther=1\nAdded=3\n[More]\nx=2\n[Fresh]\nk=v\n");
}

// A line break in a value would end its line and make the rest a line of its own (here, a
// second database path): a value with any control character is refused and the file stays.
TEST_F(IniFileTest, AValueWithAControlCharacterIsRefusedAndTheFileKept) {
    std::ofstream(ini()) << "[Data]\nDB_Path=/old/VOSSMERE.MDB\n";
    const std::string before = contents();
    for (const std::string& value :
         {std::string("/x\nDB_Path=/evil/VOSSMERE.MDB"), std::string("/a\tb/VOSSMERE.MDB"),
          std::string("/a\x1b/VOSSMERE.MDB"), std::string("/a\xc2\x85/VOSSMERE.MDB")}) {
        SCOPED_TRACE(value);
        try {
            writeIniValue("Data", "DB_Path", value);
            ADD_FAILURE() << "the value was written";
        } catch (const ServerError& e) {
            EXPECT_EQ(e.kind(), ErrorKind::InvalidArgument);
            EXPECT_NE(e.description().find("holds a control character"), std::string::npos)
                << e.description();
        }
        EXPECT_EQ(contents(), before);
    }
    writeIniValue("Data", "DB_Path", "/new/Größe/VOSSMERE.MDB");
    EXPECT_EQ(readIniValue("Data", "DB_Path"), "/new/Größe/VOSSMERE.MDB");
}

TEST_F(IniFileTest, WriteCreatesFolderAndFile) {
    const auto nested = folder_.path() / "a" / "b" / "QELFA1.ini";
    setenv("QEL_INI", nested.c_str(), 1);
    writeIniValue("Data", "DB_Path", "/p");
    EXPECT_EQ(readIniValue("Data", "DB_Path"), "/p");
}

// An INI file kept elsewhere and linked into place (a synced settings folder) takes the new
// value where the link leads; the link stays.
TEST_F(IniFileTest, WriteThroughALinkChangesTheLinkedFile) {
    const auto kept = folder_.path() / "synced" / "QELFA1.ini";
    std::filesystem::create_directory(kept.parent_path());
    std::ofstream(kept) << "[Data]\nDB_Path=/old\n";
    std::filesystem::create_symlink(kept, ini());

    writeIniValue("Data", "DB_Path", "/new");

    EXPECT_TRUE(std::filesystem::is_symlink(ini()));
    EXPECT_EQ(contents(), "[Data]\nDB_Path=/new\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(kept.parent_path()),
                            std::filesystem::directory_iterator()),
              1);
}

// A write the system refuses part-way (a file size limit stands in for a full disk) is told with
// the system's cause, and the file keeps what it held, with nothing left beside it.
TEST_F(IniFileTest, AWriteThatFailsIsToldWithItsCauseAndTheFileKept) {
    std::ofstream(ini()) << "[Data]\nDB_Path=/old/VOSSMERE.MDB\n";
    const std::string before = contents();
    {
        const test::FileSizeLimit limit(64);
        try {
            writeIniValue("Data", "DB_Path", "/" + std::string(200, 'a') + "/VOSSMERE.MDB");
            ADD_FAILURE() << "the value was written";
        } catch (const ServerError& e) {
            EXPECT_EQ(e.kind(), ErrorKind::Io);
            EXPECT_EQ(e.description(), "Cannot write the settings file " + ini() + ": File too large.");
        }
    }
    EXPECT_EQ(contents(), before);
    EXPECT_EQ(test::namesIn(folder_.path()), std::vector<std::string>{"QELFA1.ini"});
}

} // namespace
} // namespace qel
