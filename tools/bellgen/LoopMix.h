// A stereo mix that is one loop long: whatever runs past its end carries on at its start, so
// that notes ringing across the loop point join up when the sound repeats.
#pragma once

#include <cstddef>
#include <vector>

// Where a sound sits between the speakers, as the gains of the two channels (constant power).
struct Pan {
    explicit Pan(float position);  // 0 left, 0.5 centre, 1 right
    float left, right;
};

class LoopMix {
public:
    explicit LoopMix(std::size_t frames) : left(frames, 0.0f), right(frames, 0.0f) {}

    std::size_t frames() const { return left.size(); }

    // Adds one sample at `frame` (any count of loops on), spread over the two channels.
    void add(std::size_t frame, float sample, Pan pan) {
        const std::size_t at = frame % left.size();
        left[at] += sample * pan.left;
        right[at] += sample * pan.right;
    }

    std::vector<float> left;
    std::vector<float> right;
};
