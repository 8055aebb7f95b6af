/*
 * Translates the library's small enumerations into GL state calls and builds the common 2D and
 * perspective transforms. Enumeration values are checked against the tables below before they
 * index them. Transforms are composed with Matrix4 and handed, like the quads, to the drawing
 * seam. The viewport functions share lastViewport, which must be filled before this code first
 * changes the GL viewport.
 */
#include "gfx/GLState.h"

#include "gfx/Drawing.h"

#include "util/Debug.h"

#include "gfx/GLEntryPoints.h"

#include <cmath>
#include <iterator>

namespace RAVav {

namespace {

// Indexed by PRIMITIVE, so the order must follow that enumeration: PRIM_QUADS is 3 and finds
// GL_QUADS.
const GLenum list[] = {GL_TRIANGLES, GL_TRIANGLE_STRIP, GL_TRIANGLE_FAN, GL_QUADS,
                       GL_LINES,     GL_LINE_STRIP,     GL_POINTS};
const GLenum fillModes[] = {GL_FILL, GL_LINE, GL_POINT};
// One row per BLENDMODE, in the argument order of glBlendFuncSeparate: source colour, destination
// colour, source alpha, destination alpha.
const GLenum blendFactors[][4] = {
    {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA},
    {GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA},
    {GL_SRC_ALPHA, GL_ONE, GL_SRC_ALPHA, GL_ONE},
    {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA},
};

constexpr float kPi = 3.14159265358979323846f;

// x, y, width, height; a width of 0 means that nothing is remembered yet.
GLint lastViewport[4] = {0, 0, 0, 0};

// The table must arrive as an array for std::size to count it. With the three fill modes, 0 to 2
// pass, while -1 and 3 are reported under the name in `what`.
template <typename Table>
bool inTable(int value, const Table& table, const char* what) {
    if (value >= 0 && value < static_cast<int>(std::size(table))) return true;
    QV::debugPrint("%s: value %d is not in the table\n", what, value);
    return false;
}

// Does its work only while no width is stored, so it has to run ahead of glViewport; afterwards GL
// would report the new viewport and the host's would be lost.
void captureHostViewport() {
    if (lastViewport[2] == 0) glGetIntegerv(GL_VIEWPORT, lastViewport);
}

}  // namespace

void clear(float red, float green, float blue, float alpha, bool withDepth, float depth) {
    glClearColor(red, green, blue, alpha);
    if (withDepth) {
        glClearDepth(depth);
        // glClear obeys glDepthMask: after enableDepthWrite(false) the depth buffer keeps its
        // contents here and in clearDepth.
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        glClear(GL_COLOR_BUFFER_BIT);
    }
}

void clearDepth(float depth) {
    glClearDepth(depth);
    glClear(GL_DEPTH_BUFFER_BIT);
}

int getGLPRIMITIVETYPE(PRIMITIVE primitive) {
    if (!inTable(primitive, list, "getGLPRIMITIVETYPE")) return -1;
    return static_cast<int>(list[primitive]);
}

void drawTexturedFan(const float* positions, int positionSize, const float* texCoords) {
    drawing::VertexArrays arrays;
    arrays.positions = positions;
    arrays.positionSize = positionSize;
    arrays.texCoords = texCoords;
    drawing::drawFan(arrays, 4);
}

void drawQuad(float x, float y, float width, float height, float maxU, float maxV, bool flip) {
    const float positions[] = {x, y, x, y + height, x + width, y + height, x + width, y};
    // Flipping exchanges v between the upper and lower corners. With maxV 0.75 the corners at y
    // get 0.75 and those at y + height get 0.
    const float top = flip ? maxV : 0.0f;
    const float bottom = flip ? 0.0f : maxV;
    const float texCoords[] = {0.0f, top, 0.0f, bottom, maxU, bottom, maxU, top};
    drawTexturedFan(positions, 2, texCoords);
}

void setIdentityTransform() { drawing::setTransform(Matrix4::identity(), Matrix4::identity()); }

void setOrtho(float x, float y, float width, float height, float zNear, float zFar) {
    // Passing y + height as the bottom and y as the top turns the axis over: for y = 0 and height
    // = 480, y 0 lands on +1 and y 480 on -1 in clip space.
    drawing::setTransform(Matrix4::ortho(x, x + width, y + height, y, zNear, zFar), Matrix4::identity());
}

void setOrtho(float width, float height) { setOrtho(0.0f, 0.0f, width, height, -1.0f, 1.0f); }

void setPerspectiveProjection(float fovyDegrees, float aspect, float zNear, float zFar) {
    drawing::setProjection(Matrix4::perspective(fovyDegrees, aspect, zNear, zFar));
}

void set2DView(float width, float height, int rotation) {
    float w = width, h = height;
    if (rotation != 0) {
        w = height;
        h = std::trunc(width);
    }
    // Half of the 60-degree field is 30 degrees, pi / 6. At this distance the plane z = 0 fills
    // the view exactly: a height of 480 gives 240 / 0.577, about 415.7.
    const float dist = (h * 0.5f) / std::tan(kPi / 6.0f);
    // Looking from (w/2, h/2, dist) at (w/2, h/2, 0) with y up: the look-at rotation is the
    // identity, only its translation remains.
    const Matrix4 view = Matrix4::identity()
                             .translated(-w * 0.5f, -h * 0.5f, -dist)
                             .rotated(static_cast<float>(rotation) * 90.0f, Matrix4::Z_AXIS)
                             .scaled(1.0f, -1.0f, 1.0f)
                             .translated(0.0f, -h, 0.0f);
    // The clip planes scale with the distance, so z = 0 stays between them at any size: for 415.7
    // they lie at about 41.6 and 4157. Without rotation, the view's steps apply from last to first
    // and take the point (0, 0) to (-w/2, h/2), the upper left corner.
    drawing::setTransform(Matrix4::perspective(60.0f, w / h, dist / 10.0f, dist * 10.0f), view);
}

// While the depth test is off, GL writes no depth either, whatever enableDepthWrite has set.
void enableDepthRead(bool enable) {
    if (enable) glEnable(GL_DEPTH_TEST);
    else glDisable(GL_DEPTH_TEST);
}

void enableDepthWrite(bool enable) { glDepthMask(enable ? GL_TRUE : GL_FALSE); }

void enableDepthBuffer(bool enable) {
    enableDepthWrite(enable);
    enableDepthRead(enable);
}

void enableBlend(bool enable) {
    if (enable) glEnable(GL_BLEND);
    else glDisable(GL_BLEND);
}

void setCullMode(CULLMODE mode) {
    if (mode == CULL_NONE) {
        glDisable(GL_CULL_FACE);
        return;
    }
    if (mode != CULL_CW && mode != CULL_CCW) {
        QV::debugPrint("setCullMode: value %d is not in the table\n", static_cast<int>(mode));
        return;
    }
    // Back faces are culled in both modes; only the winding that counts as front changes.
    glFrontFace(mode == CULL_CW ? GL_CW : GL_CCW);
    glCullFace(GL_BACK);
    glEnable(GL_CULL_FACE);
}

void setFillMode(FILLMODE mode) {
    if (!inTable(mode, fillModes, "setFillMode")) return;
    glPolygonMode(GL_FRONT_AND_BACK, fillModes[mode]);
}

void setBlendMode(BLENDMODE mode) {
    if (!inTable(mode, blendFactors, "setBlendMode")) return;
    // Points at the row's four factors, so colour and alpha are set by one call.
    const GLenum* factors = blendFactors[mode];
    glBlendFuncSeparate(factors[0], factors[1], factors[2], factors[3]);
}

void setViewport(int x, int y, int width, int height, bool remember) {
    // Must come before glViewport. If the host had 800x600 and the first call sets 256x256 without
    // remember, resetViewport still returns to 800x600.
    captureHostViewport();
    if (remember) {
        lastViewport[0] = x;
        lastViewport[1] = y;
        lastViewport[2] = width;
        lastViewport[3] = height;
    }
    glViewport(x, y, width, height);
}

void resetViewport() {
    // If nothing was remembered yet, this stores the current viewport, and the call below sets it
    // again unchanged.
    captureHostViewport();
    glViewport(lastViewport[0], lastViewport[1], lastViewport[2], lastViewport[3]);
}

}  // namespace RAVav
