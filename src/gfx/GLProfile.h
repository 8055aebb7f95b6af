#pragma once
// The GL calls that differ between the two profiles outside drawing, one implementation per
// profile, chosen by the build with the drawing seam: GLProfileGL21.cpp (the extension string,
// fixed-function texturing switched on and off, GL_CLAMP, EXT framebuffer objects) and
// GLProfileGL41Core.cpp (glGetStringi, no texturing switch, GL_CLAMP_TO_BORDER, core framebuffer
// objects). The enumerations of EXT and core framebuffer objects have the same values.
#include "gfx/GLEntryPoints.h"

#include <string>

namespace RAVav {
namespace profile {

// The extensions that the current context lists, separated by spaces; empty when it lists none.
std::string extensionText();
// Whether textures may have sides that are not powers of two; always on core.
bool nonPowerOfTwoTextures();
// Whether framebuffer objects exist; always on core.
bool framebufferObjects();
// The wrap mode that textures clamp with, at a border of transparent black either way.
GLint clampWrapMode();
// Switches fixed-function texturing of `target` on the active unit on or off; nothing on core.
void enableTexturing(GLenum target, bool enable);
// How many texture units the library keeps track of.
int textureUnitCount();

void genFramebuffers(GLsizei count, GLuint* names);
void deleteFramebuffers(GLsizei count, const GLuint* names);
void bindFramebuffer(GLenum target, GLuint name);
GLenum checkFramebufferStatus(GLenum target);
void framebufferTexture2D(GLenum target, GLenum attachment, GLenum textureTarget, GLuint texture, GLint level);
void framebufferRenderbuffer(GLenum target, GLenum attachment, GLenum renderbufferTarget, GLuint renderbuffer);
void genRenderbuffers(GLsizei count, GLuint* names);
void deleteRenderbuffers(GLsizei count, const GLuint* names);
void bindRenderbuffer(GLenum target, GLuint name);
void renderbufferStorage(GLenum target, GLenum internalFormat, GLsizei width, GLsizei height);

}  // namespace profile
}  // namespace RAVav
