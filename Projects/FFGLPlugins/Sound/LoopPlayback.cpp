/*
 * Repeats a sound endlessly under a gain that moves a little with each frame. start and stop set a
 * flag under the lock, and mix, holding the same lock, moves the gain and the position. A sound
 * must be set before mix runs, since mix takes the position modulo the frame count.
 */
#include "LoopPlayback.h"

#include <algorithm>

namespace {

constexpr double kFadeInSeconds = 0.005;  // a start from silence without a click
constexpr double kFadeOutSeconds = 0.010;

}  // namespace

void LoopPlayback::setSound(DecodedSound decoded) {
    sound = std::move(decoded);
    loopFrames = sound.samples.size() / static_cast<std::size_t>(sound.channels);
}

void LoopPlayback::start() {
    const std::lock_guard<std::mutex> held(lock);
    if (!playing && gain == 0.0f) position = 0;
    playing = true;
}

void LoopPlayback::stop() {
    const std::lock_guard<std::mutex> held(lock);
    playing = false;
}

void LoopPlayback::mix(float* out, std::size_t count) {
    // Gain change per frame: at 44100 Hz a full rise takes about 221 frames, a full fall about
    // 441.
    const float rise = static_cast<float>(1.0 / (kFadeInSeconds * sound.frequency));
    const float fall = static_cast<float>(1.0 / (kFadeOutSeconds * sound.frequency));
    const std::size_t frameWidth = static_cast<std::size_t>(sound.channels);
    const std::lock_guard<std::mutex> held(lock);
    for (std::size_t i = 0; i < count; ++i) {
        gain = playing ? std::min(1.0f, gain + rise) : std::max(0.0f, gain - fall);
        // Reached only when stopped, so the rest of the buffer is silent too.
        if (gain == 0.0f) {
            std::fill(out + i * frameWidth, out + count * frameWidth, 0.0f);
            return;
        }
        const float* frame = &sound.samples[position * frameWidth];
        for (std::size_t c = 0; c < frameWidth; ++c) out[i * frameWidth + c] = frame[c] * gain;
        position = (position + 1) % loopFrames;
    }
}
