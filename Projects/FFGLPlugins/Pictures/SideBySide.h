#pragma once
// Runs a few pieces of work at once on short-lived threads.
#include <functional>

// Calls work(0) to work(count - 1), each but the first on a thread of its own, the first on the
// calling thread, and returns when all have returned. A piece whose thread the system cannot
// start runs on the calling thread instead.
void runSideBySide(unsigned int count, const std::function<void(unsigned int)>& work);
