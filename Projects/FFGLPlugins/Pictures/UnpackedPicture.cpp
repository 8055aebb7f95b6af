/*
 * Turns the embedded bands into one block of pixels and notes where the picture is translucent.
 * The static functions look for a picture still held and otherwise have unpack build one: it
 * checks the band table and fixes each band's first row before any thread starts, lets each thread
 * unpack and scan its own rows, then merges the bounds. The pixels and bounds are handed out as
 * const only after that, so holders read them without locking.
 */
#include "UnpackedPicture.h"

#include "EmbeddedPictures.h"
#include "SideBySide.h"

#include <lzf.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <system_error>
#include <vector>

namespace {

// Only a weak pointer is kept, so the holders alone decide how long the pixels live. A failed
// unpacking leaves it as it was, and the next call tries again.
std::shared_ptr<const UnpackedPicture> shared(std::weak_ptr<const UnpackedPicture>& held, const unsigned char* packed,
                                              unsigned int packedSize, const PackedBand* bands,
                                              unsigned int bandCount, int width, int height) {
    if (auto picture = held.lock()) return picture;
    auto picture = std::make_shared<UnpackedPicture>(width, height);
    if (!picture->unpack(packed, packedSize, bands, bandCount)) return nullptr;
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
        // One of the two is translucent; the loop below finds which, and also covers the last
        // pixel of an odd width.
        if ((pair & kAlphas) != kAlphas) break;
    }
    while (x < width && row[x * 4 + 3] == 255) ++x;
    return x;
}

// One pointer for globe and globeInBackground, so that the latter can tell whether there is
// anything to unpack.
std::weak_ptr<const UnpackedPicture>& heldGlobe() {
    static std::weak_ptr<const UnpackedPicture> held;
    return held;
}

}  // namespace

std::shared_ptr<const UnpackedPicture> UnpackedPicture::globe() {
    return shared(heldGlobe(), g_imageData, g_imageDataSize, g_imageBands, g_imageBandCount, kGlobeWidth,
                  kGlobeHeight);
}

std::future<std::shared_ptr<const UnpackedPicture>> UnpackedPicture::globeInBackground() {
    // Deferred work runs at get(), so if the last holder lets go before then, the picture is
    // unpacked there.
    if (!heldGlobe().expired()) return std::async(std::launch::deferred, &UnpackedPicture::globe);
    try {
        return std::async(std::launch::async, &UnpackedPicture::globe);
    } catch (const std::system_error&) {
        return std::async(std::launch::deferred, &UnpackedPicture::globe);
    }
}

std::shared_ptr<const UnpackedPicture> UnpackedPicture::flakes() {
    static std::weak_ptr<const UnpackedPicture> held;
    return shared(held, flake::g_imageData, flake::g_imageDataSize, flake::g_imageBands, flake::g_imageBandCount,
                  kStripWidth, kStripHeight);
}

// Left uninitialised: unpack writes every byte.
UnpackedPicture::UnpackedPicture(int width, int height)
    : pictureWidth(width), pictureHeight(height), bytes(new unsigned char[size_t(width) * height * 4]) {}

bool UnpackedPicture::unpack(const unsigned char* packed, unsigned int packedSize, const PackedBand* bands,
                             unsigned int bandCount) {
    std::vector<int> firstRows(bandCount);
    int rows = 0;
    for (unsigned int i = 0; i < bandCount; ++i) {
        const PackedBand& band = bands[i];
        // The offset is compared first, so that the subtraction cannot wrap below zero; adding
        // offset and size instead could overflow.
        if (band.offset > packedSize || band.size > packedSize - band.offset) return false;
        // Keeps rows at or below pictureHeight, so the difference is never negative when made
        // unsigned.
        if (band.rows > unsigned(pictureHeight - rows)) return false;
        firstRows[i] = rows;
        rows += int(band.rows);
    }
    const size_t rowBytes = size_t(pictureWidth) * 4;
    std::memset(bytes.get() + rows * rowBytes, 0, (pictureHeight - rows) * rowBytes);

    std::vector<TranslucentRows> found(bandCount);
    // Chars rather than bools: vector<bool> packs its elements into shared words, which threads
    // could not write side by side.
    std::vector<char> unpacked(bandCount);
    runSideBySide(bandCount, [&](unsigned int i) {
        unpacked[i] = unpackBand(packed + bands[i].offset, bands[i].size, firstRows[i], int(bands[i].rows), found[i]);
    });
    if (bandCount == 0 || std::count(unpacked.begin(), unpacked.end(), 0) != 0) return false;

    // Bounds that hold nothing: any real row or column replaces them in min and max, and an opaque
    // band leaves them unchanged.
    TranslucentRows all = {pictureWidth, -1, pictureHeight, -1};
    for (const TranslucentRows& band : found)
        all = {std::min(all.left, band.left), std::max(all.right, band.right), std::min(all.top, band.top),
               std::max(all.bottom, band.bottom)};
    // Turns rows counted from the top into GL's from the bottom. In a picture 1080 high, top 100
    // and bottom 899 give y = 1080 - 1 - 899 = 180 and height 800.
    translucent = all.right < 0 ? PixelRect{}
                                : PixelRect{all.left, pictureHeight - 1 - all.bottom, all.right - all.left + 1,
                                            all.bottom - all.top + 1};
    return true;
}

// Runs on a thread of its own, on its own rows alone.
bool UnpackedPicture::unpackBand(const unsigned char* packed, unsigned int packedSize, int firstRow, int rows,
                                 TranslucentRows& found) {
    unsigned char* const begin = bytes.get() + size_t(firstRow) * pictureWidth * 4;
    const unsigned int size = static_cast<unsigned int>(rows) * pictureWidth * 4;
    // lzf_decompress returns 0 on failure, so a band without rows counts as failed too.
    const unsigned int unpacked = size == 0 ? 0 : lzf_decompress(packed, packedSize, begin, size);
    std::memset(begin + unpacked, 0, size - unpacked);
    // After the zero fill, so that the bytes a band left short count as translucent.
    found = findTranslucentRows(firstRow, firstRow + rows);
    return unpacked != 0;
}

// Reads only the rows it is given, so it can run while other bands are still being written.
UnpackedPicture::TranslucentRows UnpackedPicture::findTranslucentRows(int firstRow, int endRow) const {
    TranslucentRows found = {pictureWidth, -1, pictureHeight, -1};
    for (int y = firstRow; y < endRow; ++y) {
        const unsigned char* row = bytes.get() + size_t(y) * pictureWidth * 4;
        const int first = firstTranslucent(row, pictureWidth);
        if (first == pictureWidth) continue;
        // Needs no lower limit, as the translucent pixel at first stops it.
        int last = pictureWidth - 1;
        while (row[last * 4 + 3] == 255) --last;
        found.left = std::min(found.left, first);
        found.right = std::max(found.right, last);
        found.top = std::min(found.top, y);
        // Rows are visited downwards, so the latest one is the lowest.
        found.bottom = y;
    }
    return found;
}

PixelRect UnpackedPicture::translucentBounds(int margin) const {
    // Tested before growing, or the margin would turn an empty rectangle into a real one.
    if (translucent.isEmpty()) return {};
    const int x0 = std::max(0, translucent.x - margin);
    const int y0 = std::max(0, translucent.y - margin);
    // The far edges are clipped on their own, so a cut on the left does not shift the right: x 5,
    // width 100 and margin 10 give 0 to 115 in a wide enough picture.
    const int x1 = std::min(pictureWidth, translucent.x + translucent.width + margin);
    const int y1 = std::min(pictureHeight, translucent.y + translucent.height + margin);
    return {x0, y0, x1 - x0, y1 - y0};
}
