#pragma once
// Parameter changes at given times of a run: values set, texts set, events fired (pressed,
// then released a frame later, as a host's button does).
#include <string>
#include <vector>

#include "ffgl/FFGL.h"

namespace ffglhost {

class PluginInstance;

class ParameterSchedule {
public:
    void setAt(double seconds, FFUInt32 number, float value);
    void setTextAt(double seconds, FFUInt32 number, const std::string& text);
    // 1.0 at `seconds`, 0.0 one frame interval later.
    void fireEventAt(double seconds, FFUInt32 number, double frameInterval);

    // Sends, in time order, every change due at or before `seconds` that was not sent yet;
    // false when the plug-in refused one of them.
    bool applyUntil(PluginInstance& instance, double seconds);
    bool isEmpty() const { return pending.empty(); }

private:
    struct Change {
        double seconds;
        FFUInt32 number;
        bool isText;
        float value;
        std::string text;
    };
    void add(Change change);

    std::vector<Change> pending;  // by time; equal times in the order they were added
};

}  // namespace ffglhost
