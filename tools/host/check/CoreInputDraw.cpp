/*
 * Draws a texture over a framebuffer with a small shader program, for contexts without fixed
 * function. create() has to succeed before draw(), and the context it ran in must be current for
 * draw() and for the destructor, which deletes the program and the vertex array.
 */
#include "check/CoreInputDraw.h"

#include "gfx/GLEntryPoints.h"

namespace ffglhost {

namespace {

// One triangle twice the viewport's size covers it: corners (-1, -1), (3, -1) and (-1, 3).
const char* const vertexSource = R"(#version 410 core
out vec2 position;
void main() {
    position = vec2(gl_VertexID == 1 ? 2.0 : 0.0, gl_VertexID == 2 ? 2.0 : 0.0);
    gl_Position = vec4(position * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The sampler is never set: a uniform starts at 0 after linking, which is the unit draw() binds
// the input to.
const char* const fragmentSource = R"(#version 410 core
uniform sampler2D picture;
in vec2 position;
out vec4 colour;
void main() {
    colour = texture(picture, position);
}
)";

GLuint shader(GLenum kind, const char* source) {
    const GLuint name = glCreateShader(kind);
    glShaderSource(name, 1, &source, nullptr);
    // The compile status is not read here: a shader that fails to compile makes the link fail,
    // which create() reports.
    glCompileShader(name);
    return name;
}

}  // namespace

CoreInputDraw::~CoreInputDraw() {
    // Names still 0 mean create() never ran, and then no GL call is made.
    if (program != 0) glDeleteProgram(program);
    if (vertexArray != 0) glDeleteVertexArrays(1, &vertexArray);
}

bool CoreInputDraw::create() {
    const GLuint vertex = shader(GL_VERTEX_SHADER, vertexSource);
    const GLuint fragment = shader(GL_FRAGMENT_SHADER, fragmentSource);
    program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // An attached shader is only marked for deletion and goes with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    // The shader reads gl_VertexID and no attributes, but a core context refuses to draw without a
    // vertex array bound.
    glGenVertexArrays(1, &vertexArray);
    return linked == GL_TRUE && vertexArray != 0;
}

void CoreInputDraw::draw(const HostFramebuffer& target, const HostTexture& input) const {
    target.bind();
    glUseProgram(program);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, input.name());
    glBindVertexArray(vertexArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glUseProgram(0);
    glFinish();
}

}  // namespace ffglhost
