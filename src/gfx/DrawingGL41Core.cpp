// The drawing seam on OpenGL 4.1 core: every draw streams its arrays into the buffers of the
// user's vertex array object and runs the caller's program or a built-in one, with the transform
// (projection times model-view, as the fixed-function pipeline multiplies them) as the uniform
// qvTransform. Between begin and end this file keeps the transform, the colour, the program chosen
// and whether unit 0 has a texture; nothing of it outlives end.
#include "gfx/Drawing.h"

#include "gfx/GLEntryPoints.h"
#include "gfx/ShaderPrelude.h"
#include "gfx/TextureBindingLog.h"
#include "util/Debug.h"

namespace RAVav {
namespace drawing {

namespace {

// Nothing here binds or queries attribute locations, so a program's vertex inputs must sit at
// these indices, a caller's program included.
enum Attribute : GLuint { kPosition = 0, kTexCoord = 1, kColour = 2 };

// Looked up by name in built-in and caller's programs alike. A program without it yields location
// -1, which glUniformMatrix4fv ignores.
const char* const kTransformUniform = "qvTransform";

// The built-in program, on the shader prelude: the texture on unit 0 (when one is bound) times
// the colour, the colour interpolated or, in the flat variant, each triangle's last vertex's.
const char* const kInterpolation[2] = {"#define INTERPOLATION smooth\n", "#define INTERPOLATION flat\n"};
const char* const kVertexShader =
    "VARYING vec2 texCoord;\n"
    "INTERPOLATION VARYING vec4 colour;\n"
    "void main() { gl_Position = qvTransform * qvPosition; texCoord = qvTexCoord; colour = qvColour; }\n";
// The clamp flags work per axis: with qvClampS set, x = 1.2 is sampled at 1.0, otherwise 1.2 goes
// on to the texture's own wrap mode.
const char* const kFragmentShader =
    "VARYING vec2 texCoord;\n"
    "INTERPOLATION VARYING vec4 colour;\n"
    "uniform sampler2D texture;\n"
    "uniform bool qvTextured;\n"
    "uniform bool qvClampS;\n"
    "uniform bool qvClampT;\n"
    "void main() {\n"
    "    vec2 at = vec2(qvClampS ? clamp(texCoord.x, 0.0, 1.0) : texCoord.x,\n"
    "                   qvClampT ? clamp(texCoord.y, 0.0, 1.0) : texCoord.y);\n"
    "    FRAGMENT_COLOUR = qvTextured ? texture2D(texture, at) * colour : colour;\n"
    "}\n";

// Locations start at -1, which the glUniform calls silently ignore, and are filled in by link once
// the program has linked.
struct BuiltInProgram {
    GLuint name = 0;
    GLint transform = -1;
    GLint textured = -1;
    GLint clampS = -1;
    GLint clampT = -1;
};

}  // namespace

// One set of buffers serves every draw, since each draw replaces their contents. The two programs
// differ only in how the colour is interpolated.
class Resources {
public:
    GLuint vertexArray = 0;
    GLuint arrayBuffer = 0;
    GLuint elementBuffer = 0;
    BuiltInProgram smooth;
    BuiltInProgram flat;
};

namespace {

// Non-null only between begin and end. There is one such state for all users, so a second begin
// replaces the first user's resources, matrices and colour.
Resources* current = nullptr;
Matrix4 projectionMatrix = Matrix4::identity();
Matrix4 modelViewMatrix = Matrix4::identity();
float currentColour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
GLuint chosenProgram = 0;
// Becomes qvTextured in the built-in programs. Only bindTexture and unbindTexture keep it up to
// date, so a texture bound by a direct GL call is not noticed.
bool unit0Textured = false;

// Returns 0 on failure, after printing the log. The prelude goes first so that what it supplies to
// the body, such as VARYING, is in force there; null lengths mean that each part is
// null-terminated.
GLuint compile(GLenum stage, const char* body, bool flatColours) {
    const GLuint shader = glCreateShader(stage);
    const char* parts[] = {shaderPrelude(stage == GL_FRAGMENT_SHADER), kInterpolation[flatColours ? 1 : 0], body};
    glShaderSource(shader, 3, parts, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled == GL_TRUE) return shader;
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    QV::debugPrint("The built-in drawing program does not compile: %s\n", log);
    glDeleteShader(shader);
    return 0;
}

// The program name is stored before anything can fail, so that after a false return
// destroyResources still finds it and deletes it.
bool link(BuiltInProgram& program, bool flatColours) {
    const GLuint vertex = compile(GL_VERTEX_SHADER, kVertexShader, flatColours);
    const GLuint fragment = compile(GL_FRAGMENT_SHADER, kFragmentShader, flatColours);
    program.name = glCreateProgram();
    if (vertex) glAttachShader(program.name, vertex);
    if (fragment) glAttachShader(program.name, fragment);
    glLinkProgram(program.name);
    // An attached shader is only marked for deletion and lives as long as the program holds it;
    // name 0, from a failed compile, is ignored.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(program.name, GL_LINK_STATUS, &linked);
    if (!vertex || !fragment || linked != GL_TRUE) return false;
    program.transform = glGetUniformLocation(program.name, kTransformUniform);
    program.textured = glGetUniformLocation(program.name, "qvTextured");
    program.clampS = glGetUniformLocation(program.name, "qvClampS");
    program.clampT = glGetUniformLocation(program.name, "qvClampT");
    // glUniform1i writes to the program in use, so the program is made current briefly. The
    // sampler stays on unit 0 from then on and needs no setting per draw.
    glUseProgram(program.name);
    glUniform1i(glGetUniformLocation(program.name, uniformNameInProgram("texture")), 0);
    glUseProgram(0);
    return true;
}

// Of `values` only null or not matters: null disables the array, and the draw then takes the
// attribute's constant value. `offset` counts bytes into the buffer bound to GL_ARRAY_BUFFER,
// which must be bound before this call.
void pointAttribute(Attribute attribute, int size, const float* values, size_t offset) {
    if (!values) {
        glDisableVertexAttribArray(attribute);
        return;
    }
    glVertexAttribPointer(attribute, size, GL_FLOAT, GL_FALSE, 0, reinterpret_cast<const void*>(offset));
    glEnableVertexAttribArray(attribute);
}

// GL 2.1's GL_CLAMP, which the library's clamping wrap stands for, clamps the coordinates into
// 0..1 before filtering with the border; GL_CLAMP_TO_BORDER, its core stand-in, filters past
// 1..0 as well, which takes another level at the picture's edge. Axes that wrap to the border are
// clamped here, so that both profiles sample the same.
void clampToUnit(const BuiltInProgram& program) {
    // Texture parameters are read from the active unit, so unit 0 is made active for the queries
    // and the caller's unit is put back afterwards.
    GLint unit = GL_TEXTURE0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &unit);
    if (unit != GL_TEXTURE0) glActiveTexture(GL_TEXTURE0);
    GLint wrap[2] = {GL_REPEAT, GL_REPEAT};
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrap[0]);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &wrap[1]);
    if (unit != GL_TEXTURE0) glActiveTexture(static_cast<GLenum>(unit));
    // `program` must already be in use, as these calls write to the current program; prepare sees
    // to that.
    glUniform1i(program.clampS, wrap[0] == GL_CLAMP_TO_BORDER ? 1 : 0);
    glUniform1i(program.clampT, wrap[1] == GL_CLAMP_TO_BORDER ? 1 : 0);
}

// Streams the arrays into the array buffer and chooses the program with its transform; false
// without resources.
bool prepare(const VertexArrays& arrays, int vertexCount, bool flatColours) {
    if (!current) {
        QV::debugPrint("drawing: a draw outside begin and end is skipped\n");
        return false;
    }
    // The arrays lie one after another, not interleaved. Four vertices with 2 position floats,
    // texture coordinates and colours take 32 + 32 + 64 = 128 bytes, with texture coordinates at
    // offset 32 and colours at 64.
    const size_t count = static_cast<size_t>(vertexCount);
    const size_t positionBytes = count * static_cast<size_t>(arrays.positionSize) * sizeof(float);
    const size_t texCoordBytes = arrays.texCoords ? count * 2 * sizeof(float) : 0;
    const size_t colourBytes = arrays.colours ? count * 4 * sizeof(float) : 0;
    glBindBuffer(GL_ARRAY_BUFFER, current->arrayBuffer);
    // Allocating with null data gives the buffer fresh storage, so the driver need not wait for an
    // earlier draw that still reads the old contents. The parts are then copied in separately.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(positionBytes + texCoordBytes + colourBytes), nullptr,
                 GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(positionBytes), arrays.positions);
    if (texCoordBytes)
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(positionBytes), static_cast<GLsizeiptr>(texCoordBytes),
                        arrays.texCoords);
    if (colourBytes)
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(positionBytes + texCoordBytes),
                        static_cast<GLsizeiptr>(colourBytes), arrays.colours);
    pointAttribute(kPosition, arrays.positionSize, arrays.positions, 0);
    pointAttribute(kTexCoord, 2, arrays.texCoords, positionBytes);
    pointAttribute(kColour, 4, arrays.colours, positionBytes + texCoordBytes);
    // Constant attribute values belong to the context, not to the vertex array object, so they are
    // set again for each draw that lacks the array.
    if (!arrays.texCoords) glVertexAttrib4f(kTexCoord, 0.0f, 0.0f, 0.0f, 1.0f);
    if (!arrays.colours) glVertexAttrib4fv(kColour, currentColour);

    // Model-view applies to the position first, then projection. The product is formed per draw,
    // so the matrix setters need not touch GL.
    const Matrix4 transform = projectionMatrix * modelViewMatrix;
    // A caller's program decides its own interpolation, so flatColours has no effect on this path.
    // The location is queried on each draw because nothing about the program is cached.
    if (chosenProgram != 0) {
        glUseProgram(chosenProgram);
        glUniformMatrix4fv(glGetUniformLocation(chosenProgram, kTransformUniform), 1, GL_FALSE, transform.m);
        return true;
    }
    const BuiltInProgram& builtIn = flatColours ? current->flat : current->smooth;
    glUseProgram(builtIn.name);
    glUniformMatrix4fv(builtIn.transform, 1, GL_FALSE, transform.m);
    glUniform1i(builtIn.textured, unit0Textured ? 1 : 0);
    // Without a texture the clamp flags may keep old values, because the shader then outputs the
    // colour alone.
    if (unit0Textured) clampToUnit(builtIn);
    return true;
}

// Back to no program between draws of the built-in one, so that uniforms set next go to the
// caller's program as they would on GL 2.1.
void finish() {
    if (chosenProgram == 0) glUseProgram(0);
    // The vertex array object recorded the buffer when the attributes were pointed, so unbinding
    // it here does not detach them.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

}  // namespace

Resources* createResources() {
    auto* resources = new Resources;
    glGenVertexArrays(1, &resources->vertexArray);
    glGenBuffers(1, &resources->arrayBuffer);
    glGenBuffers(1, &resources->elementBuffer);
    // If the smooth program fails, the flat one is not attempted and its name stays 0, which
    // glDeleteProgram ignores; the cleanup therefore works from any stage of failure.
    if (!link(resources->smooth, false) || !link(resources->flat, true) || resources->vertexArray == 0) {
        QV::debugPrint("drawing: the vertex array or the built-in programs cannot be made\n");
        destroyResources(resources);
        return nullptr;
    }
    return resources;
}

void destroyResources(Resources* resources) {
    if (!resources) return;
    // Ending first keeps `current` from pointing at freed memory.
    if (current == resources) end();
    glDeleteVertexArrays(1, &resources->vertexArray);
    glDeleteBuffers(1, &resources->arrayBuffer);
    glDeleteBuffers(1, &resources->elementBuffer);
    glDeleteProgram(resources->smooth.name);
    glDeleteProgram(resources->flat.name);
    delete resources;
}

// Resets the state kept here, so nothing carries over from the previous user. With null resources
// no vertex array object is bound and later draws are skipped with a message.
void begin(Resources* resources) {
    current = resources;
    projectionMatrix = modelViewMatrix = Matrix4::identity();
    currentColour[0] = currentColour[1] = currentColour[2] = currentColour[3] = 1.0f;
    chosenProgram = 0;
    unit0Textured = false;
    if (current) glBindVertexArray(current->vertexArray);
}

void end() {
    // Without a matching begin this leaves the caller's bindings untouched.
    if (!current) return;
    // The element buffer binding is part of the vertex array object, so it goes away with this
    // call and needs no unbinding of its own.
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glUseProgram(0);
    current = nullptr;
}

void setProjection(const Matrix4& projection) { projectionMatrix = projection; }

void setModelView(const Matrix4& modelView) { modelViewMatrix = modelView; }

void setTransform(const Matrix4& projection, const Matrix4& modelView) {
    projectionMatrix = projection;
    modelViewMatrix = modelView;
}

// Swapping the variables is enough, as prepare reads them at each draw. The old values live in
// locals, so calls may nest. There is no texture matrix to save on this profile.
void insideIdentityTransform(const std::function<void()>& draws) {
    const Matrix4 lastProjection = projectionMatrix, lastModelView = modelViewMatrix;
    projectionMatrix = modelViewMatrix = Matrix4::identity();
    draws();
    projectionMatrix = lastProjection;
    modelViewMatrix = lastModelView;
}

void setColour(float red, float green, float blue, float alpha) {
    currentColour[0] = red;
    currentColour[1] = green;
    currentColour[2] = blue;
    currentColour[3] = alpha;
}

void bindTexture(int unit, unsigned int target, unsigned int name) {
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    glBindTexture(target, name);
    textureBindingLog::note(unit, target);
    // The built-in programs sample a sampler2D, so another target on unit 0 counts as untextured
    // for them. Other units leave the flag alone.
    if (unit == 0) unit0Textured = target == GL_TEXTURE_2D;
}

void unbindTexture(int unit, unsigned int target) {
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    glBindTexture(target, 0);
    if (unit == 0) unit0Textured = false;
}

// The program is put in use at once, so that the caller can set uniforms straight away, and is
// remembered so that prepare selects it again for each draw. Name 0 has the same effect as
// useBuiltInProgram.
void useProgram(unsigned int name) {
    chosenProgram = name;
    glUseProgram(name);
}

void useBuiltInProgram() {
    chosenProgram = 0;
    glUseProgram(0);
}

void drawFan(const VertexArrays& arrays, int vertexCount) {
    // A false result means that nothing was bound, so there is nothing for finish to undo.
    if (!prepare(arrays, vertexCount, false)) return;
    glDrawArrays(GL_TRIANGLE_FAN, 0, vertexCount);
    finish();
}

void drawTriangles(const VertexArrays& arrays, int vertexCount, const unsigned int* indices, int indexCount,
                   bool flatColours) {
    if (!prepare(arrays, vertexCount, flatColours)) return;
    // This binding is stored in the vertex array object that begin bound, so that object must
    // still be bound here.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, current->elementBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(size_t(indexCount) * sizeof(unsigned int)), indices,
                 GL_STREAM_DRAW);
    // With an element buffer bound the last argument is a byte offset, so null means from its
    // start. In the flat variant GL's default convention takes the colour from each triangle's
    // last index.
    glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr);
    finish();
}

}  // namespace drawing
}  // namespace RAVav
