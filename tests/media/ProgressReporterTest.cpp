/*
 * Checks the exact text of the progress display, control characters included. The reporter gets a
 * clock that the tests set by hand and a string stream in place of a terminal, so rates and
 * remaining times are exact and nothing sleeps. A test moves `now`, reports a frame, then takes
 * what was written since the last look.
 */
#include "media/ProgressReporter.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

using ffglmedia::ProgressReporter;

class ProgressReporterTest : public testing::Test {
protected:
    // The lambda reads `now` through the fixture at the time of the call, so later assignments
    // reach a reporter already built.
    ProgressReporter::Clock clock() {
        return [this] { return now; };
    }
    // What the reporter wrote since the last call.
    std::string written() {
        const std::string text = out.str();
        out.str("");
        return text;
    }

    // Starting at 100 rather than 0 exposes an absolute time used as elapsed time.
    double now = 100;
    std::ostringstream out;
};

TEST_F(ProgressReporterTest, onATerminalRedrawsOneLineAndEndsWithTheSummary) {
    ProgressReporter progress(4, out, true, clock());
    now = 100.5;
    progress.frameDone();
    // One frame in 0.5 s is 2 fps; the three left need 1.5 s, shown as 0:02. A quarter of the 20
    // cells is 5.
    EXPECT_EQ(written(), "\r[#####...............] 1/4  25%  2.0 fps  0:02 left\x1b[K");
    now = 100.55;
    progress.frameDone();
    EXPECT_EQ(written(), "") << "redrawn sooner than a tenth of a second later";
    now = 101.5;
    progress.frameDone();
    EXPECT_EQ(written(), "\r[###############.....] 3/4  75%  2.0 fps  0:01 left\x1b[K");
    now = 101.52;
    progress.frameDone();
    EXPECT_EQ(written(), "\r[####################] 4/4 100%  2.6 fps  0:00 left\x1b[K")
        << "the last frame must always be drawn";
    now = 102;
    progress.finish();
    EXPECT_EQ(written(), "\r\x1b[Krendered 4 frames in 2.00 s (2.0 fps)\n");
}

TEST_F(ProgressReporterTest, elsewhereWritesOnlyTheSummaryOnce) {
    {
        ProgressReporter progress(3, out, false, clock());
        for (int i = 0; i < 3; ++i) {
            now += 0.5;
            progress.frameDone();
        }
        EXPECT_EQ(written(), "") << "progress lines would fill a log";
        progress.finish();
        // The second call must add nothing, and neither may the destructor, since the text is
        // checked after the block.
        progress.finish();
    }
    EXPECT_EQ(written(), "rendered 3 frames in 1.50 s (2.0 fps)\n");
}

TEST_F(ProgressReporterTest, withoutATotalCountsFramesAndShowsNoTimeLeft) {
    ProgressReporter progress(0, out, true, clock());
    now = 101;
    progress.frameDone();
    EXPECT_EQ(written(), "\rframe 1  1.0 fps\x1b[K");
}

TEST_F(ProgressReporterTest, longTimesLeftShowHoursAndAnInstantFrameHasNoRate) {
    ProgressReporter progress(100000, out, true, clock());
    // No time has passed since the start, so there is no rate to divide by and both rate and time
    // left show dashes.
    progress.frameDone();
    EXPECT_EQ(written(), "\r[....................] 1/100000   0%  -- fps  -:-- left\x1b[K");
    now = 101;
    progress.frameDone();
    // 99998 frames at 2 fps take 49999 s, which is 13 h, 53 min and 19 s.
    EXPECT_EQ(written(), "\r[....................] 2/100000   0%  2.0 fps  13:53:19 left\x1b[K");
}

TEST_F(ProgressReporterTest, anUnfinishedLineIsEndedSoThatLaterOutputStartsAfresh) {
    {
        ProgressReporter progress(10, out, true, clock());
        now = 101;
        progress.frameDone();
        // Throws away the drawn line, so that the last check sees only what the destructor writes.
        written();
    }
    EXPECT_EQ(written(), "\n");
}

TEST_F(ProgressReporterTest, aSingleInstantFrameIsSummarisedWithoutARate) {
    ProgressReporter progress(1, out, false, clock());
    progress.frameDone();
    progress.finish();
    EXPECT_EQ(written(), "rendered 1 frame in 0.00 s (-- fps)\n");
}

}  // namespace
