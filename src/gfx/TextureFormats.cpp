/*
 * Ties each table format to its GL enums, its client pixel size and the function that writes one
 * of its pixels. Texture creation reads a table row by format number, while padding, uploads and
 * locking use the size functions, which work from GL enums and so also serve textures without a
 * table format. The pixel writers share pixelAt for the address, and the 8-bit ones share low8 for
 * the conversion. Nothing here calls GL, so no context is needed.
 */
#include "gfx/TextureFormats.h"

#include "gfx/GLEntryPoints.h"

#include <cmath>
#include <cstring>

namespace RAVav {

// Rows are found by index, so their order must match the FORMAT values. getTextureFormat searches
// from the top, which makes the order matter for internal formats that occur twice.
const GLFormatDesc glFormatDescs[textureFormatCount] = {
    {GL_RGB8, GL_RGB, GL_UNSIGNED_BYTE, 3},
    {GL_RGBA8, GL_BGRA, GL_UNSIGNED_BYTE, 4},
    {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, 4},
    {GL_INTENSITY8, GL_LUMINANCE, GL_UNSIGNED_BYTE, 1},
    {GL_RGB, GL_YCBCR_422_APPLE, GL_UNSIGNED_SHORT_8_8_APPLE, 2},
    {GL_INTENSITY16F_ARB, GL_LUMINANCE, GL_UNSIGNED_SHORT, 2},
    {GL_LUMINANCE_ALPHA16F_ARB, GL_LUMINANCE_ALPHA, GL_UNSIGNED_SHORT, 4},
    {GL_RGBA16F_ARB, GL_RGBA, GL_UNSIGNED_SHORT, 8},
    {GL_INTENSITY32F_ARB, GL_LUMINANCE, GL_FLOAT, 4},
    {GL_LUMINANCE_ALPHA32F_ARB, GL_LUMINANCE_ALPHA, GL_FLOAT, 8},
    {GL_RGBA32F_ARB, GL_RGBA, GL_FLOAT, 16},
    {GL_COMPRESSED_RGB_S3TC_DXT1_EXT, GL_RGB, GL_UNSIGNED_BYTE, 4},
    {GL_COMPRESSED_RGBA_S3TC_DXT1_EXT, GL_RGBA, GL_UNSIGNED_BYTE, 4},
    {GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, GL_RGBA, GL_UNSIGNED_BYTE, 4},
};

// Callers test this before they index the table, since both negative and too large values are
// refused.
bool isTableFormat(Texture::FORMAT format) { return format >= 0 && format < textureFormatCount; }

bool isCompressedFormat(Texture::FORMAT format) {
    return format == Texture::FORMAT_DXT1 || format == Texture::FORMAT_DXT1A ||
           format == Texture::FORMAT_DXT5;
}

// The 0 for other formats also serves as the test for compression in Texture::isCompressed and
// padToStorage.
int s3tcBlockBytes(GLenum internalFormat) {
    switch (internalFormat) {
    case GL_COMPRESSED_RGB_S3TC_DXT1_EXT:
    case GL_COMPRESSED_RGBA_S3TC_DXT1_EXT:
        return 8;
    case GL_COMPRESSED_RGBA_S3TC_DXT5_EXT:
        return 16;
    default:
        return 0;
    }
}

// Partial blocks count as whole ones: 5x5 pixels in DXT1 take 2 * 2 * 8 = 32 bytes, and a single
// pixel still takes 8.
int s3tcImageSize(GLenum internalFormat, int width, int height) {
    return ((width + 3) / 4) * ((height + 3) / 4) * s3tcBlockBytes(internalFormat);
}

// Packed types are answered first, because one value holds the whole pixel whatever the format:
// GL_RGB with GL_UNSIGNED_SHORT_5_6_5 is 2 bytes. Otherwise the size is components times bytes per
// component, so GL_RGB with GL_FLOAT is 3 * 4 = 12.
int clientBytesPerPixel(GLenum glFormat, GLenum glType) {
    switch (glType) {
    case GL_UNSIGNED_BYTE_3_3_2:
    case GL_UNSIGNED_BYTE_2_3_3_REV:
        return 1;
    case GL_UNSIGNED_SHORT_5_6_5:
    case GL_UNSIGNED_SHORT_5_6_5_REV:
    case GL_UNSIGNED_SHORT_4_4_4_4:
    case GL_UNSIGNED_SHORT_4_4_4_4_REV:
    case GL_UNSIGNED_SHORT_5_5_5_1:
    case GL_UNSIGNED_SHORT_1_5_5_5_REV:
    case GL_UNSIGNED_SHORT_8_8_APPLE:
    case GL_UNSIGNED_SHORT_8_8_REV_APPLE:
        return 2;
    case GL_UNSIGNED_INT_8_8_8_8:
    case GL_UNSIGNED_INT_8_8_8_8_REV:
    case GL_UNSIGNED_INT_10_10_10_2:
    case GL_UNSIGNED_INT_2_10_10_10_REV:
        return 4;
    default:
        break;
    }
    // Formats not listed below, GL_RGBA and GL_BGRA among them, count as four components.
    int components = 4;
    switch (glFormat) {
    case GL_RED:
    case GL_GREEN:
    case GL_BLUE:
    case GL_ALPHA:
    case GL_LUMINANCE:
    case GL_INTENSITY:
    case GL_DEPTH_COMPONENT:
        components = 1;
        break;
    case GL_LUMINANCE_ALPHA:
        components = 2;
        break;
    case GL_RGB:
    case GL_BGR:
        components = 3;
        break;
    default:
        break;
    }
    switch (glType) {
    case GL_SHORT:
    case GL_UNSIGNED_SHORT:
    case GL_HALF_FLOAT_ARB:
        return components * 2;
    case GL_INT:
    case GL_UNSIGNED_INT:
    case GL_FLOAT:
        return components * 4;
    default:
        // Types not listed, such as GL_UNSIGNED_BYTE, count as one byte per component.
        return components;
    }
}

namespace {

// Finds a pixel by its byte offset: with a row pitch of 400 and 4 bytes per pixel, x = 3, y = 2, z
// = 0 is at 800 + 12 = 812. Nothing is checked against the buffer size, so the caller must keep
// the position inside.
unsigned char* pixelAt(unsigned char* buffer, int x, int y, int z, int rowPitch, int slicePitch,
                       int bytesPerPixel) {
    return buffer + static_cast<long>(y) * rowPitch + static_cast<long>(x) * bytesPerPixel +
           static_cast<long>(z) * slicePitch;
}

// The low 8 bits of the integer part: truncated, never clamped (-1 gives 0xFF); NaN gives 0.
unsigned char low8(float value) {
    if (std::isnan(value)) return 0;
    // Converting a float outside the range of unsigned char is undefined in C++, so the value is
    // reduced first: 300.7 becomes 300 and then 44.
    double low = std::fmod(std::trunc(static_cast<double>(value)), 256.0);
    if (low < 0.0) low += 256.0;
    return static_cast<unsigned char>(low);
}

}  // namespace

// The pixel has three bytes, so the fourth value is dropped.
void pixelR8G8B8(unsigned char* buffer, int x, int y, int z, int rowPitch, int slicePitch, float c0,
                 float c1, float c2, float) {
    unsigned char* p = pixelAt(buffer, x, y, z, rowPitch, slicePitch, 3);
    p[0] = low8(c2);
    p[1] = low8(c1);
    p[2] = low8(c0);
}

// With the BGRA client layout of this format, c0 is red and c2 is blue. Scaling truncates and does
// not clamp: 0.5 gives 127, and 1.5 gives 382 - 256 = 126.
void pixelA8R8G8B8(unsigned char* buffer, int x, int y, int z, int rowPitch, int slicePitch, float c0,
                   float c1, float c2, float c3) {
    unsigned char* p = pixelAt(buffer, x, y, z, rowPitch, slicePitch, 4);
    p[0] = low8(c2 * 255.0f);
    p[1] = low8(c1 * 255.0f);
    p[2] = low8(c0 * 255.0f);
    p[3] = low8(c3 * 255.0f);
}

void pixelL8(unsigned char* buffer, int x, int y, int z, int rowPitch, int slicePitch, float c0, float,
             float, float) {
    *pixelAt(buffer, x, y, z, rowPitch, slicePitch, 1) = low8(c0);
}

void pixelR32F(unsigned char* buffer, int x, int y, int z, int rowPitch, int slicePitch, float c0,
               float, float, float) {
    // Copying bytes works at any address, while a store through a float pointer would need an
    // aligned one.
    std::memcpy(pixelAt(buffer, x, y, z, rowPitch, slicePitch, 4), &c0, sizeof c0);
}

// The four floats are stored in the order c0 to c3, which is the RGBA order of the table row.
void pixelA32B32G32R32F(unsigned char* buffer, int x, int y, int z, int rowPitch, int slicePitch,
                        float c0, float c1, float c2, float c3) {
    const float values[4] = {c0, c1, c2, c3};
    std::memcpy(pixelAt(buffer, x, y, z, rowPitch, slicePitch, 16), values, sizeof values);
}

void pixelA16B16G16R16F(unsigned char*, int, int, int, int, int, float, float, float, float) {}

// Formats without a case, the compressed ones among them, give null, which setPixelFunc reports as
// false; a caller must test the pointer before using it.
PixelFunc pixelFuncFor(Texture::FORMAT format) {
    switch (format) {
    case Texture::FORMAT_R8G8B8:
        return pixelR8G8B8;
    case Texture::FORMAT_A8R8G8B8:
        return pixelA8R8G8B8;
    case Texture::FORMAT_L8:
        return pixelL8;
    case Texture::FORMAT_A16B16G16R16F:
        return pixelA16B16G16R16F;
    case Texture::FORMAT_R32F:
        return pixelR32F;
    case Texture::FORMAT_A32B32G32R32F:
        return pixelA32B32G32R32F;
    default:
        return nullptr;
    }
}

}  // namespace RAVav
