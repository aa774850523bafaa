// Runs a call that must not block in a child process of its own, so that a test of it fails
// rather than hangs when it does block: the child is ended by SIGALRM once it has sat blocked,
// running nowhere, for `limitSeconds` in a row (ChildWatch.h). A call that is only slow, on a
// loaded machine or under the sanitizers, runs to its end.
//
// The child is a fork of the test, so the call sees the test's state as it stood; what the call
// changes in memory stays in the child. The child reports back only an exit code: the call's
// result (0 to 125). It ends with _exit, running no destructors and no leak check.
#pragma once

#include "server/data/WatchedWork.h"
#include "tests/testsupport/ChildWatch.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <functional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace qel::test {

struct GuardedResult {
    bool returned = false; // the call returned within the limit (else it blocked, or crashed)
    int code = -1;         // the call's result when it returned
    int signal = 0;        // the signal that ended the child when it did not return

    // For test messages: "returned 3", "ended by signal 14 (blocked past its limit)".
    std::string describe() const {
        if (returned)
            return "returned " + std::to_string(code);
        return "ended by signal " + std::to_string(signal) +
               (signal == SIGALRM ? " (blocked past its limit)" : "");
    }
};

inline GuardedResult runGuarded(const std::function<int()>& call, unsigned limitSeconds = 30) {
    // A thread an earlier call gave up waiting for may still be ending, holding a lock of SQLite or
    // of the allocator that the child would find taken for ever: it is given time to end first.
    (void)waitForWatchedThreads(std::chrono::seconds(limitSeconds));
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0)
        return {};
    if (pid == 0) {
        ::signal(SIGALRM, SIG_DFL);
        int code = 125;
        try {
            code = call();
        } catch (...) {
            code = 124;
        }
        std::fflush(nullptr);
        ::_exit(code);
    }
    const int status = waitUnlessBlocked(pid, limitSeconds);
    GuardedResult result;
    if (WIFEXITED(status)) {
        result.returned = true;
        result.code = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        result.signal = WTERMSIG(status);
    }
    return result;
}

} // namespace qel::test
