// A new version of a chosen file, assembled beside it and renamed into place.
#include "common/FileReplacement.h"

#include "common/ProtectedFiles.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace qel {
namespace {

namespace fs = std::filesystem;

// Forces the folder that holds `file` to disk.
void syncFolder(const fs::path& file) {
    const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    const int fd = ::open(folder.c_str(), O_RDONLY | O_CLOEXEC | O_DIRECTORY);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

// Renames without replacing a file that appeared at the target meanwhile; a file system that
// cannot refuse a replace gets a plain rename.
bool renameNew(const fs::path& from, const fs::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    return std::rename(from.c_str(), to.c_str()) == 0;
}

// Throws FileWriteError when a file of `names` names (hard links) would be replaced: a rename
// gives the new version to one name only and leaves the others with the old content.
void refuseOtherNames(std::uintmax_t names) {
    if (names <= 1)
        return;
    const std::uintmax_t others = names - 1;
    throw FileWriteError(
        "it has " + std::to_string(names) + " names (hard links), and a new version would leave " +
        (others == 1 ? std::string("the other name") : "the other " + std::to_string(others) + " names") +
        " with the old content");
}

TempBeside tempBeside(const WriteTarget& target, std::optional<fs::perms> mode) {
    refuseOtherNames(target.names);
    try {
        return TempBeside(target.file, mode ? mode : target.mode);
    } catch (const std::system_error& e) {
        // A name or path too long for the system says nothing of the folder.
        if (e.code() == std::errc::filename_too_long)
            throw FileWriteError(
                "its path, or the name of the new version beside it, is longer than the system "
                "takes (" +
                e.code().message() + ")");
        throw FileWriteError("its folder takes no new file (" + e.code().message() + ")");
    }
}

} // namespace

ReplacementSeam& replacementSeam() {
    static ReplacementSeam seam;
    return seam;
}

FileReplacement::FileReplacement(const std::string& path, std::optional<fs::perms> mode)
    : FileReplacement(writeTarget(path), mode) {}

FileReplacement::FileReplacement(WriteTarget target, std::optional<fs::perms> mode)
    : target_(std::move(target)), temp_(tempBeside(target_, mode)) {}

void FileReplacement::write(std::string_view bytes) {
    try {
        temp_.append(bytes);
    } catch (const std::system_error& e) {
        throw FileWriteError(e.code().message());
    }
}

void FileReplacement::commit() {
    // The file may have gained a name since it was found, and a database may have been opened
    // there meanwhile.
    struct stat now {};
    if (target_.exists && ::lstat(target_.file.c_str(), &now) == 0 && S_ISREG(now.st_mode))
        refuseOtherNames(now.st_nlink);
    if (auto cause = protectedFileAt(target_.file))
        throw FileWriteError(*cause);
    try {
        temp_.finish();
    } catch (const std::system_error& e) {
        throw FileWriteError(e.code().message());
    }
    const fs::path& fresh = temp_.path();
    if (replacementSeam())
        replacementSeam()(ReplacementMoment::BeforeRename, target_.file);
    const bool moved = target_.exists ? std::rename(fresh.c_str(), target_.file.c_str()) == 0
                                      : renameNew(fresh, target_.file);
    if (!moved)
        throw FileWriteError(std::strerror(errno));
    if (replacementSeam())
        replacementSeam()(ReplacementMoment::AfterRename, target_.file);
    temp_.renamed();
    // The rename is done; a folder that cannot be synced only loses the durability of its entry.
    syncFolder(target_.file);
}

} // namespace qel
