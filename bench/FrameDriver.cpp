// frostmirth_frames: frame-by-frame runs of each Frostmirth module on its headless host, beside
// the floor in the same context.
//   frostmirth_frames modules         the module table: a key and a module file on each line
//   frostmirth_frames timeline FILE   for each module ten seconds at 60 frames per second with a
//                                     shake at one second, at 1920x1080 and 1280x720: per frame
//                                     the floor's and the plug-in's time, GL calls and
//                                     allocations, as TSV
//   frostmirth_frames census FILE     for each module GL calls by entry point and allocations by
//                                     maker of a frame before any shake, of the shake frame and of
//                                     a snowfall, as TSV
//   frostmirth_frames callgrind N MODULE
//                                     N frames before any shake, the shake frame and N snowfall
//                                     frames at 1920x1080 of the module with that key, after
//                                     the driver's warm-up (warmUpDriver); under
//                                     valgrind --tool=callgrind --collect-atstart=no each phase
//                                     is collected alone and dumped under its name
#include <valgrind/callgrind.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "AllocationCensus.h"
#include "BenchHost.h"
#include "FrameRig.h"

namespace {

constexpr int timelineFrames = 600;
constexpr int shakeFrame = 60;

struct Size {
    int width;
    int height;
};
constexpr Size sizes[] = {{1920, 1080}, {1280, 720}};

using Clock = std::chrono::steady_clock;

template <typename Work>
double millisecondsOf(Work&& work) {
    const auto begin = Clock::now();
    work();
    return std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
}

bool fail(const char* what) {
    std::fprintf(stderr, "frostmirth_frames: %s\n", what);
    return false;
}

// The floor and the plug-in's frame take turns at going first, so that neither always meets
// the machine as the other left it.
bool runTimeline(BenchHost& host, std::FILE* out) {
    for (const Size& size : sizes) {
        FrameRig rig(host, size.width, size.height);
        if (!rig.start()) return fail("the plug-in does not draw");
        for (int frame = 1; frame <= timelineFrames; ++frame) {
            if (frame == shakeFrame && !rig.pressShake()) return fail("the shake was refused");
            double floorMs = 0.0, frameMs = 0.0;
            uint64_t glCalls = 0, allocations = 0;
            bool drawn = true;
            const auto drawFloor = [&] { floorMs = millisecondsOf([&] { rig.floor(); }); };
            const auto drawFrame = [&] {
                benchgl::resetCallCounts();
                const uint64_t allocationsBefore = benchalloc::allocations();
                frameMs = millisecondsOf([&] { drawn = rig.frame(); });
                glCalls = benchgl::totalCalls();
                allocations = benchalloc::allocations() - allocationsBefore;
            };
            if (frame % 2 == 0) drawFloor(), drawFrame();
            else drawFrame(), drawFloor();
            if (!drawn) return fail("FF_PROCESSOPENGL failed");
            if (frame == shakeFrame && !rig.releaseShake()) return fail("the release was refused");
            std::fprintf(out, "%s\t%dx%d\t%d\t%.4f\t%.3f\t%.3f\t%llu\t%llu\n", host.module().key, size.width,
                         size.height, frame,
                         frame / BenchHost::framesPerSecond, floorMs, frameMs,
                         static_cast<unsigned long long>(glCalls), static_cast<unsigned long long>(allocations));
        }
    }
    return true;
}

void writeCensus(std::FILE* out, const char* module, const char* state, const FrameCensus& census) {
    for (int kind = 0; kind < benchgl::callKinds(); ++kind)
        if (census.glCalls[kind] != 0)
            std::fprintf(out, "%s\t%s\tgl\t%s\t%llu\n", module, state, benchgl::callName(kind),
                         static_cast<unsigned long long>(census.glCalls[kind]));
    const benchalloc::Tally& made = census.allocations;
    const std::pair<const char*, uint64_t> makers[] = {
        {"plugin", made.plugin}, {"driver", made.driver}, {"host", made.host}, {"driver_threads", made.otherThreads}};
    for (const auto& [maker, count] : makers)
        std::fprintf(out, "%s\t%s\tallocations\t%s\t%llu\n", module, state, maker,
                     static_cast<unsigned long long>(count));
}

bool countedFrame(FrameRig& rig, const char* state, std::FILE* out) {
    bool drawn = false;
    const FrameCensus census = rig.countedFrame(drawn);
    if (!drawn) return fail("FF_PROCESSOPENGL failed");
    writeCensus(out, rig.module().key, state, census);
    return true;
}

bool runCensus(BenchHost& host, std::FILE* out) {
    FrameRig rig(host, 1920, 1080);
    if (!rig.start()) return fail("the plug-in does not draw");
    if (!countedFrame(rig, "quiet", out)) return false;
    // The first snowfall of the process also has the driver build the flakes' program variant.
    if (!rig.startSnowfall() || !rig.frame() || !countedFrame(rig, "snowfall", out)) return fail("no snowfall");
    if (!rig.instantiate() || !rig.settle() || !rig.pressShake()) return fail("cannot shake a new instance");
    return countedFrame(rig, "shake", out) && rig.releaseShake();
}

bool collectedFrames(FrameRig& rig, int frames, const char* phase) {
    CALLGRIND_ZERO_STATS;
    for (int i = 0; i < frames; ++i) {
        CALLGRIND_TOGGLE_COLLECT;
        const bool drawn = rig.frame();
        CALLGRIND_TOGGLE_COLLECT;
        if (!drawn) return fail("FF_PROCESSOPENGL failed");
    }
    CALLGRIND_DUMP_STATS_AT(phase);
    return true;
}

bool runCallgrind(BenchHost& host, int frames) {
    if (!warmUpDriver(host)) return fail("the plug-in does not draw");
    FrameRig rig(host, 1920, 1080);
    if (!rig.start()) return fail("the plug-in does not draw");
    if (!collectedFrames(rig, frames, "quiet")) return false;
    if (!rig.startSnowfall() || !rig.frame() || !collectedFrames(rig, frames, "snowfall")) return fail("no snowfall");
    if (!rig.instantiate() || !rig.settle() || !rig.pressShake()) return fail("cannot shake a new instance");
    return collectedFrames(rig, 1, "shake") && rig.releaseShake();
}

int usage() {
    std::fprintf(stderr, "usage: frostmirth_frames modules | timeline FILE | census FILE | callgrind FRAMES MODULE\n"
                         "MODULE: one of");
    for (const BenchModule& module : benchModules()) std::fprintf(stderr, " %s", module.key);
    std::fprintf(stderr, "\n");
    return 2;
}

std::unique_ptr<BenchHost> openHost(const BenchModule& module) {
    auto host = std::make_unique<BenchHost>();
    if (!host->open(module)) {
        fail(host->error().c_str());
        return nullptr;
    }
    benchalloc::addPluginModule(module.fileName().c_str());
    return host;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    setenv("SDL_AUDIODRIVER", "dummy", 0);  // the shake's bell stays silent

    if (mode == "modules" && argc == 2) {
        for (const BenchModule& module : benchModules()) std::printf("%s\t%s\n", module.key, module.path);
        return 0;
    }
    if (mode == "callgrind") {
        const BenchModule* module = argc == 4 ? findBenchModule(argv[3]) : nullptr;
        if (module == nullptr) return usage();
        const std::unique_ptr<BenchHost> host = openHost(*module);
        return host && runCallgrind(*host, std::atoi(argv[2])) ? 0 : 1;
    }
    if (argc != 3 || (mode != "timeline" && mode != "census")) return usage();

    std::vector<std::unique_ptr<BenchHost>> hosts;
    for (const BenchModule& module : benchModules()) {
        hosts.push_back(openHost(module));
        if (!hosts.back()) return 1;
    }
    std::FILE* out = std::fopen(argv[2], "w");
    if (out == nullptr) return fail("cannot write the output file"), 1;
    bool done = true;
    if (mode == "timeline") {
        std::fprintf(out, "module\tsize\tframe\tseconds\tfloor_ms\tframe_ms\tgl_calls\tallocations\n");
        for (const auto& host : hosts) done = done && runTimeline(*host, out);
    } else {
        std::fprintf(out, "module\tstate\tcategory\tname\tcount\n");
        for (const auto& host : hosts) done = done && runCensus(*host, out);
    }
    return std::fclose(out) == 0 && done ? 0 : 1;
}
