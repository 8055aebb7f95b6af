// FlakeBatch against the per-flake drawing it replaced: a display list of the sprite quad per
// flake, called under the projection matrix stack (translate, turn, scale) with the flake's
// colour current. Both draw the same random flakes over a noise texture, added up as the scene
// adds its flakes, and must give the same bytes; the noise turns the least change of a corner or
// of a colour into a changed pixel.
#include "FlakeBatch.h"
#include "Plugin.h"
#include "support/GLCanvas.h"

#include <GL/glu.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr int kWidth = Plugin::kSceneWidth;
constexpr int kHeight = Plugin::kSceneHeight;
constexpr int kStripWidth = 512;
constexpr int kStripHeight = 64;

class FlakeBatchGLTest : public testing::Test {
protected:
    void SetUp() override {
        std::vector<unsigned char> noise(size_t(kStripWidth) * kStripHeight * 4);
        for (unsigned char& byte : noise) byte = static_cast<unsigned char>(generator() & 0xff);
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kStripWidth, kStripHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, noise.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glEnable(GL_TEXTURE_2D);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        compileSpriteLists();

        glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
        glMatrixMode(GL_PROJECTION);
        gluPerspective(45.0, static_cast<float>(kWidth) / static_cast<float>(kHeight), 1.0, 500.0);
        glTranslatef(0.0f, 0.0f, -30.0f);
        glGetFloatv(GL_PROJECTION_MATRIX, camera.m);
    }
    void TearDown() override {
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glDeleteLists(lists, Plugin::kSpriteCount);
        glDisable(GL_BLEND);
        glDisable(GL_TEXTURE_2D);
        glDeleteTextures(1, &texture);
    }

    // Flakes where the snow has them: across the globe's width and height, within five units of
    // the centre plane, at any turn and opacity.
    std::vector<Particle> randomFlakes(int count) {
        // With the eye 30 units from the centre plane, the view reaches 30 · tan 22.5° ≈ 12.4
        // units up and down there, so heights from -30 to 35 also yield flakes centred far out of
        // sight.
        std::uniform_real_distribution<float> across(-30.0f, 30.0f), height(-30.0f, 35.0f), depth(-5.0f, 5.0f),
            turn(0.0f, 360.0f), opacity(0.0f, 1.0f);
        std::uniform_int_distribution<int> sprite(0, Plugin::kSpriteCount - 1);
        std::vector<Particle> flakes(static_cast<size_t>(count));
        for (Particle& p : flakes) {
            p.active = 1.0f;
            p.x = across(generator), p.y = height(generator), p.z = depth(generator);
            p.angle = turn(generator), p.alpha = opacity(generator), p.sprite = sprite(generator);
        }
        return flakes;
    }

    std::vector<unsigned char> drawnThroughTheMatrixStack(const std::vector<Particle>& flakes) {
        glClear(GL_COLOR_BUFFER_BIT);
        for (const Particle& p : flakes) {
            glPushMatrix();
            glColor4f(1.0f, 1.0f, 1.0f, p.alpha);
            // GL applies the last of these calls to a vertex first: the quad is scaled, then
            // turned about its own centre, then moved. Turning after the move would swing the
            // flake round the scene's origin.
            glTranslatef(p.x, p.y, p.z);
            glRotatef(p.angle, 0.0f, 0.0f, 1.0f);
            glScalef(FlakeBatch::kFlakeScale, FlakeBatch::kFlakeScale, 1.0f);
            glCallList(lists + static_cast<GLuint>(p.sprite));
            glPopMatrix();
        }
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
        return canvas.readAll();
    }

    // Leaves the batch filled, for its size.
    std::vector<unsigned char> drawnAsOneBatch(const std::vector<Particle>& flakes, const PixelRect& changing) {
        glClear(GL_COLOR_BUFFER_BIT);
        batch.begin(camera, viewport, changing);
        for (const Particle& p : flakes) batch.add(p, Plugin::kSpriteCount);
        drawBatch();
        return canvas.readAll();
    }

    // The batch as the scene draws it, through identity matrices.
    void drawBatch() {
        // The projection matrix still holds the camera, which begin was given too. Identity in its
        // place keeps the camera from being applied a second time to corners that the batch has
        // already carried through it.
        glPushMatrix();
        glLoadIdentity();
        batch.draw();
        glPopMatrix();
        glDisableClientState(GL_VERTEX_ARRAY);
    }

    static int differingPixels(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b,
                               const PixelRect& within) {
        int count = 0;
        for (int y = within.y; y < within.y + within.height; ++y)
            for (int x = within.x; x < within.x + within.width; ++x) {
                const size_t at = (size_t(y) * kWidth + size_t(x)) * 4;
                count += !std::equal(&a[at], &a[at + 4], &b[at]);
            }
        return count;
    }

    static int litPixels(const std::vector<unsigned char>& picture) {
        int count = 0;
        // Blending adds the square of a fragment's alpha to the alpha stored, so very faint pixels
        // round to zero and are not counted: at 0.04 that is 0.0016 · 255 ≈ 0.4.
        for (size_t at = 0; at < picture.size(); at += 4) count += picture[at + 3] != 0;
        return count;
    }

    testsupport::GLCanvas canvas{kWidth, kHeight};
    const PixelRect whole = {0, 0, kWidth, kHeight};
    const PixelRect viewport = {kWidth / 2 - kWidth / 4, static_cast<int>(kHeight + kHeight / -1.65), kWidth / 2,
                                kHeight / 2};
    std::mt19937 generator{20261218};
    GLuint texture = 0;
    GLuint lists = 0;
    RAVav::Matrix4 camera = {};
    FlakeBatch batch{Plugin::kPoolSize};

private:
    void compileSpriteLists() {
        lists = glGenLists(Plugin::kSpriteCount);
        for (int i = 0; i < Plugin::kSpriteCount; ++i) {
            // Sprites lie side by side in the strip. If there were 4, sprite 1 would run from u =
            // 0.25 to 0.5, texels 128 to 255 of the 512, and its right edge would be the same
            // float as the left edge of sprite 2.
            const float u0 = static_cast<float>(i) / Plugin::kSpriteCount;
            const float u1 = static_cast<float>(i + 1) / Plugin::kSpriteCount;
            glNewList(lists + static_cast<GLuint>(i), GL_COMPILE);
            glBegin(GL_QUADS);
            glTexCoord2f(u0, 0.0f), glVertex2f(-1.0f, -1.0f);
            glTexCoord2f(u0, 1.0f), glVertex2f(-1.0f, 1.0f);
            glTexCoord2f(u1, 1.0f), glVertex2f(1.0f, 1.0f);
            glTexCoord2f(u1, 0.0f), glVertex2f(1.0f, -1.0f);
            glEnd();
            glEndList();
        }
    }
};

TEST_F(FlakeBatchGLTest, DrawsTheSamePixelsAsTheMatrixStack) {
    for (int round = 0; round < 12; ++round) {
        const std::vector<Particle> flakes = randomFlakes(Plugin::kPoolSize);
        const std::vector<unsigned char> expected = drawnThroughTheMatrixStack(flakes);
        const std::vector<unsigned char> drawn = drawnAsOneBatch(flakes, whole);
        // Two empty pictures would match as well, so more than a twentieth of the canvas must be
        // lit before the comparison means anything.
        ASSERT_GT(litPixels(expected), kWidth * kHeight / 20) << "round " << round;
        ASSERT_EQ(differingPixels(expected, drawn, whole), 0) << "round " << round;
    }
}

// A rectangle in the viewport's lower left, so that flakes straddle each of its edges.
TEST_F(FlakeBatchGLTest, LeavesOutOnlyFlakesThatCannotReachTheChangingPixels) {
    const PixelRect changing = {viewport.x + 150, viewport.y + 100, 400, 250};
    const std::vector<Particle> flakes = randomFlakes(Plugin::kPoolSize);
    const std::vector<unsigned char> expected = drawnThroughTheMatrixStack(flakes);
    const std::vector<unsigned char> drawn = drawnAsOneBatch(flakes, changing);
    // Only the changing rectangle is compared, since leaving flakes out may alter pixels beyond
    // it. The two size checks then show that the batch kept some flakes but dropped more than
    // three quarters, so that the match is not owed to drawing everything.
    EXPECT_EQ(differingPixels(expected, drawn, changing), 0);
    EXPECT_GT(batch.size(), 0);
    EXPECT_LT(batch.size(), Plugin::kPoolSize / 4);
}

// The scene's way in: a pool's drawn flakes, four at a time, at the opacity of their height. Free
// slots and flakes not fully alive (active other than 1) are left out; the count is not a multiple
// of four, and in the small rectangle neighbouring flakes are left out or kept.
TEST_F(FlakeBatchGLTest, DrawsAPoolsFlakesAsTheMatrixStackDrawsThem) {
    std::vector<Particle> flakes = randomFlakes(Plugin::kPoolSize - 3);
    auto pool = std::make_unique<FlakePool>();
    pool->clear();
    std::vector<Particle> drawnOnes;
    for (size_t slot = 0; slot < flakes.size(); ++slot) {
        Particle& p = flakes[slot];
        if (slot % 7 == 3) p.active = 0.0f;
        if (slot % 11 == 5) p.active = 0.5f;
        pool->place(static_cast<int>(slot), p);
        p.alpha = flakeOpacity(p.y);
        if (p.active == 1.0f) drawnOnes.push_back(p);
    }
    const std::vector<unsigned char> expected = drawnThroughTheMatrixStack(drawnOnes);
    ASSERT_GT(litPixels(expected), kWidth * kHeight / 20);
    const PixelRect small = {viewport.x + 150, viewport.y + 100, 400, 250};
    for (const PixelRect& changing : {whole, small}) {
        glClear(GL_COLOR_BUFFER_BIT);
        batch.begin(camera, viewport, changing);
        batch.add(*pool, Plugin::kSpriteCount);
        drawBatch();
        EXPECT_EQ(differingPixels(expected, canvas.readAll(), changing), 0) << changing.width << " wide";
    }
}

// Drawn with depth testing and writes on, as a host may leave them, the quad outside the view
// must leave colour and depth alike untouched: no later layer may be hidden behind it.
TEST_F(FlakeBatchGLTest, TheQuadOutsideTheViewDrawsNothing) {
    GLuint depthBuffer = 0;
    glGenRenderbuffers(1, &depthBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, kWidth, kHeight);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer);
    glClearDepth(1.0);
    glClearColor(0.2f, 0.4f, 0.6f, 0.8f);
    // GL writes depth only while the depth test is enabled, so without this a stray quad would
    // leave no trace in the depth buffer.
    glEnable(GL_DEPTH_TEST);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const std::vector<unsigned char> before = canvas.readAll();
    // Starts at 0, as do the floats of the full read below, so a read that fails cannot pass for a
    // buffer full of 1.0.
    float depthBefore = 0.0f;
    glReadPixels(kWidth / 2, kHeight / 2, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depthBefore);
    batch.begin(camera, viewport, whole);
    batch.addOutsideView();
    EXPECT_EQ(batch.size(), 1);
    drawBatch();
    std::vector<float> depth(size_t(kWidth) * kHeight);
    glReadPixels(0, 0, kWidth, kHeight, GL_DEPTH_COMPONENT, GL_FLOAT, depth.data());
    // Depth has been read by now, so its buffer can go; the colours stay intact for the comparison
    // below. The size check above is non-fatal, so this restoring runs even if it fails.
    glDisable(GL_DEPTH_TEST);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, 0);
    glDeleteRenderbuffers(1, &depthBuffer);
    EXPECT_EQ(differingPixels(before, canvas.readAll(), whole), 0);
    EXPECT_EQ(depthBefore, 1.0f);
    EXPECT_EQ(std::count(depth.begin(), depth.end(), 1.0f), long(depth.size())) << "the quad wrote depth";
}

TEST_F(FlakeBatchGLTest, HandsTheShadeModelAndTheClientArraysBack) {
    Particle centred;
    centred.active = 1.0f;
    // Both models are tried because a draw that merely set one of them at the end would pass with
    // that one alone.
    for (const GLenum shadeModel : {GL_SMOOTH, GL_FLAT}) {
        glShadeModel(shadeModel);
        batch.begin(camera, viewport, whole);
        batch.add(centred, Plugin::kSpriteCount);
        ASSERT_EQ(batch.size(), 1);
        batch.draw();
        GLint after = 0;
        glGetIntegerv(GL_SHADE_MODEL, &after);
        EXPECT_EQ(after, static_cast<GLint>(shadeModel));
        EXPECT_TRUE(glIsEnabled(GL_VERTEX_ARRAY));
        EXPECT_FALSE(glIsEnabled(GL_TEXTURE_COORD_ARRAY));
        EXPECT_FALSE(glIsEnabled(GL_COLOR_ARRAY));
        // Otherwise the second pass would find the array already enabled and could not tell
        // whether draw had enabled it.
        glDisableClientState(GL_VERTEX_ARRAY);
    }
    glShadeModel(GL_SMOOTH);
}

}  // namespace
