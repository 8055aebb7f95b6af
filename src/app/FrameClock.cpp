#include "app/FrameClock.h"

#include <time.h>

namespace QVApp {

namespace {

double fps = 60.0;
double targetFps = 60.0;
double fpsRatio = 1.0;
double curTime = 0.0;
double fpsBase = 0.0;
double frameTime = 0.0;
int frames = 0;

// clock_gettime rather than a C++ clock: a host may supply its own CLOCK_REALTIME to run
// the plug-in on a virtual clock.
double wallClockTicks() {
    timespec now = {0, 0};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

double (*tickSource)() = wallClockTicks;

}  // namespace

double getTickCount() {
    return tickSource();
}

void setTickSource(double (*source)()) {
    tickSource = source != nullptr ? source : wallClockTicks;
}

void updateTime(double now) {
    static bool firstTime = false;
    if (!firstTime) {
        curTime = now;
        fpsBase = now;
        firstTime = true;
    }
    frameTime = now - curTime;
    curTime = now;
    ++frames;
    if (now - fpsBase > 1000.0) {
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
