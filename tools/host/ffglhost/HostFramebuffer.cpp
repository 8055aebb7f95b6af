/*
 * Builds the render target a plug-in draws into, then binds, clears and reads it back. create()
 * begins with release(), so one object can be made anew at another size, and the other methods
 * work from the names and size it stored. Name 0 means nothing owned, and for the framebuffer it
 * also means the window system's, so the same methods serve both kinds. Every call that touches
 * GL, the destructor's included, needs the context current in which the objects were made.
 */
#include "ffglhost/HostFramebuffer.h"

namespace ffglhost {

HostFramebuffer::~HostFramebuffer() {
    release();
}

void HostFramebuffer::release() {
    if (fbo != 0) glDeleteFramebuffers(1, &fbo);
    if (colour != 0) glDeleteTextures(1, &colour);
    if (depth != 0) glDeleteRenderbuffers(1, &depth);
    // Zeroed names make a second release() do nothing, as when the destructor follows an explicit
    // one.
    fbo = colour = depth = 0;
    width = height = 0;
}

bool HostFramebuffer::create(int newWidth, int newHeight, bool windowSystem) {
    release();
    if (newWidth <= 0 || newHeight <= 0) return false;
    width = newWidth;
    height = newHeight;
    if (!windowSystem) {
        glGenTextures(1, &colour);
        glBindTexture(GL_TEXTURE_2D, colour);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glBindTexture(GL_TEXTURE_2D, 0);
        glGenRenderbuffers(1, &depth);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            release();
            return false;
        }
    }
    bind();
    // Also false for an error flag still pending from before the call, so callers need a clear
    // flag. The objects are then kept until release().
    return glGetError() == GL_NO_ERROR;
}

void HostFramebuffer::bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(0, 0, width, height);
}

void HostFramebuffer::clear(float r, float g, float b, float a) const {
    bind();
    glClearColor(r, g, b, a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

FFGLTextureStruct HostFramebuffer::record() const {
    const FFUInt32 w = static_cast<FFUInt32>(width), h = static_cast<FFUInt32>(height);
    // Picture size and storage size are equal, since this texture is never padded.
    return {w, h, w, h, colour};
}

Image HostFramebuffer::read() const {
    Image image(width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    GLint lastAlignment = 4;
    glGetIntegerv(GL_PACK_ALIGNMENT, &lastAlignment);
    // Image rows have no gaps: at width 3 a row is 12 bytes, and an alignment of 8 would write 16
    // and overrun the vector.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    glPixelStorei(GL_PACK_ALIGNMENT, lastAlignment);
    return image;
}

}  // namespace ffglhost
