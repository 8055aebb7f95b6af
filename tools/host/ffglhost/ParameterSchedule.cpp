/*
 * Holds the unsent changes in one list sorted by time; applying sends the due ones from its front
 * and then erases them. Each change is thus sent once, even if the plug-in refuses it, and one
 * added for a time already past goes out at the next call.
 */
#include "ffglhost/ParameterSchedule.h"

#include <algorithm>

#include "ffglhost/PluginInstance.h"

namespace ffglhost {

void ParameterSchedule::add(Change change) {
    // The first entry strictly later, so equal times keep their order: adding 1.0 to 0.5, 1.0, 2.0
    // inserts before 2.0.
    auto later = std::upper_bound(pending.begin(), pending.end(), change.seconds,
                                  [](double seconds, const Change& c) { return seconds < c.seconds; });
    pending.insert(later, std::move(change));
}

void ParameterSchedule::setAt(double seconds, FFUInt32 number, float value) {
    add({seconds, number, false, value, {}});
}

void ParameterSchedule::setTextAt(double seconds, FFUInt32 number, const std::string& text) {
    add({seconds, number, true, 0.0f, text});
}

// At 25 frames per second, an event at 2.0 is pressed at 2.0 and released at 2.04.
void ParameterSchedule::fireEventAt(double seconds, FFUInt32 number, double frameInterval) {
    setAt(seconds, number, 1.0f);
    setAt(seconds + frameInterval, number, 0.0f);
}

bool ParameterSchedule::applyUntil(PluginInstance& instance, double seconds) {
    bool accepted = true;
    auto due = pending.begin();
    // A change at a frame's own time is due although the sums behind the two times may round apart.
    const double dueBy = seconds + 1e-9;
    for (; due != pending.end() && due->seconds <= dueBy; ++due) {
        const bool done = due->isText ? instance.setParameterText(due->number, due->text.c_str())
                                      : instance.setParameter(due->number, due->value);
        // One refusal makes the result false but does not hold back the changes after it.
        accepted = done && accepted;
    }
    pending.erase(pending.begin(), due);
    return accepted;
}

}  // namespace ffglhost
