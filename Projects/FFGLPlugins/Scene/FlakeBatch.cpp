#include "FlakeBatch.h"

#include "FourFloats.h"
#include "gfx/Drawing.h"

#include <algorithm>

namespace {

// The 2x2 sprite quad's corners in drawing order, and which end of the sprite each shows.
constexpr float kCorners[4][2] = {{-1.0f, -1.0f}, {-1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, -1.0f}};
// Room for the rasteriser's rounding of window coordinates.
constexpr float kCullMargin = 2.0f;

}  // namespace

FlakeBatch::FlakeBatch(int capacity)
    : capacity(capacity),
      positions(new float[size_t(capacity) * 4 * 4]),
      texCoords(new float[size_t(capacity) * 4 * 2]),
      colours(new float[size_t(capacity) * 4 * 4]),
      indices(new unsigned int[size_t(capacity) * 6]) {
    for (int q = 0; q < capacity; ++q) {
        const unsigned int first = static_cast<unsigned int>(q) * 4;
        const unsigned int order[6] = {0, 1, 3, 1, 2, 3};
        for (int k = 0; k < 6; ++k) indices[size_t(q) * 6 + k] = first + order[k];
    }
}

void FlakeBatch::begin(const RAVav::Matrix4& projection, const PixelRect& drawnThrough, const PixelRect& changing) {
    camera = projection;
    viewport = drawnThrough;
    visible = changing;
    count = 0;
}

void FlakeBatch::add(const Particle& p, int spriteCount) {
    Lanes one;
    one.put(p.x, p.y, p.z, p.angle, p.alpha, p.sprite);
    addLanes(one, spriteCount);
}

void FlakeBatch::add(const FlakePool& pool, int spriteCount) {
    Lanes four;
    for (int slot = 0; slot < FlakePool::kSize; ++slot) {
        if (pool.active[slot] != 1.0f) continue;
        four.put(pool.x[slot], pool.y[slot], pool.z[slot], pool.angle[slot], flakeOpacity(pool.y[slot]),
                 pool.sprite[slot]);
        if (four.count == 4) addLanes(four, spriteCount), four = Lanes();
    }
    if (four.count > 0) addLanes(four, spriteCount);
}

void FlakeBatch::Lanes::put(float px, float py, float pz, float pAngle, float pAlpha, int pSprite) {
    x[count] = px, y[count] = py, z[count] = pz;
    angle[count] = pAngle, alpha[count] = pAlpha, sprite[count] = pSprite;
    ++count;
}

// GL's own arithmetic, step by step, so that the corners land exactly where the matrix stack
// would put them: the camera matrix times translate(x, y, z), times the turn (glRotatef's sine and
// cosine, Matrix4::turnSine), times
// scale(0.45, 0.45, 1), each product rounded to single precision; then each corner (±1, ±1, 0, 1)
// through the result, its terms summed in order. Every value is one flake's in each lane.
void FlakeBatch::addLanes(const Lanes& flakes, int spriteCount) {
    FourFloats sine = {}, cosine = {};
    for (int n = 0; n < flakes.count; ++n) {
        sine[n] = RAVav::Matrix4::turnSine(flakes.angle[n]);
        cosine[n] = RAVav::Matrix4::turnCosine(flakes.angle[n]);
    }
    const float* m = camera.m;
    FourFloats moved[4], acrossTurned[4], upTurned[4];
    for (int i = 0; i < 4; ++i) {
        moved[i] = m[i] * flakes.x + m[4 + i] * flakes.y + m[8 + i] * flakes.z + m[12 + i];
        acrossTurned[i] = (m[i] * cosine + m[4 + i] * sine) * kFlakeScale;
        upTurned[i] = (m[i] * -sine + m[4 + i] * cosine) * kFlakeScale;
    }
    FourFloats corners[4][4];
    for (int k = 0; k < 4; ++k)
        for (int i = 0; i < 4; ++i)
            corners[k][i] = (acrossTurned[i] * kCorners[k][0] + upTurned[i] * kCorners[k][1]) + moved[i];
    const FourMasks drawn = mayReachVisible(corners);
    const float spriteWidth = 1.0f / static_cast<float>(spriteCount);
    for (int n = 0; n < flakes.count && count < capacity; ++n) {
        if (!drawn[n]) continue;
        float flakeCorners[4][4];
        for (int k = 0; k < 4; ++k)
            for (int i = 0; i < 4; ++i) flakeCorners[k][i] = corners[k][i][n];
        append(flakeCorners, spriteWidth * static_cast<float>(flakes.sprite[n]),
               spriteWidth * static_cast<float>(flakes.sprite[n] + 1), flakes.alpha[n]);
    }
}

void FlakeBatch::addOutsideView() {
    if (count == capacity) return;
    float corners[4][4];
    for (int k = 0; k < 4; ++k) {
        const float corner[4] = {kCorners[k][0] + 4.0f, kCorners[k][1] + 4.0f, 0.0f, 1.0f};
        std::copy(corner, corner + 4, corners[k]);
    }
    append(corners, 0.0f, 1.0f, 0.0f);
}

void FlakeBatch::append(const float (&corners)[4][4], float u0, float u1, float alpha) {
    float* position = &positions[size_t(count) * 16];
    float* texCoord = &texCoords[size_t(count) * 8];
    float* colour = &colours[size_t(count) * 16];
    for (int k = 0; k < 4; ++k) {
        std::copy(corners[k], corners[k] + 4, position + k * 4);
        texCoord[k * 2] = kCorners[k][0] < 0.0f ? u0 : u1;
        texCoord[k * 2 + 1] = kCorners[k][1] < 0.0f ? 0.0f : 1.0f;
        colour[k * 4] = colour[k * 4 + 1] = colour[k * 4 + 2] = 1.0f;
        colour[k * 4 + 3] = alpha;
    }
    ++count;
}

// Each quad's window-space bounding box against the visible rectangle: an edge of the box is
// beyond the rectangle's when no corner reaches past that edge (rounding keeps the corners' order,
// so that this is the box's own edge). A corner behind the eye (w <= 0) never occurs, as flakes
// stay within five units of the scene's centre plane thirty units away; such a flake is drawn, to
// be safe.
FourMasks FlakeBatch::mayReachVisible(const FourFloats (&corners)[4][4]) const {
    const auto toFloat = [](int n) { return static_cast<float>(n); };
    FourMasks behind = {}, reachesLeft = {}, reachesRight = {}, reachesBottom = {}, reachesTop = {};
    for (const auto& corner : corners) {
        const FourFloats& w = corner[3];
        behind |= w <= 0.0f;
        const FourFloats wx = toFloat(viewport.x) + (corner[0] / w + 1.0f) * 0.5f * toFloat(viewport.width);
        const FourFloats wy = toFloat(viewport.y) + (corner[1] / w + 1.0f) * 0.5f * toFloat(viewport.height);
        reachesLeft |= wx + kCullMargin >= toFloat(visible.x);
        reachesRight |= wx - kCullMargin <= toFloat(visible.x + visible.width);
        reachesBottom |= wy + kCullMargin >= toFloat(visible.y);
        reachesTop |= wy - kCullMargin <= toFloat(visible.y + visible.height);
    }
    return behind | (reachesLeft & reachesRight & reachesBottom & reachesTop);
}

void FlakeBatch::draw() const {
    if (count == 0) return;
    RAVav::drawing::VertexArrays arrays;
    arrays.positions = positions.get();
    arrays.positionSize = 4;
    arrays.texCoords = texCoords.get();
    arrays.colours = colours.get();
    RAVav::drawing::drawTriangles(arrays, count * 4, indices.get(), count * 6, true);
}
