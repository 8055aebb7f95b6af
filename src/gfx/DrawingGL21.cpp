// The drawing seam on OpenGL 2.1: the matrix stack, the current colour, fixed-function texturing
// and client arrays on client unit 0.
#include "gfx/Drawing.h"

#include "gfx/GLEntryPoints.h"
#include "gfx/TextureBindingLog.h"

#include <initializer_list>

namespace RAVav {
namespace drawing {

namespace {

// Replaces the top of the stack of `mode` instead of multiplying onto it, and leaves `mode`
// selected, so callers that must end on the model-view matrix load it last or select it again.
void loadMatrix(GLenum mode, const Matrix4& matrix) {
    glMatrixMode(mode);
    glLoadMatrixf(matrix.m);
}

// Enables and points the arrays of `arrays` on client unit 0; the vertex array stays enabled
// afterwards, the others are disabled by disableArrays.
void enableArrays(const VertexArrays& arrays) {
    // The texture coordinate array is per client unit; disableArrays relies on unit 0 still being
    // selected here.
    glClientActiveTexture(GL_TEXTURE0);
    if (arrays.texCoords) {
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glTexCoordPointer(2, GL_FLOAT, 0, arrays.texCoords);
    }
    if (arrays.colours) {
        glEnableClientState(GL_COLOR_ARRAY);
        glColorPointer(4, GL_FLOAT, 0, arrays.colours);
    }
    glEnableClientState(GL_VERTEX_ARRAY);
    // Stride 0 means tightly packed. GL keeps only the pointers and reads the arrays during the
    // draw, so they must stay valid until it returns.
    glVertexPointer(arrays.positionSize, GL_FLOAT, 0, arrays.positions);
}

// Needs the same `arrays` as enableArrays, because the null tests decide what was enabled.
void disableArrays(const VertexArrays& arrays) {
    if (arrays.colours) glDisableClientState(GL_COLOR_ARRAY);
    if (arrays.texCoords) glDisableClientState(GL_TEXTURE_COORD_ARRAY);
}

}  // namespace

// Fixed-function drawing needs no objects of its own: every user shares this empty one.
class Resources {};

Resources* createResources() {
    // The caller gets a shared static object that it does not own, which is why destroyResources
    // deletes nothing.
    static Resources none;
    return &none;
}

void destroyResources(Resources*) {}

void begin(Resources*) {}

void end() {}

void setProjection(const Matrix4& projection) {
    loadMatrix(GL_PROJECTION, projection);
    glMatrixMode(GL_MODELVIEW);
}

void setModelView(const Matrix4& modelView) { loadMatrix(GL_MODELVIEW, modelView); }

void setTransform(const Matrix4& projection, const Matrix4& modelView) {
    loadMatrix(GL_PROJECTION, projection);
    loadMatrix(GL_MODELVIEW, modelView);
}

void insideIdentityTransform(const std::function<void()>& draws) {
    // Model-view comes last in both loops, so it is the selected matrix during `draws` and again
    // on return.
    for (GLenum mode : {GL_TEXTURE, GL_PROJECTION, GL_MODELVIEW}) {
        glMatrixMode(mode);
        glPushMatrix();
        glLoadIdentity();
    }
    draws();
    for (GLenum mode : {GL_TEXTURE, GL_PROJECTION, GL_MODELVIEW}) {
        glMatrixMode(mode);
        glPopMatrix();
    }
}

void setColour(float red, float green, float blue, float alpha) { glColor4f(red, green, blue, alpha); }

void bindTexture(int unit, unsigned int target, unsigned int name) {
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    // Fixed-function texturing samples a target only while it is enabled on the unit; binding
    // alone would draw untextured.
    glEnable(target);
    glBindTexture(target, name);
    textureBindingLog::note(unit, target);
}

void unbindTexture(int unit, unsigned int target) {
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    glDisable(target);
    glBindTexture(target, 0);
}

void useProgram(unsigned int name) { glUseProgram(name); }

void useBuiltInProgram() { glUseProgram(0); }

void drawFan(const VertexArrays& arrays, int vertexCount) {
    enableArrays(arrays);
    glDrawArrays(GL_TRIANGLE_FAN, 0, vertexCount);
    disableArrays(arrays);
}

// The vertex count goes unused, since client arrays are fetched by index and nothing has to be
// uploaded.
void drawTriangles(const VertexArrays& arrays, int, const unsigned int* indices, int indexCount, bool flatColours) {
    enableArrays(arrays);
    GLint shadeModel = GL_SMOOTH;
    if (flatColours) {
        // The caller's shade model is read first so that it can be put back after the draw;
        // GL_FLAT gives each separate triangle the colour of its last vertex.
        glGetIntegerv(GL_SHADE_MODEL, &shadeModel);
        glShadeModel(GL_FLAT);
    }
    glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, indices);
    if (flatColours) glShadeModel(static_cast<GLenum>(shadeModel));
    disableArrays(arrays);
}

}  // namespace drawing
}  // namespace RAVav
