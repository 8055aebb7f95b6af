#pragma once
#include <cstdlib>

// rand() scaled into 0..1: the runtime's generator, never seeded by the plug-in. The conversion
// to single precision can round the largest values up to exactly 1.
inline float uniformRandom() { return static_cast<float>(std::rand()) * (1.0f / 2147483648.0f); }
