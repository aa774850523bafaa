// Reads of a copy's source that reach its medium.
#include "server/data/SourceMedium.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace qel {
namespace {

// The alignment, and the least size, of an unbuffered read: the page size, which is a multiple of
// every block size a Linux file system asks of one.
constexpr std::size_t kDirectBlock = 4096;

// Opens the regular file at `path` to read it; -1 for anything else (a named pipe, whose open
// would wait for a writer, a device), which is not opened, or not kept.
int openToRead(const std::string& path, int flags) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return -1;
    int fd = -1;
    do
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | flags);
    while (fd < 0 && errno == EINTR);
    if (fd >= 0 && (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Reads `size` bytes at offset 0 of `fd` into `buffer`; the bytes read, or -1.
ssize_t readFromStart(int fd, void* buffer, std::size_t size) {
    ssize_t got = 0;
    do
        got = ::pread(fd, buffer, size, 0);
    while (got < 0 && errno == EINTR);
    return got;
}

bool forget(int fd) {
    return fd >= 0 && ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED) == 0;
}

} // namespace

SourceMedium::SourceMedium(const std::string& path) : path_(path) {
    fd_ = openToRead(path, 0);
    // A file system without unbuffered reads refuses the open (EINVAL).
    directFd_ = openToRead(path, O_DIRECT);
}

SourceMedium::~SourceMedium() {
    if (directFd_ >= 0)
        ::close(directFd_);
    if (fd_ >= 0)
        ::close(fd_);
}

bool SourceMedium::forgetCached() const {
    // The log is opened and closed here: no process locks a write-ahead log itself (its readers and
    // writers lock the "-shm" file, or the database file), so its close lets no lock go.
    const int log = openToRead(path_ + "-wal", 0);
    if (log >= 0) {
        forget(log);
        ::close(log);
    }
    return forget(fd_);
}

std::string SourceMedium::readHead(std::size_t size) const {
    size = std::min(size, kDirectBlock);
    if (directFd_ >= 0) {
        const std::unique_ptr<void, decltype(&std::free)> block(
            std::aligned_alloc(kDirectBlock, kDirectBlock), &std::free);
        const ssize_t got = block ? readFromStart(directFd_, block.get(), kDirectBlock) : -1;
        if (got >= 0)
            return std::string(static_cast<const char*>(block.get()),
                               std::min(size, static_cast<std::size_t>(got)));
        // A block size above the page's, or a device that refuses it now: read as below.
    }
    if (fd_ < 0)
        return {};
    forgetCached();
    std::string head(size, '\0');
    const ssize_t got = readFromStart(fd_, head.data(), head.size());
    if (got < 0)
        return {};
    head.resize(static_cast<std::size_t>(got));
    return head;
}

} // namespace qel
