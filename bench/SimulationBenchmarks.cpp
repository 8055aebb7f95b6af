// The snow simulation alone: Plugin::update of a scene built in this process, its tick source
// driven by the benchmark, one step before any shake, one step of a full snowfall, and the
// 250-step warm-up of a shake.
#include <benchmark/benchmark.h>

#include <chrono>

#include "AllocationCensus.h"
#include "TickedScene.h"

namespace {

// Counters from steps outside the timed loop: heap allocations per step, flakes alive.
void reportSteps(benchmark::State& state, TickedScene& scene) {
    constexpr int steps = 100;
    const uint64_t before = benchalloc::allocations();
    for (int i = 0; i < steps; ++i) scene.step();
    state.counters["allocs"] = static_cast<double>(benchalloc::allocations() - before) / steps;
    state.counters["flakes"] = scene.flakes();
}

void BM_SimulationStepQuiet(benchmark::State& state) {
    TickedScene scene;
    if (!scene.isReady()) return state.SkipWithError("Plugin::init failed");
    for (auto _ : state) scene.step();
    reportSteps(state, scene);
}

void BM_SimulationStepSnowfall(benchmark::State& state) {
    TickedScene scene;
    if (!scene.isReady()) return state.SkipWithError("Plugin::init failed");
    scene.startSnowfall();
    int steps = 0;
    for (auto _ : state) {
        if (++steps > TickedScene::snowfallStepLimit) {
            state.PauseTiming();
            scene.startSnowfall();
            steps = 1;
            state.ResumeTiming();
        }
        scene.step();
    }
    reportSteps(state, scene);
}

void BM_SimulationWarmUp(benchmark::State& state) {
    TickedScene scene;
    if (!scene.isReady()) return state.SkipWithError("Plugin::init failed");
    for (auto _ : state) {
        scene.emptyGlobe();
        scene.shake();
        const auto begin = std::chrono::steady_clock::now();
        scene.step();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
    }
    state.counters["flakes"] = scene.flakes();
}

}  // namespace

BENCHMARK(BM_SimulationStepQuiet)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SimulationStepSnowfall)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SimulationWarmUp)->Unit(benchmark::kMicrosecond)->UseManualTime();
