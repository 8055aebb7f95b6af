#pragma once
// The wall clock behind the frame clock, one source file per platform.

namespace QVApp {

// Milliseconds since 1970-01-01 UTC, with sub-millisecond resolution where the system has it.
double wallClockMilliseconds();

}  // namespace QVApp
