/*
 * Reduces a centred crop of the unpacked globe picture to one thumbnail word per 8 × 8 block. The
 * local shared pointer keeps the pixels alive through the loops, and the picture's memory goes on
 * return unless someone else holds it.
 */
#include "GlobeThumbnail.h"

#include "UnpackedPicture.h"

namespace frostmirth {
namespace {

constexpr int kCropLeft = 320;
constexpr int kCropTop = 64;
constexpr int kBlock = 8;

// 320 on either side plus 160 × 8 makes 1920.
static_assert(kCropLeft * 2 + kThumbnailWidth * kBlock == UnpackedPicture::kGlobeWidth,
              "the crop is centred across the picture");
static_assert(kCropTop + kThumbnailHeight * kBlock <= UnpackedPicture::kGlobeHeight, "the crop lies in the picture");

}  // namespace

bool drawGlobeThumbnail(FFUInt32* pixels) {
    const auto globe = UnpackedPicture::globe();
    if (!globe) return false;
    const int stride = globe->width() * 4;
    for (FFUInt32 y = 0; y < kThumbnailHeight; ++y)
        for (FFUInt32 x = 0; x < kThumbnailWidth; ++x) {
            // Blue, green, red weighted by alpha, then alpha.
            FFUInt32 sums[4] = {0, 0, 0, 0};
            for (int row = 0; row < kBlock; ++row) {
                const unsigned char* pixel =
                    globe->pixels() + (kCropTop + int(y) * kBlock + row) * stride + (kCropLeft + int(x) * kBlock) * 4;
                for (int column = 0; column < kBlock; ++column, pixel += 4) {
                    // At most 64 × 255 × 255 = 4,161,600 per sum, well inside 32 bits.
                    for (int channel = 0; channel < 3; ++channel) sums[channel] += FFUInt32(pixel[channel]) * pixel[3];
                    sums[3] += pixel[3];
                }
            }
            const FFUInt32 alpha = sums[3];
            // Adding half the divisor rounds to nearest, and a fully transparent block gives 0
            // instead of a division by zero. With 32 pixels of blue 200 at alpha 255 and 32 at
            // alpha 0, blue stays 200 and the block's alpha becomes (8160 + 32) / 64 = 128.
            const auto straight = [alpha](FFUInt32 weighted) { return alpha == 0 ? 0 : (weighted + alpha / 2) / alpha; };
            constexpr FFUInt32 area = kBlock * kBlock;
            pixels[y * kThumbnailWidth + x] = straight(sums[2]) << 24 | straight(sums[1]) << 16 |
                                              straight(sums[0]) << 8 | (alpha + area / 2) / area;
        }
    return true;
}

}  // namespace frostmirth
