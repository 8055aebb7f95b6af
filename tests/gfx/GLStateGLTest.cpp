/*
 * Checks the GL state helpers against real contexts: each test calls a helper, then reads the
 * result back through GL queries or pixels. GL state outlives a test because the tests share one
 * context, so a test that changes lasting state puts it back, and the fixture ends each test on
 * the default framebuffer with no error pending. The viewport test depends on running before
 * anything has remembered a viewport. The parameterised suites hold one row per mode or setter, so
 * a new mode usually needs only a new row.
 */
#include "gfx/GLHelpers.h"
#include "gfx/GLState.h"
#include "gfx/Texture.h"
#include "support/GLCallCounter.h"
#include "support/GLCanvas.h"
#include "support/GLTestMain.h"

#include "gfx/GLEntryPoints.h"
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>

using namespace RAVav;
using testsupport::GLCanvas;
using testsupport::RGBA;

namespace {

const RGBA kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255};

// Gives x, y, width and height, the order of setViewport's first four arguments.
std::array<GLint, 4> viewport() {
    std::array<GLint, 4> v{};
    glGetIntegerv(GL_VIEWPORT, v.data());
    return v;
}

// GL returns matrices column by column: elements 0 and 5 are the x and y scales, 12 to 14 the
// translation. The tests below index by that layout.
std::array<float, 16> matrix(GLenum which) {
    std::array<float, 16> m{};
    glGetFloatv(which, m.data());
    return m;
}

// The casts to int make the channels print as numbers; as bytes they would be streamed as
// characters.
std::string text(const RGBA& c) {
    std::ostringstream s;
    s << '(' << int(c[0]) << ", " << int(c[1]) << ", " << int(c[2]) << ", " << int(c[3]) << ')';
    return s.str();
}

class GLStateGLTest : public testing::Test {
protected:
    // Takes the error flag, so a test that provokes a GL error on purpose has to read it itself
    // before it ends.
    void TearDown() override {
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << "the test left a GL error behind";
    }
    // As a member it is made before the test body and destroyed after TearDown, when the textures
    // and canvases local to the body are already gone.
    testsupport::GLObjectLeakCheck leakCheck;
};

// Runs first: nothing in this process has remembered a viewport yet.
TEST_F(GLStateGLTest, ViewportReturnsToTheRememberedOneOrFirstToTheOneGLHad) {
    // Set directly through GL, so the library has not recorded it and can learn of it only by
    // asking GL.
    glViewport(3, 4, 50, 60);
    setViewport(0, 0, 100, 100, false);
    EXPECT_EQ(viewport(), (std::array<GLint, 4>{0, 0, 100, 100}));
    resetViewport();
    EXPECT_EQ(viewport(), (std::array<GLint, 4>{3, 4, 50, 60})) << "not back to the viewport GL had first";

    // The last argument decides whether the viewport is remembered: true makes it the one
    // resetViewport returns to, false makes it temporary.
    setViewport(0, 0, 1920, 1080, true);
    // Zeroed after the remembering call, so the count covers just the temporary viewport and its
    // reset.
    testsupport::resetGLCalls();
    setViewport(10, 10, 50, 50, false);
    resetViewport();
    // Read before viewport() is called again, since that helper itself calls glGetIntegerv.
    EXPECT_EQ(testsupport::glCalls("glGetIntegerv"), 0) << "queried GL after a viewport was remembered";
    EXPECT_EQ(viewport(), (std::array<GLint, 4>{0, 0, 1920, 1080})) << "a temporary viewport stuck";
}

class DrawQuadGLTest : public GLStateGLTest, public testing::WithParamInterface<bool> {};

// Texture rows: row 0 red, green; row 1 blue, white.
TEST_P(DrawQuadGLTest, PutsTextureCoordinateOriginAtTheTopLeftUnderOrtho) {
    const bool flip = GetParam();
    // The bytes lie in memory as R, G, B, A, which is what FORMAT_A8B8G8R8 means here: 255, 0, 0,
    // 255 comes out red.
    const unsigned char rgba[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    Texture texture;
    ASSERT_TRUE(texture.create(rgba, 2, 2, Texture::FORMAT_A8B8G8R8, 1));
    GLCanvas canvas(64, 32);
    // The texel is multiplied by the current colour under GL's default texture environment, so
    // white leaves it unchanged.
    glColor4f(1, 1, 1, 1);
    texture.bind(0);
    // Without filtering each texel fills a flat 32x16 block of the 64x32 canvas, so the corner
    // pixels can be compared exactly.
    texture.setMagFilter(Texture::FILTER_NEAREST);
    texture.setMinFilter(Texture::FILTER_NEAREST);
    setOrtho(64, 32);
    drawQuad(0, 0, 64, 32, 1, 1, flip);
    texture.unbind();

    // Flipping exchanges the rows but not the columns: the top left then shows blue, the first
    // texel of row 1.
    const RGBA topLeft = flip ? kBlue : kRed, topRight = flip ? kWhite : kGreen;
    const RGBA bottomLeft = flip ? kRed : kBlue, bottomRight = flip ? kGreen : kWhite;
    EXPECT_EQ(canvas.pixelFromTop(0, 0), topLeft) << "top-left shows " << text(canvas.pixelFromTop(0, 0));
    EXPECT_EQ(canvas.pixelFromTop(63, 0), topRight);
    EXPECT_EQ(canvas.pixelFromTop(0, 31), bottomLeft);
    EXPECT_EQ(canvas.pixelFromTop(63, 31), bottomRight);
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);
    EXPECT_TRUE(glIsEnabled(GL_VERTEX_ARRAY)) << "drawQuad leaves the vertex array enabled";
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_COORD_ARRAY)) << "drawQuad disables the texture-coordinate array";
}

INSTANTIATE_TEST_SUITE_P(Flip, DrawQuadGLTest, testing::Bool(),
                         [](const auto& info) { return info.param ? "flipped" : "upright"; });

TEST_F(GLStateGLTest, Set2DViewPutsPixelUnitsFromTheTopLeft) {
    GLCanvas canvas(64, 32);
    clear(0, 0, 0, 1, false, 1);
    set2DView(64, 32, 0);
    glColor4f(1, 0, 0, 1);
    glBegin(GL_POINTS);
    // The centre of pixel (10, 5). With y pointing up the point would land 32 - 5.5 = 26.5 from
    // the top, in row 26, which is why that row is checked to be black.
    glVertex3f(10.5f, 5.5f, 0.0f);
    glEnd();
    glColor4f(1, 1, 1, 1);
    EXPECT_EQ(canvas.pixelFromTop(10, 5), kRed) << "the point (10, 5) is not at pixel (10, 5) from the top left";
    EXPECT_EQ(canvas.pixelFromTop(10, 26), (RGBA{0, 0, 0, 255})) << "the y axis points up";
}

struct View2DCase {
    const char* name;
    // The size handed to set2DView; the expected pair is what remains after truncation to whole
    // pixels and the exchange of sides, so 100.7 x 50 becomes 50 x 100.
    float width, height;
    float expectedW, expectedH;
};

class Set2DViewGLTest : public GLStateGLTest, public testing::WithParamInterface<View2DCase> {};

TEST_P(Set2DViewGLTest, QuarterTurnExchangesTheSidesAndTurnsTheModelview) {
    const View2DCase& c = GetParam();
    set2DView(c.width, c.height, 1);
    const auto projection = matrix(GL_PROJECTION_MATRIX);
    const auto modelview = matrix(GL_MODELVIEW_MATRIX);
    // In a perspective matrix element 0 is element 5 divided by the aspect, so the quotient gives
    // the aspect back: 1920 / 1080 = 1.778 for the portrait case.
    EXPECT_NEAR(projection[5] / projection[0], c.expectedW / c.expectedH, 1e-4) << "aspect is not W / H";
    // The distance at which a 60 degree vertical field spans exactly H units: 540 / tan(30°) =
    // 935.3 for H = 1080. An untruncated 100.7 would give 87.2 instead of 86.6 and fail.
    const float dist = c.expectedH * 0.5f / std::tan(static_cast<float>(M_PI) / 6.0f);
    EXPECT_NEAR(modelview[14], -dist, 1e-3) << "the camera distance does not fit H = " << c.expectedH;
    // A quarter turn after the y mirror exchanges x and y.
    EXPECT_NEAR(modelview[0], 0.0f, 1e-6);
    EXPECT_NEAR(modelview[1], 1.0f, 1e-6);
    EXPECT_NEAR(modelview[4], 1.0f, 1e-6);
    EXPECT_NEAR(modelview[5], 0.0f, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Cases, Set2DViewGLTest,
                         testing::Values(View2DCase{"portrait_1080x1920", 1080, 1920, 1920, 1080},
                                         View2DCase{"fractional_width_truncated", 100.7f, 50, 50, 100}),
                         [](const auto& info) { return info.param.name; });

TEST_F(GLStateGLTest, PerspectiveProjectionIsTheSymmetricFrustumAndKeepsTheModelview) {
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // Makes the modelview differ from the identity, so that a helper resetting it would be
    // noticed; the 1 lands in element 12.
    glTranslatef(1, 2, 3);
    setPerspectiveProjection(60, 1.5f, 0.5f, 40);
    const auto ours = matrix(GL_PROJECTION_MATRIX);
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);
    EXPECT_EQ(matrix(GL_MODELVIEW_MATRIX)[12], 1.0f) << "the modelview matrix was changed";

    // The 60 degrees are the full vertical angle, so dividing by 360 both halves it and converts
    // it to radians: top is 0.289 and right 0.433 at the near plane 0.5.
    const double top = std::tan(60 * M_PI / 360) * 0.5, right = top * 1.5;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustum(-right, right, -top, top, 0.5, 40);
    const auto frustum = matrix(GL_PROJECTION_MATRIX);
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(ours[i], frustum[i], 1e-5) << "element " << i;
    setIdentityTransform();
}

TEST_F(GLStateGLTest, ClearTouchesDepthOnlyWhenAsked) {
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
    glViewport(0, 0, 8, 8);
    // Depth clears obey the write mask; with it off, neither clear below would reach the depth
    // buffer.
    glDepthMask(GL_TRUE);
    const auto depthAt = [] {
        float depth = -1;
        glReadPixels(2, 2, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
        return depth;
    };
    // A depth other than the 1 passed to clear next, so a clear that wrongly touched depth would
    // show.
    clearDepth(0.25f);
    clear(0, 0, 1, 1, false, 1);
    float clearValue = 0;
    glGetFloatv(GL_DEPTH_CLEAR_VALUE, &clearValue);
    EXPECT_FLOAT_EQ(clearValue, 0.25f) << "clear without depth changed the clear depth";
    EXPECT_NEAR(depthAt(), 0.25f, 1e-6) << "clear without depth cleared the depth buffer";
    unsigned char color[4] = {};
    glReadPixels(2, 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, color);
    EXPECT_EQ(color[2], 255);

    clear(0, 0, 0, 1, true, 1);
    EXPECT_NEAR(depthAt(), 1.0f, 1e-6);
    clearDepth(0.5f);
    EXPECT_NEAR(depthAt(), 0.5f, 1e-6);
    glReadPixels(2, 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, color);
    EXPECT_EQ(color[2], 0) << "clearDepth cleared the colour buffer";
}

// Colour and alpha factors are kept apart because BLEND_ALPHA_OVER uses different source factors
// for the two.
struct BlendFactors {
    BLENDMODE mode;
    GLenum sourceColour, destinationColour, sourceAlpha, destinationAlpha;
};

class BlendModeGLTest : public GLStateGLTest, public testing::WithParamInterface<BlendFactors> {};

TEST_P(BlendModeGLTest, SetsTheFactorsWithoutSwitchingBlendingOn) {
    const BlendFactors expected = GetParam();
    // Blending starts off so that the check below can tell whether setBlendMode enabled it.
    enableBlend(false);
    setBlendMode(expected.mode);
    const auto factor = [](GLenum name) {
        GLint value = 0;
        glGetIntegerv(name, &value);
        return GLenum(value);
    };
    EXPECT_EQ(factor(GL_BLEND_SRC_RGB), expected.sourceColour);
    EXPECT_EQ(factor(GL_BLEND_DST_RGB), expected.destinationColour);
    EXPECT_EQ(factor(GL_BLEND_SRC_ALPHA), expected.sourceAlpha);
    EXPECT_EQ(factor(GL_BLEND_DST_ALPHA), expected.destinationAlpha);
    EXPECT_FALSE(glIsEnabled(GL_BLEND)) << "setBlendMode switched blending on";
    // A value outside the table has to leave the previous mode's factors in force.
    setBlendMode(static_cast<BLENDMODE>(4));
    EXPECT_EQ(factor(GL_BLEND_SRC_ALPHA), expected.sourceAlpha) << "a mode outside the table changed the factors";
}

INSTANTIATE_TEST_SUITE_P(
    Modes, BlendModeGLTest,
    testing::Values(BlendFactors{BLEND_ALPHA, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA},
                    BlendFactors{BLEND_PREMULTIPLIED, GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA},
                    BlendFactors{BLEND_ADDITIVE, GL_SRC_ALPHA, GL_ONE, GL_SRC_ALPHA, GL_ONE},
                    BlendFactors{BLEND_ALPHA_OVER, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA}));

// Half-transparent red over opaque blue: the colour channels blend alike in both modes, the
// alpha channel stays opaque only under BLEND_ALPHA_OVER.
TEST_F(GLStateGLTest, AlphaOverKeepsAnOpaqueDestinationOpaque) {
    for (const BLENDMODE mode : {BLEND_ALPHA, BLEND_ALPHA_OVER}) {
        clear(0.0f, 0.0f, 1.0f, 1.0f, false);
        enableBlend(true);
        setBlendMode(mode);
        setIdentityTransform();
        glColor4f(1.0f, 0.0f, 0.0f, 0.3f);
        // With identity matrices this quad spans -1 to 1 on both axes and so covers the whole
        // viewport.
        drawQuad(-1.0f, -1.0f, 2.0f, 2.0f);
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
        enableBlend(false);
        GLubyte pixel[4] = {};
        glReadPixels(2, 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        // Red is 0.3 * 255 = 76.5 and blue 0.7 * 255 = 178.5. Alpha is 0.3 * 0.3 + 0.7 = 0.79, or
        // 201, under BLEND_ALPHA, and 0.3 + 0.7 = 1, or 255, under BLEND_ALPHA_OVER.
        EXPECT_NEAR(pixel[0], 77, 1) << "red, mode " << mode;
        EXPECT_NEAR(pixel[2], 179, 1) << "blue, mode " << mode;
        EXPECT_NEAR(pixel[3], mode == BLEND_ALPHA_OVER ? 255 : 201, 1) << "alpha, mode " << mode;
    }
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// The calls are stored as functions because the rows are built before the test body runs; GL is
// touched only once the test invokes them.
struct StateCase {
    const char* name;
    std::function<void()> set;
    std::function<bool()> holds;
};

class StateSetterGLTest : public GLStateGLTest, public testing::WithParamInterface<StateCase> {};

GLint integer(GLenum name) {
    // GL_POLYGON_MODE may write two values, front and back, so a single integer would be overrun.
    // The first one is returned.
    GLint values[2] = {};
    glGetIntegerv(name, values);
    return values[0];
}

TEST_P(StateSetterGLTest, ChangesItsOneState) {
    GetParam().set();
    EXPECT_TRUE(GetParam().holds()) << GetParam().name;
    // Puts back the state the other rows start from: depth_write_off expects the depth test off,
    // and depth_read_on expects the write mask on. Writing is enabled after enableDepthBuffer
    // because that call can change the mask too.
    enableDepthBuffer(false);
    enableDepthWrite(true);
    enableBlend(false);
    setCullMode(CULL_NONE);
    // Set separately because CULL_CW changes the front winding, which lasts beyond the culling
    // itself.
    glFrontFace(GL_CCW);
    setFillMode(FILL_SOLID);
}

INSTANTIATE_TEST_SUITE_P(
    Setters, StateSetterGLTest,
    testing::Values(
        StateCase{"depth_read_on", [] { enableDepthRead(true); },
                  [] { return glIsEnabled(GL_DEPTH_TEST) && integer(GL_DEPTH_WRITEMASK) == GL_TRUE; }},
        StateCase{"depth_write_off", [] { enableDepthWrite(false); },
                  [] { return !glIsEnabled(GL_DEPTH_TEST) && integer(GL_DEPTH_WRITEMASK) == GL_FALSE; }},
        StateCase{"depth_buffer_on",
                  [] {
                      // Turns writing off first, so the row passes only if enableDepthBuffer
                      // switches it on again.
                      enableDepthWrite(false);
                      enableDepthBuffer(true);
                  },
                  [] { return glIsEnabled(GL_DEPTH_TEST) && integer(GL_DEPTH_WRITEMASK) == GL_TRUE; }},
        StateCase{"blend_on", [] { enableBlend(true); }, [] { return glIsEnabled(GL_BLEND) == GL_TRUE; }},
        StateCase{"wireframe", [] { setFillMode(FILL_WIREFRAME); },
                  [] { return integer(GL_POLYGON_MODE) == GL_LINE; }},
        StateCase{"points", [] { setFillMode(FILL_POINT); }, [] { return integer(GL_POLYGON_MODE) == GL_POINT; }},
        StateCase{"cull_clockwise_front", [] { setCullMode(CULL_CW); },
                  [] {
                      // CULL_CW names the winding that counts as front, not the one removed: back
                      // faces are culled, so counter-clockwise triangles disappear.
                      return glIsEnabled(GL_CULL_FACE) && integer(GL_FRONT_FACE) == GL_CW &&
                             integer(GL_CULL_FACE_MODE) == GL_BACK;
                  }},
        StateCase{"cull_counter_clockwise_front", [] { setCullMode(CULL_CCW); },
                  [] { return glIsEnabled(GL_CULL_FACE) && integer(GL_FRONT_FACE) == GL_CCW; }},
        StateCase{"cull_none",
                  [] {
                      // Gives CULL_NONE an enabled state to switch off.
                      setCullMode(CULL_CW);
                      setCullMode(CULL_NONE);
                  },
                  [] { return !glIsEnabled(GL_CULL_FACE); }}),
    [](const auto& info) { return info.param.name; });

TEST_F(GLStateGLTest, PrimitiveTableMapsOntoGLAndRefusesOtherValues) {
    // The position in this list is the PRIMITIVE value, so value 3 must map to GL_QUADS;
    // reordering the enum breaks the test.
    const GLenum expected[] = {GL_TRIANGLES, GL_TRIANGLE_STRIP, GL_TRIANGLE_FAN, GL_QUADS,
                               GL_LINES,     GL_LINE_STRIP,     GL_POINTS};
    for (int p = 0; p < 7; ++p)
        EXPECT_EQ(getGLPRIMITIVETYPE(static_cast<PRIMITIVE>(p)), int(expected[p])) << "primitive " << p;
    // Failure is -1 because 0 is a valid answer, the value of GL_POINTS.
    EXPECT_EQ(getGLPRIMITIVETYPE(static_cast<PRIMITIVE>(7)), -1);
}

TEST_F(GLStateGLTest, ExtensionsMatchWholeTokensOnly) {
    const std::string all = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    // The search starts one character before the end to skip a trailing space: in "A BC " it finds
    // the space at 1 and takes "BC ", whose space the next line strips. If there is no space at
    // all, npos + 1 wraps to 0 and the whole text is taken.
    const std::string last = all.substr(all.find_last_of(' ', all.size() - 2) + 1);
    const std::string lastName = last.back() == ' ' ? last.substr(0, last.size() - 1) : last;
    EXPECT_TRUE(qvGLExtension(lastName)) << "the last token " << lastName << " was not found";
    EXPECT_FALSE(qvGLExtension("GL_ARB_texture")) << "a prefix of longer tokens counted as a name";
    // An empty string is found in any text by a plain search, so it needs its own refusal.
    EXPECT_FALSE(qvGLExtension(""));
    // Only the variable's presence is looked at, so a run that sets it must hide the extensions
    // behind both answers below.
    const bool npotHidden = std::getenv("FROSTMIRTH_HIDE_GL_EXTENSIONS") != nullptr;
    EXPECT_EQ(qvAreNonPowerOfTwoTexturesSupported(), !npotHidden);
    EXPECT_EQ(qvGLExtension("GL_SGIS_generate_mipmap"), !npotHidden);
}

TEST_F(GLStateGLTest, ExtensionTextIsReadOnceAndAnswersAreKept) {
    // Asked before the variable changes, so a true answer is already known when the name is
    // hidden.
    ASSERT_TRUE(qvGLExtension("GL_EXT_framebuffer_object"));
    const char* previous = std::getenv("FROSTMIRTH_HIDE_GL_EXTENSIONS");
    // Copied because setenv may invalidate the pointer getenv returned.
    const std::string kept = previous ? previous : "";
    setenv("FROSTMIRTH_HIDE_GL_EXTENSIONS", "GL_EXT_framebuffer_object GL_ARB_multitexture", 1);
    const std::string now = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    // The trailing space keeps longer names that begin the same way from matching.
    EXPECT_EQ(now.find("GL_EXT_framebuffer_object "), std::string::npos) << "the filter did not hide the name";
    EXPECT_TRUE(qvGLExtension("GL_EXT_framebuffer_object")) << "a known answer was evaluated again";
    EXPECT_TRUE(qvGLExtension("GL_ARB_multitexture")) << "the extension text was read again";
    {
        // Created while the names are hidden, so its own list lacks them; answers shared between
        // contexts would wrongly give true.
        headless::HeadlessGLContext other;
        ASSERT_TRUE(other.create()) << other.error();
        EXPECT_FALSE(qvGLExtension("GL_EXT_framebuffer_object")) << "another context was answered from this one's list";
        EXPECT_TRUE(qvGLExtension("GL_ARB_texture_cube_map")) << "another context did not read its own list";
    }
    // The other context is gone by now, so the shared one is made current and the entry points
    // bound again before further GL use.
    ASSERT_TRUE(testsupport::sharedContext().makeCurrent());
    ASSERT_TRUE(bindGLEntryPoints());
    EXPECT_TRUE(qvGLExtension("GL_EXT_framebuffer_object")) << "this context's answers were lost to the other's";
    // The environment belongs to the whole process. A variable that was unset is removed, not left
    // empty, because the test above takes even an empty one as hiding.
    if (previous) setenv("FROSTMIRTH_HIDE_GL_EXTENSIONS", kept.c_str(), 1);
    else unsetenv("FROSTMIRTH_HIDE_GL_EXTENSIONS");
}

TEST_F(GLStateGLTest, GetGLErrorTakesOnePendingError) {
    EXPECT_FALSE(qvGetGLError());
    // An enum glEnable does not accept, which raises one error. The check before it shows that
    // none was pending, and the second call after it shows that the flag was cleared.
    glEnable(0x7FFF);
    EXPECT_TRUE(qvGetGLError());
    EXPECT_FALSE(qvGetGLError()) << "the error was not taken";
}

TEST_F(GLStateGLTest, CreateVBOChecksTheStoredSizeAndUnbinds) {
    const float data[16] = {1, 2, 3};
    const GLuint vbo = qvCreateVBO(data, sizeof data, GL_ARRAY_BUFFER, GL_STATIC_DRAW);
    ASSERT_NE(vbo, 0u);
    EXPECT_EQ(integer(GL_ARRAY_BUFFER_BINDING), 0);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    GLint size = 0;
    glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &size);
    EXPECT_EQ(size, GLint(sizeof data));
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glDeleteBuffers(1, &vbo);

    // GL refuses a negative size, so no buffer may come back and the binding must still return to
    // 0.
    EXPECT_EQ(qvCreateVBO(data, -4, GL_ARRAY_BUFFER, GL_STATIC_DRAW), 0u) << "a refused size answered a buffer";
    EXPECT_EQ(integer(GL_ARRAY_BUFFER_BINDING), 0);
    // qvCreateVBO leaves the error pending; reading it here also keeps TearDown from failing.
    EXPECT_EQ(glGetError(), GLenum(GL_INVALID_VALUE));
}

TEST_F(GLStateGLTest, FramebufferStatusIsTrueOnlyForCompleteFramebuffers) {
    {
        GLCanvas canvas(4, 4);
        EXPECT_TRUE(qvCheckFramebufferStatus());
    }
    GLuint empty = 0;
    glGenFramebuffersEXT(1, &empty);
    // Binding is what turns the generated name into a framebuffer object; with nothing attached it
    // is incomplete.
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, empty);
    EXPECT_FALSE(qvCheckFramebufferStatus()) << "a framebuffer object without attachments counted as complete";
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
    glDeleteFramebuffersEXT(1, &empty);
}

// GoogleTest finds these by argument-dependent lookup, so they must stay in the namespace of the
// case types. Without them a failing row would be printed as raw bytes.
void PrintTo(const View2DCase& c, std::ostream* os) { *os << c.name; }
void PrintTo(const StateCase& c, std::ostream* os) { *os << c.name; }

}  // namespace
