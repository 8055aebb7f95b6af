/*
 * Moves pixels between a texture, client memory and the framebuffer. lock allocates a buffer,
 * optionally fills it from GL and leaves the texture bound; unlock writes it back if asked, frees
 * it and unbinds, so the two belong together as a pair. The update and grabFrameBuffer methods
 * write into level 0 directly, while readPixels has to draw the texture first and then reads the
 * framebuffer.
 */
#include "gfx/Texture.h"

#include "gfx/Drawing.h"
#include "gfx/GLProfile.h"
#include "gfx/ScopedPixelStore.h"
#include "gfx/TextureFormats.h"
#include "util/Debug.h"

#include "gfx/GLEntryPoints.h"

#include <algorithm>

namespace RAVav {

namespace {

// A side of mipmap level `level` from the level-0 side; 0 for levels that cannot exist.
int levelSide(int side, int level) { return level >= 0 && level < 31 ? std::max(1, side >> level) : 0; }

// Whether GL moving a width x height level between GL and the lock buffer (rows at the
// storage pitch) stays inside the buffer.
bool fitsLockBuffer(const Texture& t, int width, int height) {
    // The pixel size matters as much as the sides: four transferred bytes per pixel would overrun
    // a buffer allocated with three.
    return width > 0 && height > 0 && width <= t.storageWidth && height <= t.storageHeight &&
           clientBytesPerPixel(t.glFormat, t.glType) <= t.bytesPerPixel;
}

}  // namespace

unsigned char* Texture::lock(int flags, int level) {
    resetAllSamplers();
    profile::enableTexturing(target, true);
    // Every level is held at the pitch of level 0, so lockPitch addresses any level.
    ScopedPixelStore rowsAtStoragePitch(storageWidth);
    // Locking again without unlock discards the earlier buffer, so pointers from the earlier lock
    // become invalid.
    delete[] lockBuffer;
    // The cast comes first so that the product is formed in size_t rather than int; negative sides
    // count as 0.
    const size_t bytes = static_cast<size_t>(std::max(0, storageHeight)) * std::max(0, storageWidth) *
                         std::max(0, bytesPerPixel);
    // Zero-filled, so a lock without LOCK_READ, or one whose level does not fit, hands out zeros.
    lockBuffer = new unsigned char[bytes]();
    lockFlags = flags;
    bind(0);
    if (flags & LOCK_READ) {
        // GL writes the level as large as it really is: never more than the buffer holds.
        GLint levelWidth = 0, levelHeight = 0;
        glGetTexLevelParameteriv(target, level, GL_TEXTURE_WIDTH, &levelWidth);
        glGetTexLevelParameteriv(target, level, GL_TEXTURE_HEIGHT, &levelHeight);
        if (fitsLockBuffer(*this, levelWidth, levelHeight))
            glGetTexImage(target, level, glFormat, glType, lockBuffer);
        else
            QV::debugPrint("Texture::lock: level %d (%dx%d) does not fit the %dx%d storage\n", level,
                           levelWidth, levelHeight, storageWidth, storageHeight);
    }
    lockPitch = bytesPerPixel * storageWidth;
    lockLevel = level;
    return lockBuffer;
}

bool Texture::unlock() {
    {
        ScopedPixelStore rowsAtStoragePitch(storageWidth);
        // Sides halve per level but stop at 1: a side of 5 gives 2 at level 1 and 1 at level 3. An
        // impossible level gives 0, which fitsLockBuffer refuses, so nothing is uploaded.
        const int levelWidth = levelSide(storageWidth, lockLevel);
        const int levelHeight = levelSide(storageHeight, lockLevel);
        if ((lockFlags & LOCK_WRITE) && lockBuffer && fitsLockBuffer(*this, levelWidth, levelHeight))
            glTexSubImage2D(target, lockLevel, 0, 0, levelWidth, levelHeight, glFormat, glType, lockBuffer);
        delete[] lockBuffer;
        lockBuffer = nullptr;
    }
    unbind();
    return true;
}

bool Texture::update(const void* data, int x, int y, int width, int height) {
    bind(0);
    // Null data uploads nothing, yet the method still returns true.
    if (data) {
        ScopedPixelStore tightRows;
        if (isCompressed())
            glCompressedTexSubImage2D(target, 0, x, y, width, height, internalFormat,
                                      s3tcImageSize(internalFormat, width, height), data);
        else
            glTexSubImage2D(target, 0, x, y, width, height, glFormat, glType, data);
    }
    unbind();
    return true;
}

bool Texture::update(const void* data, int width, int height) {
    return update(data, 0, 0, width == 0 ? this->width : width, height == 0 ? this->height : height);
}

bool Texture::readPixels(void* destination, int width, int height, FORMAT format) {
    // The format must be checked before it indexes glFormatDescs below.
    if (!isTableFormat(format) || !destination) {
        QV::debugPrint("Texture::readPixels: no format %d or no destination\n", static_cast<int>(format));
        return false;
    }
    // Overwrites the colour and depth of the current framebuffer. The rectangle from -1 to 1 fills
    // the viewport under identity matrices, and flip = true puts v = 0 at the bottom, the row
    // glReadPixels returns first.
    profile::insideViewport(0, 0, width, height, [this] {
        glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        drawing::insideIdentityTransform([this] { draw(-1.0f, -1.0f, 2.0f, 2.0f, true); });
    });

    // The destination must have room for the padding: a row of 5 three-byte pixels takes 16 bytes,
    // not 15.
    const ScopedPixelStore rowsPaddedToFourBytes(0, 4);
    const GLFormatDesc& desc = glFormatDescs[format];
    const GLenum type = format == FORMAT_A8R8G8B8 ? GL_UNSIGNED_INT_8_8_8_8_REV : desc.glType;
    glReadPixels(0, 0, width, height, desc.glFormat, type, destination);
    return true;
}

bool Texture::grabFrameBuffer(int x, int y, int width, int height) {
    bind(0);
    glCopyTexSubImage2D(target, 0, 0, 0, x, y, width, height);
    unbind();
    return true;
}

bool Texture::grabFrameBuffer() { return grabFrameBuffer(0, 0, width, height); }

}  // namespace RAVav
