#pragma once
// A count of the GL calls that reach the driver, for tests that must show which calls an
// operation makes. Linked into a test executable (object library gl_call_counter), the counted
// entry points below take the place of libGL's and libGLU's for every caller in the process,
// libGLU's own calls included, and forward to them through dlsym(RTLD_NEXT):
//   glBindFramebufferEXT glGenFramebuffersEXT glDeleteFramebuffersEXT glFramebufferTexture2DEXT
//   glFramebufferRenderbufferEXT glDrawBuffer glDrawBuffers glReadBuffer glViewport glGetIntegerv
//   glGenTextures glGenRenderbuffersEXT glTexImage2D glTexSubImage2D glCompressedTexImage2D
//   glGenerateMipmapEXT gluBuild2DMipmaps, and the core profile's glGenFramebuffers and
//   glGenRenderbuffers
// The names made by glGenTextures and the framebuffer and renderbuffer makers are recorded,
// so that a test can prove none of them outlives it (GLObjectLeakCheck).
#include "gfx/GLEntryPoints.h"

#include <string>
#include <vector>

namespace testsupport {

// Forgets the counts (not the recorded names).
void resetGLCalls();
// Calls of `name` since the last reset.
int glCalls(const std::string& name);
// Textures, framebuffers and renderbuffers made since the last reset, by either profile's calls.
int glObjectsMade();
// Every counted call since the last reset, as "name x count" items, for failure messages.
std::string glCallSummary();
// The component-count argument of the last gluBuild2DMipmaps call since the last reset; 0 if none.
int lastGluBuildComponents();

struct MadeGLNames {
    std::vector<GLuint> textures;
    std::vector<GLuint> framebuffers;
    std::vector<GLuint> renderbuffers;
};
// Every name made since the process began, in order.
const MadeGLNames& madeGLNames();

// Checks, when it goes, that no texture, framebuffer or renderbuffer made while it lived is
// still alive. Declare it as a test fixture's first member so that it goes last.
class GLObjectLeakCheck {
public:
    GLObjectLeakCheck();
    ~GLObjectLeakCheck();

private:
    size_t textures, framebuffers, renderbuffers;
};

}  // namespace testsupport
