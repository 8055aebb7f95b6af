// The three layers composed into the 1920x1080 target: the input warped by the fisheye, the
// snowflakes in perspective, and the globe picture on top. Rows count from the bottom, as in GL.
#include "Plugin.h"
#include "gfx/GLState.h"

#include "gfx/GLEntryPoints.h"
#include <GL/glu.h>

namespace {

constexpr float kFishy = 0.75f;
constexpr float kInputScale = 0.55f;
constexpr float kInputLift = 0.5f;
constexpr float kFlakeScale = 0.45f;
constexpr float kCameraDistance = 30.0f;

}  // namespace

// The composite clears the host's framebuffer itself, so it is cleared to opaque black here only
// when no picture can be composed: clearing it first as well would cost a full pass at the host's
// size that the composite overwrites.
void Plugin::draw() {
    if (!inputTextures[0]) return;
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    if (!renderTarget.bind()) {
        RAVav::clear(0.0f, 0.0f, 0.0f, 1.0f, true, 1.0f);
        return;
    }
    drawInput();
    drawParticles();
    drawGlobe();
    RAVav::RenderTarget::resetAll();
    drawComposite();
}

// Right after the target's bind, which has set and remembered the viewport over the whole target,
// with the colour white. Leaves the program unbound and the model-view matrix as it found it.
void Plugin::drawInput() {
    RAVav::Texture* input = inputTextures[0];
    RAVav::setIdentityTransform();

    program.bind();
    program.setTexture("texture", input, 0);
    program.setFloat("fishy", kFishy);
    program.setVec2("maxCoords", input->maxCoords);

    glPushMatrix();
    glScalef(kInputScale, kInputScale, 1.0f);
    glTranslatef(0.0f, kInputLift, 0.0f);
    input->draw(-1.0f, -1.0f, 2.0f, 2.0f, true);
    glPopMatrix();
    program.unbind();
}

// Every flake's transform goes onto the projection matrix; the model-view stays identity.
// Leaves blending off, the colour white and the projection at the plain perspective.
void Plugin::drawParticles() {
    const int w = renderTarget.getWidth();
    const int h = renderTarget.getHeight();
    RAVav::setViewport(w / 2 - w / 4, static_cast<int>(h + h / -1.65), w / 2, h / 2, false);

    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(45.0, static_cast<float>(w) / static_cast<float>(h), 1.0, 500.0);
    glPushMatrix();
    glTranslatef(0.0f, 0.0f, -kCameraDistance);

    RAVav::enableBlend(true);
    RAVav::setBlendMode(RAVav::BLEND_ADDITIVE);
    flakeTexture->bind(0);
    for (const Particle* p : particles) {
        if (p->active != 1.0f) continue;
        glPushMatrix();
        glColor4f(1.0f, 1.0f, 1.0f, p->alpha);
        glTranslatef(p->x, p->y, p->z);
        glRotatef(p->angle, 0.0f, 0.0f, 1.0f);
        glScalef(kFlakeScale, kFlakeScale, 1.0f);
        glCallList(p->list);
        glPopMatrix();
    }
    flakeTexture->unbind();
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glPopMatrix();
    RAVav::enableBlend(false);
}

// Leaves blending off and identity matrices.
void Plugin::drawGlobe() {
    const int w = renderTarget.getWidth();
    const int h = renderTarget.getHeight();
    RAVav::setViewport(0, 0, w, h, true);
    RAVav::setIdentityTransform();
    RAVav::enableBlend(true);
    RAVav::setBlendMode(RAVav::BLEND_ALPHA);
    globeTexture->draw(-1.0f, -1.0f, 2.0f, 2.0f, false);
    RAVav::enableBlend(false);
}
