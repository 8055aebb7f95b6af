/*
 * Runs a bounded job queue between the threads calling write() and workers that encode PNG files.
 * One mutex guards the queue, the counters and the first error; three conditions signal a job
 * queued, a queue slot freed and a job completed. Encoding happens outside the mutex. After a
 * failure write() refuses new jobs, while those already queued are still attempted.
 */
#include "media/PngWriterPool.h"

#include <algorithm>
#include <utility>

#include "media/PngFile.h"

namespace ffglmedia {

PngWriterPool::PngWriterPool(int threads) {
    for (int i = 0; i < std::max(1, threads); ++i) workers.emplace_back(&PngWriterPool::work, this);
}

PngWriterPool::~PngWriterPool() {
    {
        std::lock_guard<std::mutex> guard(lock);
        closing = true;
    }
    jobArrived.notify_all();
    for (std::thread& worker : workers) worker.join();
}

int PngWriterPool::defaultThreads() {
    // 8 cores give 6 and 16 give 12; an unknown count, reported as 0, gives 1.
    return std::clamp(int(std::thread::hardware_concurrency()) * 3 / 4, 1, 12);
}

bool PngWriterPool::write(std::string path, Image frame) {
    std::unique_lock<std::mutex> guard(lock);
    jobTaken.wait(guard, [this] { return jobs.size() < capacity || !firstError.empty(); });
    if (!firstError.empty()) return false;
    jobs.push_back({std::move(path), std::move(frame)});
    guard.unlock();
    jobArrived.notify_one();
    return true;
}

bool PngWriterPool::finish() {
    std::unique_lock<std::mutex> guard(lock);
    // An empty queue is not enough: `busy` counts jobs taken out but still being written.
    jobDone.wait(guard, [this] { return jobs.empty() && busy == 0; });
    return firstError.empty();
}

std::string PngWriterPool::error() const {
    std::lock_guard<std::mutex> guard(lock);
    return firstError;
}

int PngWriterPool::filesWritten() const {
    std::lock_guard<std::mutex> guard(lock);
    return written;
}

void PngWriterPool::work() {
    std::unique_lock<std::mutex> guard(lock);
    while (true) {
        jobArrived.wait(guard, [this] { return !jobs.empty() || closing; });
        // Empty here means closing, so queued jobs are drained before a worker leaves.
        if (jobs.empty()) return;
        Job job = std::move(jobs.front());
        jobs.pop_front();
        ++busy;
        guard.unlock();
        jobTaken.notify_one();
        std::string error;
        const bool done = writePng(job.path, job.frame, error);
        guard.lock();
        --busy;
        if (done) ++written;
        else if (firstError.empty()) firstError = error;
        // A failure releases every blocked write(), not just the one the freed slot woke.
        if (!done) jobTaken.notify_all();
        jobDone.notify_all();
    }
}

}  // namespace ffglmedia
