// One SDL audio device playing a LoopPlayback. Opening and closing wait on SDL (starting its
// audio subsystem, a driver connecting to its server, a close waiting for the last callback), so
// open and close run on the AudioWorker's thread, never on the host's; only state() may be asked
// from anywhere.
#pragma once

#include <SDL.h>

#include <atomic>
#include <memory>

class LoopPlayback;

class AudioOutput {
public:
    enum class State { Opening, Open, Unavailable, Closed };

    explicit AudioOutput(std::shared_ptr<LoopPlayback> playback);
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    // Starts SDL's audio subsystem (SDL counts the starts, so a host that uses SDL's audio itself
    // keeps it) and opens the default output at the sound's rate and channels, running: what it
    // plays is whatever the playback mixes, silence while it is stopped. Unavailable when the
    // playback has no sound (it did not decode), SDL has no driver or the device does not open.
    void open();
    // Closes the device, if it opened, and hands the subsystem back. The playback is not used
    // any more once this returns.
    void close();

    State state() const { return current.load(); }

private:
    void handBack();
    static void SDLCALL fill(void* output, Uint8* stream, int length);

    const std::shared_ptr<LoopPlayback> playback;
    SDL_AudioDeviceID device = 0;
    bool subsystemStarted = false;
    std::atomic<State> current{State::Opening};
};
