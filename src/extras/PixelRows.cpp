/*
 * Reorders pixel buffers in place, rows through a temporary copy and colour bytes by swapping;
 * null data or a size that is not positive changes nothing.
 */
#include "extras/ImageFiles.h"

#include <cstddef>
#include <cstring>
#include <utility>
#include <vector>

void flip(unsigned char* data, int width, int height, int bytesPerPixel) {
    if (data == nullptr || width <= 0 || height <= 0 || bytesPerPixel <= 0)
        return;
    const std::size_t rowSize = static_cast<std::size_t>(width) * bytesPerPixel;
    // Overwriting row 0 would lose the last row's source, so rows are read from a copy: with
    // height 3, row 0 takes row 2.
    const std::vector<unsigned char> copy(data, data + rowSize * height);
    for (int row = 0; row < height; ++row)
        std::memcpy(data + row * rowSize, copy.data() + (height - 1 - row) * rowSize, rowSize);
}

void swizzleRGB(unsigned char* data, int width, int height, int step) {
    if (data == nullptr || width <= 0 || height <= 0 || step < 3)
        return;
    const std::size_t pixels = static_cast<std::size_t>(width) * height;
    for (std::size_t i = 0; i < pixels; ++i) {
        unsigned char* pixel = data + i * step;
        std::swap(pixel[0], pixel[2]);
    }
}
