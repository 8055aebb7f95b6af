/*
 * Holds the state the render targets share and drops references to their framebuffer object,
 * deleting it with the last one.
 */
#include "gfx/SharedFramebuffer.h"

#include "gfx/GLProfile.h"

#include "gfx/RenderTarget.h"

#include "gfx/GLEntryPoints.h"

namespace RAVav {

GLuint SharedFramebuffer::fboId = 0;
int SharedFramebuffer::fboCount = 0;
GLuint SharedFramebuffer::mainFboId = 0;
bool SharedFramebuffer::fboBound = false;
ColorBuffer* SharedFramebuffer::curColorBuffers[maxColorAttachments] = {};
DepthStencilBuffer* SharedFramebuffer::curDepthStencilBuffer = nullptr;
int SharedFramebuffer::curNumColorBuffers = 0;
GLenum SharedFramebuffer::colorAttachmentIds[maxColorAttachments] = {};

void releaseFBO() {
    --SharedFramebuffer::fboCount;
    // A count going from 2 to 1 stops here; from 1 to 0 goes on, unless no object exists.
    if (SharedFramebuffer::fboCount != 0 || SharedFramebuffer::fboId == 0) return;
    // Deleting the bound object would leave GL on framebuffer 0, not on the main framebuffer.
    RenderTarget::resetAll();
    profile::deleteFramebuffers(1, &SharedFramebuffer::fboId);
    SharedFramebuffer::fboId = 0;
}

}  // namespace RAVav
