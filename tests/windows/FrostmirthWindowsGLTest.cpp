// A Frostmirth DLL in a Windows host process: loaded with LoadLibrary, drawing into the host's
// own framebuffer object in the WGL context of a hidden window, a compatibility context for the
// module of FFGL 1.5 hosts, an OpenGL 4.1 core one for the module of FFGL 2 hosts. What the
// module says of itself is FROSTMIRTH_MODULE_ID and FROSTMIRTH_API_MAJOR / _MINOR. A Windows
// module reads the real clock (the host cannot replace it), so the checks here hold whatever the
// time between calls.
#include "FrostmirthHost.h"
#include "QuadrantCross.h"
#include "ffglhost/CurrentGLProfile.h"
#include "ffglhost/GLNameCensus.h"
#include "ffglhost/GLStateSnapshot.h"

#include <windows.h>

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

namespace scenetest {
namespace {

constexpr Pixel kGrey = {128, 128, 128, 255};

using FrostmirthWindowsGLTest = FrostmirthFixture;

bool asksForCoreProfile() {
    const char* profile = std::getenv("FROSTMIRTH_GL_PROFILE");
    return profile != nullptr && std::strcmp(profile, "core") == 0;
}

// Run with MESA_GL_VERSION_OVERRIDE=2.1, the whole suite runs in a 2.1 context; with
// FROSTMIRTH_GL_PROFILE=core, in the 4.1 core context WGL's create-context call gave.
TEST_F(FrostmirthWindowsGLTest, RunsInTheContextItWasGiven) {
    const char* override = std::getenv("MESA_GL_VERSION_OVERRIDE");
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    ASSERT_NE(version, nullptr);
    if (override != nullptr) {
        EXPECT_EQ(std::string(version).rfind(override, 0), 0u) << "the context is OpenGL " << version;
    }
    if (asksForCoreProfile()) {
        GLint major = 0, minor = 0, flags = 0;
        glGetIntegerv(GL_MAJOR_VERSION, &major);
        glGetIntegerv(GL_MINOR_VERSION, &minor);
        glGetIntegerv(GL_CONTEXT_FLAGS, &flags);
        EXPECT_TRUE(ffglhost::currentContextIsCore()) << "OpenGL " << version << " is no core profile";
        EXPECT_GE(major * 10 + minor, 41) << "the core context is OpenGL " << version;
        EXPECT_NE(flags & GL_CONTEXT_FLAG_FORWARD_COMPATIBLE_BIT, 0) << "the core context is not forward compatible";
    }
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    RecordProperty("GL_VERSION", version);
}

TEST_F(FrostmirthWindowsGLTest, DescribesItselfAndItsOneEvent) {
    const PluginInfoStruct* info = library.info();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(std::string(info->PluginName, 16), std::string("Frostmirth") + std::string(6, '\0'));
    EXPECT_EQ(std::string(info->PluginUniqueID, 4), FROSTMIRTH_MODULE_ID);
    EXPECT_EQ(info->PluginType, FFUInt32(FF_EFFECT));
    EXPECT_EQ(info->APIMajorVersion, FFUInt32(FROSTMIRTH_API_MAJOR));
    EXPECT_EQ(info->APIMinorVersion, FFUInt32(FROSTMIRTH_API_MINOR));
    const PluginExtendedInfoStruct* extended = library.extendedInfo();
    ASSERT_NE(extended, nullptr);
    EXPECT_NE(extended->Description, nullptr);
    // FFGL 2 took the capability away: every plug-in of it draws with OpenGL, and answers 0.
    EXPECT_EQ(library.capability(FF_CAP_PROCESSOPENGL), FFUInt32(FROSTMIRTH_API_MAJOR == 1 ? FF_SUPPORTED : 0));

    const std::vector<ffglhost::ParameterInfo> parameters = library.parameters();
    ASSERT_EQ(parameters.size(), 1u);
    EXPECT_EQ(parameters[0].name, "shake");
    EXPECT_EQ(parameters[0].type, FFUInt32(FF_TYPE_EVENT));
    EXPECT_EQ(parameters[0].defaultValue, 0.0f);
    EXPECT_TRUE(library.failures().empty()) << ::testing::PrintToString(library.failures());
}

TEST_F(FrostmirthWindowsGLTest, TheFirstFrameAfterAShakeIsJittered) {
    ASSERT_NO_FATAL_FAILURE(open(2, 20.0));
    Layer* layer = addLayer(kSceneWidth, kSceneHeight, quadrantInput(640, 360));
    ASSERT_NE(layer, nullptr);
    ASSERT_TRUE(renderFrame());
    const CrossMeasurement still = measureCross(picture(*layer));
    ASSERT_TRUE(still.found) << still.problem;
    EXPECT_NEAR(still.placement.scale, 1.0, 0.003) << "the frame before the shake is scaled";
    EXPECT_NEAR(still.placement.degrees, 0.0, 0.05) << "the frame before the shake is turned";

    ASSERT_TRUE(pressShake(*layer) && renderFrame());
    // The jitter fades over a second of the real clock; this frame comes well within its first
    // tenth, where it is enlarged by more than 1.27 and turned by more than 9 degrees.
    const CrossMeasurement jittered = measureCross(picture(*layer));
    ASSERT_TRUE(jittered.found) << jittered.problem;
    EXPECT_GT(jittered.placement.scale, 1.27);
    EXPECT_LE(jittered.placement.scale, 1.305);
    EXPECT_GT(std::abs(jittered.placement.degrees), 9.0);
    EXPECT_LE(std::abs(jittered.placement.degrees), 10.1);
    EXPECT_NEAR(jittered.verticalDegrees, jittered.horizontalDegrees, 0.1) << "the jitter is not a rotation";
}

// How far across the frame the snow reaches: the columns, 16 output pixels wide each, that hold
// a pixel brighter than in the frame without snow (a flake adds white).
int snowyColumns(const Image& before, const Image& after) {
    constexpr int kBrighter = 15;
    std::vector<bool> snowy(static_cast<size_t>(after.width / 16 + 1), false);
    for (int y = 0; y < after.height; ++y)
        for (int x = 0; x < after.width; ++x) {
            const Pixel was = before.pixel(x, y), is = after.pixel(x, y);
            if (is[0] + is[1] + is[2] - was[0] - was[1] - was[2] > kBrighter) snowy[static_cast<size_t>(x / 16)] = true;
        }
    return static_cast<int>(std::count(snowy.begin(), snowy.end(), true));
}

// Windows' rand() stops at 32767; flakes scaled for a larger RAND_MAX all start on the axis and
// fall in one column, a few flakes wide, down the middle.
TEST_F(FrostmirthWindowsGLTest, ShakenSnowSpreadsAcrossTheWindow) {
    ASSERT_NO_FATAL_FAILURE(open(2, 20.0));
    Layer* layer = addLayer(kSceneWidth, kSceneHeight, plainInput(320, 180, kGrey));
    ASSERT_NE(layer, nullptr);
    ASSERT_TRUE(renderFrame());
    const Image quiet = picture(*layer);
    ASSERT_TRUE(pressShake(*layer) && renderFrame() && releaseShake(*layer));
    // Past the jitter the picture stands still again and only the snow differs; the warm-up's
    // flakes fill the top of the window, about 200 output pixels across (one column of flakes
    // would be 30).
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    ASSERT_TRUE(renderFrame());
    EXPECT_GE(snowyColumns(quiet, picture(*layer)), 8) << "the snow falls in a narrow column";
}

// Every call the host makes gives back its state as it was: with an FFGL 1.5 host that has set
// its own, and in a core context GL's defaults with the host's framebuffer bound, which an
// FFGL 2 host hands over.
TEST_F(FrostmirthWindowsGLTest, TheHostGetsItsStateBackAfterEveryCall) {
    ASSERT_NO_FATAL_FAILURE(open(2, 20.0));
    ffglhost::HostTexture input;
    ASSERT_TRUE(input.create(quadrantInput(320, 180), false));
    ffglhost::HostFramebuffer target;
    ASSERT_TRUE(target.create(640, 360, false));
    const bool core = ffglhost::currentContextIsCore();
    if (core)
        target.bind();
    else
        ffglhost::setHostState(640, 360, input.name());
    ASSERT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    const std::vector<ffglhost::GLStateRow>& rows = core ? ffglhost::coreStateRows() : ffglhost::compatibilityStateRows();
    const ffglhost::GLStateSnapshot hostState(rows);
    const auto expectUnchanged = [&](const char* call) {
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << call << " left a GL error";
        EXPECT_EQ(ffglhost::GLStateSnapshot(rows).differencesFrom(hostState), "") << call << " leaked host state";
    };

    ffglhost::PluginInstance instance(library);
    ASSERT_TRUE(instance.instantiate({0, 0, 640, 360}));
    expectUnchanged("FF_INSTANTIATEGL");
    ASSERT_TRUE(instance.processFrame({&input}, target.id()));
    expectUnchanged("the first FF_PROCESSOPENGL");
    ASSERT_TRUE(instance.setParameter(kShake, 1.0f));
    expectUnchanged("FF_SETPARAMETER");
    ASSERT_TRUE(instance.processFrame({&input}, target.id()));
    expectUnchanged("FF_PROCESSOPENGL in a shake");
    ASSERT_TRUE(instance.deinstantiate());
    expectUnchanged("FF_DEINSTANTIATEGL");
    if (!core) ffglhost::resetHostState(640, 360);
}

TEST_F(FrostmirthWindowsGLTest, InstancesComeAndGoWithoutLeavingGLObjects) {
    ASSERT_NO_FATAL_FAILURE(open(2, 20.0));
    ffglhost::HostTexture input;
    ASSERT_TRUE(input.create(plainInput(64, 36, kGrey), false));
    ffglhost::HostFramebuffer target;
    ASSERT_TRUE(target.create(640, 360, false));
    const ffglhost::GLNames before = ffglhost::nextNames();
    const ffglhost::GLNameCensus census(before);
    ffglhost::GLNames reached = before;
    for (int cycle = 0; cycle < 3; ++cycle) {
        ffglhost::PluginInstance instance(library);
        ASSERT_TRUE(instance.instantiate({0, 0, 640, 360})) << "cycle " << cycle;
        target.bind();
        ASSERT_TRUE(instance.processFrame({&input}, target.id()));
        ASSERT_TRUE(instance.setParameter(kShake, 1.0f));
        ASSERT_TRUE(instance.processFrame({&input}, target.id()));
        reached = ffglhost::largest(reached, ffglhost::nextNames());
        ASSERT_TRUE(instance.deinstantiate());
    }
    EXPECT_EQ(ffglhost::GLNameCensus(reached).leftSince(census), "");
}

std::wstring wide(const std::string& utf8) {
    std::wstring text(utf8.size() + 1, L'\0');
    text.resize(static_cast<size_t>(MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, text.data(),
                                                        static_cast<int>(text.size()))) - 1);
    return text;
}

// The plug-in copied with its sound into a folder of its own whose name is not ASCII, as a
// user's may be; empty (and the test failed) when it cannot be made.
std::string pluginInFolderNamed(const std::string& name) {
    char temp[MAX_PATH];
    EXPECT_NE(GetTempPathA(MAX_PATH, temp), 0u);
    const std::string folder = std::string(temp) + name + "-" + std::to_string(GetCurrentProcessId());
    const std::string built = FROSTMIRTH_PLUGIN;
    const std::string builtFolder = built.substr(0, built.rfind('/'));
    const std::string copy = folder + built.substr(built.rfind('/'));
    const bool copied = CreateDirectoryW(wide(folder).c_str(), nullptr) &&
                        CreateDirectoryW(wide(folder + "/Frostmirth").c_str(), nullptr) &&
                        CopyFileW(wide(built).c_str(), wide(copy).c_str(), FALSE) &&
                        CopyFileW(wide(builtFolder + "/Frostmirth/jingle-bells.wav").c_str(),
                                  wide(folder + "/Frostmirth/jingle-bells.wav").c_str(), FALSE);
    EXPECT_TRUE(copied) << "cannot copy the plug-in into " << folder;
    return copied ? copy : std::string();
}

void removePluginCopy(const std::string& copy) {
    const std::string folder = copy.substr(0, copy.rfind('/'));
    DeleteFileW(wide(folder + "/Frostmirth/jingle-bells.wav").c_str());
    RemoveDirectoryW(wide(folder + "/Frostmirth").c_str());
    DeleteFileW(wide(copy).c_str());
    RemoveDirectoryW(wide(folder).c_str());
}

std::vector<float> samplesOf(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::vector<float> samples(bytes.size() / sizeof(float));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
    return samples;
}

// SDL's disk driver writes what the bells play into a file (32-bit float stereo samples). The
// plug-in finds its sound beside itself in a folder whose name is not ASCII.
TEST_F(FrostmirthWindowsGLTest, TheBellsRingThroughAFileSink) {
    char temp[MAX_PATH];
    ASSERT_NE(GetTempPathA(MAX_PATH, temp), 0u);
    const std::string sink = std::string(temp) + "frostmirth-bells-" + std::to_string(GetCurrentProcessId()) + ".raw";
    library.unload();
    const std::string plugin = pluginInFolderNamed("Schneekugel-\xC3\x9F\xC3\xA9-\xE9\x9B\xAA");
    ASSERT_FALSE(plugin.empty());
    ASSERT_EQ(_putenv_s("SDL_AUDIODRIVER", "disk"), 0);
    ASSERT_EQ(_putenv_s("SDL_DISKAUDIOFILE", sink.c_str()), 0);
    ASSERT_TRUE(library.load(plugin) && library.identify()) << library.error();

    ASSERT_NO_FATAL_FAILURE(open(2, 20.0));
    Layer* layer = addLayer(640, 360, plainInput(64, 36, kGrey));
    ASSERT_NE(layer, nullptr);
    ASSERT_TRUE(renderFrame() && pressShake(*layer) && renderFrame() && releaseShake(*layer));
    for (int frame = 0; frame < 10; ++frame) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ASSERT_TRUE(renderFrame());
    }
    layers.clear();
    session.reset();
    library.unload();
    _putenv_s("SDL_AUDIODRIVER", "dummy");
    removePluginCopy(plugin);

    const std::vector<float> samples = samplesOf(sink);
    std::remove(sink.c_str());
    float loudest = 0.0f;
    for (float sample : samples) loudest = std::max(loudest, std::abs(sample));
    EXPECT_GT(samples.size(), 44100u / 10) << "less than a twentieth of a second was played";
    EXPECT_GT(loudest, 0.05f) << "the bells were silent";
}

}  // namespace
}  // namespace scenetest
