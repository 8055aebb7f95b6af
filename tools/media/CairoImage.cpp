/*
 * Converts between straight RGBA bytes, bottom row first, and cairo's premultiplied words, top row
 * first. Both directions flip the rows. On the way back each row is tested for opacity and takes
 * either a plain channel swap or a division per channel. Opaque pixels survive a round trip
 * exactly, while translucent ones may change through rounding.
 */
#include "media/CairoImage.h"

#include <cstdint>
#include <cstring>

namespace ffglmedia {

namespace {

uint32_t premultiply(uint32_t channel, uint32_t alpha) { return (channel * alpha + 127) / 255; }
// Alpha 0 keeps no colour and would divide by zero, so it gives 0. Otherwise half of alpha is
// added to round: 100 at alpha 128 gives (25500 + 64) / 128 = 199.
uint8_t unpremultiply(uint32_t channel, uint32_t alpha) {
    if (alpha == 255) return uint8_t(channel);
    return alpha == 0 ? 0 : uint8_t((channel * 255 + alpha / 2) / alpha);
}

// The loops over opaque rows, which most pictures have throughout, are branch-free so that
// the compiler can vectorise them.
bool isOpaque(const uint32_t* row, int width) {
    // A single alpha below 0xff clears a bit of the top byte for good.
    uint32_t alphas = 0xff000000;
    for (int x = 0; x < width; ++x) alphas &= row[x];
    return alphas == 0xff000000;
}

// On a little-endian machine RGBA bytes read as one word are 0xAABBGGRR: the words of
// 0xAARRGGBB with red and blue swapped.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "copyOpaqueRow swaps words as little-endian RGBA");
void copyOpaqueRow(const uint32_t* row, uint8_t* target, int width) {
    for (int x = 0; x < width; ++x) {
        const uint32_t pixel = row[x];
        // 0xff112233 becomes 0xff332211, stored as the bytes 11 22 33 ff.
        const uint32_t swapped = (pixel & 0xff00ff00) | (pixel >> 16 & 0xff) | (pixel & 0xff) << 16;
        std::memcpy(target + size_t(x) * 4, &swapped, 4);
    }
}

void unpremultiplyRow(const uint32_t* row, uint8_t* target, int width) {
    for (int x = 0; x < width; ++x, target += 4) {
        const uint32_t pixel = row[x];
        const uint32_t alpha = pixel >> 24;
        target[0] = unpremultiply(pixel >> 16 & 0xff, alpha);
        target[1] = unpremultiply(pixel >> 8 & 0xff, alpha);
        target[2] = unpremultiply(pixel & 0xff, alpha);
        target[3] = uint8_t(alpha);
    }
}

}  // namespace

cairo_surface_t* surfaceFromImage(const Image& image) {
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.width, image.height);
    // A surface that could not be made is returned in cairo's error state, not as null, so callers
    // check its status.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) return surface;
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < image.height; ++y) {
        // In a picture of height 3, image row 0 lands in surface row 2. Rows are found by stride,
        // which may exceed width * 4.
        auto* row = reinterpret_cast<uint32_t*>(data + size_t(image.height - 1 - y) * stride);
        const uint8_t* source = &image.rgba[size_t(y) * image.width * 4];
        for (int x = 0; x < image.width; ++x, source += 4) {
            const uint32_t alpha = source[3];
            row[x] = alpha << 24 | premultiply(source[0], alpha) << 16 |
                     premultiply(source[1], alpha) << 8 | premultiply(source[2], alpha);
        }
    }
    // Tells cairo that the pixels changed without its drawing calls, so that it drops anything
    // cached from them.
    cairo_surface_mark_dirty(surface);
    return surface;
}

Image imageFromSurface(cairo_surface_t* surface) {
    // Completes pending drawing before the pixels are read directly.
    cairo_surface_flush(surface);
    Image image(cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface));
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < image.height; ++y) {
        const auto* row =
            reinterpret_cast<const uint32_t*>(data + size_t(image.height - 1 - y) * stride);
        uint8_t* target = &image.rgba[size_t(y) * image.width * 4];
        if (isOpaque(row, image.width)) copyOpaqueRow(row, target, image.width);
        else unpremultiplyRow(row, target, image.width);
    }
    return image;
}

}  // namespace ffglmedia
