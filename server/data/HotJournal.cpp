// The hot rollback journal beside a database, read apart from SQLite.
#include "server/data/HotJournal.h"

#include "common/ServerError.h"
#include "common/Text.h"

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace qel {
namespace {

// A journal's header: its magic number, the count of page records that follow it, the nonce of
// their checksums, the database's size in pages before the write, the sector size (the header's
// room) and the page size, each big-endian.
constexpr std::array<unsigned char, 8> kMagic{0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};
constexpr std::size_t kHeaderBytes = 28;
// A record's count that asks the reader to count the records from the journal's size.
constexpr std::uint32_t kCountFromSize = 0xffffffff;
// The bytes SQLite locks in a database file: the pending byte, the reserved byte and the shared
// range after them.
constexpr off_t kLockBytes = 0x40000000;
constexpr off_t kLockLength = 2 + 510;
// Where a database's header keeps its change counter, its size in pages and the counter that size
// is valid for.
constexpr std::size_t kChangeCounter = 24;
constexpr std::size_t kSizeInPages = 28;
constexpr std::size_t kValidFor = 92;
constexpr std::size_t kDatabaseHeader = 100;

std::uint32_t bigEndian(const unsigned char* p) {
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

bool powerOfTwoBetween(std::uint32_t n, std::uint32_t least, std::uint32_t most) {
    return n >= least && n <= most && (n & (n - 1)) == 0;
}

// Reads `size` bytes at `offset`; fewer at the file's end or on a failure.
std::string readAt(int fd, std::size_t size, off_t offset) {
    std::string bytes(size, '\0');
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::pread(fd, bytes.data() + done, size - done, offset + static_cast<off_t>(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    bytes.resize(done);
    return bytes;
}

const unsigned char* bytesOf(const std::string& s) {
    return reinterpret_cast<const unsigned char*>(s.data());
}

// What a hot journal holds that ties it to its database.
struct JournalImage {
    std::uint32_t pageSize = 0;
    std::uint32_t sizeBefore = 0;     // the database's pages before the write
    std::optional<std::string> first; // the first page before the write, as SQLite would play it
};

// The journal open on `fd` as SQLite plays it back: header after header, each followed by its
// records, up to the first record whose checksum fails. Nothing when it holds no header.
std::optional<JournalImage> readJournal(int fd) {
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return std::nullopt;
    const auto size = static_cast<std::uint64_t>(info.st_size);
    const std::string header = readAt(fd, kHeaderBytes, 0);
    if (header.size() < kHeaderBytes || std::memcmp(header.data(), kMagic.data(), kMagic.size()) != 0)
        return std::nullopt;
    const std::uint32_t sector = bigEndian(bytesOf(header) + 20);
    JournalImage image;
    image.pageSize = bigEndian(bytesOf(header) + 24);
    image.sizeBefore = bigEndian(bytesOf(header) + 16);
    if (!powerOfTwoBetween(sector, 32, 0x10000) || !powerOfTwoBetween(image.pageSize, 512, 0x10000))
        return std::nullopt;
    const std::uint64_t record = std::uint64_t{image.pageSize} + 8;
    std::uint64_t at = 0;
    for (bool firstHeader = true;; firstHeader = false) {
        const std::string h = firstHeader ? header : readAt(fd, kHeaderBytes, static_cast<off_t>(at));
        if (h.size() < kHeaderBytes || std::memcmp(h.data(), kMagic.data(), kMagic.size()) != 0)
            break;
        std::uint64_t count = bigEndian(bytesOf(h) + 8);
        const std::uint32_t nonce = bigEndian(bytesOf(h) + 12);
        at += sector;
        if (count == kCountFromSize)
            count = size > at ? (size - at) / record : 0;
        if (count == 0) // a hot journal's records not yet counted are not played back
            break;
        for (std::uint64_t i = 0; i < count; ++i, at += record) {
            if (at + record > size)
                return image;
            const std::string r = readAt(fd, static_cast<std::size_t>(record), static_cast<off_t>(at));
            if (r.size() != record)
                return image;
            const unsigned char* page = bytesOf(r) + 4;
            std::uint32_t sum = nonce;
            for (std::uint32_t k = image.pageSize - 200; k > 0 && k < image.pageSize; k -= 200)
                sum += page[k];
            if (sum != bigEndian(page + image.pageSize))
                return image; // SQLite stops its playback here
            if (bigEndian(bytesOf(r)) == 1 && !image.first)
                image.first = r.substr(4, image.pageSize);
        }
        at = (at + sector - 1) / sector * sector;
    }
    return image;
}

// The page size a database's header gives (1 stands for 65,536).
std::uint32_t pageSizeOf(const std::string& head) {
    const std::uint32_t size = std::uint32_t{bytesOf(head)[16]} << 8 | bytesOf(head)[17];
    return size == 1 ? 0x10000 : size;
}

// True when the database's first page `now` is the journal's image `before` of it, or the version
// a write makes of it: the same header but for a change counter one higher.
bool sameOrNext(const std::string& now, const std::string& before) {
    if (now == before)
        return true;
    if (now.size() < kDatabaseHeader || before.size() < kDatabaseHeader ||
        std::memcmp(now.data(), before.data(), kChangeCounter) != 0)
        return false;
    return bigEndian(bytesOf(now) + kChangeCounter) == bigEndian(bytesOf(before) + kChangeCounter) + 1;
}

// Whether the journal open on `journal` was written for the database open on `database`.
JournalFit fitOf(int database, int journal) {
    const std::optional<JournalImage> image = readJournal(journal);
    if (!image)
        return JournalFit::None;
    const std::string head = readAt(database, image->pageSize, 0);
    if (head.size() < kDatabaseHeader)
        return JournalFit::Own;
    if (pageSizeOf(head) != image->pageSize)
        return JournalFit::Foreign;
    if (image->first)
        return sameOrNext(head, *image->first) ? JournalFit::Own : JournalFit::Foreign;
    // The write never touched the first page: the file's is the one it began on, whose size in
    // pages, where the header keeps it valid, is the journal's.
    const bool sizeValid = bigEndian(bytesOf(head) + kValidFor) == bigEndian(bytesOf(head) + kChangeCounter);
    if (sizeValid && bigEndian(bytesOf(head) + kSizeInPages) != image->sizeBefore)
        return JournalFit::Foreign;
    return JournalFit::Own;
}

// A file open while the object lives; -1 when it could not be opened.
struct OpenFile {
    int fd = -1;
    explicit OpenFile(const std::string& path) {
        do
            fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
        while (fd < 0 && errno == EINTR);
        struct stat info {};
        if (fd >= 0 && (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))) {
            ::close(fd);
            fd = -1;
        }
    }
    ~OpenFile() {
        if (fd >= 0)
            ::close(fd);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
};

// Holds the database open on `fd` from every writer while the lock lives: a read lock on the bytes
// SQLite locks, which no writer of any process, nor a connection that would play a journal back,
// can take its lock beside. False when a program holds a write lock there (it is at work on the
// database, and the journal is its own to keep).
bool holdFromWriters(int fd) {
    struct flock lock {};
    lock.l_type = F_RDLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = kLockBytes;
    lock.l_len = kLockLength;
    return ::fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

std::string quoted(const std::string& path) {
    return "'" + shortenedPath(path) + "'";
}

} // namespace

JournalFit journalFit(const std::string& path) {
    const std::string journalPath = path + "-journal";
    struct stat info {};
    if (::stat(journalPath.c_str(), &info) != 0 || info.st_size == 0)
        return JournalFit::None;
    const OpenFile database(path);
    const OpenFile journal(journalPath);
    if (database.fd < 0 || journal.fd < 0)
        return JournalFit::None;
    if (!holdFromWriters(database.fd))
        return JournalFit::Held;
    return fitOf(database.fd, journal.fd);
}

std::optional<std::string> setAsideForeignJournal(const std::string& path) {
    const std::string journalPath = path + "-journal";
    struct stat info {};
    if (::stat(journalPath.c_str(), &info) != 0 || info.st_size == 0)
        return std::nullopt;
    const OpenFile database(path);
    std::optional<OpenFile> journal(std::in_place, journalPath);
    if (database.fd < 0 || journal->fd < 0 || !holdFromWriters(database.fd) ||
        fitOf(database.fd, journal->fd) != JournalFit::Foreign)
        return std::nullopt;
    journal.reset();
    const std::string foreign = "The rollback journal " + quoted(journalPath) +
                                " was left by a write to another database than " + quoted(path);
    for (int n = 1;; ++n) {
        const std::string aside = journalPath + ".set-aside" + (n == 1 ? "" : "-" + std::to_string(n));
        if (::renameat2(AT_FDCWD, journalPath.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0)
            return foreign + ": it was not played back into it, and was set aside as " + quoted(aside) + ".";
        if (errno != EEXIST || n >= 1000)
            throw ServerError(kErrDatabase, "HotJournal",
                              foreign + ", and it cannot be set aside beside it (" + std::strerror(errno) +
                                  "): the database is not opened, so that it is not played back into it.",
                              ErrorKind::Io);
    }
}

} // namespace qel
