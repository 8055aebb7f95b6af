// The three layers composed into the 1920x1080 target: the input warped by the fisheye, the
// snowflakes in perspective, and the globe picture on top. Rows count from the bottom, as in GL.
#include "Plugin.h"
#include "gfx/Drawing.h"
#include "gfx/GLState.h"

#include "gfx/GLEntryPoints.h"

namespace {

constexpr float kFishy = 0.75f;
constexpr float kInputScale = 0.55f;
constexpr float kInputLift = 0.5f;
constexpr float kCameraDistance = 30.0f;

}  // namespace

// The composite clears the host's framebuffer itself, so it is cleared to opaque black here only
// when no picture can be composed: clearing it first as well would cost a full pass at the host's
// size that the composite overwrites.
void Plugin::draw() {
    if (!inputTextures[0]) return;
    RAVav::drawing::setColour(1.0f, 1.0f, 1.0f, 1.0f);
    if (!renderTarget.bind()) {
        RAVav::clear(0.0f, 0.0f, 0.0f, 1.0f, true, 1.0f);
        return;
    }
    composeOffscreen();
    RAVav::RenderTarget::resetAll();
    drawComposite();
}

// Outside the globe's window the picture is opaque and the same in every frame, so once a frame
// has drawn the whole target, later frames draw the three layers through a scissor over the
// window alone. The whole target is drawn again while its content cannot be trusted: no full
// frame yet, a new target texture, no window known, or a scissor the host left on, which clips
// every layer.
void Plugin::composeOffscreen() {
    const unsigned int texture = renderTarget.getTexture()->glId;
    const PixelRect whole = {0, 0, renderTarget.getWidth(), renderTarget.getHeight()};
    const bool hostScissor = glIsEnabled(GL_SCISSOR_TEST) == GL_TRUE;
    const bool windowKnown = !window.isEmpty() && whole.width == globePicture->width() &&
                             whole.height == globePicture->height();
    const bool windowOnly = !hostScissor && windowKnown && composedInto == texture;
    GLint box[4];
    if (windowOnly) {
        glGetIntegerv(GL_SCISSOR_BOX, box);
        glScissor(window.x, window.y, window.width, window.height);
        glEnable(GL_SCISSOR_TEST);
    }
    drawInput();
    drawParticles(windowKnown ? window : whole, !windowOnly);
    drawGlobe();
    if (windowOnly) {
        glDisable(GL_SCISSOR_TEST);
        glScissor(box[0], box[1], box[2], box[3]);
    } else {
        composedInto = hostScissor ? 0 : texture;
    }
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

    RAVav::drawing::setModelView(
        RAVav::Matrix4::identity().scaled(kInputScale, kInputScale, 1.0f).translated(0.0f, kInputLift, 0.0f));
    input->draw(-1.0f, -1.0f, 2.0f, 2.0f, true);
    RAVav::drawing::setModelView(RAVav::Matrix4::identity());
    program.unbind();
}

// The camera is the projection GL would draw each flake through, handed to the batch, which
// applies it with each flake's own transform; the flakes are then drawn with identity matrices,
// those that can reach a pixel of `changing` alone. A full frame without flakes draws a quad
// outside the view instead, so that the driver is ready for the first flakes before a shake
// brings them. Leaves blending off, the colour white and identity matrices.
void Plugin::drawParticles(const PixelRect& changing, bool fullFrame) {
    const int w = renderTarget.getWidth();
    const int h = renderTarget.getHeight();
    const PixelRect viewport = {w / 2 - w / 4, static_cast<int>(h + h / -1.65), w / 2, h / 2};
    RAVav::setViewport(viewport.x, viewport.y, viewport.width, viewport.height, false);

    const RAVav::Matrix4 camera =
        RAVav::Matrix4::gluPerspective(45.0, static_cast<float>(w) / static_cast<float>(h), 1.0, 500.0)
            .translated(0.0f, 0.0f, -kCameraDistance);
    RAVav::setIdentityTransform();
    flakeBatch.begin(camera, viewport, changing);
    flakeBatch.add(snow.particles, kSpriteCount);
    if (fullFrame && flakeBatch.size() == 0) flakeBatch.addOutsideView();

    RAVav::enableBlend(true);
    RAVav::setBlendMode(RAVav::BLEND_ADDITIVE);
    flakeTexture->bind(0);
    flakeBatch.draw();
    flakeTexture->unbind();
    RAVav::drawing::setColour(1.0f, 1.0f, 1.0f, 1.0f);
    RAVav::enableBlend(false);
}

// Leaves blending off and identity matrices.
void Plugin::drawGlobe() {
    const int w = renderTarget.getWidth();
    const int h = renderTarget.getHeight();
    RAVav::setViewport(0, 0, w, h, true);
    RAVav::setIdentityTransform();
    RAVav::enableBlend(true);
    RAVav::setBlendMode(RAVav::BLEND_ALPHA_OVER);
    globeTexture->draw(-1.0f, -1.0f, 2.0f, 2.0f, false);
    RAVav::enableBlend(false);
}
