/*
 * Ticks and statistics are separate: getTickCount reads the replaceable source, while updateTime
 * works only from the count its caller passes in.
 */
#include "app/FrameClock.h"

#include "app/WallClock.h"

namespace QVApp {

namespace {

double fps = 60.0;
double targetFps = 60.0;
double fpsRatio = 1.0;
double curTime = 0.0;
double fpsBase = 0.0;
double frameTime = 0.0;
int frames = 0;

double (*tickSource)() = wallClockMilliseconds;

}  // namespace

double getTickCount() {
    return tickSource();
}

void setTickSource(double (*source)()) {
    tickSource = source != nullptr ? source : wallClockMilliseconds;
}

void updateTime(double now) {
    static bool firstTime = false;
    // The flag reads the other way round from its name: it is true once the first call has been
    // made.
    if (!firstTime) {
        curTime = now;
        fpsBase = now;
        firstTime = true;
    }
    frameTime = now - curTime;
    curTime = now;
    ++frames;
    if (now - fpsBase > 1000.0) {
        // At 20 ms per call, a later window closes after 51 calls: 51 * 1000 / 1020 gives 50 fps,
        // and a target of 60 then gives a ratio of 1.2.
        fps = frames * 1000.0 / (now - fpsBase);
        fpsRatio = targetFps / fps;
        fpsBase = now;
        frames = 0;
    }
}

double getFrameTime() {
    return frameTime;
}

double getCurrentTime() {
    return curTime;
}

double getFPS() {
    return fps;
}

double getFpsRatio() {
    return fpsRatio;
}

void setTargetFps(double newTargetFps) {
    targetFps = newTargetFps;
}

}  // namespace QVApp
