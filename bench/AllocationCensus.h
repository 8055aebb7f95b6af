#pragma once
// A count of the process's heap allocations. Linked into a benchmark executable (object
// library bench_allocation_census, executable built with ENABLE_EXPORTS), malloc, calloc,
// realloc, the aligned allocators and every operator new take the place of the C and C++
// runtime's for every caller in the process, the loaded plug-in and the GL driver included,
// and forward to glibc's allocator.
//
// Counting is always on and cheap. A tally also says who made each allocation, from the
// first code on its call stack that is neither this executable nor the C/C++ runtime (nor
// Google Benchmark): a plug-in module, the GL driver (any other library, or code without
// one: its compiled shaders), or the host (nothing but this executable). That unwinds every allocation, so
// take tallies outside timed code.
#include <cstdint>

namespace benchalloc {

struct Tally {
    uint64_t plugin = 0;
    uint64_t driver = 0;
    uint64_t host = 0;
    // Made on other threads than the tallying one (the driver's rasteriser threads here).
    uint64_t otherThreads = 0;

    uint64_t total() const { return plugin + driver + host + otherThreads; }
};

// Allocations in the whole process so far.
uint64_t allocations();
// The file name (without folder) of a module whose allocations count as the plug-in's; up to
// four modules (more are ignored).
void addPluginModule(const char* fileName);
// Tallies every allocation from now on, attributing those of the calling thread.
void startTally();
Tally stopTally();

}  // namespace benchalloc
