// Work on a thread of its own, waited for with a limit.
#include "server/data/WatchedWork.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <mutex>

namespace qel {
namespace {

// How often the thread that waits is told that it still waits.
constexpr std::chrono::milliseconds kWaitingTold{100};

// The threads running, and the signal of each one's end.
struct Running {
    // Guards count and is held while ended is notified, so a waiter cannot miss an end.
    std::mutex mutex;
    std::condition_variable ended;
    // Threads counted by started() and not yet uncounted by ended().
    int count = 0;
};

Running& running() {
    static Running threads;
    return threads;
}

void started() {
    const std::lock_guard lock(running().mutex);
    ++running().count;
}

void ended() {
    const std::lock_guard lock(running().mutex);
    --running().count;
    running().ended.notify_all();
}

} // namespace

std::thread startWatchedThread(std::function<void()> body) {
    // Counting before the thread exists means its ended() can never run before this increment.
    started();
    try {
        return std::thread([body = std::move(body)]() mutable {
            body();
            // What the work holds goes before its thread counts as ended.
            body = nullptr;
            ended();
        });
    } catch (...) {
        // The std::thread constructor threw, so no body will ever call ended(); undo the count
        // here.
        ended();
        throw;
    }
}

int watchedThreadsRunning() {
    const std::lock_guard lock(running().mutex);
    return running().count;
}

bool waitForWatchedThreads(std::chrono::milliseconds limit) {
    std::unique_lock lock(running().mutex);
    // With a predicate, wait_for returns the predicate's value, so a count that reaches 0 exactly
    // at the limit still gives true.
    return running().ended.wait_for(lock, limit, [] { return running().count == 0; });
}

void endNowWhileWorkIsLeft(int code) {
    if (watchedThreadsRunning() == 0)
        return;
    // std::_Exit flushes no stdio buffers, so they are flushed first.
    std::fflush(nullptr);
    std::_Exit(code);
}

bool waitTelling(std::unique_lock<std::mutex>& lock, std::condition_variable& changed,
                 std::chrono::milliseconds limit, const std::function<bool()>& ready,
                 const WhileWaiting& whileWaiting) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + limit;
    for (;;) {
        const Clock::time_point told =
            whileWaiting ? std::min(deadline, Clock::now() + kWaitingTold) : deadline;
        if (changed.wait_until(lock, told, ready))
            return true;
        if (Clock::now() >= deadline)
            return false;
        // The lock is let go so the worker can report headway or its end while whileWaiting runs.
        lock.unlock();
        whileWaiting();
        lock.lock();
    }
}

bool runWatched(std::function<void(const Headway& headway)> work, const WhileWaiting& whileWaiting) {
    // Shared with the work's thread, which may outlive the wait.
    struct Watch {
        std::mutex mutex;
        std::condition_variable changed;
        int steps = 0;
        bool done = false;
        std::exception_ptr error;
    };
    // Shared ownership keeps Watch alive for a detached worker after this function has returned.
    auto watch = std::make_shared<Watch>();
    std::thread worker = startWatchedThread([watch, work = std::move(work)] {
        const Headway headway = [watch] {
            const std::lock_guard lock(watch->mutex);
            ++watch->steps;
            watch->changed.notify_all();
        };
        std::exception_ptr error;
        try {
            work(headway);
        } catch (...) {
            error = std::current_exception();
        }
        const std::lock_guard lock(watch->mutex);
        watch->error = error;
        watch->done = true;
        watch->changed.notify_all();
    });
    std::unique_lock lock(watch->mutex);
    // Each step ends a waitTelling call, and the next call starts a fresh limit. Work that steps
    // every 3 s against a 5 s limit is therefore never given up.
    for (int seen = 0;;) {
        if (!waitTelling(
                lock, watch->changed, kLongestWithoutAnswer,
                [&] { return watch->done || watch->steps != seen; }, whileWaiting)) {
            lock.unlock();
            // The worker keeps its own copy of watch, so detaching leaves it nothing dangling.
            worker.detach();
            return false;
        }
        if (watch->done)
            break;
        seen = watch->steps;
    }
    lock.unlock();
    // done is set just before the worker returns, so this join waits only briefly.
    worker.join();
    if (watch->error)
        std::rethrow_exception(watch->error);
    return true;
}

} // namespace qel
