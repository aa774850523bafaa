// The file a write to a chosen path changes, found through symbolic links, and its replacement
// by a complete new version: a link stays a link and its file takes the new version; what no
// file can be written to, and a file of several names, are refused and left as they were.
#include "common/FileReplacement.h"

#include "tests/testsupport/Files.h"
#include "tests/testsupport/FreshDatabase.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sys/stat.h>

namespace qel {
namespace {

namespace fs = std::filesystem;

using test::bytesOf;
using test::namesIn;

void writeText(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

struct TargetCase {
    const char* name;
    // Makes what the path names in the folder; returns the path.
    std::function<fs::path(const fs::path& folder)> make;
    // The file a write changes (relative to the folder) and whether it exists; or the refusal.
    const char* file;
    bool exists;
    const char* refusal;
};

const TargetCase kTargets[] = {
    {"ARegularFile",
     [](const fs::path& d) {
         writeText(d / "book", "old");
         return d / "book";
     },
     "book", true, nullptr},
    {"NothingThere", [](const fs::path& d) { return d / "new"; }, "new", false, nullptr},
    {"ALinkToAFile",
     [](const fs::path& d) {
         writeText(d / "book", "old");
         fs::create_symlink(d / "book", d / "link");
         return d / "link";
     },
     "book", true, nullptr},
    {"ARelativeLinkFromAnotherFolder",
     [](const fs::path& d) {
         writeText(d / "book", "old");
         fs::create_directory(d / "sub");
         fs::create_symlink("../book", d / "sub" / "link");
         return d / "sub" / "link";
     },
     "book", true, nullptr},
    {"AChainOfLinks",
     [](const fs::path& d) {
         writeText(d / "book", "old");
         fs::create_symlink("book", d / "second");
         fs::create_symlink("second", d / "first");
         return d / "first";
     },
     "book", true, nullptr},
    {"ALinkThatLeadsNowhere",
     [](const fs::path& d) {
         fs::create_symlink(d / "gone", d / "link");
         return d / "link";
     },
     nullptr, false, "it is a symbolic link to '%/gone', where no file is"},
    {"LinksInALoop",
     [](const fs::path& d) {
         fs::create_symlink("b", d / "a");
         fs::create_symlink("a", d / "b");
         return d / "a";
     },
     nullptr, false, "it is a symbolic link that leads round in a loop, never to a file"},
    {"ALinkToAFolder",
     [](const fs::path& d) {
         fs::create_directory(d / "folder");
         fs::create_symlink(d / "folder", d / "link");
         return d / "link";
     },
     nullptr, false, "it is a symbolic link to '%/folder', which is a folder, not a file"},
    {"ALinkToANamedPipe",
     [](const fs::path& d) {
         ::mkfifo((d / "pipe").c_str(), 0600);
         fs::create_symlink(d / "pipe", d / "link");
         return d / "link";
     },
     nullptr, false, "it is a symbolic link to '%/pipe', which is a named pipe, not a file"},
    {"ALinkToADevice",
     [](const fs::path& d) {
         fs::create_symlink("/dev/null", d / "link");
         return d / "link";
     },
     nullptr, false, "it is a symbolic link to '/dev/null', which is a device, not a file"},
    {"ANamedPipe",
     [](const fs::path& d) {
         ::mkfifo((d / "pipe").c_str(), 0600);
         return d / "pipe";
     },
     nullptr, false, "it is a named pipe, not a file"},
    {"AFolder",
     [](const fs::path& d) {
         fs::create_directory(d / "folder");
         return d / "folder";
     },
     nullptr, false, "it is a folder, not a file"},
};

class WriteTargets : public ::testing::TestWithParam<TargetCase> {};

TEST_P(WriteTargets, AreFoundThroughLinksOrRefused) {
    const TargetCase& c = GetParam();
    test::TempFolder folder;
    const fs::path path = c.make(folder.path());
    if (c.refusal) {
        std::string expected = c.refusal;
        if (const auto at = expected.find('%'); at != std::string::npos)
            expected.replace(at, 1, folder.path().string());
        try {
            writeTarget(path.string());
            ADD_FAILURE() << "taken";
        } catch (const FileWriteError& e) {
            EXPECT_EQ(std::string(e.what()), expected);
        }
        return;
    }
    const WriteTarget target = writeTarget(path.string());
    EXPECT_EQ(target.exists, c.exists);
    if (c.exists) {
        EXPECT_TRUE(fs::equivalent(target.file, folder.path() / c.file));
        EXPECT_EQ(target.names, 1u);
    } else {
        EXPECT_EQ(target.file, folder.path() / c.file);
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, WriteTargets, ::testing::ValuesIn(kTargets),
                         [](const auto& info) { return std::string(info.param.name); });

class FileReplacementTest : public ::testing::Test {
protected:
    fs::path file(const std::string& name) const { return folder_.path() / name; }
    // Writes `text` as the new version and puts it in place.
    static void replace(const fs::path& path, const std::string& text) {
        FileReplacement replacement(path.string());
        writeText(replacement.path(), text);
        replacement.commit();
    }

    test::TempFolder folder_;
};

// The file a link names takes the new version; the link stays a link, naming it.
TEST_F(FileReplacementTest, ThroughALinkTheLinkedFileTakesTheNewVersion) {
    fs::create_directory(file("drive"));
    writeText(file("drive/backup"), "old");
    fs::create_symlink(file("drive/backup"), file("link"));

    replace(file("link"), "new");

    EXPECT_TRUE(fs::is_symlink(file("link")));
    EXPECT_EQ(fs::read_symlink(file("link")), file("drive/backup"));
    EXPECT_EQ(bytesOf(file("drive/backup")), "new");
    EXPECT_EQ(namesIn(file("drive")), std::vector<std::string>{"backup"});
    EXPECT_EQ(namesIn(folder_.path()), (std::vector<std::string>{"drive", "link"}));
}

// A rename would give the new version to one name only: a file of two names is refused, and
// both keep what they held.
TEST_F(FileReplacementTest, AFileOfSeveralNamesIsRefusedAndKept) {
    writeText(file("book"), "old");
    fs::create_hard_link(file("book"), file("other"));
    try {
        FileReplacement replacement(file("book").string());
        ADD_FAILURE() << "taken";
    } catch (const FileWriteError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "it has 2 names (hard links), and a new version would leave the other name with the old "
                  "content");
    }
    EXPECT_EQ(bytesOf(file("book")), "old");
    EXPECT_EQ(bytesOf(file("other")), "old");
    EXPECT_EQ(fs::hard_link_count(file("book")), 2u);
    EXPECT_EQ(namesIn(folder_.path()), (std::vector<std::string>{"book", "other"}));
}

TEST_F(FileReplacementTest, WithoutCommitTheFileStaysAsItWas) {
    writeText(file("book"), "old");
    {
        FileReplacement replacement(file("book").string());
        writeText(replacement.path(), "half a new vers");
    }
    EXPECT_EQ(bytesOf(file("book")), "old");
    EXPECT_EQ(namesIn(folder_.path()), std::vector<std::string>{"book"});
}

TEST_F(FileReplacementTest, TheNewVersionKeepsThePermissionsOfTheOld) {
    writeText(file("book"), "old");
    fs::permissions(file("book"), fs::perms::owner_read | fs::perms::owner_write);
    replace(file("book"), "new");
    EXPECT_EQ(bytesOf(file("book")), "new");
    EXPECT_EQ(fs::status(file("book")).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

struct ModeCase {
    const char* name;
    std::optional<fs::perms> old;   // the bits of the file replaced; nothing: no file stands there
    std::optional<fs::perms> given; // the bits the caller gives
    std::optional<fs::perms> after; // the bits of the new version; nothing: those of a new file
};

constexpr fs::perms kReadOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
constexpr fs::perms kOwnerOnly = fs::perms::owner_read | fs::perms::owner_write;

const ModeCase kModes[] = {
    {"AReadOnlyFile", kReadOnly, std::nullopt, kReadOnly},
    {"AFileOnlyItsOwnerReads", fs::perms::owner_read, std::nullopt, fs::perms::owner_read},
    {"AFileItsGroupWrites", kOwnerOnly | fs::perms::group_read | fs::perms::group_write, std::nullopt,
     kOwnerOnly | fs::perms::group_read | fs::perms::group_write},
    {"GivenReadOnlyBits", kOwnerOnly, kReadOnly, kReadOnly},
    {"ANewFile", std::nullopt, std::nullopt, std::nullopt},
    {"ANewFileGivenReadOnlyBits", std::nullopt, kReadOnly, kReadOnly},
};

class ReplacementModes : public ::testing::TestWithParam<ModeCase> {};

// While it is written, the new version is its owner's to read and write, whatever bits it is to
// have: a writer that opens it by its name can fill it even when it is to be read-only. It takes
// its bits only when it is put in place.
TEST_P(ReplacementModes, AreGivenWhenTheFileIsPutInPlace) {
    const ModeCase& c = GetParam();
    test::TempFolder folder;
    const fs::path book = folder.path() / "book";
    if (c.old) {
        writeText(book, "old");
        fs::permissions(book, *c.old);
    }
    // The bits of a file made as any new file is, under the umask in force.
    writeText(folder.path() / "new", "");
    const fs::perms usual = fs::status(folder.path() / "new").permissions();

    FileReplacement replacement(book.string(), c.given);
    EXPECT_EQ(fs::status(replacement.path()).permissions(), kOwnerOnly);
    writeText(replacement.path(), "new");
    EXPECT_EQ(fs::status(replacement.path()).permissions(), kOwnerOnly);
    replacement.commit();

    EXPECT_EQ(bytesOf(book), "new");
    EXPECT_EQ(fs::status(book).permissions(), c.after.value_or(usual));
    EXPECT_EQ(namesIn(folder.path()), (std::vector<std::string>{"book", "new"}));
}

INSTANTIATE_TEST_SUITE_P(Bits, ReplacementModes, ::testing::ValuesIn(kModes),
                         [](const auto& info) { return std::string(info.param.name); });

// A file that appears where none stood while the new one is written is not replaced.
// A file that gains a second name while the new version is written is refused when it would be
// replaced, and both names keep what they held.
TEST_F(FileReplacementTest, AFileThatGainedANameMeanwhileIsRefusedAndKept) {
    writeText(file("book"), "old");
    {
        FileReplacement replacement(file("book").string());
        replacement.write("new");
        fs::create_hard_link(file("book"), file("other"));
        try {
            replacement.commit();
            ADD_FAILURE() << "replaced";
        } catch (const FileWriteError& e) {
            EXPECT_EQ(
                std::string(e.what()),
                "it has 2 names (hard links), and a new version would leave the other name with the old "
                "content");
        }
    }
    EXPECT_EQ(bytesOf(file("book")), "old");
    EXPECT_EQ(fs::hard_link_count(file("book")), 2u);
    EXPECT_EQ(namesIn(folder_.path()), (std::vector<std::string>{"book", "other"}));
}

TEST_F(FileReplacementTest, ANewFileTakesNoPlaceTakenMeanwhile) {
    FileReplacement replacement(file("book").string());
    writeText(replacement.path(), "new");
    writeText(file("book"), "someone else's");
    EXPECT_THROW(replacement.commit(), FileWriteError);
    EXPECT_EQ(bytesOf(file("book")), "someone else's");
}

} // namespace
} // namespace qel
