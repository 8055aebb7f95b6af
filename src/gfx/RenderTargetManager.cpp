#include "gfx/RenderTargetManager.h"

#include <algorithm>

#include "gfx/RenderTarget.h"
#include "util/Debug.h"

namespace RAVav {

// Making and growing targets starts with RenderTarget::resetAll: new colour and depth buffers are
// checked against the bound framebuffer, which must not be the shared one with buffers missing.

namespace {

// A target only grows. Null when growing it failed; a target left invalid is replaced on the
// next request.
RenderTarget* growToFit(RenderTarget* target, int width, int height) {
    if (target->getWidth() >= width && target->getHeight() >= height) return target;
    RenderTarget::resetAll();
    const bool grown =
        target->resize(std::max(target->getWidth(), width), std::max(target->getHeight(), height));
    return grown && target->isValid() ? target : nullptr;
}

}  // namespace

RenderTargetManager::Entry::~Entry() {
    for (RenderTarget* target : targets) delete target;
}

RenderTargetManager* RenderTargetManager::getInstance() {
    static RenderTargetManager instance;
    return &instance;
}

RenderTargetManager::~RenderTargetManager() { release(); }

unsigned RenderTargetManager::computeCacheIndex(unsigned width, unsigned height, unsigned cacheSlot) {
    const unsigned bandWidth = width - width % granularity;
    const unsigned bandHeight = height - height % granularity;
    return bandWidth | (bandHeight << 14) | (cacheSlot << 28);
}

RenderTarget* RenderTargetManager::getPingPongRenderTarget(int width, int height, int cacheSlot,
                                                           Texture::FORMAT format) {
    if (width <= 0 || height <= 0 || cacheSlot < 0 || format < 0 || format >= formatCount) {
        QV::debugPrint("RenderTargetManager: no target for %dx%d, slot %d, format %d\n", width,
                       height, cacheSlot, static_cast<int>(format));
        return nullptr;
    }
    std::unique_ptr<Entry>& entry = entries[computeCacheIndex(width, height, cacheSlot)];
    if (!entry) entry = std::make_unique<Entry>();
    RenderTarget*& slot = entry->targets[format];
    if (slot && slot->isValid()) return growToFit(slot, width, height);

    RenderTarget::resetAll();
    RenderTarget* made = new RenderTarget;
    if (!made->createPingPong2D(width, height, format, true, DepthStencilBuffer::DEPTH24)) {
        delete made;
        return nullptr;
    }
    delete slot;
    slot = made;
    return slot;
}

void RenderTargetManager::release() { entries.clear(); }

}  // namespace RAVav
