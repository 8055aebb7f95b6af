// Both modules loaded in one process, as a host that takes FFGL 1.5 and FFGL 2 plug-ins loads
// them, draw what each draws alone: side by side in a context of each one's profile, and in the
// one compatibility context of a host that draws every plug-in in the same context.
#include <gtest/gtest.h>

#include <vector>

#include "FrameDifference.h"
#include "ModuleRun.h"
#include "extras/CaseName.h"

namespace modulestest {
namespace {

using Frames = std::vector<ffglhost::Image>;

const RunSetup kSetup = {333, 277, false, false};
// Quiet, a shake, and a second one in its snowfall, which fills the globe.
constexpr int kShakes[] = {4, 30};
constexpr int kFrames = 45;

ffglhost::Image inputPicture() {
    ffglhost::Image picture(kSetup.width, kSetup.height);
    for (int y = 0; y < kSetup.height; ++y)
        for (int x = 0; x < kSetup.width; ++x)
            picture.setPixel(x, y, {uint8_t(x * 255 / kSetup.width), uint8_t(y * 255 / kSetup.height), 90, 255});
    return picture;
}

// The next frame of every run in turn, the shake pressed or released in it where the schedule
// says; false (the test failed) when a run fails.
bool drawFrame(int frame, const std::vector<ModuleRun*>& runs, std::vector<Frames*>& frames) {
    bool pressed = false, released = false;
    for (int shake : kShakes) {
        pressed = pressed || frame == shake;
        released = released || frame == shake + 1;
    }
    for (size_t i = 0; i < runs.size(); ++i) {
        const bool drawn = pressed || released ? runs[i]->frameWithShake(pressed) : runs[i]->frame();
        if (!drawn) {
            ADD_FAILURE() << "frame " << frame << ": " << runs[i]->error();
            return false;
        }
        frames[i]->push_back(runs[i]->picture());
    }
    return true;
}

// The frames of `runs`, started on `modules`, drawn in turn frame by frame.
std::vector<Frames> drawTogether(std::vector<ModuleRun*> runs, const std::vector<const char*>& modules) {
    SharedClock clock;
    std::vector<Frames> frames(runs.size());
    std::vector<Frames*> into;
    for (size_t i = 0; i < runs.size(); ++i) {
        if (!runs[i]->start(modules[i], kSetup, inputPicture())) {
            ADD_FAILURE() << modules[i] << ": " << runs[i]->error();
            return frames;
        }
        into.push_back(&frames[i]);
    }
    for (int frame = 1; frame <= kFrames; ++frame) {
        clock.step();
        if (!drawFrame(frame, runs, into)) break;
    }
    return frames;
}

Frames drawAlone(const char* module) {
    ModuleRun run;
    return drawTogether({&run}, {module})[0];
}

void expectSameFrames(const Frames& alone, const Frames& together, const char* module) {
    ASSERT_EQ(together.size(), alone.size()) << module;
    for (size_t frame = 0; frame < alone.size(); ++frame) {
        const FrameDifference difference = compareFrames(alone[frame], together[frame]);
        EXPECT_EQ(difference.pixels, 0) << module << ", frame " << frame + 1 << ": " << describe(difference);
    }
}

struct TogetherCase {
    const char* name;
    bool oneContext;
};

class ModulesTogether : public testing::TestWithParam<TogetherCase> {};

TEST_P(ModulesTogether, EachDrawsWhatItDrawsAlone) {
    const Frames ffgl15Alone = drawAlone(FROSTMIRTH_PLUGIN);
    const Frames ffgl2Alone = drawAlone(FROSTMIRTH_FFGL2_PLUGIN);
    ASSERT_EQ(ffgl15Alone.size(), size_t(kFrames));
    ASSERT_EQ(ffgl2Alone.size(), size_t(kFrames));

    headless::HeadlessGLContext hostContext;
    if (GetParam().oneContext) {
        ASSERT_TRUE(hostContext.create(kSurfaceWidth, kSurfaceHeight)) << hostContext.error();
    }
    headless::HeadlessGLContext* shared = GetParam().oneContext ? &hostContext : nullptr;
    std::vector<Frames> together;
    {
        ModuleRun ffgl15(shared), ffgl2(shared);
        together = drawTogether({&ffgl15, &ffgl2}, {FROSTMIRTH_PLUGIN, FROSTMIRTH_FFGL2_PLUGIN});
        EXPECT_TRUE(ffgl15.library().failures().empty()) << ffgl15.library().failures().front();
        EXPECT_TRUE(ffgl2.library().failures().empty()) << ffgl2.library().failures().front();
    }
    expectSameFrames(ffgl15Alone, together[0], "the FFGL 1.5 module");
    expectSameFrames(ffgl2Alone, together[1], "the FFGL 2 module");
}

INSTANTIATE_TEST_SUITE_P(Hosts, ModulesTogether,
                         testing::Values(TogetherCase{"eachInAContextOfItsProfile", false},
                                         TogetherCase{"bothInOneCompatibilityContext", true}),
                         testsupport::CaseName());

}  // namespace
}  // namespace modulestest
