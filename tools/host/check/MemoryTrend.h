#pragma once
// The heap in use recorded after each of many cycles, judged on its floor: the lowest reading
// of a window right after the warm-up (the first fifth) against the lowest of the last window.
// Resident pages are no measure here: they follow what the driver and the C library keep for
// reuse, which moves with the machine's load. The software GL must rasterise on the calling
// thread (LP_NUM_THREADS=0), or its threads keep what they drew alive for as long as load
// delays them.
#include <cstddef>
#include <string>
#include <vector>

namespace ffglhost {

class MemoryTrend {
public:
    void record();
    // Empty when the floor grew by less than `allowedGrowth` bytes; else what grew, or why the
    // readings cannot tell.
    std::string growthFault(size_t allowedGrowth, const std::string& cycles) const;
    // Enough readings for growthFault to judge.
    static int fewestCycles();

private:
    size_t lowest(size_t begin, size_t end) const;

    std::vector<size_t> readings;
};

}  // namespace ffglhost
