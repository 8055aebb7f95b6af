/*
 * Creates, binds and resizes offscreen targets that take turns on one shared framebuffer object.
 * What is attached to that object is recorded in SharedFramebuffer, so bind compares a target's
 * buffers with the record and changes only what differs, while resetAll empties both. Every attach
 * or detach acts on the framebuffer bound at that moment, so the shared one must be bound first. A
 * usual frame runs bind, drawing, then flip or resetAll; flip only changes an index, and the next
 * bind attaches the other set.
 */
#include "gfx/RenderTarget.h"

#include "gfx/GLProfile.h"

#include "gfx/GLState.h"
#include "gfx/SharedFramebuffer.h"
#include "util/Debug.h"

#include "gfx/GLEntryPoints.h"

namespace RAVav {

namespace {

void attachColor(int slot, GLenum target, GLuint texture) {
    profile::framebufferTexture2D(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT + slot, target, texture, 0);
}

void attachDepth(GLuint renderbuffer) {
    profile::framebufferRenderbuffer(GL_FRAMEBUFFER_EXT, GL_DEPTH_ATTACHMENT_EXT, GL_RENDERBUFFER_EXT, renderbuffer);
}

}  // namespace

void setMainFboId(GLuint name) { SharedFramebuffer::mainFboId = name; }

RenderTarget::~RenderTarget() { release(); }

GLuint RenderTarget::getCurrentFboId() {
    return SharedFramebuffer::fboBound ? SharedFramebuffer::fboId : SharedFramebuffer::mainFboId;
}

void RenderTarget::resetAll() {
    // Without this return the detaching below would act on the main framebuffer's own attachments.
    if (!SharedFramebuffer::fboBound) return;
    // Detaching comes before the main framebuffer is bound, while the shared object is still the
    // one these calls change.
    attachDepth(0);
    SharedFramebuffer::curDepthStencilBuffer = nullptr;
    for (int slot = 0; slot < SharedFramebuffer::maxColorAttachments; ++slot) {
        if (SharedFramebuffer::curColorBuffers[slot]) attachColor(slot, GL_TEXTURE_2D, 0);
        SharedFramebuffer::curColorBuffers[slot] = nullptr;
    }
    profile::bindFramebuffer(GL_FRAMEBUFFER_EXT, SharedFramebuffer::mainFboId);
    SharedFramebuffer::fboBound = false;
    // Framebuffer 0 has no colour attachments, so it draws to and reads from its back buffer; a
    // framebuffer object uses attachment 0.
    const GLenum buffer = SharedFramebuffer::mainFboId != 0 ? GL_COLOR_ATTACHMENT0_EXT : GL_BACK;
    glDrawBuffer(buffer);
    glReadBuffer(buffer);
    // A count of 0 differs from that of a target with colour buffers, so the next bind selects the
    // draw and read buffers again.
    SharedFramebuffer::curNumColorBuffers = 0;
    resetViewport();
}

void RenderTarget::unbind() { resetAll(); }

bool RenderTarget::create2D(int width, int height, Texture::FORMAT format, bool withDepth,
                            DepthStencilBuffer::FORMAT depthFormat, bool zeroFilled) {
    return createSets(1, width, height, format, withDepth, depthFormat, zeroFilled);
}

bool RenderTarget::createPingPong2D(int width, int height, Texture::FORMAT format, bool withDepth,
                                    DepthStencilBuffer::FORMAT depthFormat) {
    return createSets(2, width, height, format, withDepth, depthFormat, true);
}

bool RenderTarget::createSets(int sets, int width, int height, Texture::FORMAT format, bool withDepth,
                              DepthStencilBuffer::FORMAT depthFormat, bool zeroFilled) {
    release();
    for (int set = 0; set < sets; ++set) {
        ColorBuffer* buffer = new ColorBuffer();
        if (!buffer->create2D(width, height, format, 1, zeroFilled)) {
            delete buffer;
            release();
            return false;
        }
        // Stored as soon as it is made, so that release() also deletes the first set if the second
        // set or the depth buffer fails.
        colorBuffers[set][0] = buffer;
    }
    if (withDepth) {
        depthStencil = new DepthStencilBuffer();
        if (!depthStencil->create(width, height, depthFormat)) {
            release();
            return false;
        }
    }
    // Set only after everything has been made; after a failure the count stays at the 0 that
    // release() left.
    numColorBuffers = 1;
    pingPong = sets == 2;
    current = 0;
    return true;
}

bool RenderTarget::bind() {
    if (!isValid()) return false;
    profile::bindFramebuffer(GL_FRAMEBUFFER_EXT, SharedFramebuffer::fboId);
    SharedFramebuffer::fboBound = true;
    setViewport(0, 0, getWidth(), getHeight(), true);

    for (int slot = 0; slot < numColorBuffers; ++slot) {
        ColorBuffer* buffer = colorBuffers[current][slot];
        // Binding the same target twice attaches nothing here; after a flip the other set's buffer
        // differs and is attached.
        if (buffer == SharedFramebuffer::curColorBuffers[slot]) continue;
        Texture* texture = buffer ? buffer->texture : nullptr;
        if (texture) {
            // Sampling a texture while drawing into it is undefined.
            if (texture->samplerUnit != -1) texture->unbind();
            attachColor(slot, texture->target, texture->glId);
        } else {
            attachColor(slot, GL_TEXTURE_2D, 0);
        }
        SharedFramebuffer::curColorBuffers[slot] = buffer;
    }

    if (numColorBuffers != SharedFramebuffer::curNumColorBuffers) {
        // Going from three colour buffers to one detaches slots 1 and 2, which would otherwise
        // stay attached from the previous target.
        for (int slot = numColorBuffers; slot < SharedFramebuffer::curNumColorBuffers; ++slot) {
            attachColor(slot, GL_TEXTURE_2D, 0);
            SharedFramebuffer::curColorBuffers[slot] = nullptr;
        }
        if (numColorBuffers >= 2) glDrawBuffers(numColorBuffers, SharedFramebuffer::colorAttachmentIds);
        else glDrawBuffer(GL_COLOR_ATTACHMENT0_EXT);
        glReadBuffer(GL_COLOR_ATTACHMENT0_EXT);
        SharedFramebuffer::curNumColorBuffers = numColorBuffers;
    }

    // Two targets without depth both have null here, so nothing is attached or detached between
    // them.
    if (depthStencil == SharedFramebuffer::curDepthStencilBuffer) return true;
    return bindDepth();
}

bool RenderTarget::bindDepth() {
    if (!isValid()) return false;
    // Renderbuffer 0 removes the depth buffer that a previous target left attached.
    attachDepth(depthStencil ? depthStencil->renderbufferId : 0);
    SharedFramebuffer::curDepthStencilBuffer = depthStencil;
    return true;
}

void RenderTarget::flip() {
    // The index goes 0, 1, 0 and so on; a target with one set stays at 0.
    if (pingPong) current = 1 - current;
}

bool RenderTarget::resize(int width, int height) {
    if (numColorBuffers == 0 && !depthStencil) {
        QV::debugPrint("Render target not initialized, can't resize\n");
        return false;
    }
    // Both sets of a ping-pong target are remade, so a flip doesn't change the picture size. The
    // first failure ends the loop, with earlier buffers already at the new size.
    for (int set = 0; set < (pingPong ? 2 : 1); ++set) {
        for (int slot = 0; slot < numColorBuffers; ++slot) {
            ColorBuffer* buffer = colorBuffers[set][slot];
            if (!buffer || !buffer->texture) return false;
            if (!buffer->create2D(width, height, buffer->texture->format, 1)) return false;
        }
    }
    return depthStencil ? depthStencil->create(width, height, depthStencil->format) : true;
}

void RenderTarget::release() {
    for (auto& set : colorBuffers) {
        for (ColorBuffer*& buffer : set) {
            delete buffer;
            buffer = nullptr;
        }
    }
    delete depthStencil;
    depthStencil = nullptr;
    numColorBuffers = 0;
}

bool RenderTarget::isValid() const {
    // After release(), current may still be 1, but the pointers are null, so the target counts as
    // invalid.
    const ColorBuffer* buffer = colorBuffers[current][0];
    return colorBuffers[0][0] && buffer && buffer->texture && buffer->texture->isValid();
}

int RenderTarget::getWidth() const { return isValid() ? colorBuffers[current][0]->texture->width : 0; }

int RenderTarget::getHeight() const { return isValid() ? colorBuffers[current][0]->texture->height : 0; }

Texture* RenderTarget::getTexture() const { return isValid() ? colorBuffers[current][0]->texture : nullptr; }

}  // namespace RAVav
