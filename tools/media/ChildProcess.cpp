/*
 * Runs one child program at a time and talks to it over one pipe. start() ends any earlier child,
 * wires up the descriptors and keeps this process's pipe end, which read() and write() then use.
 * wait() and stop() both close that end before reaping, and leave the exit status behind for
 * failureReason(), which prefers the text in the error file. That file stays readable after the
 * child is gone, until the next start() or destruction.
 */
#include "media/ChildProcess.h"

#include <errno.h>
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <mutex>

extern char** environ;

namespace ffglmedia {

namespace {

constexpr off_t kErrorOutputKept = 64 * 1024;
// The most a pipe may hold without privileges by default: a video frame of megabytes then
// crosses in a few reads and writes instead of one per 64 KiB.
constexpr int kPipeBytes = 1 << 20;

// Resetting the descriptor to -1 makes a second call harmless, so cleanup paths may overlap.
void closeFd(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

// Blocks SIGPIPE for the calling thread while it lives; a SIGPIPE that a failed write raised
// meanwhile is taken back before the old mask returns, unless one was pending already.
class SigpipeBlock {
public:
    SigpipeBlock() {
        sigemptyset(&pipeSignal);
        sigaddset(&pipeSignal, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipeSignal, &previousMask);
        sigset_t pending;
        sigpending(&pending);
        // Noted before any write, because a SIGPIPE already pending belongs to other code and must
        // survive the destructor.
        pendingBefore = sigismember(&pending, SIGPIPE) == 1;
    }
    ~SigpipeBlock() {
        if (!pendingBefore) {
            const timespec noWait{};
            // A zero timeout only polls: the call fails at once when nothing is pending, which
            // ends the loop.
            while (sigtimedwait(&pipeSignal, nullptr, &noWait) == SIGPIPE) {
            }
        }
        pthread_sigmask(SIG_SETMASK, &previousMask, nullptr);
    }

private:
    sigset_t pipeSignal;
    sigset_t previousMask;
    bool pendingBefore = false;
};

// Turns transparent huge pages off for the whole process while it lives, when they are not
// `allowed`: a child started meanwhile keeps the setting across exec. Starts take turns, so
// that none undoes the setting under another.
class HugePagesForChild {
public:
    explicit HugePagesForChild(bool allowed) : hold(turn()) {
        // If the setting is already on, turnedOff stays false and the destructor leaves it on.
        if (!allowed && prctl(PR_GET_THP_DISABLE, 0, 0, 0, 0) == 0)
            turnedOff = prctl(PR_SET_THP_DISABLE, 1, 0, 0, 0) == 0;
    }
    ~HugePagesForChild() {
        if (turnedOff) prctl(PR_SET_THP_DISABLE, 0, 0, 0, 0);
    }

private:
    static std::mutex& turn() {
        static std::mutex starts;
        return starts;
    }

    std::lock_guard<std::mutex> hold;
    bool turnedOff = false;
};

}  // namespace

ChildProcess::~ChildProcess() {
    stop();
    closeFd(errorFd);
}

bool ChildProcess::start(const std::vector<std::string>& argv, Pipe pipe, std::string& error) {
    stop();
    closeFd(errorFd);
    if (argv.empty()) {
        error = "no program to run";
        return false;
    }
    int pipeFds[2];
    errorFd = memfd_create("child-stderr", MFD_CLOEXEC);
    int devNull = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    // pipe2 is tried last, so no pipe ends need closing in this branch.
    if (errorFd < 0 || devNull < 0 || pipe2(pipeFds, O_CLOEXEC) != 0) {
        error = "cannot run " + argv[0] + ": " + std::strerror(errno);
        closeFd(devNull);
        closeFd(errorFd);
        return false;
    }
    const bool toInput = pipe == Pipe::ToInput;
    int childEnd = toInput ? pipeFds[0] : pipeFds[1];
    pipeFd = toInput ? pipeFds[1] : pipeFds[0];
    fcntl(pipeFd, F_SETPIPE_SZ, kPipeBytes);  // a smaller pipe only costs time

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const int otherInput = givenInput >= 0 ? givenInput : devNull;
    const int otherOutput = givenOutput >= 0 ? givenOutput : devNull;
    // The descriptors opened here are close-on-exec, but dup2 clears that flag on its copies, so
    // the child keeps the copies numbered 0, 1 and 2 and not the originals.
    posix_spawn_file_actions_adddup2(&actions, toInput ? childEnd : otherInput, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, toInput ? otherOutput : childEnd, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errorFd, STDERR_FILENO);

    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults, noneBlocked;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    sigemptyset(&noneBlocked);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setsigmask(&attributes, &noneBlocked);
    posix_spawnattr_setpgroup(&attributes, 0);
    // Without its flag here, each attribute set above would be ignored.
    posix_spawnattr_setflags(&attributes,
                             POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETPGROUP);

    // The pointers borrow argv's strings, which outlive the spawn; the list must end with a null
    // pointer.
    std::vector<char*> arguments;
    for (const std::string& argument : argv) arguments.push_back(const_cast<char*>(argument.c_str()));
    arguments.push_back(nullptr);
    int result = 0;
    {
        const HugePagesForChild pages(hugePages);
        result = posix_spawnp(&pid, arguments[0], &actions, &attributes, arguments.data(), environ);
    }
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    // This process must drop its copy of the child's end: while it stayed open, read() would never
    // see the end of the output and write() would block instead of failing once the child is gone.
    closeFd(childEnd);
    closeFd(devNull);
    // posix_spawnp returns its error number instead of setting errno. pid is reset because stop()
    // would signal whatever it held.
    if (result != 0) {
        pid = -1;
        closeFd(pipeFd);
        error = "cannot run " + argv[0] + ": " + std::strerror(result);
        return false;
    }
    status = 0;
    return true;
}

size_t ChildProcess::read(void* data, size_t size) {
    auto* bytes = static_cast<char*>(data);
    size_t done = 0;
    while (pipeFd >= 0 && done < size) {
        const ssize_t count = ::read(pipeFd, bytes + done, size - done);
        if (count < 0 && errno == EINTR) continue;
        // End of output and a read error both end the loop, so a count below `size` means nothing
        // more will come.
        if (count <= 0) break;
        done += size_t(count);
    }
    return done;
}

// read() fills the buffer unless the output ends, so 5000 bytes arrive as 4096, then 904, then the
// 0 that stops the loop.
std::string ChildProcess::readAll() {
    std::string output;
    char buffer[4096];
    while (const size_t count = read(buffer, sizeof buffer)) output.append(buffer, count);
    return output;
}

bool ChildProcess::write(const void* data, size_t size) {
    std::vector<iovec> whole = {{const_cast<void*>(data), size}};
    return write(whole);
}

bool ChildProcess::write(std::vector<iovec>& pieces) {
    if (pipeFd < 0) return false;
    SigpipeBlock noSigpipe;
    size_t first = 0;
    while (true) {
        while (first < pieces.size() && pieces[first].iov_len == 0) ++first;
        if (first == pieces.size()) return true;
        // writev refuses more than IOV_MAX pieces in one call, so longer lists go out in several
        // rounds.
        const int count = int(std::min<size_t>(pieces.size() - first, IOV_MAX));
        const ssize_t written = ::writev(pipeFd, &pieces[first], count);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        // Skips what was written, which may end inside a piece. With pieces of 10 and 20 bytes and
        // 15 written, the first is used up and the second keeps its last 15; the break then leaves
        // `first` on it for the next round.
        for (size_t left = size_t(written); left > 0; ++first) {
            const size_t taken = std::min(left, pieces[first].iov_len);
            pieces[first].iov_base = static_cast<char*>(pieces[first].iov_base) + taken;
            pieces[first].iov_len -= taken;
            left -= taken;
            if (pieces[first].iov_len > 0) break;
        }
    }
}

void ChildProcess::closePipe() { closeFd(pipeFd); }

bool ChildProcess::wait() {
    // Closing comes first: a child that reads its input to the end would otherwise never exit, and
    // waitpid would hang.
    closePipe();
    if (pid > 0) {
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        // From here a repeated call skips waitpid and answers from the kept status.
        pid = -1;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void ChildProcess::stop() {
    closePipe();
    // The check matters: kill() with -1 would signal every process this one may signal.
    if (pid > 0) kill(pid, SIGTERM);
    wait();
}

std::string ChildProcess::errorOutput() const {
    if (errorFd < 0) return std::string();
    const off_t size = lseek(errorFd, 0, SEEK_END);
    if (size <= 0) return std::string();
    // With 100 KiB written, reading starts at 36 KiB.
    const off_t start = size > kErrorOutputKept ? size - kErrorOutputKept : 0;
    std::string text(size_t(size - start), '\0');
    // pread leaves the file offset alone; the child shares it and writes its next message there.
    const ssize_t count = pread(errorFd, &text[0], text.size(), start);
    text.resize(count > 0 ? size_t(count) : 0);
    return text;
}

std::string ChildProcess::failureReason() const {
    const std::string text = errorOutput();
    // For "a\nbad file\n\n", `end` is the last "e" and the newline before it is at 1, so "bad
    // file" is returned.
    const size_t end = text.find_last_not_of("\r\n \t");
    if (end != std::string::npos) {
        const size_t newline = text.find_last_of('\n', end);
        const size_t begin = newline == std::string::npos ? 0 : newline + 1;
        return text.substr(begin, end + 1 - begin);
    }
    if (WIFSIGNALED(status)) return "killed by signal " + std::to_string(WTERMSIG(status));
    return "exited with status " + std::to_string(WEXITSTATUS(status));
}

}  // namespace ffglmedia
