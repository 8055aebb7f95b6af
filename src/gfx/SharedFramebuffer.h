#pragma once
// The one framebuffer object of all render targets and the record of what is attached to it.
// Kept by ColorBuffer (which makes and drops the object) and RenderTarget (which attaches).
#include "gfx/GLEntryPoints.h"

namespace RAVav {

class ColorBuffer;
class DepthStencilBuffer;

struct SharedFramebuffer {
    static constexpr int maxColorAttachments = 4;

    // The framebuffer object; made with the first colour buffer, deleted with the last.
    static GLuint fboId;
    // Colour buffers that hold a texture: the reference count of fboId.
    static int fboCount;
    // The framebuffer resetAll returns to: the host's, or 0 for the window system's.
    static GLuint mainFboId;
    // One of the render targets is bound (from bind until resetAll).
    static bool fboBound;
    // What is attached to colour attachments 0 .. 3 and to the depth attachment of fboId.
    static ColorBuffer* curColorBuffers[maxColorAttachments];
    static DepthStencilBuffer* curDepthStencilBuffer;
    // The number of colour attachments the draw buffers were last set for.
    static int curNumColorBuffers;
    // GL_COLOR_ATTACHMENT0_EXT .. 3, the list handed to glDrawBuffers.
    static GLenum colorAttachmentIds[maxColorAttachments];
};

// Drops one reference to the framebuffer object; the last one deletes it.
void releaseFBO();

}  // namespace RAVav
