#pragma once
// Frames read back from a host framebuffer through pixel buffer objects: start() queues the
// read of the frame just drawn and returns at once, take() hands over the oldest frame queued,
// waiting for it only then. With one or two frames in flight the driver copies a frame out
// while the next one is drawn. Needs the GL context current; GL 2.1 has pixel buffer objects.
#include <GL/gl.h>

#include <deque>
#include <vector>

#include "ffglhost/Image.h"

namespace ffglhost {

class HostFramebuffer;

class FrameReadback {
public:
    // Up to `depth` frames (1 or 2) in flight before start() wants a take().
    explicit FrameReadback(int depth = 1);
    ~FrameReadback();
    FrameReadback(const FrameReadback&) = delete;
    FrameReadback& operator=(const FrameReadback&) = delete;

    // Queues the read of `framebuffer` as it is now, under `tag` (a frame number). False when
    // `depth` frames are in flight already or the buffer cannot be made.
    bool start(const HostFramebuffer& framebuffer, int tag);
    // Whether `depth` frames are in flight: the next start() needs a take() first.
    bool isFull() const { return int(inFlight.size()) >= depth; }
    bool isEmpty() const { return inFlight.empty(); }
    // The oldest frame in flight and its tag; false when none is, or it cannot be mapped.
    bool take(Image& frame, int& tag);

private:
    struct Read {
        GLuint buffer;
        int width;
        int height;
        int tag;
    };

    int depth;
    std::vector<GLuint> spare;  // buffers not in flight
    std::deque<Read> inFlight;
    std::vector<GLuint> allBuffers;
};

}  // namespace ffglhost
