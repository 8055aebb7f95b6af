#include "gfx/ColorBuffer.h"

#include "gfx/GLProfile.h"

#include "gfx/GLHelpers.h"
#include "gfx/SharedFramebuffer.h"
#include "util/Debug.h"

#include "gfx/GLEntryPoints.h"

namespace RAVav {

namespace {

void makeSharedFramebuffer() {
    for (int i = 0; i < SharedFramebuffer::maxColorAttachments; ++i) {
        SharedFramebuffer::colorAttachmentIds[i] = GL_COLOR_ATTACHMENT0_EXT + i;
        SharedFramebuffer::curColorBuffers[i] = nullptr;
    }
    SharedFramebuffer::curDepthStencilBuffer = nullptr;
    SharedFramebuffer::curNumColorBuffers = 0;
    profile::genFramebuffers(1, &SharedFramebuffer::fboId);
}

}  // namespace

ColorBuffer::~ColorBuffer() { release(); }

bool ColorBuffer::create2D(int width, int height, Texture::FORMAT format, int mipmapMode, bool zeroFilled) {
    release();
    // Without the extension there is no framebuffer object to attach the texture to.
    if (!profile::framebufferObjects()) {
        QV::debugPrint("QVRenderTarget::create2D No framebuffer objects\n");
        return false;
    }
    if (SharedFramebuffer::fboCount == 0) makeSharedFramebuffer();
    ++SharedFramebuffer::fboCount;
    texture = new Texture();
    const bool created = zeroFilled ? texture->create(width, height, format, mipmapMode)
                                    : texture->create(nullptr, width, height, format, mipmapMode);
    if (!created) {
        release();
        QV::debugPrint("QVRenderTarget::create2D Could not create texture\n");
        return false;
    }
    // The new texture is attached nowhere yet: this checks the framebuffer bound now.
    if (!qvCheckFramebufferStatus()) return false;
    profile::bindFramebuffer(GL_FRAMEBUFFER_EXT, SharedFramebuffer::mainFboId);
    SharedFramebuffer::fboBound = false;
    return true;
}

void ColorBuffer::release() {
    if (!texture) return;
    // A later buffer at the same address must not pass for what is attached.
    for (ColorBuffer*& attached : SharedFramebuffer::curColorBuffers)
        if (attached == this) attached = nullptr;
    delete texture;
    texture = nullptr;
    releaseFBO();
}

}  // namespace RAVav
