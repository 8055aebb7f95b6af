// RenderPass on real GL: where a pass draws, what it publishes, and that its own targets are
// made, replaced and deleted without leaving GL objects behind.
#include "gfx/RenderPass.h"

#include "gfx/GLEntryPoints.h"
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "gfx/GLProfile.h"
#include "gfx/GLState.h"
#include "gfx/HostCanvas.h"
#include "gfx/RenderTarget.h"
#include "gfx/RenderTargetManager.h"
#include "gfx/Texture.h"
#include "support/GLCallCounter.h"

namespace {

using Color = RAVav::RenderPass::Color;

// Expected words with alpha in the top byte: Color(0, 1, 0, 1) reads back as 0xFF00FF00.
constexpr std::uint32_t kGreen = 0xFF00FF00u;
constexpr std::uint32_t kBlue = 0xFF0000FFu;
constexpr std::uint32_t kTransparentBlack = 0x00000000u;

// Draws its colour on the left half of its output; the right half keeps the clear colour.
class LeftHalfPass : public RAVav::RenderPass {
public:
    LeftHalfPass() : RenderPass(1, 1) {}
    void render() override {
        begin();
        // Without texturing the quad shows the pass's plain colour, which the tests compare
        // exactly.
        RAVav::profile::enableTexturing(GL_TEXTURE_2D, false);
        // x runs from -1 to 0 in clip space, so on a 64-wide output the quad covers columns 0 to
        // 31.
        RAVav::drawQuad(-1.0f, -1.0f, 1.0f, 2.0f);
        end();
    }
};

// The first colour texture of the buffer the target points at now. Rendering flips a ping-pong
// target, so ask before render() to get the texture that will be drawn into.
RAVav::Texture* currentTexture(const RAVav::RenderTarget& target) {
    return target.colorBuffers[target.current][0]->texture;
}

// Left half and right half of a picture.
void expectHalves(const gltest::Pixels& picture, std::uint32_t left, std::uint32_t right, const char* what) {
    // Samples both sides of the boundary: a 64 x 32 picture is read at columns 0, 31 and 32 of row
    // 16, then at column 63 of row 31.
    const int y = picture.height / 2;
    EXPECT_EQ(left, picture.at(0, y)) << what << ": left edge";
    EXPECT_EQ(left, picture.at(picture.width / 2 - 1, y)) << what << ": left half";
    EXPECT_EQ(right, picture.at(picture.width / 2, y)) << what << ": right half";
    EXPECT_EQ(right, picture.at(picture.width - 1, picture.height - 1)) << what << ": top right corner";
}

// Every test draws with a 64 x 32 host framebuffer as the main framebuffer; once the test's
// passes, the cache and the host framebuffer are gone, no GL object made meanwhile may exist.
class RenderPassGLTest : public testing::Test {
protected:
    void TearDown() override {
        // The manager is a singleton, so its cached targets would outlive the test and count as
        // leaks if they were not released here.
        RAVav::RenderTargetManager::getInstance()->release();
        EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
    }

    // Must stay declared before host: members are destroyed in reverse order, so the host's GL
    // objects are gone before this check ends.
    testsupport::GLObjectLeakCheck leakCheck;
    gltest::HostCanvas host{64, 32};
};

TEST_F(RenderPassGLTest, ScreenOutputReturnsToHostFramebufferAndClearsToTransparentBlack) {
    host.fill(1.0f, 0.0f, 0.0f, 1.0f);
    // Bound on purpose, so that the pass has to bring the host's framebuffer back itself.
    RAVav::RenderTarget leftBound;
    ASSERT_TRUE(leftBound.create2D(16, 16, RAVav::Texture::FORMAT_A8R8G8B8));
    ASSERT_TRUE(leftBound.bind());

    LeftHalfPass pass;
    pass.init(64, 32);
    pass.setScreenOutput(0, 0);
    EXPECT_EQ(64, pass.width) << "setScreenOutput(0, 0) must keep the size";
    EXPECT_EQ(32, pass.height);
    pass.setColor(Color(0.0f, 1.0f, 0.0f, 1.0f));
    pass.render();

    EXPECT_EQ("", host.drawingFault());
    expectHalves(host.read(), kGreen, kTransparentBlack, "host framebuffer");
    EXPECT_EQ(nullptr, pass.outputs[0].texture) << "a screen output publishes nothing";
}

TEST_F(RenderPassGLTest, ClearColorAndDisabledClear) {
    host.fill(1.0f, 0.0f, 0.0f, 1.0f);
    LeftHalfPass pass;
    pass.init(64, 32);
    pass.setScreenOutput(0, 0);
    pass.setColor(Color(0.0f, 1.0f, 0.0f, 1.0f));
    pass.setClearColor(Color(0.0f, 0.0f, 1.0f, 1.0f));
    pass.render();
    expectHalves(host.read(), kGreen, kBlue, "with clear colour blue");

    // The first render left blue on the right half; filling with red again makes the untouched
    // half tell whether a clear still ran.
    host.fill(1.0f, 0.0f, 0.0f, 1.0f);
    pass.enableClear(false);
    pass.render();
    expectHalves(host.read(), kGreen, 0xFFFF0000u, "with clearing off");
}

TEST_F(RenderPassGLTest, GivenTargetIsDrawnPublishedAndFlipped) {
    RAVav::RenderTarget target;
    ASSERT_TRUE(target.createPingPong2D(64, 32, RAVav::Texture::FORMAT_A8R8G8B8));
    // Taken before render(), because afterwards current is 1 and names the other buffer.
    RAVav::Texture* drawnInto = currentTexture(target);

    LeftHalfPass pass;
    pass.init(64, 32);
    pass.setOutput(&target, 0, 0);
    pass.setColor(Color(0.0f, 1.0f, 0.0f, 1.0f));
    pass.render();

    EXPECT_FALSE(pass.useLocalTarget);
    EXPECT_EQ(nullptr, pass.localTarget) << "a given target needs no target of the pass's own";
    EXPECT_EQ(drawnInto, pass.outputs[0].texture) << "output 0 is not the texture just drawn";
    EXPECT_EQ(64.0f, pass.outputs[0].width);
    EXPECT_EQ(32.0f, pass.outputs[0].height);
    EXPECT_EQ(1, target.current) << "end did not flip the target";
    expectHalves(gltest::readTexture(*drawnInto, 64, 32), kGreen, kTransparentBlack, "given target");
    // The host's framebuffer is bound again before the local target is destroyed.
    RAVav::RenderTarget::resetAll();
}

// The first render draws buffer 0 and flips current to 1; the second draws buffer 1 and flips it
// back to 0. Green and then blue tell the two pictures apart.
TEST_F(RenderPassGLTest, OwnTargetAlternatesBuffersBetweenRenders) {
    LeftHalfPass pass;
    pass.init(64, 32);
    pass.setColor(Color(0.0f, 1.0f, 0.0f, 1.0f));
    pass.render();

    ASSERT_NE(nullptr, pass.localTarget);
    EXPECT_EQ(pass.localTarget, pass.outputTarget);
    EXPECT_TRUE(pass.localTarget->pingPong);
    EXPECT_NE(nullptr, pass.localTarget->depthStencil) << "the own target has no depth buffer";
    EXPECT_EQ(64, pass.localTarget->getWidth());
    EXPECT_EQ(32, pass.localTarget->getHeight());
    // Kept because the next render publishes another texture in outputs[0].
    RAVav::Texture* first = pass.outputs[0].texture;
    EXPECT_EQ(pass.localTarget->colorBuffers[0][0]->texture, first);

    pass.setColor(Color(0.0f, 0.0f, 1.0f, 1.0f));
    pass.render();
    RAVav::Texture* second = pass.outputs[0].texture;
    EXPECT_EQ(pass.localTarget->colorBuffers[1][0]->texture, second) << "the second render did not use the other buffer";
    EXPECT_EQ(0, pass.localTarget->current);
    // The first picture must still be green after the second render, which shows that it was not
    // drawn over.
    expectHalves(gltest::readTexture(*first, 64, 32), kGreen, kTransparentBlack, "first buffer");
    expectHalves(gltest::readTexture(*second, 64, 32), kBlue, kTransparentBlack, "second buffer");
    RAVav::RenderTarget::resetAll();
}

TEST_F(RenderPassGLTest, SizeChangeReplacesOwnTargetAndDeletesTheOld) {
    // Another target keeps the shared framebuffer object alive, and the pass leaves it bound.
    RAVav::RenderTarget other;
    ASSERT_TRUE(other.create2D(16, 16, RAVav::Texture::FORMAT_A8R8G8B8));
    // References to lists that grow as GL names are made. The sizes noted below mark where the
    // pass's own names start, after those of the other target.
    const std::vector<GLuint>& textures = testsupport::madeGLNames().textures;
    const std::vector<GLuint>& renderbuffers = testsupport::madeGLNames().renderbuffers;
    const std::size_t texturesBefore = textures.size(), renderbuffersBefore = renderbuffers.size();
    LeftHalfPass pass;
    pass.init(64, 32);
    pass.render();
    // Copied before the resize, since the new target adds names of its own to the lists.
    const std::vector<GLuint> oldTextures(textures.begin() + texturesBefore, textures.end());
    const std::vector<GLuint> oldRenderbuffers(renderbuffers.begin() + renderbuffersBefore, renderbuffers.end());
    ASSERT_EQ(2u, oldTextures.size()) << "a ping-pong target has two colour textures";
    ASSERT_EQ(1u, oldRenderbuffers.size()) << "the own target has one depth buffer";

    pass.resize(128, 16);
    pass.render();
    ASSERT_NE(nullptr, pass.localTarget);
    EXPECT_TRUE(pass.localTarget->isValid()) << "the new own target could not be made";
    EXPECT_EQ(128, pass.localTarget->getWidth());
    EXPECT_EQ(16, pass.localTarget->getHeight());
    EXPECT_EQ(128.0f, pass.outputs[0].width);
    for (GLuint name : oldTextures) EXPECT_FALSE(glIsTexture(name)) << "texture " << name << " of the old target survived";
    EXPECT_FALSE(glIsRenderbuffer(oldRenderbuffers[0])) << "the old target's depth buffer survived";
    RAVav::RenderTarget::resetAll();
}

TEST_F(RenderPassGLTest, OwnTargetIsUsedAgainAfterAnotherOutputAndFollowsItsFormat) {
    RAVav::RenderTarget given;
    ASSERT_TRUE(given.createPingPong2D(64, 32, RAVav::Texture::FORMAT_A8R8G8B8));
    LeftHalfPass pass;
    pass.init(64, 32);
    pass.render();
    // Only the address is kept, to tell below whether the same target comes back after the given
    // one.
    RAVav::RenderTarget* own = pass.localTarget;

    pass.setOutput(&given, 0, 0);
    pass.render();
    EXPECT_EQ(&given, pass.outputTarget);

    pass.setOutput(0, 0, RAVav::Texture::FORMAT_A8R8G8B8);
    pass.render();
    EXPECT_EQ(own, pass.outputTarget) << "setOutput(width, height, format) did not go back to the own target";

    // A different format makes the own target unfit for use. The format is checked instead of the
    // address, because a new object may be given the old one's address.
    pass.setOutput(0, 0, RAVav::Texture::FORMAT_A8B8G8R8);
    pass.render();
    ASSERT_NE(nullptr, pass.localTarget);
    EXPECT_EQ(RAVav::Texture::FORMAT_A8B8G8R8, currentTexture(*pass.localTarget)->format)
        << "the own target was not remade in the new format";
    RAVav::RenderTarget::resetAll();
}

TEST_F(RenderPassGLTest, CachedTargetIsSharedAndEachPassPublishesItsOwnSize) {
    LeftHalfPass small, large;
    small.init(64, 32);
    // With a size of 0 x 0 the request uses the pass's own 64 x 32.
    small.setOutputCached(0, 0, 0);
    // This pass was never given a size by init, so 80 x 40 comes from the call alone. It asks for
    // the same cache entry and makes the target grow.
    large.setOutputCached(0, 80, 40);
    // Asking again with the smaller size finds the same target and does not shrink it, as the
    // width of 80 below shows.
    RAVav::RenderTarget* shared = RAVav::RenderTargetManager::getInstance()->getPingPongRenderTarget(
        64, 32, 0, RAVav::Texture::FORMAT_A8R8G8B8);
    ASSERT_NE(nullptr, shared);
    EXPECT_EQ(shared, small.outputTarget);
    EXPECT_EQ(shared, large.outputTarget);
    EXPECT_EQ(80, shared->getWidth()) << "the shared target did not grow to the larger pass";
    EXPECT_FALSE(small.useLocalTarget);

    small.setColor(Color(0.0f, 1.0f, 0.0f, 1.0f));
    small.render();
    EXPECT_EQ(nullptr, small.localTarget);
    EXPECT_EQ(64.0f, small.outputs[0].width);
    EXPECT_EQ(32.0f, small.outputs[0].height);
    // The coordinates cover only the part this pass drew: if the storage is exactly 80 x 40, they
    // are 64 / 80 and 32 / 40, both 0.8.
    const RAVav::RenderPassTexture::MaxCoords used = small.outputs[0].getMaxCoords();
    EXPECT_FLOAT_EQ(64.0f / small.outputs[0].texture->storageWidth, used.s);
    EXPECT_FLOAT_EQ(32.0f / small.outputs[0].texture->storageHeight, used.t);
    // The pass drew into the lower-left 64 x 32 of the 80 x 40 target.
    const gltest::Pixels picture = gltest::readTexture(*small.outputs[0].texture, 80, 40);
    // The edge lies between columns 31 and 32, half of the pass's 64; a viewport over the whole
    // target would put it at column 40.
    EXPECT_EQ(kGreen, picture.at(31, 16));
    EXPECT_EQ(kTransparentBlack, picture.at(32, 16));
    RAVav::RenderTarget::resetAll();
}

// The target is never created, so it cannot be bound. The pass still clears and draws, and the
// result lands in the host's framebuffer, which was bound already.
TEST_F(RenderPassGLTest, InvalidOutputTargetIsNeitherBoundNorPublished) {
    host.fill(1.0f, 0.0f, 0.0f, 1.0f);
    RAVav::RenderTarget empty;
    LeftHalfPass pass;
    pass.init(64, 32);
    pass.setOutput(&empty, 0, 0);
    pass.setColor(Color(0.0f, 1.0f, 0.0f, 1.0f));
    pass.render();
    EXPECT_EQ(nullptr, pass.outputs[0].texture);
    expectHalves(host.read(), kGreen, kTransparentBlack, "the framebuffer that was bound");
}

// Rendering without a size still makes the target object, only an invalid one, and publishes
// nothing. The render after init must not stay stuck with it.
TEST_F(RenderPassGLTest, PassWithoutSizeMakesItsTargetOnceInitialised) {
    LeftHalfPass pass;
    pass.render();
    ASSERT_NE(nullptr, pass.localTarget);
    EXPECT_FALSE(pass.localTarget->isValid()) << "a target without a size";
    EXPECT_EQ(nullptr, pass.outputs[0].texture);

    pass.init(64, 32);
    pass.render();
    ASSERT_NE(nullptr, pass.localTarget);
    EXPECT_TRUE(pass.localTarget->isValid());
    EXPECT_NE(nullptr, pass.outputs[0].texture);
    RAVav::RenderTarget::resetAll();
}

TEST_F(RenderPassGLTest, ReleaseTwiceDeletesOnlyOnce) {
    LeftHalfPass pass;
    RAVav::RenderTarget aux;
    {
        // This inner check ends right after release(), while the pass still lives, so it is
        // release() and not the destructor that has to delete the GL objects.
        testsupport::GLObjectLeakCheck releaseDeletesTheOwnTarget;
        pass.init(64, 32);
        // An empty target is enough here: only the pointer in slot 2 matters, which release() must
        // clear.
        pass.setAuxOutput(2, &aux);
        pass.render();
        RAVav::RenderTarget::resetAll();
        ASSERT_NE(nullptr, pass.localTarget);
        pass.release();
    }
    EXPECT_EQ(nullptr, pass.localTarget);
    EXPECT_EQ(nullptr, pass.outputTarget);
    EXPECT_EQ(nullptr, pass.auxOutputs[2]);
    // With the pointers already null the second call has nothing to delete; a GL error from it
    // would show in TearDown.
    pass.release();
    EXPECT_EQ(nullptr, pass.localTarget);
}

TEST_F(RenderPassGLTest, InputsTakeThePictureSizeNotTheStorage) {
    RAVav::Texture texture;
    ASSERT_TRUE(texture.create(1920, 1080, RAVav::Texture::FORMAT_A8R8G8B8, 1));
    LeftHalfPass pass;
    // A size of 0 x 0 takes the texture's own 1920 x 1080.
    pass.setInput(0, &texture, 0, 0);
    EXPECT_EQ(1920.0f, pass.inputs[0].width);
    EXPECT_EQ(1080.0f, pass.inputs[0].height);
    const RAVav::RenderPassTexture::MaxCoords used = pass.inputs[0].getMaxCoords();
    EXPECT_FLOAT_EQ(texture.maxCoords[0], used.s);
    EXPECT_FLOAT_EQ(texture.maxCoords[1], used.t);
    // Only storage padded to 2048 gives these figures: 1920 / 2048 = 0.9375 and 1080 / 2048 =
    // 0.52734375. Unpadded storage skips them.
    if (texture.storageWidth == 2048) {
        EXPECT_FLOAT_EQ(0.9375f, used.s);
        EXPECT_FLOAT_EQ(0.52734375f, used.t);
    }

    // The texture's height is not filled in for the 0 here, unlike in the first call, where the
    // width was 0 as well.
    pass.setInput(1, &texture, 640, 0);
    EXPECT_EQ(640.0f, pass.inputs[1].width) << "a given width is taken as it is";
    EXPECT_EQ(0.0f, pass.inputs[1].height) << "with a given width the height is taken as given, even 0";
}

}  // namespace
