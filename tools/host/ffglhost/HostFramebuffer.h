#pragma once
// The framebuffer a host gives a plug-in to draw into: a framebuffer object with an RGBA8
// colour texture and a 24-bit depth renderbuffer (its name is the HostFBO), or framebuffer 0,
// the window system's, as hosts use when they draw straight to a window (here the pbuffer
// surface of the headless context).
#include "gfx/GLEntryPoints.h"

#include "ffgl/FFGL.h"
#include "ffglhost/Image.h"

namespace ffglhost {

class HostFramebuffer {
public:
    HostFramebuffer() = default;
    ~HostFramebuffer();
    HostFramebuffer(const HostFramebuffer&) = delete;
    HostFramebuffer& operator=(const HostFramebuffer&) = delete;

    // A framebuffer object of that size, or (windowSystem) framebuffer 0, whose surface must
    // be at least that large. Leaves the new framebuffer bound with the viewport over it.
    bool create(int width, int height, bool windowSystem);
    void release();

    // The name to hand over as HostFBO.
    GLuint id() const { return fbo; }
    int getWidth() const { return width; }
    int getHeight() const { return height; }
    // Binds the framebuffer and sets the viewport (0, 0, width, height).
    void bind() const;
    // Clears colour to (r, g, b, a) and depth to 1; leaves the clear colour set.
    void clear(float r, float g, float b, float a) const;
    // Its colour texture as the next plug-in's input, as a host chains effects; a framebuffer
    // object's only (framebuffer 0 has none: handle 0).
    FFGLTextureStruct record() const;
    // Reads the framebuffer back (bound by this call).
    Image read() const;

private:
    GLuint fbo = 0;
    GLuint colour = 0;
    GLuint depth = 0;
    int width = 0;
    int height = 0;
};

}  // namespace ffglhost
