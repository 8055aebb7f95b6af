/*
 * Owns one renderbuffer for depth, with or without stencil. create() drops the old one before it
 * checks the format, so a refused format leaves the buffer empty; release() may be called
 * repeatedly.
 */
#include "gfx/DepthStencilBuffer.h"

#include "gfx/GLProfile.h"

#include "gfx/GLHelpers.h"
#include "gfx/SharedFramebuffer.h"
#include "util/Bits.h"
#include "util/Debug.h"

#include "gfx/GLEntryPoints.h"

namespace RAVav {

namespace {

// Indexed by FORMAT, so the order must match the enum's values.
const GLenum glFmts[] = {GL_DEPTH_COMPONENT16, GL_DEPTH_COMPONENT24, GL_DEPTH24_STENCIL8_EXT,
                         GL_DEPTH_COMPONENT32};

}  // namespace

DepthStencilBuffer::~DepthStencilBuffer() { release(); }

bool DepthStencilBuffer::create(int width, int height, FORMAT format) {
    release();
    if (format < DEPTH16 || format > DEPTH32) {
        QV::debugPrint("DepthStencilBuffer::create: no format %d\n", static_cast<int>(format));
        return false;
    }
    profile::genRenderbuffers(1, &renderbufferId);
    profile::bindRenderbuffer(GL_RENDERBUFFER_EXT, renderbufferId);
    const bool npot = qvAreNonPowerOfTwoTexturesSupported();
    // Without non-power-of-two support, 640 by 480 is stored as 1024 by 512, and the fields keep
    // the enlarged size.
    this->width = npot ? width : QV::nextPowerOf2(width);
    this->height = npot ? height : QV::nextPowerOf2(height);
    profile::renderbufferStorage(GL_RENDERBUFFER_EXT, glFmts[format], this->width, this->height);
    this->format = format;
    if (!qvCheckFramebufferStatus()) return false;
    profile::bindRenderbuffer(GL_RENDERBUFFER_EXT, 0);
    return true;
}

void DepthStencilBuffer::release() {
    // Otherwise a later buffer at this address would pass for the attached one.
    if (SharedFramebuffer::curDepthStencilBuffer == this) SharedFramebuffer::curDepthStencilBuffer = nullptr;
    if (renderbufferId != 0) profile::deleteRenderbuffers(1, &renderbufferId);
    renderbufferId = 0;
    format = DEPTH_NONE;
}

}  // namespace RAVav
