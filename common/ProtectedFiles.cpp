// The register of protected files, shared by every thread of the process.
#include "common/ProtectedFiles.h"

#include <map>
#include <mutex>
#include <sys/stat.h>
#include <utility>

namespace qel {
namespace {

namespace fs = std::filesystem;

struct Identity {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const Identity&) const = default;
};

std::optional<Identity> identityOf(const fs::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return std::nullopt;
    return Identity{info.st_dev, info.st_ino};
}

fs::path folderOf(const fs::path& file) {
    return file.parent_path().empty() ? fs::path(".") : file.parent_path();
}

struct Entry {
    fs::path file;     // the file itself, its links followed
    Identity identity; // of the file
    Identity folder;   // of the folder that holds it, where its journal files are made
    std::string what;  // "the database in use"
};

struct Register {
    std::mutex mutex;
    std::map<std::uint64_t, Entry> entries;
    std::uint64_t next = 1;
};

Register& theRegister() {
    static Register r;
    return r;
}

// The cause for `file` against one entry, or nothing.
std::optional<std::string> causeFor(const fs::path& file, const std::optional<Identity>& identity,
                                    const std::optional<Identity>& folder, const Entry& e) {
    const std::string named = e.what + " ('" + e.file.string() + "')";
    if (identity && *identity == e.identity)
        return "it is " + named;
    const std::string name = file.filename().string();
    const std::string own = e.file.filename().string();
    for (std::string_view suffix : kJournalSuffixes) {
        const bool byName = folder && *folder == e.folder && name == own + std::string(suffix);
        // A journal file that exists may also be reached by another of its names.
        const bool byIdentity = identity && identityOf(e.file.string() + std::string(suffix)) == identity;
        if (byName || byIdentity)
            return "it is a journal file of " + named;
    }
    return std::nullopt;
}

} // namespace

ProtectedFile::ProtectedFile(const fs::path& path, std::string what) {
    std::error_code ec;
    const fs::path file = fs::canonical(path, ec);
    if (ec)
        return;
    const auto identity = identityOf(file);
    const auto folder = identityOf(folderOf(file));
    if (!identity || !folder)
        return;
    Register& r = theRegister();
    const std::lock_guard lock(r.mutex);
    id_ = r.next++;
    r.entries.emplace(id_, Entry{file, *identity, *folder, std::move(what)});
}

ProtectedFile::~ProtectedFile() {
    if (id_ == 0)
        return;
    Register& r = theRegister();
    const std::lock_guard lock(r.mutex);
    r.entries.erase(id_);
}

std::optional<std::string> protectedFileAt(const fs::path& file) {
    const auto identity = identityOf(file);
    const auto folder = identityOf(folderOf(file));
    Register& r = theRegister();
    const std::lock_guard lock(r.mutex);
    for (const auto& [id, entry] : r.entries)
        if (auto cause = causeFor(file, identity, folder, entry))
            return cause;
    return std::nullopt;
}

} // namespace qel
