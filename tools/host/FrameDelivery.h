#pragma once
// The rendered frames on their way to the outputs: read back from the host framebuffer with one
// frame in flight, mapped on the GL thread, then copied out of their buffers and handed to the
// outputs in order on a thread of their own, so that the GL thread goes on drawing meanwhile.
// At most `mappedAhead` mapped frames wait for that thread: send() blocks beyond, which bounds
// the frames a slow output holds back. send() and finish() need the GL context current.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "ffglhost/FrameReadback.h"
#include "ffglhost/Image.h"

namespace ffglhost {

class HostFramebuffer;

class FrameDelivery {
public:
    // Takes frame `index` on the delivery thread; `frame` may come back holding another buffer
    // (of any size, or none). False, or an exception, ends the delivery: the frames after it
    // are dropped.
    using Sink = std::function<bool(int index, Image& frame)>;

    explicit FrameDelivery(Sink sink, int mappedAhead = 2);
    // Waits for the frames handed over to be delivered; drops those still in flight.
    ~FrameDelivery();
    FrameDelivery(const FrameDelivery&) = delete;
    FrameDelivery& operator=(const FrameDelivery&) = delete;

    // Starts the read of `framebuffer` as frame `index` and hands the frame before it over.
    // False when the sink refused a frame (it says why itself) or, with error() set, when a
    // frame cannot be read back or the sink threw.
    bool send(const HostFramebuffer& framebuffer, int index);
    // Hands over every frame in flight and waits until the sink has taken them all; false as
    // send() is.
    bool finish();
    const std::string& error() const { return lastError; }

private:
    bool handOverOldest();
    // Unmaps the buffers the delivery thread has copied out; with the lock held.
    void recycleCopied();
    // Whether the sink ended the delivery, with error() set when it threw; with the lock held.
    bool sinkRefused();
    void deliver();

    Sink sink;
    int mappedAhead;
    FrameReadback readback{1};
    std::mutex lock;
    std::condition_variable changed;
    std::deque<FrameReadback::Mapped> waiting;  // mapped, oldest first, not yet copied
    int copied = 0;           // buffers copied out and not yet unmapped
    bool delivering = false;  // the thread holds a frame it has not yet handed on
    bool closing = false;
    bool refused = false;
    std::string sinkFailure;  // what the sink threw
    std::string lastError;
    std::thread worker;
};

}  // namespace ffglhost
