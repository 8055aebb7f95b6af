#pragma once
// RAVav::RenderPassTexture: a texture that a render pass reads or produced, with the size of the
// picture it holds (the picture sits at the texture's origin). A plain value; the texture is not
// owned.

namespace RAVav {

class Texture;

struct RenderPassTexture {
    // The used fraction (s, t) of the texture's storage, unclamped; 0 for a side without storage
    // and for both sides without a texture.
    struct MaxCoords {
        float s;
        float t;
    };
    MaxCoords getMaxCoords() const;

    // Draws the picture on the rectangle (x, y, w, h) in the current coordinates as one triangle
    // fan from client arrays, texture row 0 at y. Binds the texture to unit 0 and unbinds it
    // again: unit 0 is active with texturing disabled afterwards, client unit 0 is selected, the
    // vertex array stays enabled and the texture-coordinate array disabled. Nothing is drawn
    // without a texture.
    void draw(float x, float y, float w, float h) const;

    float width = 0.0f;
    float height = 0.0f;
    Texture* texture = nullptr;
};

}  // namespace RAVav
