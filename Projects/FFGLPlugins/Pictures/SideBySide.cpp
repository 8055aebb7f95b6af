/*
 * Starts the threads, does the calling thread's share, then joins, so whatever the work refers to
 * need only outlive this call.
 */
#include "SideBySide.h"

#include <system_error>
#include <thread>
#include <vector>

void runSideBySide(unsigned int count, const std::function<void(unsigned int)>& work) {
    std::vector<std::thread> threads;
    // Room for all of them up front, so that adding a thread never reallocates.
    threads.reserve(count);
    std::vector<unsigned int> leftOver;
    for (unsigned int i = 1; i < count; ++i) {
        try {
            threads.emplace_back(work, i);
        } catch (const std::system_error&) {
            leftOver.push_back(i);
        }
    }
    if (count > 0) work(0);
    for (unsigned int i : leftOver) work(i);
    for (std::thread& thread : threads) thread.join();
}
