#pragma once
#include "gfx/GLEntryPoints.h"

namespace RAVav {

// Client rows for uploads and reads while it lives, whatever the caller has bound: saves the
// pixel-store parameters it sets and the pixel-pack and pixel-unpack buffer bindings (by query,
// so in either GL profile), binds no buffer
// to either (pixels then come from and go to client memory, not into a caller's buffer), sets
// the given alignment, the given row length (0: rows as wide as the transfer) and no skips in
// both directions, and restores the saved state and bindings when it goes.
class ScopedPixelStore {
public:
    explicit ScopedPixelStore(int rowLength = 0, int alignment = 1);
    ~ScopedPixelStore();
    ScopedPixelStore(const ScopedPixelStore&) = delete;
    ScopedPixelStore& operator=(const ScopedPixelStore&) = delete;

    static constexpr int kParameterCount = 8;

private:
    GLint lastStore[kParameterCount] = {};
    GLint lastPackBuffer = 0;
    GLint lastUnpackBuffer = 0;
};

}  // namespace RAVav
