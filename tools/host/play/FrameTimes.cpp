/*
 * Collects the times of shown frames and derives gaps, late frames, a running rate and control
 * delays from them. For each frame, shown has to come before answered, because a delay is measured
 * to the last frame shown. Gaps and delays are kept for the whole run, as summary sorts them for
 * its percentiles.
 */
#include "play/FrameTimes.h"

#include <algorithm>
#include <cstdio>

namespace ffglhost {

namespace {

double secondsBetween(std::chrono::steady_clock::time_point from, std::chrono::steady_clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

double percentile(std::vector<double> values, double fraction) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    // Takes the nearest rank: for ten values and 0.95, 0.95 * 9 + 0.5 = 9.05 gives index 9, the
    // largest.
    return values[static_cast<size_t>(fraction * (values.size() - 1) + 0.5)];
}

}  // namespace

void FrameTimes::shown(std::chrono::steady_clock::time_point when) {
    if (frameCount == 0) first = rateStart = when;
    else {
        const double gap = secondsBetween(last, when);
        gaps.push_back(gap);
        // At 60 frames a second, a gap above 25 ms is late. It counts once, however many refreshes
        // it spans.
        if (gap > 1.5 * interval) ++late;
    }
    last = when;
    recent.push_back(when);
    // The cap also limits the count in answered to 64 frames.
    if (recent.size() > 64) recent.pop_front();
    ++frameCount;
    ++rateFrames;
    const double window = secondsBetween(rateStart, when);
    if (window >= 0.5) {
        // The frame that opens a window is counted in it, hence the minus 1: 31 frames over 0.5 s
        // are 30 gaps, a rate of 60.
        rate = (rateFrames - 1) / window;
        rateStart = when;
        rateFrames = 1;
    }
}

void FrameTimes::answered(std::chrono::steady_clock::time_point arrival) {
    latencies.push_back(secondsBetween(arrival, last));
    int waited = 0;
    for (const auto& shownAt : recent) waited += shownAt > arrival ? 1 : 0;
    mostFramesWaited = std::max(mostFramesWaited, waited);
}

std::string FrameTimes::summary() const {
    const double seconds = frameCount > 1 ? secondsBetween(first, last) : 0.0;
    char text[400];
    int used = std::snprintf(text, sizeof text, "%d frames in %.1f s (%.1f a second), %d late; between frames median %.1f ms, 95%% %.1f ms, largest %.1f ms",
                             frameCount, seconds, seconds > 0.0 ? (frameCount - 1) / seconds : 0.0, late,
                             1e3 * percentile(gaps, 0.5), 1e3 * percentile(gaps, 0.95), 1e3 * percentile(gaps, 1.0));
    // snprintf returns the length it wanted, so a cut text must not be appended to.
    if (!latencies.empty() && used > 0 && used < static_cast<int>(sizeof text))
        std::snprintf(text + used, sizeof text - used, "; control to frame: at most %d frames, %.1f ms (%zu messages)",
                      mostFramesWaited, 1e3 * percentile(latencies, 1.0), latencies.size());
    return text;
}

}  // namespace ffglhost
