// Shaders written once for both GL profiles, on the profile the test is built for (the core one
// in PortableShaderGLTestCore): one that uses every name of the prelude draws what it says, and
// the scene's fisheye pass builds with all its uniforms.
#include "DrawingCanvas.h"
#include "gfx/ShaderProgram.h"

extern const char* vertexShader;
extern const char* pixelShader;

using RAVav::Matrix4;
using testsupport::RGBA;
namespace drawing = RAVav::drawing;

namespace {

// Moves the quad by qvTransform, hands the texture coordinates and the colour on, and samples
// the texture on unit 0 through the sampler named texture, times the colour and a tint.
const char* const kVertex =
    "VARYING vec2 coordinates; VARYING vec4 colour;"
    "void main() { gl_Position = qvTransform * qvPosition; coordinates = qvTexCoord; colour = qvColour; }";
const char* const kFragment =
    "VARYING vec2 coordinates; VARYING vec4 colour; uniform sampler2D texture; uniform vec4 tint;"
    "void main() { FRAGMENT_COLOUR = texture2D(texture, coordinates) * colour * tint; }";

using PortableShaderGLTest = DrawingCanvas;

TEST_F(PortableShaderGLTest, ProgramOnThePreludeSamplesTransformsAndTints) {
    const unsigned char texel[] = {200, 100, 240, 255};
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);

    RAVav::ShaderProgram program;
    ASSERT_TRUE(program.loadPortable(kVertex, kFragment)) << "a program on the prelude does not build";
    program.bind();
    EXPECT_TRUE(program.setInt("texture", 0)) << "the sampler named texture is not found";
    const float tint[] = {1.0f, 1.0f, 0.5f, 1.0f};
    EXPECT_TRUE(program.setVec4("tint", tint));
    drawing::bindTexture(0, GL_TEXTURE_2D, texture);
    drawing::setColour(0.5f, 1.0f, 1.0f, 1.0f);
    // The left half of the canvas in clip space, drawn as the right half through the transform.
    drawing::setTransform(Matrix4::identity(), Matrix4::identity().translated(1.0f, 0.0f, 0.0f));
    const float positions[] = {-1, -1, -1, 1, 0, 1, 0, -1};
    const float texCoords[] = {0, 0, 0, 1, 1, 1, 1, 0};
    drawing::VertexArrays arrays;
    arrays.positions = positions;
    arrays.texCoords = texCoords;
    drawing::drawFan(arrays, 4);
    drawing::unbindTexture(0, GL_TEXTURE_2D);
    program.unbind();
    glDeleteTextures(1, &texture);

    const RGBA right = canvas.pixelFromTop(6, 3), left = canvas.pixelFromTop(1, 3);
    EXPECT_NEAR(right[0], 100, 1) << "red is not the texel's times the colour's half";
    EXPECT_NEAR(right[1], 100, 1);
    EXPECT_NEAR(right[2], 120, 1) << "blue is not the texel's times the tint's half";
    EXPECT_EQ(right[3], 255);
    EXPECT_EQ(left, (RGBA{0, 0, 0, 0})) << "the transform did not move the quad to the right half";
}

TEST_F(PortableShaderGLTest, FisheyePassBuildsWithItsUniforms) {
    RAVav::ShaderProgram program;
    ASSERT_TRUE(program.loadPortable(vertexShader, pixelShader)) << "the fisheye pass does not build";
    for (const char* uniform : {"texture", "fishy", "maxCoords"})
        EXPECT_NE(program.getUniformLocation(uniform), -1) << "the fisheye pass has no uniform " << uniform;
}

}  // namespace
