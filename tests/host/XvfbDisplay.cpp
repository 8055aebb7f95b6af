/*
 * Runs Xvfb as a child process and learns its display number through a pipe. start() forks, reads
 * digits up to the newline and builds the name, and stop() ends and reaps the child.
 */
#include "XvfbDisplay.h"

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace hosttest {

bool XvfbDisplay::start() {
    int ends[2];
    if (pipe(ends) != 0) {
        lastError = std::string("pipe: ") + std::strerror(errno);
        return false;
    }
    pid = fork();
    if (pid == 0) {
        // A test that dies leaves no server behind.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        close(ends[0]);
        const std::string fd = std::to_string(ends[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x800x24", "-nolisten", "tcp",
               "-noreset", static_cast<char*>(nullptr));
        _exit(127);
    }
    // Without this, a server that exits early would give no end of file, and the poll would wait
    // its full ten seconds.
    close(ends[1]);
    std::string number;
    pollfd wait = {ends[0], POLLIN, 0};
    char c = 0;
    while (poll(&wait, 1, 10000) > 0 && read(ends[0], &c, 1) == 1 && c != '\n') number += c;
    close(ends[0]);
    if (number.empty()) {
        lastError = "Xvfb told no display number (is the xvfb package installed?)";
        stop();
        return false;
    }
    displayName = ":" + number;
    return true;
}

void XvfbDisplay::stop() {
    // kill() with -1 would signal every process it may reach.
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    pid = -1;
}

}  // namespace hosttest
