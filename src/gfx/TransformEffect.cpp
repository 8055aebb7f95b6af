/*
 * Draws the input as one quad whose size is derived from the projection just set, so the
 * projection must be loaded before it is read back. The modelview matrix is built afresh for each
 * call and popped before end().
 */
#include "gfx/TransformEffect.h"

#include "gfx/GLEntryPoints.h"

#include "gfx/GLState.h"
#include "util/Debug.h"

namespace RAVav {

namespace {

constexpr float kFieldOfViewY = 45.0f;
constexpr float kNearPlane = 0.1f;
constexpr float kFarPlane = 100.0f;

}  // namespace

TransformEffect::TransformEffect() : Effect(1) {}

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
    setPerspectiveProjection(kFieldOfViewY, static_cast<float>(width) / static_cast<float>(height),
                             kNearPlane, kFarPlane);

    // Half the input picture's size at its own pixel size, measured at distance 1.
    GLfloat projection[16];
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    // Elements 0 and 5 are the reciprocals of half the view's width and height at distance 1. For
    // a 640x480 output these halves are about 0.552 and 0.414; a 320x240 input then gives ux 0.276
    // and uy 0.207.
    const float ux = (1.0f / projection[0]) * (input.width / static_cast<float>(width));
    const float uy = (input.height / static_cast<float>(height)) * (1.0f / projection[5]);

    glPushMatrix();
    glLoadIdentity();
    // GL applies the last call to the vertices first: scale, local move, turns about y, x and z,
    // then this move.
    glTranslatef(translation[0] * ux, translation[1] * uy, translation[2] - 1.0f);
    glRotatef(rotation[2], 0.0f, 0.0f, 1.0f);
    glRotatef(rotation[0], 1.0f, 0.0f, 0.0f);
    glRotatef(rotation[1], 0.0f, 1.0f, 0.0f);
    glTranslatef(localTranslation[0] * ux, localTranslation[1] * uy, localTranslation[2]);
    glScalef(scale[0], scale[1], 1.0f);
    // Centred on the origin, so scaling and turning work about the picture's middle.
    input.draw(-ux, -uy, 2.0f * ux, 2.0f * uy);
    glPopMatrix();

    end();
}

}  // namespace RAVav
