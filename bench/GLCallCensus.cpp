/*
 * Stands between a plug-in module and the GL libraries: for the listed entry points it defines
 * functions of the same names that add one to a counter and pass the call on to the real
 * definition. One macro list is expanded three times, into the kind numbers, the printable names
 * and the wrappers, so an entry added to the list appears in all three at the same index. The
 * counters are shared by the whole process and know nothing of who called, so a measurement has to
 * reset them, do its work and read them before other GL work runs. The benchgl functions are the
 * reading side, through which a census sizes its table, names its rows and takes its totals.
 */
#include "GLCallCensus.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glu.h>
#include <dlfcn.h>

#include <cstdlib>
#include <cstring>

// Every GL and GLU entry point that Frostmirth.so or FrostmirthFFGL2.so imports (nm -D
// --undefined-only; scripts/bench.sh refuses to run when a module imports one that is missing here), with the prototype of
// gl.h, glext.h or glu.h: the compiler rejects a wrapper whose signature differs.
#define BENCH_COUNTED_GL_CALLS(X) \
    X(void, glActiveTexture, (GLenum texture), (texture)) \
    X(void, glAttachShader, (GLuint program, GLuint shader), (program, shader)) \
    X(void, glBegin, (GLenum mode), (mode)) \
    X(void, glBindBuffer, (GLenum target, GLuint buffer), (target, buffer)) \
    X(void, glBindFramebuffer, (GLenum target, GLuint framebuffer), (target, framebuffer)) \
    X(void, glBindFramebufferEXT, (GLenum target, GLuint framebuffer), (target, framebuffer)) \
    X(void, glBindRenderbuffer, (GLenum target, GLuint renderbuffer), (target, renderbuffer)) \
    X(void, glBindRenderbufferEXT, (GLenum target, GLuint renderbuffer), (target, renderbuffer)) \
    X(void, glBindTexture, (GLenum target, GLuint texture), (target, texture)) \
    X(void, glBindVertexArray, (GLuint array), (array)) \
    X(void, glBlendEquation, (GLenum mode), (mode)) \
    X(void, glBlendFunc, (GLenum sfactor, GLenum dfactor), (sfactor, dfactor)) \
    X(void, glBlendFuncSeparate, (GLenum sfactorRGB, GLenum dfactorRGB, GLenum sfactorAlpha, GLenum dfactorAlpha), (sfactorRGB, dfactorRGB, sfactorAlpha, dfactorAlpha)) \
    X(void, glBufferData, (GLenum target, GLsizeiptr size, const void *data, GLenum usage), (target, size, data, usage)) \
    X(void, glBufferSubData, (GLenum target, GLintptr offset, GLsizeiptr size, const void *data), (target, offset, size, data)) \
    X(void, glCallList, (GLuint list), (list)) \
    X(GLenum, glCheckFramebufferStatus, (GLenum target), (target)) \
    X(GLenum, glCheckFramebufferStatusEXT, (GLenum target), (target)) \
    X(void, glClear, (GLbitfield mask), (mask)) \
    X(void, glClearColor, (GLclampf red, GLclampf green, GLclampf blue, GLclampf alpha), (red, green, blue, alpha)) \
    X(void, glClearDepth, (GLclampd depth), (depth)) \
    X(void, glClientActiveTexture, (GLenum texture), (texture)) \
    X(void, glColor4f, (GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha), (red, green, blue, alpha)) \
    X(void, glColorMask, (GLboolean red, GLboolean green, GLboolean blue, GLboolean alpha), (red, green, blue, alpha)) \
    X(void, glColorPointer, (GLint size, GLenum type, GLsizei stride, const void *pointer), (size, type, stride, pointer)) \
    X(void, glCompileShader, (GLuint shader), (shader)) \
    X(void, glCompressedTexImage2D, (GLenum target, GLint level, GLenum internalformat, GLsizei width, GLsizei height, GLint border, GLsizei imageSize, const GLvoid *data), (target, level, internalformat, width, height, border, imageSize, data)) \
    X(GLuint, glCreateProgram, (), ()) \
    X(GLuint, glCreateShader, (GLenum type), (type)) \
    X(void, glCullFace, (GLenum mode), (mode)) \
    X(void, glDeleteBuffers, (GLsizei n, const GLuint *buffers), (n, buffers)) \
    X(void, glDeleteFramebuffers, (GLsizei n, const GLuint *framebuffers), (n, framebuffers)) \
    X(void, glDeleteFramebuffersEXT, (GLsizei n, const GLuint *framebuffers), (n, framebuffers)) \
    X(void, glDeleteLists, (GLuint list, GLsizei range), (list, range)) \
    X(void, glDeleteProgram, (GLuint program), (program)) \
    X(void, glDeleteRenderbuffers, (GLsizei n, const GLuint *renderbuffers), (n, renderbuffers)) \
    X(void, glDeleteRenderbuffersEXT, (GLsizei n, const GLuint *renderbuffers), (n, renderbuffers)) \
    X(void, glDeleteShader, (GLuint shader), (shader)) \
    X(void, glDeleteTextures, (GLsizei n, const GLuint *textures), (n, textures)) \
    X(void, glDeleteVertexArrays, (GLsizei n, const GLuint *arrays), (n, arrays)) \
    X(void, glDepthFunc, (GLenum func), (func)) \
    X(void, glDepthMask, (GLboolean flag), (flag)) \
    X(void, glDisable, (GLenum cap), (cap)) \
    X(void, glDisableClientState, (GLenum cap), (cap)) \
    X(void, glDisableVertexAttribArray, (GLuint index), (index)) \
    X(void, glDrawArrays, (GLenum mode, GLint first, GLsizei count), (mode, first, count)) \
    X(void, glDrawBuffer, (GLenum mode), (mode)) \
    X(void, glDrawBuffers, (GLsizei n, const GLenum *bufs), (n, bufs)) \
    X(void, glDrawElements, (GLenum mode, GLsizei count, GLenum type, const void *indices), (mode, count, type, indices)) \
    X(void, glEnable, (GLenum cap), (cap)) \
    X(void, glEnableClientState, (GLenum cap), (cap)) \
    X(void, glEnableVertexAttribArray, (GLuint index), (index)) \
    X(void, glEnd, (), ()) \
    X(void, glEndList, (), ()) \
    X(void, glFramebufferRenderbuffer, (GLenum target, GLenum attachment, GLenum renderbuffertarget, GLuint renderbuffer), (target, attachment, renderbuffertarget, renderbuffer)) \
    X(void, glFramebufferRenderbufferEXT, (GLenum target, GLenum attachment, GLenum renderbuffertarget, GLuint renderbuffer), (target, attachment, renderbuffertarget, renderbuffer)) \
    X(void, glFramebufferTexture2D, (GLenum target, GLenum attachment, GLenum textarget, GLuint texture, GLint level), (target, attachment, textarget, texture, level)) \
    X(void, glFramebufferTexture2DEXT, (GLenum target, GLenum attachment, GLenum textarget, GLuint texture, GLint level), (target, attachment, textarget, texture, level)) \
    X(void, glFrontFace, (GLenum mode), (mode)) \
    X(void, glGenBuffers, (GLsizei n, GLuint *buffers), (n, buffers)) \
    X(void, glGenerateMipmap, (GLenum target), (target)) \
    X(void, glGenerateMipmapEXT, (GLenum target), (target)) \
    X(void, glGenFramebuffers, (GLsizei n, GLuint *framebuffers), (n, framebuffers)) \
    X(void, glGenFramebuffersEXT, (GLsizei n, GLuint *framebuffers), (n, framebuffers)) \
    X(GLuint, glGenLists, (GLsizei range), (range)) \
    X(void, glGenRenderbuffers, (GLsizei n, GLuint *renderbuffers), (n, renderbuffers)) \
    X(void, glGenRenderbuffersEXT, (GLsizei n, GLuint *renderbuffers), (n, renderbuffers)) \
    X(void, glGenTextures, (GLsizei n, GLuint *textures), (n, textures)) \
    X(void, glGenVertexArrays, (GLsizei n, GLuint *arrays), (n, arrays)) \
    X(void, glGetBufferParameteriv, (GLenum target, GLenum pname, GLint *params), (target, pname, params)) \
    X(GLenum, glGetError, (), ()) \
    X(void, glGetFloatv, (GLenum pname, GLfloat *params), (pname, params)) \
    X(void, glGetIntegerv, (GLenum pname, GLint *params), (pname, params)) \
    X(void, glGetProgramInfoLog, (GLuint program, GLsizei bufSize, GLsizei *length, GLchar *infoLog), (program, bufSize, length, infoLog)) \
    X(void, glGetProgramiv, (GLuint program, GLenum pname, GLint *params), (program, pname, params)) \
    X(void, glGetShaderInfoLog, (GLuint shader, GLsizei bufSize, GLsizei *length, GLchar *infoLog), (shader, bufSize, length, infoLog)) \
    X(void, glGetShaderiv, (GLuint shader, GLenum pname, GLint *params), (shader, pname, params)) \
    X(const GLubyte *, glGetString, (GLenum name), (name)) \
    X(const GLubyte *, glGetStringi, (GLenum name, GLuint index), (name, index)) \
    X(void, glGetTexLevelParameteriv, (GLenum target, GLint level, GLenum pname, GLint *params), (target, level, pname, params)) \
    X(void, glGetTexParameteriv, (GLenum target, GLenum pname, GLint *params), (target, pname, params)) \
    X(GLint, glGetUniformLocation, (GLuint program, const GLchar *name), (program, name)) \
    X(GLboolean, glIsEnabled, (GLenum cap), (cap)) \
    X(GLboolean, glIsTexture, (GLuint texture), (texture)) \
    X(void, glLinkProgram, (GLuint program), (program)) \
    X(void, glLoadIdentity, (), ()) \
    X(void, glLoadMatrixf, (const GLfloat *m), (m)) \
    X(void, glMatrixMode, (GLenum mode), (mode)) \
    X(void, glMultMatrixf, (const GLfloat *m), (m)) \
    X(void, glNewList, (GLuint list, GLenum mode), (list, mode)) \
    X(void, glOrtho, (GLdouble left, GLdouble right, GLdouble bottom, GLdouble top, GLdouble near_val, GLdouble far_val), (left, right, bottom, top, near_val, far_val)) \
    X(void, glPixelStorei, (GLenum pname, GLint param), (pname, param)) \
    X(void, glPolygonMode, (GLenum face, GLenum mode), (face, mode)) \
    X(void, glPopAttrib, (), ()) \
    X(void, glPopClientAttrib, (), ()) \
    X(void, glPopMatrix, (), ()) \
    X(void, glPushAttrib, (GLbitfield mask), (mask)) \
    X(void, glPushClientAttrib, (GLbitfield mask), (mask)) \
    X(void, glPushMatrix, (), ()) \
    X(void, glReadBuffer, (GLenum mode), (mode)) \
    X(void, glRenderbufferStorage, (GLenum target, GLenum internalformat, GLsizei width, GLsizei height), (target, internalformat, width, height)) \
    X(void, glRenderbufferStorageEXT, (GLenum target, GLenum internalformat, GLsizei width, GLsizei height), (target, internalformat, width, height)) \
    X(void, glRotatef, (GLfloat angle, GLfloat x, GLfloat y, GLfloat z), (angle, x, y, z)) \
    X(void, glScalef, (GLfloat x, GLfloat y, GLfloat z), (x, y, z)) \
    X(void, glScissor, (GLint x, GLint y, GLsizei width, GLsizei height), (x, y, width, height)) \
    X(void, glShadeModel, (GLenum mode), (mode)) \
    X(void, glShaderSource, (GLuint shader, GLsizei count, const GLchar *const *string, const GLint *length), (shader, count, string, length)) \
    X(void, glTexCoord2f, (GLfloat s, GLfloat t), (s, t)) \
    X(void, glTexCoordPointer, (GLint size, GLenum type, GLsizei stride, const GLvoid *ptr), (size, type, stride, ptr)) \
    X(void, glTexImage2D, (GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height, GLint border, GLenum format, GLenum type, const GLvoid *pixels), (target, level, internalFormat, width, height, border, format, type, pixels)) \
    X(void, glTexParameteri, (GLenum target, GLenum pname, GLint param), (target, pname, param)) \
    X(void, glTranslatef, (GLfloat x, GLfloat y, GLfloat z), (x, y, z)) \
    X(void, glUniform1f, (GLint location, GLfloat v0), (location, v0)) \
    X(void, glUniform1fv, (GLint location, GLsizei count, const GLfloat *value), (location, count, value)) \
    X(void, glUniform1i, (GLint location, GLint v0), (location, v0)) \
    X(void, glUniform2f, (GLint location, GLfloat v0, GLfloat v1), (location, v0, v1)) \
    X(void, glUniform3f, (GLint location, GLfloat v0, GLfloat v1, GLfloat v2), (location, v0, v1, v2)) \
    X(void, glUniform4f, (GLint location, GLfloat v0, GLfloat v1, GLfloat v2, GLfloat v3), (location, v0, v1, v2, v3)) \
    X(void, glUniformMatrix4fv, (GLint location, GLsizei count, GLboolean transpose, const GLfloat *value), (location, count, transpose, value)) \
    X(void, glUseProgram, (GLuint program), (program)) \
    X(void, glVertex2f, (GLfloat x, GLfloat y), (x, y)) \
    X(void, glVertexAttrib4f, (GLuint index, GLfloat x, GLfloat y, GLfloat z, GLfloat w), (index, x, y, z, w)) \
    X(void, glVertexAttrib4fv, (GLuint index, const GLfloat *v), (index, v)) \
    X(void, glVertexAttribPointer, (GLuint index, GLint size, GLenum type, GLboolean normalized, GLsizei stride, const void *pointer), (index, size, type, normalized, stride, pointer)) \
    X(void, glVertexPointer, (GLint size, GLenum type, GLsizei stride, const GLvoid *ptr), (size, type, stride, ptr)) \
    X(void, glViewport, (GLint x, GLint y, GLsizei width, GLsizei height), (x, y, width, height)) \
    X(GLint, gluBuild2DMipmaps, (GLenum target, GLint internalFormat, GLsizei width, GLsizei height, GLenum format, GLenum type, const void *data), (target, internalFormat, width, height, format, type, data)) \
    X(const GLubyte *, gluErrorString, (GLenum error), (error)) \
    X(void, gluPerspective, (GLdouble fovy, GLdouble aspect, GLdouble zNear, GLdouble zFar), (fovy, aspect, zNear, zFar))


namespace {

// Numbers the entry points from 0 in list order: kind_glActiveTexture is 0, kind_glAttachShader is
// 1, and kindCount, which follows the last entry, equals the length of the list. Inserting an
// entry shifts the numbers of those after it, so a kind means something only within one build;
// anything that is kept, such as the census TSV, should carry the name instead.
enum Kind {
#define BENCH_KIND(ret, name, params, args) kind_##name,
    // The parameter list and the argument list of an entry are wrapped in parentheses, so their
    // commas do not split them and each arrives as one macro argument, ignored here. The comma in
    // the expansion separates the enumerators and lets kindCount follow.
    BENCH_COUNTED_GL_CALLS(BENCH_KIND)
#undef BENCH_KIND
    kindCount
};

// Built from the same list in the same order as Kind, so kindNames[kind_glClear] is "glClear"
// without a table kept by hand. Being the literal symbol name, the text also matches what
// libraryDefinition looks up.
const char* const kindNames[] = {
#define BENCH_NAME(ret, name, params, args) #name,
    BENCH_COUNTED_GL_CALLS(BENCH_NAME)
#undef BENCH_NAME
};

// One counter per kind, raised by the wrappers and cleared only by resetCallCounts. These are
// plain integers without any locking, so the counts are exact as long as GL calls, resets and
// reads do not overlap on different threads.
uint64_t counts[kindCount] = {};

// The definition in libGL or libGLU, opened by name: this executable need not link either
// (its own definitions satisfy every reference), and the plug-in's copies are not global.
template <typename Fn>
Fn libraryDefinition(const char* name) {
    // Function-local statics of a template exist once for each Fn, so entry points of the same
    // signature share a pair of handles and another signature opens its own. Opening a library
    // again yields the handle already loaded and raises its reference count. The handles are never
    // closed, which keeps the addresses found through them valid for the rest of the process.
    static void* const gl = dlopen("libGL.so.1", RTLD_NOW | RTLD_LOCAL);
    // Opened even when a gl name is wanted. If this library is absent the handle is null, which
    // matters only once a glu name is looked up.
    static void* const glu = dlopen("libGLU.so.1", RTLD_NOW | RTLD_LOCAL);
    // The comparison is case-sensitive, and that is what separates the two libraries:
    // "gluPerspective" begins with "glu" and goes to GLU, while "glUniform1f" and "glUseProgram"
    // begin with "glU" and go to GL. A comparison that ignored case would send the uniform calls
    // to the wrong library.
    void* library = std::strncmp(name, "glu", 3) == 0 ? glu : gl;
    // Searching through a library's own handle matters: a search of the global scope could find
    // the wrapper of that name in this executable, which would then call itself without end.
    void* found = library != nullptr ? dlsym(library, name) : nullptr;
    // Without a real definition the wrapper has nothing to forward to, and a made-up result would
    // falsify the run, so the process ends here. This happens at the first call of the entry
    // point, not at start-up, so a listed name that the library lacks does no harm until it is
    // called.
    if (found == nullptr) std::abort();
    return reinterpret_cast<Fn>(found);
}

}  // namespace

namespace benchgl {

// Valid kinds run from 0 to one less than this. It is fixed at compile time, so a table sized with
// it stays large enough for the whole run.
int callKinds() { return kindCount; }

// A kind outside the range gives an empty string rather than null, so the result can go straight
// to a %s. The string is a literal and must not be freed.
const char* callName(int kind) { return kind >= 0 && kind < kindCount ? kindNames[kind] : ""; }

// The inverse of callName, by linear search, so it suits looking up a kind once rather than inside
// measured work.
int callKind(const char* name) {
    // Names must match in full: "glBindFramebuffer" and "glBindFramebufferEXT" are two kinds, and
    // calls made through one do not show in the count of the other.
    for (int kind = 0; kind < kindCount; ++kind)
        if (std::strcmp(kindNames[kind], name) == 0) return kind;
    // Not a valid index, yet harmless when passed on: callName(-1) gives "" and callCount(-1)
    // gives 0. An unlisted name therefore reads as zero calls, and only this value tells it apart
    // from a listed one that was not called.
    return -1;
}

// Calls of this kind since the last reset, or since the process began if there was none.
uint64_t callCount(int kind) { return kind >= 0 && kind < kindCount ? counts[kind] : 0; }

// Summed on demand, so a wrapper has only one counter to raise. After two calls of glEnable and
// three of glBindTexture the total is 5. An entry point outside the list adds nothing; glFinish is
// one, so the glFinish that ends a rig's frame does not enter the frame's total.
uint64_t totalCalls() {
    uint64_t total = 0;
    for (uint64_t n : counts) total += n;
    return total;
}

// Clears the counts only; the library addresses already found by the wrappers stay, so calls after
// a reset do not repeat the lookup. Run it directly before the work to be measured, as earlier
// calls, including those of the host and the floor, are in the same counters.
void resetCallCounts() {
    for (uint64_t& n : counts) n = 0;
}

}  // namespace benchgl

extern "C" {

// Defines an entry point under its own name with C linkage, since a module's import is matched by
// that plain symbol name. The real address is looked up on the first call and kept in a static, so
// work that is first to use an entry point also pays for the lookup; settling frames drawn
// beforehand absorb much of this. The count goes up before forwarding because the return ends the
// function, and "return real args" serves void entries too, as C++ allows returning a void
// expression. For glClear it becomes "return real (mask)".
#define BENCH_WRAPPER(ret, name, params, args)                                    \
    ret name params {                                                             \
        static const auto real = libraryDefinition<decltype(&name)>(#name); \
        ++counts[kind_##name];                                                    \
        return real args;                                                         \
    }
// Here decltype(&name) takes the pointer type from the GL headers' declaration, so the looked-up
// address is called with exactly the header's signature. The entries need no separator, as each
// expands to a complete function definition.
BENCH_COUNTED_GL_CALLS(BENCH_WRAPPER)
#undef BENCH_WRAPPER

}  // extern "C"
