/*
 * Reads back shader text, error state and pixels from GL so that tests can check what the driver
 * really holds, and draws a quad over the whole clip area. The framebuffer's constructor only
 * checks and clears, because its member initialisers have already saved the old viewport and then
 * set up the canvas.
 */
#include "gfx/ShaderGLSupport.h"

#include "gfx/GLEntryPoints.h"
#include <gtest/gtest.h>

namespace shadertest {

std::string shaderSource(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_SHADER_SOURCE_LENGTH, &length);
    std::string source(static_cast<size_t>(length), '\0');
    glGetShaderSource(shader, length, nullptr, source.data());
    // GL counts the terminating null in the length: 5 means four characters, and 0 means no
    // source, where subtracting one would wrap.
    source.resize(length > 0 ? static_cast<size_t>(length) - 1 : 0);
    return source;
}

void expectNoGLError(const char* after) {
    const GLenum error = glGetError();
    EXPECT_EQ(error, static_cast<GLenum>(GL_NO_ERROR)) << "GL error 0x" << std::hex << error << " after " << after;
}

std::array<GLint, 4> SmallFramebuffer::currentViewport() {
    std::array<GLint, 4> viewport{};
    glGetIntegerv(GL_VIEWPORT, viewport.data());
    return viewport;
}

SmallFramebuffer::SmallFramebuffer() {
    complete = glCheckFramebufferStatusEXT(GL_FRAMEBUFFER_EXT) == GL_FRAMEBUFFER_COMPLETE_EXT;
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

SmallFramebuffer::~SmallFramebuffer() {
    // Runs before the canvas member is destroyed.
    glViewport(previousViewport[0], previousViewport[1], previousViewport[2], previousViewport[3]);
}

std::vector<std::array<int, 4>> SmallFramebuffer::pixels() const {
    const std::vector<unsigned char> bytes = canvas.readAll();
    std::vector<std::array<int, 4>> result;
    for (size_t i = 0; i < bytes.size(); i += 4) result.push_back({bytes[i], bytes[i + 1], bytes[i + 2], bytes[i + 3]});
    return result;
}

void drawFullFrameQuad() {
    glBegin(GL_QUADS);
    glVertex2f(-1.0f, -1.0f);
    glVertex2f(1.0f, -1.0f);
    glVertex2f(1.0f, 1.0f);
    glVertex2f(-1.0f, 1.0f);
    glEnd();
}

}  // namespace shadertest
