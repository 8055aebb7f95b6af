// The shake, measured from the frames of Frostmirth.so: for a second after "shake" is pressed
// the picture is enlarged, turned and pushed sideways, a new jitter every 50 ms with alternating
// sign, dying away; then it is still again.
#include "FrostmirthHost.h"
#include "JitterExpectations.h"

namespace scenetest {
namespace {

// Frames 50 ms apart: a jitter is kept for two frames, since 50 ms is not more than 50.
constexpr double kFps = 20.0;
constexpr int kFramesPerJitter = 2;

std::string at(int milliseconds) {
    return "the frame " + std::to_string(milliseconds) + " ms after the shake";
}

class PluginShakeGLTest : public FrostmirthFixture {
protected:
    void SetUp() override {
        FrostmirthFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(open(2, kFps));
        layer = addLayer(kSceneWidth, kSceneHeight, quadrantInput(640, 360));
        ASSERT_NE(layer, nullptr);
        ASSERT_TRUE(renderUntil(0.5));
    }

    // The next frame, with "shake" pressed (or released) just before it.
    bool pressedFrame() {
        advance();
        return pressShake(*layer) && draw();
    }
    bool releasedFrame() {
        advance();
        return releaseShake(*layer) && draw();
    }
    CrossMeasurement measure() { return measureCross(picture(*layer)); }

    Layer* layer = nullptr;
};

TEST_F(PluginShakeGLTest, JittersForASecondWithAlternatingSignsDyingAway) {
    ASSERT_NO_FATAL_FAILURE(expectStill(measure(), "the frame before the shake"));

    std::vector<CrossMeasurement> jittered;
    ASSERT_TRUE(pressedFrame());
    jittered.push_back(measure());
    ASSERT_TRUE(releasedFrame());
    jittered.push_back(measure());
    while (jittered.size() < 20) {
        ASSERT_TRUE(renderFrame());
        jittered.push_back(measure());
    }
    for (int k = 0; k < int(jittered.size()); ++k) {
        const int ms = k * 50;
        // The jitter chosen at the last multiple of 100 ms, with d = 1 − (its time) / 1000.
        const double d = 1.0 - 0.1 * (k / kFramesPerJitter);
        expectJitter(jittered[k], d, at(ms));
        if (k % kFramesPerJitter != 0) {
            // The release of the event (at +50 ms) changes nothing either.
            expectSameJitter(jittered[k], jittered[k - 1], at(ms));
        } else if (k > 0) {
            expectFlipped(jittered[k], jittered[k - 1], at(ms));
        }
    }

    ASSERT_TRUE(renderFrame());
    const Image still = picture(*layer);
    expectStill(measureCross(still), at(1000));
    const Comparison globe = compareWithOpaqueGlobe(still);
    EXPECT_EQ(globe.wrong, 0) << at(1000) << " is not the unshaken picture: " << globe.firstWrong;
}

TEST_F(PluginShakeGLTest, AShakeDuringTheShakeStartsItAgain) {
    ASSERT_TRUE(pressedFrame());
    ASSERT_TRUE(releasedFrame());
    const double shakeTime = session->currentTime() - 1.0 / kFps;
    ASSERT_TRUE(renderUntil(shakeTime + 0.45));
    const CrossMeasurement before = measure();
    expectJitter(before, 0.6, at(450));

    ASSERT_TRUE(pressedFrame());
    const CrossMeasurement again = measure();
    expectJitter(again, 1.0, "the frame of the second shake, 500 ms after the first");
    expectFlipped(again, before, "the frame of the second shake");
    ASSERT_TRUE(releasedFrame());

    ASSERT_TRUE(renderUntil(shakeTime + 1.0));
    expectJitter(measure(), 0.5, "the frame 500 ms after the second shake");
    ASSERT_TRUE(renderUntil(shakeTime + 1.5));
    expectStill(measure(), "the frame 1000 ms after the second shake");
}

}  // namespace
}  // namespace scenetest
