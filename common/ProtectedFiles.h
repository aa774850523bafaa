// The files that no write of the program may land on, by whatever name: the database files its
// connections have open, with the journal files SQLite keeps beside them.
//
// A file is known by its device and inode, so a symbolic link, a hard link or another spelling
// of its path leads to it all the same; a journal file is known also before it exists, by its
// name in the database's folder (that folder known by its device and inode too). writeTarget
// refuses every such file, and so every writer that finds its file through it does (the
// replacement of a file, a database copy, the import log).
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace qel {

// The files SQLite may keep beside a database file: its rollback journal, its write-ahead log
// and the log's index.
inline constexpr std::array<std::string_view, 3> kJournalSuffixes = {"-journal", "-wal", "-shm"};
// The length of the longest of them, which a name beside a database must leave room for.
inline constexpr std::size_t kLongestJournalSuffix = kJournalSuffixes[0].size();

// Keeps the file at `path` (through its symbolic links) and its journal files from every write
// of the program for as long as it lives. `what` names the file in a refusal ("the database in
// use"). A path where no file stands protects nothing.
class ProtectedFile {
public:
    ProtectedFile(const std::filesystem::path& path, std::string what);
    ~ProtectedFile();
    ProtectedFile(const ProtectedFile&) = delete;
    ProtectedFile& operator=(const ProtectedFile&) = delete;

private:
    std::uint64_t id_ = 0;
};

// Why a write must not land on `file`, worded to follow its path in a message: "it is the
// database in use ('/data/VOSSMERE.MDB')", "it is a journal file of the database in use
// ('/data/VOSSMERE.MDB')". Nothing when no protected file is there. Looks at folder entries
// only; never throws.
std::optional<std::string> protectedFileAt(const std::filesystem::path& file);

} // namespace qel
