#pragma once
// Which frames of a render the contact sheet shows, and their labels. Frame k (from 1) of a run
// at F frames per second is drawn at (k - 1) / F seconds, with the events due by then sent first.
#include <string>
#include <vector>

#include "CommandLine.h"

namespace ffglhost {

struct SheetFrame {
    int frame;
    std::string label;
};

// The seconds after the first event that the sheet shows by default, besides the frame just
// before it.
extern const std::vector<double> defaultSheetOffsets;
// Frames shown without events: spread evenly over the run.
constexpr int framesWithoutEvents = 6;

// For `times`, the frames nearest to them ("1.50 s"); without times, the frame just before the
// earliest event ("before shake") and those defaultSheetOffsets after it ("shake +0.5 s"),
// or without events framesWithoutEvents spread over the run. In frame order, each frame once;
// frames outside 1 .. frames are left out. frames 0: the length is not known, nothing is
// left out at the end and nothing can be spread.
std::vector<SheetFrame> planSheet(const std::vector<double>& times,
                                  const std::vector<EventFiring>& events, int frames,
                                  double framesPerSecond);

}  // namespace ffglhost
