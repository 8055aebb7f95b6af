#pragma once
// Pictures to upload and the means to read a texture's storage back with plain GL, for the
// texture suites.
#include "gfx/GLHelpers.h"
#include "gfx/Texture.h"

#include "gfx/GLEntryPoints.h"

#include <cstddef>
#include <vector>

namespace texturetest {

// Whether this configuration stores textures at their own size. Asked once the test context
// exists: the library keeps its first answer for the life of the process.
inline bool npot() { return qvAreNonPowerOfTwoTexturesSupported(); }

inline GLint glInteger(GLenum name) {
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}

// A texture made with plain GL, as a host makes its own; unbound afterwards.
inline GLuint makePlainTexture(int width, int height) {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glBindTexture(GL_TEXTURE_2D, 0);
    return name;
}

// A picture whose bytes all differ from their neighbours: byte c of pixel (x, y).
inline unsigned char patternByte(int x, int y, int c) { return static_cast<unsigned char>(x * 7 + y * 13 + c * 61 + 1); }

inline std::vector<unsigned char> pattern(int width, int height, int bytesPerPixel) {
    std::vector<unsigned char> bytes(static_cast<size_t>(width) * height * bytesPerPixel);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < bytesPerPixel; ++c)
                bytes[(static_cast<size_t>(y) * width + x) * bytesPerPixel + c] = patternByte(x, y, c);
    return bytes;
}

inline GLint levelParameter(const RAVav::Texture& texture, int level, GLenum name) {
    GLint value = 0;
    glBindTexture(texture.target, texture.glId);
    glGetTexLevelParameteriv(texture.target, level, name, &value);
    glBindTexture(texture.target, 0);
    return value;
}

// Level `level` of the texture as GL holds it, tightly packed rows in glFormat / glType.
inline std::vector<unsigned char> storedLevel(const RAVav::Texture& texture, int level, GLenum format,
                                              GLenum type, int bytesPerPixel) {
    const GLint w = levelParameter(texture, level, GL_TEXTURE_WIDTH);
    const GLint h = levelParameter(texture, level, GL_TEXTURE_HEIGHT);
    std::vector<unsigned char> bytes(static_cast<size_t>(w) * h * bytesPerPixel);
    glBindTexture(texture.target, texture.glId);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(texture.target, level, format, type, bytes.data());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glBindTexture(texture.target, 0);
    return bytes;
}

inline std::vector<unsigned char> storedLevel0(const RAVav::Texture& texture) {
    return storedLevel(texture, 0, texture.glFormat, texture.glType, texture.bytesPerPixel);
}

inline std::vector<unsigned char> storedCompressed(const RAVav::Texture& texture) {
    glBindTexture(texture.target, texture.glId);
    const GLint size = levelParameter(texture, 0, GL_TEXTURE_COMPRESSED_IMAGE_SIZE);
    std::vector<unsigned char> bytes(static_cast<size_t>(size));
    glBindTexture(texture.target, texture.glId);
    glGetCompressedTexImage(texture.target, 0, bytes.data());
    glBindTexture(texture.target, 0);
    return bytes;
}

// The number of bytes of `stored` (rows of storageRowBytes) outside the first `rows` rows and
// first `rowBytes` bytes of each row that are not zero.
inline size_t nonZeroMargin(const std::vector<unsigned char>& stored, size_t storageRowBytes, size_t rowBytes,
                            size_t rows) {
    size_t nonZero = 0;
    for (size_t i = 0; i < stored.size(); ++i) {
        const size_t row = i / storageRowBytes, column = i % storageRowBytes;
        if ((row >= rows || column >= rowBytes) && stored[i] != 0) ++nonZero;
    }
    return nonZero;
}

// The number of bytes of the image area of `stored` that differ from the tightly packed `picture`.
inline size_t differingImageBytes(const std::vector<unsigned char>& stored, size_t storageRowBytes,
                                  const std::vector<unsigned char>& picture, size_t rowBytes) {
    size_t differing = 0;
    for (size_t i = 0; i < picture.size(); ++i)
        if (stored[(i / rowBytes) * storageRowBytes + i % rowBytes] != picture[i]) ++differing;
    return differing;
}

}  // namespace texturetest
