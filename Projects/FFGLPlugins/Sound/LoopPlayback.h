// A decoded sound and where its looped playback stands: the samples, whether it is meant to be
// heard, the next frame and the fade. Started and stopped from the host's thread, mixed on SDL's
// audio thread; a mutex, held only for a flag change or one buffer's mix, keeps the two apart.
// The sound itself comes later, from the AudioWorker's thread, which decodes it there right before
// it opens an output for it; starts and stops made before it came count for it.
#pragma once

#include "DecodedSound.h"

#include <cstddef>
#include <mutex>
#include <vector>

class LoopPlayback {
public:
    // Without a sound until setSound.
    LoopPlayback() = default;
    LoopPlayback(const LoopPlayback&) = delete;
    LoopPlayback& operator=(const LoopPlayback&) = delete;

    // Once, on the thread that then opens the output, before it does.
    void setSound(DecodedSound decoded);
    bool hasSound() const { return loopFrames != 0; }
    int frequency() const { return sound.frequency; }
    int channels() const { return sound.channels; }

    // From the loop's beginning when it is silent; while it plays or fades out it keeps going.
    void start();
    // Fades out over 10 ms, after which mix writes silence.
    void stop();

    // Writes the next `frames` frames of the loop, faded as start and stop ask, into `out`.
    void mix(float* out, std::size_t frames);

private:
    DecodedSound sound;
    std::size_t loopFrames = 0;

    std::mutex lock;
    bool playing = false;
    std::size_t position = 0;  // next frame of the loop
    float gain = 0.0f;         // ramps towards 1 while playing, towards 0 after a stop
};
