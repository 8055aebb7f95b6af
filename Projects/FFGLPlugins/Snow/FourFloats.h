#pragma once
// Four floats in one of the compiler's vector registers. Arithmetic on them is element-wise, each
// lane rounded as the same scalar expression would be; a comparison gives a mask per lane, and
// `mask ? a : b` chooses lane by lane.
#include <cstring>

using FourFloats = float __attribute__((vector_size(16)));
// A comparison's lanes: all bits set where it holds, none where it does not.
using FourMasks = int __attribute__((vector_size(16)));

inline FourFloats loadFour(const float* from) {
    FourFloats four;
    std::memcpy(&four, from, sizeof four);
    return four;
}

inline void storeFour(float* to, const FourFloats& four) { std::memcpy(to, &four, sizeof four); }

inline bool anyLane(const FourMasks& mask) { return (mask[0] | mask[1] | mask[2] | mask[3]) != 0; }
