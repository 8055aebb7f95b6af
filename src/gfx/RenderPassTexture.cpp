/*
 * Maps a picture that may fill only part of its texture's storage to texture coordinates, then
 * draws that part as a quad. Both methods start from the stored picture size and handle a null
 * texture themselves.
 */
#include "gfx/RenderPassTexture.h"

#include "gfx/GLEntryPoints.h"

#include <algorithm>

#include "gfx/GLState.h"
#include "gfx/Texture.h"
#include "util/Debug.h"

namespace RAVav {

namespace {

float usedFraction(float picture, int storage) {
    // A picture 640 wide in storage 1024 wide gives 0.625.
    return storage > 0 ? picture / static_cast<float>(storage) : 0.0f;
}

float clampToUnit(float value) { return std::min(std::max(value, 0.0f), 1.0f); }

}  // namespace

RenderPassTexture::MaxCoords RenderPassTexture::getMaxCoords() const {
    if (!texture) return {0.0f, 0.0f};
    return {usedFraction(width, texture->storageWidth), usedFraction(height, texture->storageHeight)};
}

void RenderPassTexture::draw(float x, float y, float w, float h) const {
    if (!texture) {
        QV::debugPrint("RenderPassTexture::draw without a texture\n");
        return;
    }
    // Rectangle textures take pixel coordinates, the others the used fraction of the storage.
    float s1 = width;
    float t1 = height;
    if (texture->target != GL_TEXTURE_RECTANGLE_ARB) {
        const MaxCoords used = getMaxCoords();
        // getMaxCoords can exceed 1 when the picture size is larger than the storage, so the quad
        // is limited to the texture's edge.
        s1 = clampToUnit(used.s);
        t1 = clampToUnit(used.t);
    }
    texture->bind(0);
    drawQuad(x, y, w, h, s1, t1, texture->flipped);
    texture->unbind();
}

}  // namespace RAVav
