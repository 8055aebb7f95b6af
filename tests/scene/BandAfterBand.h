#pragma once
// An embedded picture unpacked straight with liblzf, one band after the other on the calling
// thread, so that what the tests expect does not rest on the plug-in's own unpacking.
#include "EmbeddedPictures.h"

#include <lzf.h>

#include <cstddef>
#include <vector>

namespace scenetest {

// The pixels of a picture `width` pixels wide (blue, green, red, alpha, rows from the top);
// empty when a band does not unpack into exactly its rows.
inline std::vector<unsigned char> unpackBandAfterBand(const unsigned char* data, const PackedBand* bands,
                                                      unsigned int bandCount, int width) {
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    std::vector<unsigned char> pixels;
    for (unsigned int i = 0; i < bandCount; ++i) {
        const std::size_t start = pixels.size(), bandBytes = bands[i].rows * rowBytes;
        pixels.resize(start + bandBytes);
        const unsigned int unpacked = lzf_decompress(data + bands[i].offset, bands[i].size, pixels.data() + start,
                                                     static_cast<unsigned int>(bandBytes));
        if (unpacked != bandBytes) return {};
    }
    return pixels;
}

}  // namespace scenetest
