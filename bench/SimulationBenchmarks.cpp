// The snow simulation alone: Plugin::update of a scene built in this process, its tick source
// driven by the benchmark, one step before any shake, one step of a full snowfall, and the
// 250-step warm-up of a shake.
#include <benchmark/benchmark.h>

#include <chrono>

#include "AllocationCensus.h"
#include "Plugin.h"
#include "app/FrameClock.h"

namespace {

constexpr double frameMilliseconds = 1000.0 / 60.0;
constexpr double afterShakeMilliseconds = 2600.0;
// A snowfall is redone after this many steps (10 s); its lowest flake leaves after 15 s.
constexpr int snowfallStepLimit = 600;

double ticks = 1.7e12;
double benchTicks() { return ticks; }

// A scene whose clock is `ticks`, initialised on the benchmark's context and run once, so that
// its start-up warm-up is behind it.
class TickedScene {
public:
    TickedScene() {
        QVApp::setTickSource(benchTicks);
        ready = plugin.init();
        if (ready) plugin.update();
    }
    ~TickedScene() {
        plugin.exit();
        QVApp::setTickSource(nullptr);
    }

    void step() {
        ticks += frameMilliseconds;
        plugin.update();
    }
    // The event pressed, as the parameter bridge hands it on: the next update warms up.
    void shake() {
        plugin.shake = true;
        plugin.onParameterChanged(plugin.shakeParam);
    }
    // Every flake gone, as in a new instance.
    void emptyGlobe() {
        for (Particle* p : plugin.particles) *p = Particle();
    }
    // A shake of an empty globe, its warm-up, and the clock moved past the shake: about a
    // thousand flakes falling, none spawning.
    void startSnowfall() {
        emptyGlobe();
        shake();
        step();
        ticks += afterShakeMilliseconds;
        step();
    }
    int flakes() const {
        int alive = 0;
        for (const Particle* p : plugin.particles) alive += p->active == 1.0f;
        return alive;
    }

    Plugin plugin;
    bool ready = false;
};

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
    if (!scene.ready) return state.SkipWithError("Plugin::init failed");
    for (auto _ : state) scene.step();
    reportSteps(state, scene);
}

void BM_SimulationStepSnowfall(benchmark::State& state) {
    TickedScene scene;
    if (!scene.ready) return state.SkipWithError("Plugin::init failed");
    scene.startSnowfall();
    int steps = 0;
    for (auto _ : state) {
        if (++steps > snowfallStepLimit) {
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
    if (!scene.ready) return state.SkipWithError("Plugin::init failed");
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
