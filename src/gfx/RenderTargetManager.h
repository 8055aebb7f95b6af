#pragma once
// RAVav::RenderTargetManager: the process-wide cache of ping-pong render targets that render
// passes share (RenderPass::setOutputCached). Requests with the same slot and format whose sizes
// fall into the same 100-pixel band share one target, which grows to the largest size asked for.
// The targets are GL objects: release() must run while the context that made them is current.
#include <cstdint>
#include <map>
#include <memory>

#include "gfx/Texture.h"

namespace RAVav {

class RenderTarget;

class RenderTargetManager {
public:
    static constexpr int formatCount = Texture::FORMAT_DXT5 + 1;

    // One cache key's targets, one slot per texture format; owned.
    struct Entry {
        Entry() = default;
        ~Entry();
        Entry(const Entry&) = delete;
        Entry& operator=(const Entry&) = delete;

        RenderTarget* targets[formatCount] = {};
    };

    // The instance, made on first use and destroyed when the process exits.
    static RenderTargetManager* getInstance();

    RenderTargetManager() = default;
    ~RenderTargetManager();
    RenderTargetManager(const RenderTargetManager&) = delete;
    RenderTargetManager& operator=(const RenderTargetManager&) = delete;

    // Bits 0-13: width rounded down to the granularity; 14-27: height rounded down; 28-31: slot.
    // Sizes from 16384 and slots from 16 overlap other keys.
    unsigned computeCacheIndex(unsigned width, unsigned height, unsigned cacheSlot);
    // A valid ping-pong target (with a 24-bit depth buffer) of at least width x height for the
    // slot and format, grown if it was smaller; the cache keeps it. Making or growing a target
    // first returns to the main framebuffer (RenderTarget::resetAll). Null when it cannot be made
    // (the cache is left as it was) and, with a message, for a size that is not positive, a
    // negative slot or a format outside the table.
    RenderTarget* getPingPongRenderTarget(int width, int height, int cacheSlot, Texture::FORMAT format);
    // Deletes every entry and its targets.
    void release();

    std::uint32_t granularity = 100;
    std::map<std::uint32_t, std::unique_ptr<Entry>> entries;
};

}  // namespace RAVav
