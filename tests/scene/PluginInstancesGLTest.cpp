// Two instances of Frostmirth.so in one host, drawn one after the other in every frame, each
// with its own input and viewport. They share the shake's jitter: an instance drawing at rest
// resets it, so the shaking one shows a jitter only in frames where it chose a new one.
#include "FrostmirthHost.h"
#include "JitterExpectations.h"

namespace scenetest {
namespace {

constexpr Pixel kGrey = {128, 128, 128, 255};
constexpr int kTolerance = 3;

class PluginInstancesGLTest : public FrostmirthFixture {
protected:
    void SetUp() override {
        FrostmirthFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(open(2, 20.0));
        shaken = addLayer(kSceneWidth, kSceneHeight, quadrantInput(640, 360));
        resting = addLayer(960, 540, plainInput(320, 180, kGrey));
        ASSERT_TRUE(shaken && resting);
        ASSERT_TRUE(renderFrame());
    }

    void expectRestingPicture(const std::string& when) {
        const Comparison rest = compareComposite(picture(*resting), globeOver(kGrey), {}, kTolerance);
        EXPECT_EQ(rest.wrong, 0) << when << ", the resting instance does not show its grey input: " << rest.firstWrong;
    }

    Layer* shaken = nullptr;
    Layer* resting = nullptr;
};

TEST_F(PluginInstancesGLTest, EachDrawsItsOwnInputInItsOwnViewport) {
    ASSERT_TRUE(renderFrame());
    const Image first = picture(*shaken);
    const Comparison globe = compareWithOpaqueGlobe(first);
    EXPECT_EQ(globe.wrong, 0) << globe.firstWrong;
    expectStill(measureCross(first), "the first instance's frame");
    expectRestingPicture("in the same frame");
}

TEST_F(PluginInstancesGLTest, ARestingInstanceResetsTheSharedJitter) {
    advance();
    ASSERT_TRUE(pressShake(*shaken) && draw());
    const CrossMeasurement chosen = measureCross(picture(*shaken));
    expectJitter(chosen, 1.0, "the frame of the shake");
    expectRestingPicture("in the frame of the shake");

    // 50 ms later the shaking instance keeps its jitter, which the resting one has reset.
    advance();
    ASSERT_TRUE(releaseShake(*shaken) && draw());
    expectStill(measureCross(picture(*shaken)), "the frame 50 ms after the shake");

    ASSERT_TRUE(renderFrame());
    const CrossMeasurement next = measureCross(picture(*shaken));
    expectJitter(next, 0.9, "the frame 100 ms after the shake");
    expectFlipped(next, chosen, "the frame 100 ms after the shake");
    expectRestingPicture("100 ms after the shake");
}

}  // namespace
}  // namespace scenetest
