/*
 * Moves frames from the GL thread to a sink that runs on a worker thread. send() starts a
 * readback, mapping the oldest frame into `waiting` first when the readback is full; deliver()
 * copies that frame out and counts it in `copied`, and the GL thread unmaps it on its next pass.
 * One mutex guards this shared state, and one condition variable wakes both sides.
 */
#include "FrameDelivery.h"

#include <algorithm>
#include <cstring>
#include <exception>

namespace ffglhost {

// With a limit of 0 the wait in handOverOldest() could never be met, hence at least 1. `worker` is
// declared last, so the thread starts once the other members exist.
FrameDelivery::FrameDelivery(Sink sink, int mappedAhead)
    : sink(std::move(sink)), mappedAhead(std::max(1, mappedAhead)), worker(&FrameDelivery::deliver, this) {}

FrameDelivery::~FrameDelivery() {
    {
        const std::lock_guard<std::mutex> hold(lock);
        closing = true;
    }
    changed.notify_all();
    worker.join();
}

bool FrameDelivery::send(const HostFramebuffer& framebuffer, int index) {
    if (readback.isFull() && !handOverOldest()) return false;
    if (!readback.start(framebuffer, index)) {
        lastError = "cannot read the frame back";
        return false;
    }
    return true;
}

bool FrameDelivery::finish() {
    while (!readback.isEmpty())
        if (!handOverOldest()) return false;
    std::unique_lock<std::mutex> hold(lock);
    // An empty queue is not enough: the last frame leaves `waiting` before the sink has seen it,
    // and `delivering` covers that gap.
    changed.wait(hold, [this] { return (waiting.empty() && !delivering) || refused; });
    recycleCopied();
    return !sinkRefused();
}

// Maps the oldest frame in flight for the delivery thread, once fewer than `mappedAhead` wait.
bool FrameDelivery::handOverOldest() {
    std::unique_lock<std::mutex> hold(lock);
    changed.wait(hold, [this] { return int(waiting.size()) < mappedAhead || refused; });
    recycleCopied();
    if (sinkRefused()) return false;
    FrameReadback::Mapped frame;
    if (!readback.mapOldest(frame)) {
        lastError = "cannot read the frame back";
        return false;
    }
    waiting.push_back(frame);
    changed.notify_all();
    return true;
}

void FrameDelivery::recycleCopied() {
    // Copies finish in the order the frames were mapped, so the oldest mapped buffer is one
    // already copied.
    for (; copied > 0; --copied) readback.unmapOldest();
}

bool FrameDelivery::sinkRefused() {
    if (!refused) return false;
    if (!sinkFailure.empty()) lastError = sinkFailure;
    return true;
}

void FrameDelivery::deliver() {
    Image frame;
    std::unique_lock<std::mutex> hold(lock);
    while (true) {
        changed.wait(hold, [this] { return !waiting.empty() || closing; });
        // Closing alone does not end the loop: frames still queued are delivered first, whereas a
        // refusal drops them.
        if (waiting.empty() || refused) return;
        // The frame stays at the front of the queue during the unlocked copy, and `copied` rises
        // only afterwards, so the GL thread cannot unmap these pixels too early.
        const FrameReadback::Mapped pixels = waiting.front();
        delivering = true;
        hold.unlock();
        if (frame.width != pixels.width || frame.height != pixels.height) frame = Image(pixels.width, pixels.height);
        std::memcpy(frame.rgba.data(), pixels.pixels, frame.rgba.size());
        hold.lock();
        waiting.pop_front();
        ++copied;
        changed.notify_all();
        hold.unlock();
        bool taken = false;
        std::string failure;
        try {
            taken = sink(pixels.tag, frame);
        } catch (const std::exception& error) {
            failure = std::string("cannot hand the frame to the outputs: ") + error.what();
        }
        hold.lock();
        delivering = false;
        // An exception leaves `taken` false, so it ends the delivery just as a refusal does.
        if (!taken) refused = true;
        if (!failure.empty()) sinkFailure = failure;
        changed.notify_all();
    }
}

}  // namespace ffglhost
