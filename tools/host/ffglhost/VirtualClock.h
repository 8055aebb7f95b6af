#pragma once
// A virtual wall clock for deterministic runs: while it is on, CLOCK_REALTIME (clock_gettime),
// gettimeofday and time answer the virtual time, in this process and in every module it loads,
// and the host advances it by one frame interval per frame. Off (the default) they answer the
// real clock. While the monotonic clocks are driven as well, CLOCK_MONOTONIC (its raw and
// coarse kinds too) and CLOCK_BOOTTIME answer the virtual time, and with them
// std::chrono::steady_clock, which reads CLOCK_MONOTONIC; the C library's own waits and
// sleeps keep the kernel's time. Other clocks always pass through.
//
// The definitions live in the object library ffgl_virtual_clock, which is linked into the
// executable itself (with its symbols exported), so that they take the place of the C
// library's for every caller; executables that link the host library link it too.

#include <cstdint>

namespace ffglhost::virtualclock {

// Switches the virtual clock on at `startSeconds` (seconds since the epoch).
void switchOn(double startSeconds);
void switchOff();
bool isOn();
// Moves the virtual time on by `seconds` (may be negative, as a clock set back).
void advance(double seconds);
// Whether the monotonic clocks answer the virtual time while it is on (off by default): for
// checks of frames that must not depend on when they were drawn; what else in the process
// reads those clocks meanwhile (the GL driver's timeouts) sees the virtual time too.
void driveMonotonic(bool driven);
bool drivesMonotonic();
// The virtual time in seconds since the epoch.
double now();
// The same in nanoseconds.
int64_t nowNanoseconds();

}  // namespace ffglhost::virtualclock
