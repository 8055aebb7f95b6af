#pragma once
// A picture of 8-bit RGBA pixels in GL's row order: row 0 is the bottom row.
#include <algorithm>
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

// How many pixels differ in red, green or blue (alpha is not compared); pictures of different
// sizes differ everywhere.
inline int differingPixels(const Image& a, const Image& b) {
    if (a.width != b.width || a.height != b.height) return std::max(a.width * a.height, b.width * b.height);
    int count = 0;
    for (size_t i = 0; i < a.rgba.size(); i += 4)
        if (a.rgba[i] != b.rgba[i] || a.rgba[i + 1] != b.rgba[i + 1] || a.rgba[i + 2] != b.rgba[i + 2]) ++count;
    return count;
}

}  // namespace ffglhost
