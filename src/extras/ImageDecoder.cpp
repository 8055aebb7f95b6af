// stb_image, built here from Debian's stb_image.h rather than taken from libstb, which is
// compiled with its internal asserts on: a damaged JPEG there aborts the process. Static, so
// that libstb's copy (which still serves stb_image_write) does not clash.
#include "extras/ImageDecoder.h"

#include "util/Debug.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ASSERT(x) ((void)0)
#include <stb_image.h>

#include <algorithm>
#include <cstdlib>

namespace {

// This stb_image writes past its Huffman tables when a JPEG's DHT segment declares more than 256
// codes for one table. Every FF C4 in a JPEG is read the way the decoder reads a DHT segment
// (bytes past the end count as 0, as the decoder's reads do), so none it would parse escapes.
bool hasOverlongHuffmanTable(const std::vector<unsigned char>& data) {
    const auto byteAt = [&](size_t at) -> unsigned { return at < data.size() ? data[at] : 0; };
    if (byteAt(0) != 0xFF || byteAt(1) != 0xD8) return false;
    for (size_t marker = 2; marker + 1 < data.size(); ++marker) {
        if (data[marker] != 0xFF || data[marker + 1] != 0xC4) continue;
        long remaining = long(byteAt(marker + 2) << 8 | byteAt(marker + 3)) - 2;
        for (size_t table = marker + 4; remaining > 0 && table < data.size();) {
            unsigned codes = 0;
            for (size_t i = 1; i <= 16; ++i) codes += byteAt(table + i);
            if (codes > 256) return true;
            table += 17 + codes;
            remaining -= long(17 + codes);
        }
    }
    return false;
}

// Drops the PNG data chunks of length 0, which hold nothing: this stb_image copies such a chunk
// from nowhere (memcpy of 0 bytes to a null buffer) when it comes first.
void dropEmptyPngDataChunks(std::vector<unsigned char>& data) {
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (data.size() < 8 || !std::equal(signature, signature + 8, data.begin())) return;
    for (size_t chunk = 8; chunk + 12 <= data.size();) {
        const size_t length = size_t(data[chunk]) << 24 | size_t(data[chunk + 1]) << 16 |
                              size_t(data[chunk + 2]) << 8 | data[chunk + 3];
        if (length == 0 && std::equal(data.begin() + chunk + 4, data.begin() + chunk + 8, "IDAT"))
            data.erase(data.begin() + chunk, data.begin() + chunk + 12);
        else
            chunk += 12 + length;
    }
}

}  // namespace

unsigned char* decodeImage(std::vector<unsigned char>& contents, int* width, int* height, int* stored,
                           int requested) {
    dropEmptyPngDataChunks(contents);
    if (hasOverlongHuffmanTable(contents)) {
        QV::debugPrint("STB error: %s\n", "bad DHT header");
        return nullptr;
    }
    // It converts the 16-bit samples of a PNM to another component count as if they had 8 bits,
    // then reads twice what it made: PNMs are decoded as stored and converted after.
    const bool pnm = contents.size() >= 2 && contents[0] == 'P' && (contents[1] == '5' || contents[1] == '6');
    unsigned char* pixels = stbi_load_from_memory(contents.data(), static_cast<int>(contents.size()), width, height,
                                                  stored, pnm ? 0 : requested);
    if (pixels != nullptr && (*width <= 0 || *height <= 0)) {
        std::free(pixels);
        QV::debugPrint("STB error: %s\n", "no pixels");
        return nullptr;
    }
    if (pixels != nullptr && pnm && requested != 0 && requested != *stored)
        pixels = stbi__convert_format(pixels, *stored, requested, static_cast<unsigned>(*width),
                                      static_cast<unsigned>(*height));
    if (pixels == nullptr)
        QV::debugPrint("STB error: %s\n", stbi_failure_reason());
    return pixels;
}

