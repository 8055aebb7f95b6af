/*
 * Takes the place of the C and C++ allocation functions, counts the calls that allocate and
 * forwards them to glibc. While a tally runs, an allocation on the tallying thread is also
 * attributed by walking its call stack, whereas those of other threads are only counted. Modules
 * have to be named with addPluginModule before the tally, or their allocations go to the driver.
 * startTally and stopTally belong on the same thread, since the mark of the tallying thread is
 * thread-local.
 */
#include "AllocationCensus.h"

#include <dlfcn.h>
#include <execinfo.h>

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <new>

extern "C" {
// glibc's own entry points, which the definitions below do not replace; forwarding to malloc
// itself would recurse.
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* pointer, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void __libc_free(void* pointer);
}

namespace {

std::atomic<uint64_t> allocationCount{0};
std::atomic<bool> tallying{false};
std::atomic<uint64_t> otherThreadCount{0};
thread_local bool isTallyThread = false;
thread_local bool unwinding = false;  // the unwinder's own allocations are not tallied
// Not atomic, because countAllocation changes it only on the tallying thread.
benchalloc::Tally tally;
const void* executableBase = nullptr;
constexpr int mostPluginModules = 4;
char pluginModules[mostPluginModules][256] = {};
int pluginModuleCount = 0;

// Matches whole path components at the end: "/x/Snow.so" ends with "Snow.so", but "/x/MySnow.so"
// does not. An empty tail matches nothing.
bool endsWith(const char* text, const char* tail) {
    const size_t n = std::strlen(text), m = std::strlen(tail);
    return m > 0 && n >= m && std::strcmp(text + n - m, tail) == 0 && (n == m || text[n - m - 1] == '/');
}

// The C/C++ runtime, and Google Benchmark, which runs the host's benchmarks: a frame of either
// below the host's own code leaves an allocation the host's.
bool isRuntime(const char* path) {
    for (const char* runtime : {"/libc.so", "/libstdc++.so", "/libgcc_s.so", "/libm.so", "/ld-linux", "/libbenchmark.so"})
        if (std::strstr(path, runtime) != nullptr) return true;
    return false;
}

enum class Maker { plugin, driver, host };

// Goes from the innermost frame outwards and lets the first frame outside the executable and the
// runtime decide. An allocation the driver makes while the plug-in calls it is therefore the
// driver's. The allocators of this file lie in the executable and are passed over.
Maker makerOfThisAllocation() {
    void* frames[64];
    const int depth = backtrace(frames, 64);
    for (int i = 0; i < depth; ++i) {
        Dl_info info;
        if (dladdr(frames[i], &info) == 0 || info.dli_fname == nullptr) return Maker::driver;
        if (info.dli_fbase == executableBase || isRuntime(info.dli_fname)) continue;
        for (int module = 0; module < pluginModuleCount; ++module)
            if (endsWith(info.dli_fname, pluginModules[module])) return Maker::plugin;
        return Maker::driver;
    }
    // Also the answer when all of the 64 frames kept belong to the executable or the runtime.
    return Maker::host;
}

void countAllocation() {
    allocationCount.fetch_add(1, std::memory_order_relaxed);
    if (!tallying.load(std::memory_order_relaxed)) return;
    if (!isTallyThread) {
        otherThreadCount.fetch_add(1, std::memory_order_relaxed);
        return;
    }
    // backtrace and dladdr may allocate, which comes back here; without this flag the unwinding
    // could recurse without end.
    if (unwinding) return;
    unwinding = true;
    switch (makerOfThisAllocation()) {
    case Maker::plugin: ++tally.plugin; break;
    case Maker::driver: ++tally.driver; break;
    case Maker::host: ++tally.host; break;
    }
    unwinding = false;
}

}  // namespace

namespace benchalloc {

uint64_t allocations() { return allocationCount.load(std::memory_order_relaxed); }

void addPluginModule(const char* fileName) {
    if (pluginModuleCount == mostPluginModules) return;
    // At most 255 characters are copied into a zeroed row of 256, so the name stays terminated; a
    // longer one is cut and no longer matches.
    std::strncpy(pluginModules[pluginModuleCount], fileName, sizeof pluginModules[0] - 1);
    ++pluginModuleCount;
}

void startTally() {
    Dl_info self;
    // The address of a function in this file gives the load base by which the executable's frames
    // are recognised.
    if (dladdr(reinterpret_cast<void*>(&startTally), &self) != 0) executableBase = self.dli_fbase;
    // The first backtrace loads the unwinder, which allocates: do that before counting.
    void* frame[1];
    backtrace(frame, 1);
    tally = Tally();
    otherThreadCount = 0;
    // The counters are cleared before tallying is switched on, so that nothing from an earlier
    // tally is carried over.
    isTallyThread = true;
    tallying = true;
}

Tally stopTally() {
    tallying = false;
    isTallyThread = false;
    Tally result = tally;
    result.otherThreads = otherThreadCount.load();
    return result;
}

}  // namespace benchalloc

extern "C" {

void* malloc(size_t size) {
    countAllocation();
    return __libc_malloc(size);
}

void* calloc(size_t count, size_t size) {
    countAllocation();
    return __libc_calloc(count, size);
}

void* realloc(void* pointer, size_t size) {
    // A realloc counts as one allocation, even when the block shrinks or stays in place.
    countAllocation();
    return __libc_realloc(pointer, size);
}

void free(void* pointer) { __libc_free(pointer); }

void* memalign(size_t alignment, size_t size) {
    countAllocation();
    return __libc_memalign(alignment, size);
}

// Counted once, inside memalign; counting here too would double it.
void* aligned_alloc(size_t alignment, size_t size) { return memalign(alignment, size); }

int posix_memalign(void** result, size_t alignment, size_t size) {
    // A power of two shares no bit with the number below it: 64 & 63 is 0, while 24 & 23 is 16 and
    // is refused. Errors go back as the return value, and `result` is left untouched.
    if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) return EINVAL;
    void* pointer = memalign(alignment, size);
    if (pointer == nullptr) return ENOMEM;
    *result = pointer;
    return 0;
}

}  // extern "C"

namespace {

void* allocateOrThrow(size_t size) {
    // operator new must return a non-null pointer even for size 0, for which malloc may return
    // null, so one byte is requested instead.
    if (void* pointer = malloc(size != 0 ? size : 1)) return pointer;
    throw std::bad_alloc();
}

void* allocateAlignedOrThrow(size_t size, std::align_val_t alignment) {
    if (void* pointer = memalign(static_cast<size_t>(alignment), size != 0 ? size : 1)) return pointer;
    throw std::bad_alloc();
}

}  // namespace

// The operators go through the malloc and memalign above, so each allocation is counted once.
void* operator new(size_t size) { return allocateOrThrow(size); }
void* operator new[](size_t size) { return allocateOrThrow(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept { return malloc(size != 0 ? size : 1); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return malloc(size != 0 ? size : 1); }
void* operator new(size_t size, std::align_val_t alignment) { return allocateAlignedOrThrow(size, alignment); }
void* operator new[](size_t size, std::align_val_t alignment) { return allocateAlignedOrThrow(size, alignment); }
void operator delete(void* pointer) noexcept { free(pointer); }
void operator delete[](void* pointer) noexcept { free(pointer); }
void operator delete(void* pointer, size_t) noexcept { free(pointer); }
void operator delete[](void* pointer, size_t) noexcept { free(pointer); }
// glibc releases aligned blocks with the same free, so the alignment is not needed here.
void operator delete(void* pointer, std::align_val_t) noexcept { free(pointer); }
void operator delete[](void* pointer, std::align_val_t) noexcept { free(pointer); }
void operator delete(void* pointer, size_t, std::align_val_t) noexcept { free(pointer); }
void operator delete[](void* pointer, size_t, std::align_val_t) noexcept { free(pointer); }
