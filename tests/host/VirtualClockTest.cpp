// The virtual wall clock of the host executables: off it passes the real clocks through, on it
// answers CLOCK_REALTIME, gettimeofday, time and timespec_get from the virtual time, the
// monotonic clocks and steady_clock only while they are driven, and other clocks still pass
// through. (That a loaded plug-in reads it is shown by the frame intervals of
// QVFFGLPluginGLTest.)
#include <gtest/gtest.h>
#include <sys/syscall.h>
#include <sys/time.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <ctime>

#include "ffglhost/VirtualClock.h"

namespace {

namespace clock = ffglhost::virtualclock;

// The kernel's clock, past every definition in the process.
double kernelSeconds(clockid_t id) {
    timespec now = {};
    syscall(SYS_clock_gettime, id, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

double seconds(clockid_t id) {
    timespec now = {};
    EXPECT_EQ(clock_gettime(id, &now), 0);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

class VirtualClockTest : public ::testing::Test {
protected:
    void TearDown() override {
        clock::driveMonotonic(false);
        clock::switchOff();
    }
};

TEST_F(VirtualClockTest, OffPassesTheRealClockThrough) {
    ASSERT_FALSE(clock::isOn());
    EXPECT_NEAR(seconds(CLOCK_REALTIME), kernelSeconds(CLOCK_REALTIME), 1.0);
    timeval now = {};
    ASSERT_EQ(gettimeofday(&now, nullptr), 0);
    EXPECT_NEAR(double(now.tv_sec), kernelSeconds(CLOCK_REALTIME), 2.0);
    EXPECT_NEAR(double(time(nullptr)), kernelSeconds(CLOCK_REALTIME), 2.0);
}

TEST_F(VirtualClockTest, OnAnswersTheVirtualTimeInEveryWallClockEntry) {
    clock::switchOn(1000.25);
    timespec now = {};
    ASSERT_EQ(clock_gettime(CLOCK_REALTIME, &now), 0);
    EXPECT_EQ(now.tv_sec, 1000);
    EXPECT_EQ(now.tv_nsec, 250000000);
    clock::advance(1.0 / 30.0);
    ASSERT_EQ(clock_gettime(CLOCK_REALTIME, &now), 0);
    EXPECT_EQ(now.tv_nsec, 250000000 + 33333333) << "one frame at 30 per second";
    timeval tv = {};
    ASSERT_EQ(gettimeofday(&tv, nullptr), 0);
    EXPECT_EQ(tv.tv_sec, 1000);
    EXPECT_EQ(tv.tv_usec, 283333);
    time_t stored = 0;
    EXPECT_EQ(time(&stored), 1000);
    EXPECT_EQ(stored, 1000);
    ASSERT_EQ(timespec_get(&now, TIME_UTC), TIME_UTC);
    EXPECT_EQ(now.tv_sec, 1000);
    EXPECT_EQ(now.tv_nsec, 283333333);
    const auto system = std::chrono::system_clock::now().time_since_epoch();
    EXPECT_EQ(std::chrono::duration_cast<std::chrono::microseconds>(system).count(), 1000283333);
}

TEST_F(VirtualClockTest, DrivenMonotonicClocksAndSteadyClockFollowTheVirtualTime) {
    clock::switchOn(50.0);
    clock::driveMonotonic(true);
    for (clockid_t id : {CLOCK_MONOTONIC, CLOCK_MONOTONIC_RAW, CLOCK_MONOTONIC_COARSE, CLOCK_BOOTTIME})
        EXPECT_DOUBLE_EQ(seconds(id), 50.0) << "clock " << id;
    const auto before = std::chrono::steady_clock::now();
    clock::advance(0.5);
    EXPECT_EQ(std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - before).count(), 500);
    clock::driveMonotonic(false);
    EXPECT_NEAR(seconds(CLOCK_MONOTONIC), kernelSeconds(CLOCK_MONOTONIC), 1.0);
}

TEST_F(VirtualClockTest, OtherClocksPassThroughWhileOn) {
    clock::switchOn(5.0);
    EXPECT_NEAR(seconds(CLOCK_MONOTONIC), kernelSeconds(CLOCK_MONOTONIC), 1.0);
    EXPECT_DOUBLE_EQ(seconds(CLOCK_REALTIME), 5.0);
}

TEST_F(VirtualClockTest, TimesBeforeTheEpochKeepAPositiveFraction) {
    clock::switchOn(-1.5);
    timespec now = {};
    ASSERT_EQ(clock_gettime(CLOCK_REALTIME, &now), 0);
    EXPECT_EQ(now.tv_sec, -2);
    EXPECT_EQ(now.tv_nsec, 500000000);
    clock::advance(-0.25);
    EXPECT_DOUBLE_EQ(clock::now(), -1.75) << "a clock set back";
}

}  // namespace
