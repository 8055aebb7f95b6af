#pragma once
// Settled resident memory recorded after each of many cycles, judged on the floor of its
// plateaus: readings jump between plateaus some megabytes apart (a driver's deferred frees and
// pools, cached thread stacks, heap fragments), so the lowest reading of a window right after
// the warm-up (the first fifth) is compared with the lowest of the last window.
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
