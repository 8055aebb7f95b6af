#pragma once
// Every flake of a frame as one textured, coloured quad in one draw, in place of a
// matrix push, three transforms and a display-list call per flake: the camera and each flake's
// translation, turn and scale are applied to its corners here, in clip space, and GL draws them
// with identity matrices. Flakes whose quad falls wholly outside the visible rectangle are left
// out; they would draw nothing there.
#include <memory>

#include "FlakePool.h"
#include "FourFloats.h"
#include "Particle.h"
#include "UnpackedPicture.h"
#include "gfx/Matrix4.h"

class FlakeBatch {
public:
    static constexpr float kFlakeScale = 0.45f;

    explicit FlakeBatch(int capacity);

    // Starts a new batch. `camera` is the projection GL would draw the flakes through, from
    // scene units to clip space; `viewport` the viewport, `visible` the pixels that may change.
    void begin(const RAVav::Matrix4& camera, const PixelRect& viewport, const PixelRect& visible);
    // A flake showing sprite `sprite` of the strip of `spriteCount`, at its opacity.
    void add(const Particle& p, int spriteCount);
    // The flakes of the pool that are drawn (`active` exactly 1), in slot order, each as the one
    // above; four at a time.
    void add(const FlakePool& pool, int spriteCount);
    // A transparent quad wholly outside the clip volume: it draws nothing, but a draw of it
    // makes the driver build its programs for drawing flakes, which would otherwise hold up the
    // first frame with snow (a software GL compiles them then: about 9 ms).
    void addOutsideView();
    // One draw of the batch through the drawing seam, two triangles per quad split along its 1-3
    // diagonal as GL splits a quad of a display list, with identity matrices and the texture and
    // blending already set; arrays left as drawing::drawTriangles leaves them. The colours are
    // flat: the four equal corner colours, interpolated, would round unlike the one current
    // colour a display list is drawn with.
    void draw() const;
    int size() const { return count; }

private:
    // Up to four flakes, one in each lane from the first.
    struct Lanes {
        FourFloats x = {}, y = {}, z = {}, angle = {}, alpha = {};
        int sprite[4] = {};
        int count = 0;
        void put(float px, float py, float pz, float pAngle, float pAlpha, int pSprite);
    };
    void addLanes(const Lanes& flakes, int spriteCount);
    // The lanes whose quad may reach a visible pixel; `corners[k][i]`: component i of corner k.
    FourMasks mayReachVisible(const FourFloats (&corners)[4][4]) const;
    // One quad of white corners at `alpha`, showing the strip from u0 to u1; room must be left.
    void append(const float (&corners)[4][4], float u0, float u1, float alpha);

    int capacity;
    int count = 0;
    std::unique_ptr<float[]> positions;  // clip coordinates, four floats per corner
    std::unique_ptr<float[]> texCoords;  // two
    std::unique_ptr<float[]> colours;    // four
    std::unique_ptr<unsigned int[]> indices;  // six per quad, filled once
    RAVav::Matrix4 camera = {};
    PixelRect viewport;
    PixelRect visible;
};
