// The first shake of a new instance: its FF_SETPARAMETER through plugMain, which starts the bell,
// timed with three audio outputs: SDL's own choice among the drivers of this machine, ALSA
// asked for a card that does not exist (a driver that starts but whose device cannot open) and
// SDL's disk driver (a device that opens and plays). Between iterations the bench waits,
// outside the timing, until the instance's audio is handed back, so that no iteration meets the
// output of the one before.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "BenchmarkHost.h"
#include "FrameRig.h"

namespace {

struct AudioOutput {
    const char* driver;  // SDL_AUDIODRIVER; null for SDL's own choice
    const char* device;  // AUDIODEV; null for the driver's default
};

const AudioOutput sdlsChoice = {nullptr, nullptr};
const AudioOutput alsaWithoutCard = {"alsa", "hw:63"};
const AudioOutput diskDriver = {"disk", nullptr};

void setOrUnset(const char* name, const char* value) {
    if (value != nullptr) setenv(name, value, 1);
    else unsetenv(name);
}

// The output chosen while it lives; the bench's silent dummy driver again afterwards.
class ChosenOutput {
public:
    explicit ChosenOutput(const AudioOutput& output) {
        setOrUnset("SDL_AUDIODRIVER", output.driver);
        setOrUnset("AUDIODEV", output.device);
        const std::string file = (std::filesystem::temp_directory_path() / "frostmirth-bench-bells.raw").string();
        setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
        // The disk driver announces itself on standard error at every open.
        SDL_LogGetOutputFunction(&savedLog, &savedLogData);
        SDL_LogSetOutputFunction([](void*, int, SDL_LogPriority, const char*) {}, nullptr);
    }
    ~ChosenOutput() {
        SDL_LogSetOutputFunction(savedLog, savedLogData);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        unsetenv("AUDIODEV");
    }
    ChosenOutput(const ChosenOutput&) = delete;
    ChosenOutput& operator=(const ChosenOutput&) = delete;

private:
    SDL_LogOutputFunction savedLog = nullptr;
    void* savedLogData = nullptr;
};

// Waits until no instance holds SDL's audio any more, for at most two seconds, after a pause in
// which a bell still opening its output gets as far as it can.
bool audioHandedBack() {
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    for (int i = 0; i < 200 && SDL_WasInit(SDL_INIT_AUDIO) != 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return SDL_WasInit(SDL_INIT_AUDIO) == 0;
}

void BM_FirstShakeSetParameter(benchmark::State& state, const AudioOutput& output) {
    const ChosenOutput chosen(output);
    FrameRig rig(benchmarkHost(), 64, 64);
    if (!rig.start()) return state.SkipWithError("the plug-in does not draw");
    for (auto _ : state) {
        rig.deinstantiate();
        if (!audioHandedBack()) return state.SkipWithError("the bell keeps SDL's audio after its instance");
        if (!rig.instantiate()) return state.SkipWithError("FF_INSTANTIATEGL failed");
        const auto begin = std::chrono::steady_clock::now();
        const bool pressed = rig.pressShake();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
        if (!pressed || !rig.releaseShake()) return state.SkipWithError("FF_SETPARAMETER of the shake failed");
    }
    rig.deinstantiate();
    audioHandedBack();
}

}  // namespace

BENCHMARK_CAPTURE(BM_FirstShakeSetParameter, sdls_choice, sdlsChoice)
    ->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(20);
BENCHMARK_CAPTURE(BM_FirstShakeSetParameter, alsa_without_card, alsaWithoutCard)
    ->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(20);
BENCHMARK_CAPTURE(BM_FirstShakeSetParameter, disk_driver, diskDriver)
    ->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(20);
