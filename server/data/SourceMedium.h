// Reads of a copy's source that reach its medium, not this machine's memory of it.
//
// Linux keeps the pages it has read of a file (the page cache) and answers later reads from them.
// What that memory is worth depends on the medium:
// - A local disk (ext4, XFS, Btrfs): every process of the machine reads and writes the file
//   through the one page cache, so the cache is what the disk holds. Letting it go costs a read.
// - tmpfs: the memory is the medium. Nothing can be let go, nor read apart from it, and nothing
//   needs to be.
// - FUSE (sshfs, bindfs, the mounts of cloud drives): the kernel keeps the pages the mount's
//   program answered, until the file is opened again or for as long as the program lets it, and a
//   writer beneath the mount (on the server, in the folder it shows) changes none of them. Pages let
//   go are asked of the program again; an unbuffered read always asks it. A mount in direct_io mode
//   keeps no pages.
// - NFS and SMB: the client keeps pages, and checks them against the server's file times only now
//   and then. Pages let go are read from the server again; an unbuffered read always reads it.
// A copy that reads its source twice to prove it did not change must therefore let go of what it
// read the first time before it reads again, or the second read proves nothing on a mount.
#pragma once

#include <cstddef>
#include <string>

namespace qel {

// The database file at a path, open to read its medium while the object lives. The object must
// outlive every connection of this process that holds a lock on the file: closing any open file of
// it would let go every POSIX lock the process holds there (SQLite's among them).
class SourceMedium {
public:
    // Opens the file at `path` to read it; a file that cannot be opened, or is no regular file, is
    // read as the connections read it (forgetCached does nothing, readHead gives nothing).
    explicit SourceMedium(const std::string& path);
    ~SourceMedium();
    SourceMedium(const SourceMedium&) = delete;
    SourceMedium& operator=(const SourceMedium&) = delete;

    // Lets go of the pages of the file, and of the write-ahead log beside it, that this machine
    // keeps in memory (posix_fadvise(POSIX_FADV_DONTNEED)), so that the next read of them, through
    // any open file, asks the medium. Pages another process keeps mapped or is writing stay; a
    // file system that keeps none, or keeps only its medium (tmpfs), ignores it. False when the file
    // is not open or the system refused the advice: the next read is then answered as the file
    // system chooses.
    bool forgetCached() const;

    // The first `size` bytes of the file (at most 4,096) as its medium holds them now: read
    // unbuffered (O_DIRECT) where the file system allows it, else after forgetCached. Shorter at
    // the file's end; empty when the file cannot be read.
    std::string readHead(std::size_t size) const;

private:
    std::string path_;
    int fd_ = -1;       // read through the page cache
    int directFd_ = -1; // read unbuffered; -1 where the file system refuses it
};

} // namespace qel
