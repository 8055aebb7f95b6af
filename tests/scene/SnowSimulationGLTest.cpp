// The snow's rules, run on a real Plugin with the clock driven through the frame clock's seam.
#include "Plugin.h"
#include "app/FrameClock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <vector>

namespace {

// Milliseconds. It lives outside the fixture because the tick source is a plain function, which
// cannot reach a fixture's members.
double fakeNow = 0.0;
double fakeClock() { return fakeNow; }

// Runs each test on a new Plugin with time standing still until the test moves it. Tests set up
// flakes or a shake, call update at chosen times and read the particle arrays directly.
class SnowSimulationGLTest : public testing::Test {
protected:
    void SetUp() override {
        // The fake clock goes in before init, so that times taken by init and by the first update
        // are on the same scale as the tests' own.
        QVApp::setTickSource(fakeClock);
        fakeNow = 1.0e6;
        plugin.viewportX = plugin.viewportY = 0;
        plugin.viewportWidth = Plugin::kSceneWidth;
        plugin.viewportHeight = Plugin::kSceneHeight;
        ASSERT_TRUE(plugin.init());
        // This update also becomes the previous frame at 1.0e6, from which the first updateAt
        // measures its gap.
        plugin.update();  // the warm-up that init asks for spawns nothing without a shake
    }
    void TearDown() override {
        plugin.exit();
        QVApp::setTickSource(nullptr);
    }

    // Sets the parameter and reports the change, which starts the shake and asks for a warm-up;
    // the flakes appear with the next update.
    void pressShake() {
        plugin.shake = true;
        plugin.onParameterChanged(plugin.shakeParam);
    }
    // Sets the shake's state by hand and leaves warmUp alone. As the last spawn counts as now, the
    // first batch needs an update more than 49 ms later.
    void startShakingWithoutWarmUp() {
        plugin.shaking = true;
        plugin.shakeTime = fakeNow;
        plugin.lastSpawnTime = fakeNow;
    }
    int activeCount() const {
        return static_cast<int>(std::count_if(std::begin(plugin.particles.active), std::end(plugin.particles.active),
                                              [](float active) { return active > 0.0f; }));
    }
    // Free slots are included, so callers that want live flakes skip those whose active is 0.
    std::vector<Particle> allFlakes() const {
        std::vector<Particle> all;
        for (int slot = 0; slot < Plugin::kPoolSize; ++slot) all.push_back(plugin.particles.flake(slot));
        return all;
    }
    // Takes an absolute time; the step's length is its distance from the previous update.
    void updateAt(double now) {
        fakeNow = now;
        plugin.update();
    }
    // Makes slot i hold a live flake at height y falling at the normal speed, with no drift or spin.
    void placeFlake(int i, float y) {
        Particle p;
        p.active = 1.0f;
        p.y = y;
        p.vy = -0.01f;
        plugin.particles.place(i, p);
    }

    Plugin plugin;
};

TEST_F(SnowSimulationGLTest, NothingSpawnsWithoutAShake) {
    // 200 frames of 16.7 ms are 3.34 s, longer than a shake lasts.
    for (int frame = 1; frame <= 200; ++frame) updateAt(1.0e6 + frame * 16.7);
    EXPECT_EQ(activeCount(), 0);
    // A flake that had been spawned and freed would have left its last height in the slot, so
    // untouched values show that there was none.
    for (const Particle& p : allFlakes()) {
        EXPECT_EQ(p.alpha, 1.0f);
        EXPECT_EQ(p.y, 0.0f);
    }
}

TEST_F(SnowSimulationGLTest, ShakeWarmsUpTenSecondsOfSnowAtOnce) {
    fakeNow += 10.0;
    pressShake();
    EXPECT_TRUE(plugin.warmUp);
    plugin.update();
    EXPECT_FALSE(plugin.warmUp);
    // Four flakes in each of the 248 warm-up steps from the third on.
    EXPECT_EQ(activeCount(), 992);
    // Both start outside the heights a live flake can have here, so the first one found replaces
    // them.
    float lowest = 100.0f, highest = -100.0f;
    for (const Particle& p : allFlakes()) {
        if (p.active == 0.0f) continue;
        lowest = std::min(lowest, p.y);
        highest = std::max(highest, p.y);
        // Spawned within 30 of the axis, then drifting at most 0.026 a step for 247 steps.
        EXPECT_LE(std::abs(p.x), 30.0f + 247 * 0.026f);
        EXPECT_LE(std::abs(p.z), 5.0f);
    }
    // A step of 40 ms moves a flake 40 · 0.26 · 0.01 = 0.104, so the first batch ends near 9.31.
    // That is far above -30, so no flake has been freed and the count of 992 is the number
    // spawned.
    EXPECT_NEAR(lowest, 35.0f - 247 * 0.104f, 0.01f) << "the first batch falls for 247 steps of 40 ms";
    EXPECT_FLOAT_EQ(highest, 35.0f) << "the last batch has not moved yet";
}

// Whatever the C runtime's RAND_MAX, the warm-up's flakes cover the whole spawning window, on
// both sides of the axis, and are not bunched into one corner of it.
TEST_F(SnowSimulationGLTest, WarmUpFlakesSpreadAcrossTheSpawningWindow) {
    pressShake();
    plugin.update();
    int left = 0, right = 0, front = 0, back = 0;
    float widest = 0.0f, deepest = 0.0f;
    for (const Particle& p : allFlakes()) {
        if (p.active == 0.0f) continue;
        (p.x < 0.0f ? left : right) += 1;
        (p.z < 0.0f ? back : front) += 1;
        widest = std::max(widest, std::abs(p.x));
        deepest = std::max(deepest, std::abs(p.z));
    }
    // Each live flake is counted once as left or right and once as front or back.
    const int count = left + right;
    ASSERT_EQ(count, 992);
    EXPECT_GT(widest, 28.0f) << "no flake reached the sides of the window";
    EXPECT_GT(deepest, 4.5f) << "no flake reached the front or back of the window";
    // An even spread puts about 496 flakes on each side; a side with 330 or fewer fails.
    for (const int side : {left, right, front, back})
        EXPECT_GT(side, count / 3) << "the flakes favour one half of the window";
}

TEST_F(SnowSimulationGLTest, SpawnsABatchOnceMoreThan49msHavePassed) {
    pressShake();
    plugin.update();
    const int afterWarmUp = activeCount();
    // The clock has not moved since the warm-up, so t is also the time of its last batch.
    const double t = fakeNow;
    updateAt(t + 49.0);
    EXPECT_EQ(activeCount(), afterWarmUp) << "49 ms since the last spawning step is too soon";
    // The update at 49 ms did not restart the wait: this one is 49.5 ms after the last batch and
    // spawns. The next is 16.7 ms after this batch and does not.
    updateAt(t + 49.5);
    EXPECT_EQ(activeCount(), afterWarmUp + 4);
    updateAt(t + 49.5 + 16.7);
    EXPECT_EQ(activeCount(), afterWarmUp + 4);
}

TEST_F(SnowSimulationGLTest, EachSpawnDrawsEightRandomNumbers) {
    std::srand(1234);
    // Skips the 32 numbers that four flakes use, so expectedNext is the 33rd of this seed.
    for (int i = 0; i < 4 * 8; ++i) std::rand();
    const int expectedNext = std::rand();

    startShakingWithoutWarmUp();
    // The same seed again, right before the step, so that only numbers drawn inside updateAt
    // count.
    std::srand(1234);
    updateAt(fakeNow + 100.0);
    EXPECT_EQ(activeCount(), 4);
    EXPECT_EQ(std::rand(), expectedNext) << "four spawns should consume exactly 32 values of rand()";
}

TEST_F(SnowSimulationGLTest, SpawnedFlakeStartsAtTheTopInvisible) {
    startShakingWithoutWarmUp();
    updateAt(fakeNow + 100.0);
    // Slot 0 is the first free one. The step that spawns a flake does not move it, so its height
    // is exactly 35.
    const Particle p = plugin.particles.flake(0);
    EXPECT_EQ(p.active, 1.0f);
    EXPECT_EQ(p.alpha, 0.0f);
    EXPECT_EQ(p.y, 35.0f);
    EXPECT_EQ(p.vy, -0.01f);
    EXPECT_GE(p.vx, -0.0025f);
    EXPECT_LE(p.vx, 0.0025f);
    EXPECT_GE(p.spin, -0.08f);
    EXPECT_LE(p.spin, 0.08f);
    EXPECT_GE(p.sprite, 0);
    EXPECT_LT(p.sprite, Plugin::kSpriteCount);
}

TEST_F(SnowSimulationGLTest, FlakeIsFreedAtMinus30AndMovesAboveIt) {
    const double t = fakeNow;
    placeFlake(0, -30.0f);
    placeFlake(1, -29.99f);
    updateAt(t + 10.0);
    EXPECT_EQ(plugin.particles.active[0], 0.0f) << "a flake at exactly -30 is freed";
    EXPECT_EQ(plugin.particles.y[0], -30.0f) << "a freed flake does not move";
    EXPECT_EQ(plugin.particles.active[1], 1.0f);
    // This move of 0.026 takes the flake to -30.016, yet it stays live: the height is tested
    // before the move, so it is freed a step later.
    EXPECT_FLOAT_EQ(plugin.particles.y[1], -29.99f - 10.0f * 0.26f * 0.01f);
}

// A step visits only the slots up to the last live flake and the free slots it spawns into: a
// flake in the pool's last slot still moves, and new flakes take the first free slots, gaps first.
TEST_F(SnowSimulationGLTest, FlakesAnywhereInThePoolMoveAndSpawnsFillTheFirstFreeSlots) {
    // With slots 0, 2 and the last one taken, the first four free slots are 1, 3, 4 and 5.
    placeFlake(Plugin::kPoolSize - 1, 10.0f);
    placeFlake(0, 10.0f);
    placeFlake(2, 10.0f);
    startShakingWithoutWarmUp();
    updateAt(fakeNow + 50.0);
    EXPECT_LT(plugin.particles.y[Plugin::kPoolSize - 1], 10.0f) << "the flake in the last slot did not move";
    EXPECT_LT(plugin.particles.y[2], 10.0f);
    for (int slot : {1, 3, 4, 5}) EXPECT_EQ(plugin.particles.y[slot], 35.0f) << "slot " << slot << " was not spawned into";
    EXPECT_EQ(plugin.particles.active[6], 0.0f) << "more than four flakes spawned in one step";
    EXPECT_EQ(activeCount(), 7);
}

// The four slots of one group in four states at once: each must step as it would alone.
TEST_F(SnowSimulationGLTest, EachSlotOfAGroupStepsByItself) {
    // Not live, but with a speed, so a step that ignored active would show as a changed height.
    Particle freeRecord;
    freeRecord.y = 10.0f;
    freeRecord.vy = -0.01f;
    plugin.particles.place(4, freeRecord);
    placeFlake(5, -30.0f);
    placeFlake(6, 10.0f);
    plugin.particles.angle[6] = 359.0f;
    plugin.particles.spin[6] = 0.08f;
    placeFlake(7, 10.0f);
    plugin.particles.vx[7] = 0.002f;
    // 100 ms times 0.26 gives the factor 26 in the expected values below.
    updateAt(fakeNow + 100.0);
    EXPECT_EQ(plugin.particles.active[4], 0.0f);
    EXPECT_EQ(plugin.particles.y[4], 10.0f) << "a free slot's record moved";
    EXPECT_EQ(plugin.particles.active[5], 0.0f) << "the flake at -30 was not freed";
    EXPECT_EQ(plugin.particles.y[5], -30.0f);
    EXPECT_EQ(plugin.particles.angle[6], 0.0f) << "the full turn did not wrap";
    EXPECT_FLOAT_EQ(plugin.particles.y[6], 10.0f - 26.0f * 0.01f);
    EXPECT_EQ(plugin.particles.angle[7], 0.0f);
    EXPECT_FLOAT_EQ(plugin.particles.x[7], 26.0f * 0.002f);
    EXPECT_FLOAT_EQ(plugin.particles.y[7], 10.0f - 26.0f * 0.01f);
}

// The slots to spawn into are those free before the step: the slot of a flake freed in it waits
// for the next spawning step.
TEST_F(SnowSimulationGLTest, ASlotFreedInAStepIsRefilledOnlyInTheNext) {
    placeFlake(0, -30.0f);
    startShakingWithoutWarmUp();
    updateAt(fakeNow + 50.0);
    EXPECT_EQ(plugin.particles.active[0], 0.0f);
    for (int slot = 1; slot <= 4; ++slot) EXPECT_EQ(plugin.particles.y[slot], 35.0f) << "slot " << slot;
    // Another 50 ms makes a second batch due. It takes slot 0 and then 5, 6 and 7, which makes
    // eight live flakes.
    updateAt(fakeNow + 50.0);
    EXPECT_EQ(plugin.particles.y[0], 35.0f) << "the freed slot was not refilled";
    EXPECT_EQ(activeCount(), 8);
}

struct AlphaCase {
    float y;
    float alpha;
};

class SnowAlphaGLTest : public SnowSimulationGLTest, public testing::WithParamInterface<AlphaCase> {};

TEST_P(SnowAlphaGLTest, AlphaFollowsTheHeight) {
    placeFlake(0, GetParam().y);
    // Without speed the flake stays at the height given, so the alpha belongs to exactly that
    // height.
    plugin.particles.vy[0] = 0.0f;
    updateAt(fakeNow + 16.0);
    EXPECT_NEAR(plugin.particles.flake(0).alpha, GetParam().alpha, 1e-5f) << "at y " << GetParam().y;
}

// Alpha is (35 - y) / 5 above 30 and (y + 30) / 5 below -25, and 1 between: y 32.5 gives 0.5 and y
// -29.9 gives 0.02.
INSTANTIATE_TEST_SUITE_P(Ramps, SnowAlphaGLTest,
                         testing::Values(AlphaCase{35.0f, 0.0f}, AlphaCase{32.5f, 0.5f},
                                         AlphaCase{30.0f, 1.0f}, AlphaCase{0.0f, 1.0f},
                                         AlphaCase{-24.99f, 1.0f}, AlphaCase{-25.0f, 1.0f},
                                         AlphaCase{-27.5f, 0.5f}, AlphaCase{-29.9f, 0.02f}));

TEST_F(SnowSimulationGLTest, GapsLongerThanASecondCountAs40ms) {
    const double t = fakeNow;
    placeFlake(0, 0.0f);
    updateAt(t + 1000.0);
    EXPECT_FLOAT_EQ(plugin.particles.y[0], -1000.0f * 0.26f * 0.01f) << "1000 ms is used as it is";
    const float before = plugin.particles.y[0];
    // The gap runs from the update at t + 1000, so it is 1000.001 ms, just over the limit, and the
    // flake falls 0.104 instead of 2.6.
    updateAt(t + 2000.001);
    EXPECT_FLOAT_EQ(plugin.particles.y[0], before - 40.0f * 0.26f * 0.01f) << "1000.001 ms counts as 40 ms";
}

TEST_F(SnowSimulationGLTest, AngleWrapsToZeroAt360) {
    placeFlake(0, 0.0f);
    plugin.particles.angle[0] = 359.0f;
    plugin.particles.spin[0] = 0.08f;
    // The angle would reach 359 + 26 · 0.08 = 361.08; it restarts at 0 and the 1.08 left over is
    // dropped.
    updateAt(fakeNow + 100.0);
    EXPECT_EQ(plugin.particles.angle[0], 0.0f);
}

TEST_F(SnowSimulationGLTest, ShakeEndsAfter2500ms) {
    pressShake();
    const double shakeTime = plugin.shakeTime;
    updateAt(shakeTime + 2500.0);
    EXPECT_TRUE(plugin.shaking) << "exactly 2500 ms is still shaking";
    updateAt(shakeTime + 2500.5);
    EXPECT_FALSE(plugin.shaking);
    const int flakes = activeCount();
    // Nearly 500 ms after the last update a batch would be due if the shake went on. No flake is
    // low enough to be freed meanwhile, so an equal count means no spawns.
    updateAt(shakeTime + 3000.0);
    EXPECT_EQ(activeCount(), flakes) << "no new flakes after the shake";
}

TEST_F(SnowSimulationGLTest, FullPoolSpawnsNothing) {
    // From y 0 the warm-up's 250 steps of 0.104 take the flakes down to about -26, still above
    // -30, so no slot comes free during it.
    for (int i = 0; i < Plugin::kPoolSize; ++i) placeFlake(i, 0.0f);
    pressShake();
    plugin.update();
    EXPECT_EQ(activeCount(), Plugin::kPoolSize);
    EXPECT_LT(plugin.particles.y[0], 0.0f) << "live flakes still move";
}

}  // namespace
