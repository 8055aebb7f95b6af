/*
 * Switches pixel transfers to plain client memory for the lifetime of an object, then puts back
 * what was set before. The constructor must query everything before it changes anything, because
 * the destructor relies on those saved values.
 */
#include "gfx/ScopedPixelStore.h"

#include "gfx/GLEntryPoints.h"

#include <initializer_list>

namespace RAVav {

namespace {

// The pixel-store parameters that the scope sets, in the order of ScopedPixelStore::lastStore.
const GLenum kParameters[] = {GL_UNPACK_ALIGNMENT,   GL_PACK_ALIGNMENT,      GL_UNPACK_ROW_LENGTH,
                              GL_PACK_ROW_LENGTH,    GL_UNPACK_SKIP_ROWS,    GL_UNPACK_SKIP_PIXELS,
                              GL_PACK_SKIP_ROWS,     GL_PACK_SKIP_PIXELS};
static_assert(sizeof kParameters / sizeof kParameters[0] == ScopedPixelStore::kParameterCount,
              "one saved value per parameter");

}  // namespace

ScopedPixelStore::ScopedPixelStore(int rowLength, int alignment) {
    glGetIntegerv(GL_PIXEL_PACK_BUFFER_BINDING, &lastPackBuffer);
    glGetIntegerv(GL_PIXEL_UNPACK_BUFFER_BINDING, &lastUnpackBuffer);
    for (int i = 0; i < kParameterCount; ++i) glGetIntegerv(kParameters[i], &lastStore[i]);
    // With a buffer bound, GL would take the pixel pointer as an offset into that buffer.
    for (GLenum target : {GL_PIXEL_PACK_BUFFER, GL_PIXEL_UNPACK_BUFFER}) glBindBuffer(target, 0);
    // Same order as kParameters. With alignment 1, a row of five 3-byte pixels takes 15 bytes;
    // alignment 4 would pad it to 16.
    const GLint values[] = {alignment, alignment, rowLength, rowLength, 0, 0, 0, 0};
    for (int i = 0; i < kParameterCount; ++i) glPixelStorei(kParameters[i], values[i]);
}

ScopedPixelStore::~ScopedPixelStore() {
    for (int i = 0; i < kParameterCount; ++i) glPixelStorei(kParameters[i], lastStore[i]);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, static_cast<GLuint>(lastPackBuffer));
    glBindBuffer(GL_PIXEL_UNPACK_BUFFER, static_cast<GLuint>(lastUnpackBuffer));
}

}  // namespace RAVav
