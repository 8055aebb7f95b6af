#pragma once
// Control messages on their way from the OSC and MIDI threads to the frame loop, which takes
// them all before each frame.
#include <chrono>
#include <mutex>
#include <string>
#include <vector>

namespace ffglhost {

struct ControlMessage {
    int target = -1;      // index into ControlTargets::all()
    float value = 0.0f;   // the parameter's new value (an event fires on 1)
    bool isText = false;  // a text parameter's new text instead
    std::string text;
    std::string origin;   // as the overlay shows it: "OSC /frostmirth/shake", "MIDI note 60"
    std::chrono::steady_clock::time_point arrival = std::chrono::steady_clock::now();
};

class ControlQueue {
public:
    void push(ControlMessage message);
    // Every message pushed since the last take, oldest first.
    std::vector<ControlMessage> take();

private:
    std::mutex lock;
    std::vector<ControlMessage> pending;
};

}  // namespace ffglhost
