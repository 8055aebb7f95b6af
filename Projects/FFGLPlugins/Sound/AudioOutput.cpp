#include "AudioOutput.h"

#include "LoopPlayback.h"
#include "ThreadScheduling.h"

namespace {

// About 25 ms of frames, a power of two: a device closes within one such period and a stop is
// heard after at most one, whatever the sound's rate (1024 frames at 44.1 kHz).
Uint16 periodFrames(int frequency) {
    Uint16 frames = 128;
    while (frames * 2 <= frequency / 40) frames = static_cast<Uint16>(frames * 2);
    return frames;
}

}  // namespace

AudioOutput::AudioOutput(std::shared_ptr<LoopPlayback> playback) : playback(std::move(playback)) {}

void AudioOutput::open() {
    // The sound library starts its threads here; they take the opening thread's class.
    const NormalScheduling normal;
    if (playback->hasSound() && SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        subsystemStarted = true;
        SDL_AudioSpec wanted;
        SDL_zero(wanted);
        wanted.freq = playback->frequency();
        wanted.format = AUDIO_F32SYS;
        wanted.channels = static_cast<Uint8>(playback->channels());
        wanted.samples = periodFrames(wanted.freq);
        wanted.callback = &AudioOutput::fill;
        wanted.userdata = this;
        // No changes allowed: SDL converts to whatever the output needs.
        device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    }
    if (device != 0) SDL_PauseAudioDevice(device, 0);
    else handBack();
    current = device != 0 ? State::Open : State::Unavailable;
}

void AudioOutput::close() {
    handBack();
    current = State::Closed;
}

void AudioOutput::handBack() {
    // Waits for SDL's audio thread to finish its last callback.
    if (device != 0) SDL_CloseAudioDevice(device);
    device = 0;
    if (subsystemStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystemStarted = false;
}

void SDLCALL AudioOutput::fill(void* output, Uint8* stream, int length) {
    LoopPlayback& playback = *static_cast<AudioOutput*>(output)->playback;
    const std::size_t frames = static_cast<std::size_t>(length) / (sizeof(float) * playback.channels());
    playback.mix(reinterpret_cast<float*>(stream), frames);
}
