/*
 * Runs a group's checks in a forked child and carries their results to the parent through a pipe.
 * The parent reads until end of file or the deadline, reaps the child, and only then parses what
 * arrived. Results written before a crash or kill are kept, and the failure is appended after
 * them.
 */
#include "check/GroupRunner.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>

#include "check/CallWatchdog.h"
#include "check/GroupTime.h"

namespace ffglhost {
namespace {

// "SIGSEGV (Segmentation fault)".
std::string signalText(int number) {
    // A number without an abbreviation, as real-time signals are, reads "signal 40" instead.
    const char* abbreviation = sigabbrev_np(number);
    const std::string name = abbreviation != nullptr ? std::string("SIG") + abbreviation : "signal " + std::to_string(number);
    return name + " (" + strsignal(number) + ")";
}

std::string secondsText(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", seconds);
    return text;
}

[[noreturn]] void runChild(const std::string& group, const std::function<void(CheckRecorder&)>& body, int resultsFd,
                           double timeLimitSeconds, double callLimitSeconds) {
    dup2(STDERR_FILENO, STDOUT_FILENO);
    CheckRecorder recorder(resultsFd, group);
    groupTime::start(timeLimitSeconds);
    {
        // The inner scope ends the watchdog before the descriptor it was given is closed.
        const CallWatchdog watchdog(resultsFd, group, callLimitSeconds);
        body(recorder);
    }
    // _exit flushes no stdio buffers, so whatever is still buffered has to be written here.
    std::fflush(nullptr);
    close(resultsFd);
    // The plug-in and GL are done with; the parent's report is all that is left to do.
    _exit(0);
}

// Reads the pipe until the child closes it or the time is up; false when the time ran out.
bool collect(int fd, double timeLimitSeconds, std::string& carried) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::duration<double>(timeLimitSeconds);
    char buffer[4096];
    while (true) {
        // Worked out anew on each pass, so that neither a trickle of results nor interrupted polls
        // stretch the limit. The cast rounds down: 0.4 ms left counts as none.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return false;
        pollfd waiting = {fd, POLLIN, 0};
        const int ready = poll(&waiting, 1, static_cast<int>(left));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return false;
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        // Zero is end of file, reached once no process holds the write end.
        if (n <= 0) return true;
        carried.append(buffer, static_cast<size_t>(n));
    }
}

}  // namespace

std::vector<CheckResult> runGroupInChild(const std::string& group,
                                         const std::function<void(CheckRecorder&)>& body,
                                         double timeLimitSeconds, double callLimitSeconds) {
    int fds[2];
    if (pipe(fds) != 0)
        return {{group, crashedCheck, Outcome::Fail, std::string("cannot make a pipe: ") + std::strerror(errno)}};
    // Text still buffered at the fork would be copied into the child and written a second time by
    // its own flush.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) {
        close(fds[0]);
        close(fds[1]);
        return {{group, crashedCheck, Outcome::Fail, std::string("cannot start a child process: ") + std::strerror(errno)}};
    }
    if (child == 0) {
        close(fds[0]);
        runChild(group, body, fds[1], timeLimitSeconds, callLimitSeconds);
    }
    // While the parent held its own copy of the write end, read would never report end of file.
    close(fds[1]);
    std::string carried;
    const bool ended = collect(fds[0], timeLimitSeconds, carried);
    close(fds[0]);
    // Must come before waitpid, which would block for as long as a hung child lives.
    if (!ended) kill(child, SIGKILL);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }

    std::vector<CheckResult> results = parseRecordedResults(carried);
    std::string crash;
    // Asked first, because a child killed here also counts as ended by a signal, and SIGKILL would
    // hide the real reason.
    if (!ended) crash = "not done within the time limit of " + secondsText(timeLimitSeconds) + " s, killed";
    else if (WIFSIGNALED(status)) crash = signalText(WTERMSIG(status));
    else if (WIFEXITED(status) && WEXITSTATUS(status) != 0) crash = "exited with status " + std::to_string(WEXITSTATUS(status));
    if (!crash.empty()) results.push_back({group, crashedCheck, Outcome::Fail, crash});
    return results;
}

}  // namespace ffglhost
