// A protected file (the database in use) and its journal files, reached by any name, are refused
// to every writer that finds its file through writeTarget, and left byte for byte as they were;
// other files beside them, and the file once no longer protected, are written as usual.
#include "common/ProtectedFiles.h"
#include "common/FileReplacement.h"

#include "tests/testsupport/Files.h"
#include "tests/testsupport/FreshDatabase.h"
#include "tests/testsupport/WorkbookWriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>

namespace qel {
namespace {

namespace fs = std::filesystem;

using test::bytesOf;

struct PathCase {
    const char* name;
    // Makes the path a writer is given, in a folder that holds "db/live.db" (protected).
    std::function<fs::path(const fs::path& folder)> make;
    // What the refusal says after "it is "; nothing when the path is written as usual.
    const char* refusal;
};

const PathCase kPaths[] = {
    {"TheFileItself", [](const fs::path& d) { return d / "db" / "live.db"; }, "the database in use"},
    {"ASymbolicLink",
     [](const fs::path& d) {
         fs::create_symlink(d / "db" / "live.db", d / "listing.xlsx");
         return d / "listing.xlsx";
     },
     "the database in use"},
    {"AChainOfRelativeLinks",
     [](const fs::path& d) {
         fs::create_symlink("db/live.db", d / "first");
         fs::create_symlink("first", d / "second");
         return d / "second";
     },
     "the database in use"},
    {"AHardLink",
     [](const fs::path& d) {
         fs::create_hard_link(d / "db" / "live.db", d / "other-name");
         return d / "other-name";
     },
     "the database in use"},
    {"ThroughALinkedFolder",
     [](const fs::path& d) {
         fs::create_directory_symlink(d / "db", d / "linked");
         return d / "linked" / "live.db";
     },
     "the database in use"},
    {"ItsWriteAheadLogNotYetMade", [](const fs::path& d) { return d / "db" / "live.db-wal"; },
     "a journal file of the database in use"},
    {"ItsJournalThroughALinkedFolder",
     [](const fs::path& d) {
         fs::create_directory_symlink(d / "db", d / "linked");
         return d / "linked" / "live.db-journal";
     },
     "a journal file of the database in use"},
    {"AHardLinkToItsLogIndex",
     [](const fs::path& d) {
         test::writeBytes(d / "db" / "live.db-shm", "index");
         fs::create_hard_link(d / "db" / "live.db-shm", d / "index-copy");
         return d / "index-copy";
     },
     "a journal file of the database in use"},
    {"AnotherFileBeside",
     [](const fs::path& d) {
         test::writeBytes(d / "db" / "live.db.bak", "old");
         return d / "db" / "live.db.bak";
     },
     nullptr},
    {"ANewFileBeside", [](const fs::path& d) { return d / "db" / "live.db-old"; }, nullptr},
};

class ProtectedPaths : public ::testing::TestWithParam<PathCase> {};

TEST_P(ProtectedPaths, AreRefusedByNameAndLeftAsTheyWere) {
    const PathCase& c = GetParam();
    test::TempFolder folder;
    fs::create_directory(folder.path() / "db");
    const fs::path live = folder.path() / "db" / "live.db";
    test::writeBytes(live, "the live database");
    const ProtectedFile guard(live, "the database in use");
    const fs::path path = c.make(folder.path());
    const std::string before = fs::exists(path) ? bytesOf(path) : "(none)";

    std::optional<std::string> refused;
    try {
        FileReplacement replacement(path.string());
        replacement.write("a workbook");
        replacement.commit();
    } catch (const FileWriteError& e) {
        refused = e.what();
    }

    EXPECT_EQ(bytesOf(live), "the live database");
    if (c.refusal) {
        ASSERT_TRUE(refused.has_value());
        EXPECT_EQ(*refused, std::string("it is ") + c.refusal + " ('" + fs::canonical(live).string() + "')");
        EXPECT_EQ(fs::exists(path) ? bytesOf(path) : "(none)", before);
        EXPECT_EQ(protectedFileAt(fs::canonical(path.parent_path()) / path.filename()), refused);
    } else {
        EXPECT_FALSE(refused.has_value()) << *refused;
        EXPECT_EQ(bytesOf(path), "a workbook");
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, ProtectedPaths, ::testing::ValuesIn(kPaths),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ProtectedFileTest, OnceItEndsTheFileIsWrittenAsAnyOther) {
    test::TempFolder folder;
    const fs::path live = folder.path() / "live.db";
    test::writeBytes(live, "the live database");
    { const ProtectedFile guard(live, "the database in use"); }

    FileReplacement replacement(live.string());
    replacement.write("restored");
    replacement.commit();

    EXPECT_EQ(bytesOf(live), "restored");
    EXPECT_EQ(protectedFileAt(live), std::nullopt);
}

// A file that became the database in use after the writer found it is not replaced either.
TEST(ProtectedFileTest, AFileProtectedMeanwhileIsNotReplaced) {
    test::TempFolder folder;
    const fs::path live = folder.path() / "live.db";
    test::writeBytes(live, "the live database");
    FileReplacement replacement(live.string());
    replacement.write("a workbook");
    const ProtectedFile guard(live, "the database in use");

    EXPECT_THROW(replacement.commit(), FileWriteError);
    EXPECT_EQ(bytesOf(live), "the live database");
}

} // namespace
} // namespace qel
