// ShaderProgram on real GL: the texts GL receives, the objects left by failing compiles and
// links, uniforms proven by drawn pixels, and the texture-unit record of setTexture / unbind.
#include "gfx/GLEntryPoints.h"
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "gfx/CaseName.h"
#include "gfx/ShaderFolder.h"
#include "gfx/ShaderGLSupport.h"
#include "gfx/ShaderProgram.h"
#include "gfx/Texture.h"

using RAVav::ShaderProgram;
using RAVav::Texture;
using shadertest::expectNoGLError;
using shadertest::shaderSource;

namespace {

// Neither source has a version line, so whatever precedes them in GL was added by the load. The
// vertex stage passes positions through, which lets the full-frame quad cover the target.
const char* const kVertex = "void main() { gl_Position = gl_Vertex; }";
const char* const kFragment = "void main() { gl_FragColor = vec4(1.0); }";

// One glGetError call reports and clears a single flag, so the queue is empty only once
// GL_NO_ERROR comes back.
void drainGLErrors() {
    while (glGetError() != GL_NO_ERROR) {
    }
}

// ---- texts handed to GL ----

struct StageTextCase {
    // Becomes the test's name through caseName, so it has to be unique within its suite and made
    // of letters, digits and underscores.
    const char* name;
    // Null and "" are different inputs: null adds nothing, while "" still adds its line feed.
    const char* preamble;
    std::string sourcePrefix;  // put before the sources handed to loadString
    std::string prefix;        // expected before the sources in what GL receives
};

class StageText : public testing::TestWithParam<StageTextCase> {};

// The expected text is exact, so an extra or lost line feed fails. With the preamble "#define
// LEVEL 0.5" and a source that opens with its own version line, GL must get that line, then the
// define, then main: the preamble goes between the two parts of the source, since GLSL wants
// #version ahead of all other code.
TEST_P(StageText, BothStagesReceiveVersionLineAndPreambleBeforeTheirSource) {
    ShaderProgram program;
    const std::string vertex = GetParam().sourcePrefix + kVertex;
    const std::string fragment = GetParam().sourcePrefix + kFragment;
    ASSERT_TRUE(program.loadString(vertex.c_str(), fragment.c_str(), GetParam().preamble));
    EXPECT_EQ(shaderSource(program.vertexShaderId), GetParam().prefix + kVertex);
    EXPECT_EQ(shaderSource(program.fragmentShaderId), GetParam().prefix + kFragment);
    expectNoGLError("loadString");
}

INSTANTIATE_TEST_SUITE_P(ShaderProgram, StageText,
                         testing::Values(StageTextCase{"no_preamble", nullptr, "", "#version 120\n\n"},
                                         StageTextCase{"empty_preamble_adds_an_empty_line", "", "",
                                                       "#version 120\n\n\n"},
                                         StageTextCase{"preamble_follows_the_version_line", "#define LEVEL 0.5", "",
                                                       "#version 120\n\n#define LEVEL 0.5\n"},
                                         // An expanded file or a generated constant: one version line.
                                         StageTextCase{"source_version_line_is_not_repeated", "#define LEVEL 0.5",
                                                       "#version 120\n\n", "#version 120\n\n#define LEVEL 0.5\n"}),
                         caseName<StageTextCase>);

TEST(ShaderProgram, LoadCompilesTheExpandedFiles) {
    ShaderFolder folder;
    folder.write("common.glsl", "uniform vec4 tint;\n");
    folder.write("flat.vert", "void main() { gl_Position = gl_Vertex; }\n");
    folder.write("flat.frag", "#include \"common.glsl\"\nvoid main() { gl_FragColor = tint; }\n");

    ShaderProgram program;
    ASSERT_TRUE(program.load("flat.vert", "flat.frag"));
    EXPECT_EQ(shaderSource(program.vertexShaderId), "#version 120\n\nvoid main() { gl_Position = gl_Vertex; }\n");
    // Two line feeds follow the declaration: one from common.glsl itself and one that ended the
    // directive's line, which expansion keeps.
    EXPECT_EQ(shaderSource(program.fragmentShaderId),
              "#version 120\n\nuniform vec4 tint;\n\nvoid main() { gl_FragColor = tint; }\n");
    // GL gives a location only to uniforms the linked program uses, so anything but -1 shows that
    // the declaration was compiled and that main reads it.
    EXPECT_NE(program.getUniformLocation("tint"), -1) << "the included declaration did not reach the program";
    expectNoGLError("load");
}

// ---- failing builds ----

struct BuildFailureCase {
    const char* name;
    // A plain function pointer is enough because the lambdas in the table capture nothing; they
    // reach the sources through the constants above.
    bool (*build)(ShaderProgram&);
    // The three flags say which GL names are nonzero after the failed build, not which stages
    // compiled: a shader that fails to compile still has its name.
    bool vertexMade;
    bool fragmentMade;
    bool programMade;
};

class BuildFailure : public testing::TestWithParam<BuildFailureCase> {};

// A failed build does not clean up after itself. The names stay in the program until release,
// which must delete them, set the fields to 0 and allow a second call.
TEST_P(BuildFailure, LeavesTheObjectsMadeSoFarUntilRelease) {
    ShaderFolder folder;
    folder.write("good.vert", kVertex);
    folder.write("good.frag", kFragment);
    folder.write("bad.frag", "void main() { gl_FragColor = ; }");

    ShaderProgram program;
    EXPECT_FALSE(GetParam().build(program));
    EXPECT_EQ(program.vertexShaderId != 0, GetParam().vertexMade) << "vertex shader name " << program.vertexShaderId;
    EXPECT_EQ(program.fragmentShaderId != 0, GetParam().fragmentMade)
        << "fragment shader name " << program.fragmentShaderId;
    EXPECT_EQ(program.programId != 0, GetParam().programMade) << "program name " << program.programId;
    // Just the link failure gets here with a program. For the other cases the name is 0, and
    // asking GL about it would raise an error that the check below would report.
    if (program.programId) {
        // Starts as GL_TRUE so that a query that writes nothing fails the test.
        GLint linked = GL_TRUE;
        glGetProgramiv(program.programId, GL_LINK_STATUS, &linked);
        EXPECT_EQ(linked, GL_FALSE);
    }
    expectNoGLError("the failed build");

    EXPECT_TRUE(program.bind()) << "bind answers true whatever the link did";
    // Making an unlinked program current is a GL error, which bind does not report in its result.
    // It is expected here and must not reach the error check after release.
    drainGLErrors();
    program.unbind();

    // Release sets the fields to 0, so the names are copied first to ask GL about them afterwards.
    const GLuint vertex = program.vertexShaderId;
    const GLuint fragment = program.fragmentShaderId;
    const GLuint linked = program.programId;
    program.release();
    EXPECT_EQ(program.vertexShaderId, 0u);
    EXPECT_EQ(program.fragmentShaderId, 0u);
    EXPECT_EQ(program.programId, 0u);
    // A deleted shader stays a shader for GL while it is attached to a program, so after a failed
    // link this also shows that release ended the attachment. Names that were never made are 0 and
    // skip the query.
    EXPECT_FALSE(vertex && glIsShader(vertex)) << "vertex shader not deleted";
    EXPECT_FALSE(fragment && glIsShader(fragment)) << "fragment shader not deleted";
    EXPECT_FALSE(linked && glIsProgram(linked)) << "program not deleted";
    // The second call finds all names at 0 and must raise no error.
    program.release();
    expectNoGLError("release");
}

// The flags follow the order of the build: vertex stage, fragment stage, link. A broken preamble
// would spoil both stages, but the vertex stage fails first and no fragment shader is made. A
// missing file still leaves that stage's shader behind, whereas a null source stops loadString
// before any object exists. A vertex shader without main compiles and fails only at the link, so
// it alone leaves a program.
INSTANTIATE_TEST_SUITE_P(
    ShaderProgram, BuildFailure,
    testing::Values(
        BuildFailureCase{"vertex_does_not_compile",
                         [](ShaderProgram& p) { return p.loadString("void main() { gl_Position = ; }", kFragment, nullptr); },
                         true, false, false},
        BuildFailureCase{"fragment_does_not_compile",
                         [](ShaderProgram& p) { return p.loadString(kVertex, "void main() { x; }", nullptr); }, true,
                         true, false},
        BuildFailureCase{"link_fails_without_vertex_main",
                         [](ShaderProgram& p) { return p.loadString("void notMain() {}", kFragment, nullptr); }, true,
                         true, true},
        BuildFailureCase{"preamble_breaks_both_stages",
                         [](ShaderProgram& p) { return p.loadString(kVertex, kFragment, "#error broken"); }, true,
                         false, false},
        BuildFailureCase{"null_source", [](ShaderProgram& p) { return p.loadString(nullptr, kFragment, nullptr); },
                         false, false, false},
        BuildFailureCase{"vertex_file_missing",
                         [](ShaderProgram& p) { return p.load("missing.vert", "good.frag"); }, true, false, false},
        BuildFailureCase{"fragment_file_missing",
                         [](ShaderProgram& p) { return p.load("good.vert", "missing.frag"); }, true, true, false},
        BuildFailureCase{"fragment_file_does_not_compile",
                         [](ShaderProgram& p) { return p.load("good.vert", "bad.frag"); }, true, true, false}),
    caseName<BuildFailureCase>);

// ---- uniforms, proven by a draw ----

// A 3×3 picture of one colour: padded to 4×4 where GL lacks non-power-of-two textures.
bool createPicture(Texture& texture, std::array<unsigned char, 4> rgba) {
    // Nine RGBA texels, 36 bytes in all. They share one colour, so a test need not care which of
    // them its lookup hits.
    std::vector<unsigned char> pixels;
    for (int i = 0; i < 9; ++i) pixels.insert(pixels.end(), rgba.begin(), rgba.end());
    return texture.create(pixels.data(), 3, 3, Texture::FORMAT_A8B8G8R8, 1);
}

struct UniformCase {
    const char* name;
    const char* declaration;
    // An expression pasted after "gl_FragColor = ", so it has to be a vec4 and carries no
    // semicolon.
    const char* colour;  // what the fragment shader writes
    // Called while the program is bound. Only the setTexture case uses the picture.
    bool (*set)(ShaderProgram&, Texture& picture);
    // Channel bytes from 0 to 255, the shader's value times 255.
    std::array<int, 4> expected;
};

class UniformDraw : public testing::TestWithParam<UniformCase> {};

// Setting a uniform can succeed and still send the wrong value, so the value is followed to the
// framebuffer: the declaration and colour are built into a fragment shader, the setter runs, the
// quad is drawn and each pixel is compared.
TEST_P(UniformDraw, DrawnColourShowsTheUniformArrived) {
    const std::string fragment =
        std::string(GetParam().declaration) + "\nvoid main() { gl_FragColor = " + GetParam().colour + "; }";
    ShaderProgram program;
    ASSERT_TRUE(program.loadString(kVertex, fragment.c_str(), nullptr));
    Texture picture;
    Texture decoy;
    ASSERT_TRUE(createPicture(picture, {10, 200, 60, 255}));
    // Left bound to unit 0 by create: a sampler still reading unit 0 would show it.
    ASSERT_TRUE(createPicture(decoy, {255, 0, 255, 255}));
    shadertest::SmallFramebuffer target;
    ASSERT_TRUE(target.isComplete());

    ASSERT_TRUE(program.bind());
    // The setter has to run between bind and the draw, because glUniform calls act on the current
    // program.
    EXPECT_TRUE(GetParam().set(program, picture));
    shadertest::drawFullFrameQuad();
    program.unbind();
    expectNoGLError("the draw");

    for (const auto& pixel : target.pixels()) {
        for (int c = 0; c < 4; ++c) {
            // One step of tolerance covers the driver's rounding: 0.5 becomes 127.5, which may be
            // stored as 127 or 128.
            ASSERT_NEAR(pixel[c], GetParam().expected[c], 1)
                << "channel " << c << " of the drawn colour is wrong: the uniform did not arrive as set";
        }
    }
}

// Elements 12 to 15 are the fourth column, and multiplying by (0, 0, 0, 1) picks out just that:
// 0.25, 0.5, 0.75, 1, drawn as 64, 128, 191, 255. Were the matrix transposed, elements 3, 7, 11
// and 15 would come out instead and draw 230, 230, 230, 255.
const float kColumnMajor[16] = {0, 0, 0, 0.9f, 0, 0, 0, 0.9f, 0, 0, 0, 0.9f, 0.25f, 0.5f, 0.75f, 1};
// The fourth columns differ: (0, 0, 1, 1) in the first matrix and (1, 0.5, 0, 1) in the second.
// The shader reads the second, so blue would mean the first had been used, and black that only one
// matrix was sent.
const float kTwoMatrices[32] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1,
                                0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0.5f, 0, 1};

// Each expected byte is the value times 255, rounded: the count 3 gives 3 / 4 = 0.75, 191.25 and
// so 191. No value set is zero, which is what a uniform holds after linking, so a setter that
// sends nothing shows up as a dark channel. The texture goes to unit 2, away from the magenta
// decoy on unit 0.
INSTANTIATE_TEST_SUITE_P(
    ShaderProgram, UniformDraw,
    testing::Values(
        UniformCase{"setInt", "uniform int count;", "vec4(float(count) / 4.0, 0.0, 0.0, 1.0)",
                    [](ShaderProgram& p, Texture&) { return p.setInt("count", 3); }, {191, 0, 0, 255}},
        UniformCase{"setFloat", "uniform float level;", "vec4(0.0, level, 0.0, 1.0)",
                    [](ShaderProgram& p, Texture&) { return p.setFloat("level", 0.5f); }, {0, 128, 0, 255}},
        UniformCase{"setVec2", "uniform vec2 pair;", "vec4(pair, 0.0, 1.0)",
                    [](ShaderProgram& p, Texture&) {
                        const float v[] = {0.25f, 0.75f};
                        return p.setVec2("pair", v);
                    },
                    {64, 191, 0, 255}},
        UniformCase{"setVec3", "uniform vec3 triple;", "vec4(triple, 1.0)",
                    [](ShaderProgram& p, Texture&) {
                        const float v[] = {1.0f, 0.5f, 0.25f};
                        return p.setVec3("triple", v);
                    },
                    {255, 128, 64, 255}},
        UniformCase{"setVec4", "uniform vec4 tint;", "tint",
                    [](ShaderProgram& p, Texture&) {
                        const float v[] = {0.2f, 0.4f, 0.6f, 0.8f};
                        return p.setVec4("tint", v);
                    },
                    {51, 102, 153, 204}},
        UniformCase{"setFloatArray", "uniform float weights[3];", "vec4(weights[0], weights[1], weights[2], 1.0)",
                    [](ShaderProgram& p, Texture&) {
                        const float v[] = {0.1f, 0.5f, 0.9f};
                        return p.setFloatArray("weights", v, 3);
                    },
                    {26, 128, 230, 255}},
        // The fourth column comes out only if the values are taken column-major, untransposed.
        UniformCase{"setMatrix4x4", "uniform mat4 transform;", "transform * vec4(0.0, 0.0, 0.0, 1.0)",
                    [](ShaderProgram& p, Texture&) { return p.setMatrix4x4("transform", kColumnMajor); },
                    {64, 128, 191, 255}},
        UniformCase{"setMatrix4x4Array", "uniform mat4 transforms[2];", "transforms[1] * vec4(0.0, 0.0, 0.0, 1.0)",
                    [](ShaderProgram& p, Texture&) { return p.setMatrix4x4Array("transforms", kTwoMatrices, 2); },
                    {255, 128, 0, 255}},
        UniformCase{"setTexture", "uniform sampler2D picture;", "texture2D(picture, vec2(0.25))",
                    [](ShaderProgram& p, Texture& picture) { return p.setTexture("picture", &picture, 2); },
                    {10, 200, 60, 255}}),
    caseName<UniformCase>);

// ---- uniforms the program lacks, and the texture-unit record ----

struct UnitState {
    // Whether GL_TEXTURE_2D is enabled on the unit, a separate piece of state from the texture
    // bound there; the tests check both.
    bool enabled;
    GLint texture;
};

// Enable flag and binding are read from the active unit, so the wanted unit is made active for the
// query. The earlier one is put back, otherwise the tests' own checks of the active unit would see
// this helper's choice.
UnitState unitState(int unit) {
    GLint active = 0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
    glActiveTexture(GL_TEXTURE0 + unit);
    UnitState state{glIsEnabled(GL_TEXTURE_2D) == GL_TRUE, 0};
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &state.texture);
    glActiveTexture(active);
    return state;
}

int activeUnit() {
    GLint active = 0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
    // GL reports the enum, not an index: GL_TEXTURE3 minus GL_TEXTURE0 gives 3.
    return active - GL_TEXTURE0;
}

GLint currentProgram() {
    GLint program = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    return program;
}

// Gives each test a linked program with one live sampler and two uniforms that the compiler drops,
// plus two textures to move between units.
class ProgramWithSampler : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(program.loadString(kVertex,
                                       "uniform sampler2D picture; uniform sampler2D spare; uniform float unused;\n"
                                       "void main() { gl_FragColor = texture2D(picture, vec2(0.5)); }",
                                       nullptr));
        // The tests of missing uniforms depend on these two being gone. If a compiler keeps them,
        // the fixture fails here and the test body does not run.
        ASSERT_EQ(program.getUniformLocation("spare"), -1) << "the compiler kept an unused sampler";
        ASSERT_EQ(program.getUniformLocation("unused"), -1) << "the compiler kept an unused uniform";
        ASSERT_TRUE(createPicture(picture, {1, 2, 3, 4}));
        ASSERT_TRUE(createPicture(other, {5, 6, 7, 8}));
    }
    void TearDown() override {
        // The record holds plain pointers to the textures, which are declared after the program
        // and so destroyed before it. Unbinding here empties the record while they still exist,
        // even when a test stopped halfway.
        program.unbind();
        // Units that a test leaves bound must not outlive the textures in the sampler table.
        Texture::resetAllSamplers();
        expectNoGLError("the test");
    }

    void expectUnitHolds(int unit, const Texture& texture, const char* why) {
        const UnitState state = unitState(unit);
        EXPECT_TRUE(state.enabled) << "unit " << unit << " has GL_TEXTURE_2D disabled: " << why;
        EXPECT_EQ(state.texture, static_cast<GLint>(texture.glId)) << "unit " << unit << " holds another texture: " << why;
    }
    void expectUnitFree(int unit, const char* why) {
        const UnitState state = unitState(unit);
        EXPECT_FALSE(state.enabled) << "unit " << unit << " still has GL_TEXTURE_2D enabled: " << why;
        EXPECT_EQ(state.texture, 0) << "unit " << unit << " still holds a texture: " << why;
    }

    ShaderProgram program;
    Texture picture;
    Texture other;
};

// Follows one texture through the whole cycle: bind makes the program current, setTexture fills
// unit 3, points the sampler at it and records the texture, and unbind undoes the unit, the record
// and the current program.
TEST_F(ProgramWithSampler, SetTextureBindsItsUnitAndUnbindFreesIt) {
    ASSERT_TRUE(program.bind());
    EXPECT_EQ(currentProgram(), static_cast<GLint>(program.programId));
    ASSERT_TRUE(program.setTexture("picture", &picture, 3));
    EXPECT_EQ(activeUnit(), 3) << "setTexture leaves its unit active";
    expectUnitHolds(3, picture, "after setTexture");
    // Starts at -1, which is no unit, so a query that writes nothing cannot pass.
    GLint sampler = -1;
    glGetUniformiv(program.programId, program.getUniformLocation("picture"), &sampler);
    EXPECT_EQ(sampler, 3) << "the sampler does not read the unit the texture went to";
    EXPECT_EQ(program.boundTextures, std::vector<Texture*>{&picture});

    program.unbind();
    expectUnitFree(3, "after unbind");
    EXPECT_EQ(activeUnit(), 0);
    EXPECT_EQ(currentProgram(), 0) << "unbind leaves a program current";
    EXPECT_TRUE(program.boundTextures.empty());
    // The texture itself remembers its unit, and -1 stands for none.
    EXPECT_EQ(picture.samplerUnit, -1);
}

// The record does not merge duplicates, so unbind meets the picture again after its unit has been
// freed. That second pass must not disturb anything: unit 1 ends up free and unit 0 active.
TEST_F(ProgramWithSampler, SameTextureOnOneUnitTwiceIsRecordedTwice) {
    program.bind();
    ASSERT_TRUE(program.setTexture("picture", &picture, 1));
    ASSERT_TRUE(program.setTexture("picture", &picture, 1));
    EXPECT_EQ(program.boundTextures, (std::vector<Texture*>{&picture, &picture}));
    program.unbind();
    expectUnitFree(1, "the texture was recorded twice on it");
    EXPECT_EQ(activeUnit(), 0);
}

// A texture remembers one unit, so moving it from 1 to 2 overwrites the 1. Both records then lead
// unbind to unit 2, and unit 1 keeps its binding until the fixture resets the samplers.
TEST_F(ProgramWithSampler, TextureMovedToASecondUnitStaysBoundOnTheFirst) {
    program.bind();
    ASSERT_TRUE(program.setTexture("picture", &picture, 1));
    ASSERT_TRUE(program.setTexture("picture", &picture, 2));
    program.unbind();
    expectUnitFree(2, "the texture's later unit");
    expectUnitHolds(1, picture, "the texture remembers only its later unit");
}

TEST_F(ProgramWithSampler, BindForgetsTexturesSetBeforeIt) {
    program.bind();
    ASSERT_TRUE(program.setTexture("picture", &picture, 1));
    // The second bind empties the record but leaves the units as they are, so the picture stays on
    // unit 1 with nothing left to free it on unbind.
    program.bind();
    EXPECT_TRUE(program.boundTextures.empty());
    program.unbind();
    expectUnitHolds(1, picture, "set before the last bind, so unbind does not know it");
}

TEST_F(ProgramWithSampler, MissingSamplerBindsAndRecordsNothing) {
    // Bound directly and not through the program, so it never enters the record.
    other.bind(2);
    program.bind();
    // The first name was never declared and the second was declared but dropped by the compiler;
    // both must be refused before any unit changes. Unit 4 starts out free and unit 2 taken, so a
    // stray bind or a stray release would show.
    for (const char* name : {"never", "spare"}) {
        EXPECT_FALSE(program.setTexture(name, &picture, 4)) << name;
        EXPECT_FALSE(program.setTexture(name, &other, 2)) << name;
    }
    // Here the sampler exists, so it is the null texture that makes the call fail.
    EXPECT_FALSE(program.setTexture("picture", nullptr, 4));
    EXPECT_TRUE(program.boundTextures.empty());
    EXPECT_EQ(picture.samplerUnit, -1);
    expectUnitFree(4, "setTexture on a missing sampler");
    program.unbind();
    expectUnitHolds(2, other, "bound elsewhere; unbind must not touch it");
}

// GL silently ignores a glUniform call at location -1, so the setter's false result is the only
// sign that a name is missing or was dropped.
TEST_F(ProgramWithSampler, SettersOfMissingOrRemovedUniformsFail) {
    // The largest reader is setMatrix4x4Array, which takes two matrices of 16 floats, hence 32.
    // The first is 1 and the rest are zero.
    const float values[32] = {1};
    // The lambdas give all setters one signature, so a single loop can try each of them; setInt
    // has no use for the floats and passes its own 1.
    const std::vector<std::pair<const char*, bool (*)(ShaderProgram&, const char*, const float*)>> setters = {
        {"setInt", [](ShaderProgram& p, const char* n, const float*) { return p.setInt(n, 1); }},
        {"setFloat", [](ShaderProgram& p, const char* n, const float* v) { return p.setFloat(n, v[0]); }},
        {"setVec2", [](ShaderProgram& p, const char* n, const float* v) { return p.setVec2(n, v); }},
        {"setVec3", [](ShaderProgram& p, const char* n, const float* v) { return p.setVec3(n, v); }},
        {"setVec4", [](ShaderProgram& p, const char* n, const float* v) { return p.setVec4(n, v); }},
        {"setFloatArray", [](ShaderProgram& p, const char* n, const float* v) { return p.setFloatArray(n, v, 3); }},
        {"setMatrix4x4", [](ShaderProgram& p, const char* n, const float* v) { return p.setMatrix4x4(n, v); }},
        {"setMatrix4x4Array",
         [](ShaderProgram& p, const char* n, const float* v) { return p.setMatrix4x4Array(n, v, 2); }},
    };
    program.bind();
    for (const char* name : {"never", "unused"}) {
        EXPECT_EQ(program.getUniformLocation(name), -1) << name;
        for (const auto& [setter, set] : setters) EXPECT_FALSE(set(program, name, values)) << setter << " of " << name;
    }
    expectNoGLError("setters of missing uniforms");
}

TEST_F(ProgramWithSampler, UnimplementedSettersFailWithoutTouchingGL) {
    program.bind();
    int data = 1;
    // The sampler does exist, so the failure comes from the setter and not from the name. Both
    // calls carry the value 1, which would show if it reached GL, because a sampler reads 0 after
    // linking.
    EXPECT_FALSE(program.setBool("picture", true));
    EXPECT_FALSE(program.setValue("picture", &data, 1));
    GLint sampler = -1;
    glGetUniformiv(program.programId, program.getUniformLocation("picture"), &sampler);
    EXPECT_EQ(sampler, 0) << "an unimplemented setter changed the sampler";
    EXPECT_EQ(currentProgram(), static_cast<GLint>(program.programId));
}

}  // namespace
