/*
 * Makes a texture-backed framebuffer, sets it as the current draw and read target, and copies its
 * pixels back to client memory. Reads take whatever framebuffer is bound, so bind() must be in
 * effect before them, as it is when the constructor returns.
 */
#include "support/GLCanvas.h"

#include "gfx/GLEntryPoints.h"

#include <cstddef>

namespace testsupport {

GLCanvas::GLCanvas(int width, int height) : w(width), h(height) {
    GLint previousTexture = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previousTexture);
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // Only the caller's texture binding is put back; the framebuffer and viewport stay set to the
    // canvas.
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previousTexture));
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    bind();
}

GLCanvas::~GLCanvas() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &fbo);
    glDeleteTextures(1, &texture);
}

void GLCanvas::bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glDrawBuffer(GL_COLOR_ATTACHMENT0);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    glViewport(0, 0, w, h);
}

RGBA GLCanvas::pixelFromTop(int x, int y) const {
    RGBA pixel{};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // GL counts rows from the bottom: in a canvas 4 high, y = 0 reads row 3.
    glReadPixels(x, h - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    return pixel;
}

std::vector<unsigned char> GLCanvas::readAll() const {
    std::vector<unsigned char> pixels(static_cast<size_t>(w) * h * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    return pixels;
}

}  // namespace testsupport
