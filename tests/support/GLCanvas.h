#pragma once
// An offscreen RGBA8 picture to draw into and read back: a framebuffer object of its own with
// one colour texture, independent of the library under test.
#include "gfx/GLEntryPoints.h"

#include <array>
#include <vector>

namespace testsupport {

using RGBA = std::array<unsigned char, 4>;

class GLCanvas {
public:
    GLCanvas(int width, int height);
    // Deletes its objects and binds framebuffer 0.
    ~GLCanvas();
    GLCanvas(const GLCanvas&) = delete;
    GLCanvas& operator=(const GLCanvas&) = delete;

    // Binds the canvas as draw and read framebuffer with the viewport over all of it.
    void bind() const;
    // The pixel in column x, row y counted from the top (the canvas must be bound).
    RGBA pixelFromTop(int x, int y) const;
    // All pixels, bottom row first, 4 bytes each (the canvas must be bound).
    std::vector<unsigned char> readAll() const;

    GLuint framebuffer() const { return fbo; }
    GLuint colorTexture() const { return texture; }
    int width() const { return w; }
    int height() const { return h; }

private:
    int w, h;
    GLuint fbo = 0;
    GLuint texture = 0;
};

}  // namespace testsupport
