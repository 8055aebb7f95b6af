// Plugin::init failing part-way, here at a fisheye shader that does not compile: the scene and
// its entry point are linked into this test, which points a shader source at broken text before
// FF_INSTANTIATEGL. The host gets FF_FAIL, no GL object of the attempt stays alive, and the next
// instantiation works.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <functional>
#include <vector>

#include "Plugin.h"
#include "ScenePictures.h"
#include "ffgl/FFGL.h"
#include "ffglhost/HostFramebuffer.h"
#include "ffglhost/HostTexture.h"

namespace scenetest {
namespace {

// Every name up to this one is looked at: far more than this process ever makes.
constexpr GLuint kHighestName = 1u << 14;

struct LiveObjects {
    std::vector<GLuint> textures, lists, shadersAndPrograms, renderbuffers, framebuffers;
};

std::vector<GLuint> liveNames(const std::function<bool(GLuint)>& isAlive) {
    std::vector<GLuint> names;
    for (GLuint name = 1; name <= kHighestName; ++name)
        if (isAlive(name)) names.push_back(name);
    return names;
}

LiveObjects liveObjects() {
    LiveObjects live;
    live.textures = liveNames([](GLuint n) { return glIsTexture(n) == GL_TRUE; });
    live.lists = liveNames([](GLuint n) { return glIsList(n) == GL_TRUE; });
    live.shadersAndPrograms = liveNames([](GLuint n) { return glIsShader(n) == GL_TRUE || glIsProgram(n) == GL_TRUE; });
    live.renderbuffers = liveNames([](GLuint n) { return glIsRenderbuffer(n) == GL_TRUE; });
    live.framebuffers = liveNames([](GLuint n) { return glIsFramebuffer(n) == GL_TRUE; });
    return live;
}

std::string names(const std::vector<GLuint>& list) {
    std::string text;
    for (GLuint name : list) text += " " + std::to_string(name);
    return text.empty() ? " none" : text;
}

#define EXPECT_SAME_NAMES(before, after, kind, when)                                                            \
    EXPECT_EQ((after).kind, (before).kind) << #kind " alive " << (when) << ":" << names((after).kind) \
                                           << " (before:" << names((before).kind) << ")"

constexpr char kBrokenShader[] = "void main() { gl_FragColor = notDeclaredAnywhere; }";

struct BrokenSource {
    const char* name;
    const char** source;
};

std::ostream& operator<<(std::ostream& out, const BrokenSource& broken) {
    return out << broken.name;
}

FFWord instantiate(FFUInt32 width, FFUInt32 height) {
    FFGLViewportStruct viewport = {0, 0, width, height};
    return plugMain(FF_INSTANTIATEGL, ffAddress(&viewport), nullptr);
}

constexpr Pixel kGrey = {128, 128, 128, 255};

class InitFailure : public ::testing::TestWithParam<BrokenSource> {
protected:
    // The host's input and framebuffer live as long as the suite: the graphics core binds the
    // framebuffer of the last frame while it makes a render target, so a host must not have
    // deleted it when it makes the next instance.
    static void SetUpTestSuite() {
        input = new ffglhost::HostTexture();
        target = new ffglhost::HostFramebuffer();
        ASSERT_TRUE(input->create(plainInput(320, 180, kGrey), false));
        ASSERT_TRUE(target->create(640, 360, false));
    }
    static void TearDownTestSuite() {
        delete input;
        delete target;
    }
    void SetUp() override { ASSERT_EQ(plugMain(FF_INITIALISE, ffNumber(0), nullptr).number, FF_SUCCESS); }
    void TearDown() override { plugMain(FF_DEINITIALISE, ffNumber(0), nullptr); }

    static ffglhost::HostTexture* input;
    static ffglhost::HostFramebuffer* target;
};

ffglhost::HostTexture* InitFailure::input = nullptr;
ffglhost::HostFramebuffer* InitFailure::target = nullptr;

TEST_P(InitFailure, FailsInstantiationLeavesNoGLObjectAndTheNextInstantiationWorks) {
    const char*& source = *GetParam().source;
    const LiveObjects before = liveObjects();
    const char* const good = source;
    source = kBrokenShader;
    const FFWord failed = instantiate(640, 360);
    source = good;
    EXPECT_EQ(failed.number, FF_FAIL) << "FF_INSTANTIATEGL succeeded with a broken " << GetParam().name;
    ASSERT_EQ(failed.address, reinterpret_cast<void*>(uintptr_t(FF_FAIL)));
    const LiveObjects afterFailure = liveObjects();
    EXPECT_SAME_NAMES(before, afterFailure, textures, "after the failed instantiation");
    EXPECT_SAME_NAMES(before, afterFailure, lists, "after the failed instantiation");
    EXPECT_SAME_NAMES(before, afterFailure, shadersAndPrograms, "after the failed instantiation");
    EXPECT_SAME_NAMES(before, afterFailure, renderbuffers, "after the failed instantiation");
    EXPECT_SAME_NAMES(before, afterFailure, framebuffers, "after the failed instantiation");

    const FFWord instance = instantiate(640, 360);
    ASSERT_NE(instance.number, FF_FAIL) << "the instantiation after the failed one fails";
    FFGLTextureStruct inputRecord = input->record();
    FFGLTextureStruct* inputs[] = {&inputRecord};
    ProcessOpenGLStruct frame = {1, inputs, target->id()};
    target->bind();
    EXPECT_EQ(plugMain(FF_PROCESSOPENGL, ffAddress(&frame), instance.address).number, FF_SUCCESS);
    const Comparison drawn = compareComposite(target->read(), globeOver(kGrey), {}, 3);
    EXPECT_EQ(drawn.wrong, 0) << "the instance after the failed one draws wrongly: " << drawn.firstWrong;
    EXPECT_EQ(plugMain(FF_DEINSTANTIATEGL, ffNumber(0), instance.address).number, FF_SUCCESS);

    // The framebuffer object that all render targets share stays for the process.
    const LiveObjects afterExit = liveObjects();
    EXPECT_SAME_NAMES(before, afterExit, textures, "after the working instance's exit");
    EXPECT_SAME_NAMES(before, afterExit, lists, "after the working instance's exit");
    EXPECT_SAME_NAMES(before, afterExit, shadersAndPrograms, "after the working instance's exit");
    EXPECT_SAME_NAMES(before, afterExit, renderbuffers, "after the working instance's exit");
}

INSTANTIATE_TEST_SUITE_P(ShaderSources, InitFailure,
                         ::testing::Values(BrokenSource{"pixelShader", &pixelShader},
                                           BrokenSource{"vertexShader", &vertexShader}),
                         [](const ::testing::TestParamInfo<BrokenSource>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace scenetest
