/*
 * Runs a plug-in module through a headless host for the tests. Control goes from the loaded
 * library to a session opened on it, then to layers instantiated in that session, and a frame is
 * drawn by moving the session's clock on and processing each layer into its own framebuffer.
 * Setting up only loads and identifies the module, so a test has to call open before addLayer or
 * any drawing. Layers and session are built on the library, so they are dropped in the reverse
 * order, layers first, before it is unloaded.
 */
#include "FrostmirthHost.h"

#include "../extras/ModuleUnderTest.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace scenetest {

namespace {

// With FROSTMIRTH_SCENE_FRAMES naming a folder, every frame a layer draws is written there as
// "<suite>.<test>.<frame>.<layer>.rgba" (two 32-bit sizes, then the RGBA rows), so that the
// frames of two builds can be compared pixel for pixel (tests/scene/compare_frames.py).
void keepFrame(const ffglhost::HostFramebuffer& target, int frameNumber, size_t layer) {
    // Read once per process: changing the variable after the first drawn frame has no effect.
    static const char* folder = std::getenv("FROSTMIRTH_SCENE_FRAMES");
    if (folder == nullptr || *folder == '\0') return;
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "." + test->name();
    // Parameterised tests have slashes in their names, which would be taken for folders in the
    // path: "Outputs/Suite.Test/0" becomes "Outputs_Suite.Test_0".
    std::replace(name.begin(), name.end(), '/', '_');
    const std::string path = std::string(folder) + "/" + name + "." + std::to_string(frameNumber) + "." +
                             std::to_string(layer) + ".rgba";
    const Image frame = target.read();
    FILE* file = std::fopen(path.c_str(), "wb");
    // Returns from this helper only; the test is marked as failed, but draw carries on.
    ASSERT_NE(file, nullptr) << "cannot write " << path;
    const int32_t size[2] = {frame.width, frame.height};
    std::fwrite(size, sizeof size, 1, file);
    std::fwrite(frame.rgba.data(), 1, frame.rgba.size(), file);
    std::fclose(file);
}

}  // namespace

void FrostmirthFixture::SetUp() {
    ASSERT_TRUE(library.load(testsupport::moduleUnderTest(FROSTMIRTH_PLUGIN)) && library.identify()) << library.error();
}

void FrostmirthFixture::TearDown() {
    layers.clear();
    session.reset();
    library.unload();
}

void FrostmirthFixture::reload() {
    layers.clear();
    session.reset();
    library.unload();
    ASSERT_TRUE(library.load(testsupport::moduleUnderTest(FROSTMIRTH_PLUGIN)) && library.identify()) << library.error();
}

void FrostmirthFixture::open(int profile, double fps) {
    session = std::make_unique<ffglhost::HostSession>(library, ffglhost::hostProfileFor(library.generation(), profile), fps);
    ASSERT_TRUE(session->open()) << "host " << profile << " could not open the plug-in";
}

Layer* FrostmirthFixture::addLayer(int width, int height, const Image& input) {
    auto layer = std::make_unique<Layer>(library);
    // The steps stop at the first failure, and the unfinished layer is then freed without entering
    // the list.
    const bool made = session->makeInputTexture(layer->input, input) && layer->target.create(width, height, false) &&
                      session->instantiate(layer->instance, {0, 0, FFUInt32(width), FFUInt32(height)});
    EXPECT_TRUE(made) << "no " << width << "x" << height << " instance: " << ::testing::PrintToString(library.failures());
    if (!made) return nullptr;
    layers.push_back(std::move(layer));
    // The pointer stays valid as more layers are added, because the list holds owning pointers;
    // reload and TearDown end it.
    return layers.back().get();
}

void FrostmirthFixture::advance() {
    session->advanceFrame();
}

bool FrostmirthFixture::draw() {
    for (size_t i = 0; i < layers.size(); ++i) {
        Layer& layer = *layers[i];
        if (!session->processFrame(layer.instance, {&layer.input}, layer.target)) {
            ADD_FAILURE() << "FF_PROCESSOPENGL failed at " << session->currentTime() << " s";
            return false;
        }
        keepFrame(layer.target, drawnFrames, i);
    }
    // Not reset by reload, so frames drawn afterwards get new file names instead of overwriting
    // earlier ones.
    ++drawnFrames;
    return true;
}

bool FrostmirthFixture::renderFrame() {
    advance();
    return draw();
}

// At 60 frames per second and a goal of 1 s the limit is about 0.9917 s: frame 59 (0.9833 s) still
// leads to another, frame 60 ends the loop.
bool FrostmirthFixture::renderUntil(double seconds) {
    // Half a frame's slack: the session's time is a frame count divided by the frame rate.
    while (session->currentTime() < seconds - 0.5 / session->framesPerSecond())
        if (!renderFrame()) return false;
    return true;
}

bool FrostmirthFixture::pressShake(Layer& layer) {
    return layer.instance.setParameter(kShake, 1.0f);
}

bool FrostmirthFixture::releaseShake(Layer& layer) {
    return layer.instance.setParameter(kShake, 0.0f);
}

// The parameter changes after the clock moves and before the draw, so each change is first seen at
// the new frame's time. On a failed press or draw, shakeTime is left unwritten.
bool FrostmirthFixture::shakeOverTwoFrames(Layer& layer, double& shakeTime) {
    advance();
    if (!pressShake(layer) || !draw()) return false;
    shakeTime = session->currentTime();
    advance();
    return releaseShake(layer) && draw();
}

Image FrostmirthFixture::picture(const Layer& layer) const {
    return layer.target.read();
}

}  // namespace scenetest
