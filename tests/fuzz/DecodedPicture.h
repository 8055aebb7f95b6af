#pragma once
// Reads every byte of a decoded picture, so that one smaller than its reported size shows under
// AddressSanitizer, then frees it.
#include <cstdlib>

namespace fuzzing {

inline void readAndFree(unsigned char* pixels, int width, int height, int components) {
    const size_t bytes = size_t(width) * size_t(height) * size_t(components);
    volatile unsigned sum = 0;
    for (size_t i = 0; i < bytes; ++i) sum = sum + pixels[i];
    std::free(pixels);
}

}  // namespace fuzzing
