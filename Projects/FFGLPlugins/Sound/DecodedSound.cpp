/*
 * Loads a WAV file through SDL and converts its samples to floats in a single buffer. The caller's
 * sound is written only after the size, rate and conversion checks have passed, so a failure
 * leaves it untouched.
 */
#include "DecodedSound.h"

#include "WavChunkSizes.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace {

// The decoded samples as interleaved floats, converted where they end up; empty when there are
// none or they cannot be converted.
std::vector<float> toFloat(const SDL_AudioSpec& wavFormat, const Uint8* wav, Uint32 length) {
    if (wav == nullptr || length == 0 || wavFormat.channels == 0) return {};
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, wavFormat.format, wavFormat.channels, wavFormat.freq, AUDIO_F32SYS, wavFormat.channels, wavFormat.freq) < 0)
        return {};
    // The conversion works in place and can grow the data up to len_mult times, so the buffer has
    // that room from the start: with a len_mult of 4, 1001 bytes need 4004, which is 1001 floats.
    const std::size_t room = static_cast<std::size_t>(length) * static_cast<std::size_t>(std::max(cvt.len_mult, 1));
    std::vector<float> samples((room + sizeof(float) - 1) / sizeof(float));
    std::memcpy(samples.data(), wav, length);
    cvt.buf = reinterpret_cast<Uint8*>(samples.data());
    cvt.len = static_cast<int>(length);
    cvt.len_cvt = cvt.len;
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return {};
    const std::size_t frameBytes = sizeof(float) * wavFormat.channels;
    // Cuts the spare room and a trailing partial frame: 4004 bytes of stereo hold 500 whole frames
    // of 8 bytes, so 1000 floats stay.
    samples.resize(static_cast<std::size_t>(cvt.len_cvt) / frameBytes * wavFormat.channels);
    samples.shrink_to_fit();
    return samples;
}

}  // namespace

bool DecodedSound::decode(const std::string& path, DecodedSound& sound) {
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (file == nullptr) return false;
    if (!wavChunkSizesFitFile(file)) {
        SDL_RWclose(file);
        return false;
    }
    SDL_AudioSpec wavFormat;
    Uint8* wav = nullptr;
    Uint32 length = 0;
    // The 1 makes SDL close the file, even when loading fails.
    if (!SDL_LoadWAV_RW(file, 1, &wavFormat, &wav, &length)) return false;
    std::vector<float> samples;
    if (wavFormat.freq >= kLowestRate && wavFormat.freq <= kHighestRate) samples = toFloat(wavFormat, wav, length);
    SDL_FreeWAV(wav);
    if (samples.empty()) return false;
    sound.samples = std::move(samples);
    sound.frequency = wavFormat.freq;
    sound.channels = wavFormat.channels;
    return true;
}
