/*
 * Lays a picture into a zero-filled buffer of the storage size and uploads that as one GL texture,
 * keeping both sizes so that the record given to a plug-in tells picture from storage. Creating,
 * updating and releasing need a GL context current, and so does the destructor while a texture
 * exists. An update writes into the existing texture while the picture's size stays the same, and
 * otherwise goes back through creation with the padding last chosen.
 */
#include "ffglhost/HostTexture.h"

#include <vector>
#include <cstring>

namespace ffglhost {

// Doubles from 1 until `size` is reached: 640 gives 1024, 512 stays 512. `size` must not exceed
// 2^30, the largest power of two an int holds.
int powerOfTwoAtLeast(int size) {
    int power = 1;
    while (power < size) power *= 2;
    return power;
}

HostTexture::~HostTexture() {
    release();
}

void HostTexture::release() {
    if (id != 0) glDeleteTextures(1, &id);
    id = 0;
    width = height = storageWidth = storageHeight = 0;
}

bool HostTexture::create(const Image& picture, bool padToPowerOfTwo) {
    release();
    if (picture.isEmpty()) return false;
    width = picture.width;
    height = picture.height;
    padded = padToPowerOfTwo;
    storageWidth = padToPowerOfTwo ? powerOfTwoAtLeast(width) : width;
    storageHeight = padToPowerOfTwo ? powerOfTwoAtLeast(height) : height;
    std::vector<uint8_t> storage(size_t(storageWidth) * storageHeight * 4, 0);
    const size_t rowBytes = size_t(width) * 4;
    // Row by row, because padding makes the strides differ: a picture 640 wide in storage 1024
    // wide has its row 1 at byte 2560, but that row belongs at byte 4096 of the storage.
    for (int row = 0; row < height; ++row)
        std::memcpy(&storage[size_t(row) * storageWidth * 4], &picture.rgba[row * rowBytes], rowBytes);

    GLint lastAlignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &lastAlignment);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, storageWidth, storageHeight, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, storage.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, lastAlignment);
    return glGetError() == GL_NO_ERROR;
}

bool HostTexture::update(const Image& picture) {
    // An instance without a texture takes this path too. An empty picture also ends here, which
    // releases the old texture and returns false.
    if (id == 0 || picture.width != width || picture.height != height) return create(picture, padded);
    GLint lastAlignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &lastAlignment);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glBindTexture(GL_TEXTURE_2D, id);
    // Only the picture's area is rewritten, straight from its tightly packed rows, so a padded
    // margin keeps the zeros from creation.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, picture.rgba.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, lastAlignment);
    return glGetError() == GL_NO_ERROR;
}

FFGLTextureStruct HostTexture::record() const {
    FFGLTextureStruct texture;
    // The plug-in needs both sizes to find where the picture ends: 640 in storage of 1024 ends at
    // texture coordinate 0.625.
    texture.Width = static_cast<FFUInt32>(width);
    texture.Height = static_cast<FFUInt32>(height);
    texture.HardwareWidth = static_cast<FFUInt32>(storageWidth);
    texture.HardwareHeight = static_cast<FFUInt32>(storageHeight);
    texture.Handle = id;
    return texture;
}

}  // namespace ffglhost
