#pragma once
#include <cstdlib>

// rand() scaled into 0..1: the runtime's generator, never seeded by the plug-in. RAND_MAX differs
// between C runtimes (2^31 - 1 in glibc, 32767 in Windows'), so the scale is the runtime's own.
// The conversion to single precision can round the largest values up to exactly 1.
inline float uniformRandom() {
    return static_cast<float>(std::rand()) * (1.0f / (static_cast<float>(RAND_MAX) + 1.0f));
}
