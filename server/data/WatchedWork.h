// Work on files that may lie on a share that stops answering. A call that waits on such a share
// (a stat, an open, a read, a rename) waits in the kernel until the share answers, and nothing in
// the program can cut it short; so the work runs on a thread of its own, and the thread that
// waits for it, the window's, stops waiting once the work has got no further for a while. The
// work's thread is then left to end on its own, whenever the share answers.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace qel {

// How long work on a file may get no further before the thread that waits for it gives it up.
inline constexpr std::chrono::seconds kLongestWithoutAnswer{5};

// Told, on the thread that waits for work on a thread of its own, every tenth
// of a second while it waits, so that the window of that thread goes on answering (it repaints,
// and answers the window system) however long the work takes. It must start no work on the files
// waited for.
using WhileWaiting = std::function<void()>;

// Tells the thread that waits that the work got further: the time it may take without an answer
// starts again.
using Headway = std::function<void()>;

// Waits on `changed`, with `lock` held, until `ready()` holds, telling whileWaiting every tenth of
// a second with `lock` let go meanwhile; false once `limit` has passed without it.
bool waitTelling(std::unique_lock<std::mutex>& lock, std::condition_variable& changed,
                 std::chrono::milliseconds limit, const std::function<bool()>& ready,
                 const WhileWaiting& whileWaiting);

// Runs `work` on a thread of its own (WatchedThread) and waits for it, telling `whileWaiting`
// meanwhile; what `work` throws is thrown here. False, once `work` has got no further
// (`headway`) for kLongestWithoutAnswer: its thread is then left to end on its own, so `work`
// must hold nothing of the caller's by reference.
bool runWatched(std::function<void(const Headway& headway)> work, const WhileWaiting& whileWaiting);

// Starts `body` on a thread of its own, counted by watchedThreadsRunning from now until `body`
// has returned.
std::thread startWatchedThread(std::function<void()> body);

// The number of threads startWatchedThread started whose work has not returned yet. A thread
// the caller stopped waiting for is left running; the program ends without waiting for it, as
// it would wait for ever on a share that never answers again.
int watchedThreadsRunning();

// Waits until no thread started by startWatchedThread runs, or `limit` has passed; true when none
// runs. A process that forks (a test) waits first, so that no such thread holds a lock the child
// would find taken for ever.
bool waitForWatchedThreads(std::chrono::milliseconds limit);

// Ends the process at once with `code`, running no destructor, while a thread started by
// startWatchedThread is still running; returns otherwise, for the process to end as it does.
// Such a thread may wait on a share that gives no answer inside SQLite, holding the lock SQLite
// takes around every open and close of a file in this process: the close of a connection would
// wait as long, and the process would never end. Every write of the process's connections is
// committed by then, and nothing is lost by leaving them open.
void endNowWhileWorkIsLeft(int code);

} // namespace qel
