// The virtual time itself, on every platform; VirtualClock.cpp puts it behind the C library's
// clock functions where the loader lets the executable take their place.
#include "ffglhost/VirtualClock.h"

#include <atomic>
#include <cmath>

namespace {

constexpr int64_t nanosecondsPerSecond = 1000000000;

// Mesa's threads may read the clock while the host's thread advances it.
std::atomic<bool> on{false};
std::atomic<bool> monotonicDriven{false};
std::atomic<int64_t> virtualTime{0};  // nanoseconds since the epoch

}  // namespace

namespace ffglhost::virtualclock {

void switchOn(double startSeconds) {
    virtualTime = std::llround(startSeconds * nanosecondsPerSecond);
    on = true;
}

void switchOff() {
    on = false;
}

bool isOn() {
    return on;
}

void driveMonotonic(bool driven) {
    monotonicDriven = driven;
}

bool drivesMonotonic() {
    return monotonicDriven;
}

void advance(double seconds) {
    virtualTime += std::llround(seconds * nanosecondsPerSecond);
}

double now() {
    return static_cast<double>(virtualTime.load()) / nanosecondsPerSecond;
}

int64_t nowNanoseconds() {
    return virtualTime;
}

}  // namespace ffglhost::virtualclock
