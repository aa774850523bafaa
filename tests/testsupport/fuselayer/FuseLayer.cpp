// qel-fuse-layer: the tests' own FUSE file system. It shows a folder at a mount point as it
// stands, as bindfs does, and puts the faults of a medium where a test chooses, at a known request
// rather than at a time:
//
//   qel-fuse-layer FOLDER MOUNTPOINT [FAULT...]
//   --answer-twice-differently NAME OFFSET
//        the second request that reads the byte at OFFSET of the file NAME (a name in FOLDER) is
//        answered with that byte inverted; every other request as the file holds it: a medium
//        whose answer to a read changed while the file's times, size and header did not.
//   --answer-first-differently NAME OFFSET
//        the same for the first request that reads the byte: a file read while another machine
//        wrote it, whose first pages read were of no one state
//   --hold-writes PART       every write to a file whose name holds PART gets no answer
//   --hold-flushes PART      every flush (fsync) of a file whose name holds PART gets no answer
//   --hold-reads PART        every read of a file whose name holds PART gets no answer (its pages
//        are kept by the kernel for no file, so that every read reaches the layer)
//   --slow-flushes PART SECONDS
//        every flush (fsync) of a file whose name holds PART takes SECONDS: a disk that writes
//        slowly
//   --hold-after-open PART  once a file whose name holds PART has been opened, every request for
//        its status gets no answer (a share that stopped answering while a program has the file
//        open); the kernel keeps no status of any file, so that each stat() reaches the layer
//   --hold-opens-from N PART  the N-th open of a file whose name holds PART, and every later one,
//        gets no answer (the first N-1 are answered): a share that stops answering between two
//        opens of a file, such as a check and the use that follows it
//   --tell-held PATH         writes a line to the named pipe at PATH (opened as the layer starts)
//        as each request is held, for a test to wait on
//
// A request that gets no answer waits until the layer gets SIGUSR1 (a disk that has given up:
// from then on every such request fails at once with an I/O error) or is killed, which fails it.
// The layer runs in the foreground and ends when the folder is unmounted, or on SIGTERM,
// unmounting it.
#define FUSE_USE_VERSION 31

#include <fuse.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <pthread.h>
#include <string>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

int root = -1; // the folder shown

// The faults asked for.
struct Faults {
    std::string answerTwiceName;
    off_t answerTwiceOffset = -1;
    int answerDifferentlyTo = 2; // the request answered differently: the second, or the first
    std::string heldWrites;
    std::string heldReads;
    std::string heldFlushes;
    std::string slowFlushes;
    int slowFlushSeconds = 0;
    std::string heldAfterOpen;
    std::string heldOpens;
    int heldOpensFrom = 0;
};
Faults faults;

// Requests for the byte of --answer-twice-differently answered so far.
std::atomic<int> answersOfTheByte{0};
// Opens of the files of --hold-opens-from so far.
std::atomic<int> opensOfTheHeld{0};
// A file of --hold-after-open has been opened.
std::atomic<bool> openedToHold{false};
// The pipe of --tell-held; -1 without it.
int tellHeld = -1;

// Requests that get no answer wait here until SIGUSR1.
std::mutex heldMutex;
std::condition_variable letGo;
bool givenUp = false;

int holdUntilGivenUp() {
    if (tellHeld >= 0)
        (void)!::write(tellHeld, "held\n", 5);
    std::unique_lock lock(heldMutex);
    letGo.wait(lock, [] { return givenUp; });
    return -EIO;
}

// The name within the folder of a path the kernel gives ("/VOSSMERE.MDB" is "VOSSMERE.MDB", "/"
// is ".").
std::string relative(const char* path) {
    while (*path == '/')
        ++path;
    return *path ? std::string(path) : std::string(".");
}

int failed() {
    return -errno;
}

// The operations, named as libfuse names them.
namespace op {

bool named(const char* path, const std::string& part);

int getattr(const char* path, struct stat* info, fuse_file_info* fi) {
    if (openedToHold && named(path, faults.heldAfterOpen))
        return holdUntilGivenUp();
    if (fi && ::fstat(static_cast<int>(fi->fh), info) == 0)
        return 0;
    return ::fstatat(root, relative(path).c_str(), info, AT_SYMLINK_NOFOLLOW) == 0 ? 0 : failed();
}

int readdir(const char* path, void* buffer, fuse_fill_dir_t fill, off_t, fuse_file_info*,
            fuse_readdir_flags) {
    const int fd = ::openat(root, relative(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return failed();
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return failed();
    }
    while (const dirent* entry = ::readdir(dir))
        fill(buffer, entry->d_name, nullptr, 0, static_cast<fuse_fill_dir_flags>(0));
    ::closedir(dir);
    return 0;
}

int open(const char* path, fuse_file_info* fi) {
    if (named(path, faults.heldOpens) && ++opensOfTheHeld >= faults.heldOpensFrom)
        return holdUntilGivenUp();
    const int fd = ::openat(root, relative(path).c_str(), (fi->flags & ~O_DIRECT) | O_CLOEXEC);
    if (fd < 0)
        return failed();
    fi->fh = static_cast<std::uint64_t>(fd);
    if (named(path, faults.heldAfterOpen))
        openedToHold = true;
    if (named(path, faults.heldReads))
        fi->direct_io = 1;
    return 0;
}

int create(const char* path, mode_t mode, fuse_file_info* fi) {
    const int fd =
        ::openat(root, relative(path).c_str(), (fi->flags & ~O_DIRECT) | O_CREAT | O_CLOEXEC, mode);
    if (fd < 0)
        return failed();
    fi->fh = static_cast<std::uint64_t>(fd);
    return 0;
}

int read(const char* path, char* buffer, size_t size, off_t offset, fuse_file_info* fi) {
    if (named(path, faults.heldReads))
        return holdUntilGivenUp();
    const std::string name = relative(path);
    const ssize_t got = ::pread(static_cast<int>(fi->fh), buffer, size, offset);
    if (got < 0)
        return failed();
    const off_t at = faults.answerTwiceOffset;
    if (name == faults.answerTwiceName && at >= offset && at < offset + got &&
        ++answersOfTheByte == faults.answerDifferentlyTo)
        buffer[at - offset] = static_cast<char>(~buffer[at - offset]);
    return static_cast<int>(got);
}

bool named(const char* path, const std::string& part) {
    return !part.empty() && relative(path).find(part) != std::string::npos;
}

int write(const char* path, const char* buffer, size_t size, off_t offset, fuse_file_info* fi) {
    if (named(path, faults.heldWrites))
        return holdUntilGivenUp();
    const ssize_t put = ::pwrite(static_cast<int>(fi->fh), buffer, size, offset);
    return put < 0 ? failed() : static_cast<int>(put);
}

int fsync(const char* path, int dataOnly, fuse_file_info* fi) {
    if (named(path, faults.heldFlushes))
        return holdUntilGivenUp();
    if (named(path, faults.slowFlushes))
        std::this_thread::sleep_for(std::chrono::seconds(faults.slowFlushSeconds));
    const int fd = static_cast<int>(fi->fh);
    return (dataOnly ? ::fdatasync(fd) : ::fsync(fd)) == 0 ? 0 : failed();
}

int release(const char*, fuse_file_info* fi) {
    ::close(static_cast<int>(fi->fh));
    return 0;
}

int truncate(const char* path, off_t size, fuse_file_info* fi) {
    if (fi)
        return ::ftruncate(static_cast<int>(fi->fh), size) == 0 ? 0 : failed();
    const int fd = ::openat(root, relative(path).c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return failed();
    const int rc = ::ftruncate(fd, size) == 0 ? 0 : failed();
    ::close(fd);
    return rc;
}

int rename(const char* from, const char* to, unsigned int flags) {
    return ::renameat2(root, relative(from).c_str(), root, relative(to).c_str(), flags) == 0 ? 0 : failed();
}

int unlink(const char* path) {
    return ::unlinkat(root, relative(path).c_str(), 0) == 0 ? 0 : failed();
}

int mkdir(const char* path, mode_t mode) {
    return ::mkdirat(root, relative(path).c_str(), mode) == 0 ? 0 : failed();
}

int rmdir(const char* path) {
    return ::unlinkat(root, relative(path).c_str(), AT_REMOVEDIR) == 0 ? 0 : failed();
}

int chmod(const char* path, mode_t mode, fuse_file_info* fi) {
    if (fi)
        return ::fchmod(static_cast<int>(fi->fh), mode) == 0 ? 0 : failed();
    return ::fchmodat(root, relative(path).c_str(), mode, 0) == 0 ? 0 : failed();
}

int chown(const char* path, uid_t user, gid_t group, fuse_file_info*) {
    return ::fchownat(root, relative(path).c_str(), user, group, AT_SYMLINK_NOFOLLOW) == 0 ? 0 : failed();
}

int utimens(const char* path, const timespec times[2], fuse_file_info* fi) {
    if (fi)
        return ::futimens(static_cast<int>(fi->fh), times) == 0 ? 0 : failed();
    return ::utimensat(root, relative(path).c_str(), times, AT_SYMLINK_NOFOLLOW) == 0 ? 0 : failed();
}

int access(const char* path, int mode) {
    return ::faccessat(root, relative(path).c_str(), mode, 0) == 0 ? 0 : failed();
}

int statfs(const char*, struct statvfs* info) {
    return ::fstatvfs(root, info) == 0 ? 0 : failed();
}

int fsyncdir(const char*, int, fuse_file_info*) {
    return 0;
}

} // namespace op

void* init(fuse_conn_info*, fuse_config* config) {
    // Every file by the folder's own inode numbers, its times and size kept a second (libfuse's
    // usual), its pages kept by the kernel as a mount not in direct_io mode keeps them.
    config->use_ino = 1;
    if (!faults.heldAfterOpen.empty()) {
        config->attr_timeout = 0;
        config->entry_timeout = 0;
    }
    return nullptr;
}

int usage(const char* program) {
    std::fprintf(stderr,
                 "usage: %s FOLDER MOUNTPOINT [--answer-twice-differently NAME OFFSET] "
                 "[--answer-first-differently NAME OFFSET] "
                 "[--hold-writes PART] [--hold-flushes PART] [--hold-reads PART] [--slow-flushes PART "
                 "SECONDS] [--hold-after-open PART] [--hold-opens-from N PART] "
                 "[--tell-held PATH]\n",
                 program);
    return 2;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 3)
        return usage(argv[0]);
    for (int i = 3; i < argc; ++i) {
        const std::string option = argv[i];
        const auto needs = [&](int count) { return i + count < argc; };
        if ((option == "--answer-twice-differently" || option == "--answer-first-differently") && needs(2)) {
            faults.answerDifferentlyTo = option == "--answer-twice-differently" ? 2 : 1;
            faults.answerTwiceName = argv[++i];
            faults.answerTwiceOffset = std::atoll(argv[++i]);
        } else if (option == "--hold-writes" && needs(1)) {
            faults.heldWrites = argv[++i];
        } else if (option == "--hold-flushes" && needs(1)) {
            faults.heldFlushes = argv[++i];
        } else if (option == "--hold-reads" && needs(1)) {
            faults.heldReads = argv[++i];
        } else if (option == "--hold-after-open" && needs(1)) {
            faults.heldAfterOpen = argv[++i];
        } else if (option == "--hold-opens-from" && needs(2)) {
            faults.heldOpensFrom = std::atoi(argv[++i]);
            faults.heldOpens = argv[++i];
        } else if (option == "--tell-held" && needs(1)) {
            tellHeld = ::open(argv[++i], O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (tellHeld < 0) {
                std::fprintf(stderr, "%s: %s\n", argv[i], std::strerror(errno));
                return 1;
            }
        } else if (option == "--slow-flushes" && needs(2)) {
            faults.slowFlushes = argv[++i];
            faults.slowFlushSeconds = std::atoi(argv[++i]);
        } else {
            return usage(argv[0]);
        }
    }
    root = ::open(argv[1], O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (root < 0) {
        std::fprintf(stderr, "%s: %s\n", argv[1], std::strerror(errno));
        return 1;
    }
    // SIGUSR1 is taken by a thread of its own (every thread libfuse starts blocks it too).
    sigset_t giveUp;
    sigemptyset(&giveUp);
    sigaddset(&giveUp, SIGUSR1);
    pthread_sigmask(SIG_BLOCK, &giveUp, nullptr);
    std::thread([giveUp] {
        int signal = 0;
        while (sigwait(&giveUp, &signal) != 0) {
        }
        const std::lock_guard lock(heldMutex);
        givenUp = true;
        letGo.notify_all();
    }).detach();

    fuse_operations ops{};
    ops.getattr = op::getattr;
    ops.readdir = op::readdir;
    ops.open = op::open;
    ops.create = op::create;
    ops.read = op::read;
    ops.write = op::write;
    ops.fsync = op::fsync;
    ops.release = op::release;
    ops.truncate = op::truncate;
    ops.rename = op::rename;
    ops.unlink = op::unlink;
    ops.mkdir = op::mkdir;
    ops.rmdir = op::rmdir;
    ops.chmod = op::chmod;
    ops.chown = op::chown;
    ops.utimens = op::utimens;
    ops.access = op::access;
    ops.statfs = op::statfs;
    ops.fsyncdir = op::fsyncdir;
    ops.init = init;
    std::vector<char*> fuseArgs{argv[0], const_cast<char*>("-f"), argv[2]};
    return fuse_main(static_cast<int>(fuseArgs.size()), fuseArgs.data(), &ops, nullptr);
}
