// Two instances of Frostmirth.so in one host, drawn one after the other in every frame, each
// with its own input and viewport. Each keeps its own shake: a resting instance beside a shaken
// one changes nothing in the shaken one's frames, nor does one that has left before the shake
// (the two share the globe's texture, which must outlive the first).
#include <cstdlib>

#include "FrostmirthHost.h"
#include "JitterExpectations.h"

namespace scenetest {
namespace {

constexpr Pixel kGrey = {128, 128, 128, 255};
constexpr int kTolerance = 3;
constexpr double kFps = 60.0;
// The shake's first second at 60 frames a second: a new jitter after every 50 ms, kept in the
// frames between, so that the picture moves in each of them.
constexpr int kJitterFrames = 60;
constexpr unsigned kSeed = 17;

class PluginInstancesGLTest : public FrostmirthFixture {
protected:
    void addResting() {
        resting = addLayer(960, 540, plainInput(320, 180, kGrey));
        ASSERT_NE(resting, nullptr);
    }
    void addShaken() {
        shaken = addLayer(640, 360, quadrantInput(640, 360));
        ASSERT_NE(shaken, nullptr);
    }

    void expectRestingPicture(const std::string& when) {
        const Comparison rest = compareComposite(picture(*resting), globeOver(kGrey), {}, kTolerance);
        EXPECT_EQ(rest.wrong, 0) << when << ", the resting instance does not show its grey input: " << rest.firstWrong;
    }

    enum class Company { none, resting, leftBeforeTheShake };

    // A freshly loaded plug-in on a 60 fps clock with the same random numbers every time: the
    // shaken instance, with a resting one made before it and drawn before it in every frame
    // (Company::resting) or only in the first two (Company::leftBeforeTheShake). Two frames, then
    // a shake: the shaken instance's frame before it and those of the shake's first second.
    std::vector<Image> shakenFrames(Company company) {
        std::vector<Image> frames;
        reload();
        open(2, kFps);
        std::srand(kSeed);
        resting = nullptr;
        if (company != Company::none) addResting();
        addShaken();
        if (HasFatalFailure()) return frames;
        for (int i = 0; i < 2; ++i) EXPECT_TRUE(renderFrame());
        if (company == Company::leftBeforeTheShake) {
            layers.erase(layers.begin());
            resting = nullptr;
        }
        frames.push_back(picture(*shaken));
        advance();
        EXPECT_TRUE(pressShake(*shaken) && draw());
        EXPECT_TRUE(releaseShake(*shaken));
        frames.push_back(picture(*shaken));
        while (int(frames.size()) < 1 + kJitterFrames) {
            EXPECT_TRUE(renderFrame());
            frames.push_back(picture(*shaken));
            if (resting) expectRestingPicture("frame " + std::to_string(frames.size()) + " of the shake");
        }
        return frames;
    }

    Layer* shaken = nullptr;
    Layer* resting = nullptr;
};

TEST_F(PluginInstancesGLTest, EachDrawsItsOwnInputInItsOwnViewport) {
    ASSERT_NO_FATAL_FAILURE(open(2, 20.0));
    shaken = addLayer(kSceneWidth, kSceneHeight, quadrantInput(640, 360));
    ASSERT_NO_FATAL_FAILURE(addResting());
    ASSERT_NE(shaken, nullptr);
    ASSERT_TRUE(renderFrame() && renderFrame());
    const Image first = picture(*shaken);
    const Comparison globe = compareWithOpaqueGlobe(first);
    EXPECT_EQ(globe.wrong, 0) << globe.firstWrong;
    expectStill(measureCross(first), "the first instance's frame");
    expectRestingPicture("in the same frame");
}

TEST_F(PluginInstancesGLTest, AShakenInstanceBesideARestingOneJittersAsItDoesAlone) {
    const std::vector<Image> alone = shakenFrames(Company::none);
    ASSERT_EQ(int(alone.size()), 1 + kJitterFrames);
    int moved = 0;
    for (int k = 1; k <= kJitterFrames; ++k) moved += alone[k].rgba != alone[0].rgba ? 1 : 0;
    EXPECT_EQ(moved, kJitterFrames) << "a lone shaken instance stood still in some frames of its shake";
    expectJitter(measureCross(alone[1]), 1.0, "the lone instance's frame of the shake");

    const std::vector<Image> beside = shakenFrames(Company::resting);
    ASSERT_EQ(beside.size(), alone.size());
    for (int k = 0; k <= kJitterFrames; ++k)
        EXPECT_TRUE(beside[k].rgba == alone[k].rgba)
            << "frame " << k << " of the shake differs from the lone instance's with a resting instance beside it";
}

TEST_F(PluginInstancesGLTest, AnInstanceLeftAloneDrawsAsALoneOne) {
    const std::vector<Image> alone = shakenFrames(Company::none);
    ASSERT_EQ(int(alone.size()), 1 + kJitterFrames);

    const std::vector<Image> left = shakenFrames(Company::leftBeforeTheShake);
    ASSERT_EQ(left.size(), alone.size());
    for (int k = 0; k <= kJitterFrames; ++k)
        EXPECT_TRUE(left[k].rgba == alone[k].rgba)
            << "frame " << k << " of the shake differs from the lone instance's after the other instance left";
}

}  // namespace
}  // namespace scenetest
