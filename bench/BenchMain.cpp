// frostmirth_bench: each module's frames against the floor of any effect in its own context,
// its instantiation against one upload there, and the module-independent pieces (the
// simulation step, the instantiation's pieces, other structures, the first shake's bell) on
// the first module's context. Accepts Google Benchmark's flags.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "AllocationCensus.h"
#include "BenchHost.h"
#include "BenchmarkHost.h"
#include "FrameRig.h"

namespace {

std::vector<std::unique_ptr<BenchHost>> openHosts;

}  // namespace

BenchHost& benchmarkHost() { return *openHosts.front(); }

int main(int argc, char** argv) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);  // the shake's bell stays silent
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    for (const BenchModule& module : benchModules()) {
        auto host = std::make_unique<BenchHost>();
        if (!host->open(module)) {
            std::fprintf(stderr, "frostmirth_bench: %s\n", host->error().c_str());
            return 1;
        }
        benchalloc::addPluginModule(module.fileName().c_str());
        if (!warmUpDriver(*host)) {
            std::fprintf(stderr, "frostmirth_bench: %s does not draw\n", module.path);
            return 1;
        }
        benchmark::AddCustomContext(std::string("gl_version_") + module.key, host->version());
        registerFrameBenchmarks(*host);
        registerInstantiationBenchmarks(*host);
        openHosts.push_back(std::move(host));
    }
    benchmarkHost().makeCurrent();
    benchmark::AddCustomContext("renderer", benchmarkHost().renderer());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    openHosts.clear();
    return 0;
}
