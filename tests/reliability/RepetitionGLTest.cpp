// Hundreds of instances made, shaken and destroyed, and the module loaded and unloaded again
// and again in one process: afterwards no GL object of any of them is alive, and resident
// memory stays flat once the first cycles have warmed up the caches of GL, SDL and the C
// library. The sanitizer build's LeakSanitizer checks the heap at exit on top of that.
#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

#include "FrostmirthFixture.h"
#include "ffglhost/GLNameCensus.h"
#include "ffglhost/ResidentMemory.h"
#include "ScaledCount.h"

namespace reliability {
using ffglhost::GLNameCensus;
using ffglhost::GLNames;
using ffglhost::nextNames;
using ffglhost::largest;
using ffglhost::settledResidentBytes;

namespace {

// Resident memory after the warm-up may move this much: even with the allocator's freed memory
// handed back, readings jump between plateaus some 12 MB apart (the driver's deferred frees and
// pools, cached thread stacks of the audio output, heap fragments), and a higher plateau can
// hold for the rest of a run; two such steps have been seen. A leak of a scene per cycle (its
// 1920x1080 target alone is 16 MB), of its 8 MB scratch picture, or of its 100 kB particle
// pool over 500 cycles does not fit; LeakSanitizer finds the small heap leaks, the GL census
// the objects.
constexpr size_t allowedGrowth = size_t(32) << 20;

double megabytes(size_t bytes) {
    return double(bytes) / double(1 << 20);
}

// Resident memory after each cycle; the first fifth of the cycles warms up.
class MemoryTrend {
public:
    void record() { readings.push_back(settledResidentBytes()); }

    // The lowest of a tenth of the readings right after the warm-up against the lowest of the
    // last tenth: the floor of the plateaus, not a passing peak.
    void expectFlat(const char* what) const {
        const size_t window = std::max<size_t>(readings.size() / 10, 5);
        const size_t warmUp = readings.size() / 5;
        ASSERT_GE(readings.size(), warmUp + 2 * window) << "too few " << what << " to compare";
        ASSERT_NE(readings.front(), 0u) << "/proc/self/statm cannot be read";
        const size_t warm = lowest(warmUp, warmUp + window);
        const size_t end = lowest(readings.size() - window, readings.size());
        EXPECT_LT(end, warm + allowedGrowth)
            << "resident memory grew from " << megabytes(warm) << " MB to " << megabytes(end) << " MB over "
            << readings.size() - warmUp << " " << what;
    }

private:
    size_t lowest(size_t begin, size_t end) const {
        return *std::min_element(readings.begin() + begin, readings.begin() + end);
    }

    std::vector<size_t> readings;
};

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
    const int cycles = scaledCount(500, 150);
    const GLNameCensus before(nextNames());
    GLNames seen = nextNames();
    MemoryTrend memory;
    for (int cycle = 0; cycle < cycles && !HasFailure(); ++cycle) {
        seen = liveCycle(seen);
        memory.record();
    }
    ASSERT_FALSE(HasFailure());
    memory.expectFlat("instance cycles");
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
        ASSERT_TRUE(library.load(modulePath)) << library.error();
        ASSERT_TRUE(library.initialise());
        seen = liveCycle(seen);
        ASSERT_TRUE(library.deinitialise());
        library.unload();
        ASSERT_FALSE(isMapped(modulePath)) << "dlclose left the module in the process";
        memory.record();
    }
    ASSERT_FALSE(HasFailure());
    memory.expectFlat("module loads");
    EXPECT_EQ(GLNameCensus(largest(seen, nextNames())).leftSince(before), "")
        << "GL objects of unloaded modules are still alive";
    EXPECT_TRUE(library.failures().empty()) << library.failures().front();
}

}  // namespace
}  // namespace reliability
