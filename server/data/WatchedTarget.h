// The file system layer through which a copy of a database writes the file it copies into. It
// tells the thread that waits for the copy when the copy is at work on that file, writing it or
// flushing it to its disk, so that a copy that gets no further is said to wait on its own disk,
// not on its source, and a flush, which may take long on a slow disk, is not held to the limits a
// source is held to.
#pragma once

#include <atomic>
#include <functional>
#include <string>

namespace qel {

// What a copy is doing on its target: counts of the calls of the layer under way on it.
struct TargetWork {
    std::atomic<int> busy{0};     // calls that open, read, write, size or lock the file
    std::atomic<int> flushing{0}; // calls that flush it to its disk (sync, close)
    // Told, on the copying thread, as each flush begins and as it ends.
    std::function<void()> flushChanged;
};

// Reports the work on the file at `path` of every connection that opens it through the layer
// (watchedTargetLayer) to `work`, while the object lives. `work` must outlive the connection.
class WatchedTarget {
public:
    WatchedTarget(const std::string& path, TargetWork& work);
    ~WatchedTarget();
    WatchedTarget(const WatchedTarget&) = delete;
    WatchedTarget& operator=(const WatchedTarget&) = delete;

private:
    std::string name_;
};

// The name of the layer, to open a connection with (sqlite3_open_v2's last argument). It writes
// through SQLite's default layer of the moment; a file that no WatchedTarget names is written
// through it as that layer writes it.
const char* watchedTargetLayer();

} // namespace qel
