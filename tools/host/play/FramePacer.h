#pragma once
// The pace of play's frames: a buffer swap that waits for the display's refresh paces them by
// itself; where swaps do not wait (no vsync, a virtual display), each frame waits for its own
// time, one refresh after the one before. A frame that came late starts the count again rather
// than hurry the next ones.
#include <chrono>

namespace ffglhost {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    explicit FramePacer(double framesPerSecond);
    // Around the swap: its start, then its end, after which the frame is shown.
    void swapStarts() { swapStart = Clock::now(); }
    void swapEnded();

private:
    Clock::duration interval;
    Clock::time_point due = Clock::now();
    Clock::time_point swapStart;
};

}  // namespace ffglhost
