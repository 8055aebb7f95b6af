// The FFGL 2 module's frames against the FFGL 1.5 module's: both loaded in one process, each in
// the context its hosts give (OpenGL 4.1 core, compatibility), fed the same input, shaken in the
// same frames and drawn on the same virtual clock. Quiet and through a shake the frames are the
// same to the byte. In the full snowfall of a second shake a few pixels among the flakes differ
// in Mesa's software GL (at most 13 of a 1920x1080 frame, by 1 or 2 levels), although both sides
// draw the flakes from the same corners, coordinates, colours and texture: the driver rounds the
// fixed-function draw and the shader's apart where many flakes add up. There a frame may differ
// in at most 0.1 % of its pixels by at most 2 levels.
#include <gtest/gtest.h>

#include <iostream>

#include "FrameDifference.h"
#include "ModuleRun.h"
#include "extras/CaseName.h"

namespace modulestest {
namespace {

struct FramesCase {
    const char* name;
    RunSetup setup;
};

// Every size with both kinds of input and both kinds of framebuffer, in pairs.
const FramesCase kCases[] = {
    {"1920x1080_exactInput_hostFramebuffer", {1920, 1080, false, false}},
    {"1920x1080_paddedInput_framebuffer0", {1920, 1080, true, true}},
    {"1280x720_exactInput_framebuffer0", {1280, 720, false, true}},
    {"1280x720_paddedInput_hostFramebuffer", {1280, 720, true, false}},
    {"333x277_paddedInput_hostFramebuffer", {333, 277, true, false}},
    {"333x277_exactInput_framebuffer0", {333, 277, false, true}},
};

// The frames a shake is pressed in (released in the next): the first starts the jitter and the
// snow, the second falls while the snow of the first still does and fills the globe at once.
constexpr int kFirstShake = 4;
constexpr int kSecondShake = 46;
// Past the second shake's jitter, into the snowfall it leaves.
constexpr int kFrames = 80;
constexpr int kLevels = 2;

const char* phase(int frame) {
    return frame < kFirstShake ? "quiet" : frame < kSecondShake ? "shaken" : "full snowfall";
}

// Fine stripes over a gradient, so that a sample taken a texel off shows.
ffglhost::Image inputPicture(int width, int height) {
    ffglhost::Image picture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y,
                             {uint8_t(x * 255 / width), uint8_t(y * 255 / height), uint8_t((x / 3 + y / 2) % 2 * 220), 255});
    return picture;
}

class ModuleFrames : public testing::TestWithParam<FramesCase> {};

TEST_P(ModuleFrames, TheFfgl2ModuleDrawsTheFfgl15ModulesFrames) {
    const RunSetup& setup = GetParam().setup;
    const ffglhost::Image input = inputPicture(setup.width, setup.height);
    SharedClock clock;
    ModuleRun ffgl15, ffgl2;
    ASSERT_TRUE(ffgl15.start(FROSTMIRTH_PLUGIN, setup, input)) << ffgl15.error();
    ASSERT_TRUE(ffgl2.start(FROSTMIRTH_FFGL2_PLUGIN, setup, input)) << ffgl2.error();

    const long bound = long(setup.width) * setup.height / 1000;
    long differingFrames = 0, differingPixels = 0;
    int largestLevel = 0;
    for (int frame = 1; frame <= kFrames; ++frame) {
        clock.step();
        const bool shakeFrame = frame == kFirstShake || frame == kSecondShake;
        const bool releaseFrame = frame == kFirstShake + 1 || frame == kSecondShake + 1;
        if (shakeFrame || releaseFrame) {
            ASSERT_TRUE(ffgl15.frameWithShake(shakeFrame)) << ffgl15.error();
            ASSERT_TRUE(ffgl2.frameWithShake(shakeFrame)) << ffgl2.error();
        } else {
            ASSERT_TRUE(ffgl15.frame()) << ffgl15.error();
            ASSERT_TRUE(ffgl2.frame()) << ffgl2.error();
        }
        const FrameDifference difference = compareFrames(ffgl15.picture(), ffgl2.picture());
        const bool snowfall = frame >= kSecondShake;
        const bool within = difference.pixels <= (snowfall ? bound : 0) && difference.largestLevel <= (snowfall ? kLevels : 0);
        if (difference.pixels == 0) continue;
        if (!within) ADD_FAILURE() << "frame " << frame << " (" << phase(frame) << "): " << describe(difference);
        else std::cout << "frame " << frame << " (" << phase(frame) << "): " << describe(difference) << "\n";
        ++differingFrames;
        differingPixels += difference.pixels;
        largestLevel = std::max(largestLevel, difference.largestLevel);
    }
    std::cout << GetParam().name << ": " << differingFrames << " of " << kFrames << " frames differ, in "
              << differingPixels << " pixels in all, by up to " << largestLevel << " levels\n";
    EXPECT_TRUE(ffgl15.library().failures().empty()) << ffgl15.library().failures().front();
    EXPECT_TRUE(ffgl2.library().failures().empty()) << ffgl2.library().failures().front();
}

INSTANTIATE_TEST_SUITE_P(Cases, ModuleFrames, testing::ValuesIn(kCases), testsupport::CaseName());

}  // namespace
}  // namespace modulestest
