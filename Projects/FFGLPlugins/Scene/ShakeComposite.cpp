// The shake and the composite: a shake jitters the finished picture for a second, and rings and
// lets snow fall for two and a half; every frame draws the offscreen picture into the host's
// framebuffer fitted to its viewport.
#include "Plugin.h"
#include "UniformRandom.h"
#include "app/FrameClock.h"
#include "gfx/GLState.h"
#include "gfx/TransformEffect.h"

namespace {

constexpr double kSoundLength = 2500.0;
constexpr double kJitterLength = 1000.0;
constexpr double kJitterInterval = 50.0;

}  // namespace

void Plugin::update() {
    const double now = QVApp::getTickCount();
    if (shaking && now - shakeTime > kSoundLength) {
        shaking = false;
        bells.stop();
    }
    snow.update(now, shaking);
}

void Plugin::onParameterChanged(QV::Param* param) {
    if (param != shakeParam || !shake) return;
    shakeTime = QVApp::getTickCount();
    shaking = true;
    jitterTime = 0.0;
    bells.play();
    snow.warmUp = true;
}

// Leaves the host's framebuffer bound with the picture drawn, depth test and writes off. The
// transform effect sets and remembers the viewport, resets the matrices and clears the host's
// framebuffer itself; without a picture, or with a viewport it cannot draw into, the host sees
// opaque black.
void Plugin::drawComposite() {
    RAVav::Texture* texture = renderTarget.getTexture();
    if (!texture || !texture->isValid()) {
        RAVav::clear(0.0f, 0.0f, 0.0f, 1.0f, true, 1.0f);
        return;
    }
    const int W = viewportWidth;
    const int H = viewportHeight;
    if (W <= 0 || H <= 0) RAVav::clear(0.0f, 0.0f, 0.0f, 1.0f, true, 1.0f);

    const double now = QVApp::getTickCount();
    if (shaking && now - shakeTime < kJitterLength) {
        if (jitterTime == 0.0 || now - jitterTime > kJitterInterval) {
            jitterTime = now;
            const double d = 1.0 - (now - shakeTime) / kJitterLength;
            transx = static_cast<float>(uniformRandom() * d * 0.2);
            scale = static_cast<float>(1.0 + 0.3 * d);
            rotate = static_cast<float>(10.0 * d);
            ++oddeven;
        }
    } else {
        transx = 0.0f;
        rotate = 0.0f;
        scale = 1.0f;
    }

    const float r = H < W ? static_cast<float>(H) / kSceneHeight : static_cast<float>(W) / kSceneWidth;

    RAVav::TransformEffect effect;
    effect.init(W, H);
    effect.setScreenOutput(0, 0);
    effect.setInput(0, texture, 0, 0);
    effect.scale[0] = (kSceneWidth * r / kSceneWidth) * scale;
    effect.scale[1] = (kSceneHeight * r / kSceneHeight) * scale;
    const float sign = oddeven % 2 != 0 ? 1.0f : -1.0f;
    effect.translation[0] = sign * transx;
    effect.rotation[2] = sign * rotate;
    effect.render();
}
