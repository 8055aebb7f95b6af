#pragma once
// A picture of 8-bit RGBA pixels in GL's row order: row 0 is the bottom row.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace ffglhost {

struct Image {
    using Pixel = std::array<uint8_t, 4>;

    Image() = default;
    Image(int width, int height) : width(width), height(height), rgba(size_t(width) * height * 4) {}

    Pixel pixel(int x, int y) const {
        const uint8_t* p = &rgba[(size_t(y) * width + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    void setPixel(int x, int y, Pixel value) {
        uint8_t* p = &rgba[(size_t(y) * width + x) * 4];
        for (int c = 0; c < 4; ++c) p[c] = value[c];
    }
    bool isEmpty() const { return width <= 0 || height <= 0; }

    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

}  // namespace ffglhost
