#include "app/WallClock.h"

#include <windows.h>

namespace QVApp {

namespace {

// FILETIME counts 100 ns intervals since 1601-01-01; this many lie before 1970-01-01.
constexpr unsigned long long kIntervalsBefore1970 = 116444736000000000ull;

}  // namespace

double wallClockMilliseconds() {
    FILETIME now;
    GetSystemTimePreciseAsFileTime(&now);
    const unsigned long long intervals =
        (static_cast<unsigned long long>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
    return static_cast<double>(intervals - kIntervalsBefore1970) / 1e4;
}

}  // namespace QVApp
