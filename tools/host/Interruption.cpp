/*
 * Records SIGINT and SIGTERM in a flag for the running work to poll.
 */
#include "Interruption.h"

#include <signal.h>

namespace ffglhost {

namespace {

volatile sig_atomic_t interrupted = 0;

void onInterrupt(int) { interrupted = 1; }

}  // namespace

void catchInterruptions() {
    struct sigaction action = {};
    action.sa_handler = onInterrupt;
    sigemptyset(&action.sa_mask);
    // SA_RESETHAND restores the default action after one delivery, so the same signal sent again
    // ends the process; SA_RESTART lets interrupted reads and writes resume.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool wasInterrupted() { return interrupted != 0; }

}  // namespace ffglhost
