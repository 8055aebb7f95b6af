// What the scene asks of textures, render targets and the extension list, on the profile the
// test is built for (the core one in ProfileGLTestCore): the same results, and no GL error,
// in either.
#include "DrawingCanvas.h"
#include "gfx/GLHelpers.h"
#include "gfx/GLState.h"
#include "gfx/RenderTarget.h"
#include "gfx/Texture.h"
#include "support/GLTestMain.h"

#include <cstdlib>
#include <string>
#include <vector>

using RAVav::Matrix4;
using RAVav::RenderTarget;
using RAVav::Texture;
using testsupport::RGBA;
namespace drawing = RAVav::drawing;

namespace {

class ProfileGLTest : public DrawingCanvas {
protected:
    void SetUp() override {
        DrawingCanvas::SetUp();
        RAVav::setMainFboId(canvas.framebuffer());
    }
    void TearDown() override {
        RAVav::setMainFboId(0);
        DrawingCanvas::TearDown();
    }
    // The pixels of level 0 of `texture`, bottom row first, read through a framebuffer of its own.
    std::vector<unsigned char> stored(const Texture& texture) {
        GLuint framebuffer = 0;
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture.glId, 0);
        std::vector<unsigned char> pixels(size_t(texture.width) * texture.height * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, texture.width, texture.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glBindFramebuffer(GL_FRAMEBUFFER, canvas.framebuffer());
        glDeleteFramebuffers(1, &framebuffer);
        return pixels;
    }
};

// The globe's and the flakes' way into a texture: unsized RGBA from BGRA bytes, level 0 alone,
// at an odd size that no power of two pads.
TEST_F(ProfileGLTest, PictureTextureHoldsThePictureAtItsOwnSize) {
    constexpr int kWidth = 5, kHeight = 3;
    std::vector<unsigned char> bgra(size_t(kWidth) * kHeight * 4);
    for (size_t i = 0; i < bgra.size(); ++i) bgra[i] = static_cast<unsigned char>(i * 37 + 11);
    Texture texture;
    ASSERT_TRUE(texture.createWithDataFormat(bgra.data(), kWidth, kHeight, GL_RGBA, GL_BGRA, GL_UNSIGNED_BYTE, 1));
    EXPECT_EQ(texture.storageWidth, kWidth) << "the storage was padded";
    EXPECT_EQ(texture.storageHeight, kHeight);
    const std::vector<unsigned char> rgba = stored(texture);
    for (size_t p = 0; p < bgra.size(); p += 4)
        ASSERT_TRUE(rgba[p] == bgra[p + 2] && rgba[p + 1] == bgra[p + 1] && rgba[p + 2] == bgra[p] &&
                    rgba[p + 3] == bgra[p + 3])
            << "pixel " << p / 4 << " is not stored as uploaded";
}

// A render target as the scene's offscreen picture: drawn into, then left for the host's
// framebuffer, from which its texture is drawn.
TEST_F(ProfileGLTest, RenderTargetIsDrawnIntoAndDrawnFromAfterTheHostsFramebufferIsBack) {
    RenderTarget target;
    ASSERT_TRUE(target.create2D(kSize, kSize, Texture::FORMAT_A8R8G8B8, true, RAVav::DepthStencilBuffer::DEPTH24, true));
    ASSERT_TRUE(target.bind());
    RAVav::setViewport(0, 0, kSize, kSize, true);
    RAVav::clear(0.0f, 0.0f, 1.0f, 1.0f, true, 1.0f);
    RenderTarget::resetAll();
    GLint bound = -1;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    EXPECT_EQ(GLuint(bound), canvas.framebuffer()) << "the host's framebuffer is not bound again";

    drawing::setTransform(Matrix4::identity(), Matrix4::identity());
    target.getTexture()->draw(-1.0f, -1.0f, 2.0f, 2.0f, false);
    EXPECT_EQ(canvas.pixelFromTop(3, 3), (RGBA{0, 0, 255, 255})) << "the target's picture did not reach the host";
}

// Every mode but 1 makes the whole chain from level 0: a picture of columns 0 and 200 averages to
// 100 in its 1x1 level.
TEST_F(ProfileGLTest, MipmapModesBuildTheChainFromLevelZero) {
    constexpr int kSide = 4;
    std::vector<unsigned char> rgba(size_t(kSide) * kSide * 4);
    for (size_t p = 0; p < rgba.size(); p += 4) {
        rgba[p] = (p / 4) % 2 ? 200 : 0;
        rgba[p + 1] = 100;
        rgba[p + 2] = 50;
        rgba[p + 3] = 255;
    }
    for (int mode : {0, 1, 4}) {
        Texture texture;
        ASSERT_TRUE(texture.create(rgba.data(), kSide, kSide, Texture::FORMAT_A8B8G8R8, mode)) << "mode " << mode;
        const int lastLevel = mode == 1 ? 0 : 2;
        const unsigned char* level = texture.lock(Texture::LOCK_READ, lastLevel);
        ASSERT_NE(level, nullptr);
        if (mode == 1) {
            EXPECT_EQ(level[4], 200) << "a single level is not the picture";
        } else {
            EXPECT_NEAR(level[0], 100, 1) << "mode " << mode << ": the 1x1 level is not the picture's mean";
            EXPECT_NEAR(level[1], 100, 1) << "mode " << mode;
            EXPECT_NEAR(level[2], 50, 1) << "mode " << mode;
        }
        texture.unlock();
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << "mode " << mode;
    }
}

// The texture drawn over the corner of the framebuffer and read back row 0 first, under identity
// matrices and its own viewport, both given back afterwards.
TEST_F(ProfileGLTest, ReadPixelsReadsThePictureAndGivesViewportAndTransformBack) {
    constexpr int kSide = 4;
    std::vector<unsigned char> rgba(size_t(kSide) * kSide * 4);
    for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<unsigned char>(i * 13 + 7);
    for (size_t p = 3; p < rgba.size(); p += 4) rgba[p] = 255;
    Texture texture;
    ASSERT_TRUE(texture.create(rgba.data(), kSide, kSide, Texture::FORMAT_A8B8G8R8, 1));
    glViewport(1, 2, 5, 6);
    drawing::setTransform(Matrix4::identity(), Matrix4::identity().scaled(0.5f, 0.5f, 1.0f));
    drawing::setColour(1.0f, 1.0f, 1.0f, 1.0f);
    std::vector<unsigned char> read(rgba.size());
    ASSERT_TRUE(texture.readPixels(read.data(), kSide, kSide, Texture::FORMAT_A8B8G8R8));
    EXPECT_EQ(read, rgba) << "the picture did not come back as it was uploaded";
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ((std::vector<GLint>(viewport, viewport + 4)), (std::vector<GLint>{1, 2, 5, 6}))
        << "the viewport was not given back";

    glViewport(0, 0, kSize, kSize);
    RAVav::clear(0.0f, 0.0f, 0.0f, 0.0f, false, 1.0f);
    const float positions[] = {-1, -1, -1, 1, 1, 1, 1, -1};
    drawing::VertexArrays arrays;
    arrays.positions = positions;
    drawing::drawFan(arrays, 4);
    EXPECT_EQ(canvas.pixelFromTop(0, 0), (RGBA{0, 0, 0, 0})) << "the caller's transform was not given back";
    EXPECT_EQ(canvas.pixelFromTop(4, 4), (RGBA{255, 255, 255, 255}));
}

// A host may call from contexts of either profile: each answers from its own list, which lists
// GL_ARB_compatibility in the compatibility context alone. The core library reads both lists
// with glGetStringi; the compatibility one cannot list a core context's extensions.
TEST_F(ProfileGLTest, EachContextAnswersFromItsOwnExtensionList) {
    const char* profile = std::getenv("FROSTMIRTH_GL_PROFILE");
    if (!profile || std::string(profile) != "core")
        GTEST_SKIP() << "glGetString(GL_EXTENSIONS) is no question for a core context";
    EXPECT_FALSE(qvGLExtension("GL_ARB_compatibility"));
    bool otherIsCompatible = false;
    {
        headless::HeadlessGLContext other;
        ASSERT_TRUE(other.create(0, 0, headless::GLProfile::Compatibility)) << other.error();
        ASSERT_TRUE(RAVav::bindGLEntryPoints());
        otherIsCompatible = qvGLExtension("GL_ARB_compatibility");
    }
    ASSERT_TRUE(testsupport::sharedContext().makeCurrent());
    ASSERT_TRUE(RAVav::bindGLEntryPoints());
    EXPECT_TRUE(otherIsCompatible) << "the other context was answered from this one's list";
    EXPECT_FALSE(qvGLExtension("GL_ARB_compatibility")) << "this context's answers were lost to the other's";
}

TEST_F(ProfileGLTest, ExtensionListIsReadAsTheProfileListsIt) {
    EXPECT_TRUE(qvGLExtension("GL_ARB_framebuffer_object")) << "a listed extension was not found";
    EXPECT_FALSE(qvGLExtension("GL_ARB_framebuffer")) << "a part of a name was taken for the name";
    EXPECT_TRUE(qvAreNonPowerOfTwoTexturesSupported());
}

}  // namespace
