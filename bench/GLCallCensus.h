#pragma once
// A count of the GL calls that reach the driver, by entry point. Linked into a benchmark
// executable (object library bench_gl_call_census, executable built with ENABLE_EXPORTS), the
// entry points that the plug-in modules import take the place of libGL's and libGLU's for every
// caller in the process, the loaded plug-in included, and forward to them. Counting is always
// on and costs one increment per call; it allocates nothing. Main thread only, as GL is here.
#include <cstdint>

namespace benchgl {

// The counted entry points are numbered 0 .. callKinds() - 1.
int callKinds();
const char* callName(int kind);
// The number of the entry point `name`; -1 when it is not counted.
int callKind(const char* name);
// Calls of `kind` since the last reset.
uint64_t callCount(int kind);
uint64_t totalCalls();
void resetCallCounts();

}  // namespace benchgl
