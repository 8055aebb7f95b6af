#pragma once
// RAVav::TransformEffect: draws input 0 into its output moved, turned and scaled in a 45-degree
// perspective view. With the neutral transform the picture lies centred at distance 1 and covers
// exactly its own size in output pixels, one input pixel per output pixel. Built on the stack
// with a screen output it makes no GL object.
#include "gfx/Effect.h"

namespace RAVav {

class TransformEffect : public Effect {
public:
    TransformEffect();
    ~TransformEffect() override;

    void release() override;
    // Stores the output size; true.
    bool init(int width, int height) override;
    // begin(), then draws input 0 as projection * translate(translation) * rotate z, x, y *
    // translate(localTranslation) * scale, then end(). Leaves depth testing and depth writes off,
    // the perspective projection and the identity modelview matrix (selected) behind, texturing
    // off on unit 0. Draws nothing, with a message, without an output size or an input texture.
    void render() override;

    // x and y in units of half the input picture's width and height at its own pixel size; z
    // towards the viewer (a z of t puts the picture at distance 1 - t).
    float translation[3] = {0.0f, 0.0f, 0.0f};
    // Degrees about the x, y and z axes; positive z turns counter-clockwise with y up.
    float rotation[3] = {0.0f, 0.0f, 0.0f};
    // x and y scale the picture; z stays 1 and is not used.
    float scale[3] = {1.0f, 1.0f, 1.0f};
    // A further move after the turns, in the units of translation.
    float localTranslation[3] = {0.0f, 0.0f, 0.0f};
};

}  // namespace RAVav
