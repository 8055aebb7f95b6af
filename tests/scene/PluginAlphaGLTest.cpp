// The alpha channel of Frostmirth.so's frames: the globe blends over what is below it by the
// "over" rule, so that an opaque input gives an opaque picture, with snow falling too, and a
// half-transparent input shows through the globe's window only as far as the window lets it.
#include "FrostmirthHost.h"

#include <cmath>
#include <cstdlib>

#include "util/Text.h"

namespace scenetest {
namespace {

constexpr double kFps = 10.0;

struct AlphaCount {
    int belowOpaque = 0;
    std::string first;
};

AlphaCount countBelowOpaque(const Image& output) {
    AlphaCount count;
    for (int y = 0; y < output.height; ++y)
        for (int x = 0; x < output.width; ++x) {
            if (output.pixel(x, y)[3] == 255 || count.belowOpaque++) continue;
            QV::stdPrintf(count.first, "pixel (%d, %d) is %s", x, y, describe(output.pixel(x, y)).c_str());
        }
    return count;
}

int windowPixelsThatDiffer(const Image& a, const Image& b) {
    const Image& globe = globePicture();
    int differing = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) differing += globe.pixel(x, y)[3] != 255 && a.pixel(x, y) != b.pixel(x, y);
    return differing;
}

using PluginAlphaGLTest = FrostmirthFixture;

TEST_F(PluginAlphaGLTest, AnOpaqueInputGivesAnOpaquePictureQuietAndInSnowfall) {
    ASSERT_NO_FATAL_FAILURE(open(2, kFps));
    Layer* layer = addLayer(kSceneWidth, kSceneHeight, plainInput(320, 180, kBlue));
    ASSERT_NE(layer, nullptr);
    ASSERT_TRUE(renderFrame());
    const Image quiet = picture(*layer);
    const AlphaCount quietCount = countBelowOpaque(quiet);
    EXPECT_EQ(quietCount.belowOpaque, 0) << "the quiet frame is see-through: " << quietCount.first;

    double shakeTime = 0.0;
    ASSERT_TRUE(shakeOverTwoFrames(*layer, shakeTime));
    // Three seconds on the jitter is over and the window is full of snow.
    ASSERT_TRUE(renderUntil(shakeTime + 3.0));
    const Image snowfall = picture(*layer);
    ASSERT_GT(windowPixelsThatDiffer(quiet, snowfall), 2000) << "no snow to be seen three seconds after the shake";
    const AlphaCount snowCount = countBelowOpaque(snowfall);
    EXPECT_EQ(snowCount.belowOpaque, 0) << "the snowfall frame is see-through: " << snowCount.first;
}

// Under a window pixel of alpha g an input of alpha a comes out with g + a (1 - g); where the
// globe is opaque the picture is.
TEST_F(PluginAlphaGLTest, AHalfTransparentInputShowsThroughTheWindowByTheOverRule) {
    constexpr Pixel kHalfGrey = {128, 128, 128, 128};
    ASSERT_NO_FATAL_FAILURE(open(2, kFps));
    Layer* layer = addLayer(kSceneWidth, kSceneHeight, plainInput(320, 180, kHalfGrey));
    ASSERT_NE(layer, nullptr);
    ASSERT_TRUE(renderFrame());
    const Image output = picture(*layer);
    const Image& globe = globePicture();
    int window = 0, wrong = 0;
    std::string first;
    for (int y = 0; y < output.height; ++y)
        for (int x = 0; x < output.width; ++x) {
            const double g = globe.pixel(x, y)[3] / 255.0;
            const double expected = 255.0 * g + kHalfGrey[3] * (1.0 - g);
            const int got = output.pixel(x, y)[3];
            window += g < 1.0;
            if (std::abs(got - expected) <= 1.0 || wrong++) continue;
            QV::stdPrintf(first, "pixel (%d, %d) has alpha %d where %.1f was expected under globe alpha %.3f", x, y,
                          got, expected, g);
        }
    EXPECT_GT(window, 100000) << "the globe picture has hardly any window";
    EXPECT_EQ(wrong, 0) << wrong << " pixels break the over rule, the first: " << first;
}

}  // namespace
}  // namespace scenetest
