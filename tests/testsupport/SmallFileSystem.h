// A file system of a few kilobytes, full after a few writes, or one that takes no write at all,
// for the tests of what a writer says when the disk is full or read-only.
//
// The call runs in a child process of the test, in a mount namespace of its own, where a fresh
// file system in memory (tmpfs) of the size asked for covers the folder given; the test's own
// files and every other process see nothing of it. The child reports back the text the call
// returns. Making the namespace needs the right to mount (root): without it nothing runs and
// `mounted` is false, for the test to skip.
#pragma once

#include "tests/testsupport/ChildWatch.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace qel::test {

struct SmallFileSystemResult {
    bool mounted = false;  // the file system could be made (else nothing ran)
    bool returned = false; // the call returned (else it crashed or blocked past its limit)
    std::string text;      // what the call returned
};

// Covers `folder` (which must exist) with a file system of `kilobytes` KB, runs `arrange` (which
// fills it), makes it read-only when `readOnly`, then runs `call`. The child is ended by SIGALRM
// once it has sat blocked for `limitSeconds` in a row (ChildWatch.h), not after a time of its own:
// a slow call runs to its end.
inline SmallFileSystemResult onSmallFileSystem(const std::filesystem::path& folder, unsigned kilobytes,
                                               bool readOnly, const std::function<void()>& arrange,
                                               const std::function<std::string()>& call,
                                               unsigned limitSeconds = 30) {
    constexpr int kNoMount = 77;
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return {};
    ::fcntl(pipeEnds[1], F_SETPIPE_SZ, 1 << 20);
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0)
        return {};
    if (pid == 0) {
        ::close(pipeEnds[0]);
        ::signal(SIGALRM, SIG_DFL);
        const std::string size = "size=" + std::to_string(kilobytes) + "k";
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", folder.c_str(), "tmpfs", 0, size.c_str()) != 0)
            ::_exit(kNoMount);
        std::string text;
        try {
            arrange();
            if (readOnly && ::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
                text = "the file system could not be made read-only";
            else
                text = call();
        } catch (const std::exception& e) {
            text = std::string("uncaught: ") + e.what();
        }
        std::fflush(nullptr);
        for (std::size_t written = 0; written < text.size();) {
            const ssize_t n = ::write(pipeEnds[1], text.data() + written, text.size() - written);
            if (n <= 0)
                break;
            written += static_cast<std::size_t>(n);
        }
        ::_exit(0);
    }
    ::close(pipeEnds[1]);
    // The child's text waits in the pipe (made large enough for any message) until it has ended.
    const int status = waitUnlessBlocked(pid, limitSeconds);
    SmallFileSystemResult result;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(pipeEnds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        result.text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(pipeEnds[0]);
    result.mounted = !(WIFEXITED(status) && WEXITSTATUS(status) == kNoMount);
    result.returned = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return result;
}

} // namespace qel::test
