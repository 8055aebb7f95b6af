/*
 * Collects candidate frames in one of three ways, from the given times, around the earliest event
 * or spread over the run, and passes them all through the same sort, removal of duplicates and
 * range cut. Frame numbers a run cannot have become 0 on the way, which the final cut removes, so
 * the three branches need not check ranges or order themselves.
 */
#include "SheetPlan.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "media/RenderBounds.h"

namespace ffglhost {

const std::vector<double> defaultSheetOffsets = {0.1, 0.5, 1.0, 3.0, 10.0};

namespace {

// `format` must take exactly one double; a text over 47 characters is cut short.
std::string seconds(const char* format, double value) {
    char text[48];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// Frame numbers are worked out in doubles and only the ones a run can have become ints, so
// that no time or rate makes them wrap.
int frameNumber(double frame) { return frame >= 1 && frame <= ffglmedia::mostFrames ? int(frame) : 0; }

// The first frame drawn at or after `time`, the frame that event schedules reach.
double frameAtOrAfter(double time, double framesPerSecond) {
    // The small subtraction absorbs rounding errors: a product of 3.0000000001 counts as 3 and
    // gives frame 4, where a bare ceil would give 5.
    return std::max(0.0, std::ceil(time * framesPerSecond - 1e-6)) + 1;
}

// Halves round up: 0.1 s at 25 frames per second is 2.5, which rounds to 3 and gives frame 4.
double nearestFrame(double time, double framesPerSecond) {
    return std::max(0.0, std::round(time * framesPerSecond)) + 1;
}

std::vector<SheetFrame> aroundFirstEvent(const std::vector<EventFiring>& events,
                                         double framesPerSecond) {
    // Needs at least one event, since the result of min_element is dereferenced. Of events at the
    // same time, the first listed gives the labels.
    const EventFiring& first = *std::min_element(
        events.begin(), events.end(),
        [](const EventFiring& a, const EventFiring& b) { return a.seconds < b.seconds; });
    const double eventFrame = frameAtOrAfter(first.seconds, framesPerSecond);
    // An event at 0 s is due on frame 1, so its "before" frame is 0 and is cut in planSheet.
    std::vector<SheetFrame> plan = {{frameNumber(eventFrame - 1), "before " + first.name}};
    // Both terms count from 1, hence the - 1: an event on frame 51 at 25 frames per second has its
    // +0.5 s at 51 + 14 - 1 = 64.
    for (double offset : defaultSheetOffsets)
        plan.push_back({frameNumber(eventFrame + nearestFrame(offset, framesPerSecond) - 1),
                        first.name + seconds(" +%g s", offset)});
    return plan;
}

}  // namespace

std::vector<SheetFrame> planSheet(const std::vector<double>& times,
                                  const std::vector<EventFiring>& events, int frames,
                                  double framesPerSecond) {
    std::vector<SheetFrame> plan;
    if (!times.empty()) {
        for (double time : times)
            plan.push_back({frameNumber(nearestFrame(time, framesPerSecond)), seconds("%.2f s", time)});
    } else if (!events.empty()) {
        plan = aroundFirstEvent(events, framesPerSecond);
    } else if (frames > 0) {
        for (int i = 1; i <= framesWithoutEvents; ++i) {
            // The product is 64 bits wide so that long runs do not overflow. 100 frames give 16,
            // 33, 50, 66, 83 and 100; 3 frames give 1, 1, 1, 2, 2 and 3, thinned out below.
            const int frame = std::max(1, int(static_cast<long long>(frames) * i / framesWithoutEvents));
            plan.push_back({frame, seconds("%.2f s", (frame - 1) / framesPerSecond)});
        }
    }
    // unique only drops neighbours, so the sort must come first; being stable, it lets the label
    // added first win for a shared frame.
    std::stable_sort(plan.begin(), plan.end(),
                     [](const SheetFrame& a, const SheetFrame& b) { return a.frame < b.frame; });
    plan.erase(std::unique(plan.begin(), plan.end(),
                           [](const SheetFrame& a, const SheetFrame& b) { return a.frame == b.frame; }),
               plan.end());
    plan.erase(std::remove_if(plan.begin(), plan.end(),
                              [frames](const SheetFrame& f) {
                                  return f.frame < 1 || (frames > 0 && f.frame > frames);
                              }),
               plan.end());
    return plan;
}

}  // namespace ffglhost
