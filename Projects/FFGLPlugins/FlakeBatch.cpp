#include "FlakeBatch.h"

#include "gfx/GLEntryPoints.h"

#include <algorithm>
#include <cmath>

namespace {

// The 2x2 sprite quad's corners in drawing order, and which end of the sprite each shows.
constexpr float kCorners[4][2] = {{-1.0f, -1.0f}, {-1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, -1.0f}};
constexpr double kPi = 3.14159265358979323846;
// Room for the rasteriser's rounding of window coordinates.
constexpr float kCullMargin = 2.0f;

}  // namespace

// The arrays are zero-filled here, when the instance is made, so that the first frame with snow
// does not stop for the system to give their pages their first use.
FlakeBatch::FlakeBatch(int capacity)
    : capacity(capacity),
      positions(new float[size_t(capacity) * 4 * 4]()),
      texCoords(new float[size_t(capacity) * 4 * 2]()),
      colours(new float[size_t(capacity) * 4 * 4]()),
      indices(new unsigned int[size_t(capacity) * 6]) {
    for (int q = 0; q < capacity; ++q) {
        const unsigned int first = static_cast<unsigned int>(q) * 4;
        const unsigned int order[6] = {0, 1, 3, 1, 2, 3};
        for (int k = 0; k < 6; ++k) indices[size_t(q) * 6 + k] = first + order[k];
    }
}

void FlakeBatch::begin(const float projection[16], const PixelRect& drawnThrough, const PixelRect& changing) {
    std::copy(projection, projection + 16, camera);
    viewport = drawnThrough;
    visible = changing;
    count = 0;
}

// GL's own arithmetic, step by step, so that the corners land exactly where the matrix stack
// would put them: the camera matrix times translate(x, y, z), times the turn (the single-precision
// sine and cosine of angle · pi / 180, that angle computed in double precision), times
// scale(0.45, 0.45, 1), each product rounded to single precision; then each corner (±1, ±1, 0, 1)
// through the result, its terms summed in order.
void FlakeBatch::add(const Particle& p, int spriteCount) {
    if (count == capacity) return;
    float m[16];
    std::copy(camera, camera + 16, m);
    for (int i = 0; i < 4; ++i) m[12 + i] = m[i] * p.x + m[4 + i] * p.y + m[8 + i] * p.z + m[12 + i];
    const float s = std::sin(static_cast<float>(p.angle * kPi / 180.0));
    const float c = std::cos(static_cast<float>(p.angle * kPi / 180.0));
    for (int i = 0; i < 4; ++i) {
        const float a0 = m[i], a1 = m[4 + i];
        m[i] = a0 * c + a1 * s;
        m[4 + i] = a0 * -s + a1 * c;
    }
    for (int i = 0; i < 4; ++i) {
        m[i] *= kFlakeScale;
        m[4 + i] *= kFlakeScale;
    }
    float corners[4][4];
    for (int k = 0; k < 4; ++k) {
        const float vx = kCorners[k][0], vy = kCorners[k][1];
        for (int i = 0; i < 4; ++i) corners[k][i] = (m[i] * vx + m[4 + i] * vy) + m[12 + i];
    }
    if (!isVisible(corners)) return;
    const float spriteWidth = 1.0f / static_cast<float>(spriteCount);
    append(corners, spriteWidth * static_cast<float>(p.sprite), spriteWidth * static_cast<float>(p.sprite + 1),
           p.alpha);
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

// The quad's window-space bounding box against the visible rectangle. A corner behind the eye
// (w <= 0) never occurs, as flakes stay within five units of the scene's centre plane thirty
// units away; such a flake is drawn, to be safe.
bool FlakeBatch::isVisible(const float (&corners)[4][4]) const {
    float left = INFINITY, right = -INFINITY, bottom = INFINITY, top = -INFINITY;
    for (const auto& v : corners) {
        if (v[3] <= 0.0f) return true;
        const float wx = viewport.x + (v[0] / v[3] + 1.0f) * 0.5f * viewport.width;
        const float wy = viewport.y + (v[1] / v[3] + 1.0f) * 0.5f * viewport.height;
        left = std::min(left, wx), right = std::max(right, wx);
        bottom = std::min(bottom, wy), top = std::max(top, wy);
    }
    return right + kCullMargin >= visible.x && left - kCullMargin <= visible.x + visible.width &&
           top + kCullMargin >= visible.y && bottom - kCullMargin <= visible.y + visible.height;
}

void FlakeBatch::draw() const {
    if (count == 0) return;
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glVertexPointer(4, GL_FLOAT, 0, positions.get());
    glTexCoordPointer(2, GL_FLOAT, 0, texCoords.get());
    glColorPointer(4, GL_FLOAT, 0, colours.get());
    GLint shadeModel = GL_SMOOTH;
    glGetIntegerv(GL_SHADE_MODEL, &shadeModel);
    glShadeModel(GL_FLAT);
    glDrawElements(GL_TRIANGLES, count * 6, GL_UNSIGNED_INT, indices.get());
    glShadeModel(static_cast<GLenum>(shadeModel));
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
}
