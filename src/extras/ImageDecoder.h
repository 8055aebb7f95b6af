#pragma once
// Image decoding with stb_image, kept away from the faults of the version Debian ships (2.27) on
// damaged files: PNM header numbers that overflow, 16-bit PNMs converted to other component
// counts, headers that declare more than 16384 pixels per side, 64 Mi pixels or 16384 pixels per
// byte of file, and headers without a size that decode to a 0x0 picture. Each is answered as a
// failure or decoded safely, never passed on. JPEGs, whose decoding there overflows on damaged
// data, go to libjpeg-turbo; PNGs, whose data chunks it allocates as declared before reading
// them, to libpng, which also refuses a PNG whose rows the file could not hold compressed.
// PNG, JPEG, BMP, GIF, TGA and PNM (P5, P6) are read; PSD, PIC and HDR are refused.
#include <vector>

// Decodes `contents` into `requested` components (0: as stored); width, height and stored (the
// file's components, a PNG's transparency counted as alpha) receive the picture's values. Memory
// the caller releases with free, or null after "STB error: %s\n" to debugPrint.
unsigned char* decodeImage(const std::vector<unsigned char>& contents, int* width, int* height, int* stored,
                           int requested);

// Why the last decodeImage in this process that answered null failed: "too large", the name of
// a format that is not read, or the decoder's reason. One process-wide text, as the decoder's.
const char* imageDecodeFailure();
