// The two pictures compiled into the plug-in. Each holds 8-bit blue, green, red, alpha pixels,
// rows from the top of the picture down, without padding, split into bands of whole rows that
// are LZF-compressed each on its own (liblzf's format, no header or length prefix), so that
// they can be unpacked side by side; the bands lie one after the other in g_imageData and
// follow each other down the picture. tools/painter paints them and writes their sources at
// build time. Hidden, like every symbol of the module except its entry point.
#pragma once

struct PackedBand {
    unsigned int offset;  // of its first packed byte in the picture's data
    unsigned int size;    // packed bytes
    unsigned int rows;    // rows of the picture it holds
};

// The globe picture, 1920 x 1080 (8,294,400 bytes unpacked): opaque except the round window.
extern const unsigned char g_imageData[] QV_HIDDEN;
extern const unsigned int g_imageDataSize QV_HIDDEN;
extern const PackedBand g_imageBands[] QV_HIDDEN;
extern const unsigned int g_imageBandCount QV_HIDDEN;

namespace flake {

// The snowflake strip, 512 x 64 (131,072 bytes unpacked): eight 64 x 64 sprites side by side.
extern const unsigned char g_imageData[] QV_HIDDEN;
extern const unsigned int g_imageDataSize QV_HIDDEN;
extern const PackedBand g_imageBands[] QV_HIDDEN;
extern const unsigned int g_imageBandCount QV_HIDDEN;

}  // namespace flake
