/*
 * Moves frames from the GPU to images through a small set of reused buffers. A buffer passes from
 * the spare list to the in-flight queue in start() and back in take(), and the queue's order makes
 * frames come out as they went in.
 */
#include "ffglhost/FrameReadback.h"

#include <GL/glext.h>

#include <algorithm>
#include <cstring>

#include "ffglhost/HostFramebuffer.h"

namespace ffglhost {

// Out-of-range depths are clamped: 0 becomes 1 and 5 becomes 2.
FrameReadback::FrameReadback(int framesInFlight) : depth(std::clamp(framesInFlight, 1, 2)) {}

FrameReadback::~FrameReadback() {
    if (!allBuffers.empty()) glDeleteBuffers(GLsizei(allBuffers.size()), allBuffers.data());
}

bool FrameReadback::start(const HostFramebuffer& framebuffer, int tag) {
    if (isFull()) return false;
    // Buffers are made on demand, so there are never more than `depth`.
    if (spare.empty()) {
        GLuint buffer = 0;
        glGenBuffers(1, &buffer);
        if (buffer == 0) return false;
        allBuffers.push_back(buffer);
        spare.push_back(buffer);
    }
    const Read read = {spare.back(), framebuffer.getWidth(), framebuffer.getHeight(), tag};
    const GLsizeiptr size = GLsizeiptr(read.width) * read.height * 4;
    GLint lastAlignment = 4;
    glGetIntegerv(GL_PACK_ALIGNMENT, &lastAlignment);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer.id());
    glBindBuffer(GL_PIXEL_PACK_BUFFER, read.buffer);
    glBufferData(GL_PIXEL_PACK_BUFFER, size, nullptr, GL_STREAM_READ);
    // An alignment of 8 would pad rows of odd width: 3 pixels take 12 bytes but would occupy 16.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // With a pack buffer bound, the null pointer means offset 0 in it.
    glReadPixels(0, 0, read.width, read.height, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glPixelStorei(GL_PACK_ALIGNMENT, lastAlignment);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    // The buffer is still spare here, so a failed read loses nothing.
    if (glGetError() != GL_NO_ERROR) return false;
    spare.pop_back();
    inFlight.push_back(read);
    return true;
}

bool FrameReadback::take(Image& frame, int& tag) {
    if (inFlight.empty()) return false;
    const Read read = inFlight.front();
    inFlight.pop_front();
    spare.push_back(read.buffer);
    tag = read.tag;
    glBindBuffer(GL_PIXEL_PACK_BUFFER, read.buffer);
    const void* pixels = glMapBuffer(GL_PIXEL_PACK_BUFFER, GL_READ_ONLY);
    if (pixels != nullptr) {
        if (frame.width != read.width || frame.height != read.height) frame = Image(read.width, read.height);
        std::memcpy(frame.rgba.data(), pixels, frame.rgba.size());
        glUnmapBuffer(GL_PIXEL_PACK_BUFFER);
    }
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    return pixels != nullptr;
}

}  // namespace ffglhost
