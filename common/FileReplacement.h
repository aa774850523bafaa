// FileReplacement: a new version of a file the user chose, written whole beside the file and
// then put in its place by a rename, so that a write that fails or is cut short by a crash
// leaves the old version as it was and the path never holds half a file.
//
// The file is found through its symbolic links (writeTarget): the new version is made beside
// the file a link names and renamed over that file, so the link stays a link and names the new
// version. A file with more than one name (hard links) is refused: a rename gives the new
// version to one name only and would leave the others with the old content, and writing over
// the file in place could leave it half-written. The database in use and its journal files are
// refused by whatever name they are reached (ProtectedFiles.h), so that no file the program
// writes can take the place of the database it works on.
#pragma once

#include "common/RegularFile.h"
#include "common/TempBeside.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace qel {

class FileReplacement {
public:
    // Finds the file that `path` names (writeTarget) and makes the temporary file beside it
    // (TempBeside), readable and writable by its owner while it is filled. The new version takes
    // the permission bits `mode`; without them, those of the file it replaces, or the usual ones
    // of a new file. Throws FileWriteError with the cause: what writeTarget refuses (the database
    // in use among it), a file of more than one name, a folder that takes no new file.
    explicit FileReplacement(const std::string& path,
                             std::optional<std::filesystem::perms> mode = std::nullopt);
    // The same for a target the caller has found with writeTarget.
    explicit FileReplacement(WriteTarget target, std::optional<std::filesystem::perms> mode = std::nullopt);
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // The file the new version replaces.
    const WriteTarget& target() const { return target_; }
    // Where the new version is to be written: an empty file, removed unless commit() ran. A
    // writer may open it by this name, or append through write().
    const std::filesystem::path& path() const { return temp_.path(); }

    // Appends `bytes` to the new version. Throws FileWriteError with the system's message ("No
    // space left on device").
    void write(std::string_view bytes);

    // Puts the complete new version in place: gives it its permission bits, forces it to disk,
    // renames it over the target and forces the folder's entry to disk, so the name never points
    // at a file whose bytes were lost. The target is refused when it has gained a second name
    // or become a protected file meanwhile, and a target that did not exist is not replaced should a file
    // have appeared there meanwhile. Throws FileWriteError with the cause; the target then stays as it was.
    void commit();

private:
    WriteTarget target_;
    TempBeside temp_;
};

// The two moments of commit() between which the new version changes its name: just before the
// rename, with the new version complete and still carrying its temporary mark, and just after
// it, with the mark still on. A run killed at either is swept by the next (removeStaleTemps).
enum class ReplacementMoment { BeforeRename, AfterRename };
// A test's hold on those moments: when set, commit() calls it at each with the target's path,
// so that a test can stop or kill the run there, or act as another process would meanwhile.
using ReplacementSeam = std::function<void(ReplacementMoment, const std::filesystem::path& target)>;
ReplacementSeam& replacementSeam();

} // namespace qel
