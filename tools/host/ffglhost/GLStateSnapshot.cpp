/*
 * Records GL state as a flat list of readings and compares two such lists entry by entry; it also
 * sets and resets a distinctive host state to test against. The constructor reads the global rows,
 * then steps through the texture units and the client units, and puts the active units back. Two
 * snapshots can be compared only when they come from the same table and context, because entries
 * are matched by index alone. The usual order is setHostState, a snapshot, the plug-in call, a
 * second snapshot, differencesFrom, and resetHostState at the end.
 */
#include "ffglhost/GLStateSnapshot.h"

#include "ffglhost/GLEnumNames.h"
#include "ffglhost/HostBindings.h"

#include <cstdint>
#include <cstdio>

namespace ffglhost {
namespace {

// What the current context has of each StateNeeds, asked once per snapshot, and only for a
// table with rows that need more than the profile's core (a core context lists its extensions
// differently).
class ContextFeatures {
public:
    // The order of the values follows the enumerators of StateNeeds, which serve as indices; a new
    // need has to be added in both places. With `ask` false, each `!ask ||` stops before its query
    // and the features count as present.
    explicit ContextFeatures(bool ask)
        : has{true, !ask || hasSeparateReadFramebuffer(), !ask || hasVertexArrayObjects(), !ask || hasRectangleTextures()} {}
    bool operator()(StateNeeds needs) const { return has[static_cast<int>(needs)]; }

private:
    bool has[4];
};

// Returns `row.count` values, or none where the context lacks what the row needs; two such empty
// readings compare as equal. Double is the common type because it holds each 32-bit integer and
// float exactly, so the conversion neither hides nor invents a difference.
std::vector<double> read(const GLStateRow& row, const ContextFeatures& contextHas) {
    if (!contextHas(row.needs)) return {};
    GLint integers[16] = {};
    GLfloat floats[16] = {};
    GLvoid* pointer = nullptr;
    switch (row.read) {
    case StateRead::Integers:
        glGetIntegerv(row.query, integers);
        return std::vector<double>(integers, integers + row.count);
    case StateRead::Floats:
        glGetFloatv(row.query, floats);
        return std::vector<double>(floats, floats + row.count);
    case StateRead::Enabled:
        return {double(glIsEnabled(row.query))};
    case StateRead::Pointer:
        glGetPointerv(row.query, &pointer);
        return {double(reinterpret_cast<uintptr_t>(pointer))};
    case StateRead::TextureEnv:
        glGetTexEnviv(GL_TEXTURE_ENV, row.query, integers);
        return {double(integers[0])};
    }
    return {};
}

GLint integer(GLenum query) {
    GLint value = 0;
    glGetIntegerv(query, &value);
    return value;
}

// Keeps a query away from units that do not have the state, where GL would raise an error. With 4
// fixed-function units, 8 coordinate units and 32 image units, unit 5 has a texture matrix and
// bindings but no environment. Global and client rows give false here, as the constructor reads
// them in loops of their own.
bool unitHas(StateScope scope, int unit, GLint fixedFunctionUnits, GLint coordinateUnits) {
    switch (scope) {
    case StateScope::FixedFunctionUnits: return unit < fixedFunctionUnits;
    case StateScope::CoordinateUnits: return unit < coordinateUnits;
    case StateScope::ImageUnits: return true;
    default: return false;
    }
}

std::string text(const GLStateRow& row, const std::vector<double>& values) {
    std::string out;
    for (double value : values) {
        char number[32];
        // Nine significant digits tell any two different floats apart, so a reported change does
        // not print the same number twice; 0.1f comes out as 0.100000001.
        std::snprintf(number, sizeof number, "%.9g", value);
        out += (out.empty() ? "" : " ") +
               (row.shows == StateShows::Numbers ? std::string(number)
                                                 : glEnumName(GLenum(value), row.shows == StateShows::BlendFactors));
    }
    return out;
}

}  // namespace

GLStateSnapshot::GLStateSnapshot(const std::vector<GLStateRow>& rows) {
    bool needsFeatures = false;
    for (const GLStateRow& row : rows) needsFeatures = needsFeatures || row.needs != StateNeeds::Nothing;
    const ContextFeatures features(needsFeatures);
    // Global rows come before the loops below, which switch units: read later, the active texture
    // unit row would show the loop's last unit and not the caller's.
    for (const GLStateRow& row : rows)
        if (row.scope == StateScope::Global) entries.push_back({&row, -1, read(row, features)});
    // The fixed-function and client units are asked after only by a table that has rows of
    // them: a core context knows neither.
    bool fixedFunction = false;
    for (const GLStateRow& row : rows)
        fixedFunction = fixedFunction || row.scope == StateScope::FixedFunctionUnits ||
                        row.scope == StateScope::CoordinateUnits || row.scope == StateScope::ClientUnits;
    const GLint lastUnit = integer(GL_ACTIVE_TEXTURE);
    const GLint lastClientUnit = fixedFunction ? integer(GL_CLIENT_ACTIVE_TEXTURE) : 0;
    const GLint fixedFunctionUnits = fixedFunction ? integer(GL_MAX_TEXTURE_UNITS) : 0;
    const GLint coordinateUnits = fixedFunction ? integer(GL_MAX_TEXTURE_COORDS) : 0;
    const GLint imageUnits = integer(GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS);
    for (int unit = 0; unit < imageUnits; ++unit) {
        glActiveTexture(GL_TEXTURE0 + unit);
        for (const GLStateRow& row : rows)
            if (unitHas(row.scope, unit, fixedFunctionUnits, coordinateUnits)) entries.push_back({&row, unit, read(row, features)});
    }
    // Client units have a selector of their own, separate from glActiveTexture, hence a second
    // loop. For a table without fixed-function rows the count is 0 and the loop does not run.
    for (int unit = 0; unit < coordinateUnits; ++unit) {
        glClientActiveTexture(GL_TEXTURE0 + unit);
        for (const GLStateRow& row : rows)
            if (row.scope == StateScope::ClientUnits) entries.push_back({&row, unit, read(row, features)});
    }
    glActiveTexture(GLenum(lastUnit));
    if (fixedFunction) glClientActiveTexture(GLenum(lastClientUnit));
}

std::vector<size_t> GLStateSnapshot::rowsDifferingFrom(const GLStateSnapshot& other) const {
    std::vector<size_t> differing;
    // Stops at the end of the shorter list, so entries that only one snapshot has are not
    // reported.
    for (size_t i = 0; i < entries.size() && i < other.entries.size(); ++i)
        if (!sameRow(i, other)) differing.push_back(i);
    return differing;
}

bool GLStateSnapshot::sameRow(size_t index, const GLStateSnapshot& other) const {
    // Exact comparison without tolerance: a matrix that was changed and recomputed with a rounding
    // error counts as different.
    return entries[index].values == other.entries[index].values;
}

// The index must be valid in both snapshots, as neither access is checked. Unit rows carry their
// unit in the name, as in "2D texture binding on unit 3 was 0, is 7".
std::string GLStateSnapshot::change(size_t index, const GLStateSnapshot& before) const {
    const Entry& is = entries[index];
    const std::string name = is.unit < 0 ? is.row->what : std::string(is.row->what) + " on unit " + std::to_string(is.unit);
    return name + " was " + text(*is.row, before.entries[index].values) + ", is " + text(*is.row, is.values);
}

std::string GLStateSnapshot::differencesFrom(const GLStateSnapshot& before) const {
    std::string lines;
    for (size_t index : rowsDifferingFrom(before)) lines += change(index, before) + "\n";
    return lines;
}

// Values differ from GL's defaults so that a plug-in which resets state instead of restoring it
// shows up. For 64 × 48 the viewport becomes 2 4 58 40 and the scissor box 1 1 62 46; width must
// be at least 6 and height at least 8, since GL rejects negative sizes. The matrix calls multiply
// onto what is there, so a second call without resetHostState between them accumulates.
void setHostState(int width, int height, unsigned int hostTexture) {
    // Static because GL keeps only the pointers to client arrays, which have to stay valid after
    // this function returns.
    static const GLfloat hostVertices[8] = {};
    static const GLfloat hostTexCoords[8] = {};
    glMatrixMode(GL_PROJECTION);
    glOrtho(0.0, width, 0.0, height, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glRotatef(30.0f, 0.0f, 0.0f, 1.0f);
    glViewport(2, 4, width - 6, height - 8);
    glEnable(GL_SCISSOR_TEST);
    glScissor(1, 1, width - 2, height - 2);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, hostTexture);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glActiveTexture(GL_TEXTURE1);
    glMatrixMode(GL_TEXTURE);
    glTranslatef(0.25f, 0.5f, 0.0f);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glColorMask(GL_TRUE, GL_FALSE, GL_TRUE, GL_FALSE);
    glClearColor(0.1f, 0.2f, 0.3f, 0.4f);
    glColor4f(0.9f, 0.8f, 0.7f, 0.6f);
    glTexCoord4f(0.25f, 0.75f, 0.0f, 1.0f);
    glNormal3f(0.6f, 0.8f, 0.0f);
    glLineWidth(3.0f);
    glPointSize(5.0f);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glEnableClientState(GL_VERTEX_ARRAY);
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
    // Comes first so that the client array calls below act on GL's own vertex array object, where
    // setHostState made them, and not on the host's.
    unbindHostObjects();
    glClientActiveTexture(GL_TEXTURE2);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glClientActiveTexture(GL_TEXTURE0);
    glDisableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(4, GL_FLOAT, 0, nullptr);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glTexCoord4f(0.0f, 0.0f, 0.0f, 1.0f);
    glNormal3f(0.0f, 0.0f, 1.0f);
    glLineWidth(1.0f);
    glPointSize(1.0f);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthFunc(GL_LESS);
    glDisable(GL_DEPTH_TEST);
    glBlendFunc(GL_ONE, GL_ZERO);
    glDisable(GL_BLEND);
    // The texture matrix belongs to the active unit, so unit 1 must be selected before its
    // identity is loaded; unit 0, GL's default, is selected next and stays active.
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
    // The modelview matrix comes last because its mode is also GL's default and is left set.
    for (GLenum mode : {GL_PROJECTION, GL_MODELVIEW}) {
        glMatrixMode(mode);
        glLoadIdentity();
    }
}

}  // namespace ffglhost
