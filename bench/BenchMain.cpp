// frostmirth_bench: the plug-in's frames against the floor of any effect, its simulation step
// and its instantiation, on one headless GL context. Accepts Google Benchmark's flags.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "AllocationCensus.h"
#include "BenchHost.h"
#include "BenchmarkHost.h"
#include "FrameRig.h"

namespace {

BenchHost* openHost = nullptr;

// One shake and snowfall before any measurement, so that the driver has built every program
// variant the frames use (the first build costs far more than any frame).
bool warmUpDriver(BenchHost& host) {
    FrameRig rig(host, 1920, 1080);
    return rig.start() && rig.startSnowfall() && rig.frame();
}

}  // namespace

BenchHost& benchmarkHost() { return *openHost; }

int main(int argc, char** argv) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);  // the shake's bell stays silent
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    BenchHost host;
    if (!host.open(frostmirthModulePath())) {
        std::fprintf(stderr, "frostmirth_bench: %s\n", host.error().c_str());
        return 1;
    }
    benchalloc::setPluginModule("Frostmirth.so");
    openHost = &host;
    if (!warmUpDriver(host)) {
        std::fprintf(stderr, "frostmirth_bench: the plug-in does not draw\n");
        return 1;
    }
    benchmark::AddCustomContext("renderer", host.renderer());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
