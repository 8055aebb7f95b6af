// A decoded sound and where its looped playback stands: the samples, whether it is meant to be
// heard, the next frame and the fade. Started and stopped from the host's thread, mixed on SDL's
// audio thread; a mutex, held only for a flag change or one buffer's mix, keeps the two apart.
#pragma once

#include <cstddef>
#include <mutex>
#include <vector>

class LoopPlayback {
public:
    // `samples`: interleaved 32-bit float frames of `channels` channels at `frequency` Hz; not empty.
    LoopPlayback(std::vector<float> samples, int frequency, int channels);

    int frequency() const { return rate; }
    int channels() const { return width; }

    // From the loop's beginning when it is silent; while it plays or fades out it keeps going.
    void start();
    // Fades out over 10 ms, after which mix writes silence.
    void stop();

    // Writes the next `frames` frames of the loop, faded as start and stop ask, into `out`.
    void mix(float* out, std::size_t frames);

private:
    const std::vector<float> samples;
    const int rate;
    const int width;
    const std::size_t loopFrames;

    std::mutex lock;
    bool playing = false;
    std::size_t position = 0;  // next frame of the loop
    float gain = 0.0f;         // ramps towards 1 while playing, towards 0 after a stop
};
