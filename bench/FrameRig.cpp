#include "FrameRig.h"

#include <GL/gl.h>

#include "QuietOutput.h"
#include "ffglhost/InputOnlyDraw.h"
#include "ffglhost/VirtualClock.h"

namespace {

// Past the end of a shake's bell (2.5 s), so that the shake is over by the next frame.
constexpr double afterShakeSeconds = 2.6;

}  // namespace

FrameRig::FrameRig(BenchHost& host, int width, int height)
    : host(host), outputWidth(width), outputHeight(height) {}

bool FrameRig::start() {
    if (!host.makeCurrent()) return false;
    // The host library keeps a trace of every call: emptied here it keeps its storage, so that
    // a rig's frames seldom grow it, and never to the length of the whole run.
    host.library().clearTrace();
    surfaces = host.surfaces(outputWidth, outputHeight);
    if (surfaces == nullptr) return false;
    inputRecords = {surfaces->input.record()};
    if (!instantiate() || !settle()) return false;
    floor();
    return true;
}

bool FrameRig::instantiate() {
    deinstantiate();
    instance = std::make_unique<ffglhost::PluginInstance>(host.library());
    const FFGLViewportStruct viewport = {0, 0, static_cast<FFUInt32>(outputWidth),
                                         static_cast<FFUInt32>(outputHeight)};
    const QuietOutput quietOutput(STDOUT_FILENO), quietLog(STDERR_FILENO);
    return host.session().instantiate(*instance, viewport);
}

bool FrameRig::settle() {
    for (int i = 0; i < settlingFrames; ++i)
        if (!frame()) return false;
    return true;
}

void FrameRig::deinstantiate() {
    // On the first instantiate() there is no instance yet, and nothing happens.
    if (instance) instance->deinstantiate();
    instance.reset();
}

bool FrameRig::process() {
    host.session().advanceFrame();
    return host.session().processTextures(*instance, inputRecords, surfaces->target);
}

bool FrameRig::frame() {
    const bool drawn = process();
    glFinish();
    return drawn;
}

FrameCensus FrameRig::countedFrame(bool& drawn) {
    host.session().advanceFrame();
    FrameCensus census = takeCensus([&] {
        drawn = host.session().processTextures(*instance, inputRecords, surfaces->target);
    });
    glFinish();
    return census;
}

void FrameRig::floor() { host.drawFloor(*surfaces); }

void FrameRig::fixedFunctionFloor() { ffglhost::drawInputOnly(surfaces->target, surfaces->input); }

bool FrameRig::pressShake() { return instance->setParameter(host.shakeParameter(), 1.0f); }

bool FrameRig::releaseShake() { return instance->setParameter(host.shakeParameter(), 0.0f); }

bool FrameRig::startSnowfall() {
    // The shake is held for exactly one frame. The clock then jumps 2.6 s, past the 2.5 s bell,
    // and the last frame lets the plug-in see that jump before a caller measures anything.
    if (!pressShake() || !frame() || !releaseShake()) return false;
    ffglhost::virtualclock::advance(afterShakeSeconds);
    return frame();
}

bool warmUpDriver(BenchHost& host) {
    FrameRig rig(host, 1920, 1080);
    return rig.start() && rig.startSnowfall() && rig.frame();
}
