/*
 * Reads a fixed table of OpenGL state into lists of doubles, and puts a context into a distinctive
 * host state and back. One walk, forEachRow, serves both the constructor, which stores a reading
 * per row, and differencesFrom, which pairs two snapshots by position. The two free functions take
 * the bound objects from HostBindings and work as a pair: what setHostState multiplies onto the
 * matrices, resetHostState clears with identity. All of it needs a current GL context.
 */
#include "ffglhost/GLStateSnapshot.h"

#include "ffglhost/HostBindings.h"

#include "gfx/GLEntryPoints.h"

#include <cstdint>
#include <cstdio>

namespace ffglhost {
namespace {

// How a row is fetched. Matrices, colours and the clear depth go through Floats, because
// glGetIntegerv would round fractions and stretch colour values over the integer range.
enum class Read { Integers, Floats, Enabled, Pointer, TextureEnv };

// What a row needs beyond GL 2.1; a row the context lacks reads as nothing.
enum class Needs { Nothing, SeparateReadFramebuffer, VertexArrayObjects };

// One piece of state. `count` is the number of values kept for Integers and Floats and may not
// exceed 16, the size of the buffers in read(); the other kinds give one value and ignore it.
struct Row {
    const char* what;
    GLenum query;
    int count;
    Read read;
    Needs needs = Needs::Nothing;
};

const Row globalRows[] = {
    {"matrix mode", GL_MATRIX_MODE, 1, Read::Integers},
    {"modelview matrix", GL_MODELVIEW_MATRIX, 16, Read::Floats},
    {"projection matrix", GL_PROJECTION_MATRIX, 16, Read::Floats},
    {"modelview stack depth", GL_MODELVIEW_STACK_DEPTH, 1, Read::Integers},
    {"projection stack depth", GL_PROJECTION_STACK_DEPTH, 1, Read::Integers},
    {"attribute stack depth", GL_ATTRIB_STACK_DEPTH, 1, Read::Integers},
    {"client attribute stack depth", GL_CLIENT_ATTRIB_STACK_DEPTH, 1, Read::Integers},
    {"viewport", GL_VIEWPORT, 4, Read::Integers},
    {"scissor test", GL_SCISSOR_TEST, 1, Read::Enabled},
    {"scissor box", GL_SCISSOR_BOX, 4, Read::Integers},
    {"draw framebuffer binding", GL_FRAMEBUFFER_BINDING_EXT, 1, Read::Integers},
    {"read framebuffer binding", GL_READ_FRAMEBUFFER_BINDING, 1, Read::Integers,
     Needs::SeparateReadFramebuffer},
    {"renderbuffer binding", GL_RENDERBUFFER_BINDING_EXT, 1, Read::Integers},
    {"draw buffer", GL_DRAW_BUFFER, 1, Read::Integers},
    {"read buffer", GL_READ_BUFFER, 1, Read::Integers},
    {"current program", GL_CURRENT_PROGRAM, 1, Read::Integers},
    {"vertex array object binding", GL_VERTEX_ARRAY_BINDING, 1, Read::Integers,
     Needs::VertexArrayObjects},
    {"array buffer binding", GL_ARRAY_BUFFER_BINDING, 1, Read::Integers},
    {"element array buffer binding", GL_ELEMENT_ARRAY_BUFFER_BINDING, 1, Read::Integers},
    {"pixel-pack buffer binding", GL_PIXEL_PACK_BUFFER_BINDING, 1, Read::Integers},
    {"pixel-unpack buffer binding", GL_PIXEL_UNPACK_BUFFER_BINDING, 1, Read::Integers},
    {"active texture unit", GL_ACTIVE_TEXTURE, 1, Read::Integers},
    {"client active texture unit", GL_CLIENT_ACTIVE_TEXTURE, 1, Read::Integers},
    {"blending", GL_BLEND, 1, Read::Enabled},
    {"blend source", GL_BLEND_SRC_RGB, 1, Read::Integers},
    {"blend destination", GL_BLEND_DST_RGB, 1, Read::Integers},
    {"blend equation", GL_BLEND_EQUATION_RGB, 1, Read::Integers},
    {"depth test", GL_DEPTH_TEST, 1, Read::Enabled},
    {"depth function", GL_DEPTH_FUNC, 1, Read::Integers},
    {"depth writes", GL_DEPTH_WRITEMASK, 1, Read::Integers},
    {"stencil test", GL_STENCIL_TEST, 1, Read::Enabled},
    {"alpha test", GL_ALPHA_TEST, 1, Read::Enabled},
    {"lighting", GL_LIGHTING, 1, Read::Enabled},
    {"shade model", GL_SHADE_MODEL, 1, Read::Integers},
    {"face culling", GL_CULL_FACE, 1, Read::Enabled},
    {"culled face", GL_CULL_FACE_MODE, 1, Read::Integers},
    {"polygon mode", GL_POLYGON_MODE, 2, Read::Integers},
    {"colour writes", GL_COLOR_WRITEMASK, 4, Read::Integers},
    {"clear colour", GL_COLOR_CLEAR_VALUE, 4, Read::Floats},
    {"clear depth", GL_DEPTH_CLEAR_VALUE, 1, Read::Floats},
    {"current colour", GL_CURRENT_COLOR, 4, Read::Floats},
    {"unpack alignment", GL_UNPACK_ALIGNMENT, 1, Read::Integers},
    {"pack alignment", GL_PACK_ALIGNMENT, 1, Read::Integers},
    {"vertex array", GL_VERTEX_ARRAY, 1, Read::Enabled},
    {"vertex array pointer", GL_VERTEX_ARRAY_POINTER, 1, Read::Pointer},
    {"colour array", GL_COLOR_ARRAY, 1, Read::Enabled},
    {"normal array", GL_NORMAL_ARRAY, 1, Read::Enabled},
};

// Read with the unit active (server side), and the texture-coordinate array with the unit
// active on the client side.
const Row unitRows[] = {
    {"2D texture binding", GL_TEXTURE_BINDING_2D, 1, Read::Integers},
    {"2D texturing", GL_TEXTURE_2D, 1, Read::Enabled},
    {"texture environment mode", GL_TEXTURE_ENV_MODE, 1, Read::TextureEnv},
    {"texture matrix", GL_TEXTURE_MATRIX, 16, Read::Floats},
    {"texture matrix stack depth", GL_TEXTURE_STACK_DEPTH, 1, Read::Integers},
};
const Row clientUnitRow = {"texture-coordinate array", GL_TEXTURE_COORD_ARRAY, 1, Read::Enabled};

constexpr int unitsChecked = 4;

bool contextHas(Needs needs) {
    switch (needs) {
    case Needs::Nothing: return true;
    case Needs::SeparateReadFramebuffer: return hasSeparateReadFramebuffer();
    case Needs::VertexArrayObjects: return hasVertexArrayObjects();
    }
    return false;
}

// Every kind of value becomes a double, which holds 32-bit integers and floats exactly, so
// readings compare as plain vectors. For a row the context lacks GL is not asked at all, since an
// unknown enum would raise a GL error.
std::vector<double> read(const Row& row) {
    if (!contextHas(row.needs)) return {};
    GLint integers[16] = {};
    GLfloat floats[16] = {};
    GLvoid* pointer = nullptr;
    switch (row.read) {
    case Read::Integers:
        glGetIntegerv(row.query, integers);
        return std::vector<double>(integers, integers + row.count);
    case Read::Floats:
        glGetFloatv(row.query, floats);
        return std::vector<double>(floats, floats + row.count);
    case Read::Enabled:
        return {double(glIsEnabled(row.query))};
    case Read::Pointer:
        glGetPointerv(row.query, &pointer);
        return {double(reinterpret_cast<uintptr_t>(pointer))};
    case Read::TextureEnv:
        glGetTexEnviv(GL_TEXTURE_ENV, row.query, integers);
        return {double(integers[0])};
    }
    return {};
}

std::string rowName(const Row& row, int unit) {
    return unit < 0 ? row.what : std::string(row.what) + " on unit " + std::to_string(unit);
}

// The rows in reading order: the global ones, then per unit.
template <typename Visit>
void forEachRow(Visit visit) {
    // The visitor gets a function instead of values, so it can skip the GL query. It must call it
    // before returning, because a unit row is read from whichever unit is active at that moment.
    for (const Row& row : globalRows) visit(row, -1, [&] { return read(row); });
    GLint lastUnit = GL_TEXTURE0;
    GLint lastClientUnit = GL_TEXTURE0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &lastUnit);
    glGetIntegerv(GL_CLIENT_ACTIVE_TEXTURE, &lastClientUnit);
    for (int unit = 0; unit < unitsChecked; ++unit) {
        glActiveTexture(GL_TEXTURE0 + unit);
        for (const Row& row : unitRows) visit(row, unit, [&] { return read(row); });
        glClientActiveTexture(GL_TEXTURE0 + unit);
        visit(clientUnitRow, unit, [&] { return read(clientUnitRow); });
    }
    // Without this, taking a snapshot would itself change the state it is there to check.
    glActiveTexture(GLenum(lastUnit));
    glClientActiveTexture(GLenum(lastClientUnit));
}

// Nine significant digits tell any two different floats apart; small integers print whole, so a
// viewport gives "2 4 58 56".
std::string text(const std::vector<double>& values) {
    std::string out;
    for (double value : values) {
        char number[32];
        std::snprintf(number, sizeof number, "%.9g", value);
        out += (out.empty() ? "" : " ") + std::string(number);
    }
    return out;
}

}  // namespace

// A row the context lacks is stored as an empty list, which keeps the later positions aligned.
GLStateSnapshot::GLStateSnapshot() {
    forEachRow([&](const Row&, int, auto reading) { readings.push_back(reading()); });
}

// Compares stored readings only; the walk supplies names and order, and its reading function goes
// unused. `index` is the position in the walk: the 47 global rows take 0 to 46, then each unit
// takes six, so unit 1 starts at 53.
std::string GLStateSnapshot::differencesFrom(const GLStateSnapshot& before) const {
    std::string lines;
    size_t index = 0;
    forEachRow([&](const Row& row, int unit, auto) {
        const auto& was = before.readings[index];
        const auto& is = readings[index];
        ++index;
        if (was != is) lines += rowName(row, unit) + " was " + text(was) + ", is " + text(is) + "\n";
    });
    return lines;
}

// Expects default matrices, as resetHostState leaves them: glOrtho, glRotatef and glTranslatef
// multiply onto what is there, so a second call without a reset in between would pile up.
void setHostState(int width, int height, unsigned int hostTexture) {
    static const GLfloat hostVertices[8] = {};
    static const GLfloat hostTexCoords[8] = {};
    glMatrixMode(GL_PROJECTION);
    glOrtho(0.0, width, 0.0, height, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glRotatef(30.0f, 0.0f, 0.0f, 1.0f);
    // For 64 × 64 this gives viewport 2 4 58 56 and scissor box 1 1 62 62. Width must be at least
    // 6 and height at least 8, since GL rejects negative sizes.
    glViewport(2, 4, width - 6, height - 8);
    glEnable(GL_SCISSOR_TEST);
    glScissor(1, 1, width - 2, height - 2);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, hostTexture);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glActiveTexture(GL_TEXTURE1);
    // The texture matrix belongs to the active unit, so unit 1 is selected first. Unit 1 and mode
    // GL_TEXTURE both stay selected: a plug-in that assumes unit 0 or the modelview matrix then
    // changes the wrong one.
    glMatrixMode(GL_TEXTURE);
    glTranslatef(0.25f, 0.5f, 0.0f);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glColorMask(GL_TRUE, GL_FALSE, GL_TRUE, GL_FALSE);
    glClearColor(0.1f, 0.2f, 0.3f, 0.4f);
    glColor4f(0.9f, 0.8f, 0.7f, 0.6f);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glEnableClientState(GL_VERTEX_ARRAY);
    // The pointer is a client address only while no array buffer is bound; with one bound, GL
    // would take it as an offset into that buffer.
    glVertexPointer(2, GL_FLOAT, 0, hostVertices);
    glClientActiveTexture(GL_TEXTURE2);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glTexCoordPointer(2, GL_FLOAT, 0, hostTexCoords);
    // After the client arrays, which then stay with GL's own vertex array object, and the
    // object before the index buffer, which is part of it.
    for (HostBinding binding : {HostBinding::VertexArrayObject, HostBinding::ElementArrayBuffer,
                                HostBinding::ArrayBuffer, HostBinding::PixelUnpackBuffer,
                                HostBinding::PixelPackBuffer, HostBinding::Program,
                                HostBinding::ReadFramebuffer})
        bindHostObject(binding);
}

void resetHostState(int width, int height) {
    // Goes first: the client array calls below must reach GL's own vertex array object, and the
    // null pointer must be recorded with no array buffer bound.
    unbindHostObjects();
    glClientActiveTexture(GL_TEXTURE2);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glClientActiveTexture(GL_TEXTURE0);
    glDisableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(4, GL_FLOAT, 0, nullptr);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthFunc(GL_LESS);
    glDisable(GL_DEPTH_TEST);
    glBlendFunc(GL_ONE, GL_ZERO);
    glDisable(GL_BLEND);
    // Back to unit 1 for its matrix, then to unit 0, which stays the active unit as in GL's
    // default.
    glActiveTexture(GL_TEXTURE1);
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    glActiveTexture(GL_TEXTURE0);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glDisable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_SCISSOR_TEST);
    glScissor(0, 0, width, height);
    glViewport(0, 0, width, height);
    // GL_MODELVIEW comes last because it is the default matrix mode and stays selected.
    for (GLenum mode : {GL_PROJECTION, GL_MODELVIEW}) {
        glMatrixMode(mode);
        glLoadIdentity();
    }
}

}  // namespace ffglhost
