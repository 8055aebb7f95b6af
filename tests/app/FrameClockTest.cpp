#include "app/FrameClock.h"

#include <gtest/gtest.h>

#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

namespace {

// While set, CLOCK_REALTIME answers this instead of the system's wall clock, the way a host
// gives a plug-in a virtual clock.
bool realtimeFaked = false;
timespec fakedRealtime = {0, 0};

}  // namespace

extern "C" int clock_gettime(clockid_t clock, timespec* time) {
    if (clock == CLOCK_REALTIME && realtimeFaked) {
        *time = fakedRealtime;
        return 0;
    }
    return static_cast<int>(syscall(SYS_clock_gettime, clock, time));
}

namespace {

double systemRealtimeMs() {
    timespec now;
    syscall(SYS_clock_gettime, CLOCK_REALTIME, &now);
    return now.tv_sec * 1000.0 + now.tv_nsec / 1e6;
}

class FakedRealtime : public testing::Test {
protected:
    void TearDown() override { realtimeFaked = false; }
    void setRealtime(time_t seconds, long nanoseconds) {
        fakedRealtime = {seconds, nanoseconds};
        realtimeFaked = true;
    }
};

TEST(FrameClock, tickCountIsTheWallClockInMilliseconds) {
    const double before = systemRealtimeMs();
    const double first = QVApp::getTickCount();
    const double second = QVApp::getTickCount();
    const double after = systemRealtimeMs();
    EXPECT_LE(before, first) << "the tick count is behind the wall clock";
    EXPECT_LE(first, second) << "the tick count went backwards under a steady clock";
    EXPECT_LE(second, after) << "the tick count is ahead of the wall clock";
}

TEST_F(FakedRealtime, tickCountReadsClockGettimeWithSubMillisecondResolution) {
    setRealtime(1000, 500000);
    EXPECT_DOUBLE_EQ(QVApp::getTickCount(), 1000000.5);
    setRealtime(1700000000, 999999999);
    EXPECT_NEAR(QVApp::getTickCount(), 1700000000999.999999, 1e-3);
}

TEST_F(FakedRealtime, aClockSetBackwardsGivesASmallerTickCount) {
    setRealtime(5000, 0);
    const double later = QVApp::getTickCount();
    setRealtime(4999, 250000000);
    EXPECT_DOUBLE_EQ(later - QVApp::getTickCount(), 750.0);
}

double fakeTicks = 0.0;
double fakeTickSource() {
    return fakeTicks;
}

TEST(FrameClock, aTickSourceDrivesTheTickCountUntilNullptrRestoresTheWallClock) {
    fakeTicks = 42.25;
    QVApp::setTickSource(fakeTickSource);
    EXPECT_EQ(QVApp::getTickCount(), 42.25);
    fakeTicks = 10.0;
    EXPECT_EQ(QVApp::getTickCount(), 10.0);

    QVApp::setTickSource(nullptr);
    const double before = systemRealtimeMs();
    const double tick = QVApp::getTickCount();
    EXPECT_LE(before, tick) << "nullptr did not restore the wall clock";
    EXPECT_LE(tick, systemRealtimeMs());
}

// The statistics are process-wide and have no reset, so this is the only test that calls
// updateTime, and it walks through its cases in order on one timeline.
TEST(FrameClock, updateTimeMeasuresFramesOverWindowsOfMoreThanOneSecond) {
    EXPECT_EQ(QVApp::getFPS(), 60.0) << "start value";
    EXPECT_EQ(QVApp::getFpsRatio(), 1.0) << "start value";
    EXPECT_EQ(QVApp::getFrameTime(), 0.0) << "start value";
    EXPECT_EQ(QVApp::getCurrentTime(), 0.0) << "start value";

    // Frames every 16.7 ms from 0: the call at 1002 closes the first window with 61 frames.
    for (int frame = 0; frame < 60; ++frame) {
        QVApp::updateTime(frame * 16.7);
        EXPECT_NEAR(QVApp::getFrameTime(), frame == 0 ? 0.0 : 16.7, 1e-9) << "frame " << frame;
        ASSERT_EQ(QVApp::getFPS(), 60.0) << "a window closed early, at frame " << frame;
    }
    QVApp::updateTime(60 * 16.7);
    EXPECT_NEAR(QVApp::getFPS(), 61000.0 / 1002.0, 1e-9) << "the frame closing a window counts in it";
    EXPECT_NEAR(QVApp::getFpsRatio(), 60.0 / (61000.0 / 1002.0), 1e-9);
    EXPECT_EQ(QVApp::getCurrentTime(), 60 * 16.7);

    for (int frame = 61; frame < 120; ++frame)
        QVApp::updateTime(frame * 16.7);
    ASSERT_NEAR(QVApp::getFPS(), 61000.0 / 1002.0, 1e-9) << "the second window closed early";
    QVApp::updateTime(120 * 16.7);
    EXPECT_NEAR(QVApp::getFPS(), 60000.0 / 1002.0, 1e-9) << "the second window holds 60 frames";

    // From here on, tick counts that doubles hold exactly. A window exactly 1000 ms long
    // stays open; the next call closes it.
    QVApp::updateTime(4000.0);
    ASSERT_NEAR(QVApp::getFPS(), 1000.0 / (4000.0 - 120 * 16.7), 1e-9) << "a lone frame closes a late window";
    QVApp::updateTime(5000.0);
    EXPECT_NEAR(QVApp::getFPS(), 1000.0 / (4000.0 - 120 * 16.7), 1e-9) << "exactly 1000 ms closed the window";
    EXPECT_EQ(QVApp::getFrameTime(), 1000.0);
    QVApp::updateTime(5000.5);
    EXPECT_DOUBLE_EQ(QVApp::getFPS(), 2000.0 / 1000.5);

    // Two frames in two seconds: 1 frame per second, ratio 60.
    QVApp::updateTime(5001.5);
    QVApp::updateTime(7000.5);
    EXPECT_DOUBLE_EQ(QVApp::getFPS(), 1.0);
    EXPECT_DOUBLE_EQ(QVApp::getFpsRatio(), 60.0);
    EXPECT_EQ(QVApp::getFrameTime(), 1999.0);

    // A new target enters the ratio only when the next window closes: 63 frames in 1050 ms.
    QVApp::setTargetFps(30.0);
    EXPECT_DOUBLE_EQ(QVApp::getFpsRatio(), 60.0) << "the target changed the ratio before a window closed";
    for (int frame = 1; frame <= 62; ++frame)
        QVApp::updateTime(7000.5 + frame * 16.0);
    EXPECT_DOUBLE_EQ(QVApp::getFpsRatio(), 60.0) << "the window closed early";
    QVApp::updateTime(7000.5 + 1050.0);
    EXPECT_DOUBLE_EQ(QVApp::getFPS(), 60.0);
    EXPECT_DOUBLE_EQ(QVApp::getFpsRatio(), 0.5);

    // A clock that steps back gives a negative frame time and keeps the window open.
    const double last = QVApp::getCurrentTime();
    QVApp::updateTime(last - 5.0);
    EXPECT_DOUBLE_EQ(QVApp::getFrameTime(), -5.0);
    EXPECT_DOUBLE_EQ(QVApp::getFpsRatio(), 0.5);
}

}  // namespace
