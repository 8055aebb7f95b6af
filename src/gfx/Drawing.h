#pragma once
// The drawing seam: the library and the scene draw through these calls alone, so that the same
// code runs on either GL profile. One implementation per profile, chosen by the build (QV::support
// or QV::support_core): DrawingGL21.cpp keeps the transform in the fixed-function matrix stack and
// the colour in the current colour and draws from client arrays; DrawingGL41Core.cpp draws from
// streaming buffers of a vertex array object with the matrices computed here, through the
// caller's program or a built-in one. Every call needs the GL context current.
#include "gfx/Matrix4.h"

#include <functional>

namespace RAVav {
namespace drawing {

// The arrays of one draw, one entry per vertex: positionSize (2 to 4) floats of position, two of
// texture coordinates for unit 0 (may be null) and four of colour (may be null: the colour set
// by setColour).
struct VertexArrays {
    const float* positions = nullptr;
    int positionSize = 2;
    const float* texCoords = nullptr;
    const float* colours = nullptr;
};

// The GL objects that the draws of one user of a context need, made in that context: none on
// GL 2.1; on GL 4.1 core a vertex array object, its streaming buffers and the built-in programs.
class Resources;
// Makes them in the current context; null, with a message, when that fails.
Resources* createResources();
// Deletes them; needs their context current. Null is ignored.
void destroyResources(Resources* resources);
// The draws until end() go through `resources`; on GL 4.1 core binds their vertex array object.
// Transform, colour and program are the caller's to set after it.
void begin(Resources* resources);
// Leaves what begin and the draws bound unbound: on GL 4.1 core vertex array object, array and
// element buffers and program 0.
void end();

// The matrices that the next draws go through. Leaves the model-view matrix selected.
void setProjection(const Matrix4& projection);
void setModelView(const Matrix4& modelView);
void setTransform(const Matrix4& projection, const Matrix4& modelView);

// Runs `draws` under identity matrices and gives the matrices before it back afterwards. GL 2.1:
// the texture, projection and model-view stacks, the model-view matrix selected afterwards.
void insideIdentityTransform(const std::function<void()>& draws);

// The colour that draws without a colour array are multiplied by.
void setColour(float red, float green, float blue, float alpha);

// Makes `unit` the active unit and binds texture `name` to `target` there for the draws; the
// unit stays active.
void bindTexture(int unit, unsigned int target, unsigned int name);
// Unbinds `target` on `unit` and ends texturing there; `unit` stays active.
void unbindTexture(int unit, unsigned int target);

// The program `name` (GLSL, with the library's vertex inputs) for the next draws; 0 is the
// built-in one that multiplies the texture bound on unit 0 by the vertex colour.
void useProgram(unsigned int name);
void useBuiltInProgram();

// Draws `vertexCount` vertices as one triangle fan. Leaves the vertex array enabled, as every
// draw of the library leaves it, and disables the other arrays it used.
void drawFan(const VertexArrays& arrays, int vertexCount);
// Draws indexed triangles of the first `vertexCount` vertices; with flatColours each triangle
// takes its last vertex's colour unblended, as a current colour would draw it. Arrays as after
// drawFan.
void drawTriangles(const VertexArrays& arrays, int vertexCount, const unsigned int* indices, int indexCount,
                   bool flatColours);

}  // namespace drawing
}  // namespace RAVav
