// A header that the shaderheader tool generated at build time from fixtures/shader_header_quotes
// (lines with quotes and backslashes) compiles, its constants hold the expanded texts, and
// loadString builds a working program from them.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>

#include "QuotedShaders.h"
#include "gfx/ShaderGLSupport.h"
#include "gfx/ShaderProgram.h"

namespace {

// Both stages include this text, so it stands in both constants. Its own last line feed is
// followed by the one that ended the include line, hence the "\n" before each main below.
const std::string kHelper =
    "// helper from C:\\shaders\\quote_helpers.glsl, \"quoted\" twice: \"\"\n"
    "float helper() { return 1.0; }\n";

// A constant is the expanded text followed by the comment that closes it.
const std::string kVertexConstant =
    "#version 120\n\n"
    "// vertex stage of the \"quoted\" pair: a \\ and a \" must reach GL unchanged\n" +
    kHelper + "\nvoid main() { gl_Position = gl_Vertex * helper(); }\n//end";
const std::string kFragmentConstant =
    "#version 120\n\n"
    "// fragment stage: \"\\n\" in a comment stays two characters\n" +
    kHelper + "\nvoid main() { gl_FragColor = vec4(helper()); }\n//end";

TEST(ShaderHeader, GeneratedConstantsHoldTheExpandedTextsByteForByte) {
    EXPECT_EQ(std::string(quotedVert), kVertexConstant);
    EXPECT_EQ(std::string(quotedFrag), kFragmentConstant);

    // The files are named relative to their folder, so the test has to work from there. The old
    // directory is put back before the assertion, because a failing ASSERT returns at once and
    // would leave later tests in the wrong place.
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(QUOTED_SHADERS_DIR);
    std::string vertex;
    std::string fragment;
    const bool expanded = RAVav::ShaderProgram::createShaderString(vertex, "quoted.vert") &&
                          RAVav::ShaderProgram::createShaderString(fragment, "quoted.frag");
    std::filesystem::current_path(previous);
    ASSERT_TRUE(expanded);
    // Expansion does not write the closing comment; it belongs to the header's constants alone, so
    // it is added here before comparing.
    EXPECT_EQ(std::string(quotedVert), vertex + "//end") << "the header differs from the expansion it was made from";
    EXPECT_EQ(std::string(quotedFrag), fragment + "//end") << "the header differs from the expansion it was made from";
}

TEST(ShaderHeader, GeneratedConstantsBuildAProgramThatDraws) {
    RAVav::ShaderProgram program;
    ASSERT_TRUE(program.loadString(quotedVert, quotedFrag, nullptr));
    EXPECT_EQ(shadertest::shaderSource(program.vertexShaderId), quotedVert)
        << "the constant already holds the version line; GL must get it once";

    shadertest::SmallFramebuffer target;
    ASSERT_TRUE(target.isComplete());
    program.bind();
    shadertest::drawFullFrameQuad();
    program.unbind();
    shadertest::expectNoGLError("drawing with the generated shaders");
    // The helper returns 1.0, so positions stay as given and every channel is 1.0, stored as 255.
    // The target was cleared to zeros, so a pixel the quad missed fails too.
    for (const auto& pixel : target.pixels()) {
        ASSERT_EQ(pixel, (std::array<int, 4>{255, 255, 255, 255})) << "the generated fragment shader did not draw white";
    }
}

}  // namespace
