/*
 * Draws textured rectangles as four-vertex fans whose texture coordinates run up to maxCoords
 * instead of 1. The draw and drawPart methods bind the texture to unit 0, draw and unbind it
 * again. drawQuad and drawQuadZ bind nothing: they take only the coordinates and the flipped flag
 * from their argument, so the caller has to bind the texture first.
 */
#include "gfx/Texture.h"

#include "gfx/Drawing.h"
#include "gfx/GLState.h"

namespace RAVav {

namespace {

// Four vertices of the rectangle in the order (x, y), (x, y + h), (x + w, y + h), (x + w, y).
struct Quad {
    float positions[8];
    Quad(float x, float y, float w, float h) : positions{x, y, x, y + h, x + w, y + h, x + w, y} {}
};

}  // namespace

void Texture::draw(float x, float y, float width, float height, bool flip) {
    const float mu = maxCoords[0], mv = maxCoords[1];
    // With maxCoords[1] at 0.75 and flip false, the edge at y gets v 0.75 and the edge at y +
    // height gets v 0; flip swaps the two.
    const float first = flip ? 0.0f : mv;  // v of (x, y) and (x + w, y)
    const float second = flip ? mv : 0.0f;
    const float texCoords[] = {0.0f, first, 0.0f, second, mu, second, mu, first};
    bind(0);
    // The temporary Quad lives until the end of this full expression, so its positions stay valid
    // during the call.
    drawTexturedFan(Quad(x, y, width, height).positions, 2, texCoords);
    unbind();
}

void Texture::draw(float x1, float y1, float x2, float y2, float s0, float t0, float s1, float t1,
                   bool flip) {
    if (!flip) {
        // Mirrors before scaling, so the mirror stays within the used range: t0 = 0.25 becomes
        // 0.75, and with maxCoords[1] = 0.5 it ends as v = 0.375.
        t0 = 1.0f - t0;
        t1 = 1.0f - t1;
    }
    const float mu = maxCoords[0], mv = maxCoords[1];
    const float positions[] = {x1, y1, x1, y2, x2, y2, x2, y1};
    const float texCoords[] = {s0 * mu, t0 * mv, s0 * mu, t1 * mv, s1 * mu, t1 * mv, s1 * mu, t0 * mv};
    bind(0);
    drawTexturedFan(positions, 2, texCoords);
    unbind();
}

void Texture::drawPart(float x, float y, float width, float height, float u, float v, float uWidth,
                       float vHeight, bool flip) {
    // The part is given in fractions of the picture: u = 0.25 and uWidth = 0.5 with maxCoords[0] =
    // 0.8 give u0 = 0.2 and u1 = 0.6.
    const float u0 = u * maxCoords[0], u1 = (u + uWidth) * maxCoords[0];
    const float v0 = v * maxCoords[1], v1 = (v + vHeight) * maxCoords[1];
    const float first = flip ? v0 : v1;  // v of (x, y) and (x + w, y)
    const float second = flip ? v1 : v0;
    const float texCoords[] = {u0, first, u0, second, u1, second, u1, first};
    bind(0);
    drawTexturedFan(Quad(x, y, width, height).positions, 2, texCoords);
    unbind();
}

namespace {

void fillQuadTexCoords(const Texture* texture, float* texCoords) {
    const float mu = texture->maxCoords[0], mv = texture->maxCoords[1];
    const float first = texture->flipped ? mv : 0.0f;  // v of (x, y) and (x + w, y)
    const float second = texture->flipped ? 0.0f : mv;
    const float values[] = {0.0f, first, 0.0f, second, mu, second, mu, first};
    for (int i = 0; i < 8; ++i) texCoords[i] = values[i];
}

}  // namespace

void Texture::drawQuad(const Texture* texture, float x, float y, float width, float height) {
    if (!texture) return;
    float texCoords[8];
    fillQuadTexCoords(texture, texCoords);
    drawing::setColour(1.0f, 1.0f, 1.0f, 1.0f);
    drawTexturedFan(Quad(x, y, width, height).positions, 2, texCoords);
}

void Texture::drawQuadZ(const Texture* texture, float x, float y, float z, float width, float height) {
    if (!texture) return;
    float texCoords[8];
    fillQuadTexCoords(texture, texCoords);
    const float positions[] = {x, y, z, x, y + height, z, x + width, y + height, z, x + width, y, z};
    drawing::setColour(1.0f, 1.0f, 1.0f, 1.0f);
    drawTexturedFan(positions, 3, texCoords);
}

}  // namespace RAVav
