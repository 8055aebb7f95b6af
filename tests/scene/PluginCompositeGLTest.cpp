// Frames of Frostmirth.so read back from the headless host: the globe picture one to one, the
// input warped by the fisheye into the globe's window, and the picture fitted to the viewport.
#include "FrostmirthHost.h"

#include <algorithm>

#include "util/Text.h"

namespace scenetest {
namespace {

constexpr Pixel kGrey = {128, 128, 128, 255};
// GL's blending and linear filtering round a little differently from the reference here.
constexpr int kTolerance = 3;

using PluginCompositeGLTest = FrostmirthFixture;

TEST_F(PluginCompositeGLTest, AFullHdViewportShowsTheOffscreenPictureOneToOne) {
    ASSERT_NO_FATAL_FAILURE(open(2, 20.0));
    Layer* layer = addLayer(kSceneWidth, kSceneHeight, plainInput(320, 180, kGrey));
    ASSERT_NE(layer, nullptr);
    ASSERT_TRUE(renderFrame());
    const Image output = picture(*layer);

    const Comparison opaque = compareWithOpaqueGlobe(output);
    EXPECT_GT(opaque.compared, kSceneWidth * kSceneHeight * 3 / 4) << "the globe picture is mostly opaque";
    EXPECT_EQ(opaque.wrong, 0) << "where the globe is opaque the output is not its picture pixel for pixel: "
                               << opaque.firstWrong;

    const Comparison whole = compareComposite(output, globeOver(kGrey), {}, kTolerance);
    EXPECT_EQ(whole.wrong, 0) << "the grey input does not show through the window: " << whole.firstWrong;
}

// The fisheye's mapping, seen through two inputs: the quadrants with their centre mark, and a
// checkerboard whose edges show the mapping across the whole window. Host 2 hands the input
// over at its exact size, host 1 pads it to powers of two (640×360 in 1024×512), where maxCoords
// must keep the fisheye inside the picture.
struct Pattern {
    const char* name;
    Image (*make)(int width, int height);
    bool (*colourAt)(int width, int height, Point at, double margin, Pixel& colour);
    std::vector<Pixel> colours;
};

std::ostream& operator<<(std::ostream& out, const Pattern& pattern) {
    return out << pattern.name;
}

const Pattern kQuadrants = {"Quadrants", quadrantInput, quadrantColourAt, {kRed, kGreen, kBlue, kYellow, kWhite}};
const Pattern kChecker = {"Checker", checkerInput, checkerColourAt, {kOrange, kTeal}};

class FisheyeLanding : public FrostmirthFixture, public ::testing::WithParamInterface<std::tuple<int, Pattern>> {};

TEST_P(FisheyeLanding, EveryWindowPixelShowsTheInputWhereTheFisheyeMapsIt) {
    constexpr int kInputWidth = 640, kInputHeight = 360;
    const auto& [profile, pattern] = GetParam();
    ASSERT_NO_FATAL_FAILURE(open(profile, 20.0));
    Layer* layer = addLayer(kSceneWidth, kSceneHeight, pattern.make(kInputWidth, kInputHeight));
    ASSERT_NE(layer, nullptr);
    ASSERT_TRUE(renderFrame());
    const Image output = picture(*layer);
    const Image& globe = globePicture();

    // Every translucent pixel of the input quad whose input point is clear of colour edges.
    int checked = 0, wrong = 0;
    std::string firstWrong;
    std::vector<int> seen(pattern.colours.size(), 0);
    for (int y = 392; y < 985; ++y)
        for (int x = 432; x < 1488; ++x) {
            if (globe.pixel(x, y)[3] == 255) continue;
            const Point source = fisheyeSource(x, y);
            Pixel colour;
            if (!pattern.colourAt(kInputWidth, kInputHeight, source, 2.0, colour)) continue;
            ++checked;
            ++seen[std::find(pattern.colours.begin(), pattern.colours.end(), colour) - pattern.colours.begin()];
            const Pixel expected = over(globe.pixel(x, y), colour);
            if (near(output.pixel(x, y), expected, kTolerance, false) || wrong++) continue;
            QV::stdPrintf(firstWrong, "pixel (%d, %d) is %s where input point (%.3f, %.3f) gives %s", x, y,
                          describe(output.pixel(x, y)).c_str(), source.x, source.y, describe(expected).c_str());
        }
    EXPECT_GT(checked, 80000) << "too few window pixels were checked";
    EXPECT_EQ(wrong, 0) << wrong << " of " << checked << " window pixels show the wrong part of the input; "
                        << firstWrong;
    for (size_t c = 0; c < pattern.colours.size(); ++c)
        EXPECT_GT(seen[c], 300) << describe(pattern.colours[c]) << " of the input hardly shows in the window";
}

INSTANTIATE_TEST_SUITE_P(InputTextures, FisheyeLanding,
                         ::testing::Combine(::testing::Values(2, 1), ::testing::Values(kQuadrants, kChecker)),
                         [](const ::testing::TestParamInfo<std::tuple<int, Pattern>>& info) {
                             const int profile = std::get<0>(info.param);
                             return std::string(std::get<1>(info.param).name) +
                                    (profile == 1 ? "PaddedToPowersOfTwo" : "ExactSize");
                         });

struct Viewport {
    int width;
    int height;
    bool fills;  // no band: the picture covers every output pixel
};

std::ostream& operator<<(std::ostream& out, const Viewport& v) {
    return out << v.width << "x" << v.height;
}

// Checks a frame of the grey input against the globe over grey, fitted to the frame's size.
void expectFitted(const Image& output, bool fills) {
    const Comparison fitted = compareComposite(output, globeOver(kGrey), {}, kTolerance);
    EXPECT_EQ(fitted.wrong, 0) << fitted.wrong << " of " << fitted.compared << " pixels are off: " << fitted.firstWrong;
    int transparent = 0;
    for (int y = 0; y < output.height; ++y)
        for (int x = 0; x < output.width; ++x) transparent += output.pixel(x, y) == kTransparentBlack;
    if (fills) {
        EXPECT_EQ(transparent, 0) << "the picture leaves pixels of the viewport empty";
    } else {
        // 720×1280: the picture is 720×405, centred, with bands of 437 rows above and below.
        EXPECT_NEAR(transparent, 2 * 437 * output.width, 2 * output.width) << "the bands are not transparent black";
        EXPECT_EQ(output.pixel(360, 436), kTransparentBlack);
        EXPECT_EQ(output.pixel(360, 843), kTransparentBlack);
        EXPECT_EQ(output.pixel(0, 640)[3], 255) << "the picture does not span the viewport's width";
        EXPECT_EQ(output.pixel(719, 640)[3], 255) << "the picture does not span the viewport's width";
    }
}

class Fit : public FrostmirthFixture, public ::testing::WithParamInterface<Viewport> {};

TEST_P(Fit, ThePictureIsFittedToTheViewport) {
    const Viewport viewport = GetParam();
    ASSERT_NO_FATAL_FAILURE(open(2, 20.0));
    Layer* layer = addLayer(viewport.width, viewport.height, plainInput(320, 180, kGrey));
    ASSERT_NE(layer, nullptr);
    ASSERT_TRUE(renderFrame());
    expectFitted(picture(*layer), viewport.fills);
}

// 1280×720 is 2/3 of the picture; 1024×768 shows its middle 1440 columns; 720×1280 shows it at
// 0.375 of its size.
INSTANTIATE_TEST_SUITE_P(Viewports, Fit,
                         ::testing::Values(Viewport{1280, 720, true}, Viewport{1024, 768, true},
                                           Viewport{720, 1280, false}),
                         [](const ::testing::TestParamInfo<Viewport>& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

TEST_F(PluginCompositeGLTest, TheFitFollowsAResizeOnTheNextFrame) {
    ASSERT_NO_FATAL_FAILURE(open(2, 20.0));
    Layer* layer = addLayer(1280, 720, plainInput(320, 180, kGrey));
    ASSERT_NE(layer, nullptr);
    ASSERT_TRUE(renderFrame());
    expectFitted(picture(*layer), true);

    ASSERT_TRUE(layer->target.create(720, 1280, false));
    ASSERT_TRUE(layer->instance.resize({0, 0, 720, 1280}));
    ASSERT_TRUE(renderFrame());
    expectFitted(picture(*layer), false);
}

}  // namespace
}  // namespace scenetest
