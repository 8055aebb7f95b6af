// The cost group: what a frame and an instantiation of the plug-in cost on this machine,
// reported beside the floor of any effect, the host drawing only its input into the same
// framebuffer in the same run. Only a cost no host could live with fails.
#include <GL/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "check/CheckGroups.h"
#include "check/CoreInputDraw.h"
#include "check/GroupTime.h"
#include "check/PluginBench.h"
#include "ffglhost/CurrentGLProfile.h"
#include "ffglhost/InputOnlyDraw.h"

namespace ffglhost {
namespace {

using Clock = groupTime::Clock;

// Beyond these a plug-in is of no use to any host, however slow the machine.
constexpr double absurdFrameSeconds = 2.0;
constexpr double absurdInstantiationSeconds = 10.0;
constexpr int warmUpFrames = 3;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

std::string milliseconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f ms", seconds * 1000.0);
    return text;
}

// `core`: the floor drawn in a core context, where there is no fixed function; null else.
double floorFrame(const HostFramebuffer& target, const HostTexture& input, const CoreInputDraw* core) {
    const auto start = Clock::now();
    if (core != nullptr) core->draw(target, input);
    else drawInputOnly(target, input);
    return secondsSince(start);
}

}  // namespace

void checkCost(const CheckOptions& options, CheckRecorder& recorder) {
    PluginBench bench(options, *hostProfile(options.hosts.front()), recorder);
    if (!bench.open()) return;
    const std::string size = std::to_string(bench.width()) + "x" + std::to_string(bench.height());

    glFinish();
    auto start = Clock::now();
    auto instance = instantiateAt(bench.library, bench.viewport());
    glFinish();
    const double instantiation = secondsSince(start);
    if (!instance) return recorder.fail("FF_INSTANTIATEGL time", "answered no instance");
    const std::string took = "took " + milliseconds(instantiation) + " at " + size;
    if (instantiation > absurdInstantiationSeconds) recorder.fail("FF_INSTANTIATEGL time", took + ": no host waits that long");
    else recorder.ok("FF_INSTANTIATEGL time", took);

    const char* frameName = "FF_PROCESSOPENGL median time";
    CoreInputDraw coreFloor;
    const bool core = currentContextIsCore();
    if (core && !coreFloor.create()) return recorder.fail("setup", "the floor's program does not compile");
    for (int i = 0; i < warmUpFrames; ++i) bench.frame(*instance, bench.objectTarget);
    const int frames = options.quick ? 5 : 30;
    std::vector<double> pluginTimes, floorTimes;
    // A slow plug-in is timed over as many frames as fit in its share of the group's time.
    const auto deadline = groupTime::shareOfWhatIsLeft(0.8);
    for (int i = 0; i < frames && (i == 0 || Clock::now() < deadline); ++i) {
        // Interleaved, so that both see the same machine.
        if (!bench.inputs().empty())
            floorTimes.push_back(floorFrame(bench.objectTarget, *bench.inputs().front(), core ? &coreFloor : nullptr));
        start = Clock::now();
        const bool drawn = bench.frame(*instance, bench.objectTarget);
        glFinish();
        pluginTimes.push_back(secondsSince(start));
        if (!drawn) return recorder.fail(frameName, "FF_PROCESSOPENGL answered FF_FAIL");
    }
    const double frame = median(pluginTimes);
    std::string measured = milliseconds(frame) + " at " + size;
    if (int(pluginTimes.size()) < frames) measured += " over " + std::to_string(pluginTimes.size()) + " frames";
    if (!floorTimes.empty()) {
        const double floor = median(floorTimes);
        char ratio[32];
        std::snprintf(ratio, sizeof ratio, "%.1f", floor > 0.0 ? frame / floor : 0.0);
        measured += ", " + std::string(ratio) + " x the floor of " + milliseconds(floor) + " (the input drawn alone)";
    }
    if (frame > absurdFrameSeconds) recorder.fail(frameName, measured + ": no host can play that");
    else recorder.ok(frameName, measured);
    instance->deinstantiate();
}

}  // namespace ffglhost
