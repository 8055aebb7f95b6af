#include "ThreadScheduling.h"

#include <windows.h>

// Below normal: the host's threads, at normal priority, keep the processor when this one wakes.
void scheduleThisThreadInBackground() { SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_BELOW_NORMAL); }

// SDL sets the priority of its own mixing thread, so nothing is inherited here.
NormalScheduling::NormalScheduling() : savedClass(0), savedPriority(0) {}

NormalScheduling::~NormalScheduling() = default;
