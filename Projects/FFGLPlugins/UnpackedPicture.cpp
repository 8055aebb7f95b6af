#include "UnpackedPicture.h"

#include "EmbeddedPictures.h"

#include <lzf.h>

#include <algorithm>
#include <cstring>

namespace {

std::shared_ptr<const UnpackedPicture> shared(std::weak_ptr<const UnpackedPicture>& held, const unsigned char* packed,
                                              unsigned int packedSize, int width, int height) {
    if (auto picture = held.lock()) return picture;
    auto picture = std::make_shared<UnpackedPicture>(width, height);
    if (!picture->unpack(packed, packedSize)) return nullptr;
    held = picture;
    return picture;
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
    std::memset(bytes.get() + unpacked, 0, size - unpacked);
    findTranslucentBounds();
    return true;
}

void UnpackedPicture::findTranslucentBounds() {
    int left = pictureWidth, right = -1, top = pictureHeight, bottom = -1;  // rows from the top
    for (int row = 0; row < pictureHeight; ++row) {
        const unsigned char* alpha = bytes.get() + size_t(row) * pictureWidth * 4 + 3;
        int first = 0;
        while (first < pictureWidth && alpha[first * 4] == 255) ++first;
        if (first == pictureWidth) continue;
        int last = pictureWidth - 1;
        while (alpha[last * 4] == 255) --last;
        left = std::min(left, first);
        right = std::max(right, last);
        top = std::min(top, row);
        bottom = row;
    }
    if (right < 0) return;
    translucent = {left, pictureHeight - 1 - bottom, right - left + 1, bottom - top + 1};
}

PixelRect UnpackedPicture::translucentBounds(int margin) const {
    if (translucent.isEmpty()) return {};
    const int x0 = std::max(0, translucent.x - margin);
    const int y0 = std::max(0, translucent.y - margin);
    const int x1 = std::min(pictureWidth, translucent.x + translucent.width + margin);
    const int y1 = std::min(pictureHeight, translucent.y + translucent.height + margin);
    return {x0, y0, x1 - x0, y1 - y0};
}
