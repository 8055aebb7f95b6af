// The snow's rules, on the simulation alone: no GL, the clock given with each update.
#include "Snowfall.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <vector>

namespace {

class SnowfallTest : public testing::Test {
protected:
    void SetUp() override {
        snow.restart();
        snow.update(now, false);  // the warm-up of a new instance spawns nothing without a shake
    }

    // What a shake does to the snow: a warm-up at the next update, and spawning.
    void pressShake() {
        snow.warmUp = true;
        spawning = true;
    }
    void startShakingWithoutWarmUp() {
        spawning = true;
        snow.lastSpawnTime = now;
    }
    int activeCount() const {
        return static_cast<int>(std::count_if(std::begin(snow.particles.active), std::end(snow.particles.active),
                                              [](float active) { return active > 0.0f; }));
    }
    std::vector<Particle> allFlakes() const {
        std::vector<Particle> all;
        for (int slot = 0; slot < FlakePool::kSize; ++slot) all.push_back(snow.particles.flake(slot));
        return all;
    }
    void update() { snow.update(now, spawning); }
    void updateAt(double time) {
        now = time;
        update();
    }
    // Makes slot i hold a live flake at height y falling at the normal speed, with no drift or spin.
    void placeFlake(int i, float y) {
        Particle p;
        p.active = 1.0f;
        p.y = y;
        p.vy = -0.01f;
        snow.particles.place(i, p);
    }

    Snowfall snow;
    double now = 1.0e6;
    bool spawning = false;
};

TEST_F(SnowfallTest, NothingSpawnsWithoutAShake) {
    for (int frame = 1; frame <= 200; ++frame) updateAt(1.0e6 + frame * 16.7);
    EXPECT_EQ(activeCount(), 0);
    for (const Particle& p : allFlakes()) {
        EXPECT_EQ(p.alpha, 1.0f);
        EXPECT_EQ(p.y, 0.0f);
    }
}

TEST_F(SnowfallTest, ShakeWarmsUpTenSecondsOfSnowAtOnce) {
    now += 10.0;
    pressShake();
    EXPECT_TRUE(snow.warmUp);
    update();
    EXPECT_FALSE(snow.warmUp);
    // Four flakes in each of the 248 warm-up steps from the third on.
    EXPECT_EQ(activeCount(), 992);
    float lowest = 100.0f, highest = -100.0f;
    for (const Particle& p : allFlakes()) {
        if (p.active == 0.0f) continue;
        lowest = std::min(lowest, p.y);
        highest = std::max(highest, p.y);
        // Spawned within 30 of the axis, then drifting at most 0.026 a step for 247 steps.
        EXPECT_LE(std::abs(p.x), 30.0f + 247 * 0.026f);
        EXPECT_LE(std::abs(p.z), 5.0f);
    }
    EXPECT_NEAR(lowest, 35.0f - 247 * 0.104f, 0.01f) << "the first batch falls for 247 steps of 40 ms";
    EXPECT_FLOAT_EQ(highest, 35.0f) << "the last batch has not moved yet";
}

// Whatever the C runtime's RAND_MAX, the warm-up's flakes cover the whole spawning window, on
// both sides of the axis, and are not bunched into one corner of it.
TEST_F(SnowfallTest, WarmUpFlakesSpreadAcrossTheSpawningWindow) {
    pressShake();
    update();
    int left = 0, right = 0, front = 0, back = 0;
    float widest = 0.0f, deepest = 0.0f;
    for (const Particle& p : allFlakes()) {
        if (p.active == 0.0f) continue;
        (p.x < 0.0f ? left : right) += 1;
        (p.z < 0.0f ? back : front) += 1;
        widest = std::max(widest, std::abs(p.x));
        deepest = std::max(deepest, std::abs(p.z));
    }
    const int count = left + right;
    ASSERT_EQ(count, 992);
    EXPECT_GT(widest, 28.0f) << "no flake reached the sides of the window";
    EXPECT_GT(deepest, 4.5f) << "no flake reached the front or back of the window";
    for (const int side : {left, right, front, back})
        EXPECT_GT(side, count / 3) << "the flakes favour one half of the window";
}

TEST_F(SnowfallTest, SpawnsABatchOnceMoreThan49msHavePassed) {
    pressShake();
    update();
    const int afterWarmUp = activeCount();
    const double t = now;
    updateAt(t + 49.0);
    EXPECT_EQ(activeCount(), afterWarmUp) << "49 ms since the last spawning step is too soon";
    updateAt(t + 49.5);
    EXPECT_EQ(activeCount(), afterWarmUp + 4);
    updateAt(t + 49.5 + 16.7);
    EXPECT_EQ(activeCount(), afterWarmUp + 4);
}

TEST_F(SnowfallTest, EachSpawnDrawsEightRandomNumbers) {
    std::srand(1234);
    for (int i = 0; i < 4 * 8; ++i) std::rand();
    const int expectedNext = std::rand();

    startShakingWithoutWarmUp();
    std::srand(1234);
    updateAt(now + 100.0);
    EXPECT_EQ(activeCount(), 4);
    EXPECT_EQ(std::rand(), expectedNext) << "four spawns should consume exactly 32 values of rand()";
}

TEST_F(SnowfallTest, SpawnedFlakeStartsAtTheTopInvisible) {
    startShakingWithoutWarmUp();
    updateAt(now + 100.0);
    const Particle p = snow.particles.flake(0);
    EXPECT_EQ(p.active, 1.0f);
    EXPECT_EQ(p.alpha, 0.0f);
    EXPECT_EQ(p.y, 35.0f);
    EXPECT_EQ(p.vy, -0.01f);
    EXPECT_GE(p.vx, -0.0025f);
    EXPECT_LE(p.vx, 0.0025f);
    EXPECT_GE(p.spin, -0.08f);
    EXPECT_LE(p.spin, 0.08f);
    EXPECT_GE(p.sprite, 0);
    EXPECT_LT(p.sprite, Snowfall::kSpriteCount);
}

TEST_F(SnowfallTest, FlakeIsFreedAtMinus30AndMovesAboveIt) {
    const double t = now;
    placeFlake(0, -30.0f);
    placeFlake(1, -29.99f);
    updateAt(t + 10.0);
    EXPECT_EQ(snow.particles.active[0], 0.0f) << "a flake at exactly -30 is freed";
    EXPECT_EQ(snow.particles.y[0], -30.0f) << "a freed flake does not move";
    EXPECT_EQ(snow.particles.active[1], 1.0f);
    EXPECT_FLOAT_EQ(snow.particles.y[1], -29.99f - 10.0f * 0.26f * 0.01f);
}

// A step visits only the slots up to the last live flake and the free slots it spawns into: a
// flake in the pool's last slot still moves, and new flakes take the first free slots, gaps first.
TEST_F(SnowfallTest, FlakesAnywhereInThePoolMoveAndSpawnsFillTheFirstFreeSlots) {
    placeFlake(FlakePool::kSize - 1, 10.0f);
    placeFlake(0, 10.0f);
    placeFlake(2, 10.0f);
    startShakingWithoutWarmUp();
    updateAt(now + 50.0);
    EXPECT_LT(snow.particles.y[FlakePool::kSize - 1], 10.0f) << "the flake in the last slot did not move";
    EXPECT_LT(snow.particles.y[2], 10.0f);
    for (int slot : {1, 3, 4, 5}) EXPECT_EQ(snow.particles.y[slot], 35.0f) << "slot " << slot << " was not spawned into";
    EXPECT_EQ(snow.particles.active[6], 0.0f) << "more than four flakes spawned in one step";
    EXPECT_EQ(activeCount(), 7);
}

// The four slots of one group in four states at once: each must step as it would alone.
TEST_F(SnowfallTest, EachSlotOfAGroupStepsByItself) {
    Particle freeRecord;
    freeRecord.y = 10.0f;
    freeRecord.vy = -0.01f;
    snow.particles.place(4, freeRecord);
    placeFlake(5, -30.0f);
    placeFlake(6, 10.0f);
    snow.particles.angle[6] = 359.0f;
    snow.particles.spin[6] = 0.08f;
    placeFlake(7, 10.0f);
    snow.particles.vx[7] = 0.002f;
    updateAt(now + 100.0);
    EXPECT_EQ(snow.particles.active[4], 0.0f);
    EXPECT_EQ(snow.particles.y[4], 10.0f) << "a free slot's record moved";
    EXPECT_EQ(snow.particles.active[5], 0.0f) << "the flake at -30 was not freed";
    EXPECT_EQ(snow.particles.y[5], -30.0f);
    EXPECT_EQ(snow.particles.angle[6], 0.0f) << "the full turn did not wrap";
    EXPECT_FLOAT_EQ(snow.particles.y[6], 10.0f - 26.0f * 0.01f);
    EXPECT_EQ(snow.particles.angle[7], 0.0f);
    EXPECT_FLOAT_EQ(snow.particles.x[7], 26.0f * 0.002f);
    EXPECT_FLOAT_EQ(snow.particles.y[7], 10.0f - 26.0f * 0.01f);
}

// The slots to spawn into are those free before the step: the slot of a flake freed in it waits
// for the next spawning step.
TEST_F(SnowfallTest, ASlotFreedInAStepIsRefilledOnlyInTheNext) {
    placeFlake(0, -30.0f);
    startShakingWithoutWarmUp();
    updateAt(now + 50.0);
    EXPECT_EQ(snow.particles.active[0], 0.0f);
    for (int slot = 1; slot <= 4; ++slot) EXPECT_EQ(snow.particles.y[slot], 35.0f) << "slot " << slot;
    updateAt(now + 50.0);
    EXPECT_EQ(snow.particles.y[0], 35.0f) << "the freed slot was not refilled";
    EXPECT_EQ(activeCount(), 8);
}

struct AlphaCase {
    float y;
    float alpha;
};

class SnowAlphaTest : public SnowfallTest, public testing::WithParamInterface<AlphaCase> {};

TEST_P(SnowAlphaTest, AlphaFollowsTheHeight) {
    placeFlake(0, GetParam().y);
    snow.particles.vy[0] = 0.0f;
    updateAt(now + 16.0);
    EXPECT_NEAR(snow.particles.flake(0).alpha, GetParam().alpha, 1e-5f) << "at y " << GetParam().y;
}

INSTANTIATE_TEST_SUITE_P(Ramps, SnowAlphaTest,
                         testing::Values(AlphaCase{35.0f, 0.0f}, AlphaCase{32.5f, 0.5f},
                                         AlphaCase{30.0f, 1.0f}, AlphaCase{0.0f, 1.0f},
                                         AlphaCase{-24.99f, 1.0f}, AlphaCase{-25.0f, 1.0f},
                                         AlphaCase{-27.5f, 0.5f}, AlphaCase{-29.9f, 0.02f}));

TEST_F(SnowfallTest, GapsLongerThanASecondCountAs40ms) {
    const double t = now;
    placeFlake(0, 0.0f);
    updateAt(t + 1000.0);
    EXPECT_FLOAT_EQ(snow.particles.y[0], -1000.0f * 0.26f * 0.01f) << "1000 ms is used as it is";
    const float before = snow.particles.y[0];
    updateAt(t + 2000.001);
    EXPECT_FLOAT_EQ(snow.particles.y[0], before - 40.0f * 0.26f * 0.01f) << "1000.001 ms counts as 40 ms";
}

TEST_F(SnowfallTest, AngleWrapsToZeroAt360) {
    placeFlake(0, 0.0f);
    snow.particles.angle[0] = 359.0f;
    snow.particles.spin[0] = 0.08f;
    updateAt(now + 100.0);
    EXPECT_EQ(snow.particles.angle[0], 0.0f);
}

TEST_F(SnowfallTest, FullPoolSpawnsNothing) {
    for (int i = 0; i < FlakePool::kSize; ++i) placeFlake(i, 0.0f);
    pressShake();
    update();
    EXPECT_EQ(activeCount(), FlakePool::kSize);
    EXPECT_LT(snow.particles.y[0], 0.0f) << "live flakes still move";
}

}  // namespace
