// Two hundred instances made, shaken and destroyed, and the module loaded and unloaded again
// and again in one process: afterwards no GL object of any of them is alive, and the heap in
// use stays flat once the first cycles have warmed up the caches of GL, SDL and the C library.
// The sanitizer build's LeakSanitizer checks the heap at exit on top of that.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "FrostmirthFixture.h"
#include "ffglhost/GLNameCensus.h"
#include "ffglhost/MemoryTrend.h"
#include "ScaledCount.h"

namespace reliability {
using ffglhost::GLNameCensus;
using ffglhost::GLNames;
using ffglhost::nextNames;
using ffglhost::largest;
using ffglhost::MemoryTrend;
using ffglhost::megabytes;

namespace {

// The smallest thing a cycle could leave behind that the trend must catch: the scene's particle
// pool, 2500 records of 40 bytes. Its scratch picture (8 MB) and its offscreen target (16 MB)
// are far larger; the GL census finds the target's objects as well.
constexpr size_t smallestLeak = 2500 * 40;

// The heap's floor after the warm-up against its floor at the end; between the two lie enough
// cycles for the smallest leak to grow the heap by twice the allowance. Resident memory is
// reported only: besides our allocations it holds what the driver, the C library and
// AddressSanitizer's shadow keep for reuse, which has been seen to step between plateaus some
// 12 MB apart with the machine's load, so no bound on it both holds and catches a leak of the
// particle pool.
void expectFlat(const MemoryTrend& memory, const std::string& what) {
    const char* rasterizerThreads = std::getenv("LP_NUM_THREADS");
    ASSERT_TRUE(rasterizerThreads != nullptr && std::string(rasterizerThreads) == "0")
        << "run with LP_NUM_THREADS=0, as ctest does: the software GL's rasterizer threads keep the "
           "textures and scenes they drew alive for as long as the machine's load delays them";
    ASSERT_TRUE(memory.canJudge()) << "too few " << what << " to compare";
    const MemoryTrend::Floors resident = memory.resident();
    ASSERT_NE(resident.warm, 0u) << "/proc/self/statm cannot be read";
    const size_t cycles = memory.cyclesBetween();
    const MemoryTrend::Floors heap = memory.heap();
    EXPECT_EQ(memory.growthFault(smallestLeak * cycles / 2, what), "")
        << "by " << (heap.end - heap.warm) / cycles << " bytes a cycle; a scene's particle pool is " << smallestLeak;
    std::printf("heap in use %s to %s, resident memory %s to %s over %zu %s\n", megabytes(heap.warm).c_str(),
                megabytes(heap.end).c_str(), megabytes(resident.warm).c_str(), megabytes(resident.end).c_str(),
                cycles, what.c_str());
}

bool isMapped(const std::string& path) {
    std::ifstream maps("/proc/self/maps");
    const std::string text((std::istreambuf_iterator<char>(maps)), std::istreambuf_iterator<char>());
    return text.find(path) != std::string::npos;
}

class Repetition : public FrostmirthFixture {
protected:
    // An instance's life: made, two frames, a shake (the bell opens the audio output), two
    // frames, destroyed. Returns the largest names GL would have handed out meanwhile.
    GLNames liveCycle(const GLNames& seen) {
        auto instance = instantiate(64, 64);
        if (!instance) return seen;
        EXPECT_TRUE(frame(*instance));
        EXPECT_TRUE(frame(*instance));
        EXPECT_TRUE(shake(*instance));
        EXPECT_TRUE(frame(*instance));
        EXPECT_TRUE(frame(*instance));
        const GLNames live = nextNames();
        EXPECT_TRUE(instance->deinstantiate());
        return largest(seen, live);
    }
};

TEST_F(Repetition, InstancesMadeAndDestroyedLeaveNoGLObjectAndNoMemoryBehind) {
    const int cycles = 200;
    const GLNameCensus before(nextNames());
    GLNames seen = nextNames();
    MemoryTrend memory;
    for (int cycle = 0; cycle < cycles && !HasFailure(); ++cycle) {
        seen = liveCycle(seen);
        memory.record();
    }
    ASSERT_FALSE(HasFailure());
    expectFlat(memory, "instance cycles");
    EXPECT_EQ(GLNameCensus(largest(seen, nextNames())).leftSince(before), "")
        << "GL objects of destroyed instances are still alive";
    EXPECT_TRUE(library.failures().empty()) << library.failures().front();
}

TEST_F(Repetition, ModuleLoadedAndUnloadedAgainLeavesNoGLObjectAndNoMemoryBehind) {
    const int cycles = scaledCount(50, 30);
    library.unload();
    ASSERT_FALSE(isMapped(modulePath));
    const GLNameCensus before(nextNames());
    GLNames seen = nextNames();
    MemoryTrend memory;
    for (int cycle = 0; cycle < cycles && !HasFailure(); ++cycle) {
        ASSERT_TRUE(load()) << library.error();
        ASSERT_TRUE(library.initialise());
        seen = liveCycle(seen);
        ASSERT_TRUE(library.deinitialise());
        library.unload();
        ASSERT_FALSE(isMapped(modulePath)) << "dlclose left the module in the process";
        memory.record();
    }
    ASSERT_FALSE(HasFailure());
    expectFlat(memory, "module loads");
    EXPECT_EQ(GLNameCensus(largest(seen, nextNames())).leftSince(before), "")
        << "GL objects of unloaded modules are still alive";
    EXPECT_TRUE(library.failures().empty()) << library.failures().front();
}

}  // namespace
}  // namespace reliability
