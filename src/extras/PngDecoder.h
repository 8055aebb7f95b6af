#pragma once
// PNG decoding with Debian's libpng, for the image decoder: stb_image reads a data chunk whole,
// allocating the length its header declares before it finds the file shorter, and copies from a
// null buffer on an empty chunk at the file's end. libpng reads the data as the file holds it.
// Delivers 8 bits a channel, rows top first, as stored: grey, grey and alpha, RGB or RGBA
// (palettes become RGB, transparency an alpha channel); the caller converts to other counts.
#include <cstddef>

// Pixels allocated with malloc, or null with `failure` set to the reason ("outofdata" for a file
// that ends early). `acceptSize` is asked about the size the header declares before anything is
// allocated for it; false refuses the file as "too large".
unsigned char* decodePng(const unsigned char* data, size_t size, int* width, int* height, int* stored,
                         bool (*acceptSize)(long long width, long long height, size_t fileSize),
                         const char** failure);
