// A shake's end, on a real Plugin with the clock driven through the frame clock's seam: the bells
// stop and the snow stops coming 2500 ms after the shake.
#include "Plugin.h"
#include "app/FrameClock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

namespace {

// Milliseconds. fakeClock takes no arguments, so the time it returns has to live outside the
// fixture.
double fakeNow = 0.0;
double fakeClock() { return fakeNow; }

class PluginShakeEndGLTest : public testing::Test {
protected:
    void SetUp() override {
        QVApp::setTickSource(fakeClock);
        // The start time is set before init and the first update, so both run with the clock
        // already at 1,000,000 ms.
        fakeNow = 1.0e6;
        plugin.viewportX = plugin.viewportY = 0;
        plugin.viewportWidth = Plugin::kSceneWidth;
        plugin.viewportHeight = Plugin::kSceneHeight;
        ASSERT_TRUE(plugin.init());
        plugin.update();
    }
    void TearDown() override {
        plugin.exit();
        QVApp::setTickSource(nullptr);
    }
    // Counts the pool slots whose active value is above zero; a slot at exactly 0 is free.
    int activeCount() const {
        const float* active = plugin.snow.particles.active;
        return static_cast<int>(std::count_if(active, active + FlakePool::kSize, [](float a) { return a > 0.0f; }));
    }
    void updateAt(double now) {
        fakeNow = now;
        plugin.update();
    }

    Plugin plugin;
};

TEST_F(PluginShakeEndGLTest, ShakeEndsAfter2500ms) {
    plugin.shake = true;
    plugin.onParameterChanged(plugin.shakeParam);
    EXPECT_TRUE(plugin.snow.warmUp) << "a shake does not warm the snow up";
    const double shakeTime = plugin.shakeTime;
    // Times are offsets from the plugin's own shakeTime. The limit is inclusive: 2500.0 still
    // shakes, 2500.5 does not.
    updateAt(shakeTime + 2500.0);
    EXPECT_TRUE(plugin.shaking) << "exactly 2500 ms is still shaking";
    EXPECT_GT(activeCount(), 0) << "the shake brought no snow";
    updateAt(shakeTime + 2500.5);
    EXPECT_FALSE(plugin.shaking);
    // Counted after the update that ended the shake. Equality at 3000 also requires that no flake
    // goes inactive during those 499.5 ms.
    const int flakes = activeCount();
    updateAt(shakeTime + 3000.0);
    EXPECT_EQ(activeCount(), flakes) << "no new flakes after the shake";
}

}  // namespace
