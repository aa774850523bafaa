// A new version of a chosen file, assembled beside it and renamed into place.
#include "common/FileReplacement.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace qel {
namespace {

namespace fs = std::filesystem;

std::optional<fs::perms> modeFor(const WriteTarget& target, std::optional<fs::perms> mode) {
    return mode ? mode : target.mode;
}

// Forces `file` (a file or a folder) to disk.
bool sync(const fs::path& file, int flags) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | flags);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    const int error = errno;
    ::close(fd);
    errno = error;
    return synced;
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

TempBeside tempBeside(const WriteTarget& target, std::optional<fs::perms> mode) {
    refuseOtherNames(target);
    try {
        return TempBeside(target.file, mode);
    } catch (const std::system_error& e) {
        throw FileWriteError("its folder takes no new file (" + e.code().message() + ")");
    }
}

} // namespace

void refuseOtherNames(const WriteTarget& target) {
    if (target.names <= 1)
        return;
    const std::uintmax_t others = target.names - 1;
    throw FileWriteError(
        "it has " + std::to_string(target.names) + " names (hard links), and a new version would leave " +
        (others == 1 ? std::string("the other name") : "the other " + std::to_string(others) + " names") +
        " with the old content");
}

FileReplacement::FileReplacement(const std::string& path, std::optional<fs::perms> mode)
    : FileReplacement(writeTarget(path), mode) {}

FileReplacement::FileReplacement(WriteTarget target, std::optional<fs::perms> mode)
    : target_(std::move(target)), temp_(tempBeside(target_, modeFor(target_, mode))) {}

void FileReplacement::commit() {
    putInPlace(temp_.path(), target_);
    temp_.renamed();
}

void putInPlace(const fs::path& fresh, const WriteTarget& target) {
    refuseOtherNames(target);
    if (!sync(fresh, 0))
        throw FileWriteError(std::strerror(errno));
    const bool moved =
        target.exists ? std::rename(fresh.c_str(), target.file.c_str()) == 0 : renameNew(fresh, target.file);
    if (!moved)
        throw FileWriteError(std::strerror(errno));
    // The rename is done; a folder that cannot be synced only loses the durability of its entry.
    const fs::path folder = target.file.parent_path().empty() ? fs::path(".") : target.file.parent_path();
    sync(folder, O_DIRECTORY);
}

} // namespace qel
