// A small seeded generator, so that every run paints the same picture.
#pragma once

#include <cstdint>

class Random {
public:
    explicit Random(std::uint64_t seed) : state(seed) {}

    // Uniform in [0, 1).
    double uniform() {
        // splitmix64
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        return static_cast<double>(z >> 11) * (1.0 / 9007199254740992.0);
    }

    double range(double low, double high) { return low + (high - low) * uniform(); }

private:
    std::uint64_t state;
};
