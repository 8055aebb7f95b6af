// Which frames the contact sheet shows: around the first event by default, at given times on
// request, spread over the run without events; never a frame the run does not have.
#include "SheetPlan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ffglhost::EventFiring;
using ffglhost::SheetFrame;

// One call of planSheet and the plan it should return. Frames count from 1 and frame n stands for
// n / framesPerSecond seconds, so at 30 fps frame 1 is labelled 0.03 s. Where `times` is filled,
// it takes precedence over the events.
struct PlanCase {
    const char* name;
    std::vector<double> times;
    std::vector<EventFiring> events;
    // 0 means the length is unknown: no frame is dropped as too late, and without events or times
    // the plan is empty.
    int frames;
    double framesPerSecond;
    std::string expected;  // "frame:label" joined by " | "
};

std::ostream& operator<<(std::ostream& out, const PlanCase& c) { return out << c.name; }

// An empty plan gives an empty string, which is what a case without frames expects.
std::string describe(const std::vector<SheetFrame>& plan) {
    std::string text;
    for (const SheetFrame& frame : plan)
        text += (text.empty() ? "" : " | ") + std::to_string(frame.frame) + ":" + frame.label;
    return text;
}

// Frame k (from 1) is drawn at (k - 1) / F: at 30 fps the shake at 1 s is frame 31.
const PlanCase cases[] = {
    {"AroundTheFirstEvent", {}, {{"shake", 3.0}, {"shake", 1.0}}, 400, 30,
     "30:before shake | 34:shake +0.1 s | 46:shake +0.5 s | 61:shake +1 s | 121:shake +3 s | 331:shake +10 s"},
    {"TimesBeyondTheRunLeftOut", {}, {{"shake", 1.0}}, 180, 30,
     "30:before shake | 34:shake +0.1 s | 46:shake +0.5 s | 61:shake +1 s | 121:shake +3 s"},
    {"EventBetweenFramesCountsFromTheFrameThatSendsIt", {}, {{"shake", 0.51}}, 100, 10,
     "6:before shake | 8:shake +0.1 s | 12:shake +0.5 s | 17:shake +1 s | 37:shake +3 s"},
    {"NothingBeforeAnEventInTheFirstFrame", {}, {{"shake", 0.0}}, 20, 10,
     "2:shake +0.1 s | 6:shake +0.5 s | 11:shake +1 s"},
    {"GivenTimesInOrderEachOnce", {2.0, 0.5, 0.52, 9.0}, {{"shake", 1.0}}, 50, 10,
     "6:0.50 s | 21:2.00 s"},
    {"GivenTimeIsTheFrameDrawnThen", {5.0}, {}, 300, 30, "151:5.00 s"},
    {"SpreadOverTheRunWithoutEvents", {}, {}, 60, 30,
     "10:0.30 s | 20:0.63 s | 30:0.97 s | 40:1.30 s | 50:1.63 s | 60:1.97 s"},
    {"ShortRunWithoutEventsShowsWhatItHas", {}, {}, 2, 30, "1:0.00 s | 2:0.03 s"},
    {"UnknownLengthKeepsLateFrames", {}, {{"shake", 1.0}}, 0, 10,
     "10:before shake | 12:shake +0.1 s | 16:shake +0.5 s | 21:shake +1 s | 41:shake +3 s | 111:shake +10 s"},
    {"UnknownLengthCannotBeSpread", {}, {}, 0, 10, ""},
    // Frames past any run the tool renders are left out, whatever the numbers.
    {"EventPastTheLongestRun", {}, {{"shake", 71582788.2}}, 0, 30, ""},
    {"TimesPastTheLongestRun", {1e300, 2147483647.0}, {}, 0, 1000, ""},
};

class SheetPlan : public ::testing::TestWithParam<PlanCase> {};

TEST_P(SheetPlan, ChoosesTheFramesAndLabels) {
    const PlanCase& c = GetParam();
    EXPECT_EQ(describe(ffglhost::planSheet(c.times, c.events, c.frames, c.framesPerSecond)), c.expected);
}

// Case names become test names here, so each must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, SheetPlan, ::testing::ValuesIn(cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
