/*
 * Adds a synthetic room to a loop. Both channels are averaged to mono and fed to two Rooms, whose
 * delays differ by 23 samples so that left and right sound different. In a Room the input runs
 * through all combs in parallel, and their sum then passes through the all-passes in turn. The
 * filters keep their state between calls, so samples must arrive in playing order.
 */
#include "Reverb.h"

#include <cstddef>
#include <vector>

namespace {

class Comb {
public:
    Comb(std::size_t delay, float feedback, float damping) : buffer(delay, 0.0f), feedback(feedback), damping(damping) {}
    float operator()(float in) {
        const float out = buffer[at];
        // One-pole low-pass inside the feedback path: highs fade faster than lows with each trip
        // round the buffer.
        low = out * (1.0f - damping) + low * damping;
        // The oldest sample is read before its slot is overwritten, which makes the delay exactly
        // buffer.size() samples; a size of 0 would break the modulo below.
        buffer[at] = in + low * feedback;
        at = (at + 1) % buffer.size();
        return out;
    }

private:
    std::vector<float> buffer;
    std::size_t at = 0;
    float feedback, damping, low = 0.0f;
};

class AllPass {
public:
    explicit AllPass(std::size_t delay) : buffer(delay, 0.0f) {}
    float operator()(float in) {
        const float delayed = buffer[at];
        buffer[at] = in + delayed * 0.5f;
        at = (at + 1) % buffer.size();
        return delayed - in;
    }

private:
    std::vector<float> buffer;
    std::size_t at = 0;
};

class Room {
public:
    explicit Room(std::size_t spread) {
        for (std::size_t d : {1116u, 1188u, 1277u, 1356u, 1422u, 1491u}) combs.emplace_back(d + spread, 0.82f, 0.28f);
        for (std::size_t d : {556u, 441u, 341u}) allPasses.emplace_back(d + spread);
    }
    float operator()(float in) {
        float out = 0.0f;
        for (Comb& c : combs) out += c(in * 0.05f);
        for (AllPass& a : allPasses) out = a(out);
        return out;
    }

private:
    std::vector<Comb> combs;
    std::vector<AllPass> allPasses;
};

}  // namespace

void addReverb(LoopMix& mix, float wet) {
    // Three times round: by the last the room's state at the loop's start is what the loop's
    // end leaves behind.
    Room left(0), right(23);
    const std::size_t frames = mix.frames();
    std::vector<float> outLeft(frames), outRight(frames);
    for (int round = 0; round < 3; ++round) {
        for (std::size_t i = 0; i < frames; ++i) {
            const float mono = (mix.left[i] + mix.right[i]) * 0.5f;
            // Each round overwrites the last, so only the third, settled one is kept.
            outLeft[i] = left(mono);
            outRight[i] = right(mono);
        }
    }
    // The wet signal is added only after all rounds, because each of them has to read the dry
    // loop.
    for (std::size_t i = 0; i < frames; ++i) {
        mix.left[i] += wet * outLeft[i];
        mix.right[i] += wet * outRight[i];
    }
}
