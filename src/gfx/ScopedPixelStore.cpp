/*
 * Takes over the pixel transfer state in the constructor and hands it back in the destructor; the
 * state sits on GL's client attribute stack, so nested instances must end in reverse order.
 */
#include "gfx/ScopedPixelStore.h"

#include <GL/glext.h>

#include <initializer_list>

namespace RAVav {

ScopedPixelStore::ScopedPixelStore(int rowLength, int alignment) {
    glGetIntegerv(GL_PIXEL_PACK_BUFFER_BINDING, &lastPackBuffer);
    glGetIntegerv(GL_PIXEL_UNPACK_BUFFER_BINDING, &lastUnpackBuffer);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    for (GLenum target : {GL_PIXEL_PACK_BUFFER, GL_PIXEL_UNPACK_BUFFER}) glBindBuffer(target, 0);
    // With alignment 1 rows are not padded: 3 RGB byte pixels take 9 bytes, where alignment 4
    // would take 12.
    for (GLenum align : {GL_UNPACK_ALIGNMENT, GL_PACK_ALIGNMENT}) glPixelStorei(align, alignment);
    for (GLenum length : {GL_UNPACK_ROW_LENGTH, GL_PACK_ROW_LENGTH}) glPixelStorei(length, rowLength);
    for (GLenum skip : {GL_UNPACK_SKIP_ROWS, GL_UNPACK_SKIP_PIXELS, GL_PACK_SKIP_ROWS, GL_PACK_SKIP_PIXELS})
        glPixelStorei(skip, 0);
}

ScopedPixelStore::~ScopedPixelStore() {
    glPopClientAttrib();
    glBindBuffer(GL_PIXEL_PACK_BUFFER, static_cast<GLuint>(lastPackBuffer));
    glBindBuffer(GL_PIXEL_UNPACK_BUFFER, static_cast<GLuint>(lastUnpackBuffer));
}

}  // namespace RAVav
