// A decoded WAV sound that plays in a loop through SDL's audio output until it is stopped.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class LoopedSound {
public:
    // Decodes the WAV file at `path`; null when it cannot be read as a WAV sound. Opens no
    // audio output.
    static std::unique_ptr<LoopedSound> load(const std::string& path);

    // Closes the output, if it was opened, and hands SDL's audio subsystem back.
    ~LoopedSound();
    LoopedSound(const LoopedSound&) = delete;
    LoopedSound& operator=(const LoopedSound&) = delete;

    // Starts the loop from its beginning; while it plays (or fades out) it just keeps going.
    // The first call starts SDL's audio subsystem and opens the default output; false when
    // that fails, and nothing plays. Returns at once: the sound plays on SDL's audio thread.
    bool play();

    // Fades out over 10 ms, after which the output carries silence. Returns at once.
    void stop();

private:
    LoopedSound(std::vector<float> samples, int frequency, int channels);

    bool openOutput();
    static void SDLCALL fill(void* sound, Uint8* stream, int length);
    void mix(float* out, std::size_t frames);

    const std::vector<float> samples;  // interleaved, 32-bit float
    const int frequency;
    const int channels;
    const std::size_t frames;
    bool subsystemStarted = false;
    SDL_AudioDeviceID device = 0;

    // Shared with SDL's audio thread; changed only with the device locked.
    bool playing = false;
    std::size_t position = 0;  // next frame of the loop
    float gain = 0.0f;         // ramps towards 1 while playing, towards 0 after a stop
};
