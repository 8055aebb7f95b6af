/*
 * Runs a Plugin on a hand-moved clock: time passes only when step or startSnowfall adds to the
 * shared ticks.
 */
#include "TickedScene.h"

#include "app/FrameClock.h"

namespace {

constexpr double frameMilliseconds = 1000.0 / 60.0;
// Past the end of a shake's bell (2.5 s).
constexpr double afterShakeMilliseconds = 2600.0;

// Never set back, so a later scene starts at the time the last one reached.
double ticks = 1.7e12;
double benchTicks() { return ticks; }

}  // namespace

TickedScene::TickedScene() {
    QVApp::setTickSource(benchTicks);
    ready = plugin.init();
    if (ready) plugin.update();
}

TickedScene::~TickedScene() {
    plugin.exit();
    QVApp::setTickSource(nullptr);
}

void TickedScene::step() {
    ticks += frameMilliseconds;
    plugin.update();
}

void TickedScene::shake() {
    plugin.shake = true;
    plugin.onParameterChanged(plugin.shakeParam);
}

void TickedScene::emptyGlobe() {
    plugin.snow.particles.clear();
}

void TickedScene::startSnowfall() {
    emptyGlobe();
    shake();
    step();
    // With the next step's 16.7 ms, the second update sees about 2617 ms gone since the first.
    ticks += afterShakeMilliseconds;
    step();
}

int TickedScene::flakes() const {
    int alive = 0;
    // Adds 1 only for exactly 1.0f.
    for (const float active : plugin.snow.particles.active) alive += active == 1.0f;
    return alive;
}
