#include "ffglhost/GLNameCensus.h"

#include "ffglhost/CurrentGLProfile.h"
#include "ffglhost/HostBindings.h"

#include "gfx/GLEntryPoints.h"

#include <algorithm>

namespace ffglhost {
namespace {

// GL hands out names above the largest in use, so one object made under a name far up (a
// host's bogus name bound by mistake) moves every later name there: the census reads the names
// near 1 and those just below the limit, not the empty millions between.
constexpr GLuint scannedAtEachEnd = 1 << 16;

constexpr GLObjectKind kinds[] = {GLObjectKind::Texture,         GLObjectKind::Framebuffer,
                                  GLObjectKind::Renderbuffer,    GLObjectKind::ProgramOrShader,
                                  GLObjectKind::Buffer,          GLObjectKind::VertexArray,
                                  GLObjectKind::DisplayList};

const char* kindName(GLObjectKind kind) {
    switch (kind) {
    case GLObjectKind::Texture: return "texture";
    case GLObjectKind::Framebuffer: return "framebuffer";
    case GLObjectKind::Renderbuffer: return "renderbuffer";
    case GLObjectKind::ProgramOrShader: return "program or shader";
    case GLObjectKind::Buffer: return "buffer";
    case GLObjectKind::VertexArray: return "vertex array object";
    case GLObjectKind::DisplayList: return "display list";
    }
    return "?";
}

bool isAlive(GLObjectKind kind, GLuint name) {
    switch (kind) {
    case GLObjectKind::Texture: return glIsTexture(name);
    case GLObjectKind::Framebuffer: return glIsFramebufferEXT(name);
    case GLObjectKind::Renderbuffer: return glIsRenderbufferEXT(name);
    case GLObjectKind::ProgramOrShader: return glIsProgram(name) || glIsShader(name);
    case GLObjectKind::Buffer: return glIsBuffer(name);
    case GLObjectKind::VertexArray: return glIsVertexArray(name);
    case GLObjectKind::DisplayList: return glIsList(name);
    }
    return false;
}

}  // namespace

GLuint& GLNames::operator[](GLObjectKind kind) {
    switch (kind) {
    case GLObjectKind::Texture: return texture;
    case GLObjectKind::Framebuffer: return framebuffer;
    case GLObjectKind::Renderbuffer: return renderbuffer;
    case GLObjectKind::ProgramOrShader: return programOrShader;
    case GLObjectKind::Buffer: return buffer;
    case GLObjectKind::VertexArray: return vertexArray;
    case GLObjectKind::DisplayList: break;
    }
    return displayList;
}

GLuint GLNames::operator[](GLObjectKind kind) const {
    // Reuses the other operator; the cast is harmless because the result is only read and returned
    // by value.
    return const_cast<GLNames&>(*this)[kind];
}

GLNames nextNames() {
    GLNames names;
    glGenTextures(1, &names.texture);
    glDeleteTextures(1, &names.texture);
    // Generated names become objects only when bound; the probes need not.
    glGenFramebuffersEXT(1, &names.framebuffer);
    glDeleteFramebuffersEXT(1, &names.framebuffer);
    glGenRenderbuffersEXT(1, &names.renderbuffer);
    glDeleteRenderbuffersEXT(1, &names.renderbuffer);
    const GLuint program = glCreateProgram();
    const GLuint shader = glCreateShader(GL_FRAGMENT_SHADER);
    names.programOrShader = std::max(program, shader);
    glDeleteShader(shader);
    glDeleteProgram(program);
    glGenBuffers(1, &names.buffer);
    glDeleteBuffers(1, &names.buffer);
    // A vertex array object counts once bound, as every one a draw uses is.
    if (currentContextIsCore() || hasVertexArrayObjects()) {
        glGenVertexArrays(1, &names.vertexArray);
        glDeleteVertexArrays(1, &names.vertexArray);
    }
    // A core context has no display lists: their census stays empty.
    if (currentContextIsCore()) return names;
    names.displayList = glGenLists(1);
    glDeleteLists(names.displayList, 1);
    return names;
}

GLNames largest(const GLNames& a, const GLNames& b) {
    GLNames names;
    for (GLObjectKind kind : kinds) names[kind] = std::max(a[kind], b[kind]);
    return names;
}

GLNameCensus::GLNameCensus(const GLNames& limit) {
    for (GLObjectKind kind : kinds) {
        const GLuint top = limit[kind];
        const GLuint lowEnd = std::min(top, scannedAtEachEnd);
        // A limit of 100 is scanned whole. For 1000000, the scan covers 1 to 65536, then jumps to
        // 934464 and runs to the limit. Up to 131072 nothing is skipped.
        const GLuint highStart = top > 2 * scannedAtEachEnd ? top - scannedAtEachEnd : lowEnd + 1;
        // A limit of 0 scans nothing. Names are added in ascending order, which the binary search
        // in leftSince() depends on.
        for (GLuint name = 1; name <= top; name = name == lowEnd ? std::max(highStart, name + 1) : name + 1)
            if (isAlive(kind, name)) alive[static_cast<int>(kind)].push_back(name);
    }
}

// Gives a list such as "texture 7, framebuffer 2", or an empty text when nothing new is alive.
// Objects that have gone since `before` are not mentioned.
std::string GLNameCensus::leftSince(const GLNameCensus& before) const {
    std::string left;
    for (GLObjectKind kind : kinds) {
        const auto& was = before.alive[static_cast<int>(kind)];
        for (GLuint name : alive[static_cast<int>(kind)]) {
            if (std::binary_search(was.begin(), was.end(), name)) continue;
            left += (left.empty() ? "" : ", ") + std::string(kindName(kind)) + " " + std::to_string(name);
        }
    }
    return left;
}

}  // namespace ffglhost
