#pragma once
// Questions about the GL implementation and small GL chores, at global scope. Everything acts
// on the context current on this thread; messages go through QV::debugPrint.
#include "gfx/GLEntryPoints.h"

#include <string>

// The stored GL version number (1 at start); nothing else consults it.
int qvGLVersion();
void qvSetGLVersion(int version);

// Whether the current context's extension list (glGetString(GL_EXTENSIONS); glGetStringi in a
// core context) holds `name` as a whole token. The list is read once per context, at its first
// query, and each name's answer is kept for that context (gfx/CurrentGLContext.h); without a
// context the window system knows, the answers of that one null context are kept alike. A
// context made where a destroyed one's handle was takes over that one's answers.
bool qvGLExtension(const std::string& name);
// GL_ARB_texture_non_power_of_two listed; always in a core context.
bool qvAreNonPowerOfTwoTexturesSupported();

// A buffer object of `size` bytes from `data` on `target` with `usage`; 0 on failure. Buffer 0
// is bound to `target` afterwards.
GLuint qvCreateVBO(const void* data, int size, GLenum target, GLenum usage);

// Takes one pending GL error, reports it and answers true; false when none was pending.
bool qvGetGLError();

// Whether the framebuffer bound to GL_FRAMEBUFFER_EXT is complete; reports why when it is not.
bool qvCheckFramebufferStatus();
