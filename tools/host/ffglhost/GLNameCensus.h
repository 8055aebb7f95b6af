#pragma once
// Which GL object names are alive: textures, framebuffers, renderbuffers, programs and shaders
// (one name space in GL 2.1), buffers, vertex array objects (where the context has them) and
// display lists (none in a core context). A census taken before and one taken after a
// run over the same name range tell every object the run made and left behind.
#include "gfx/GLEntryPoints.h"

#include <string>
#include <vector>

namespace ffglhost {

enum class GLObjectKind { Texture, Framebuffer, Renderbuffer, ProgramOrShader, Buffer, VertexArray, DisplayList };
constexpr int glObjectKinds = 7;

struct GLNames {
    GLuint texture = 0;
    GLuint framebuffer = 0;
    GLuint renderbuffer = 0;
    GLuint programOrShader = 0;
    GLuint buffer = 0;
    GLuint vertexArray = 0;
    GLuint displayList = 0;

    GLuint& operator[](GLObjectKind kind);
    GLuint operator[](GLObjectKind kind) const;
};

// The names GL hands out next, one of each kind; each probe object is deleted again. Leaves
// the texture, framebuffer and renderbuffer bindings as it found them.
GLNames nextNames();
// The larger of each kind.
GLNames largest(const GLNames& a, const GLNames& b);

class GLNameCensus {
public:
    // The live names of every kind from 1 up to `limit` of that kind (inclusive; of a range
    // over 131072 names, the first and the last 65536). No GL state changes (glIs… queries
    // only).
    explicit GLNameCensus(const GLNames& limit);

    // "texture 12, display list 40", the objects alive here and not in `before`; empty when
    // none was left behind.
    std::string leftSince(const GLNameCensus& before) const;

private:
    std::vector<GLuint> alive[glObjectKinds];
};

}  // namespace ffglhost
