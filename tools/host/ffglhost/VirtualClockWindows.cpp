// On Windows a loaded module's wall clock cannot be replaced from the host: the virtual time is
// kept for the host's own schedule, and modules read the real clock. Runs that must see the
// same frames every time (the renderer, time-driven checks) are therefore Linux's.
#include "ffglhost/VirtualClock.h"

namespace {

bool on = false;
double virtualSeconds = 0.0;

}  // namespace

namespace ffglhost::virtualclock {

void switchOn(double startSeconds) {
    virtualSeconds = startSeconds;
    on = true;
}

void switchOff() {
    on = false;
}

bool isOn() {
    return on;
}

void advance(double seconds) {
    virtualSeconds += seconds;
}

double now() {
    return virtualSeconds;
}

}  // namespace ffglhost::virtualclock
