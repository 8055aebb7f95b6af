/*
 * Sleeps until a frame's due time unless the swap has already waited.
 */
#include "play/FramePacer.h"

#include <thread>

namespace ffglhost {

FramePacer::FramePacer(double framesPerSecond)
    : interval(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / framesPerSecond))) {}

void FramePacer::swapEnded() {
    const Clock::time_point swapped = Clock::now();
    due += interval;
    // At 60 frames a second, a swap longer than about 4.2 ms counts as having waited.
    if (swapped - swapStart > interval / 4 || swapped > due + interval) due = swapped;
    else std::this_thread::sleep_until(due);
}

}  // namespace ffglhost
