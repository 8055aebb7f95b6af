// frostmirth_soak [FRAMES]: an evening's use in one run. One instance of Frostmirth draws FRAMES
// frames (default 100,000: 28 minutes at 60 frames per second) at 320x180 over the test
// pattern, shaken every 20 seconds of its clock. Prints, as Markdown, the resident memory and
// the heap in use after the first frame, after the first minute and at the end, with readings
// every 10,000 frames between, and the spread of the frame times. Not part of the test suite;
// run with LP_NUM_THREADS=0 for a heap that does not follow the rasteriser threads' lag.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "BenchHost.h"
#include "FrameRig.h"
#include "ffglhost/MemoryTrend.h"
#include "ffglhost/ResidentMemory.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int width = 320, height = 180;
constexpr int framesBetweenShakes = static_cast<int>(20 * BenchHost::framesPerSecond);
constexpr int firstMinute = static_cast<int>(60 * BenchHost::framesPerSecond);
constexpr int readingInterval = 10000;

struct Reading {
    int frame;
    size_t resident;
    size_t heap;
};

Reading readMemory(int frame) {
    return {frame, ffglhost::settledResidentBytes(), ffglhost::heapInUseBytes()};
}

double percentile(std::vector<double> sorted, double share) {
    return sorted[std::min(sorted.size() - 1, static_cast<size_t>(share * (sorted.size() - 1) + 0.5))];
}

std::string signedMegabytes(size_t from, size_t to) {
    char text[32];
    std::snprintf(text, sizeof text, "%+.2f MB", (static_cast<double>(to) - static_cast<double>(from)) / 1e6);
    return text;
}

void report(const std::vector<Reading>& readings, std::vector<double> frameMs, int shakes, double wallSeconds) {
    std::sort(frameMs.begin(), frameMs.end());
    std::printf("Soak: %zu frames at %dx%d, %.0f frames per second of the plug-in's clock, %d shakes (one every "
                "20 s), %.0f s of wall time.\n\n",
                frameMs.size(), width, height, BenchHost::framesPerSecond, shakes, wallSeconds);
    std::printf("| after frame | resident | heap in use |\n|---:|---:|---:|\n");
    for (const Reading& reading : readings)
        std::printf("| %d | %s | %s |\n", reading.frame, ffglhost::megabytes(reading.resident).c_str(),
                    ffglhost::megabytes(reading.heap).c_str());
    const Reading& minute = *std::find_if(readings.begin(), readings.end(),
                                          [](const Reading& r) { return r.frame >= firstMinute; });
    const Reading& end = readings.back();
    std::printf("\nFrom the first minute to the end: resident %s, heap in use %s (goal: within 1 MB).\n\n",
                signedMegabytes(minute.resident, end.resident).c_str(), signedMegabytes(minute.heap, end.heap).c_str());
    std::printf("| frame time | ms |\n|---|---:|\n");
    const std::pair<const char*, double> spread[] = {
        {"fastest", frameMs.front()}, {"median", percentile(frameMs, 0.5)}, {"95th percentile", percentile(frameMs, 0.95)},
        {"99th percentile", percentile(frameMs, 0.99)}, {"99.9th percentile", percentile(frameMs, 0.999)},
        {"slowest", frameMs.back()}};
    for (const auto& [name, ms] : spread) std::printf("| %s | %.3f |\n", name, ms);
}

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::atoi(argv[1]) : 100000;
    if (frames < firstMinute) {
        std::fprintf(stderr, "usage: frostmirth_soak [FRAMES], at least %d frames\n", firstMinute);
        return 2;
    }
    setenv("SDL_AUDIODRIVER", "dummy", 0);  // the bells ring silently
    BenchHost host;
    if (!host.open(benchModules().front())) {
        std::fprintf(stderr, "frostmirth_soak: %s\n", host.error().c_str());
        return 1;
    }
    FrameRig rig(host, width, height);
    if (!rig.start()) return std::fprintf(stderr, "frostmirth_soak: the plug-in does not draw\n"), 1;
    std::vector<Reading> readings = {readMemory(0)};
    std::vector<double> frameMs;
    frameMs.reserve(static_cast<size_t>(frames));
    int shakes = 0;
    const auto start = Clock::now();
    for (int frame = 1; frame <= frames; ++frame) {
        const bool shake = frame % framesBetweenShakes == 0;
        if (shake && !rig.pressShake()) return std::fprintf(stderr, "frostmirth_soak: a shake was refused\n"), 1;
        const auto begin = Clock::now();
        const bool drawn = rig.frame();
        frameMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - begin).count());
        if (!drawn) return std::fprintf(stderr, "frostmirth_soak: frame %d failed\n", frame), 1;
        if (shake && !rig.releaseShake()) return std::fprintf(stderr, "frostmirth_soak: a release was refused\n"), 1;
        shakes += shake;
        if (frame == 1 || frame == firstMinute || frame % readingInterval == 0 || frame == frames)
            readings.push_back(readMemory(frame));
    }
    report(readings, frameMs, shakes, std::chrono::duration<double>(Clock::now() - start).count());
    return 0;
}
