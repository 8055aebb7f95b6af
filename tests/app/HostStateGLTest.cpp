// The host's state around a frame of a module that changes everything the library can change,
// on the profile the test is built for (HostStateGLTestCore: the FFGL 2 contract of a core
// context). The test starts from GL's defaults, as an FFGL 2 host hands the context over, and
// every row of the contract must hold again after the call, with the host's framebuffer, viewport,
// scissor and clear colour as they were.
#include "app/HostState.h"
#include "gfx/Drawing.h"
#include "gfx/GLState.h"
#include "gfx/RenderTarget.h"
#include "gfx/ShaderProgram.h"
#include "gfx/Texture.h"
#include "support/GLCanvas.h"

#include "gfx/GLEntryPoints.h"
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr int kSize = 16;

const char* const kVertex = "void main() { gl_Position = qvTransform * qvPosition; }";
const char* const kFragment = "uniform sampler2D texture; void main() { FRAGMENT_COLOUR = texture2D(texture, vec2(0.5)); }";

GLint integer(GLenum name, int index = 0) {
    GLint values[4] = {};
    glGetIntegerv(name, values);
    return values[index];
}

struct ContractRow {
    std::string what;
    std::function<GLint()> query;
    GLint expected;
};

class HostStateGLTest : public testing::Test {
public:
    void SetUp() override {
        RAVav::setMainFboId(canvas.framebuffer());
        glViewport(1, 2, 11, 12);
        glScissor(3, 4, 5, 6);
        glClearColor(0.25f, 0.5f, 0.75f, 1.0f);
        resources = RAVav::drawing::createResources();
        ASSERT_NE(resources, nullptr);
    }
    void TearDown() override {
        RAVav::drawing::destroyResources(resources);
        RAVav::setMainFboId(0);
        glViewport(0, 0, kSize, kSize);
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << "the frame left a GL error behind";
    }

    // A module's frame that leaves behind whatever it set.
    bool messyFrame() {
        const unsigned char white[] = {255, 255, 255, 255};
        if (!texture.createWithDataFormat(white, 1, 1, GL_RGBA, GL_RGBA, GL_UNSIGNED_BYTE, 1)) return false;
        if (!target.create2D(kSize, kSize, RAVav::Texture::FORMAT_A8R8G8B8, true, RAVav::DepthStencilBuffer::DEPTH24, true))
            return false;
        if (!program.loadPortable(kVertex, kFragment)) return false;
        target.bind();
        RAVav::setViewport(0, 0, 7, 7, false);
        glScissor(0, 0, 2, 2);
        glEnable(GL_SCISSOR_TEST);
        RAVav::clear(1.0f, 0.0f, 0.0f, 1.0f, true, 0.5f);
        RAVav::enableBlend(true);
        RAVav::setBlendMode(RAVav::BLEND_ADDITIVE);
        RAVav::enableDepthRead(true);
        RAVav::enableDepthWrite(false);
        glDepthFunc(GL_GREATER);
        RAVav::setCullMode(RAVav::CULL_CW);
        RAVav::setFillMode(RAVav::FILL_WIREFRAME);
        glColorMask(GL_TRUE, GL_FALSE, GL_TRUE, GL_FALSE);
        program.bind();
        program.setTexture("texture", &texture, 2);
        const float positions[] = {-1, -1, -1, 1, 1, 1, 1, -1};
        RAVav::drawing::VertexArrays arrays;
        arrays.positions = positions;
        RAVav::drawing::drawFan(arrays, 4);
        return true;
    }

    // A frame that only makes a texture, which GL leaves bound where it was made.
    bool creatingFrame() {
        const unsigned char white[] = {255, 255, 255, 255};
        return texture.createWithDataFormat(white, 1, 1, GL_RGBA, GL_RGBA, GL_UNSIGNED_BYTE, 1);
    }

    // A frame that binds a rectangle texture through the drawing seam, past the sampler table,
    // on a unit of its own and leaves it there.
    bool rectangleFrame() {
        glGenTextures(1, &rectangle);
        glBindTexture(GL_TEXTURE_RECTANGLE, rectangle);
        glTexImage2D(GL_TEXTURE_RECTANGLE, 0, GL_RGBA8, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glBindTexture(GL_TEXTURE_RECTANGLE, 0);
        RAVav::drawing::bindTexture(5, GL_TEXTURE_RECTANGLE, rectangle);
        return true;
    }

    testsupport::GLCanvas canvas{kSize, kSize};
    RAVav::drawing::Resources* resources = nullptr;
    RAVav::Texture texture;
    RAVav::RenderTarget target;
    RAVav::ShaderProgram program;
    GLuint rectangle = 0;
};

// Every row of the contract that a module's frame can change, and the host's own state.
std::vector<ContractRow> contractRows(GLuint hostFramebuffer) {
    std::vector<ContractRow> rows = {
        {"the program", [] { return integer(GL_CURRENT_PROGRAM); }, 0},
        {"the active texture unit", [] { return integer(GL_ACTIVE_TEXTURE); }, GL_TEXTURE0},
        {"the vertex array object", [] { return integer(GL_VERTEX_ARRAY_BINDING); }, 0},
        {"the array buffer", [] { return integer(GL_ARRAY_BUFFER_BINDING); }, 0},
        {"the element-array buffer", [] { return integer(GL_ELEMENT_ARRAY_BUFFER_BINDING); }, 0},
        {"the pixel-pack buffer", [] { return integer(GL_PIXEL_PACK_BUFFER_BINDING); }, 0},
        {"the pixel-unpack buffer", [] { return integer(GL_PIXEL_UNPACK_BUFFER_BINDING); }, 0},
        {"the uniform buffer", [] { return integer(GL_UNIFORM_BUFFER_BINDING); }, 0},
        {"the polygon mode", [] { return integer(GL_POLYGON_MODE); }, GL_FILL},
        {"face culling", [] { return GLint(glIsEnabled(GL_CULL_FACE)); }, GL_FALSE},
        {"the front face", [] { return integer(GL_FRONT_FACE); }, GL_CCW},
        {"blending", [] { return GLint(glIsEnabled(GL_BLEND)); }, GL_FALSE},
        {"the colour blend equation", [] { return integer(GL_BLEND_EQUATION_RGB); }, GL_FUNC_ADD},
        {"the alpha blend equation", [] { return integer(GL_BLEND_EQUATION_ALPHA); }, GL_FUNC_ADD},
        {"the source colour factor", [] { return integer(GL_BLEND_SRC_RGB); }, GL_ONE},
        {"the destination colour factor", [] { return integer(GL_BLEND_DST_RGB); }, GL_ZERO},
        {"the source alpha factor", [] { return integer(GL_BLEND_SRC_ALPHA); }, GL_ONE},
        {"the destination alpha factor", [] { return integer(GL_BLEND_DST_ALPHA); }, GL_ZERO},
        {"the depth test", [] { return GLint(glIsEnabled(GL_DEPTH_TEST)); }, GL_FALSE},
        {"the depth mask", [] { return integer(GL_DEPTH_WRITEMASK); }, GL_TRUE},
        {"the depth function", [] { return integer(GL_DEPTH_FUNC); }, GL_LESS},
        {"the green colour mask", [] { return integer(GL_COLOR_WRITEMASK, 1); }, GL_TRUE},
        {"the alpha colour mask", [] { return integer(GL_COLOR_WRITEMASK, 3); }, GL_TRUE},
        {"the host's draw framebuffer", [] { return integer(GL_DRAW_FRAMEBUFFER_BINDING); }, GLint(hostFramebuffer)},
        {"the host's read framebuffer", [] { return integer(GL_READ_FRAMEBUFFER_BINDING); }, GLint(hostFramebuffer)},
        {"the viewport's x", [] { return integer(GL_VIEWPORT, 0); }, 1},
        {"the viewport's height", [] { return integer(GL_VIEWPORT, 3); }, 12},
        {"the scissor test", [] { return GLint(glIsEnabled(GL_SCISSOR_TEST)); }, GL_FALSE},
        {"the scissor box's width", [] { return integer(GL_SCISSOR_BOX, 2); }, 5},
    };
    const GLint units = integer(GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS);
    for (GLint unit = 0; unit < units; ++unit)
        for (const auto& target : {std::make_pair(GL_TEXTURE_BINDING_2D, "2D"),
                                   std::make_pair(GL_TEXTURE_BINDING_RECTANGLE, "rectangle")})
            rows.push_back({std::string("the ") + target.second + " texture of unit " + std::to_string(unit),
                            [unit, binding = target.first] {
                                glActiveTexture(GL_TEXTURE0 + GLenum(unit));
                                const GLint bound = integer(binding);
                                glActiveTexture(GL_TEXTURE0);
                                return bound;
                            },
                            0});
    return rows;
}

struct FrameCase {
    const char* name;
    bool (HostStateGLTest::*frame)();
    friend std::ostream& operator<<(std::ostream& out, const FrameCase& c) { return out << c.name; }
};

class HostStateFrameGLTest : public HostStateGLTest, public testing::WithParamInterface<FrameCase> {};

TEST_P(HostStateFrameGLTest, FrameLeavesTheContractsStateAndTheHostsAsFound) {
    ASSERT_TRUE(insideHostState(HostCall::Frame, resources, [this] { return (this->*GetParam().frame)(); }))
        << "the module's frame could not be set up";
    for (const ContractRow& row : contractRows(canvas.framebuffer()))
        EXPECT_EQ(row.query(), row.expected) << row.what << " leaked out of the frame";
    GLfloat clearColour[4] = {};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColour);
    EXPECT_EQ(clearColour[2], 0.75f) << "the host's clear colour leaked out of the frame";
    program.release();
    texture.release();
    target.release();
    glDeleteTextures(1, &rectangle);
}

INSTANTIATE_TEST_SUITE_P(Frames, HostStateFrameGLTest,
                         testing::Values(FrameCase{"drawing", &HostStateGLTest::messyFrame},
                                         FrameCase{"creating_a_texture", &HostStateGLTest::creatingFrame},
                                         FrameCase{"binding_a_rectangle_texture", &HostStateGLTest::rectangleFrame}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
