#include "LoopedSound.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr double kFadeInSeconds = 0.005;  // a start from silence without a click
constexpr double kFadeOutSeconds = 0.010;

// The decoded samples as interleaved floats, whatever the file holds, so that the loop can be
// faded; empty when there are none or they cannot be converted.
std::vector<float> toFloat(const SDL_AudioSpec& wavFormat, const Uint8* wav, Uint32 length) {
    if (wav == nullptr || length == 0 || wavFormat.channels == 0) return {};
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, wavFormat.format, wavFormat.channels, wavFormat.freq, AUDIO_F32SYS, wavFormat.channels, wavFormat.freq) < 0)
        return {};
    std::vector<Uint8> bytes(static_cast<std::size_t>(length) * static_cast<std::size_t>(std::max(cvt.len_mult, 1)));
    std::memcpy(bytes.data(), wav, length);
    cvt.buf = bytes.data();
    cvt.len = static_cast<int>(length);
    cvt.len_cvt = cvt.len;
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return {};
    const std::size_t frameBytes = sizeof(float) * wavFormat.channels;
    std::vector<float> samples(static_cast<std::size_t>(cvt.len_cvt) / frameBytes * wavFormat.channels);
    if (samples.empty()) return {};
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
    return samples;
}

}  // namespace

std::unique_ptr<LoopedSound> LoopedSound::load(const std::string& path) {
    SDL_AudioSpec wavFormat;
    Uint8* wav = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(path.c_str(), &wavFormat, &wav, &length)) return nullptr;
    std::vector<float> samples = toFloat(wavFormat, wav, length);
    SDL_FreeWAV(wav);
    if (samples.empty()) return nullptr;
    return std::unique_ptr<LoopedSound>(new LoopedSound(std::move(samples), wavFormat.freq, wavFormat.channels));
}

LoopedSound::LoopedSound(std::vector<float> samples, int frequency, int channels)
    : samples(std::move(samples)),
      frequency(frequency),
      channels(channels),
      frames(this->samples.size() / static_cast<std::size_t>(channels)) {}

LoopedSound::~LoopedSound() {
    // Closing waits for the audio thread to finish its last callback.
    if (device != 0) SDL_CloseAudioDevice(device);
    if (!subsystemStarted) return;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // With no subsystem left, nobody else in the process uses SDL: free what it keeps besides
    // (hints, this thread's error text), which would be lost when the plug-in is unloaded.
    if (SDL_WasInit(0) == 0) SDL_Quit();
}

bool LoopedSound::play() {
    if (device == 0) {
        if (!openOutput()) return false;
        // Set before the first callback: the device is still paused.
        playing = true;
        SDL_PauseAudioDevice(device, 0);
        return true;
    }
    SDL_LockAudioDevice(device);
    if (!playing && gain == 0.0f) position = 0;
    playing = true;
    SDL_UnlockAudioDevice(device);
    return true;
}

void LoopedSound::stop() {
    if (device == 0) return;
    SDL_LockAudioDevice(device);
    playing = false;
    SDL_UnlockAudioDevice(device);
}

// Opens the output, paused. SDL counts the starts of a subsystem, so a host that uses SDL's
// audio itself keeps it.
bool LoopedSound::openOutput() {
    if (!subsystemStarted) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        subsystemStarted = true;
    }
    SDL_AudioSpec wanted;
    SDL_zero(wanted);
    wanted.freq = frequency;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = static_cast<Uint8>(channels);
    wanted.samples = 1024;
    wanted.callback = &LoopedSound::fill;
    wanted.userdata = this;
    // No changes allowed: SDL converts to whatever the output needs.
    device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    return device != 0;
}

void SDLCALL LoopedSound::fill(void* sound, Uint8* stream, int length) {
    auto* self = static_cast<LoopedSound*>(sound);
    const std::size_t frames = static_cast<std::size_t>(length) / (sizeof(float) * self->channels);
    self->mix(reinterpret_cast<float*>(stream), frames);
}

void LoopedSound::mix(float* out, std::size_t count) {
    const float rise = static_cast<float>(1.0 / (kFadeInSeconds * frequency));
    const float fall = static_cast<float>(1.0 / (kFadeOutSeconds * frequency));
    const std::size_t width = static_cast<std::size_t>(channels);
    for (std::size_t i = 0; i < count; ++i) {
        gain = playing ? std::min(1.0f, gain + rise) : std::max(0.0f, gain - fall);
        if (gain == 0.0f) {
            std::fill(out + i * width, out + count * width, 0.0f);
            return;
        }
        const float* frame = &samples[position * width];
        for (std::size_t c = 0; c < width; ++c) out[i * width + c] = frame[c] * gain;
        position = (position + 1) % frames;
    }
}
