#pragma once
// Checks that a decoded picture is one its file could hold (at most 16384 pixels a side and 64 Mi
// pixels in all, and no more than 16384 pixels per byte of file, which no coding reaches),
// aborting when not; then reads every byte of it, so that one smaller than its reported size
// shows under AddressSanitizer, and frees it.
#include <cstdio>
#include <cstdlib>

namespace fuzzing {

inline void checkReadAndFree(unsigned char* pixels, int width, int height, int components, size_t fileSize) {
    const long long count = static_cast<long long>(width) * height;
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384 || count > (1LL << 26) ||
        count > 16384LL * static_cast<long long>(fileSize) || components < 1 || components > 4) {
        std::fprintf(stderr, "a %dx%d picture of %d components from a file of %zu bytes\n", width, height,
                     components, fileSize);
        std::abort();
    }
    const size_t bytes = size_t(count) * size_t(components);
    volatile unsigned sum = 0;
    for (size_t i = 0; i < bytes; ++i) sum = sum + pixels[i];
    std::free(pixels);
}

}  // namespace fuzzing
