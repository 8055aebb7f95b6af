// The test plug-in's frame: an offscreen pass into its scratch target (which returns to the
// host's framebuffer through the main-framebuffer record), the tinted input drawn over the
// viewport, and then every piece of host state disturbed, so that a test sees what leaks.
#include <GL/gl.h>

#include "TintTestApp.h"
#include "gfx/Texture.h"

namespace {

bool isIdentity(GLenum matrix) {
    GLfloat m[16];
    glGetFloatv(matrix, m);
    for (int i = 0; i < 16; ++i)
        if (m[i] != (i % 5 == 0 ? 1.0f : 0.0f)) return false;
    return true;
}

}  // namespace

void TintTestApp::draw() {
    ++draws;
    identityAtDraw = isIdentity(GL_MODELVIEW_MATRIX) && isIdentity(GL_PROJECTION_MATRIX) &&
                     isIdentity(GL_TEXTURE_MATRIX);
    GLint hostUnit = GL_TEXTURE0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &hostUnit);

    scratch.bind();
    glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    RAVav::RenderTarget::resetAll();

    drawPicture();

    glActiveTexture(static_cast<GLenum>(hostUnit));
    disturbHostState();
}

// The input over the whole viewport, its first row at the bottom (upside down with "flip").
void TintTestApp::drawPicture() {
    glViewport(viewportX, viewportY, viewportWidth, viewportHeight);
    for (GLenum capability : {GL_BLEND, GL_DEPTH_TEST, GL_CULL_FACE, GL_SCISSOR_TEST, GL_ALPHA_TEST,
                              GL_STENCIL_TEST, GL_LIGHTING})
        glDisable(capability);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    const float scale = tint < 0.0f ? 0.0f : tint > 10.0f ? 1.0f : tint / 10.0f;
    program.bind();
    program.setTexture("image", inputTextures[0], 0);
    program.setFloat("tint", scale);
    inputTextures[0]->draw(-1.0f, -1.0f, 2.0f, 2.0f, !flip);
    program.unbind();
}

// Leaves behind: other matrices and matrix mode, viewport, blend, depth, cull, fill, colour
// mask, clear and current colour, textures enabled and bound on units 1 and 2 with unit 2
// active, and client arrays enabled that point at memory gone after the call.
void TintTestApp::disturbHostState() {
    glMatrixMode(GL_TEXTURE);
    glTranslatef(0.25f, 0.5f, 0.0f);
    glMatrixMode(GL_MODELVIEW);
    glScalef(2.0f, 3.0f, 4.0f);
    glMatrixMode(GL_PROJECTION);
    glOrtho(0.0, 7.0, 0.0, 5.0, -1.0, 1.0);

    glViewport(1, 2, 3, 4);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_FRONT);
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    glColorMask(GL_TRUE, GL_FALSE, GL_TRUE, GL_FALSE);
    glClearColor(0.1f, 0.2f, 0.3f, 0.4f);
    glColor4f(0.5f, 0.25f, 0.75f, 0.125f);

    const GLuint scratchTexture = scratch.colorBuffers[0][0]->texture->glId;
    for (GLenum unit : {GL_TEXTURE1, GL_TEXTURE2}) {
        glActiveTexture(unit);
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, scratchTexture);
    }

    const GLfloat gone[16] = {};
    glEnableClientState(GL_COLOR_ARRAY);
    glColorPointer(4, GL_FLOAT, 0, gone);
    glEnableClientState(GL_NORMAL_ARRAY);
    glNormalPointer(GL_FLOAT, 0, gone);
    glClientActiveTexture(GL_TEXTURE1);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glTexCoordPointer(2, GL_FLOAT, 0, gone);
}
