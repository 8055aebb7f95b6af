// FF_PROCESSOPENGL frames of a Frostmirth module, and beside them the floor of any effect at the
// same output size in the same context and run: before any shake, during a full snowfall, the
// shake frame with its warm-up, and the first frame of a new instance.
#include <benchmark/benchmark.h>

#include <chrono>

#include "BenchmarkHost.h"
#include "FrameRig.h"

namespace {

// A snowfall is redone after this many frames (10 s); its lowest flake leaves after 15 s.
constexpr int snowfallFrameLimit = 600;
constexpr int censusFrames = 3;

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point begin) {
    return std::chrono::duration<double>(Clock::now() - begin).count();
}

// Counters per frame, from censusFrames frames outside the timed loop, each after `prepare`:
// GL calls and heap allocations by maker.
template <typename Prepare>
void reportCensus(benchmark::State& state, FrameRig& rig, Prepare prepare) {
    double glCalls = 0, plugin = 0, driver = 0, host = 0;
    for (int i = 0; i < censusFrames; ++i) {
        if (!prepare()) return state.SkipWithError("cannot prepare the counted frame");
        bool drawn = false;
        const FrameCensus census = rig.countedFrame(drawn);
        if (!drawn) return state.SkipWithError("FF_PROCESSOPENGL failed");
        glCalls += census.glTotal;
        plugin += census.allocations.plugin;
        driver += census.allocations.driver + census.allocations.otherThreads;
        host += census.allocations.host;
    }
    state.counters["gl_calls"] = glCalls / censusFrames;
    state.counters["plugin_allocs"] = plugin / censusFrames;
    state.counters["driver_allocs"] = driver / censusFrames;
    state.counters["host_allocs"] = host / censusFrames;
}

bool nothingToPrepare() { return true; }

bool startRig(benchmark::State& state, FrameRig& rig) {
    if (rig.start()) return true;
    state.SkipWithError("the plug-in does not draw at this size");
    return false;
}

void BM_FloorFrame(benchmark::State& state, BenchHost& host) {
    FrameRig rig(host, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (!startRig(state, rig)) return;
    for (auto _ : state) rig.floor();
}

// The floor of the runs before this one: the input drawn as one textured quad with fixed
// function, which only a compatibility context has.
void BM_FixedFunctionFloorFrame(benchmark::State& state, BenchHost& host) {
    FrameRig rig(host, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (!startRig(state, rig)) return;
    for (auto _ : state) rig.fixedFunctionFloor();
}

void BM_QuietFrame(benchmark::State& state, BenchHost& host) {
    FrameRig rig(host, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (!startRig(state, rig)) return;
    for (auto _ : state)
        if (!rig.frame()) return state.SkipWithError("FF_PROCESSOPENGL failed");
    reportCensus(state, rig, nothingToPrepare);
}

void BM_SnowfallFrame(benchmark::State& state, BenchHost& host) {
    FrameRig rig(host, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (!startRig(state, rig) || !rig.startSnowfall()) return state.SkipWithError("no snowfall");
    int frames = 0;
    for (auto _ : state) {
        if (++frames > snowfallFrameLimit) {
            state.PauseTiming();
            if (!rig.instantiate() || !rig.settle() || !rig.startSnowfall())
                return state.SkipWithError("no snowfall");
            frames = 1;
            state.ResumeTiming();
        }
        if (!rig.frame()) return state.SkipWithError("FF_PROCESSOPENGL failed");
    }
    reportCensus(state, rig, nothingToPrepare);
}

// Every shake frame starts from a new instance, so that each warm-up fills an empty globe.
void BM_ShakeFrame(benchmark::State& state, BenchHost& host) {
    FrameRig rig(host, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (!startRig(state, rig)) return;
    const auto freshShake = [&] { return rig.releaseShake() && rig.instantiate() && rig.settle() && rig.pressShake(); };
    for (auto _ : state) {
        if (!freshShake()) return state.SkipWithError("cannot shake a new instance");
        const auto begin = Clock::now();
        if (!rig.frame()) return state.SkipWithError("FF_PROCESSOPENGL failed");
        state.SetIterationTime(secondsSince(begin));
    }
    reportCensus(state, rig, freshShake);
}

// The first frame of a new instance: the simulation's start-up warm-up, and the driver
// building the variants of the instance's new fisheye program.
void BM_FirstFrame(benchmark::State& state, BenchHost& host) {
    FrameRig rig(host, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (!startRig(state, rig)) return;
    for (auto _ : state) {
        if (!rig.instantiate()) return state.SkipWithError("FF_INSTANTIATEGL failed");
        const auto begin = Clock::now();
        if (!rig.frame()) return state.SkipWithError("FF_PROCESSOPENGL failed");
        state.SetIterationTime(secondsSince(begin));
    }
}

void outputSizes(benchmark::internal::Benchmark* benchmark) {
    benchmark->ArgNames({"width", "height"})->Args({1920, 1080})->Args({1280, 720});
    benchmark->Unit(benchmark::kMillisecond);
}

}  // namespace

void registerFrameBenchmarks(BenchHost& host) {
    moduleBenchmark("BM_FloorFrame", host, BM_FloorFrame)->Apply(outputSizes)->UseRealTime();
    if (host.module().profile == headless::GLProfile::Compatibility)
        moduleBenchmark("BM_FixedFunctionFloorFrame", host, BM_FixedFunctionFloorFrame)
            ->Apply(outputSizes)->UseRealTime();
    moduleBenchmark("BM_QuietFrame", host, BM_QuietFrame)->Apply(outputSizes)->UseRealTime();
    moduleBenchmark("BM_SnowfallFrame", host, BM_SnowfallFrame)->Apply(outputSizes)->UseRealTime();
    moduleBenchmark("BM_ShakeFrame", host, BM_ShakeFrame)->Apply(outputSizes)->UseManualTime()->Iterations(8);
    moduleBenchmark("BM_FirstFrame", host, BM_FirstFrame)->Apply(outputSizes)->UseManualTime()->Iterations(8);
}
