// The drawing seam on the profile the test is built for: the GL 2.1 implementation in a
// compatibility context, the GL 4.1 core one in a core context (DrawingGLTestCore). Both must draw
// the same pixels from the same calls.
#include "DrawingCanvas.h"
#include "gfx/GLProfile.h"

#include <cstdlib>
#include <sstream>
#include <string>

using RAVav::Matrix4;
using testsupport::RGBA;
namespace drawing = RAVav::drawing;

namespace {

std::string text(const RGBA& c) {
    std::ostringstream s;
    s << '(' << int(c[0]) << ", " << int(c[1]) << ", " << int(c[2]) << ", " << int(c[3]) << ')';
    return s.str();
}

bool near(const RGBA& a, const RGBA& b) {
    for (int i = 0; i < 4; ++i)
        if (std::abs(int(a[i]) - int(b[i])) > 1) return false;
    return true;
}

class DrawingGLTest : public DrawingCanvas {
protected:
    void SetUp() override {
        DrawingCanvas::SetUp();
        // Pixel units with y up, from the canvas's bottom-left corner.
        drawing::setTransform(Matrix4::ortho(0.0f, kSize, 0.0f, kSize, -1.0f, 1.0f), Matrix4::identity());
    }
    void TearDown() override {
        if (texture) glDeleteTextures(1, &texture);
        DrawingCanvas::TearDown();
    }

    // A 2x1 texture, nearest filtering: the left texel `left`, the right one `right`.
    void makeTexture(const RGBA& left, const RGBA& right) {
        const unsigned char texels[] = {left[0], left[1], left[2], left[3], right[0], right[1], right[2], right[3]};
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 2, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    // The whole canvas as one fan, texture coordinates from (0, 0) to (1, 1).
    void drawWholeCanvas() {
        const float positions[] = {0, 0, 0, kSize, kSize, kSize, kSize, 0};
        const float texCoords[] = {0, 0, 0, 1, 1, 1, 1, 0};
        drawing::VertexArrays arrays;
        arrays.positions = positions;
        arrays.texCoords = texCoords;
        drawing::drawFan(arrays, 4);
    }
    RGBA pixel(int x, int yFromBottom) const { return canvas.pixelFromTop(x, kSize - 1 - yFromBottom); }

    GLuint texture = 0;
};

TEST_F(DrawingGLTest, FanGoesThroughTheProjectionTimesTheModelView) {
    drawing::setModelView(Matrix4::identity().translated(2.0f, 4.0f, 0.0f).scaled(3.0f, 2.0f, 1.0f));
    drawing::setColour(1.0f, 0.0f, 0.0f, 1.0f);
    const float square[] = {0, 0, 0, 1, 1, 1, 1, 0};
    drawing::VertexArrays arrays;
    arrays.positions = square;
    drawing::drawFan(arrays, 4);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const bool inside = x >= 2 && x < 5 && y >= 4 && y < 6;
            const RGBA expected = inside ? RGBA{255, 0, 0, 255} : RGBA{0, 0, 0, 0};
            EXPECT_EQ(pixel(x, y), expected) << "pixel (" << x << ", " << y << ") from the bottom left should be "
                                             << (inside ? "in" : "outside") << " the moved square";
        }
}

TEST_F(DrawingGLTest, TextureOnUnitZeroIsTintedByTheColourUntilUnbound) {
    makeTexture({200, 100, 50, 255}, {20, 40, 240, 128});
    drawing::bindTexture(0, GL_TEXTURE_2D, texture);
    drawing::setColour(1.0f, 0.5f, 1.0f, 1.0f);
    drawWholeCanvas();
    EXPECT_TRUE(near(pixel(1, 3), {200, 50, 50, 255})) << "left half " << text(pixel(1, 3)) << " is not the texel tinted";
    EXPECT_TRUE(near(pixel(6, 3), {20, 20, 240, 128})) << "right half " << text(pixel(6, 3)) << " is not the texel tinted";

    drawing::unbindTexture(0, GL_TEXTURE_2D);
    drawing::setColour(0.0f, 1.0f, 0.0f, 1.0f);
    drawWholeCanvas();
    EXPECT_EQ(pixel(1, 3), (RGBA{0, 255, 0, 255})) << "without a texture the colour alone is drawn";
}

struct ShadingCase {
    const char* name;
    bool flat;
};

class DrawingShadingGLTest : public DrawingGLTest, public testing::WithParamInterface<ShadingCase> {};

// Two triangles of one quad, one per half along its diagonal, with a colour per corner: flat,
// each triangle shows the colour of its last vertex and nothing else; smooth, the colours blend.
TEST_P(DrawingShadingGLTest, TrianglesTakeTheirLastVertexsColourOnlyWhenFlat) {
    const float positions[] = {0, 0, 0, kSize, kSize, kSize, kSize, 0};
    const float colours[] = {1, 0, 0, 1, 0, 1, 0, 1, 0, 0, 1, 1, 1, 1, 1, 1};
    const unsigned int indices[] = {0, 1, 2, 2, 3, 0};
    drawing::VertexArrays arrays;
    arrays.positions = positions;
    arrays.colours = colours;
    drawing::drawTriangles(arrays, 4, indices, 6, GetParam().flat);
    const RGBA upperLeft = pixel(1, 6), lowerRight = pixel(6, 1);
    if (GetParam().flat) {
        EXPECT_EQ(upperLeft, (RGBA{0, 0, 255, 255})) << "the first triangle is not its last vertex's blue";
        EXPECT_EQ(lowerRight, (RGBA{255, 0, 0, 255})) << "the second triangle is not its last vertex's red";
    } else {
        EXPECT_GT(upperLeft[1], 0) << "smooth colours do not blend: " << text(upperLeft);
        EXPECT_GT(lowerRight[2], 0) << "smooth colours do not blend: " << text(lowerRight);
    }
}

INSTANTIATE_TEST_SUITE_P(Shading, DrawingShadingGLTest,
                         testing::Values(ShadingCase{"flat", true}, ShadingCase{"smooth", false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct WrapCase {
    const char* name;
    GLint wrap;  // 0: the library's clamping to the border
    RGBA outside[2];
};

class DrawingWrapGLTest : public DrawingGLTest, public testing::WithParamInterface<WrapCase> {};

// A 4x1 texture (red, white, white, blue), linear, drawn with s from -0.5 to 1.5 across the
// canvas: the two left columns sample at s -0.375 and -0.125. Clamped to the border, both take
// the edge texel half and the transparent border half, as GL 2.1's GL_CLAMP filters at s = 0;
// the other wrap modes sample where they always do.
TEST_P(DrawingWrapGLTest, CoordinatesPastTheEdgeSampleAsTheWrapModeSays) {
    const unsigned char texels[] = {255, 0, 0, 255, 255, 255, 255, 255, 255, 255, 255, 255, 0, 0, 255, 255};
    const GLint wrap = GetParam().wrap != 0 ? GetParam().wrap : RAVav::profile::clampWrapMode();
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 4, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);

    drawing::bindTexture(0, GL_TEXTURE_2D, texture);
    drawing::setColour(1.0f, 1.0f, 1.0f, 1.0f);
    const float positions[] = {0, 0, 0, kSize, kSize, kSize, kSize, 0};
    const float texCoords[] = {-0.5f, 0, -0.5f, 1, 1.5f, 1, 1.5f, 0};
    drawing::VertexArrays arrays;
    arrays.positions = positions;
    arrays.texCoords = texCoords;
    drawing::drawFan(arrays, 4);
    drawing::unbindTexture(0, GL_TEXTURE_2D);
    for (int x = 0; x < 2; ++x)
        EXPECT_TRUE(near(pixel(x, 3), GetParam().outside[x]))
            << "column " << x << " is " << text(pixel(x, 3)) << ", not " << text(GetParam().outside[x]);
    EXPECT_EQ(pixel(3, 3), (RGBA{255, 255, 255, 255})) << "inside the texture its texels are drawn";
}

INSTANTIATE_TEST_SUITE_P(
    Wraps, DrawingWrapGLTest,
    testing::Values(WrapCase{"clamp", 0, {{128, 0, 0, 128}, {128, 0, 0, 128}}},
                    WrapCase{"clampToEdge", GL_CLAMP_TO_EDGE, {{255, 0, 0, 255}, {255, 0, 0, 255}}},
                    WrapCase{"repeat", GL_REPEAT, {{255, 255, 255, 255}, {0, 0, 255, 255}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DrawingGLTest, EndLeavesNoVertexArrayBufferOrProgramBound) {
    drawWholeCanvas();
    drawing::end();
    GLint vertexArray = -1, arrayBuffer = -1, program = -1;
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vertexArray);
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer);
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    EXPECT_EQ(vertexArray, 0) << "a vertex array object stays bound";
    EXPECT_EQ(arrayBuffer, 0) << "an array buffer stays bound";
    EXPECT_EQ(program, 0) << "a program stays in use";
}

}  // namespace
