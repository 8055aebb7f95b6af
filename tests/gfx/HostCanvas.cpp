/*
 * Gives a test a framebuffer to draw into and reads pictures back as 32-bit words. The constructor
 * and destructor bracket the draws, since the drawing resources stay begun for the object's whole
 * life. Both ways of reading share one helper that takes whatever framebuffer is bound, so each
 * binds its source first and puts the caller's binding back afterwards.
 */
#include "gfx/HostCanvas.h"

#include "gfx/GLEntryPoints.h"

#include "gfx/RenderTarget.h"
#include "gfx/Texture.h"

namespace gltest {

namespace {

Pixels readBound(int width, int height) {
    Pixels pixels;
    pixels.width = width;
    pixels.height = height;
    // Widening the width first keeps the product in size_t arithmetic instead of int.
    pixels.words.resize(static_cast<std::size_t>(width) * height);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    // On a little-endian machine the bytes blue, green, red, alpha make the word 0xAARRGGBB:
    // opaque green is stored as 00 FF 00 FF and reads as 0xFF00FF00.
    glReadPixels(0, 0, width, height, GL_BGRA, GL_UNSIGNED_BYTE, pixels.words.data());
    return pixels;
}

GLuint boundFramebuffer() {
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    return static_cast<GLuint>(bound);
}

}  // namespace

HostCanvas::HostCanvas(int width, int height) : GLCanvas(width, height), resources(RAVav::drawing::createResources()) {
    RAVav::setMainFboId(framebuffer());
    RAVav::drawing::begin(resources);
}

HostCanvas::~HostCanvas() {
    // The resources must be ended before they are destroyed, the reverse of the constructor's
    // order.
    RAVav::drawing::end();
    RAVav::drawing::destroyResources(resources);
    RAVav::setMainFboId(0);
}

void HostCanvas::fill(float red, float green, float blue, float alpha) const {
    bind();
    glClearColor(red, green, blue, alpha);
    glClear(GL_COLOR_BUFFER_BIT);
}

Pixels HostCanvas::read() const {
    const GLuint previous = boundFramebuffer();
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer());
    Pixels pixels = readBound(width(), height());
    glBindFramebuffer(GL_FRAMEBUFFER, previous);
    return pixels;
}

std::string HostCanvas::drawingFault() const {
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    std::string fault;
    // Both checks run, so one message can name a wrong binding and a wrong viewport together.
    if (boundFramebuffer() != framebuffer())
        fault += "framebuffer " + std::to_string(boundFramebuffer()) + " is bound instead of the host's; ";
    if (viewport[0] != 0 || viewport[1] != 0 || viewport[2] != width() || viewport[3] != height())
        fault += "the viewport is " + std::to_string(viewport[0]) + ", " + std::to_string(viewport[1]) +
                 ", " + std::to_string(viewport[2]) + ", " + std::to_string(viewport[3]) +
                 " instead of the host's whole framebuffer";
    return fault;
}

Pixels readTexture(const RAVav::Texture& texture, int width, int height) {
    const GLuint previous = boundFramebuffer();
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, texture.target, texture.glId, 0);
    Pixels pixels = readBound(width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, previous);
    glDeleteFramebuffers(1, &fbo);
    return pixels;
}

}  // namespace gltest
