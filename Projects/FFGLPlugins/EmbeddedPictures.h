// The two pictures compiled into the plug-in. Each is LZF-compressed (liblzf's format, no header
// or length prefix) and holds 8-bit blue, green, red, alpha pixels, rows from the top of the
// picture down, without padding. tools/painter paints them and writes their sources at build
// time. Hidden, like every symbol of the module except its entry point.
#pragma once

// The globe picture, 1920 x 1080 (8,294,400 bytes unpacked): opaque except the round window.
extern const unsigned char g_imageData[] QV_HIDDEN;
extern const unsigned int g_imageDataSize QV_HIDDEN;

namespace flake {

// The snowflake strip, 512 x 64 (131,072 bytes unpacked): eight 64 x 64 sprites side by side.
extern const unsigned char g_imageData[] QV_HIDDEN;
extern const unsigned int g_imageDataSize QV_HIDDEN;

}  // namespace flake
