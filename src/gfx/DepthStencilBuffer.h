#pragma once
// RAVav::DepthStencilBuffer: one depth (or depth-and-stencil) renderbuffer of a render target.
#include "gfx/GLEntryPoints.h"

namespace RAVav {

class DepthStencilBuffer {
public:
    enum FORMAT {
        DEPTH_NONE = -1,
        DEPTH16 = 0,
        DEPTH24 = 1,
        DEPTH24_STENCIL8 = 2,
        DEPTH32 = 3,
    };

    DepthStencilBuffer() = default;
    ~DepthStencilBuffer();
    DepthStencilBuffer(const DepthStencilBuffer&) = delete;
    DepthStencilBuffer& operator=(const DepthStencilBuffer&) = delete;

    // Replaces the renderbuffer with a new one of `format`, sized like colour storage (powers of
    // two where GL lacks non-power-of-two textures). Renderbuffer 0 is bound afterwards. False
    // when the bound framebuffer is incomplete or the format is outside the table.
    bool create(int width, int height, FORMAT format);
    // Deletes the renderbuffer; format becomes DEPTH_NONE.
    void release();

    FORMAT format = DEPTH_NONE;
    GLuint renderbufferId = 0;
    int width = 0;
    int height = 0;
};

}  // namespace RAVav
