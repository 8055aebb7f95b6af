/*
 * Implements the profile functions with what a compatibility context offers: EXT framebuffer
 * objects, GLU and the attribute stack. The feature questions go to qvGLExtension, which calls
 * back into extensionText for a context it has not met. That call happens under qvGLExtension's
 * non-recursive mutex, so extensionText must not query extensions through it.
 */
#include "gfx/GLProfile.h"

#include "gfx/GLHelpers.h"

#include <GL/glu.h>

namespace RAVav {
namespace profile {

std::string extensionText() {
    // glGetString gives null on an error, and a std::string must not be built from null.
    const char* text = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    return text ? text : "";
}

bool nonPowerOfTwoTextures() { return qvGLExtension("GL_ARB_texture_non_power_of_two"); }

bool framebufferObjects() { return qvGLExtension("GL_EXT_framebuffer_object"); }

GLint clampWrapMode() { return GL_CLAMP; }

void enableTexturing(GLenum target, bool enable) {
    if (enable) glEnable(target);
    else glDisable(target);
}

int textureUnitCount() {
    // Stays 0 if the query fails, because GL then writes nothing.
    GLint units = 0;
    glGetIntegerv(GL_MAX_TEXTURE_UNITS, &units);
    return units;
}

// The internal format is left unnamed because GLU takes the component count instead. GLU rescales
// sides that are not powers of two, and fills the levels of the texture bound to GL_TEXTURE_2D.
void build2DMipmaps(GLint components, GLenum, int width, int height, GLenum format, GLenum type, const void* pixels) {
    gluBuild2DMipmaps(GL_TEXTURE_2D, components, width, height, format, type, pixels);
}

void insideViewport(int x, int y, int width, int height, const std::function<void()>& step) {
    // The step must leave the attribute stack as deep as it found it, or the pop below restores
    // some other entry and not this viewport.
    glPushAttrib(GL_VIEWPORT_BIT);
    glViewport(x, y, width, height);
    step();
    glPopAttrib();
}

const char* errorText(GLenum error) { return reinterpret_cast<const char*>(gluErrorString(error)); }

// The EXT entry points from here on need the extension that framebufferObjects() asks about.
void genFramebuffers(GLsizei count, GLuint* names) { glGenFramebuffersEXT(count, names); }

void deleteFramebuffers(GLsizei count, const GLuint* names) { glDeleteFramebuffersEXT(count, names); }

void bindFramebuffer(GLenum target, GLuint name) { glBindFramebufferEXT(target, name); }

GLenum checkFramebufferStatus(GLenum target) { return glCheckFramebufferStatusEXT(target); }

void framebufferTexture2D(GLenum target, GLenum attachment, GLenum textureTarget, GLuint texture, GLint level) {
    glFramebufferTexture2DEXT(target, attachment, textureTarget, texture, level);
}

void framebufferRenderbuffer(GLenum target, GLenum attachment, GLenum renderbufferTarget, GLuint renderbuffer) {
    glFramebufferRenderbufferEXT(target, attachment, renderbufferTarget, renderbuffer);
}

void genRenderbuffers(GLsizei count, GLuint* names) { glGenRenderbuffersEXT(count, names); }

void deleteRenderbuffers(GLsizei count, const GLuint* names) { glDeleteRenderbuffersEXT(count, names); }

void bindRenderbuffer(GLenum target, GLuint name) { glBindRenderbufferEXT(target, name); }

void renderbufferStorage(GLenum target, GLenum internalFormat, GLsizei width, GLsizei height) {
    glRenderbufferStorageEXT(target, internalFormat, width, height);
}

}  // namespace profile
}  // namespace RAVav
