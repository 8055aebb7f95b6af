#pragma once
// PNG files encoded and written on worker threads, so that a render draws its next frame while
// the last ones are compressed. At most a few frames wait in the queue: write() blocks while it
// is full, which bounds the memory a slow disk can take.
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "media/Image.h"

namespace ffglmedia {

class PngWriterPool {
public:
    // `threads` workers (at least one); two frames may wait besides the ones being encoded.
    explicit PngWriterPool(int threads);
    // Writes what is queued, then stops the workers.
    ~PngWriterPool();
    PngWriterPool(const PngWriterPool&) = delete;
    PngWriterPool& operator=(const PngWriterPool&) = delete;

    // Queues `frame` for `path` (bottom row first, as writePng takes it). False, with error()
    // set, once any earlier file failed: the caller stops there.
    bool write(std::string path, Image frame);
    // Waits until every queued file is written; false with error() set when any failed.
    bool finish();
    // The first failure, as writePng words it.
    std::string error() const;
    int filesWritten() const;

    // A worker count for this machine: three quarters of its cores, from 1 to 12. A frame takes
    // several times longer to encode than to draw (1280x720: about 110 ms on one core).
    static int defaultThreads();

private:
    struct Job {
        std::string path;
        Image frame;
    };
    void work();

    mutable std::mutex lock;
    std::condition_variable jobArrived;
    std::condition_variable jobTaken;
    std::condition_variable jobDone;
    std::deque<Job> jobs;
    static constexpr size_t capacity = 2;  // frames waiting besides those being encoded
    int busy = 0;
    int written = 0;
    bool closing = false;
    std::string firstError;
    std::vector<std::thread> workers;
};

}  // namespace ffglmedia
