#pragma once
// Image files into client memory and textures, and textures and client memory into TGA and PNG
// files. Decoding is ImageDecoder's (stb_image, libjpeg-turbo, libpng), encoding stb_image_write's;
// messages go through QV::debugPrint.
//
// A pixel buffer is `height` tightly packed rows of width x components bytes, 8 bits per
// channel. loadImage lays it out as textures expect it: the picture's bottom row first, four
// components as blue, green, red, alpha, three as red, green, blue, one as luminance.
#include "gfx/Texture.h"

// Reads and decodes the file at `path` into `requested` components per pixel (0: as many as the
// file stores; stb_image converts). width, height and components (those stored in the file)
// receive the file's values; any of them may be null. Returns memory the caller releases with
// free, or null: "Could not open file %s\n", "Could not read file %s\n" (a folder, or over
// 2 GiB), "STB error: %s\n" (also for a decoded picture without pixels), or a count outside
// 0 .. 4 requested. No GL call.
unsigned char* loadImage(const char* path, int* width, int* height, int* components, int requested);

// A new texture, owned by the caller, of the file at `path` in `requested` components (0: as in
// the file): FORMAT_L8, FORMAT_R8G8B8 or FORMAT_A8R8G8B8 for 1, 3 or 4, null for any other
// count. mipmapMode as for Texture::create, which frees every texture unit and leaves the
// texture bound to unit 0's GL_TEXTURE_2D with texturing disabled there.
RAVav::Texture* textureFromImage(const char* path, int requested, int mipmapMode);

// Write the whole storage of a FORMAT_L8, FORMAT_R8G8B8 or FORMAT_A8R8G8B8 texture as it is
// stored: texture row 0 first, the texture's byte order, the zero margin of padded storage
// included. The texture is locked and unlocked, which frees every texture unit and leaves unit
// 0 active with texturing disabled. False, without touching the texture, for another format or
// an empty texture; false when the encoder fails.
bool writeTextureToTga(const char* path, RAVav::Texture& texture);
// The same as a PNG of the part of the storage from (x, y) to its far corner:
// storageWidth - x by storageHeight - y pixels. False, without touching the texture, when
// (x, y) lies outside the storage.
bool writeTextureToPng(const char* path, RAVav::Texture& texture, int x = 0, int y = 0);

// Write `height` rows of `width` pixels of `components` (1 to 4) bytes, first row first; false
// for sizes or counts the encoder cannot take, or when it fails. No GL call.
bool writeToTga(const char* path, int width, int height, int components, const void* data);
// rowStride: bytes from one row to the next; 0 means width x components.
bool writeToPng(const char* path, int width, int height, int components, const void* data,
                int rowStride = 0);

// Reverses the order of the `height` rows (width x bytesPerPixel bytes each) in place.
void flip(unsigned char* data, int width, int height, int bytesPerPixel);
// Exchanges byte 0 and byte 2 of every pixel (red, green, blue <-> blue, green, red); a step
// below 3 changes nothing.
void swizzleRGB(unsigned char* data, int width, int height, int step);
