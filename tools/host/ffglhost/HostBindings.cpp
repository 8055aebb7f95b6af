/*
 * Makes and binds the objects that a host may have bound when it calls a plug-in. bindHostObject
 * creates an object on its first request, stores its name in the shared `objects` and uses that
 * one again later. The helpers that make objects save and restore the bindings they touch, so only
 * the requested binding changes. Vertex array objects hold the index buffer binding, which is why
 * the order of calls matters both when binding and in unbindHostObjects. The feature queries
 * decide which bindings the current context can take at all.
 */
#include "ffglhost/HostBindings.h"

#include "ffglhost/CurrentGLProfile.h"
#include "gfx/GLEntryPoints.h"

#include <cstring>
#include <vector>

namespace ffglhost {
namespace {

// 65536 bytes, enough for 8192 vertices of two 4-byte floats as the vertex array object reads
// them.
constexpr GLsizeiptr bufferBytes = 1 << 16;
constexpr unsigned char bufferByte = 0x5A;

// A name of 0 means not made yet, as GL does not generate 0 as an object name.
struct HostObjects {
    GLuint unpackBuffer = 0;
    GLuint packBuffer = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLuint program = 0;
    GLuint vertexArray = 0;
    GLuint readFramebuffer = 0;
    GLuint readTexture = 0;
};
// One set for the whole program; the names belong to the context that was current when they were
// made.
HostObjects objects;

// Looks for the whole name between spaces or the ends of the list, since one extension's name can
// begin another's: "GL_EXT_texture" is refused inside "GL_EXT_texture3D" because a 3 follows it. A
// null list gives false. Callers test for a core context first, where this form of the query is an
// error.
bool listsExtension(const char* name) {
    const char* list = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    const size_t length = std::strlen(name);
    for (const char* at = list; at != nullptr && (at = std::strstr(at, name)) != nullptr; at += length) {
        const bool starts = at == list || at[-1] == ' ';
        const bool ends = at[length] == ' ' || at[length] == '\0';
        if (starts && ends) return true;
    }
    return false;
}

GLint bound(GLenum binding) {
    GLint name = 0;
    glGetIntegerv(binding, &name);
    return name;
}

// `buffer`, made first when it is 0: `bufferBytes` bytes of `bufferByte`. The target's binding
// is left as it was.
GLuint madeBuffer(GLenum target, GLenum binding, GLuint& buffer) {
    if (buffer != 0) return buffer;
    const GLint last = bound(binding);
    const std::vector<unsigned char> bytes(bufferBytes, bufferByte);
    glGenBuffers(1, &buffer);
    glBindBuffer(target, buffer);
    glBufferData(target, bufferBytes, bytes.data(), GL_STATIC_DRAW);
    glBindBuffer(target, GLuint(last));
    return buffer;
}

GLuint makeShader(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    // The null length array makes GL read the source up to its terminating zero.
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

// A core context has no fixed-function matrices or fragment colour: there the program takes
// attribute 0 as the position, as the host's vertex array object gives it.
GLuint makeMagentaProgram() {
    const bool core = currentContextIsCore();
    const GLuint vertex = makeShader(
        GL_VERTEX_SHADER, core ? "#version 410 core\nlayout(location = 0) in vec4 position;\n"
                                 "void main() { gl_Position = position; }"
                               : "void main() { gl_Position = ftransform(); }");
    const GLuint fragment = makeShader(
        GL_FRAGMENT_SHADER, core ? "#version 410 core\nout vec4 colour;\n"
                                   "void main() { colour = vec4(1.0, 0.0, 1.0, 1.0); }"
                                 : "void main() { gl_FragColor = vec4(1.0, 0.0, 1.0, 1.0); }");
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // Shaders still attached are only marked for deletion here and go away together with the
    // program, so the program name is all there is to keep.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    return program;
}

// Attribute 0 (the vertex position where it is enabled) and the indices from the host's
// buffers; the vertex array object binding and the array buffer binding are left as they were.
GLuint makeVertexArray() {
    // Both buffers are made before the new vertex array object is bound; otherwise the index
    // buffer binding that madeBuffer saves and restores would be the new object's.
    const GLuint vertexBuffer = madeBuffer(GL_ARRAY_BUFFER, GL_ARRAY_BUFFER_BINDING, objects.vertexBuffer);
    const GLuint indexBuffer =
        madeBuffer(GL_ELEMENT_ARRAY_BUFFER, GL_ELEMENT_ARRAY_BUFFER_BINDING, objects.indexBuffer);
    const GLint lastVertexArray = bound(GL_VERTEX_ARRAY_BINDING);
    const GLint lastArrayBuffer = bound(GL_ARRAY_BUFFER_BINDING);
    GLuint vertexArray = 0;
    glGenVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    // Captures the array buffer bound at this moment, with the null pointer as offset 0 into it,
    // so restoring that binding below leaves the attribute intact.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glEnableVertexAttribArray(0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    // Leaving the object first keeps its index buffer in place, and the previous object brings
    // back its own, so no index binding has to be restored.
    glBindVertexArray(GLuint(lastVertexArray));
    glBindBuffer(GL_ARRAY_BUFFER, GLuint(lastArrayBuffer));
    return vertexArray;
}

// A complete framebuffer with a 4 × 4 colour texture; the texture and framebuffer bindings are
// left as they were.
void makeReadFramebuffer() {
    const GLint lastTexture = bound(GL_TEXTURE_BINDING_2D);
    const GLint lastRead = bound(GL_READ_FRAMEBUFFER_BINDING);
    glGenTextures(1, &objects.readTexture);
    glBindTexture(GL_TEXTURE_2D, objects.readTexture);
    // With a pixel-unpack buffer bound, as when setHostState makes this object, the null pointer
    // means offset 0 and the 4 × 4 × 4 = 64 bytes come from that buffer; with none bound the
    // contents are undefined.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glBindTexture(GL_TEXTURE_2D, GLuint(lastTexture));
    glGenFramebuffers(1, &objects.readFramebuffer);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, objects.readFramebuffer);
    const GLuint texture = objects.readTexture;
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(lastRead));
}

// Buffers need no feature query, so this reports success in each case; the bool lets
// bindHostObject return it directly.
bool bindBuffer(GLenum target, GLenum binding, GLuint& buffer) {
    glBindBuffer(target, madeBuffer(target, binding, buffer));
    return true;
}

}  // namespace

const char* bindingName(HostBinding binding) {
    switch (binding) {
    case HostBinding::PixelUnpackBuffer: return "pixel-unpack buffer";
    case HostBinding::PixelPackBuffer: return "pixel-pack buffer";
    case HostBinding::ArrayBuffer: return "vertex buffer";
    case HostBinding::ElementArrayBuffer: return "index buffer";
    case HostBinding::Program: return "program";
    case HostBinding::VertexArrayObject: return "vertex array object";
    case HostBinding::ReadFramebuffer: return "read framebuffer";
    }
    return "?";
}

bool hasSeparateReadFramebuffer() {
    return currentContextIsCore() || listsExtension("GL_EXT_framebuffer_blit") || listsExtension("GL_ARB_framebuffer_object");
}

bool hasVertexArrayObjects() {
    return currentContextIsCore() || listsExtension("GL_ARB_vertex_array_object");
}

bool hasRectangleTextures() {
    return currentContextIsCore() || listsExtension("GL_ARB_texture_rectangle");
}

// False means that the context lacks the feature and nothing was made or bound. An index buffer
// goes into whichever vertex array object is bound at the time, so a caller who wants both binds
// the vertex array object first.
bool bindHostObject(HostBinding binding) {
    switch (binding) {
    case HostBinding::PixelUnpackBuffer:
        return bindBuffer(GL_PIXEL_UNPACK_BUFFER, GL_PIXEL_UNPACK_BUFFER_BINDING, objects.unpackBuffer);
    case HostBinding::PixelPackBuffer:
        return bindBuffer(GL_PIXEL_PACK_BUFFER, GL_PIXEL_PACK_BUFFER_BINDING, objects.packBuffer);
    case HostBinding::ArrayBuffer:
        return bindBuffer(GL_ARRAY_BUFFER, GL_ARRAY_BUFFER_BINDING, objects.vertexBuffer);
    case HostBinding::ElementArrayBuffer:
        return bindBuffer(GL_ELEMENT_ARRAY_BUFFER, GL_ELEMENT_ARRAY_BUFFER_BINDING, objects.indexBuffer);
    case HostBinding::Program:
        if (objects.program == 0) objects.program = makeMagentaProgram();
        glUseProgram(objects.program);
        return true;
    case HostBinding::VertexArrayObject:
        if (!hasVertexArrayObjects()) return false;
        if (objects.vertexArray == 0) objects.vertexArray = makeVertexArray();
        glBindVertexArray(objects.vertexArray);
        return true;
    case HostBinding::ReadFramebuffer:
        if (!hasSeparateReadFramebuffer()) return false;
        if (objects.readFramebuffer == 0) makeReadFramebuffer();
        glBindFramebuffer(GL_READ_FRAMEBUFFER, objects.readFramebuffer);
        return true;
    }
    return false;
}

void unbindHostObjects() {
    // Has to precede the buffers: unbinding the index buffer with the host's object still bound
    // would take it out of that object, which is made only once.
    if (hasVertexArrayObjects()) glBindVertexArray(0);
    for (GLenum target : {GL_PIXEL_UNPACK_BUFFER, GL_PIXEL_PACK_BUFFER, GL_ARRAY_BUFFER, GL_ELEMENT_ARRAY_BUFFER})
        glBindBuffer(target, 0);
    glUseProgram(0);
    // The read side returns to the framebuffer that is bound for drawing, not to 0: with 5 bound
    // for drawing, reads come from 5 again.
    if (hasSeparateReadFramebuffer())
        glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(bound(GL_DRAW_FRAMEBUFFER_BINDING)));
}

}  // namespace ffglhost
