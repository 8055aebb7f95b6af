#pragma once
// RAVav::ColorBuffer: one colour attachment of a render target. Every colour buffer that holds
// a texture keeps the shared framebuffer object of all render targets alive.
#include "gfx/Texture.h"

namespace RAVav {

class ColorBuffer {
public:
    ColorBuffer() = default;
    ~ColorBuffer();
    ColorBuffer(const ColorBuffer&) = delete;
    ColorBuffer& operator=(const ColorBuffer&) = delete;

    // Replaces the texture with an all-zero one (the shared framebuffer object is made with the
    // first colour buffer). Binds the main framebuffer afterwards. False when GL lacks
    // GL_EXT_framebuffer_object or the texture cannot be made (the buffer is then empty, no GL
    // call made for it), or the bound framebuffer is incomplete. With zeroFilled false GL only
    // allocates the storage, without any pixels to upload, and its content is undefined until
    // drawn: for an owner that draws every pixel before one is read.
    bool create2D(int width, int height, Texture::FORMAT format, int mipmapMode, bool zeroFilled = true);
    // Deletes the texture; the last colour buffer released deletes the framebuffer object.
    void release();

    Texture* texture = nullptr;
};

}  // namespace RAVav
