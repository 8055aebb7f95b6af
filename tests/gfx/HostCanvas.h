#pragma once
// The framebuffer an FFGL host hands the plug-in for one frame: a GLCanvas that is recorded as
// the main framebuffer (RAVav::setMainFboId) while it lives, with the drawing seam's objects
// begun for the draws, as the adapter begins them for a frame. Pictures read back are
// 0xAARRGGBB words, row 0 (the bottom row) first.
#include "gfx/GLEntryPoints.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "gfx/Drawing.h"
#include "support/GLCanvas.h"

namespace RAVav {
class Texture;
}

namespace gltest {

struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> words;

    std::uint32_t at(int x, int y) const { return words[static_cast<std::size_t>(y) * width + x]; }
};

class HostCanvas : public testsupport::GLCanvas {
public:
    // Binds the canvas with the viewport over all of it, records it as the main framebuffer and
    // begins drawing objects of its own.
    HostCanvas(int width, int height);
    // Ends and deletes them; framebuffer 0 is the main framebuffer again.
    ~HostCanvas();
    HostCanvas(const HostCanvas&) = delete;
    HostCanvas& operator=(const HostCanvas&) = delete;

    // Binds it and clears it to the colour.
    void fill(float red, float green, float blue, float alpha) const;
    // Everything in it; leaves the framebuffer binding as it was.
    Pixels read() const;
    // Empty when the canvas is bound with the viewport over all of it, else what is not so.
    std::string drawingFault() const;

private:
    RAVav::drawing::Resources* resources;
};

// The lower-left width x height pixels of a texture, through a framebuffer object of its own;
// leaves the framebuffer binding as it was.
Pixels readTexture(const RAVav::Texture& texture, int width, int height);

}  // namespace gltest
