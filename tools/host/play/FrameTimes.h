#pragma once
// The pace of play: the time between frames shown, late frames (shown more than half a
// refresh after they were due), and how long control messages waited for the frame that shows
// them, for the closing line and the benchmark.
#include <chrono>
#include <deque>
#include <string>
#include <vector>

namespace ffglhost {

class FrameTimes {
public:
    explicit FrameTimes(double framesPerSecond) : interval(1.0 / framesPerSecond) {}
    // A frame was shown at `when`.
    void shown(std::chrono::steady_clock::time_point when);
    // A control message that arrived at `arrival` is in the frame shown last: it waited for the
    // frames shown since it arrived, that one among them.
    void answered(std::chrono::steady_clock::time_point arrival);
    int frames() const { return frameCount; }
    int lateFrames() const { return late; }
    // Frames a second over the last second or so, for the overlay.
    double recentRate() const { return rate; }
    // "600 frames in 10.0 s (60.0 a second), 0 late; between frames median 16.7 ms, 95% 16.9 ms,
    // largest 17.2 ms; control to frame: at most 2 frames, 25.1 ms (3 messages)"
    std::string summary() const;

private:
    double interval;
    int frameCount = 0;
    int late = 0;
    double rate = 0.0;
    std::chrono::steady_clock::time_point first, last, rateStart;
    int rateFrames = 0;
    std::vector<double> gaps;       // seconds between frames
    std::deque<std::chrono::steady_clock::time_point> recent;  // when the last frames were shown
    std::vector<double> latencies;  // seconds from a message to its frame
    int mostFramesWaited = 0;
};

}  // namespace ffglhost
