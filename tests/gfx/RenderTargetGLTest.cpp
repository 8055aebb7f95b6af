/*
 * Runs RenderTarget on a live GL context and judges it by GL queries, call counts and pixels read
 * back. The usual path is create, bind, clear, RenderTarget::resetAll, then a look at the colour
 * texture. Two pieces of state outlive a single target: the framebuffer object that targets share,
 * which exists only while some target holds a colour buffer, and the recorded main framebuffer
 * that resetAll returns to. The fixture puts both back between tests, so the tests do not depend
 * on their order. Storage sizes are expected in two variants, because without npot() they are
 * rounded up to powers of two.
 */
#include "gfx/GLHelpers.h"
#include "gfx/GLState.h"
#include "gfx/RenderTarget.h"
#include "gfx/SharedFramebuffer.h"
#include "support/GLCallCounter.h"
#include "support/GLCanvas.h"
#include "TexturePictures.h"

#include <GL/glext.h>
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

using namespace RAVav;
using namespace texturetest;
using testsupport::GLCanvas;

namespace {

// The order is x, y, width, height, as GL_VIEWPORT writes four integers.
std::array<GLint, 4> viewport() {
    std::array<GLint, 4> v{};
    glGetIntegerv(GL_VIEWPORT, v.data());
    return v;
}

// What is attached at `attachment` of the framebuffer bound now: its name, 0 for nothing.
GLint attached(GLenum attachment) {
    GLint type = 0, name = 0;
    glGetFramebufferAttachmentParameterivEXT(GL_FRAMEBUFFER_EXT, attachment,
                                             GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE_EXT, &type);
    // The name is asked for only once something is known to be attached. An error raised by a
    // query here would surface later, in the glGetError check of TearDown.
    if (type == GL_NONE) return 0;
    glGetFramebufferAttachmentParameterivEXT(GL_FRAMEBUFFER_EXT, attachment,
                                             GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME_EXT, &name);
    return name;
}

// The parameter can only be read from the bound renderbuffer, so this binds it and leaves binding
// 0 behind, not whatever was bound before.
GLint renderbufferParameter(GLuint renderbuffer, GLenum name) {
    GLint value = 0;
    glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, renderbuffer);
    glGetRenderbufferParameterivEXT(GL_RENDERBUFFER_EXT, name, &value);
    glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, 0);
    return value;
}

// The first pixel of the texture's level 0 as B, G, R, A.
std::vector<unsigned char> firstPixel(const Texture& texture) {
    const std::vector<unsigned char> stored = texturetest::storedLevel0(texture);
    // The texture must hold at least four stored bytes, and the result is one whole pixel only for
    // formats of four bytes per pixel.
    return std::vector<unsigned char>(stored.begin(), stored.begin() + 4);
}

// What clear(1, 0, 0, 1, ...) and clear(0, 1, 0, 1, ...) leave in an 8-bit texture. Blue is stored
// first, so red puts its 255 in the third byte, and alpha 255 comes last.
const std::vector<unsigned char> kRedBGRA{0, 0, 255, 255}, kGreenBGRA{0, 255, 0, 255};

// Targets are locals of the test bodies, so they are destroyed before TearDown runs.
class RenderTargetGLTest : public testing::Test {
protected:
    void SetUp() override {
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
        setMainFboId(0);
    }
    void TearDown() override {
        // resetAll goes first because it returns to the main framebuffer still recorded. Only then
        // is the record set to 0 and framebuffer 0 bound, which leaves the next test a known
        // start.
        RenderTarget::resetAll();
        setMainFboId(0);
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
        // Asked last, so that errors from the clean-up above count as well.
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << "the test left a GL error behind";
    }
    // After every target is gone: the shared framebuffer object is gone too.
    static void expectNoSharedFramebuffer() {
        EXPECT_EQ(SharedFramebuffer::fboCount, 0);
        EXPECT_EQ(SharedFramebuffer::fboId, 0u);
    }
    // As a member it is constructed before SetUp and destroyed after TearDown, so it spans the
    // test body and the clean-up.
    testsupport::GLObjectLeakCheck leakCheck;
};

TEST_F(RenderTargetGLTest, SharedFramebufferComesWithTheFirstColourBufferAndGoesWithTheLast) {
    // Counting starts before the first creation, so the single glGenFramebuffersEXT expected below
    // covers both targets.
    testsupport::resetGLCalls();
    RenderTarget a, b;
    ASSERT_TRUE(a.create2D(16, 16, Texture::FORMAT_A8R8G8B8));
    ASSERT_TRUE(b.create2D(16, 16, Texture::FORMAT_A8R8G8B8));
    EXPECT_EQ(testsupport::glCalls("glGenFramebuffersEXT"), 1) << "a second framebuffer object was made";
    ASSERT_TRUE(a.bind());
    const GLuint shared = RenderTarget::getCurrentFboId();
    EXPECT_EQ(GLuint(glInteger(GL_FRAMEBUFFER_BINDING_EXT)), shared);
    ASSERT_TRUE(b.bind());
    EXPECT_EQ(RenderTarget::getCurrentFboId(), shared) << "targets do not share one framebuffer object";
    // The binding is given up before the releases, so what follows depends only on which targets
    // still hold a colour buffer.
    RenderTarget::resetAll();
    EXPECT_EQ(RenderTarget::getCurrentFboId(), 0u) << "the main framebuffer is 0 until one is recorded";

    a.release();
    EXPECT_TRUE(glIsFramebufferEXT(shared)) << "the object went while b still holds a texture";
    b.release();
    EXPECT_FALSE(glIsFramebufferEXT(shared)) << "the last release did not delete the object";
    EXPECT_EQ(testsupport::glCalls("glDeleteFramebuffersEXT"), 1);
    expectNoSharedFramebuffer();

    // A released target can be created again. The count restarts here, so the 1 below is the new
    // object alone.
    testsupport::resetGLCalls();
    ASSERT_TRUE(a.create2D(16, 16, Texture::FORMAT_A8R8G8B8));
    EXPECT_EQ(testsupport::glCalls("glGenFramebuffersEXT"), 1) << "no new object after the last one went";
}

TEST_F(RenderTargetGLTest, FullHDTargetWithDepthRendersIntoItsTexture) {
    RenderTarget target;
    ASSERT_TRUE(target.create2D(1920, 1080, Texture::FORMAT_A8R8G8B8, true, DepthStencilBuffer::DEPTH24));
    const Texture& color = *target.colorBuffers[0][0]->texture;
    // Without npot() each side goes up to the next power of two: 1920 becomes 2048, and 1080
    // becomes 2048 because 1024 is too small.
    const int storageW = npot() ? 1920 : 2048, storageH = npot() ? 1080 : 2048;
    EXPECT_EQ(color.storageWidth, storageW);
    EXPECT_EQ(color.storageHeight, storageH);
    EXPECT_EQ(target.depthStencil->width, storageW) << "colour and depth storage differ";
    EXPECT_EQ(renderbufferParameter(target.depthStencil->renderbufferId, GL_RENDERBUFFER_HEIGHT_EXT), storageH);
    // The target reports the size that was asked for, even where its storage is larger. The
    // viewport below follows this size too, so drawing covers 1920 by 1080 and not the padding.
    EXPECT_EQ(target.getWidth(), 1920);
    EXPECT_EQ(target.getHeight(), 1080);
    EXPECT_EQ(color.mipmapMode, 1);

    ASSERT_TRUE(target.bind());
    EXPECT_EQ(viewport(), (std::array<GLint, 4>{0, 0, 1920, 1080}));
    EXPECT_TRUE(qvCheckFramebufferStatus());
    EXPECT_EQ(attached(GL_COLOR_ATTACHMENT0_EXT), GLint(color.glId));
    EXPECT_EQ(attached(GL_DEPTH_ATTACHMENT_EXT), GLint(target.depthStencil->renderbufferId));
    EXPECT_EQ(glInteger(GL_DRAW_BUFFER), GL_COLOR_ATTACHMENT0_EXT);
    EXPECT_EQ(glInteger(GL_READ_BUFFER), GL_COLOR_ATTACHMENT0_EXT);
    clear(1, 0, 0, 1, true, 1);
    // This detaches the texture from the shared framebuffer before its pixels are read.
    RenderTarget::resetAll();
    EXPECT_EQ(firstPixel(color), kRedBGRA) << "the clear did not reach the target's texture";
}

// A target whose colour is not zero-filled is allocated like a zeroed one and draws alike.
TEST_F(RenderTargetGLTest, ATargetWithoutZeroFillIsTheSameTargetToDrawInto) {
    RenderTarget zeroed, allocated;
    ASSERT_TRUE(zeroed.create2D(1920, 1080, Texture::FORMAT_A8R8G8B8, true, DepthStencilBuffer::DEPTH24));
    // The trailing false is the only difference between the two creations, so a mismatch in the
    // comparisons below comes from skipping the fill.
    ASSERT_TRUE(allocated.create2D(1920, 1080, Texture::FORMAT_A8R8G8B8, true, DepthStencilBuffer::DEPTH24, false));
    const Texture& a = *zeroed.colorBuffers[0][0]->texture;
    const Texture& b = *allocated.colorBuffers[0][0]->texture;
    EXPECT_EQ(b.storageWidth, a.storageWidth);
    EXPECT_EQ(b.storageHeight, a.storageHeight);
    EXPECT_EQ(b.maxCoords[0], a.maxCoords[0]);
    EXPECT_EQ(b.maxCoords[1], a.maxCoords[1]);
    EXPECT_EQ(b.format, Texture::FORMAT_A8R8G8B8);
    EXPECT_EQ(b.mipmapMode, 1);
    EXPECT_EQ(allocated.depthStencil->width, a.storageWidth);

    ASSERT_TRUE(allocated.bind());
    EXPECT_TRUE(qvCheckFramebufferStatus());
    clear(1, 0, 0, 1, true, 1);
    RenderTarget::resetAll();
    // The pixel is checked only after the clear, because texture storage allocated without data
    // has undefined contents until something is drawn.
    EXPECT_EQ(firstPixel(b), kRedBGRA) << "the clear did not reach the target's texture";
    // It resizes as any target does, into zero-filled buffers of its format.
    ASSERT_TRUE(allocated.resize(64, 32));
    EXPECT_EQ(allocated.getWidth(), 64);
    // All four bytes are 0, alpha included, so neither the earlier red nor unfilled memory would
    // pass.
    EXPECT_EQ(firstPixel(*allocated.colorBuffers[0][0]->texture), (std::vector<unsigned char>{0, 0, 0, 0}));
}

TEST_F(RenderTargetGLTest, BindingTheBoundTargetAgainOnlyBindsAndSetsTheViewport) {
    RenderTarget target;
    ASSERT_TRUE(target.create2D(32, 16, Texture::FORMAT_A8R8G8B8, true, DepthStencilBuffer::DEPTH24));
    ASSERT_TRUE(target.bind());
    // The first bind does the attaching and is left out of the count. The summary below is
    // compared as a whole, so one extra call, such as a repeated attachment or glDrawBuffer, fails
    // the test.
    testsupport::resetGLCalls();
    ASSERT_TRUE(target.bind());
    EXPECT_EQ(testsupport::glCallSummary(), "glBindFramebufferEXT x1; glViewport x1; ");
}

TEST_F(RenderTargetGLTest, ResetAllWithoutABoundTargetChangesNothing) {
    // An unusual viewport that no target here would set, so a stray glViewport call would show.
    glViewport(1, 2, 3, 4);
    testsupport::resetGLCalls();
    RenderTarget::resetAll();
    EXPECT_EQ(testsupport::glCallSummary(), "");
    EXPECT_EQ(viewport(), (std::array<GLint, 4>{1, 2, 3, 4}));
}

TEST_F(RenderTargetGLTest, SwitchingTargetsReplacesTheAttachments) {
    // The targets differ in depth: DEPTH24, none and DEPTH16. The order of binds below makes the
    // depth attachment go from present to empty, to another buffer, and back.
    RenderTarget withDepth, withoutDepth, otherDepth;
    ASSERT_TRUE(withDepth.create2D(16, 16, Texture::FORMAT_A8R8G8B8, true, DepthStencilBuffer::DEPTH24));
    ASSERT_TRUE(withoutDepth.create2D(16, 16, Texture::FORMAT_A8R8G8B8));
    ASSERT_TRUE(otherDepth.create2D(16, 16, Texture::FORMAT_A8R8G8B8, true, DepthStencilBuffer::DEPTH16));
    ASSERT_TRUE(withDepth.bind());
    ASSERT_TRUE(withoutDepth.bind());
    EXPECT_EQ(attached(GL_COLOR_ATTACHMENT0_EXT), GLint(withoutDepth.colorBuffers[0][0]->texture->glId));
    // The framebuffer object is shared, so a depth buffer stays attached until someone detaches
    // it. Binding a target without depth must therefore clear that point.
    EXPECT_EQ(attached(GL_DEPTH_ATTACHMENT_EXT), 0) << "a target without depth kept the other's depth";
    ASSERT_TRUE(otherDepth.bind());
    EXPECT_EQ(attached(GL_DEPTH_ATTACHMENT_EXT), GLint(otherDepth.depthStencil->renderbufferId));
    testsupport::resetGLCalls();
    ASSERT_TRUE(withDepth.bind());
    // A switch between targets with one colour buffer each costs one texture attachment and one
    // renderbuffer attachment. The draw buffer depends on the number of colour buffers, which is 1
    // before and after.
    EXPECT_EQ(testsupport::glCalls("glFramebufferTexture2DEXT"), 1);
    EXPECT_EQ(testsupport::glCalls("glFramebufferRenderbufferEXT"), 1);
    EXPECT_EQ(testsupport::glCalls("glDrawBuffer"), 0) << "the draw buffer was set again for the same count";
    EXPECT_EQ(attached(GL_DEPTH_ATTACHMENT_EXT), GLint(withDepth.depthStencil->renderbufferId));
}

struct MainFramebufferCase {
    const char* name;
    bool host;  // a host-like framebuffer object as main, else 0 (the pbuffer surface)
};

// Inherits the fixture's set-up and clean-up and adds the parameter, so both kinds of main
// framebuffer start from the same state.
class RenderTargetMainFramebufferGLTest : public RenderTargetGLTest,
                                          public testing::WithParamInterface<MainFramebufferCase> {};

TEST_P(RenderTargetMainFramebufferGLTest, ResetAllDetachesEverythingAndReturnsToTheMainFramebuffer) {
    // Declared before the target, so it is destroyed after it and the host's framebuffer outlasts
    // the target's clean-up.
    GLCanvas host(64, 64);
    const GLuint main = GetParam().host ? host.framebuffer() : 0;
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, main);
    // The draw buffer belongs to the framebuffer bound at the time, so the bind has to come first.
    // A framebuffer object draws to a colour attachment, the window-system framebuffer to GL_BACK.
    glDrawBuffer(GetParam().host ? GL_COLOR_ATTACHMENT0_EXT : GL_BACK);
    // Binding alone does not tell RenderTarget where to return. The recorded name must match the
    // framebuffer bound above.
    setMainFboId(main);
    RenderTarget target;
    ASSERT_TRUE(target.create2D(20, 10, Texture::FORMAT_A8R8G8B8, true, DepthStencilBuffer::DEPTH24));
    EXPECT_EQ(GLuint(glInteger(GL_FRAMEBUFFER_BINDING_EXT)), main) << "creation did not return to the main framebuffer";
    ASSERT_TRUE(target.bind());
    const GLuint shared = RenderTarget::getCurrentFboId();
    EXPECT_NE(shared, main);
    RenderTarget::resetAll();

    EXPECT_EQ(GLuint(glInteger(GL_FRAMEBUFFER_BINDING_EXT)), main);
    EXPECT_EQ(RenderTarget::getCurrentFboId(), main);
    const GLint expectedBuffer = GetParam().host ? GL_COLOR_ATTACHMENT0_EXT : GL_BACK;
    EXPECT_EQ(glInteger(GL_DRAW_BUFFER), expectedBuffer);
    EXPECT_EQ(glInteger(GL_READ_BUFFER), expectedBuffer);
    EXPECT_EQ(viewport(), (std::array<GLint, 4>{0, 0, 20, 10})) << "not back to the remembered viewport";
    // Attachments can only be queried on the bound framebuffer, so the shared object is bound by
    // hand here and the main one is put back afterwards.
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, shared);
    EXPECT_EQ(attached(GL_COLOR_ATTACHMENT0_EXT), 0) << "the shared object kept its colour attachment";
    EXPECT_EQ(attached(GL_DEPTH_ATTACHMENT_EXT), 0) << "the shared object kept its depth attachment";
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, main);

    ASSERT_TRUE(target.bind());
    // Released while still bound on purpose. When GL deletes the bound framebuffer object it falls
    // back to 0, which is wrong for the host case, where the main framebuffer has another name.
    target.release();
    EXPECT_EQ(GLuint(glInteger(GL_FRAMEBUFFER_BINDING_EXT)), main)
        << "deleting the bound shared object left GL off the main framebuffer";
    expectNoSharedFramebuffer();
}

// The case names become part of the test names, so they may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Main, RenderTargetMainFramebufferGLTest,
                         testing::Values(MainFramebufferCase{"host_framebuffer", true},
                                         MainFramebufferCase{"window_system_framebuffer", false}),
                         [](const auto& info) { return info.param.name; });

TEST_F(RenderTargetGLTest, DepthFormatsAttachToTheDepthPointOnly) {
    const std::pair<DepthStencilBuffer::FORMAT, GLenum> formats[] = {
        {DepthStencilBuffer::DEPTH16, GL_DEPTH_COMPONENT16},
        {DepthStencilBuffer::DEPTH24, GL_DEPTH_COMPONENT24},
        {DepthStencilBuffer::DEPTH24_STENCIL8, GL_DEPTH24_STENCIL8_EXT},
        {DepthStencilBuffer::DEPTH32, GL_DEPTH_COMPONENT32}};
    for (const auto& [format, glFormat] : formats) {
        // The target lives for one pass, so each format starts with a new target and a new shared
        // framebuffer object.
        RenderTarget target;
        ASSERT_TRUE(target.create2D(24, 12, Texture::FORMAT_A8R8G8B8, true, format)) << "depth format " << format;
        EXPECT_EQ(target.depthStencil->format, format);
        EXPECT_EQ(GLenum(renderbufferParameter(target.depthStencil->renderbufferId, GL_RENDERBUFFER_INTERNAL_FORMAT_EXT)),
                  glFormat);
        // Without npot() the width of 24 is stored as 32.
        EXPECT_EQ(target.depthStencil->width, npot() ? 24 : 32);
        ASSERT_TRUE(target.bind());
        EXPECT_EQ(attached(GL_DEPTH_ATTACHMENT_EXT), GLint(target.depthStencil->renderbufferId));
        // This holds for DEPTH24_STENCIL8 as well, although its renderbuffer has stencil bits.
        EXPECT_EQ(attached(GL_STENCIL_ATTACHMENT_EXT), 0) << "only the depth attachment point is used";
        EXPECT_TRUE(qvCheckFramebufferStatus()) << "depth format " << format;
        RenderTarget::resetAll();
    }
}

TEST_F(RenderTargetGLTest, PingPongFlipAlternatesTheSetThatIsDrawn) {
    RenderTarget single;
    ASSERT_TRUE(single.create2D(8, 8, Texture::FORMAT_A8R8G8B8));
    // With only one set there is nothing to switch to, so current has to stay 0.
    single.flip();
    EXPECT_EQ(single.current, 0) << "flip moved a target without a second set";

    RenderTarget pingPong;
    ASSERT_TRUE(pingPong.createPingPong2D(8, 8, Texture::FORMAT_A8R8G8B8, true, DepthStencilBuffer::DEPTH24));
    EXPECT_TRUE(pingPong.pingPong);
    ASSERT_TRUE(pingPong.bind());
    clear(1, 0, 0, 1, true, 1);
    // flip moves current from 0 to 1. The bind that follows is what puts set 1 on the framebuffer,
    // so the next clear draws there.
    pingPong.flip();
    EXPECT_EQ(pingPong.current, 1);
    ASSERT_TRUE(pingPong.bind());
    EXPECT_EQ(attached(GL_COLOR_ATTACHMENT0_EXT), GLint(pingPong.colorBuffers[1][0]->texture->glId));
    clear(0, 1, 0, 1, true, 1);
    RenderTarget::resetAll();
    // Two different colours prove that each clear reached its own set and left the other alone.
    EXPECT_EQ(firstPixel(*pingPong.colorBuffers[0][0]->texture), kRedBGRA);
    EXPECT_EQ(firstPixel(*pingPong.colorBuffers[1][0]->texture), kGreenBGRA);
    pingPong.flip();
    EXPECT_EQ(pingPong.current, 0);
}

TEST_F(RenderTargetGLTest, ResizeRecreatesEverySetAndTheDepthWithTheirFormats) {
    RenderTarget target;
    ASSERT_TRUE(target.createPingPong2D(8, 8, Texture::FORMAT_A16B16G16R16F, true, DepthStencilBuffer::DEPTH16));
    // Bound before the resize, so that the framebuffer still holds the old buffers when they are
    // replaced.
    ASSERT_TRUE(target.bind());
    ASSERT_TRUE(target.resize(40, 20));
    for (int set = 0; set < 2; ++set) {
        const Texture& texture = *target.colorBuffers[set][0]->texture;
        EXPECT_EQ(texture.width, 40) << "set " << set;
        EXPECT_EQ(texture.height, 20) << "set " << set;
        EXPECT_EQ(texture.format, Texture::FORMAT_A16B16G16R16F) << "set " << set;
        EXPECT_EQ(texture.mipmapMode, 1) << "set " << set;
    }
    EXPECT_EQ(target.depthStencil->format, DepthStencilBuffer::DEPTH16);
    // Without npot() the height of 20 is stored as 32.
    EXPECT_EQ(target.depthStencil->height, npot() ? 20 : 32);
    // The same target is bound again, but the short path for an already bound target must not
    // apply here: its attachments changed with the resize.
    ASSERT_TRUE(target.bind());
    EXPECT_EQ(attached(GL_COLOR_ATTACHMENT0_EXT), GLint(target.colorBuffers[0][0]->texture->glId))
        << "a target resized while attached still draws into its old texture";
    EXPECT_EQ(attached(GL_DEPTH_ATTACHMENT_EXT), GLint(target.depthStencil->renderbufferId));
    EXPECT_EQ(viewport(), (std::array<GLint, 4>{0, 0, 40, 20}));

    // A target that was never created has no buffers to recreate, so resize answers false.
    RenderTarget empty;
    EXPECT_FALSE(empty.resize(40, 20));
}

TEST_F(RenderTargetGLTest, AColourTextureOnATextureUnitIsUnboundWhenItsTargetIsBound) {
    RenderTarget target;
    ASSERT_TRUE(target.create2D(8, 8, Texture::FORMAT_A8R8G8B8));
    Texture& texture = *target.colorBuffers[0][0]->texture;
    // Sampling a texture while drawing into it gives undefined results in GL, so binding the
    // target has to take the texture off unit 2.
    texture.bind(2);
    ASSERT_TRUE(target.bind());
    EXPECT_EQ(texture.samplerUnit, -1);
    EXPECT_EQ(Texture::currentSamplers[2], nullptr);
    // GL_TEXTURE_BINDING_2D reports the active unit only. Unit 2 is selected for the query and
    // unit 0 restored afterwards.
    glActiveTexture(GL_TEXTURE2);
    EXPECT_EQ(glInteger(GL_TEXTURE_BINDING_2D), 0) << "the texture drawn into is still sampled on unit 2";
    glActiveTexture(GL_TEXTURE0);
}

TEST_F(RenderTargetGLTest, FailedCreationsLeaveAnEmptyTargetAndNoFramebufferObject) {
    RenderTarget target;
    EXPECT_FALSE(target.create2D(8, 8, Texture::FORMAT_UNKNOWN));
    EXPECT_FALSE(target.isValid());
    EXPECT_EQ(target.getWidth(), 0);
    expectNoSharedFramebuffer();
    // Here the colour format is valid and the depth format is not, so a failure on the depth side
    // must leave no colour buffers either.
    EXPECT_FALSE(target.createPingPong2D(8, 8, Texture::FORMAT_A8R8G8B8, true,
                                         static_cast<DepthStencilBuffer::FORMAT>(9)));
    EXPECT_FALSE(target.isValid());
    EXPECT_EQ(target.depthStencil, nullptr);
    expectNoSharedFramebuffer();

    testsupport::resetGLCalls();
    EXPECT_FALSE(target.bind());
    EXPECT_FALSE(target.bindDepth());
    EXPECT_EQ(testsupport::glCallSummary(), "") << "an invalid target made GL calls";

    GLuint incomplete = 0;
    glGenFramebuffersEXT(1, &incomplete);
    // A new framebuffer object without attachments is incomplete. While it is bound, creation must
    // answer false and keep nothing.
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, incomplete);
    EXPECT_FALSE(target.create2D(8, 8, Texture::FORMAT_A8R8G8B8)) << "an incomplete framebuffer was not reported";
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
    glDeleteFramebuffersEXT(1, &incomplete);
    expectNoSharedFramebuffer();
}

// GoogleTest finds this by argument type and prints the case name instead of the raw bytes.
void PrintTo(const MainFramebufferCase& c, std::ostream* os) { *os << c.name; }

}  // namespace
