// Temporary files beside a target, locked while in use and swept when left behind.
#include "common/TempBeside.h"

#include "common/ProtectedFiles.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <optional>
#include <random>
#include <set>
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

// A file as /proc tells it of an open descriptor, without touching the file or its file system:
// the mount it was opened through, that mount's device as the mount table lists it, its inode
// number, and the path the descriptor's link gives (which is compared only where the system's
// descriptor information gives no inode, before Linux 5.14).
struct Identity {
    long mount = -1;
    std::string device; // "major:minor", of the mount table
    unsigned long long inode = 0;
    bool hasInode = false;
    std::string link;
};

bool isDigits(const char* text) {
    if (!*text)
        return false;
    for (; *text; ++text)
        if (*text < '0' || *text > '9')
            return false;
    return true;
}

// The target of the link at `path` (/proc/<pid>/fd/<n>): a path for a file, "socket:[...]",
// "pipe:[...]" and the like otherwise; empty when it cannot be read. Reading the link asks
// nothing of the file system the file is on.
std::string linkOf(const std::string& path) {
    std::array<char, 4096> buffer{};
    const ssize_t n = ::readlink(path.c_str(), buffer.data(), buffer.size());
    return n > 0 ? std::string(buffer.data(), static_cast<std::size_t>(n)) : std::string();
}

// The whole of a file of /proc, read as text; empty when it cannot be read.
std::string procText(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    std::string text;
    std::array<char, 4096> buffer{};
    for (;;) {
        const ssize_t n = ::read(fd, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        text.append(buffer.data(), static_cast<std::size_t>(n));
    }
    ::close(fd);
    return text;
}

// The mount and inode /proc/<pid>/fdinfo/<n> gives of a descriptor (its "mnt_id:" and "ino:"
// lines), which the kernel tells from its own tables, never asking the file's file system.
bool readDescriptor(const std::string& fdinfo, Identity& file) {
    const std::string text = procText(fdinfo);
    const auto field = [&](std::string_view name) -> std::optional<unsigned long long> {
        for (std::size_t at = 0; at < text.size();) {
            const std::size_t end = std::min(text.find('\n', at), text.size());
            const std::string_view line = std::string_view(text).substr(at, end - at);
            if (line.starts_with(name)) {
                std::string_view value = line.substr(name.size());
                while (!value.empty() && (value.front() == ' ' || value.front() == '\t'))
                    value.remove_prefix(1);
                unsigned long long n = 0;
                if (std::from_chars(value.data(), value.data() + value.size(), n).ec == std::errc())
                    return n;
                return std::nullopt;
            }
            at = end + 1;
        }
        return std::nullopt;
    };
    const auto mount = field("mnt_id:");
    if (!mount)
        return false;
    file.mount = static_cast<long>(*mount);
    if (const auto inode = field("ino:")) {
        file.inode = *inode;
        file.hasInode = true;
    }
    return true;
}

// The devices of the mounts a process sees, by their ids, as its mount table lists them
// (/proc/<pid>/mountinfo: "<id> <parent> <major>:<minor> ..."). A mount's id is the same in every
// process's table, so the tables of several processes add up.
class MountDevices {
public:
    // The device of the mount `id`, looked up in this process's table, then in `pid`'s; empty
    // when neither lists it.
    const std::string& of(long id, const std::string& pid) {
        if (!read_.contains("self"))
            add("self");
        if (!devices_.contains(id) && !read_.contains(pid))
            add(pid);
        static const std::string none;
        const auto found = devices_.find(id);
        return found == devices_.end() ? none : found->second;
    }

private:
    void add(const std::string& pid) {
        read_.insert(pid);
        const std::string text = procText("/proc/" + pid + "/mountinfo");
        for (std::size_t at = 0; at < text.size();) {
            const std::size_t end = std::min(text.find('\n', at), text.size());
            const std::string line = text.substr(at, end - at);
            at = end + 1;
            long id = 0;
            long parent = 0;
            char device[64] = {};
            if (std::sscanf(line.c_str(), "%ld %ld %63s", &id, &parent, device) == 3)
                devices_.emplace(id, device);
        }
    }

    std::map<long, std::string> devices_;
    std::set<std::string> read_;
};

// What /proc tells of this process's descriptor `fd`; nothing when it tells nothing.
std::optional<Identity> identityOf(int fd, MountDevices& devices) {
    Identity file;
    const std::string n = std::to_string(fd);
    file.link = linkOf("/proc/self/fd/" + n);
    if (!readDescriptor("/proc/self/fdinfo/" + n, file))
        return std::nullopt;
    if (!file.hasInode) {
        struct stat info {};
        if (::fstat(fd, &info) == 0) {
            file.inode = info.st_ino;
            file.hasInode = true;
        }
    }
    file.device = devices.of(file.mount, "self");
    return file;
}

// True when the descriptor `other` is open on `file`: the same inode through the same mount, or
// through another mount of the same device (a bind mount, another process's mount namespace).
bool sameFile(const Identity& other, const Identity& file) {
    if (!other.hasInode)
        return !file.link.empty() && other.link == file.link;
    return other.inode == file.inode &&
           (other.mount == file.mount || (!file.device.empty() && other.device == file.device));
}

// True when a process has one of `files` open, other than through this process's descriptor
// `own`: the descriptors of every process the user may look into (/proc/<pid>/fd), this one
// included. Also true when they cannot be looked into at all. Nothing of a descriptor's file is
// asked of its file system (no stat() through the descriptor's link, which would wait for a share
// that stopped answering): the link is read, and the descriptor's information.
bool openElsewhere(const std::vector<Identity>& files, int own, MountDevices& devices) {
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
        const std::string pid = process->d_name;
        const std::string folder = "/proc/" + pid + "/fd";
        DIR* descriptors = ::opendir(folder.c_str());
        if (!descriptors) // another user's process, or one that has ended
            continue;
        const bool isSelf = self == pid;
        while (!found) {
            const dirent* descriptor = ::readdir(descriptors);
            if (!descriptor)
                break;
            if (!isDigits(descriptor->d_name) || (isSelf && std::atoi(descriptor->d_name) == own))
                continue;
            Identity other;
            other.link = linkOf(folder + "/" + descriptor->d_name);
            if (!other.link.starts_with('/')) // a socket, a pipe, or a process that has ended
                continue;
            if (!readDescriptor("/proc/" + pid + "/fdinfo/" + descriptor->d_name, other))
                continue;
            other.device = devices.of(other.mount, pid);
            for (const Identity& file : files)
                if (sameFile(other, file))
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
    MountDevices devices;
    const std::optional<Identity> copyFile = identityOf(fd, devices);
    if (!copyFile)
        return false;
    std::vector<Identity> files{*copyFile};
    for (std::string_view suffix : kJournalSuffixes) {
        const std::string journal = copy.string() + std::string(suffix);
        const int jfd = ::open(journal.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (jfd < 0) {
            if (errno == ENOENT)
                continue;
            return false;
        }
        const std::optional<Identity> journalFile = identityOf(jfd, devices);
        const bool held = !journalFile || flock(jfd, LOCK_EX | LOCK_NB) != 0 || recordLocked(jfd);
        ::close(jfd);
        if (held)
            return false;
        files.push_back(*journalFile);
    }
    return !openElsewhere(files, fd, devices);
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
    MountDevices devices;
    const std::optional<Identity> file = identityOf(fd, devices);
    if (!file)
        return true;
    return openElsewhere({*file}, fd, devices);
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
