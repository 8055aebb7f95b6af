#include "app/WallClock.h"

#include <time.h>

namespace QVApp {

// clock_gettime rather than a C++ clock: a host may supply its own CLOCK_REALTIME to run the
// plug-in on a virtual clock.
double wallClockMilliseconds() {
    timespec now = {0, 0};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

}  // namespace QVApp
