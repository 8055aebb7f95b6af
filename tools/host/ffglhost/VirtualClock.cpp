// Definitions of clock_gettime, gettimeofday, time and timespec_get that take the place of the C library's
// (the executable's exported symbols come first for every module loaded later); the real ones
// are reached through dlsym(RTLD_NEXT).
#include "ffglhost/VirtualClock.h"

#include <dlfcn.h>
#include <sys/time.h>
#include <time.h>

#include <cstdint>

namespace {

constexpr int64_t nanosecondsPerSecond = 1000000000;

// RTLD_NEXT starts the search after the object that holds this code, so the lookup passes over the
// definitions below and doesn't lead back into them. Fn must match the C function's signature,
// since the cast checks nothing.
template <typename Fn>
Fn realFunction(const char* name) {
    return reinterpret_cast<Fn>(dlsym(RTLD_NEXT, name));
}

// The virtual time as whole seconds and nanoseconds 0 … 999999999, also before the epoch.
void virtualSeconds(int64_t& seconds, int64_t& nanoseconds) {
    const int64_t time = ffglhost::virtualclock::nowNanoseconds();
    seconds = time / nanosecondsPerSecond;
    nanoseconds = time % nanosecondsPerSecond;
    // Division rounds towards zero, so a time before the epoch leaves a negative remainder:
    // -1500000000 gives -1 and -500000000, which becomes -2 and 500000000. tv_nsec may not be
    // negative.
    if (nanoseconds < 0) {
        seconds -= 1;
        nanoseconds += nanosecondsPerSecond;
    }
}

void virtualTimespec(timespec& time) {
    int64_t seconds, nanoseconds;
    virtualSeconds(seconds, nanoseconds);
    time.tv_sec = static_cast<time_t>(seconds);
    time.tv_nsec = static_cast<long>(nanoseconds);
}

// Decides for each call, so switching the clock or the monotonic drive takes effect at once.
// Clocks not listed, such as CPU time, go to the real function.
bool isVirtual(clockid_t clock) {
    if (!ffglhost::virtualclock::isOn()) return false;
    switch (clock) {
    case CLOCK_REALTIME:
    case CLOCK_REALTIME_COARSE: return true;
    case CLOCK_MONOTONIC:
    case CLOCK_MONOTONIC_RAW:
    case CLOCK_MONOTONIC_COARSE:
    case CLOCK_BOOTTIME: return ffglhost::virtualclock::drivesMonotonic();
    default: return false;
    }
}

}  // namespace

extern "C" int clock_gettime(clockid_t clock, timespec* time) noexcept {
    if (isVirtual(clock)) {
        virtualTimespec(*time);
        return 0;
    }
    using Fn = int (*)(clockid_t, timespec*);
    // Looked up on the first call that passes through and kept from then on; the language makes
    // this initialisation safe between threads.
    static const Fn real = realFunction<Fn>("clock_gettime");
    return real(clock, time);
}

extern "C" int gettimeofday(timeval* __restrict time, void* __restrict zone) noexcept {
    if (ffglhost::virtualclock::isOn()) {
        int64_t seconds, nanoseconds;
        virtualSeconds(seconds, nanoseconds);
        time->tv_sec = static_cast<time_t>(seconds);
        // Cuts rather than rounds: 999999999 ns gives 999999, so the microseconds never reach a
        // full second. The zone is left unwritten.
        time->tv_usec = static_cast<suseconds_t>(nanoseconds / 1000);
        return 0;
    }
    using Fn = int (*)(timeval*, void*);
    static const Fn real = realFunction<Fn>("gettimeofday");
    return real(time, zone);
}

extern "C" time_t time(time_t* result) noexcept {
    if (ffglhost::virtualclock::isOn()) {
        int64_t seconds, nanoseconds;
        virtualSeconds(seconds, nanoseconds);
        // Callers may pass null and use the returned value alone.
        if (result != nullptr) *result = static_cast<time_t>(seconds);
        return static_cast<time_t>(seconds);
    }
    using Fn = time_t (*)(time_t*);
    static const Fn real = realFunction<Fn>("time");
    return real(result);
}

extern "C" int timespec_get(timespec* time, int base) noexcept {
    // Success is answered with the base itself, as C asks; other bases go to the real function.
    if (base == TIME_UTC && ffglhost::virtualclock::isOn()) {
        virtualTimespec(*time);
        return base;
    }
    using Fn = int (*)(timespec*, int);
    static const Fn real = realFunction<Fn>("timespec_get");
    return real(time, base);
}
