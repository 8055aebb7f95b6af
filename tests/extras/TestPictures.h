#pragma once
// A 5x3 picture whose bytes all differ, written as PNG files by stb_image_write, and what
// loadImage must make of them.
#include <stb_image_write.h>

#include <string>
#include <vector>

namespace testsupport {

constexpr int kPictureWidth = 5;
constexpr int kPictureHeight = 3;

// Channel c of pixel (x, y) of the picture, y = 0 being its top row.
inline unsigned char pictureByte(int x, int y, int c) {
    return static_cast<unsigned char>(1 + c + 4 * x + 20 * y);
}

// The picture with `components` channels, top row first, as an image file stores it.
inline std::vector<unsigned char> picture(int components) {
    std::vector<unsigned char> bytes;
    for (int y = 0; y < kPictureHeight; ++y)
        for (int x = 0; x < kPictureWidth; ++x)
            for (int c = 0; c < components; ++c)
                bytes.push_back(pictureByte(x, y, c));
    return bytes;
}

inline bool writePicturePng(const std::string& path, int components) {
    const std::vector<unsigned char> bytes = picture(components);
    return stbi_write_png(path.c_str(), kPictureWidth, kPictureHeight, components, bytes.data(), 0) != 0;
}

// Pixel (x, y) of a file with fileComponents channels as loadImage delivers it in `delivered`
// channels (at least as many as the file's): grey spreads to red, green and blue, a missing
// alpha is 255, and four channels come as blue, green, red, alpha.
inline std::vector<unsigned char> loadedPixel(int fileComponents, int delivered, int x, int y) {
    const bool grey = fileComponents <= 2;
    const bool hasAlpha = fileComponents == 2 || fileComponents == 4;
    const unsigned char red = pictureByte(x, y, 0);
    const unsigned char green = grey ? red : pictureByte(x, y, 1);
    const unsigned char blue = grey ? red : pictureByte(x, y, 2);
    const unsigned char alpha = hasAlpha ? pictureByte(x, y, fileComponents - 1) : 255;
    switch (delivered) {
    case 1: return {red};
    case 2: return {red, alpha};
    case 3: return {red, green, blue};
    default: return {blue, green, red, alpha};
    }
}

// The whole picture as loadImage delivers it: the picture's bottom row first.
inline std::vector<unsigned char> loadedPicture(int fileComponents, int delivered) {
    std::vector<unsigned char> bytes;
    for (int row = 0; row < kPictureHeight; ++row)
        for (int x = 0; x < kPictureWidth; ++x)
            for (unsigned char byte : loadedPixel(fileComponents, delivered, x, kPictureHeight - 1 - row))
                bytes.push_back(byte);
    return bytes;
}

}  // namespace testsupport
