// A folder seen through a FUSE mount, as a copy on a network share, an sshfs mount or a cloud
// drive is seen: the kernel keeps the pages it has read from the mount's program, and a program
// that writes the folder beneath the mount (here the folder itself, as a writer on the server
// would) reaches neither those pages nor the locks taken through the mount.
//
// The mount's program runs in the foreground as a child of the test: bindfs (read-only or
// writable), or the tests' own layer (FuseLayer.cpp), whose faults are put at known points. It
// ends with the object, which unmounts the folder and kills it, failing every request it has not
// answered, and with the test should the test die first (SIGTERM, on which libfuse unmounts).
// Where the machine offers no FUSE (no /dev/fuse, no right to mount, the program missing),
// nothing is mounted and whyNot() says why, for the test to skip saying so.
#pragma once

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace qel::test {

class FuseMount {
public:
    // Runs `program` with `arguments` (which name the folder and the mount point) and waits until
    // `mountPoint`, an empty folder, shows the mount, or the program has ended without mounting.
    FuseMount(const std::string& program, const std::vector<std::string>& arguments,
              const std::filesystem::path& mountPoint)
        : mountPoint_(mountPoint) {
        if (::access("/dev/fuse", R_OK | W_OK) != 0) {
            whyNot_ = "the machine offers no FUSE: /dev/fuse cannot be opened (" +
                      std::string(std::strerror(errno)) + ")";
            return;
        }
        if (::access(program.c_str(), X_OK) != 0) {
            whyNot_ = program + " is not installed";
            return;
        }
        struct stat before {};
        if (::stat(mountPoint.c_str(), &before) != 0) {
            whyNot_ = "the mount point " + mountPoint.string() + " is missing";
            return;
        }
        // What the program says is kept for a mount that fails; a program that says more than the
        // pipe holds loses the rest rather than waits.
        int errors[2];
        if (::pipe2(errors, O_CLOEXEC | O_NONBLOCK) != 0) {
            whyNot_ = "no pipe to the mount's program";
            return;
        }
        std::vector<std::string> all{program};
        all.insert(all.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (std::string& a : all)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        std::fflush(nullptr);
        pid_ = ::fork();
        if (pid_ == 0) {
            // Ends with the test, unmounting as libfuse does on SIGTERM.
            ::prctl(PR_SET_PDEATHSIG, SIGTERM);
            const int nothing = ::open("/dev/null", O_RDONLY);
            ::dup2(nothing, STDIN_FILENO);
            ::dup2(errors[1], STDERR_FILENO);
            ::dup2(errors[1], STDOUT_FILENO);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(errors[1]);
        errors_ = errors[0];
        if (pid_ < 0) {
            whyNot_ = "the mount's program could not be started";
            return;
        }
        // The mount shows as another device at the mount point; a program that cannot mount
        // ends, saying why.
        for (;;) {
            struct stat now {};
            if (::stat(mountPoint.c_str(), &now) == 0 && now.st_dev != before.st_dev) {
                mounted_ = true;
                return;
            }
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                whyNot_ = "the folder could not be mounted: " + program + " said \"" + errorOutput() + "\"";
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    // Unmounts the folder (lazily: a file still open in it is let go), then kills the program and
    // waits for it: a request it held gets its answer, a failure.
    ~FuseMount() {
        if (mounted_ && ::umount2(mountPoint_.c_str(), MNT_DETACH) != 0) {
            const std::string command = "fusermount3 -u -z '" + mountPoint_.string() + "' 2>/dev/null";
            (void)!std::system(command.c_str());
        }
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            int status = 0;
            while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
            }
        }
        if (errors_ >= 0)
            ::close(errors_);
    }
    FuseMount(const FuseMount&) = delete;
    FuseMount& operator=(const FuseMount&) = delete;

    bool mounted() const { return mounted_; }
    // Tells the tests' layer that its disk has given up: every request it holds, and every one it
    // would hold, fails with an I/O error. For a process of the test whose thread waits on such a
    // request: the kernel lets no process end while its request is unanswered.
    void letHeldGo() const {
        if (pid_ > 0)
            ::kill(pid_, SIGUSR1);
    }
    // Stops the mount's program (SIGSTOP), as a share stops answering: every request of the mount
    // waits, unanswered, in the kernel, where a process that is ended (SIGKILL) gives it up.
    void stopAnswering() const {
        if (pid_ > 0)
            ::kill(pid_, SIGSTOP);
    }
    // Lets the stopped program go on (SIGCONT): the share answers again.
    void answerAgain() const {
        if (pid_ > 0)
            ::kill(pid_, SIGCONT);
    }
    // Why nothing is mounted: "the machine offers no FUSE: ...", "bindfs is not installed", ...
    const std::string& whyNot() const { return whyNot_; }

private:
    // What the program wrote before it ended, its last line break dropped.
    std::string errorOutput() const {
        std::string out;
        char buffer[512];
        ssize_t n = 0;
        while ((n = ::read(errors_, buffer, sizeof buffer)) > 0)
            out.append(buffer, static_cast<std::size_t>(n));
        while (!out.empty() && (out.back() == '\n' || out.back() == '\r'))
            out.pop_back();
        return out;
    }

    std::filesystem::path mountPoint_;
    pid_t pid_ = -1;
    int errors_ = -1; // its standard output and error
    bool mounted_ = false;
    std::string whyNot_;
};

// The path of a program found on the search path; the bare name when it is on none.
inline std::string programOnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    const std::string folders = path ? path : "/usr/bin:/bin";
    for (std::size_t start = 0; start <= folders.size();) {
        const std::size_t end = std::min(folders.find(':', start), folders.size());
        const std::string candidate = folders.substr(start, end - start) + "/" + program;
        if (::access(candidate.c_str(), X_OK) == 0)
            return candidate;
        start = end + 1;
    }
    return program;
}

// The folder `folder` shown at `mountPoint` by bindfs, read-only or writable, its locks kept to
// the mount (bindfs's default): a writer of the folder itself is held by none of them.
inline std::vector<std::string> bindfsArguments(const std::filesystem::path& folder,
                                                const std::filesystem::path& mountPoint, bool readOnly) {
    std::vector<std::string> arguments{"-f", "--no-allow-other"};
    if (readOnly)
        arguments.push_back("-r");
    arguments.push_back(folder.string());
    arguments.push_back(mountPoint.string());
    return arguments;
}

} // namespace qel::test
