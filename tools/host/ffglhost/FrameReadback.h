#pragma once
// Frames read back from a host framebuffer through pixel buffer objects: start() queues the
// read of the frame just drawn and returns at once, take() hands over the oldest frame queued,
// waiting for it only then. With one or two frames in flight the driver copies a frame out
// while the next one is drawn. A frame can also be mapped instead of taken, so that another
// thread copies it out of the buffer; it stays mapped until unmapOldest(). Needs the GL context
// current for every call; GL 2.1 has pixel buffer objects.
#include "gfx/GLEntryPoints.h"

#include <cstdint>
#include <deque>
#include <vector>

#include "ffglhost/Image.h"

namespace ffglhost {

class HostFramebuffer;

class FrameReadback {
public:
    // Up to `depth` frames (1 or 2) in flight before start() wants a take() or a mapOldest().
    explicit FrameReadback(int depth = 1);
    // Unmaps what is mapped and deletes the buffers.
    ~FrameReadback();
    FrameReadback(const FrameReadback&) = delete;
    FrameReadback& operator=(const FrameReadback&) = delete;

    // Queues the read of `framebuffer` as it is now, under `tag` (a frame number). False when
    // `depth` frames are in flight already or the buffer cannot be made. Leaves no pixel-pack
    // buffer bound, the pack alignment as it was and `framebuffer` bound.
    bool start(const HostFramebuffer& framebuffer, int tag);
    // Whether `depth` frames are in flight: the next start() needs a take() first.
    bool isFull() const { return int(inFlight.size()) >= depth; }
    bool isEmpty() const { return inFlight.empty(); }
    // The oldest frame in flight and its tag; false when none is, or it cannot be mapped.
    bool take(Image& frame, int& tag);

    // A frame in flight mapped for reading: its pixels stay valid until it is unmapped.
    struct Mapped {
        const uint8_t* pixels;  // width x height RGBA, bottom row first
        int width;
        int height;
        int tag;
    };
    // Maps the oldest frame in flight; false when none is, or it cannot be mapped.
    bool mapOldest(Mapped& frame);
    // Unmaps the oldest frame mapOldest() gave, so that its buffer takes another frame.
    void unmapOldest();
    int mappedCount() const { return int(mapped.size()); }

private:
    struct Buffer {
        GLuint name;
        GLsizeiptr size;  // of its storage: a read of the same size keeps it
    };
    struct Read {
        Buffer buffer;
        int width;
        int height;
        int tag;
    };

    int depth;
    std::vector<Buffer> spare;  // buffers neither in flight nor mapped
    std::deque<Read> inFlight;
    std::deque<Read> mapped;    // oldest first
    std::vector<GLuint> allBuffers;
};

}  // namespace ffglhost
