/*
 * Wraps a set of GL and GLU functions by defining them under their own names, so that calls the
 * dynamic linker binds here are counted by name and then passed on to the real function. The
 * wrappers that generate textures, framebuffers or renderbuffers also note the names GL returned.
 * Counts, names and the last GLU component argument are state shared by the whole process, read
 * back through the query functions. A test resets the counts, runs some drawing and then asks for
 * them, while a leak check spans a scope and, at its end, asks GL which names made inside still
 * exist.
 */
#include "support/GLCallCounter.h"

#include "gfx/GLEntryPoints.h"
#include <GL/glu.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <map>
#include <sstream>

namespace testsupport {

namespace {

// Built on first use, so a GL call made while other files' statics are still being constructed
// already finds a usable map.
std::map<std::string, int>& counts() {
    static std::map<std::string, int> calls;
    return calls;
}

// These lists only grow: a deleted object's name stays in, and a name that GL hands out again is
// listed a second time.
MadeGLNames& names() {
    static MadeGLNames made;
    return made;
}

// Zero until gluBuild2DMipmaps is called, and again after a reset.
int gluComponents = 0;

// RTLD_NEXT searches the libraries after this object in the load order, which skips the wrapper of
// the same name; a plain lookup could return the wrapper and recurse without end. A later library
// has to define the name, because the wrappers call the result directly.
template <typename Fn>
Fn next(const char* name) {
    return reinterpret_cast<Fn>(dlsym(RTLD_NEXT, name));
}

void count(const char* name) { ++counts()[name]; }

// Must run after the real call, since only then does the array hold the generated names.
void record(std::vector<GLuint>& list, GLsizei n, const GLuint* made) {
    for (GLsizei i = 0; i < n; ++i) list.push_back(made[i]);
}

// Returns an empty string if nothing survives, otherwise the names with a space before each, such
// as " 7 9". A name that was generated but never bound is not yet an object to GL's glIs
// functions, so it does not show up.
std::string aliveOf(const std::vector<GLuint>& list, size_t from, GLboolean (*isAlive)(GLuint)) {
    std::ostringstream alive;
    for (size_t i = from; i < list.size(); ++i)
        if (isAlive(list[i])) alive << ' ' << list[i];
    return alive.str();
}

}  // namespace

// The recorded names are kept on purpose: a leak check in progress holds indexes into those lists,
// and clearing them would make it skip new objects.
void resetGLCalls() {
    counts().clear();
    gluComponents = 0;
}

// Uses find because operator[] would insert a zero entry, which would then appear in the summary.
// A function without a wrapper here also gives 0.
int glCalls(const std::string& name) {
    const auto found = counts().find(name);
    return found == counts().end() ? 0 : found->second;
}

// Adds up calls, not names: one glGenTextures call for three textures counts as 1. The EXT and
// core spellings are separate keys, so both are summed.
int glObjectsMade() {
    return glCalls("glGenTextures") + glCalls("glGenFramebuffersEXT") + glCalls("glGenFramebuffers") +
           glCalls("glGenRenderbuffersEXT") + glCalls("glGenRenderbuffers");
}

std::string glCallSummary() {
    std::ostringstream summary;
    for (const auto& [name, n] : counts()) summary << name << " x" << n << "; ";
    return summary.str();
}

int lastGluBuildComponents() { return gluComponents; }

const MadeGLNames& madeGLNames() { return names(); }

// Stores the list lengths as starting indexes: with five textures recorded so far, the check looks
// from index 5 on and ignores the older ones.
GLObjectLeakCheck::GLObjectLeakCheck()
    : textures(names().textures.size()),
      framebuffers(names().framebuffers.size()),
      renderbuffers(names().renderbuffers.size()) {}

// Needs the GL context still current, as it queries GL, and objects under test must be destroyed
// earlier in the scope. EXPECT lets all three kinds be reported even if the first fails.
GLObjectLeakCheck::~GLObjectLeakCheck() {
    EXPECT_EQ(aliveOf(names().textures, textures, glIsTexture), "") << "textures still alive";
    EXPECT_EQ(aliveOf(names().framebuffers, framebuffers, glIsFramebufferEXT), "")
        << "framebuffer objects still alive";
    EXPECT_EQ(aliveOf(names().renderbuffers, renderbuffers, glIsRenderbufferEXT), "")
        << "renderbuffers still alive";
}

}  // namespace testsupport

using testsupport::count;
using testsupport::next;

extern "C" {

void glBindFramebufferEXT(GLenum target, GLuint framebuffer) {
    // The static makes the lookup happen once, on the first call; decltype gives the pointer the
    // exact signature of the declared function.
    static const auto real = next<decltype(&glBindFramebufferEXT)>("glBindFramebufferEXT");
    count("glBindFramebufferEXT");
    real(target, framebuffer);
}

void glGenFramebuffersEXT(GLsizei n, GLuint* framebuffers) {
    static const auto real = next<decltype(&glGenFramebuffersEXT)>("glGenFramebuffersEXT");
    count("glGenFramebuffersEXT");
    real(n, framebuffers);
    testsupport::record(testsupport::names().framebuffers, n, framebuffers);
}

// Shares one list with the EXT version, so the leak check covers framebuffers from either entry
// point.
void glGenFramebuffers(GLsizei n, GLuint* framebuffers) {
    static const auto real = next<decltype(&glGenFramebuffers)>("glGenFramebuffers");
    count("glGenFramebuffers");
    real(n, framebuffers);
    testsupport::record(testsupport::names().framebuffers, n, framebuffers);
}

// Leaves the recorded names alone, since the leak check asks GL, not the list, what is still
// alive.
void glDeleteFramebuffersEXT(GLsizei n, const GLuint* framebuffers) {
    static const auto real = next<decltype(&glDeleteFramebuffersEXT)>("glDeleteFramebuffersEXT");
    count("glDeleteFramebuffersEXT");
    real(n, framebuffers);
}

void glFramebufferTexture2DEXT(GLenum target, GLenum attachment, GLenum textarget, GLuint texture,
                               GLint level) {
    static const auto real = next<decltype(&glFramebufferTexture2DEXT)>("glFramebufferTexture2DEXT");
    count("glFramebufferTexture2DEXT");
    real(target, attachment, textarget, texture, level);
}

void glFramebufferRenderbufferEXT(GLenum target, GLenum attachment, GLenum renderbuffertarget,
                                  GLuint renderbuffer) {
    static const auto real = next<decltype(&glFramebufferRenderbufferEXT)>("glFramebufferRenderbufferEXT");
    count("glFramebufferRenderbufferEXT");
    real(target, attachment, renderbuffertarget, renderbuffer);
}

void glGenRenderbuffersEXT(GLsizei n, GLuint* renderbuffers) {
    static const auto real = next<decltype(&glGenRenderbuffersEXT)>("glGenRenderbuffersEXT");
    count("glGenRenderbuffersEXT");
    real(n, renderbuffers);
    testsupport::record(testsupport::names().renderbuffers, n, renderbuffers);
}

void glGenRenderbuffers(GLsizei n, GLuint* renderbuffers) {
    static const auto real = next<decltype(&glGenRenderbuffers)>("glGenRenderbuffers");
    count("glGenRenderbuffers");
    real(n, renderbuffers);
    testsupport::record(testsupport::names().renderbuffers, n, renderbuffers);
}

void glDrawBuffer(GLenum buffer) {
    static const auto real = next<decltype(&glDrawBuffer)>("glDrawBuffer");
    count("glDrawBuffer");
    real(buffer);
}

void glDrawBuffers(GLsizei n, const GLenum* buffers) {
    static const auto real = next<decltype(&glDrawBuffers)>("glDrawBuffers");
    count("glDrawBuffers");
    real(n, buffers);
}

void glReadBuffer(GLenum buffer) {
    static const auto real = next<decltype(&glReadBuffer)>("glReadBuffer");
    count("glReadBuffer");
    real(buffer);
}

void glViewport(GLint x, GLint y, GLsizei width, GLsizei height) {
    static const auto real = next<decltype(&glViewport)>("glViewport");
    count("glViewport");
    real(x, y, width, height);
}

void glGetIntegerv(GLenum pname, GLint* data) {
    static const auto real = next<decltype(&glGetIntegerv)>("glGetIntegerv");
    count("glGetIntegerv");
    real(pname, data);
}

void glGenTextures(GLsizei n, GLuint* textures) {
    static const auto real = next<decltype(&glGenTextures)>("glGenTextures");
    count("glGenTextures");
    real(n, textures);
    testsupport::record(testsupport::names().textures, n, textures);
}

void glTexImage2D(GLenum target, GLint level, GLint internalformat, GLsizei width, GLsizei height,
                  GLint border, GLenum format, GLenum type, const void* pixels) {
    static const auto real = next<decltype(&glTexImage2D)>("glTexImage2D");
    count("glTexImage2D");
    real(target, level, internalformat, width, height, border, format, type, pixels);
}

void glTexSubImage2D(GLenum target, GLint level, GLint xoffset, GLint yoffset, GLsizei width,
                     GLsizei height, GLenum format, GLenum type, const void* pixels) {
    static const auto real = next<decltype(&glTexSubImage2D)>("glTexSubImage2D");
    count("glTexSubImage2D");
    real(target, level, xoffset, yoffset, width, height, format, type, pixels);
}

void glCompressedTexImage2D(GLenum target, GLint level, GLenum internalformat, GLsizei width,
                            GLsizei height, GLint border, GLsizei imageSize, const void* data) {
    static const auto real = next<decltype(&glCompressedTexImage2D)>("glCompressedTexImage2D");
    count("glCompressedTexImage2D");
    real(target, level, internalformat, width, height, border, imageSize, data);
}

void glGenerateMipmapEXT(GLenum target) {
    static const auto real = next<decltype(&glGenerateMipmapEXT)>("glGenerateMipmapEXT");
    count("glGenerateMipmapEXT");
    real(target);
}

GLint gluBuild2DMipmaps(GLenum target, GLint internalFormat, GLsizei width, GLsizei height,
                        GLenum format, GLenum type, const void* data) {
    static const auto real = next<decltype(&gluBuild2DMipmaps)>("gluBuild2DMipmaps");
    count("gluBuild2DMipmaps");
    // Kept before forwarding, so the value is recorded even if GLU returns an error.
    testsupport::gluComponents = internalFormat;
    return real(target, internalFormat, width, height, format, type, data);
}

}  // extern "C"
