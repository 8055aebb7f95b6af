/*
 * Unpacks the embedded LZF pictures into four bytes a pixel and finds the rectangle around the
 * pixels that are not fully opaque. Each picture has one static weak reference, so callers share a
 * single copy while one of them holds it, and a call after the last release unpacks it again. The
 * rectangle is found once, while unpacking; translucentBounds only widens it.
 */
#include "UnpackedPicture.h"

#include "EmbeddedPictures.h"

#include <lzf.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

std::shared_ptr<const UnpackedPicture> shared(std::weak_ptr<const UnpackedPicture>& held, const unsigned char* packed,
                                              unsigned int packedSize, int width, int height) {
    if (auto picture = held.lock()) return picture;
    auto picture = std::make_shared<UnpackedPicture>(width, height);
    // A failed unpack leaves the weak reference as it was, so the next call tries again.
    if (!picture->unpack(packed, packedSize)) return nullptr;
    held = picture;
    return picture;
}

// The first pixel of a row whose alpha is below 255, or `width` when there is none; the row's
// pixels are read two at a time, since nearly all of the globe's rows are opaque.
int firstTranslucent(const unsigned char* row, int width) {
    constexpr uint64_t kAlphas = 0xFF000000FF000000ull;  // bytes 3 and 7, the alphas of a pair on a little-endian machine
    int x = 0;
    for (; x + 1 < width; x += 2) {
        uint64_t pair;
        std::memcpy(&pair, row + x * 4, sizeof pair);
        // x stays on the first pixel of the pair; the loop below settles which of the two it is,
        // and also tests the last pixel of an odd width.
        if ((pair & kAlphas) != kAlphas) break;
    }
    while (x < width && row[x * 4 + 3] == 255) ++x;
    return x;
}

}  // namespace

std::shared_ptr<const UnpackedPicture> UnpackedPicture::globe() {
    static std::weak_ptr<const UnpackedPicture> held;
    return shared(held, g_imageData, g_imageDataSize, kGlobeWidth, kGlobeHeight);
}

std::shared_ptr<const UnpackedPicture> UnpackedPicture::flakes() {
    static std::weak_ptr<const UnpackedPicture> held;
    return shared(held, flake::g_imageData, flake::g_imageDataSize, kStripWidth, kStripHeight);
}

// Left uninitialised: unpack writes every byte.
UnpackedPicture::UnpackedPicture(int width, int height)
    : pictureWidth(width), pictureHeight(height), bytes(new unsigned char[size_t(width) * height * 4]) {}

bool UnpackedPicture::unpack(const unsigned char* packed, unsigned int packedSize) {
    const unsigned int size = static_cast<unsigned int>(pictureWidth) * pictureHeight * 4;
    const unsigned int unpacked = lzf_decompress(packed, packedSize, bytes.get(), size);
    if (unpacked == 0) return false;
    // Data shorter than the picture leaves the rest zero, which the search below counts as
    // translucent.
    std::memset(bytes.get() + unpacked, 0, size - unpacked);
    findTranslucentBounds();
    return true;
}

void UnpackedPicture::findTranslucentBounds() {
    int left = pictureWidth, right = -1, top = pictureHeight, bottom = -1;  // rows from the top
    for (int y = 0; y < pictureHeight; ++y) {
        const unsigned char* row = bytes.get() + size_t(y) * pictureWidth * 4;
        const int first = firstTranslucent(row, pictureWidth);
        if (first == pictureWidth) continue;
        // This needs no lower bound: the row has a translucent pixel at `first`, where the loop
        // stops at the latest.
        int last = pictureWidth - 1;
        while (row[last * 4 + 3] == 255) --last;
        left = std::min(left, first);
        right = std::max(right, last);
        top = std::min(top, y);
        bottom = y;
    }
    if (right < 0) return;
    // The rectangle's y counts from the bottom row. With a height of 100 and translucent rows 10
    // to 29 from the top, y is 100 - 1 - 29 = 70 and the height 20.
    translucent = {left, pictureHeight - 1 - bottom, right - left + 1, bottom - top + 1};
}

// The margin is cut off at the picture's edges: x 5 and width 20 with margin 8 give 0 to 33, not
// -3 to 33. An empty rectangle stays empty whatever the margin.
PixelRect UnpackedPicture::translucentBounds(int margin) const {
    if (translucent.isEmpty()) return {};
    const int x0 = std::max(0, translucent.x - margin);
    const int y0 = std::max(0, translucent.y - margin);
    const int x1 = std::min(pictureWidth, translucent.x + translucent.width + margin);
    const int y1 = std::min(pictureHeight, translucent.y + translucent.height + margin);
    return {x0, y0, x1 - x0, y1 - y0};
}
