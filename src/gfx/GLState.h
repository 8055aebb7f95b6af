#pragma once
// Fixed-function GL state, one piece per call, on the GL context current on this thread; the
// transforms and draws go through the drawing seam (gfx/Drawing.h).
// The only state kept here is the remembered viewport that resetViewport returns to.
// Enumeration values index fixed tables; a value outside a table is reported through
// QV::debugPrint and changes nothing.

namespace RAVav {

enum PRIMITIVE {
    PRIM_TRIANGLES = 0,
    PRIM_TRIANGLE_STRIP = 1,
    PRIM_TRIANGLE_FAN = 2,
    PRIM_QUADS = 3,
    PRIM_LINES = 4,
    PRIM_LINE_STRIP = 5,
    PRIM_POINTS = 6,
};

enum CULLMODE {
    CULL_NONE = 0,  // GL_CULL_FACE off
    CULL_CW = 1,    // GL_CULL_FACE on, clockwise faces are front faces, back faces culled
    CULL_CCW = 2,   // GL_CULL_FACE on, counter-clockwise faces are front faces, back faces culled
};

enum FILLMODE {
    FILL_SOLID = 0,
    FILL_WIREFRAME = 1,
    FILL_POINT = 2,
};

// Colour factors, then alpha factors; the first three use one pair for both.
enum BLENDMODE {
    BLEND_ALPHA = 0,          // GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA
    BLEND_PREMULTIPLIED = 1,  // GL_ONE, GL_ONE_MINUS_SRC_ALPHA
    BLEND_ADDITIVE = 2,       // GL_SRC_ALPHA, GL_ONE
    // Colour as BLEND_ALPHA; alpha GL_ONE, GL_ONE_MINUS_SRC_ALPHA, the "over" rule for
    // coverage, so that a straight-alpha picture over an opaque one leaves it opaque.
    BLEND_ALPHA_OVER = 3,
};

// Sets the clear colour and clears the colour buffer; with withDepth also sets the clear depth
// and clears the depth buffer in the same glClear. The clear values stay set.
void clear(float red, float green, float blue, float alpha, bool withDepth = true, float depth = 1.0f);
// Sets the clear depth and clears only the depth buffer.
void clearDepth(float depth);

// The GL primitive for `primitive`; -1 for a value outside the table.
int getGLPRIMITIVETYPE(PRIMITIVE primitive);

// Draws one quad as a triangle fan: (x, y), (x, y + h), (x + w, y + h), (x + w, y) with texture
// coordinates (0, 0), (0, v), (u, v), (u, 0), v edges exchanged by flip. Binds no texture;
// arrays left as drawTexturedFan leaves them.
void drawQuad(float x, float y, float width, float height, float maxU = 1.0f, float maxV = 1.0f,
              bool flip = false);

// Draws four vertices as a triangle fan through the drawing seam: `positionSize` floats per
// position, two per texture coordinate of unit 0. Leaves the vertex array enabled and the
// texture-coordinate array disabled, client unit 0 selected.
void drawTexturedFan(const float* positions, int positionSize, const float* texCoords);

// Projection and modelview become identity; the matrix mode ends as modelview.
void setIdentityTransform();
// Top-left-origin orthographic projection (y grows downwards); modelview reset to identity,
// the matrix mode ends as modelview.
void setOrtho(float x, float y, float width, float height, float zNear, float zFar);
void setOrtho(float width, float height);
// Symmetric perspective projection (Matrix4::perspective); the matrix mode ends as modelview,
// whose matrix is kept.
void setPerspectiveProjection(float fovyDegrees, float aspect, float zNear, float zFar);
// A 60-degree perspective camera showing the plane z = 0 in pixel units, origin top-left,
// turned by `rotation` quarter turns (which also exchanges width and height). Replaces both
// matrices; the matrix mode ends as modelview. Width and height must be positive.
void set2DView(float width, float height, int rotation = 0);

void enableDepthRead(bool enable);   // GL_DEPTH_TEST
void enableDepthWrite(bool enable);  // glDepthMask
void enableDepthBuffer(bool enable); // both of the above
void enableBlend(bool enable);       // GL_BLEND

void setCullMode(CULLMODE mode);
// glPolygonMode for front and back faces.
void setFillMode(FILLMODE mode);
// glBlendFuncSeparate with the mode's colour and alpha factors; does not switch blending on
// (enableBlend does).
void setBlendMode(BLENDMODE mode);

// Sets the GL viewport; with remember it also becomes the viewport that resetViewport returns
// to. Until a viewport is remembered, the first call captures the viewport GL had before.
void setViewport(int x, int y, int width, int height, bool remember = false);
// Returns the GL viewport to the remembered one.
void resetViewport();

}  // namespace RAVav
