/*
 * Implements the same profile functions for a core context, where the extension string, the
 * attribute stack and fixed-function texturing do not exist. Extensions are collected name by
 * name, the viewport is saved by hand, mipmaps come from GL itself and error texts from a table.
 * The feature questions are constants here, so they need no extension lookup.
 */
#include "gfx/GLProfile.h"

namespace RAVav {
namespace profile {

// Joins the indexed names into the form that qvGLExtension splits again: names "A" and "B" give "A
// B", with no space at either end.
std::string extensionText() {
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    std::string text;
    for (GLint i = 0; i < count; ++i) {
        const char* name = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
        // Appending a null pointer to a std::string is undefined, so an index without a name is
        // passed over.
        if (!name) continue;
        if (!text.empty()) text += ' ';
        text += name;
    }
    return text;
}

bool nonPowerOfTwoTextures() { return true; }

bool framebufferObjects() { return true; }

GLint clampWrapMode() { return GL_CLAMP_TO_BORDER; }

// Shaders decide what is sampled in a core context; glEnable with a texture target would only
// raise GL_INVALID_ENUM.
void enableTexturing(GLenum, bool) {}

int textureUnitCount() {
    GLint units = 0;
    // The combined limit counts the units of all shader stages together, not those of the fragment
    // stage alone.
    glGetIntegerv(GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS, &units);
    return units;
}

// Level 0 has to be uploaded first, since glGenerateMipmap derives the smaller levels from it.
// Both calls act on the texture bound to GL_TEXTURE_2D. The component count, which GLU needs in
// the other profile, is unused.
void build2DMipmaps(GLint, GLenum internalFormat, int width, int height, GLenum format, GLenum type, const void* pixels) {
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internalFormat), width, height, 0, format, type, pixels);
    glGenerateMipmap(GL_TEXTURE_2D);
}

void insideViewport(int x, int y, int width, int height, const std::function<void()>& step) {
    // Each call keeps its own copy, so a step may itself call insideViewport and the outer
    // viewport still comes back.
    GLint last[4] = {};
    glGetIntegerv(GL_VIEWPORT, last);
    glViewport(x, y, width, height);
    step();
    glViewport(last[0], last[1], last[2], last[3]);
}

// The results are string literals: the caller frees nothing and gets a text even for an unlisted
// code.
const char* errorText(GLenum error) {
    switch (error) {
    case GL_INVALID_ENUM: return "invalid enumerant";
    case GL_INVALID_VALUE: return "invalid value";
    case GL_INVALID_OPERATION: return "invalid operation";
    case GL_STACK_OVERFLOW: return "stack overflow";
    case GL_STACK_UNDERFLOW: return "stack underflow";
    case GL_OUT_OF_MEMORY: return "out of memory";
    case GL_INVALID_FRAMEBUFFER_OPERATION: return "invalid framebuffer operation";
    default: return "unknown error";
    }
}

void genFramebuffers(GLsizei count, GLuint* names) { glGenFramebuffers(count, names); }

void deleteFramebuffers(GLsizei count, const GLuint* names) { glDeleteFramebuffers(count, names); }

void bindFramebuffer(GLenum target, GLuint name) { glBindFramebuffer(target, name); }

GLenum checkFramebufferStatus(GLenum target) { return glCheckFramebufferStatus(target); }

void framebufferTexture2D(GLenum target, GLenum attachment, GLenum textureTarget, GLuint texture, GLint level) {
    glFramebufferTexture2D(target, attachment, textureTarget, texture, level);
}

void framebufferRenderbuffer(GLenum target, GLenum attachment, GLenum renderbufferTarget, GLuint renderbuffer) {
    glFramebufferRenderbuffer(target, attachment, renderbufferTarget, renderbuffer);
}

void genRenderbuffers(GLsizei count, GLuint* names) { glGenRenderbuffers(count, names); }

void deleteRenderbuffers(GLsizei count, const GLuint* names) { glDeleteRenderbuffers(count, names); }

void bindRenderbuffer(GLenum target, GLuint name) { glBindRenderbuffer(target, name); }

void renderbufferStorage(GLenum target, GLenum internalFormat, GLsizei width, GLsizei height) {
    glRenderbufferStorage(target, internalFormat, width, height);
}

}  // namespace profile
}  // namespace RAVav
