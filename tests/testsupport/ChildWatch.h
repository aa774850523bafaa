// Waits for a child process of a test that runs a call which must not block, and ends it with
// SIGALRM only once it is seen blocked: neither it nor any process it started has run, waited on
// the disk or used processor time for `idleSeconds` in a row. A call that is merely slow (a
// machine loaded many times over, the sanitizers) keeps running, however long it takes, since a
// process that can run is never idle; only one that sits waiting on something that never comes
// (a named pipe no one opens, a lock no one releases) is ended. The limit is thus no measure of
// speed; ctest's own timeout stays the bound on the whole program.
#pragma once

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <map>
#include <poll.h>
#include <string>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace qel::test {

namespace childwatch {

// One process as /proc tells it: its parent, its state letter and its processor ticks.
struct ProcessState {
    pid_t parent = 0;
    char state = '?';
    unsigned long long ticks = 0;
};

inline bool readState(pid_t pid, ProcessState& out) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(in, line))
        return false;
    // The command name stands in parentheses and may hold blanks; the fields follow the last one.
    const std::size_t close = line.rfind(')');
    if (close == std::string::npos)
        return false;
    std::vector<std::string> fields;
    std::string field;
    for (std::size_t i = close + 2; i <= line.size(); ++i) {
        if (i == line.size() || line[i] == ' ') {
            fields.push_back(field);
            field.clear();
        } else {
            field += line[i];
        }
    }
    // state(3) ppid(4) ... utime(14) stime(15), counted from 1 with pid and comm as 1 and 2.
    if (fields.size() < 13 || fields[0].empty())
        return false;
    out.state = fields[0][0];
    out.parent = static_cast<pid_t>(std::strtol(fields[1].c_str(), nullptr, 10));
    out.ticks =
        std::strtoull(fields[11].c_str(), nullptr, 10) + std::strtoull(fields[12].c_str(), nullptr, 10);
    return true;
}

// Whether `root` or a process it started can run or waits on the disk, and the processor ticks
// they have used together.
inline bool activeOrTicks(pid_t root, unsigned long long& ticks) {
    std::map<pid_t, ProcessState> all;
    if (DIR* proc = ::opendir("/proc")) {
        while (const dirent* entry = ::readdir(proc)) {
            char* end = nullptr;
            const long pid = std::strtol(entry->d_name, &end, 10);
            ProcessState s;
            if (pid > 0 && end && *end == '\0' && readState(static_cast<pid_t>(pid), s))
                all[static_cast<pid_t>(pid)] = s;
        }
        ::closedir(proc);
    }
    bool active = false;
    ticks = 0;
    for (const auto& [pid, s] : all) {
        pid_t up = pid;
        for (int depth = 0; depth < 64 && up > 1 && up != root; ++depth) {
            const auto it = all.find(up);
            up = it == all.end() ? 0 : it->second.parent;
        }
        if (up != root)
            continue;
        ticks += s.ticks;
        active = active || s.state == 'R' || s.state == 'D';
    }
    return active;
}

} // namespace childwatch

// Waits for the child `pid` to end and returns its wait status; a child seen blocked for
// `idleSeconds` in a row is sent SIGALRM (ending it, its status then saying so).
inline int waitUnlessBlocked(pid_t pid, unsigned idleSeconds) {
    const int ended = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    unsigned long long lastTicks = 0;
    auto idleSince = std::chrono::steady_clock::now();
    bool signalled = false;
    int status = 0;
    for (;;) {
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid || (done < 0 && errno != EINTR))
            break;
        // The child's end is the event waited on; a look at its state once a second between.
        if (ended >= 0) {
            pollfd watch{ended, POLLIN, 0};
            ::poll(&watch, 1, 1000);
        } else {
            ::usleep(100'000);
        }
        unsigned long long ticks = 0;
        const bool active = childwatch::activeOrTicks(pid, ticks);
        const auto now = std::chrono::steady_clock::now();
        if (active || ticks != lastTicks) {
            idleSince = now;
            lastTicks = ticks;
        } else if (!signalled && now - idleSince >= std::chrono::seconds(idleSeconds)) {
            ::kill(pid, SIGALRM);
            signalled = true;
        }
    }
    if (ended >= 0)
        ::close(ended);
    return status;
}

} // namespace qel::test
