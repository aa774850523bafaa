// The kind of file a path names, by stat and lstat: it reads folder entries, never the file.
#include "common/RegularFile.h"

#include "common/ProtectedFiles.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace qel {
namespace {

namespace fs = std::filesystem;

// Links followed before a chain is taken for a loop: the system's own limit.
constexpr int kMostLinks = 40;

// What a file of this kind is, for "it is <kind>, not a file".
std::string kindOf(mode_t mode) {
    if (S_ISFIFO(mode))
        return "a named pipe";
    if (S_ISDIR(mode))
        return "a folder";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "a device";
    if (S_ISSOCK(mode))
        return "a socket";
    return "something other than a regular file";
}

std::string notAFile(mode_t mode) {
    return "it is " + kindOf(mode) + ", not a file";
}

// The text of the symbolic link at `link`, or nothing when it cannot be read.
std::optional<fs::path> linkText(const fs::path& link) {
    std::string text(PATH_MAX, '\0');
    const ssize_t size = ::readlink(link.c_str(), text.data(), text.size());
    if (size < 0 || static_cast<std::size_t>(size) >= text.size())
        return std::nullopt;
    text.resize(static_cast<std::size_t>(size));
    return fs::path(text);
}

// Throws FileWriteError when `file` is a file no write may land on (ProtectedFiles.h).
void refuseProtected(const fs::path& file) {
    if (auto cause = protectedFileAt(file))
        throw FileWriteError(*cause);
}

} // namespace

std::optional<std::string> notARegularFile(const std::string& path) {
    struct stat info {};
    if (path.empty() || ::stat(path.c_str(), &info) != 0 || S_ISREG(info.st_mode))
        return std::nullopt;
    return notAFile(info.st_mode);
}

WriteTarget writeTarget(const std::string& path) {
    WriteTarget target;
    target.file = path;
    for (int links = 0;; ++links) {
        struct stat info {};
        if (::lstat(target.file.c_str(), &info) != 0) {
            if (links == 0) {
                // A journal file of an open database may not exist yet.
                refuseProtected(target.file);
                return target;
            }
            if (errno == ENOENT)
                throw FileWriteError("it is a symbolic link to '" + target.file.string() +
                                     "', where no file is");
            throw FileWriteError("it is a symbolic link to '" + target.file.string() +
                                 "', which cannot be reached: " + std::strerror(errno));
        }
        if (S_ISLNK(info.st_mode)) {
            if (links == kMostLinks)
                throw FileWriteError("it is a symbolic link that leads round in a loop, never to a file");
            const std::optional<fs::path> text = linkText(target.file);
            if (!text)
                throw FileWriteError("it is a symbolic link that cannot be read");
            target.file = text->is_absolute() ? *text : target.file.parent_path() / *text;
            continue;
        }
        if (!S_ISREG(info.st_mode)) {
            if (links == 0)
                throw FileWriteError(notAFile(info.st_mode));
            throw FileWriteError("it is a symbolic link to '" + target.file.string() + "', which is " +
                                 kindOf(info.st_mode) + ", not a file");
        }
        target.exists = true;
        target.names = info.st_nlink;
        target.mode = static_cast<fs::perms>(info.st_mode) & fs::perms::mask;
        refuseProtected(target.file);
        return target;
    }
}

} // namespace qel
