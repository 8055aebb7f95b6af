#pragma once
#include "gfx/GLEntryPoints.h"

#include <initializer_list>

namespace RAVav {

// Tightly packed client rows for uploads and reads while it lives: saves the client pixel-store
// state, sets alignment 1, the given row length (0: rows as wide as the transfer) and no skips in
// both directions, and restores the saved state when it goes.
class ScopedPixelStore {
public:
    explicit ScopedPixelStore(int rowLength = 0) {
        glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
        for (GLenum alignment : {GL_UNPACK_ALIGNMENT, GL_PACK_ALIGNMENT}) glPixelStorei(alignment, 1);
        for (GLenum length : {GL_UNPACK_ROW_LENGTH, GL_PACK_ROW_LENGTH}) glPixelStorei(length, rowLength);
        for (GLenum skip : {GL_UNPACK_SKIP_ROWS, GL_UNPACK_SKIP_PIXELS, GL_PACK_SKIP_ROWS, GL_PACK_SKIP_PIXELS})
            glPixelStorei(skip, 0);
    }
    ~ScopedPixelStore() { glPopClientAttrib(); }
    ScopedPixelStore(const ScopedPixelStore&) = delete;
    ScopedPixelStore& operator=(const ScopedPixelStore&) = delete;
};

}  // namespace RAVav
