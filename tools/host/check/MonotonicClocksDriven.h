#pragma once
// While one lives, the monotonic clocks (steady_clock among them) follow the virtual clock as
// the wall clock does, so that frames drawn at the same virtual time match however long the
// drawing took. Not while a GroupTime share is read.
#include "ffglhost/VirtualClock.h"

namespace ffglhost {

class MonotonicClocksDriven {
public:
    MonotonicClocksDriven() { virtualclock::driveMonotonic(true); }
    ~MonotonicClocksDriven() { virtualclock::driveMonotonic(false); }
    MonotonicClocksDriven(const MonotonicClocksDriven&) = delete;
    MonotonicClocksDriven& operator=(const MonotonicClocksDriven&) = delete;
};

}  // namespace ffglhost
