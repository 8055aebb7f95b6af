/*
 * Draws input 0 as a rectangle in a perspective view, sized so that the neutral transform keeps
 * its pixel size. render checks its needs before begin(), so a refused call never leaves begin()
 * without end().
 */
#include "gfx/TransformEffect.h"

#include "gfx/Drawing.h"
#include "gfx/GLState.h"
#include "util/Debug.h"

namespace RAVav {

namespace {

constexpr float kFieldOfViewY = 45.0f;
constexpr float kNearPlane = 0.1f;
constexpr float kFarPlane = 100.0f;

}  // namespace

TransformEffect::TransformEffect() : Effect(1) {}

// The qualified call names the release that runs here; overrides in derived classes are not
// reached from this destructor.
TransformEffect::~TransformEffect() { TransformEffect::release(); }

void TransformEffect::release() { Effect::release(); }

bool TransformEffect::init(int width, int height) { return Effect::init(width, height); }

void TransformEffect::render() {
    const RenderPassTexture& input = inputs[0];
    if (width <= 0 || height <= 0 || !input.texture) {
        QV::debugPrint("TransformEffect::render needs an output size and input 0 (%dx%d, %s)\n",
                       width, height, input.texture ? "input set" : "no input");
        return;
    }
    begin();
    enableDepthBuffer(false);
    const Matrix4 projection = Matrix4::perspective(
        kFieldOfViewY, static_cast<float>(width) / static_cast<float>(height), kNearPlane, kFarPlane);
    drawing::setProjection(projection);

    // Half the input picture's size at its own pixel size, measured at distance 1.
    const float ux = (1.0f / projection.m[0]) * (input.width / static_cast<float>(width));
    // 1 / m[5] is half the view's height at distance 1, tan(22.5°) or about 0.414; a 300-pixel
    // input in a 600-pixel output gives uy of about 0.207.
    const float uy = (input.height / static_cast<float>(height)) * (1.0f / projection.m[5]);

    // The last factor acts on the vertices first: scale, local move, turns about y, x and z, then
    // the outer move. Unrotated, translation[2] = 0.9 already reaches the near plane at 0.1.
    drawing::setModelView(Matrix4::identity()
                              .translated(translation[0] * ux, translation[1] * uy, translation[2] - 1.0f)
                              .rotated(rotation[2], Matrix4::Z_AXIS)
                              .rotated(rotation[0], Matrix4::X_AXIS)
                              .rotated(rotation[1], Matrix4::Y_AXIS)
                              .translated(localTranslation[0] * ux, localTranslation[1] * uy, localTranslation[2])
                              .scaled(scale[0], scale[1], 1.0f));
    input.draw(-ux, -uy, 2.0f * ux, 2.0f * uy);
    drawing::setModelView(Matrix4::identity());

    end();
}

}  // namespace RAVav
