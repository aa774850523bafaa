// Temporary files beside a target, locked while in use and swept when left behind.
#include "common/TempBeside.h"

#include "common/ProtectedFiles.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <random>
#include <string>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace qel {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kInfix = ".part-";
constexpr std::size_t kDigits = 8;
static_assert(kInfix.size() + kDigits == kTempBesideAdded);
// The permission bits of a file while it is filled: its owner's to read and write, whatever the
// writer and whatever the bits of the finished file.
constexpr mode_t kWhileFilled = 0600;
constexpr mode_t kModeBits = 07777;

// The temporary files' names begin with the target's name and kInfix; a name too long for the
// folder (NAME_MAX, 255 bytes on most file systems) once the infix, the digits and the suffix of
// the journal SQLite makes beside a database copy are added is cut, at a character boundary, so that a target
// of any legal name can be replaced.
std::string tempPrefix(const fs::path& target) {
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    const long longest = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    const std::size_t nameMax = longest > 0 ? static_cast<std::size_t>(longest) : 255;
    std::string name = target.filename().string();
    const std::size_t added = kInfix.size() + kDigits + kLongestJournalSuffix;
    if (name.size() + added > nameMax) {
        std::size_t keep = nameMax > added ? nameMax - added : 0;
        // Not inside a character of several bytes (UTF-8 continuation bytes are 10xxxxxx).
        while (keep > 0 && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80)
            --keep;
        name.resize(keep);
    }
    return name + std::string(kInfix);
}

bool isHex(std::string_view text) {
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    return !text.empty();
}

void removeWithJournals(const fs::path& file) {
    std::error_code ec;
    fs::remove(file, ec);
    for (std::string_view suffix : kJournalSuffixes)
        fs::remove(file.string() + std::string(suffix), ec);
}

// True when `fd` is still the file at `path` (a sweep of another process may have removed it
// between its creation and its lock).
bool stillThere(int fd, const fs::path& path) {
    struct stat open {
    }, named{};
    return ::fstat(fd, &open) == 0 && ::stat(path.c_str(), &named) == 0 && open.st_dev == named.st_dev &&
           open.st_ino == named.st_ino;
}

} // namespace

void removeStaleTemps(const fs::path& target) {
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    const std::string prefix = tempPrefix(target);
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!name.starts_with(prefix) || name.size() < prefix.size() + kDigits ||
            !isHex(std::string_view(name).substr(prefix.size(), kDigits)))
            continue;
        const std::string_view suffix = std::string_view(name).substr(prefix.size() + kDigits);
        const fs::path copy = folder / name.substr(0, prefix.size() + kDigits);
        // A database in use is never swept, whatever its name.
        if (protectedFileAt(copy))
            continue;
        if (suffix.empty()) {
            const int fd = ::open(copy.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
            if (fd < 0)
                continue;
            if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
                removeWithJournals(copy);
            ::close(fd);
        } else if (std::find(kJournalSuffixes.begin(), kJournalSuffixes.end(), suffix) !=
                   kJournalSuffixes.end()) {
            std::error_code missing;
            if (!fs::exists(copy, missing) && !missing)
                fs::remove(it->path(), missing);
        }
    }
}

TempBeside::TempBeside(const fs::path& target, std::optional<fs::perms> mode) {
    removeStaleTemps(target);
    const std::string prefix = tempPrefix(target);
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        char digits[kDigits + 1];
        std::snprintf(digits, sizeof digits, "%08x", static_cast<unsigned>(random()));
        const fs::path name = target.parent_path() / (prefix + digits);
        // Without a mode the file is made as any new file is, to learn the bits the umask gives.
        const int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode ? 0600 : 0666);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            throw std::system_error(errno, std::generic_category(), name.string());
        }
        if (::flock(fd, LOCK_EX) != 0 || !stillThere(fd, name)) {
            ::close(fd);
            continue;
        }
        struct stat made {};
        if (::fstat(fd, &made) != 0 ||
            ((made.st_mode & kModeBits) != kWhileFilled && ::fchmod(fd, kWhileFilled) != 0)) {
            const int error = errno;
            ::close(fd);
            removeWithJournals(name);
            throw std::system_error(error, std::generic_category(), name.string());
        }
        path_ = name;
        lock_ = fd;
        mode_ = mode ? *mode & fs::perms::mask : static_cast<fs::perms>(made.st_mode & kModeBits);
        return;
    }
    throw std::system_error(EEXIST, std::generic_category(), (target.parent_path() / prefix).string() + "*");
}

void TempBeside::append(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(lock_, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            throw std::system_error(errno, std::generic_category(), path_.string());
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

void TempBeside::finish() {
    struct stat now {};
    if (!stillThere(lock_, path_))
        throw std::system_error(ENOENT, std::generic_category(), path_.string());
    if (::fstat(lock_, &now) != 0 ||
        ((now.st_mode & kModeBits) != static_cast<mode_t>(mode_) &&
         ::fchmod(lock_, static_cast<mode_t>(mode_)) != 0) ||
        ::fsync(lock_) != 0)
        throw std::system_error(errno, std::generic_category(), path_.string());
}

TempBeside::~TempBeside() {
    if (!renamed_)
        removeWithJournals(path_);
    ::close(lock_);
}

} // namespace qel
