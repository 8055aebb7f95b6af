#pragma once
// The format table of RAVav::Texture, the per-format pixel writers used on locked buffers, and
// the byte sizes of client pixels and S3TC-compressed images.
#include "gfx/Texture.h"

namespace RAVav {

struct GLFormatDesc {
    GLenum internalFormat;
    GLenum glFormat;
    GLenum glType;
    int bytesPerPixel;  // of uncompressed client buffers, also for the compressed formats
};

constexpr int textureFormatCount = 14;
// One row per Texture::FORMAT from FORMAT_R8G8B8 (0) to FORMAT_DXT5 (13).
extern const GLFormatDesc glFormatDescs[textureFormatCount];

// Whether `format` has a row in glFormatDescs.
bool isTableFormat(Texture::FORMAT format);
// FORMAT_DXT1, FORMAT_DXT1A and FORMAT_DXT5.
bool isCompressedFormat(Texture::FORMAT format);
// Bytes per 4x4 block of an S3TC internal format (8 or 16); 0 for any other format.
int s3tcBlockBytes(GLenum internalFormat);
// Bytes of a width x height image in an S3TC internal format, in whole 4x4 blocks.
int s3tcImageSize(GLenum internalFormat, int width, int height);
// Bytes per client pixel of a pixel-transfer format and type (packed types counted whole).
int clientBytesPerPixel(GLenum glFormat, GLenum glType);

// The pixel writers, each for one format (arguments as PixelFunc). The 8-bit writers keep the
// low 8 bits of the integer part, unclamped: pixelA8R8G8B8 takes values 0 .. 1 (scaled by
// 255), pixelR8G8B8 and pixelL8 take 0 .. 255.
void pixelR8G8B8(unsigned char* buffer, int x, int y, int z, int rowPitch, int slicePitch, float c0,
                 float c1, float c2, float c3);
void pixelA8R8G8B8(unsigned char* buffer, int x, int y, int z, int rowPitch, int slicePitch, float c0,
                   float c1, float c2, float c3);
void pixelL8(unsigned char* buffer, int x, int y, int z, int rowPitch, int slicePitch, float c0,
             float c1, float c2, float c3);
void pixelR32F(unsigned char* buffer, int x, int y, int z, int rowPitch, int slicePitch, float c0,
               float c1, float c2, float c3);
void pixelA32B32G32R32F(unsigned char* buffer, int x, int y, int z, int rowPitch, int slicePitch,
                        float c0, float c1, float c2, float c3);
// Half floats are not written: the buffer is left unchanged.
void pixelA16B16G16R16F(unsigned char* buffer, int x, int y, int z, int rowPitch, int slicePitch,
                        float c0, float c1, float c2, float c3);

// The writer of `format`, null for formats without one.
PixelFunc pixelFuncFor(Texture::FORMAT format);

}  // namespace RAVav
