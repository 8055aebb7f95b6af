#include "PictureTexture.h"

namespace {

// Of the texture bound to the active unit's GL_TEXTURE_2D.
bool storesEightBitChannels() {
    for (GLenum channel : {GL_TEXTURE_RED_SIZE, GL_TEXTURE_GREEN_SIZE, GL_TEXTURE_BLUE_SIZE, GL_TEXTURE_ALPHA_SIZE}) {
        GLint bits = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, channel, &bits);
        if (bits != 8) return false;
    }
    return true;
}

}  // namespace

// Unsized GL_RGBA lets the driver store the texture in the pixels' own byte order, which makes
// the upload a copy; GL_RGBA8 storage may take a swap of red and blue in every pixel instead
// (eight times the upload's time on Mesa's software GL). GL_RGBA8 where the driver would keep
// fewer bits.
RAVav::Texture* createPictureTexture(const UnpackedPicture& picture) {
    auto* texture = new RAVav::Texture();
    texture->createWithDataFormat(picture.pixels(), picture.width(), picture.height(), GL_RGBA, GL_BGRA,
                                  GL_UNSIGNED_BYTE, 1);
    if (texture->isValid() && !storesEightBitChannels())
        texture->create(picture.pixels(), picture.width(), picture.height(), RAVav::Texture::FORMAT_A8R8G8B8, 1);
    return texture;
}
