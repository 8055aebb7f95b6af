/*
 * Creates 2D textures from client pixels, or wraps existing GL names, and keeps the sizes and
 * coordinates needed to draw them. The create variants first fill in the format fields, then
 * createStorage picks a storage size GL accepts, pads the pixels to it, makes the GL object and
 * hands over to uploadLevels. The image may be smaller than its storage, and maxCoords tells how
 * far it reaches. release returns the object to the empty state and runs first in each path that
 * builds a new texture.
 */
#include "gfx/Texture.h"

#include "gfx/GLProfile.h"

#include "gfx/GLHelpers.h"
#include "gfx/ScopedPixelStore.h"
#include "gfx/TextureBindingLog.h"
#include "gfx/TextureFormats.h"
#include "util/Bits.h"
#include "util/Debug.h"

#include "gfx/GLEntryPoints.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace RAVav {

namespace {

// Indexed by the FILTER value, so the order must match the enumerators; the setters check the
// range first.
const GLenum glFilterTypes[] = {GL_NEAREST, GL_LINEAR};
// WRAP_CLAMP is the profile's clamping to the border.
GLint glWrapType(Texture::WRAP wrap) {
    // Indexed by the WRAP value. Built on each call because the middle entry is asked of the
    // profile at run time.
    const GLint types[] = {GL_CLAMP_TO_EDGE, profile::clampWrapMode(), GL_REPEAT};
    return types[wrap];
}

float usedFraction(int size, int storage) {
    return storage > 0 ? static_cast<float>(size) / static_cast<float>(storage) : 0.0f;
}

// The pixels placed in the first rows and columns of a zeroed storage-sized buffer: whole rows
// of pixels, or for S3TC whole rows of 4x4 blocks.
std::vector<unsigned char> padToStorage(const unsigned char* data, const Texture& t) {
    // Reads the sizes and format from t, so they must be set before the call. Example with 8-byte
    // blocks: a 5x5 image in 16x16 storage has 2 rows of 16 bytes, the storage 4 rows of 32, so
    // source row 1 moves from offset 16 to offset 32 of a 128-byte buffer.
    const int blockBytes = s3tcBlockBytes(t.internalFormat);
    const bool blocks = blockBytes > 0;
    const int rowBytes = blocks ? (t.width + 3) / 4 * blockBytes : t.width * t.bytesPerPixel;
    const int rows = blocks ? (t.height + 3) / 4 : t.height;
    const int storageRowBytes =
        blocks ? (t.storageWidth + 3) / 4 * blockBytes : t.storageWidth * t.bytesPerPixel;
    const int storageRows = blocks ? (t.storageHeight + 3) / 4 : t.storageHeight;
    std::vector<unsigned char> staging(static_cast<size_t>(storageRowBytes) * storageRows, 0);
    for (int row = 0; row < rows; ++row)
        std::memcpy(&staging[static_cast<size_t>(row) * storageRowBytes],
                    data + static_cast<size_t>(row) * rowBytes, rowBytes);
    return staging;
}

}  // namespace

Texture::FILTER Texture::defaultFilter = Texture::FILTER_LINEAR;

Texture::Texture() = default;

Texture::~Texture() {
    release();
    // release leaves lockBuffer alone, so it is freed here.
    delete[] lockBuffer;
    // A wrapper whose name was cleared never unbinds: forget it wherever the table still has it.
    for (int unit = 0; currentSamplers && unit < maxTextureUnits; ++unit)
        if (currentSamplers[unit] == this) currentSamplers[unit] = nullptr;
}

bool Texture::isCompressed() const { return s3tcBlockBytes(internalFormat) > 0; }

bool Texture::create(const void* data, int width, int height, FORMAT format, int mipmapMode) {
    // The old image is gone from here on, even when the format or size is then refused.
    release();
    initTexturing();
    if (!isTableFormat(format)) return false;
    const GLFormatDesc& desc = glFormatDescs[format];
    this->format = format;
    internalFormat = desc.internalFormat;
    glFormat = desc.glFormat;
    glType = desc.glType;
    bytesPerPixel = desc.bytesPerPixel;
    if (!createStorage(data, width, height, mipmapMode)) return false;
    // The result is ignored on purpose of the return value: a texture whose format has no pixel
    // function still counts as created.
    setPixelFunc();
    return true;
}

bool Texture::create(int width, int height, FORMAT format, int mipmapMode) {
    // Returns before anything is released, so a refused format leaves the present texture as it
    // was.
    if (!isTableFormat(format)) return false;
    const GLFormatDesc& desc = glFormatDescs[format];
    int storageW = 0, storageH = 0;
    // With an unusable size no buffer is allocated; the other overload releases the old texture
    // and reports the failure.
    if (!storageSizeFor(width, height, isCompressedFormat(format), storageW, storageH))
        return create(nullptr, width, height, format, mipmapMode);
    // As much as the upload of the whole storage reads; the image rows are a part of it.
    const size_t bytes = isCompressedFormat(format)
                             ? static_cast<size_t>(s3tcImageSize(desc.internalFormat, storageW, storageH))
                             : static_cast<size_t>(storageW) * storageH * desc.bytesPerPixel;
    // Null pixels would leave the texture's contents undefined in GL, hence real zeros.
    std::vector<unsigned char> zeros(bytes, 0);
    return create(zeros.data(), width, height, format, mipmapMode);
}

bool Texture::createWithDataFormat(const void* data, int width, int height, long internalFormat,
                                   long glFormat, long glType, int mipmapMode) {
    release();
    initTexturing();
    format = FORMAT_UNKNOWN;
    pixelFunc = nullptr;
    this->internalFormat = static_cast<GLenum>(internalFormat);
    this->glFormat = static_cast<GLenum>(glFormat);
    this->glType = static_cast<GLenum>(glType);
    // Needed by padToStorage, which works out row lengths from it for uncompressed data.
    bytesPerPixel = clientBytesPerPixel(this->glFormat, this->glType);
    return createStorage(data, width, height, mipmapMode);
}

// Without non-power-of-two support a 100x60 image gets 128x64 storage; with it, uncompressed
// images keep their size and compressed ones are rounded by nd16. Requiring storage no smaller
// than the image also rejects a rounding that overflowed. maxSize starts at 0, so a failed query
// refuses the size.
bool Texture::storageSizeFor(int width, int height, bool compressed, int& storageW, int& storageH) {
    const bool npot = qvAreNonPowerOfTwoTexturesSupported();
    storageW = !npot ? QV::nextPowerOf2(width) : compressed ? QV::nd16(width) : width;
    storageH = !npot ? QV::nextPowerOf2(height) : compressed ? QV::nd16(height) : height;
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    return width >= 1 && height >= 1 && storageW >= width && storageH >= height && storageW <= maxSize &&
           storageH <= maxSize;
}

bool Texture::createStorage(const void* data, int width, int height, int mipmapMode) {
    int storageW = 0, storageH = 0;
    if (!storageSizeFor(width, height, isCompressed(), storageW, storageH)) {
        QV::debugPrint("Texture::create: GL cannot store a %dx%d texture\n", width, height);
        release();
        return false;
    }
    resetAllSamplers();
    profile::enableTexturing(GL_TEXTURE_RECTANGLE_ARB, false);
    profile::enableTexturing(GL_TEXTURE_2D, true);
    // Must live until the upload is done. Rows here have no padding: 3 pixels of 3 bytes make 9
    // bytes, where GL's default alignment of 4 would step 12.
    ScopedPixelStore tightRows;

    // These fields come before padToStorage, computeMaxCoords and uploadLevels, which read them
    // instead of taking parameters.
    this->width = width;
    this->height = height;
    target = GL_TEXTURE_2D;
    this->mipmapMode = mipmapMode;
    storageWidth = storageW;
    storageHeight = storageH;
    compressedSize = isCompressed() ? s3tcImageSize(internalFormat, storageWidth, storageHeight) : 0;
    std::vector<unsigned char> staging;
    const bool padded = storageWidth != width || storageHeight != height;
    if (padded && data) staging = padToStorage(static_cast<const unsigned char*>(data), *this);
    computeMaxCoords();

    glGenTextures(1, &glId);
    glBindTexture(GL_TEXTURE_2D, glId);
    textureBindingLog::note(0, GL_TEXTURE_2D);
    // GL's initial minifying filter needs mipmap levels, and a texture with level 0 alone would be
    // incomplete under it. Neither filter chosen here samples other levels.
    const GLint filter = defaultFilter == FILTER_LINEAR ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, profile::clampWrapMode());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, profile::clampWrapMode());
    uploadLevels(staging.empty() ? data : staging.data());
    profile::enableTexturing(GL_TEXTURE_2D, false);
    return true;
}

// mipmapMode 1 uploads level 0 alone. Mode 0 lets GL generate the levels if the extension is
// present, and otherwise builds them with 4 components. Another value is itself the component
// count, so 3 builds with 3. Pixels must cover the whole storage, not just the image.
void Texture::uploadLevels(const void* pixels) {
    const bool compressed = isCompressed();
    const auto uploadLevel0 = [&] {
        if (compressed)
            glCompressedTexImage2D(GL_TEXTURE_2D, 0, internalFormat, storageWidth, storageHeight, 0,
                                   compressedSize, pixels);
        else
            glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, storageWidth, storageHeight, 0, glFormat,
                         glType, pixels);
    };
    // Levels are built from uncompressed client pixels only; otherwise level 0 alone.
    const auto buildLevels = [&](GLint components) {
        if (compressed || !pixels) uploadLevel0();
        else profile::build2DMipmaps(components, internalFormat, storageWidth, storageHeight, glFormat, glType, pixels);
    };
    if (mipmapMode == 1) {
        uploadLevel0();
    } else if (mipmapMode == 0 && qvGLExtension("GL_SGIS_generate_mipmap")) {
        uploadLevel0();
        glGenerateMipmapEXT(GL_TEXTURE_2D);
    } else {
        buildLevels(mipmapMode == 0 ? 4 : mipmapMode);
    }
}

// Takes the name over: a later release deletes it. The real storage size is not queried but
// assumed by the same power-of-two rule, 100x60 giving 128x64 without non-power-of-two support.
// For other targets storage and maxCoords stay 0.
void Texture::createFromGL(int width, int height, GLenum target, GLuint name, GLenum internalFormat) {
    release();
    initTexturing();
    this->width = width;
    this->height = height;
    this->target = target;
    glId = name;
    this->internalFormat = internalFormat;
    format = FORMAT_UNKNOWN;
    pixelFunc = nullptr;
    if (target == GL_TEXTURE_RECTANGLE_ARB) {
        storageWidth = width;
        storageHeight = height;
    } else if (target == GL_TEXTURE_2D) {
        const bool npot = qvAreNonPowerOfTwoTexturesSupported();
        storageWidth = npot ? width : QV::nextPowerOf2(width);
        storageHeight = npot ? height : QV::nextPowerOf2(height);
    } else {
        return;
    }
    computeMaxCoords();
}

// Overwrites the description without releasing, so the name held before is not deleted and remains
// the caller's concern. Passing name 0 detaches the wrapper, as release then skips its GL calls.
void Texture::setGLData(int width, int height, int storageWidth, int storageHeight, GLenum target,
                        GLuint name, GLenum internalFormat) {
    this->width = width;
    this->height = height;
    this->storageWidth = storageWidth;
    this->storageHeight = storageHeight;
    this->target = target;
    glId = name;
    this->internalFormat = internalFormat;
    compressedSize = 0;
    if (target == GL_TEXTURE_RECTANGLE_ARB) {
        maxCoords[0] = static_cast<float>(width);
        maxCoords[1] = static_cast<float>(height);
    } else if (target == GL_TEXTURE_2D) {
        maxCoords[0] = usedFraction(width, storageWidth);
        maxCoords[1] = usedFraction(height, storageHeight);
    }
}

void Texture::computeMaxCoords() {
    if (target == GL_TEXTURE_RECTANGLE_ARB) {
        maxCoords[0] = static_cast<float>(width);
        maxCoords[1] = static_cast<float>(height);
        return;
    }
    maxCoords[0] = std::min(1.0f, usedFraction(width, storageWidth));
    maxCoords[1] = std::min(1.0f, usedFraction(height, storageHeight));
}

void Texture::init() {
    release();
    initTexturing();
}

void Texture::release() {
    if (glId != 0) {
        // Comes before the deletion and the zeroing below, while glId and target still describe
        // the texture. format and pixelFunc are not reset.
        unbind();
        deinitTexturing();
        glDeleteTextures(1, &glId);
    }
    maxCoords[0] = maxCoords[1] = 0.0f;
    width = height = storageWidth = storageHeight = 0;
    compressedSize = mipmapMode = bytesPerPixel = 0;
    target = glId = internalFormat = glFormat = glType = 0;
}

bool Texture::resize(int width, int height) {
    if (glId == 0) {
        QV::debugPrint("Texture::resize called on unitizlized texture\n");
        return false;
    }
    // The image is not kept: this overload fills the new storage with zeros. Arguments are passed
    // by value, so release zeroing mipmapMode does not change the mode asked for.
    return create(width, height, format, mipmapMode);
}

bool Texture::setPixelFunc() {
    pixelFunc = pixelFuncFor(format);
    if (!pixelFunc) QV::debugPrint("Texture:Can't set pixel callback\n");
    return pixelFunc != nullptr;
}

// Changes the texture bound to target on the active unit, so this one must be bound first; the
// other filter and wrap setters work alike. Values outside the table are ignored.
void Texture::setMagFilter(FILTER filter) {
    if (filter == FILTER_NEAREST || filter == FILTER_LINEAR)
        glTexParameteri(target, GL_TEXTURE_MAG_FILTER, glFilterTypes[filter]);
}

void Texture::setMinFilter(FILTER filter) {
    if (filter == FILTER_NEAREST || filter == FILTER_LINEAR)
        glTexParameteri(target, GL_TEXTURE_MIN_FILTER, glFilterTypes[filter]);
}

void Texture::setWrapS(WRAP wrap) {
    if (wrap >= WRAP_CLAMP_TO_EDGE && wrap <= WRAP_REPEAT)
        glTexParameteri(target, GL_TEXTURE_WRAP_S, glWrapType(wrap));
}

void Texture::setWrapT(WRAP wrap) {
    if (wrap >= WRAP_CLAMP_TO_EDGE && wrap <= WRAP_REPEAT)
        glTexParameteri(target, GL_TEXTURE_WRAP_T, glWrapType(wrap));
}

void Texture::setWrap(WRAP wrap) {
    setWrapS(wrap);
    setWrapT(wrap);
}

// The first match wins if several table formats share an internal format, so the table's order
// decides.
Texture::FORMAT getTextureFormat(int internalFormat) {
    for (int format = 0; format < textureFormatCount; ++format)
        if (static_cast<int>(glFormatDescs[format].internalFormat) == internalFormat)
            return static_cast<Texture::FORMAT>(format);
    return Texture::FORMAT_UNKNOWN;
}

}  // namespace RAVav
