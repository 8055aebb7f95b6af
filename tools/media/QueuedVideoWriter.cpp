/*
 * Passes frames from the caller to a worker thread that feeds a VideoWriter. open() starts the
 * worker and close() joins it, so outside that span the caller may use the writer directly. One
 * mutex and one condition variable serve both sides. The worker records its error in `failure`,
 * and the caller's methods copy it to lastError.
 */
#include "media/QueuedVideoWriter.h"

#include <algorithm>

namespace ffglmedia {

QueuedVideoWriter::QueuedVideoWriter(int depth) : depth(size_t(std::max(1, depth))) {}

QueuedVideoWriter::~QueuedVideoWriter() { close(); }

bool QueuedVideoWriter::open(const std::string& path, int width, int height, double frameRate,
                             const VideoSettings& settings) {
    // Joins an earlier worker first, which is why the fields below can be reset without the lock.
    close();
    lastError.clear();
    failure.clear();
    closing = false;
    queuedCount = 0;
    if (!writer.open(path, width, height, frameRate, settings)) {
        lastError = writer.error();
        return false;
    }
    worker = std::thread(&QueuedVideoWriter::writeQueued, this);
    return true;
}

bool QueuedVideoWriter::writeFrame(Image& frame) {
    // With no worker running, the writer itself supplies the result and the error text.
    if (!worker.joinable()) {
        if (writer.writeFrame(frame)) return true;
        lastError = writer.error();
        return false;
    }
    std::unique_lock<std::mutex> hold(lock);
    changed.wait(hold, [this] { return queue.size() < depth || !failure.empty(); });
    if (!noFrameLost()) return false;
    queue.push_back(std::move(frame));
    // Gives the caller a definite empty image when there is no spare buffer, instead of a
    // moved-from one.
    frame = Image();
    if (!spare.empty()) {
        frame = std::move(spare.back());
        spare.pop_back();
    }
    ++queuedCount;
    changed.notify_all();
    return true;
}

bool QueuedVideoWriter::flush() {
    std::unique_lock<std::mutex> hold(lock);
    // A frame leaves the queue after its write, so an empty queue means none is still under way.
    changed.wait(hold, [this] { return queue.empty(); });
    return noFrameLost();
}

bool QueuedVideoWriter::close() {
    if (worker.joinable()) {
        {
            const std::lock_guard<std::mutex> hold(lock);
            closing = true;
        }
        changed.notify_all();
        worker.join();
    }
    const bool finished = writer.close();
    // A lost frame takes precedence over the result of closing, as it is the earlier cause.
    if (!noFrameLost()) return false;
    if (!finished) lastError = writer.error();
    return finished;
}

// True until a frame could not be written; false then, with error() set.
bool QueuedVideoWriter::noFrameLost() {
    // Call with the lock held or the worker joined, because the worker sets `failure`.
    if (failure.empty()) return true;
    lastError = failure;
    return false;
}

void QueuedVideoWriter::writeQueued() {
    std::unique_lock<std::mutex> hold(lock);
    while (true) {
        changed.wait(hold, [this] { return !queue.empty() || closing; });
        if (queue.empty()) return;
        // After a failure, frames skip the writer but still leave the queue, so flush() and
        // close() cannot hang.
        if (failure.empty()) {
            // The caller only ever appends, which leaves the front frame where it is.
            const Image& frame = queue.front();
            hold.unlock();
            const bool written = writer.writeFrame(frame);
            hold.lock();
            if (!written) failure = writer.error();
        }
        spare.push_back(std::move(queue.front()));
        queue.pop_front();
        changed.notify_all();
    }
}

}  // namespace ffglmedia
