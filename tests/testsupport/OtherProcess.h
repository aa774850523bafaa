// OtherProcess: another process that takes hold of files as another program would (opens them,
// locks them, works on a database in them) and keeps its hold until the object ends.
//
// The process is a fork of the test. Its hold is what `hold` leaves open: the call returns true
// once it holds what it should, and the process then waits, holding it, until the object ends;
// the constructor returns only after the call has returned, so the test waits on the hold, not on
// a clock. The process ends with _exit, running no destructors: its descriptors, locks and
// database connections close as a killed program's would.
#pragma once

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <functional>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace qel::test {

class OtherProcess {
public:
    // The process ends with the test: when the object ends, and when the test itself ends
    // without ending it (its end of the pipe closes, or it dies), not after a time of its own.
    explicit OtherProcess(const std::function<bool()>& hold) {
        int ready[2];
        int release[2];
        if (::pipe(ready) != 0)
            return;
        if (::pipe(release) != 0) {
            ::close(ready[0]);
            ::close(ready[1]);
            return;
        }
        std::fflush(nullptr);
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(ready[0]);
            ::close(release[1]);
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            bool held = false;
            try {
                held = hold();
            } catch (...) {
            }
            const char answer = held ? '1' : '0';
            (void)!::write(ready[1], &answer, 1);
            // A byte, or the end of the pipe when every copy of its other end has closed.
            char end = 0;
            while (::read(release[0], &end, 1) < 0 && errno == EINTR) {
            }
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(release[0]);
        release_ = release[1];
        char answer = 0;
        ssize_t got = 0;
        while ((got = ::read(ready[0], &answer, 1)) < 0 && errno == EINTR) {
        }
        ::close(ready[0]);
        holding_ = got == 1 && answer == '1';
    }
    ~OtherProcess() { end(); }
    OtherProcess(const OtherProcess&) = delete;
    OtherProcess& operator=(const OtherProcess&) = delete;

    // True when the process holds what it was to hold.
    bool holding() const { return holding_; }

    // Kills the process where it is (SIGKILL), as a program is killed in the middle of its work,
    // and waits for it.
    void kill() {
        if (pid_ > 0)
            ::kill(pid_, SIGKILL);
        end();
    }

    // Lets go: the process ends, and is waited for.
    void end() {
        if (release_ >= 0) {
            // A byte, not the pipe's end: processes forked later hold copies of this end.
            const char go = 'x';
            (void)!::write(release_, &go, 1);
            ::close(release_);
            release_ = -1;
        }
        if (pid_ > 0) {
            int status = 0;
            while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
            }
            pid_ = -1;
        }
        holding_ = false;
    }

private:
    pid_t pid_ = -1;
    int release_ = -1;
    bool holding_ = false;
};

} // namespace qel::test
