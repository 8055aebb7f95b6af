#include "gfx/ShaderGLSupport.h"

#include <GL/glext.h>
#include <gtest/gtest.h>

namespace shadertest {

std::string shaderSource(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_SHADER_SOURCE_LENGTH, &length);
    std::string source(static_cast<size_t>(length), '\0');
    glGetShaderSource(shader, length, nullptr, source.data());
    source.resize(length > 0 ? static_cast<size_t>(length) - 1 : 0);
    return source;
}

void expectNoGLError(const char* after) {
    const GLenum error = glGetError();
    EXPECT_EQ(error, static_cast<GLenum>(GL_NO_ERROR)) << "GL error 0x" << std::hex << error << " after " << after;
}

SmallFramebuffer::SmallFramebuffer() {
    glGetIntegerv(GL_VIEWPORT, previousViewport);
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSize, kSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffersEXT(1, &framebuffer);
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, framebuffer);
    glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_TEXTURE_2D, texture, 0);
    complete = glCheckFramebufferStatusEXT(GL_FRAMEBUFFER_EXT) == GL_FRAMEBUFFER_COMPLETE_EXT;
    glViewport(0, 0, kSize, kSize);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

SmallFramebuffer::~SmallFramebuffer() {
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
    glDeleteFramebuffersEXT(1, &framebuffer);
    glDeleteTextures(1, &texture);
    glViewport(previousViewport[0], previousViewport[1], previousViewport[2], previousViewport[3]);
}

std::vector<std::array<int, 4>> SmallFramebuffer::pixels() const {
    std::array<unsigned char, kSize * kSize * 4> bytes{};
    glReadPixels(0, 0, kSize, kSize, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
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
