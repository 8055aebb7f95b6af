/*
 * Judges whether memory use creeps upward by comparing low points instead of single readings, so a
 * brief spike in either window does not count as growth. Call record() once after each cycle, then
 * growthFault() once at least fewestCycles() readings are in.
 */
#include "check/MemoryTrend.h"

#include <algorithm>
#include <cstdio>

#include "ffglhost/ResidentMemory.h"

namespace ffglhost {
namespace {

constexpr size_t smallestWindow = 5;

std::string megabytes(size_t bytes) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f MB", double(bytes) / double(1 << 20));
    return text;
}

}  // namespace

void MemoryTrend::record() {
    readings.push_back(heapInUseBytes());
}

int MemoryTrend::fewestCycles() {
    // A fifth to warm up and two windows: 2 + 2 × 5 readings.
    return 12;
}

// The range must hold a reading, since the result of min_element is dereferenced; the five-reading
// minimum window ensures that.
size_t MemoryTrend::lowest(size_t begin, size_t end) const {
    return *std::min_element(readings.begin() + long(begin), readings.begin() + long(end));
}

std::string MemoryTrend::growthFault(size_t allowedGrowth, const std::string& cycles) const {
    // With 100 readings, the warm window is 20 to 29 and the last is 90 to 99.
    const size_t window = std::max(readings.size() / 10, smallestWindow);
    const size_t warmUp = readings.size() / 5;
    if (readings.size() < warmUp + 2 * window) return "too few " + cycles + " to judge";
    const size_t warm = lowest(warmUp, warmUp + window);
    const size_t end = lowest(readings.size() - window, readings.size());
    // Growth of exactly `allowedGrowth` is already a fault. Adding on the right avoids an unsigned
    // wrap when the heap shrank.
    if (end < warm + allowedGrowth) return "";
    return "the heap in use grew from " + megabytes(warm) + " to " + megabytes(end) + " over " +
           std::to_string(readings.size() - warmUp) + " " + cycles;
}

}  // namespace ffglhost
