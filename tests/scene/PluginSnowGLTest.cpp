// The snow in the frames of Frostmirth.so: none before a shake; after one, flakes fast-forwarded
// ten seconds, drawn in the particle viewport and seen only through the globe's window; new
// flakes for 2.5 s only, and all of them gone about 25 s later. With a black input, a flake is
// a window pixel brighter than the globe's tint over black.
#include "FrostmirthHost.h"

#include <algorithm>

namespace scenetest {
namespace {

// The simulation takes frame gaps up to a second as they are: 10 frames a second keep the
// 26 simulated seconds short.
constexpr double kFps = 10.0;
// A flake adds white; rounding differs by a step or two per channel at most.
constexpr int kBrighter = 15;

struct Snow {
    int flakePixels = 0;
    int shownOutsideWindow = 0;     // opaque globe pixels that are not the globe's
    int outsideParticleViewport = 0;
    int lowestRow = kSceneHeight;
    int highestRow = -1;
};

Snow findSnow(const Image& output) {
    static const Image overBlack = globeOver(kBlack);
    const Image& globe = globePicture();
    Snow snow;
    for (int y = 0; y < kSceneHeight; ++y)
        for (int x = 0; x < kSceneWidth; ++x) {
            const Pixel got = output.pixel(x, y);
            if (globe.pixel(x, y)[3] == 255) {
                snow.shownOutsideWindow += got != globe.pixel(x, y);
                continue;
            }
            const Pixel expected = overBlack.pixel(x, y);
            if (got[0] + got[1] + got[2] - expected[0] - expected[1] - expected[2] <= kBrighter) continue;
            ++snow.flakePixels;
            snow.lowestRow = std::min(snow.lowestRow, y);
            snow.highestRow = std::max(snow.highestRow, y);
            // The particle viewport of the 1920×1080 picture: (480, 425), 960 × 540.
            snow.outsideParticleViewport += x < 480 || x >= 1440 || y < 425 || y >= 965;
        }
    return snow;
}

using PluginSnowGLTest = FrostmirthFixture;

TEST_F(PluginSnowGLTest, FallsForAboutTwentyFiveSecondsAfterAShakeOnly) {
    ASSERT_NO_FATAL_FAILURE(open(2, kFps));
    Layer* layer = addLayer(kSceneWidth, kSceneHeight, plainInput(320, 180, kBlack));
    ASSERT_NE(layer, nullptr);
    for (int frame = 1; frame <= 10; ++frame) {
        ASSERT_TRUE(renderFrame());
        const Snow none = findSnow(picture(*layer));
        EXPECT_EQ(none.flakePixels, 0) << "frame " << frame << " shows snow before any shake";
        EXPECT_EQ(none.shownOutsideWindow, 0) << "frame " << frame;
    }

    double shakeTime = 0.0;
    ASSERT_TRUE(shakeOverTwoFrames(*layer, shakeTime));

    // A second later the picture is still; the warm-up's flakes, from y 9.2 up, have fallen
    // 2.6 units and fill the top of the window (rows from about 818 up).
    ASSERT_TRUE(renderUntil(shakeTime + 1.0));
    const Snow fresh = findSnow(picture(*layer));
    EXPECT_GT(fresh.flakePixels, 2000) << "hardly any snow a second after the shake";
    EXPECT_EQ(fresh.shownOutsideWindow, 0) << "flakes show where the globe is opaque";
    EXPECT_EQ(fresh.outsideParticleViewport, 0) << "flakes are drawn outside the particle viewport";
    EXPECT_GE(fresh.lowestRow, 790) << "the warm-up left flakes lower than ten seconds of fall";
    EXPECT_GE(fresh.highestRow, 900) << "no flakes at the top of the window";

    // The last flakes spawned 2.5 s after the shake at y 35; 16 s after it they are at y -0.1,
    // around row 692, so nothing new shows above them while the older flakes fill the window
    // below.
    ASSERT_TRUE(renderUntil(shakeTime + 16.0));
    const Snow falling = findSnow(picture(*layer));
    EXPECT_GT(falling.flakePixels, 2000) << "the snow is gone too early";
    EXPECT_LT(falling.highestRow, 740) << "new flakes kept coming after 2.5 s";
    EXPECT_EQ(falling.shownOutsideWindow, 0) << "flakes show where the globe is opaque";
    EXPECT_EQ(falling.outsideParticleViewport, 0);

    ASSERT_TRUE(renderUntil(shakeTime + 25.0));
    const Snow gone = findSnow(picture(*layer));
    EXPECT_EQ(gone.flakePixels, 0) << "snow still shows 25 s after the shake (highest row " << gone.highestRow << ")";
    EXPECT_EQ(gone.shownOutsideWindow, 0);
}

}  // namespace
}  // namespace scenetest
