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

const PlanCase cases[] = {
    {"AroundTheFirstEvent", {}, {{"shake", 3.0}, {"shake", 1.0}}, 400, 30,
     "29:before shake | 33:shake +0.1 s | 45:shake +0.5 s | 60:shake +1 s | 120:shake +3 s | 330:shake +10 s"},
    {"TimesBeyondTheRunLeftOut", {}, {{"shake", 1.0}}, 180, 30,
     "29:before shake | 33:shake +0.1 s | 45:shake +0.5 s | 60:shake +1 s | 120:shake +3 s"},
    {"EventBetweenFramesCountsFromTheFrameThatSendsIt", {}, {{"shake", 0.51}}, 100, 10,
     "5:before shake | 7:shake +0.1 s | 11:shake +0.5 s | 16:shake +1 s | 36:shake +3 s"},
    {"NothingBeforeAnEventInTheFirstFrame", {}, {{"shake", 0.0}}, 20, 10,
     "2:shake +0.1 s | 6:shake +0.5 s | 11:shake +1 s"},
    {"GivenTimesInOrderEachOnce", {2.0, 0.5, 0.52, 9.0}, {{"shake", 1.0}}, 50, 10,
     "5:0.50 s | 20:2.00 s"},
    {"SpreadOverTheRunWithoutEvents", {}, {}, 60, 30,
     "10:0.33 s | 20:0.67 s | 30:1.00 s | 40:1.33 s | 50:1.67 s | 60:2.00 s"},
    {"ShortRunWithoutEventsShowsWhatItHas", {}, {}, 2, 30, "1:0.03 s | 2:0.07 s"},
    {"UnknownLengthKeepsLateFrames", {}, {{"shake", 1.0}}, 0, 10,
     "9:before shake | 11:shake +0.1 s | 15:shake +0.5 s | 20:shake +1 s | 40:shake +3 s | 110:shake +10 s"},
    {"UnknownLengthCannotBeSpread", {}, {}, 0, 10, ""},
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
