/*
 * Each pixel buffer goes round a cycle: start() moves it from spare to inFlight, mapOldest() on to
 * mapped, and unmapOldest() back to spare. Both queues are first in, first out, so frames come out
 * in the order they were started. allBuffers keeps every name for the destructor, wherever the
 * buffer is in the cycle.
 */
#include "ffglhost/FrameReadback.h"

#include "gfx/GLEntryPoints.h"

#include <algorithm>
#include <cstring>

#include "ffglhost/HostFramebuffer.h"

namespace ffglhost {

FrameReadback::FrameReadback(int framesInFlight) : depth(std::clamp(framesInFlight, 1, 2)) {}

FrameReadback::~FrameReadback() {
    while (!mapped.empty()) unmapOldest();
    if (!allBuffers.empty()) glDeleteBuffers(GLsizei(allBuffers.size()), allBuffers.data());
}

bool FrameReadback::start(const HostFramebuffer& framebuffer, int tag) {
    if (isFull()) return false;
    // Buffers are made on demand. Mapped frames do not count towards depth, so there can be more
    // buffers than depth.
    if (spare.empty()) {
        GLuint buffer = 0;
        glGenBuffers(1, &buffer);
        if (buffer == 0) return false;
        allBuffers.push_back(buffer);
        spare.push_back({buffer, 0});
    }
    Read read = {spare.back(), framebuffer.getWidth(), framebuffer.getHeight(), tag};
    const GLsizeiptr size = GLsizeiptr(read.width) * read.height * 4;
    GLint lastAlignment = 4;
    glGetIntegerv(GL_PACK_ALIGNMENT, &lastAlignment);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer.id());
    glBindBuffer(GL_PIXEL_PACK_BUFFER, read.buffer.name);
    // New storage for every frame would meet fresh pages each time (on Mesa's software GL
    // about as long as the read itself).
    if (read.buffer.size != size) glBufferData(GL_PIXEL_PACK_BUFFER, size, nullptr, GL_STREAM_READ);
    read.buffer.size = size;
    // Rows must be packed without gaps: with an alignment of 8, a row of 3 pixels would take 16
    // bytes instead of 12.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // With a pixel-pack buffer bound, the null pointer is an offset of 0 into that buffer.
    glReadPixels(0, 0, read.width, read.height, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glPixelStorei(GL_PACK_ALIGNMENT, lastAlignment);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    // An error pending from before start() counts as a failure too. The buffer is still in spare,
    // and its size of 0 makes the next start() allocate storage again.
    if (glGetError() != GL_NO_ERROR) {
        spare.back().size = 0;
        return false;
    }
    spare.pop_back();
    inFlight.push_back(read);
    return true;
}

// Call it with no frame mapped: unmapOldest() releases the front of mapped, which is this frame
// only when that queue was empty before.
bool FrameReadback::take(Image& frame, int& tag) {
    Mapped pixels;
    if (!mapOldest(pixels)) return false;
    if (frame.width != pixels.width || frame.height != pixels.height) frame = Image(pixels.width, pixels.height);
    std::memcpy(frame.rgba.data(), pixels.pixels, frame.rgba.size());
    tag = pixels.tag;
    unmapOldest();
    return true;
}

bool FrameReadback::mapOldest(Mapped& frame) {
    if (inFlight.empty()) return false;
    const Read read = inFlight.front();
    inFlight.pop_front();
    glBindBuffer(GL_PIXEL_PACK_BUFFER, read.buffer.name);
    const void* pixels = glMapBuffer(GL_PIXEL_PACK_BUFFER, GL_READ_ONLY);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    // The frame is lost when mapping fails, but its buffer can be used again.
    if (pixels == nullptr) {
        spare.push_back(read.buffer);
        return false;
    }
    mapped.push_back(read);
    frame = {static_cast<const uint8_t*>(pixels), read.width, read.height, read.tag};
    return true;
}

void FrameReadback::unmapOldest() {
    if (mapped.empty()) return;
    glBindBuffer(GL_PIXEL_PACK_BUFFER, mapped.front().buffer.name);
    glUnmapBuffer(GL_PIXEL_PACK_BUFFER);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    spare.push_back(mapped.front().buffer);
    mapped.pop_front();
}

}  // namespace ffglhost
