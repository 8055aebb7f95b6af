#pragma once
// The heap in use and the resident memory recorded after each of many cycles, judged on floors:
// the lowest reading of a window right after the warm-up (the first fifth of the cycles, which
// fills the caches of GL, the C library and the like) against the lowest of the last window.
// Only the heap in use is a measure of growth: resident pages follow what the driver and the C
// library keep for reuse, which moves with the machine's load. The software GL must rasterise on
// the calling thread (LP_NUM_THREADS=0), or its threads keep what they drew alive for as long as
// load delays them.
#include <cstddef>
#include <string>
#include <vector>

namespace ffglhost {

class MemoryTrend {
public:
    // The lowest reading of the window after the warm-up and of the last window.
    struct Floors {
        size_t warm = 0;
        size_t end = 0;
    };

    void record();
    // Enough readings to judge: a fifth to warm up and two windows of at least five.
    static int fewestCycles();
    bool canJudge() const;
    // The cycles from the first window's start to the last window's start.
    size_t cyclesBetween() const;
    Floors heap() const;
    Floors resident() const;
    // Empty when the heap's floor grew by less than `allowedGrowth` bytes; else what grew, or
    // why the readings cannot tell.
    std::string growthFault(size_t allowedGrowth, const std::string& cycles) const;
    // The same for growth beyond what `control`, as many cycles of the same work without the
    // part under test, grew by (both judgeable): "the heap in use grew from … over 160
    // instance cycles, 3.2 MB more than over as many cycles of the host drawing alone (0.1 MB)".
    std::string growthBeyond(const MemoryTrend& control, size_t allowedGrowth, const std::string& cycles,
                             const std::string& controlCycles) const;
    // The heap's floor at the end less the floor after the warm-up, in bytes; 0 unless judgeable.
    long long heapGrowth() const;

private:
    Floors floors(const std::vector<size_t>& readings) const;
    std::string grewText(const std::string& cycles) const;
    size_t window() const;
    size_t warmUp() const;

    std::vector<size_t> heapReadings;
    std::vector<size_t> residentReadings;
};

std::string megabytes(size_t bytes);

}  // namespace ffglhost
