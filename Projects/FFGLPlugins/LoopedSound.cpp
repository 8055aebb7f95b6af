#include "LoopedSound.h"

#include "AudioOutput.h"
#include "AudioWorker.h"
#include "LoopPlayback.h"
#include "WavChunkSizes.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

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
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (file == nullptr) return nullptr;
    if (!wavChunkSizesFitFile(file)) {
        SDL_RWclose(file);
        return nullptr;
    }
    SDL_AudioSpec wavFormat;
    Uint8* wav = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV_RW(file, 1, &wavFormat, &wav, &length)) return nullptr;
    std::vector<float> samples;
    if (wavFormat.freq >= kLowestRate && wavFormat.freq <= kHighestRate) samples = toFloat(wavFormat, wav, length);
    SDL_FreeWAV(wav);
    if (samples.empty()) return nullptr;
    return std::unique_ptr<LoopedSound>(
        new LoopedSound(std::make_shared<LoopPlayback>(std::move(samples), wavFormat.freq, wavFormat.channels)));
}

LoopedSound::LoopedSound(std::shared_ptr<LoopPlayback> playback) : playback(std::move(playback)) {}

LoopedSound::~LoopedSound() {
    playback->stop();
    if (output) AudioWorker::run([output = std::move(output)] { output->close(); });
}

bool LoopedSound::play() {
    if (output && output->state() == AudioOutput::State::Unavailable) return false;
    playback->start();
    if (output) return true;
    auto opening = std::make_shared<AudioOutput>(playback);
    if (!AudioWorker::run([opening] { opening->open(); })) return false;
    output = std::move(opening);
    return true;
}

void LoopedSound::stop() { playback->stop(); }
