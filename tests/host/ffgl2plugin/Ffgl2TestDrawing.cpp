// Draws one quad over the whole viewport with a single shader program that has three looks: the
// first input tinted, a plain colour, or two inputs side by side. create() needs a current GL
// context and must succeed before draw(), and release() deletes what it made. draw() sets its
// uniforms on each call and unbinds what it bound, except where a fault flag tells it to leave
// state behind.
#define GL_GLEXT_PROTOTYPES 1
#include "Ffgl2TestDrawing.h"

#include <GL/glext.h>

namespace ffgl2test {

namespace {

const char* const vertexSource = R"(#version 410 core
layout(location = 0) in vec2 corner;
out vec2 position;
void main() {
    position = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The quad's corners as a triangle strip, in 0..1.
const float corners[8] = {0, 0, 1, 0, 0, 1, 1, 1};

// Strength blends from the untouched picture at 0 to the full product at 1: red 0.8 with colour
// 0.5 at strength 0.5 gives 0.6.
const char* const fragmentSource = R"(#version 410 core
uniform int look;
uniform vec4 colour;
uniform float strength;
uniform float split;
uniform vec4 inputPart;  // the part of the storage each picture fills: s, t of input 0, then of input 1
uniform sampler2D input0;
uniform sampler2D input1;
in vec2 position;
out vec4 fragment;
void main() {
    vec4 first = texture(input0, position * inputPart.xy);
    if (look == 0) fragment = mix(first, first * colour, strength);
    else if (look == 1) fragment = colour;
    else fragment = position.x < split ? first : texture(input1, position * inputPart.zw);
}
)";

GLuint compile(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled == GL_TRUE) return shader;
    glDeleteShader(shader);
    return 0;
}

void bindInput(GLenum unit, const FFGLTextureStruct* input) {
    glActiveTexture(unit);
    glBindTexture(GL_TEXTURE_2D, input != nullptr ? input->Handle : 0);
}

// A picture 640 wide in storage 1024 wide gives 0.625, so the quad's far edge meets the picture's
// edge and not the padding. Zero storage counts as filled, which avoids dividing by zero.
float part(FFUInt32 size, FFUInt32 storage) {
    return storage > 0 ? float(size) / float(storage) : 1.0f;
}

}  // namespace

bool Drawing::create() {
    const GLuint vertex = compile(GL_VERTEX_SHADER, vertexSource);
    const GLuint fragment = compile(GL_FRAGMENT_SHADER, fragmentSource);
    if (vertex != 0 && fragment != 0) {
        program = glCreateProgram();
        glAttachShader(program, vertex);
        glAttachShader(program, fragment);
        glLinkProgram(program);
    }
    // Attached shaders live on until the program goes, and a 0 from a failed compile is ignored.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    if (program != 0) glGetProgramiv(program, GL_LINK_STATUS, &linked);
    // Still false when no program was created, so compile and link failures both leave here.
    if (linked != GL_TRUE) {
        release();
        return false;
    }
    // Sampler units stay with the program, so they are set once; they must match the units draw()
    // binds.
    glUseProgram(program);
    glUniform1i(glGetUniformLocation(program, "input0"), 0);
    glUniform1i(glGetUniformLocation(program, "input1"), 1);
    glUseProgram(0);
    glGenVertexArrays(1, &vertexArray);
    glGenBuffers(1, &cornerBuffer);
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, cornerBuffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    // The vertex array remembers the buffer bound at this moment, so draw() needs only the vertex
    // array.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glEnableVertexAttribArray(0);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return vertexArray != 0 && cornerBuffer != 0;
}

void Drawing::release() {
    if (program != 0) glDeleteProgram(program);
    if (vertexArray != 0) glDeleteVertexArrays(1, &vertexArray);
    if (cornerBuffer != 0) glDeleteBuffers(1, &cornerBuffer);
    program = vertexArray = cornerBuffer = 0;
}

void Drawing::draw(Look look, FFGLTextureStruct* const* inputs, FFUInt32 inputCount, const float colour[4],
                   float strength, float split, const DrawingFaults& faults) {
    const FFGLTextureStruct* first = inputCount > 0 ? inputs[0] : nullptr;
    const FFGLTextureStruct* second = inputCount > 1 ? inputs[1] : nullptr;
    glUseProgram(program);
    glUniform1i(glGetUniformLocation(program, "look"), static_cast<GLint>(look));
    glUniform4fv(glGetUniformLocation(program, "colour"), 1, colour);
    glUniform1f(glGetUniformLocation(program, "strength"), strength);
    glUniform1f(glGetUniformLocation(program, "split"), split);
    glUniform4f(glGetUniformLocation(program, "inputPart"), first ? part(first->Width, first->HardwareWidth) : 1.0f,
                first ? part(first->Height, first->HardwareHeight) : 1.0f,
                second ? part(second->Width, second->HardwareWidth) : 1.0f,
                second ? part(second->Height, second->HardwareHeight) : 1.0f);
    // Unit 0 comes last, here and when unbinding, so that it is left as the active unit.
    bindInput(GL_TEXTURE1, second);
    bindInput(GL_TEXTURE0, first);
    glBindVertexArray(vertexArray);
    // This binding is not part of the vertex array's state, so it outlasts the unbinding below.
    if (faults.leavesArrayBuffer) glBindBuffer(GL_ARRAY_BUFFER, cornerBuffer);
    if (faults.leavesBlending) glEnable(GL_BLEND);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    if (!faults.leavesVertexArray) glBindVertexArray(0);
    bindInput(GL_TEXTURE1, nullptr);
    bindInput(GL_TEXTURE0, nullptr);
    if (!faults.leavesProgram) glUseProgram(0);
}

}  // namespace ffgl2test
