// Locking, updating, reading back and grabbing into textures, on the profile the test is built
// for (TexturePixelAccessGLTestCore: a core context, where the draws of readPixels go through
// the drawing seam's objects).
#include "gfx/Drawing.h"
#include "gfx/GLHelpers.h"
#include "gfx/Texture.h"
#include "gfx/TextureFormats.h"
#include "support/GLCallCounter.h"
#include "support/GLCanvas.h"
#include "TexturePictures.h"

#include "gfx/GLEntryPoints.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

using namespace RAVav;
using namespace texturetest;
using testsupport::GLCanvas;

namespace {

// Sets every fourth byte, at index 3, 7, 11 and so on, which is alpha in blue, green, red, alpha
// order. The vector is taken by value, so the caller's picture keeps its own alpha.
std::vector<unsigned char> opaque(std::vector<unsigned char> bgra) {
    for (size_t i = 3; i < bgra.size(); i += 4) bgra[i] = 255;
    return bgra;
}

// Brackets each test with a drawing begin and end, because readPixels draws through those
// resources. Textures and canvases are locals of the test bodies, so they are gone before TearDown
// counts the registered textures. The leak check is a member and ends after TearDown, when the
// drawing resources have been destroyed too.
class TexturePixelAccessGLTest : public testing::Test {
protected:
    void SetUp() override {
        resources = drawing::createResources();
        ASSERT_NE(resources, nullptr);
        drawing::begin(resources);
    }
    void TearDown() override {
        drawing::end();
        drawing::destroyResources(resources);
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << "the test left a GL error behind";
        EXPECT_EQ(Texture::textureCount, 0) << "textures are still registered";
    }
    testsupport::GLObjectLeakCheck leakCheck;
    drawing::Resources* resources = nullptr;
};

TEST_F(TexturePixelAccessGLTest, ReadLockCopiesTheWholeStorageAndWritesNothingBack) {
    const std::vector<unsigned char> picture = pattern(1920, 1080, 4);
    Texture texture;
    ASSERT_TRUE(texture.create(picture.data(), 1920, 1080, Texture::FORMAT_A8R8G8B8, 1));
    // Without support for other sizes the storage is the next power of two, so 1920x1080 sits in
    // 2048x2048 and a row takes 8192 bytes instead of 7680.
    const int storageW = npot() ? 1920 : 2048, storageH = npot() ? 1080 : 2048;
    unsigned char* buffer = texture.lock(Texture::LOCK_READ, 0);
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(buffer, texture.lockBuffer);
    EXPECT_EQ(texture.lockPitch, storageW * 4);
    EXPECT_EQ(Texture::currentSamplers[0], &texture) << "a locked texture stays bound to unit 0";
    // Copied while locked, because lockBuffer is null after unlock.
    const std::vector<unsigned char> locked(buffer, buffer + size_t(storageW) * storageH * 4);
    EXPECT_EQ(differingImageBytes(locked, size_t(texture.lockPitch), picture, 1920 * 4), 0u);
    // When the storage has the picture's own size there is no margin and this holds trivially. It
    // matters for the 2048x2048 case.
    EXPECT_EQ(nonZeroMargin(locked, size_t(texture.lockPitch), 1920 * 4, 1080), 0u) << "the margin is not zero";

    // Reset after create and lock, so the count covers the unlock alone.
    testsupport::resetGLCalls();
    EXPECT_TRUE(texture.unlock());
    EXPECT_EQ(testsupport::glCalls("glTexSubImage2D"), 0) << "a read-only lock wrote back";
    EXPECT_EQ(texture.lockBuffer, nullptr);
    EXPECT_EQ(texture.samplerUnit, -1);
    EXPECT_EQ(differingImageBytes(storedLevel0(texture), size_t(storageW) * 4, picture, 1920 * 4), 0u);
}

TEST_F(TexturePixelAccessGLTest, WriteLockStoresThePixelsWrittenIntoTheBuffer) {
    Texture texture;
    ASSERT_TRUE(texture.create(5, 3, Texture::FORMAT_A8R8G8B8, 1));
    unsigned char* buffer = texture.lock(Texture::LOCK_WRITE, 0);
    ASSERT_NE(texture.pixelFunc, nullptr);
    // The divisors 4 and 2 spread red over the columns and green over the rows from 0 to 1, so
    // swapped axes or channels show up. Blue and alpha stay at 1.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            texture.pixelFunc(buffer, x, y, 0, texture.lockPitch, 0, x / 4.0f, y / 2.0f, 1.0f, 1.0f);
    testsupport::resetGLCalls();
    texture.unlock();
    EXPECT_EQ(testsupport::glCalls("glTexSubImage2D"), 1);
    const std::vector<unsigned char> stored = storedLevel0(texture);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x) {
            // Rows are storageWidth pixels apart, which may be 8 rather than 5: pixel (4, 2) then
            // starts at byte (2 * 8 + 4) * 4 = 80.
            const unsigned char* p = &stored[(size_t(y) * texture.storageWidth + x) * 4];
            EXPECT_EQ(p[0], 255);
            // The conversion cuts off and doesn't round: row 1 gives 0.5 * 255 = 127.5, stored as
            // 127.
            EXPECT_EQ(p[1], static_cast<unsigned char>(int(y / 2.0f * 255)));
            EXPECT_EQ(p[2], static_cast<unsigned char>(int(x / 4.0f * 255))) << "red of pixel (" << x << ", " << y << ")";
        }
    }

    // With both flags the buffer starts out holding the stored pixels. One pixel is then changed,
    // and the unlock must write the others back as they were.
    buffer = texture.lock(Texture::LOCK_READ | Texture::LOCK_WRITE, 0);
    texture.pixelFunc(buffer, 2, 1, 0, texture.lockPitch, 0, 0, 0, 0, 0);
    texture.unlock();
    const std::vector<unsigned char> changed = storedLevel0(texture);
    for (size_t i = 0; i < changed.size(); ++i) {
        // Pixel (2, 1) is one storage row plus two. With a storage width of 5 that is pixel 7,
        // bytes 28 to 31, all four of them zero.
        const bool written = i / 4 == size_t(texture.storageWidth) + 2;
        EXPECT_EQ(changed[i], written ? 0 : stored[i]) << "byte " << i;
    }
}

TEST_F(TexturePixelAccessGLTest, ThreeBytePixelsLockIntoTightRowsOfTheStorageWidth) {
    const std::vector<unsigned char> picture = pattern(5, 3, 3);
    Texture texture;
    ASSERT_TRUE(texture.create(picture.data(), 5, 3, Texture::FORMAT_R8G8B8, 1));
    unsigned char* buffer = texture.lock(Texture::LOCK_READ, 0);
    // A 5-pixel row is 15 bytes. GL's default pack alignment of 4 would pad it to 16, so the
    // expected pitch of 15 shows that the lock doesn't use it. A storage width of 8 gives 24,
    // where padding would make no difference.
    EXPECT_EQ(texture.lockPitch, 3 * (npot() ? 5 : 8)) << "rows are not tightly packed";
    for (int y = 0; y < 3; ++y)
        EXPECT_EQ(std::memcmp(buffer + y * texture.lockPitch, &picture[size_t(y) * 15], 15), 0) << "row " << y;
    texture.unlock();
}

TEST_F(TexturePixelAccessGLTest, LevelAboveZeroLocksAndWritesBackAtItsOwnSize) {
    std::vector<unsigned char> picture(8 * 8 * 4);
    // One flat colour, blue 200, so that averaging pixels into the smaller level gives 200 again.
    // The later checks allow 1 for rounding.
    for (size_t i = 0; i < picture.size(); i += 4) picture[i] = 200, picture[i + 3] = 255;
    Texture texture;
    // The last argument is 0 here, where the other tests pass 1, and gives the texture the smaller
    // levels this test locks.
    ASSERT_TRUE(texture.create(picture.data(), 8, 8, Texture::FORMAT_A8R8G8B8, 0));
    unsigned char* buffer = texture.lock(Texture::LOCK_READ | Texture::LOCK_WRITE, 1);
    EXPECT_EQ(texture.lockLevel, 1);
    // Level 1 of an 8x8 texture is 4x4, so this is the blue byte of its last pixel. A pitch taken
    // from level 0 would put it elsewhere.
    EXPECT_NEAR(buffer[3 * texture.lockPitch + 3 * 4], 200, 1) << "level 1 is not at the lock pitch";
    texture.pixelFunc(buffer, 1, 2, 0, texture.lockPitch, 0, 1, 0, 0, 1);
    texture.unlock();
    const std::vector<unsigned char> level1 = storedLevel(texture, 1, GL_BGRA, GL_UNSIGNED_BYTE, 4);
    // Pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36: blue at 36 must be 0 and red at 38 must be
    // 255.
    ASSERT_EQ(level1.size(), 4u * 4 * 4);
    EXPECT_EQ(level1[(2 * 4 + 1) * 4 + 2], 255) << "the written pixel did not reach level 1";
    EXPECT_NEAR(level1[(2 * 4 + 1) * 4 + 0], 0, 0);
    EXPECT_NEAR(level1[0], 200, 1) << "the rest of level 1 changed";
    // 8x8 is a power of two, so the storage has no margin in either configuration and can be
    // compared whole.
    EXPECT_EQ(storedLevel0(texture), picture) << "level 0 changed";
}

TEST_F(TexturePixelAccessGLTest, UpdateUploadsTheImageOrARegion) {
    if (!qvGLExtension("GL_ARB_compatibility")) GTEST_SKIP() << "luminance textures are the compatibility profile's";
    Texture texture;
    ASSERT_TRUE(texture.create(5, 3, Texture::FORMAT_L8, 1));
    const std::vector<unsigned char> whole = pattern(5, 3, 1);
    EXPECT_TRUE(texture.update(whole.data(), 0, 0));
    EXPECT_EQ(differingImageBytes(storedLevel0(texture), size_t(texture.storageWidth), whole, 5), 0u)
        << "a width and height of 0 did not mean the texture's own";
    // A 2x2 patch placed at (3, 1) ends exactly at the image's corner: 1 lands on (3, 1) and 4 on
    // (4, 2). Pixel (2, 1), just left of it, must keep its old value.
    const unsigned char patch[] = {1, 2, 3, 4};
    EXPECT_TRUE(texture.update(patch, 3, 1, 2, 2));
    const std::vector<unsigned char> stored = storedLevel0(texture);
    const size_t pitch = size_t(texture.storageWidth);
    EXPECT_EQ(stored[1 * pitch + 3], 1);
    EXPECT_EQ(stored[2 * pitch + 4], 4);
    EXPECT_EQ(stored[1 * pitch + 2], whole[1 * 5 + 2]) << "update wrote outside its region";
    EXPECT_EQ(texture.samplerUnit, -1);
}

// DXT5 stores each 4x4 block in 16 bytes, and GL raises an error when the byte count passed
// doesn't match the region. This region is one block, so the count must be 16 and not the 256 of
// the whole texture.
TEST_F(TexturePixelAccessGLTest, CompressedRegionUpdateHandsGLTheRegionsOwnSize) {
    Texture texture;
    ASSERT_TRUE(texture.create(16, 16, Texture::FORMAT_DXT5, 1));
    std::vector<unsigned char> block(16);
    // Bytes 1 to 16 contain no zero, so the count of zeros at the end tells the written block
    // apart from the 240 bytes around it.
    for (size_t i = 0; i < block.size(); ++i) block[i] = static_cast<unsigned char>(i + 1);
    texture.update(block.data(), 4, 8, 4, 4);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << "GL refused the region's byte count";
    const std::vector<unsigned char> stored = storedCompressed(texture);
    ASSERT_EQ(stored.size(), 256u);
    // The region's y of 8 and x of 4 are divided by the block size of 4, which gives byte offset
    // 144.
    const size_t at = (2 * 4 + 1) * 16;  // block row 2, block column 1
    EXPECT_TRUE(std::equal(block.begin(), block.end(), stored.begin() + at)) << "the block is not in its place";
    EXPECT_EQ(std::count(stored.begin(), stored.end(), 0), ptrdiff_t(256 - 16 + 0)) << "other blocks changed";
}

TEST_F(TexturePixelAccessGLTest, ReadPixelsDrawsAndReadsRowsPaddedToFourBytes) {
    const std::vector<unsigned char> picture = pattern(5, 3, 3);
    Texture texture;
    ASSERT_TRUE(texture.create(picture.data(), 5, 3, Texture::FORMAT_R8G8B8, 1));
    GLCanvas canvas(8, 8);
    // White is neutral where a draw multiplies texels by the current colour, so the bytes read
    // back can be compared exactly.
    drawing::setColour(1, 1, 1, 1);
    glClearColor(0.5f, 0.5f, 0.5f, 0.5f);
    // Each row is 15 bytes of pixels and one of padding, 48 bytes for three rows. The 0xEE fill
    // shows whether the padding byte was touched.
    std::vector<unsigned char> destination(3 * 16, 0xEE);
    EXPECT_TRUE(texture.readPixels(destination.data(), 5, 3, Texture::FORMAT_R8G8B8));
    for (int y = 0; y < 3; ++y) {
        EXPECT_EQ(std::memcmp(&destination[size_t(y) * 16], &picture[size_t(y) * 15], 15), 0)
            << "row " << y << " is not texture row " << y;
        EXPECT_EQ(destination[size_t(y) * 16 + 15], 0xEE) << "the row padding was written";
    }
    // Starts at ones so that a failed query can't pass as zeros. readPixels doesn't keep the
    // caller's clear colour: the 0.5 set above is 0 afterwards, so a caller has to set its own
    // again. The viewport and pack alignment do come back.
    GLfloat clearColor[4] = {1, 1, 1, 1};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColor);
    EXPECT_EQ(clearColor[0] + clearColor[1] + clearColor[2] + clearColor[3], 0.0f);
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 8) << "the viewport was not restored";
    EXPECT_EQ(glInteger(GL_PACK_ALIGNMENT), 4);
    EXPECT_FALSE(texture.readPixels(destination.data(), 5, 3, Texture::FORMAT_UNKNOWN));
}

TEST_F(TexturePixelAccessGLTest, ReadPixelsOfA8R8G8B8GivesBlueGreenRedAlphaBytes) {
    const std::vector<unsigned char> picture = opaque(pattern(4, 2, 4));
    // Four pixels of four bytes fill 16 bytes, so rows have no padding and the whole buffer can be
    // compared at once.
    Texture texture;
    ASSERT_TRUE(texture.create(picture.data(), 4, 2, Texture::FORMAT_A8R8G8B8, 1));
    GLCanvas canvas(4, 2);
    drawing::setColour(1, 1, 1, 1);
    std::vector<unsigned char> destination(picture.size());
    texture.readPixels(destination.data(), 4, 2, Texture::FORMAT_A8R8G8B8);
    EXPECT_EQ(destination, picture);
}

TEST_F(TexturePixelAccessGLTest, GrabFrameBufferCopiesTheReadFramebufferIntoLevelZero) {
    GLCanvas canvas(8, 8);
    // Multiples of 1/255 convert to exactly 10, 20 and 30 in an 8-bit buffer.
    glClearColor(10 / 255.0f, 20 / 255.0f, 30 / 255.0f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // The scissor limits the second clear to the top right 2x2 corner, leaving the first colour
    // everywhere else.
    glEnable(GL_SCISSOR_TEST);
    glScissor(6, 6, 2, 2);
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    Texture texture;
    ASSERT_TRUE(texture.create(4, 4, Texture::FORMAT_A8R8G8B8, 1));
    EXPECT_TRUE(texture.grabFrameBuffer());
    std::vector<unsigned char> stored = storedLevel0(texture);
    EXPECT_EQ((std::vector<unsigned char>(stored.begin(), stored.begin() + 4)),
              (std::vector<unsigned char>{30, 20, 10, 255}));
    // The arguments select the canvas quarter that starts at (4, 4), which lands at the texture's
    // origin. The white corner at (6, 6) becomes texels (2, 2) to (3, 3), while texel (0, 0) still
    // shows the first clear's blue of 30.
    EXPECT_TRUE(texture.grabFrameBuffer(4, 4, 4, 4));
    stored = storedLevel0(texture);
    EXPECT_EQ(stored[(3 * texture.storageWidth + 3) * 4], 255) << "the region (4, 4, 4, 4) was not copied";
    EXPECT_EQ(stored[0], 30);
    EXPECT_EQ(texture.samplerUnit, -1);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace
