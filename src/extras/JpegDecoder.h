#pragma once
// JPEG decoding with Debian's libjpeg-turbo, for the image decoder: this stb_image overflows
// integers inside its JPEG block decoding on damaged data, which no look at the file before
// decoding can rule out. Delivers what stb_image would: rows top first, `requested` components
// (0: as stored; 2 and 4 with an opaque alpha), `stored` the file's (1 or 3).
#include <cstddef>

// Pixels allocated with malloc, or null with `failure` set to the reason. `acceptSize` is asked
// about the size the header declares before anything is allocated for it; false refuses the
// file as "too large".
unsigned char* decodeJpeg(const unsigned char* data, size_t size, int* width, int* height, int* stored,
                          int requested, bool (*acceptSize)(long long width, long long height, size_t fileSize),
                          const char** failure);
