#pragma once
// The time a group's child process has, for the loops of many frames or cycles: a slow
// plug-in's group draws fewer of them and still ends before its time limit. Read from the real
// monotonic clock, so not while the virtual clock drives it.
#include <chrono>

namespace ffglhost::groupTime {

using Clock = std::chrono::steady_clock;

// Starts the group's time, `limitSeconds` from now.
void start(double limitSeconds);
// The point `share` of the way from now to the group's end, of which a tenth of the limit is
// kept back for the checks that follow the loops.
Clock::time_point shareOfWhatIsLeft(double share);

}  // namespace ffglhost::groupTime
