// A temporary file beside a target, in which a new version of the target is assembled before
// it is renamed into place (a database copy, an export workbook).
//
// The file is readable and writable by its owner only (0600) while it is filled, whatever
// permission bits it is to have in the end: a writer that opens it by its name must be able to
// write it even when the new version is to be read-only. finish() gives it its final bits.
//
// Its name is the target's followed by ".part-" and eight hex digits (the target's name cut
// where the whole, with a journal's suffix, would be too long for the folder), it carries a mark
// of this program's own (an extended attribute, kept until the file stands at its target's name
// and then taken off there), and it is locked (flock) for as long as its TempBeside lives. A run
// that is killed leaves its file unlocked; the next TempBeside for the same target removes it,
// and leaves alone every file that is not surely such a leftover: a file of that name without the
// mark (a user's own), and one that any process holds (open or locked, the file or its journal
// files). A run killed just after its rename leaves the mark on the target, which the next sweep
// takes off.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string_view>

namespace qel {

class TempBeside {
public:
    // Removes the stale files beside `target` (removeStaleTemps), then creates a new, empty
    // file with the permission bits 0600. `mode` gives the bits it takes in finish(); without it
    // they are the usual ones of a new file (0666 less the umask). Throws std::system_error when
    // it cannot be made.
    explicit TempBeside(const std::filesystem::path& target,
                        std::optional<std::filesystem::perms> mode = std::nullopt);
    // Removes the file, with the journal files SQLite may have left beside it, unless it was
    // renamed into place.
    ~TempBeside();
    TempBeside(const TempBeside&) = delete;
    TempBeside& operator=(const TempBeside&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // Appends `bytes` to the file through the descriptor held since it was made. Throws
    // std::system_error with the system's cause (ENOSPC for a full disk).
    void append(std::string_view bytes);
    // Once the file is complete, just before it is renamed: gives it its final permission bits
    // and forces it to disk, through the descriptor held since it was made; the mark stays. Throws
    // std::system_error with the system's cause, and (ENOENT) when its name no longer leads to
    // the file it made (a writer that put its own file there), whose rename would skip both.
    void finish();
    // Tells that the file now stands at its target, so that nothing is removed, and takes the
    // mark off it there (a file system that refuses is left to the next sweep).
    void renamed();

private:
    std::filesystem::path path_;
    int lock_ = -1;                 // open on the file and holding its lock
    std::filesystem::perms mode_{}; // the bits finish() gives
    bool renamed_ = false;
};

// The characters a temporary file's name adds to its target's name: ".part-" and eight hex
// digits.
inline constexpr std::size_t kTempBesideAdded = 14;

// True when a process has the file open on `fd` open other than through `fd` itself: any
// descriptor of another process, or another of this one. Also true when the processes cannot be
// looked into at all. The descriptors are told by what /proc says of them (their links, the mount
// and inode of /proc/<pid>/fdinfo), never by the file systems their files are on: a file another
// process holds open on a share that stopped answering holds up nothing.
bool openElsewhere(int fd);

// Removes the temporary files beside `target` that runs of this program left behind, with their
// journal files: only a file of the user's own that carries the mark and that no process holds,
// by flock or fcntl lock or an open descriptor, neither the file nor its journal files (a
// database in use by another process holds its log open). A journal file without its copy stays.
// The mark left on `target` itself by a run killed just after its rename is taken off. Never
// throws: a file that cannot be removed stays.
void removeStaleTemps(const std::filesystem::path& target);

} // namespace qel
