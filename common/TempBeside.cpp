// Temporary files beside a target, locked while in use and swept when left behind.
#include "common/TempBeside.h"

#include "common/ProtectedFiles.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <string>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <system_error>
#include <unistd.h>
#include <vector>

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
// The mark that tells a file of this program's making from any other of a name like it: an
// extended attribute set on the file while it is filled, and taken off once it stands at its
// target's name: a file killed at any moment before is still marked, and so swept. A file system that keeps
// no such attribute leaves the file unmarked, and so never swept.
constexpr const char* kMark = "user.qel-corvane.part";
constexpr char kMarkValue = '1';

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

// The journal files go first: a removal cut short then leaves the marked file, which a later
// sweep takes, and never a journal that no sweep can tell from anyone else's.
void removeWithJournals(const fs::path& file) {
    std::error_code ec;
    for (std::string_view suffix : kJournalSuffixes)
        fs::remove(file.string() + std::string(suffix), ec);
    fs::remove(file, ec);
}

struct Identity {
    dev_t device = 0;
    ino_t inode = 0;
};

bool isDigits(const char* text) {
    if (!*text)
        return false;
    for (; *text; ++text)
        if (*text < '0' || *text > '9')
            return false;
    return true;
}

// True when a process has one of `files` open, other than through this process's descriptor
// `own`: the descriptors of every process the user may look into (/proc/<pid>/fd), this one
// included. Also true when they cannot be looked into at all.
bool openElsewhere(const std::vector<Identity>& files, int own) {
    DIR* processes = ::opendir("/proc");
    if (!processes)
        return true;
    const std::string self = std::to_string(::getpid());
    bool found = false;
    while (!found) {
        const dirent* process = ::readdir(processes);
        if (!process)
            break;
        if (!isDigits(process->d_name))
            continue;
        const std::string folder = std::string("/proc/") + process->d_name + "/fd";
        DIR* descriptors = ::opendir(folder.c_str());
        if (!descriptors) // another user's process, or one that has ended
            continue;
        const bool isSelf = self == process->d_name;
        while (!found) {
            const dirent* descriptor = ::readdir(descriptors);
            if (!descriptor)
                break;
            if (!isDigits(descriptor->d_name) || (isSelf && std::atoi(descriptor->d_name) == own))
                continue;
            struct stat info {};
            if (::stat((folder + "/" + descriptor->d_name).c_str(), &info) != 0)
                continue;
            for (const Identity& file : files)
                if (info.st_dev == file.device && info.st_ino == file.inode)
                    found = true;
        }
        ::closedir(descriptors);
    }
    ::closedir(processes);
    return found;
}

// True when a process holds a record lock (fcntl, of its own or of an open file description) on
// any part of the file open on `fd`.
bool recordLocked(int fd) {
    struct flock probe {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    probe.l_start = 0;
    probe.l_len = 0;
    return ::fcntl(fd, F_OFD_GETLK, &probe) != 0 || probe.l_type != F_UNLCK;
}

// True when the file open on `fd` at `copy` is a temporary file of this program's making that a
// run left behind and nobody holds: a regular file of the user's own, carrying the mark, that
// no process has locked (flock or fcntl), nor open, nor its journal files locked or open (a
// database in use by another process keeps its log and the log's index open and locked). On
// true the file is left flock-locked through `fd`, so a writer cannot take it up meanwhile.
bool leftBehind(int fd, const fs::path& copy) {
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid())
        return false;
    char mark = 0;
    if (::fgetxattr(fd, kMark, &mark, 1) != 1 || mark != kMarkValue)
        return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || recordLocked(fd))
        return false;
    std::vector<Identity> files{{info.st_dev, info.st_ino}};
    for (std::string_view suffix : kJournalSuffixes) {
        const std::string journal = copy.string() + std::string(suffix);
        const int jfd = ::open(journal.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (jfd < 0) {
            if (errno == ENOENT)
                continue;
            return false;
        }
        struct stat journalInfo {};
        const bool held =
            ::fstat(jfd, &journalInfo) != 0 || flock(jfd, LOCK_EX | LOCK_NB) != 0 || recordLocked(jfd);
        ::close(jfd);
        if (held)
            return false;
        files.push_back({journalInfo.st_dev, journalInfo.st_ino});
    }
    return !openElsewhere(files, fd);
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

bool openElsewhere(int fd) {
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return true;
    return openElsewhere({{info.st_dev, info.st_ino}}, fd);
}

void removeStaleTemps(const fs::path& target) {
    // A run killed between its rename and taking the mark off left the mark on the target: the
    // file is the target now, and never swept by its name, but the mark is no longer true. A
    // target that is missing, unmarked or not the user's to change is left as it is.
    ::lremovexattr(target.c_str(), kMark);
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    const std::string prefix = tempPrefix(target);
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // The journal files of a copy go with it, never alone: nothing tells them from anyone
        // else's.
        if (!name.starts_with(prefix) || name.size() != prefix.size() + kDigits ||
            !isHex(std::string_view(name).substr(prefix.size())))
            continue;
        const fs::path copy = folder / name;
        // A database in use is never swept, whatever its name.
        if (protectedFileAt(copy))
            continue;
        const int fd = ::open(copy.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0)
            continue;
        if (leftBehind(fd, copy))
            removeWithJournals(copy);
        ::close(fd);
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
        // Without the mark (a file system that keeps no extended attributes) the file is never
        // swept should the run be killed; it is still this run's to fill.
        ::fsetxattr(fd, kMark, &kMarkValue, 1, 0);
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

void TempBeside::renamed() {
    renamed_ = true;
    // In its target's place the file is no longer a temporary one.
    ::fremovexattr(lock_, kMark);
}

TempBeside::~TempBeside() {
    if (!renamed_)
        removeWithJournals(path_);
    ::close(lock_);
}

} // namespace qel
