// The kind of file a path names, found without opening it, so that a named pipe, a device or a
// folder chosen where a file is expected is refused at once: opening a named pipe for reading
// waits for a writer that may never come, and reading a device may never end.
//
// A file that is to be written is found through its symbolic links (writeTarget): a write to a
// link changes the file the link names and leaves the link a link.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

namespace qel {

// Why the file at `path` cannot be read or written as a file: "it is a named pipe, not a file",
// "it is a folder, not a file" and the like. Nothing for a regular file (also through a
// symbolic link) and for a path where nothing is found or that cannot be looked at: the caller's
// own open then says why. Never blocks and never throws.
std::optional<std::string> notARegularFile(const std::string& path);

// A file that cannot be written: what() is the cause, worded to follow the path in a message
// ("it is a named pipe, not a file", "No space left on device").
class FileWriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The file that a write to a path changes.
struct WriteTarget {
    // The path itself, or the file its symbolic links lead to (each relative link read from the
    // folder of the link).
    std::filesystem::path file;
    // Whether a regular file stands there; false for a file still to be made.
    bool exists = false;
    // The number of names (hard links) of the existing file; 0 for a new one.
    std::uintmax_t names = 0;
    // The permission bits of the existing file.
    std::optional<std::filesystem::perms> mode;
};

// Follows `path` through its symbolic links to the file a write must change. Throws
// FileWriteError for a link that leads to nothing ("it is a symbolic link to '<file>', where no
// file is"), for links that lead round in a loop, for a folder, a named pipe, a device or a
// socket, named directly or through links, and for a file no write may land on, by whatever
// name (the database in use or one of its journal files: protectedFileAt). A path where nothing
// stands, or that cannot be looked at, is a new file at that path: the writer's own create then
// says why it fails. Reads folder entries only; never blocks.
WriteTarget writeTarget(const std::string& path);

} // namespace qel
