#pragma once
// An input frame as a host hands it over: a GL_TEXTURE_2D owned by the host, either at the
// picture's exact size or padded to powers of two with the picture in the lower-left corner
// (the first rows and columns) and the margin zero.
#include "gfx/GLEntryPoints.h"

#include "ffgl/FFGL.h"
#include "ffglhost/Image.h"

namespace ffglhost {

class HostTexture {
public:
    HostTexture() = default;
    ~HostTexture();
    HostTexture(const HostTexture&) = delete;
    HostTexture& operator=(const HostTexture&) = delete;

    // Uploads the picture with linear filtering and edge clamping. Leaves texture 0 bound to
    // GL_TEXTURE_2D of the active unit and the unpack alignment as it found it.
    bool create(const Image& picture, bool padToPowerOfTwo);
    // A new picture of the same size into the same texture, as a host hands over the next
    // frame of a clip; a picture of another size makes the texture anew. Leaves the same
    // state behind as create().
    bool update(const Image& picture);
    void release();

    GLuint name() const { return id; }
    // The record a host puts into ProcessOpenGLStruct::inputTextures.
    FFGLTextureStruct record() const;

private:
    GLuint id = 0;
    int width = 0;
    int height = 0;
    int storageWidth = 0;
    int storageHeight = 0;
    bool padded = false;
};

// The smallest power of two not below `size` (1 for 0).
int powerOfTwoAtLeast(int size);

}  // namespace ffglhost
